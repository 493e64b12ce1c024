#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/readouts/InfoTextContext.h"
#include "ui/editor/readouts/SourceInfoText.h"

// The inspector, the dock's tab buttons and its views come with the dock's own issues.
void TAVOAudioProcessorEditor::refreshModulationInspector() {}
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
