#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

struct FilterModelDescriptor;

namespace tavo::ui
{
// Small text functions of the LED readout: route and morph-slot keys, the model family of a
// morph slot, route counts and the morph and percent value texts. A help level of 1 or less
// picks the plainest wording, 2 the practical one, above 2 the technical one.

// The route number (1..48) written after a case-sensitive prefix, or -1.
int routeNumberFromKey (const juce::String& key, const juce::String& prefix);

// The morph slot (0..7) of a corner key "model000" .. "model111", or -1.
int morphCornerIndex (const juce::String& key);

// "LP", "HP", ... and "FILTER" for an unknown family.
juce::String modelFamilyShortName (int family);
juce::String modelFamilyHelp (int level, int family);

// A tip on how the slot's model pairs with the models of the other active slots (slotCount 2,
// 4 or 8), naming the first two peers. slotModels holds the catalogue index of each slot.
juce::String modelPairingTip (const std::array<int, 8>& slotModels, int level, int slot, int slotCount,
                              const FilterModelDescriptor& model);

// Enabled routes whose destination is d (0 when d is 0 or less).
int countRoutesToDestination (const juce::AudioProcessorValueTreeState&, int destination);

// "Filter 1", "F1 75% / F2 25%", "Filter 2" with two filters; "X 38%" with more.
juce::String formatMorphXText (int filterCount, double x);

// "13%" for 0.125, "-50%" for -0.5; no clamping.
juce::String formatPercentText (double x);
} // namespace tavo::ui
