#pragma once

#include "ui/kelo/performance/PerformPageComponent.h"

namespace kelo::ui
{
// One stereo signal as two horizontal bars with decaying hold marks. The page writes the four
// input values and advances the meter once per tick; painting only draws, so extra or coalesced
// paints do not change the meter's speed.
class PerformPageComponent::StereoMeter : public juce::Component
{
public:
    explicit StereoMeter (juce::Colour accent);

    void paint (juce::Graphics&) override;

    // One tick of smoothing and hold decay; repaints only when something drawn moves by a whole
    // pixel or a hold mark changes colour.
    void advance();

    // Input values (0 … 1), written by the page.
    float firstBar = 0.0f, secondBar = 0.0f, firstHold = 0.0f, secondHold = 0.0f;

    float getSmoothed (int channel) const noexcept { return smoothed[(size_t) channel]; }
    float getHold (int channel) const noexcept { return hold[(size_t) channel]; }

    std::function<void()> onPaint;

private:
    // What a paint draws of one channel, in whole pixels and the hold mark's colour.
    struct DrawnChannel
    {
        int fillWidth = 0, holdX = 0;
        bool holdRed = false;
        bool operator== (const DrawnChannel& o) const noexcept
        {
            return fillWidth == o.fillWidth && holdX == o.holdX && holdRed == o.holdRed;
        }
    };
    DrawnChannel drawnChannel (int channel) const;

    juce::Colour accent;
    std::array<float, 2> smoothed {}, hold {};
    std::array<DrawnChannel, 2> lastDrawn {};
};
} // namespace kelo::ui
