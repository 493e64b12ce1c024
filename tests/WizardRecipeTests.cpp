// The Sound Wizard's recipes on a real processor: the goal recipe for every source, the filter
// architecture operations, the filter families and the Source and Gain cards, each write one
// gesture and each recipe one refresh.
#include <gtest/gtest.h>

#include "support/EditorTestSupport.h"
#include "support/WizardRecipeRig.h"
#include "ui/wizard/WizardRecipes.h"
#include "ui/wizard/WizardTexts.h"

#include <cmath>

using tavo::test::WizardRecipeRig;
namespace ui = tavo::ui;

namespace
{
// Finds a model by its complete path with a plain search, independently of the wizard's own name
// lookup, so that the expected values do not come from the code under test. It returns -1 when no
// entry has that path.
int recipeModelIndex (const char* path)
{
    const auto& catalogue = getModelCatalogue();
    for (size_t i = 0; i < catalogue.size(); ++i)
        if (juce::String (catalogue[i].path) == path)
            return (int) i;
    return -1;
}

// Reads the model of a slot, 0 to 7, back from the processor's parameter. The wizard keeps its own
// copy in slotModels, which has to be checked separately.
int slotModel (WizardRecipeRig& rig, int slot)
{
    return (int) rig.value (ui::morphCornerIds[(size_t) slot]);
}
} // namespace

TEST (WizardRecipes, GoalRecipeWritesTheCutoffOfEverySourceAndGoal)
{
    constexpr int expected[5][5] { { 7344, 5304, 7888, 6800, 5984 },
                                   { 2808, 2028, 3016, 2600, 2288 },
                                   { 5616, 4056, 6032, 5200, 4576 },
                                   { 4212, 3042, 4524, 3900, 3432 },
                                   { 8856, 6396, 9512, 8200, 7216 } };
    // A single rig serves all 25 combinations, so each recipe also has to overwrite what the one
    // before it left behind.
    WizardRecipeRig rig;
    for (int source = 0; source < 5; ++source)
        for (int goal = 0; goal < 5; ++goal)
        {
            // Setting the index directly skips the source card, whose click would itself rewrite
            // the recipe once a goal has been chosen.
            rig.wizard->sourceIndex = source;
            rig.wizard->applyGoalRecipe ((unsigned int) goal);
            EXPECT_NEAR (rig.value ("cutoff"), (float) expected[source][goal], 0.5f)
                << ui::wizardSourceNameAt (source) << " / " << ui::wizardGoalNameAt (goal);
        }
}

TEST (WizardRecipes, GoalRecipeWritesEachValueAsOneGestureAndRefreshesOnce)
{
    WizardRecipeRig rig;
    // Both parameters start away from the 0 that the recipe must write, so a missing write shows
    // up as a wrong value.
    rig.host.setPlainValue ("clipEnable", 1.0f);
    rig.host.setPlainValue ("postDriveType", 5.0f);
    // Clearing after the setup keeps these two host writes out of the gesture and refresh checks.
    rig.clearCounts();

    rig.wizard->sourceIndex = 4;   // Full Mix
    rig.wizard->applyGoalRecipe (2);   // Punch & Presence

    EXPECT_EQ (rig.refreshes, 1);
    EXPECT_TRUE (rig.everyWriteIsOneGesture());
    EXPECT_EQ (rig.wizard->goalIndex, 2);

    // Some of these follow from other tables: the cutoff is the Full Mix base 8200 x 1.16 = 9512,
    // the trims are the Full Mix pair, and morphCount 1 is the choice for four filters.
    const std::pair<const char*, float> values[] {
        { "loudnessMatch", 1.0f }, { "emergencyLimiter", 1.0f }, { "clipEnable", 0.0f }, { "autoComp", 1.0f },
        { "inputTrim", -4.0f },    { "outputTrim", -1.5f },      { "morphCount", 1.0f }, { "morphEngine", 0.0f },
        { "zPlaneMorphEnable", 0.0f }, { "routingMode", 2.0f },  { "cutoff", 9512.0f },  { "resonance", 0.31f },
        { "drive", 3.2f },         { "character", 0.28f },       { "morphIntensity", 0.92f }, { "morphTimeMs", 75.0f },
        { "postDriveType", 0.0f }, { "postDriveDb", 2.8f },      { "mix", 0.94f },
    };
    // The tolerance grows with the value because parameters pass through a normalised float: about
    // 0.96 for the cutoff of 9512, but only about 0.01 for the resonance of 0.31.
    for (const auto& [id, expected] : values)
        EXPECT_NEAR (rig.value (id), expected, 0.01f + std::abs (expected) * 1.0e-4f) << id;
}

TEST (WizardRecipes, PunchAndPresenceRoutesBassInParallelAndEveryOtherSourceSplit)
{
    WizardRecipeRig rig;
    for (int source = 0; source < 5; ++source)
    {
        // Mode 3 is neither of the expected results, so each pass has to write the routing anew
        // instead of inheriting it from the previous source.
        rig.host.setPlainValue ("routingMode", 3.0f);
        rig.wizard->sourceIndex = source;
        rig.wizard->applyGoalRecipe (2);
        EXPECT_EQ ((int) rig.value ("routingMode"), source == 1 ? 0 : 2) << ui::wizardSourceNameAt (source);
    }
}

TEST (WizardRecipes, TrimsOfTheFullMixAndOfOtherSourcesFromEveryGoal)
{
    WizardRecipeRig rig;
    // Drums stand for the sources with the ordinary trims. What matters here is that no goal
    // changes the trims, which depend on the source only.
    for (int source : { 0, 4 })
        for (int goal = 0; goal < 5; ++goal)
        {
            rig.wizard->sourceIndex = source;
            rig.wizard->applyGoalRecipe ((unsigned int) goal);
            EXPECT_FLOAT_EQ (rig.value ("inputTrim"), source == 4 ? -4.0f : -3.0f);
            EXPECT_FLOAT_EQ (rig.value ("outputTrim"), source == 4 ? -1.5f : -1.0f);
        }
}

TEST (WizardRecipes, WarmAndSmoothLeavesZModeWithTwoParallelFiltersAndRetroOff)
{
    WizardRecipeRig rig;
    // The start is the opposite of the wanted result in both places that hold it, the processor's
    // parameters and the wizard's own members, so each has to be changed by the recipe.
    rig.host.setPlainValue ("morphCount", 2.0f);
    rig.host.setPlainValue ("routingMode", 2.0f);
    rig.host.setPlainValue ("ultra2Frame", 1.0f);
    rig.wizard->filterCount = 8;
    rig.wizard->zModeOn = false;

    rig.wizard->applyGoalRecipe (1);

    EXPECT_TRUE (rig.wizard->zModeOn);
    EXPECT_EQ (rig.wizard->filterCount, 2);
    // The parameter holds a choice and not a count: 0 means two filters, 1 means four and 2 means
    // eight.
    EXPECT_EQ (rig.value ("morphCount"), 0.0f);
    EXPECT_EQ (rig.value ("morphEngine"), 1.0f);
    EXPECT_EQ (rig.value ("zPlaneMorphEnable"), 1.0f);
    EXPECT_EQ (rig.value ("routingMode"), 0.0f);
    EXPECT_EQ (rig.value ("ultra2Frame"), 0.0f);
    // Smooth Mix, whose first two models Z Mode can play.
    EXPECT_EQ (slotModel (rig, 0), recipeModelIndex ("Core / EQ Filters / Low-pass / LP Gentle"));
    EXPECT_EQ (slotModel (rig, 1), recipeModelIndex ("Core / EQ Filters / Low-pass / LP Tight"));
}

TEST (WizardRecipes, EveryOtherGoalTurnsZModeOffAndTransformGrowsInTheAdvancedWizard)
{
    for (bool advanced : { false, true })
    {
        WizardRecipeRig rig (advanced);
        // Each pair is a goal and the filter count it must leave. Only goal 4 depends on the
        // wizard's mode, with eight filters in the advanced wizard and four otherwise. Goal 1 is
        // left out because it turns Z Mode on.
        const std::pair<int, int> goalsAndCounts[] { { 0, 2 }, { 2, 4 }, { 3, 4 }, { 4, advanced ? 8 : 4 } };
        for (const auto& [goal, count] : goalsAndCounts)
        {
            rig.wizard->applyGoalRecipe ((unsigned int) goal);
            EXPECT_FALSE (rig.wizard->zModeOn) << goal;
            EXPECT_EQ (rig.wizard->filterCount, count) << goal;
            EXPECT_EQ (rig.value ("morphEngine"), 0.0f) << goal;
            EXPECT_EQ ((int) rig.value ("morphCount"), ui::wizardMorphCountChoice (count)) << goal;
        }
        // Read after the loop, so this is the routing left by the last goal in the list.
        EXPECT_EQ ((int) rig.value ("routingMode"), 1);   // Transform runs its filters in series
    }
}

TEST (WizardRecipes, CleanCorePutsTheLegacyNotchInSlotThree)
{
    WizardRecipeRig rig;
    // Z Mode has to be off, because with it on a slot whose model it cannot play is replaced and
    // the family would not arrive unchanged.
    rig.wizard->zModeOn = false;
    rig.wizard->applyFilterFamily (0, true);

    const char* paths[] { "Core / EQ Filters / Low-pass / LP Smooth",
                          "Core / EQ Filters / Band-pass / Band-pass",
                          "Core / EQ Filters / High-pass / HP Smooth",
                          "Core / EQ Filters / Legacy / Notch Narrow",
                          "Analog / Character Models / Ladder / Transistor Ladder",
                          "Creative / Modulation Filters / Phaser / All-pass Chain",
                          "Creative / Modulation Filters / Formant / Formant Vowel",
                          "Core / EQ Filters / Peak / Peaking Bell" };
    // The parameter and the wizard's own copy must name the same model in all eight slots. If they
    // drifted apart, the wizard would work from models the processor is not playing.
    for (int slot = 0; slot < 8; ++slot)
    {
        EXPECT_EQ (slotModel (rig, slot), recipeModelIndex (paths[slot])) << slot;
        EXPECT_EQ (rig.wizard->slotModels[(size_t) slot], recipeModelIndex (paths[slot])) << slot;
    }
    // Both paths end in the same name, so a check of names alone could not tell the two groups
    // apart.
    EXPECT_NE (recipeModelIndex (paths[3]), recipeModelIndex ("Core / EQ Filters / Notch / Notch Narrow"));
    EXPECT_EQ (rig.refreshes, 1);
    EXPECT_TRUE (rig.everyWriteIsOneGesture());
}

TEST (WizardRecipes, CharacterSetUnderZModeKeepsACompatibleSlotOneAndReplacesAnotherWithBandPass)
{
    const auto ladder = recipeModelIndex ("Analog / Character Models / Ladder / Transistor Ladder");
    const auto bandPass = recipeModelIndex ("Core / EQ Filters / Band-pass / Band-pass");
    const auto lpTight = recipeModelIndex ("Core / EQ Filters / Low-pass / LP Tight");
    const auto comb = recipeModelIndex ("Creative / Modulation Filters / Comb / Comb Feedback");

    // Each pair is the model in slot one before and after. LP Tight can be played by Z Mode and
    // stays, while the comb cannot and gives way to the Band-pass.
    const std::pair<int, int> slotOneBeforeAndAfter[] { { lpTight, lpTight }, { comb, bandPass } };
    for (const auto& [before, after] : slotOneBeforeAndAfter)
    {
        WizardRecipeRig rig;
        rig.wizard->zModeOn = true;
        // Only the wizard's copy is set, so the decision to keep or replace the slot is shown to
        // rest on slotModels and not on the parameter.
        rig.wizard->slotModels[1] = before;
        rig.wizard->applyFilterFamily (2, true);
        EXPECT_EQ (rig.wizard->slotModels[0], ladder);
        EXPECT_EQ (rig.wizard->slotModels[1], after) << before;
    }
}

TEST (WizardRecipes, FilterCountAboveTwoTurnsZModeOffAndTwoLeavesItAlone)
{
    WizardRecipeRig rig;
    // The flag and the two engine parameters are set together, so the wizard and the processor
    // agree that Z Mode is on before the count changes.
    rig.wizard->zModeOn = true;
    rig.host.setPlainValue ("morphEngine", 1.0f);
    rig.host.setPlainValue ("zPlaneMorphEnable", 1.0f);
    rig.clearCounts();

    rig.wizard->setFilterCount (2, true);
    EXPECT_TRUE (rig.wizard->zModeOn);
    // Comparing the whole list proves that nothing else was written, neither the engine nor the Z
    // Mode switch.
    EXPECT_EQ (rig.writtenIndices(), std::vector<int> { rig.indexOf ("morphCount") });
    EXPECT_EQ (rig.refreshes, 1);

    rig.wizard->setFilterCount (8, true);
    EXPECT_FALSE (rig.wizard->zModeOn);
    EXPECT_EQ (rig.value ("morphCount"), 2.0f);
    EXPECT_EQ (rig.value ("morphEngine"), 0.0f);
    EXPECT_EQ (rig.value ("zPlaneMorphEnable"), 0.0f);
    // The counts were not cleared between the two calls, so this is one refresh for each.
    EXPECT_EQ (rig.refreshes, 2);
}

TEST (WizardRecipes, ZModeOnWithEightFiltersWritesTheCountThenTheEngineThenParallelAndRetroOff)
{
    WizardRecipeRig rig;
    // Eight filters and Z Mode cannot stand together, so turning it on must first bring the count
    // down to two. The parameters below start at values that each of the five expected writes has
    // to change.
    rig.wizard->filterCount = 8;
    rig.wizard->zModeOn = false;
    rig.host.setPlainValue ("morphCount", 2.0f);
    rig.host.setPlainValue ("routingMode", 1.0f);
    rig.host.setPlainValue ("ultra2Frame", 1.0f);
    rig.host.setPlainValue ("zPlaneMorphEnable", 0.0f);
    rig.clearCounts();

    rig.wizard->setZMode (true, true);

    const auto written = rig.writtenIndices();
    const std::vector<int> firstWrites { rig.indexOf ("morphCount"), rig.indexOf ("morphEngine"), rig.indexOf ("zPlaneMorphEnable"),
                                         rig.indexOf ("routingMode"), rig.indexOf ("ultra2Frame") };
    // This has to stop the test on failure: the next check forms begin() + 5, which would run past
    // the end of a shorter list.
    ASSERT_GE (written.size(), firstWrites.size());
    // Only the first five writes are fixed in order, so further writes after them do not fail the
    // test.
    EXPECT_EQ (std::vector<int> (written.begin(), written.begin() + 5), firstWrites);
    EXPECT_EQ (rig.wizard->filterCount, 2);
    EXPECT_TRUE (rig.wizard->zModeOn);
    EXPECT_EQ (rig.refreshes, 1);

    // Off writes the engine and the switch only.
    rig.clearCounts();
    rig.wizard->setZMode (false, true);
    EXPECT_EQ (rig.writtenIndices(), (std::vector<int> { rig.indexOf ("morphEngine"), rig.indexOf ("zPlaneMorphEnable") }));
    // Turning Z Mode off does not bring back the serial routing set before it was turned on. The
    // parallel routing written by Z Mode stays.
    EXPECT_EQ (rig.value ("routingMode"), 0.0f);
}

TEST (WizardRecipes, ASourceBeforeAnyGoalWritesNothingAndAfterAGoalRewritesTheRecipe)
{
    WizardRecipeRig rig;
    rig.wizard->goToStep (0);
    // Changing the step comes before the clearing so that its own effects are not counted with
    // those of the click.
    rig.clearCounts();

    ASSERT_EQ (rig.wizard->optionButtons.size(), 5u);
    tavo::test::click (*rig.wizard->optionButtons[1]);   // Bass
    EXPECT_EQ (rig.wizard->sourceIndex, 1);
    // With no goal chosen there is no recipe to write, so the click only stores the source and
    // refreshes the editor once.
    EXPECT_TRUE (rig.host.notifications().events.empty());
    EXPECT_EQ (rig.hookCalls, 0);
    EXPECT_EQ (rig.refreshes, 1);

    rig.wizard->goToStep (1);
    tavo::test::click (*rig.wizard->optionButtons[1]);   // Warm & Smooth
    // Bass with this goal gives 2600 x 0.78 = 2028, which shows that the source chosen earlier was
    // remembered.
    EXPECT_NEAR (rig.value ("cutoff"), 2028.0f, 0.5f);

    rig.wizard->goToStep (0);
    rig.clearCounts();
    tavo::test::click (*rig.wizard->optionButtons[4]);   // Full Mix: the whole recipe again
    // The goal is kept and only the base changes: 8200 x 0.78 = 6396. From here on a source click
    // writes parameters, unlike the first one.
    EXPECT_NEAR (rig.value ("cutoff"), 6396.0f, 0.5f);
    EXPECT_FLOAT_EQ (rig.value ("inputTrim"), -4.0f);
    EXPECT_EQ (rig.refreshes, 1);
}

TEST (WizardRecipes, GainCardsWriteBothTrimsAndTheSafetySwitchesInOneBatch)
{
    // Each row is the card's index, then the input and output trims it must write.
    const std::tuple<int, float, float> cards[] { { 0, 0.0f, 0.0f }, { 1, -3.0f, -1.0f }, { 2, 3.0f, -1.5f } };
    for (const auto& [card, input, output] : cards)
    {
        WizardRecipeRig rig;
        // The start values differ from what the cards write, so an unwritten input trim or safety
        // switch would be noticed.
        rig.host.setPlainValue ("inputTrim", 7.0f);
        rig.host.setPlainValue ("loudnessMatch", 0.0f);
        rig.host.setPlainValue ("emergencyLimiter", 0.0f);
        rig.clearCounts();

        // The action is fetched by step name and card index and run at once, so the wizard need
        // not be showing the Gain page.
        rig.wizard->makeOptionAction ("Gain", card)();

        EXPECT_FLOAT_EQ (rig.value ("inputTrim"), input);
        EXPECT_FLOAT_EQ (rig.value ("outputTrim"), output);
        EXPECT_EQ (rig.value ("loudnessMatch"), 1.0f);
        EXPECT_EQ (rig.value ("emergencyLimiter"), 1.0f);
        EXPECT_EQ (rig.refreshes, 1);
        EXPECT_TRUE (rig.everyWriteIsOneGesture());
    }
}

TEST (WizardRecipes, WithoutHooksARecipeWritesNothingButKeepsTheWizardsOwnState)
{
    WizardRecipeRig rig (true, false);
    // The rig was built without hooks, so the test installs its own refresh counter to show that
    // the refresh does not depend on them.
    rig.wizard->onEditorRefresh = [&rig] { ++rig.refreshes; };
    rig.wizard->applyGoalRecipe (4);

    EXPECT_TRUE (rig.host.notifications().events.empty());
    // The recipe still updates the wizard's members: in the advanced wizard goal 4 gives eight
    // filters, Z Mode off, the new slot models and movement profile 3, although no parameter has
    // changed.
    EXPECT_EQ (rig.wizard->filterCount, 8);
    EXPECT_FALSE (rig.wizard->zModeOn);
    EXPECT_EQ (rig.wizard->slotModels[4], recipeModelIndex ("Creative / Modulation Filters / Comb / Comb Feedback"));
    EXPECT_EQ (rig.wizard->movementProfile, 3);
    EXPECT_EQ (rig.refreshes, 1);
}
