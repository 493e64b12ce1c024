#include "ui/editor/TAVOAudioProcessorEditor.h"

// The Mod Map workspace's contents, wherever the frame puts it; filled with the workspace's own
// layout.
void TAVOAudioProcessorEditor::layoutModMapWorkspace (juce::Rectangle<int>) {}
