/*
 * Checks the numbers and texts behind the live readouts: meter positions, value texts, smoothing
 * steps, tick cadence, LED glow and startup screens. Previous values, tick counts and elapsed
 * times are passed in as arguments, so no test depends on an earlier call and the tests can run in
 * any order. The tables put rows close to the limits where a result changes, so a shifted limit or
 * a changed rounding rule shows up as a failing row.
 */
#include "ui/editor/readouts/LiveFeedTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ui = tavo::ui;

// The bar is linear in decibels: 20 * log10 (linear) plus 72, over 78, held to 0..1. An input of
// 0.1 is -20 dB, so 52 / 78. Silence has no finite level in dB and 0.0002 is about -74 dB; both
// must land on 0 and not below it.
TEST (LiveFeedConversions, MeterScaleMapsMinus72ToPlus6OntoTheBar)
{
    const struct
    {
        float linear, expected;
    } cases[] {
        { 0.0f, 0.0f },                  // silence
        { 0.0002f, 0.0f },               // below -72 dB
        { 1.0f, 72.0f / 78.0f },         // 0 dBFS
        { 1.995262f, 1.0f },             // +6 dB
        { 10.0f, 1.0f },                 // far above
        { 0.1f, 52.0f / 78.0f },         // -20 dB
    };
    for (const auto& c : cases)
        EXPECT_NEAR (ui::meterScale (c.linear), c.expected, 1.0e-5f) << c.linear;
}

// Full reduction lands on 72 / 78, the height 0 dBFS has in meterScale, and not on the end of the
// bar, for either full scale.
TEST (LiveFeedConversions, ReductionMetersSpanTheirFullScale)
{
    EXPECT_NEAR (ui::reductionMeterValue (0.0f, 24.0f), 0.0f, 1.0e-5f);
    EXPECT_NEAR (ui::reductionMeterValue (-3.0f, 24.0f), 0.0f, 1.0e-5f);   // a negative reading is none
    EXPECT_NEAR (ui::reductionMeterValue (24.0f, 24.0f), 72.0f / 78.0f, 1.0e-5f);
    EXPECT_NEAR (ui::reductionMeterValue (36.0f, 36.0f), 72.0f / 78.0f, 1.0e-5f);
    // The same 12 dB is half of a 24 dB scale but a third of a 36 dB one, so the longer scale must
    // read lower.
    EXPECT_LT (ui::reductionMeterValue (12.0f, 36.0f), ui::reductionMeterValue (12.0f, 24.0f));
}

TEST (LiveFeedConversions, ReadoutTexts)
{
    // Rows near zero fix the sign rules: the pump text has no minus when 0.049 rounds to 0.0,
    // while the compressor text keeps it. Latency is samples over rate times 1000, so 64 / 44100
    // gives 1.45 ms. A limiter reduction of -1 is held at 0.
    const struct
    {
        juce::String actual;
        const char* expected;
    } cases[] {
        { ui::pumpReductionText (0.0f), "0.0 dB" },
        { ui::pumpReductionText (0.049f), "0.0 dB" },
        { ui::pumpReductionText (3.2f), "-3.2 dB" },
        { ui::compressorReductionText (0.0f), "-0.0 dB" },
        { ui::compressorReductionText (3.24f), "-3.2 dB" },
        { ui::cpuLoadText (12.34f), "12.3 %" },
        { ui::memoryText (0.0), "--" },
        { ui::memoryText (512.04), "512.0 MB" },
        { ui::latencyText (64, 44100.0), "64 smp (1.45 ms)" },
        { ui::latencyText (64, 0.0), "64 smp (64000.00 ms)" },   // a rate of 0 divides by 1
        { ui::latencyText (0, 48000.0), "0 smp (0.00 ms)" },
        { ui::limiterStatusText (true, 3.0f), "LIMITER -3.0 dB" },
        { ui::limiterReadoutText (true, 3.0f), "Reduction 3.0 dB" },
        { ui::limiterStatusText (true, -1.0f), "LIMITER -0.0 dB" },
        { ui::limiterStatusText (false, 3.0f), "LIMITER OFF" },
        { ui::limiterReadoutText (false, 3.0f), "Limiter Off" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.actual, juce::String (c.expected));
}

TEST (LiveFeedConversions, SmoothingSteps)
{
    // One step keeps 0.88 of the old value and adds 0.12 of the new one: 8.8 + 2.4 = 11.2.
    EXPECT_FLOAT_EQ (ui::smoothedCpuLoad (10.0f, 20.0f), 11.2f);
    EXPECT_FLOAT_EQ (ui::smoothedCpuLoad (10.0f, -5.0f), 8.8f);   // a negative load counts as 0

    // The limiter history: 0.8 of the last value and 0.2 of the reduction capped to 0..24 dB.
    EXPECT_FLOAT_EQ (ui::nextReductionHistoryValue (0.0f, 30.0f), 4.8f);
    EXPECT_FLOAT_EQ (ui::nextReductionHistoryValue (1.0f, -3.0f), 0.8f);
    // Within the range nothing is capped: 1.6 + 0.6 = 2.2.
    EXPECT_FLOAT_EQ (ui::nextReductionHistoryValue (2.0f, 3.0f), 2.2f);
}

TEST (LiveFeedConversions, MovementBarsTable)
{
    // The value is rounded to a whole number n and gives 2 to the power n bars, so 2.6 becomes 3
    // and then 8. Outside 0..4 the result falls back to 1 and is not held at the nearer end: 5
    // gives 1, not 16. NaN needs the fallback too, as converting it to an int is undefined in C++.
    const struct
    {
        float value;
        int bars;
    } cases[] { { 0.0f, 1 }, { 1.0f, 2 }, { 2.0f, 4 }, { 3.0f, 8 }, { 4.0f, 16 }, { 2.6f, 8 }, { 5.0f, 1 }, { -1.0f, 1 },
                { std::numeric_limits<float>::quiet_NaN(), 1 } };
    for (const auto& c : cases)
        EXPECT_EQ (ui::movementBarsFor (c.value), c.bars) << c.value;
}

// Sixteen ticks from a count: which of them run the odd, quarter, eighth and slow work.
TEST (LiveFeedCadence, SixteenTicksAlsoAcrossTheCounterWrap)
{
    // c, then odd / quarter / eighth as 0 or 1 for the tick that starts at c.
    constexpr int expected[16][3] { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 0, 0 }, { 1, 1, 0 }, { 0, 0, 0 }, { 1, 0, 0 },
                                    { 0, 0, 0 }, { 1, 1, 1 }, { 0, 0, 0 }, { 1, 0, 0 }, { 0, 0, 0 }, { 1, 1, 0 },
                                    { 0, 0, 0 }, { 1, 0, 0 }, { 0, 0, 0 }, { 1, 1, 1 } };
    // All three starts are multiples of 8, so row i of the table fits each of them. From
    // 0xfffffff8 the count wraps to 0 at i = 8, halfway through; from 0xfffffff0 it ends on
    // 0xffffffff.
    for (const juce::uint32 start : { 0u, 0xfffffff8u, 0xfffffff0u })
    {
        for (juce::uint32 i = 0; i < 16; ++i)
        {
            const auto c = start + i;
            const auto row = expected[i];
            const auto cadence = ui::TickCadence::of (c, false);
            EXPECT_EQ (cadence.odd, row[0] == 1) << start << " + " << i;
            EXPECT_EQ (cadence.quarter, row[1] == 1) << start << " + " << i;
            EXPECT_EQ (cadence.eighth, row[2] == 1) << start << " + " << i;
            // Without a page change, slow work falls on the quarter ticks, where c modulo 4 is 3.
            EXPECT_EQ (cadence.slow, row[1] == 1) << start << " + " << i;
            EXPECT_TRUE (ui::TickCadence::of (c, true).slow);   // a page change is always slow work
        }
    }
}

TEST (LiveFeedLed, GlowFollowsTheOutputPeakAndRepaintsOnlyWhileVisible)
{
    // Each step moves the glow 0.18 of the way to a target that is 0 up to a peak of 0.98 and 1 at
    // 1.1. A peak of 1.04 is halfway, so the target is 0.5 and the first step 0.09.
    EXPECT_FLOAT_EQ (ui::nextLedGlow (0.0f, 1.1f), 0.18f);     // full alert
    EXPECT_FLOAT_EQ (ui::nextLedGlow (0.5f, 0.5f), 0.41f);     // below 0.98: target 0
    EXPECT_NEAR (ui::nextLedGlow (0.0f, 1.04f), 0.09f, 1.0e-6f);

    // A glow of 0.011 repaints even when unchanged. Below that the change decides: 0.0025 is
    // enough, 0.002 is not. Falling from 0.011 to 0 must repaint, or the old glow would stay on
    // screen.
    const struct
    {
        float glow, lastPainted;
        bool repaint;
    } cases[] { { 0.0f, 0.0f, false }, { 0.002f, 0.0f, false }, { 0.0025f, 0.0f, true }, { 0.011f, 0.011f, true },
                { 0.0f, 0.011f, true }, { 0.009f, 0.008f, false } };
    for (const auto& c : cases)
        EXPECT_EQ (ui::ledGlowNeedsRepaint (c.glow, c.lastPainted), c.repaint) << c.glow << " " << c.lastPainted;
}

TEST (LiveFeedLed, StartupStagesByElapsedTime)
{
    const juce::String loading1 ("LOADING.\nINITIALIZING UI\nPLEASE WAIT");
    const juce::String loading2 ("LOADING..\nINITIALIZING UI\nPLEASE WAIT");
    const juce::String loading3 ("LOADING...\nINITIALIZING UI\nPLEASE WAIT");
    const juce::String version ("TAVO\nVERSION 1.2.1708261247\nV1.2 170826 1247");
    const juce::String logo ("TAVO\nBRANDING\nLOGO");

    // The loading texts take turns; steps of 240 ms fit the rows, as 1399 / 240 is 5 and 5 modulo
    // 3 picks the third. Only the version text scrolls. At 4300 ms the sequence is finished
    // without a logo, while with one the logo stage follows first.
    const struct
    {
        double elapsed;
        bool hasLogo;
        juce::String text;
        bool scroll, showsLogo, finished;
    } cases[] {
        { 0.0, true, loading1, false, false, false },       { 240.0, true, loading2, false, false, false },
        { 500.0, true, loading3, false, false, false },     { 800.0, true, loading1, false, false, false },
        { 1399.0, true, loading3, false, false, false },    { 1500.0, true, version, true, false, false },
        { 4299.0, false, version, true, false, false },     { 4300.0, false, {}, false, false, true },
        { 4400.0, true, logo, false, true, false },         { 5699.0, true, logo, false, true, false },
        { 6000.0, true, {}, false, false, true },
    };
    for (const auto& c : cases)
    {
        const auto stage = ui::ledStartupStage (c.elapsed, c.hasLogo);
        EXPECT_EQ (stage.text, c.text) << c.elapsed;
        EXPECT_EQ (stage.scrollStatus, c.scroll) << c.elapsed;
        EXPECT_EQ (stage.logo, c.showsLogo) << c.elapsed;
        EXPECT_EQ (stage.finished, c.finished) << c.elapsed;
    }
}
