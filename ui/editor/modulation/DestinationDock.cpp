#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/readouts/InfoTextContext.h"
#include "ui/editor/readouts/SourceInfoText.h"

// The inspector, the dock's tab buttons, its views and the trigger editor's texts come with the
// dock's own issues.
void TAVOAudioProcessorEditor::refreshModulationInspector() {}
void TAVOAudioProcessorEditor::refreshTriggerEditorPanel() {}
bool TAVOAudioProcessorEditor::refreshDockTabButtons() { return false; }
void TAVOAudioProcessorEditor::showSourceTargetsInDock (int, const juce::String&, bool, bool) {}
void TAVOAudioProcessorEditor::showMacroTargetInDock (int, int) {}
void TAVOAudioProcessorEditor::refreshMacroTargetRows() {}

void TAVOAudioProcessorEditor::revealModulatorCard (int source)
{
    modRack.revealSourceCard (source);
}

juce::String TAVOAudioProcessorEditor::buildSourceInfoText (int sourceNumber, const juce::String& sourceName) const
{
    return tavo::ui::buildSourceInfoText (infoTextContext(), sourceNumber, sourceName);
}
