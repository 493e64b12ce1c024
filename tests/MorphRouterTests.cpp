#include "FilterTestSignals.h"

#include "engine/filters/FilterDriveStage.h"
#include "engine/filters/MorphRouter.h"
#include "support/AudioTestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

using filtertest::sine, filtertest::noise, filtertest::amplitudeAt, filtertest::maxStep, filtertest::modelIndex, filtertest::model;

namespace
{
using tavo::test::rate;

struct Section
{
    explicit Section (const FilterSectionSettings& s, int channels = 2)
    {
        bank.prepare (512, channels, rate);
        router.prepare (rate);
        for (int k = 0; k < FilterSlotBank::numSlots; ++k)
            bank.setFilterSlotModel (k, models[(size_t) k]);
        status = router.beginBlock (s, bank);
    }

    std::array<int, 8> models { 0, 4, 8, 12, 16, 24, 28, 92 };
    FilterSlotBank bank;
    MorphRouter router;
    ZModeStatus status {};
};

FilterSectionSettings routerSettings (int morphCount, int routing = 0, int curve = 1)
{
    FilterSectionSettings s;
    s.morphCount = morphCount;
    s.routingMode = routing;
    s.morphCurve = curve;
    return s;
}
} // namespace

TEST (MorphRouter, WeightsFollowTheCurveOnLineSquareAndCube)
{
    const struct Case { int morphCount; int curve; float x, y, z; std::vector<float> expected; } cases[] {
        { 0, 1, 0.5f, 0.0f, 0.0f, { 0.7071f, 0.7071f } },
        { 0, 0, 0.5f, 0.0f, 0.0f, { 0.5f, 0.5f } },
        { 0, 2, 0.5f, 0.0f, 0.0f, { 0.5f, 0.5f } },
        { 0, 1, 0.0f, 0.0f, 0.0f, { 1.0f, 0.0f } },
        { 0, 2, 0.0f, 0.0f, 0.0f, { 1.0f, 0.0f } },
        { 1, 0, 0.25f, 0.5f, 0.0f, { 0.375f, 0.125f, 0.375f, 0.125f } },
        { 2, 1, 0.5f, 0.5f, 0.5f, std::vector<float> (8, 0.35355f) },
        { 2, 0, 0.5f, 0.5f, 0.5f, std::vector<float> (8, 0.125f) },
    };
    for (const auto& c : cases)
    {
        Section s (routerSettings (c.morphCount, 0, c.curve));
        MorphRouter::Weights w;
        s.router.computeMorphWeights (routerSettings (c.morphCount).filterCount(), w, c.x, c.y, c.z);
        for (size_t k = 0; k < 8; ++k)
            EXPECT_NEAR (w[k], k < c.expected.size() ? c.expected[k] : 0.0f, 1.0e-4)
                << "count " << c.morphCount << " curve " << c.curve << " slot " << k;
    }
}

TEST (MorphRouter, WeightsAreTheSlotProductsOfTheAxisFactorsBitForBit)
{
    // Each slot's weight is 0 plus, per curve with a share, share * (1 * x factor * y factor *
    // z factor) over the axes in use, slot k taking the high factor on axis a where bit a of k is
    // set; slots beyond the count weigh 0. Off-centre positions tell every slot apart, and a
    // curve glide gives two shares at once.
    const struct Case { int morphCount; int curve; int glideTo; float x, y, z; } cases[] {
        { 0, 0, -1, 0.3f, 0.8f, 0.6f },  { 0, 1, -1, 0.37f, 0.1f, 0.9f }, { 0, 2, -1, 0.81f, 0.2f, 0.4f },
        { 1, 0, -1, 0.2f, 0.7f, 0.9f },  { 1, 1, -1, 0.62f, 0.15f, 0.3f }, { 1, 2, 1, 0.33f, 0.91f, 0.5f },
        { 2, 0, -1, 0.1f, 0.65f, 0.85f }, { 2, 1, 2, 0.72f, 0.27f, 0.05f }, { 2, 2, -1, 0.44f, 0.58f, 0.93f },
        { 2, 2, 0, 0.0f, 1.0f, 0.35f },
    };
    const auto factor = [] (size_t curve, float v, bool high)
    {
        if (curve == 0)
            return high ? v : 1.0f - v;
        if (curve == 1)
            return high ? std::sin (juce::MathConstants<float>::halfPi * v) : std::cos (juce::MathConstants<float>::halfPi * v);
        const float s = v * v * (3.0f - 2.0f * v);
        return high ? s : 1.0f - s;
    };
    const auto bits = [] (float v) { uint32_t b; std::memcpy (&b, &v, sizeof b); return b; };
    for (const auto& c : cases)
    {
        Section s (routerSettings (c.morphCount, 0, c.curve));
        const int n = routerSettings (c.morphCount).filterCount();
        const int axes = n == 2 ? 1 : (n == 4 ? 2 : 3);
        MorphRouter::Weights w;
        s.router.computeMorphWeights (n, w, c.x, c.y, c.z);
        if (c.glideTo >= 0)
        {
            s.router.beginBlock (routerSettings (c.morphCount, 0, c.glideTo), s.bank);
            for (int i = 0; i < 40; ++i)
                s.router.computeMorphWeights (n, w, c.x, c.y, c.z);
        }
        const auto shares = s.router.curveShares();
        const std::array<float, 3> pos { c.x, c.y, c.z };
        for (int k = 0; k < 8; ++k)
        {
            float expected = 0.0f;
            for (size_t curve = 0; k < n && curve < 3; ++curve)
            {
                if (shares[curve] <= 0.0f)
                    continue;
                float product = 1.0f;
                for (int a = 0; a < axes; ++a)
                    product *= factor (curve, pos[(size_t) a], ((k >> a) & 1) != 0);
                expected += shares[curve] * product;
            }
            EXPECT_EQ (bits (w[(size_t) k]), bits (expected))
                << "count " << c.morphCount << " curve " << c.curve << " to " << c.glideTo << " slot " << k << ": "
                << w[(size_t) k] << " against " << expected;
        }
    }
}

TEST (MorphRouter, CurveChangeGlidesWithAThreeMillisecondTimeConstant)
{
    Section s (routerSettings (0, 0, 0));
    MorphRouter::Weights w;
    s.router.computeMorphWeights (2, w, 0.5f, 0.0f, 0.0f);
    s.router.beginBlock (routerSettings (0, 0, 1), s.bank);
    for (int i = 0; i < 144; ++i)   // 3 ms
        s.router.computeMorphWeights (2, w, 0.5f, 0.0f, 0.0f);
    EXPECT_NEAR (s.router.curveShares()[1], 1.0 - std::exp (-1.0), 0.01);
}

TEST (MorphRouter, SharesSettledOnACurveGlideAgainWhenTheCurveChanges)
{
    Section s (routerSettings (0, 0, 0));
    MorphRouter::Weights w;
    s.router.computeMorphWeights (2, w, 0.5f, 0.0f, 0.0f);   // standing on the linear curve
    for (const int curve : { 1, 2, 0 })
    {
        s.router.beginBlock (routerSettings (0, 0, curve), s.bank);
        for (int i = 0; i < 144; ++i)
            s.router.computeMorphWeights (2, w, 0.5f, 0.0f, 0.0f);
        EXPECT_NEAR (s.router.curveShares()[(size_t) curve], 1.0 - std::exp (-1.0), 0.01) << curve;
        for (int i = 0; i < 20000; ++i)
            s.router.computeMorphWeights (2, w, 0.5f, 0.0f, 0.0f);
        for (size_t c = 0; c < 3; ++c)
            EXPECT_NEAR (s.router.curveShares()[c], c == (size_t) curve ? 1.0f : 0.0f, 1.0e-5f) << curve;
    }
}

TEST (MorphRouter, PositionKeepsGlidingThroughARateChange)
{
    auto s = routerSettings (0);
    s.morphTimeMs = 500.0f;
    Section section (s);
    FilterSectionControls c;
    c.filter = { 1000.0f, 0.2f, 0.5f, 0.5f, 0.0f };
    const auto run = [&] (int samples) {
        for (int i = 0; i < samples; ++i)
            section.router.process (section.bank, { 0.1f, 0.1f }, { 0.1f, 0.1f }, c);
    };

    run (100);   // settled at X 0
    c.morph = { 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f };
    run (480);   // 10 ms into a 500 ms glide towards X 1
    const float before = section.router.finalPosition().x;
    ASSERT_GT (before, 0.0f);
    ASSERT_LT (before, 0.2f);

    // An oversampling switch re-prepares at twice the rate: the glide goes on from where it was.
    section.bank.prepare (512, 2, 2.0 * rate);
    section.router.prepare (2.0 * rate);
    section.router.beginBlock (s, section.bank);
    run (1);
    EXPECT_NEAR (section.router.finalPosition().x, before, 0.01f);
}

TEST (MorphRouter, SettledPositionFollowsAnIntensityChange)
{
    // Modulation pulls X from its base 0 towards 1, scaled by the intensity; once the position
    // stands still a new intensity must move it on the next sample.
    const struct Case { float before, after; } cases[] { { 0.5f, 1.0f }, { 1.0f, 0.25f }, { 0.0f, 2.0f } };
    for (const auto& c : cases)
    {
        auto s = routerSettings (0);
        s.morphTimeMs = 0.0f;
        s.morphIntensity = c.before;
        Section section (s);
        FilterSectionControls controls;
        controls.morph = { 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f };
        const auto run = [&] (int samples) {
            for (int i = 0; i < samples; ++i)
                section.router.process (section.bank, { 0.1f, 0.1f }, { 0.1f, 0.1f }, controls);
        };

        run (48000);
        const float settled = section.router.finalPosition().x;
        run (1);
        ASSERT_EQ (section.router.finalPosition().x, settled);

        section.router.setIntensityAndTime (c.after, 0.0f);
        run (1);
        const float moved = section.router.finalPosition().x;
        EXPECT_EQ (moved > settled, c.after > c.before) << c.before << " -> " << c.after;
        EXPECT_NE (moved, settled) << c.before << " -> " << c.after;
    }
}

TEST (MorphRouter, SerialWithAllWeightsZeroPassesTheInput)
{
    Section s (routerSettings (2, 1));
    MorphRouter::Weights zero {};
    const auto in = noise (4800);
    int key = 0;
    for (float v : in)
    {
        const auto out = s.router.routeWithWeights (s.bank, { v, -v }, { 800.0f, 0.5f, 0.5f, 0.5f, 0.5f }, zero, key);
        ASSERT_EQ (out.left, v);
        ASSERT_EQ (out.right, -v);
    }
}

TEST (MorphRouter, FilterSectionAtRestIsBitExactDry)
{
    for (int routing = 0; routing < 4; ++routing)
        for (int count = 0; count < 3; ++count)
        {
            FilterSectionSettings st = routerSettings (count, routing);
            st.morphIntensity = 0.0f;
            Section s (st);
            FilterDriveStage drive;
            drive.prepare (rate);

            FilterSectionControls c;
            c.filter = { 20000.0f, 0.0f, 0.0f, 0.0f, 0.0f };
            const auto in = noise (4800, 0.8f);
            for (size_t i = 0; i < in.size(); ++i)
            {
                const StereoSample dry { in[i], in[(i + 7) % in.size()] };
                const auto driven = drive.process (dry, 0.0f, 0);
                const auto out = s.router.process (s.bank, driven, dry, c);
                ASSERT_EQ (out.left, dry.left) << "routing " << routing << " count " << count << " sample " << i;
                ASSERT_EQ (out.right, dry.right) << "routing " << routing << " count " << count << " sample " << i;
            }
        }
}

TEST (MorphRouter, NeutralBlendFadesInBelowTwentyKilohertz)
{
    FilterSectionSettings st = routerSettings (0);
    st.morphIntensity = 0.0f;
    st.zModeEngine = false;
    Section s (st);
    s.bank.setFilterSlotModel (0, modelIndex ("HP Clean 2P"));
    FilterSectionControls c;
    c.filter = { 19500.0f, 0.0f, 0.0f, 0.0f, 0.0f };
    // The high-pass removes DC entirely, so what is left is the dry share of the blend: half at
    // 19.5 kHz.
    StereoSample out;
    for (int i = 0; i < 4800; ++i)
        out = s.router.process (s.bank, { 1.0f, 1.0f }, { 1.0f, 1.0f }, c);
    EXPECT_NEAR (out.left, 0.5, 1.0e-3);
}

TEST (MorphRouter, NeutralAmountIsTheLargestTermWithTheCutoffsFirst)
{
    // The dry/wet amount is the largest of ten terms, taken in this order with the cutoff's first
    // (std::max keeps the earlier of equals and passes over a NaN after the first), and 1 when
    // that is not finite. A twin with a saturating drive term (drive only feeds the amount) gives
    // the routed output itself, and so the blend each amount must produce, bit for bit; the right
    // channel's dry -0 shows the sign of a zero amount. A cutoff that sweeps (up and down by
    // cutoffSweep over 200 samples each way) takes the amount across the fade's start and back.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct Case
    {
        const char* name;
        float cutoff, resonance, track, transform, character, drive, x, intensity, cutoffSweep = 0.0f;
    } cases[] {
        { "all +0 at 20 kHz", 20000.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f },
        { "all -0 at 20 kHz", 20000.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f },
        { "all -0 at infinite cutoff", inf, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f },
        { "NaN cutoff", nan, -0.0f, 0.0f, -0.0f, 0.0f, -0.0f, 0.0f, 0.0f },
        { "NaN resonance, others -0", 20000.0f, nan, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f },
        { "NaN resonance, drive 0.3", 25000.0f, nan, -0.0f, 0.0f, -0.0f, 0.3f, 0.0f, 0.0f },
        { "NaN track at 19.5 kHz", 19500.0f, -0.0f, nan, 0.0f, 0.0f, -0.0f, 0.0f, 0.0f },
        { "NaN drive, resonance 0.01", 20000.0f, 0.01f, -0.0f, -0.0f, nan, nan, 0.0f, 0.0f },
        { "cutoff 19.5 kHz", 19500.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f },
        { "cutoff 19.999 kHz", 19999.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f },
        { "cutoff below the fade", 18000.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f },
        { "resonance", 20000.0f, 0.02f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f },
        { "track", 20000.0f, 0.0f, 0.03f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f },
        { "transform", 20000.0f, 0.0f, 0.0f, 0.04f, 0.0f, 0.0f, 0.0f, 0.0f },
        { "character", 20000.0f, 0.0f, 0.0f, 0.0f, 0.07f, 0.0f, 0.0f, 0.0f },
        { "drive", 20000.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.35f, 0.0f, 0.0f },
        { "morph x", 20000.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.06f, 1.0f },
        { "intensity", 20000.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.05f },
        { "cutoff sweeping below the fade", 17000.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 9.9f },
        { "cutoff sweeping across the fade's start", 18950.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f },
        { "cutoff sweeping across the fade's start, track 0.03", 18950.0f, 0.0f, 0.03f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f },
    };
    const auto bitsOf = [] (float v) { uint32_t b; std::memcpy (&b, &v, sizeof b); return b; };
    const auto tenfold = [] (float v) { return std::clamp (10.0f * v, 0.0f, 1.0f); };
    const auto in = noise (960, 0.5f, 11);
    const auto dryIn = noise (960, 0.5f, 12);
    for (const auto& c : cases)
    {
        auto settings = routerSettings (0);
        settings.morphIntensity = c.intensity;
        Section section (settings), twin (settings);
        FilterSectionControls controls;
        controls.filter = { c.cutoff, c.resonance, c.track, c.transform, c.character };
        controls.morph = { c.x, -0.0f, 0.0f, c.x, -0.0f, 0.0f };
        controls.driveDb = c.drive;
        FilterSectionControls saturated = controls;
        saturated.driveDb = 1.0f;
        const float intensity = std::clamp (c.intensity, 0.0f, 2.0f);

        for (size_t i = 0; i < in.size(); ++i)
        {
            const float cutoff = c.cutoff + c.cutoffSweep * (float) (200 - std::abs ((int) (i % 400) - 200));
            controls.filter.cutoffHz = saturated.filter.cutoffHz = cutoff;
            const StereoSample driven { in[i], -in[i] }, dry { dryIn[i], -0.0f };
            const auto out = section.router.process (section.bank, driven, dry, controls);
            const auto routed = twin.router.process (twin.bank, driven, {}, saturated);

            const auto p = section.router.finalPosition();
            const float cutoffTerm = cutoff < 19000.0f ? 1.0f : 1.0f - std::min ((cutoff - 19000.0f) / 1000.0f, 1.0f);
            const float largest = std::max ({ cutoffTerm, std::clamp (20.0f * c.resonance, 0.0f, 1.0f),
                                              std::clamp (2.0f * c.drive, 0.0f, 1.0f), tenfold (c.track), tenfold (c.transform),
                                              tenfold (c.character), tenfold (std::clamp (p.x, 0.0f, 1.0f)),
                                              tenfold (std::clamp (p.y, 0.0f, 1.0f)), tenfold (std::clamp (p.z, 0.0f, 1.0f)),
                                              tenfold (intensity) });
            const float amount = std::isfinite (largest) ? largest : 1.0f;
            const StereoSample expected { dry.left + (routed.left - dry.left) * amount,
                                          dry.right + (routed.right - dry.right) * amount };
            ASSERT_EQ (bitsOf (out.left), bitsOf (expected.left)) << c.name << ", sample " << i << ", amount " << amount;
            ASSERT_EQ (bitsOf (out.right), bitsOf (expected.right)) << c.name << ", sample " << i << ", amount " << amount;
        }
    }
}

TEST (MorphRouter, ReusedWeightsMatchWeightsFormedEverySample)
{
    // While the position stands still the last sample's weights are reused, but only while the
    // curve shares stand on the chosen curve too. A twin that begins a block before every sample
    // forms its weights anew each time: through curve changes (from rest, mid-glide, back to the
    // curve left), filter count changes, a new rate, one channel and a NaN axis both must give
    // the same shares and the same output, bit for bit.
    struct Block { int morphCount, curve, samples; bool reprepare; };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct Case { const char* name; float x, y, z; int channels; std::vector<Block> blocks; } cases[] {
        { "curve changes from rest", 0.3f, 0.7f, 0.4f, 2, { { 0, 0, 300, false }, { 0, 1, 600, false }, { 0, 2, 40, false },
                                                            { 0, 0, 600, false } } },
        { "back to the curve left mid-glide", 0.6f, 0.1f, 0.9f, 2, { { 0, 1, 300, false }, { 0, 0, 30, false }, { 0, 1, 600, false } } },
        { "four and eight filters", 0.2f, 0.8f, 0.35f, 2, { { 1, 2, 300, false }, { 2, 2, 200, false }, { 2, 0, 400, false },
                                                            { 1, 0, 300, false }, { 0, 1, 300, false } } },
        { "a new rate mid-glide", 0.45f, 0.5f, 0.5f, 2, { { 0, 0, 300, false }, { 0, 2, 50, false }, { 0, 2, 600, true } } },
        { "one channel", 0.3f, 0.7f, 0.4f, 1, { { 0, 0, 300, false }, { 0, 1, 600, false }, { 1, 1, 300, false } } },
        { "NaN x", nan, 0.2f, 0.5f, 2, { { 0, 0, 200, false }, { 0, 1, 300, false }, { 1, 1, 300, false } } },
    };
    const auto bitsOf = [] (float v) { uint32_t b; std::memcpy (&b, &v, sizeof b); return b; };
    const auto in = noise (600, 0.5f, 21);
    for (const auto& c : cases)
    {
        Section section (routerSettings (0), c.channels), twin (routerSettings (0), c.channels);
        for (auto* s : { &section, &twin })
        {
            s->bank.setFilterSlotModel (0, modelIndex ("LP Smooth 2P"));
            s->bank.setFilterSlotModel (1, modelIndex ("HP Clean 2P"));
        }
        FilterSectionControls controls;
        controls.filter = { 1200.0f, 0.3f, 0.5f, 0.5f, 0.2f };
        controls.morph = { c.x, c.y, c.z, 0.5f, 0.5f, 0.5f };
        int sample = 0;
        for (const auto& b : c.blocks)
        {
            const auto settings = routerSettings (b.morphCount, 0, b.curve);
            for (auto* s : { &section, &twin })
            {
                if (b.reprepare)
                    s->router.prepare (rate);
                s->router.beginBlock (settings, s->bank);
            }
            for (int i = 0; i < b.samples; ++i, ++sample)
            {
                const float v = in[(size_t) sample % in.size()];
                const auto out = section.router.process (section.bank, { v, -v }, { v, v }, controls);
                twin.router.beginBlock (settings, twin.bank);
                const auto expected = twin.router.process (twin.bank, { v, -v }, { v, v }, controls);
                ASSERT_EQ (bitsOf (out.left), bitsOf (expected.left)) << c.name << ", sample " << sample;
                ASSERT_EQ (bitsOf (out.right), bitsOf (expected.right)) << c.name << ", sample " << sample;
                for (size_t k = 0; k < 3; ++k)
                    ASSERT_EQ (bitsOf (section.router.curveShares()[k]), bitsOf (twin.router.curveShares()[k]))
                        << c.name << ", sample " << sample << ", share " << k;
            }
        }
    }
}

TEST (MorphRouter, RepeatedControlsGiveWhatControlsFormedAnewGive)
{
    // A sample whose controls repeat the last one's, with the position, weights and Z Mode standing
    // still, takes a short way through the router. A twin that begins a block before every sample
    // never does: through runs of standing controls broken by a change of any one control word
    // (each filter control, axis, base and the drive, to -0, NaN and back), an intensity change, a
    // slot's model change mid-run and a routing call between samples, both give the same output,
    // bit for bit, playing and near rest (where the neutral amount moves with every control).
    enum Kind { word, intensity, slotModel, routeBetween };
    struct Change { int at; Kind kind; int index; float value; };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Words: cutoff, resonance, track, transform, character, x, y, z, base x, y, z, drive dB.
    using Words = std::array<float, 12>;
    static_assert (sizeof (Words) == sizeof (FilterSectionControls));
    const Words playingStart { 1200.0f, 0.3f, 0.5f, 0.5f, 0.4f, 0.3f, 0.5f, 0.5f, 0.3f, 0.5f, 0.5f, 0.0f };
    const std::vector<Change> playingChanges {
        { 3000, word, 0, 1500.0f }, { 3300, word, 1, 0.6f }, { 3600, word, 2, 0.7f }, { 3900, word, 3, 0.2f },
        { 4200, word, 4, 0.9f }, { 4500, word, 11, 3.0f }, { 4800, word, 11, -0.0f }, { 5100, word, 11, 0.0f },
        { 5400, word, 5, 0.7f }, { 9000, word, 8, 0.6f }, { 12600, word, 6, 0.2f }, { 16200, word, 9, 0.1f },
        { 19800, intensity, 0, 0.5f }, { 23400, word, 0, nan }, { 23700, word, 0, 1500.0f },
        { 24000, slotModel, 1, 8.0f }, { 27600, routeBetween, 0, 0.0f }, { 27900, word, 4, 0.0f },
        { 28200, word, 7, 0.9f }, { 28500, word, 10, 0.1f }
    };
    // Slots 0 and 1 step as one pair with state-variable models, and also where either plays a
    // formant, peak or shelf model. A formant has no section form: Z Mode stays off beside it, so
    // there the pair arms the short way every sample but Z Mode never stands to let it run.
    const struct Case
    {
        const char* name;
        std::array<const char*, 2> slotModels;
        bool zModePlays;
        Words start;
        float intensity;
        std::vector<Change> changes;
    } cases[] {
        { "playing", { "LP Smooth 2P", "HP Clean 2P" }, true, playingStart, 1.0f, playingChanges },
        { "playing, peak and state-variable", { "Peaking Bell", "LP Smooth 4P" }, true, playingStart, 1.0f, playingChanges },
        { "playing, formant and shelf", { "Formant 1", "Low Shelf" }, false, playingStart, 1.0f, playingChanges },
        { "near rest", { "LP Smooth 2P", "HP Clean 2P" }, true,
          { 19900.0f, 0.004f, 0.003f, 0.002f, 0.001f, 0.005f, 0.0f, 0.0f, 0.005f, 0.0f, 0.0f, 0.02f }, 0.006f,
          { { 3000, word, 0, 19950.0f }, { 3300, word, 1, 0.01f }, { 3600, word, 2, 0.03f }, { 3900, word, 3, 0.04f },
            { 4200, word, 4, 0.045f }, { 4500, word, 11, 0.25f }, { 4800, word, 8, 0.06f }, { 8400, intensity, 0, 0.07f },
            { 12000, word, 9, 0.08f }, { 15600, word, 10, 0.09f }, { 19200, word, 11, -0.0f }, { 19500, word, 1, nan },
            { 19800, word, 1, 0.01f }, { 20100, routeBetween, 0, 0.0f }, { 20400, word, 5, 0.5f } } },
    };
    const auto bitsOf = [] (float v) { uint32_t b; std::memcpy (&b, &v, sizeof b); return b; };
    const auto in = noise (997, 0.5f, 5);
    for (const auto& c : cases)
    {
        auto settings = routerSettings (0, 0, 1);
        settings.morphTimeMs = 0.0f;   // the position settles within a few thousand samples
        settings.morphIntensity = c.intensity;
        Section section (settings), twin (settings);
        for (auto* s : { &section, &twin })
        {
            s->bank.setFilterSlotModel (0, modelIndex (c.slotModels[0]));
            s->bank.setFilterSlotModel (1, modelIndex (c.slotModels[1]));
            s->router.beginBlock (settings, s->bank);
        }
        Words words = c.start;
        float intensityNow = c.intensity;
        size_t next = 0;
        const int length = c.changes.back().at + 3000;
        for (int sample = 0; sample < length; ++sample)
        {
            for (; next < c.changes.size() && c.changes[next].at == sample; ++next)
            {
                const auto& change = c.changes[next];
                if (change.kind == word)
                    words[(size_t) change.index] = change.value;
                else if (change.kind == intensity)
                    intensityNow = change.value;
                else if (change.kind == slotModel)
                    for (auto* s : { &section, &twin })
                        s->bank.setFilterSlotModel (change.index, (int) change.value);
                else
                    for (auto* s : { &section, &twin })
                    {
                        int key = 0;
                        s->router.routeWithWeights (s->bank, { 0.25f, -0.25f }, { 900.0f, 0.2f, 0.5f, 0.5f, 0.1f },
                                                    { 0.5f, 0.5f }, key);
                    }
            }
            FilterSectionControls controls;
            std::memcpy (&controls, words.data(), sizeof controls);
            const float v = in[(size_t) sample % in.size()];
            section.router.setIntensityAndTime (intensityNow, 0.0f);
            const auto out = section.router.process (section.bank, { v, -0.5f * v }, { v, v }, controls);
            twin.router.beginBlock (settings, twin.bank);
            twin.router.setIntensityAndTime (intensityNow, 0.0f);
            const auto expected = twin.router.process (twin.bank, { v, -0.5f * v }, { v, v }, controls);
            ASSERT_EQ (bitsOf (out.left), bitsOf (expected.left)) << c.name << ", sample " << sample;
            ASSERT_EQ (bitsOf (out.right), bitsOf (expected.right)) << c.name << ", sample " << sample;
        }
        EXPECT_EQ (section.router.zModeCrossfade() > 0.0f, c.zModePlays) << c.name;
    }
}

TEST (MorphRouter, ParallelEightCornersAreScaledToEqualPowerSum)
{
    // Eight identical all-pass free models: the DC output is the weight sum after the scale.
    Section s (routerSettings (2, 0, 1));
    for (int k = 0; k < 8; ++k)
        s.bank.setFilterSlotModel (k, modelIndex ("LP Smooth 2P"));
    FilterSectionControls c;
    c.filter = { 5000.0f, 0.0f, 0.5f, 0.5f, 0.0f };
    c.morph = { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f };
    StereoSample out;
    for (int i = 0; i < 9600; ++i)
        out = s.router.process (s.bank, { 0.5f, 0.5f }, { 0.5f, 0.5f }, c);
    const double trim = std::pow (10.0, model ("LP Smooth 2P").gainDb / 20.0);
    EXPECT_NEAR (out.left, 0.5 * trim * std::sqrt (2.0), 1.0e-3);
}

TEST (MorphRouter, RoutingChangeIsDeclicked)
{
    for (int routing = 1; routing < 4; ++routing)
    {
        Section s (routerSettings (0, 0, 1));
        FilterSectionControls c;
        c.filter = { 600.0f, 0.3f, 0.5f, 0.5f, 0.0f };
        c.morph = { 0.3f, 0.0f, 0.0f, 0.3f, 0.0f, 0.0f };
        const auto in = sine (120.0, rate, 9600, 0.5f);
        std::vector<float> out (in.size());
        for (size_t i = 0; i < in.size(); ++i)
        {
            if (i == 4800)
                s.router.beginBlock (routerSettings (0, routing, 1), s.bank);
            const StereoSample x { in[i], 0.5f * in[i] };
            out[i] = s.router.process (s.bank, x, x, c).left;
        }
        // The glide to the new routing adds at most a small fraction of the jump per sample.
        const double slope = std::max (maxStep (out, 2400, 4800), maxStep (out, 7200, out.size()));
        EXPECT_LE (maxStep (out, 4790, 4900), slope * 1.5) << "routing " << routing;
    }
}

TEST (MorphRouter, MidSideRunsTheTwoLoudestCorners)
{
    // Slot 0 passes mid (a wide open low-pass), slot 1 kills side (a high-pass far above): a
    // mono-compatible input comes out unchanged in sum, its side removed.
    Section s (routerSettings (0, 3, 1));
    s.bank.setFilterSlotModel (0, modelIndex ("LP Gentle"));
    s.bank.setFilterSlotModel (1, modelIndex ("HP Gentle"));
    FilterSectionControls c;
    c.filter = { 20.0f, 0.0f, 0.5f, 0.5f, 0.0f };
    c.morph = { 0.2f, 0.0f, 0.0f, 0.2f, 0.0f, 0.0f };
    const auto l = sine (1000.0, rate, 9600, 0.4f);
    std::vector<float> outL (l.size()), outR (l.size());
    for (size_t i = 0; i < l.size(); ++i)
    {
        const auto o = s.router.process (s.bank, { l[i], -l[i] }, { l[i], -l[i] }, c);
        outL[i] = o.left;
        outR[i] = o.right;
    }
    // Pure side through the high-pass at 20 Hz passes; through the low-pass at 20 Hz it would not.
    EXPECT_NEAR (amplitudeAt (outL, 1000.0, rate, 4800, 9600), 0.4, 0.02);
    EXPECT_NEAR (amplitudeAt (outR, 1000.0, rate, 4800, 9600), 0.4, 0.02);
}

#include "support/AllocationCounter.h"

TEST (MorphRouter, NoAllocationWhileAllEightSlotsSwitchModels)
{
    for (int routing = 0; routing < 4; ++routing)
    {
        Section s (routerSettings (2, routing));
        FilterSectionControls c;
        c.filter = { 900.0f, 0.5f, 0.5f, 0.5f, 0.3f };
        c.morph = { 0.4f, 0.6f, 0.2f, 0.4f, 0.6f, 0.2f };
        const auto in = noise (512);

        ScopedAllocationCounter counter;
        for (int block = 0; block < 40; ++block)
        {
            for (int k = 0; k < 8; ++k)
                s.bank.setFilterSlotModel (k, (block * 13 + k * 11) % 98);
            s.router.beginBlock (routerSettings (2, routing), s.bank);
            for (float v : in)
                s.router.process (s.bank, { v, v }, { v, v }, c);
        }
        EXPECT_EQ (counter.allocations(), 0u) << "routing " << routing;
    }
}

TEST (MorphRouter, ParallelBlendIsEachSlotWeightedAndSummedBitForBit)
{
    // In parallel each slot's own output, times its weight and the loudness scale, is added from
    // slot 0 up and the sum limited. A twin bank run one slot at a time gives the reference: for
    // two, four and eight filters, stereo and one channel, weights at +0, -0, negative and adding
    // up past the scale's threshold, while slot 1 and the last slot fade between models mid-run.
    // Neighbouring slots may step side by side, so the moving cases then ask every slot for a
    // model of their own (queued behind those fades, all playing by sample 1440) and move the
    // controls once they play: a swept cutoff and transform, a character that changes while the
    // rest holds, and input that is not finite or blows the filters up. Their neighbours pair
    // state-variable models with each other, with a formant either way round and with a peak or
    // shelf after them; formant with formant and with peak, peak with peak and shelf with peak,
    // a phaser with its neighbours; from even slots and, behind a comb that cannot pair, from odd
    // ones. Two filters pair a formant with a shelf.
    const struct Case
    {
        const char* name;
        int morphCount, channels;
        MorphRouter::Weights w;
        std::vector<const char*> models;   // from slot 0; the rest keep the section's
        bool moving;
    } cases[] {
        { "two", 0, 2, { 0.3f, 0.7f }, {}, false },
        { "four", 1, 2, { 0.1f, 0.0f, 0.6f, 0.3f }, {}, false },
        { "eight, loud corners scaled", 2, 2, { 0.5f, 0.4f, 0.3f, 0.0f, 0.6f, 0.2f, 0.1f, 0.45f }, {}, false },
        { "eight, one channel", 2, 1, { 0.5f, 0.4f, 0.3f, 0.0f, 0.6f, 0.2f, 0.1f, 0.45f }, {}, false },
        { "eight, signs and zeros", 2, 2, { -0.2f, 1.0f, 0.0f, -0.0f, 0.25f, 0.0f, 0.0f, 0.75f }, {}, false },
        { "four state-variable, moving", 1, 2, { 0.4f, -0.3f, 0.2f, 0.1f },
          { "LP Smooth 4P", "Notch Narrow", "Hybrid Air", "HP Clean 2P" }, true },
        { "eight mixed, moving", 2, 2, { 0.9f, 0.8f, -0.7f, 0.6f, 0.5f, 0.0f, -0.4f, 0.3f },
          { "Formant 2", "LP Smooth 2P", "BP Narrow", "Comb FF Short", "HP Clean 4P", "Notch Wide", "Hybrid Tilt",
            "Peaking Bell" }, true },
        { "eight formant and peak, moving", 2, 2, { 0.1f, 0.2f, 0.05f, 0.15f, -0.1f, 0.2f, 0.1f, 0.3f },
          { "Formant 1", "Formant 3", "BP Wide", "Phaser 6", "Peaking Bell", "Formant 4", "Notch Deep", "LP Tight 4P" }, true },
        { "eight, pairs from odd slots, moving", 2, 2, { 0.3f, -0.2f, 0.25f, 0.15f, 0.2f, -0.1f, 0.35f, 0.1f },
          { "Comb FF Short", "LP Smooth 4P", "Peaking Bell", "Formant 1", "Formant 3", "Phaser 6", "Low Shelf", "Peak Sharp" }, true },
        { "eight, state-variable first, moving", 2, 2, { 0.2f, 0.3f, -0.15f, 0.25f, 0.1f, 0.2f, -0.3f, 0.15f },
          { "LP Smooth 2P", "Peaking Bell", "HP Clean 4P", "Low Shelf", "BP Narrow", "Formant 2", "Peaking Bell", "Peak Soft" }, true },
        { "two, formant and shelf, moving", 0, 2, { 0.6f, -0.5f }, { "Formant 1", "Low Shelf" }, true },
    };
    const auto bitsOf = [] (float v) { uint32_t b; std::memcpy (&b, &v, sizeof b); return b; };
    const auto limited = [] (float v) { return std::isfinite (v) ? std::clamp (v, -32.0f, 32.0f) : 0.0f; };
    const auto in = noise (700, 0.8f, 17);
    const FilterControls held { 1500.0f, 0.4f, 0.5f, 0.5f, 0.3f };
    for (const auto& c : cases)
    {
        const auto settings = routerSettings (c.morphCount, 0, 0);
        const int n = settings.filterCount();
        Section section (settings, c.channels), twin (settings, c.channels);
        for (auto* s : { &section, &twin })
        {
            s->bank.setFilterSlotModel (0, modelIndex ("LP Smooth 2P"));
            s->bank.setFilterSlotModel (1, modelIndex ("HP Clean 2P"));
        }
        float g = 1.0f;
        if (n > 2)
        {
            float sum = 0.0f;
            for (int k = 0; k < n; ++k)
                sum += std::abs (c.w[(size_t) k]);
            if (sum > std::sqrt (2.0f))
                g = std::sqrt (2.0f) / sum;
        }
        for (int i = 0; i < (c.moving ? 3000 : 1400); ++i)
        {
            if (i == 300)
                for (auto* s : { &section, &twin })
                {
                    s->bank.setFilterSlotModel (1, modelIndex ("LP Smooth 2P"));
                    s->bank.setFilterSlotModel (n - 1, 40);
                }
            // The first fades are over; slot 1 and the last slot queue theirs behind the ones above.
            if (i == 600)
                for (auto* s : { &section, &twin })
                    for (size_t k = 0; k < c.models.size(); ++k)
                        s->bank.setFilterSlotModel ((int) k, modelIndex (c.models[k]));
            float v = in[(size_t) i % in.size()];
            FilterControls controls = held;
            if (c.moving)
            {
                // After the fades, so the slots that can pair do.
                if (i >= 1500 && i < 1900)
                {
                    controls.cutoffHz = 300.0f + 8.0f * (float) (i - 1500);
                    controls.transform = 0.2f + 0.0015f * (float) (i - 1500);
                }
                controls.character = i < 2000 ? 0.0f : (i < 2500 ? 0.6f : 0.2f);
                if (i >= 2200 && i < 2204)
                    v = i % 2 == 0 ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::max();
            }
            int key = 0;
            const auto out = section.router.routeWithWeights (section.bank, { v, -0.7f * v }, controls, c.w, key);
            StereoSample sum;
            for (int k = 0; k < n; ++k)
            {
                const auto slot = twin.bank.process (k, { v, -0.7f * v }, controls);
                sum.left += slot.left * c.w[(size_t) k] * g;
                sum.right += slot.right * c.w[(size_t) k] * g;
            }
            ASSERT_EQ (bitsOf (out.left), bitsOf (limited (sum.left))) << c.name << ", sample " << i;
            ASSERT_EQ (bitsOf (out.right), bitsOf (limited (sum.right))) << c.name << ", sample " << i;
        }
    }
}

TEST (MorphRouter, CornerBlendFollowsTheMovingPositionBitForBit)
{
    // Four and eight corners in parallel: each sample's routed pair is every slot's own output
    // times the weights of the position reached and the loudness scale of those weights, added
    // from slot 0 up and limited. The reference takes the weights from a second router and the
    // scale from them every sample, where the section keeps both while they stand. With the
    // cutoff below the neutral fade the section hands back dry + (routed - dry) * 1, the routed
    // pair having passed Z Mode's crossfade at 0 and the +0 declick offsets. Positions stand,
    // creep, jump, sit on a corner (weights exactly 0) and leave it, and an axis turns NaN;
    // blocks begin anew, the curve changes mid-run, and the input bursts with NaN and max.
    struct Block { int morphCount, curve, samples; };
    using Axes = std::array<float, 3>;
    const struct Case
    {
        const char* name;
        std::vector<Block> blocks;
        Axes (*axes) (int sample);
    } cases[] {
        { "eight, standing, new blocks", { { 2, 1, 1200 }, { 2, 1, 300 }, { 2, 1, 1500 } },
          [] (int) { return Axes { 0.3f, 0.6f, 0.8f }; } },
        { "eight, creeping", { { 2, 1, 3000 } },
          [] (int i) { return Axes { 0.2f + 1.0e-5f * (float) i, 0.7f, 0.4f - 2.0e-6f * (float) i }; } },
        { "four, creeping", { { 1, 2, 3000 } },
          [] (int i) { return Axes { 0.9f - 3.0e-5f * (float) i, 0.15f + 1.0e-5f * (float) i, 0.0f }; } },
        { "four, jumping", { { 1, 2, 3000 } },
          [] (int i) { return (i / 400) % 2 == 0 ? Axes { 0.1f, 0.9f, 0.0f } : Axes { 0.75f, 0.35f, 0.0f }; } },
        { "eight, on a corner and off it", { { 2, 0, 3000 } },
          [] (int i) { return i < 1000 || i >= 2000 ? Axes { 0.0f, 1.0f, 0.0f } : Axes { 0.4f, 1.0f, 0.3f }; } },
        { "eight, curve change", { { 2, 0, 1000 }, { 2, 2, 2000 } },
          [] (int i) { return Axes { 0.6f, 0.25f + 1.0e-4f * (float) (i % 700), 0.5f }; } },
        { "eight, NaN axis", { { 2, 0, 2000 } },
          [] (int i) { return Axes { 0.3f, i < 1200 ? 0.5f : std::numeric_limits<float>::quiet_NaN(), 0.7f }; } },
    };
    // Pairs of every kind, and a comb that cannot pair at the end.
    const std::array<const char*, 8> models { "LP Smooth 2P", "HP Clean 2P", "Formant 1",  "Peaking Bell",
                                              "BP Narrow",    "Low Shelf",   "Notch Wide", "Comb FF Short" };
    const auto bitsOf = [] (float v) { uint32_t b; std::memcpy (&b, &v, sizeof b); return b; };
    const auto handedBack = [] (float routed, float dry)
    {
        const float limited = std::isfinite (routed) ? std::clamp (routed, -32.0f, 32.0f) : 0.0f;
        const float afterZMode = std::clamp (limited + (0.0f - limited) * 0.0f, -32.0f, 32.0f) + 0.0f;
        return dry + (afterZMode - dry) * 1.0f;
    };
    const auto in = noise (900, 0.7f, 23);
    for (const auto& c : cases)
    {
        const auto settingsOf = [] (const Block& b)
        {
            auto s = routerSettings (b.morphCount, 0, b.curve);
            s.morphTimeMs = 0.0f;
            return s;
        };
        Section section (settingsOf (c.blocks[0])), twin (settingsOf (c.blocks[0])), weigher (settingsOf (c.blocks[0]));
        for (auto* s : { &section, &twin })
            for (size_t k = 0; k < models.size(); ++k)
                s->bank.setFilterSlotModel ((int) k, modelIndex (models[k]));
        FilterSectionControls controls;
        controls.filter = { 2500.0f, 0.3f, 0.5f, 0.5f, 0.2f };
        int sample = 0;
        for (const auto& b : c.blocks)
        {
            for (auto* s : { &section, &twin, &weigher })
                s->router.beginBlock (settingsOf (b), s->bank);
            const int n = settingsOf (b).filterCount();
            for (int i = 0; i < b.samples; ++i, ++sample)
            {
                const Axes a = c.axes (sample);
                controls.morph = { a[0], a[1], a[2], a[0], a[1], a[2] };
                float v = in[(size_t) sample % in.size()];
                if (sample >= 1700 && sample < 1704)
                    v = sample % 2 == 0 ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::max();
                const StereoSample driven { v, -0.6f * v }, dry { 0.5f * v, v };
                const auto out = section.router.process (section.bank, driven, dry, controls);

                const auto p = section.router.finalPosition();
                MorphRouter::Weights w;
                weigher.router.computeMorphWeights (n, w, p.x, p.y, p.z);
                float sum = 0.0f;
                for (int k = 0; k < n; ++k)
                    sum += std::abs (w[(size_t) k]);
                const float g = sum > std::sqrt (2.0f) ? std::sqrt (2.0f) / sum : 1.0f;
                StereoSample routed;
                for (int k = 0; k < n; ++k)
                {
                    const auto slot = twin.bank.process (k, driven, controls.filter);
                    routed.left += slot.left * w[(size_t) k] * g;
                    routed.right += slot.right * w[(size_t) k] * g;
                }
                ASSERT_EQ (bitsOf (out.left), bitsOf (handedBack (routed.left, dry.left))) << c.name << ", sample " << sample;
                ASSERT_EQ (bitsOf (out.right), bitsOf (handedBack (routed.right, dry.right))) << c.name << ", sample " << sample;
            }
        }
    }
}

TEST (MorphRouter, EachAxisGlidesOnItsOwnBitForBit)
{
    // Every axis takes the same steps alone: the modulated value clamped and scaled by the
    // intensity about its base, the base glided by the morph time, the sum clamped and smoothed.
    // Axes that move differently, leave the range, turn NaN or -0, with the intensity and time
    // changing under them, must each end where the one-axis steps end, bit for bit.
    const auto bitsOf = [] (float v) { uint32_t b; std::memcpy (&b, &v, sizeof b); return b; };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto settings = routerSettings (2, 0, 0);
    settings.morphTimeMs = 40.0f;
    settings.morphIntensity = 1.3f;
    Section section (settings);
    const float smoothing = (float) (1.0 - std::exp (-1.0 / (0.0025 * rate)));
    std::array<float, 3> smoothed {}, final {};
    bool known = false;
    FilterSectionControls controls;
    controls.filter = { 1500.0f, 0.4f, 0.5f, 0.5f, 0.3f };
    for (int i = 0; i < 3000; ++i)
    {
        const float t = (float) i;
        const float intensity = i < 1000 ? 1.3f : (i < 2000 ? 0.4f : 2.0f);
        const float timeMs = i < 1500 ? 40.0f : (i < 2500 ? 0.0f : 7.0f);
        // A NaN stays in its axis' state: they come last.
        const std::array<float, 3> modulated { i >= 2900 ? nan : 0.6f + 0.7f * std::sin (0.013f * t),
                                               i % 50 < 20 ? -0.0f : 1.2f - 0.001f * t,
                                               i < 1200 ? 0.25f : (i < 2950 ? 0.8f - 0.0001f * t : nan) };
        const std::array<float, 3> base { 0.3f, i < 700 ? 0.9f : -0.0f, i < 2200 ? 0.1f + 0.0002f * t : 1.5f };
        controls.morph = { modulated[0], modulated[1], modulated[2], base[0], base[1], base[2] };
        section.router.setIntensityAndTime (intensity, timeMs);
        section.router.process (section.bank, { 0.1f, -0.1f }, { 0.1f, -0.1f }, controls);

        const float factor = timeMs > 0.0f ? (float) std::exp (-1.0 / ((double) timeMs * 0.001 * rate)) : 0.0f;
        for (size_t a = 0; a < 3; ++a)
        {
            const float b = base[a];
            const float p1 = std::clamp (b + (std::clamp (modulated[a], 0.0f, 1.0f) - b) * intensity, 0.0f, 1.0f);
            smoothed[a] = known && factor > 0.0f ? factor * smoothed[a] + (1.0f - factor) * b : b;
            const float p2 = std::clamp (p1 - b + smoothed[a], 0.0f, 1.0f);
            final[a] = known ? final[a] + (p2 - final[a]) * smoothing : p2;
        }
        known = true;
        const auto p = section.router.finalPosition();
        ASSERT_EQ (bitsOf (p.x), bitsOf (final[0])) << "sample " << i;
        ASSERT_EQ (bitsOf (p.y), bitsOf (final[1])) << "sample " << i;
        ASSERT_EQ (bitsOf (p.z), bitsOf (final[2])) << "sample " << i;
    }
}
