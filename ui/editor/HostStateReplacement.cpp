#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "core/TAVOAudioProcessor.h"

// The host replaced the whole state (a session restore, a program change of its own): whatever
// the editor held over the old state ends without touching the new one. A running Compare drops
// its backup, since bringing it back would undo the host's restore; the phrase window closes
// without handing its phrase over; an inline edit ends. Then every view follows the new state.
// The undo history keeps counting: the timer records the restore as a change like any other.
void TAVOAudioProcessorEditor::checkHostStateReplacement()
{
    const auto count = processorRef.getStateReplacementCount();
    if (count == notedStateReplacementCount)
        return;

    notedStateReplacementCount = count;

    if (snapshotCompareActive)
        snapshotModel().endCompare (false);
    topBar.compareButton.setToggleState (false, juce::dontSendNotification);

    closeMovementPhraseEditor (false);
    dismissInlineAssignment();
    refreshFromProcessorState (false);
}
