#include "ui/editor/pages/MacrosPage.h"

#include "ui/editor/TAVOAudioProcessorEditor.h"

// Filled by the MACROS page's own issue.
void TAVOAudioProcessorEditor::buildMacrosTab() {}
