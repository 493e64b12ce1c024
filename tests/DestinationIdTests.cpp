/*
 * Checks the mapping between modulation destination numbers and parameter identifiers in both
 * directions. It is compared with the engine's table and with the parameters the processor really
 * has, so that editor and engine mean the same target by the same number. Destinations without a
 * parameter use an identifier made of a prefix and their number. Anything unknown reads as
 * destination 0.
 */
#include "core/TAVOAudioProcessor.h"
#include "engine/matrix/ModulationDestinationTable.h"
#include "parameters/ModulationChoiceLists.h"
#include "ui/editor/modulation/DestinationIds.h"

#include <gtest/gtest.h>

#include <limits>

using namespace tavo::ui;

// Going to the identifier and back must return the same number, which also proves the identifiers
// distinct: if two destinations shared one, only one of them could get its number back.
TEST (DestinationIds, EveryDestinationFindsItsOwnIndexBack)
{
    for (int i = 0; i < numModulationDestinations; ++i)
        EXPECT_EQ (destinationIndexForParameter (destinationParameterId (i)), i) << destinationParameterId (i);
}

TEST (DestinationIds, EditorAndEngineAgreeOnWhatEachDestinationMoves)
{
    int compared = 0;
    for (const auto& row : modulationDestinationTable)
    {
        // Rows without a parameter have nothing to compare; the count at the end makes sure that
        // skipping them did not empty the test.
        if (row.parameterId == nullptr)
            continue;
        EXPECT_EQ (destinationParameterId (row.number), juce::String (row.parameterId)) << row.name;
        ++compared;
    }
    EXPECT_GT (compared, 100);
}

TEST (DestinationIds, EveryNamedDestinationIsAParameterOfTheState)
{
    TAVOAudioProcessor processor;
    for (int i = 0; i < numModulationDestinations; ++i)
    {
        const auto id = destinationParameterId (i);
        const bool pseudo = id.startsWith (destinationChoicePrefix);
        // Only 0 and 10 to 13 have no parameter of their own and carry the prefix. Every other
        // identifier must exist in the parameter state.
        EXPECT_EQ (pseudo, i == 0 || (i >= 10 && i <= 13)) << i;
        if (! pseudo)
            EXPECT_NE (processor.getParameterState().getParameter (id), nullptr) << id;
    }
}

TEST (DestinationIds, RouteDepthsMacrosAndPseudoIdentifiers)
{
    // Route depths lie in two blocks: routes 1 to 24 at 13 + route, and routes 25 to 48 at 144 +
    // route, so route 25 is 169. The macros at 38 to 41 directly follow the first block.
    for (int route = 1; route <= 48; ++route)
        EXPECT_EQ (destinationParameterId (routeDepthDestination (route)), "modAmount" + juce::String (route));
    EXPECT_EQ (destinationParameterId (14), "modAmount1");
    EXPECT_EQ (destinationParameterId (37), "modAmount24");
    EXPECT_EQ (destinationParameterId (169), "modAmount25");
    EXPECT_EQ (destinationParameterId (192), "modAmount48");

    for (int macro = 1; macro <= 4; ++macro)
        EXPECT_EQ (destinationParameterId (37 + macro), "macro" + juce::String (macro));

    for (int i : { 0, 10, 11, 12, 13 })
        EXPECT_EQ (destinationParameterId (i), "modDstChoice:" + juce::String (i));

    // Numbers out of range are clamped to the ends, so -3 reads as 0 and 500 as the last
    // destination, 192.
    EXPECT_EQ (destinationParameterId (-3), "modDstChoice:0");
    EXPECT_EQ (destinationParameterId (500), "modAmount48");
    EXPECT_EQ (destinationParameterId (4), "cutoff");
    EXPECT_EQ (destinationParameterId (42), "lfoRate");
    EXPECT_EQ (destinationParameterId (168), "clipBand3Enable");
}

TEST (DestinationIds, IdentifiersReadAsDestinations)
{
    // Matching is exact in case and spacing, though the number after a prefix may have a space or
    // plus sign before it. Route numbers outside 1 to 48 give 0. A prefixed choice has no upper
    // limit: 500 comes back as 500, so a caller must check it before using it as an index. The
    // long numbers are picked to wrap onto real targets: 4294967297 would become 1 in 32 bits, and
    // 4294967310 would become 14.
    const struct
    {
        const char* id;
        int expected;
    } cases[] {
        { "cutoff", 4 }, { "transform", 9 }, { "morph", 1 }, { "outputTrim", 52 }, { "stereoWidthEnabled", 95 },
        { "macro1", 38 }, { "macro4", 41 }, { "lfo3Delay", 138 }, { "timePitchReverse", 133 },
        { "modAmount1", 14 }, { "modAmount24", 37 }, { "modAmount25", 169 }, { "modAmount48", 192 },
        { "modAmount 7", 20 }, { "modAmount0", 0 }, { "modAmount49", 0 }, { "modAmount", 0 },
        { "modDstChoice:10", 10 }, { "modDstChoice:-3", 0 }, { "modDstChoice:abc", 0 }, { "modDstChoice:500", 500 },
        // Numbers too long for an int must not wrap onto a route depth or a named destination.
        { "modAmount4294967297", 0 }, { "modAmount+7", 20 }, { "modDstChoice:+12", 12 },
        { "modDstChoice:4294967310", std::numeric_limits<int>::max() }, { "modDstChoice:-4294967295", 0 },
        { "Cutoff", 0 }, { "cutoff ", 0 }, { "", 0 }, { "inputTrim", 0 }, { "morphCount", 0 }, { "modSlew3", 0 },
    };

    // The quotes make an empty identifier or a trailing space visible in a failure message.
    for (const auto& c : cases)
        EXPECT_EQ (destinationIndexForParameter (c.id), c.expected) << '"' << c.id << '"';
}

TEST (DestinationIds, TimePitchNamesByExactPrefix)
{
    // The bare prefix counts as a match, whereas different case or one missing letter does not.
    EXPECT_TRUE (isTimePitchName ("Time/Pitch"));
    EXPECT_TRUE (isTimePitchName ("Time/Pitch Pitch"));
    EXPECT_FALSE (isTimePitchName ("time/pitch pitch"));
    EXPECT_FALSE (isTimePitchName ("Time/Pitc"));
    EXPECT_FALSE (isTimePitchName ("LFO1"));
    EXPECT_FALSE (isTimePitchName (""));
}
