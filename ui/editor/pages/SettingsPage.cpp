#include "ui/editor/pages/SettingsPage.h"

#include "ui/editor/TAVOAudioProcessorEditor.h"

// Filled by the SETTINGS page's own issue.
void TAVOAudioProcessorEditor::buildSettingsTab() {}
