#include "engine/modulation/ModulationSourceTable.h"
#include "parameters/ModulationChoiceLists.h"

#include <gtest/gtest.h>

TEST (ModulationSourceTable, RowsFollowTheSourceNumberingAndTheRouteChoiceTexts)
{
    const auto lists = buildModulationChoiceLists();
    ASSERT_EQ (lists.sources.size(), numModulationSourceChoices);
    for (int n = 0; n < ModulationSource::count; ++n)
    {
        EXPECT_EQ (modulationSourceTable[(size_t) n].number, n);
        if (n < numModulationSourceChoices)
            EXPECT_EQ (juce::String (modulationSourceTable[(size_t) n].name), lists.sources[n]) << n;
    }
    EXPECT_STREQ (modulationSourceTable[(size_t) movementModulationSource].name, "Movement");
    EXPECT_EQ (ModulationSource::trigger1 + 7, 38);
    EXPECT_EQ (ModulationSource::timePitchLast - ModulationSource::timePitchFirst + 1, 17);
}

TEST (ModulationSourceTable, TheArrayCarriesEachSourceAtItsNumber)
{
    ModulationSourceInputs in;
    in.lfo = { 0.1f, 0.2f, 0.3f };
    in.envelope = { 0.4f, 0.5f, 0.6f };
    in.follower = 0.7f;
    in.macro = { 0.11f, 0.12f, 0.13f, 0.14f };
    in.bus = { -0.1f, -0.2f, -0.3f, -0.4f };
    in.cutoffPreNormalised = 0.0f;
    in.cutoffPostNormalised = 1.0f;
    in.resonancePreNormalised = 0.25f;
    in.resonancePostNormalised = 2.0f;
    in.processor = { 0.21f, 0.22f, 0.23f, 0.24f };
    in.midi = { 1.0f, 0.5f, 0.4f, -0.25f, 0.3f, 0.2f, 0.1f, false };
    for (int k = 0; k < 8; ++k)
        in.trigger[(size_t) k] = 0.01f * (float) (k + 1);
    in.stepSequencer = 0.81f;
    in.automation = 0.82f;
    in.movement = -0.83f;

    ModulationSourceValues v;
    v.fill (9.0f);
    buildModulationSources (in, v);

    const float expected[ModulationSource::count] {
        0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.11f, 0.12f, 0.13f, 0.14f, -0.1f, -0.2f, -0.3f, -0.4f,
        -1.0f, 1.0f, -0.5f, 1.0f, 0.21f, 0.22f, 0.23f, 0.24f, 1.0f, 0.5f, 0.4f, -0.25f, 0.3f, 0.2f, 0.1f,
        0.01f, 0.02f, 0.03f, 0.04f, 0.05f, 0.06f, 0.07f, 0.08f, 0.81f, 0.82f,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        -0.83f
    };
    for (int n = 0; n < ModulationSource::count; ++n)
        EXPECT_FLOAT_EQ (v[(size_t) n], expected[n]) << modulationSourceTable[(size_t) n].name;
}

TEST (ModulationSourceTable, SilenceGivesCentredBalanceAndNoWidth)
{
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
    const auto v = none.at (5, 2);
    EXPECT_FLOAT_EQ (v.key, 60.0f / 127.0f);
    EXPECT_FALSE (v.noteOn);
}

