#include "ui/editor/TAVOAudioProcessorEditor.h"

// After the state tree was replaced. For now the controls follow the parameters through their
// bindings and the timer; the editor's own child, panels and caches are not re-read yet.
void TAVOAudioProcessorEditor::refreshFromProcessorState (bool resetUndoHistory)
{
    if (resetUndoHistory)
        clearEditorUndoHistory();
}
