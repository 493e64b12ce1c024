#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <span>

namespace kelo::ui
{
// The automation card's picture of its lane: the point sliders' values as a filled curve.
class AutomationPreview : public juce::Component
{
public:
    AutomationPreview() = default;

    void paint (juce::Graphics&) override;

    std::span<juce::Slider> points;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AutomationPreview)
};
} // namespace kelo::ui
