#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// Two marker bars: stereo width (0..1) and left/right correlation (-1..1, centred). The owner
// writes the targets once per update; the smoothing steps there, not in paint.
class StereoImageMeter : public juce::Component
{
public:
    StereoImageMeter() = default;

    // Stores the targets, moves the smoothed values one step toward them and repaints.
    void setTargets (float width, float correlation);

    void paint (juce::Graphics&) override;

    // One labelled row: the label, a track and a marker at value (0..1). Shared with the
    // analyzer's bar view, which caps the label and insets the track differently.
    static void drawMeterRow (juce::Graphics&, juce::Rectangle<float> row, const juce::String& label,
                              juce::Colour colour, float value, float labelCap, float trackInset);

    float widthTarget = 0.0f, correlationTarget = 1.0f;
    float widthSmoothed = 0.0f, correlationSmoothed = 1.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StereoImageMeter)
};
} // namespace tavo::ui
