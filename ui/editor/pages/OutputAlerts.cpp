#include "ui/editor/TAVOAudioProcessorEditor.h"

// The output level alert colours come with the GAIN STAGE page's issue.
void TAVOAudioProcessorEditor::applyLevelAlertAccent (float) {}
