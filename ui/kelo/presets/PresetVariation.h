#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A variation nudges thirteen sound parameters by a random amount around where they stand, each
// move its own host gesture. Message thread only.
namespace kelo::ui::presets
{
struct VariationWeight
{
    const char* parameterId;
    float weight;
};

extern const std::array<VariationWeight, 13> variationWeights;

struct VariationStrength
{
    const char* menuText;
    float strength;
};

// The items of "Create Preset Variation", in the menu's order.
extern const std::array<VariationStrength, 3> variationStrengths;

// Two numbers per parameter found (direction, then amount); a move below 0.00001 is no write.
void applyPresetVariation (juce::AudioProcessorValueTreeState&, float strength, juce::Random&);
} // namespace kelo::ui::presets
