#include "ui/editor/TAVOAudioProcessorEditor.h"

// Filled by the signal-flow summary's issue.
void TAVOAudioProcessorEditor::refreshSignalFlowSummary() {}
