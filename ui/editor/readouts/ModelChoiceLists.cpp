#include "ui/editor/TAVOAudioProcessorEditor.h"

// The model pickers' lists come with their own issue.
void TAVOAudioProcessorEditor::refreshModelChoiceLists (bool, bool) {}
