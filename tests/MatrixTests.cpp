#include "support/AllocationCounter.h"
#include "support/MatrixTestParameters.h"

#include "engine/matrix/RangeLimit.h"
#include "engine/matrix/RouteSlewLanes.h"

#include "parameters/ModulationChoiceLists.h"
#include "support/ModulationIndices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{
using P = MatrixTestParameters;
using tavo::test::routemodes::add, tavo::test::routemodes::subtract, tavo::test::routemodes::bipolar;
using tavo::test::destinations::cutoffSlot;
using tavo::test::destinations::cutoffDestination;

// The reference clamp of a slot's base plus its sum, written apart from the engine's own.
float clamp01 (float s)
{
    const float m = s > 0.0f ? s : 0.0f;
    return m < 1.0f ? m : 1.0f;
}

std::uint32_t bits (float v)
{
    std::uint32_t b;
    std::memcpy (&b, &v, sizeof b);
    return b;
}

std::vector<int> routeNumbersInOrder (const ModulationMatrix& m)
{
    std::vector<int> numbers;
    for (int r : m.evaluationOrder())
        numbers.push_back (r + 1);
    return numbers;
}

std::vector<int> defaultOrderWith (std::vector<int> head, std::vector<int> tail)
{
    std::vector<int> v = std::move (head);
    for (int n = 1; n <= 48; ++n)
        if (std::find (v.begin(), v.end(), n) == v.end() && std::find (tail.begin(), tail.end(), n) == tail.end())
            v.push_back (n);
    v.insert (v.end(), tail.begin(), tail.end());
    return v;
}

// A batched contribution against the one formed alone: the same bits, except that which operand's
// NaN a product hands on is the compiler's choice, so a NaN need only stay a NaN.
::testing::AssertionResult sameContribution (float got, float expected)
{
    std::uint32_t g, e;
    std::memcpy (&g, &got, sizeof g);
    std::memcpy (&e, &expected, sizeof e);
    if (std::isnan (expected) ? std::isnan (got) : g == e)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got << " against " << expected;
}
} // namespace

TEST (Matrix, EvaluationOrderFollowsModOrderSkippingRepeatsAndOutOfRange)
{
    struct Case { const char* what; std::vector<std::pair<int, float>> entries; std::vector<int> expected; };
    std::vector<int> defaults;
    for (int n = 1; n <= 48; ++n)
        defaults.push_back (n);

    std::vector<int> route1Is3 { 3, 2 };
    for (int n = 4; n <= 48; ++n)
        route1Is3.push_back (n);
    route1Is3.push_back (1);

    const std::vector<Case> cases {
        { "defaults run 1 to 48", {}, defaults },
        { "modOrder1 = 3 gives 3, 2, 4 ... 48, 1", { { 1, 3.0f } }, route1Is3 },
        { "swapping 1 and 2", { { 1, 2.0f }, { 2, 1.0f } }, defaultOrderWith ({ 2, 1 }, {}) },
        { "out of range skipped", { { 1, 60.0f } }, defaultOrderWith ({ 2 }, { 1 }) },
    };
    for (const auto& c : cases)
    {
        MatrixRig rig;
        for (auto [route, value] : c.entries)
            rig.parameters.set (route, P::orderEntry, value);
        rig.refresh();
        EXPECT_EQ (routeNumbersInOrder (*rig.matrix), c.expected) << c.what;
    }
}

TEST (Matrix, AtDefaultsNoRouteRunsAndFinalsMirrorBases)
{
    MatrixRig rig;
    for (int k = 0; k < numModulationSlots; ++k)
        rig.base[(size_t) k] = (float) k / 135.0f;
    rig.refresh();
    EXPECT_EQ (rig.matrix->activeRouteCount(), 0);
    rig.sources[1] = 0.7f;
    const auto& f = rig.step();
    for (int k = 0; k < numModulationSlots; ++k)
        EXPECT_FLOAT_EQ (f[(size_t) k], rig.base[(size_t) k]);
    rig.matrix->endBlock (1, *rig.snapshot, rig.working);
    EXPECT_TRUE (rig.snapshot->isValid());
    EXPECT_FLOAT_EQ (rig.snapshot->slotValue (100), 100.0f / 135.0f);
}

TEST (Matrix, AddRouteOnCutoffMovesTheNormalisedValue)
{
    MatrixRig rig;
    rig.parameters.route (1, 4, cutoffDestination, 0.25f, add);
    rig.refresh();
    rig.base[cutoffSlot] = 0.5f;
    rig.sources[4] = 1.0f;
    EXPECT_FLOAT_EQ (rig.step()[cutoffSlot], 0.75f);
}

TEST (Matrix, RangeWindowLimitsOnlyInTheDirectionOfMovement)
{
    struct Case { const char* what; float base; float amount; int mode; float expected; };
    const std::vector<Case> cases {
        { "base 0.9 above the window, upward: stays", 0.9f, 0.3f, add, 0.9f },
        { "base 0.9, -0.5: 0.4", 0.9f, 0.5f, subtract, 0.4f },
        { "base 0.9, -0.8: stops at 0.2", 0.9f, 0.8f, subtract, 0.2f },
        { "base 0.5, +0.6: stops at 0.8", 0.5f, 0.6f, add, 0.8f },
        { "base 0.5, +0.1: 0.6", 0.5f, 0.1f, add, 0.6f },
        { "base 0.1 below, downward: stays", 0.1f, 0.5f, subtract, 0.1f },
    };
    for (const auto& c : cases)
    {
        MatrixRig rig;
        rig.parameters.route (1, 4, cutoffDestination, c.amount, c.mode);
        rig.parameters.set (1, P::min, 0.2f);
        rig.parameters.set (1, P::max, 0.8f);
        rig.refresh();
        rig.base[cutoffSlot] = c.base;
        rig.sources[4] = 1.0f;
        EXPECT_NEAR (rig.step()[cutoffSlot], c.expected, 1.0e-6f) << c.what;
    }
}

TEST (Matrix, SlewOfTenMillisecondsAt96kHzRampsOver960Samples)
{
    MatrixRig rig (96000.0);
    rig.parameters.route (1, 4, cutoffDestination, 1.0f, add);
    rig.parameters.set (1, P::slew, 10.0f);
    rig.refresh();
    EXPECT_EQ (rig.matrix->routeSlew (0).length(), 960);

    rig.sources[4] = 1.0f;   // a step of the contribution from 0 to 1
    std::vector<float> out;
    for (int i = 0; i < 1000; ++i)
        out.push_back (rig.step()[cutoffSlot]);
    EXPECT_NEAR (out[0], 1.0f / 960.0f, 1.0e-6f);
    EXPECT_NEAR (out[479], 0.5f, 1.0e-4f);
    EXPECT_LT (out[958], 1.0f);
    EXPECT_FLOAT_EQ (out[959], 1.0f);
    EXPECT_FLOAT_EQ (out[999], 1.0f);
    for (int i = 1; i < 959; ++i)
        EXPECT_NEAR (out[(size_t) i] - out[(size_t) i - 1], 1.0f / 960.0f, 1.0e-5f) << i;
}

TEST (Matrix, EditingARouteDuringItsRampSnapsTheSmootherToItsTarget)
{
    MatrixRig rig (96000.0);
    rig.parameters.route (1, 4, cutoffDestination, 1.0f, add);
    rig.parameters.set (1, P::slew, 10.0f);
    rig.refresh();
    rig.sources[4] = 1.0f;
    for (int i = 0; i < 100; ++i)
        rig.step();
    EXPECT_TRUE (rig.matrix->routeSlew (0).isRamping());

    // Re-writing an unchanged value keeps the ramp.
    rig.parameters.set (1, P::amount, 1.0f);
    rig.refresh();
    EXPECT_TRUE (rig.matrix->routeSlew (0).isRamping());

    rig.parameters.set (1, P::amount, 0.9f);
    rig.refresh();
    EXPECT_FALSE (rig.matrix->routeSlew (0).isRamping());
    EXPECT_FLOAT_EQ (rig.matrix->routeSlew (0).current(), 1.0f);
}

TEST (Matrix, RouteDepthActsOnlyOnRoutesThatRunLater)
{
    // Route 2 adds +0.5 to route 9's amount; route 9 puts ENV1 on the cutoff with amount 0.25.
    auto run = [] (float route2Order, float route9Order) {
        MatrixRig rig;
        rig.parameters.route (2, 5, routeDepthDestination (9), 0.5f, add);
        rig.parameters.route (9, 4, cutoffDestination, 0.25f, add);
        rig.parameters.set (2, P::orderEntry, route2Order);
        rig.parameters.set (9, P::orderEntry, route9Order);
        rig.refresh();
        rig.sources[4] = rig.sources[5] = 1.0f;
        return rig.step()[cutoffSlot];
    };
    EXPECT_NEAR (run (2.0f, 9.0f), 0.75f, 1.0e-6f);   // route 2 runs at position 2, before route 9
    // modOrder of route n names the route in position n: swap positions 2 and 9.
    EXPECT_NEAR (run (9.0f, 2.0f), 0.25f, 1.0e-6f);
}

TEST (Matrix, ARouteOnItsOwnDepthHasNoEffect)
{
    MatrixRig rig;
    rig.parameters.route (5, 4, routeDepthDestination (5), 1.0f, add);
    rig.parameters.route (6, 4, cutoffDestination, 0.25f, add);
    rig.refresh();
    rig.sources[4] = 1.0f;
    EXPECT_NEAR (rig.step()[cutoffSlot], 0.25f, 1.0e-6f);
    EXPECT_NEAR (rig.step()[cutoffSlot], 0.25f, 1.0e-6f);
}

TEST (Matrix, UnlaggedBusIsSeenOnlyByLaterRoutes)
{
    // Route 5 writes ENV1 (1.0 × 0.5) into BUS1. Route 3 (earlier) and route 7 (later) read BUS1
    // in Add mode into the cutoff and the resonance.
    MatrixRig rig;
    rig.parameters.route (5, 4, 10, 0.5f, add);
    rig.parameters.route (3, 12, cutoffDestination, 1.0f, add);
    rig.parameters.route (7, 12, 5, 1.0f, add);
    rig.refresh();
    rig.sources[4] = 1.0f;
    for (int i = 0; i < 3; ++i)
    {
        const auto& f = rig.step();
        EXPECT_FLOAT_EQ (f[cutoffSlot], 0.0f);
        EXPECT_FLOAT_EQ (f[4], 0.5f);
    }
    EXPECT_FLOAT_EQ (rig.matrix->busValue (0), 0.5f);
    EXPECT_FLOAT_EQ (rig.working[12], 0.5f);
}

TEST (Matrix, LaggedBusRampsTowardItsSumOverTheLag)
{
    MatrixRig rig (48000.0);
    rig.parameters.setBusLag (1, 10.0f);   // 480 samples
    rig.parameters.route (1, 4, 10, 1.0f, add);
    rig.parameters.route (2, 12, cutoffDestination, 1.0f, add);
    rig.refresh();
    rig.sources[4] = 1.0f;
    rig.step();   // the sum becomes the lag's target after the routes
    EXPECT_FLOAT_EQ (rig.matrix->busValue (0), 0.0f);
    for (int i = 0; i < 240; ++i)
        rig.step();
    EXPECT_NEAR (rig.matrix->busValue (0), 0.5f, 1.0e-4f);
    EXPECT_NEAR (rig.final[cutoffSlot], 0.5f, 1.0e-4f);
    for (int i = 0; i < 300; ++i)
        rig.step();
    EXPECT_FLOAT_EQ (rig.matrix->busValue (0), 1.0f);
}

// A bus lag switched on or off between blocks changes how the bus is read from the next block
// on: without a lag an earlier route reads 0 and a later one the sum; with one, every route reads
// the lag where it stands (re-arming holds it at its last target).
TEST (Matrix, BusLagSwitchedBetweenBlocksTakesEffectInTheNextBlock)
{
    // Route 5 writes ENV1 (1.0 × 0.5) into BUS1; route 3 (earlier) reads it into the cutoff,
    // route 7 (later) into the resonance.
    MatrixRig rig (48000.0);
    rig.parameters.route (5, 4, 10, 0.5f, add);
    rig.parameters.route (3, 12, cutoffDestination, 1.0f, add);
    rig.parameters.route (7, 12, 5, 1.0f, add);
    rig.sources[4] = 1.0f;

    struct Block
    {
        float lagMs, earlier, later, bus;
    };
    const Block blocks[] {
        { 10.0f, 0.0f, 0.0f, 0.0f },   // the lag's ramp toward 0.5 has not started yet
        { 0.0f, 0.0f, 0.5f, 0.5f },
        { 0.0f, 0.0f, 0.5f, 0.5f },
        { 10.0f, 0.5f, 0.5f, 0.5f },
    };
    for (size_t b = 0; b < std::size (blocks); ++b)
    {
        SCOPED_TRACE ("block " + std::to_string (b));
        rig.parameters.setBusLag (1, blocks[b].lagMs);
        rig.refresh();
        const auto& f = rig.step();
        EXPECT_FLOAT_EQ (f[cutoffSlot], blocks[b].earlier);
        EXPECT_FLOAT_EQ (f[4], blocks[b].later);
        EXPECT_FLOAT_EQ (rig.matrix->busValue (0), blocks[b].bus);
    }
}

TEST (Matrix, BusRangeLimitsTheSumOnItsBipolarScale)
{
    MatrixRig rig;
    rig.parameters.route (1, 4, 10, 1.0f, add);
    rig.parameters.set (1, P::min, 0.25f);
    rig.parameters.set (1, P::max, 0.75f);
    rig.refresh();
    rig.sources[4] = 1.0f;
    rig.step();
    EXPECT_FLOAT_EQ (rig.matrix->busValue (0), 0.5f);   // x = 1 limited to 0.75 gives 2 × 0.75 - 1
}

TEST (Matrix, MacroDestinationMovesTheMacroSourceForLaterRoutesOnly)
{
    MatrixRig rig;
    rig.parameters.route (1, 4, 38, 0.3f, add);          // Macro 1 += 0.3
    rig.parameters.route (2, 8, cutoffDestination, 1.0f, add);   // reads Macro1
    rig.refresh();
    rig.sources[4] = 1.0f;
    rig.sources[8] = 0.4f;
    EXPECT_NEAR (rig.step()[cutoffSlot], 0.7f, 1.0e-6f);
    EXPECT_NEAR (rig.matrix->macroValue (0), 0.7f, 1.0e-6f);
    EXPECT_NEAR (rig.working[8], 0.7f, 1.0e-6f);
}

TEST (Matrix, ProcessorsRunBeforeTheRoutesAndFeedThem)
{
    MatrixRig rig;
    rig.parameters.setProcessor (1, 0, 5.0f);   // Abs
    rig.parameters.setProcessor (1, 1, 1.0f);   // of LFO1
    rig.parameters.route (1, 20, cutoffDestination, 1.0f, add);
    rig.refresh();
    rig.sources[1] = -0.6f;
    EXPECT_NEAR (rig.step()[cutoffSlot], 0.6f, 1.0e-6f);
    EXPECT_NEAR (rig.working[20], 0.6f, 1.0e-6f);
}

// A processor fed only by sources that are always 0 gives the same output on every sample of a
// block; it still follows a new setting at the next refresh and starts over with the transport.
TEST (Matrix, ProcessorsOfAlwaysZeroSourcesFollowSettingsAndRestarts)
{
    struct Step { const char* what; float type, input, param; bool transportStart; float expected; };
    const Step steps[] {
        { "Quantizer of None, one step: 0 rounds up to the top", 9.0f, 0.0f, 0.0f, false, 1.0f },
        { "a new param takes effect at the refresh", 9.0f, 0.0f, 2.0f / 14.0f, false, 1.0f / 3.0f },
        { "a time/pitch input reads 0 as well", 9.0f, 41.0f, 0.5f, false, 0.0f },
        { "FlipFlop of None toggles once from its start at -1", 7.0f, 0.0f, 0.25f, false, 1.0f },
        { "and holds while nothing moves", 7.0f, 0.0f, 0.25f, false, 1.0f },
        { "a transport start puts it back to -1 and it toggles again", 7.0f, 0.0f, 0.25f, true, 1.0f },
        { "Gain of None", 8.0f, 0.0f, 0.9f, false, 0.0f },
    };

    MatrixRig rig;
    for (const auto& s : steps)
    {
        rig.parameters.setProcessor (2, 0, s.type);
        rig.parameters.setProcessor (2, 1, s.input);
        rig.parameters.setProcessor (2, 2, s.input);
        rig.parameters.setProcessor (2, 3, s.param);
        if (s.transportStart)
            rig.matrix->resetForTransportStart (*rig.snapshot);
        rig.refresh();
        for (int i = 0; i < 4; ++i)
        {
            rig.step();
            EXPECT_FLOAT_EQ (rig.working[21], s.expected) << s.what << ", sample " << i;
            EXPECT_FLOAT_EQ (rig.matrix->processor (1).output, s.expected) << s.what << ", sample " << i;
        }
    }
}

TEST (Matrix, SnapshotPublishesBlockExtremesAndSources)
{
    MatrixRig rig;
    rig.parameters.route (1, 1, cutoffDestination, 0.5f, bipolar);
    rig.refresh();
    rig.base[cutoffSlot] = 0.5f;
    for (float lfo : { -1.0f, 0.0f, 1.0f, 0.5f })
    {
        rig.sources[1] = lfo;
        rig.step();
    }
    rig.matrix->endBlock (4, *rig.snapshot, rig.working);

    ModulationSnapshot::Values v;
    ASSERT_TRUE (rig.snapshot->read (v));
    EXPECT_NEAR (v.current[cutoffSlot], 0.75f, 1.0e-6f);
    EXPECT_NEAR (v.publishedLow[cutoffSlot], 0.0f, 1.0e-6f);
    EXPECT_NEAR (v.publishedHigh[cutoffSlot], 1.0f, 1.0e-6f);
    EXPECT_NEAR (v.sources[1], 0.5f, 1.0e-6f);
    EXPECT_NEAR (rig.snapshot->destinationValue (cutoffDestination), 0.75f, 1.0e-6f);
    EXPECT_FLOAT_EQ (rig.snapshot->destinationValue (10), 0.0f);

    // An empty block keeps the published extremes.
    rig.matrix->beginBlock();
    rig.matrix->endBlock (0, *rig.snapshot, rig.working);
    ASSERT_TRUE (rig.snapshot->read (v));
    EXPECT_NEAR (v.publishedLow[cutoffSlot], 0.0f, 1.0e-6f);
}

TEST (Matrix, ResetsClearWhatTheyOwn)
{
    MatrixRig rig (48000.0);
    rig.parameters.route (1, 4, cutoffDestination, 1.0f, add);
    rig.parameters.set (1, P::slew, 10.0f);
    rig.parameters.set (1, P::orderEntry, 2.0f);
    rig.parameters.setProcessor (1, 0, 7.0f);   // FlipFlop
    rig.refresh();
    rig.sources[4] = 1.0f;
    for (int i = 0; i < 10; ++i)
        rig.step();
    rig.matrix->endBlock (10, *rig.snapshot, rig.working);
    ASSERT_TRUE (rig.snapshot->isValid());

    rig.matrix->resetForTransportStart (*rig.snapshot);
    EXPECT_FALSE (rig.snapshot->isValid());
    EXPECT_FLOAT_EQ (rig.matrix->routeSlew (0).current(), 0.0f);
    EXPECT_EQ (rig.matrix->routeSlew (0).length(), 480);
    EXPECT_FLOAT_EQ (rig.matrix->processor (0).output, -1.0f);
    EXPECT_EQ (rig.matrix->evaluationOrder()[0], 1);   // the order stays
    EXPECT_TRUE (rig.matrix->isTableValid());

    rig.matrix->resetForNewRate (96000.0, *rig.snapshot);
    EXPECT_FALSE (rig.matrix->isTableValid());
    EXPECT_EQ (rig.matrix->evaluationOrder()[0], 0);
    EXPECT_EQ (rig.matrix->routeSlew (0).length(), 0);
    EXPECT_FLOAT_EQ (rig.matrix->processor (0).output, 0.0f);
    rig.refresh();
    EXPECT_EQ (rig.matrix->routeSlew (0).length(), 960);   // re-armed for the new rate
}

TEST (Matrix, DisabledRoutesAreNotListedAndAllRoutesOnAllocateNothing)
{
    MatrixRig rig;
    rig.parameters.route (4, 1, cutoffDestination, 0.5f, add);
    rig.parameters.set (4, P::on, 0.0f);
    rig.parameters.route (5, 0, cutoffDestination, 0.5f, add);   // no source
    rig.parameters.route (6, 1, 0, 0.5f, add);                   // no destination
    rig.refresh();
    EXPECT_EQ (rig.matrix->activeRouteCount(), 0);

    // Every route on, LFOs and envelopes on distinct destinations, with slews and ranges.
    const int sources[] { 1, 2, 3, 4, 5, 6 };
    int destination = 42;
    for (int n = 1; n <= 48; ++n)
    {
        rig.parameters.route (n, sources[(n - 1) % 6], n <= 9 ? n : destination++, 0.3f, n % 3, n % 8);
        rig.parameters.set (n, P::slew, (float) (n % 4));
        rig.parameters.set (n, P::min, 0.1f);
    }
    ScopedAllocationCounter counter;
    rig.refresh();
    for (int i = 0; i < 256; ++i)
    {
        rig.sources[1] = std::sin ((float) i * 0.1f);
        rig.step();
    }
    rig.matrix->endBlock (256, *rig.snapshot, rig.working);
    EXPECT_EQ (counter.allocations(), 0u);
    EXPECT_EQ (rig.matrix->activeRouteCount(), 48);
    EXPECT_EQ (rig.matrix->targetedSlots().count(), 48u);
}

TEST (Matrix, NonFiniteSourceNeverReachesAFinalValue)
{
    MatrixRig rig;
    rig.parameters.route (1, 1, cutoffDestination, 0.5f, bipolar);
    rig.parameters.route (2, 2, 5, 0.5f, add);
    rig.refresh();
    rig.base[cutoffSlot] = 0.5f;
    rig.base[4] = 0.5f;
    rig.sources[1] = std::numeric_limits<float>::quiet_NaN();
    rig.sources[2] = std::numeric_limits<float>::infinity();
    const auto& f = rig.step();
    for (float v : f)
    {
        EXPECT_TRUE (std::isfinite (v));
        EXPECT_GE (v, 0.0f);
        EXPECT_LE (v, 1.0f);
    }
}

// Routes formed together before the matrix runs them in order: every route's contribution keeps
// the bits of its own decoded contribution, whatever group its steps put it in and wherever its
// position lies, for sources in and out of range, signed zeros and non-finite values.
TEST (Matrix, BatchedRoutesKeepEachRoutesOwnContributionBits)
{
    std::vector<DecodedModRoute> routes;
    for (const int source : { 1, 4, 31, 58 })            // bipolar LFO, unipolar envelope, trigger, movement
        for (const int mode : { add, subtract, bipolar })
            for (int curve = 0; curve < 8; ++curve)
                for (const int via : { 0, 2, 5 })          // none, bipolar, unipolar
                {
                    ModulationRouteState r;
                    r.on = 1;
                    r.source = source;
                    r.via = via;
                    r.destination = 42;
                    r.mode = mode;
                    r.curve = curve;
                    const int n = (int) routes.size();
                    r.amount = n % 5 == 0 ? -0.0f : (float) ((n * 37) % 21 - 10) / 10.0f;
                    r.curveParam = (float) (n % 11) / 10.0f;
                    routes.push_back (decodeModRoute (r, n % 2 == 0));
                }

    std::mt19937 random (23);
    std::uniform_real_distribution<float> spread (-1.5f, 1.5f);
    const float specials[] { 0.0f, -0.0f, 1.0f, -1.0f, 0.5f, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity() };

    for (size_t first = 0; first < routes.size(); first += ModulationRouteBatch::capacity)
    {
        const int count = (int) std::min (routes.size() - first, (size_t) ModulationRouteBatch::capacity);
        ModulationRouteBatch batch;
        batch.clear();
        // Positions run backwards, so grouping, order and position all differ.
        for (int k = 0; k < count; ++k)
            batch.add (routes[first + (size_t) k], count - 1 - k);
        batch.arrange();
        ASSERT_EQ (batch.size(), count);

        for (int trial = 0; trial < 200; ++trial)
        {
            ModulationSourceArray sources {};
            for (size_t s = 0; s < sources.size(); ++s)
                sources[s] = trial < 8 ? specials[((size_t) trial + s) % 8] : spread (random);
            std::array<float, ModulationRouteBatch::capacity> contributions {};
            batch.run (sources, contributions.data());
            for (int k = 0; k < count; ++k)
            {
                const auto& d = routes[first + (size_t) k];
                const float expected = d.contribution (sources[d.source], sources[d.via], 0.0f);
                const float got = contributions[(size_t) (count - 1 - k)];
                ASSERT_TRUE (sameContribution (got, expected)) << "route " << first + (size_t) k << " trial " << trial;
            }
        }
    }
}

// The routes in order, one after another, against the matrix: random tables whose routes read
// buses and macros that other routes write (earlier or later in the order), move other routes'
// depths and share their slots, changed between blocks. Every final value, bus and written macro
// must have the bits of the plain in-order pass.
TEST (Matrix, EveryRouteTableGivesTheBitsOfTheRoutesRunOneAfterAnother)
{
    std::vector<int> parameterRows, busRows, macroRows, depthRows;
    std::array<int, 48> depthRowOf {};
    for (const auto& row : modulationDestinationTable)
    {
        if (row.kind == ModulationDestinationKind::parameter && parameterRows.size() < 5)
            parameterRows.push_back (row.number);
        if (row.kind == ModulationDestinationKind::bus)
            busRows.push_back (row.number);
        if (row.kind == ModulationDestinationKind::macro)
            macroRows.push_back (row.number);
        if (row.kind == ModulationDestinationKind::routeDepth)
        {
            depthRows.push_back (row.number);
            depthRowOf[(size_t) row.index] = row.number;
        }
    }
    ASSERT_FALSE (parameterRows.empty() || busRows.empty() || macroRows.empty() || depthRows.empty());


    std::mt19937 random (23);
    std::uniform_real_distribution<float> spread (-1.25f, 1.25f), unit (0.0f, 1.0f);
    const auto pick = [&random] (const std::vector<int>& v) { return v[random() % v.size()]; };

    MatrixRig rig;
    for (int table = 0; table < 60; ++table)
    {
        SCOPED_TRACE ("table " + std::to_string (table));
        for (int n = 1; n <= 48; ++n)
            rig.parameters.set (n, P::on, 0.0f);
        const int count = 2 + (int) (random() % 14);
        std::vector<int> numbers;
        for (int k = 0; k < count; ++k)
            numbers.push_back (1 + (int) (random() % 48));
        for (const int n : numbers)
        {
            // Most depth routes move another route of the table.
            const int kind = (int) (random() % 8);
            const int moved = random() % 4 == 0 ? (int) (random() % 48) : pick (numbers) - 1;
            const int destination = kind < 4 ? pick (parameterRows) : kind == 4 ? pick (busRows)
                                  : kind == 5 ? pick (macroRows) : depthRowOf[(size_t) moved];
            // Half the routes read a bus or a macro, as source or via.
            const int source = random() % 2 == 0 ? 8 + (int) (random() % 8) : 1 + (int) (random() % 58);
            rig.parameters.route (n, source, destination, spread (random) * 0.8f, (int) (random() % 3), (int) (random() % 8));
            rig.parameters.set (n, P::via, random() % 2 == 0 ? 0.0f : (float) (random() % 2 == 0 ? 8 + random() % 8 : 1 + random() % 58));
            rig.parameters.set (n, P::curveParam, unit (random));
        }
        rig.refresh();

        const bool unipolar = rig.matrix->movementUnipolar();
        for (int sample = 0; sample < 6; ++sample)
        {
            for (size_t s = 1; s < rig.sources.size(); ++s)
                rig.sources[s] = spread (random);
            for (auto& b : rig.base)
                b = unit (random);
            rig.step();

            auto work = rig.referenceSources();
            std::array<float, numModulationSlots> sums {};
            std::array<float, 4> busSums {}, macroSums {}, macroBase {};
            std::array<float, 48> depthOffsets {};
            std::array<bool, 4> macroWritten {};
            for (int m = 0; m < 4; ++m)
                macroBase[(size_t) m] = work[(size_t) (8 + m)];
            for (const int r : rig.matrix->evaluationOrder())
            {
                const auto route = resolveModulationRoute (rig.parameters.tables.routeParameterValues[(size_t) r]);
                if (! route.takesPart())
                    continue;
                const float c = modulationRouteContribution (route, work, unipolar, depthOffsets[(size_t) r]);
                const auto& row = modulationDestinationTable[(size_t) route.destination];
                const auto i = (size_t) row.index;
                switch (row.kind)
                {
                    case ModulationDestinationKind::parameter: sums[i] += c; break;
                    case ModulationDestinationKind::bus: busSums[i] += c; work[12 + i] = busSums[i]; break;
                    case ModulationDestinationKind::routeDepth: depthOffsets[i] += c; break;
                    case ModulationDestinationKind::macro:
                        macroSums[i] += c;
                        work[8 + i] = clamp01 (macroBase[i] + macroSums[i]);
                        macroWritten[i] = true;
                        break;
                    case ModulationDestinationKind::none: break;
                }
            }

            for (size_t k = 0; k < (size_t) numModulationSlots; ++k)
                ASSERT_EQ (bits (rig.final[k]), bits (clamp01 (rig.base[k] + sums[k]))) << "slot " << k << " sample " << sample;
            for (int b = 0; b < 4; ++b)
            {
                ASSERT_EQ (bits (rig.matrix->busValue (b)), bits (busSums[(size_t) b])) << "bus " << b;
                ASSERT_EQ (bits (rig.working[(size_t) (12 + b)]), bits (work[(size_t) (12 + b)])) << "bus source " << b;
            }
            for (int m = 0; m < 4; ++m)
                if (macroWritten[(size_t) m])
                    ASSERT_EQ (bits (rig.working[(size_t) (8 + m)]), bits (work[(size_t) (8 + m)])) << "macro " << m;
        }
    }
}

// The route slew against juce::SmoothedValue<float, Linear> driven alike: scripts of re-arms,
// targets (new, equal, within and just beyond the tolerance, mid-ramp, non-finite), single steps
// and clears. Every value it hands out and every state it reports must have the smoother's bits.
TEST (Matrix, RouteSlewTakesTheStepsOfJucesLinearSmoother)
{
    enum class Op { rearm, process, setTarget, next, clear, clearAll };
    struct Step { Op op; float value; };
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const float tiny = std::numeric_limits<float>::denorm_min(), least = std::numeric_limits<float>::min();
    const auto above = [] (float v) { return std::nextafter (v, std::numeric_limits<float>::max()); };
    const auto below = [] (float v) { return std::nextafter (v, -std::numeric_limits<float>::max()); };
    const auto hold = [] (Op op, float v, int times) { return std::vector<Step> ((size_t) times, Step { op, v }); };

    struct Script { const char* what; std::vector<std::vector<Step>> parts; };
    const std::vector<Script> scripts {
        { "ramp, retarget mid-ramp, settle", { { { Op::rearm, 8.0f } }, hold (Op::process, 1.0f, 3), hold (Op::process, -0.5f, 12) } },
        { "a target equal to the current value", { { { Op::rearm, 5.0f } }, hold (Op::process, 0.0f, 3), hold (Op::process, -0.0f, 3) } },
        { "ramps of one and two steps, retargeted at each step and mid-ramp",
          { { { Op::rearm, 1.0f } }, { { Op::process, 0.8f }, { Op::process, -0.4f }, { Op::process, -0.4f }, { Op::process, 0.3f } },
            { { Op::rearm, 2.0f } }, { { Op::process, 1.0f }, { Op::process, -1.0f }, { Op::process, -1.0f }, { Op::process, -1.0f } },
            { { Op::process, 0.5f }, { Op::process, 0.5f }, { Op::process, 0.25f }, { Op::next, 0.0f }, { Op::next, 0.0f } } } },
        { "ramp length 0 jumps", { { { Op::rearm, 0.0f } }, { { Op::process, 0.7f }, { Op::process, -0.3f }, { Op::setTarget, 2.0f }, { Op::next, 0.0f } } } },
        { "targets within the tolerance are ignored",
          { { { Op::rearm, 4.0f }, { Op::process, 1.0f } }, hold (Op::process, above (1.0f), 6), hold (Op::process, above (above (1.0f)), 6),
            hold (Op::process, 1.0f, 5), hold (Op::process, below (below (1.0f)), 3),   // a difference of exactly one epsilon
            { { Op::clear, 0.0f }, { Op::process, tiny }, { Op::process, least }, { Op::process, above (least) }, { Op::process, -least } },
            hold (Op::next, 0.0f, 5) } },
        { "non-finite targets", { { { Op::rearm, 6.0f }, { Op::process, 0.5f } }, hold (Op::process, nan, 4), hold (Op::process, 0.25f, 8),
                                  hold (Op::process, inf, 3), hold (Op::process, -inf, 3), hold (Op::process, inf, 2), hold (Op::process, 1.0f, 8),
                                  { { Op::setTarget, inf }, { Op::next, 0.0f }, { Op::setTarget, inf }, { Op::next, 0.0f }, { Op::setTarget, nan } },
                                  hold (Op::next, 0.0f, 3) } },
        { "clears and re-arms mid-ramp",
          { { { Op::rearm, 10.0f } }, hold (Op::process, 1.0f, 4), { { Op::rearm, 3.0f } }, hold (Op::process, -1.0f, 2),
            { { Op::clear, 0.0f } }, hold (Op::process, 0.5f, 2), { { Op::clearAll, 0.0f } }, hold (Op::process, 0.9f, 2),
            { { Op::rearm, 2.0f }, { Op::setTarget, 0.1f } }, hold (Op::next, 0.0f, 4) } },
    };

    const auto run = [&] (const char* what, const std::vector<Step>& steps)
    {
        ModulationRouteSlew slew;
        juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> reference;
        for (size_t i = 0; i < steps.size(); ++i)
        {
            const auto& s = steps[i];
            float got = 0.0f, expected = 0.0f;
            switch (s.op)
            {
                case Op::rearm: slew.rearm (s.value, 1000.0); reference.reset (slew.length()); break;
                case Op::process:
                    got = slew.process (s.value);
                    if (! juce::exactlyEqual (s.value, reference.getTargetValue()))
                        reference.setTargetValue (s.value);
                    expected = reference.getNextValue();
                    break;
                case Op::setTarget: slew.setTarget (s.value); reference.setTargetValue (s.value); break;
                case Op::next: got = slew.next(); expected = reference.getNextValue(); break;
                case Op::clear: slew.clear(); reference.setCurrentAndTargetValue (0.0f); break;
                case Op::clearAll: slew.clearAll(); reference.reset (0); reference.setCurrentAndTargetValue (0.0f); break;
            }
            ASSERT_EQ (bits (got), bits (expected)) << what << ", step " << i << ": " << got << " against " << expected;
            ASSERT_EQ (bits (slew.current()), bits (reference.getCurrentValue())) << what << ", step " << i;
            ASSERT_EQ (bits (slew.target()), bits (reference.getTargetValue())) << what << ", step " << i;
            ASSERT_EQ (slew.isRamping(), reference.isSmoothing()) << what << ", step " << i;
        }
    };

    for (const auto& script : scripts)
    {
        std::vector<Step> steps;
        for (const auto& part : script.parts)
            steps.insert (steps.end(), part.begin(), part.end());
        run (script.what, steps);
    }

    // Long random scripts: targets that often repeat or land near the last one, lengths from 0 to 300.
    std::mt19937 random (29);
    std::uniform_real_distribution<float> spread (-2.0f, 2.0f);
    std::uniform_int_distribution<int> pick (0, 99);
    std::vector<Step> steps;
    float last = 0.0f;
    for (int i = 0; i < 20000; ++i)
    {
        const int r = pick (random);
        if (r < 2)
            steps.push_back ({ Op::rearm, (float) (pick (random) * 3 % 301) });
        else if (r < 3)
            steps.push_back ({ r % 2 == 0 ? Op::clear : Op::clearAll, 0.0f });
        else if (r < 40)
            steps.push_back ({ Op::process, last });
        else if (r < 50)
            steps.push_back ({ Op::process, last = above (last) });
        else if (r < 55)
            steps.push_back ({ Op::setTarget, last = spread (random) });
        else if (r < 60)
            steps.push_back ({ Op::next, 0.0f });
        else
            steps.push_back ({ Op::process, last = spread (random) });
    }
    run ("random script", steps);
}

// Many routes that take the same steps, so each group runs four at a time and then one by one:
// for every way of reading the source, curve, mode and via, seven routes with their own sources,
// amounts and curve parameters. Each contribution keeps the bits of the route's own.
TEST (Matrix, LargeBatchedGroupsKeepEachRoutesOwnContributionBits)
{
    // Sources of one polarity each: bipolar, unipolar, trigger.
    const std::vector<std::vector<int>> sourceSets { { 1, 2, 3, 12, 13, 41, 57 }, { 4, 5, 6, 7, 24, 25, 28 }, { 31, 32, 33, 34, 35, 36, 37 } };
    const std::vector<std::vector<int>> viaSets { { 0 }, { 2, 14, 42, 43 }, { 5, 6, 26, 29 } };
    constexpr int copies = 7, combinationsPerBatch = 6;
    std::vector<DecodedModRoute> routes;
    for (const auto& sourceSet : sourceSets)
        for (const int mode : { add, subtract, bipolar })
            for (int curve = 0; curve < 8; ++curve)
                for (const auto& viaSet : viaSets)
                    for (int k = 0; k < copies; ++k)
                    {
                        ModulationRouteState r;
                        r.on = 1;
                        r.source = sourceSet[(size_t) k];
                        r.via = viaSet[(size_t) k % viaSet.size()];
                        r.destination = 42;
                        r.mode = mode;
                        r.curve = curve;
                        const int n = (int) routes.size();
                        r.amount = n % 6 == 0 ? -0.0f : (float) ((n * 37) % 21 - 10) / 10.0f;
                        r.curveParam = (float) (n % 11) / 10.0f;
                        routes.push_back (decodeModRoute (r, true));
                    }

    std::mt19937 random (31);
    std::uniform_real_distribution<float> spread (-1.5f, 1.5f);
    const float specials[] { 0.0f, -0.0f, 1.0f, -1.0f, 0.5f, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity() };

    const size_t perBatch = (size_t) (copies * combinationsPerBatch);
    // Positions spread over the batch by a stride prime to the count, so neighbours in a group
    // write far apart; or in the order added, so a group's neighbours write side by side; written
    // as they are, or added to positions holding +0 (a -0 contribution lands on +0).
    struct Layout
    {
        const char* what;
        bool spreadOut, toZeros;
    };
    for (const auto& [what, spreadOut, toZeros] : { Layout { "spread positions", true, false },
                                                    Layout { "positions in order", false, false },
                                                    Layout { "positions in order, added to zeros", false, true },
                                                    Layout { "spread positions, added to zeros", true, true } })
    {
        SCOPED_TRACE (what);
        for (size_t first = 0; first < routes.size(); first += perBatch)
        {
            const int count = (int) std::min (routes.size() - first, perBatch);
            const auto positionOf = [count, spread = spreadOut] (int k) { return spread ? (k * 11) % count : k; };
            ModulationRouteBatch batch;
            batch.setAddsToZeros (toZeros);
            for (int k = 0; k < count; ++k)
                batch.add (routes[first + (size_t) k], positionOf (k));
            batch.arrange();

            for (int trial = 0; trial < 100; ++trial)
            {
                ModulationSourceArray sources {};
                for (size_t s = 0; s < sources.size(); ++s)
                    sources[s] = trial < 8 ? specials[((size_t) trial + s) % 8] : spread (random);
                std::array<float, ModulationRouteBatch::capacity> contributions {};
                batch.run (sources, contributions.data());
                for (int k = 0; k < count; ++k)
                {
                    const auto& d = routes[first + (size_t) k];
                    const float own = d.contribution (sources[d.source], sources[d.via], 0.0f);
                    const float expected = toZeros ? 0.0f + own : own;
                    const float got = contributions[(size_t) positionOf (k)];
                    ASSERT_TRUE (sameContribution (got, expected)) << "route " << first + (size_t) k << " trial " << trial;
                }
            }
        }
    }
}

// Routes that read the same inputs with the same steps are formed once and the others take a copy:
// each pair of a route and a variant of it, the variant differing in one setting or in none that
// its contribution reads, several copies of each at neighbouring and at scattered positions. Every
// position must hold the bits of its own route's contribution, and only the pairs alike in all
// they read share one.
TEST (Matrix, BatchedRoutesAlikeShareOnlyContributionsTheirInputsMakeAlike)
{
    ModulationRouteState original;
    original.on = 1;
    original.source = 1;
    original.via = 5;
    original.destination = 42;
    original.mode = bipolar;
    original.curve = 6;   // Clamp: reads its floor and ceiling
    original.curveParam = 0.3f;
    original.amount = 0.4f;

    struct Variant
    {
        const char* what;
        void (*change) (ModulationRouteState&);
        bool alike;
    };
    const Variant variants[] {
        { "the same route", [] (ModulationRouteState&) {}, true },
        { "another source", [] (ModulationRouteState& r) { r.source = 2; }, false },
        { "another via", [] (ModulationRouteState& r) { r.via = 6; }, false },
        { "another amount", [] (ModulationRouteState& r) { r.amount = 0.41f; }, false },
        { "an amount one step away", [] (ModulationRouteState& r) { r.amount = std::nextafter (0.4f, 1.0f); }, false },
        { "another curve parameter", [] (ModulationRouteState& r) { r.curveParam = 0.31f; }, false },
        { "another slew and range", [] (ModulationRouteState& r) { r.slewMs = 5.0f; r.rangeLow = 0.2f; }, true },
        { "another destination", [] (ModulationRouteState& r) { r.destination = 43; }, true },
    };

    std::mt19937 random (41);
    std::uniform_real_distribution<float> spread (-1.5f, 1.5f);
    const float specials[] { 0.0f, -0.0f, 1.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() };
    constexpr int copiesEach = 9;
    for (const auto& v : variants)
        for (const bool scattered : { false, true })
            for (const bool toZeros : { false, true })
            {
                SCOPED_TRACE (std::string (v.what) + (scattered ? ", scattered" : ", side by side") + (toZeros ? ", added to zeros" : ""));
                auto changed = original;
                v.change (changed);
                // Route k is the original for even k, the variant for odd k.
                std::vector<DecodedModRoute> routes;
                for (int k = 0; k < 2 * copiesEach; ++k)
                    routes.push_back (decodeModRoute (k % 2 == 0 ? original : changed, true));
                const int count = (int) routes.size();
                const auto positionOf = [count, scattered] (int k) { return scattered ? (k * 7) % count : k; };
                ModulationRouteBatch batch;
                batch.setAddsToZeros (toZeros);
                for (int k = 0; k < count; ++k)
                    batch.add (routes[(size_t) k], positionOf (k));
                batch.arrange();
                EXPECT_EQ (batch.formedCount(), v.alike ? 1 : 2);

                for (int trial = 0; trial < 40; ++trial)
                {
                    ModulationSourceArray sources {};
                    for (size_t s = 0; s < sources.size(); ++s)
                        sources[s] = trial < 6 ? specials[((size_t) trial + s) % 6] : spread (random);
                    std::array<float, ModulationRouteBatch::capacity> contributions {};
                    contributions.fill (7.0f);
                    batch.run (sources, contributions.data());
                    for (int k = 0; k < count; ++k)
                    {
                        const auto& d = routes[(size_t) k];
                        const float own = d.contribution (sources[d.source], sources[d.via], 0.0f);
                        ASSERT_TRUE (sameContribution (contributions[(size_t) positionOf (k)], toZeros ? 0.0f + own : own))
                            << "route " << k << " trial " << trial;
                    }
                }
            }
}

// Tables of plain routes only (moving sources, no slew, no range, parameter destinations), whose
// contributions the batch forms together: with every slot moved by one route, and with routes
// sharing slots. Every final value must have the bits of the routes' sums formed in order, and
// the block's published extremes and last values those of the finals.
TEST (Matrix, PlainRouteTablesGiveTheBitsOfTheSumsFormedInOrder)
{
    std::vector<int> parameterRows;
    std::vector<bool> slotTaken ((size_t) numModulationSlots, false);
    for (const auto& row : modulationDestinationTable)
        if (row.kind == ModulationDestinationKind::parameter && ! slotTaken[(size_t) row.index])
        {
            slotTaken[(size_t) row.index] = true;
            parameterRows.push_back (row.number);
        }
    ASSERT_GE (parameterRows.size(), (size_t) 48);


    std::mt19937 random (37);
    std::uniform_real_distribution<float> spread (-1.25f, 1.25f), unit (0.0f, 1.0f);
    struct Case { const char* what; int routes; int slots; };   // slots: how many distinct slots the routes share
    const Case cases[] { { "48 routes, a slot each", 48, 48 }, { "13 routes, a slot each", 13, 48 }, { "2 routes, a slot each", 2, 48 },
                         { "48 routes on 7 slots", 48, 7 }, { "9 routes on 2 slots", 9, 2 } };
    MatrixRig rig;
    for (const auto& c : cases)
        for (int table = 0; table < 6; ++table)
        {
            SCOPED_TRACE (std::string (c.what) + ", table " + std::to_string (table));
            std::vector<int> rows (parameterRows.begin(), parameterRows.end());
            std::shuffle (rows.begin(), rows.end(), random);
            for (int n = 1; n <= 48; ++n)
                rig.parameters.set (n, P::on, 0.0f);
            for (int n = 1; n <= c.routes; ++n)
            {
                // LFOs and envelopes in two modes and two curves: a few groups of several routes.
                const int source = 1 + (int) (random() % 6);
                const int destination = c.slots >= c.routes ? rows[(size_t) n - 1] : rows[random() % (size_t) c.slots];
                rig.parameters.route (n, source, destination, spread (random) * 0.8f, random() % 2 == 0 ? add : bipolar,
                                      random() % 2 == 0 ? 0 : 3);
                rig.parameters.set (n, P::via, 0.0f);
                rig.parameters.set (n, P::slew, 0.0f);
            }
            // Evaluated in a shuffled order, so grouped order, evaluation order and slots all differ.
            std::vector<int> order;
            for (int n = 1; n <= 48; ++n)
                order.push_back (n);
            std::shuffle (order.begin(), order.end(), random);
            for (int n = 1; n <= 48; ++n)
                rig.parameters.set (n, P::orderEntry, (float) order[(size_t) n - 1]);
            rig.refresh();

            const bool unipolar = rig.matrix->movementUnipolar();
            std::array<float, numModulationSlots> lowest {}, highest {};
            lowest.fill (1.0f);
            for (int sample = 0; sample < 4; ++sample)
            {
                for (size_t s = 1; s < rig.sources.size(); ++s)
                    rig.sources[s] = sample == 0 && s % 3 == 0 ? -0.0f : spread (random);
                for (auto& b : rig.base)
                    b = unit (random);
                rig.step();

                std::array<float, numModulationSlots> sums {};
                for (const int r : rig.matrix->evaluationOrder())
                {
                    const auto route = resolveModulationRoute (rig.parameters.tables.routeParameterValues[(size_t) r]);
                    if (route.takesPart())
                        sums[(size_t) modulationDestinationTable[(size_t) route.destination].index]
                            += modulationRouteContribution (route, rig.sources, unipolar, 0.0f);
                }
                for (size_t k = 0; k < (size_t) numModulationSlots; ++k)
                {
                    ASSERT_EQ (bits (rig.final[k]), bits (clamp01 (rig.base[k] + sums[k]))) << "slot " << k << " sample " << sample;
                    lowest[k] = std::min (lowest[k], rig.final[k]);
                    highest[k] = std::max (highest[k], rig.final[k]);
                }
            }
            // The block's extremes and last values, as the snapshot publishes them.
            rig.matrix->endBlock (4, *rig.snapshot, rig.working);
            ModulationSnapshot::Values v;
            ASSERT_TRUE (rig.snapshot->read (v));
            for (size_t k = 0; k < (size_t) numModulationSlots; ++k)
            {
                ASSERT_EQ (bits (v.current[k]), bits (rig.final[k])) << "slot " << k;
                ASSERT_EQ (bits (v.publishedLow[k]), bits (lowest[k])) << "slot " << k;
                ASSERT_EQ (bits (v.publishedHigh[k]), bits (highest[k])) << "slot " << k;
            }
        }
}

// The routes run one after another in the matrix's order, each through its own smoother: what
// each slot's final value should add to its base.
template <typename Rig, typename Sources>
std::array<float, numModulationSlots> sumsOfRoutesRunInOrder (const Rig& rig, const std::array<ModulationRouteState, 48>& seen,
                                                             std::array<ModulationRouteSlew, 48>& slews, const Sources& sources,
                                                             bool unipolar)
{
    std::array<float, numModulationSlots> sums {};
    for (const int r : rig.matrix->evaluationOrder())
    {
        const auto& route = seen[(size_t) r];
        if (! route.takesPart())
            continue;
        float c = modulationRouteContribution (route, sources, unipolar, 0.0f);
        if (route.slewMs > 0.0f)
            c = slews[(size_t) r].process (c);
        const auto k = (size_t) modulationDestinationTable[(size_t) route.destination].index;
        sums[k] += c;
        if (route.hasRange())
        {
            const float b = tavo::engine::clamp01 (rig.base[k]);
            sums[k] = limitToRange (b, sums[k], route.rangeLow, route.rangeHigh) - b;
        }
    }
    return sums;
}

// Routes that all move parameters, with slews of every length, ranges and slots shared, against
// the same routes run one after another through their own smoothers: every final value keeps its
// bits, block after block, while one route's slew, range or source changes or it is switched off or on
// between blocks.
TEST (Matrix, SlewedAndRangedParameterRoutesGiveTheBitsOfTheRoutesRunInOrder)
{
    std::vector<int> parameterRows;
    for (const auto& row : modulationDestinationTable)
        if (row.kind == ModulationDestinationKind::parameter && parameterRows.size() < 6)
            parameterRows.push_back (row.number);
    ASSERT_EQ (parameterRows.size(), (size_t) 6);


    constexpr double rate = 48000.0;
    // Ramp lengths 0, 0, 1, 2, 4 and 48 samples.
    const float slewTimes[] { 0.0f, 0.01f, 0.021f, 0.05f, 0.1f, 1.0f };
    std::mt19937 random (41);
    std::uniform_real_distribution<float> spread (-1.25f, 1.25f), unit (0.0f, 1.0f);
    const auto pickSlew = [&] { return slewTimes[random() % std::size (slewTimes)]; };
    const auto setRange = [&] (MatrixTestParameters& p, int n)
    {
        const bool ranged = random() % 2 == 0;
        const float low = ranged ? unit (random) * 0.5f : 0.0f;
        p.set (n, P::min, low);
        p.set (n, P::max, ranged ? low + unit (random) * 0.5f : 1.0f);
    };

    for (int table = 0; table < 40; ++table)
    {
        SCOPED_TRACE ("table " + std::to_string (table));
        MatrixRig rig (rate);
        const int count = 2 + (int) (random() % 14);
        for (int n = 1; n <= count; ++n)
        {
            // Sources that move each sample (LFOs, envelopes, follower: formed in the batch) and
            // ones that seldom do (looked up in the memo), some slots shared by several routes.
            const int source = random() % 2 == 0 ? 1 + (int) (random() % 7) : 16 + (int) (random() % 20);
            rig.parameters.route (n, source, parameterRows[random() % parameterRows.size()], spread (random) * 0.8f,
                                  (int) (random() % 3), (int) (random() % 8));
            rig.parameters.set (n, P::slew, pickSlew());
            setRange (rig.parameters, n);
        }

        std::array<ModulationRouteState, 48> seen {};
        std::array<ModulationRouteSlew, 48> slews {};
        for (int block = 0; block < 8; ++block)
        {
            if (block > 0)
            {
                const int n = 1 + (int) (random() % (unsigned) count);
                switch (block % 4)
                {
                    case 0: rig.parameters.set (n, P::slew, pickSlew()); break;
                    case 1: setRange (rig.parameters, n); break;
                    case 2: rig.parameters.set (n, P::src, (float) (1 + random() % 7)); break;
                    default: rig.parameters.set (n, P::on, rig.parameters.get (n, P::on) > 0.5f ? 0.0f : 1.0f); break;   // the routes after it move up or down the list
                }
            }
            rig.refresh();
            // A route whose settings changed (every route at first) re-arms its smoother.
            for (int r = 0; r < 48; ++r)
            {
                const auto route = resolveModulationRoute (rig.parameters.tables.routeParameterValues[(size_t) r]);
                if (block == 0 || ! modulationRouteUnchanged (seen[(size_t) r], route))
                    slews[(size_t) r].rearm (route.slewMs, rate);
                seen[(size_t) r] = route;
            }

            const bool unipolar = rig.matrix->movementUnipolar();
            for (int sample = 0; sample < 24; ++sample)
            {
                // Sources often hold, so memos and settled ramps are met as well as fresh targets.
                for (size_t s = 1; s < rig.sources.size(); ++s)
                    if (random() % 3 != 0)
                        rig.sources[s] = spread (random);
                for (auto& b : rig.base)
                    b = unit (random);
                rig.step();

                const auto sums = sumsOfRoutesRunInOrder (rig, seen, slews, rig.referenceSources(), unipolar);
                for (size_t k = 0; k < (size_t) numModulationSlots; ++k)
                    ASSERT_EQ (bits (rig.final[k]), bits (clamp01 (rig.base[k] + sums[k])))
                        << "slot " << k << ", block " << block << ", sample " << sample;
            }
        }
    }
}

// A parameter route whose inputs repeat and whose slew is settled adds what it added in the sample
// before, so while the bases stand the matrix keeps the slot sums such routes leave. A matrix told
// that the bases stand must give the bits of one that forms every slot afresh on every sample:
// through routes at rest before and after moving ones on a slot, sources that step (the slews then
// ramp), ranged routes over a base that jumps, a via that holds and a route depth moved by another
// route, and a transport restart.
TEST (Matrix, RoutesAtRestWhileTheBasesStandGiveTheBitsOfAMatrixNeverToldTheyStand)
{
    constexpr int lfo1 = 1, macro1 = 8, macro2 = 9, macro3 = 10, macro4 = 11, trigger1 = 31;
    constexpr int morphX = 1, cutoff = 4, resonance = 5, drive = 6, mix = 7, route6Depth = 19;
    MatrixRig told (48000.0), never (48000.0);
    for (auto* rig : { &told, &never })
    {
        auto& p = rig->parameters;
        p.route (1, macro1, cutoff, 0.4f, add);
        p.set (1, P::slew, 5.0f);   // settled by the time the cutoff's base jumps
        p.set (1, P::min, 0.1f);
        p.set (1, P::max, 0.9f);
        p.route (2, lfo1, cutoff, 0.3f, bipolar);               // moves after a route at rest
        p.route (3, macro2, resonance, 0.5f, bipolar);
        p.set (3, P::slew, 5.0f);
        p.route (4, macro3, resonance, 0.2f, add);              // at rest after one at rest, ranged
        p.set (4, P::min, 0.3f);
        p.route (5, macro1, route6Depth, 0.5f, add);            // moves route 6's depth
        p.route (6, trigger1, drive, 0.3f, add);
        p.set (6, P::via, (float) macro4);
        p.route (7, macro4, mix, 0.7f, subtract, 3);            // S curve
        p.set (7, P::slew, 1.0f);
        p.route (8, lfo1, morphX, 0.2f, bipolar);
        p.route (9, macro2, morphX, 0.3f, add);                 // at rest after a moving route
    }

    // The sources step at these samples; the bases move at 1000 and glide over 1400 to 1420.
    const auto sourcesAt = [] (int t, ModulationSourceArray& s)
    {
        s[(size_t) lfo1] = std::sin (0.01f * (float) t);
        s[(size_t) macro1] = t < 300 ? 0.2f : (t < 1100 ? 0.7f : 0.45f);
        s[(size_t) macro2] = t < 600 ? 0.5f : 0.9f;
        s[(size_t) macro3] = t < 800 ? 0.25f : 0.6f;
        s[(size_t) macro4] = t < 1300 ? 0.8f : 0.35f;
        s[(size_t) trigger1] = (t / 250) % 2 == 0 ? 0.0f : 1.0f;   // on while macro 1 steps at 300
    };
    const auto basesAt = [] (int t, ModulationMatrix::SlotArray& b)
    {
        b[0] = 0.5f;
        b[3] = t < 1000 ? 0.6f : 0.95f;
        b[4] = 0.3f + (t >= 1400 && t < 1420 ? 0.01f * (float) (t - 1400) : (t >= 1420 ? 0.2f : 0.0f));
        b[5] = 0.25f;
        b[6] = 0.4f;
    };

    constexpr int blockLength = 512;
    int t = 0;
    ModulationMatrix::SlotArray previousBases {};
    for (int block = 0; block < 4; ++block)
    {
        // The transport restarts before block 2: the settled smoothers go back to 0 and ramp again.
        if (block == 2)
            for (auto* rig : { &told, &never })
                rig->matrix->resetForTransportStart (*rig->snapshot);
        told.refresh();
        never.refresh();
        for (int i = 0; i < blockLength; ++i, ++t)
        {
            sourcesAt (t, told.sources);
            basesAt (t, told.base);
            const bool stand = t > 0 && std::memcmp (&told.base, &previousBases, sizeof previousBases) == 0;
            previousBases = told.base;
            never.sources = told.sources;
            never.base = told.base;
            told.working = told.sources;
            never.working = never.sources;
            told.matrix->evaluate (told.working, told.base, told.final, stand);
            // Each sample a block of its own for the reference: it forms every slot afresh.
            never.matrix->beginBlock();
            never.matrix->evaluate (never.working, never.base, never.final, false);
            for (size_t k = 0; k < told.final.size(); ++k)
                ASSERT_EQ (bits (told.final[k]), bits (never.final[k])) << "sample " << t << ", slot " << k;
            for (size_t s = 0; s < told.working.size(); ++s)
                ASSERT_EQ (bits (told.working[s]), bits (never.working[s])) << "sample " << t << ", source " << s;
        }
    }
    // The routes did move the slots: the cutoff left its base.
    EXPECT_NE (bits (told.final[3]), bits (told.base[3]));
}

// Once no route feeds a bus and the buses have come to rest at +0 (their lags settled), a sample
// hands the processors and routes four zeros and leaves the buses alone. Against a matrix that lists
// its routes again before every sample and has one more route, feeding +0 into a bus nothing reads,
// so its buses never rest: lagged and unlagged buses read by
// processors and routes, fed by routes switched on and off between blocks, the lags ramping back
// to 0 and resting, and bus entries left holding other values by whoever formed the source array.
TEST (Matrix, RestingBusesGiveTheBitsOfBusesFormedEverySample)
{
    std::vector<int> busRows;
    for (const auto& row : modulationDestinationTable)
        if (row.kind == ModulationDestinationKind::bus)
            busRows.push_back (row.number);
    ASSERT_EQ (busRows.size(), (size_t) 4);

    constexpr int lfo1 = 1, macro1 = 8, bus1 = 12, bus2 = 13, bus3 = 14, proc1 = 20, proc2 = 21;
    constexpr int cutoff = 4, resonance = 5, drive = 6;
    MatrixRig rested (48000.0), relisted (48000.0);
    for (auto* rig : { &rested, &relisted })
    {
        auto& p = rig->parameters;
        p.setBusLag (1, 2.0f);     // a ramp of 96 samples
        p.setBusLag (3, 0.5f);
        p.setProcessor (1, 0, 1.0f);   // Sum of buses 1 and 3
        p.setProcessor (1, 1, (float) bus1);
        p.setProcessor (1, 2, (float) bus3);
        p.setProcessor (2, 0, 10.0f);  // a lag on bus 2
        p.setProcessor (2, 1, (float) bus2);
        p.route (1, proc1, cutoff, 0.6f, bipolar);
        p.route (2, bus2, resonance, 0.5f, bipolar);
        p.route (3, proc2, drive, 0.4f, add);
        p.route (4, lfo1, busRows[0], 0.7f, bipolar);
        p.route (5, macro1, busRows[2], 0.5f, add);
        p.route (6, lfo1, busRows[1], 0.3f, subtract);
    }
    relisted.parameters.route (7, lfo1, busRows[3], 0.0f, bipolar);

    // The routes feeding the buses are on in blocks 0, 1 and 5, off in the others.
    constexpr int blockLength = 300;
    int t = 0, rampingUnfed = 0, restingUnfed = 0;
    for (int block = 0; block < 8; ++block)
    {
        const float feeding = block < 2 || block == 5 ? 1.0f : 0.0f;
        for (auto* rig : { &rested, &relisted })
            for (int n = 4; n <= 6; ++n)
                rig->parameters.set (n, P::on, feeding);
        rested.refresh();
        for (int i = 0; i < blockLength; ++i, ++t)
        {
            relisted.refresh();
            rested.sources[(size_t) lfo1] = std::sin (0.013f * (float) t);
            rested.sources[(size_t) macro1] = block % 2 == 0 ? 0.3f : 0.8f;
            for (int b = 0; b < 4; ++b)
                rested.sources[(size_t) (bus1 + b)] = 0.25f * (float) (b + 1) + 0.001f * (float) (t % 7);
            rested.base[3] = rested.base[4] = rested.base[5] = 0.5f;
            relisted.sources = rested.sources;
            relisted.base = rested.base;
            rested.step();
            relisted.step();
            for (size_t k = 0; k < rested.final.size(); ++k)
                ASSERT_EQ (bits (rested.final[k]), bits (relisted.final[k])) << "block " << block << ", sample " << i << ", slot " << k;
            for (size_t s = 0; s < rested.working.size(); ++s)
                ASSERT_EQ (bits (rested.working[s]), bits (relisted.working[s])) << "block " << block << ", sample " << i << ", source " << s;
            for (int b = 0; b < 4; ++b)
                ASSERT_EQ (bits (rested.matrix->busValue (b)), bits (relisted.matrix->busValue (b))) << "block " << block << ", sample " << i << ", bus " << b;
            const bool busesZero = bits (rested.matrix->busValue (0)) == 0u && bits (rested.matrix->busValue (2)) == 0u;
            rampingUnfed += feeding == 0.0f && ! busesZero ? 1 : 0;
            restingUnfed += feeding == 0.0f && busesZero ? 1 : 0;
        }
    }
    // The lagged buses carried the routes' values into the blocks without them, then rested.
    EXPECT_GT (rampingUnfed, 0);
    EXPECT_GT (restingUnfed, 0);
}

// Routes whose smoothers step four at a time against the same routes stepped one by one through
// their own smoothers: every final value and every smoother's state keeps its bits, sample after
// sample, while the sources move alone or together, hold still long enough for the ramps to settle,
// step again mid-ramp or by less than the tolerance, and between blocks a route is switched off
// and on, a slew changes, the transport restarts and the rate changes.
TEST (Matrix, SmoothersSteppedTogetherGiveTheBitsOfSmoothersSteppedOneByOne)
{
    std::vector<int> parameterRows;
    for (const auto& row : modulationDestinationTable)
        if (row.kind == ModulationDestinationKind::parameter && parameterRows.size() < 3)
            parameterRows.push_back (row.number);
    ASSERT_EQ (parameterRows.size(), (size_t) 3);

    enum class Motion { alone, together, midRamp, withinTolerance, nonFinite };
    struct Case { const char* what; int routes; Motion motion; };
    const Case cases[] { { "two routes, sources moving one at a time", 2, Motion::alone },
                         { "four routes, sources moving together", 4, Motion::together },
                         { "seven routes, stepping mid-ramp", 7, Motion::midRamp },
                         { "nine routes, steps within the tolerance", 9, Motion::withinTolerance },
                         { "six routes, sources going NaN and infinite and back", 6, Motion::nonFinite } };
    // Ramp lengths at 48 kHz: 48, 0 (a slew too short for a step), 1, 2, 4 and 96 samples; twice
    // as long after the rate change.
    const float slewTimes[] { 1.0f, 0.01f, 0.021f, 0.05f, 0.1f, 2.0f };
    constexpr int blockLength = 160;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        double rate = 48000.0;
        MatrixRig rig (rate);
        for (int n = 1; n <= c.routes; ++n)
        {
            // LFOs and envelopes (formed in the batch, in two groups), some slots shared, every
            // third route ranged.
            const int source = 1 + (n - 1) % 6;
            rig.parameters.route (n, source, parameterRows[(size_t) n % 3], (n % 2 == 0 ? -0.15f : 0.2f) * (float) (1 + n % 4), bipolar);
            rig.parameters.set (n, P::slew, slewTimes[(size_t) (n - 1) % std::size (slewTimes)]);
            rig.parameters.set (n, P::min, n % 3 == 0 ? 0.3f : 0.0f);
            rig.parameters.set (n, P::max, n % 3 == 0 ? 0.7f : 1.0f);
        }

        const auto sourcesAt = [&c] (int t, ModulationSourceArray& s)
        {
            for (int k = 1; k <= 6; ++k)
            {
                const float level = 0.9f * std::sin (0.37f * (float) (k * (t / 50 + 1)));
                switch (c.motion)
                {
                    case Motion::alone:   // source k steps in its own stretch of 50 samples, then holds
                        if ((t / 50) % 6 == k - 1)
                            s[(size_t) k] = level;
                        break;
                    case Motion::together: s[(size_t) k] = (t / 50) % 2 == 0 ? 0.8f * std::sin (0.05f * (float) (t + 7 * k)) : level; break;
                    case Motion::midRamp: s[(size_t) k] = 0.9f * std::sin (1.3f * (float) (k + t / 5)); break;
                    case Motion::withinTolerance:   // a step, then moves of an ulp or two around it
                        s[(size_t) k] = (t / 50) % 3 == 0 ? level : std::nextafter (s[(size_t) k], (t + k) % 2 == 0 ? 2.0f : -2.0f);
                        break;
                    case Motion::nonFinite:   // each source in its own turn: NaN (a NaN contribution), +inf, -inf, finite
                    {
                        const float turns[] { level, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                              level, -std::numeric_limits<float>::infinity(), -level };
                        s[(size_t) k] = turns[(size_t) (t / 30 + k) % std::size (turns)];
                        break;
                    }
                }
            }
        };

        std::array<ModulationRouteState, 48> seen {};
        std::array<ModulationRouteSlew, 48> slews {};
        bool rearmAll = true;
        int t = 0;
        for (int block = 0; block < 8; ++block)
        {
            switch (block)
            {
                case 2: rig.parameters.set (2, P::on, 0.0f); break;                  // the routes after it move up the list
                case 3: rig.parameters.set (1, P::slew, 1.5f); break;                // re-armed, snapping its ramp mid-way
                case 4:
                    rig.matrix->resetForTransportStart (*rig.snapshot);
                    for (auto& s : slews)
                        s.clear();
                    break;
                case 5:
                    rate = 96000.0;
                    rig.matrix->resetForNewRate (rate, *rig.snapshot);
                    for (auto& s : slews)
                        s.clearAll();
                    rearmAll = true;
                    break;
                case 6: rig.parameters.set (2, P::on, 1.0f); break;
                default: break;
            }
            rig.refresh();
            for (int r = 0; r < 48; ++r)
            {
                const auto route = resolveModulationRoute (rig.parameters.tables.routeParameterValues[(size_t) r]);
                if (rearmAll || ! modulationRouteUnchanged (seen[(size_t) r], route))
                    slews[(size_t) r].rearm (route.slewMs, rate);
                seen[(size_t) r] = route;
            }
            rearmAll = false;

            const bool unipolar = rig.matrix->movementUnipolar();
            for (int i = 0; i < blockLength; ++i, ++t)
            {
                sourcesAt (t, rig.sources);
                for (size_t k = 0; k < rig.base.size(); ++k)
                    rig.base[k] = 0.5f + 0.3f * std::sin (0.001f * (float) (t * (int) (k % 5)));
                rig.step();

                const auto sums = sumsOfRoutesRunInOrder (rig, seen, slews, rig.sources, unipolar);
                for (size_t k = 0; k < (size_t) numModulationSlots; ++k)
                    ASSERT_EQ (bits (rig.final[k]), bits (clamp01 (rig.base[k] + sums[k]))) << "slot " << k << ", block " << block << ", sample " << i;
                for (int r = 0; r < c.routes; ++r)
                {
                    const auto& got = rig.matrix->routeSlew (r);
                    const auto& expected = slews[(size_t) r];
                    ASSERT_EQ (bits (got.current()), bits (expected.current())) << "route " << r + 1 << ", block " << block << ", sample " << i;
                    ASSERT_EQ (bits (got.target()), bits (expected.target())) << "route " << r + 1 << ", block " << block << ", sample " << i;
                    ASSERT_EQ (got.isRamping(), expected.isRamping()) << "route " << r + 1 << ", block " << block << ", sample " << i;
                }
            }
        }
    }
}

// Four lanes against their own smoothers for targets no route's contribution reaches as well:
// +inf and -inf, NaN, and back to finite values, each held for one sample, a few or past the
// longest ramp, at ramp lengths of 0, 1, 2 and 48 samples. Values and states keep their bits.
TEST (Matrix, SlewLanesStepAsTheirSmoothersForNonFiniteTargets)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float sequence[] { 0.5f, inf, inf, -inf, 0.25f, nan, nan, 0.75f, -inf, inf, 0.1f, nan, -inf, -0.3f, -0.3f };
    const float slewMs[] { 0.0f, 0.021f, 0.05f, 1.0f };   // 0, 1, 2 and 48 samples at 48 kHz
    for (const int hold : { 1, 3, 60 })
    {
        RouteSlewLanes lanes;
        std::array<ModulationRouteSlew, 4> slews;
        for (int lane = 0; lane < 4; ++lane)
        {
            slews[(size_t) lane].rearm (slewMs[lane], 48000.0);
            lanes.take (lane, slews[(size_t) lane]);
        }
        for (int i = 0; i < hold * (int) std::size (sequence) + 60; ++i)
        {
            alignas (16) std::array<float, 4> targets, out;
            for (int lane = 0; lane < 4; ++lane)
                targets[(size_t) lane] = sequence[(size_t) (i / hold + lane) % std::size (sequence)];
            lanes.process (0, targets.data(), out.data());
            for (int lane = 0; lane < 4; ++lane)
            {
                auto& expected = slews[(size_t) lane];
                const float value = expected.process (targets[(size_t) lane]);
                auto got = expected;
                lanes.give (lane, got);
                ASSERT_EQ (bits (out[(size_t) lane]), bits (value)) << "hold " << hold << ", lane " << lane << ", sample " << i;
                ASSERT_EQ (bits (got.current()), bits (expected.current())) << "hold " << hold << ", lane " << lane << ", sample " << i;
                ASSERT_EQ (bits (got.target()), bits (expected.target())) << "hold " << hold << ", lane " << lane << ", sample " << i;
                ASSERT_EQ (got.isRamping(), expected.isRamping()) << "hold " << hold << ", lane " << lane << ", sample " << i;
            }
        }
    }
}
