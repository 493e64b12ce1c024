#include "FilterTestSignals.h"

#include "engine/drive/DriveCurves.h"
#include "engine/drive/OverdriveStage.h"
#include "engine/filters/FilterDriveStage.h"
#include "support/AudioTestSignals.h"
#include "support/FloatBitsHash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

using filtertest::sine, filtertest::noise, filtertest::amplitudeAt, filtertest::toDb;

namespace
{
using tavo::test::rate;
}

TEST (DriveFilterDrive, ZeroDecibelsPassesTheInputExactly)
{
    for (int type = 0; type < numDriveCurves; ++type)
    {
        FilterDriveStage stage;
        stage.prepare (rate);
        for (float v : noise (2000, 0.9f))
        {
            const auto out = stage.process ({ v, -v }, 0.0f, type);
            ASSERT_EQ (out.left, v);
            ASSERT_EQ (out.right, -v);
        }
    }
}

TEST (DriveFilterDrive, FullDriveAddsColourAndFadesBackToExactPassThrough)
{
    FilterDriveStage stage;
    stage.prepare (rate);
    const auto in = sine (200.0, rate, 48000, 0.5f);
    std::vector<float> out (in.size());
    for (size_t i = 0; i < in.size(); ++i)
        out[i] = stage.process ({ in[i], in[i] }, i < 24000 ? 24.0f : 0.0f, 1).left;

    EXPECT_NEAR (stage.smoothedDrive(), 0.0f, 1.0e-6f);
    // Driven hard, the third harmonic appears.
    EXPECT_GT (amplitudeAt (out, 600.0, rate, 12000, 24000), 0.01);
    // At rest again the stage is exact.
    for (size_t i = 47000; i < in.size(); ++i)
        ASSERT_EQ (out[i], in[i]);
}

TEST (DriveFilterDrive, DcInTheInputPassesWhileDcOfTheCurveIsRemoved)
{
    FilterDriveStage stage;
    stage.prepare (rate);
    const auto in = sine (300.0, rate, 96000, 0.4f, 0.2f);
    double inMean = 0.0, outMean = 0.0;
    for (size_t i = 0; i < in.size(); ++i)
    {
        const float y = stage.process ({ in[i], in[i] }, 18.0f, 3).left;
        if (i >= 48000)
        {
            inMean += in[i];
            outMean += y;
        }
    }
    EXPECT_NEAR (outMean / 48000.0, inMean / 48000.0, 2.0e-3);
}

TEST (DriveFilterDrive, TypeChangeDuringAFadeWaitsForItsEnd)
{
    FilterDriveStage stage;
    stage.prepare (rate);
    stage.process ({ 0.1f, 0.1f }, 6.0f, 0);
    stage.process ({ 0.1f, 0.1f }, 6.0f, 4);
    ASSERT_TRUE (stage.isTypeFading());
    for (int i = 0; i < 10; ++i)
        stage.process ({ 0.1f, 0.1f }, 6.0f, 8);
    EXPECT_EQ (stage.playingType(), 4);
    for (int i = 0; i < 200; ++i)   // 3 ms at 48 kHz is 144 samples
        stage.process ({ 0.1f, 0.1f }, 6.0f, 8);
    EXPECT_EQ (stage.playingType(), 8);
}

TEST (DriveOverdrive, ZeroDecibelsIsBypassedAndTwentyFourWithHardClipLimitsAtOne)
{
    OverdriveStage stage;
    stage.prepare (rate);
    OverdriveSettings s;
    s.postDriveType = 2.0f;
    stage.beginBlock (s);
    for (float v : noise (1000, 0.9f))
    {
        ASSERT_EQ (stage.process ({ v, v }, 0.0f, true).left, v);
        ASSERT_EQ (stage.process ({ v, v }, 0.001f, true).left, v);
    }

    const auto in = sine (100.0, rate, 4800, 0.9f);
    double peak = 0.0;
    for (float v : in)
        peak = std::max (peak, (double) std::abs (stage.process ({ v, v }, 24.0f, true).left));
    EXPECT_EQ (peak, 1.0);
}

TEST (DriveOverdrive, DriveBandsBelowTheThresholdAddNothing)
{
    for (float amount : { 0.0f, 0.0005f })
    {
        OverdriveStage stage;
        stage.prepare (rate);
        OverdriveSettings s;
        s.lowBandAmountDb = s.highBandAmountDb = amount;
        stage.beginBlock (s);
        for (float v : noise (2000, 0.9f))
            ASSERT_EQ (stage.process ({ v, v }, 0.0f, true).left, v) << amount;
    }
}

TEST (DriveOverdrive, ARunOfSamplesMatchesTheSamplesOneByOne)
{
    // The gain crosses the threshold within runs; afterwards both bands switch on, so band states
    // a run left behind would show in the output.
    const struct Case { float lowDb, highDb; bool stereo; } cases[] {
        { 0.0f, 0.0f, true }, { 0.0f, 0.0f, false }, { 9.0f, 0.0f, true }, { 0.0f, 12.0f, false },
    };
    const auto left = noise (1500, 0.8f, 3);
    const auto right = noise (1500, 0.8f, 9);
    std::vector<float> gainDb (left.size());
    for (size_t i = 0; i < gainDb.size(); ++i)
        gainDb[i] = (i / 40) % 3 == 0 ? 0.0f : ((i / 40) % 3 == 1 ? 0.0005f : 6.0f + (float) (i % 7));

    for (const auto& c : cases)
    {
        OverdriveStage oneByOne, inRuns;
        OverdriveSettings s;
        s.postDriveType = 3.0f;
        s.lowBandAmountDb = c.lowDb;
        s.highBandAmountDb = c.highDb;
        for (auto* stage : { &oneByOne, &inRuns })
        {
            stage->prepare (rate);
            stage->beginBlock (s);
        }

        auto l = left, r = right;
        for (size_t first = 0; first < l.size(); first += 64)
            inRuns.processRun (l.data() + first, r.data() + first, gainDb.data() + first,
                               (int) std::min<size_t> (64, l.size() - first), c.stereo);
        for (size_t i = 0; i < left.size(); ++i)
        {
            const auto expected = oneByOne.process ({ left[i], right[i] }, gainDb[i], c.stereo);
            ASSERT_EQ (l[i], expected.left) << "sample " << i << ", case " << (&c - cases);
            ASSERT_EQ (r[i], expected.right) << "sample " << i << ", case " << (&c - cases);
        }

        s.lowBandAmountDb = s.highBandAmountDb = 12.0f;
        oneByOne.beginBlock (s);
        inRuns.beginBlock (s);
        for (size_t i = 0; i < 200; ++i)
        {
            const auto a = oneByOne.process ({ left[i], right[i] }, 0.0f, true);
            const auto b = inRuns.process ({ left[i], right[i] }, 0.0f, true);
            ASSERT_EQ (a.left, b.left) << "after the runs, sample " << i << ", case " << (&c - cases);
            ASSERT_EQ (a.right, b.right) << "after the runs, sample " << i << ", case " << (&c - cases);
        }
    }
}

TEST (DriveOverdrive, EachBandSaturatesItsOwnRegion)
{
    const struct Case { bool low; double bandHz, otherHz; } cases[] { { true, 60.0, 5000.0 }, { false, 5000.0, 60.0 } };
    for (const auto& c : cases)
    {
        OverdriveStage stage;
        stage.prepare (rate);
        OverdriveSettings s;
        s.postDriveType = 1.0f;
        (c.low ? s.lowBandAmountDb : s.highBandAmountDb) = 18.0f;
        stage.beginBlock (s);
        const auto a = sine (c.bandHz, rate, 48000, 0.1f);
        const auto b = sine (c.otherHz, rate, 48000, 0.1f);
        std::vector<float> out (a.size());
        for (size_t i = 0; i < a.size(); ++i)
            out[i] = stage.process ({ a[i] + b[i], a[i] + b[i] }, 0.0f, true).left;
        // The band's own tone rises by the band's drive while the other stays near its level.
        EXPECT_GT (toDb (amplitudeAt (out, c.bandHz, rate, 24000, 48000) / 0.1), 6.0) << c.bandHz;
        EXPECT_LT (std::abs (toDb (amplitudeAt (out, c.otherHz, rate, 24000, 48000) / 0.1)), 2.0) << c.otherHz;
    }
}

// Settings handed over every sample, as a route moving them does: each curve with both bands on,
// the band amounts and corners moving, repeating and returning to earlier values, -0, NaN and
// out of range among them, and the drive level stepping through the same. A curve played by the wrong
// shaper, or a gain or corner kept from other settings, changes the bits.
TEST (DriveOverdrive, OutputBitsArePinnedAcrossCurvesAndSettingsHandedOverEverySample)
{
    const float amountsDb[] { 6.0f, 6.0f, 12.5f, -0.0f, 0.0f, 6.0f, 30.0f, 0.0005f, 12.5f, 24.0f };
    const float cornersHz[] { 120.0f, 120.0f, 90.0f, 1.0e6f, -0.0f, 120.0f, 2500.0f, std::numeric_limits<float>::quiet_NaN(), 400.0f, 90.0f };
    const float drivesDb[] { 6.0f, 6.0f, 0.0f, 18.0f, 6.0f, 40.0f, -0.0f, 24.0f, 0.002f, 6.0f, 6.0f };
    const auto left = noise (900, 0.9f, 21);
    const auto right = noise (900, 0.9f, 22);

    std::uint64_t hash = tavo::test::fnvOffsetBasis;
    for (const float type : { 0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 11.0f })
        for (const bool stereo : { true, false })
        {
            OverdriveStage stage;
            stage.prepare (rate);
            OverdriveSettings s;
            s.postDriveType = type;
            for (size_t i = 0; i < left.size(); ++i)
            {
                const size_t step = i / 7;
                s.lowBandAmountDb = amountsDb[step % std::size (amountsDb)];
                s.highBandAmountDb = amountsDb[(step + 3) % std::size (amountsDb)];
                s.lowBandFreqHz = cornersHz[(step / 2) % std::size (cornersHz)];
                s.highBandFreqHz = 20.0f * cornersHz[(step + 5) % std::size (cornersHz)];
                stage.beginBlock (s);
                const auto out = stage.process ({ left[i], right[i] }, drivesDb[(i / 5) % std::size (drivesDb)], stereo);
                hash = tavo::test::mixFloatBits (hash, out.left);
                hash = tavo::test::mixFloatBits (hash, out.right);
            }
        }
    EXPECT_EQ (hash, 0xb36e2c8fcccdc04aULL) << std::hex << " 0x" << hash;
}

// The overdrive in lanes against its scalar steps: every curve with no band, the low band, the high
// band and both, mono and stereo, the drive moving across the threshold and past its top, in runs
// (no band on takes the run path, a band on the per-sample one); the input reaches loud peaks and
// ends in denormals, infinities and a NaN. Each output must match bit for bit; a state left
// different would show in the samples after it.
TEST (DriveOverdrive, LanesGiveTheScalarStepsBitForBit)
{
    const struct Bands { float lowDb, highDb; } bandCases[] { { 0.0f, 0.0f }, { 11.0f, 0.0f }, { 0.0f, 17.0f }, { 9.0f, 21.0f } };
    auto left = noise (1400, 1.6f, 41);
    auto right = noise (1400, 1.6f, 42);
    for (size_t i = 300; i < 340; ++i)
        left[i] *= 30.0f, right[i] *= 12.0f;
    const float specials[] { 1.0e-41f, -1.0e-41f, 0.0f, -0.0f, 1.0e30f, -1.0e30f, INFINITY, -INFINITY,
                             std::numeric_limits<float>::quiet_NaN(), 0.5f };
    for (size_t i = 0; i < std::size (specials); ++i)
    {
        left[left.size() - std::size (specials) + i] = specials[i];
        right[right.size() - 2 * std::size (specials) + i] = specials[std::size (specials) - 1 - i];
    }
    std::vector<float> gainDb (left.size());
    for (size_t i = 0; i < gainDb.size(); ++i)
        gainDb[i] = (i / 90) % 4 == 1 ? ((i / 3) % 2 == 0 ? 0.0005f : 0.0f) : 30.0f * (float) std::sin ((double) i * 0.004) + 4.0f;

    for (int type = 0; type < numDriveCurves; ++type)
        for (const auto& bands : bandCases)
            for (const bool stereo : { true, false })
            {
                OverdriveSettings s;
                s.postDriveType = (float) type;
                s.lowBandAmountDb = bands.lowDb;
                s.highBandAmountDb = bands.highDb;
                s.lowBandFreqHz = 180.0f;
                s.highBandFreqHz = 2200.0f;
                OverdriveStage scalar, lanes;
                for (const bool inLanes : { false, true })
                {
                    allowOverdriveLanesForTesting (inLanes);
                    auto& stage = inLanes ? lanes : scalar;
                    stage.prepare (rate);
                    stage.beginBlock (s);
                }
                allowOverdriveLanesForTesting (true);

                auto scalarLeft = left, scalarRight = right, lanesLeft = left, lanesRight = right;
                for (size_t first = 0; first < left.size(); first += 37)
                {
                    const int n = (int) std::min<size_t> (37, left.size() - first);
                    scalar.processRun (scalarLeft.data() + first, scalarRight.data() + first, gainDb.data() + first, n, stereo);
                    lanes.processRun (lanesLeft.data() + first, lanesRight.data() + first, gainDb.data() + first, n, stereo);
                }
                // Every value keeps its bits; a NaN's sign and payload follow the compiler's operand
                // order, which differs between builds, so any NaN matches any NaN.
                const auto same = [] (float a, float b)
                {
                    return std::bit_cast<uint32_t> (a) == std::bit_cast<uint32_t> (b) || (std::isnan (a) && std::isnan (b));
                };
                for (size_t i = 0; i < left.size(); ++i)
                {
                    ASSERT_TRUE (same (lanesLeft[i], scalarLeft[i]))
                        << lanesLeft[i] << " against " << scalarLeft[i] << ": left, sample " << i << ", curve " << type
                        << ", bands " << bands.lowDb << "/" << bands.highDb << (stereo ? ", stereo" : ", mono");
                    ASSERT_TRUE (same (lanesRight[i], scalarRight[i]))
                        << lanesRight[i] << " against " << scalarRight[i] << ": right, sample " << i << ", curve " << type
                        << ", bands " << bands.lowDb << "/" << bands.highDb << (stereo ? ", stereo" : ", mono");
                }
            }
}

// A stage handed settings it took before keeps what they gave; each control alone moving, or the
// rate changing under the same settings, must still be heard: the stage plays as a fresh one given
// only the new settings at the new rate.
TEST (DriveOverdrive, EachSettingAndTheRateAloneChangeWhatRepeatedSettingsKeep)
{
    const OverdriveSettings before { 3.0f, 9.0f, 150.0f, 9.0f, 2500.0f };
    const struct Case { const char* name; float OverdriveSettings::* field; float value; bool rateMoves; } cases[] {
        { "curve", &OverdriveSettings::postDriveType, 6.0f, false },
        { "low amount", &OverdriveSettings::lowBandAmountDb, 15.0f, false },
        { "low corner", &OverdriveSettings::lowBandFreqHz, 60.0f, false },
        { "high amount", &OverdriveSettings::highBandAmountDb, 15.0f, false },
        { "high corner", &OverdriveSettings::highBandFreqHz, 6000.0f, false },
        { "nothing", &OverdriveSettings::lowBandAmountDb, 9.0f, false },
        { "rate", &OverdriveSettings::lowBandFreqHz, 150.0f, true },
    };
    const auto left = noise (600, 0.8f, 31);
    const auto right = noise (600, 0.8f, 32);
    for (const auto& c : cases)
    {
        OverdriveSettings after = before;
        after.*c.field = c.value;

        OverdriveStage moved, fresh;
        moved.prepare (rate);
        moved.beginBlock (before);
        moved.beginBlock (before);
        const double newRate = c.rateMoves ? 4.0 * rate : rate;
        if (c.rateMoves)
            moved.prepare (newRate);
        moved.beginBlock (after);
        moved.beginBlock (after);
        fresh.prepare (newRate);
        fresh.beginBlock (after);
        for (size_t i = 0; i < left.size(); ++i)
        {
            const auto a = moved.process ({ left[i], right[i] }, 6.0f, true);
            const auto b = fresh.process ({ left[i], right[i] }, 6.0f, true);
            ASSERT_EQ (std::bit_cast<std::uint32_t> (a.left), std::bit_cast<std::uint32_t> (b.left)) << c.name << ", sample " << i;
            ASSERT_EQ (std::bit_cast<std::uint32_t> (a.right), std::bit_cast<std::uint32_t> (b.right)) << c.name << ", sample " << i;
        }
    }
}

TEST (DriveFilterDrive, ASettledStagePlaysAsOneRunLongAtItsSettings)
{
    const auto in = sine (300.0, rate, 256, 0.7f);
    for (int type = 0; type < numDriveCurves; ++type)
        for (const float driveDb : { 12.0f, 0.3f, 24.0f })
        {
            // Run long on silence, after another type and drive.
            FilterDriveStage longRun;
            longRun.prepare (rate);
            longRun.process ({}, 3.0f, (type + 1) % numDriveCurves);
            for (int i = 0; i < 96000; ++i)
                longRun.process ({}, driveDb, type);

            FilterDriveStage settled;
            settled.prepare (rate);
            settled.process ({}, 3.0f, (type + 1) % numDriveCurves);
            settled.settle (driveDb, type);
            EXPECT_FALSE (settled.isTypeFading());
            EXPECT_EQ (settled.playingType(), type);
            EXPECT_EQ (settled.smoothedDrive(), driveDb);

            for (size_t i = 0; i < in.size(); ++i)
            {
                const auto a = longRun.process ({ in[i], -in[i] }, driveDb, type);
                const auto b = settled.process ({ in[i], -in[i] }, driveDb, type);
                // Equal up to the last bits the long run's smoothing leaves in the drive.
                ASSERT_NEAR (b.left, a.left, 1.0e-5f) << "type " << type << " drive " << driveDb << " sample " << i;
                ASSERT_NEAR (b.right, a.right, 1.0e-5f) << "type " << type << " drive " << driveDb << " sample " << i;
            }
        }
}

// The stage's exact output bits over drives, curves, fades and the awkward inputs (NaN, infinities,
// signed zeros, denormals, values past the curve's knees), pinned from a straightforward
// per-channel implementation, so a faster path must give the same bits.
TEST (DriveFilterDrive, OutputBitsArePinnedAcrossDrivesCurvesAndSpecialInputs)
{
    struct Segment
    {
        float driveDb;
        int32_t type;
    };
    constexpr Segment segments[] = {
        { 0.0f, 0 }, { 6.0f, 0 }, { 24.0f, 0 }, { 0.2f, 0 }, { 0.0f, 3 }, { 12.0f, 3 }, { 12.0f, 0 },
        { std::numeric_limits<float>::quiet_NaN(), 0 }, { -5.0f, 0 }, { 30.0f, 7 }, { 30.0f, 0 }, { 0.0f, 0 },
        { std::numeric_limits<float>::infinity(), 0 }, { -0.0f, 0 }, { 1.0e-30f, 0 }, { 0.0f, 0 },
    };
    const float specials[] = {
        std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(), -0.0f, 0.0f, 1.0f, -1.0f, 1.0e-40f, -1.0e-40f, 3.0f, -3.0f,
        std::numeric_limits<float>::max(), 0.999999f, -1.000001f,
    };

    FilterDriveStage stage;
    stage.prepare (96000.0);
    std::uint64_t hash = tavo::test::fnvOffsetBasis;
    const auto mix = [&hash] (float v) { hash = tavo::test::mixFloatBits (hash, v); };

    std::uint32_t seed = 12345u;
    int sample = 0;
    for (const auto& segment : segments)
    {
        for (int i = 0; i < 700; ++i, ++sample)
        {
            seed = seed * 1664525u + 1013904223u;
            const float noiseValue = (float) (seed >> 8) / 8388608.0f - 1.0f;
            float left = 0.8f * std::sin (0.013f * (float) sample) + 0.3f * noiseValue;
            float right = 1.6f * noiseValue;
            if (i % 50 == 7)
                left = specials[(size_t) (sample / 50) % std::size (specials)];
            if (i % 70 == 11)
                right = specials[(size_t) (sample / 70 + 3) % std::size (specials)];
            const auto out = stage.process ({ left, right }, segment.driveDb, segment.type);
            mix (out.left);
            mix (out.right);
        }
    }
    EXPECT_EQ (hash, 3190862048503726957ULL);
}

// Fades from every curve to every other at a steady drive, with a loud signal: the colour fading out
// must be the old curve's and the one fading in the new curve's, on both channels. Pinned from a
// straightforward per-channel implementation, so a faster path must give the same bits.
TEST (DriveFilterDrive, OutputBitsArePinnedAcrossFadesBetweenEveryPairOfCurves)
{
    std::vector<int32_t> types;
    for (int32_t from = 0; from < numDriveCurves; ++from)
        for (int32_t to = 0; to < numDriveCurves; ++to)
            if (to != from)
                types.insert (types.end(), { from, to });
    const auto left = noise (240, 2.0f, 61);
    const auto right = noise (240, 0.7f, 62);

    FilterDriveStage stage;
    stage.prepare (rate);
    std::uint64_t hash = tavo::test::fnvOffsetBasis;
    for (size_t segment = 0; segment < types.size(); ++segment)
        for (size_t i = 0; i < left.size(); ++i)
        {
            const auto out = stage.process ({ left[i], right[i] }, segment % 3 == 0 ? 15.0f : 22.0f, types[segment]);
            hash = tavo::test::mixFloatBits (hash, out.left);
            hash = tavo::test::mixFloatBits (hash, out.right);
        }
    EXPECT_EQ (hash, 0x2985e9caa30f51d3ULL) << std::hex << " 0x" << hash;
}

// A caller that renders a run ahead while the drive rests and keeps it up to the first sample that
// asks for drive hears the bits of one sample after another, and leaves the stage where they do:
// a kept state from the wrong sample, or a rest path that differs from the run's, shows here.
TEST (DriveFilterDrive, ARestingRunKeptUpToTheFirstDrivenSampleMatchesTheSamplesOneByOne)
{
    const struct Case { int runLength, firstDriven; float driveDb; } cases[] {
        { 64, 64, 6.0f }, { 64, 0, 6.0f }, { 64, 1, 0.3f }, { 64, 17, 24.0f }, { 64, 63, 12.0f },
        { 37, 37, 3.0f }, { 37, 36, std::numeric_limits<float>::infinity() }, { 1, 1, 0.0f }, { 3, 2, 9.0f },
    };
    const float specials[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -0.0f,
                               1.0e-40f, -3.0f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::infinity() };
    auto left = noise (6000, 0.9f, 5), right = noise (6000, 1.4f, 11);
    for (size_t i = 0; i < left.size(); i += 9)
        (i % 2 == 0 ? left : right)[i] = specials[(i / 9) % std::size (specials)];

    const auto sameBits = [] (StereoSample a, StereoSample b)
    { return std::bit_cast<uint32_t> (a.left) == std::bit_cast<uint32_t> (b.left) && std::bit_cast<uint32_t> (a.right) == std::bit_cast<uint32_t> (b.right); };

    for (const auto& c : cases)
    {
        const auto where = [&c] (size_t i) { return "case " + std::to_string (c.firstDriven) + "/" + std::to_string (c.runLength) + ", sample " + std::to_string (i); };
        FilterDriveStage oneByOne, ahead;
        size_t i = 0;
        const auto both = [&] (float driveDb, size_t count)
        {
            for (const size_t end = i + count; i < end; ++i)
            {
                const StereoSample in { left[i], right[i] };
                ASSERT_TRUE (sameBits (oneByOne.process (in, driveDb, 0), ahead.process (in, driveDb, 0))) << where (i);
            }
        };
        for (auto* stage : { &oneByOne, &ahead })
            stage->prepare (rate);
        // Drive, then long enough at 0 dB to come to rest with the blocker's memory still moving.
        both (6.0f, 300);
        both (0.0f, 2700);
        ASSERT_TRUE (ahead.restsWith (0)) << where (i);

        FilterDriveStage::RestingRun run;
        ahead.renderRestingRun (left.data() + i, right.data() + i, c.runLength, run);
        bool resting = true;
        for (int k = 0; k < c.runLength; ++k, ++i)
        {
            // The samples before the driven one alternate the signed zeros.
            const float driveDb = k >= c.firstDriven ? c.driveDb : (k % 2 == 0 ? 0.0f : -0.0f);
            const StereoSample in { left[i], right[i] };
            StereoSample heard;
            if (resting && FilterDriveStage::asksNoDrive (driveDb))
                heard = run.at (k);
            else
            {
                if (resting)
                    ahead.keepRestingRun (run, k);
                resting = false;
                heard = ahead.process (in, driveDb, 0);
            }
            ASSERT_TRUE (sameBits (oneByOne.process (in, driveDb, 0), heard)) << where (i);
        }
        if (resting)
            ahead.keepRestingRun (run, c.runLength);

        // Whatever the run left behind plays on: at rest, then driven.
        both (0.0f, 1500);
        both (9.0f, 500);
    }
}
