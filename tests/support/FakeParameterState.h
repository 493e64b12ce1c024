#pragma once

#include "support/NullAudioProcessor.h"

#include <initializer_list>
#include <memory>
#include <utility>

namespace tavo::test
{
// A parameter state holding only the linear float parameters a test names (identifier, start,
// end, value), so a reader can be given values the real layout would snap or could not hold, or
// find every other identifier missing.
class FakeParameterState
{
public:
    struct Float
    {
        const char* id;
        float start, end, value;
    };

    explicit FakeParameterState (std::initializer_list<Float> floats = {})
    {
        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        for (const auto& f : floats)
            layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { f.id, 1 }, f.id,
                                                                     juce::NormalisableRange<float> (f.start, f.end), f.value));
        state = std::make_unique<juce::AudioProcessorValueTreeState> (processor, nullptr, "PARAMS", std::move (layout));
    }

    juce::AudioProcessorValueTreeState& get() noexcept { return *state; }
    operator juce::AudioProcessorValueTreeState&() noexcept { return *state; }

private:
    NullAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorValueTreeState> state;
};
} // namespace tavo::test
