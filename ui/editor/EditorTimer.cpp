#include "ui/editor/TAVOAudioProcessorEditor.h"

// The timer hub comes with its own issue; until then a tick does nothing.
void TAVOAudioProcessorEditor::timerCallback() {}
