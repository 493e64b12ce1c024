#include "ui/editor/TAVOAudioProcessorEditor.h"

// Following a replaced state tree with every control, panel and cache comes with its own issue;
// until then the editor's controls follow the parameters through their bindings and timer.
void TAVOAudioProcessorEditor::refreshFromProcessorState (bool resetUndoHistory)
{
    if (resetUndoHistory)
        clearEditorUndoHistory();
}
