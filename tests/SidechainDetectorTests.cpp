/*
 * Drives the level follower and the three-band detector bank with constants, steps, sines and
 * alternating samples, and compares what they settle at with values worked out by hand. Raw
 * setting values pass through DetectorSettings::fromValues, which scales, clamps and orders them
 * for one sample rate, and the result goes to SidechainDetectorBank::process with a view of the
 * input and one output buffer per band. Follower and bank keep their envelopes between calls, so a
 * case that must begin from silence takes a new object or calls reset. SidechainFollower is
 * prepared with the rate before its first block.
 */
#include "engine/dynamics/SidechainDetectors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// The values are indexed by DetectorSetting, in the same order as detectorSettingRows. The enable
// flag is set by hand after the loop, so the tests run an enabled detector whatever the table
// gives as its default.
std::array<float, numDetectorSettings> defaultDetectorValues()
{
    std::array<float, numDetectorSettings> v {};
    for (int i = 0; i < numDetectorSettings; ++i)
        v[(size_t) i] = detectorSettingRows[i].defaultValue;
    v[DetectorSetting::enabled] = 1.0f;
    return v;
}

// Filters off: the high-pass at its 20 Hz floor, the low-pass above 0.49 × 32 kHz.
DetectorSettings unfilteredSettings (float attackMs, float releaseMs, int responseMode = 0, double rate = 32000.0)
{
    // The low-pass is off only while 20000 Hz exceeds 0.49 × rate, so this holds for rates up to
    // about 40.8 kHz. At 32 kHz the limit is 15680 Hz; at 44.1 kHz it is 21609 Hz and the filter
    // would run.
    auto v = defaultDetectorValues();
    v[DetectorSetting::attackMs] = attackMs;
    v[DetectorSetting::releaseMs] = releaseMs;
    v[DetectorSetting::responseMode] = (float) responseMode;
    v[DetectorSetting::highHz] = 20000.0f;
    return DetectorSettings::fromValues (v, rate);
}

// The view borrows the vectors' storage: both must outlive it, hold at least as many samples as
// are processed, and not be resized while it is in use. The sidechain fields keep their defaults,
// which tests that need a sidechain overwrite afterwards.
SidechainInputView mainOnly (const std::vector<float>& left, const std::vector<float>& right)
{
    SidechainInputView view;
    view.mainLeft = left.data();
    view.mainRight = right.data();
    view.mainChannels = 2;
    return view;
}

// Samples a full-band detector needs to rise from 0 to 1 - 1/e on a unit step.
int samplesToRise (const DetectorSettings& settings, int maxSamples)
{
    std::vector<float> one ((size_t) maxSamples, 1.0f), full ((size_t) maxSamples), low ((size_t) maxSamples),
        high ((size_t) maxSamples);
    SidechainDetectorBank bank;
    bank.process (mainOnly (one, one), maxSamples, settings, full.data(), low.data(), high.data(), maxSamples);
    // A one-pole rise follows 1 - a^n with a = exp(-1 / (T × rate)), so it crosses 1 - 1/e at n =
    // T × rate: 10 ms at 32 kHz is 320 samples. The + 1 turns the index into a count. A detector
    // that never gets there returns maxSamples, so callers pass a length well beyond the time they
    // expect.
    for (int i = 0; i < maxSamples; ++i)
        if (full[(size_t) i] >= 1.0f - std::exp (-1.0f))
            return i + 1;
    return maxSamples;
}
} // namespace

//==============================================================================
TEST (SidechainFollower, ConstantHalfInputSettlesAtHalfInPeakAndRmsModes)
{
    constexpr double rate = 32000.0;   // the 20 kHz low-pass is off above 0.49 × rate
    constexpr int n = 32000;
    std::vector<float> half ((size_t) n, 0.5f), follower ((size_t) n), level ((size_t) n);

    // The RMS of a constant is the constant itself, so both modes must end at 0.5. The second of
    // input is 200 attack times of 5 ms, which leaves no visible remainder of the rise.
    for (const bool peak : { true, false })
    {
        SidechainFollowerSettings settings;
        settings.attackMs = 5.0f;
        settings.releaseMs = 50.0f;
        settings.peak = peak;
        settings.highPassHz = 20.0f;
        settings.lowPassHz = 20000.0f;

        SidechainFollower f;
        f.prepare (rate);
        // The first n is the number of samples to process and the last is the room in the output
        // buffers. The count is asserted first because back() means something only when the whole
        // block was written.
        const auto counts = f.process (mainOnly (half, half), n, settings, rate, follower.data(), level.data(), n);
        ASSERT_EQ (counts.follower, n);
        EXPECT_NEAR (follower.back(), 0.5f, 1.0e-5f) << (peak ? "peak" : "RMS");
        EXPECT_FLOAT_EQ (level.back(), 0.5f);
    }
}

TEST (SidechainFollower, ListensToTheSidechainOnlyWhenChosenAndPresent)
{
    constexpr int n = 4000;
    std::vector<float> mainSignal ((size_t) n, 0.25f), side ((size_t) n, 0.75f), follower ((size_t) n), level ((size_t) n);
    // The view has no sidechain yet, although the settings ask for it, so the first run must fall
    // back to the main input.
    SidechainInputView view = mainOnly (mainSignal, mainSignal);

    SidechainFollowerSettings settings;
    settings.peak = true;
    settings.source = 1.0f;
    settings.lowPassHz = 20000.0f;

    SidechainFollower f;
    f.prepare (32000.0);
    f.process (view, n, settings, 32000.0, follower.data(), level.data(), n);
    EXPECT_NEAR (follower.back(), 0.25f, 1.0e-4f) << "no sidechain: the main input";

    view.sideLeft = side.data();
    // One channel is enough: the right sidechain pointer stays unset and the level is still the
    // full 0.75, not half of it.
    view.sideChannels = 1;
    // Clears the envelope left at 0.25 by the first run, so the second starts from silence like
    // the first.
    f.reset();
    f.process (view, n, settings, 32000.0, follower.data(), level.data(), n);
    EXPECT_NEAR (follower.back(), 0.75f, 1.0e-4f);
    EXPECT_FLOAT_EQ (level.back(), 0.75f);
}

TEST (SidechainFollower, AbsentWithoutInputChannelsOrRoom)
{
    std::vector<float> out (64);
    SidechainFollower f;
    f.prepare (48000.0);
    const auto none = f.process (SidechainInputView {}, 64, {}, 48000.0, out.data(), out.data(), 64);
    EXPECT_EQ (none.follower, 0);
    EXPECT_EQ (none.level, 0);

    std::vector<float> x (64, 0.5f);
    // Room for 32 samples is less than the 64 asked for, and the block is refused as a whole
    // instead of being half written. With an input of 0.5 the envelope would have left 0 had even
    // part of it been processed.
    const auto shortBuffer = f.process (mainOnly (x, x), 64, {}, 48000.0, out.data(), out.data(), 32);
    EXPECT_EQ (shortBuffer.follower, 0);
    EXPECT_FLOAT_EQ (f.followerEnvelope, 0.0f) << "the state does not advance";
}

//==============================================================================
TEST (SidechainDetectors, ResponseModesScaleAndCapTheTimes)
{
    constexpr double rate = 32000.0;
    // Each mode multiplies the two times: mode 1 by 0.45 and 0.72, mode 2 by 1.8 and 1.45, mode 3
    // by 0.72 and 0.48, mode 4 by 1.25 and 1.8. The scaled results are then held within 0.1 to 100
    // ms for the attack and 10 to 1000 ms for the release.
    const struct Case { int mode; float attackMs, releaseMs, expectedAttackS, expectedReleaseS; } cases[] {
        { 0, 8.0f,   180.0f, 0.008f,   0.18f },
        { 1, 10.0f,  100.0f, 0.0045f,  0.072f },
        { 2, 80.0f,  900.0f, 0.1f,     1.0f },     // 144 ms and 1305 ms are capped
        { 3, 10.0f,  100.0f, 0.0072f,  0.048f },
        { 4, 10.0f,  100.0f, 0.0125f,  0.18f },
        { 1, 0.2f,   10.0f,  0.0001f,  0.01f },    // 0.09 ms and 7.2 ms are below their floors
    };
    for (const auto& c : cases)
    {
        const auto s = unfilteredSettings (c.attackMs, c.releaseMs, c.mode, rate);
        // The coefficients lie close to 1, so the tolerance has to be small to tell times apart.
        // At 1 s and 32 kHz the distance from 1 is about 3.1e-5, and 1e-6 still resolves the time
        // to roughly 3 %.
        EXPECT_NEAR (s.attackCoeff, std::exp (-1.0 / (c.expectedAttackS * rate)), 1.0e-6) << "mode " << c.mode;
        EXPECT_NEAR (s.releaseCoeff, std::exp (-1.0 / (c.expectedReleaseS * rate)), 1.0e-6) << "mode " << c.mode;
    }
}

TEST (SidechainDetectors, MeasuredAttackTimeFollowsTheResponseMode)
{
    constexpr double rate = 32000.0;
    const struct Case { int mode; float attackMs; double expectedMs; } cases[] {
        { 0, 10.0f, 10.0 }, { 1, 10.0f, 4.5 }, { 2, 80.0f, 100.0 }, { 4, 20.0f, 25.0 },
    };
    for (const auto& c : cases)
    {
        // 16000 samples are 500 ms, five times the longest expected rise, so a detector that never
        // rises fails clearly. The 0.1 ms tolerance is about three samples at this rate.
        const int samples = samplesToRise (unfilteredSettings (c.attackMs, 100.0f, c.mode, rate), 16000);
        EXPECT_NEAR (samples / rate * 1000.0, c.expectedMs, 0.1) << "mode " << c.mode;
    }
}

TEST (SidechainDetectors, SettingsAreClampedAndOrdered)
{
    auto v = defaultDetectorValues();
    // The edges are given in the wrong order on purpose. The low edge wins and the high one is
    // lifted just above it, from 200 to 510 Hz, so the pass band never turns inside out.
    v[DetectorSetting::lowHz] = 500.0f;
    v[DetectorSetting::highHz] = 200.0f;
    v[DetectorSetting::sourceFull] = 7.0f;
    v[DetectorSetting::sourceLow] = -2.0f;
    v[DetectorSetting::responseMode] = 2.5f;
    const auto s = DetectorSettings::fromValues (v, 44100.0);
    EXPECT_FLOAT_EQ (s.detectorHighHz, 510.0f);
    EXPECT_EQ (s.sourceFull, 5);
    EXPECT_EQ (s.sourceLow, 0);
    EXPECT_EQ (s.responseMode, 2) << "halves to even";

    // The rule decides what a fractional value becomes: 2.9 truncates to 2, and 2.5 rounds away
    // from zero to 3, whereas the response mode above takes 2.5 to 2.
    EXPECT_FLOAT_EQ (detectorPassValue (DetectorPassRule::truncate, 2.9f), 2.0f);
    EXPECT_FLOAT_EQ (detectorPassValue (DetectorPassRule::roundHalfAway, 2.5f), 3.0f);
    EXPECT_FLOAT_EQ (detectorPassValue (DetectorPassRule::flag, 0.6f), 1.0f);
}

TEST (SidechainDetectors, LowPassRunsBelowNinetyEightPercentOfNyquistOnly)
{
    // An alternating full-scale signal: only an active low-pass keeps the envelope well below 1.
    const struct Case { double rate; bool lowPassActive; } cases[] { { 44100.0, true }, { 32000.0, false } };
    for (const auto& c : cases)
    {
        constexpr int n = 8000;
        std::vector<float> x ((size_t) n), full ((size_t) n), low ((size_t) n), high ((size_t) n);
        // Changing sign on each sample puts the signal at the Nyquist frequency, where a low-pass
        // attenuates it strongly. Unfiltered, its magnitude is a steady 1, so the envelope reads
        // close to 1.
        for (int i = 0; i < n; ++i)
            x[(size_t) i] = (i % 2 == 0) ? 1.0f : -1.0f;
        auto v = defaultDetectorValues();
        v[DetectorSetting::highHz] = 20000.0f;
        v[DetectorSetting::attackMs] = 1.0f;
        SidechainDetectorBank bank;
        bank.process (mainOnly (x, x), n, DetectorSettings::fromValues (v, c.rate), full.data(), low.data(), high.data(), n);
        if (c.lowPassActive)
            EXPECT_LT (full.back(), 0.7f) << c.rate;
        else
            EXPECT_GT (full.back(), 0.99f) << c.rate;
    }
}

TEST (SidechainDetectors, HighPassIsOffAtTwentyHertz)
{
    constexpr int n = 32000;
    std::vector<float> dc ((size_t) n, 0.5f), full ((size_t) n), low ((size_t) n), high ((size_t) n);
    for (const float lowHz : { 20.0f, 100.0f })
    {
        auto v = defaultDetectorValues();
        v[DetectorSetting::lowHz] = lowHz;
        v[DetectorSetting::highHz] = 20000.0f;
        SidechainDetectorBank bank;
        bank.process (mainOnly (dc, dc), n, DetectorSettings::fromValues (v, 32000.0), full.data(), low.data(), high.data(), n);
        // The limit only separates the two loop values, 20 and 100 Hz, without comparing floats
        // for equality. At 20 Hz the DC must come through whole, which shows that the filter is
        // bypassed and not merely tuned low.
        if (lowHz <= 20.5f)
            EXPECT_NEAR (full.back(), 0.5f, 1.0e-4f);
        else
            EXPECT_LT (full.back(), 0.01f) << "DC is removed by an active high-pass";
    }
}

TEST (SidechainDetectors, SidechainSourcesReadTheMainInputWithoutASidechain)
{
    constexpr int n = 16000;
    std::vector<float> left ((size_t) n, 0.8f), right ((size_t) n, 0.2f), out ((size_t) n), low ((size_t) n), high ((size_t) n);
    // Left and right differ so that the result tells which channel was read: 0.8, 0.2, or their
    // mean (0.8 + 0.2) / 2 = 0.5. Types 3 to 5 choose the sidechain and, finding none, must give
    // the same three values as types 0 to 2.
    const struct Case { int type; float expected; } cases[] {
        { 0, 0.5f }, { 1, 0.8f }, { 2, 0.2f }, { 3, 0.5f }, { 4, 0.8f }, { 5, 0.2f },
    };
    for (const auto& c : cases)
    {
        auto v = defaultDetectorValues();
        v[DetectorSetting::sourceFull] = (float) c.type;
        v[DetectorSetting::highHz] = 20000.0f;
        SidechainDetectorBank bank;
        const auto signals = bank.process (mainOnly (left, right), n, DetectorSettings::fromValues (v, 32000.0),
                                           out.data(), low.data(), high.data(), n);
        ASSERT_EQ (signals.full.count, n);
        EXPECT_NEAR (out.back(), c.expected, 1.0e-4f) << "type " << c.type;
    }
}

TEST (SidechainDetectors, OutputStopsAtOneWhileTheEnvelopeKeepsTheTrueLevel)
{
    constexpr int n = 16000;
    std::vector<float> loud ((size_t) n, 3.0f), full ((size_t) n), low ((size_t) n), high ((size_t) n);
    SidechainDetectorBank bank;
    bank.process (mainOnly (loud, loud), n, unfilteredSettings (1.0f, 100.0f), full.data(), low.data(), high.data(), n);
    EXPECT_FLOAT_EQ (full.back(), 1.0f);
    // The limit applies to the output sample alone. Were the envelope limited too, a release after
    // a loud passage would start from 1 instead of 3 and end too early.
    EXPECT_NEAR (bank.detectorEnvelope[0], 3.0f, 1.0e-3f);
}

TEST (SidechainDetectors, BandsWithoutRoomAreHandedTheFullBand)
{
    constexpr int n = 256;
    std::vector<float> x ((size_t) n, 0.5f), full ((size_t) n);
    SidechainDetectorBank bank;
    // With null buffers the low and high results point into the full band's buffer, so their data
    // lives only as long as that buffer does, and readers can use all three results without
    // checking for null.
    const auto signals = bank.process (mainOnly (x, x), n, unfilteredSettings (1.0f, 100.0f), full.data(), nullptr, nullptr, n);
    EXPECT_EQ (signals.low.data, full.data());
    EXPECT_EQ (signals.high.count, n);
}

TEST (SidechainDetectors, DetectorSourceTypeFollowsModeAndEnable)
{
    auto v = defaultDetectorValues();
    v[DetectorSetting::sourceFull] = 1.0f;
    v[DetectorSetting::sourceLow] = 4.0f;
    auto s = DetectorSettings::fromValues (v, 48000.0);
    EXPECT_EQ (s.detectorSourceType (true, 1.0f), 1);
    v[DetectorSetting::mode] = 1.0f;
    s = DetectorSettings::fromValues (v, 48000.0);
    EXPECT_EQ (s.detectorSourceType (true, 1.0f), 4);
    // The settings are a snapshot of the values, so they are built again after each change. Mode 0
    // gives the full band's source and mode 1 the low band's. A disabled detector gives 3, and a
    // false or zero argument gives 0 whatever the settings say.
    v[DetectorSetting::enabled] = 0.0f;
    s = DetectorSettings::fromValues (v, 48000.0);
    EXPECT_EQ (s.detectorSourceType (true, 1.0f), 3);
    EXPECT_EQ (s.detectorSourceType (false, 1.0f), 0);
    EXPECT_EQ (s.detectorSourceType (true, 0.0f), 0);
}

// A band must come out as it would if the bank computed it alone, whichever sources the other
// bands listen to, block after block, with the sources changing between blocks.
TEST (SidechainDetectors, EachBandMatchesTheBandComputedAlone)
{
    constexpr int n = 96;
    struct Block
    {
        int full, low, high;
        float nanAt;   // a sample index that carries a NaN, or -1
    };
    // Equal sources are not enough for bands to share one calculation. In the fourth block low
    // listens to source 3 again, but its filters and envelope still carry what source 1 left there
    // in the third, so copying another band's output would be wrong.
    const Block blocks[] = {
        { 3, 3, 3, -1 }, { 3, 3, 3, -1 },
        { 3, 1, 3, -1 },   // low leaves: its state parts from the others
        { 3, 3, 3, -1 },   // and comes back with a state of its own
        { 2, 2, 5, -1 }, { 0, 2, 0, -1 },
        { 4, 4, 4, 17 }, { 4, 4, 4, -1 },
    };

    std::vector<float> left ((size_t) n), right ((size_t) n), side ((size_t) n);
    // The pointers are taken once, and each block refills the same vectors in place, so the view
    // stays valid as long as none of them is resized.
    SidechainInputView view = mainOnly (left, right);
    view.sideLeft = side.data();
    view.sideChannels = 1;

    auto v = defaultDetectorValues();
    // At 48 kHz both edges keep their filters running, so the filter memory of each band has to
    // match as well as its envelope.
    v[DetectorSetting::lowHz] = 80.0f;
    v[DetectorSetting::highHz] = 2000.0f;

    SidechainDetectorBank together;
    std::array<SidechainDetectorBank, 3> alone;
    std::array<std::vector<float>, 3> outTogether, outAlone;
    for (auto* set : { &outTogether, &outAlone })
        for (auto& out : *set)
            out.assign ((size_t) n, 0.0f);

    int sample = 0;
    for (const auto& block : blocks)
    {
        // The sample counter runs on across blocks, so the waves continue without a jump and a
        // difference at a block border comes from the bank, not from the input.
        for (int i = 0; i < n; ++i, ++sample)
        {
            left[(size_t) i] = std::sin (0.05f * (float) sample);
            right[(size_t) i] = 0.7f * std::sin (0.21f * (float) sample);
            side[(size_t) i] = (sample % 13) < 6 ? 0.9f : -0.4f;
        }
        if (block.nanAt >= 0)
            left[(size_t) block.nanAt] = std::numeric_limits<float>::quiet_NaN();

        v[DetectorSetting::sourceFull] = (float) block.full;
        v[DetectorSetting::sourceLow] = (float) block.low;
        v[DetectorSetting::sourceHigh] = (float) block.high;
        const auto s = DetectorSettings::fromValues (v, 48000.0);
        together.process (view, n, s, outTogether[0].data(), outTogether[1].data(), outTogether[2].data(), n);
        for (size_t k = 0; k < 3; ++k)
        {
            // Only band k gets a buffer; the other pointers stay null, so this bank has no other
            // band's output to share. Both banks get the same settings and input.
            std::array<float*, 3> outs {};
            outs[k] = outAlone[k].data();
            alone[k].process (view, n, s, outs[0], outs[1], outs[2], n);
            // The bytes are compared, not the values within a tolerance: sharing work between
            // bands must not change even the last bit.
            ASSERT_EQ (std::memcmp (outTogether[k].data(), outAlone[k].data(), sizeof (float) * (size_t) n), 0)
                << "band " << k << " at sample " << sample;
            // The envelope feeds the next block, so a state that has drifted is caught here even
            // when this block's output still agrees.
            EXPECT_EQ (std::memcmp (&together.detectorEnvelope[k], &alone[k].detectorEnvelope[k], sizeof (float)), 0);
        }
    }
}
