#include "ui/editor/TAVOAudioProcessorEditor.h"

// Both histories empty; the undo history's own issue also takes the opening state as baseline.
void TAVOAudioProcessorEditor::clearEditorUndoHistory()
{
    undoSnapshots.clear();
    redoSnapshots.clear();
}

// Recording the steps comes with the undo history's own issue; until then the timer's call is a no-op.
void TAVOAudioProcessorEditor::pushEditorUndoSnapshot() {}
