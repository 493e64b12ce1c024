#include "ui/editor/TAVOAudioProcessorEditor.h"

// GAIN STAGE, the signal-flow cards and SETTINGS; filled with those pages' layouts.
void TAVOAudioProcessorEditor::layoutGainStagePage() {}
void TAVOAudioProcessorEditor::layoutSignalFlowPage() {}
void TAVOAudioProcessorEditor::layoutSettingsPage() {}
void TAVOAudioProcessorEditor::layoutMatrixSignalFlowCards() {}
void TAVOAudioProcessorEditor::layoutMonitorScopeCard() {}
