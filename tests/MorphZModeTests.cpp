/*
 * Checks a two-filter section that morphs its two models as one structure (Z Mode) instead of
 * blending their outputs. A bank holds the models, the router judges them in beginBlock and then
 * processes sample by sample, and zModeCrossfade tells how far Z Mode has faded in. The audio
 * tests compare it with the legacy engine on the same input, or follow status, crossfade and
 * limit. The others call the design functions directly and compare a designer that keeps earlier
 * results with designs made afresh, bit for bit. beginBlock has to run after the models are set,
 * and again when settings change.
 */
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

// A bank, router and controls with the two models in slots 0 and 1 and one block begun. Two of
// these that differ only in zMode give both engines' outputs for one input.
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
        // The models are set before this call because the status depends on them. run makes no
        // such call, so these settings hold until a test begins another block itself.
        status = router.beginBlock (s, bank);
        controls.filter = { 1200.0f, 0.4f, 0.5f, transform, 0.0f };
        // X goes in twice, as x and as baseX. A test that moves the position has to write both, as
        // the one from 2-pole to 4-pole does.
        controls.morph = { x, 0.0f, 0.0f, x, 0.0f, 0.0f };
    }

    // Filter and crossfade state carries over from one call to the next, so runs can be chained to
    // step through a fade. Both channels get the same signal.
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
            // The two differ in the engine alone. At X 0 and X 1 the legacy blend leaves a single
            // model, so its output is the reference for that model.
            TwoFilters z (modelIndex (c.a), modelIndex (c.b), true, x, transform);
            TwoFilters legacy (modelIndex (c.a), modelIndex (c.b), false, x, transform);
            ASSERT_EQ (z.status, ZModeStatus::active);
            const auto zOut = z.run (in);
            const auto legacyOut = legacy.run (in);
            // Before the crossfade is complete, part of the legacy output is still mixed in, and
            // the comparison below would say less about the section form.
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
    // Only the second half of the sine is measured, which leaves out the fade-in. The absolute
    // value accepts a difference either way: louder or quieter than the blend by more than 1 dB.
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
        // The position moves with each sample inside the one block begun by the constructor, from
        // 0 to 19199 / 19200. A click on the way would show as a step larger than the largest one
        // in the noise input.
        z.controls.morph.x = z.controls.morph.baseX = (float) i / (float) in.size();
        out[i] = z.router.process (z.bank, { in[i], in[i] }, { in[i], in[i] }, z.controls).left;
    }
    EXPECT_TRUE (allFinite (out));
    EXPECT_LE (maxStep (out, 2400, out.size()), maxStep (in, 0, in.size()));
}

TEST (MorphZMode, StatusNamesWhyZModeIsSilent)
{
    const int lp = modelIndex ("LP Smooth 2P"), comb = modelIndex ("Comb FF Short"), motion = modelIndex ("Low-pass Core");
    // Each row other than the active one breaks a single condition, so the rows don't settle which
    // status wins when several apply. The comb is in slot 1 and the motion plane model in slot 0,
    // which checks that either slot alone is enough to rule Z Mode out.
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
        // 2400 samples are 50 ms, five times the length of the fade, so a crossfade that was going
        // to start has done so. In the refused cases it must still be at 0.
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
    // Settings are handed over in beginBlock, so a new block has to begin before the fade starts.
    // The fade takes 480 samples at 48 kHz: the first 240 bring it from 1 to about 0.5 and the
    // next 240 to exactly 0.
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
    // The long phases outlast the 480 samples of a full fade and so also test the rest at the end.
    // The short ones stop midway: 200 samples down from 1 reach about 1 - 200 / 480 = 0.58, and
    // 150 samples about 0.69.
    const struct Case { const char* name; std::vector<Phase> phases; } cases[] {
        { "on, up to 1 and resting", { { true, 1200, 1.0f } } },
        { "off, resting on 0", { { false, 1200, 0.0f } } },
        { "off, down through the middle to 0 and resting", { { true, 1200, 1.0f }, { false, 200, -1.0f }, { false, 1000, 0.0f } } },
        { "on again from the middle", { { true, 1200, 1.0f }, { false, 150, -1.0f }, { true, 1000, 1.0f } } },
    };
    // At 48 kHz this is 1 / 480. It is worked out in double and rounded once to float, then added
    // up sample by sample below; i times the step would round differently and fail the comparison
    // of bits.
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
                // At an end one of the two stays put: from 1, up is clamped back to 1, and from 0,
                // down gives 0. Resting therefore passes the same check. Either direction is
                // accepted here, and it is the phase's endsOn that shows the fade went the right
                // way.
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
    // A rate of 0 is refused even for a model that has a section form. The 4-pole below needs two
    // sections, one for each pair of poles.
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
        // Equality can be exact because an input of 1000 is so far over that the result is the
        // limit itself. The opposite signs would show a limit worked out from one channel and
        // applied to both.
        EXPECT_EQ (out.left, 32.0f) << x;
        EXPECT_EQ (out.right, -32.0f) << x;
    }
}

namespace
{
uint32_t floatBits (float v)
{
    uint32_t b;
    std::memcpy (&b, &v, sizeof b);
    return b;
}

// Every field of two designs with the same bits.
::testing::AssertionResult sameDesignBits (const ZPlaneDesign& a, const ZPlaneDesign& b)
{
    // Both sections are compared whatever sectionCount says, so the unused one of a single-section
    // design has to match as well.
    for (size_t i = 0; i < 2; ++i)
    {
        const auto& x = a.sections[i];
        const auto& y = b.sections[i];
        // The fields are copied into plain double arrays so that memcmp sees values and no
        // padding. It also tells +0 from -0, which == would treat as equal.
        const double xs[] { x.g, x.k, x.highPassMix, x.bandPassMix, x.lowPassMix };
        const double ys[] { y.g, y.k, y.highPassMix, y.bandPassMix, y.lowPassMix };
        if (std::memcmp (xs, ys, sizeof xs) != 0)
            return ::testing::AssertionFailure() << "section " << i << " differs";
    }
    if (std::memcmp (&a.outputTrimDb, &b.outputTrimDb, sizeof (float)) != 0
        || std::memcmp (&a.characterScale, &b.characterScale, sizeof (float)) != 0 || a.sectionCount != b.sectionCount)
        return ::testing::AssertionFailure() << "trim, character or section count differs";
    return ::testing::AssertionSuccess();
}
} // namespace

TEST (MorphZMode, KeptDesignStepsMatchFreshOnesBitForBit)
{
    // The endpoints, blend and trim gain the designer keeps against the same made afresh, sample
    // by sample, while each input moves alone and all move together.
    struct Inputs
    {
        int a, b;
        double fs;
        float cutoff, resonance, track, transform, u;
    };
    // models: the ones a moving model steps through.
    using Move = void (*) (Inputs&, int i, const int* models);
    const int lpDeep = modelIndex ("LP Deep"), lpGentle = modelIndex ("LP Gentle");
    // The comb model has no section form, so design fails while it is chosen, and the model after
    // it has to come out right in spite of that failure.
    const int models[] { modelIndex ("HP Clean 4P"), modelIndex ("BP Narrow"), modelIndex ("Notch Deep"),
                         modelIndex ("Peaking Bell"), modelIndex ("Low Shelf"), modelIndex ("High Shelf"),
                         modelIndex ("Comb FF Short"), lpGentle };
    // A move is a plain function pointer, so the lambdas can't capture and get the model list as
    // an argument. Resonance climbs to 1.18 and track runs from -0.1 to 1.07, past 0 and 1, while
    // the position stays between 0.01 and 0.99. The model and rate moves hold each value for
    // several samples, so both changes and repeats are met.
    const struct Case { const char* name; Move move; } cases[] {
        { "standing", [] (Inputs&, int, const int*) {} },
        { "cutoff", [] (Inputs& in, int i, const int*) { in.cutoff = 400.0f + 37.5f * (float) (i % 50); } },
        { "resonance", [] (Inputs& in, int i, const int*) { in.resonance = 0.02f * (float) (i % 60); } },
        { "track", [] (Inputs& in, int i, const int*) { in.track = -0.1f + 0.03f * (float) (i % 40); } },
        { "transform", [] (Inputs& in, int i, const int*) { in.transform = 0.025f * (float) (i % 41); } },
        { "position", [] (Inputs& in, int i, const int*) { in.u = 0.01f + 0.0245f * (float) (i % 41); } },
        { "model A", [] (Inputs& in, int i, const int* models) { in.a = models[(i / 7) % 8]; } },
        { "model B", [] (Inputs& in, int i, const int* models) { in.b = models[(i / 5) % 8]; } },
        { "rate", [] (Inputs& in, int i, const int*) { in.fs = (i / 9) % 3 == 0 ? 48000.0 : ((i / 9) % 3 == 1 ? 96000.0 : 22050.0); } },
        { "cutoff and position", [] (Inputs& in, int i, const int*) {
              in.cutoff = 1500.0f - 3.0f * (float) i;
              in.u = (i / 3) % 2 == 0 ? 0.3f : 0.7f;
          } },
        { "all together", [] (Inputs& in, int i, const int* models) {
              in.cutoff = 900.0f + 11.0f * (float) (i % 13);
              in.resonance = (i / 2) % 3 == 0 ? 0.1f : 0.9f;
              in.track = (i / 3) % 2 == 0 ? 0.2f : 0.8f;
              in.transform = (i / 5) % 2 == 0 ? 0.35f : 0.65f;
              in.u = (i / 4) % 3 == 0 ? 0.5f : 0.25f;
              in.a = models[(i / 11) % 8];
              in.b = models[(i / 6) % 8];
              in.fs = (i / 17) % 2 == 0 ? 44100.0 : 96000.0;
          } },
    };
    const auto& catalogue = getModelCatalogue();
    for (const auto& c : cases)
    {
        // One designer lives through the 400 samples of a case, since what it keeps from earlier
        // samples is under test.
        ZPlaneDesigner designer;
        Inputs in { lpDeep, lpGentle, 96000.0, 1489.0f, 0.2312f, 0.6f, 0.58f, 0.1857f };
        ZPlaneDesign keptA, keptB, keptBlend, freshA, freshB, freshBlend;
        for (int i = 0; i < 400; ++i)
        {
            c.move (in, i, models);
            const auto& ma = catalogue[(size_t) in.a];
            const auto& mb = catalogue[(size_t) in.b];
            // Both chains stop at a refused model A. B is then designed in neither, and both B
            // designs still hold their earlier contents, so the comparisons below are valid for
            // failures too.
            const bool freshOk = designZPlaneFilter (ma, freshA, in.fs, in.cutoff, in.resonance, in.track, in.transform)
                                 && designZPlaneFilter (mb, freshB, in.fs, in.cutoff, in.resonance, in.track, in.transform);
            const bool keptOk = designer.design (0, ma, keptA, in.fs, in.cutoff, in.resonance, in.track, in.transform)
                                && designer.design (1, mb, keptB, in.fs, in.cutoff, in.resonance, in.track, in.transform);
            ASSERT_EQ (keptOk, freshOk) << c.name << ", sample " << i;
            ASSERT_TRUE (sameDesignBits (keptA, freshA)) << c.name << ", sample " << i << ", endpoint A";
            ASSERT_TRUE (sameDesignBits (keptB, freshB)) << c.name << ", sample " << i << ", endpoint B";
            // Refused designs are not blended, so what the designer keeps for the blend is older
            // than one sample when both models are accepted again, and the result still has to
            // match.
            if (! freshOk)
                continue;
            const bool blendOk = blendZPlaneDesigns (freshA, freshB, in.u, freshBlend);
            ASSERT_EQ (designer.blend (keptA, keptB, in.u, keptBlend), blendOk) << c.name << ", sample " << i;
            ASSERT_TRUE (sameDesignBits (keptBlend, freshBlend)) << c.name << ", sample " << i << ", blend";
            if (blendOk)
                ASSERT_EQ (floatBits (designer.trimGain (keptBlend)), floatBits (zPlaneTrimGain (freshBlend)))
                    << c.name << ", sample " << i;
        }
    }
}

TEST (MorphZMode, KeptBlendOfExactArgumentsMatchesFreshOne)
{
    // Gains and dampings of exactly 1, whose logarithm is +0 and whose blend's exponential is then
    // taken at +0, and of -0, which the blend's floor lifts: on a fresh designer, whose kept
    // values start out seeded, again at once, and after a blend of other designs.
    const auto single = [] (double g, double k)
    {
        ZPlaneDesign d;   // the unused second section has a gain and damping of 1 as well
        d.sections[0].g = g;
        d.sections[0].k = k;
        d.sectionCount = 1;
        return d;
    };
    const auto twin = [] (double g, double k, double g2, double k2)
    {
        ZPlaneDesign d;
        d.sections[0].g = g;
        d.sections[0].k = k;
        d.sections[1].g = g2;
        d.sections[1].k = k2;
        d.sectionCount = 2;
        return d;
    };
    const struct Case { const char* name; ZPlaneDesign a, b; } cases[] {
        { "gain and damping 1 at both", single (1.0, 1.0), single (1.0, 1.0) },
        { "gain 1 at A", single (1.0, 0.5), single (0.25, 2.0) },
        { "damping 1 at B", single (0.3, 0.7), single (0.1, 1.0) },
        { "second section's 1 at both", twin (0.2, 0.4, 1.0, 1.0), twin (0.6, 0.3, 1.0, 1.0) },
        { "gain -0 at A", single (-0.0, 1.0), single (0.4, 0.6) },
        { "damping -0 at B", single (0.2, 0.3), single (1.0, -0.0) },
        { "-0 at both", single (-0.0, -0.0), twin (-0.0, -0.0, 1.0, 1.0) },
    };
    const ZPlaneDesign others[] { twin (0.05, 0.9, 0.7, 1.6), single (2.0, 0.02) };
    for (const auto& c : cases)
        for (const double u : { 0.25, 0.5, 0.875 })
        {
            ZPlaneDesign fresh, kept, other;
            ASSERT_TRUE (blendZPlaneDesigns (c.a, c.b, u, fresh)) << c.name << ", u " << u;
            ZPlaneDesigner designer;
            // One designer gets three rounds: the first meets its seeded values, the second
            // repeats the arguments of the call before, and the third follows a blend of other
            // designs, so a kept value reused wrongly would show. The label is compared with
            // strcmp because == would compare pointers.
            for (const char* when : { "fresh designer", "again", "after others" })
            {
                if (std::strcmp (when, "after others") == 0)
                    ASSERT_TRUE (designer.blend (others[0], others[1], 0.3, other));
                ASSERT_TRUE (designer.blend (c.a, c.b, u, kept)) << c.name << ", u " << u << ", " << when;
                EXPECT_TRUE (sameDesignBits (kept, fresh)) << c.name << ", u " << u << ", " << when;
            }
        }
}
