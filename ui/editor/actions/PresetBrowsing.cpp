#include "ui/editor/actions/PresetBrowsing.h"

#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "core/TAVOAudioProcessor.h"
#include "ui/editor/actions/SnapshotCompare.h"

#include <algorithm>

namespace tavo::ui
{
int steppedProgram (int current, int direction, int programCount)
{
    if (programCount <= 0)
        return current;
    return std::clamp (current + (direction > 0 ? 1 : -1), 0, programCount - 1);
}
} // namespace tavo::ui

// "<" at the first program and ">" at the last have nowhere to go: they leave the sound and its
// edits alone rather than reload the program over them.
void TAVOAudioProcessorEditor::stepFactoryProgram (int direction)
{
    const auto current = processorRef.getCurrentProgram();
    const auto target = tavo::ui::steppedProgram (current, direction, processorRef.getNumPrograms());
    if (target == current)
        return;

    topBar.loadedUserPresetName.clear();
    topBar.refreshPresetNameButton();
    prepareForStateReplacement (CompareEnding::dropLive);
    processorRef.setCurrentProgram (target);
    noteOwnStateReplacement();

    topBar.setFavouritePresetIds (favouritePresetIds);
    performPage.setCurrentPresetFavourite (favouritePresetIds.count (processorRef.getCurrentProgram()) > 0);
    refreshFromProcessorState (true);
    resetAbSnapshots();
}

// Choosing a program loads it, the current one included: the menu's choice is a deliberate reload.
void TAVOAudioProcessorEditor::chooseFactoryProgram (int programIndex)
{
    if (programIndex < 0 || programIndex >= processorRef.getNumPrograms())
        return;

    topBar.loadedUserPresetName.clear();
    topBar.refreshPresetNameButton();
    prepareForStateReplacement (CompareEnding::dropLive);
    processorRef.setCurrentProgram (programIndex);
    noteOwnStateReplacement();

    refreshFromProcessorState (true);
    resetAbSnapshots();
    topBar.setFavouritePresetIds (favouritePresetIds);
    performPage.setCurrentPresetFavourite (favouritePresetIds.count (processorRef.getCurrentProgram()) > 0);
}

// The top bar has put a user preset file into the state (after its onBeforeStateReplaced hook
// settled what was open over the old one). A replacement that went through the processor's
// session restore is the editor's own, not the host's.
void TAVOAudioProcessorEditor::takeOverUserPreset (const juce::String& name)
{
    noteOwnStateReplacement();
    if (snapshotCompareActive)
    {
        snapshotModel().endCompare (false);
        topBar.compareButton.setToggleState (false, juce::dontSendNotification);
    }

    refreshFromProcessorState (true);
    resetAbSnapshots();
    topBar.setFavouritePresetIds (favouritePresetIds);
    performPage.setCurrentPresetFavourite (favouritePresetIds.count (processorRef.getCurrentProgram()) > 0);
    showLedMessage ("User Preset Loaded", name, "Ready", tavo::ui::snapshotMessageMs);
}

void TAVOAudioProcessorEditor::jumpToPage (int page)
{
    mainTabs.getTabbedButtonBar().setCurrentTabIndex (page, true);
    refreshHeaderButtonColours();
    resized();
}
