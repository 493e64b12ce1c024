#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// The stereo width and correlation meter. Draws nothing yet: its readings and drawing are
// still to come.
class StereoImageMeter : public juce::Component
{
public:
    StereoImageMeter() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StereoImageMeter)
};
} // namespace tavo::ui
