// The Sound Wizard's own matrix routes on a real processor: free-route search, the Matrix presets,
// the movement profiles and lanes, the LFO shape and sync writes, and the order in which a route
// is switched on and off.
#include <gtest/gtest.h>

#include "support/EditorTestSupport.h"
#include "support/WizardRecipeRig.h"
#include "ui/wizard/WizardRoutes.h"

#include <cmath>

using tavo::test::WizardRecipeRig;
namespace ui = tavo::ui;

namespace
{
// Builds a parameter id from a stem and the route's number, which starts at 1: "modDst" and 6 give
// "modDst6".
juce::String routeId (const char* stem, int n) { return juce::String (stem) + juce::String (n); }

// One route's nine parameters as raw floats. The order of the members matters, because rigRouteOf
// fills them by position.
struct RouteValues
{
    float on, source, movement, destination, mode, amount, depth, minimum, maximum;
};

// Takes a snapshot of route n from the processor, used both to check a route the wizard wrote and
// to prove that another was left alone. The values must stay in the member order of RouteValues,
// as all are floats and a swap would compile.
RouteValues rigRouteOf (WizardRecipeRig& rig, int n)
{
    return { rig.value (routeId ("modOn", n)),     rig.value (routeId ("modSrc", n)),    rig.value (routeId ("modSrcMovement", n)),
             rig.value (routeId ("modDst", n)),    rig.value (routeId ("modMode", n)),   rig.value (routeId ("modAmount", n)),
             rig.value (routeId ("modDepth", n)),  rig.value (routeId ("modMin", n)),    rig.value (routeId ("modMax", n)) };
}

// Checks a route that the wizard has switched on. Source 58, the movement curve, is not stored as
// a source number: it appears as modSrc 0 with modSrcMovement 1, while other sources keep their
// number and a movement flag of 0. The amount is expected in both modAmount and modDepth, and the
// minimum is 0 throughout.
void expectRigRoute (WizardRecipeRig& rig, int n, int source, int destination, int mode, float amount, float maximum)
{
    const auto r = rigRouteOf (rig, n);
    EXPECT_EQ (r.on, 1.0f) << "route " << n;
    EXPECT_EQ ((int) r.source, source == 58 ? 0 : source) << "route " << n;
    EXPECT_EQ (r.movement, source == 58 ? 1.0f : 0.0f) << "route " << n;
    EXPECT_EQ ((int) r.destination, destination) << "route " << n;
    EXPECT_EQ ((int) r.mode, mode) << "route " << n;
    EXPECT_NEAR (r.amount, amount, 1.0e-3f) << "route " << n;
    EXPECT_NEAR (r.depth, amount, 1.0e-3f) << "route " << n;
    EXPECT_NEAR (r.minimum, 0.0f, 1.0e-6f) << "route " << n;
    EXPECT_NEAR (r.maximum, maximum, 1.0e-3f) << "route " << n;
}

// Exact float comparison is intended: a route nobody wrote must read back bit for bit the same,
// and a tolerance could hide a small rewrite.
bool sameRoute (const RouteValues& a, const RouteValues& b)
{
    return a.on == b.on && a.source == b.source && a.movement == b.movement && a.destination == b.destination
        && a.mode == b.mode && a.amount == b.amount && a.depth == b.depth && a.minimum == b.minimum && a.maximum == b.maximum;
}

// Asks the same function that defines a used route for the wizard, so free has one meaning in
// these tests.
bool routeIsFree (WizardRecipeRig& rig, int n)
{
    return ! ui::isWizardRouteInUse (rig.processor().getParameterState(), n);
}
} // namespace

TEST (WizardRoutes, RoutesInUseAreSkippedAndTheFirstWizardRouteIsSix)
{
    WizardRecipeRig rig;
    std::vector<RouteValues> before;
    for (int n = 1; n <= 5; ++n)
    {
        // Five routes are filled as if they belonged to the sound, which makes 6 the lowest number
        // left for the wizard.
        rig.host.setRoute (n, 3, 7, 0.4f, 0);
        before.push_back (rigRouteOf (rig, n));
    }
    rig.clearCounts();

    rig.wizard->applyMatrixPreset (0);   // Cutoff Motion

    // wizardRouteRows records the numbers the wizard has taken. Later clearing relies on it to
    // tell its own routes from the sound's.
    EXPECT_EQ (rig.wizard->wizardRouteRows, (std::vector<int> { 6, 7 }));
    expectRigRoute (rig, 6, 1, 4, 2, 0.18f, 0.78f);
    expectRigRoute (rig, 7, 5, 5, 0, 0.09f, 0.55f);   // the second envelope on the resonance
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE (sameRoute (rigRouteOf (rig, n), before[(size_t) n - 1])) << n;
    EXPECT_TRUE (routeIsFree (rig, 8));
    // Two routes were written, yet the refresh and the route notification come once for the whole
    // preset.
    EXPECT_EQ (rig.refreshes, 1);
    EXPECT_EQ (rig.routeChanges, 1);
    EXPECT_TRUE (rig.everyWriteIsOneGesture());
}

TEST (WizardRoutes, ARouteCountsAsInUseByAnyOfItsFields)
{
    // Each row changes a single field of an otherwise untouched route. The negative amount shows
    // that any value other than zero counts, and the later rows that a route which is switched off
    // can still be in use.
    const std::pair<const char*, float> fields[] { { "modOn", 1.0f }, { "modSrcMovement", 1.0f }, { "modSrc", 2.0f },
                                                   { "modDst", 4.0f }, { "modAmount", -0.2f } };
    for (const auto& [stem, value] : fields)
    {
        WizardRecipeRig rig;
        rig.host.setPlainValue (routeId (stem, 1), value);
        EXPECT_FALSE (routeIsFree (rig, 1)) << stem;
        // Route 1 is taken by the one changed field, so the new route must land on 2.
        rig.wizard->addWizardRoute (1, 4, 2, 0.1f, 1.0f);
        EXPECT_EQ (rig.wizard->wizardRouteRows, std::vector<int> { 2 }) << stem;
    }
    WizardRecipeRig rig;
    // The counterpart to the loop: with no field changed, the first route is free.
    EXPECT_TRUE (routeIsFree (rig, 1));
}

TEST (WizardRoutes, ANewRouteIsSwitchedOnOnlyAfterAllItsFields)
{
    WizardRecipeRig rig;
    rig.clearCounts();
    rig.wizard->addWizardRoute (58, 4, 2, 0.2f, 0.9f);

    const auto written = rig.writtenIndices();
    ASSERT_FALSE (written.empty());
    // The switch comes last so that no half-filled route is ever on.
    EXPECT_EQ (written.back(), rig.indexOf ("modOn1"));
    // The last position alone would not rule out an earlier write of the switch, so it must also
    // occur exactly once.
    EXPECT_EQ (std::count (written.begin(), written.end(), rig.indexOf ("modOn1")), 1);
    // modSrc and modMin are not in the list: for the movement curve both are 0, and expectRigRoute
    // checks their values below.
    for (const char* field : { "modSrcMovement", "modDst", "modMode", "modAmount", "modDepth", "modMax" })
        EXPECT_NE (std::find (written.begin(), written.end(), rig.indexOf (routeId (field, 1))), written.end()) << field;
    expectRigRoute (rig, 1, 58, 4, 2, 0.2f, 0.9f);
    EXPECT_TRUE (rig.everyWriteIsOneGesture());
}

TEST (WizardRoutes, ClearingSwitchesTheRouteOffBeforeAnyOtherField)
{
    WizardRecipeRig rig;
    rig.wizard->addWizardRoute (1, 4, 0, 0.3f, 0.7f);
    rig.clearCounts();

    rig.wizard->clearWizardRoutes();

    const auto written = rig.writtenIndices();
    ASSERT_FALSE (written.empty());
    // Clearing runs the other way round from adding: the switch goes off first, so the route is
    // not active while its fields are reset.
    EXPECT_EQ (written.front(), rig.indexOf ("modOn1"));
    const auto r = rigRouteOf (rig, 1);
    EXPECT_EQ (r.on, 0.0f);
    EXPECT_EQ (r.source, 0.0f);
    EXPECT_EQ (r.destination, 0.0f);
    // The cleared state is not all zeros: the mode returns to 2 and the maximum to 1. With these
    // values the route counts as free again.
    EXPECT_EQ (r.mode, 2.0f);
    EXPECT_EQ (r.amount, 0.0f);
    EXPECT_EQ (r.maximum, 1.0f);
    EXPECT_TRUE (routeIsFree (rig, 1));
    EXPECT_TRUE (rig.wizard->wizardRouteRows.empty());
}

TEST (WizardRoutes, AmountsAndMaximumsStayWithinTheWizardsLimits)
{
    // Each row is an amount, its limited value, a maximum and its limited value. Amounts are held
    // to -0.36 to 0.36 with their sign kept, and maximums to 0.25 to 1, so -0.9 with 0.1 becomes
    // -0.36 with 0.25. The last two rows show that values inside the limits or exactly on them
    // pass unchanged.
    const std::tuple<float, float, float, float> cases[] { { 0.9f, 0.36f, 5.0f, 1.0f },   { -0.9f, -0.36f, 0.1f, 0.25f },
                                                           { 0.2f, 0.2f, 0.5f, 0.5f },    { -0.36f, -0.36f, 0.25f, 0.25f } };
    for (const auto& [amount, clampedAmount, maximum, clampedMaximum] : cases)
    {
        WizardRecipeRig rig;
        rig.wizard->addWizardRoute (2, 5, 2, amount, maximum);
        expectRigRoute (rig, 1, 2, 5, 2, clampedAmount, clampedMaximum);
    }
}

TEST (WizardRoutes, MatrixPresetsReplaceEachOthersRoutesAndLeaveTheSoundsOwn)
{
    WizardRecipeRig rig;
    // The sound's own route sits in the middle of the range, so the wizard has to step around it.
    rig.host.setRoute (2, 3, 6, -0.3f, 2);
    const auto soundsOwn = rigRouteOf (rig, 2);
    rig.wizard->filterCount = 2;

    rig.wizard->applyMatrixPreset (0);
    EXPECT_EQ (rig.wizard->wizardRouteRows, (std::vector<int> { 1, 3 }));
    rig.wizard->applyMatrixPreset (1);   // Morph Motion with two filters: Morph X and Cutoff

    // The numbers are the same as before because the first preset's routes are cleared before new
    // ones are searched for. Without that the second preset would have gone to 4 and 5.
    EXPECT_EQ (rig.wizard->wizardRouteRows, (std::vector<int> { 1, 3 }));
    expectRigRoute (rig, 1, 1, 1, 2, 0.16f, 1.0f);
    expectRigRoute (rig, 3, 1, 4, 2, 0.10f, 0.72f);
    EXPECT_TRUE (sameRoute (rigRouteOf (rig, 2), soundsOwn));
    EXPECT_TRUE (routeIsFree (rig, 4));

    rig.wizard->filterCount = 4;
    rig.wizard->applyMatrixPreset (1);
    // Four filters bring a third route, which takes the next free number after 3.
    EXPECT_EQ (rig.wizard->wizardRouteRows, (std::vector<int> { 1, 3, 4 }));
    expectRigRoute (rig, 3, 2, 2, 2, 0.12f, 1.0f);

    rig.wizard->applyMatrixPreset (9);   // Performance Macro
    expectRigRoute (rig, 1, 8, 4, 0, 0.22f, 0.8f);
    expectRigRoute (rig, 3, 8, 6, 0, 0.10f, 0.65f);
    // This preset needs only two routes, so the third one of the previous preset must have been
    // cleared and not left running.
    EXPECT_TRUE (routeIsFree (rig, 4));
}

TEST (WizardRoutes, EvolvingMakesThreeRoutesWithTheEnvelopeOnTheResonance)
{
    WizardRecipeRig rig (true);
    // Lane 2 is given a source and destination up front, so the profile has to use the wizard's
    // lane settings for its second route.
    rig.wizard->laneSource2 = 58;
    rig.wizard->laneDestination2 = 1;   // Morph X
    rig.clearCounts();

    rig.wizard->makeOptionAction ("Modulators", 3)();   // Evolving

    // This stops the test on failure, since the checks below refer to routes 1 to 3 by number.
    ASSERT_EQ (rig.wizard->wizardRouteRows, (std::vector<int> { 1, 2, 3 }));
    expectRigRoute (rig, 1, 1, 4, 2, 0.16f, 0.82f);    // lane 1: LFO 1 on the cutoff at the LFO's depth
    expectRigRoute (rig, 2, 58, 1, 2, 0.11f, 0.82f);   // lane 2: the movement curve at its depth
    expectRigRoute (rig, 3, 5, 5, 0, 0.08f, 0.58f);    // ENV2 on the resonance
    EXPECT_NEAR (rig.value ("lfoRate"), 0.21f, 1.0e-3f);
    EXPECT_NEAR (rig.value ("lfo2Rate"), 0.07f, 1.0e-3f);
    // The second LFO gets the same depth as lane 2's route, even though that lane is driven by the
    // movement curve here.
    EXPECT_NEAR (rig.value ("lfo2Depth"), 0.11f, 1.0e-3f);
    EXPECT_NEAR (rig.value ("movementAmount"), 0.7f, 1.0e-3f);
    EXPECT_EQ (rig.refreshes, 1);
    EXPECT_TRUE (rig.everyWriteIsOneGesture());
}

TEST (WizardRoutes, GentleAndRhythmicMakeOneRouteAndSetTheirLfo)
{
    WizardRecipeRig rig;
    rig.wizard->applyMovementProfile (2);   // Rhythmic Rise
    EXPECT_EQ (rig.wizard->wizardRouteRows, std::vector<int> { 1 });
    expectRigRoute (rig, 1, 1, 4, 2, 0.18f, 0.82f);
    EXPECT_EQ (rig.value ("lfoSync"), 1.0f);
    EXPECT_EQ ((int) rig.value ("lfoSyncNote"), 4);   // 1/16
    EXPECT_NEAR (rig.value ("lfoRate"), 1.0f, 1.0e-3f);
    EXPECT_EQ ((int) rig.value ("lfoShape"), 2);      // Saw Up
    EXPECT_TRUE (rig.wizard->syncDivisionBox.isEnabled());
    // Item ids are the division plus one, because JUCE keeps id 0 for no selection: division 4 is
    // id 5.
    EXPECT_EQ (rig.wizard->syncDivisionBox.getSelectedId(), 5);

    rig.wizard->applyMovementProfile (1);   // Gentle Motion
    // Still a single route with the same number, so the second profile replaced the first one's
    // route instead of adding to it.
    EXPECT_EQ (rig.wizard->wizardRouteRows, std::vector<int> { 1 });
    expectRigRoute (rig, 1, 1, 4, 2, 0.12f, 0.82f);
    EXPECT_EQ (rig.value ("lfoSync"), 0.0f);
    EXPECT_FALSE (rig.wizard->syncDivisionBox.isEnabled());
    // The tolerance allows for JUCE keeping a component's alpha in eight bits, where one step is
    // about 0.004.
    EXPECT_NEAR (rig.wizard->syncDivisionBox.getAlpha(), 0.58f, 0.005f);
    EXPECT_FALSE (rig.wizard->lfoSyncToggle.getToggleState());
}

TEST (WizardRoutes, NoNewMovementRemovesTheWizardsRoutesAndRestoresTheSavedLfo)
{
    WizardRecipeRig rig;
    // These members stand for the LFO settings the wizard remembers. They differ from what profile
    // 3 writes, so their return can be seen.
    rig.wizard->savedLfoRate = 2.5f;
    rig.wizard->savedLfoDepth = 0.3f;
    rig.wizard->savedLfo2Rate = 0.5f;
    rig.wizard->savedLfo2Depth = 0.2f;
    rig.wizard->savedLfoSync = true;
    rig.wizard->savedLfoSyncNote = 3;
    rig.wizard->applyMovementProfile (3);
    // The shape is chosen after the profile and has no saved value here, so it must outlast the
    // return to no movement.
    rig.wizard->setWizardLfoShape (7);
    // Read after profile 3 has set it: the last check expects that amount to stay, since profile 0
    // restores the LFOs but not the movement amount.
    const auto movementAmount = rig.value ("movementAmount");

    rig.wizard->applyMovementProfile (0);

    EXPECT_TRUE (rig.wizard->wizardRouteRows.empty());
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE (routeIsFree (rig, n)) << n;
    EXPECT_NEAR (rig.value ("lfoRate"), 2.5f, 1.0e-3f);
    EXPECT_NEAR (rig.value ("lfoDepth"), 0.3f, 1.0e-3f);
    EXPECT_NEAR (rig.value ("lfo2Rate"), 0.5f, 1.0e-3f);
    EXPECT_NEAR (rig.value ("lfo2Depth"), 0.2f, 1.0e-3f);
    EXPECT_EQ (rig.value ("lfoSync"), 1.0f);
    EXPECT_EQ ((int) rig.value ("lfoSyncNote"), 3);
    EXPECT_EQ ((int) rig.value ("lfoShape"), 7);
    EXPECT_FLOAT_EQ (rig.value ("movementAmount"), movementAmount);
}

TEST (WizardRoutes, WithEveryRouteInUseAProfileChangesTheLfosButAddsNoRoute)
{
    WizardRecipeRig rig;
    // A destination alone is enough to make a route count as used, so all 48 are taken while their
    // switches stay off.
    for (int n = 1; n <= 48; ++n)
        rig.host.setPlainValue (routeId ("modDst", n), 9.0f);
    rig.clearCounts();

    rig.wizard->applyMovementProfile (3);

    EXPECT_TRUE (rig.wizard->wizardRouteRows.empty());
    // Because the routes started switched off, any that is on now would mean the wizard had taken
    // over one already in use.
    for (int n = 1; n <= 48; ++n)
        EXPECT_EQ (rig.value (routeId ("modOn", n)), 0.0f) << n;
    // Running out of routes does not end the profile early: the LFO and movement values are still
    // written.
    EXPECT_NEAR (rig.value ("lfoRate"), 0.21f, 1.0e-3f);
    EXPECT_NEAR (rig.value ("movementAmount"), 0.7f, 1.0e-3f);
}

TEST (WizardRoutes, ExtensionShapesWriteOnlyTheExtensionAndOtherShapesResetIt)
{
    for (int shape = 50; shape <= 53; ++shape)
    {
        WizardRecipeRig rig;
        // Shape 9 is put in first to show that choosing an extension shape leaves it in place.
        rig.host.setPlainValue ("lfoShape", 9.0f);
        rig.clearCounts();
        rig.wizard->setWizardLfoShape ((unsigned int) shape);
        // The single write goes to the extension, counted from 1: shape 50 writes 1 and shape 53
        // writes 4. The box id is the shape plus one.
        EXPECT_EQ (rig.writtenIndices(), std::vector<int> { rig.indexOf ("lfoShapeExtension") }) << shape;
        EXPECT_EQ ((int) rig.value ("lfoShapeExtension"), shape - 49);
        EXPECT_EQ ((int) rig.value ("lfoShape"), 9);
        EXPECT_EQ (rig.wizard->lfoShapeBox.getSelectedId(), shape + 1);
    }

    WizardRecipeRig rig;
    rig.host.setPlainValue ("lfoShapeExtension", 2.0f);
    rig.clearCounts();
    rig.wizard->setWizardLfoShape (12);
    // An ordinary shape needs both writes, the shape first and then the extension back to 0, or
    // the earlier extension 2 would remain set.
    EXPECT_EQ (rig.writtenIndices(), (std::vector<int> { rig.indexOf ("lfoShape"), rig.indexOf ("lfoShapeExtension") }));
    EXPECT_EQ ((int) rig.value ("lfoShape"), 12);
    EXPECT_EQ ((int) rig.value ("lfoShapeExtension"), 0);

    rig.wizard->setWizardLfoShape (400);
    // A number past the end is limited to the last shape, 53.
    EXPECT_EQ (rig.wizard->lfoShapeIndex, 53);
}

TEST (WizardRoutes, LaneSourceChoiceRoutesTheMovementCurveAndBackTheLfo)
{
    WizardRecipeRig rig;
    rig.wizard->applyMovementProfile (1);
    rig.wizard->goToStep (4);   // Movement
    // The step is opened by number, so its name is confirmed before the test touches controls that
    // belong to that page.
    ASSERT_EQ (rig.wizard->currentStepName(), "Movement");
    // Different from the 0.12 of the LFO, so the route's amount tells which of the two depths was
    // used.
    rig.wizard->laneDepth1 = 0.25f;

    // The synchronous notification runs the box's handler before this call returns, so the checks
    // can follow at once.
    rig.wizard->laneSourceBox1.setSelectedId (2, juce::sendNotificationSync);   // Movement
    EXPECT_EQ (rig.wizard->laneSource1, 58);
    expectRigRoute (rig, 1, 58, 4, 2, 0.25f, 0.82f);
    EXPECT_EQ (rig.wizard->sliderSpecs[1].parameterId, "wizardMovementRoute1Depth");   // the page was rebuilt

    rig.wizard->laneSourceBox1.setSelectedId (1, juce::sendNotificationSync);   // LFO 1
    EXPECT_EQ (rig.wizard->laneSource1, 1);
    // Back on the LFO the route takes the LFO's own depth again, 0.12 from Gentle Motion, and not
    // the lane depth of 0.25.
    expectRigRoute (rig, 1, 1, 4, 2, 0.12f, 0.82f);
    EXPECT_EQ (rig.wizard->sliderSpecs[1].parameterId, "lfoDepth");
}

TEST (WizardRoutes, LfoDepthSliderRewritesTheLaneRouteOnlyOnTheMovementStep)
{
    WizardRecipeRig rig;
    rig.wizard->applyMovementProfile (1);
    rig.wizard->goToStep (4);
    // The second slider edits a different value depending on the lane's source, so the test makes
    // sure it is the LFO depth before moving it.
    ASSERT_EQ (rig.wizard->sliderSpecs[1].parameterId, "lfoDepth");
    rig.clearCounts();

    rig.wizard->sliders[1]->setValue (0.3, juce::sendNotificationSync);
    EXPECT_NEAR (rig.value ("lfoDepth"), 0.3f, 1.0e-3f);
    // Moving the slider changes two things that must stay equal: the lfoDepth parameter and the
    // amount of the lane's route.
    expectRigRoute (rig, 1, 1, 4, 2, 0.3f, 0.82f);
    EXPECT_EQ (rig.refreshes, 1);
    EXPECT_EQ (rig.routeChanges, 1);

    // The route-depth slider of a movement lane sets the wizard's depth, clamped on the route.
    rig.wizard->laneSourceBox1.setSelectedId (2, juce::sendNotificationSync);
    ASSERT_EQ (rig.wizard->sliderSpecs[1].parameterId, "wizardMovementRoute1Depth");
    rig.wizard->sliders[1]->setValue (0.9, juce::sendNotificationSync);
    // The wizard keeps the slider's full 0.9, and only the route is held to 0.36. Reading the
    // depth back from the route would therefore lose the user's setting.
    EXPECT_FLOAT_EQ (rig.wizard->laneDepth1, 0.9f);
    expectRigRoute (rig, 1, 58, 4, 2, 0.36f, 0.82f);
}

TEST (WizardRoutes, LaneDestinationChoiceMovesTheLaneRoute)
{
    WizardRecipeRig rig;
    rig.wizard->applyMovementProfile (1);
    rig.wizard->goToStep (4);
    const auto drive = kelo::ui::modulationDestinationNames.indexOf ("Drive");
    // The box lists the wizard's selection of destinations, so an item's position is not the
    // destination number. The number is looked up by name first and then located in that
    // selection.
    const auto position = (int) (std::find (rig.wizard->laneDestinationChoices.begin(), rig.wizard->laneDestinationChoices.end(), drive)
                                 - rig.wizard->laneDestinationChoices.begin());

    rig.wizard->laneDestinationBox1.setSelectedItemIndex (position, juce::sendNotificationSync);
    EXPECT_EQ (rig.wizard->laneDestination1, drive);
    expectRigRoute (rig, 1, 1, drive, 2, 0.12f, 0.82f);

    // The first item stands for destination 0. It does not write a route to nowhere but removes
    // the lane's route and frees its number.
    rig.wizard->laneDestinationBox1.setSelectedItemIndex (0, juce::sendNotificationSync);   // Matrix only
    EXPECT_EQ (rig.wizard->laneDestination1, 0);
    EXPECT_TRUE (rig.wizard->wizardRouteRows.empty());
    EXPECT_TRUE (routeIsFree (rig, 1));
}

TEST (WizardRoutes, SyncControlsWriteTheSyncAndItsDivision)
{
    WizardRecipeRig rig;
    rig.wizard->goToStep (4);
    rig.clearCounts();

    rig.wizard->lfoSyncToggle.setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (rig.value ("lfoSync"), 1.0f);
    EXPECT_TRUE (rig.wizard->syncDivisionBox.isEnabled());

    // The id is one above the division, so id 8 stores 7 in both the parameter and the wizard.
    rig.wizard->syncDivisionBox.setSelectedId (8, juce::sendNotificationSync);   // 1/16T
    EXPECT_EQ ((int) rig.value ("lfoSyncNote"), 7);
    EXPECT_EQ (rig.wizard->syncDivision, 7);

    // Two offsets apply here: id 52 is shape 51, and as an extension shape it is written as 51 -
    // 49 = 2.
    rig.wizard->lfoShapeBox.setSelectedId (52, juce::sendNotificationSync);   // Shark Fin
    EXPECT_EQ ((int) rig.value ("lfoShapeExtension"), 2);
    EXPECT_TRUE (rig.everyWriteIsOneGesture());
}
