#include "ui/editor/TAVOAudioProcessorEditor.h"

// The destination dock and its route editor come with their own issue.
void TAVOAudioProcessorEditor::buildModDestinationDock() {}

// The destination rows, the inspector, the trigger editor's texts and the source overview come
// with the dock's own issues.
void TAVOAudioProcessorEditor::rebuildModDestinationRows() {}
void TAVOAudioProcessorEditor::refreshModulationInspector() {}
void TAVOAudioProcessorEditor::refreshTriggerEditorPanel() {}
juce::String TAVOAudioProcessorEditor::buildSourceInfoText (int, const juce::String&) const { return {}; }
