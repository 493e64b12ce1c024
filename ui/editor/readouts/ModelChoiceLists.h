#pragma once

#include <juce_core/juce_core.h>

#include <vector>

struct FilterModelDescriptor;

namespace tavo::ui
{
// The models Z Mode can morph: the low-pass, high-pass, band-pass, notch and EQ families.
bool isZModeModel (const FilterModelDescriptor&);

// The models a picker offers, in catalogue order: each entry's path text and its catalogue index.
struct ModelChoiceList
{
    juce::StringArray names;
    std::vector<int> ids;
};

// Only the Z-Mode models when asked, unless the catalogue has none; then every model.
ModelChoiceList buildModelChoiceList (const std::vector<FilterModelDescriptor>& catalogue, bool zModeOnly);

// "Slot " + number + ": " + the model's whole path; an index outside the catalogue is clamped, and
// an empty catalogue gives "Unknown" for the path.
juce::String slotLabelText (const std::vector<FilterModelDescriptor>& catalogue, int slot, int modelIndex);
} // namespace tavo::ui
