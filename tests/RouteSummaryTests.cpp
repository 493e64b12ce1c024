/*
 * Checks the two summary texts that describe the modulation matrix, one listing the active routes
 * and one counting how sources and destinations are used. Each test writes its routes into an
 * offline host, scans the parameter state into a list and passes that list to the text builders.
 * The routes have to be set before the scan, because the builders receive nothing but its result.
 */
#include "support/ModulationIndices.h"
#include "support/OfflineHost.h"
#include "ui/editor/modulation/RouteSummaries.h"

#include <gtest/gtest.h>

using namespace tavo::ui;
using tavo::test::OfflineHost;

namespace
{
using tavo::test::sources::lfo1, tavo::test::sources::lfo2, tavo::test::sources::macro1, tavo::test::destinations::cutoff, tavo::test::destinations::resonance;

struct Matrix
{
    // The host is a member, so it is already built when this body runs. The empty-matrix test sets
    // no routes and relies on this reset to find none.
    Matrix() { tavo::test::resetToLayoutDefaults (host.processor()); }
    juce::AudioProcessorValueTreeState& state() { return host.processor().getParameterState(); }
    std::vector<ActiveRoute> scan() { return scanActiveRoutes (state()); }

    OfflineHost host;
};

const juce::String tipLine = "Tip: Drag a modulator card onto a destination, or click \"Open Matrix Editor\".";
} // namespace

TEST (RouteSummaries, AnEmptyMatrixSaysSoInBothBoxes)
{
    Matrix m;
    const auto routes = m.scan();
    EXPECT_TRUE (routes.empty());
    EXPECT_EQ (buildActiveRoutesText (routes), "Active routes: 0 / 48\n\nNo active routes yet.\n" + tipLine);
    // With no routes the average line is left out, as there is nothing to divide by.
    EXPECT_EQ (buildSourceUsageText (routes), "Active routes: 0 / 48\n\nSource usage:\n  No active source assignments.\n\n"
                                              "Destination hits:\n  No destinations mapped.");
}

TEST (RouteSummaries, ARouteWithAViaIsListedAndCounted)
{
    Matrix m;
    ASSERT_TRUE (m.host.setRoute (3, lfo1, cutoff, 0.5f, 2));
    // setRoute takes no via, so it is set through the parameter whose number matches the route.
    m.host.setPlainValue ("modVia3", (float) macro1);

    const auto routes = m.scan();
    EXPECT_EQ (buildActiveRoutesText (routes), "Active routes: 1 / 48\n\n#3  LFO1 -> Cutoff    Amount: 0.500    Via: Macro1");
    EXPECT_EQ (buildSourceUsageText (routes), "Active routes: 1 / 48\nAverage |Amount|: 0.500\n\nSource usage:\n"
                                              "  LFO1  SRC 1\n  Macro1  VIA 1\n\nDestination hits:\n  Cutoff  x1");
}

TEST (RouteSummaries, SourceAndViaCountsShareOneLineAndAmountsAverageByMagnitude)
{
    Matrix m;
    ASSERT_TRUE (m.host.setRoute (1, lfo1, cutoff, 0.25f, 2));
    ASSERT_TRUE (m.host.setRoute (2, lfo2, resonance, -0.75f, 2));
    ASSERT_TRUE (m.host.setRoute (5, macro1, resonance, 0.5f, 2));
    // LFO1 drives route 1 and is the via of routes 2 and 5, hence SRC 1 and VIA 2 on one line. The
    // average is (0.25 + 0.75 + 0.5) / 3 = 0.5; with signs kept it would be 0.
    m.host.setPlainValue ("modVia2", (float) lfo1);
    m.host.setPlainValue ("modVia5", (float) lfo1);

    const auto routes = m.scan();
    EXPECT_TRUE (buildActiveRoutesText (routes).contains ("#2  LFO2 -> Resonance    Amount: -0.750    Via: LFO1"));
    const auto usage = buildSourceUsageText (routes);
    EXPECT_TRUE (usage.contains ("\nAverage |Amount|: 0.500\n")) << usage;
    EXPECT_TRUE (usage.contains ("\n  LFO1  SRC 1  |  VIA 2\n")) << usage;
    EXPECT_TRUE (usage.contains ("\n  Resonance  x2")) << usage;
}

TEST (RouteSummaries, ARouteOnWithoutADestinationAppearsNowhere)
{
    Matrix m;
    // Destination 0 means unmapped here. If this route counted, the average would be (0.9 + 0.1) /
    // 2 = 0.5 instead of 0.1.
    ASSERT_TRUE (m.host.setRoute (7, lfo2, 0, 0.9f, 2));
    ASSERT_TRUE (m.host.setRoute (9, lfo1, cutoff, 0.1f, 2));

    const auto routes = m.scan();
    // This has to stop the test on failure, because front() on an empty vector is undefined. The
    // entry keeps its matrix number, 9, not its place in the list.
    ASSERT_EQ (routes.size(), 1u);
    EXPECT_EQ (routes.front().route, 9);
    const auto active = buildActiveRoutesText (routes);
    const auto usage = buildSourceUsageText (routes);
    EXPECT_TRUE (active.startsWith ("Active routes: 1 / 48"));
    EXPECT_FALSE (active.contains ("#7"));
    EXPECT_FALSE (usage.contains ("LFO2"));
    EXPECT_TRUE (usage.contains ("Average |Amount|: 0.100"));
}
