/*
 * Checks how modulation routes aimed at a parameter become the ring drawn around its knob, and how
 * that ring is stored on the knob. A RouteTable and a RingSources snapshot go into
 * computeKnobRing, whose KnobRing holds the marker, the sweep, the source colour and up to four
 * arcs as proportions of the knob's travel. publishKnobRing then writes such a ring into a
 * slider's properties and returns whether the knob needs repainting. The ring tests mostly go
 * through RingFixture, while the publication tests build their rings by hand, so either half can
 * fail on its own. The last tests cover the source colours and the reading of the route table from
 * raw parameter cells.
 */
#include "support/ModulationIndices.h"
#include "engine/filters/MemoKeys.h"
#include "ui/editor/modulation/KnobModulationRings.h"
#include "parameters/ParameterPointerTables.h"
#include "ui/kelo/KnobModulationProperties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <atomic>
#include <optional>
#include <utility>
#include <vector>

using namespace tavo::ui;
namespace props = kelo::ui::knobprops;

namespace
{
// Two sources with different ring colours, 0xfff06bff and 0xffda66ff in the cases below, so a test
// can tell which route gave the ring its colour.
constexpr int bus1 = 12, bus2 = 13;
using tavo::test::sources::macro1, tavo::test::sources::trigger1, tavo::test::sources::lfo1;
// The routes and the context must name the same destination, or the ring would find no candidate
// route.
constexpr int mixDestination = 7;

// A route moving the mix destination unless told otherwise.
RouteRow route (int source, int mode, float amount, float minimum = 0.0f, float maximum = 1.0f)
{
    // Curve, curve parameter and via keep RouteRow's defaults; a test that needs them sets them on
    // the returned row.
    RouteRow r;
    r.on = true;
    r.source = source;
    r.destination = mixDestination;
    r.hasDestination = true;
    r.mode = mode;
    r.amount = amount;
    r.minimum = minimum;
    r.maximum = maximum;
    return r;
}

// Marks which sources run from 0 to 1. Numbers 12 and 13 are left out on purpose: as bipolar
// sources they make a mode 2 route draw on both sides of the value, 0.25 to 0.75 around 0.5 for an
// amount of 0.25.
RingSources quietSources()
{
    RingSources s;
    for (int source : { 4, 5, 6, 7, 8, 9, 10, 11, 24, 25, 26, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 58 })
        s.unipolar[(size_t) source] = true;
    return s;
}

// A knob over a linear 0..1 parameter whose travel is the parameter itself.
struct RingFixture
{
    // The range of 0 to 1 makes an amount of 0.3 equal 0.3 of the knob's travel, so expected arcs
    // can be read straight off the amounts. The cases start from the base they pass in, not from
    // the parameter's own 0.2.
    juce::AudioParameterFloat parameter { juce::ParameterID { "mix", 1 }, "Mix", 0.0f, 1.0f, 0.2f };
    RouteTable routes {};
    RingSources sources = quietSources();
    juce::ValueTree state { "PARAMS" };

    // Gathers the fixture's members into a context by pointer and computes the ring at once, so a
    // test may change routes or sources between two calls and the next ring shows it. The state is
    // passed because it can hold the stored list of visible arcs for "mix".
    KnobRing ring (double base, LfoRateSync sync = {}, std::function<double (double)> toProportion = {})
    {
        RingContext context;
        context.routes = &routes;
        context.sources = &sources;
        context.destination = mixDestination;
        context.parameter = &parameter;
        context.baseValue = base;
        context.lfoRate = sync;
        // An empty function means the value already is the proportion; the synced LFO test passes
        // its own mapping from divisions.
        context.valueToProportion = toProportion ? std::move (toProportion) : [] (double v) { return v; };
        return computeKnobRing (context, state, "mix");
    }
};

// Ends are proportions with the lower one first. The amount carries the drawn direction: negative
// for mode 1, positive for mode 0, and as given for mode 2.
struct ExpectedArc
{
    double from, to, amount;
};
} // namespace

// The fixture: Macro 1 at 0.5 moves the mix (0.2) by half in mode "+".
TEST (KnobModulationRings, MacroOnTheMixDrawsItsSweepAndOneArc)
{
    RingFixture f;
    f.sources.macros[0] = 0.5f;
    f.routes[0] = route (macro1, 0, 0.5f);

    const auto ring = f.ring (0.2);
    ASSERT_TRUE (ring.present);
    // The marker uses the macro's present value, 0.2 + 0.5 * 0.5 = 0.45, while the sweep assumes
    // its whole range and so ends at 0.2 + 0.5 = 0.7.
    EXPECT_NEAR (ring.finalProp, 0.45, 1.0e-6);
    EXPECT_NEAR (ring.minProp, 0.2, 1.0e-6);
    EXPECT_NEAR (ring.maxProp, 0.7, 1.0e-6);
    EXPECT_EQ (ring.sourceArgb, 0xffffd75du);
    ASSERT_EQ (ring.arcCount, 1);
    EXPECT_NEAR (ring.arcs[0].minProp, 0.2, 1.0e-6);
    EXPECT_NEAR (ring.arcs[0].maxProp, 0.7, 1.0e-6);
    EXPECT_NEAR (ring.arcs[0].amount, 0.5, 1.0e-6);
}

// Checks colour, arc count and each arc in order for one route set per case. The colour comes from
// the candidate with the largest absolute amount, the earlier route winning a tie, and it is
// chosen even when no arc is drawn.
TEST (KnobModulationRings, RingCases)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, RouteRow>> routes;   // route number, route
        double base;
        const char* storedRings;                          // "visibleModRings_mix", or null
        juce::uint32 sourceArgb;
        std::vector<ExpectedArc> arcs;
    };

    // The stored list matters only above four candidates. With routes 1 to 5 and "5,9,x,2,5",
    // route 5 is taken, 9 is off, x is no number, 2 is taken and the second 5 is a repeat, which
    // leaves the arcs 0.5 and 0.2 in that order. Amounts are limited to 1 and arc ends to the
    // knob's travel, so 1.5 from a base of 0.2 draws 0.2 to 1.0. A window from 0.5 to 0.5 around a
    // base of 0.5 leaves an arc no length, so the next route moves up to index 0.
    const Case cases[] {
        { "subtract draws below the value whatever the amount's sign", { { 1, route (bus1, 1, 0.3f) } }, 0.5, nullptr,
          0xfff06bff, { { 0.2, 0.5, -0.3 } } },
        { "add draws above the value whatever the amount's sign", { { 1, route (bus1, 0, -0.3f) } }, 0.5, nullptr,
          0xfff06bff, { { 0.5, 0.8, 0.3 } } },
        { "bipolar draws on both sides with the signed amount", { { 1, route (bus1, 2, -0.25f) } }, 0.5, nullptr,
          0xfff06bff, { { 0.25, 0.75, -0.25 } } },
        { "a trigger in bipolar mode draws one side", { { 1, route (trigger1, 2, 0.2f) } }, 0.5, nullptr, 0xff9ed8ff,
          { { 0.5, 0.7, 0.2 } } },
        { "a tie keeps the earlier route's source", { { 1, route (bus1, 0, 0.4f) }, { 2, route (bus2, 0, -0.4f) } }, 0.5,
          nullptr, 0xfff06bff, { { 0.5, 0.9, 0.4 }, { 0.5, 0.9, 0.4 } } },
        { "the larger amount decides the source", { { 1, route (bus1, 0, 0.1f) }, { 2, route (bus2, 0, -0.4f) } }, 0.5,
          nullptr, 0xffda66ff, { { 0.5, 0.6, 0.1 }, { 0.5, 0.9, 0.4 } } },
        { "routes at amount 0 give a ring without arcs", { { 3, route (bus2, 0, 0.0f) }, { 4, route (bus1, 0, 0.0f) } }, 0.5,
          nullptr, 0xffda66ff, {} },
        { "five candidates without a list show the first four",
          { { 1, route (bus1, 0, 0.1f) }, { 2, route (bus1, 0, 0.2f) }, { 3, route (bus1, 0, 0.3f) },
            { 4, route (bus1, 0, 0.4f) }, { 5, route (bus1, 0, 0.5f) } },
          0.0, nullptr, 0xfff06bff, { { 0, 0.1, 0.1 }, { 0, 0.2, 0.2 }, { 0, 0.3, 0.3 }, { 0, 0.4, 0.4 } } },
        { "five candidates and \"none\" keep the ring without arcs",
          { { 1, route (bus1, 0, 0.1f) }, { 2, route (bus1, 0, 0.2f) }, { 3, route (bus1, 0, 0.3f) },
            { 4, route (bus1, 0, 0.4f) }, { 5, route (bus1, 0, 0.5f) } },
          0.0, "none", 0xfff06bff, {} },
        { "five candidates follow the list's order and skip what it repeats or does not target",
          { { 1, route (bus1, 0, 0.1f) }, { 2, route (bus1, 0, 0.2f) }, { 3, route (bus1, 0, 0.3f) },
            { 4, route (bus1, 0, 0.4f) }, { 5, route (bus1, 0, 0.5f) } },
          0.0, "5,9,x,2,5", 0xfff06bff, { { 0, 0.5, 0.5 }, { 0, 0.2, 0.2 } } },
        { "four candidates never read the list",
          { { 1, route (bus1, 0, 0.1f) }, { 2, route (bus1, 0, 0.2f) }, { 3, route (bus1, 0, 0.3f) },
            { 4, route (bus1, 0, 0.4f) } },
          0.0, "none", 0xfff06bff, { { 0, 0.1, 0.1 }, { 0, 0.2, 0.2 }, { 0, 0.3, 0.3 }, { 0, 0.4, 0.4 } } },
        { "an arc its window closes is skipped and the next takes its index",
          { { 1, route (bus1, 0, 0.3f, 0.5f, 0.5f) }, { 2, route (bus1, 0, 0.2f) } }, 0.5, nullptr, 0xfff06bff,
          { { 0.5, 0.7, 0.2 } } },
        { "an amount of 1.5 draws like 1", { { 1, route (bus1, 0, 1.5f) } }, 0.2, nullptr, 0xfff06bff, { { 0.2, 1.0, 1.0 } } },
        { "a route with source 0 is ignored", { { 1, route (0, 0, 0.9f) }, { 2, route (bus2, 0, 0.1f) } }, 0.5, nullptr,
          0xffda66ff, { { 0.5, 0.6, 0.1 } } },
    };

    for (const auto& c : cases)
    {
        // A new fixture per case keeps routes and the stored list of one case out of the next.
        RingFixture f;
        // Cases number routes from 1, as the stored list does, while the table counts from 0.
        for (const auto& [number, r] : c.routes)
            f.routes[(size_t) number - 1] = r;
        // A missing property and "none" are different inputs: with five candidates the first shows
        // four arcs, the second shows none.
        if (c.storedRings != nullptr)
            f.state.setProperty ("visibleModRings_mix", c.storedRings, nullptr);

        const auto ring = f.ring (c.base);
        ASSERT_TRUE (ring.present) << c.name;
        EXPECT_EQ (ring.sourceArgb, c.sourceArgb) << c.name;
        // The loop below indexes the ring's arcs by the expected count, so a mismatch has to stop
        // here. The assertion leaves the whole test, and later cases do not run.
        ASSERT_EQ (ring.arcCount, (int) c.arcs.size()) << c.name;
        for (size_t k = 0; k < c.arcs.size(); ++k)
        {
            EXPECT_NEAR (ring.arcs[k].minProp, c.arcs[k].from, 1.0e-6) << c.name << ", arc " << k;
            EXPECT_NEAR (ring.arcs[k].maxProp, c.arcs[k].to, 1.0e-6) << c.name << ", arc " << k;
            EXPECT_NEAR (ring.arcs[k].amount, c.arcs[k].amount, 1.0e-6) << c.name << ", arc " << k;
        }
    }
}

// The rate knob of a synced LFO shows tempo divisions: the special step timeline has no ring,
// and a quarter of the rate range up from division 3 is two divisions on.
TEST (KnobModulationRings, SyncedRateKnobsCountInDivisions)
{
    // Maps a division number to the knob's travel, so division 3 sits at 3/9 and division 5 at
    // 5/9.
    auto toProportion = [] (double division) { return division / 9.0; };

    RingFixture f;
    // At full value the macro applies the whole amount: out of sync the marker goes from 0.4 to
    // 0.4 + 0.25 = 0.65.
    f.sources.macros[0] = 1.0f;
    f.routes[0] = route (macro1, 0, 0.25f);

    // Only the division differs from the synced call below, 10 here against 3 there, so the
    // missing ring is due to the division alone.
    EXPECT_FALSE (f.ring (0.4, { true, true, 10, 0.4f }, toProportion).present);

    const auto ring = f.ring (0.4, { true, true, 3, 0.4f }, toProportion);
    ASSERT_TRUE (ring.present);
    // In sync the marker lands on a whole division, and the sweep starts at the division, 3/9,
    // rather than at the base value of 0.4 handed in.
    EXPECT_NEAR (ring.finalProp, 5.0 / 9.0, 1.0e-9);
    EXPECT_NEAR (ring.minProp, 3.0 / 9.0, 1.0e-9);

    // Out of sync the same knob follows the parameter.
    EXPECT_NEAR (f.ring (0.4, { true, false, 3, 0.4f }).finalProp, 0.65, 1.0e-6);
}

// While audio runs the morph knobs show the engine's morph; idle, the editor's estimate.
TEST (KnobModulationRings, MorphMarkerFollowsTheEngineOnlyWhileAudioRuns)
{
    RingFixture f;
    f.sources.macros[0] = 0.5f;
    f.routes[0] = route (macro1, 0, 0.5f);
    f.routes[0].destination = 1;   // Morph X

    // The live X value lies beyond anything the route could reach from 0.2, which tells it apart
    // from an estimate.
    f.sources.liveMorph = { 0.95f, 0.0f, 0.0f };
    f.sources.idle = false;
    // Built by hand because the fixture's ring() is tied to the mix destination and its state key.
    RingContext context;
    context.routes = &f.routes;
    context.sources = &f.sources;
    context.destination = 1;
    context.parameter = &f.parameter;
    context.baseValue = 0.2;
    context.valueToProportion = [] (double v) { return v; };

    auto live = computeKnobRing (context, f.state, "morph");
    EXPECT_NEAR (live.finalProp, 0.95, 1.0e-6);
    EXPECT_NEAR (live.minProp, 0.2, 1.0e-6);
    // The sweep stretches to include the live marker: the route alone would end at 0.7, but the
    // engine reports 0.95.
    EXPECT_NEAR (live.maxProp, 0.95, 1.0e-6);

    // The context points at these sources, so flipping the flag is enough for the second call. The
    // marker returns to 0.2 + 0.5 * 0.5 = 0.45 and the sweep ends at 0.7 again.
    f.sources.idle = true;
    auto idle = computeKnobRing (context, f.state, "morph");
    EXPECT_NEAR (idle.finalProp, 0.45, 1.0e-6);
    EXPECT_NEAR (idle.maxProp, 0.7, 1.0e-6);
}

// An LFO ring covers the whole sweep of its 65 samples and marks where the phase is now.
TEST (KnobModulationRings, LfoRingSweepsTheWholeCycle)
{
    RingFixture f;
    f.routes[0] = route (lfo1, 2, 0.2f);
    // A quarter of a cycle in, in radians, where the LFO peaks: the marker must meet the upper end
    // of the sweep, 0.5 + 0.2.
    f.sources.lfoPhase[0] = juce::MathConstants<double>::halfPi;

    auto ring = f.ring (0.5);
    EXPECT_NEAR (ring.finalProp, 0.7, 1.0e-6);
    EXPECT_NEAR (ring.minProp, 0.3, 1.0e-6);
    EXPECT_NEAR (ring.maxProp, 0.7, 1.0e-6);

    // Inverting turns the peak into a trough, so the marker moves to 0.5 - 0.2 = 0.3 at the same
    // phase.
    f.sources.lfoInvert[0] = true;
    EXPECT_NEAR (f.ring (0.5).finalProp, 0.3, 1.0e-6);
}

// Curves, vias and range windows shape the estimate like the matrix does.
TEST (KnobModulationRings, RouteArithmetic)
{
    // One route per case with base and amount both 0.5, so the expected value is 0.5 plus or minus
    // half the shaped source.
    struct Case
    {
        const char* name;
        int curve;
        float curveParameter, source;
        int mode;
        float minimum, maximum;
        double expected;   // base 0.5, amount 0.5, a unipolar source
    };

    // Exp squares the source: 0.6 becomes 0.36 and gives 0.5 + 0.18 = 0.68. Log takes the root:
    // 0.64 becomes 0.8 and gives 0.9. Rectify folds around the middle, so 0.25 becomes 0.5 and
    // gives 0.75. Mode 2 rescales a unipolar source to -1..1, so 0.75 also counts as 0.5. The
    // window limits the result and not the source: a full rise would reach 1.0 but stops at 0.6, a
    // full fall would reach 0 but stops at 0.3.
    const Case cases[] {
        { "linear", 0, 0.0f, 0.6f, 0, 0.0f, 1.0f, 0.8 },
        { "exp", 1, 0.0f, 0.6f, 0, 0.0f, 1.0f, 0.68 },
        { "log", 2, 0.0f, 0.64f, 0, 0.0f, 1.0f, 0.9 },
        { "s-curve", 3, 0.0f, 0.5f, 0, 0.0f, 1.0f, 0.75 },
        { "rectify", 4, 0.0f, 0.25f, 0, 0.0f, 1.0f, 0.75 },
        { "quantize halves round away from zero", 5, 0.0f, 0.5f, 0, 0.0f, 1.0f, 1.0 },
        { "clamp", 6, 0.0f, 0.9f, 0, 0.0f, 1.0f, 0.9 },
        { "invert", 7, 0.0f, 0.2f, 0, 0.0f, 1.0f, 0.9 },
        { "subtract", 0, 0.0f, 0.6f, 1, 0.0f, 1.0f, 0.2 },
        { "bipolar from a unipolar source", 0, 0.0f, 0.75f, 2, 0.0f, 1.0f, 0.75 },
        { "the window holds the rise", 0, 0.0f, 1.0f, 0, 0.0f, 0.6f, 0.6 },
        { "the window holds the fall", 0, 0.0f, 1.0f, 1, 0.3f, 1.0f, 0.3 },
    };

    for (const auto& c : cases)
    {
        RingFixture f;
        // Source 4 is marked unipolar in quietSources, which the mode 2 and rectify results depend
        // on.
        f.sources.outputs[4] = c.source;   // envelope 1
        auto r = route (4, c.mode, 0.5f, c.minimum, c.maximum);
        r.curve = c.curve;
        r.curveParameter = c.curveParameter;
        f.routes[0] = r;
        EXPECT_NEAR (f.ring (0.5).finalProp, c.expected, 1.0e-6) << c.name;
    }

    // A via scales the route; a bipolar via counts from its middle.
    RingFixture f;
    f.sources.outputs[4] = 1.0f;
    // The via is bipolar, so 0 is its middle and lets half the route through: 0.5 + 0.5 * 0.5 =
    // 0.75. Read as unipolar, 0 would silence the route and leave 0.5.
    f.sources.outputs[(size_t) bus1] = 0.0f;
    auto r = route (4, 0, 0.5f);
    r.via = bus1;
    f.routes[0] = r;
    EXPECT_NEAR (f.ring (0.5).finalProp, 0.75, 1.0e-6);
}

// A ring is written, then taken away once: the next refresh without routes leaves the knob alone.
TEST (KnobModulationRings, PublishingWritesTheRingAndRemovesItOnce)
{
    juce::Slider knob;
    KnobRing ring;
    ring.present = true;
    ring.finalProp = 0.45;
    ring.minProp = 0.2;
    ring.maxProp = 0.7;
    ring.sourceArgb = 0xffffd75d;
    ring.arcCount = 1;
    ring.arcs[0] = { 0.2, 0.7, 0xffffd75d, 0.5 };

    // Index 5 lies beyond the single arc being published, so writing the new arcs alone would not
    // overwrite it; publishing has to remove it.
    knob.getProperties().set (props::modRouteMin (5), 0.1);   // left over from an earlier ring
    knob.getProperties().set (props::modPreviewActive, true);
    EXPECT_TRUE (publishKnobRing (knob, ring));

    // A reference to the knob's live set, so the checks after the second publication see its
    // effect without fetching it again.
    const auto& p = knob.getProperties();
    EXPECT_DOUBLE_EQ ((double) p[props::modFinal], 0.45);
    EXPECT_TRUE ((bool) p[props::modReflectValue]);
    // The property holds the colour as a signed int. Going back through int to uint32 keeps the
    // bit pattern, the opaque alpha byte included.
    EXPECT_EQ ((juce::uint32) (int) p[props::modSourceArgb], 0xffffd75du);
    EXPECT_EQ ((int) p[props::modRouteCount], 1);
    EXPECT_DOUBLE_EQ ((double) p[props::modRouteMax (0)], 0.7);
    EXPECT_DOUBLE_EQ ((double) p[props::modRouteAmount (0)], 0.5);
    EXPECT_FALSE (p.contains (props::modRouteMin (5)));

    // A default ring is not present, which asks for removal. The result is true because something
    // was there to remove.
    EXPECT_TRUE (publishKnobRing (knob, {}));
    for (const auto* name : { props::modFinal, props::modMin, props::modMax, props::modSourceArgb, props::modReflectValue,
                              props::modRouteCount })
        EXPECT_FALSE (p.contains (name)) << name;
    EXPECT_FALSE (p.contains (props::modRouteMin (0)));
    EXPECT_TRUE (p.contains (props::modPreviewActive)) << "the drag preview is not the ring's";

    // With nothing left to remove, the answer is false; otherwise knobs without routes would
    // repaint on every refresh.
    EXPECT_FALSE (publishKnobRing (knob, {})) << "a knob without a ring is not repainted again";
}

// A refresh repeats the publication every tick. A ring that stands still is neither rewritten nor
// repainted; any difference, down to one bit of a proportion or a property disturbed behind the
// refresher's back, repaints and leaves the knob exactly as a knob that only saw the new ring.
TEST (KnobModulationRings, RepublishingRepaintsOnlyWhatMovedAndEndsAsAFreshPublication)
{
    // Two arcs with different ends, colours and signs, so that dropping, adding or altering one
    // can be told apart.
    KnobRing shown;
    shown.present = true;
    shown.finalProp = 0.45;
    shown.minProp = 0.2;
    shown.maxProp = 0.7;
    shown.sourceArgb = 0xff2ed6ff;
    shown.arcCount = 2;
    shown.arcs[0] = { 0.2, 0.7, 0xff2ed6ff, 0.5 };
    shown.arcs[1] = { 0.3, 0.45, 0xffffd75d, -0.25 };

    // Each case changes one side: changeRing edits the next ring, disturbKnob edits what the knob
    // already stores. JUCE compares doubles in a var with a tolerance of one epsilon, about
    // 2.2e-16, while one bit at 0.45 is about 5.6e-17. A plain set() would therefore take the
    // nudged value for equal, which is why that case writes through getVarPointer.
    const struct
    {
        const char* name;
        std::function<void (KnobRing&)> changeRing;
        std::function<void (juce::NamedValueSet&)> disturbKnob;
        // The expected result of publishing the next ring over the disturbed knob.
        bool repaints;
    } cases[] {
        { "nothing moved", [] (KnobRing&) {}, [] (juce::NamedValueSet&) {}, false },
        { "final value one bit on", [] (KnobRing& r) { r.finalProp = std::nextafter (r.finalProp, 1.0); },
          [] (juce::NamedValueSet&) {}, true },
        { "arc end one bit on", [] (KnobRing& r) { r.arcs[1].maxProp = std::nextafter (r.arcs[1].maxProp, 0.0); },
          [] (juce::NamedValueSet&) {}, true },
        { "source colour", [] (KnobRing& r) { r.sourceArgb = 0xff9c73ff; }, [] (juce::NamedValueSet&) {}, true },
        { "one arc fewer", [] (KnobRing& r) { r.arcCount = 1; }, [] (juce::NamedValueSet&) {}, true },
        { "one arc more", [] (KnobRing& r) { r.arcCount = 3; r.arcs[2] = { 0.1, 0.45, 0xffffa64f, 0.75 }; },
          [] (juce::NamedValueSet&) {}, true },
        { "final value rewritten as text", [] (KnobRing&) {},
          [] (juce::NamedValueSet& p) { p.set (props::modFinal, "0.45"); }, true },
        { "final value nudged below the set's epsilon", [] (KnobRing&) {},
          [] (juce::NamedValueSet& p) { *p.getVarPointer (props::modFinal) = std::nextafter (0.45, 1.0); }, true },
        { "arc count removed", [] (KnobRing&) {}, [] (juce::NamedValueSet& p) { p.remove (props::modRouteCount); }, true },
        { "stray arc left over", [] (KnobRing&) {}, [] (juce::NamedValueSet& p) { p.set (props::modRouteAmount (3), 0.5); }, true },
    };

    // Every property as text, a double by its bits, in name order.
    const auto ringOf = [] (const juce::NamedValueSet& p)
    {
        // Turns a property set into text for comparison. A set keeps insertion order, and removing
        // and adding a property again changes that order without changing the ring, so the lines
        // are sorted.
        juce::StringArray lines;
        for (const auto& nv : p)
        {
            auto line = nv.name.toString() + "=" + nv.value.toString();
            // The bits expose a difference the printed digits could hide. They also separate a
            // double from the text "0.45", which gets no such suffix.
            if (nv.value.isDouble())
                line << " bits " << juce::String::toHexString ((juce::int64) tavo::engine::memo::bitsOf ((double) nv.value));
            lines.add (line);
        }
        lines.sort (false);
        return lines.joinIntoString ("\n");
    };

    for (const auto& c : cases)
    {
        juce::Slider knob;
        knob.getProperties().set (props::modPreviewActive, true);
        publishKnobRing (knob, shown);
        // The disturbance has to fall between the two publications, as if other code had touched
        // the knob since the last refresh.
        c.disturbKnob (knob.getProperties());
        auto next = shown;
        c.changeRing (next);

        EXPECT_EQ (publishKnobRing (knob, next), c.repaints) << c.name;
        // Publishing the same ring again must report nothing to do, which shows that the call
        // before really stored every difference it found.
        EXPECT_FALSE (publishKnobRing (knob, next)) << c.name << ": the same ring again";

        // The reference knob never saw the old ring. It gets the same preview flag, so that any
        // difference in the text comes from the ring's own properties.
        juce::Slider fresh;
        fresh.getProperties().set (props::modPreviewActive, true);
        publishKnobRing (fresh, next);
        EXPECT_EQ (ringOf (knob.getProperties()), ringOf (fresh.getProperties())) << c.name;
    }
}

// A knob without a ring is cleared when any one of the ring's own properties is left on it, and
// only then; what is not the ring's stays.
TEST (KnobModulationRings, ARinglessKnobIsClearedOfAnyRingPropertyLeftOnIt)
{
    // The null entry is the control: a knob with no ring property must not be repainted. Its cast
    // gives all entries of the list one type.
    for (const auto* name : { props::modFinal, props::modMin, props::modMax, props::modSourceArgb, props::modReflectValue,
                              props::modRouteCount, (const char*) nullptr })
    {
        juce::Slider knob;
        auto& p = knob.getProperties();
        p.set (props::modPreviewActive, true);
        // A property foreign to the ring, which must survive the clearing along with the preview
        // flag.
        p.set ("somethingElse", 3);
        // The value 0.5 is stored even where an int or a bool is usual: being present is what
        // counts, not the value.
        if (name != nullptr)
            p.set (name, 0.5);

        EXPECT_EQ (publishKnobRing (knob, {}), name != nullptr) << (name != nullptr ? name : "no ring property");
        // Two properties remain in every case, the flag and the foreign one, whether or not a ring
        // property was added.
        EXPECT_EQ (p.size(), 2) << (name != nullptr ? name : "no ring property");
        EXPECT_TRUE (p.contains (props::modPreviewActive));
    }
}

// Numbers beyond the ends still get a colour: -3 shares the one of 0, and 90 the one of 58.
TEST (KnobModulationRings, SourceColours)
{
    const std::pair<int, juce::uint32> cases[] {
        { -3, 0xffb867ff }, { 0, 0xffb867ff }, { 1, 0xff2ed6ff }, { 7, 0xffffa64f }, { 8, 0xffffd75d }, { 11, 0xffff9d36 },
        { 19, 0xff8fd8ff }, { 23, 0xffff6d94 }, { 27, 0xffff6fd2 }, { 38, 0xff9ed8ff }, { 39, 0xff8de0a6 },
        { 40, 0xffffc36f }, { 57, 0xff65d1c4 }, { 58, 0xff67d7ff }, { 90, 0xff67d7ff },
    };
    for (const auto& [source, argb] : cases)
        EXPECT_EQ (ringColourOfSource (source), argb) << source;
}

// The route table reads each field once from its value cell; a field whose parameter is missing
// reads as 0, the mode included, so such a route counts as "+".
TEST (KnobModulationRings, RouteTableReadsMissingFieldsAsZero)
{
    ParameterPointerTables tables;
    // The table stores pointers to these atomics, so they must outlive the read below. 7.9 is no
    // whole number on purpose: the destination is expected to be cut to 7, not rounded to 8.
    std::atomic<float> on { 1.0f }, source { 12.0f }, destination { 7.9f }, amount { -0.4f }, minimum { 0.25f };
    auto& cells = tables.routeParameterValues[2];
    // Finds a field's cell by the text of its stem, so the test does not depend on the order of
    // routeStems. The name has to be in the list: an unknown one would give an index just past the
    // last stem.
    const auto stem = [] (const char* name)
    {
        const auto& stems = ParameterPointerTables::routeStems;
        return (size_t) std::distance (stems.begin(), std::find_if (stems.begin(), stems.end(), [name] (const char* s)
                                                                    { return juce::String (s) == name; }));
    };
    cells[stem ("modOn")] = &on;
    cells[stem ("modSrc")] = &source;
    cells[stem ("modDst")] = &destination;
    cells[stem ("modAmount")] = &amount;
    cells[stem ("modMin")] = &minimum;

    // Values are copied out at this point, so the cells have to be filled before the call.
    const auto table = readRouteTable (tables);
    const auto& row = table[2];
    EXPECT_TRUE (row.on);
    EXPECT_EQ (row.source, 12);
    EXPECT_EQ (row.destination, 7);
    EXPECT_TRUE (row.hasDestination);
    EXPECT_FLOAT_EQ (row.amount, -0.4f);
    EXPECT_FLOAT_EQ (row.minimum, 0.25f);
    EXPECT_EQ (row.via, 0);
    EXPECT_EQ (row.mode, 0);
    EXPECT_EQ (row.curve, 0);
    EXPECT_FLOAT_EQ (row.curveParameter, 0.0f);
    // The maximum has no cell and reads as 0, not as the 1 that the route() helper above uses by
    // default.
    EXPECT_FLOAT_EQ (row.maximum, 0.0f);

    // A route without any cell is off and moves nothing.
    EXPECT_FALSE (table[0].on);
    // Tells a missing destination from destination 0. Without it a route with no cells would look
    // aimed at destination 0, which the next check rules out.
    EXPECT_FALSE (table[0].hasDestination);
    EXPECT_FALSE (isDestinationModulated (table, 0));
    EXPECT_TRUE (isDestinationModulated (table, 7));
}
