/*
 * These tests pin the sample-level arithmetic of four audio stages: input trim and pan, stereo
 * imaging, dry/wet mix and output trim. A stage with state is first brought to a known point with
 * prepare, reset or an immediate gain, then given its settings, and only then fed samples whose
 * results were worked out by hand. Where smoothing or a band split is involved, the loop runs long
 * enough to settle before the result is checked. Exact comparisons mark results that must match to
 * the bit; tolerances mark those that pass through filters or smoothing.
 */
#include "engine/stages/InputStage.h"
#include "engine/stages/MixStage.h"
#include "engine/stages/OutputStage.h"
#include "engine/stages/StereoImagingStage.h"
#include "support/AudioTestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
using tavo::test::rate;

// Returns a stage whose gain already stands at the target. Setting the gain before beginBlock
// matters: with both equal there is no glide, so the first sample shows the final level. Tests
// that want a glide call beginBlock again with another gainTarget.
InputStage preparedInput (const InputStageSettings& settings, bool stereoIn = true, bool stereoToMono = false)
{
    InputStage stage;
    stage.prepare (rate);
    stage.setGainImmediately (settings.gainTarget);
    stage.beginBlock (settings, stereoIn, stereoToMono);
    return stage;
}

// Switches imaging on and leaves every other setting at its default. The tests rely on those
// defaults being neutral, so that a change in the output comes from the one or two fields they
// set.
StereoImagingSettings enabledImaging()
{
    StereoImagingSettings s;
    s.enabled = 1.0f;
    return s;
}
} // namespace

//==============================================================================
TEST (EngineInputStage, PanLawLowersOnlyTheChannelAwayFromThePanSide)
{
    // The channel on the pan side keeps its level and the other is scaled by 1 - |pan|. With
    // inputs 0.8 and 0.6, pan -0.5 leaves left at 0.8 and gives right 0.6 * 0.5 = 0.3.
    const struct Case { float pan; float left, right; } cases[] {
        { -1.0f, 0.8f, 0.0f }, { -0.5f, 0.8f, 0.3f }, { 0.0f, 0.8f, 0.6f }, { 0.5f, 0.4f, 0.6f }, { 1.0f, 0.0f, 0.6f },
    };
    for (const auto& c : cases)
    {
        InputStageSettings settings;
        settings.pan = c.pan;
        auto stage = preparedInput (settings);
        // Only one sample is processed, so pan has to apply in full at once rather than glide in.
        const auto out = stage.process (0.8f, 0.6f).signal;
        EXPECT_FLOAT_EQ (out.left, c.left) << "pan " << c.pan;
        EXPECT_FLOAT_EQ (out.right, c.right) << "pan " << c.pan;
    }
}

TEST (EngineInputStage, MonoFoldGivesIdenticalChannelsFromTheFirstSample)
{
    InputStageSettings settings;
    settings.mono = true;
    auto stage = preparedInput (settings);
    // The fold is the average, (1.0 + 0.2) / 2 = 0.6, and it reaches the dry path as well as the
    // signal.
    const auto out = stage.process (1.0f, 0.2f);
    EXPECT_FLOAT_EQ (out.signal.left, 0.6f);
    EXPECT_FLOAT_EQ (out.signal.right, 0.6f);
    EXPECT_FLOAT_EQ (out.dry.left, 0.6f);
    EXPECT_FLOAT_EQ (out.dry.right, 0.6f);
}

TEST (EngineInputStage, MonoInputFeedsBothChannelsAndStereoToMonoDryIsTheMid)
{
    // With stereoIn false the second argument is ignored: -0.9 appears in neither output.
    auto monoIn = preparedInput ({}, false, false);
    const auto a = monoIn.process (0.5f, -0.9f);
    EXPECT_EQ (a.signal.left, 0.5f);
    EXPECT_EQ (a.signal.right, 0.5f);

    // Here the signal stays stereo and only the dry pair is folded, to (0.5 - 0.9) / 2 = -0.2.
    auto toMono = preparedInput ({}, true, true);
    const auto b = toMono.process (0.5f, -0.9f);
    EXPECT_EQ (b.signal.left, 0.5f);
    EXPECT_EQ (b.signal.right, -0.9f);
    EXPECT_FLOAT_EQ (b.dry.left, -0.2f);
    EXPECT_FLOAT_EQ (b.dry.right, -0.2f);
}

TEST (EngineInputStage, TrimChangeGlidesLinearlyOver20Milliseconds)
{
    auto stage = preparedInput ({});
    InputStageSettings louder;
    louder.gainTarget = 2.0f;
    stage.beginBlock (louder, true, false);

    // 20 ms at 48 kHz, the time taken in single precision: 959 steps.
    const int steps = (int) std::floor ((double) 0.02f * rate);
    // An assert rather than an expect, because the slope and the end point checked below both
    // depend on this count.
    ASSERT_EQ (steps, 959);
    float previous = 1.0f;
    for (int i = 1; i <= steps; ++i)
    {
        // The input is 1 and pan is centred, so the output is the gain itself. The first sample
        // has already moved one step, about 0.00104, away from 1.0.
        const float g = stage.process (1.0f, 1.0f).signal.left;
        EXPECT_NEAR (g - previous, 1.0f / (float) steps, 5.0e-5f) << "step " << i;
        previous = g;
    }
    // Compared exactly: the last step must land on the target without leftover rounding from the
    // 959 additions, and the next sample must stay there.
    EXPECT_EQ (previous, 2.0f);
    EXPECT_EQ (stage.process (1.0f, 1.0f).signal.left, 2.0f);
}

TEST (EngineInputStage, RunsGiveTheBytesOfOneSampleAfterAnother)
{
    // Runs of odd lengths through a trim glide that ends part way through one, against a twin
    // stage fed one sample at a time; the input holds NaN, infinities, -0, denormals and huge values.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Each case varies the routing, glide direction or run length. A runLength above 64 would
    // overrun the output buffers declared in the loop below.
    const struct Case
    {
        const char* what;
        float startGain, gainTarget, pan;
        bool mono, stereoIn, stereoToMono, oneChannel;
        int runLength;
    } cases[] {
        { "standing gain", 0.7f, 0.7f, 0.0f, false, true, false, false, 64 },
        { "glide, pan left", 0.3f, 1.9f, -0.35f, false, true, false, false, 61 },
        { "glide, pan right", 1.4f, 0.0f, 0.8f, false, true, false, false, 64 },
        { "mono fold and pan", 0.5f, 1.2f, 0.25f, true, true, false, false, 37 },
        { "mono input", 1.0f, 0.6f, -1.0f, false, false, false, false, 64 },
        { "stereo to mono", 0.9f, 1.1f, 0.0f, false, true, true, false, 13 },
        { "one-channel block", 0.2f, 0.8f, 0.4f, false, true, false, true, 64 },
        { "NaN pan", 0.8f, 1.3f, nan, true, true, true, false, 50 },
    };
    // The two channels take these values at different spacings and from different starting points,
    // so a special value on one side usually meets an ordinary one on the other. The first left
    // one is NaN at sample 5, the first right one -0 at sample 11.
    const float specials[] { nan, inf, -inf, -0.0f, 1.0e-40f, -3.0e38f, 0.0f };
    constexpr int total = 1100;   // past the 959-sample glide
    std::vector<float> left ((size_t) total), right ((size_t) total);
    for (int i = 0; i < total; ++i)
    {
        left[(size_t) i] = std::sin (0.05f * (float) i) * 1.5f;
        right[(size_t) i] = std::cos (0.031f * (float) i) - 0.25f;
        if (i % 97 == 5)
            left[(size_t) i] = specials[(size_t) (i / 97) % std::size (specials)];
        if (i % 89 == 11)
            right[(size_t) i] = specials[(size_t) (i / 89 + 3) % std::size (specials)];
    }
    // Comparing bytes tells -0 from +0, which == would not. Two NaNs count as equal whatever their
    // payload bits.
    const auto same = [] (float a, float b) { return std::memcmp (&a, &b, sizeof a) == 0 || (std::isnan (a) && std::isnan (b)); };

    for (const auto& c : cases)
    {
        InputStageSettings settings;
        settings.gainTarget = c.startGain;
        // Both twins start from a standing startGain. The second beginBlock below then starts the
        // same glide in each, so any difference comes from processRun itself.
        auto bySample = preparedInput (settings, c.stereoIn, c.stereoToMono);
        auto byRun = preparedInput (settings, c.stereoIn, c.stereoToMono);
        settings.gainTarget = c.gainTarget;
        settings.pan = c.pan;
        settings.mono = c.mono;
        bySample.beginBlock (settings, c.stereoIn, c.stereoToMono);
        byRun.beginBlock (settings, c.stereoIn, c.stereoToMono);

        float signalLeft[64], signalRight[64], dryLeft[64], dryRight[64];
        for (int first = 0; first < total; first += c.runLength)
        {
            // The last run is cut short where the lengths don't divide evenly: runs of 64 leave 12
            // samples of the 1100. With that length the glide's last sample, index 958, is slot 62
            // of the run starting at 896, so one run holds both moving and settled gain.
            const int n = std::min (c.runLength, total - first);
            // A null right pointer stands for a one-channel block. It must give what the twin
            // gives when fed the left sample twice.
            byRun.processRun (left.data() + first, c.oneChannel ? nullptr : right.data() + first, n,
                              signalLeft, signalRight, dryLeft, dryRight);
            for (int k = 0; k < n; ++k)
            {
                const int i = first + k;
                const float inL = left[(size_t) i];
                const auto expected = bySample.process (inL, c.oneChannel ? inL : right[(size_t) i]);
                ASSERT_TRUE (same (signalLeft[k], expected.signal.left) && same (signalRight[k], expected.signal.right)
                             && same (dryLeft[k], expected.dry.left) && same (dryRight[k], expected.dry.right))
                    << c.what << ", sample " << i;
            }
        }
        // Equal outputs could still hide a different gain state, which would show in the next
        // block, so the state is compared too.
        EXPECT_EQ (byRun.currentGain(), bySample.currentGain()) << c.what;
        EXPECT_EQ (byRun.currentGain(), c.gainTarget) << c.what;
    }
}

TEST (EngineInputStage, NewRateKeepsTheCurrentGain)
{
    auto stage = preparedInput ({});
    InputStageSettings louder;
    louder.gainTarget = 2.0f;
    stage.beginBlock (louder, true, false);
    for (int i = 0; i < 100; ++i)
        stage.process (1.0f, 1.0f);
    // After 100 of 959 steps the gain is about 1.104, still well short of 2.
    const float reached = stage.currentGain();
    stage.prepare (2.0 * rate);
    EXPECT_EQ (stage.currentGain(), reached);
    // A new rate ends the glide where it stands: the target becomes the gain reached, not the 2.0
    // asked for earlier.
    EXPECT_EQ (stage.targetGain(), reached);
}

//==============================================================================
TEST (EngineStereoImaging, DisabledPassesTheSignalUnchanged)
{
    StereoImagingStage stage;
    stage.prepare (rate);
    stage.reset();
    // The fixed seed makes each run use the same samples, so a failure can be repeated.
    juce::Random random (5);
    for (int i = 0; i < 1000; ++i)
    {
        const StereoSample in { random.nextFloat() - 0.5f, random.nextFloat() - 0.5f };
        const auto out = stage.process (in, {});
        ASSERT_EQ (out.left, in.left);
        ASSERT_EQ (out.right, in.right);
    }
}

TEST (EngineStereoImaging, ImageWidthScalesTheSide)
{
    // Up to 1 the side scales with the width; above 1 it grows twice as fast: 1.5 doubles, 2 triples.
    const struct Case { float width; float sideFactor; } cases[] {
        { 0.0f, 0.0f }, { 0.5f, 0.5f }, { 1.0f, 1.0f }, { 1.5f, 2.0f }, { 2.0f, 3.0f },
    };
    for (const auto& c : cases)
    {
        // A fresh stage for each width keeps the settled state of one case out of the next.
        StereoImagingStage stage;
        stage.prepare (rate);
        stage.reset();
        auto settings = enabledImaging();
        settings.imageWidth = c.width;

        // A steady pair: mid 0.3, side 0.1; the band split settles on it.
        StereoSample out;
        for (int i = 0; i < 48000; ++i)
            out = stage.process ({ 0.4f, 0.2f }, settings);
        EXPECT_NEAR ((out.left + out.right) * 0.5f, 0.3f, 1.0e-5f) << "width " << c.width;
        // Width 1.5 gives a side of 0.2, so the pair becomes 0.5 and 0.1 while the mid stays at
        // 0.3.
        EXPECT_NEAR ((out.left - out.right) * 0.5f, 0.1f * c.sideFactor, 1.0e-5f) << "width " << c.width;
    }
}

TEST (EngineStereoImaging, AsymmetryMovesTheSideToOneChannel)
{
    // The setting is a percentage, so a = asymmetry / 100. At 50, left is 0.3 + 1.5 * 0.1 = 0.45
    // and right is 0.3 - 0.5 * 0.1 = 0.25. Left minus right stays 0.2 in each case; what moves is
    // the centre, by a * S.
    const struct Case { float asymmetry; float left, right; } cases[] {
        // M = 0.3, S = 0.1: L = M + (1 + a) S, R = M - (1 - a) S.
        { 100.0f, 0.5f, 0.3f }, { -100.0f, 0.3f, 0.1f }, { 50.0f, 0.45f, 0.25f }, { 0.0f, 0.4f, 0.2f },
    };
    for (const auto& c : cases)
    {
        StereoImagingStage stage;
        stage.prepare (rate);
        stage.reset();
        auto settings = enabledImaging();
        settings.asymmetry = c.asymmetry;
        StereoSample out;
        for (int i = 0; i < 48000; ++i)
            out = stage.process ({ 0.4f, 0.2f }, settings);
        EXPECT_NEAR (out.left, c.left, 1.0e-5f) << "asymmetry " << c.asymmetry;
        EXPECT_NEAR (out.right, c.right, 1.0e-5f) << "asymmetry " << c.asymmetry;
    }
}

TEST (EngineStereoImaging, RotationSilencesOneSideAndIsSmoothedOverAbout3Milliseconds)
{
    // Positive rotation lowers the left channel and negative the right, each by |rotation| / 100;
    // the other channel is untouched. At 50, left falls from 0.4 to 0.2.
    const struct Case { float rotation; float left, right; } cases[] {
        { -100.0f, 0.4f, 0.0f }, { 100.0f, 0.0f, 0.2f }, { 50.0f, 0.2f, 0.2f }, { -50.0f, 0.4f, 0.1f },
    };
    for (const auto& c : cases)
    {
        StereoImagingStage stage;
        stage.prepare (rate);
        stage.reset();
        auto settings = enabledImaging();

        // Starts at 0, then steps: the first sample after a reset takes its value at once, later
        // steps glide with a 3 ms time constant.
        for (int i = 0; i < 100; ++i)
            stage.process ({ 0.4f, 0.2f }, settings);
        settings.rotation = c.rotation;

        const int timeConstant = (int) (0.003 * rate);
        StereoSample out;
        for (int i = 0; i < timeConstant; ++i)
            out = stage.process ({ 0.4f, 0.2f }, settings);

        // After one time constant, 1 - 1/e of the step is reached.
        const float reached = 1.0f - std::exp (-1.0f);
        // About 0.632 of the step is reached, so rotation 50 gives q near 0.316 and a left level
        // near 0.4 * 0.684 = 0.274.
        const float q = c.rotation * 0.01f * reached;
        const float expectedLeft = q > 0 ? 0.4f * (1.0f - q) : 0.4f;
        const float expectedRight = q < 0 ? 0.2f * (1.0f + q) : 0.2f;
        EXPECT_NEAR (out.left, expectedLeft, 2.0e-3f) << "rotation " << c.rotation;
        EXPECT_NEAR (out.right, expectedRight, 2.0e-3f) << "rotation " << c.rotation;

        // Twenty more time constants leave less than a billionth of the step, which allows the
        // much tighter tolerance below.
        for (int i = 0; i < 20 * timeConstant; ++i)
            out = stage.process ({ 0.4f, 0.2f }, settings);
        EXPECT_NEAR (out.left, c.left, 1.0e-5f) << "rotation " << c.rotation;
        EXPECT_NEAR (out.right, c.right, 1.0e-5f) << "rotation " << c.rotation;
    }
}

TEST (EngineStereoImaging, BandWidthsActOnTheirOwnBand)
{
    // A low tone panned hard left and a high tone panned hard right; narrowing only the low band
    // makes the low tone mono and leaves the high tone's side alone.
    StereoImagingStage stage;
    stage.prepare (rate);
    stage.reset();
    auto settings = enabledImaging();
    settings.widthLow = 0.0f;
    settings.splitHz = 300.0f;

    const int n = 48000;
    double lowSideSquares = 0.0, highSideSquares = 0.0;
    for (int i = 0; i < n; ++i)
    {
        // 30 Hz lies a factor of ten below the 300 Hz split and the 6000 Hz tone a factor of
        // twenty above it, so each tone falls almost wholly in one band.
        const float low = 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * 30.0 * i / rate);
        const auto lowOnly = stage.process ({ low, 0.0f }, settings);
        // Only the second half is summed, which keeps the filters' start-up out of the RMS. The
        // strict comparison leaves n / 2 - 1 samples, the divisor used below.
        if (i > n / 2)
            lowSideSquares += std::pow ((lowOnly.left - lowOnly.right) * 0.5, 2.0);
    }

    // A second stage, so that nothing left over from the low tone adds to the high tone's
    // measurement.
    StereoImagingStage second;
    second.prepare (rate);
    second.reset();
    for (int i = 0; i < n; ++i)
    {
        const float high = 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * 6000.0 * i / rate);
        const auto highOnly = second.process ({ 0.0f, high }, settings);
        if (i > n / 2)
            highSideSquares += std::pow ((highOnly.left - highOnly.right) * 0.5, 2.0);
    }

    const double inputSideRms = 0.25 / std::sqrt (2.0);   // side of a 0.5 sine on one channel
    const double lowSideRms = std::sqrt (lowSideSquares / (n / 2 - 1));
    const double highSideRms = std::sqrt (highSideSquares / (n / 2 - 1));
    // The bound is a fifth of the input side rather than zero, since a little of the low tone can
    // still pass through the upper bands.
    EXPECT_LT (lowSideRms, 0.2 * inputSideRms);
    EXPECT_NEAR (highSideRms, inputSideRms, 0.1 * inputSideRms);
}

TEST (EngineStereoImaging, AutoWidthLimitHoldsTheSideToMidRatio)
{
    StereoImagingStage stage;
    stage.prepare (rate);
    stage.reset();
    auto settings = enabledImaging();
    settings.autoLimit = 1.0f;
    settings.maxRatio = 1.0f;

    StereoSample out;
    for (int i = 0; i < 48000; ++i)
        out = stage.process ({ 0.5f, -0.3f }, settings);   // mid 0.1, side 0.4
    // The output is turned back into mid and side because the limit is defined on their ratio.
    // Only the side may shrink: the mid has to come through at 0.1 while the side drops from 0.4.
    const float mid = (out.left + out.right) * 0.5f;
    const float side = (out.left - out.right) * 0.5f;
    EXPECT_NEAR (mid, 0.1f, 1.0e-5f);
    EXPECT_NEAR (std::abs (side), 0.1001f, 1.0e-5f);   // |S| = |M| + the 0.0001 guard
}

TEST (EngineStereoImaging, RecoversFromANonFiniteState)
{
    StereoImagingStage stage;
    stage.prepare (rate);
    stage.reset();
    const auto settings = enabledImaging();
    // Opposite infinities in a row can meet inside the stage's state as inf - inf, which is NaN.
    // State that feeds later samples would keep the output NaN until it is cleared.
    stage.process ({ std::numeric_limits<float>::infinity(), 0.0f }, settings);
    stage.process ({ -std::numeric_limits<float>::infinity(), 0.0f }, settings);
    // This call does the clearing as well as reporting it, so the samples below depend on it. The
    // same call at the end returns false because the state is finite again.
    EXPECT_TRUE (stage.recoverIfNonFinite());

    StereoSample out;
    for (int i = 0; i < 4800; ++i)
        out = stage.process ({ 0.4f, 0.2f }, settings);
    EXPECT_NEAR (out.left, 0.4f, 1.0e-5f);
    EXPECT_NEAR (out.right, 0.2f, 1.0e-5f);
    EXPECT_FALSE (stage.recoverIfNonFinite());
}

//==============================================================================
TEST (EngineMixStage, WetShareIsTheSquareOfTheMix)
{
    // Wet is weighted by mix squared and dry by the remainder, so the two weights add up to 1: mix
    // 0.8 gives 0.64 wet and 0.36 dry.
    const struct Case { float mix; float wetShare; } cases[] {
        { 0.0f, 0.0f }, { 0.5f, 0.25f }, { 0.8f, 0.64f }, { 1.0f, 1.0f },
    };
    for (const auto& c : cases)
    {
        // The arguments are wet, dry, mix. Silencing one input at a time shows the other's weight
        // directly.
        const auto out = MixStage::process ({ 1.0f, -1.0f }, { 0.0f, 0.0f }, c.mix);
        EXPECT_FLOAT_EQ (out.left, c.wetShare) << "mix " << c.mix;
        EXPECT_FLOAT_EQ (out.right, -c.wetShare) << "mix " << c.mix;
        const auto dryOnly = MixStage::process ({ 0.0f, 0.0f }, { 1.0f, 1.0f }, c.mix);
        EXPECT_FLOAT_EQ (dryOnly.left, 1.0f - c.wetShare) << "mix " << c.mix;
    }
}

TEST (EngineMixStage, FullMixIsExactlyTheWetSignal)
{
    juce::Random random (9);
    for (int i = 0; i < 1000; ++i)
    {
        const StereoSample wet { random.nextFloat() - 0.5f, random.nextFloat() - 0.5f };
        // The dry samples are random and non-zero, so the exact match below also shows that
        // nothing of them leaks in at full mix.
        const auto out = MixStage::process (wet, { random.nextFloat(), random.nextFloat() }, 1.0f);
        ASSERT_EQ (out.left, wet.left);
        ASSERT_EQ (out.right, wet.right);
    }
}

//==============================================================================
TEST (EngineOutputStage, TrimMonoAndPan)
{
    // The settings are filled by position: pan, then mono, then one-channel output. Reordering the
    // two flags in the struct would still compile but change what these cases test.
    const struct Case
    {
        const char* what;
        float trimDb;
        OutputStageSettings settings;
        float left, right;
    } cases[] {
        { "neutral", 0.0f, {}, 0.8f, 0.4f },
        { "+6.0206 dB doubles", 6.0206f, {}, 1.6f, 0.8f },
        { "-23.95 dB is silence", -23.95f, {}, 0.0f, 0.0f },
        { "-24 dB is silence", -24.0f, {}, 0.0f, 0.0f },
        { "-20 dB", -20.0f, {}, 0.08f, 0.04f },
        { "mono", 0.0f, { 0.0f, true, false }, 0.6f, 0.6f },
        { "pan left", 0.0f, { -1.0f, false, false }, 0.8f, 0.0f },
        { "pan right half", 0.0f, { 0.5f, false, false }, 0.4f, 0.4f },
        { "one-channel output copies left, no pan", 0.0f, { 1.0f, false, true }, 0.8f, 0.8f },
    };
    for (const auto& c : cases)
    {
        OutputStage stage;
        // Reset comes before the first sample so that the full trim applies at once; a single
        // process call is all each case makes.
        stage.reset();
        stage.beginBlock (c.settings);
        const auto out = stage.process ({ 0.8f, 0.4f }, c.trimDb);
        EXPECT_NEAR (out.left, c.left, 1.0e-5f) << c.what;
        EXPECT_NEAR (out.right, c.right, 1.0e-5f) << c.what;
    }
}
