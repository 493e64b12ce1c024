#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// A level bar. Draws nothing yet: its levels and colour are still to come.
class MeterBar : public juce::Component
{
public:
    MeterBar() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterBar)
};
} // namespace tavo::ui
