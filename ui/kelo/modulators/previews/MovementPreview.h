#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace kelo::ui
{
// The movement card's picture of its phrase: the curve over a beat grid, the playhead, a dot
// at the current output, the polarity and the output and length as text.
class MovementPreview : public juce::Component
{
public:
    MovementPreview() = default;

    // "OUT 42%   •   4 BARS": the output (signed when bipolar and positive) and the length.
    juce::String outputText() const;
    juce::String polarityText() const;

    // Lines of the beat grid: 4 per bar up to 64 beats, plus the closing line.
    int gridLineCount() const;

    void paint (juce::Graphics&) override;

    std::array<float, 1025> shape {};
    float playhead = 0.0f;
    float outputValue = 0.0f;
    bool bipolar = false;
    int bars = 1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MovementPreview)
};
} // namespace kelo::ui
