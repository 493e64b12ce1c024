/*
 * Tests the parts of the block renderer one by one, without a plugin processor, and then the
 * render frame that runs the whole signal chain. Known signals such as ones, ramps, constants and
 * seeded noise go in, and the results are compared with a formula, a plain reference loop or a
 * second render. The stateful helpers are prepared or reset first and then called in a fixed order
 * for each block: beginBlock before applyFade, writeDry before apply, setTargets before advance.
 * The state they carry from block to block, such as fades, glides and delay history, is what many
 * of the checks follow.
 */
#include "core/AudioHistoryRing.h"
#include "engine/frame/BaseValueRamps.h"
#include "engine/frame/BypassCrossfade.h"
#include "engine/frame/ConditionedInput.h"
#include "engine/frame/FactorSwitch.h"
#include "engine/frame/MidiChunk.h"
#include "engine/frame/OversamplingContext.h"
#include "engine/frame/RenderFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

//==============================================================================
TEST (EngineOversampling, FactorRule)
{
    // Two steps decide the factor. The choice asks for 1, 2 or 4, with ultra-low latency forcing
    // 1, and the prepared rate then caps the request. Choice 2 asks for 4 and gets it at 88000 Hz,
    // but only 2 at 88200 and 96000 Hz. Choices outside the range are clamped: -1 gives 1 and 3
    // gives 4.
    const struct Case { int choice; bool ultraLowLatency; double rate; int factor; } cases[] {
        { 0, false, 48000.0, 1 }, { 1, false, 48000.0, 2 }, { 2, false, 48000.0, 4 }, { 3, false, 48000.0, 4 },
        { 0, true, 48000.0, 1 }, { 1, true, 48000.0, 1 }, { 2, true, 48000.0, 1 },
        { 1, false, 96000.0, 2 }, { 2, false, 96000.0, 2 }, { 2, false, 88000.0, 4 }, { 2, false, 88200.0, 2 },
        { -1, false, 48000.0, 1 },
    };
    for (const auto& c : cases)
    {
        OversamplingContext context;
        context.prepare (c.rate, 64, 2);
        EXPECT_EQ (context.limitFactor (OversamplingContext::requestedFactor (c.choice, c.ultraLowLatency)), c.factor)
            << "choice " << c.choice << (c.ultraLowLatency ? " ultra-low latency" : "") << " at " << c.rate;
    }
}

TEST (EngineOversampling, StoredFactorsAreNormalised)
{
    // Zero and negative values become 1, 3 goes up to 4 instead of down to 2, and 16 stops at 4.
    const struct Case { int in, out; } cases[] { { -3, 1 }, { 0, 1 }, { 1, 1 }, { 2, 2 }, { 3, 4 }, { 4, 4 }, { 16, 4 } };
    for (const auto& c : cases)
        EXPECT_EQ (OversamplingContext::normaliseFactor (c.in), c.out) << c.in;
}

TEST (EngineOversampling, FourTimesExistsOnlyUpTo88Kilohertz)
{
    OversamplingContext low, high;
    low.prepare (48000.0, 512, 2);
    high.prepare (96000.0, 512, 2);
    EXPECT_NE (low.oversamplerFor (2), nullptr);
    EXPECT_NE (low.oversamplerFor (4), nullptr);
    EXPECT_NE (high.oversamplerFor (2), nullptr);
    // The missing 4x oversampler matches the cap of 2 that limitFactor applies at this rate. Code
    // that asks for an oversampler has to limit the factor first or cope with null, which is also
    // the answer for factor 1.
    EXPECT_EQ (high.oversamplerFor (4), nullptr);
    EXPECT_EQ (low.oversamplerFor (1), nullptr);
}

TEST (EngineOversampling, LatencyIsTheOversamplersRoundedUp)
{
    OversamplingContext context;
    context.prepare (48000.0, 512, 2);
    EXPECT_EQ (context.latencyFor (1), 0);
    for (const int factor : { 2, 4 })
    {
        const float exact = context.oversamplerFor (factor)->getLatencyInSamples();
        // The oversampler reports a fractional latency while latencyFor returns whole samples; an
        // exact value of 3.2 would be given as 4.
        EXPECT_EQ (context.latencyFor (factor), (int) std::ceil (exact)) << factor;
        EXPECT_GT (context.latencyFor (factor), 0) << factor;
    }
    EXPECT_GT (context.latencyFor (4), context.latencyFor (2));
}

TEST (EngineOversampling, TakesOnlyBlocksItWasPreparedFor)
{
    OversamplingContext context;
    context.prepare (48000.0, 256, 2);
    // Length and channel count both have to fit what prepare was told: 257 samples exceed the 256
    // announced, and one channel does not match two. Factor 1 is refused even for a fitting block,
    // as it has no oversampler.
    EXPECT_TRUE (context.canOversample (2, 256, 2));
    EXPECT_FALSE (context.canOversample (2, 257, 2));
    EXPECT_FALSE (context.canOversample (2, 64, 1));
    EXPECT_FALSE (context.canOversample (1, 64, 2));
}

//==============================================================================
namespace
{
// Runs blocks of n samples of ones through a switch from factor 1 to 2; returns the gains applied.
std::vector<float> fadeShape (int blockSize, int blocks, std::vector<int>* factors = nullptr)
{
    FactorSwitch fs;
    fs.reset (1);
    std::vector<float> gains;
    std::vector<float> block ((size_t) blockSize);
    for (int b = 0; b < blocks; ++b)
    {
        // This is the factor the current block renders at. When the fade-out ends, applyFade moves
        // to the new factor, so the next call here is the first to return it.
        const int factor = fs.beginBlock (2, blockSize, 48000.0);
        if (factors != nullptr)
            factors->push_back (factor);
        // Refilled for each block because applyFade scales the samples in place. With ones going
        // in, the output is the gain itself.
        std::fill (block.begin(), block.end(), 1.0f);
        float* channels[] { block.data() };
        // The last argument is the highest factor allowed; 4 leaves the requested 2 untouched.
        fs.applyFade (channels, 1, blockSize, 4);
        gains.insert (gains.end(), block.begin(), block.end());
    }
    return gains;
}
} // namespace

TEST (EngineFactorSwitch, FadeLengthIsFourMillisecondsInWholeBlocks)
{
    // 4 ms at 48 kHz are 192 samples, rounded up to whole blocks: exactly three blocks of 64, two
    // of 100 or one of 512. At 44.1 kHz, 176.4 samples become six blocks of 32, again 192. A block
    // length of 0 cannot be rounded to and leaves the plain 192.
    const struct Case { double rate; int block; int length; } cases[] {
        { 48000.0, 512, 512 }, { 48000.0, 64, 192 }, { 48000.0, 100, 200 }, { 44100.0, 32, 192 }, { 48000.0, 0, 192 },
        { 96000.0, 1000, 1000 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (FactorSwitch::fadeLengthFor (c.rate, c.block), c.length) << c.rate << " / " << c.block;
}

TEST (EngineFactorSwitch, DipsWithACosineOutAndASineInOverWholeBlocks)
{
    const struct Case { int blockSize; int fadeLength; } cases[] { { 512, 512 }, { 64, 192 } };
    for (const auto& c : cases)
    {
        std::vector<int> factors;
        const int blocksPerHalf = c.fadeLength / c.blockSize;
        // One block more than both halves of the dip, so that the return to unity gain can be
        // checked as well.
        const auto gains = fadeShape (c.blockSize, 2 * blocksPerHalf + 1, &factors);

        for (int i = 0; i < c.fadeLength; ++i)
        {
            // Counting from i + 1 makes t reach 1 on the last sample of each half, so the fade-out
            // ends on silence and the fade-in on full gain. The first faded sample is therefore
            // already slightly below 1.
            const double t = (i + 1.0) / c.fadeLength;
            ASSERT_NEAR (gains[(size_t) i], std::cos (t * juce::MathConstants<double>::halfPi), 1.0e-6) << c.blockSize << " out " << i;
            ASSERT_NEAR (gains[(size_t) (c.fadeLength + i)], std::sin (t * juce::MathConstants<double>::halfPi), 1.0e-6)
                << c.blockSize << " in " << i;
        }
        // Exactly zero, not merely close: the cosine of a float pi/2 would leave about -4e-8. The
        // factor changes right after this sample.
        EXPECT_EQ (gains[(size_t) c.fadeLength - 1], 0.0f);
        for (int i = 2 * c.fadeLength; i < (int) gains.size(); ++i)
            ASSERT_EQ (gains[(size_t) i], 1.0f) << c.blockSize << " after " << i;

        // The old factor runs until the fade-out has ended; the fade-in already runs at the new one.
        for (int b = 0; b < (int) factors.size(); ++b)
            EXPECT_EQ (factors[(size_t) b], b < blocksPerHalf ? 1 : 2) << c.blockSize << " block " << b;
    }
}

TEST (EngineFactorSwitch, RequestThatReturnsDuringTheFadeOutStillCompletesTheDip)
{
    FactorSwitch fs;
    fs.reset (2);
    std::vector<float> block (64, 1.0f);
    float* channels[] { block.data() };

    // At 48 kHz with blocks of 64 the fade-out takes three blocks. The request goes back to 2 in
    // the second one, yet the gain keeps falling to zero in the third and then rises again;
    // turning round half way would need a gain curve that starts between the two ends.
    fs.beginBlock (4, 64, 48000.0);
    fs.applyFade (channels, 1, 64, 4);
    fs.beginBlock (2, 64, 48000.0);
    fs.applyFade (channels, 1, 64, 4);
    fs.beginBlock (2, 64, 48000.0);
    const auto result = fs.applyFade (channels, 1, 64, 4);
    // The two flags are independent: the end of the fade-out is reported although the factor stays
    // at 2.
    EXPECT_TRUE (result.fadeOutEnded);
    EXPECT_FALSE (result.factorChanged);
    EXPECT_EQ (fs.phase(), FactorSwitch::Phase::fadingIn);
    EXPECT_EQ (fs.active(), 2);
}

TEST (EngineFactorSwitch, SwitchedFactorIsCappedAtTheMaximum)
{
    FactorSwitch fs;
    fs.reset (1);
    std::vector<float> block (512, 1.0f);
    float* channels[] { block.data() };
    // 4 ms at 96 kHz are 384 samples, which one block of 512 covers, so the fade-out ends within
    // this single block. The request for 4 then meets the maximum of 2 passed to applyFade, and
    // the switch goes from 1 to 2.
    fs.beginBlock (4, 512, 96000.0);
    const auto result = fs.applyFade (channels, 1, 512, 2);
    EXPECT_TRUE (result.factorChanged);
    EXPECT_EQ (result.factor, 2);
}

//==============================================================================
TEST (EngineMidiChunks, EachChunkGetsItsEventsAndTheLastOneKeepsLateEvents)
{
    juce::MidiBuffer midi;
    // 511 and 512 lie on either side of the first chunk border, 4095 is the last sample of the
    // block, and 4096 and 5000 are past its end.
    const int positions[] { 0, 10, 511, 512, 700, 4095, 4096, 5000 };
    for (const int p : positions)
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), p);

    // A 4096-sample block in chunks of 512: events at or past the end land on the last sample.
    std::vector<std::pair<int, int>> seen;   // (chunk, sample in chunk)
    for (int chunk = 0; chunk < 8; ++chunk)
        forEachMidiEventInChunk (midi, chunk * 512, 512, chunk == 7,
                                 [&] (const juce::MidiMessage&, int sample) { seen.emplace_back (chunk, sample); });

    // Position 700 is sample 188 of chunk 1, since 700 - 512 = 188, and 4095 is sample 511 of
    // chunk 7. The events at 4096 and 5000 are pulled back to that same sample, which is why it
    // appears three times. Chunks 2 to 6 get no events.
    const std::vector<std::pair<int, int>> expected {
        { 0, 0 }, { 0, 10 }, { 0, 511 }, { 1, 0 }, { 1, 188 }, { 7, 511 }, { 7, 511 }, { 7, 511 },
    };
    EXPECT_EQ (seen, expected);
}

//==============================================================================
namespace
{
// Each sample differs from its neighbours, so a delay that is off by one gives a wrong value. The
// numbers used here stay below 2^24, where a float still holds every integer exactly, which lets
// the tests compare with equality.
std::vector<float> ramp (int n, float start = 1.0f)
{
    std::vector<float> v ((size_t) n);
    for (int i = 0; i < n; ++i)
        v[(size_t) i] = start + (float) i;
    return v;
}
} // namespace

TEST (EngineBypass, BypassedOutputIsTheInputDelayedByTheLatency)
{
    const struct Case { int block; int delay; int maximumLatency; } cases[] {
        { 512, 48, 100 }, { 64, 0, 100 }, { 4096, 8000, 8000 }, { 300, 123, 123 },
    };
    for (const auto& c : cases)
    {
        BypassCrossfade bypass;
        // The last argument starts the object already bypassed. Otherwise a crossfade would mix
        // the processed signal into the first block.
        bypass.prepare (48000.0, c.block, c.maximumLatency, true);
        // The history has to hold the block just written plus the delay behind it, or the oldest
        // samples would be overwritten before apply reads them. For a block of 4096 and a delay of
        // 8000 that is 12096 samples.
        ASSERT_GE (bypass.capacity(), c.block + c.delay);

        std::vector<float> all;
        std::vector<float> out;
        for (int b = 0; b < 6; ++b)
        {
            // The ramp runs on across blocks and starts at 1, so no input sample can be confused
            // with the zeros expected before the delay has filled.
            const auto in = ramp (c.block, (float) (b * c.block + 1));
            all.insert (all.end(), in.begin(), in.end());
            // The ramp never contains -99, so any processed sample that gets through shows up.
            std::vector<float> processed ((size_t) c.block, -99.0f);
            bypass.setTarget (true);
            // The dry block goes in before apply, which with a delay of 0 reads back these very
            // samples.
            bypass.writeDry (in.data(), nullptr, c.block, false);
            bypass.apply (processed.data(), nullptr, c.block, c.delay);
            out.insert (out.end(), processed.begin(), processed.end());
        }
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_EQ (out[i], i >= (size_t) c.delay ? all[i - (size_t) c.delay] : 0.0f) << c.block << " sample " << i;
    }
}

TEST (EngineBypass, SwitchingCrossfadesLinearlyOverFiveMilliseconds)
{
    BypassCrossfade bypass;
    bypass.prepare (48000.0, 512, 0, false);
    const int length = 240;   // 5 ms at 48 kHz

    std::vector<float> dry (512, 1.0f), processed (512, 0.0f);
    bypass.setTarget (true);
    bypass.writeDry (dry.data(), nullptr, 512, false);
    bypass.apply (processed.data(), nullptr, 512, 0);

    // With dry at 1 and processed at 0, the output equals the dry share of the mix. It is 1/240 on
    // the first sample and reaches 1 on sample 239; from there on the match must be exact.
    for (int i = 0; i < length; ++i)
        ASSERT_NEAR (processed[(size_t) i], (i + 1.0f) / length, 1.0e-5f) << i;
    for (int i = length; i < 512; ++i)
        ASSERT_EQ (processed[(size_t) i], 1.0f) << i;
}

TEST (EngineBypass, ChannelRules)
{
    const float left[] { 0.2f, 0.4f };
    const float right[] { 0.6f, -0.4f };
    // A null right input stands for mono and a null right output for a mono host. The mid is half
    // the sum: (0.2 + 0.6) / 2 = 0.4 and (0.4 - 0.4) / 2 = 0. In the mono output case expectRight
    // is not compared.
    const struct Case
    {
        const char* what;
        bool stereoIn;
        bool monoOut;
        float expectLeft[2], expectRight[2];
    } cases[] {
        { "stereo to stereo", true, false, { 0.2f, 0.4f }, { 0.6f, -0.4f } },
        { "mono to stereo repeats the channel", false, false, { 0.2f, 0.4f }, { 0.2f, 0.4f } },
        { "stereo to mono is the mid", true, true, { 0.4f, 0.0f }, { 0.4f, 0.0f } },
    };
    for (const auto& c : cases)
    {
        BypassCrossfade bypass;
        bypass.prepare (48000.0, 2, 0, true);
        // 9 is none of the expected values, so a sample that apply leaves unwritten is noticed.
        float outL[] { 9.0f, 9.0f }, outR[] { 9.0f, 9.0f };
        bypass.writeDry (left, c.stereoIn ? right : nullptr, 2, c.monoOut);
        bypass.apply (outL, c.monoOut ? nullptr : outR, 2, 0);
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_FLOAT_EQ (outL[i], c.expectLeft[i]) << c.what;
            if (! c.monoOut)
                EXPECT_FLOAT_EQ (outR[i], c.expectRight[i]) << c.what;
        }
    }
}

//==============================================================================
TEST (EngineMetering, FinalOutputMetersTakeEachSampleInOrder)
{
    // Against the sums and peaks formed one sample after another: lengths around the group of
    // four, one channel and two, a NaN (the sums take it, the peaks skip it) and -0.
    const struct Case { int length; bool stereo; int nanAt; } cases[] {
        { 1, true, -1 }, { 3, false, -1 }, { 4, true, -1 }, { 7, true, -1 }, { 64, false, -1 },
        { 513, true, -1 }, { 1000, false, 17 }, { 999, true, 402 },
    };
    for (const auto& c : cases)
    {
        std::vector<float> left ((size_t) c.length), right ((size_t) c.length);
        for (int i = 0; i < c.length; ++i)
        {
            // The level grows with i, so the loudest samples tend to come late and a tail dropped
            // after the last full group of four would show in the peak.
            left[(size_t) i] = std::sin (0.37f * (float) i) * (1.0f + 0.001f * (float) i);
            right[(size_t) i] = i % 5 == 2 ? -0.0f : std::cos (0.11f * (float) i) * 0.7f;
        }
        if (c.nanAt >= 0)
            (c.stereo ? right : left)[(size_t) c.nanAt] = std::numeric_limits<float>::quiet_NaN();

        float mono = 0, leftSum = 0, rightSum = 0, leftPeak = 0, rightPeak = 0;
        for (int i = 0; i < c.length; ++i)
        {
            const float l = left[(size_t) i];
            const float r = c.stereo ? right[(size_t) i] : l;
            leftSum += l * l;
            rightSum += r * r;
            // Mono is the mean power of the two channels, not the power of their sum, so signals
            // of opposite phase do not cancel.
            mono += c.stereo ? 0.5f * (l * l + r * r) : l * l;
            // The running peak has to be the first argument. std::max returns its first argument
            // when the comparison fails, and comparisons with NaN fail, so a NaN sample is
            // skipped; in the other order it would be taken over.
            leftPeak = std::max (leftPeak, std::abs (l));
            rightPeak = std::max (rightPeak, std::abs (r));
        }
        const float s = 1.0f / (float) c.length;

        EngineMeters m;
        measureFinalOutput (left.data(), c.stereo ? right.data() : nullptr, c.length, m);
        // NaN is not equal to itself, so the cases with a NaN need the second test. Otherwise
        // equality is exact, and since float sums depend on the order of the additions, the code
        // under test has to add in the same order as the loop above.
        const auto same = [] (float a, float b) { return a == b || (std::isnan (a) && std::isnan (b)); };
        EXPECT_TRUE (same (m.outputRmsMono.get(), std::sqrt (mono * s))) << c.length;
        EXPECT_TRUE (same (m.outputRmsLeft.get(), std::sqrt (leftSum * s))) << c.length;
        EXPECT_TRUE (same (m.outputRmsRight.get(), std::sqrt (rightSum * s))) << c.length;
        EXPECT_EQ (m.outputPeakLeft.get(), leftPeak) << c.length;
        EXPECT_EQ (m.outputPeakRight.get(), rightPeak) << c.length;
        EXPECT_EQ (m.outputPeakMono.get(), std::max (leftPeak, rightPeak)) << c.length;
        // Rules out agreement on near silence. At length 1 the left sample is 0 and the right one
        // 0.7, which gives about 0.495.
        if (c.nanAt < 0)
            EXPECT_GT (m.outputRmsMono.get(), 0.1f) << c.length;
    }
}

//==============================================================================
TEST (EngineBaseValueRamps, FirstTargetsAfterPrepareAreTakenAtOnceLaterOnesGlideOver20Milliseconds)
{
    BaseValueRamps ramps;
    ramps.prepare (48000.0);

    BaseValueTargets targets;
    targets.present.fill (true);
    targets[BaseControl::mix] = 0.3f;
    targets[BaseControl::cutoff] = 1200.0f;
    ramps.setTargets (targets);
    EXPECT_EQ (ramps.advance()[BaseControl::mix], 0.3f);
    EXPECT_EQ (ramps.values()[BaseControl::cutoff], 1200.0f);

    targets[BaseControl::mix] = 1.0f;
    ramps.setTargets (targets);
    // As a float, 0.02 is slightly too small, so the product falls just below 960 and floor gives
    // 959. With a double literal the expected length would be 960, one sample too long.
    const int length = (int) std::floor ((double) 0.02f * 48000.0);
    float value = 0.0f;
    for (int i = 0; i < length - 1; ++i)
        value = ramps.advance()[BaseControl::mix];
    // One step before the end, a straight glide from 0.3 stands at about 0.9993, so these bounds
    // catch a glide that is too short as well as one that is much too long.
    EXPECT_LT (value, 1.0f);
    EXPECT_GT (value, 0.99f);
    EXPECT_EQ (ramps.advance()[BaseControl::mix], 1.0f);

    // A missing parameter keeps its last target.
    targets.present[(size_t) BaseControl::cutoff] = false;
    targets[BaseControl::cutoff] = 50.0f;
    ramps.setTargets (targets);
    EXPECT_EQ (ramps.advance()[BaseControl::cutoff], 1200.0f);
}

//==============================================================================
TEST (EngineConditionedInput, TrimMonoAndPanAtTheHostRate)
{
    // The settings are gain, pan and mono. Mono is the average, (0.8 + 0.4) / 2 = 0.6. Pan only
    // lowers the opposite side: fully left silences the right and keeps the left at 0.8, while
    // half right halves the left to 0.4 and leaves the right at 0.4.
    const struct Case { const char* what; InputStageSettings settings; float left, right; } cases[] {
        { "neutral", { 1.0f, 0.0f, false }, 0.8f, 0.4f },
        { "mono", { 1.0f, 0.0f, true }, 0.6f, 0.6f },
        { "pan left", { 1.0f, -1.0f, false }, 0.8f, 0.0f },
        { "pan right half", { 1.0f, 0.5f, false }, 0.4f, 0.4f },
        { "half gain", { 0.5f, 0.0f, false }, 0.4f, 0.2f },
    };
    for (const auto& c : cases)
    {
        ConditionedInput conditioned;
        // Preparing with the target gain means that no glide is running, so sample 63 already
        // shows the settled value.
        conditioned.prepare (48000.0, 512, c.settings.gainTarget);
        const std::vector<float> left (64, 0.8f), right (64, 0.4f);
        ASSERT_TRUE (conditioned.process (left.data(), right.data(), 64, c.settings)) << c.what;
        EXPECT_FLOAT_EQ (conditioned.left()[63], c.left) << c.what;
        EXPECT_FLOAT_EQ (conditioned.right()[63], c.right) << c.what;
    }
}

TEST (EngineConditionedInput, TrimGlidesOver20MillisecondsEvenWhenABlockIsSkipped)
{
    ConditionedInput conditioned;
    conditioned.prepare (48000.0, 512, 1.0f);
    const std::vector<float> ones (512, 1.0f);

    InputStageSettings louder;
    louder.gainTarget = 2.0f;
    ASSERT_TRUE (conditioned.process (ones.data(), nullptr, 480, louder));
    EXPECT_NEAR (conditioned.left()[479], 1.5f, 1.0e-3f);   // half of the 960-sample glide
    // With no right input, the left channel feeds both outputs.
    EXPECT_EQ (conditioned.right()[479], conditioned.left()[479]);

    // Too long for the buffer: nothing is produced, but the glide moves on.
    const std::vector<float> many (1024, 1.0f);
    EXPECT_FALSE (conditioned.process (many.data(), nullptr, 1024, louder));
    EXPECT_FALSE (conditioned.isPresent());
    // 480 samples of the glide were left and the refused block counts for 1024, so the next sample
    // is at exactly 2. Had the glide stood still during that block, the gain here would be near
    // 1.5.
    ASSERT_TRUE (conditioned.process (ones.data(), nullptr, 1, louder));
    EXPECT_EQ (conditioned.left()[0], 2.0f);
}

//==============================================================================
namespace
{
// Renders one block of a constant pair straight through a render frame (no processor).
void renderConstant (RenderFrame& frame, const EngineParameters& parameters, EngineMeters& meters, double rate,
                     int numSamples, float value)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), value, numSamples);
    // The call only holds a view of the local buffer, which has to live until renderSignalChain
    // returns. The rendered audio is then dropped; what remains for the tests is the state of the
    // frame and the meters.
    RenderCall call;
    call.block = juce::dsp::AudioBlock<float> (buffer);
    call.renderRate = rate;
    frame.renderSignalChain (call, parameters, nullptr, meters);
}
} // namespace

TEST (EngineRenderFrame, ReinitialisesOnlyWhenTheRenderRateChanges)
{
    EngineParameters parameters;
    parameters.loudnessMatch = true;
    parameters.limiter.enabled = true;
    EngineMeters meters;
    FilterSlotBank slots;
    RenderFrame frame { slots };

    renderConstant (frame, parameters, meters, 48000.0, 256, 0.5f);
    // Must hold before going on, since the check for false after the rate change means nothing
    // unless a measurement existed.
    ASSERT_TRUE (frame.matchStage().measurement().matchMeasured);
    // 48 samples here and 96 after the rate doubles are both 1 ms, so the length shows whether the
    // limiter was set up for the new rate.
    EXPECT_EQ (frame.safetyLimiter().length(), 48);

    // Within 1e-9 of the last rate: everything keeps running.
    renderConstant (frame, parameters, meters, 48000.0 + 1.0e-10, 256, 0.5f);
    // Doubles near 48000 are about 7e-12 apart, so adding 1e-10 really passes a different rate.
    // The frame treats it as unchanged and keeps the stored 48000.
    EXPECT_TRUE (frame.matchStage().measurement().matchMeasured);
    EXPECT_EQ (frame.lastRenderRate(), 48000.0);

    // Twice the rate, as when the oversampling factor goes from 1 to 2: every stage starts again.
    EngineMeters atNewRate;
    // With no samples to process, the new rate still triggers the restart but nothing is measured
    // afterwards, so the checks see the state just as the restart left it.
    juce::AudioBuffer<float> empty (2, 0);
    RenderCall call;
    call.block = juce::dsp::AudioBlock<float> (empty);
    call.renderRate = 96000.0;
    frame.renderSignalChain (call, parameters, nullptr, atNewRate);
    EXPECT_FALSE (frame.matchStage().measurement().matchMeasured);
    EXPECT_EQ (frame.lastRenderRate(), 96000.0);
    EXPECT_EQ (frame.safetyLimiter().length(), 96);
    EXPECT_EQ (frame.matchStage().currentGain(), 1.0f);

    // A block of no samples reports silence and unity match gain.
    EXPECT_EQ (atNewRate.outputRmsMono, 0.0f);
    EXPECT_EQ (atNewRate.matchGainRms, 1.0f);
    EXPECT_EQ (atNewRate.stereoCorrelation, 1.0f);
}

TEST (EngineRenderFrame, DriveCapturesHoldTheLastSamplesOfTheBlockLimitedToPlusMinusOne)
{
    // Fully wet, every stage after the filters off: the captures before and after the overdrive
    // both see the output pair, limited to [-1, 1], for the last samples that fit. Blocks of odd
    // lengths longer than the captures start them part way through a run.
    EngineParameters parameters;
    // A target is taken only when its present flag is set, so value and flag are written together.
    parameters.baseTargets[BaseControl::mix] = 1.0f;
    parameters.baseTargets.present[(size_t) BaseControl::mix] = true;
    FilterSlotBank slots;
    RenderFrame frame { slots };
    AudioHistoryRing history;
    history.prepare (32);
    const int captureLength = history.driveInputCapture.getNumSamples();
    ASSERT_EQ (history.driveOutputCapture.getNumSamples(), captureLength);

    juce::Random random (7);
    for (const int numSamples : { 723, 517, 130 })
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (ch, i, 3.0f * (2.0f * random.nextFloat() - 1.0f));
        RenderCall call;
        call.block = juce::dsp::AudioBlock<float> (buffer);
        call.renderRate = 48000.0;
        EngineMeters meters;
        frame.renderSignalChain (call, parameters, &history, meters);

        // A capture is compared from its index 0, which holds the sample at start in the block. If
        // the block is the shorter of the two, only its own length is compared.
        const int captured = std::min (numSamples, captureLength);
        const int start = numSamples - captured;
        int limited = 0, mismatches = 0;
        for (int ch = 0; ch < 2; ++ch)
            for (int at = 0; at < captured; ++at)
            {
                const float out = buffer.getSample (ch, start + at);
                const float expected = juce::jlimit (-1.0f, 1.0f, out);
                limited += expected != out ? 1 : 0;
                mismatches += history.driveInputCapture.getSample (ch, at) != expected ? 1 : 0;
                mismatches += history.driveOutputCapture.getSample (ch, at) != expected ? 1 : 0;
            }
        EXPECT_EQ (mismatches, 0) << numSamples;
        // Of the 2 * captured samples, more than about an eighth and fewer than seven eighths must
        // have been limited. Without these bounds the comparison could pass on output that never
        // reached the limit or always exceeded it.
        EXPECT_GT (limited, captured / 4) << numSamples;
        EXPECT_LT (limited, 2 * captured - captured / 4) << numSamples;
    }
}

TEST (EngineRenderFrame, AMissingBandDetectorFollowsTheFullBandInTheStages)
{
    // Split dynamics read the band detectors: without them the stage hears the full band, as if
    // both bands carried it; bands that carry something else change the output.
    EngineParameters parameters;
    parameters.baseTargets[BaseControl::mix] = 1.0f;
    parameters.baseTargets.present[(size_t) BaseControl::mix] = true;
    parameters.sidechain.dynamics.enable = 1.0f;
    parameters.sidechain.dynamics.mode = 1.0f;
    // -40 dB is an amplitude of 0.01, while the full-band detector never falls below about 0.05,
    // so it stays above the threshold throughout.
    parameters.sidechain.dynamics.thresholdDb = -40.0f;

    // The detectors stay at the host rate with 301 samples, while the audio buffer holds 602 at
    // twice that rate. One detector sample therefore spans two rendered ones.
    constexpr int hostSamples = 301, factor = 2;
    std::vector<float> full ((size_t) hostSamples), other ((size_t) hostSamples);
    for (int i = 0; i < hostSamples; ++i)
    {
        full[(size_t) i] = 0.5f + 0.45f * std::sin (0.07f * (float) i);
        other[(size_t) i] = 0.05f * (float) (i % 3);
    }
    enum Bands { absent, sameAsFull, different };
    // Each call builds its own slots, frame and generator with the same seed, so the renders start
    // alike and differ only in the band detectors. Sharing any of these between calls would make
    // the exact comparison below meaningless. Three blocks in a row also bring in the state kept
    // between blocks.
    const auto render = [&] (Bands bands)
    {
        FilterSlotBank slots;
        RenderFrame frame { slots };
        juce::Random random (5);
        std::vector<float> out;
        for (int block = 0; block < 3; ++block)
        {
            juce::AudioBuffer<float> buffer (2, hostSamples * factor);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    buffer.setSample (ch, i, 0.9f * (2.0f * random.nextFloat() - 1.0f));
            RenderCall call;
            call.block = juce::dsp::AudioBlock<float> (buffer);
            call.renderRate = 96000.0;
            call.oversamplingFactor = factor;
            call.detectorFull = { full.data(), hostSamples };
            if (bands != absent)
            {
                const float* band = bands == sameAsFull ? full.data() : other.data();
                call.detectorLow = { band, hostSamples };
                call.detectorHigh = { band, hostSamples };
            }
            EngineMeters meters;
            frame.renderSignalChain (call, parameters, nullptr, meters);
            for (int ch = 0; ch < 2; ++ch)
                out.insert (out.end(), buffer.getReadPointer (ch), buffer.getReadPointer (ch) + buffer.getNumSamples());
        }
        return out;
    };
    // Vectors compare sample by sample without tolerance, so the fallback has to give identical
    // output, not just similar output. The render with different bands shows that the stage does
    // read them; if it ignored them, the equality alone would still hold.
    const auto withoutBands = render (absent);
    EXPECT_TRUE (withoutBands == render (sameAsFull));
    EXPECT_FALSE (withoutBands == render (different));
}

