// The LED readout's value texts of parameters: the unit rules by identifier, the Z Mode
// availability and the trigger threshold in the watched signal's units.
#include <gtest/gtest.h>

#include "core/FilterModelCatalogue.h"
#include "support/FakeParameterState.h"
#include "ui/editor/EditorNameTables.h"
#include "ui/editor/modulation/TriggerTexts.h"
#include "ui/editor/readouts/ParameterReadout.h"

using tavo::test::FakeParameterState;
using tavo::ui::formatParameterReadout;
using tavo::ui::ParameterReadoutContext;

namespace
{
// Formats one parameter of the state by its identifier. Without a context it builds one that holds
// just the state, so the slots, the dock trigger and the catalogue stay at their defaults.
juce::String parameterReadout (FakeParameterState& state, const char* id, const ParameterReadoutContext* context = nullptr)
{
    const ParameterReadoutContext plain { state.get() };
    return formatParameterReadout (context != nullptr ? *context : plain, id, state.get().getParameter (id));
}
} // namespace

TEST (ParameterReadout, UnitsFollowTheIdentifier)
{
    // Each entry is an identifier, the lower and upper end of its range, and the current value in
    // plain units, not normalised.
    FakeParameterState state {
        { "cutoff", 20.0f, 20000.0f, 1500.0f },
        { "modAmount7", 0.0f, 1.0f, 0.004f },
        { "modAmount8", 0.0f, 1.0f, 0.005f },
        { "modAmount9", -2.0f, 2.0f, -2.0f },
        { "modAmount10", 0.0f, 2.0f, 1.7f },
        { "MODDEPTH3", -2.0f, 2.0f, 0.35f },
        { "modMin4", -1.0f, 2.0f, 1.5f },
        { "lowEndTamerAmountDb", 0.0f, 24.0f, 6.0f },
        { "safeCeilingDb", -12.0f, 0.0f, -0.3f },
        { "ceilingTrimDb", -12.0f, 0.0f, -0.3f },
        { "inputPan", -100.0f, 100.0f, -37.6f },
        { "outputPan", -100.0f, 100.0f, -0.04f },
        { "bandWidth", 0.0f, 2.0f, 0.25f },
        { "lowEndTamerWidth", 0.0f, 2.0f, 0.0f },
        { "sidechainCompRatio", 1.0f, 20.0f, 4.0f },
        { "SIDECHAINPUMPTARGETBAND1LOWHZ", 20.0f, 20000.0f, 250.0f },
        { "sidechainPumpTargetBand1LowHz", 20.0f, 20000.0f, 250.0f },
        { "fxReleaseMs", 0.0f, 2000.0f, 250.0f },
        { "fxAttackMs", 0.0f, 2000.0f, 12.34f },
        { "stereoImageRotation", -100.0f, 100.0f, 12.5f },
        { "morphIntensity", 0.0f, 2.0f, 1.25f },
        { "sceneSustain", 0.0f, 1.0f, 0.05f },
        { "sceneOverlap", 0.0f, 100.0f, 33.3f },
        { "mix", 0.0f, 2.0f, 1.5f },
        { "plainThing", 0.0f, 10.0f, 2.5f },
    };

    // Several rows sit on a limit. 0.004 is 0.4% and rounds to an unsigned 0%, while 0.005 rounds
    // up to +1%. An amount of 1.7 stops at +100% and -2.0 at -100%. A pan of -0.04 is close enough
    // to zero to read Centre. The tamer amount of 6 is shown negated, and sceneSustain scales 0.05
    // to 5.0% where sceneOverlap is already a percentage.
    const struct
    {
        const char* id;
        const char* expected;
    } cases[] {
        { "cutoff", "1.50 kHz" },
        { "modAmount7", "0%" },
        { "modAmount8", "+1%" },
        { "modAmount9", "-100%" },
        { "modAmount10", "+100%" },
        { "MODDEPTH3", "+35%" },
        { "modMin4", "100%" },
        { "lowEndTamerAmountDb", "-6.0 dB" },
        { "safeCeilingDb", "-0.30 dB" },
        { "ceilingTrimDb", "-0.3 dBFS" },
        { "inputPan", "L 38%" },
        { "outputPan", "Centre" },
        { "bandWidth", "25%" },
        { "lowEndTamerWidth", "Mono" },
        { "sidechainCompRatio", "4.00:1" },
        { "SIDECHAINPUMPTARGETBAND1LOWHZ", "250 Hz" },
        { "sidechainPumpTargetBand1LowHz", "250 Hz" },
        { "fxReleaseMs", "250 ms" },
        { "fxAttackMs", "12.3 ms" },
        { "stereoImageRotation", "12.5%" },
        { "morphIntensity", "1.25x" },
        { "sceneSustain", "5.0%" },
        { "sceneOverlap", "33.3%" },
        { "mix", "100%" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (parameterReadout (state, c.id), c.expected) << c.id;

    // No rule: the parameter's own text.
    auto* plain = state.get().getParameter ("plainThing");
    // The expected text comes from the parameter itself, called with its normalised value and a
    // maximum length of 20 characters, so the fallback must ask for it the same way.
    EXPECT_EQ (parameterReadout (state, "plainThing"), plain->getText (plain->getValue(), 20));
}

TEST (ParameterReadout, NoParameterReadsEmpty)
{
    // The state has no parameters at all. The identifiers include the two with the availability
    // rule, because a null parameter has to win over that rule too.
    FakeParameterState state;
    const ParameterReadoutContext context { state.get() };
    for (auto* id : { "cutoff", "zPlaneMorphEnable", "morphEngine" })
        EXPECT_EQ (formatParameterReadout (context, id, nullptr), "") << id;
}

TEST (ParameterReadout, ZModeAvailabilityReadsTheEngineNotTheParameter)
{
    // Of these three entries just the last makes the models supported, and one of the first two
    // slots holding it is enough: slots {0, 2} and {2, 0} pass, {0, 1} does not.
    const std::vector<FilterModelDescriptor> catalogue {
        { "Legacy / LP", 0, 0, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f },
        { "Legacy / Comb", 4, 0, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f },
        { "Legacy / EQ", 7, 0, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f },
    };
    // An empty catalogue differs from a null one: there is no last entry to clamp to, so the
    // lookup must stop before indexing.
    const std::vector<FilterModelDescriptor> noModels;

    const struct
    {
        // The rows fix which reason is named when several apply. Engine 0 or 2 is reported before
        // the unsupported models, and so are a count of 1 and the routing. Routing 1 blocks at an
        // ultra2Frame of 0.3 but not at 0.8.
        float engine, count, ultra2Frame, routing;
        std::array<int, 8> slots;
        const std::vector<FilterModelDescriptor>* models;
        const char* expected;
    } cases[] {
        { 0.0f, 0.0f, 0.8f, 0.0f, { 0, 0 }, &catalogue, "Disabled (Legacy Engine)" },
        { 2.0f, 0.0f, 0.8f, 0.0f, { 0, 0 }, &catalogue, "Disabled (Legacy Engine)" },
        { 1.0f, 1.0f, 0.8f, 0.0f, { 0, 0 }, &catalogue, "Disabled (Needs 2 slots)" },
        { 1.0f, 0.0f, 0.3f, 1.0f, { 0, 0 }, &catalogue, "Disabled (Needs Parallel routing)" },
        { 1.0f, 0.0f, 0.8f, 1.0f, { 0, 2 }, &catalogue, "Enabled" },
        { 1.0f, 0.0f, 0.3f, 0.0f, { 2, 0 }, &catalogue, "Enabled" },
        { 1.0f, 0.0f, 0.8f, 1.0f, { 0, 1 }, &catalogue, "Disabled (Unsupported Models)" },
        { 1.0f, 0.0f, 0.8f, 1.0f, { 0, 9 }, &catalogue, "Enabled" },   // clamped to the last entry
        { 1.0f, 0.0f, 0.8f, 1.0f, { 0, 0 }, &noModels, "Disabled (Unsupported Models)" },
        { 1.0f, 0.0f, 0.8f, 1.0f, { 0, 0 }, nullptr, "Disabled (Unsupported Models)" },
    };

    for (const auto& c : cases)
    {
        // zPlaneMorphEnable is on in every row, so a text taken from the parameter's own value
        // would fail the disabled rows.
        FakeParameterState state { { "morphEngine", 0.0f, 2.0f, c.engine }, { "morphCount", 0.0f, 2.0f, c.count },
                                   { "ultra2Frame", 0.0f, 1.0f, c.ultra2Frame }, { "routingMode", 0.0f, 3.0f, c.routing },
                                   { "zPlaneMorphEnable", 0.0f, 1.0f, 1.0f } };
        const ParameterReadoutContext context { state.get(), c.slots, -1, c.models };
        // Both identifiers must give the same availability text, whichever of the two the user
        // touches.
        for (auto* id : { "morphEngine", "zPlaneMorphEnable" })
            EXPECT_EQ (parameterReadout (state, id, &context), c.expected) << id << " engine " << c.engine << " count " << c.count;
    }
}

TEST (ParameterReadout, TriggerThresholdWatchesItsTriggersSignal)
{
    // Trigger 1 watches signal 0 (Cutoff), trigger 3 signal 5.
    FakeParameterState state { { "modTriggerSource1", 0.0f, 59.0f, 0.0f }, { "modTriggerSource3", 0.0f, 59.0f, 5.0f },
                               { "modTriggerThreshold", 0.0f, 1.0f, 0.5f }, { "modTriggerThreshold3", 0.0f, 1.0f, 0.5f },
                               { "modTriggerThresholdB3", 0.0f, 1.0f, 0.5f } };
    // The expected text comes from the formatter itself at 0.5, so the checks below are about
    // which signal is picked and not about number formatting.
    const auto watched = [&] (int signal) { return tavo::ui::formatTriggerWatchValue (state.get(), tavo::ui::triggerSourceNames[signal], 0.5); };
    // If both signals gave the same text, the checks below would pass with the wrong trigger.
    ASSERT_NE (watched (0), watched (5));

    // With no digits in the identifier and no trigger in the dock, trigger 1 is used.
    EXPECT_EQ (parameterReadout (state, "modTriggerThreshold"), watched (0));
    EXPECT_EQ (parameterReadout (state, "modTriggerThreshold3"), watched (5));
    EXPECT_EQ (parameterReadout (state, "modTriggerThresholdB3"), watched (5));

    // With a trigger shown in the dock, an identifier without digits watches that trigger.
    const ParameterReadoutContext dockOnTrigger3 { state.get(), {}, 2, nullptr };
    // The context's 2 is a zero-based index and means trigger 3, so the same identifier that read
    // signal 0 above now reads signal 5.
    EXPECT_EQ (parameterReadout (state, "modTriggerThreshold", &dockOnTrigger3), watched (5));
}
