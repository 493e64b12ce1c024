// The Sound Wizard's slider slots and movement controls as the pages show them: readouts in
// their units, typed values written once through the hooks, knob looks per step, the lane
// destination lists and the LFO controls; and the texts the wizard shows from its state.
#include <gtest/gtest.h>

#include "support/EditorTestSupport.h"
#include "support/WizardRecipeRig.h"
#include "ui/kelo/ModulationNameTables.h"
#include "ui/wizard/WizardTexts.h"

using tavo::test::WizardRecipeRig;

namespace
{
// JUCE keeps a slider's text box as a Label child, found here by its type. Callers should fetch it
// anew after a page change, because the slider may replace the label when its style changes.
// Throwing lets them use the reference without a null test, and the test framework reports the
// exception as a failure.
juce::Label& textBoxOf (juce::Slider& slider)
{
    for (auto* child : slider.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return *label;
    throw std::runtime_error ("slider without a text box");
}

// Types into the slider's text box and presses return, as a user does.
void typeInto (juce::Slider& slider, const juce::String& text)
{
    auto& box = textBoxOf (slider);
    // The label has no text editor until showEditor creates one, so this must come before the
    // editor is fetched.
    box.showEditor();
    auto* editor = box.getCurrentTextEditor();
    // A fatal assertion leaves this helper only, not the test that called it.
    ASSERT_NE (editor, nullptr);
    // The text is set without a notification; the commit happens in the next line, where false
    // means that the typed text is kept rather than discarded. Only then does the slider parse it.
    editor->setText (text, false);
    box.hideEditor (false);
}

// Slots belong to the page on show, so the lookup is valid only until the next goToStep. Ask for a
// parameter that page really has: callers use the result directly as an index.
int slotOf (WizardRecipeRig& rig, const char* parameterId)
{
    for (size_t k = 0; k < rig.wizard->sliderSpecs.size(); ++k)
        if (rig.wizard->sliderSpecs[k].parameterId == parameterId)
            return (int) k;
    return -1;
}
} // namespace

TEST (WizardSliders, ReviewKnobsReadInTheirUnitsAndTypedValuesWriteOnce)
{
    WizardRecipeRig rig;
    // Both values are set before the step opens, so that the page is built from them, and before
    // the counters are cleared, so that they do not count as the wizard's writes.
    rig.host.setPlainValue ("cutoff", 999.6f);
    rig.host.setPlainValue ("resonance", 0.125f);
    rig.wizard->goToStep (5);   // Review
    rig.clearCounts();

    auto& cutoff = *rig.wizard->sliders[(size_t) slotOf (rig, "cutoff")];
    auto& resonance = *rig.wizard->sliders[(size_t) slotOf (rig, "resonance")];
    // The unit is chosen before rounding: 999.6 is below 1000 and stays in hertz although it
    // prints as 1000.
    EXPECT_EQ (cutoff.getTextFromValue (999.6), "1000 Hz");   // the knob itself steps by whole hertz
    EXPECT_EQ (cutoff.getTextFromValue (1000.0), "1.00 kHz");
    // 0.125 is 12.5 percent, and the half rounds up to 13.
    EXPECT_EQ (textBoxOf (resonance).getText(), "13%");
    EXPECT_TRUE (rig.host.notifications().events.empty());   // building the page wrote nothing

    // The rows run in order and build on each other. The 1.0e9 is no frequency but a mark for
    // "expect no write". The last two rows show why the sign matters: "1" means the full range and
    // "1%" a hundredth of it.
    const std::tuple<juce::Slider*, const char*, const char*, float> typed[] {
        { &cutoff, "cutoff", "2.5k", 2500.0f },
        { &cutoff, "cutoff", "2.5 kHz", 1.0e9f },  // the same value again: nothing to write
        { &cutoff, "cutoff", "5", 20.0f },
        { &resonance, "resonance", "1", 1.0f },    { &resonance, "resonance", "1%", 0.01f },
    };
    // Keeps the value of the latest row that wrote, so the marked row can show that 2500 still
    // stands.
    float last = 0.0f;
    for (const auto& [slider, id, text, expected] : typed)
    {
        // The counters add up, so each row starts them again to count its own typing alone.
        rig.clearCounts();
        typeInto (*slider, text);
        if (expected > 1.0e8f)
        {
            EXPECT_TRUE (rig.host.notifications().events.empty()) << text;
            EXPECT_NEAR (rig.value (id), last, 0.5f);
            continue;
        }
        // The tolerance grows with the value: 2.5 Hz at 2500, but 0.001 for a resonance of 0.01.
        EXPECT_NEAR (rig.value (id), expected, 1.0e-3f * std::max (1.0f, expected)) << text;
        EXPECT_EQ (rig.writtenIndices(), std::vector<int> { rig.indexOf (id) }) << text;
        EXPECT_TRUE (rig.everyWriteIsOneGesture()) << text;
        EXPECT_EQ (rig.refreshes, 1) << text;
        last = expected;
    }
}

TEST (WizardSliders, KnobLooksFollowTheStepAndTheParameter)
{
    WizardRecipeRig rig;

    rig.wizard->goToStep (2);   // Gain: the trims are vertical faders
    // Sliders are reused from page to page, so every reference in this test is taken after the
    // step that gives the slot its present meaning.
    auto& inputTrim = *rig.wizard->sliders[(size_t) slotOf (rig, "inputTrim")];
    EXPECT_EQ (inputTrim.getSliderStyle(), juce::Slider::LinearVertical);
    EXPECT_EQ (inputTrim.getTextBoxWidth(), 92);
    // A property that was never set reads as an empty var, which converts to false, so this holds
    // both for a missing flag and for one switched off.
    EXPECT_FALSE ((bool) inputTrim.getProperties()["useExactKnobAccent"]);
    EXPECT_EQ (inputTrim.getTextFromValue (-3.0), "-3.00 dB");

    rig.wizard->goToStep (3);   // Filters: horizontal faders with the box at the right
    // The first three slots are taken by position here, since the layout applies whatever
    // parameter they hold.
    for (int k = 0; k < 3; ++k)
    {
        auto& slider = *rig.wizard->sliders[(size_t) k];
        EXPECT_EQ (slider.getSliderStyle(), juce::Slider::LinearHorizontal) << k;
        EXPECT_EQ (slider.getTextBoxPosition(), juce::Slider::TextBoxRight) << k;
        EXPECT_EQ (slider.getTextBoxWidth(), 68) << k;
        EXPECT_EQ (slider.getTextBoxHeight(), 20) << k;
    }
    auto& intensity = *rig.wizard->sliders[(size_t) slotOf (rig, "morphIntensity")];
    EXPECT_EQ (intensity.getTextFromValue (0.92), "0.920x");

    rig.wizard->goToStep (5);   // Review: knobs
    auto& cutoff = *rig.wizard->sliders[(size_t) slotOf (rig, "cutoff")];
    EXPECT_EQ (cutoff.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (cutoff.getName(), "Cutoff");
    // Half the travel lands on 1 kHz because the knob is skewed. On a linear scale from 20 to
    // 20000 Hz it would be 10010.
    EXPECT_NEAR (cutoff.proportionOfLengthToValue (0.5), 1000.0, 0.5);
    EXPECT_TRUE ((bool) cutoff.getProperties()["useExactKnobAccent"]);
    // The colour does not fit a positive int, so both sides are cast and compared as the same
    // negative number.
    EXPECT_EQ ((int) cutoff.getProperties()["exactAccentArgb"], (int) 0xff63dfff);
    EXPECT_EQ ((int) cutoff.getProperties()["modRouteCount"], 0);
    EXPECT_FALSE ((bool) cutoff.getProperties()["modPreviewActive"]);
    EXPECT_EQ (cutoff.findColour (juce::Slider::rotarySliderOutlineColourId), juce::Colour (0xff222d36));
    EXPECT_EQ (cutoff.findColour (juce::Slider::thumbColourId), juce::Colour (0xff63dfff).brighter (0.22f));
    auto& drive = *rig.wizard->sliders[(size_t) slotOf (rig, "drive")];
    // Drive has another accent than cutoff, which shows that the colour comes from the parameter
    // and not from the page. Its label uses a lighter tone of the same accent.
    EXPECT_EQ (drive.findColour (juce::Slider::rotarySliderFillColourId), juce::Colour (0xffe1a758));
    EXPECT_EQ (rig.wizard->sliderLabels[(size_t) slotOf (rig, "drive")]->findColour (juce::Label::textColourId),
               juce::Colour (0xffe1a758).brighter (0.48f));
    auto& morph = *rig.wizard->sliders[(size_t) slotOf (rig, "morph")];
    EXPECT_EQ (morph.getTextFromValue (0.0), "Filter 1");
    EXPECT_EQ (morph.getTextFromValue (0.25), "F1 75% / F2 25%");
}

TEST (WizardSliders, ASlotReusedOnAnotherPageShowsThatPagesReadout)
{
    WizardRecipeRig rig (true);
    // All of these are zero so that the slots hold the same value on both pages. A JUCE slider set
    // to the value it already has does not renew its text, so the old page's readout would stay
    // unless the page change renews it.
    rig.host.setPlainValue ("resonance", 0.0f);
    rig.host.setPlainValue ("lfoDepth", 0.0f);
    rig.host.setPlainValue ("lfo2Depth", 0.0f);
    rig.host.setPlainValue ("morphIntensity", 0.0f);

    rig.wizard->goToStep (11);   // Review: slot 1 reads a percent, slot 2 the morph position, ...
    // Confirms the percent readout first; without it the plain "0.000" below would not prove that
    // anything changed.
    ASSERT_EQ (textBoxOf (*rig.wizard->sliders[1]).getText(), "0%");
    rig.wizard->goToStep (6);    // Modulators: the same slots hold plain depths at the same value
    ASSERT_EQ (rig.wizard->sliderSpecs[1].parameterId, "lfoDepth");
    ASSERT_EQ (rig.wizard->sliderSpecs[2].parameterId, "lfo2Depth");
    EXPECT_EQ (textBoxOf (*rig.wizard->sliders[1]).getText(), "0.000");
    EXPECT_EQ (textBoxOf (*rig.wizard->sliders[2]).getText(), "0.000");
}

TEST (WizardSliders, LaneListsFollowTheFilterCountAndRepairTheirDestinations)
{
    // Turns the destination numbers into one line of names, so that a failure shows the two lists
    // in readable form.
    const auto names = [] (const std::vector<int>& choices)
    {
        juce::StringArray list;
        for (auto d : choices)
            list.add (tavo::ui::wizardDestinationName (d));
        return list.joinIntoString (", ");
    };

    WizardRecipeRig rig (true);
    rig.wizard->filterCount = 2;
    // Looked up by name rather than by number, so the test still means Morph Y if the table is
    // reordered.
    rig.wizard->laneDestination2 = kelo::ui::modulationDestinationNames.indexOf ("Morph Y");
    rig.wizard->refreshMovementLaneControls();
    EXPECT_EQ (names (rig.wizard->laneDestinationChoices),
               "Matrix only, Cutoff, Resonance, Morph X, Drive, Character, Dry / Wet Mix, Stereo Width, Output Trim");
    // A destination the list no longer offers is replaced in the wizard's own field as well as in
    // the box, so a route made later uses what the user sees.
    EXPECT_EQ (rig.wizard->laneDestination2, 5);   // Morph Y is gone: Resonance
    EXPECT_EQ (rig.wizard->laneDestinationBox2.getText(), "Resonance");
    EXPECT_EQ (rig.wizard->laneDestinationBox1.getNumItems(), 9);
    EXPECT_TRUE (rig.wizard->laneSourceBox2.isVisible());

    rig.wizard->filterCount = 8;
    // 500 names no destination, so each lane falls back to its own default: the first to 4,
    // Cutoff, and the second to Morph Y, which is offered again with eight filters. With two
    // filters the second lane fell back to Resonance.
    rig.wizard->laneDestination1 = 500;
    rig.wizard->laneDestination2 = 500;
    rig.wizard->laneSource1 = 58;
    rig.wizard->refreshMovementLaneControls();
    EXPECT_EQ (rig.wizard->laneDestinationChoices.size(), 11u);
    EXPECT_EQ (rig.wizard->laneDestination1, 4);
    EXPECT_EQ (rig.wizard->laneDestinationBox2.getText(), "Morph Y");
    // Box ids count from 1, because JUCE keeps 0 for "nothing selected". Source 58 is therefore
    // the second item.
    EXPECT_EQ (rig.wizard->laneSourceBox1.getSelectedId(), 2);
    EXPECT_TRUE (rig.host.notifications().events.empty());

    // The standard wizard has one lane, so the second lane's boxes stay hidden.
    WizardRecipeRig standard;
    standard.wizard->refreshMovementLaneControls();
    EXPECT_TRUE (standard.wizard->laneSourceBox1.isVisible());
    EXPECT_FALSE (standard.wizard->laneSourceBox2.isVisible());
    EXPECT_FALSE (standard.wizard->laneDestinationBox2.isVisible());
}

TEST (WizardSliders, LfoControlsClampTheWizardsChoicesAndDimTheDivisionWithoutSync)
{
    WizardRecipeRig rig;
    // One choice lies above its range and one below, so both ends are tried: 12 comes down to 9
    // and -3 up to 0. The box ids are one higher, 10 and 1.
    rig.wizard->syncDivision = 12;
    rig.wizard->lfoShapeIndex = -3;
    rig.wizard->lfoSyncOn = false;
    rig.wizard->refreshLfoControls();

    EXPECT_EQ (rig.wizard->syncDivision, 9);
    EXPECT_EQ (rig.wizard->lfoShapeIndex, 0);
    EXPECT_EQ (rig.wizard->syncDivisionBox.getSelectedId(), 10);
    EXPECT_EQ (rig.wizard->lfoShapeBox.getSelectedId(), 1);
    EXPECT_FALSE (rig.wizard->syncDivisionBox.isEnabled());
    // JUCE stores a component's alpha in one byte, so 0.58 comes back slightly off.
    EXPECT_NEAR (rig.wizard->syncDivisionBox.getAlpha(), 0.58f, 0.005f);
    EXPECT_TRUE (rig.wizard->lfoShapeBox.isVisible());
    EXPECT_TRUE (rig.host.notifications().events.empty());
}

TEST (WizardTexts, ExplanationShowsThreeDetailLevels)
{
    WizardRecipeRig standard;
    standard.wizard->goToStep (2);   // Gain, at Musical
    const auto& gain = tavo::ui::wizardExplanationTexts ("Gain");
    EXPECT_EQ (standard.wizard->explanationBox.getText(), gain.base);

    // Sent synchronously, so the wizard has rebuilt its text before the next line reads it.
    standard.wizard->detailLevelBox.setSelectedId (2, juce::sendNotificationSync);   // Detailed
    EXPECT_EQ (standard.wizard->explanationBox.getText(), juce::String (gain.base) + gain.firstAddition);

    WizardRecipeRig advanced (true);
    advanced.wizard->goToStep (2);   // opens at Engineering
    // The levels are cumulative: each deeper one keeps the text before it and appends its own
    // part.
    EXPECT_EQ (advanced.wizard->explanationBox.getText(), juce::String (gain.base) + gain.firstAddition + gain.secondAddition);
}

TEST (WizardTexts, DynamicExplanationsNameTheWizardsChoices)
{
    WizardRecipeRig rig (true);
    rig.wizard->goToStep (1);   // Intent, before a goal
    EXPECT_TRUE (rig.wizard->explanationBox.getText().contains ("CURRENT CONTEXT\nSynth / Keys -> No goal selected\n\n"));

    // Choices and parameters are set before goToStep, since the page takes them into its text as
    // it opens.
    rig.host.setPlainValue ("routingMode", 3.0f);
    rig.wizard->filterCount = 4;
    rig.wizard->zModeOn = false;
    rig.wizard->goToStep (3);   // Architecture
    EXPECT_TRUE (rig.wizard->explanationBox.getText().contains ("CURRENT DESIGN\n4 filters / Legacy / Mid/Side\n\n"));

    rig.wizard->laneSource2 = 58;
    // Destination 0 is the "Matrix only" entry.
    rig.wizard->laneDestination2 = 0;
    rig.wizard->goToStep (6);   // Modulators
    EXPECT_TRUE (rig.wizard->explanationBox.getText().contains ("CURRENT ROUTING\nLFO 1 -> Cutoff\nMovement -> Matrix only\n\nWHAT TO LISTEN FOR\n"));

    // Nine routes are one more than the text lists, so the ninth must give way to the closing
    // line. The amount 0.1 reads as 10.0%.
    for (int n = 1; n <= 9; ++n)
        rig.host.setRoute (n, 1, 4, 0.1f, 0);
    rig.wizard->goToStep (7);   // Matrix
    const auto matrix = rig.wizard->explanationBox.getText();
    EXPECT_TRUE (matrix.contains ("\n  Route 8: LFO1 -> Cutoff  10.0%\n  Additional routes remain available in the Matrix page.\n\nSAFE ROUTING"));
    EXPECT_FALSE (matrix.contains ("Route 9:"));

    rig.wizard->goToStep (11);   // Review: the patch report, then the audition text
    const auto review = rig.wizard->explanationBox.getText();
    EXPECT_TRUE (review.startsWith ("PATCH REPORT\nSynth / Keys / No goal selected\n\n"));
    EXPECT_TRUE (review.contains ("Architecture: 4 filters, Legacy morph, Mid/Side routing.\n"));
    EXPECT_TRUE (review.contains ("\n\nAUDITION\nUse the host bypass"));
}

TEST (WizardTexts, StatusLineFollowsTheRecipe)
{
    WizardRecipeRig rig (true);
    rig.wizard->applyGoalRecipe (4);
    EXPECT_EQ (rig.wizard->statusLabel.getText(), "ADVANCED  |  8 FILTERS  |  LEGACY  |  LIMITER ON  |  PREVIEW");
    // A second recipe on the same wizard shows that the line is rewritten: the filter count and
    // the morph type both change.
    rig.wizard->applyGoalRecipe (1);
    EXPECT_EQ (rig.wizard->statusLabel.getText(), "ADVANCED  |  2 FILTERS  |  Z MODE  |  LIMITER ON  |  PREVIEW");
    EXPECT_EQ (rig.wizard->wizardRoutingName(), "Parallel");
    // The parameter is changed behind the wizard's back, so the name must be read from the
    // processor at the time of the call and not kept from the recipe.
    rig.host.setPlainValue ("routingMode", 3.0f);
    EXPECT_EQ (rig.wizard->wizardRoutingName(), "Mid/Side");
}
