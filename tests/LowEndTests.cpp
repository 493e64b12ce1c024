/*
 * Checks two stereo stages by running fresh instances on synthetic signals and reading both their
 * output and their internal state. The tests call prepare first, then process once per sample with
 * the parameters passed in each time, while the instance carries its filters from one call to the
 * next. Levels are measured after the filters have settled; noise is used where the output must
 * equal the input. With a stage off, the signal passes unchanged but the state keeps following it.
 */
#include "engine/dynamics/BassEnhancer.h"
#include "engine/dynamics/LowEndControl.h"
#include "support/AudioTestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace
{
using tavo::test::rate;

using tavo::test::sineSample;

// Width 1 leaves the stereo image as it is, so a test sees the effect of the fields it changes
// itself.
LowEndControlParameters enabledLowEnd()
{
    LowEndControlParameters p;
    p.enable = 1.0f;
    p.width = 1.0f;
    return p;
}
} // namespace

//==============================================================================
TEST (LowEndControl, SteadyKeyCutsTheLowBandByTheQCurve)
{
    // At key 1 the full amount is cut at both Q values, at key 0 nothing; between them the higher
    // Q cuts less. Key 0.5 at Q 0.3 takes 0.683 of 12 dB, about 8.2 dB, so 0.5 comes out near
    // 0.195.
    const struct Case { float key, q, shareOfAmount; } cases[] {
        { 0.5f, 0.3f, 0.683f },
        { 0.5f, 4.0f, 0.196f },
        { 1.0f, 0.3f, 1.0f },
        { 1.0f, 4.0f, 1.0f },
        { 0.0f, 1.4f, 0.0f },
    };
    for (const auto& c : cases)
    {
        auto p = enabledLowEnd();
        p.amountDb = 12.0f;
        p.q = c.q;
        LowEndControl stage;
        stage.prepare (rate);
        // A DC signal lies wholly in the low band: its level change is the cut.
        StereoSample out {};
        for (int i = 0; i < (int) rate; ++i)
        {
            // A block of one sample makes blockReductionDb describe the sample compared after the
            // loop.
            stage.beginBlock();
            out = stage.process ({ 0.5f, 0.5f }, true, p, c.key, 0.0f);
        }
        const float cutDb = -20.0f * std::log10 (out.left / 0.5f);
        EXPECT_NEAR (cutDb / p.amountDb, c.shareOfAmount, 0.002f) << "key " << c.key << ", Q " << c.q;
        EXPECT_NEAR (stage.blockReductionDb(), cutDb, 1.0e-3f);
    }
}

TEST (LowEndControl, KeyIsTheLouderOfFollowerAndSidechainLevel)
{
    auto p = enabledLowEnd();
    p.q = 0.3f;
    LowEndControl a, b;
    a.prepare (rate);
    b.prepare (rate);
    for (int i = 0; i < 24000; ++i)
    {
        // Follower and sidechain levels are swapped between the two stages. A sum would settle at
        // 0.6 and a mean at 0.3; both must reach 0.5.
        a.process ({ 0.5f, 0.5f }, true, p, 0.5f, 0.1f);
        b.process ({ 0.5f, 0.5f }, true, p, 0.1f, 0.5f);
    }
    EXPECT_NEAR (a.keyLevel, 0.5f, 1.0e-4f);
    EXPECT_NEAR (b.keyLevel, 0.5f, 1.0e-4f);
}

TEST (LowEndControl, WidthZeroMakesTheLowsMonoAndKeepsTheHighsWide)
{
    auto p = enabledLowEnd();
    p.width = 0.0f;
    p.freqHz = 200.0f;

    auto sideLevelDb = [&] (float hz)
    {
        LowEndControl stage;
        stage.prepare (rate);
        double inSide = 0.0, outSide = 0.0;
        for (int i = 0; i < (int) rate; ++i)
        {
            const float x = sineSample (hz, i);
            const auto out = stage.process ({ x, -x }, true, p, 0.0f, 0.0f);   // all side
            if (i >= (int) rate / 2)
            {
                inSide += (double) x * x;
                // Half the difference is the side signal; an untouched output gives x again and so
                // 0 dB.
                const double s = 0.5 * (out.left - out.right);
                outSide += s * s;
            }
        }
        return 10.0 * std::log10 (outSide / inSide);
    };
    EXPECT_LT (sideLevelDb (20.0f), -18.0) << "the low band has almost no side left";
    EXPECT_GT (sideLevelDb (8000.0f), -0.5) << "the highs keep their image";
}

TEST (LowEndControl, QuietKeysAndUnitWidthPassTheSignal)
{
    auto p = enabledLowEnd();
    LowEndControl stage;
    stage.prepare (rate);
    std::mt19937 random (11);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
    for (int i = 0; i < 4096; ++i)
    {
        const StereoSample in { noise (random), noise (random) };
        // With no cut and no width change the two bands must add up to the input again; the
        // tolerance allows for float rounding.
        const auto out = stage.process (in, true, p, 0.0f, 0.0f);
        ASSERT_NEAR (out.left, in.left, 1.0e-5f);
        ASSERT_NEAR (out.right, in.right, 1.0e-5f);
    }
}

TEST (LowEndControl, MonoBlockIgnoresTheWidth)
{
    for (const float width : { 0.0f, 1.5f })
    {
        auto p = enabledLowEnd();
        p.width = width;
        LowEndControl stage;
        stage.prepare (rate);
        for (int i = 0; i < 1000; ++i)
        {
            const float x = sineSample (50.0f, i);
            const auto out = stage.process ({ x, x }, false, p, 0.0f, 0.0f);
            ASSERT_NEAR (out.left, x, 1.0e-6f);
            ASSERT_EQ (out.left, out.right);
        }
    }
}

TEST (LowEndControl, OffFollowsTheInputSoSwitchingOnDoesNotStep)
{
    LowEndControl stage;
    stage.prepare (rate);
    LowEndControlParameters off;
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ (stage.process ({ 0.3f, -0.2f }, true, off, 0.7f, 0.9f).left, 0.3f);
    // The band filters hold the input itself and the key holds the larger of 0.7 and 0.9, so the
    // first enabled sample starts from the current signal and not from old state.
    EXPECT_FLOAT_EQ (stage.bandLowPass[0], 0.3f);
    EXPECT_FLOAT_EQ (stage.bandLowPass[1], -0.2f);
    EXPECT_FLOAT_EQ (stage.keyLevel, 0.9f);
}

//==============================================================================
TEST (BassEnhancer, AmountZeroAddsExactlyNothing)
{
    BassEnhancerParameters p;
    p.enable = 1.0f;
    p.amountDb = 0.0f;
    BassEnhancer stage;
    stage.prepare (rate);
    std::mt19937 random (5);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
    for (int i = 0; i < 4096; ++i)
    {
        const StereoSample in { noise (random), noise (random) };
        const auto out = stage.process (in, p);
        ASSERT_EQ (out.left, in.left);
        ASSERT_EQ (out.right, in.right);
    }
    EXPECT_NE (stage.bassLowPass, 0.0f) << "its filters still run";
}

TEST (BassEnhancer, AddsHarmonicsAroundTheCornerButAlmostNothingFarBelowHalfOfIt)
{
    BassEnhancerParameters p;
    p.enable = 1.0f;
    p.amountDb = 18.0f;
    p.freqHz = 200.0f;

    auto addedLevelDb = [&] (float hz)
    {
        BassEnhancer stage;
        stage.prepare (rate);
        double inSum = 0.0, addSum = 0.0;
        for (int i = 0; i < (int) rate * 2; ++i)
        {
            const float x = sineSample (hz, i, 0.5f);
            const auto out = stage.process ({ x, x }, p);
            if (i >= (int) rate)
            {
                inSum += (double) x * x;
                addSum += (double) (out.left - x) * (out.left - x);
            }
        }
        // The 1.0e-30 keeps the logarithm finite when nothing is added; that case reads as -300
        // dB.
        return 10.0 * std::log10 (addSum / inSum + 1.0e-30);
    };
    const double nearCorner = addedLevelDb (150.0f);
    const double farBelow = addedLevelDb (2.0f);
    EXPECT_GT (nearCorner, -12.0);
    EXPECT_LT (farBelow, nearCorner - 15.0);
}

TEST (BassEnhancer, OffPassesTheSignalAndTracksTheMonoSum)
{
    BassEnhancerParameters p;
    BassEnhancer stage;
    stage.prepare (rate);
    const auto out = stage.process ({ 0.4f, 0.2f }, p);
    EXPECT_EQ (out.left, 0.4f);
    EXPECT_EQ (out.right, 0.2f);
    // The low-pass holds the mean of both channels, (0.4 + 0.2) / 2 = 0.3, after a single sample,
    // while the harmonic filter stays at 0.
    EXPECT_FLOAT_EQ (stage.bassLowPass, 0.3f);
    EXPECT_FLOAT_EQ (stage.bassHarmonicLowPass, 0.0f);
}
