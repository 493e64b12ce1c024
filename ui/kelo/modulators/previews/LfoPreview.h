#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace kelo::ui
{
// The LFO card's picture of one cycle of its shape from its start phase, mirrored when the LFO
// is inverted. Reads the card's shape box, start slider and invert toggle (not owned; each may be
// missing) and, for the "Custom" shape, the table the provider returns.
class LfoPreview : public juce::Component
{
public:
    LfoPreview() = default;

    static constexpr int curvePoints = 240;

    // The curve's points in component coordinates, as paint draws them.
    std::array<juce::Point<float>, curvePoints> curve() const;

    void paint (juce::Graphics&) override;

    juce::ComboBox* shapeBox = nullptr;
    juce::Slider* phaseSlider = nullptr;
    juce::Button* invertButton = nullptr;
    std::function<std::array<float, 1025>()> customShape;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoPreview)
};
} // namespace kelo::ui
