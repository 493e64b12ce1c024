/*
 * Checks the gain-reduction curve on its own, then the whole dynamics stage by sending it sines,
 * noise and constants one sample at a time. Each call to process takes the audio, the parameters,
 * the detector values and a focus, so most tests hold the detectors fixed and measure a static
 * gain; one reads its value from a real detector bank first. The stage keeps its filters and the
 * largest reductions between calls: prepare comes before the first sample, and beginBlock clears
 * the block readings. Expected levels are worked out from the same threshold, ratio, knee and
 * range arithmetic.
 */
#include "engine/dynamics/GainComputer.h"
#include "engine/dynamics/SidechainDetectors.h"
#include "engine/dynamics/SidechainDynamicsStage.h"
#include "support/AudioTestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
using tavo::test::rate;

// The remaining fields keep their defaults, and several expected values below rest on them: a
// threshold of -24 dB, ratio 4, a 6 dB knee and a 12 dB range. Changing a default in the stage
// moves those results.
SidechainDynamicsParameters enabledFull()
{
    SidechainDynamicsParameters p;
    p.enable = 1.0f;
    return p;
}

// The values are linear amplitudes, not decibels: 1 is 0 dB, 0.1 is -20 dB, and 0 is read as the
// -120 dB floor.
SidechainDetectorValues detectors (float full, float low, float high)
{
    return { full, low, high };
}

SidechainDetectorValues detectors (float all)
{
    return { all, all, all };
}

using tavo::test::sineSample;

// Level change in dB of a steady sine after the stage has settled (one second in, half a second measured).
float sineGainDb (float hz, const SidechainDynamicsParameters& p, SidechainDetectorValues d, SidechainFocus focus = {})
{
    SidechainDynamicsStage stage;
    stage.prepare (rate);
    double inSum = 0.0, outSum = 0.0;
    // The first second only lets the filters settle. The half second that is measured holds whole
    // cycles of the frequencies used here, ten even at 20 Hz, so the sums don't depend on where a
    // cycle is cut.
    for (int i = 0; i < (int) rate + (int) rate / 2; ++i)
    {
        const float x = sineSample (hz, i);
        const auto y = stage.process ({ x, x }, p, d, focus);
        if (i >= (int) rate)
        {
            inSum += (double) x * x;
            outSum += (double) y.left * y.left;
        }
    }
    // These are sums of squares, so the factor is 10, not 20. The left channel is enough because
    // both inputs are equal. A silent sine would divide by zero.
    return (float) (10.0 * std::log10 (outSum / inSum));
}

// The detector value a DC sidechain settles at through the full-band detector.
float settledDetectorOnSidechainDc (float dc)
{
    constexpr int n = 48000;
    // The main input is silent, so a reading above zero can only have come through the sidechain.
    // This relies on the table's default source listening there, and on its default high-pass
    // letting DC pass.
    std::vector<float> mainSignal ((size_t) n, 0.0f), side ((size_t) n, dc), full ((size_t) n), low ((size_t) n),
        high ((size_t) n);
    std::array<float, numDetectorSettings> v {};
    for (int i = 0; i < numDetectorSettings; ++i)
        v[(size_t) i] = detectorSettingRows[i].defaultValue;
    v[DetectorSetting::enabled] = 1.0f;

    SidechainInputView view;
    view.mainLeft = view.mainRight = mainSignal.data();
    view.mainChannels = 2;
    view.sideLeft = view.sideRight = side.data();
    view.sideChannels = 2;

    SidechainDetectorBank bank;
    bank.process (view, n, DetectorSettings::fromValues (v, rate), full.data(), low.data(), high.data(), n);
    return full.back();
}
} // namespace

//==============================================================================
TEST (SidechainGainComputer, HardAndSoftKneeCurve)
{
    // Above the knee the reduction is the excess times 1 - 1/ratio: 12 dB over at ratio 4 gives 9.
    // Inside it, the excess plus half the knee is squared and divided by twice the knee. At -21 dB
    // that is 0.75 × 6² / 12 = 2.25, equal to the hard curve's 0.75 × 3, so the two join without a
    // step.
    const struct Case { float level, threshold, ratio, knee, expected; } cases[] {
        { -12.0f, -24.0f, 4.0f, 0.0f, 9.0f },
        { -24.0f, -24.0f, 4.0f, 0.0f, 0.0f },
        { -24.0f, -24.0f, 4.0f, 6.0f, 0.5625f },   // (3/4) × 3² / 12 at the threshold
        { -27.0f, -24.0f, 4.0f, 6.0f, 0.0f },
        { -21.0f, -24.0f, 4.0f, 6.0f, 2.25f },
        { -6.0f,  -24.0f, 1.0f, 6.0f, 0.0f },      // ratio 1 never reduces
    };
    for (const auto& c : cases)
        EXPECT_NEAR (GainComputer::reductionDb (c.level, c.threshold, c.ratio, c.knee), c.expected, 1.0e-5f)
            << c.level << " dB, knee " << c.knee;
    // Silence has a finite level instead of minus infinity, which keeps the later arithmetic
    // finite.
    EXPECT_FLOAT_EQ (GainComputer::levelDb (0.0f), -120.0f);
}

TEST (SidechainDynamics, DcSidechainQuarterAttenuatesFullModeByTheStaticCurve)
{
    const float v = settledDetectorOnSidechainDc (0.25f);
    EXPECT_NEAR (v, 0.25f, 1.0e-4f);

    auto p = enabledFull();
    p.thresholdDb = -24.0f;
    p.ratio = 4.0f;
    p.kneeDb = 0.0f;
    p.mix = 1.0f;
    // 0.25 is -12.04 dB, which is 11.96 dB over the threshold, and three quarters of that is 8.97
    // dB. This stays below the 12 dB range, so the curve alone sets the result.
    EXPECT_NEAR (sineGainDb (1000.0f, p, detectors (v)), -8.969f, 0.05f);
}

TEST (SidechainDynamics, SoftKneeAtTheThresholdReducesByAQuarterOfTheKnee)
{
    auto p = enabledFull();
    p.kneeDb = 6.0f;
    // The detector sits exactly at -24 dB, where a hard knee would give nothing. The soft knee
    // gives 0.75 × 6 / 8 = 0.5625 dB.
    const float atThreshold = std::pow (10.0f, -24.0f / 20.0f);
    EXPECT_NEAR (sineGainDb (1000.0f, p, detectors (atThreshold)), -0.5625f, 0.01f);
}

TEST (SidechainDynamics, RatioOneOrRangeZeroLeaveFullModeUntouched)
{
    auto ratioOne = enabledFull();
    ratioOne.ratio = 1.0f;
    EXPECT_NEAR (sineGainDb (500.0f, ratioOne, detectors (1.0f)), 0.0f, 1.0e-4f);

    auto rangeZero = enabledFull();
    rangeZero.rangeDb = 0.0f;
    EXPECT_NEAR (sineGainDb (500.0f, rangeZero, detectors (1.0f)), 0.0f, 1.0e-4f);

    auto glue = enabledFull();
    glue.ratio = 1.0f;
    glue.responseMode = 4.0f;   // 1 × 0.78 is held at 1
    EXPECT_NEAR (sineGainDb (500.0f, glue, detectors (1.0f)), 0.0f, 1.0e-4f);

    // Starting from the zero range takes the compressor's own share away. The 6 dB that remain
    // show that auto duck is added outside the range limit.
    auto autoDuck = rangeZero;
    autoDuck.autoDuckEnable = 1.0f;
    autoDuck.autoDuckDepthDb = 6.0f;
    EXPECT_NEAR (sineGainDb (500.0f, autoDuck, detectors (1.0f), { 200.0f, 1.0f }), -6.0f, 0.01f)
        << "only auto duck still reduces";
}

TEST (SidechainDynamics, RangeAndResponseModeShapeTheReduction)
{
    const struct Case { float response, range; float expectedDb; } cases[] {
        { 0.0f, 12.0f, -12.0f },          // 0 dB level, -24 threshold, ratio 4: 18 dB capped by range
        { 1.0f, 12.0f, -13.2f },          // "Punch": range × 1.1
        { 4.0f, 36.0f, -15.96f },         // "Glue": ratio 3.12, knee 10.8; 24 × (1 - 1/3.12) × 0.92 mix
    };
    for (const auto& c : cases)
    {
        auto p = enabledFull();
        p.responseMode = c.response;
        p.rangeDb = c.range;
        const float measured = sineGainDb (1000.0f, p, detectors (1.0f));
        if (c.response > 3.5f)
        {
            // Glue mixes 8 % dry back in.
            const float g = std::pow (10.0f, -24.0f * (1.0f - 1.0f / 3.12f) / 20.0f);
            // Dry and wet are summed as amplitudes, not as decibels. The curve gives 16.31 dB, a
            // gain of 0.153, and 0.08 + 0.92 × 0.153 = 0.221 is about -13.1 dB. The widened knee
            // reaches only 5.4 dB above the threshold, so at 24 dB over it plays no part.
            EXPECT_NEAR (measured, 20.0f * std::log10 (0.08f + 0.92f * g), 0.01f);
        }
        else
        {
            EXPECT_NEAR (measured, c.expectedDb, 0.01f) << "response " << c.response;
        }
    }
}

TEST (SidechainDynamics, MixZeroIsAnIdentityInEveryMode)
{
    const struct Case { float targetMode, mode; } cases[] { { 0, 0 }, { 0, 1 }, { 1, 0 }, { 2, 0 } };
    // One seeded generator runs through all the cases: each gets different noise, yet a failure
    // repeats exactly.
    std::mt19937 random (7);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
    for (const auto& c : cases)
    {
        auto p = enabledFull();
        p.targetMode = c.targetMode;
        p.mode = c.mode;
        p.mix = 0.0f;
        p.autoDuckEnable = 1.0f;
        SidechainDynamicsStage stage;
        stage.prepare (rate);
        for (int i = 0; i < 4096; ++i)
        {
            const StereoSample in { noise (random), noise (random) };
            const auto out = stage.process (in, p, detectors (0.9f, 0.7f, 0.5f), { 300.0f, 1.0f });
            // Equality is exact, so at mix 0 the input itself must come out. A sum of split bands
            // would differ by rounding.
            ASSERT_EQ (out.left, in.left) << "target mode " << c.targetMode << ", mode " << c.mode;
            ASSERT_EQ (out.right, in.right);
        }
        // The reduction is reported before the mix is applied, so it shows that the detectors
        // still drive the stage although the output is untouched.
        EXPECT_GT (stage.blockReductionDb(), 1.0f) << "the stage kept working";
    }
}

TEST (SidechainDynamics, SplitWithHalfOverlapActsAsAFullBandGain)
{
    auto p = enabledFull();
    p.mode = 1.0f;
    p.overlapPct = 50.0f;
    // The full value is 0, so the reduction can only come from the low and high values.
    const auto d = detectors (0.0f, 1.0f, 0.1f);

    const float lowDb = std::clamp (GainComputer::reductionDb (0.0f, -24.0f, 4.0f, 6.0f), 0.0f, 12.0f);
    const float highDb = std::clamp (GainComputer::reductionDb (-20.0f, -24.0f, 4.0f, 6.0f), 0.0f, 12.0f);
    // At 50 % overlap both bands get the mean of the two gains, and bands with equal gain add up
    // to the scaled input. The low side is capped from 18 to 12 dB, a gain of 0.251; the high side
    // is 4 dB over, so 3 dB or 0.708. The mean is 0.480.
    const float expected = 0.5f * (std::pow (10.0f, -lowDb / 20.0f) + std::pow (10.0f, -highDb / 20.0f));

    SidechainDynamicsStage stage;
    stage.prepare (rate);
    std::mt19937 random (3);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
    for (int i = 0; i < 4096; ++i)
    {
        const StereoSample in { noise (random), noise (random) };
        const auto out = stage.process (in, p, d, {});
        ASSERT_NEAR (out.left, expected * in.left, 1.0e-5f);
        ASSERT_NEAR (out.right, expected * in.right, 1.0e-5f);
    }
    EXPECT_NEAR (stage.blockLowBandReductionDb(), lowDb, 1.0e-4f);
    EXPECT_NEAR (stage.blockHighBandReductionDb(), highDb, 1.0e-4f);
}

TEST (SidechainDynamics, SplitWithoutOverlapReducesEachBandByItsOwnDetector)
{
    auto p = enabledFull();
    p.mode = 1.0f;
    p.overlapPct = 0.0f;
    p.lowBandMaxHz = 100.0f;
    p.highBandMinHz = 100.0f;
    p.crossoverHz = 100.0f;   // centre: half the sum of the three, 150 Hz
    const auto lowOnly = detectors (0.0f, 1.0f, 0.0f);
    // 20 Hz and 8 kHz lie far to either side of the centre, so little of the other band leaks in.
    // The low band is cut by 12 dB, and the limit of -8 leaves room for that leakage.
    EXPECT_LT (sineGainDb (20.0f, p, lowOnly), -8.0f) << "the low band is pulled down";
    EXPECT_GT (sineGainDb (8000.0f, p, lowOnly), -0.3f) << "the high band passes";
}

TEST (SidechainDynamics, MidBandWithoutTargetBandsDucksTheFallbackBand)
{
    auto p = enabledFull();
    p.targetMode = 1.0f;
    for (auto& b : p.bands)
        b.enable = 0.0f;
    const auto d = detectors (1.0f);
    // 360 Hz is close to the geometric middle of the fallback band, √(160 × 800) ≈ 358 Hz, where
    // the ducking is deepest. The outer frequencies get looser limits because the band's slopes
    // still reach them.
    const float mid = sineGainDb (360.0f, p, d);
    EXPECT_LT (mid, -3.0f) << "160 Hz .. 800 Hz is ducked";
    EXPECT_GT (sineGainDb (15000.0f, p, d), -0.5f);
    EXPECT_GT (sineGainDb (20.0f, p, d), mid + 2.0f);
}

TEST (SidechainDynamics, MidBandDepthZeroLeavesTheBandUntouched)
{
    auto p = enabledFull();
    p.targetMode = 1.0f;
    // 632 Hz is the geometric middle of 200 and 2000 Hz, and the last value is the depth. The band
    // is switched on, so no fallback band takes its place, and a depth of 0 has to mean no ducking
    // at all.
    p.bands[0] = { 1.0f, 200.0f, 2000.0f, 632.0f, 0.0f };
    p.bands[1].enable = p.bands[2].enable = 0.0f;
    EXPECT_NEAR (sineGainDb (632.0f, p, detectors (1.0f)), 0.0f, 1.0e-4f);

    p.bands[0].depthDb = 6.0f;
    EXPECT_LT (sineGainDb (632.0f, p, detectors (1.0f)), -2.0f);
}

TEST (SidechainDynamics, TargetBandGeometrySlidesInsideTheAudibleRange)
{
    // The band keeps its ratio of high to low and is centred on the location, then moved as a
    // whole if it leaves 20 to 20000 Hz. In the first case ratio 15 around 20 Hz would run from
    // 5.2 to 77 Hz, so it moves up to 20 to 300. In the last, ratio 16 ends at 20000 and so starts
    // at 1250.
    const struct Case { float low, high, location, expectedLow, expectedHigh; } cases[] {
        { 20.0f, 300.0f, 20.0f, 20.0f, 300.0f },
        { 100.0f, 400.0f, 200.0f, 100.0f, 400.0f },
        { 1000.0f, 16000.0f, 20000.0f, 1250.0f, 20000.0f },
    };
    for (const auto& c : cases)
    {
        const auto e = TargetBandEdges::of (c.low, c.high, c.location);
        EXPECT_NEAR (e.low, c.expectedLow, 0.01f * c.expectedLow) << c.location;
        EXPECT_NEAR (e.high, c.expectedHigh, 0.01f * c.expectedHigh) << c.location;
    }
}

TEST (SidechainDynamics, OverallFocusWithoutStrengthOrSidechainIsTransparent)
{
    auto p = enabledFull();
    p.targetMode = 2.0f;
    // Strength 0 and a silent detector must each be enough to leave the sound alone, so each is
    // tried with the other at its maximum.
    EXPECT_NEAR (sineGainDb (300.0f, p, detectors (1.0f), { 300.0f, 0.0f }), 0.0f, 1.0e-4f);
    EXPECT_NEAR (sineGainDb (300.0f, p, detectors (0.0f), { 300.0f, 1.0f }), 0.0f, 1.0e-4f);
    EXPECT_LT (sineGainDb (300.0f, p, detectors (1.0f), { 300.0f, 1.0f }), -1.5f) << "the focus band is ducked";
}

TEST (SidechainDynamics, SwitchingOnAfterBeingOffStartsWithoutAStep)
{
    SidechainDynamicsStage stage;
    stage.prepare (rate);
    SidechainDynamicsParameters off;
    // While it is off, the stage must still feed its filters. If they stood still, the split would
    // begin from empty filters and the first sample after switching on would jump.
    for (int i = 0; i < 1000; ++i)
        stage.process ({ 0.5f, -0.25f }, off, detectors (0.0f), {});

    for (const float targetMode : { 0.0f, 1.0f, 2.0f })
    {
        // Each target mode gets its own copy of the stage, so all three start from the same
        // history. With silent detectors there is no reduction, and any change in the output is a
        // filter transient.
        SidechainDynamicsStage copy = stage;
        auto on = enabledFull();
        on.mode = 1.0f;
        on.targetMode = targetMode;
        const auto out = copy.process ({ 0.5f, -0.25f }, on, detectors (0.0f), {});
        EXPECT_NEAR (out.left, 0.5f, 1.0e-6f) << targetMode;
        EXPECT_NEAR (out.right, -0.25f, 1.0e-6f) << targetMode;
    }
}

TEST (SidechainDynamics, BlockValuesKeepTheLargestReductionUntilTheNextBlock)
{
    SidechainDynamicsStage stage;
    stage.prepare (rate);
    auto p = enabledFull();
    p.kneeDb = 0.0f;
    stage.process ({ 0.1f, 0.1f }, p, detectors (0.25f), {});
    // 0.01 is -40 dB, below the threshold, so this sample needs no reduction. The reading must
    // keep the 8.969 dB of the sample before it instead of following the latest one.
    stage.process ({ 0.1f, 0.1f }, p, detectors (0.01f), {});
    EXPECT_NEAR (stage.blockReductionDb(), 8.969f, 0.01f);
    stage.beginBlock();
    EXPECT_FLOAT_EQ (stage.blockReductionDb(), 0.0f);
}

TEST (SidechainDynamics, AbsentDetectorsFallBackToTheFullBand)
{
    const float full = 0.4f;
    const auto d = SidechainDetectorValues::of (&full, nullptr, nullptr);
    EXPECT_FLOAT_EQ (d.low, 0.4f);
    EXPECT_FLOAT_EQ (d.high, 0.4f);
    // Without any detector the value is 0, which lies far below the threshold and therefore asks
    // for no reduction.
    const auto none = SidechainDetectorValues::of (nullptr, nullptr, nullptr);
    EXPECT_FLOAT_EQ (none.full, 0.0f);
}

