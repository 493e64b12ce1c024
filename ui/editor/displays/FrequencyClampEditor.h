#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// A frequency band, low and high edge in Hz, on a logarithmic 20 Hz to 20 kHz axis. So far it
// only holds the values; the drawing, the mouse editing and the range callback are still to come.
class FrequencyClampEditor : public juce::Component
{
public:
    FrequencyClampEditor() = default;

    bool active = false;
    float lowHz = 20.0f, highHz = 20000.0f;
    int counter = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FrequencyClampEditor)
};
} // namespace tavo::ui
