#include "ui/editor/TAVOAudioProcessorEditor.h"

// The live control state and the slot strip refresh come with their own issue.
void TAVOAudioProcessorEditor::refreshLiveControlState() {}
void TAVOAudioProcessorEditor::refreshSlotStrip() {}
