#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "core/StateKeys.h"
#include "core/TAVOAudioProcessor.h"

// What is open over the state is settled while the state it belongs to is still there: the
// phrase window hands its phrase over, an inline amount edit ends with its gesture. A running
// Compare ends as the caller asks: its live state comes back, or the backup is dropped because
// the caller replaces the state with something new anyway.
void TAVOAudioProcessorEditor::prepareForStateReplacement (CompareEnding ending)
{
    closeMovementPhraseEditor (true);
    dismissInlineAssignment();

    if (ending == CompareEnding::keep || ! snapshotCompareActive)
        return;

    const auto restored = snapshotModel().endCompare (ending == CompareEnding::restoreLive);
    topBar.compareButton.setToggleState (false, juce::dontSendNotification);
    if (restored)
        refreshFromProcessorState (true);
}

// A snapshot brings back the sound only: the live "EditorUI" child (preferences, favourites)
// takes the place of the one captured with it, as a program change does. The engine then takes
// the drawn shapes, curves and phrase from the new tree, so what plays is what the state holds.
// Recording stays as it was found: the Sound Wizard keeps it suspended for its whole session.
void TAVOAudioProcessorEditor::replaceEditorState (const juce::ValueTree& tree)
{
    if (! tree.isValid())
        return;

    auto replacement = tree.createCopy();
    if (const auto captured = replacement.getChildWithName (StateKeys::editorUI); captured.isValid())
        replacement.removeChild (captured, nullptr);
    if (const auto live = parameterState.state.getChildWithName (StateKeys::editorUI); live.isValid())
        replacement.appendChild (live.createCopy(), nullptr);

    const auto wasSuspended = suspendUndoRecording;
    suspendUndoRecording = true;
    parameterState.replaceState (replacement);
    processorRef.applyNonParameterState();
    suspendUndoRecording = wasSuspended;
}

void TAVOAudioProcessorEditor::noteOwnStateReplacement()
{
    notedStateReplacementCount = processorRef.getStateReplacementCount();
}
