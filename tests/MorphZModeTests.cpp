#include "FilterTestSignals.h"

#include "engine/filters/MorphRouter.h"
#include "support/AudioTestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

using filtertest::sine, filtertest::noise, filtertest::amplitudeAt, filtertest::toDb, filtertest::maxAbs, filtertest::maxStep, filtertest::allFinite, filtertest::modelIndex, filtertest::model;

namespace
{
using tavo::test::rate;

struct TwoFilters
{
    TwoFilters (int modelA, int modelB, bool zMode, float x, float transform = 0.5f)
    {
        bank.prepare (512, 2, rate);
        router.prepare (rate);
        bank.setFilterSlotModel (0, modelA);
        bank.setFilterSlotModel (1, modelB);
        FilterSectionSettings s;
        s.zModeEngine = zMode;
        status = router.beginBlock (s, bank);
        controls.filter = { 1200.0f, 0.4f, 0.5f, transform, 0.0f };
        controls.morph = { x, 0.0f, 0.0f, x, 0.0f, 0.0f };
    }

    std::vector<float> run (const std::vector<float>& in)
    {
        std::vector<float> out (in.size());
        for (size_t i = 0; i < in.size(); ++i)
            out[i] = router.process (bank, { in[i], in[i] }, { in[i], in[i] }, controls).left;
        return out;
    }

    FilterSlotBank bank;
    MorphRouter router;
    FilterSectionControls controls;
    ZModeStatus status {};
};

double largestSampleDifference (const std::vector<float>& a, const std::vector<float>& b, size_t from)
{
    double d = 0.0;
    for (size_t i = from; i < a.size(); ++i)
        d = std::max (d, (double) std::abs (a[i] - b[i]));
    return d;
}
} // namespace

TEST (MorphZMode, EndsOfTheMorphAreTheTwoModelsThemselves)
{
    const struct Case { const char* a; const char* b; } cases[] {
        { "LP Smooth 2P", "HP Clean 4P" },
        { "BP Wide", "Notch Deep" },
        { "Peaking Bell", "Low Shelf" },
        { "High Shelf", "LP Tight 4P" },
    };
    const auto in = noise (9600, 0.3f);
    // Transform 0.5 leaves peaks and shelves flat; 0 and 1 cut and boost them.
    for (const auto& c : cases)
        for (float x : { 0.0f, 1.0f })
            for (float transform : { 0.0f, 0.5f, 1.0f })
        {
            TwoFilters z (modelIndex (c.a), modelIndex (c.b), true, x, transform);
            TwoFilters legacy (modelIndex (c.a), modelIndex (c.b), false, x, transform);
            ASSERT_EQ (z.status, ZModeStatus::active);
            const auto zOut = z.run (in);
            const auto legacyOut = legacy.run (in);
            EXPECT_EQ (z.router.zModeCrossfade(), 1.0f);
            // After the slots' fade-in and Z Mode's own 10 ms, the section form is the model (to
            // rounding, which a resonant 4-pole at transform 1 raises: -60 dB of its peak level).
            EXPECT_LT (largestSampleDifference (zOut, legacyOut, 2400), 1.0e-3 * maxAbs (legacyOut, 2400))
                << c.a << " / " << c.b << " at X " << x << ", transform " << transform;
        }
}

TEST (MorphZMode, MiddleOfTheMorphIsANewFilterNotTheBlend)
{
    // Between a low-pass at 1.2 kHz and a high-pass at 1.2 kHz the structural morph keeps a
    // resonant filter whose response differs from the equal-power blend of the two.
    const auto in = sine (1200.0, rate, 19200, 0.1f);
    TwoFilters z (modelIndex ("LP Smooth 2P"), modelIndex ("HP Clean 2P"), true, 0.5f);
    TwoFilters legacy (modelIndex ("LP Smooth 2P"), modelIndex ("HP Clean 2P"), false, 0.5f);
    const auto a = z.run (in);
    const auto b = legacy.run (in);
    EXPECT_GT (std::abs (toDb (amplitudeAt (a, 1200.0, rate, 9600, 19200) / amplitudeAt (b, 1200.0, rate, 9600, 19200))), 1.0);
    EXPECT_TRUE (allFinite (a));
}

TEST (MorphZMode, TwoPoleAndFourPoleMorphSmoothly)
{
    const auto in = noise (19200, 0.3f);
    TwoFilters z (modelIndex ("LP Smooth 2P"), modelIndex ("LP Smooth 4P"), true, 0.0f);
    std::vector<float> out (in.size());
    for (size_t i = 0; i < in.size(); ++i)
    {
        z.controls.morph.x = z.controls.morph.baseX = (float) i / (float) in.size();
        out[i] = z.router.process (z.bank, { in[i], in[i] }, { in[i], in[i] }, z.controls).left;
    }
    EXPECT_TRUE (allFinite (out));
    EXPECT_LE (maxStep (out, 2400, out.size()), maxStep (in, 0, in.size()));
}

TEST (MorphZMode, StatusNamesWhyZModeIsSilent)
{
    const int lp = modelIndex ("LP Smooth 2P"), comb = modelIndex ("Comb FF Short"), motion = modelIndex ("Low-pass Core");
    const struct Case { const char* name; bool engine; bool enabled; int count; int routing; int a, b; ZModeStatus expected; } cases[] {
        { "legacy engine", false, true, 0, 0, lp, lp, ZModeStatus::legacyEngine },
        { "switched off", true, false, 0, 0, lp, lp, ZModeStatus::switchedOff },
        { "active", true, true, 0, 0, lp, lp, ZModeStatus::active },
        { "four filters", true, true, 1, 0, lp, lp, ZModeStatus::tooManyFilters },
        { "eight filters", true, true, 2, 0, lp, lp, ZModeStatus::tooManyFilters },
        { "comb model", true, true, 0, 0, lp, comb, ZModeStatus::modelsNotCompatible },
        { "motion plane model", true, true, 0, 0, motion, lp, ZModeStatus::modelsNotCompatible },
        { "serial", true, true, 0, 1, lp, lp, ZModeStatus::routingNotParallel },
        { "split", true, true, 0, 2, lp, lp, ZModeStatus::routingNotParallel },
        { "mid/side", true, true, 0, 3, lp, lp, ZModeStatus::routingNotParallel },
    };
    for (const auto& c : cases)
    {
        FilterSlotBank bank;
        bank.prepare (512, 2, rate);
        bank.setFilterSlotModel (0, c.a);
        bank.setFilterSlotModel (1, c.b);
        MorphRouter router;
        router.prepare (rate);
        FilterSectionSettings s;
        s.zModeEngine = c.engine;
        s.zPlaneMorphEnable = c.enabled;
        s.morphCount = c.count;
        s.routingMode = c.routing;
        EXPECT_EQ (router.beginBlock (s, bank), c.expected) << c.name;

        FilterSectionControls controls;
        controls.filter = { 1000.0f, 0.2f, 0.5f, 0.5f, 0.0f };
        for (int i = 0; i < 2400; ++i)
            router.process (bank, { 0.1f, 0.1f }, { 0.1f, 0.1f }, controls);
        EXPECT_EQ (router.zModeCrossfade() > 0.0f, c.expected == ZModeStatus::active) << c.name;
    }
}

TEST (MorphZMode, SwitchingOffFadesToTheBlendInTenMilliseconds)
{
    TwoFilters z (modelIndex ("LP Smooth 2P"), modelIndex ("HP Clean 2P"), true, 0.5f);
    z.run (noise (4800));
    ASSERT_EQ (z.router.zModeCrossfade(), 1.0f);
    FilterSectionSettings off;
    off.zPlaneMorphEnable = false;
    z.router.beginBlock (off, z.bank);
    z.run (noise (240));
    EXPECT_NEAR (z.router.zModeCrossfade(), 0.5f, 0.01f);
    z.run (noise (240));
    EXPECT_EQ (z.router.zModeCrossfade(), 0.0f);
}

TEST (MorphZMode, CrossfadeStepsOverTenMillisecondsAndRestsOnItsEnds)
{
    // Each sample the position steps towards 1 while Z Mode produces its output and towards 0
    // otherwise, by 1 / (10 ms of samples), clamped at the end; resting on an end (+0 or 1) it
    // keeps its bits. Which way it went is read from the position; the step must be exact.
    // A phase ends on 0, on 1, or between them (-1).
    struct Phase { bool enabled; int samples; float endsOn; };
    const struct Case { const char* name; std::vector<Phase> phases; } cases[] {
        { "on, up to 1 and resting", { { true, 1200, 1.0f } } },
        { "off, resting on 0", { { false, 1200, 0.0f } } },
        { "off, down through the middle to 0 and resting", { { true, 1200, 1.0f }, { false, 200, -1.0f }, { false, 1000, 0.0f } } },
        { "on again from the middle", { { true, 1200, 1.0f }, { false, 150, -1.0f }, { true, 1000, 1.0f } } },
    };
    const float step = (float) (1.0 / std::max (0.01 * rate, 1.0));
    const auto towards = [step] (float position, float target)
    {
        return position < target ? std::min (position + step, target) : std::max (position - step, target);
    };
    const auto bitsOf = [] (float v) { uint32_t b; std::memcpy (&b, &v, sizeof b); return b; };
    const auto in = noise (1200, 0.3f);
    for (const auto& c : cases)
    {
        TwoFilters z (modelIndex ("LP Smooth 2P"), modelIndex ("HP Clean 2P"), true, 0.5f);
        float position = 0.0f;
        int sample = 0;
        for (const auto& phase : c.phases)
        {
            FilterSectionSettings s;
            s.zPlaneMorphEnable = phase.enabled;
            z.router.beginBlock (s, z.bank);
            for (int i = 0; i < phase.samples; ++i, ++sample)
            {
                const float v = in[(size_t) i % in.size()];
                z.router.process (z.bank, { v, -v }, { v, -v }, z.controls);
                const float now = z.router.zModeCrossfade(), up = towards (position, 1.0f), down = towards (position, 0.0f);
                ASSERT_TRUE (bitsOf (now) == bitsOf (up) || bitsOf (now) == bitsOf (down))
                    << c.name << ", sample " << sample << ": " << position << " -> " << now;
                position = now;
            }
            if (phase.endsOn < 0.0f)
                EXPECT_TRUE (position > 0.0f && position < 1.0f) << c.name << ", sample " << sample << ": " << position;
            else
                EXPECT_EQ (bitsOf (position), bitsOf (phase.endsOn)) << c.name << ", sample " << sample;
        }
    }
}

TEST (MorphZMode, DesignRejectsFamiliesWithoutSectionForm)
{
    ZPlaneDesign d;
    for (const char* name : { "Comb FF Short", "Phaser 4", "Formant 1", "Tilt EQ", "Custom Drawn", "Acid Cascade LP" })
        EXPECT_FALSE (designZPlaneFilter (model (name), d, rate, 1000.0f, 0.3f, 0.5f, 0.5f)) << name;
    EXPECT_FALSE (designZPlaneFilter (model ("LP Smooth 2P"), d, 0.0, 1000.0f, 0.3f, 0.5f, 0.5f));
    EXPECT_TRUE (designZPlaneFilter (model ("LP Smooth 4P"), d, rate, 1000.0f, 0.3f, 0.5f, 0.5f));
    EXPECT_EQ (d.sectionCount, 2);
}

TEST (MorphZMode, LoudOppositeChannelsEachHoldTheirOwnLimit)
{
    // Far above the limit of 32, the left channel positive and the right one negative: once Z Mode
    // has faded in, each channel sits exactly at its own limit, whatever the morph position.
    for (float x : { 0.0f, 0.5f, 1.0f })
    {
        TwoFilters z (modelIndex ("LP Smooth 2P"), modelIndex ("LP Tight 2P"), true, x);
        StereoSample out;
        for (int i = 0; i < 4800; ++i)
            out = z.router.process (z.bank, { 1000.0f, -1000.0f }, { 1000.0f, -1000.0f }, z.controls);
        ASSERT_EQ (z.router.zModeCrossfade(), 1.0f) << x;
        EXPECT_EQ (out.left, 32.0f) << x;
        EXPECT_EQ (out.right, -32.0f) << x;
    }
}
