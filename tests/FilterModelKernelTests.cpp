#include "FilterTestSignals.h"

#include "engine/filters/FilterModelKernel.h"
#include "support/FloatBitsHash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

using filtertest::sine, filtertest::noise, filtertest::amplitudeAt, filtertest::toDb, filtertest::maxAbs, filtertest::allFinite, filtertest::model;

namespace
{
// A prepared instance playing one catalogue model.
struct Instance
{
    explicit Instance (const FilterModelDescriptor& m, double rate = 48000.0)
    {
        state.prepare (rate, 512, 2);
        state.setModel (&m);
    }

    // One block: a newly drawn curve is taken at its start, as the engine does.
    std::vector<float> run (const std::vector<float>& in, const FilterControls& c, int channel = 0)
    {
        state.takeCustomCurve();
        std::vector<float> out (in.size());
        for (size_t i = 0; i < in.size(); ++i)
            out[i] = processFilterModel (state, channel, in[i], c);
        return out;
    }

    FilterModelState state;
};

FilterControls controls (float cutoff, float resonance = 0.0f, float track = 0.5f, float transform = 0.5f, float character = 0.0f)
{
    return { cutoff, resonance, track, transform, character };
}

// One sample of two instances stepped as a pair (or one by one where the pair path declines):
// whether its bits differ from the outputs a1, a2 of the same instances stepped alone.
bool pairDiffersFromAlone (StereoSample a1, StereoSample a2, Instance& together1, Instance& together2, float l, float r,
                           const FilterControls& c)
{
    StereoSample t1, t2;
    if (! processStateVariablePairs (together1.state, together2.state, l, r, c, t1, t2))
    {
        t1 = processFilterModelPair (together1.state, l, r, c);
        t2 = processFilterModelPair (together2.state, l, r, c);
    }
    return std::memcmp (&a1, &t1, sizeof a1) != 0 || std::memcmp (&a2, &t2, sizeof a2) != 0;
}

bool pairDiffersFromAlone (Instance& alone1, Instance& alone2, Instance& together1, Instance& together2, float l, float r,
                           const FilterControls& c)
{
    const auto a1 = processFilterModelPair (alone1.state, l, r, c);
    const auto a2 = processFilterModelPair (alone2.state, l, r, c);
    return pairDiffersFromAlone (a1, a2, together1, together2, l, r, c);
}

#if defined (__SSE2__)
// Steps two instances in the four-lane pair path, or each alone where that path declines; says
// whether the lanes ran.
bool stepPairInLanes (Instance& first, Instance& second, float l, float r, const FilterControls& c, StereoSample& out1,
                      StereoSample& out2)
{
    __m128 lanes;
    if (! processFilterModelPairsLanes (first.state, second.state, l, r, c, lanes))
    {
        out1 = processFilterModelPair (first.state, l, r, c);
        out2 = processFilterModelPair (second.state, l, r, c);
        return false;
    }
    alignas (16) float v[4];
    _mm_store_ps (v, lanes);
    out1 = { v[0], v[1] };
    out2 = { v[2], v[3] };
    return true;
}
#endif

// Gain in dB of a sine at hz after the model has settled.
double modelGainDb (const FilterModelDescriptor& m, const FilterControls& c, double hz, double rate)
{
    Instance inst (m, rate);
    const int n = (int) rate;   // one second
    const auto in = sine (hz, rate, n, 0.25f);
    const auto out = inst.run (in, c);
    return toDb (amplitudeAt (out, hz, rate, (size_t) n / 2, (size_t) n) / 0.25);
}
} // namespace

TEST (FilterModelKernel, PeakingBellGivesPlusAndMinusTwelveDecibelsAtItsCentre)
{
    const struct Case { float transform; double expectedDb; } cases[] { { 1.0f, 12.0 }, { 0.0f, -12.0 }, { 0.5f, 0.0 } };
    for (const auto& c : cases)
        EXPECT_NEAR (modelGainDb (model ("Peaking Bell"), controls (1000.0f, 0.0f, 0.5f, c.transform), 1000.0, 48000.0), c.expectedDb, 0.1)
            << "transform " << c.transform;
}

TEST (FilterModelKernel, ShelvesLiftTheirOwnSideOnly)
{
    const struct Case { const char* name; double lowDb, highDb; } cases[] {
        { "Low Shelf", 12.0, 0.0 },
        { "High Shelf", 0.0, 12.0 },
    };
    for (const auto& c : cases)
    {
        const auto ctl = controls (1000.0f, 0.0f, 0.5f, 1.0f);
        EXPECT_NEAR (modelGainDb (model (c.name), ctl, 40.0, 48000.0), c.lowDb, 0.3) << c.name;
        EXPECT_NEAR (modelGainDb (model (c.name), ctl, 16000.0, 48000.0), c.highDb, 0.3) << c.name;
    }
}

TEST (FilterModelKernel, LowPassSlopesAreTwelveAndTwentyFourDecibelsPerOctave)
{
    const double rate = 96000.0;
    const struct Case { const char* name; double slope; } cases[] { { "LP Smooth 2P", 12.0 }, { "LP Smooth 4P", 24.0 } };
    for (const auto& c : cases)
    {
        const auto ctl = controls (500.0f);
        const double octave = modelGainDb (model (c.name), ctl, 4000.0, rate) - modelGainDb (model (c.name), ctl, 8000.0, rate);
        EXPECT_NEAR (octave, c.slope, c.slope * 0.08) << c.name;
        EXPECT_NEAR (modelGainDb (model (c.name), ctl, 50.0, rate), model (c.name).gainDb, 0.2) << c.name << " passband";
    }
}

TEST (FilterModelKernel, OutputTrimOfMinusOneHundredDecibelsGivesExactSilence)
{
    for (float trim : { -100.0f, -140.0f })
    {
        FilterModelDescriptor silent = model ("LP Smooth 2P");
        silent.gainDb = trim;
        Instance inst (silent);
        const auto out = inst.run (noise (4800), controls (2000.0f, 0.5f, 0.5f, 0.5f, 0.5f));
        for (float v : out)
            ASSERT_EQ (v, 0.0f);
    }
}

TEST (FilterModelKernel, NullModelPassesTheInputAndNonFiniteInputGivesZero)
{
    FilterModelState state;
    state.prepare (48000.0, 512, 2);
    EXPECT_EQ (processFilterModel (state, 0, 0.3f, controls (1000.0f)), 0.3f);
    EXPECT_EQ (processFilterModel (state, 1, std::nanf (""), controls (1000.0f)), 0.0f);
}

TEST (FilterModelKernel, CombDelayIsOnePeriodOfTheCutoffLimitedToFortyAndFourThousandHertz)
{
    const double rate = 44100.0;
    const struct Case { float cutoff; double delay; } cases[] {
        { 40.0f, 44100.0 / 40.0 }, { 20.0f, 44100.0 / 40.0 }, { 441.0f, 100.0 }, { 8000.0f, 44100.0 / 4000.0 },
    };
    const auto& comb = model ("Comb FF Short");
    const float ffMix = 0.1f + 0.6f * 0.5f;
    const float gain = std::pow (10.0f, comb.gainDb / 20.0f);
    for (const auto& c : cases)
    {
        Instance inst (comb, rate);
        std::vector<float> impulse (4000, 0.0f);
        impulse[0] = 1.0f;
        const auto out = inst.run (impulse, controls (c.cutoff));

        // The echo lands between the two samples around the fractional delay, linearly shared.
        const auto whole = (size_t) std::floor (c.delay);
        const double fraction = c.delay - (double) whole;
        EXPECT_NEAR (out[whole], ffMix * gain * (1.0 - fraction), 1.0e-5) << c.cutoff;
        EXPECT_NEAR (out[whole + 1], ffMix * gain * fraction, 1.0e-5) << c.cutoff;
        double elsewhere = 0.0;
        for (size_t i = 1; i < out.size(); ++i)
            if (i != whole && i != whole + 1)
                elsewhere = std::max (elsewhere, (double) std::abs (out[i]));
        EXPECT_EQ (elsewhere, 0.0) << c.cutoff;
    }
}

TEST (FilterModelKernel, FormantOutputIgnoresCutoffButFollowsTrack)
{
    const auto in = noise (9600);
    Instance low (model ("Formant 1")), high (model ("Formant 1")), tracked (model ("Formant 1"));
    const auto a = low.run (in, controls (200.0f));
    const auto b = high.run (in, controls (9000.0f));
    EXPECT_EQ (a, b);

    const auto c = tracked.run (in, controls (200.0f, 0.0f, 0.9f));
    double difference = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        difference = std::max (difference, (double) std::abs (a[i] - c[i]));
    EXPECT_GT (difference, 0.01);
}

TEST (FilterModelKernel, MotionPlaneCascadesAddStagesWithTransform)
{
    // Slope per octave well above the cutoff: one stage is 2 poles.
    const double rate = 96000.0;
    const struct Case { const char* name; float transform; double slope; } cases[] {
        { "Low-pass Core", 0.0f, 12.0 },
        { "Low-pass Core", 1.0f, 24.0 },
        { "Low-pass Progressive", 0.0f, 12.0 },
        { "Low-pass Progressive", 1.0f, 48.0 },
    };
    for (const auto& c : cases)
    {
        const auto ctl = controls (2000.0f, 0.0f, 0.5f, c.transform);
        const double octave = modelGainDb (model (c.name), ctl, 5000.0, rate) - modelGainDb (model (c.name), ctl, 10000.0, rate);
        EXPECT_NEAR (octave, c.slope, c.slope * 0.15) << c.name << " transform " << c.transform;
    }
}

TEST (FilterModelKernel, MotionPlaneSpectralRegionPicksItsBandByTransform)
{
    const double rate = 48000.0;
    const auto& m = model ("Spectral Region");
    const struct Case { float transform; double loudestHz; } cases[] { { 0.0f, 520.0 }, { 0.5f, 1000.0 }, { 1.0f, 1920.0 } };
    for (const auto& c : cases)
    {
        const auto ctl = controls (1000.0f, 0.5f, 0.5f, c.transform);
        double best = -1.0e9, bestHz = 0.0;
        for (double hz : { 520.0, 1000.0, 1920.0 })
        {
            const double g = modelGainDb (m, ctl, hz, rate);
            if (g > best) { best = g; bestHz = hz; }
        }
        EXPECT_EQ (bestHz, c.loudestHz) << "transform " << c.transform;
    }
}

TEST (FilterModelKernel, FlatCustomCurveIsTheLowPassAlone)
{
    const double rate = 48000.0;
    Instance custom (model ("Custom Drawn"), rate);
    const auto in = noise (4800);
    const auto out = custom.run (in, controls (5000.0f));

    // Flat bands pass exactly, so only the low-pass at (fc, 0.6 * 0.5) remains.
    juce::dsp::StateVariableTPTFilter<float> reference;
    reference.prepare ({ rate, 512, 1 });
    reference.setType (juce::dsp::StateVariableTPTFilterType::lowpass);
    reference.setCutoffFrequency (5000.0f);
    reference.setResonance (0.3f);
    for (size_t i = 0; i < in.size(); ++i)
        ASSERT_EQ (out[i], reference.processSample (0, in[i])) << i;
}

TEST (FilterModelKernel, DrawnCurveReachesTheCustomModel)
{
    const double rate = 48000.0;
    const auto& custom = model ("Custom Drawn");
    Instance flat (custom, rate), raised (custom, rate);
    raised.state.pendingCurve.publish ([] (FilterModelState::CustomCurve& t) { t.fill (1.0f); });

    const auto in = sine (500.0, rate, 48000, 0.1f);
    const auto a = flat.run (in, controls (20000.0f));
    const auto b = raised.run (in, controls (20000.0f));
    const double lift = toDb (amplitudeAt (b, 500.0, rate, 24000, 48000) / amplitudeAt (a, 500.0, rate, 24000, 48000));
    EXPECT_GT (lift, 5.0);
    EXPECT_EQ (raised.state.activeCurve[10], 1.0f);
}

TEST (FilterModelKernel, DrawnCurveIsRetunedForANewRate)
{
    const auto& custom = model ("Custom Drawn");
    const auto draw = [] (FilterModelState::CustomCurve& t) {
        for (size_t i = 0; i < t.size(); ++i)
            t[i] = 0.5f + 0.45f * (float) std::sin (0.35 * (double) i);
    };

    // One instance that ran at 48 kHz and then moved to 96 kHz, one that starts at 96 kHz.
    Instance moved (custom, 48000.0), fresh (custom, 96000.0);
    moved.state.pendingCurve.publish (draw);
    fresh.state.pendingCurve.publish (draw);
    moved.run (sine (1000.0, 48000.0, 4800), controls (20000.0f));
    moved.state.prepare (96000.0, 512, 2);

    for (const double hz : { 150.0, 700.0, 2500.0, 9000.0 })
    {
        const auto in = sine (hz, 96000.0, 48000, 0.1f);
        const auto a = moved.run (in, controls (20000.0f));
        const auto b = fresh.run (in, controls (20000.0f));
        EXPECT_NEAR (toDb (amplitudeAt (a, hz, 96000.0, 24000, 48000)), toDb (amplitudeAt (b, hz, 96000.0, 24000, 48000)), 0.05) << hz;
        moved.state.reset();
        fresh.state.reset();
    }
}

TEST (FilterModelKernel, EveryModelTurnsSilenceIntoSilenceAndStaysFinite)
{
    const auto& catalogue = getModelCatalogue();
    const auto in = noise (4800, 0.9f);
    for (size_t i = 0; i < catalogue.size(); ++i)
    {
        Instance silent (catalogue[i]);
        const auto quiet = silent.run (std::vector<float> (2400, 0.0f), controls (800.0f, 0.7f, 0.5f, 0.8f, 0.6f));
        EXPECT_EQ (maxAbs (quiet), 0.0) << catalogue[i].path;

        // Highest resonance and cutoff at a low rate, where stages run near Nyquist.
        Instance loud (catalogue[i], 32000.0);
        const auto out = loud.run (in, controls (20000.0f, 1.0f, 1.0f, 1.0f, 1.0f));
        EXPECT_TRUE (allFinite (out)) << catalogue[i].path;
        EXPECT_LT (maxAbs (out), 1.0e4) << catalogue[i].path;
    }
}

TEST (FilterModelKernel, FilterBlownUpByAnOverflowingInputRecoversAtOnce)
{
    const double rate = 48000.0;
    Instance inst (model ("LP Smooth 4P"), rate);
    const auto ctl = controls (1000.0f, 1.0f);
    for (int i = 0; i < 64; ++i)
        processFilterModel (inst.state, 0, i % 2 == 0 ? 3.0e38f : -3.0e38f, ctl);

    const auto after = inst.run (sine (300.0, rate, 4800, 0.25f), ctl);
    EXPECT_TRUE (allFinite (after));
    EXPECT_GT (amplitudeAt (after, 300.0, rate, 2400, 4800), 0.1);
}

// Both channels in one call give, bit for bit, what the left and then the right channel give
// alone: with controls that move every sample, with the saturation on, and with one side blown up
// by an overflowing input while the other keeps playing (the right side first, later the left,
// whose recovery comes first in the pair).
TEST (FilterModelKernel, BothChannelsTogetherGiveTheBitsOfEachChannelAlone)
{
    const auto& catalogue = getModelCatalogue();
    const int n = 2400;
    auto left = noise (n, 0.8f, 3);
    auto right = noise (n, 0.6f, 5);
    for (int i = 1000; i < 1064; ++i)
        right[(size_t) i] = i % 2 == 0 ? 3.0e38f : -3.0e38f;
    for (int i = 1800; i < 1864; ++i)
        left[(size_t) i] = i % 2 == 0 ? 3.0e38f : -3.0e38f;

    for (size_t m = 0; m < catalogue.size(); ++m)
    {
        Instance single (catalogue[m]), paired (catalogue[m]);
        int differing = 0;
        for (int i = 0; i < n; ++i)
        {
            const float sweep = (float) i / (float) n;
            const auto c = controls (200.0f + 6000.0f * sweep, 0.9f * sweep, 0.3f + 0.4f * sweep, 1.0f - sweep,
                                     i < n / 2 ? 0.0f : 0.7f);
            const float l = processFilterModel (single.state, 0, left[(size_t) i], c);
            const float r = processFilterModel (single.state, 1, right[(size_t) i], c);
            const auto pair = processFilterModelPair (paired.state, left[(size_t) i], right[(size_t) i], c);
            if (std::memcmp (&l, &pair.left, sizeof l) != 0 || std::memcmp (&r, &pair.right, sizeof r) != 0)
                ++differing;
        }
        EXPECT_EQ (differing, 0) << catalogue[m].path;
    }
}

TEST (FilterModelKernel, APairHeldStillRetunesForANewRate)
{
    // Held controls let the pair keep its tuning from sample to sample; a new rate must not.
    const auto& catalogue = getModelCatalogue();
    const int n = 2000;
    const auto left = noise (n, 0.8f, 7);
    const auto right = noise (n, 0.6f, 11);
    const auto c = controls (18000.0f, 0.3f);

    for (const auto& model : catalogue)
    {
        Instance single (model), paired (model);
        int differing = 0;
        for (int i = 0; i < n; ++i)
        {
            if (i == n / 2)
            {
                single.state.prepare (32000.0, 512, 2);
                paired.state.prepare (32000.0, 512, 2);
            }
            const float l = processFilterModel (single.state, 0, left[(size_t) i], c);
            const float r = processFilterModel (single.state, 1, right[(size_t) i], c);
            const auto pair = processFilterModelPair (paired.state, left[(size_t) i], right[(size_t) i], c);
            if (std::memcmp (&l, &pair.left, sizeof l) != 0 || std::memcmp (&r, &pair.right, sizeof r) != 0)
                ++differing;
        }
        EXPECT_EQ (differing, 0) << model.path;
    }
}

TEST (FilterModelKernel, APairHeldStillRetunesForANewModelOfItsFamily)
{
    // Held controls let the pair keep its tunings (and what it reads of them) from sample to
    // sample; a new model of the same family (other band rows, shift range or resonance scale)
    // must not.
    const auto& catalogue = getModelCatalogue();
    const int n = 400;
    const auto left = noise (n, 0.8f, 29);
    const auto right = noise (n, 0.6f, 31);
    const auto c = controls (1500.0f, 0.5f, 0.7f, 0.6f, 0.2f);

    for (const auto& from : catalogue)
    {
        for (const auto& to : catalogue)
        {
            if (&from == &to || from.family != to.family)
                continue;
            Instance single (from), paired (from);
            int differing = 0;
            for (int i = 0; i < n; ++i)
            {
                if (i == n / 2)
                {
                    single.state.setModel (&to);
                    paired.state.setModel (&to);
                }
                const float l = processFilterModel (single.state, 0, left[(size_t) i], c);
                const float r = processFilterModel (single.state, 1, right[(size_t) i], c);
                const auto pair = processFilterModelPair (paired.state, left[(size_t) i], right[(size_t) i], c);
                if (std::memcmp (&l, &pair.left, sizeof l) != 0 || std::memcmp (&r, &pair.right, sizeof r) != 0)
                    ++differing;
            }
            EXPECT_EQ (differing, 0) << from.path << " then " << to.path;
        }
    }
}

TEST (FilterModelKernel, OneChannelStepsBetweenPairedStepsKeepTheBitsOfOneChannelSteps)
{
    // The paired steps keep their tunings while the controls' bits repeat; one-channel steps in
    // between retune the filters for other controls, so the paired step after them must not
    // trust what it kept.
    const auto& catalogue = getModelCatalogue();
    const int n = 1200;
    const auto left = noise (n, 0.8f, 19);
    const auto right = noise (n, 0.6f, 23);

    for (const auto& model : catalogue)
    {
        Instance single (model), mixed (model);
        int differing = 0;
        for (int i = 0; i < n; ++i)
        {
            const bool oneChannel = i % 3 == 2;
            const bool second = oneChannel || (i / 50) % 2 == 1;
            const auto c = second ? controls (900.0f, 0.7f, 0.8f, 0.9f, 0.3f) : controls (2500.0f, 0.2f, 0.3f, 0.1f, 0.3f);
            const float l = processFilterModel (single.state, 0, left[(size_t) i], c);
            const float r = processFilterModel (single.state, 1, right[(size_t) i], c);
            StereoSample y;
            if (oneChannel)
                y = { processFilterModel (mixed.state, 0, left[(size_t) i], c), processFilterModel (mixed.state, 1, right[(size_t) i], c) };
            else
                y = processFilterModelPair (mixed.state, left[(size_t) i], right[(size_t) i], c);
            if (std::memcmp (&l, &y.left, sizeof l) != 0 || std::memcmp (&r, &y.right, sizeof r) != 0)
                ++differing;
        }
        EXPECT_EQ (differing, 0) << model.path;
    }
}

namespace
{
using tavo::test::mixFloatBits;

// The controls of sample i: segments in which one control moves alone, controls whose bits move
// while what they set stands still (a cutoff above the range, a track below it, non-finite
// values), and stillness.
FilterControls movingOneAtATime (int i)
{
    constexpr int segment = 300;
    const int s = i / segment;
    const float j = (float) (i % segment);
    FilterControls c { 1200.0f, 0.4f, 0.6f, 0.3f, 0.2f };
    switch (s)
    {
        case 0: c.character = 0.2f + 0.002f * j; break;
        case 1: c.cutoffHz = 1200.0f + 7.0f * j; break;
        case 2: c.resonance = 0.4f + 0.002f * j; break;
        case 3: c.track = 0.6f + 0.001f * j; break;
        case 4: c.transform = 0.3f + 0.002f * j; break;
        case 5: c.cutoffHz = (i % 37 == 0) ? std::numeric_limits<float>::quiet_NaN()
                           : (i % 37 == 1 ? std::numeric_limits<float>::infinity() : 21000.0f + j); break;
        case 6: c.track = -0.1f - 0.001f * j; c.character = (i % 23 == 0) ? std::numeric_limits<float>::infinity() : 0.2f; break;
        default: break;
    }
    return c;
}
} // namespace

// Each control moving alone, and controls that move without moving what they set, through the
// stereo step of models of every family; a model change and a new rate midway. The bits are pinned.
TEST (FilterModelKernel, ControlsMovingOneAtATimeRenderThePinnedBits)
{
    const struct Case { const char* first; const char* second; std::uint64_t expected; } cases[] {
        { "LP Smooth 4P", "HP Clean 2P", 0x982db1f295e11851ULL },
        { "BP Narrow", "Notch Narrow", 0x8bd0ff6634636683ULL },
        { "Hybrid Hollow", "LP Tight 4P", 0x59cb2c8ff3103b5dULL },
        { "Comb FB Short", "Hybrid Tilt", 0xdf4ccaa5085088aaULL },
        { "Phaser 6", "Formant 2", 0x9a0ed06519e94351ULL },
        { "Peak Sharp", "Custom Drawn", 0x29e676213e9ceedeULL },
        { "Acid Cascade LP", "Notch Deep", 0x371e9ab798dcaa7bULL },
    };
    const int n = 2700;
    const auto left = noise (n, 0.8f, 13);
    const auto right = noise (n, 0.6f, 17);
    for (const auto& c : cases)
    {
        Instance inst (model (c.first));
        std::uint64_t h = 14695981039346656037ULL;
        for (int i = 0; i < n; ++i)
        {
            if (i == 1500)
                inst.state.setModel (&model (c.second));
            if (i == 2100)
                inst.state.prepare (32000.0, 512, 2);
            const auto y = processFilterModelPair (inst.state, left[(size_t) i], right[(size_t) i], movingOneAtATime (i));
            h = mixFloatBits (mixFloatBits (h, y.left), y.right);
        }
        EXPECT_EQ (h, c.expected) << c.first << " then " << c.second << ": 0x" << std::hex << h;
    }
}

namespace
{
// A small deterministic generator for the event sequences below.
struct Draw
{
    uint32_t s;
    uint32_t next() noexcept { s = s * 1664525u + 1013904223u; return s >> 8; }
    float unit() noexcept { return (float) next() / 16777216.0f; }
    bool chance (float p) noexcept { return unit() < p; }
    int below (int n) noexcept { return (int) (next() % (uint32_t) n); }
};

float oddValue (Draw& d) noexcept
{
    constexpr float values[] { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(), -0.0f, 0.0f, 1.0e-40f, 1.0e30f, -1.0e30f };
    return values[d.below ((int) std::size (values))];
}

FilterControls drawnControls (Draw& d) noexcept
{
    FilterControls c { 20.0f + 19980.0f * d.unit() * d.unit(), d.unit(), d.unit(), d.unit(), d.unit() * 0.6f };
    if (d.chance (0.2f))
    {
        float* fields[] { &c.cutoffHz, &c.resonance, &c.track, &c.transform, &c.character };
        *fields[d.below (5)] = oddValue (d);
    }
    return c;
}
} // namespace

// Paired steps against one-channel steps on a twin instance, through what can happen between
// two samples: moved and non-finite controls, inputs that blow a side up, one-channel steps, new
// models, new rates and cleared states.
TEST (FilterModelKernel, PairedStepsKeepTheBitsOfOneChannelStepsThroughAnySequence)
{
    const auto& catalogue = getModelCatalogue();
    const double rates[] { 44100.0, 48000.0, 96000.0, 22050.0 };
    for (size_t m = 0; m < catalogue.size(); ++m)
    {
        Draw d { 0x9e3779b9u ^ (uint32_t) m };
        Instance single (catalogue[m]), paired (catalogue[m]);
        FilterControls c = drawnControls (d);
        int differing = 0;
        for (int i = 0; i < 4000; ++i)
        {
            if (d.chance (0.004f))
            {
                const auto* next = &catalogue[(size_t) d.below ((int) catalogue.size())];
                single.state.setModel (next);
                paired.state.setModel (next);
            }
            if (d.chance (0.002f))
            {
                const double rate = rates[d.below (4)];
                single.state.prepare (rate, 512, 2);
                paired.state.prepare (rate, 512, 2);
            }
            if (d.chance (0.003f))
            {
                const int channel = d.below (3) - 1;   // -1: both
                for (auto* s : { &single.state, &paired.state })
                    channel < 0 ? s->reset() : s->resetChannel (channel);
            }
            if (d.chance (0.05f))
                c = drawnControls (d);
            float l = 0.8f * (2.0f * d.unit() - 1.0f), r = 0.6f * (2.0f * d.unit() - 1.0f);
            if (d.chance (0.01f))
                (d.chance (0.5f) ? l : r) = oddValue (d);

            // One-channel steps, some with controls of their own that retune the filters.
            const bool oneChannel = d.chance (0.05f);
            const auto now = oneChannel && d.chance (0.5f) ? drawnControls (d) : c;
            const float a = processFilterModel (single.state, 0, l, now);
            const float b = processFilterModel (single.state, 1, r, now);
            StereoSample y;
            if (oneChannel)
                y = { processFilterModel (paired.state, 0, l, now), processFilterModel (paired.state, 1, r, now) };
            else
                y = processFilterModelPair (paired.state, l, r, now);
            if (std::memcmp (&a, &y.left, sizeof a) != 0 || std::memcmp (&b, &y.right, sizeof b) != 0)
                ++differing;
        }
        EXPECT_EQ (differing, 0) << catalogue[m].path;
    }
}

namespace
{
// The first catalogue model of each state-variable family and variant parity, and one model of
// another family: every way two instances' stage B can take its input (none, stage A, the input)
// meets every other, and the pair declines where a model of another family plays.
bool playsStateVariable (const FilterModelDescriptor& m)
{
    return m.family <= FilterFamily::notch || m.family == FilterFamily::hybrid;
}

// Whether two instances playing these models may step their pair in lanes, finishes side by side.
bool finishesInLanes (const FilterModelDescriptor& m)
{
    return playsStateVariable (m) || m.family == FilterFamily::formant || m.family == FilterFamily::peakShelf
           || m.family == FilterFamily::phaser;
}

// One model of each state-variable family and variant parity, and one of every other family
// (a peak and a shelf apart).
std::vector<const FilterModelDescriptor*> pairingModels()
{
    std::vector<const FilterModelDescriptor*> picked;
    for (const auto& m : getModelCatalogue())
    {
        const auto kind = [] (const FilterModelDescriptor& d)
        {
            if (playsStateVariable (d))
                return d.variant & 1;
            return d.family == FilterFamily::peakShelf && d.variant >= 2 ? 1 : 0;
        };
        const bool seen = std::any_of (picked.begin(), picked.end(), [&m, &kind] (const auto* p)
                                       { return p->family == m.family && kind (*p) == kind (m); });
        if (! seen)
            picked.push_back (&m);
    }
    return picked;
}
} // namespace

// Two instances stepped together (as the first two slots of a stereo bank are), and two more in
// lanes (as neighbouring slots of the parallel blend are, formant, peak and shelf models too),
// against each instance's own paired step on twins, through held and moving controls, non-finite
// controls and inputs, one side blowing up, new models, new rates and cleared states.
TEST (FilterModelKernel, TwoInstancesSteppedTogetherKeepTheBitsOfEachAlone)
{
    const auto models = pairingModels();
    const double rates[] { 44100.0, 96000.0, 22050.0 };
    for (size_t i = 0; i < models.size(); ++i)
    {
        for (size_t j = 0; j < models.size(); ++j)
        {
            Draw d { 0x85ebca6bu ^ (uint32_t) (i * 31 + j) };
            // together* step through the state-variable pair, inLanes* through the pair in lanes.
            Instance alone1 (*models[i]), alone2 (*models[j]), together1 (*models[i]), together2 (*models[j]),
                inLanes1 (*models[i]), inLanes2 (*models[j]);
            FilterControls c = drawnControls (d);
            int differing = 0, together = 0, wrongWay = 0;
            for (int n = 0; n < 1500; ++n)
            {
                if (d.chance (0.003f))
                {
                    const auto* next = models[(size_t) d.below ((int) models.size())];
                    const bool firstOne = d.chance (0.5f);
                    (firstOne ? alone1 : alone2).state.setModel (next);
                    (firstOne ? together1 : together2).state.setModel (next);
                    (firstOne ? inLanes1 : inLanes2).state.setModel (next);
                }
                if (d.chance (0.002f))
                {
                    const double rate = rates[d.below (3)];
                    for (auto* inst : { &alone1, &alone2, &together1, &together2, &inLanes1, &inLanes2 })
                        inst->state.prepare (rate, 512, 2);
                }
                if (d.chance (0.003f))
                {
                    const int channel = d.below (2);
                    alone2.state.resetChannel (channel);
                    together2.state.resetChannel (channel);
                    inLanes2.state.resetChannel (channel);
                }
                if (d.chance (0.03f))
                    c = drawnControls (d);
                float l = 0.8f * (2.0f * d.unit() - 1.0f), r = 0.6f * (2.0f * d.unit() - 1.0f);
                if (d.chance (0.01f))
                    (d.chance (0.5f) ? l : r) = d.chance (0.5f) ? 3.0e38f : oddValue (d);

                const auto a1 = processFilterModelPair (alone1.state, l, r, c);
                const auto a2 = processFilterModelPair (alone2.state, l, r, c);
                StereoSample t1, t2;
                if (processStateVariablePairs (together1.state, together2.state, l, r, c, t1, t2))
                    ++together;
                else
                {
                    t1 = processFilterModelPair (together1.state, l, r, c);
                    t2 = processFilterModelPair (together2.state, l, r, c);
                }
                if (std::memcmp (&a1, &t1, sizeof a1) != 0 || std::memcmp (&a2, &t2, sizeof a2) != 0)
                    ++differing;
               #if defined (__SSE2__)
                const bool lanesDue = finishesInLanes (*inLanes1.state.model) && finishesInLanes (*inLanes2.state.model);
                StereoSample u1, u2;
                if (stepPairInLanes (inLanes1, inLanes2, l, r, c, u1, u2) != lanesDue)
                    ++wrongWay;
                if (std::memcmp (&a1, &u1, sizeof a1) != 0 || std::memcmp (&a2, &u2, sizeof a2) != 0)
                    ++differing;
               #endif
            }
            EXPECT_EQ (differing, 0) << models[i]->path << " with " << models[j]->path;
            // The lanes take every pair whose models both end in the state-variable finish, and no other.
            EXPECT_EQ (wrongWay, 0) << models[i]->path << " with " << models[j]->path;
            if (playsStateVariable (*models[i]) && playsStateVariable (*models[j]))
                EXPECT_GT (together, 0) << models[i]->path << " with " << models[j]->path;
        }
    }
}

// Two instances stepped together while one control alone moves and the others keep their bits,
// each control in turn, to ordinary and non-finite values: where the pair steps on the tunings and
// derived values it holds, a move of any one control must still reach both instances.
TEST (FilterModelKernel, TwoInstancesSteppedTogetherFollowEachControlMovingAlone)
{
    const auto models = pairingModels();
    struct MovingControl
    {
        float FilterControls::*field;
        float low, high;
    };
    const MovingControl moving[] {
        { &FilterControls::cutoffHz, 20.0f, 20000.0f }, { &FilterControls::resonance, 0.0f, 1.0f },
        { &FilterControls::track, 0.0f, 1.0f },         { &FilterControls::transform, 0.0f, 1.0f },
        { &FilterControls::character, 0.0f, 0.6f },
    };
    for (size_t k = 0; k < std::size (moving); ++k)
    {
        for (size_t i = 0; i < models.size(); ++i)
        {
            const auto& second = *models[(i + 1) % models.size()];
            Draw d { 0x27d4eb2fu ^ (uint32_t) (k * 61 + i) };
            Instance alone1 (*models[i]), alone2 (second), together1 (*models[i]), together2 (second);
            FilterControls c = controls (900.0f, 0.4f, 0.5f, 0.5f, 0.3f);
            int differing = 0;
            for (int n = 0; n < 960; ++n)
            {
                // Held for a few samples, then moved: to 0 (no saturation), a non-finite or odd value, or across the range.
                if (n % 24 == 23)
                {
                    const auto& m = moving[k];
                    c.*m.field = d.chance (0.15f) ? oddValue (d) : d.chance (0.15f) ? m.low : m.low + (m.high - m.low) * d.unit();
                }
                const float l = 0.8f * (2.0f * d.unit() - 1.0f), r = 0.6f * (2.0f * d.unit() - 1.0f);
                if (pairDiffersFromAlone (alone1, alone2, together1, together2, l, r, c))
                    ++differing;
            }
            EXPECT_EQ (differing, 0) << models[i]->path << " with " << second.path << ", control " << k;
        }
    }
}

// The formant pair where the transform moves alone (its band Q moves, the bands' cutoffs stand),
// then the track (the cutoffs move too), then both held, with one-channel steps, a new rate and a
// non-finite transform between: against one-channel steps on a twin, bit for bit. The pair's
// coefficients for a Q that moved alone must be the ones tuning the band filters gives, and
// whatever tunes the filters afterwards must start from filters whose own tuning still holds.
TEST (FilterModelKernel, FormantPairFollowsItsTransformMovingAloneAsOneChannelSteps)
{
    const int n = 1800;
    const auto left = noise (n, 0.8f, 23);
    const auto right = noise (n, 0.6f, 29);
    // Sample i's segment: 0 transform alone, 1 track alone, 2 transform alone with one-channel steps
    // now and then, 3 held, 4 transform alone after a new rate, 5 transform alone to odd values.
    const auto controlsAt = [] (int i)
    {
        const int segment = i / 300;
        const float j = (float) (i % 300);
        FilterControls c { 900.0f, 0.4f, 0.55f, 0.35f, 0.3f };
        switch (segment)
        {
            case 0: c.transform = 0.2f + 0.002f * j; break;
            case 1: c.transform = 0.8f; c.track = 0.55f + 0.001f * j; break;
            case 2: c.transform = 0.8f - 0.002f * j; c.track = 0.85f; break;
            case 3: c.transform = 0.2f; c.track = 0.85f; break;
            case 4: c.transform = 0.3f + 0.001f * j; break;
            default: c.transform = (i % 7 == 0) ? std::numeric_limits<float>::quiet_NaN() : (i % 7 == 1 ? 1.5f : 0.6f - 0.001f * j); break;
        }
        return c;
    };
    for (const auto& m : getModelCatalogue())
    {
        if (m.family != FilterFamily::formant)
            continue;
        Instance single (m), paired (m);
        int differing = 0;
        for (int i = 0; i < n; ++i)
        {
            if (i == 1200)
            {
                single.state.prepare (44100.0, 512, 2);
                paired.state.prepare (44100.0, 512, 2);
            }
            const auto c = controlsAt (i);
            const float l = processFilterModel (single.state, 0, left[(size_t) i], c);
            const float r = processFilterModel (single.state, 1, right[(size_t) i], c);
            StereoSample y;
            if (i / 300 == 2 && i % 41 == 0)
                y = { processFilterModel (paired.state, 0, left[(size_t) i], c), processFilterModel (paired.state, 1, right[(size_t) i], c) };
            else
                y = processFilterModelPair (paired.state, left[(size_t) i], right[(size_t) i], c);
            if (std::memcmp (&l, &y.left, sizeof l) != 0 || std::memcmp (&r, &y.right, sizeof r) != 0)
                ++differing;
        }
        EXPECT_EQ (differing, 0) << m.path;
    }
}

namespace
{
// Two instances' step side by side against each instance's own paired step on a twin, bit for
// bit: through the state-variable pair and through the pair in lanes. controlsAt gives sample
// n's controls; now and then one side of the second instance blows up and is cleared.
int differingSteps (const FilterModelDescriptor& m1, const FilterModelDescriptor& m2, int samples, uint32_t seed,
                    const std::function<FilterControls (int)>& controlsAt)
{
    Draw d { seed };
    Instance alone1 (m1), alone2 (m2), together1 (m1), together2 (m2), inLanes1 (m1), inLanes2 (m2);
    int differing = 0;
    for (int n = 0; n < samples; ++n)
    {
        if (d.chance (0.004f))
        {
            const int channel = d.below (2);
            for (auto* inst : { &alone2, &together2, &inLanes2 })
                inst->state.resetChannel (channel);
        }
        const auto c = controlsAt (n);
        const float l = 0.8f * (2.0f * d.unit() - 1.0f), r = 0.6f * (2.0f * d.unit() - 1.0f);
        const auto a1 = processFilterModelPair (alone1.state, l, r, c);
        const auto a2 = processFilterModelPair (alone2.state, l, r, c);
        if (pairDiffersFromAlone (a1, a2, together1, together2, l, r, c))
            ++differing;
       #if defined (__SSE2__)
        StereoSample u1, u2;
        stepPairInLanes (inLanes1, inLanes2, l, r, c, u1, u2);
        if (std::memcmp (&a1, &u1, sizeof a1) != 0 || std::memcmp (&a2, &u2, sizeof a2) != 0)
            ++differing;
       #endif
    }
    return differing;
}
} // namespace

// Two state-variable instances whose tunings move on every sample (a modulated resonance moves
// both instances' Q, a modulated cutoff their prewarped gains), each with the character moving
// too: every such sample retunes both before they step side by side. Every pair of the
// state-variable models, each family and variant parity, against each instance's own step.
TEST (FilterModelKernel, TwoInstancesWhoseTuningsMoveEverySampleKeepTheBitsOfEachAlone)
{
    std::vector<const FilterModelDescriptor*> stateVariable;
    for (const auto* m : pairingModels())
        if (playsStateVariable (*m))
            stateVariable.push_back (m);
    struct Movement
    {
        const char* name;
        FilterControls (*at) (int);
    };
    const Movement movements[] {
        { "resonance and character", [] (int n) { return controls (700.0f, 0.5f + 0.45f * std::sin (0.01f * (float) n), 0.5f, 0.4f,
                                                                      0.3f + 0.2f * std::sin (0.013f * (float) n)); } },
        { "cutoff", [] (int n) { return controls (300.0f + 20.0f * (float) n, 0.6f, 0.5f, 0.5f, 0.2f); } },
        { "transform, held now and then", [] (int n) { return controls (1200.0f, 0.3f, 0.6f, (n / 7) % 3 == 0 ? 0.5f : 0.001f * (float) n); } },
    };
    for (const auto& movement : movements)
        for (size_t i = 0; i < stateVariable.size(); ++i)
            for (size_t j = 0; j < stateVariable.size(); ++j)
                EXPECT_EQ (differingSteps (*stateVariable[i], *stateVariable[j], 600, 0x9e3779b9u ^ (uint32_t) (i * 17 + j),
                                           movement.at),
                           0)
                    << stateVariable[i]->path << " with " << stateVariable[j]->path << ", " << movement.name;
}

// Two formant instances of different models stepped side by side (their third bands share a
// pass): each keeps its own bands' tunings and states, through a moving and a held track and
// transform, against each instance's own step.
TEST (FilterModelKernel, TwoFormantInstancesSteppedTogetherKeepTheBitsOfEachAlone)
{
    std::vector<const FilterModelDescriptor*> formants;
    for (const auto& m : getModelCatalogue())
        if (m.family == FilterFamily::formant)
            formants.push_back (&m);
    ASSERT_GE (formants.size(), 2u);
    const auto controlsAt = [] (int n)
    {
        const int segment = n / 200;
        const float j = (float) (n % 200);
        FilterControls c { 900.0f, 0.4f, 0.55f, 0.35f, 0.3f };
        if (segment == 1)
            c.transform = 0.2f + 0.003f * j;
        else if (segment == 2)
            c.track = 0.3f + 0.002f * j;
        else if (segment == 3)
            c.character = 0.0f;
        return c;
    };
    for (size_t i = 0; i < formants.size(); ++i)
        for (size_t j = 0; j < formants.size(); ++j)
            if (i != j)
                EXPECT_EQ (differingSteps (*formants[i], *formants[j], 800, 0x632be5abu ^ (uint32_t) (i * 13 + j), controlsAt), 0)
                    << formants[i]->path << " with " << formants[j]->path;
}

namespace
{
// A peak or shelf step of a fresh instance playing s's model at s's rate, its biquads' states
// taken from s: coefficients worked out from nothing kept, for the controls c alone.
StereoSample freshPeakShelfPair (const FilterModelState& s, float l, float r, const FilterControls& c)
{
    FilterModelState fresh;
    fresh.prepare (s.sampleRate, 512, 2);
    fresh.setModel (s.model);
    for (size_t side = 0; side < 2; ++side)
    {
        fresh.peakShelf[side].s1 = s.peakShelf[side].s1;
        fresh.peakShelf[side].s2 = s.peakShelf[side].s2;
    }
    return processFilterModelPair (fresh, l, r, c);
}
} // namespace

// Every state-variable, peak and shelf model while its tuning moves a group at a time: the
// resonance alone (the Q moves, the prewarped gains and the peak's frequency terms stand), the
// cutoff alone, the two taking turns sample by sample, both at once, and the transform alone (the
// Q and the peak's gain). Each model steps alone and beside its neighbour in the list (in lanes,
// as neighbouring slots do), with one-channel steps now and then and a new rate midway, against
// one-channel steps on a twin (which tune the filters themselves, every sample) and, for the peak
// and the shelves, against a fresh instance's tuning on every sample: bit for bit.
TEST (FilterModelKernel, TuningsMovingAGroupAtATimeKeepTheBitsOfFreshTunings)
{
    std::vector<const FilterModelDescriptor*> models;
    for (const auto& m : getModelCatalogue())
        if (playsStateVariable (m) || m.family == FilterFamily::peakShelf)
            models.push_back (&m);
    struct Movement
    {
        const char* name;
        FilterControls (*at) (int);
    };
    const Movement movements[] {
        { "resonance alone", [] (int n) { return controls (900.0f, 0.5f + 0.45f * std::sin (0.03f * (float) n), 0.6f, 0.4f, 0.2f); } },
        { "cutoff alone", [] (int n) { return controls (200.0f + 31.0f * (float) n, 0.6f, 0.6f, 0.4f, 0.2f); } },
        { "resonance and cutoff taking turns",
          [] (int n)
          {
              const int resonanceStep = (n + 1) / 2, cutoffStep = n / 2;
              return controls (200.0f + 61.0f * (float) cutoffStep, 0.1f + 0.0017f * (float) resonanceStep, 0.6f, 0.4f, 0.2f);
          } },
        { "resonance and cutoff together", [] (int n) { return controls (19000.0f - 29.0f * (float) n, 0.95f - 0.0013f * (float) n, 0.6f, 0.4f); } },
        { "transform alone", [] (int n) { return controls (1500.0f, 0.3f, 0.6f, 0.5f + 0.49f * std::sin (0.021f * (float) n), 0.2f); } },
    };
    const int samples = 600;
    for (const auto& movement : movements)
    {
        for (size_t i = 0; i < models.size(); ++i)
        {
            const auto& m1 = *models[i];
            const auto& m2 = *models[(i + 1) % models.size()];
            Instance single1 (m1), single2 (m2), alone1 (m1), inLanes1 (m1), inLanes2 (m2);
            Draw d { 0x2545f491u ^ (uint32_t) i };
            int differing = 0;
            for (int n = 0; n < samples; ++n)
            {
                if (n == samples / 2)
                    for (auto* inst : { &single1, &single2, &alone1, &inLanes1, &inLanes2 })
                        inst->state.prepare (44100.0, 512, 2);
                const auto c = movement.at (n);
                const float l = 0.8f * (2.0f * d.unit() - 1.0f), r = 0.6f * (2.0f * d.unit() - 1.0f);
                const StereoSample a1 { processFilterModel (single1.state, 0, l, c), processFilterModel (single1.state, 1, r, c) };
                const StereoSample a2 { processFilterModel (single2.state, 0, l, c), processFilterModel (single2.state, 1, r, c) };
                std::vector<std::pair<StereoSample, StereoSample>> compared;   // { reference, tested }
                if (m1.family == FilterFamily::peakShelf)
                    compared.push_back ({ freshPeakShelfPair (alone1.state, l, r, c), a1 });
                if (n % 37 == 36)
                {
                    // One-channel steps: the filters are tuned by channel, from whatever the pair left.
                    compared.push_back ({ a1, { processFilterModel (alone1.state, 0, l, c), processFilterModel (alone1.state, 1, r, c) } });
                    compared.push_back ({ a1, { processFilterModel (inLanes1.state, 0, l, c), processFilterModel (inLanes1.state, 1, r, c) } });
                    compared.push_back ({ a2, { processFilterModel (inLanes2.state, 0, l, c), processFilterModel (inLanes2.state, 1, r, c) } });
                }
                else
                {
                    compared.push_back ({ a1, processFilterModelPair (alone1.state, l, r, c) });
                   #if defined (__SSE2__)
                    __m128 lanes;
                    ASSERT_TRUE (processFilterModelPairsLanes (inLanes1.state, inLanes2.state, l, r, c, lanes));
                    alignas (16) float v[4];
                    _mm_store_ps (v, lanes);
                    compared.push_back ({ a1, { v[0], v[1] } });
                    compared.push_back ({ a2, { v[2], v[3] } });
                   #else
                    compared.push_back ({ a1, processFilterModelPair (inLanes1.state, l, r, c) });
                    compared.push_back ({ a2, processFilterModelPair (inLanes2.state, l, r, c) });
                   #endif
                }
                for (const auto& [reference, tested] : compared)
                    if (std::memcmp (&reference, &tested, sizeof reference) != 0)
                        ++differing;
            }
            EXPECT_EQ (differing, 0) << m1.path << " beside " << m2.path << ", " << movement.name;
        }
    }
}

// Peak and shelf instances that share their amplitudes and shelf designs, as a bank's slots do,
// against a fresh instance's tuning on every sample, bit for bit: peaks of one gain but another
// resonance scale, a low and a high shelf on one frequency and gain, one shelf at two rates, alike
// shelves that one works out for both beside peaks, and a model alone, while the controls stand,
// move a group at a time, all at once, or swing between two values so that earlier inputs come back.
TEST (FilterModelKernel, PeakAndShelfDesignsSharedBetweenInstancesMatchFreshOnes)
{
    struct Member
    {
        const char* name;
        double rate;
    };
    const struct Group { const char* name; std::vector<Member> members; } groups[] {
        { "one peak", { { "Peak Soft", 48000.0 } } },
        { "peaks of two resonance scales", { { "Twin-peak Dual Peak", 48000.0 }, { "Peak Sharp", 48000.0 } } },
        { "a low and a high shelf", { { "Shelf Low", 48000.0 }, { "Shelf High", 48000.0 } } },
        { "one shelf at two rates", { { "High Shelf", 48000.0 }, { "High Shelf", 44100.0 } } },
        { "alike designs", { { "Pad Air", 48000.0 }, { "High Shelf", 48000.0 }, { "Peak Soft", 48000.0 },
                             { "Sharp Phase Peak", 48000.0 }, { "Peaking Bell", 48000.0 } } },
    };
    struct Movement
    {
        const char* name;
        FilterControls (*at) (int);
    };
    const Movement movements[] {
        { "standing", [] (int) { return controls (1500.0f, 0.3f, 0.6f, 0.7f, 0.2f); } },
        { "gain alone", [] (int n) { return controls (1500.0f, 0.3f, 0.6f, 0.5f + 0.49f * std::sin (0.021f * (float) n), 0.2f); } },
        { "cutoff alone", [] (int n) { return controls (200.0f + 31.0f * (float) n, 0.3f, 0.6f, 0.7f, 0.2f); } },
        { "resonance alone", [] (int n) { return controls (1500.0f, 0.5f + 0.45f * std::sin (0.03f * (float) n), 0.6f, 0.7f, 0.2f); } },
        { "all at once",
          [] (int n) { return controls (19000.0f - 29.0f * (float) n, 0.95f - 0.0013f * (float) n, 0.3f + 0.001f * (float) n,
                                        0.1f + 0.0014f * (float) n, 0.2f); } },
        { "gain and resonance swinging",
          [] (int n) { return controls (1500.0f, (n / 3) % 2 == 0 ? 0.2f : 0.8f, 0.6f, n % 2 == 0 ? 0.25f : 0.75f, 0.2f); } },
    };
    const int samples = 300;
    for (const auto& group : groups)
        for (const auto& movement : movements)
        {
            FilterModelState::PeakShelfDesigns shared;
            std::vector<std::unique_ptr<Instance>> instances;
            for (const auto& member : group.members)
            {
                instances.push_back (std::make_unique<Instance> (model (member.name), member.rate));
                instances.back()->state.peakShelfDesigns = &shared;
            }
            Draw d { 0x3c6ef372u };
            int differing = 0;
            for (int n = 0; n < samples; ++n)
            {
                const auto c = movement.at (n);
                const float l = 0.8f * (2.0f * d.unit() - 1.0f), r = 0.6f * (2.0f * d.unit() - 1.0f);
                for (auto& inst : instances)
                {
                    const auto reference = freshPeakShelfPair (inst->state, l, r, c);
                    const auto tested = processFilterModelPair (inst->state, l, r, c);
                    if (std::memcmp (&reference, &tested, sizeof reference) != 0)
                        ++differing;
                }
            }
            EXPECT_EQ (differing, 0) << group.name << ", " << movement.name;
        }
}

// The shelves from their amplitude and the sine and cosine of w give the coefficients the
// frequency and gain give, across frequencies, gains and rates.
TEST (FilterModelKernel, ShelvesFromTheirTermsMatchShelvesFromFrequencyAndGain)
{
    const float frequencies[] { 20.0f, 137.0f, 1500.0f, 9000.0f, 21600.0f };
    const float gains[] { -24.0f, -3.7f, 0.0f, 0.25f, 11.9f };
    const double rates[] { 44100.0, 48000.0, 96000.0 };
    using Make = void (*) (BiquadStage&, double, float, float);
    using MakeFromTerms = void (*) (BiquadStage&, float, float, float);
    const struct Shelf { const char* name; Make make; MakeFromTerms fromTerms; } shelves[] {
        { "low", makeLowShelfCoefficients, makeLowShelfCoefficientsFromTerms },
        { "high", makeHighShelfCoefficients, makeHighShelfCoefficientsFromTerms },
    };
    for (const auto& shelf : shelves)
        for (const double rate : rates)
            for (const float f : frequencies)
                for (const float gain : gains)
                {
                    BiquadStage expected, tested;
                    shelf.make (expected, rate, f, gain);
                    const float w = 2.0f * juce::MathConstants<float>::pi * f / (float) rate;
                    shelf.fromTerms (tested, std::pow (10.0f, gain / 40.0f), std::cos (w), std::sin (w));
                    const float e[] { expected.b0, expected.b1, expected.b2, expected.a1, expected.a2 };
                    const float t[] { tested.b0, tested.b1, tested.b2, tested.a1, tested.a2 };
                    EXPECT_EQ (std::memcmp (e, t, sizeof e), 0) << shelf.name << " shelf, " << f << " Hz, " << gain << " dB, " << rate;
                }
}

// A state-variable instance keeps the track's factor on its cutoff while the factor's argument
// repeats. Stereo steps with the track and the cutoff moving alone, together and taking turns,
// across a change of model and of rate, against a twin whose derived values are made afresh on
// every sample: bit for bit.
TEST (FilterModelKernel, KeptCutoffShiftMatchesFreshDerivedValues)
{
    struct Movement
    {
        const char* name;
        FilterControls (*at) (int);
    };
    const Movement movements[] {
        { "track alone", [] (int n) { return controls (1200.0f, 0.3f, 0.5f + 0.45f * std::sin (0.05f * (float) n), 0.4f, 0.2f); } },
        { "cutoff alone", [] (int n) { return controls (300.0f + 23.0f * (float) n, 0.3f, 0.7f, 0.4f, 0.2f); } },
        { "track and cutoff together",
          [] (int n) { return controls (300.0f + 23.0f * (float) n, 0.3f, 0.1f + 0.0015f * (float) n, 0.4f, 0.2f); } },
        { "track and cutoff taking turns",
          [] (int n) { return controls (300.0f + 47.0f * (float) (n / 2), 0.3f, 0.1f + 0.003f * (float) ((n + 1) / 2), 0.4f, 0.2f); } },
    };
    const struct Pair { const char* first; const char* then; } pairs[] {
        { "LP Deep", "LP Gentle" }, { "HP Clean 4P", "Notch Deep" }, { "SVF LP-BP Blend", "BP Narrow" },
    };
    const int samples = 600;
    for (const auto& movement : movements)
        for (const auto& pair : pairs)
        {
            Instance kept (model (pair.first)), fresh (model (pair.first));
            Draw d { 0x1b873593u };
            int differing = 0;
            for (int n = 0; n < samples; ++n)
            {
                if (n == samples / 3)
                    for (auto* inst : { &kept, &fresh })
                        inst->state.setModel (&model (pair.then));
                if (n == 2 * samples / 3)
                    for (auto* inst : { &kept, &fresh })
                        inst->state.prepare (44100.0, 512, 2);
                const auto c = movement.at (n);
                const float l = 0.8f * (2.0f * d.unit() - 1.0f), r = 0.6f * (2.0f * d.unit() - 1.0f);
                fresh.state.derivedKnown = false;
                const StereoSample reference { processFilterModel (fresh.state, 0, l, c), processFilterModel (fresh.state, 1, r, c) };
                const StereoSample tested = processFilterModelPair (kept.state, l, r, c);
                if (std::memcmp (&reference, &tested, sizeof reference) != 0)
                    ++differing;
            }
            EXPECT_EQ (differing, 0) << pair.first << " then " << pair.then << ", " << movement.name;
        }
}

// The saturation amount is the character times the model's scale held to [0, 1]: a character far
// past full saturates as much as one just past it, and a negative one as little as none. Each
// case runs twin instances whose characters should give the same amount, bit for bit.
TEST (FilterModelKernel, CharacterPastEitherEndSaturatesAsThatEnd)
{
    const struct Case { const char* name; float (*character) (float scale); float (*twin) (float scale); } cases[] {
        { "far past full", [] (float) { return 1.0e30f; }, [] (float scale) { return 2.0f / scale; } },
        { "just past full", [] (float scale) { return 1.5f / scale; }, [] (float scale) { return 4.0f / scale; } },
        { "far below none", [] (float) { return -1.0e30f; }, [] (float) { return 0.0f; } },
        { "just below none", [] (float) { return -0.25f; }, [] (float) { return 0.0f; } },
    };
    int saturating = 0;
    for (const auto& m : getModelCatalogue())
    {
        if (! (m.saturationScale > 0.0f))
            continue;
        for (const auto& c : cases)
        {
            Instance first (m), second (m), plain (m);
            Draw d { 0x85ebca6bu };
            int differing = 0, fromPlain = 0;
            for (int n = 0; n < 400; ++n)
            {
                const float l = 0.9f * (2.0f * d.unit() - 1.0f), r = 0.7f * (2.0f * d.unit() - 1.0f);
                const auto a = processFilterModelPair (first.state, l, r, controls (900.0f, 0.6f, 0.5f, 0.7f, c.character (m.saturationScale)));
                const auto b = processFilterModelPair (second.state, l, r, controls (900.0f, 0.6f, 0.5f, 0.7f, c.twin (m.saturationScale)));
                const auto p = processFilterModelPair (plain.state, l, r, controls (900.0f, 0.6f, 0.5f, 0.7f, 0.0f));
                differing += std::memcmp (&a, &b, sizeof a) != 0 ? 1 : 0;
                fromPlain += std::memcmp (&a, &p, sizeof a) != 0 ? 1 : 0;
            }
            EXPECT_EQ (differing, 0) << m.path << ", " << c.name;
            saturating += fromPlain > 0 ? 1 : 0;
        }
    }
    // The cases past full saturate where the model does: the comparison above is not of two dry outputs.
    EXPECT_GT (saturating, 0);
}
