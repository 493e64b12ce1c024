#include "ui/editor/pages/SettingsPage.h"

#include "ui/editor/EditorUiState.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"

// Filled by the SETTINGS page's own issue; so far only the preference items the editor state
// selects by index.
void TAVOAudioProcessorEditor::buildSettingsTab()
{
    if (visualizerModeBox.getNumItems() == 0)
        visualizerModeBox.addItem ("Filter Shape", 1);
    visualizerModeBox.setSelectedId (1, juce::dontSendNotification);

    auto& helpBox = settingsPage.ledHelpLevelBox;
    if (helpBox.getNumItems() == 0)
        for (int i = 0; i < (int) tavo::ui::ledHelpLevelNames.size(); ++i)
            helpBox.addItem (tavo::ui::ledHelpLevelNames[(size_t) i], i + 1);
    helpBox.setSelectedId (3, juce::dontSendNotification);
}
