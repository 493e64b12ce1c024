// The name lists the matrix panel and the editor read: their sizes, landmarks, agreement with
// the parameter choice lists and the empty name outside each list.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "parameters/ModulationChoiceLists.h"
#include "ui/editor/EditorNameTables.h"
#include "ui/kelo/ModulationNameTables.h"

using namespace kelo::ui;
using namespace tavo::ui;

// The last valid index is the size less one, so a changed count also moves the limits that the
// tests below rely on. Adding a name means updating both.
TEST (NameTables, ListsHaveTheirSizes)
{
    struct Case
    {
        const char* name;
        int size, expected;
    };
    const Case cases[] {
        { "sources", modulationSourceNames.size(), 59 },
        { "destinations", modulationDestinationNames.size(), 193 },
        { "polarities", routePolarityNames.size(), 3 },
        { "curves", routeCurveNames.size(), 8 },
        { "trigger sources", triggerSourceNames.size(), 60 },
        { "trigger conditions", triggerConditionNames.size(), 6 },
        { "trigger modes", triggerModeNames.size(), 5 },
        { "sync divisions", tavo::ui::syncDivisionNames.size(), 10 },
        { "bar counts", barCountNames.size(), 5 },
        { "corner ids", (int) morphCornerIds.size(), 8 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.size, c.expected) << c.name;
}

TEST (NameTables, EntriesAtTheirNumbers)
{
    struct Case
    {
        juce::String actual;
        const char* expected;
    };
    // The route depths do not form one run of destinations. Route 24 is at 37, directly before
    // Macro 1 at 38, while Route 25 starts a second block at 169 that ends with Route 48 at 192.
    // Code must therefore go through routeDepthDestination instead of adding the route number to a
    // fixed start. In the corner ids the first digit is the lowest bit of the index: 1 gives
    // model100 and 4 gives model001.
    const Case cases[] {
        { nameAt (modulationSourceNames, 0), "None" },
        { nameAt (modulationDestinationNames, 0), "None" },
        { nameAt (modulationSourceNames, 1), "LFO1" },
        { nameAt (modulationSourceNames, 8), "Macro1" },
        { nameAt (modulationDestinationNames, 38), "Macro 1" },
        { nameAt (modulationSourceNames, 58), "Movement" },
        { nameAt (modulationDestinationNames, 4), "Cutoff" },
        { nameAt (modulationDestinationNames, 42), "LFO1 Rate" },
        { nameAt (modulationDestinationNames, routeDepthDestination (24)), "Route 24 Depth" },
        { nameAt (modulationDestinationNames, 37), "Route 24 Depth" },
        { nameAt (modulationDestinationNames, routeDepthDestination (25)), "Route 25 Depth" },
        { nameAt (modulationDestinationNames, 169), "Route 25 Depth" },
        { nameAt (modulationDestinationNames, 192), "Route 48 Depth" },
        { nameAt (routePolarityNames, 0), "Add (+)" },
        { nameAt (routePolarityNames, 1), "Subtract (-)" },
        { nameAt (routePolarityNames, 2), "Bipolar (+/-)" },
        { nameAt (routeCurveNames, 0), "Linear" },
        { nameAt (routeCurveNames, 7), "Invert" },
        { nameAt (triggerSourceNames, 0), "Cutoff" },
        { nameAt (triggerSourceNames, 11), "LFO1" },
        { nameAt (triggerSourceNames, 59), "Time/Pitch Reverse" },
        { nameAt (triggerConditionNames, 5), "Outside Range" },
        { nameAt (triggerModeNames, 4), "Sample & Hold" },
        { nameAt (tavo::ui::syncDivisionNames, 9), "1/16D" },
        { nameAt (barCountNames, 0), "1 Bar" },
        { nameAt (barCountNames, 4), "16 Bars" },
        { nameAt (morphCornerIds, 0), "model000" },
        { nameAt (morphCornerIds, 1), "model100" },
        { nameAt (morphCornerIds, 4), "model001" },
        { nameAt (morphCornerIds, 7), "model111" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.actual, c.expected);
}

TEST (NameTables, AnIndexOutsideAListNamesNothing)
{
    struct Case
    {
        const char* list;
        juce::String actual;
    };
    // Most rows use the list's size as the index, the first one past the end; the negative rows
    // check the other side. nameAt has to test both limits and return an empty string.
    const Case cases[] {
        { "source 59", nameAt (modulationSourceNames, 59) },
        { "source -1", nameAt (modulationSourceNames, -1) },
        { "destination 193", nameAt (modulationDestinationNames, 193) },
        { "polarity 3", nameAt (routePolarityNames, 3) },
        { "curve 8", nameAt (routeCurveNames, 8) },
        { "trigger 60", nameAt (triggerSourceNames, 60) },
        { "condition 6", nameAt (triggerConditionNames, 6) },
        { "mode -3", nameAt (triggerModeNames, -3) },
        { "division 10", nameAt (tavo::ui::syncDivisionNames, 10) },
        { "bars 5", nameAt (barCountNames, 5) },
        { "corner 8", nameAt (morphCornerIds, 8) },
    };
    for (const auto& c : cases)
        EXPECT_TRUE (c.actual.isEmpty()) << c.list;
}

// The names and the parameters' choice texts come from one place, entry by entry.
TEST (NameTables, AgreeWithTheParameterChoiceLists)
{
    const auto lists = buildModulationChoiceLists();
    // An ASSERT, because the loop below indexes both lists and must not run when their lengths
    // differ.
    ASSERT_EQ (lists.sources.size(), numModulationSourceChoices);
    for (int i = 0; i < numModulationSourceChoices; ++i)
        EXPECT_EQ (modulationSourceNames[i], lists.sources[i]) << i;

    // Comparing whole lists covers length, order and exact spelling, so two swapped entries fail
    // as well as a missing one.
    EXPECT_EQ (modulationDestinationNames, lists.destinations);
    EXPECT_EQ (routeCurveNames, lists.routeCurves);
    EXPECT_EQ (triggerSourceNames, lists.triggerWatch);
    EXPECT_EQ (triggerConditionNames, lists.triggerConditions);
    EXPECT_EQ (triggerModeNames, lists.triggerOutputs);
    // Compares addresses, not contents: both names must refer to the same object. A second list
    // with equal texts would fail here, since it could later drift apart from the first.
    EXPECT_EQ (&tavo::ui::syncDivisionNames, &::syncDivisionNames);

    // Route modes: the full names read in the order of the short choice texts.
    ASSERT_EQ (lists.routeModes.size(), routePolarityNames.size());
    // The short text has to be the bracketed end of the full name. "Add (+)" at index 0 therefore
    // requires the mode at index 0 to read "+", which ties the two orders together.
    for (int i = 0; i < routePolarityNames.size(); ++i)
        EXPECT_TRUE (routePolarityNames[i].endsWith ("(" + lists.routeModes[i] + ")")) << i;
}

TEST (NameTables, AWatchBoxFromTheTriggerListStartsWithCutoff)
{
    // Item ids start at 1 because a JUCE ComboBox keeps 0 for no selection. An id is thus the list
    // index plus one: Cutoff, index 0, has id 1, and the last name, index 59, has id 60. Reading a
    // choice back as a list index means subtracting one.
    juce::ComboBox watch;
    watch.addItemList (triggerSourceNames, 1);
    EXPECT_EQ (watch.getNumItems(), 60);
    EXPECT_EQ (watch.getItemId (0), 1);
    EXPECT_EQ (watch.getItemText (0), "Cutoff");
    EXPECT_EQ (watch.getItemText (watch.indexOfItemId (60)), "Time/Pitch Reverse");
}
