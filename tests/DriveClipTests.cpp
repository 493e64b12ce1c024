#include "FilterTestSignals.h"

#include "engine/drive/ClipStage.h"
#include "engine/drive/DriveCurves.h"

#include <gtest/gtest.h>

using namespace filtertest;

namespace
{
constexpr double rate = 48000.0;

BandSplitFilter preparedBands (const BandSplitFilter::Settings& s = {})
{
    BandSplitFilter f;
    f.prepare (rate, 512, 2);
    f.setParameters (s);
    return f;
}

ClipBandSettings band (float low, float high, float amount, bool enable = true, bool solo = false)
{
    return { enable, solo, low, high, amount };
}
} // namespace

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
    auto f = preparedBands ({ band (100, 4000, 0.0f), {}, {} });
    for (float v : noise (4800))
        ASSERT_EQ (f.processSample (0, 2, v), v);
}

TEST (DriveClipBands, OutOfRangeInputIsLimitedAndNonFiniteBecomesZero)
{
    auto f = preparedBands();
    EXPECT_EQ (f.processSample (0, 0, 40.0f), 32.0f);
    EXPECT_EQ (f.processSample (0, 0, std::nanf ("")), 0.0f);
    EXPECT_EQ (f.processSample (1, 0, INFINITY), 0.0f);
    // Still healthy afterwards.
    EXPECT_EQ (f.processSample (0, 0, 0.25f), 0.25f);
}

TEST (DriveClipBands, EdgesAreClampedToTheAudioRange)
{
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
    EXPECT_LT (amplitudeAt (out, 100.0, rate, 4800, 9600), 0.03);
    EXPECT_GT (amplitudeAt (out, 1000.0, rate, 4800, 9600), 0.2);
    EXPECT_TRUE (soloed.hasSolo());

    auto disabledSolo = preparedBands ({ band (500, 2000, 6, false, true), {}, {} });
    EXPECT_FALSE (disabledSolo.hasSolo());
}

TEST (DriveFinalClip, SoftClipValuesAndCeilingBound)
{
    ClipStage stage;
    stage.prepare (rate, 512, 2);
    ClipSettings s;
    s.enable = true;
    stage.beginBlock (s);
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
        EXPECT_LE (peak, 0.0631) << "clip type " << type;
        EXPECT_GT (peak, 0.06) << "clip type " << type;
    }
}

TEST (DriveFinalClip, SwitchedOffPassesAndSoloSkipsTheFinalClip)
{
    ClipStage off;
    off.prepare (rate, 512, 2);
    ClipSettings s;
    s.bands[0] = band (100, 1000, 12);
    off.beginBlock (s);
    for (float v : noise (2000, 3.0f))
        ASSERT_EQ (off.process ({ v, v }, 24.0f, true).left, v);

    ClipStage solo;
    solo.prepare (rate, 512, 2);
    s.enable = true;
    s.ceilingDb = -24.0f;
    s.bands[0] = band (20, 20000, 0.0f, true, true);
    solo.beginBlock (s);
    double peak = 0.0;
    for (float v : sine (1000.0, rate, 4800, 0.5f))
        peak = std::max (peak, (double) std::abs (solo.process ({ v, v }, 0.0f, true).left));
    EXPECT_GT (peak, 0.4);   // not held under the -24 dB ceiling
}
