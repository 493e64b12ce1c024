// What the editor does when a slot widget reports an action: the slot strip's bank commands,
// selections and per-slot requests, the model browser's pick and the morph space's slot click.
// Every model change writes the slot's model parameter in its own gesture, keeps the selection in
// the editor state and refreshes the slot views.
#include "ui/editor/actions/SlotModelActions.h"

#include "core/FilterModelCatalogue.h"
#include "ui/editor/EditorNameTables.h"
#include "ui/editor/EditorUiState.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/modulation/RouteWriters.h"
#include "ui/editor/readouts/ModelChoiceLists.h"

#include <algorithm>

namespace tavo::ui
{
int maxSlotModel (const std::vector<FilterModelDescriptor>& catalogue)
{
    // The size is tested before the subtraction because it is unsigned: an empty catalogue would
    // wrap round instead of giving -1. Empty and single-entry catalogues both answer 0, so a
    // result of 0 does not prove that a model exists.
    return catalogue.size() < 2 ? 0 : (int) catalogue.size() - 1;
}

std::vector<SlotCommit> planSlotBankCommand (const juce::String& command, const std::array<int, 8>& slotModels,
                                             int selectedSlot, int catalogueSize, juce::Random& random)
{
    // An empty catalogue gives 0 here, so the limits below never have an upper bound under their
    // lower one.
    const auto maxModel = juce::jmax (0, catalogueSize - 1);
    std::vector<SlotCommit> commits;
    auto everySlot = [&commits] (int model)
    {
        for (int slot = 0; slot < 8; ++slot)
            commits.push_back ({ slot, model });
    };

    if (command == "randomize")
    {
        // nextInt needs a positive bound and draws below it: 12 entries give 0 to 11, and an empty
        // catalogue draws from 1 and gives 0. Each slot takes its own draw, in slot order, so
        // models can repeat.
        for (int slot = 0; slot < 8; ++slot)
            commits.push_back ({ slot, juce::jmin (maxModel, random.nextInt (juce::jmax (1, catalogueSize))) });
    }
    else if (command == "swap12")
    {
        // Both commits read the models as passed in, so the second still sees the old slot 0.
        // Models 5 and 9 become slot 0 with 9 and slot 1 with 5; a negative entry becomes 0.
        commits.push_back ({ 0, juce::jlimit (0, maxModel, slotModels[1]) });
        commits.push_back ({ 1, juce::jlimit (0, maxModel, slotModels[0]) });
    }
    else if (command == "clearAll")
    {
        everySlot (0);
    }
    else if (command == "copyAll")
    {
        const auto model = slotModels[(size_t) juce::jlimit (0, 7, selectedSlot)];
        everySlot (model < 0 ? 0 : juce::jmin (model, maxModel));
    }
    return commits;
}

} // namespace tavo::ui

using tavo::ui::EditorUiKey;
using tavo::ui::editorUiKeyName;
using tavo::ui::maxSlotModel;
using tavo::ui::morphCornerIds;
using tavo::ui::planSlotBankCommand;
using tavo::ui::setChoiceParameterIndex;
using tavo::ui::slotLabelText;
using tavo::ui::slotModelKey;

namespace
{
using tavo::ui::selectedSlotEntry;

int clampSlot (int slot) { return juce::jlimit (0, 7, slot); }
} // namespace

// The slot is clamped here but the model is not: callers must pass one that is already within the
// catalogue. The selection entry is set first because storeSlotSelectionState reads the array, not
// the parameter.
void TAVOAudioProcessorEditor::commitSlotModel (int slot, int model)
{
    slot = clampSlot (slot);
    slotModelSelections[(size_t) slot] = model;
    setChoiceParameterIndex (parameterState, morphCornerIds[(size_t) slot], model);
    storeSlotSelectionState();
    refreshSlotStrip();
}

void TAVOAudioProcessorEditor::storeSlotSelectionState()
{
    writeEditorUiIfChanged (editorUiKeyName (EditorUiKey::selectedSlot), slotModelSelections[selectedSlotEntry]);
    for (int slot = 0; slot < 8; ++slot)
        writeEditorUiIfChanged (slotModelKey (slot), slotModelSelections[(size_t) slot]);
}

void TAVOAudioProcessorEditor::focusSelectedSlot()
{
    // The entry is zero-based and the readout counts from one: entry 2 shows "Slot 3 Filter" and
    // uses morphCornerIds[2].
    const auto slot = clampSlot (slotModelSelections[selectedSlotEntry]);
    setFocusedControl ("Slot " + juce::String (slot + 1) + " Filter", morphCornerIds[(size_t) slot]);
}

void TAVOAudioProcessorEditor::showSelectedSlotLabel()
{
    const auto slot = clampSlot (slotModelSelections[selectedSlotEntry]);
    filterMorphPage.settingsLabels[0].setText (
        slotLabelText (getModelCatalogue(), slot, slotModelSelections[(size_t) slot]), juce::dontSendNotification);
}

void TAVOAudioProcessorEditor::selectMorphSpaceSlot()
{
    auto& space = filterMorphPage.morphSpace;
    // The view can hold fewer slots than the strip. With slot 6 selected and 4 filters it marks
    // slot 3, while the editor's own selection stays 6; a count of 0 marks slot 0.
    const auto slot = juce::jmin (slotModelSelections[selectedSlotEntry], juce::jmax (space.filterCount - 1, 0));
    if (slot != space.selectedSlot)
    {
        space.selectedSlot = slot;
        space.repaint();
    }
}

void TAVOAudioProcessorEditor::runSlotBankCommand (const juce::String& command, juce::Random& random)
{
    const auto& catalogue = getModelCatalogue();
    // Only the eight models are copied, not the selected slot behind them. The whole plan is made
    // from this copy before the first commit changes slotModelSelections.
    std::array<int, 8> models {};
    std::copy_n (slotModelSelections.begin(), models.size(), models.begin());

    for (const auto& commit : planSlotBankCommand (command, models, slotModelSelections[selectedSlotEntry],
                                                   (int) catalogue.size(), random))
        commitSlotModel (commit.slot, commit.model);
}

void TAVOAudioProcessorEditor::selectSlotFromStrip (int slot)
{
    slotModelSelections[selectedSlotEntry] = clampSlot (slot);
    selectMorphSpaceSlot();
    showSelectedSlotLabel();
    focusSelectedSlot();
}

void TAVOAudioProcessorEditor::selectSlotFromMorphSpace (int slot)
{
    slotModelSelections[selectedSlotEntry] = clampSlot (slot);
    filterMorphPage.slotStrip.setSelectedSlot (slotModelSelections[selectedSlotEntry]);
    showSelectedSlotLabel();
    focusSelectedSlot();
}

// A negative model is turned away before anything moves, so the selection stays too. Otherwise the
// slot is selected before the commit, because the commit also stores the selected slot in the
// editor state.
void TAVOAudioProcessorEditor::chooseSlotModel (int slot, int model)
{
    if (model < 0)
        return;

    slotModelSelections[selectedSlotEntry] = clampSlot (slot);
    filterMorphPage.slotStrip.setSelectedSlot (slotModelSelections[selectedSlotEntry]);
    selectMorphSpaceSlot();
    commitSlotModel (slotModelSelections[selectedSlotEntry], juce::jmin (model, maxSlotModel (getModelCatalogue())));
    focusSelectedSlot();
}

// Unlike chooseSlotModel, a negative model is not ignored here: it is raised to 0 and committed.
void TAVOAudioProcessorEditor::chooseBrowserModel (int model)
{
    commitSlotModel (clampSlot (slotModelSelections[selectedSlotEntry]),
                     juce::jlimit (0, maxSlotModel (getModelCatalogue()), model));
    focusSelectedSlot();
}

// The browser's lowest selected row names the model; no row, a row past the list or a negative
// entry leaves everything as it is.
void TAVOAudioProcessorEditor::assignBrowserModelToSlot (int slot)
{
    const auto& browser = filterMorphPage.modelBrowser;
    const auto rows = browser.modelList.getSelectedRows();
    if (rows.isEmpty())
        return;

    const auto row = rows[0];
    if (! juce::isPositiveAndBelow (row, (int) browser.filteredModels.size()) || browser.filteredModels[(size_t) row] < 0)
        return;

    // The selected slot does not move: assigning to slot 5 while slot 2 is selected leaves slot 2
    // selected.
    commitSlotModel (clampSlot (slot), juce::jmin (browser.filteredModels[(size_t) row], maxSlotModel (getModelCatalogue())));
}

void TAVOAudioProcessorEditor::clearSlotModel (int slot)
{
    commitSlotModel (clampSlot (slot), 0);
}

void TAVOAudioProcessorEditor::copySlotModel (int slot)
{
    // This keeps the model's index, not a link to the slot, so later changes to that slot do not
    // alter what is pasted.
    copiedSlotModel = slotModelSelections[(size_t) clampSlot (slot)];
}

void TAVOAudioProcessorEditor::pasteSlotModel (int slot)
{
    // A negative value means there is nothing to paste, and the target slot keeps its model. The
    // upper limit is applied at paste time, against the catalogue as it is then.
    if (copiedSlotModel < 0)
        return;

    commitSlotModel (clampSlot (slot), juce::jmin (copiedSlotModel, maxSlotModel (getModelCatalogue())));
}
