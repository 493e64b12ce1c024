#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace tavo::ui
{
// The drive section's oscilloscope: the left trace, the right trace or both (channelMode 0, 1,
// 2) around a zero line, with a peak/RMS readout. Fewer than 8 points draw no trace.
class WaveScopeDisplay : public juce::Component
{
public:
    WaveScopeDisplay() = default;

    static constexpr int maxPoints = 512;

    // "Pk -3.2  Rms -12.0" for the levels of the current channel mode.
    juce::String readoutText() const;

    void paint (juce::Graphics&) override;

    juce::Colour accent { 0xff66dfff };
    int channelMode = 2;
    std::array<float, maxPoints> traceLeft {}, traceRight {};
    int pointCount = 0;
    float peakLeftDb = -100.0f, peakRightDb = -100.0f, peakBothDb = -100.0f;
    float rmsLeftDb = -100.0f, rmsRightDb = -100.0f, rmsMidDb = -100.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveScopeDisplay)
};
} // namespace tavo::ui
