#include "ui/editor/actions/SnapshotCompare.h"

namespace tavo::ui
{
bool isMenuRowEnabled (SnapshotMenuRule rule, const SnapshotMenuContext& c)
{
    switch (rule)
    {
        case SnapshotMenuRule::always:        return true;
        case SnapshotMenuRule::undoAvailable: return c.undoAvailable;
        case SnapshotMenuRule::redoAvailable: return c.redoAvailable;
        case SnapshotMenuRule::aSet:          return c.aSet;
        case SnapshotMenuRule::bSet:          return c.bSet;
        case SnapshotMenuRule::bothSet:       return c.aSet && c.bSet;
        case SnapshotMenuRule::canPaste:      return c.canPaste;
        case SnapshotMenuRule::hasPrograms:   return c.programCount > 0;
        case SnapshotMenuRule::twoFavourites: return c.favouriteCount >= 2;
    }
    return false;
}

void addSnapshotMenuRow (juce::PopupMenu& menu, const SnapshotMenuRow& row, const SnapshotMenuContext& context)
{
    if (row.id == 0)
    {
        menu.addSeparator();
        return;
    }

    const juce::String text = row.action == SnapshotMenuAction::toggleFavourite && context.currentIsFavourite
                                  ? unfavouriteCurrentText
                                  : row.text;
    menu.addItem (row.id, text, isMenuRowEnabled (row.rule, context), false);
}

//==============================================================================
SnapshotCompare::SnapshotCompare (Members members, CaptureState capture, ReplaceState replace)
    : m (members), captureState (std::move (capture)), replaceState (std::move (replace))
{
}

SnapshotCompare::Outcome SnapshotCompare::store (int slot)
{
    slotTree (slot) = captureState();
    m.active = slotIndex (slot);
    return { false, LedLines { "Stored To " + slotLetter (slot), "Current State Saved", "Ready" } };
}

SnapshotCompare::Outcome SnapshotCompare::copy (int from, int to)
{
    if (slotIndex (from) == slotIndex (to) || ! slotTree (from).isValid())
        return {};

    slotTree (to) = slotTree (from).createCopy();
    return { false, LedLines { "Copied " + slotLetter (from) + " To " + slotLetter (to), "Snapshots Match", "Ready" } };
}

SnapshotCompare::Outcome SnapshotCompare::swap()
{
    if (! m.a.isValid() || ! m.b.isValid())
        return {};

    auto oldA = m.a.createCopy();
    m.a = m.b.createCopy();
    m.b = std::move (oldA);
    m.active = m.active == 0 ? 1 : 0;   // the active slot keeps pointing at the same sound
    return { false, LedLines { "Swapped A And B", "Snapshots Exchanged", "Ready" } };
}

SnapshotCompare::Outcome SnapshotCompare::recall (int slot)
{
    // The edits since the last switch go into the slot being left, whatever is recalled.
    slotTree (m.active) = captureState();

    const auto requested = slotIndex (slot);
    if (! slotTree (slot).isValid())
    {
        slotTree (slot) = captureState();
        m.active = requested;
        return { false, LedLines { slotLetter (slot) + " Created", "Current State Captured", "Ready" } };
    }

    Outcome outcome;
    if (requested != m.active)
    {
        m.comparing = false;
        replaceState (slotTree (slot));
        outcome.replaced = true;
    }
    m.active = requested;
    outcome.message = LedLines { "Recalled " + slotLetter (slot), "State Active", "Ready" };
    return outcome;
}

SnapshotCompare::Outcome SnapshotCompare::copyForCompare()
{
    m.copied = captureState();
    m.hasCopied = m.copied.isValid();
    m.comparing = false;
    m.liveBackup = {};
    return { false, LedLines { "Snapshot Copied", "Compare Source Ready", "Use Paste or Compare" } };
}

SnapshotCompare::Outcome SnapshotCompare::compare (bool on)
{
    if (! canPaste())
    {
        m.comparing = false;
        return {};
    }

    if (on == m.comparing)
        return {};

    if (on)
    {
        m.liveBackup = captureState();
        replaceState (m.copied);
    }
    else if (m.liveBackup.isValid())
    {
        replaceState (m.liveBackup);
        m.liveBackup = {};
    }

    m.comparing = on;
    return { true, on ? LedLines { "Compare Active", "Auditioning Snapshot", "Toggle To Return" }
                      : LedLines { "Compare Off", "Returned To Live State", "Ready" } };
}

SnapshotCompare::Outcome SnapshotCompare::paste()
{
    if (! canPaste())
        return {};

    m.comparing = false;
    m.liveBackup = {};   // the pasted copy is the live state now; there is nothing to return to
    replaceState (m.copied);
    return { true, LedLines { "Snapshot Pasted", "Current State Updated", "Ready" } };
}

bool SnapshotCompare::endCompare (bool restoreLive)
{
    if (! m.comparing)
        return false;

    const auto restore = restoreLive && m.liveBackup.isValid();
    if (restore)
        replaceState (m.liveBackup);
    m.liveBackup = {};
    m.comparing = false;
    return restore;
}
} // namespace tavo::ui

//==============================================================================
// The editor's side: the top bar's state buttons and menus over the model.
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "core/TAVOAudioProcessor.h"

using tavo::ui::SnapshotMenuAction;

tavo::ui::SnapshotCompare TAVOAudioProcessorEditor::snapshotModel()
{
    return { { snapshotA, snapshotB, activeSnapshot, copiedSnapshot, hasCopiedSnapshot, snapshotCompareActive,
               compareReturnSnapshot },
             [this] { return parameterState.copyState(); },
             [this] (const juce::ValueTree& tree) { replaceEditorState (tree); } };
}

// What every snapshot action ends with: the Compare button shows whether Compare runs, a
// replaced state is followed by every view with a new undo history, the slot buttons show the
// active slot, and the LED readout says what happened.
void TAVOAudioProcessorEditor::finishSnapshotAction (const tavo::ui::SnapshotCompare::Outcome& outcome)
{
    topBar.compareButton.setToggleState (snapshotCompareActive, juce::dontSendNotification);
    if (outcome.replaced)
        refreshFromProcessorState (true);
    refreshSnapshotButtons();
    if (const auto& m = outcome.message; m.has_value())
        showLedMessage (m->title, m->line, m->status, tavo::ui::snapshotMessageMs);
}

void TAVOAudioProcessorEditor::storeSnapshot (int slot)
{
    finishSnapshotAction (snapshotModel().store (slot));
}

void TAVOAudioProcessorEditor::copySnapshot (int from, int to)
{
    finishSnapshotAction (snapshotModel().copy (from, to));
}

void TAVOAudioProcessorEditor::swapSnapshots()
{
    finishSnapshotAction (snapshotModel().swap());
}

// The audition is not a sound of the user's: a running Compare returns to the live state first,
// so the live edits are what the slot being left keeps.
void TAVOAudioProcessorEditor::recallSnapshot (int slot)
{
    prepareForStateReplacement (CompareEnding::restoreLive);
    finishSnapshotAction (snapshotModel().recall (slot));
}

void TAVOAudioProcessorEditor::copyToCompareSource()
{
    prepareForStateReplacement (CompareEnding::restoreLive);
    const auto outcome = snapshotModel().copyForCompare();
    updateUndoRedoButtons();
    finishSnapshotAction (outcome);
}

// The history holds the user's sounds, never the audition: Compare returns to the live state
// before a step is taken from it.
void TAVOAudioProcessorEditor::undoFromButton()
{
    prepareForStateReplacement (CompareEnding::restoreLive);
    undoEditorState();
}

void TAVOAudioProcessorEditor::redoFromButton()
{
    prepareForStateReplacement (CompareEnding::restoreLive);
    redoEditorState();
}

// Compare and Paste settle what is open over the state only when they will replace it: a click
// with nothing to audition or paste leaves the phrase window and an inline edit as they are.
void TAVOAudioProcessorEditor::compareButtonClicked()
{
    if (snapshotModel().canPaste() && topBar.compareButton.getToggleState() != snapshotCompareActive)
        prepareForStateReplacement (CompareEnding::keep);
    finishSnapshotAction (snapshotModel().compare (topBar.compareButton.getToggleState()));
}

void TAVOAudioProcessorEditor::pasteCompareSource()
{
    if (snapshotModel().canPaste())
        prepareForStateReplacement (CompareEnding::keep);
    finishSnapshotAction (snapshotModel().paste());
}

tavo::ui::SnapshotMenuContext TAVOAudioProcessorEditor::snapshotMenuContext()
{
    tavo::ui::SnapshotMenuContext c;
    c.undoAvailable = ! undoSnapshots.empty();
    c.redoAvailable = ! redoSnapshots.empty();
    c.aSet = snapshotA.isValid();
    c.bSet = snapshotB.isValid();
    c.canPaste = hasCopiedSnapshot && copiedSnapshot.isValid();
    c.programCount = processorRef.getNumPrograms();
    c.favouriteCount = (int) favouritePresetIds.size();
    c.currentIsFavourite = favouritePresetIds.count (processorRef.getCurrentProgram()) > 0;
    return c;
}

namespace
{
// Shows a menu under its button; the choice arrives later and acts only while the editor lives.
template <size_t N>
void showSnapshotMenuAt (TAVOAudioProcessorEditor& editor, const std::array<tavo::ui::SnapshotMenuRow, N>& rows,
                         const tavo::ui::SnapshotMenuContext& context, juce::Button& target,
                         std::function<void (TAVOAudioProcessorEditor&, SnapshotMenuAction)> run)
{
    tavo::ui::buildSnapshotMenu (rows, context)
        .showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&target),
                        [safe = juce::Component::SafePointer<TAVOAudioProcessorEditor> (&editor), &rows,
                         run = std::move (run)] (int id)
                        {
                            if (auto* e = safe.getComponent())
                                run (*e, tavo::ui::snapshotMenuAction (rows, id));
                        });
}
} // namespace

void TAVOAudioProcessorEditor::showRecallMenu()
{
    showSnapshotMenuAt (*this, tavo::ui::recallMenuRows, snapshotMenuContext(), topBar.recallButton,
                        [] (TAVOAudioProcessorEditor& e, SnapshotMenuAction a) { e.runSnapshotMenuAction (a); });
}

void TAVOAudioProcessorEditor::showSnapshotMenu()
{
    showSnapshotMenuAt (*this, tavo::ui::snapshotMenuRows, snapshotMenuContext(), topBar.moreButton,
                        [] (TAVOAudioProcessorEditor& e, SnapshotMenuAction a) { e.runSnapshotMenuAction (a); });
}

void TAVOAudioProcessorEditor::runSnapshotMenuAction (SnapshotMenuAction action)
{
    switch (action)
    {
        case SnapshotMenuAction::none:              break;
        case SnapshotMenuAction::undo:              undoFromButton(); break;
        case SnapshotMenuAction::redo:              redoFromButton(); break;
        case SnapshotMenuAction::recallA:           recallSnapshot (0); break;
        case SnapshotMenuAction::recallB:           recallSnapshot (1); break;
        case SnapshotMenuAction::storeA:            storeSnapshot (0); break;
        case SnapshotMenuAction::storeB:            storeSnapshot (1); break;
        case SnapshotMenuAction::swap:              swapSnapshots(); break;
        case SnapshotMenuAction::copyAToB:          copySnapshot (0, 1); break;
        case SnapshotMenuAction::copyBToA:          copySnapshot (1, 0); break;
        case SnapshotMenuAction::paste:             topBar.pasteButton.triggerClick(); break;   // runs on a later loop turn
        case SnapshotMenuAction::toggleFavourite:   toggleFavouritePreset(); break;
        case SnapshotMenuAction::previousFavourite: stepFavouritePreset (0); break;
        case SnapshotMenuAction::nextFavourite:     stepFavouritePreset (1); break;
    }
}
