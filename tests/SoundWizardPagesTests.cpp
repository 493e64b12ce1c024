// The Sound Wizard's step builder: what each page shows, which cards are marked, the remembered
// selections and the one refresh per batch.
#include "tests/support/WizardTesting.h"

#include <gtest/gtest.h>

namespace
{
using namespace tavo::test;
using tavo::ui::SoundWizardComponent;
using I = EditorTestAccess;

// These tests compare what the wizard holds for a page, its sliderSpecs, options and
// selectedOptions, with what the buttons and labels show.
struct PagesTest : ::testing::Test, WizardFixture
{
    static int stepOf (const SoundWizardComponent& w, const char* name) { return w.stepNames.indexOf (name); }

    // The captions come back in slot order. An unused slot keeps its place with an empty caption,
    // so an index here is also the slot number.
    static std::vector<juce::String> sliderCaptions (const SoundWizardComponent& w)
    {
        std::vector<juce::String> captions;
        for (const auto& shown : w.sliderSpecs)
            captions.push_back (shown.label);
        return captions;
    }

    static std::vector<juce::String> cardTitles (const SoundWizardComponent& w)
    {
        std::vector<juce::String> titles;
        for (auto& button : w.optionButtons)
            titles.push_back (button->getButtonText());
        return titles;
    }
};

TEST_F (PagesTest, TheProgressLabelCountsTheStepsOfTheMode)
{
    struct Case
    {
        bool advanced;
        const char* step;
        const char* text;
    };
    // The label counts from 1 while goToStep counts from 0: Modulators at index 6 reads as step 7.
    // The total also depends on the mode, 6 or 12.
    for (const auto& c : { Case { false, "Source", "STANDARD  |  STEP 1 OF 6" }, Case { false, "Review", "STANDARD  |  STEP 6 OF 6" },
                           Case { true, "Modulators", "ADVANCED  |  STEP 7 OF 12" }, Case { true, "Output", "ADVANCED  |  STEP 11 OF 12" } })
    {
        SCOPED_TRACE (c.step);
        auto& w = startWizard (c.advanced);
        w.goToStep (stepOf (w, c.step));
        EXPECT_EQ (w.progressLabel.getText(), c.text);
        w.cancelWizard();
        wizard.reset();
    }
}

TEST_F (PagesTest, TheCurrentTabIsDrawnInTheDarkenedAccentAndTheOthersInTheirOwnColours)
{
    auto& w = startWizard (true);
    // A middle tab is chosen so that tabs on both sides of the current one are checked for the
    // plain colours.
    w.goToStep (4);
    for (size_t i = 0; i < w.stepTabs.size(); ++i)
    {
        const auto& tab = *w.stepTabs[i];
        const bool current = i == 4;
        EXPECT_EQ (tab.findColour (juce::TextButton::buttonColourId),
                   current ? juce::Colour (0xffb78cff).darker (0.52f) : juce::Colour (0xff13202a));
        EXPECT_EQ (tab.findColour (juce::TextButton::textColourOffId), juce::Colour (current ? 0xfff3f8fc : 0xffc6d2da));
    }
}

TEST_F (PagesTest, EveryPageShowsItsCardsWithTheRecommendedOneMarkedAndNoneSelectedBeforeAClick)
{
    // Both lists hold card titles. Source has no recommended card, and Architecture has two
    // because its groups each carry their own recommendation.
    struct Case
    {
        const char* step;
        std::vector<const char*> cards;
        std::vector<const char*> recommended;
    };
    const std::vector<Case> cases {
        { "Source", { "Drums", "Bass", "Vocal", "Synth / Keys", "Full Mix" }, {} },
        { "Intent", { "Clean & Tight", "Warm & Smooth", "Punch & Presence", "Animated", "Transform" }, { "Warm & Smooth" } },
        { "Gain", { "Unity Start", "Safe Headroom", "Lift Input" }, { "Safe Headroom" } },
        { "Architecture", { "2 slots", "4 slots", "8 slots", "Z Mode", "Legacy", "Parallel", "Serial", "Split" }, { "4 slots", "Legacy" } },
        { "Filters", { "Clean Core", "Smooth Mix", "Character Set" }, { "Smooth Mix" } },
        { "Morph", { "Subtle", "Balanced", "Bold" }, { "Balanced" } },
        { "Modulators", { "No New Movement", "Gentle Motion", "Rhythmic Rise", "Evolving" }, { "Gentle Motion" } },
        { "Matrix", { "Cutoff Motion", "Morph Motion", "Performance Macro" }, { "Morph Motion" } },
        { "Drive", { "Clean", "Warm", "Edgy" }, { "Warm" } },
        { "Stereo", { "Centered", "Wide", "Low Safe" }, { "Low Safe" } },
        { "Output", { "Full Wet", "Parallel Blend", "Safer Output" }, { "Full Wet" } },
        { "Review", { "Apply Safe Finish", "Apply & Close" }, { "Apply Safe Finish" } },
    };
    // One wizard walks through the whole table without a click, so a mark left over from the page
    // before would show up here.
    auto& w = startWizard (true);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.step);
        w.goToStep (stepOf (w, c.step));
        // A wrong page would make the comparisons below meaningless, so the row stops here if the
        // step is not the one asked for.
        ASSERT_EQ (w.currentStepName(), c.step);
        const auto titles = cardTitles (w);
        // The loop indexes the expected cards by the shown titles, so unequal lengths must end the
        // test first.
        ASSERT_EQ (titles.size(), c.cards.size());
        for (size_t i = 0; i < titles.size(); ++i)
        {
            EXPECT_EQ (titles[i], c.cards[i]);
            // The comparison goes through juce::String, so it matches the text and not the
            // addresses of the literals.
            const bool recommended = std::find_if (c.recommended.begin(), c.recommended.end(),
                                                   [&] (const char* r) { return titles[i] == r; })
                                  != c.recommended.end();
            EXPECT_EQ (w.optionButtons[i]->recommended, recommended) << titles[i];
            EXPECT_EQ (w.optionButtons[i]->description, w.options[i].description);
            // Architecture is left out because its cards show the state in force, so some are
            // selected without a click.
            if (juce::String (c.step) != "Architecture")
                EXPECT_FALSE (w.optionButtons[i]->selected) << titles[i];
        }
    }
}

TEST_F (PagesTest, TheSliderSlotsFollowTheFilterCount)
{
    struct Case
    {
        bool advanced;
        const char* step;
        int filters;
        std::vector<const char*> captions;
    };
    // The morph axes follow the count: 2 filters show X, 4 add Y and 8 add Z. On Filters and
    // Review the later sliders move up to close the gap, so Intensity is in slot 1 with 2 filters
    // and slot 3 with 8. The Morph page keeps fixed places instead: an axis that is not in use
    // leaves its slot empty and Character stays in slot 7.
    const std::vector<Case> cases {
        { false, "Filters", 2, { "Morph X", "Intensity", "Glide", "", "", "", "", "" } },
        { false, "Filters", 8, { "Morph X", "Morph Y", "Morph Z", "Intensity", "Glide", "", "", "" } },
        { false, "Review", 2, { "Cutoff", "Resonance", "Morph X", "Morph Intensity", "Drive", "Mix", "", "" } },
        { false, "Review", 4, { "Cutoff", "Resonance", "Morph X", "Morph Y", "Morph Intensity", "Drive", "Mix", "" } },
        { false, "Review", 8, { "Cutoff", "Resonance", "Morph X", "Morph Y", "Morph Z", "Morph Intensity", "Drive", "Mix" } },
        { true, "Morph", 4, { "Cutoff", "Resonance", "Morph Intensity", "Morph Time", "Morph X", "Morph Y", "", "Character" } },
        { true, "Morph", 2, { "Cutoff", "Resonance", "Morph Intensity", "Morph Time", "Morph X", "", "", "Character" } },
        { false, "Gain", 2, { "Input Trim", "Output Trim", "", "", "", "", "", "" } },
        { true, "Stereo", 2, { "Image Width", "Low Width", "High Width", "", "", "", "", "" } },
        { true, "Matrix", 8, { "", "", "", "", "", "", "", "" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.step) + " with " + juce::String (c.filters));
        auto& w = startWizard (c.advanced);
        // Writing the count directly skips the Architecture page, and goToStep then builds the
        // slots from it.
        w.filterCount = c.filters;
        w.goToStep (stepOf (w, c.step));
        const auto captions = sliderCaptions (w);
        // All eight slots are compared, so a slider left visible past the end of a page's set
        // fails too.
        for (size_t k = 0; k < 8; ++k)
            EXPECT_EQ (captions[k], c.captions[k]) << "slot " << k;
        w.cancelWizard();
        wizard.reset();
    }
}

TEST_F (PagesTest, TheMovementPageFillsItsSlotsFromTheLaneSources)
{
    struct Case
    {
        bool advanced;
        int laneSource1, laneSource2;
        std::vector<const char*> captions;
    };
    // The first lane's source decides slots 0 and 1: source 1 brings its rate and depth, source 58
    // the movement amount and the route's depth. The second lane fills slot 2 in advanced mode
    // alone, so in standard mode that slot stays empty whatever laneSource2 holds.
    const std::vector<Case> cases {
        { false, 1, 58, { "LFO 1 Rate", "LFO 1 Depth", "" } },
        { false, 58, 58, { "Movement Amount", "Route 1 Depth", "" } },
        { true, 1, 58, { "LFO 1 Rate", "LFO 1 Depth", "Route 2 Depth" } },
        { true, 58, 2, { "Movement Amount", "Route 1 Depth", "LFO 2 Depth" } },
    };
    for (const auto& c : cases)
    {
        auto& w = startWizard (c.advanced);
        w.laneSource1 = c.laneSource1;
        w.laneSource2 = c.laneSource2;
        // The two depths differ so that a slider reading the other lane's value is noticed.
        w.laneDepth1 = 0.2f;
        w.laneDepth2 = 0.3f;
        w.goToStep (stepOf (w, c.advanced ? "Modulators" : "Movement"));
        for (size_t k = 0; k < 3; ++k)
            EXPECT_EQ (w.sliderSpecs[k].label, c.captions[k]) << "slot " << k;
        // The depth sliders are found by parameter id and not by slot, since a route slider
        // appears only when its lane has source 58. A row without one simply checks nothing here.
        for (const auto& shown : w.sliderSpecs)
        {
            // The float literal widens to about 0.200000003, which is also what a stored float
            // depth becomes, so the two can be compared as doubles.
            if (shown.parameterId == "wizardMovementRoute1Depth")
                EXPECT_DOUBLE_EQ (shown.value, 0.2f);
            if (shown.parameterId == "wizardMovementRoute2Depth")
                EXPECT_DOUBLE_EQ (shown.value, 0.3f);
        }
        w.cancelWizard();
        wizard.reset();
    }
}

TEST_F (PagesTest, TheArchitectureCardsShowTheStateInForceAndMidSideLightsNoRoutingCard)
{
    // The array has one entry per card group, holding an index into options or -1 for no
    // selection. This page uses groups 1 to 3 for count, engine and routing, so entry 0 stays -1.
    struct Case
    {
        int filters;
        bool zMode;
        float routing;
        std::array<int, 4> selected;
    };
    auto& w = startWizard (true);
    // Routing values 0, 1 and 2 light cards 5, 6 and 7. Value 3 has no card and must leave the
    // group dark instead of keeping the previous row's Split. As an example, 4 filters without Z
    // Mode and routing 1 give cards 1, 4 and 6.
    for (const auto& c : { Case { 2, true, 0.0f, { -1, 0, 3, 5 } }, Case { 4, false, 1.0f, { -1, 1, 4, 6 } },
                           Case { 8, false, 2.0f, { -1, 2, 4, 7 } }, Case { 8, false, 3.0f, { -1, 2, 4, -1 } } })
    {
        SCOPED_TRACE (c.routing);
        w.filterCount = c.filters;
        w.zModeOn = c.zMode;
        host.setPlainValue ("routingMode", c.routing);   // as host automation does
        // From the second row on the wizard is already on this page, so going to the current step
        // must still read the state again.
        w.goToStep (stepOf (w, "Architecture"));
        EXPECT_EQ (w.selectedOptions, c.selected);
        for (size_t i = 0; i < w.optionButtons.size(); ++i)
        {
            // A card is lit exactly when its group's entry names its index, which ties the buttons
            // to selectedOptions.
            const int group = w.options[i].group;
            EXPECT_EQ (w.optionButtons[i]->selected, w.selectedOptions[(size_t) group] == (int) i) << i;
        }
    }
}

TEST_F (PagesTest, ABatchRefreshesOnceAfterItsLastWriteAndANestedOneNotAtAll)
{
    auto& w = startWizard (false);
    int refreshes = 0;
    // Replacing the callback turns each editor refresh into a count.
    w.onEditorRefresh = [&refreshes] { ++refreshes; };

    // Inside a batch a notification only marks a refresh as pending. The five here become one call
    // when the batch ends.
    w.runOptionBatch ([&w] { for (int i = 0; i < 5; ++i) w.notifyWizardChanged(); });
    EXPECT_EQ (refreshes, 1);

    refreshes = 0;
    w.runOptionBatch ([&] {
        w.notifyWizardChanged();
        w.runOptionBatch ([&] { w.notifyWizardChanged(); });
        // The inner batch has already closed at this point. Its end must not refresh, because the
        // outer batch still has writes to come.
        EXPECT_EQ (refreshes, 0);
        w.notifyWizardChanged();
    });
    EXPECT_EQ (refreshes, 1);

    refreshes = 0;
    // A batch without a notification leaves nothing pending, so its end stays silent.
    w.runOptionBatch ([] {});
    EXPECT_EQ (refreshes, 0);

    // Outside a batch each notification refreshes at once.
    w.notifyWizardChanged();
    w.notifyWizardChanged();
    EXPECT_EQ (refreshes, 2);
    // A depth left above 0 would hold back later refreshes, and a pending flag left set would make
    // the next empty batch refresh.
    EXPECT_EQ (w.batchDepth, 0);
    EXPECT_FALSE (w.pendingRefresh);
}

TEST_F (PagesTest, AClickedCardIsRememberedForItsStepAndACardOfAnotherGroupKeepsItsSelection)
{
    auto& w = startWizard (false);
    // Dropping the earlier events means that whatever is recorded below comes from the click.
    recorder().clear();
    click (*w.optionButtons[1]);   // "Bass": no goal yet, so nothing is written
    EXPECT_TRUE (w.optionButtons[1]->selected);
    EXPECT_EQ (w.sourceIndex, 1);
    EXPECT_TRUE (recorder().events.empty()) << describe (recorder().events, processor());

    // The next page also has a card at index 1, so a selection kept by index alone instead of per
    // step would light it.
    w.skipStep();
    for (auto& button : w.optionButtons)
        EXPECT_FALSE (button->selected) << button->getButtonText();
    // The intro takes up the source chosen a page earlier, in lower case.
    EXPECT_EQ (w.stepIntroLabel.getText(),
               "TAVO will build a complete starting recipe for bass. Every decision remains visible and editable in the following chapters.");
    // The page is built anew on the way back, so the mark has to come from the remembered
    // selection and not from the old button.
    w.goBack();
    for (size_t i = 0; i < w.optionButtons.size(); ++i)
        EXPECT_EQ (w.optionButtons[i]->selected, i == 1) << w.optionButtons[i]->getButtonText();
}

TEST_F (PagesTest, TheIntentIntroNamesTheStartingSourceInLowerCase)
{
    auto& w = startWizard (false);
    w.goToStep (stepOf (w, "Intent"));
    // No source was clicked here, so the text comes from the wizard's starting source.
    EXPECT_EQ (w.stepIntroLabel.getText(),
               "TAVO will build a complete starting recipe for synth / keys. Every decision remains visible and editable in the following chapters.");
}

TEST_F (PagesTest, OnTheArchitecturePageZModeAlsoSelectsTwoSlotsAndParallel)
{
    auto& w = startWizard (true);
    w.goToStep (stepOf (w, "Architecture"));
    click (*w.optionButtons[2]);   // "8 slots": Legacy
    // Choosing a count touches its own group; cards 4 and 5 are the engine and routing already in
    // force.
    EXPECT_EQ (w.selectedOptions, (std::array<int, 4> { -1, 2, 4, 5 }));
    click (*w.optionButtons[6]);   // "Serial"
    // Only the routing entry moves, from 5 to 6; the count and the engine keep theirs.
    EXPECT_EQ (w.selectedOptions, (std::array<int, 4> { -1, 2, 4, 6 }));
    // The clicks before this one moved the count to 8 and the routing to Serial, so both have to
    // change back visibly. The entries go from 2, 4, 6 to 0, 3, 5.
    click (*w.optionButtons[3]);   // "Z Mode"
    EXPECT_EQ (w.selectedOptions, (std::array<int, 4> { -1, 0, 3, 5 }));
    EXPECT_EQ (w.filterCount, 2);
    // The routing must reach the parameter too, not just the card.
    EXPECT_EQ (value ("routingMode"), 0.0f);
    for (size_t i = 0; i < w.optionButtons.size(); ++i)
        EXPECT_EQ (w.optionButtons[i]->selected, i == 0 || i == 3 || i == 5) << w.optionButtons[i]->getButtonText();
}

TEST_F (PagesTest, NavigatingWritesNothing)
{
    auto& w = startWizard (true);
    // Events from opening the wizard are dropped, so the check covers navigation alone.
    recorder().clear();
    for (int i = 0; i < w.stepNames.size(); ++i)
        w.goToStep (i);
    // The loop ends on the last page, so Back goes to the one before it and Skip Step returns,
    // which covers these two paths besides goToStep.
    w.goBack();
    w.skipStep();
    EXPECT_TRUE (recorder().events.empty()) << describe (recorder().events, processor());
}
} // namespace
