#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// A small scope of the monitored signal. Draws nothing yet: its samples, sample count and
// accent colour are still to come.
class ScopeMiniDisplay : public juce::Component
{
public:
    ScopeMiniDisplay() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScopeMiniDisplay)
};
} // namespace tavo::ui
