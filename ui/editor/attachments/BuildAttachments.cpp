#include "ui/editor/TAVOAudioProcessorEditor.h"

// The parameter bindings of every page come with their own issue.
void TAVOAudioProcessorEditor::buildAttachments() {}
