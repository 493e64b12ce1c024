#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelo::ui
{
// The envelope card's picture of its attack, decay, sustain and release, read from the card's
// four sliders (not owned; until all four are set only the grid shows).
class EnvelopePreview : public juce::Component
{
public:
    EnvelopePreview() = default;

    void paint (juce::Graphics&) override;

    juce::Slider* attackSlider = nullptr;
    juce::Slider* decaySlider = nullptr;
    juce::Slider* sustainSlider = nullptr;
    juce::Slider* releaseSlider = nullptr;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvelopePreview)
};
} // namespace kelo::ui
