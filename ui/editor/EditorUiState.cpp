#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "core/StateKeys.h"
#include "core/TAVOAudioProcessor.h"

// The editor's preferences live in the state tree's "EditorUI" child. Opening the editor writes
// nothing: without the child the editor keeps a detached one until the user changes a preference.
void TAVOAudioProcessorEditor::bindEditorUiState()
{
    editorUiState = parameterState.state.getChildWithName (StateKeys::editorUI);
    if (! editorUiState.isValid())
        editorUiState = juce::ValueTree (StateKeys::editorUI);
}

// Favourites, slot model choices and default tooltips come with the preferences' own issue.
void TAVOAudioProcessorEditor::loadFavouritePresets() {}

void TAVOAudioProcessorEditor::initialiseEditorState()
{
    tooltipsToggle.setToggleState ((bool) editorUiState.getProperty ("tooltipsEnabled", true), juce::dontSendNotification);
}

void TAVOAudioProcessorEditor::refreshSlotModelSelections() {}
void TAVOAudioProcessorEditor::applyDefaultTooltips() {}

void TAVOAudioProcessorEditor::resetAbSnapshots()
{
    snapshotA = parameterState.copyState();
    snapshotB = {};
    activeSnapshot = 0;
}
