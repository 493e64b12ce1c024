/*
 * Checks the table of modulation sources against the choice texts offered for routes, and two
 * suppliers of source values: the stereo analysis and the MIDI signals of a block.
 */
#include "engine/modulation/ModulationSourceTable.h"
#include "parameters/ModulationChoiceLists.h"

#include <gtest/gtest.h>

TEST (ModulationSourceTable, RowsFollowTheSourceNumberingAndTheRouteChoiceTexts)
{
    const auto lists = buildModulationChoiceLists();
    // Stops the test on a wrong size, since the loop indexes the list by source number.
    ASSERT_EQ (lists.sources.size(), numModulationSourceChoices);
    for (int n = 0; n < ModulationSource::count; ++n)
    {
        EXPECT_EQ (modulationSourceTable[(size_t) n].number, n);
        // Rows past the end of the choice list have no text to match, so only their number is
        // checked.
        if (n < numModulationSourceChoices)
            EXPECT_EQ (juce::String (modulationSourceTable[(size_t) n].name), lists.sources[n]) << n;
    }
    EXPECT_STREQ (modulationSourceTable[(size_t) movementModulationSource].name, "Movement");
    EXPECT_EQ (ModulationSource::trigger1 + 7, 38);
    EXPECT_EQ (ModulationSource::timePitchLast - ModulationSource::timePitchFirst + 1, 17);
}

TEST (ModulationSourceTable, SilenceGivesCentredBalanceAndNoWidth)
{
    // Silence has no level to take a ratio of, so balance must fall back to the centre, 0.5, and
    // width to 0.
    const auto silent = StereoAnalysis::of (0.0f, 0.0f);
    EXPECT_FLOAT_EQ (silent.balance, 0.5f);
    EXPECT_EQ (silent.width, 0.0f);
    EXPECT_EQ (silent.midEnergy, 0.0f);
    EXPECT_EQ (silent.sideEnergy, 0.0f);

    const auto right = StereoAnalysis::of (0.0f, 0.5f);
    EXPECT_NEAR (right.balance, 1.0f, 1.0e-5f);
    EXPECT_NEAR (right.width, 1.0f, 1.0e-5f);
    EXPECT_FLOAT_EQ (right.midEnergy, 0.25f);
    EXPECT_FLOAT_EQ (right.sideEnergy, 0.5f);
}

TEST (ModulationSourceTable, WithoutMidiSignalsTheHeldValuesApply)
{
    MidiBlockSignals none;
    none.held.key = 60.0f / 127.0f;
    none.held.noteOn = true;
    // The key carries over from the held values, but noteOn does not, even though it is set there.
    const auto v = none.at (5, 2);
    EXPECT_FLOAT_EQ (v.key, 60.0f / 127.0f);
    EXPECT_FALSE (v.noteOn);
}

