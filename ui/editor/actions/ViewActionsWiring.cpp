#include "ui/editor/TAVOAudioProcessorEditor.h"

// Slot models, morph views, Z Mode, workspace views, preferences and Output Clip.
void TAVOAudioProcessorEditor::wireOutputClipButton() {}
void TAVOAudioProcessorEditor::wireViewsAndPreferences() {}
void TAVOAudioProcessorEditor::wireMorphEngineControls() {}
void TAVOAudioProcessorEditor::wireMorphControls() {}
void TAVOAudioProcessorEditor::wireSlotStripModelActions() {}
void TAVOAudioProcessorEditor::wireMacrosCardEditButton() {}
