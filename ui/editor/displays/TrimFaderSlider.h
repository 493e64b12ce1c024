#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// The vertical dB fader of the input and output trims. With centreZero on a range that spans
// zero, 0 dB sits at mid travel and each half of the travel maps its own side of the range.
class TrimFaderSlider : public juce::Slider
{
public:
    TrimFaderSlider() = default;

    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;
    double proportionOfLengthToValue (double proportion) override;
    double valueToProportionOfLength (double value) override;

    void paint (juce::Graphics&) override;

    bool centreZero = false;
    juce::Colour accent { 0xff66dfff };

private:
    bool zeroCentred() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrimFaderSlider)
};
} // namespace tavo::ui
