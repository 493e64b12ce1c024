#include "ui/editor/TAVOAudioProcessorEditor.h"

// The destination dock and its route editor come with their own issue.
void TAVOAudioProcessorEditor::buildModDestinationDock() {}
