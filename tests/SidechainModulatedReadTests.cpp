/*
 * Checks when readModulatedParameter swaps the caller's fallback value for the snapshot value,
 * using one processor's live parameter tables. The steps build on each other: the first route is
 * aimed, then switched on, and stays on for the later checks.
 */
#include "core/TAVOAudioProcessor.h"
#include "engine/dynamics/ModulatedParameterRead.h"

#include <gtest/gtest.h>

TEST (SidechainModulatedRead, AnEnabledRouteOnTheDestinationGivesTheSnapshotValue)
{
    TAVOAudioProcessor processor;
    auto& state = processor.getParameterState();
    const auto& tables = processor.getParameterPointerTables();
    auto* attack = state.getParameter ("sidechainCompAttackMs");
    ASSERT_NE (attack, nullptr);
    constexpr int attackDestination = 104;
    auto snapshot = [] (int) { return 0.5f; };

    EXPECT_FLOAT_EQ (readModulatedParameter (attack, tables, true, attackDestination, 8.0f, snapshot), 8.0f)
        << "no route";

    // Aiming the route is not enough: the read still returns the fallback 8.0 until the switch in
    // slot 0 is set.
    tables.routeParameterValues[0][5]->store ((float) attackDestination);   // "modDst1"
    EXPECT_FLOAT_EQ (readModulatedParameter (attack, tables, true, attackDestination, 8.0f, snapshot), 8.0f)
        << "route off";

    tables.routeParameterValues[0][0]->store (1.0f);                        // "modOn1"
    const float modulated = readModulatedParameter (attack, tables, true, attackDestination, 8.0f, snapshot);
    // The snapshot is normalised, so 0.5 comes back converted to the parameter's plain units.
    EXPECT_FLOAT_EQ (modulated, attack->convertFrom0to1 (0.5f));
    EXPECT_FLOAT_EQ (readModulatedParameter (attack, tables, false, attackDestination, 8.0f, snapshot), 8.0f)
        << "snapshot not valid";
    EXPECT_FLOAT_EQ (readModulatedParameter (attack, tables, true, 105, 180.0f, snapshot), 180.0f)
        << "another destination";

    auto outOfRange = [] (int) { return 3.0f; };
    // 3.0 is held to 1.0, which converts to the top of the attack range, 100.
    EXPECT_FLOAT_EQ (readModulatedParameter (attack, tables, true, attackDestination, 8.0f, outOfRange), 100.0f)
        << "the snapshot value is held to 0..1";
}
