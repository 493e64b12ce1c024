#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// Shows a modulation trigger's range and where the watched signal is now. Draws nothing yet:
// its fields and its drawing are still to come.
class ModTriggerRangeDisplay : public juce::Component
{
public:
    ModTriggerRangeDisplay() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModTriggerRangeDisplay)
};
} // namespace tavo::ui
