/*
 * Puts the one shared editor into two modulation states through its own controls, so the editor's
 * listeners react as they would to a user. Each function clears layout and routes, works the
 * controls with synchronous notification and selects the page that its table entry names as
 * expected.
 */
#include "tools/render-editor/ModulatorActionRenders.h"
#include "tools/render-editor/RenderRoutes.h"

#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"

namespace tavo::tools
{
namespace
{
using Editor = TAVOAudioProcessorEditor;
using I = EditorTestAccess;

// A zero-based item index, unlike the box ids set further down.
constexpr int quarter = 2;
constexpr int cutoff = 4, resonance = 5;

void switchLfo1Sync (Editor& editor, bool on)
{
    auto& panel = I::modulatorsPanel (editor);
    if (auto* sync = panel.findButton ("lfoSync"))
        sync->setToggleState (on, juce::sendNotificationSync);
}

void lfoCardSynced (Editor& editor)
{
    resetLayoutState (editor);
    clearRoutes (editor);
    auto& panel = I::modulatorsPanel (editor);
    if (auto* note = panel.findComboBox ("lfoSyncNote"))
        note->setSelectedItemIndex (quarter, juce::sendNotificationSync);
    switchLfo1Sync (editor, true);
    I::selectPage (editor, Editor::modulatorsPageIndex);
    editor.refreshHeaderButtonColours();
    editor.resized();
    I::modRack (editor).revealSourceCard (1);
}

void macrosAfterTwoAssignments (Editor& editor)
{
    // The synced view leaves this switch on in the same editor, so it is turned off first.
    switchLfo1Sync (editor, false);
    resetLayoutState (editor);
    clearRoutes (editor);
    setPlain (editor, "macro1", 0.5f);
    setPlain (editor, "cutoff", 1000.0f);
    I::selectPage (editor, Editor::macrosPageIndex);
    editor.refreshHeaderButtonColours();
    I::refreshMacroTargetRows (editor);

    auto& page = I::macrosPage (editor);
    // A combo box id of 0 means no selection, so ids are the destination index plus one: cutoff 4
    // becomes id 5. The destination goes in before its amount.
    page.macroTargetBoxes[0][0].setSelectedId (cutoff + 1, juce::sendNotificationSync);
    page.macroTargetAmountSliders[0][0].setValue (0.4, juce::sendNotificationSync);
    page.macroTargetBoxes[0][1].setSelectedId (resonance + 1, juce::sendNotificationSync);
    page.macroTargetAmountSliders[0][1].setValue (-0.25, juce::sendNotificationSync);
    editor.resized();
}

juce::Component& wholeEditor (Editor& editor) { return editor; }
} // namespace

const std::array<EditorView, 2> modulatorActionViews { {
    { "lfo-card-synced", lfoCardSynced, wholeEditor, Editor::modulatorsPageIndex },
    { "macros-page-slot-assignments", macrosAfterTwoAssignments, wholeEditor, Editor::macrosPageIndex },
} };
} // namespace tavo::tools
