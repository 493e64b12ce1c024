#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/readouts/InfoTextContext.h"
#include "ui/editor/readouts/SourceInfoText.h"

// The destination dock and its route editor come with their own issue.
void TAVOAudioProcessorEditor::buildModDestinationDock() {}

// The destination rows, the inspector and the trigger editor's texts come with the dock's own
// issues.
void TAVOAudioProcessorEditor::rebuildModDestinationRows() {}
void TAVOAudioProcessorEditor::refreshModulationInspector() {}
void TAVOAudioProcessorEditor::refreshTriggerEditorPanel() {}

juce::String TAVOAudioProcessorEditor::buildSourceInfoText (int sourceNumber, const juce::String& sourceName) const
{
    return tavo::ui::buildSourceInfoText (infoTextContext(), sourceNumber, sourceName);
}
