#include "ui/editor/TAVOAudioProcessorEditor.h"

// The host's whole-state replacements are followed up in their own issue; until then the timer's
// first call is a no-op.
void TAVOAudioProcessorEditor::checkHostStateReplacement() {}
