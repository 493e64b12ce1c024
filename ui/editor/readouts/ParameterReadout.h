#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <vector>

struct FilterModelDescriptor;

namespace tavo::ui
{
// What the LED readout's value texts read besides the parameter itself: the parameter state, the
// model of each filter slot (slot 0 is "model000", slot 1 "model100"), the trigger the dock's
// trigger editor shows (0..7, -1 none) and the model catalogue (nullptr or empty: no model).
struct ParameterReadoutContext
{
    const juce::AudioProcessorValueTreeState& parameters;
    std::array<int, 8> slotModels {};
    int editedTriggerIndex = -1;
    const std::vector<FilterModelDescriptor>* catalogue = nullptr;
};

// The short value text the LED readout shows for one parameter: the family's units, the Z Mode
// availability for "zPlaneMorphEnable" and "morphEngine", and the parameter's own text as the
// last resort. Empty for a null parameter. Reads only.
juce::String formatParameterReadout (const ParameterReadoutContext&, const juce::String& parameterId,
                                     juce::AudioProcessorParameter* parameter);
} // namespace tavo::ui
