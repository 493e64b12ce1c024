#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// The sidechain compressor's static input/output curve (1:1 line, wet curve, mixed curve) on a
// -60..0 dB square, with the threshold marker and a dot where the compressor works now.
class CompressionTransferDisplay : public juce::Component,
                                   public juce::SettableTooltipClient
{
public:
    CompressionTransferDisplay() = default;

    // One update from the compressor's controls and its measured reduction (dB, positive);
    // returns whether a repaint is due.
    bool updateFromCompressor (float threshold, float newRatio, float knee, float range, float newMix,
                               float measuredReductionDb, bool isActive);

    // Reduction (dB) the curve applies at an input level, limited to the range.
    float limitedReductionAt (float inputDb) const;
    float mixedOutputAt (float inputDb) const;
    float wetOutputAt (float inputDb) const;

    // Input level (dB) of the operating point for the smoothed reduction.
    float operatingInputDb() const;
    bool showsOperatingPoint() const { return smoothedReductionDb > 0.02f; }

    juce::String thresholdText() const;

    // Whether a component of this size draws the plot (else the card with a hint, or nothing
    // below 82 x 58).
    static bool drawsPlot (int width, int height);

    void paint (juce::Graphics&) override;

    float thresholdDb = -24.0f;
    float ratio = 4.0f;
    float kneeDb = 6.0f;
    float rangeDb = 12.0f;
    float mix = 1.0f;
    float rawReductionDb = 0.0f;
    float smoothedReductionDb = 0.0f;
    float previousReductionDb = 0.0f;
    float reductionDelta = 0.0f;
    bool active = true;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CompressionTransferDisplay)
};
} // namespace tavo::ui
