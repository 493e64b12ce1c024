/*
 * Turns the model catalogue into picker rows and keeps the filter morph page in step with the
 * cached slot models. The free functions work on a catalogue passed to them and hold no state. The
 * two editor methods share slotModelSelections, whose slot entries hold catalogue indices while
 * the entry at selectedSlotEntry holds a slot number. refreshModelChoiceLists refills the pickers
 * and then calls refreshSlotStrip, so names and selection are updated together.
 */
#include "ui/editor/readouts/ModelChoiceLists.h"

#include "core/FilterModelCatalogue.h"
#include "core/TAVOAudioProcessor.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/actions/SlotModelActions.h"
#include "ui/kelo/performance/SlotCard.h"

#include <algorithm>
#include <iterator>

namespace tavo::ui
{
namespace
{
    constexpr int zModeFamilies[] { FilterFamily::lowPass, FilterFamily::highPass, FilterFamily::bandPass,
                                    FilterFamily::notch, FilterFamily::peakShelf };

    juce::String pathOf (const FilterModelDescriptor& model)
    {
        return model.path != nullptr ? juce::String (model.path) : juce::String();
    }

    // The catalogue entry a cached index stands for, clamped; null for an empty catalogue.
    const FilterModelDescriptor* modelAt (const std::vector<FilterModelDescriptor>& catalogue, int index)
    {
        if (catalogue.empty())
            return nullptr;
        // Clamping lets an out-of-range index still name a model: with 10 entries, -1 gives entry
        // 0 and 25 gives entry 9. The pointer refers into the caller's vector and must not outlive
        // it.
        return &catalogue[(size_t) juce::jlimit (0, (int) catalogue.size() - 1, index)];
    }
} // namespace

bool isZModeModel (const FilterModelDescriptor& model)
{
    return std::find (std::begin (zModeFamilies), std::end (zModeFamilies), model.family) != std::end (zModeFamilies);
}

ModelChoiceList buildModelChoiceList (const std::vector<FilterModelDescriptor>& catalogue, bool zModeOnly)
{
    // Filtering makes row numbers and catalogue indices differ, so each name is added together
    // with its id: low-pass, comb, high-pass filtered for Z Mode gives ids 0 and 2.
    ModelChoiceList list;
    auto build = [&] (bool filtered)
    {
        for (size_t i = 0; i < catalogue.size(); ++i)
        {
            if (filtered && ! isZModeModel (catalogue[i]))
                continue;
            list.names.add (pathOf (catalogue[i]));
            list.ids.push_back ((int) i);
        }
    };

    build (zModeOnly);
    if (list.ids.empty())
        build (false);
    return list;
}

juce::String slotLabelText (const std::vector<FilterModelDescriptor>& catalogue, int slot, int modelIndex)
{
    const auto* model = modelAt (catalogue, modelIndex);
    return "Slot " + juce::String (slot + 1) + ": " + (model != nullptr ? pathOf (*model) : juce::String ("Unknown"));
}
} // namespace tavo::ui

using tavo::ui::buildModelChoiceList;
using tavo::ui::slotLabelText;

namespace
{
using tavo::ui::selectedSlotEntry;
} // namespace

// Rebuilt only when forced or when the filter changes, although the live refresh asks on every run.
void TAVOAudioProcessorEditor::refreshModelChoiceLists (bool zModeCompatibleOnly, bool forceRebuild)
{
    // This return also skips the strip refresh below, and a changed catalogue is not noticed here;
    // that case needs forceRebuild.
    if (! forceRebuild && modelListsValid && zModeCompatibleOnly == modelListsZModeOnly)
        return;

    modelListsValid = true;
    modelListsZModeOnly = zModeCompatibleOnly;

    const auto list = buildModelChoiceList (getModelCatalogue(), zModeCompatibleOnly);
    filterMorphPage.slotStrip.setModelChoices (list.names, list.ids);

    auto& browser = filterMorphPage.modelBrowser;
    if (browser.zModeCompatibleOnly != zModeCompatibleOnly)
    {
        browser.zModeCompatibleOnly = zModeCompatibleOnly;
        browser.applyFilter();
    }

    refreshSlotStrip();
    // The inner lookup gives the selected slot, the outer one that slot's catalogue index: with
    // slot 3 selected and entry 3 holding 17, model 17 is selected.
    browser.selectModelById (slotModelSelections[(size_t) juce::jlimit (0, 7, slotModelSelections[selectedSlotEntry])]);
}

// The strip, its cards, the morph space's selected slot and the slot label follow the cached
// slot models and the selected slot; nothing is written back.
void TAVOAudioProcessorEditor::refreshSlotStrip()
{
    const auto& catalogue = getModelCatalogue();
    auto& strip = filterMorphPage.slotStrip;

    customFilterCurve = processorRef.getCustomFilterCurve (0);
    strip.setCustomFilterCurve (customFilterCurve);

    // With an empty catalogue this is 0 rather than -1, which keeps the limits of the clamp below
    // in order.
    const auto last = juce::jmax (0, (int) catalogue.size() - 1);
    for (int slot = 0; slot < kelo::ui::SlotStripComponent::numSlots; ++slot)
    {
        const auto index = juce::jlimit (0, last, slotModelSelections[(size_t) slot]);
        strip.getCard (slot).setCurrentModel (index);
        strip.setSlotModelName (slot, catalogue.empty() ? juce::String() : juce::String (catalogue[(size_t) index].path));
    }

    const auto selected = slotModelSelections[selectedSlotEntry];
    strip.setSelectedSlot (selected);

    auto& morphSpace = filterMorphPage.morphSpace;
    // The selected slot can lie beyond the filters in the morph space: with 4 filters and slot 6
    // selected, filter 3 is highlighted.
    const auto highlighted = morphSpace.filterCount < 2 ? 0 : juce::jlimit (0, morphSpace.filterCount - 1, selected);
    if (highlighted != morphSpace.selectedSlot)
    {
        morphSpace.selectedSlot = highlighted;
        morphSpace.repaint();
    }

    auto& slotLabel = filterMorphPage.settingsLabels[0];
    const auto text = slotLabelText (catalogue, selected, slotModelSelections[(size_t) juce::jlimit (0, 7, selected)]);
    if (slotLabel.getText() != text)
        slotLabel.setText (text, juce::dontSendNotification);
}
