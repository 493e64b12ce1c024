#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace tavo::ui
{
// The safety limiter's gain reduction over the last 120 updates, as a filled curve with the
// smoothed value as text ("GR -3.2 dB").
class ReductionHistoryDisplay : public juce::Component
{
public:
    ReductionHistoryDisplay() = default;

    static constexpr int historyLength = 120;

    // One update with the limiter's reduction in dB (positive): smooths it, stores it and repaints.
    void pushReduction (float reductionDb);

    // The text drawn at the top right.
    juce::String readoutText() const;

    void paint (juce::Graphics&) override;

    std::array<float, historyLength> history {};
    int writeIndex = 0;
    int count = 0;
    float smoothedReduction = 0.0f;
    juce::Colour accent { 0xffffc66e };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReductionHistoryDisplay)
};
} // namespace tavo::ui
