#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// A draggable threshold line laid over a level meter. Draws nothing yet: the line, its colour,
// the dragging and the threshold callback are still to come.
class ThresholdMeterOverlay : public juce::Component
{
public:
    ThresholdMeterOverlay() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ThresholdMeterOverlay)
};
} // namespace tavo::ui
