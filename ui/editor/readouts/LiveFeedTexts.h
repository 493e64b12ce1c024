#pragma once

#include <juce_core/juce_core.h>

// The numbers and texts the editor's timer derives from the processor's published values before
// it writes them into the displays. Plain functions, message thread only.
namespace tavo::ui
{
// Which of the spread-out work a tick runs, from the tick count before the tick's increment.
struct TickCadence
{
    bool pageChanged, odd, quarter, eighth, slow;

    static constexpr TickCadence of (juce::uint32 count, bool pageChanged) noexcept
    {
        const auto next = count + 1u;   // unsigned: the cadences hold across the wrap
        const bool quarter = next % 4u == 0u;
        return { pageChanged, (count & 1u) != 0u, quarter, next % 8u == 0u, pageChanged || quarter };
    }
};

// The meter scale: -72..+6 dB onto 0..1 (silence 0, 0 dBFS 72/78, +6 dBFS and above 1).
float meterScale (float linear) noexcept;
// A gain reduction (dB, positive) mapped linearly onto -72..0 dB over fullScaleDb, on the meter scale.
float reductionMeterValue (float reductionDb, float fullScaleDb) noexcept;

// "0.0 dB" below 0.05 dB, else "-3.2 dB".
juce::String pumpReductionText (float reductionDb);
// "-3.2 dB", also "-0.0 dB" at no reduction.
juce::String compressorReductionText (float reductionDb);
// "12.3 %".
juce::String cpuLoadText (float percent);
// "512.0 MB", or "--" when the footprint is unknown (0).
juce::String memoryText (double megabytes);
// "64 smp (1.45 ms)"; a sample rate below 1 counts as 1.
juce::String latencyText (int samples, double sampleRate);
// The top bar's and the limiter card's texts: "LIMITER -3.0 dB" / "Reduction 3.0 dB" while on,
// "LIMITER OFF" / "Limiter Off" while off.
juce::String limiterStatusText (bool on, float reductionDb);
juce::String limiterReadoutText (bool on, float reductionDb);

// The displayed CPU load one tick on.
constexpr float smoothedCpuLoad (float shown, float dspLoad) noexcept { return 0.88f * shown + 0.12f * (dspLoad > 0.0f ? dspLoad : 0.0f); }
// The reduction history's next smoothed value from the published reduction.
float nextReductionHistoryValue (float smoothed, float reductionDb) noexcept;
// movementBars 1, 2, 3, 4 read as 2, 4, 8, 16 bars; anything else as 1.
int movementBarsFor (float parameterValue) noexcept;

// The LED alert glow one tick on, from the output peak, and whether that calls for a repaint
// against the glow last painted.
float nextLedGlow (float glow, float outputPeak) noexcept;
bool ledGlowNeedsRepaint (float glow, float lastPainted) noexcept;

// What the LED readout shows at a time into its start-up sequence.
struct LedStartupStage
{
    juce::String text;
    bool scrollStatus = false;
    bool logo = false;
    bool finished = false;
};
LedStartupStage ledStartupStage (double elapsedMs, bool hasLogoImage);
} // namespace tavo::ui
