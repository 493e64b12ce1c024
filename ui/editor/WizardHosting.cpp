#include "ui/editor/TAVOAudioProcessorEditor.h"

// Ends an open Sound Wizard session as Cancel; the wizard comes with its own issue.
void TAVOAudioProcessorEditor::cancelSoundWizardSession() {}

// The wizard's window comes with its own issue.
void TAVOAudioProcessorEditor::openSoundWizard (bool) {}
