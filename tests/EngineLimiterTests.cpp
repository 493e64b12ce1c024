/*
 * Drives the engine's limiter, its level matching stage and its per-sample ceiling directly, and
 * compares what they give with values worked out by hand. The limiter gets its rate and settings
 * from beginBlock and its samples from process, after which the tests read the gain and the
 * block's reduction. The matching stage is fed constant levels as sums of squares, so the wanted
 * gains are simple ratios. Two later groups guard exact arithmetic: stored hashes pin the
 * limiter's output bits, and a twin limiter checks that in-place runs equal single samples.
 */
#include "engine/stages/HostRateCeiling.h"
#include "engine/stages/MatchInputStage.h"
#include "engine/stages/SafetyLimiter.h"
#include "support/FloatBitsHash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// Fields not set here keep the defaults of the settings type; tests that need another threshold or
// release change the returned copy before beginBlock.
SafetyLimiterSettings limiterOn (float ceilingDb = -1.0f)
{
    SafetyLimiterSettings s;
    s.enabled = true;
    s.ceilingDb = ceilingDb;
    return s;
}

// Amplitude decibels: -1 dB gives about 0.891, 12 dB about 3.98.
float dbToGain (float db) { return std::pow (10.0f, db / 20.0f); }
} // namespace

//==============================================================================
TEST (EngineSafetyLimiter, LookAheadIsOneMillisecondRounded)
{
    // One thousandth of the rate, rounded to the nearest whole sample: 44.1 gives 44. The last two
    // rows are the limits of the range: a rate of 0 still gives 1 sample, and 4 MHz, which would
    // give 4000, stops at 2047.
    const struct Case { double rate; int samples; } cases[] {
        { 44100.0, 44 }, { 48000.0, 48 }, { 88200.0, 88 }, { 96000.0, 96 }, { 176400.0, 176 }, { 192000.0, 192 },
        { 22050.0, 22 }, { 11025.0, 11 }, { 0.0, 1 }, { 4.0e6, 2047 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (SafetyLimiter::lookAheadSamples (c.rate), c.samples) << c.rate;
}

TEST (EngineSafetyLimiter, DelaysByItsLookAheadWhenOnAndNotAtAllWhenOff)
{
    const struct Case { double rate; bool on; int delay; } cases[] {
        { 48000.0, true, 48 }, { 44100.0, true, 44 }, { 96000.0, true, 96 }, { 48000.0, false, 0 },
    };
    for (const auto& c : cases)
    {
        SafetyLimiter limiter;
        limiter.reset();
        auto settings = limiterOn();
        settings.enabled = c.on;
        limiter.beginBlock (c.rate, settings);

        std::vector<float> in (1000), out (1000);
        juce::Random random (3);
        // The noise stays within 0.25 of zero, far below the ceiling of about 0.891, so the gain
        // stays at 1 and the samples can be compared exactly.
        for (auto& x : in)
            x = 0.5f * (random.nextFloat() - 0.5f);
        for (size_t i = 0; i < in.size(); ++i)
            out[i] = limiter.process (in[i], -in[i]).left;

        // After reset the look-ahead holds zeros: at 48 kHz outputs 0 to 47 are 0 and output 48 is
        // input 0. With the limiter off the delay is 0 and output i is input i.
        for (size_t i = 0; i < in.size(); ++i)
            ASSERT_EQ (out[i], i >= (size_t) c.delay ? in[i - (size_t) c.delay] : 0.0f) << c.rate << " sample " << i;
    }
}

TEST (EngineSafetyLimiter, NoSampleEverPassesTheCeiling)
{
    // A threshold below 0 dB drives the input up: in the third row -12 dB multiplies it by 3.98,
    // and the output must still stay under the -6 dB ceiling of about 0.501.
    const struct Case { float ceilingDb; float thresholdDb; bool adaptive; } cases[] {
        { -1.0f, 0.0f, false }, { -1.0f, 0.0f, true }, { -6.0f, -12.0f, true }, { 0.0f, 0.0f, false }, { -40.0f, -3.0f, false },
    };
    for (const auto& c : cases)
    {
        SafetyLimiter limiter;
        limiter.reset();
        auto settings = limiterOn (c.ceilingDb);
        settings.thresholdDb = c.thresholdDb;
        settings.adaptiveRelease = c.adaptive;
        limiter.beginBlock (48000.0, settings);

        const float ceiling = dbToGain (c.ceilingDb);
        juce::Random random (11);
        float largest = 0.0f;
        for (int i = 0; i < 96000; ++i)
        {
            // Loud noise with bursts and full-scale steps.
            const float burst = (i / 2000) % 2 == 0 ? 4.0f : 0.3f;
            const float l = burst * (2.0f * random.nextFloat() - 1.0f);
            // The right channel jumps between plus and minus full scale every 250 samples, so the
            // limiter has steps to hold even while the left is in one of its quiet stretches of
            // 2000 samples.
            const float r = (i % 500) < 250 ? 1.0f : -1.0f;
            const auto out = limiter.process (l, r);
            largest = std::max ({ largest, std::abs (out.left), std::abs (out.right) });
        }
        // The allowance of one millionth covers float rounding. The lower bound after it keeps a
        // limiter that mutes, or holds the signal far too low, from passing.
        EXPECT_LE (largest, ceiling * 1.000001f) << "ceiling " << c.ceilingDb;
        EXPECT_GT (largest, 0.9f * ceiling) << "ceiling " << c.ceilingDb;
    }
}

// The gain is 0.998 of the ceiling divided by the larger of the sample peak and the midpoint
// estimate, and never above 1. With a ceiling of 0.8 the aim is 0.7984: a peak of 0.5 stays below
// it and keeps gain 1, while 0.9 gives about 0.887. The gain is read right after the samples go
// in, before the look-ahead lets them out.
TEST (EngineSafetyLimiter, InterSampleEstimateUsesTheMidpointOfTwoSamples)
{
    // Two samples 1.0 and -1.0 have a midpoint of 0 and add no reduction beyond their own peak;
    // two samples of 0.9 estimate 0.9.
    const struct Case { float first, second; float expectedGain; } cases[] {
        { 0.5f, -0.5f, 1.0f },
        { 0.9f, 0.9f, 0.998f * 0.8f / 0.9f },
        { 1.0f, -1.0f, 0.998f * 0.8f / 1.0f },
    };
    for (const auto& c : cases)
    {
        SafetyLimiter limiter;
        limiter.reset();
        auto settings = limiterOn (20.0f * std::log10 (0.8f));
        limiter.beginBlock (48000.0, settings);
        limiter.process (c.first, c.first);
        limiter.process (c.second, c.second);
        EXPECT_NEAR (limiter.currentGain(), c.expectedGain, 1.0e-5f) << c.first << ", " << c.second;
    }
}

TEST (EngineSafetyLimiter, ThresholdDrivesTheInput)
{
    SafetyLimiter limiter;
    limiter.reset();
    auto settings = limiterOn (0.0f);
    settings.thresholdDb = -12.0f;
    limiter.beginBlock (48000.0, settings);

    StereoSample out;
    // 100 samples outlast the look-ahead of 48, so the last output is a driven input and not a
    // zero left by the reset. It is about 0.398, under the 0 dB ceiling, so no reduction mixes
    // into the ratio.
    for (int i = 0; i < 100; ++i)
        out = limiter.process (0.1f, 0.1f);
    EXPECT_NEAR (out.left / 0.1f, dbToGain (12.0f), 1.0e-3f);   // about 3.98
}

TEST (EngineSafetyLimiter, CeilingAtTheBottomMutesAndReports120Decibels)
{
    SafetyLimiter limiter;
    limiter.reset();
    // Plain conversion of -60 dB would leave a ceiling of 0.001. The limiter must give exact zeros
    // instead, unlike at -40 dB, where the ceiling test still expects signal.
    limiter.beginBlock (48000.0, limiterOn (-60.0f));
    for (int i = 0; i < 100; ++i)
    {
        const auto out = limiter.process (0.5f, 0.5f);
        ASSERT_EQ (out.left, 0.0f);
        ASSERT_EQ (out.right, 0.0f);
    }
    EXPECT_GE (limiter.blockReductionDb(), 120.0f);
}

TEST (EngineSafetyLimiter, ReleaseReturnsTowardsUnityAfterAPeak)
{
    for (const bool adaptive : { false, true })
    {
        SafetyLimiter limiter;
        limiter.reset();
        auto settings = limiterOn (-1.0f);
        settings.adaptiveRelease = adaptive;
        settings.releaseMs = 80.0f;
        limiter.beginBlock (48000.0, settings);

        // One loud sample sets the whole reduction at once: 0.998 × 0.891 / 4 is about 0.222, some
        // 13 dB. The zeros that follow need no reduction, so from there on the gain shows the
        // release alone.
        limiter.process (4.0f, 4.0f);
        const float afterPeak = limiter.currentGain();
        EXPECT_NEAR (afterPeak, 0.998f * dbToGain (-1.0f) / 4.0f, 1.0e-6f);

        // One release time constant later (80 ms, or 0.65 of it at no reduction and 0.15 of it at
        // 18 dB or more with the adaptive release), most of the way back.
        for (int i = 0; i < (int) (0.08 * 48000.0); ++i)
            limiter.process (0.0f, 0.0f);
        // An exponential release covers 1 - 1/e, about 63 percent, of the way in one time
        // constant: from 0.222 to about 0.714, just over the lower bound of about 0.689. The upper
        // bound makes sure the gain has not simply jumped back to 1.
        const float recovered = limiter.currentGain();
        EXPECT_GT (recovered, afterPeak + 0.6f * (1.0f - afterPeak)) << (adaptive ? "adaptive" : "fixed");
        EXPECT_LT (recovered, 1.0f) << (adaptive ? "adaptive" : "fixed");
    }
}

TEST (EngineSafetyLimiter, ReportsItsLargestReductionOfTheBlock)
{
    SafetyLimiter limiter;
    limiter.reset();
    limiter.beginBlock (48000.0, limiterOn (0.0f));
    limiter.process (2.0f, 0.0f);
    for (int i = 0; i < 100; ++i)
        limiter.process (0.0f, 0.0f);
    // 0.998 / 2 is 0.499, about 6.04 dB. The value is the largest since the block began, so the
    // 100 releasing samples after the peak must not lower it.
    EXPECT_NEAR (limiter.blockReductionDb(), -20.0f * std::log10 (0.998f / 2.0f), 1.0e-3f);
    limiter.startBlockReduction();
    EXPECT_EQ (limiter.blockReductionDb(), 0.0f);
}

TEST (EngineSafetyLimiter, RecoversFromNonFiniteInput)
{
    SafetyLimiter limiter;
    limiter.reset();
    limiter.beginBlock (48000.0, limiterOn());
    limiter.process (std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity());
    // The return value tells whether there was non-finite state to clear: true here, and false at
    // the end of the test, after finite samples.
    EXPECT_TRUE (limiter.recoverIfNonFinite());

    for (int i = 0; i < 200; ++i)
    {
        const auto out = limiter.process (0.25f, -0.25f);
        // The first length() outputs come from the look-ahead as the recovery left it and are not
        // judged. After that 0.25 must come through unchanged, which needs a gain of exactly 1.
        if (i >= limiter.length())
        {
            ASSERT_EQ (out.left, 0.25f) << i;
            ASSERT_EQ (out.right, -0.25f) << i;
        }
    }
    EXPECT_FALSE (limiter.recoverIfNonFinite());
}

//==============================================================================
namespace
{
// Plays the part of the engine around the matching stage: beginBlock, one nextGain per sample,
// then endBlock with the block's levels. The stage keeps its smoothed levels and its ramp between
// calls of block, so one MatchRun is one continuous stream at 48 kHz.
struct MatchRun
{
    MatchInputStage stage;

    MatchRun() { stage.prepare (48000.0); }

    // One block of n samples with constant input and pre-match output levels.
    float block (const MatchInputSettings& settings, float inputLevel, float outputLevel, int n = 512)
    {
        stage.beginBlock (settings);
        float gainSquares = 0.0f, g = 1.0f;
        for (int i = 0; i < n; ++i)
        {
            g = stage.nextGain();
            gainSquares += g * g;
        }
        // endBlock takes sums of squares, not means: 512 samples at 0.5 give 512 × 0.25 = 128. The
        // gain returned to the test is that of the block's last sample.
        stage.endBlock (n, n * inputLevel * inputLevel, n * outputLevel * outputLevel, gainSquares);
        return g;
    }
};

MatchInputSettings matchOn (bool loudness = true, bool autoComp = false, float trimDb = 0.0f)
{
    // Filled by position, so swapping the first two fields of the struct would swap the switches
    // without a compile error.
    return { loudness, autoComp, trimDb };
}
} // namespace

TEST (EngineMatchInput, BringsTheOutputBackToTheInputLevel)
{
    // The wanted gain is input level over output level: 0.5 / 0.25 = 2. The third and fourth rows
    // ask for 50 and 500 and end at the limits of 8 and 32. In the last row a trim of -24 dB
    // forces unity although the match is on.
    const struct Case
    {
        const char* what;
        MatchInputSettings settings;
        float in, out;
        float gain;
    } cases[] {
        { "quieter output is raised", matchOn(), 0.5f, 0.25f, 2.0f },
        { "louder output is lowered", matchOn(), 0.1f, 0.4f, 0.25f },
        { "auto level alone stops at 8", matchOn (false, true), 0.5f, 0.01f, 8.0f },
        { "loudness match stops at 32", matchOn(), 0.5f, 0.001f, 32.0f },
        { "both off: unity", matchOn (false, false), 0.5f, 0.25f, 1.0f },
        { "input trim at the bottom: unity", matchOn (true, false, -24.0f), 0.5f, 0.25f, 1.0f },
    };
    for (const auto& c : cases)
    {
        MatchRun run;
        float g = 1.0f;
        for (int b = 0; b < 400; ++b)   // about 4.3 s: far past the 1.5 s smoothing and 350 ms ramp
            g = run.block (c.settings, c.in, c.out);
        EXPECT_NEAR (g, c.gain, c.gain * 1.0e-3f) << c.what;
    }
}

TEST (EngineMatchInput, HoldsItsGainThroughSilence)
{
    MatchRun run;
    for (int b = 0; b < 400; ++b)
        run.block (matchOn(), 0.5f, 0.25f);
    const float held = run.stage.currentGain();
    // The gain must have reached 2 first, or the comparison below could pass with a gain that
    // never moved.
    ASSERT_NEAR (held, 2.0f, 2.0e-3f);

    // A silent block is not measured: the smoothed levels keep the last ratio, and the gain stays.
    for (int b = 0; b < 400; ++b)
        run.block (matchOn(), 0.0f, 0.0f);
    EXPECT_NEAR (run.stage.currentGain(), held, 1.0e-4f);
}

TEST (EngineMatchInput, SmoothsItsMeasurementOverOneAndAHalfSeconds)
{
    MatchRun run;
    run.block (matchOn(), 0.5f, 0.5f);   // the first measurement is taken as it is: ratio 1

    // The output drops to half: the smoothed output mean square moves with a = exp(-n / (1.5 s × rate))
    // per block, so after k blocks the ratio is 0.5 / sqrt(0.25² + (0.5² - 0.25²) a^k).
    const int blocks = (int) (1.5 * 48000.0 / 512.0);
    for (int b = 0; b < blocks; ++b)
        run.block (matchOn(), 0.5f, 0.25f);
    // After this beginBlock the target takes in all 140 half-level blocks, the number that the
    // expected value is worked out for.
    run.stage.beginBlock (matchOn());

    const double a = std::exp (-512.0 / (1.5 * 48000.0));
    // a^140 is about 0.37, so the smoothed mean square is 0.0625 + 0.1875 × 0.37, about 0.132, and
    // the target 0.5 / 0.363, about 1.38. One block more or less would already move it by more
    // than the tolerance.
    const double expected = 0.5 / std::sqrt (0.0625 + 0.1875 * std::pow (a, blocks));
    EXPECT_NEAR (run.stage.targetGain(), expected, 1.0e-3);

    // The gain itself reaches a new target over 350 ms: floor(0.35 × 48000) samples.
    const float start = run.stage.currentGain();
    const float target = run.stage.targetGain();
    const int rampLength = (int) std::floor (0.35 * 48000.0);
    // 16799 of the ramp's 16800 steps must leave the gain short of the target; the one after the
    // loop must land on it.
    for (int i = 0; i < rampLength - 1; ++i)
        run.stage.nextGain();
    EXPECT_NE (run.stage.currentGain(), target);
    EXPECT_NEAR (run.stage.nextGain(), target, 1.0e-5f);
    EXPECT_NE (start, target);
}

// The measurement is taken per block, but its smoothing counts samples, not blocks: a host's
// block length must not change how fast the match follows. After one common block, the output drops to half
// for 0.75 s; every block length then gives the target the smoothing over 1.5 s gives.
TEST (EngineMatchInput, SmoothingTimeDoesNotDependOnTheBlockLength)
{
    constexpr int span = 35840;   // 0.75 s at 48 kHz, a whole number of blocks of each length
    // exp(-35840 / 72000) is about 0.608, which puts the target at about 1.19 for each block
    // length.
    const double expected = 0.5 / std::sqrt (0.0625 + 0.1875 * std::exp (-span / (1.5 * 48000.0)));
    for (const int n : { 1, 7, 64, 512 })
    {
        ASSERT_EQ (span % n, 0) << n;
        MatchRun run;
        // This block has 512 samples whatever n is. Its measurement is taken unsmoothed, so its
        // length has no effect on what follows.
        run.block (matchOn(), 0.5f, 0.5f);
        for (int b = 0; b < span / n; ++b)
            run.block (matchOn(), 0.5f, 0.25f, n);
        run.stage.beginBlock (matchOn());
        EXPECT_NEAR (run.stage.targetGain(), expected, 1.0e-3 * expected) << "blocks of " << n;
    }
}

TEST (EngineMatchInput, StartsAtUnityWithNothingMeasured)
{
    // Before a block has been measured both levels stand at 0.1. Equal levels other than zero have
    // a ratio of 1, so the first beginBlock already has a usable target.
    MatchInputStage stage;
    stage.prepare (48000.0);
    const auto& m = stage.measurement();
    EXPECT_EQ (stage.currentGain(), 1.0f);
    EXPECT_FALSE (m.matchMeasured);
    EXPECT_EQ (m.matchInputRms, 0.1f);
    EXPECT_EQ (m.preMatchOutputRms, 0.1f);
    EXPECT_EQ (m.inputMeanSquare, 0.01f);
    EXPECT_EQ (m.outputMeanSquare, 0.01f);
    stage.beginBlock (matchOn());
    EXPECT_EQ (stage.targetGain(), 1.0f);
}

//==============================================================================
TEST (EngineHostRateCeiling, ScalesOnlyTheSamplesAboveTheCeilingKeepingTheBalance)
{
    // Pairs two, three and four peak at 0.95, 1.2 and 2.0, above the ceiling of about 0.891, hence
    // the count of 3. Both channels of a pair get one factor: 0.1 and 2.0 are scaled by 0.446 to
    // about 0.045 and 0.891. The last pair, at 0.89, lies just under the ceiling and must come
    // through unchanged.
    const float ceiling = dbToGain (-1.0f);
    std::vector<float> left { 0.5f, 0.95f, -1.2f, 0.1f, -0.89f };
    std::vector<float> right { 0.5f, 0.475f, 0.6f, 2.0f, 0.89f };
    const auto originalLeft = left;
    const auto originalRight = right;
    float* channels[] { left.data(), right.data() };

    EXPECT_EQ (HostRateCeiling::process (channels, 2, (int) left.size(), ceiling), 3);
    for (size_t i = 0; i < left.size(); ++i)
    {
        // There is no tolerance here: a scaled peak must not round to a value above the ceiling.
        EXPECT_LE (std::max (std::abs (left[i]), std::abs (right[i])), ceiling) << i;
        const float peak = std::max (std::abs (originalLeft[i]), std::abs (originalRight[i]));
        if (peak <= ceiling)
        {
            EXPECT_EQ (left[i], originalLeft[i]) << i;
            EXPECT_EQ (right[i], originalRight[i]) << i;
        }
        else
        {
            EXPECT_NEAR (left[i] / originalLeft[i], ceiling / peak, 1.0e-6f) << i;
            EXPECT_NEAR (right[i] / originalRight[i], ceiling / peak, 1.0e-6f) << i;
        }
    }
}

//==============================================================================
namespace
{
// A limiter driven through blocks of changing settings and signals, hashed over every output
// sample, every gain and every block's reported reduction (FNV-1a over the bits).
struct LimiterSegment
{
    double rate;
    float releaseMs;
    bool adaptive;
    int blocks;
    float peak;          // level of the sparse peaks; the rest is quiet noise
    int peakEvery;       // samples between peaks
    float special;       // a value injected once into the segment's first block (0: none)
    bool resetFirst;     // reset() before the segment, as a transport jump does
};

struct LimiterHash
{
    // The stored hashes start from this value, so a change here would invalidate them.
    std::uint64_t value = 1469598103934665603ull;
    void add (float x) { value = tavo::test::mixFloatBits (value, x); }
};

std::uint64_t hashLimiterRun (const std::vector<LimiterSegment>& segments)
{
    // The limiter, the random sequence and the peak counter run on through the segments. The order
    // of segments and of draws is therefore part of the hash: one extra nextFloat would shift the
    // signal after it.
    SafetyLimiter limiter;
    limiter.reset();
    juce::Random random (29);
    LimiterHash hash;
    constexpr int blockSize = 512;
    int sinceLastPeak = 0;
    for (const auto& s : segments)
    {
        if (s.resetFirst)
            limiter.reset();
        auto settings = limiterOn (-1.0f);
        settings.releaseMs = s.releaseMs;
        settings.adaptiveRelease = s.adaptive;
        for (int b = 0; b < s.blocks; ++b)
        {
            limiter.beginBlock (s.rate, settings);
            for (int i = 0; i < blockSize; ++i)
            {
                float l = 0.05f * (2.0f * random.nextFloat() - 1.0f);
                float r = 0.05f * (2.0f * random.nextFloat() - 1.0f);
                // Counts across block and segment borders. The spacings in the table are odd and
                // so no multiple of 512, which keeps moving the peaks to other places in the
                // block.
                if (++sinceLastPeak >= s.peakEvery)
                {
                    sinceLastPeak = 0;
                    l = s.peak * (0.5f + 0.5f * random.nextFloat());
                    r = -l;
                }
                // NaN compares unequal to 0, so it is injected too. At sample 100 it leaves 411
                // samples of the same block to run on the state it caused before
                // recoverIfNonFinite is called.
                if (b == 0 && i == 100 && s.special != 0.0f)
                    l = s.special;
                const auto out = limiter.process (l, r);
                hash.add (out.left);
                hash.add (out.right);
                hash.add (limiter.currentGain());
            }
            limiter.recoverIfNonFinite();
            hash.add (limiter.blockReductionDb());
        }
    }
    return hash.value;
}
} // namespace

TEST (EngineSafetyLimiter, AdaptiveReleaseStreamsKeepTheirOutput)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float denormal = std::numeric_limits<float>::denorm_min() * 3.0f;

    // In the rate row 48000 and 48200 Hz both give a look-ahead of 48, while 96000 and 44100 give
    // 96 and 44. In the second row peaks of 20 to 40 against an aim of about 0.889 need 27 to 33
    // dB, so the release passes 18 dB on its way back. The last row has look-aheads at both ends
    // of the range, 1 and 2047.
    const struct Case { const char* name; std::vector<LimiterSegment> segments; std::uint64_t hash; } cases[] {
        { "long releases, settings held across blocks",
          { { 96000.0, 80.0f, true, 300, 1.6f, 7001, 0.0f, false } }, 0xb81dabe768410dadull },
        { "deep reductions releasing through 18 dB",
          { { 48000.0, 120.0f, true, 200, 40.0f, 9001, 0.0f, false } }, 0xb007ad6f36b181ccull },
        { "release time changed between blocks",
          { { 88200.0, 80.0f, true, 40, 2.0f, 3001, 0.0f, false }, { 88200.0, 200.0f, true, 40, 2.0f, 3001, 0.0f, false },
            { 88200.0, 5.0f, true, 40, 2.0f, 3001, 0.0f, false }, { 88200.0, 400.0f, true, 40, 2.0f, 3001, 0.0f, false } }, 0xda308fdc03fdd340ull },
        { "rate changed, with and without a new look-ahead length",
          { { 48000.0, 80.0f, true, 40, 3.0f, 4001, 0.0f, false }, { 48200.0, 80.0f, true, 40, 3.0f, 4001, 0.0f, false },
            { 96000.0, 80.0f, true, 40, 3.0f, 4001, 0.0f, false }, { 44100.0, 80.0f, true, 40, 3.0f, 4001, 0.0f, false } }, 0x5b4a5f45d550553full },
        { "reset in the middle of a release, then the same settings",
          { { 96000.0, 80.0f, true, 20, 1.5f, 5001, 0.0f, false }, { 96000.0, 80.0f, true, 20, 1.5f, 5001, 0.0f, true },
            { 96000.0, 80.0f, true, 20, 1.5f, 5001, 0.0f, true } }, 0x65920c30c427a9a9ull },
        { "adaptive switched off and on again",
          { { 96000.0, 60.0f, true, 20, 2.5f, 3001, 0.0f, false }, { 96000.0, 60.0f, false, 20, 2.5f, 3001, 0.0f, false },
            { 96000.0, 60.0f, true, 20, 2.5f, 3001, 0.0f, false } }, 0xcde7d3f9653a2043ull },
        { "non-finite and denormal samples in a release",
          { { 48000.0, 80.0f, true, 10, 2.0f, 2001, nan, false }, { 48000.0, 80.0f, true, 10, 2.0f, 2001, inf, false },
            { 48000.0, 80.0f, true, 10, 2.0f, 2001, -inf, false }, { 48000.0, 80.0f, true, 10, 2.0f, 2001, denormal, false } }, 0x4a3d08bddff42c05ull },
        { "extreme rates",
          { { 1.0, 80.0f, true, 4, 2.0f, 301, 0.0f, false }, { 800.0, 80.0f, true, 10, 2.0f, 301, 0.0f, false },
            { 1.0e7, 400.0f, true, 40, 2.0f, 9001, 0.0f, false } }, 0x0b073bf4584a8c92ull },
    };
    // On a mismatch the run is repeated for the message, which prints the hash it got in
    // hexadecimal, the form the table uses.
    for (const auto& c : cases)
        EXPECT_EQ (hashLimiterRun (c.segments), c.hash) << c.name << std::hex << " 0x" << hashLimiterRun (c.segments);
}

TEST (EngineSafetyLimiter, LogAndExpKeepOrderOverTheAdaptiveReleaseRanges)
{
    // The adaptive release shares one coefficient across a span of gains only because log10f and
    // expf never step backwards here; checked on every float of the ranges it relies on.
    const auto bitsOf = [] (float x)
    {
        std::uint32_t bits;
        std::memcpy (&bits, &x, sizeof bits);
        return bits;
    };
    const auto fromBits = [] (std::uint32_t bits)
    {
        float x;
        std::memcpy (&x, &bits, sizeof x);
        return x;
    };

    const struct Case { const char* name; float low, high; float (*f) (float); } cases[] {
        { "log10f over gains 0.125 .. 1", 0.125f, 1.0f, [] (float x) { return std::log10 (x); } },
        { "expf over -0.25 .. -2^-22", -0.25f, -std::ldexp (1.0f, -22), [] (float x) { return std::exp (x); } },
    };
    for (const auto& c : cases)
    {
        // Positive floats order as their bits, negative ones against them: walk upwards in value.
        const bool negative = c.low < 0.0f;
        const std::uint32_t first = bitsOf (c.low), last = bitsOf (c.high);
        float previous = c.f (c.low);
        std::uint64_t steppedBack = 0;
        // Stops when the bits equal last, so low and high need the same sign and low must be the
        // lower value. The first range has 3 × 2^23 steps, about 25 million, and the second 20 ×
        // 2^23, about 168 million.
        for (std::uint32_t bits = first; bits != last;)
        {
            bits = negative ? bits - 1 : bits + 1;
            const float value = c.f (fromBits (bits));
            steppedBack += value < previous ? 1 : 0;
            previous = value;
        }
        EXPECT_EQ (steppedBack, 0u) << c.name;
    }
}

namespace
{
// One limiter takes runs in place while a twin takes the same samples one at a time; the two must
// agree on every output bit, on the gain after each run and on each block's reduction.
struct LimiterRunCase
{
    const char* name;
    double rate;
    float thresholdDb, ceilingDb;
    bool adaptive;
    // Samples per processRun call. Eight runs make a block and 20 blocks the stream, so 64 gives
    // 10240 samples.
    int runLength;
    float level;                  // of the noise
    float special;                // replaces one left sample (0: none) ...
    // Counted from 0 over the whole stream, so -1 is never reached and leaves the noise as it is.
    int specialAt;                // ... at this sample of the stream
    // Before the stream the limiter was off over loud samples: up to the last one (loud on the left
    // only), or with the last four quiet and the loud ones still in the look-ahead.
    enum class Past { none, loudToTheEnd, loudThenQuiet } past;
};

// Counts the differences between the twins. Values are compared as bits because NaN is unequal to
// itself and 0 equals -0, so a comparison of floats would report false differences and miss real
// ones.
int countRunMismatches (const LimiterRunCase& c)
{
    const auto bits = [] (float x) { std::uint32_t u; std::memcpy (&u, &x, sizeof u); return u; };
    SafetyLimiter inRuns, oneByOne;
    auto settings = limiterOn (c.ceilingDb);
    settings.thresholdDb = c.thresholdDb;
    settings.adaptiveRelease = c.adaptive;
    juce::Random random (61);
    int mismatches = 0;

    if (c.past != LimiterRunCase::Past::none)
    {
        auto off = settings;
        off.enabled = false;
        inRuns.beginBlock (c.rate, off);
        oneByOne.beginBlock (c.rate, off);
        for (int i = 0; i < 100; ++i)
        {
            float l = 3.0f * (2.0f * random.nextFloat() - 1.0f);
            float r = 3.0f * (2.0f * random.nextFloat() - 1.0f);
            // With the first sample of the stream, at most 0.3 in size, a left sample of 2.5 has a
            // midpoint of 1.1 to 1.4. That is over the aim of about 0.889 while the new sample
            // itself is not, so the reduction comes from the midpoint.
            if (c.past == LimiterRunCase::Past::loudToTheEnd && i == 99)
                l = 2.5f, r = 0.1f;
            // The midpoint with the first new sample is at most 0.2 here, so the incoming signal
            // calls for no reduction while samples of up to 3.0 still wait in the look-ahead.
            if (c.past == LimiterRunCase::Past::loudThenQuiet && i >= 96)
                l = r = 0.1f;
            // The single-sample twin must go first: processRun writes its output over l and r.
            oneByOne.process (l, r);
            inRuns.processRun (&l, &r, 1);
        }
    }

    int n = 0;
    for (int block = 0; block < 20; ++block)
    {
        inRuns.beginBlock (c.rate, settings);
        oneByOne.beginBlock (c.rate, settings);
        for (int run = 0; run < 8; ++run)
        {
            std::vector<float> left ((size_t) c.runLength), right ((size_t) c.runLength);
            for (size_t k = 0; k < left.size(); ++k, ++n)
            {
                left[k] = n == c.specialAt ? c.special : c.level * (2.0f * random.nextFloat() - 1.0f);
                right[k] = c.level * (2.0f * random.nextFloat() - 1.0f);
            }
            const auto leftIn = left, rightIn = right;
            inRuns.processRun (left.data(), right.data(), c.runLength);
            for (size_t k = 0; k < left.size(); ++k)
            {
                const auto out = oneByOne.process (leftIn[k], rightIn[k]);
                mismatches += (bits (out.left) != bits (left[k])) + (bits (out.right) != bits (right[k]));
            }
            mismatches += bits (inRuns.currentGain()) != bits (oneByOne.currentGain());
        }
        mismatches += bits (inRuns.blockReductionDb()) != bits (oneByOne.blockReductionDb());
        // Both twins are cleared here after a NaN or infinity, so the next block starts them from
        // the same finite state, and they must agree on whether that was needed.
        mismatches += inRuns.recoverIfNonFinite() != oneByOne.recoverIfNonFinite();
    }
    return mismatches;
}
} // namespace

TEST (EngineSafetyLimiter, RunsGiveTheBytesOfOneSampleAfterAnother)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float denormal = std::numeric_limits<float>::denorm_min() * 3.0f;

    using Past = LimiterRunCase::Past;
    // The numbers put the events where the names say: sample 130 lies in the run from 128 to 191,
    // 22050 Hz gives a look-ahead of 22, which is no multiple of four, and -12 dB lifts noise of
    // 0.22 to about 0.876, just under the aim of about 0.889. Runs of 512 add up to 81920 samples,
    // about 3.7 s at 22050 Hz, in which a release can settle.
    const LimiterRunCase cases[] {
        { "quiet noise at unity, whole runs", 96000.0, 0.0f, -1.0f, false, 64, 0.3f, 0.0f, -1, Past::none },
        { "a peak crossing the threshold in the middle of a run", 96000.0, 0.0f, -1.0f, false, 64, 0.3f, 1.5f, 130, Past::none },
        { "runs of odd length, a look-ahead that wraps inside four samples", 22050.0, -6.0f, -3.0f, true, 61, 0.2f, 0.9f, 77, Past::none },
        { "a look-ahead of one sample", 1.0, 0.0f, -1.0f, false, 7, 0.3f, 0.0f, -1, Past::none },
        { "switched on over a loud past: the midpoint catches", 48000.0, 0.0f, -1.0f, false, 64, 0.3f, 0.0f, -1, Past::loudToTheEnd },
        { "switched on with loud samples still in the look-ahead: the ceiling catches", 48000.0, 0.0f, -1.0f, false, 64, 0.3f, 0.0f, -1, Past::loudThenQuiet },
        { "NaN input in short runs", 44100.0, 0.0f, -1.0f, false, 5, 0.3f, nan, 50, Past::none },
        { "infinite input", 44100.0, 0.0f, -1.0f, false, 64, 0.3f, inf, 50, Past::none },
        { "denormal input", 44100.0, 0.0f, -1.0f, false, 64, 0.3f, denormal, 50, Past::none },
        { "adaptive release after a deep peak", 88200.0, 0.0f, -1.0f, true, 64, 0.5f, 4.0f, 200, Past::none },
        { "a threshold driving quiet noise up to the aim", 48000.0, -12.0f, -1.0f, false, 64, 0.22f, 0.0f, -1, Past::none },
        { "loud noise held down, runs of odd length wrapping the look-ahead", 22050.0, 0.0f, -1.0f, true, 61, 1.2f, 0.0f, -1, Past::none },
        { "a NaN while the gain is held down", 48000.0, 0.0f, -1.0f, false, 64, 1.2f, nan, 301, Past::none },
        { "a NaN on the left while the right runs loud", 48000.0, 0.0f, -1.0f, false, 64, 2.0f, nan, 302, Past::none },
        { "an infinite sample in an adaptive release", 48000.0, 0.0f, -1.0f, true, 64, 1.2f, inf, 301, Past::none },
        { "a threshold driving loud noise into a release", 96000.0, -9.0f, -6.0f, true, 64, 0.6f, 0.0f, -1, Past::none },
        { "a release settling a step below unity", 22050.0, 0.0f, -1.0f, false, 512, 0.3f, 1.5f, 130, Past::none },
        { "an adaptive release settling below unity, runs of odd length", 22050.0, 0.0f, -1.0f, true, 509, 0.3f, 1.5f, 130, Past::none },
    };
    for (const auto& c : cases)
        EXPECT_EQ (countRunMismatches (c), 0) << c.name;
}
