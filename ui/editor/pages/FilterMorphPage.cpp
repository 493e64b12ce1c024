#include "ui/editor/pages/FilterMorphPage.h"

#include "ui/editor/EditorUiState.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"

// Filled by the FILTER / MORPH page's own issue; so far only the model family items the editor
// state selects by index.
void TAVOAudioProcessorEditor::buildFilterMorphTab()
{
    auto& familyBox = filterMorphPage.filterFamilyBox;
    if (familyBox.getNumItems() == 0)
        for (int i = 0; i < (int) tavo::ui::modelFamilyNames.size(); ++i)
            familyBox.addItem (tavo::ui::modelFamilyNames[(size_t) i], i + 1);
    familyBox.setSelectedId (1, juce::dontSendNotification);
}
