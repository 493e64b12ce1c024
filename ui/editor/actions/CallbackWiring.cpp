#include "ui/editor/TAVOAudioProcessorEditor.h"

// The editor actions come with their own issue.
void TAVOAudioProcessorEditor::buildCallbacks() {}
