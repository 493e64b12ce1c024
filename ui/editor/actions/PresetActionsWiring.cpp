#include "ui/editor/TAVOAudioProcessorEditor.h"

// Preset navigation, the perform page, the custom filter button and the top bar's state buttons.
void TAVOAudioProcessorEditor::wirePresetNavigation() {}
void TAVOAudioProcessorEditor::wirePerformPage() {}
void TAVOAudioProcessorEditor::wireCustomFilterButton() {}
void TAVOAudioProcessorEditor::wireStateButtons() {}
