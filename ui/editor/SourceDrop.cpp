#include "ui/editor/TAVOAudioProcessorEditor.h"

// Dropping modulation sources on controls comes with its own issue: until then the editor takes
// no drag.
bool TAVOAudioProcessorEditor::isInterestedInDragSource (const SourceDetails&) { return false; }
void TAVOAudioProcessorEditor::itemDragEnter (const SourceDetails&) {}
void TAVOAudioProcessorEditor::itemDragMove (const SourceDetails&) {}
void TAVOAudioProcessorEditor::itemDragExit (const SourceDetails&) {}
void TAVOAudioProcessorEditor::itemDropped (const SourceDetails&) {}
void TAVOAudioProcessorEditor::paintOverChildren (juce::Graphics&) {}
