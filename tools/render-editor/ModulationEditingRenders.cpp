/*
 * Supplies named views of route editing: five trigger panels, a rate target chosen as a division,
 * and the MACROS page for each of four macros. Each setup clears the matrix and writes its routes
 * before the dock or macro rows are refreshed from them. The dock views share showRouteInDock,
 * which shows whatever the caller has put in route 1. Template arguments turn one setup into
 * several plain functions for the table.
 */
#include "tools/render-editor/ModulationEditingRenders.h"
#include "tools/render-editor/RenderRoutes.h"

#include "core/TAVOAudioProcessor.h"
#include "ui/editor/EditorNameTables.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"

namespace tavo::tools
{
namespace
{
using Editor = TAVOAudioProcessorEditor;
using I = EditorTestAccess;

constexpr int lfo2 = 2, trigger1 = 31, macro1 = 8;
constexpr int cutoff = 4, resonance = 5, drive = 6, lfo1Rate = 42;

// Route 1 in the dock over the MODULATORS page, on a tab.
void showRouteInDock (Editor& editor, int destination, int tab)
{
    // Route 1 must already be written with this destination, since only the selection is set here.
    // The selection fields come before the refresh that uses them, and the layout follows the
    // refresh.
    resetLayoutState (editor);
    I::destinationDockOpen (editor) = true;
    I::selectPage (editor, Editor::modulatorsPageIndex);
    editor.refreshHeaderButtonColours();
    I::dockInfoText (editor).clear();
    I::dockInfoTitle (editor).clear();
    I::focusedRouteFieldKey (editor).clear();
    I::dockSourceIndex (editor) = -1;
    I::dockDestinations (editor) = { destination };
    I::dockSelectedDestination (editor) = destination;
    I::dockSelectedRoute (editor) = 1;
    I::dockTab (editor) = tab;
    I::refreshModulationInspector (editor);
    editor.resized();
}

// Trigger 1 -> Cutoff, its trigger watching one signal by one rule.
template <int kind>
void triggerPanel (Editor& editor)
{
    // Both arrays are indexed by kind, so they must stay in step and kind must be 0 to 4. Kind 1,
    // for example, watches "LFO1" by rule 2.
    static const char* const watched[] { "Cutoff", "LFO1", "ENV1", "Stereo Width", "Morph X" };
    static constexpr int rules[] { 0, 2, 1, 4, 5 };
    clearRoutes (editor);
    setRoute (editor, 1, trigger1, cutoff, 0.6f, 0);
    // The source number is looked up by name, so the spelling above has to match an entry of
    // triggerSourceNames.
    setPlain (editor, "modTriggerSource1", (float) tavo::ui::triggerSourceNames.indexOf (watched[kind]));
    setPlain (editor, "modTriggerCondition1", (float) rules[kind]);
    setPlain (editor, "modTriggerThreshold1", 0.35f);
    setPlain (editor, "modTriggerThresholdB1", 0.7f);
    showRouteInDock (editor, cutoff, 0);
    // Comes last, when the dock is already open on the trigger's route and the trigger's
    // parameters are set.
    I::refreshTriggerEditorPanel (editor);
}

// LFO2 -> LFO1 Rate, aimed at "1/8" as the user turns the Target Rate knob.
void lfoRateDivision (Editor& editor)
{
    // The route starts with an amount of 0, leaving it to the knob's handler to respond to the
    // chosen division.
    clearRoutes (editor);
    setPlain (editor, "lfoRate", 2.0f);
    setRoute (editor, 1, lfo2, lfo1Rate, 0.0f, 2);
    showRouteInDock (editor, lfo1Rate, 1);
    auto& knob = I::dock (editor).targetDivisionSlider;
    // A slider does not notify when its value stays the same. Moving it silently to 0 first makes
    // the step to 3 a real change, and the synchronous notification runs the handler before
    // setValue returns.
    knob.setValue (0.0, juce::dontSendNotification);
    knob.setValue (3.0, juce::sendNotificationSync);
}

// All four instances write the same routes, and differ in the macro selected and its value. Macro
// 1 has one target, macro 2 has two, macro 3 has one with its maximum at 0.7, and macro 4 has
// none.
template <int macro>
void macrosPage (Editor& editor)
{
    resetLayoutState (editor);
    clearRoutes (editor);
    setRoute (editor, 3, macro1, cutoff, 0.5f, 0);
    setRoute (editor, 4, macro1 + 1, resonance, 0.25f, 2);
    setRoute (editor, 5, macro1 + 1, lfo1Rate, 0.1f, 0);
    setRoute (editor, 6, macro1 + 2, drive, 0.8f, 1);
    setPlain (editor, "modMax6", 0.7f);
    // The index counts from 0 but parameter ids from 1, so macro = 2 sets "macro3" to 0.2 + 0.2 *
    // 2 = 0.6. The four views thus show 0.2, 0.4, 0.6 and 0.8.
    setPlain (editor, "macro" + juce::String (macro + 1), 0.2f + 0.2f * (float) macro);
    I::selectPage (editor, Editor::macrosPageIndex);
    editor.refreshHeaderButtonColours();
    I::lastMacroIndex (editor) = macro;
    I::refreshMacroTargetRows (editor);
    I::showMacroTargetInDock (editor, macro, 0);
    editor.resized();
}

juce::Component& wholeEditor (Editor& editor) { return editor; }
} // namespace

// A new trigger kind needs a row here, an entry in both arrays of triggerPanel, and a higher count
// here and in the header.
const std::array<EditorView, 10> modulationEditingViews { {
    { "trigger-panel-plain", triggerPanel<0>, wholeEditor, Editor::modulatorsPageIndex },
    { "trigger-panel-lfo", triggerPanel<1>, wholeEditor, Editor::modulatorsPageIndex },
    { "trigger-panel-envelope", triggerPanel<2>, wholeEditor, Editor::modulatorsPageIndex },
    { "trigger-panel-stereo", triggerPanel<3>, wholeEditor, Editor::modulatorsPageIndex },
    { "trigger-panel-morph", triggerPanel<4>, wholeEditor, Editor::modulatorsPageIndex },
    { "lfo-rate-division-target", lfoRateDivision, wholeEditor, Editor::modulatorsPageIndex },
    { "macros-page-macro1", macrosPage<0>, wholeEditor, Editor::macrosPageIndex },
    { "macros-page-macro2", macrosPage<1>, wholeEditor, Editor::macrosPageIndex },
    { "macros-page-macro3", macrosPage<2>, wholeEditor, Editor::macrosPageIndex },
    { "macros-page-macro4", macrosPage<3>, wholeEditor, Editor::macrosPageIndex },
} };
} // namespace tavo::tools
