// The Sound Wizard's option cards on a real processor: each card writes its fixed values as one
// gesture per parameter and refreshes the wizard and the editor once; "Apply & Close" ends the
// wizard once; visible sliders follow the writes without writing again.
#include <gtest/gtest.h>

#include "support/EditorTestSupport.h"
#include "support/WizardRecipeRig.h"
#include "ui/wizard/WizardRecipes.h"

#include <cmath>

using tavo::test::WizardRecipeRig;

namespace
{
// One row of the table below. The step and card are passed to makeOptionAction, and the values are
// plain parameter values rather than normalised ones. A row must name each parameter its card
// writes, once, because the length of the list is also the expected number of writes.
struct CardCase
{
    const char* step;
    int card;
    std::vector<std::pair<const char*, float>> values;
};

// Starts each parameter a card writes away from the card's value, so every write shows.
void moveAway (WizardRecipeRig& rig, const CardCase& c)
{
    for (const auto& [id, value] : c.values)
    {
        auto& parameter = tavo::test::parameterOf (rig.processor(), id);
        const auto range = parameter.getNormalisableRange();
        // Picks the end of the range farther from the target. On a range of 0 to 1, a target of
        // 0.72 is 0.72 from the start and 0.28 from the end, so the parameter starts at 0; a
        // target of 0 starts at 1. A target in the exact middle goes to the end.
        rig.host.setPlainValue (id, std::abs (value - range.start) > std::abs (value - range.end) ? range.start : range.end);
    }
    // Must come after the loop, so that the counts checked later hold the card's own writes and
    // not this setup.
    rig.clearCounts();
}
} // namespace

TEST (WizardOptions, BatchCardsWriteTheirValuesAndRefreshOnce)
{
    // Drive begins at card 1 because card 0 has a test of its own, which also checks what it
    // leaves alone. Review stops at card 0 because card 1 ends the wizard.
    const CardCase cases[] {
        { "Morph", 0, { { "resonance", 0.18f }, { "drive", 1.5f }, { "character", 0.18f }, { "autoComp", 0.0f } } },
        { "Morph", 1, { { "resonance", 0.28f }, { "drive", 3.0f }, { "character", 0.32f }, { "autoComp", 0.0f } } },
        { "Morph", 2, { { "resonance", 0.42f }, { "drive", 5.5f }, { "character", 0.48f }, { "autoComp", 1.0f } } },
        { "Stereo", 0, { { "stereoWidthEnabled", 0.0f }, { "stereoWidthAuto", 0.0f }, { "stereoImageWidth", 1.0f }, { "stereoWidthLow", 1.0f }, { "stereoWidthHigh", 1.0f } } },
        { "Stereo", 1, { { "stereoWidthEnabled", 1.0f }, { "stereoWidthAuto", 1.0f }, { "stereoImageWidth", 1.22f }, { "stereoWidthLow", 1.0f }, { "stereoWidthHigh", 1.22f } } },
        { "Stereo", 2, { { "stereoWidthEnabled", 1.0f }, { "stereoWidthAuto", 0.0f }, { "stereoImageWidth", 1.0f }, { "stereoWidthLow", 0.78f }, { "stereoWidthHigh", 1.28f } } },
        { "Drive", 1, { { "postDriveType", 0.0f }, { "postDriveDb", 3.5f }, { "autoComp", 1.0f } } },
        { "Drive", 2, { { "postDriveType", 2.0f }, { "postDriveDb", 7.0f }, { "autoComp", 1.0f } } },
        { "Output", 0, { { "mix", 1.0f }, { "outputTrim", 0.0f }, { "emergencyLimiter", 1.0f } } },
        { "Output", 1, { { "mix", 0.72f }, { "outputTrim", -0.8f }, { "emergencyLimiter", 1.0f } } },
        { "Output", 2, { { "mix", 0.86f }, { "outputTrim", -2.0f }, { "emergencyLimiter", 1.0f } } },
        { "Review", 0, { { "autoComp", 1.0f }, { "emergencyLimiter", 1.0f }, { "clipEnable", 0.0f } } },
    };
    for (const auto& c : cases)
    {
        // A fresh rig for each row, so no card passes on values that an earlier one left behind.
        WizardRecipeRig rig (true);
        moveAway (rig, c);
        // makeOptionAction only builds the action; the second pair of parentheses runs it.
        rig.wizard->makeOptionAction (c.step, c.card)();

        for (const auto& [id, value] : c.values)
            EXPECT_NEAR (rig.value (id), value, 1.0e-3f) << c.step << " " << c.card << " " << id;
        EXPECT_EQ (rig.refreshes, 1) << c.step << " " << c.card;
        // Catches a card that also writes a parameter missing from its row, which the value checks
        // above would not notice.
        EXPECT_EQ (rig.writtenIndices().size(), c.values.size()) << c.step << " " << c.card;
        EXPECT_TRUE (rig.everyWriteIsOneGesture()) << c.step << " " << c.card;
    }
}

TEST (WizardOptions, CleanDriveWritesOnlyThePostDriveLevel)
{
    WizardRecipeRig rig (true);
    // All three start away from what a Drive card writes: the other cards set type 0 or 2 and
    // autoComp 1, so a stray write to 4 or 0 would show.
    rig.host.setPlainValue ("postDriveDb", 6.0f);
    rig.host.setPlainValue ("postDriveType", 4.0f);
    rig.host.setPlainValue ("autoComp", 0.0f);
    rig.clearCounts();

    rig.wizard->makeOptionAction ("Drive", 0)();

    EXPECT_EQ (rig.writtenIndices(), std::vector<int> { rig.indexOf ("postDriveDb") });
    EXPECT_FLOAT_EQ (rig.value ("postDriveDb"), 0.0f);
    EXPECT_EQ (rig.value ("postDriveType"), 4.0f);
    EXPECT_EQ (rig.value ("autoComp"), 0.0f);
    EXPECT_EQ (rig.refreshes, 1);
}

TEST (WizardOptions, ArchitectureCardsSetCountEngineAndRouting)
{
    WizardRecipeRig rig (true);
    // These fields are set directly, without a card's action, so morphEngine is set by hand to
    // agree: 1 goes with Z Mode on and 0 with it off.
    rig.wizard->zModeOn = true;
    rig.wizard->filterCount = 2;
    rig.host.setPlainValue ("morphEngine", 1.0f);

    rig.clearCounts();
    rig.wizard->makeOptionAction ("Architecture", 5)();   // Parallel keeps Z Mode
    EXPECT_EQ (rig.value ("routingMode"), 0.0f);
    EXPECT_TRUE (rig.wizard->zModeOn);
    EXPECT_EQ (rig.value ("morphEngine"), 1.0f);
    EXPECT_EQ (rig.refreshes, 1);

    rig.clearCounts();
    rig.wizard->makeOptionAction ("Architecture", 6)();   // Serial turns Z Mode off first
    EXPECT_FALSE (rig.wizard->zModeOn);
    EXPECT_EQ (rig.value ("morphEngine"), 0.0f);
    EXPECT_EQ (rig.value ("routingMode"), 1.0f);
    // Checks the order as well as the value: the engine change comes first and routing is the last
    // write.
    EXPECT_EQ (rig.writtenIndices().back(), rig.indexOf ("routingMode"));
    EXPECT_EQ (rig.refreshes, 1);

    rig.clearCounts();
    rig.wizard->makeOptionAction ("Architecture", 7)();   // Split
    EXPECT_EQ (rig.value ("routingMode"), 2.0f);
    EXPECT_EQ (rig.refreshes, 1);

    // Pairs of card and slot count. Going 8, 4, 2 makes each count differ from the one the
    // previous card left, so a card that did nothing would fail.
    const std::pair<int, int> counts[] { { 2, 8 }, { 1, 4 }, { 0, 2 } };
    for (const auto& [card, count] : counts)
    {
        rig.clearCounts();
        rig.wizard->makeOptionAction ("Architecture", card)();
        EXPECT_EQ (rig.wizard->filterCount, count);
        EXPECT_EQ (rig.refreshes, 1);
    }

    // The loop above ends at 2, so without this the check for 2 would pass even if Z Mode left the
    // count alone.
    rig.wizard->filterCount = 8;
    rig.wizard->makeOptionAction ("Architecture", 3)();   // Z Mode brings the count back to 2
    EXPECT_TRUE (rig.wizard->zModeOn);
    EXPECT_EQ (rig.wizard->filterCount, 2);
    rig.wizard->makeOptionAction ("Architecture", 4)();   // Legacy
    EXPECT_FALSE (rig.wizard->zModeOn);

    // An unknown step or a card past the end gives an empty action, so callers must test it before
    // running it. Architecture has cards 0 to 7 and Review 0 and 1.
    EXPECT_FALSE (rig.wizard->makeOptionAction ("Architecture", 8));
    EXPECT_FALSE (rig.wizard->makeOptionAction ("Nowhere", 0));
    EXPECT_FALSE (rig.wizard->makeOptionAction ("Review", 2));
}

TEST (WizardOptions, ArchitecturePageLightsTheCardsInForce)
{
    WizardRecipeRig rig (true);
    rig.wizard->goToStep (3);
    // Guards the bare step number, so a reordered wizard fails here and not in the card checks.
    ASSERT_EQ (rig.wizard->currentStepName(), "Architecture");
    ASSERT_EQ (rig.wizard->optionButtons.size(), 8u);

    tavo::test::click (*rig.wizard->optionButtons[2]);   // 8 slots
    // The cards form three groups that light independently: 0 to 2 for the slot count, 3 and 4 for
    // the engine, 5 to 7 for routing.
    EXPECT_TRUE (rig.wizard->optionButtons[2]->selected);
    EXPECT_TRUE (rig.wizard->optionButtons[4]->selected);   // Legacy
    tavo::test::click (*rig.wizard->optionButtons[3]);   // Z Mode: back to 2 slots
    EXPECT_TRUE (rig.wizard->optionButtons[0]->selected);
    EXPECT_TRUE (rig.wizard->optionButtons[3]->selected);
    EXPECT_TRUE (rig.wizard->optionButtons[5]->selected);   // Parallel

    // A Mid/Side sound has no routing card: none lights, Split least of all.
    rig.host.setPlainValue ("routingMode", 3.0f);
    // The host changed the routing, not a card, so the page is opened again before its lights are
    // read. Cards 5 to 7 stand for routing 0 to 2; clamping 3 to 2 would wrongly light card 7.
    rig.wizard->goToStep (3);
    for (int card = 5; card < 8; ++card)
        EXPECT_FALSE (rig.wizard->optionButtons[(size_t) card]->selected) << card;
}

TEST (WizardOptions, FilterAndMovementAndMatrixCardsRunTheirRecipes)
{
    WizardRecipeRig rig (true);
    rig.wizard->zModeOn = false;
    rig.clearCounts();
    rig.wizard->makeOptionAction ("Filters", 2)();
    // The expected model is looked up by name, so the test does not hard-code its catalogue index.
    EXPECT_EQ (rig.wizard->slotModels[4], tavo::ui::findModelByName (getModelCatalogue(), "Comb Feedback", 4));
    EXPECT_EQ (rig.refreshes, 1);

    rig.clearCounts();
    rig.wizard->makeOptionAction ("Modulators", 2)();
    EXPECT_EQ (rig.wizard->movementProfile, 2);
    EXPECT_EQ (rig.refreshes, 1);

    rig.clearCounts();
    rig.wizard->makeOptionAction ("Matrix", 2)();
    EXPECT_EQ ((int) rig.value ("modSrc1"), 8);
    EXPECT_EQ (rig.refreshes, 1);
    EXPECT_EQ (rig.routeChanges, 1);
}

TEST (WizardOptions, ApplyAndCloseAppliesOnce)
{
    WizardRecipeRig rig;
    // The default rig is the standard wizard, whose last step is index 5.
    rig.wizard->goToStep (5);
    ASSERT_EQ (rig.wizard->optionButtons.size(), 2u);
    tavo::test::click (*rig.wizard->optionButtons[1]);   // Apply & Close
    EXPECT_TRUE (rig.wizard->finished);
    EXPECT_EQ (rig.applies, 1);

    // Tries both ways of finishing again after the wizard has ended; neither may raise the count
    // above 1.
    tavo::test::click (*rig.wizard->optionButtons[1]);
    tavo::test::click (rig.wizard->nextButton);   // reads "Apply" on the last step
    EXPECT_EQ (rig.applies, 1);
}

TEST (WizardOptions, FloatWritesMoveTheirSliderWithoutWritingTwice)
{
    WizardRecipeRig rig;
    rig.wizard->goToStep (5);   // Review: Cutoff in slot 0
    ASSERT_EQ (rig.wizard->sliderSpecs[0].parameterId, "cutoff");
    rig.clearCounts();

    rig.wizard->setWizardFloat ("cutoff", 3000.0f);

    EXPECT_DOUBLE_EQ (rig.wizard->sliders[0]->getValue(), 3000.0);
    EXPECT_DOUBLE_EQ (rig.wizard->sliderSpecs[0].value, 3000.0);
    // Moving the slider could report a change and start a second write. One hook call, one written
    // index and one refresh show that it does not.
    EXPECT_EQ (rig.floatHookCalls, 1);
    EXPECT_EQ (rig.writtenIndices(), std::vector<int> { rig.indexOf ("cutoff") });
    EXPECT_EQ (rig.refreshes, 1);
}

TEST (WizardOptions, WithoutHooksEveryCardStillRefreshesAndWritesNothing)
{
    // Each number is how many cards to run, counted from 0. Review runs only its first, leaving
    // out Apply & Close.
    const std::pair<const char*, int> steps[] { { "Source", 5 }, { "Intent", 5 }, { "Gain", 3 }, { "Architecture", 8 },
                                                { "Filters", 3 }, { "Morph", 3 }, { "Modulators", 4 }, { "Matrix", 3 },
                                                { "Stereo", 3 }, { "Drive", 3 }, { "Output", 3 }, { "Review", 1 } };
    WizardRecipeRig rig (true, false);
    int refreshes = 0;
    rig.wizard->onEditorRefresh = [&refreshes] { ++refreshes; };
    for (const auto& [step, cards] : steps)
        for (int card = 0; card < cards; ++card)
        {
            // One wizard serves all the cards, so the count restarts before each action.
            refreshes = 0;
            auto action = rig.wizard->makeOptionAction (step, card);
            ASSERT_TRUE (action) << step << " " << card;
            action();
            EXPECT_EQ (refreshes, 1) << step << " " << card;
        }
    // Checked once after all 44 cards, so a single parameter event from any of them fails the
    // test.
    EXPECT_TRUE (rig.host.notifications().events.empty());
}
