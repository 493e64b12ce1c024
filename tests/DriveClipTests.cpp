/*
 * Checks the drive's clipping at two levels: a filter that splits the signal into up to three
 * bands and shapes each, and the stage that adds a final clip under a ceiling. Some tests feed
 * sines or noise and check levels or exact values. Others run two instances side by side and
 * compare output bits: single channels against stereo, stereo against runs of samples, a stage in
 * use against a new one. The band filters carry state from sample to sample, so both instances
 * must get the same samples and settings in the same order. The last test folds a large set of
 * outputs into one pinned hash.
 */
#include "FilterTestSignals.h"

#include "engine/drive/BandSplitLanes.h"
#include "engine/drive/ClipStage.h"
#include "engine/drive/DriveCurves.h"
#include "support/AudioTestSignals.h"
#include "support/FloatBitsHash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

using filtertest::sine, filtertest::noise, filtertest::amplitudeAt;

namespace
{
using tavo::test::rate;

// Prepared before the settings are given, because the band edges are limited by the sample rate.
BandSplitFilter preparedBands (const BandSplitFilter::Settings& s = {})
{
    BandSplitFilter f;
    f.prepare (rate, 512, 2);
    f.setParameters (s);
    return f;
}

// Takes the edges and amount first and the switches last, so most calls can leave the switches
// out; the struct itself begins with the switches.
ClipBandSettings band (float low, float high, float amount, bool enable = true, bool solo = false)
{
    return { enable, solo, low, high, amount };
}
} // namespace

// Compared exactly, without a tolerance: splitting the signal and adding it up again would already
// show as rounding. The noise level of 4 stays well below the limit of 32 that applies to the
// input even without shaping.
TEST (DriveClipBands, AllBandsOffIsAnIdentity)
{
    BandSplitFilter::Settings s { band (100, 400, 24, false), band (400, 2000, 12, false), band (2000, 9000, 6, false) };
    auto f = preparedBands (s);
    for (float v : noise (4800, 4.0f))
    {
        ASSERT_EQ (f.processSample (0, 0, v), v);
        ASSERT_EQ (f.processSample (1, 0, -v), -v);
    }
}

TEST (DriveClipBands, BandWithZeroAmountChangesNothing)
{
    // Unlike the test above, the band is enabled here, so it is the zero amount alone that must
    // keep the samples exact.
    auto f = preparedBands ({ band (100, 4000, 0.0f), {}, {} });
    for (float v : noise (4800))
        ASSERT_EQ (f.processSample (0, 2, v), v);
}

TEST (DriveClipBands, OutOfRangeInputIsLimitedAndNonFiniteBecomesZero)
{
    auto f = preparedBands();
    EXPECT_EQ (f.processSample (0, 0, 40.0f), 32.0f);
    EXPECT_EQ (f.processSample (0, 0, std::nanf ("")), 0.0f);
    // Infinity is treated like NaN and gives 0; it is not limited to 32 as a large finite value
    // is.
    EXPECT_EQ (f.processSample (1, 0, INFINITY), 0.0f);
    // Still healthy afterwards.
    EXPECT_EQ (f.processSample (0, 0, 0.25f), 0.25f);
}

TEST (DriveClipBands, EdgesAreClampedToTheAudioRange)
{
    // Edges are held between 20 Hz and 0.45 times the sample rate, at least 10 Hz apart. At 44100
    // Hz the top is 19845, below the 20000 asked for. At 48000 Hz it is 21600, so 30000 to 31000
    // becomes 21590 to 21600, and 5 to 8 becomes 20 to 30.
    const struct Case { double rate; ClipBandSettings in; float low, high; } cases[] {
        { 44100.0, band (20, 20000, 6), 20.0f, 19845.0f },
        { 48000.0, band (30000, 31000, 6), 21590.0f, 21600.0f },
        { 48000.0, band (5, 8, 6), 20.0f, 30.0f },
    };
    for (const auto& c : cases)
    {
        BandSplitFilter f;
        f.prepare (c.rate, 512, 2);
        f.setParameters ({ c.in, {}, {} });
        EXPECT_FLOAT_EQ (f.settings()[0].lowHz, c.low);
        EXPECT_FLOAT_EQ (f.settings()[0].highHz, c.high);
    }
}

TEST (DriveClipBands, SoloHearsOnlyTheSoloedBandAndIgnoresDisabledOnes)
{
    auto soloed = preparedBands ({ band (500, 2000, 6, true, true), band (4000, 8000, 6), {} });
    const auto in = sine (100.0, rate, 9600, 0.3f);
    const auto mid = sine (1000.0, rate, 9600, 0.3f);
    std::vector<float> out (in.size());
    for (size_t i = 0; i < in.size(); ++i)
        out[i] = soloed.processSample (0, 0, in[i] + mid[i]);
    // Only the second half is measured, which leaves out the filters' settling at the start. The
    // 100 Hz tone must drop to under a tenth of its 0.3, while the 1000 Hz tone inside the soloed
    // band keeps more than two thirds.
    EXPECT_LT (amplitudeAt (out, 100.0, rate, 4800, 9600), 0.03);
    EXPECT_GT (amplitudeAt (out, 1000.0, rate, 4800, 9600), 0.2);
    EXPECT_TRUE (soloed.hasSolo());

    // A solo flag on a band that is switched off must not count, or the output would be reduced to
    // a band that isn't in use.
    auto disabledSolo = preparedBands ({ band (500, 2000, 6, false, true), {}, {} });
    EXPECT_FALSE (disabledSolo.hasSolo());
}

// Both channels stepped together give, bit for bit, what one channel after the other gives,
// including the samples that are not finite and the overflow that resets every band filter.
TEST (DriveClipBands, BothChannelsAtOnceMatchOneChannelAtATime)
{
    // Without a solo the overflow reaches the output, resetting every band filter.
    const struct Case { BandSplitFilter::Settings bands; bool overflowResets; } cases[] {
        { {}, true },
        { { band (100, 400, 24), band (400, 2000, 12), band (2000, 9000, 6) }, true },
        { { band (500, 2000, 6, true, true), band (4000, 8000, 6), band (100, 300, 18, true, true) }, false },
        { { band (500, 2000, 0, true, true), band (4000, 8000, 0), band (100, 300, 0, true, true) }, false },
        { { band (100, 400, 24, false), band (20, 20000, 0), band (2000, 9000, 0) }, true },
    };
    // The two channels get different noise and their bad samples at different places, so a stereo
    // step that mixes up its channels or lets one disturb the other shows up.
    auto left = noise (4800, 2.0f, 3);
    auto right = noise (4800, 2.0f, 11);
    left[100] = std::nanf ("");
    right[200] = INFINITY;
    // 3.0e38 is still finite but close to the largest float, so arithmetic on it can overflow,
    // which the NaN and infinity above don't test.
    for (size_t i = 1000; i < 1004; ++i)
        left[i] = 3.0e38f;
    for (size_t i = 2000; i < 2004; ++i)
        right[i] = -3.0e38f;
    left[3000] = right[3000] = 0.0f;
    right[3001] = -0.0f;

    for (const auto& c : cases)
        for (const int32_t curve : { 0, 5, 7 })
        {
            auto oneByOne = preparedBands (c.bands);
            auto together = preparedBands (c.bands);
            int resets = 0;
            for (size_t i = 0; i < left.size(); ++i)
            {
                // The reference alternates channels at every sample, so a reset falls at the same
                // point in both streams as it does in the stereo call.
                const float expectedLeft = oneByOne.processSample (0, curve, left[i]);
                const float expectedRight = oneByOne.processSample (1, curve, right[i]);
                // A huge finite input that comes out as exactly 0 marks a reset. The count guards
                // the test itself: without it, matching outputs could mean that the overflow path
                // was never entered.
                resets += std::isfinite (left[i]) && std::abs (left[i]) > 1.0e30f && expectedLeft == 0.0f;
                resets += std::isfinite (right[i]) && std::abs (right[i]) > 1.0e30f && expectedRight == 0.0f;
                float l = left[i], r = right[i];
                together.processStereo (curve, l, r);
                // Bits are compared because == takes 0.0 and -0.0 for equal and never finds a NaN
                // equal to itself.
                ASSERT_EQ (std::bit_cast<uint32_t> (l), std::bit_cast<uint32_t> (expectedLeft)) << "sample " << i << ", curve " << curve;
                ASSERT_EQ (std::bit_cast<uint32_t> (r), std::bit_cast<uint32_t> (expectedRight)) << "sample " << i << ", curve " << curve;
            }
            if (c.overflowResets)
                EXPECT_GE (resets, 2) << "the overflow never reached the reset, curve " << curve;
        }
}

TEST (DriveClipBands, ARunOfSamplesMatchesTheSamplesOneByOne)
{
    // Runs of several lengths over samples that overflow, are not finite or are signed zeros;
    // without shaping, with a solo and no shaping, and with shaping.
    const BandSplitFilter::Settings cases[] {
        {},
        { band (100, 400, 0), band (400, 2000, 0, false), band (2000, 9000, 0) },
        { band (500, 2000, 0, true, true), band (4000, 8000, 0), band (100, 300, 0, true, true) },
        { band (100, 400, 24), band (400, 2000, 12), band (2000, 9000, 6) },
    };
    auto left = noise (4800, 2.0f, 5);
    auto right = noise (4800, 2.0f, 13);
    // These places fall inside a run, not at its start: with runs of 64, sample 100 is number 36
    // of its run and sample 163 number 35; with runs of 7 both are number 2, counting from 0.
    left[100] = std::nanf ("");
    right[163] = INFINITY;
    for (size_t i = 1000; i < 1004; ++i)
        left[i] = 3.0e38f;
    for (size_t i = 2000; i < 2004; ++i)
        right[i] = -3.0e38f;
    left[3000] = right[3000] = -0.0f;
    right[3001] = -0.0f;

    // Runs step eight lanes at once where the processor can, four otherwise: both ways are checked.
    for (const bool eightLanes : { true, false })
    for (const auto& bands : cases)
        for (const int runLength : { 64, 7, 1 })
        {
            auto oneByOne = preparedBands (bands);
            // The switch is not tied to an instance, so it is put back as soon as inRuns has been
            // prepared. The lane count therefore has to be chosen during preparation, not when a
            // run is processed.
            allowEightLaneBandSplitsForTesting (eightLanes);
            auto inRuns = preparedBands (bands);
            allowEightLaneBandSplitsForTesting (true);
            auto l = left, r = right;
            // The last run may be shorter: 4800 samples make 75 full runs of 64, but 685 runs of 7
            // and a rest of 5, which must not read past the end.
            for (size_t first = 0; first < l.size(); first += (size_t) runLength)
                inRuns.processStereoRun (0, l.data() + first, r.data() + first,
                                         (int) std::min ((size_t) runLength, l.size() - first));
            for (size_t i = 0; i < left.size(); ++i)
            {
                // The runs overwrote their copies in place, so the reference starts again from the
                // untouched input.
                float expectedLeft = left[i], expectedRight = right[i];
                oneByOne.processStereo (0, expectedLeft, expectedRight);
                ASSERT_EQ (std::bit_cast<uint32_t> (l[i]), std::bit_cast<uint32_t> (expectedLeft)) << "sample " << i << ", run " << runLength << (eightLanes ? ", eight lanes" : ", four lanes");
                ASSERT_EQ (std::bit_cast<uint32_t> (r[i]), std::bit_cast<uint32_t> (expectedRight)) << "sample " << i << ", run " << runLength << (eightLanes ? ", eight lanes" : ", four lanes");
            }

            // A run that passes its samples unchanged must still leave the band filters where the
            // samples one by one leave them: shaping bands hear those states next.
            const BandSplitFilter::Settings shaping { band (100, 400, 24), band (400, 2000, 12), band (2000, 9000, 6) };
            // The new settings go to the same two instances, not to fresh ones, since the states
            // built up over the 4800 samples are what is being compared.
            oneByOne.setParameters (shaping);
            inRuns.setParameters (shaping);
            // The replayed stretch again holds the NaN at 100 and the infinity at 163, so recovery
            // from them is compared with shaping active too.
            for (size_t i = 0; i < 300; ++i)
            {
                float expectedLeft = left[i], expectedRight = right[i], heardLeft = left[i], heardRight = right[i];
                oneByOne.processStereo (0, expectedLeft, expectedRight);
                inRuns.processStereo (0, heardLeft, heardRight);
                ASSERT_EQ (std::bit_cast<uint32_t> (heardLeft), std::bit_cast<uint32_t> (expectedLeft)) << "shaped after the runs, sample " << i << ", run " << runLength << (eightLanes ? ", eight lanes" : ", four lanes");
                ASSERT_EQ (std::bit_cast<uint32_t> (heardRight), std::bit_cast<uint32_t> (expectedRight)) << "shaped after the runs, sample " << i << ", run " << runLength << (eightLanes ? ", eight lanes" : ", four lanes");
            }
        }
}

TEST (DriveFinalClip, SoftClipValuesAndCeilingBound)
{
    ClipStage stage;
    stage.prepare (rate, 512, 2);
    ClipSettings s;
    s.enable = true;
    stage.beginBlock (s);
    // At 0 dB of drive, 0.5 gives 1.5 * 0.5 - 0.5 * 0.125 = 0.6875, and 2.0 is past the knee and
    // is held at 1.
    EXPECT_FLOAT_EQ (stage.process ({ 0.5f, 2.0f }, 0.0f, true).left, 0.6875f);
    EXPECT_FLOAT_EQ (stage.process ({ 0.5f, 2.0f }, 0.0f, true).right, 1.0f);

    for (int type = 0; type < 5; ++type)
    {
        ClipStage loud;
        loud.prepare (rate, 512, 2);
        ClipSettings c;
        c.enable = true;
        c.ceilingDb = -24.0f;
        c.clipType = (float) type;
        loud.beginBlock (c);
        double peak = 0.0;
        for (float v : sine (80.0, rate, 4800, 3.0f))
            peak = std::max (peak, (double) std::abs (loud.process ({ v, -v }, 24.0f, true).left));
        // -24 dB is a factor of about 0.0631. The sine of 3.0 with 24 dB of drive is far above it,
        // so every clip type must reach the ceiling without passing it; the lower bound catches
        // one that turns the signal down too far.
        EXPECT_LE (peak, 0.0631) << "clip type " << type;
        EXPECT_GT (peak, 0.06) << "clip type " << type;
    }
}

TEST (DriveFinalClip, SwitchedOffPassesAndSoloSkipsTheFinalClip)
{
    ClipStage off;
    off.prepare (rate, 512, 2);
    ClipSettings s;
    // A shaping band and 24 dB of drive are set on purpose: with the stage's own switch off,
    // neither may touch the signal.
    s.bands[0] = band (100, 1000, 12);
    off.beginBlock (s);
    for (float v : noise (2000, 3.0f))
        ASSERT_EQ (off.process ({ v, v }, 24.0f, true).left, v);

    ClipStage solo;
    solo.prepare (rate, 512, 2);
    s.enable = true;
    s.ceilingDb = -24.0f;
    // The soloed band covers nearly the whole range and has no amount of its own, so a sine of 0.5
    // passes almost unchanged. A final clip at -24 dB would hold it near 0.063.
    s.bands[0] = band (20, 20000, 0.0f, true, true);
    solo.beginBlock (s);
    double peak = 0.0;
    for (float v : sine (1000.0, rate, 4800, 0.5f))
        peak = std::max (peak, (double) std::abs (solo.process ({ v, v }, 0.0f, true).left));
    EXPECT_GT (peak, 0.4);   // not held under the -24 dB ceiling
}

TEST (DriveFinalClip, DriveFollowsEveryChangeOfItsGain)
{
    // The gain in dB as a glide or a route hands it over: repeats, small steps, both zeros, the
    // muting floor and values that are not numbers. Each sample must match a stage that has seen
    // only that sample.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each neighbour pair tests a way a remembered gain could go stale: 6.0000005 is the next
    // float after 6, 0.0 and -0.0 compare equal though their bits differ, and NaN never equals
    // itself even when repeated.
    const float gains[] { 0.0f, 0.0f, 6.0f, 6.0f, 6.0000005f, -0.0f, 0.0f, -3.0f, 24.0f, 24.0f, -100.0f, -99.9f,
                          nan, nan, 6.0f, -std::numeric_limits<float>::infinity(), 12.0f, 12.0f };
    ClipSettings s;
    s.enable = true;
    s.ceilingDb = -6.0f;
    s.clipType = 2.0f;

    ClipStage running;
    running.prepare (rate, 512, 2);
    running.beginBlock (s);
    int n = 0;
    for (const float g : gains)
    {
        // The input grows by 0.05 with each gain, from 0.3 to 1.15, so an output left over from
        // the sample before can't match by chance.
        const float x = 0.3f + 0.05f * (float) n++;
        // A new stage has no earlier gain to reuse. It can serve as the reference because, with no
        // band set up, the clip depends on the current sample alone.
        ClipStage fresh;
        fresh.prepare (rate, 512, 2);
        fresh.beginBlock (s);
        const auto expected = fresh.process ({ x, -x }, g, true);
        const auto got = running.process ({ x, -x }, g, true);
        EXPECT_EQ (std::bit_cast<std::uint32_t> (got.left), std::bit_cast<std::uint32_t> (expected.left)) << "gain " << g;
        EXPECT_EQ (std::bit_cast<std::uint32_t> (got.right), std::bit_cast<std::uint32_t> (expected.right)) << "gain " << g;
    }
}

// The final clip's exact output bits for every clip type, over ceilings, moving drives, loud peaks
// and the awkward inputs (signed zeros, denormals, values at and past the knees), stereo and mono,
// pinned from a straightforward per-channel implementation, so a faster path must give the same bits.
TEST (DriveFinalClip, OutputBitsArePinnedAcrossClipTypesCeilingsAndDrives)
{
    const float drivesDb[] { 0.0f, 6.0f, 6.0f, 24.0f, -3.0f, -0.0f, 40.0f, 0.001f, 12.5f };
    const float specials[] { -0.0f, 0.0f, 1.0e-40f, -1.0e-40f, 1.0f, -1.0f, 0.999999f, -1.000001f, 30.0f, -30.0f,
                             1.0e30f, -1.0e30f };
    const auto left = noise (900, 2.5f, 51);
    const auto right = noise (900, 1.2f, 52);

    // One hash runs through all 30 combinations of type, ceiling and channel mode, 900 samples
    // each, so the order of the loops is part of the pinned value.
    std::uint64_t hash = tavo::test::fnvOffsetBasis;
    for (int type = 0; type < 5; ++type)
        for (const float ceilingDb : { 0.0f, -6.0f, -24.0f })
            for (const bool stereo : { true, false })
            {
                ClipStage stage;
                stage.prepare (rate, 512, 2);
                ClipSettings s;
                s.enable = true;
                s.clipType = (float) type;
                s.ceilingDb = ceilingDb;
                stage.beginBlock (s);
                for (size_t i = 0; i < left.size(); ++i)
                {
                    // Special values replace the left sample at 13, 53, 93 and so on, the right
                    // one at 4, 34, 64. The last digits differ, so the two never meet and each
                    // special is paired with ordinary noise. The right channel starts five entries
                    // further into the list.
                    float l = left[i], r = right[i];
                    if (i % 40 == 13)
                        l = specials[(i / 40) % std::size (specials)];
                    if (i % 30 == 4)
                        r = specials[(i / 30 + 5) % std::size (specials)];
                    // Each drive is held for 11 samples, so both a steady gain and a changed one
                    // are covered; the repeated 6 dB lasts for 22. Since 11 shares no factor with
                    // 30 or 40, the specials meet varying drives.
                    const auto out = stage.process ({ l, r }, drivesDb[(i / 11) % std::size (drivesDb)], stereo);
                    hash = tavo::test::mixFloatBits (hash, out.left);
                    // The right output is hashed in mono as well, so what it holds there is pinned
                    // too.
                    hash = tavo::test::mixFloatBits (hash, out.right);
                }
            }
    // A mismatch prints the new hash but can't tell which combination changed; narrowing the loops
    // for both implementations finds it.
    EXPECT_EQ (hash, 0xde42ffec0a13c336ULL) << std::hex << " 0x" << hash;
}
