#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <span>

namespace kelo::ui
{
// The step sequencer card's picture of the 16 steps of the bar shown, read from the card's step
// sliders (step k of bar b is slider 16 b + k), with "Bar 2 / 4" as text.
class StepSequencerPreview : public juce::Component
{
public:
    StepSequencerPreview() = default;

    static constexpr int stepsPerBar = 16;

    // The slider index shown as step i (0..15) of the current bar.
    int sliderIndexForStep (int i) const;
    juce::String barText() const;

    void paint (juce::Graphics&) override;

    std::span<juce::Slider> steps;
    int bar = 0;
    int bars = 1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepSequencerPreview)
};
} // namespace kelo::ui
