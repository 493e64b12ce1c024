#include "ui/editor/TAVOAudioProcessorEditor.h"

// The SONIC CONTROL page's sections; filled with that page's layout.
void TAVOAudioProcessorEditor::layoutSonicControlPage() {}

// The drive container's main controls have no place behind the FILTER / MORPH frame; filled with
// that page's layout, which knows them.
void TAVOAudioProcessorEditor::hideSonicDriveControlsBehindFilterFrame() {}
