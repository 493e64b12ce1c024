#include "ui/editor/TAVOAudioProcessorEditor.h"

// The editor sees every mouse event through the desktop; the ring menu and amount drag that use
// them come with their own issue.
void TAVOAudioProcessorEditor::mouseDown (const juce::MouseEvent&) {}
void TAVOAudioProcessorEditor::mouseDrag (const juce::MouseEvent&) {}
void TAVOAudioProcessorEditor::mouseUp (const juce::MouseEvent&) {}
