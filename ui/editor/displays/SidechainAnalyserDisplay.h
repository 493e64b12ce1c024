#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace tavo::ui
{
// Up to two 96-band spectra (20 Hz to 20 kHz, logarithmic, each band 0..1) over the filled
// target-band depth curve.
class SidechainSpectrumDisplay : public juce::Component
{
public:
    SidechainSpectrumDisplay() = default;

    static constexpr int bandCount = 96;

    void paint (juce::Graphics&) override;

    std::array<float, bandCount> spectrumA {}, spectrumB {}, targetDepth {};
    juce::Colour colourA { 0xff7ed7ff };
    juce::Colour colourB { 0xff9fffb5 };
    juce::Colour targetColour { 0xffb56bff };
    bool showSpectrumB = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SidechainSpectrumDisplay)
};
} // namespace tavo::ui
