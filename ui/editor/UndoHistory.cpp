#include "ui/editor/TAVOAudioProcessorEditor.h"

// Both histories empty; the undo history's own issue also takes the opening state as baseline.
void TAVOAudioProcessorEditor::clearEditorUndoHistory()
{
    undoSnapshots.clear();
    redoSnapshots.clear();
}
