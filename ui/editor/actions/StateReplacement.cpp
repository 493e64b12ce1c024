#include "ui/editor/TAVOAudioProcessorEditor.h"

// Least form until the snapshot actions arrive: what is open over the state is settled, the
// replacement itself is still to come.
void TAVOAudioProcessorEditor::prepareForStateReplacement (CompareEnding)
{
    closeMovementPhraseEditor (true);
    dismissInlineAssignment();
}

void TAVOAudioProcessorEditor::replaceEditorState (const juce::ValueTree&) {}
