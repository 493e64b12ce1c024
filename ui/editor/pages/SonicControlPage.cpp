#include "ui/editor/pages/SonicControlPage.h"

#include "ui/editor/TAVOAudioProcessorEditor.h"

// Filled by the SONIC CONTROL page's own issue.
void TAVOAudioProcessorEditor::buildSonicControlTab() {}
void TAVOAudioProcessorEditor::syncSidechainTargetBandControls() {}
