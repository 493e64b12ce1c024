/*
 * Turns levels, gain reductions, load figures and elapsed time into the 0..1 values and strings a
 * display shows. Nothing here keeps running state: the smoothing functions take the previous value
 * and return the next, so the caller must store each result and pass it back on the following
 * tick. Both meter functions end in meterScale, so they share one scale.
 */
#include "ui/editor/readouts/LiveFeedTexts.h"

#include <cmath>

namespace tavo::ui
{
namespace
{
    // Amplitude of -72 dB, and the span from there to 0 dB.
    constexpr float meterFloorAmplitude = 0.00025118855f;
    constexpr float meterFloorToFullScale = 0.99974883f;

    struct BarsRow
    {
        int value, bars;
    };
    constexpr BarsRow movementBarsTable[] { { 1, 2 }, { 2, 4 }, { 3, 8 }, { 4, 16 } };

    juce::String oneDecimal (double value) { return juce::String (value, 1); }

    // The start-up sequence's stages by elapsed time.
    constexpr double loadingEndsMs = 1400.0, versionEndsMs = 4300.0, logoEndsMs = 5700.0;
    constexpr double loadingDotPeriodMs = 240.0;
} // namespace

float meterScale (float linear) noexcept
{
    // The lower bound keeps silence away from log10 (0); it equals -120 dB, which the clamp below
    // then lifts to -72.
    const auto db = 20.0f * std::log10 (std::max (linear, 0.000001f));
    return (juce::jlimit (-72.0f, 6.0f, db) + 72.0f) / 78.0f;
}

float reductionMeterValue (float reductionDb, float fullScaleDb) noexcept
{
    const auto g = std::max (reductionDb, 0.0f);
    // The line is straight in amplitude, not in dB: 12 dB over a fullScaleDb of 24 gives about
    // 0.5, which is -6 dB and reads 66/78, about 0.85. fullScaleDb must be above zero.
    return meterScale (g * meterFloorToFullScale / fullScaleDb + meterFloorAmplitude);
}

juce::String pumpReductionText (float reductionDb)
{
    const auto g = std::max (reductionDb, 0.0f);
    return g < 0.05f ? juce::String ("0.0 dB") : "-" + oneDecimal (g) + " dB";
}

juce::String compressorReductionText (float reductionDb)
{
    return "-" + oneDecimal (std::max (reductionDb, 0.0f)) + " dB";
}

juce::String cpuLoadText (float percent) { return oneDecimal (percent) + " %"; }

juce::String memoryText (double megabytes) { return megabytes > 0.0 ? oneDecimal (megabytes) + " MB" : juce::String ("--"); }

juce::String latencyText (int samples, double sampleRate)
{
    const auto ms = (double) samples * 1000.0 / std::max (sampleRate, 1.0);
    return juce::String (samples) + " smp (" + juce::String (ms, 2) + " ms)";
}

juce::String limiterStatusText (bool on, float reductionDb)
{
    return on ? "LIMITER -" + oneDecimal (std::max (reductionDb, 0.0f)) + " dB" : juce::String ("LIMITER OFF");
}

juce::String limiterReadoutText (bool on, float reductionDb)
{
    return on ? "Reduction " + oneDecimal (std::max (reductionDb, 0.0f)) + " dB" : juce::String ("Limiter Off");
}

float nextReductionHistoryValue (float smoothed, float reductionDb) noexcept
{
    // From 0, a reduction of 30 dB counts as 24 and gives 4.8.
    return 0.8f * smoothed + 0.2f * std::min (std::max (reductionDb, 0.0f), 24.0f);
}

int movementBarsFor (float parameterValue) noexcept
{
    // A non-finite value becomes 0, which has no row and so reads as 1 bar; 2.6 rounds to 3 and
    // gives 8.
    const auto value = std::isfinite (parameterValue) ? (int) std::lround (parameterValue) : 0;
    for (const auto& row : movementBarsTable)
        if (row.value == value)
            return row.bars;
    return 1;
}

float nextLedGlow (float glow, float outputPeak) noexcept
{
    // The target climbs from 0 at a peak of 0.98 to 1 at 1.10; a peak of 1.04 aims at 0.5 and
    // lifts a glow of 0 to 0.09.
    const auto target = juce::jlimit (0.0f, 1.0f, (outputPeak - 0.98f) / 0.12f);
    return 0.82f * glow + 0.18f * target;
}

bool ledGlowNeedsRepaint (float glow, float lastPainted) noexcept
{
    // Testing lastPainted as well asks for one more paint once the glow has faded, so its last
    // visible trace is cleared.
    return std::abs (glow - lastPainted) > 0.002f || glow > 0.01f || lastPainted > 0.01f;
}

LedStartupStage ledStartupStage (double elapsedMs, bool hasLogoImage)
{
    if (elapsedMs < loadingEndsMs)
    {
        static const juce::String loading[] { "LOADING.\nINITIALIZING UI\nPLEASE WAIT",
                                              "LOADING..\nINITIALIZING UI\nPLEASE WAIT",
                                              "LOADING...\nINITIALIZING UI\nPLEASE WAIT" };
        // At 500 ms the quotient is 2.08, so index 2 shows three dots; the cycle restarts at 720
        // ms. elapsedMs must be zero or more to keep the index in range.
        return { loading[(int) std::floor (elapsedMs / loadingDotPeriodMs) % 3], false, false, false };
    }
    if (elapsedMs < versionEndsMs)
        return { "TAVO\nVERSION 1.2.1708261247\nV1.2 170826 1247", true, false, false };
    // Without an image this stage is skipped, and the sequence finishes at 4300 ms instead of
    // 5700.
    if (hasLogoImage && elapsedMs < logoEndsMs)
        return { "TAVO\nBRANDING\nLOGO", false, true, false };
    return { {}, false, false, true };
}
} // namespace tavo::ui
