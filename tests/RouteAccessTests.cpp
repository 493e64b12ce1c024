/*
 * Tests the helpers that read modulation routes and LFO rates for the editor. Most cases set
 * parameters on an offline host reset to its layout defaults, then compare what a helper returns
 * with the expected index, rate or value. Route data can be read by name from the parameter state
 * or through cells kept from the processor's pointer tables, and both ways must agree. By-name
 * source reads count rows from 0, while identifiers, kept cells and found routes count from 1. A
 * small fake state stands in where values must be odd or parameters absent.
 */
#include "engine/matrix/ModulationSnapshot.h"
#include "support/FakeParameterState.h"
#include "support/ModulationIndices.h"
#include "support/OfflineHost.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteCells.h"

#include <gtest/gtest.h>

using namespace tavo::ui;
using tavo::test::FakeParameterState;
using tavo::test::OfflineHost;

namespace
{
struct RouteAccessHost
{
    // Runs once the host member exists, so each test starts from layout defaults and needs to set
    // only what it checks.
    RouteAccessHost() { tavo::test::resetToLayoutDefaults (host.processor()); }

    juce::AudioProcessorValueTreeState& state() { return host.processor().getParameterState(); }

    OfflineHost host;
};

constexpr int macro1Source = 8;
using tavo::test::destinations::cutoffDestination;
// The same number that lfoIndexOfDestination maps to LFO 1 further down.
constexpr int lfo1RateDestination = 42;
} // namespace

TEST (RouteAccess, SourceRowsAreClampedToTheFortyEightRoutes)
{
    RouteAccessHost h;
    h.host.setPlainValue ("modSrc1", 5.0f);
    h.host.setPlainValue ("modSrc48", 9.0f);
    h.host.setPlainValue ("modVia1", 12.0f);

    // Row -5 is raised to 0 and reads modSrc1, while row 99 is lowered to 47 and reads modSrc48.
    // The last argument switches from the source to the via parameter.
    EXPECT_EQ (getRouteSourceIndex (h.state(), -5, false), 5);
    EXPECT_EQ (getRouteSourceIndex (h.state(), 0, false), 5);
    EXPECT_EQ (getRouteSourceIndex (h.state(), 99, false), 9);
    EXPECT_EQ (getRouteSourceIndex (h.state(), 47, false), 9);
    EXPECT_EQ (getRouteSourceIndex (h.state(), -5, true), 12);
    EXPECT_EQ (getRouteSourceIndex (h.state(), 1, false), 0);
}

TEST (RouteAccess, TheMovementFlagWinsOverTheSourceChoice)
{
    RouteAccessHost h;
    h.host.setPlainValue ("modSrc7", 20.0f);
    h.host.setPlainValue ("modSrcMovement7", 1.0f);
    // Row 6 is route 7. Its flag replaces the chosen source 20 with 58, the number that stands for
    // Movement, while via has a flag of its own and stays at 0 until that is set.
    EXPECT_EQ (getRouteSourceIndex (h.state(), 6, false), 58);
    EXPECT_EQ (getRouteSourceIndex (h.state(), 6, true), 0);

    h.host.setPlainValue ("modViaMovement7", 1.0f);
    EXPECT_EQ (getRouteSourceIndex (h.state(), 6, true), 58);
}

// The timer's route walks read the kept cells; they must see what the by-name reads see.
TEST (RouteAccess, KeptCellReadsEqualTheByNameReads)
{
    RouteAccessHost h;
    struct Row { int route; float source, sourceMovement, via, viaMovement, on, destination, amount; };
    // Covers the first and last route, each movement flag alone, a disabled route and amounts of
    // both signs.
    const Row rows[] { { 1, 5.0f, 0.0f, 12.0f, 0.0f, 1.0f, 7.0f, 0.25f },
                       { 7, 20.0f, 1.0f, 3.0f, 0.0f, 1.0f, 42.0f, -0.5f },
                       { 23, 57.0f, 0.0f, 9.0f, 1.0f, 0.0f, 0.0f, 1.0f },
                       { 48, 11.0f, 0.0f, 0.0f, 0.0f, 1.0f, 192.0f, -1.0f } };
    for (const auto& r : rows)
    {
        const auto n = juce::String (r.route);
        h.host.setPlainValue ("modSrc" + n, r.source);
        h.host.setPlainValue ("modSrcMovement" + n, r.sourceMovement);
        h.host.setPlainValue ("modVia" + n, r.via);
        h.host.setPlainValue ("modViaMovement" + n, r.viaMovement);
        h.host.setPlainValue ("modOn" + n, r.on);
        h.host.setPlainValue ("modDst" + n, r.destination);
        h.host.setPlainValue ("modAmount" + n, r.amount);
    }

    const RouteCells cells { h.host.processor().getParameterPointerTables() };
    // Walks all 48 routes, so those left at their defaults are compared too. The kept cells take
    // the route number and the by-name read takes the row, hence route - 1.
    for (int route = 1; route <= 48; ++route)
    {
        SCOPED_TRACE (route);
        for (const bool via : { false, true })
            EXPECT_EQ (cells.sourceIndex (route, via), getRouteSourceIndex (h.state(), route - 1, via));
        for (const auto* stem : ParameterPointerTables::routeStems)
            EXPECT_EQ (cells.value (RouteCells::field (stem), route), readPlainValue (h.state(), stem + juce::String (route)));
    }
    // Routes 0 and 49 lie just outside the range and give the caller's fallback instead of
    // touching a neighbouring cell.
    EXPECT_EQ (cells.value (routeOnField, 0, -2.0f), -2.0f);
    EXPECT_EQ (cells.value (routeOnField, 49, -2.0f), -2.0f);
}

TEST (RouteAccess, SourceValuesRoundHalfAwayAndClamp)
{
    FakeParameterState rounding { { "modSrc1", 0.0f, 100.0f, 57.6f }, { "modSrc2", 0.0f, 100.0f, 12.5f },
                                  { "modSrc3", 0.0f, 100.0f, 12.49f }, { "modSrcMovement4", 0.0f, 1.0f, 0.5f },
                                  { "modSrc4", 0.0f, 100.0f, 3.0f } };
    // 57.6 rounds to 58, but a plain choice is limited to 57. Only the movement flag can therefore
    // produce 58.
    EXPECT_EQ (getRouteSourceIndex (rounding, 0, false), 57);
    EXPECT_EQ (getRouteSourceIndex (rounding, 1, false), 13);
    EXPECT_EQ (getRouteSourceIndex (rounding, 2, false), 12);
    EXPECT_EQ (getRouteSourceIndex (rounding, 3, false), 3);   // a flag of exactly 0.5 is off
    EXPECT_EQ (getRouteSourceIndex (rounding, 4, false), 0);   // missing parameters read none
}

TEST (RouteAccess, LfoIdentifiersAndDestinations)
{
    const struct
    {
        int lfo;
        // Only 1 selects the names without a digit. Other numbers are limited to 2 and 3, so 0 and
        // -4 give LFO 2 and 7 gives LFO 3.
        const char *rate, *sync, *note;
    } ids[] { { 1, "lfoRate", "lfoSync", "lfoSyncNote" }, { 2, "lfo2Rate", "lfo2Sync", "lfo2SyncNote" },
              { 0, "lfo2Rate", "lfo2Sync", "lfo2SyncNote" }, { -4, "lfo2Rate", "lfo2Sync", "lfo2SyncNote" },
              { 3, "lfo3Rate", "lfo3Sync", "lfo3SyncNote" }, { 7, "lfo3Rate", "lfo3Sync", "lfo3SyncNote" } };
    for (const auto& c : ids)
    {
        EXPECT_EQ (lfoRateParameterId (c.lfo), c.rate) << c.lfo;
        EXPECT_EQ (lfoSyncParameterId (c.lfo), c.sync) << c.lfo;
        EXPECT_EQ (lfoSyncNoteParameterId (c.lfo), c.note) << c.lfo;
    }

    // Each LFO has two destination numbers: 42 and 48 for the first, 43 and 137 for the second, 47
    // and 138 for the third. The other numbers tried give 0, meaning no LFO.
    const std::pair<int, int> destinations[] { { 42, 1 }, { 43, 2 }, { 47, 3 }, { 48, 1 }, { 137, 2 }, { 138, 3 },
                                               { 0, 0 }, { 14, 0 }, { 139, 0 }, { -5, 0 }, { 500, 0 } };
    for (const auto& [destination, lfo] : destinations)
        EXPECT_EQ (lfoIndexOfDestination (destination), lfo) << destination;
}

TEST (RouteAccess, DivisionRatesFollowTheTempoWithinItsLimits)
{
    RouteAccessHost h;
    const struct
    {
        float bpm;
        int division;
        float hz;
    } cases[] {
        { 120.0f, 0, 0.5f }, { 120.0f, 2, 2.0f }, { 120.0f, 7, 12.0f }, { 120.0f, 8, 2.6666667f },
        { 120.0f, 5, 16.0f }, { 120.0f, 99, 2.0f / 0.375f }, { 120.0f, -7, 0.5f },
        { 10.0f, 2, 0.33333334f }, { 19.9f, 2, 0.33333334f }, { 20.0f, 2, 0.33333334f },
        { 400.0f, 2, 5.0f }, { 300.0f, 2, 5.0f },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (syncDivisionRateHz (h.state(), c.bpm, c.division), c.hz) << c.bpm << " bpm, division " << c.division;

    // "SPECIAL" and no choice take the division of the special step.
    h.host.setPlainValue ("syncSpecialStep1", 0.0f);
    EXPECT_FLOAT_EQ (syncDivisionRateHz (h.state(), 120.0f, 10), 0.5f);
    EXPECT_FLOAT_EQ (syncDivisionRateHz (h.state(), 120.0f, -1), 0.5f);
    h.host.setPlainValue ("syncSpecialStep1", 7.0f);
    EXPECT_FLOAT_EQ (syncDivisionRateHz (h.state(), 120.0f, 10), 12.0f);

    FakeParameterState none;
    // With no special step parameter to read, the result is the rate of division 2.
    EXPECT_FLOAT_EQ (syncDivisionRateHz (none, 120.0f, 10), 2.0f);
}

TEST (RouteAccess, LiveLfoRateFollowsARenderedBlockUntilItIsStale)
{
    RouteAccessHost h;
    h.host.prepare (48000.0, 256);
    h.host.setPlainValue ("lfoRate", 1.0f);
    h.host.setPlainValue ("macro1", 1.0f);
    // A full-strength route from a macro at its maximum gives a shift large enough to tell the
    // live rate from the set one.
    ASSERT_TRUE (h.host.setRoute (1, macro1Source, lfo1RateDestination, 1.0f, 0));
    h.host.render (tavo::test::makeSine (2, 2048, 440.0, 48000.0));

    auto& processor = h.host.processor();
    ASSERT_TRUE (processor.getModulationSnapshot().isValid());

    auto* rate = h.state().getParameter ("lfoRate");
    const auto base = rate->convertTo0to1 (1.0f);
    const auto published = processor.getModulationSnapshot().slotValue (9);
    // If the two were nearly equal, the checks below could not show which of them was returned.
    ASSERT_GT (std::abs (published - base), 0.05f) << "the route should move the LFO 1 rate";

    const auto renderedAt = (double) processor.getEngineMeters().lastRenderTimeMs;
    // Passing the time in as an argument makes the age exact without waiting. A snapshot is used
    // up to and including 250 ms after the last render; at 251 ms the parameter's own value takes
    // over.
    EXPECT_FLOAT_EQ (liveLfoRateNormalised (h.state(), LiveProcessorView::of (processor, renderedAt + 10.0), 1), published);
    EXPECT_FLOAT_EQ (liveLfoRateNormalised (h.state(), LiveProcessorView::of (processor, renderedAt + 250.0), 1), published);
    EXPECT_NEAR (liveLfoRateNormalised (h.state(), LiveProcessorView::of (processor, renderedAt + 251.0), 1), base, 1.0e-6f);

    // LFO 2 is not modulated: the live value is its own rate.
    const auto lfo2 = h.state().getParameter ("lfo2Rate")->getValue();
    EXPECT_NEAR (liveLfoRateNormalised (h.state(), LiveProcessorView::of (processor, renderedAt), 2), lfo2, 0.01f);
}

TEST (RouteAccess, LiveLfoRateWithoutAValidSnapshotOrParameter)
{
    OfflineHost host;
    auto& state = host.processor().getParameterState();
    host.setPlainValue ("lfoRate", 4.0f);
    // Nothing has been rendered, so no snapshot is valid yet and the set rate must be used.
    ASSERT_FALSE (host.processor().getModulationSnapshot().isValid());

    const auto expected = state.getParameter ("lfoRate")->convertTo0to1 (4.0f);
    EXPECT_NEAR (liveLfoRateNormalised (state, LiveProcessorView::of (host.processor(), 0.0), 1), expected, 1.0e-6f);

    LiveProcessorView noSnapshot;
    EXPECT_NEAR (liveLfoRateNormalised (state, noSnapshot, 1), expected, 1.0e-6f);

    FakeParameterState none;
    // With neither snapshot nor parameter there is nothing to convert, and the result is 0.
    EXPECT_EQ (liveLfoRateNormalised (none, noSnapshot, 1), 0.0f);
}

TEST (RouteAccess, FindsTheRouteThatMovesADestination)
{
    RouteAccessHost h;
    auto& host = h.host;
    // By name and through the processor's kept cells alike.
    const RouteCells cells { host.processor().getParameterPointerTables() };
    // Runs each search both ways and returns the by-name result, so every expectation that uses it
    // also checks the kept cells.
    const auto findRoute = [&] (int destination, int source)
    {
        const auto byName = findRouteForDestination (h.state(), destination, source);
        EXPECT_EQ (findRouteForDestination (cells, destination, source), byName) << destination << " from " << source;
        return byName;
    };
    // Amounts of -0.8 and 0.8 have the same magnitude, which tests that the sign is ignored and
    // the lower route wins the tie.
    ASSERT_TRUE (host.setRoute (3, 1, cutoffDestination, -0.8f, 2));
    ASSERT_TRUE (host.setRoute (5, 2, cutoffDestination, 0.8f, 2));

    EXPECT_EQ (findRoute (cutoffDestination, 0), 3);   // equal magnitudes: the lower route
    // A source of 0 or -1 accepts any source; a positive number must match the route's own.
    EXPECT_EQ (findRoute (cutoffDestination, -1), 3);
    EXPECT_EQ (findRoute (cutoffDestination, 2), 5);
    EXPECT_EQ (findRoute (cutoffDestination, 7), -1);
    EXPECT_EQ (findRoute (5, 0), -1);
    EXPECT_EQ (findRoute (0, 0), -1);

    // A larger amount wins; a disabled route or one without a source never counts.
    ASSERT_TRUE (host.setRoute (9, 4, cutoffDestination, 0.9f, 2));
    EXPECT_EQ (findRoute (cutoffDestination, 0), 9);
    host.setPlainValue ("modOn9", 0.0f);
    // Route 1 has the largest amount and the lowest number, but no source. With route 9 switched
    // off, the answer returns to route 3.
    ASSERT_TRUE (host.setRoute (1, 0, cutoffDestination, 1.0f, 2));
    EXPECT_EQ (findRoute (cutoffDestination, 0), 3);
    EXPECT_EQ (findRoute (cutoffDestination, 4), -1);

    // A Movement route is found by its source number 58.
    ASSERT_TRUE (host.setRoute (12, 0, cutoffDestination, 0.1f, 2));
    host.setPlainValue ("modSrcMovement12", 1.0f);
    // Found despite its amount of just 0.1, because the source filter leaves out the stronger
    // routes.
    EXPECT_EQ (findRoute (cutoffDestination, 58), 12);

    FakeParameterState none;
    EXPECT_EQ (findRouteForDestination (none, cutoffDestination, 0), -1);
}

TEST (RouteAccess, PlainValueOfANormalisedPosition)
{
    RouteAccessHost h;
    auto* cutoff = h.state().getParameter ("cutoff");
    EXPECT_FLOAT_EQ (plainValueForNormalised (h.state(), "cutoff", 0.3f, -1.0f), cutoff->convertFrom0to1 (0.3f));
    // Positions outside 0 to 1 are limited before conversion, so 1.5 gives the top of the range
    // and -0.5 the bottom. An unknown name returns the fallback unchanged.
    EXPECT_FLOAT_EQ (plainValueForNormalised (h.state(), "cutoff", 1.5f, -1.0f), 20000.0f);
    EXPECT_FLOAT_EQ (plainValueForNormalised (h.state(), "cutoff", -0.5f, -1.0f), 20.0f);
    EXPECT_FLOAT_EQ (plainValueForNormalised (h.state(), "noSuchParameter", 0.3f, -7.25f), -7.25f);
}
