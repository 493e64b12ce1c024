#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// The fader of the input and output trims. A plain slider for now: its accent and its dB value
// text are still to come.
class TrimFaderSlider : public juce::Slider
{
public:
    TrimFaderSlider() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrimFaderSlider)
};
} // namespace tavo::ui
