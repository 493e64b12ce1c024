#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelo::ui
{
// A knob that writes and reads its value with units of its own. The format wins over the
// slider's text callbacks, so the units survive a parameter attachment replacing those.
class FormattedKnobSlider : public juce::Slider
{
public:
    enum ValueFormat
    {
        none = 0,
        frequency = 1,
        percent = 2,
        decibels = 3
    };

    double getValueFromText (const juce::String&) override;
    juce::String getTextFromValue (double) override;

    int format = none;
};
} // namespace kelo::ui
