#include "ui/editor/TAVOAudioProcessorEditor.h"

// The modulators panel, the slot strip's launchers and the macros page's target slots.
void TAVOAudioProcessorEditor::wireSlotStripLaunchers() {}
void TAVOAudioProcessorEditor::wireModulatorsPanel() {}
void TAVOAudioProcessorEditor::wireMacroTargetSlots() {}
