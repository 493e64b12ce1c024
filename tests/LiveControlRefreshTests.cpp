/*
 * Checks what the editor shows after its periodic refresh, which the tests call by hand. Values go
 * into the parameters or into the meters the engine would write, one refresh carries them to the
 * controls, and the test then reads texts, properties, visibility and enabled state from the
 * components. Where elapsed time counts, a replaced clock stands still until it is advanced. A
 * change is therefore followed by a refresh before anything is checked, and the processor is
 * created before the editor that works on it.
 */
#include "core/FilterModelCatalogue.h"
#include "support/AllocationCounter.h"
#include "support/EditorTestSupport.h"
#include "support/ParameterAccess.h"
#include "support/StateReplacements.h"
#include "support/WritableMeters.h"
#include "ui/editor/EditorClock.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/readouts/LiveControlRefresh.h"
#include "ui/editor/readouts/ModelChoiceLists.h"
#include "ui/kelo/KnobModulationProperties.h"
#include "ui/kelo/performance/SlotCard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <tuple>

using I = EditorTestAccess;
using tavo::test::OfflineHost;
using tavo::test::OpenEditor;
namespace props = kelo::ui::knobprops;

namespace
{
// Shared by all tests here and not set back between them, so a test has to work with differences
// or with the current value and not with absolute times.
double testNowMs = 1000.0;
double testClock() { return testNowMs; }

// The editor's clock stands still until a test moves it.
struct TestClock
{
    TestClock() { tavo::ui::EditorClock::setSourceForTesting (testClock); }
    ~TestClock() { tavo::ui::EditorClock::setSourceForTesting (nullptr); }
    void advance (double ms) { testNowMs += ms; }
};

using tavo::test::setPlain;

// Sets up one modulation route in plain parameter values, not normalised ones. Route numbers start
// at 1 in the parameter names, and the limits are opened to the full 0 to 1 so that they do not
// shape the result.
void setLiveRoute (TAVOAudioProcessor& p, int n, int source, int destination, int mode, float amount)
{
    const auto r = juce::String (n);
    setPlain (p, "modOn" + r, 1.0f);
    setPlain (p, "modSrc" + r, (float) source);
    setPlain (p, "modDst" + r, (float) destination);
    setPlain (p, "modMode" + r, (float) mode);
    setPlain (p, "modAmount" + r, amount);
    setPlain (p, "modMin" + r, 0.0f);
    setPlain (p, "modMax" + r, 1.0f);
}

using tavo::test::meters;

constexpr double twoPi = juce::MathConstants<double>::twoPi;

// The forward distance between two phases, across a wrap if need be: from 6.2 to 0.1 it is 0.1 -
// 6.2 + 6.283 = 0.183. Whole cycles drop out, so the steps measured must stay below one turn.
double phaseStep (double before, double after)
{
    return std::fmod (after - before + twoPi, twoPi);
}
} // namespace

// The fixture, through the editor: the mix knob of the bottom row carries the ring.
TEST (LiveControlRefresh, MixKnobCarriesTheMacroRing)
{
    OfflineHost host;
    auto& p = host.processor();
    OpenEditor open (p);
    auto& editor = open.editor();
    auto& mixKnob = I::macroKnobRow (editor).getSlot (kelo::ui::MacroKnobRowComponent::mixSlot).knob;
    tavo::ui::SliderBinding binding (p.getParameterState(), "mix", mixKnob);   // as the attachment builder binds it

    setPlain (p, "mix", 0.2f);
    setPlain (p, "macro1", 0.5f);
    // Macro 1, at 0.5, moves the mix with an amount of 0.5.
    setLiveRoute (p, 1, 8, 7, 0, 0.5f);
    I::refreshLiveControlState (editor);

    // A reference to the knob's own properties, so the checks after the second refresh see the
    // entries disappear.
    const auto& q = mixKnob.getProperties();
    // The mix of 0.2 plus 0.5 x 0.5 gives 0.45. The ends are the values for the macro at 0 and at
    // 1: 0.2 and 0.2 + 0.5 = 0.7.
    EXPECT_NEAR ((double) q[props::modFinal], 0.45, 1.0e-5);
    EXPECT_NEAR ((double) q[props::modMin], 0.2, 1.0e-5);
    EXPECT_NEAR ((double) q[props::modMax], 0.7, 1.0e-5);
    // The property holds the colour as a signed int, so it is cast back to unsigned before
    // comparing.
    EXPECT_EQ ((juce::uint32) (int) q[props::modSourceArgb], 0xffffd75du);
    EXPECT_EQ ((int) q[props::modRouteCount], 1);
    EXPECT_NEAR ((double) q[props::modRouteMin (0)], 0.2, 1.0e-5);
    EXPECT_NEAR ((double) q[props::modRouteMax (0)], 0.7, 1.0e-5);
    EXPECT_NEAR ((double) q[props::modRouteAmount (0)], 0.5, 1.0e-5);

    // Knobs of other destinations carry nothing.
    EXPECT_FALSE (I::macroKnobRow (editor).getSlot (kelo::ui::MacroKnobRowComponent::cutoffSlot).knob.getProperties()
                      .contains (props::modFinal));

    // The last route switched off: the ring goes at once.
    setPlain (p, "modOn1", 0.0f);
    I::refreshLiveControlState (editor);
    EXPECT_FALSE (q.contains (props::modFinal));
    EXPECT_FALSE (q.contains (props::modRouteCount));
}

// Every row names the destination its parameter has, and every knob it names exists.
TEST (LiveControlRefresh, KnobTableMatchesTheDestinations)
{
    OpenEditor open;
    auto& editor = open.editor();
    // Remembers the knobs met so far; an insert that reports no new element means that two rows
    // point at the same knob.
    std::set<const juce::Slider*> seen;
    for (const auto& row : tavo::ui::modulatableKnobTable)
    {
        // Rows with a quick axis slot have no parameter of their own, so there is no destination
        // to look up.
        if (row.quickAxisSlot >= 0)
        {
            EXPECT_EQ (row.parameterId, nullptr);
            continue;
        }
        EXPECT_EQ (I::destinationIndexForParameter (editor, row.parameterId), row.destination) << row.parameterId;
        if (row.group == tavo::ui::KnobGroup::modulatorsPanel)
            continue;   // a slider the panel has not registered is skipped
        const auto* knob = I::findModulatableKnob (editor, row);
        ASSERT_NE (knob, nullptr) << row.parameterId;
        EXPECT_TRUE (seen.insert (knob).second) << row.parameterId << " shares a knob with an earlier row";
    }
}

// The morph follows the engine: the morph space while a route moves the axis, the knob's ring
// marker while audio runs; 180 ms after the newest block the ring falls back to the estimate.
TEST (LiveControlRefresh, MorphFollowsTheEngineWhileAudioRuns)
{
    OfflineHost host;
    auto& p = host.processor();
    OpenEditor open (p);
    auto& editor = open.editor();
    TestClock clock;
    auto& page = I::filterMorphPage (editor);
    auto& knob = page.morphAreaSliders[0];
    const auto& q = knob.getProperties();

    setPlain (p, "morph", 0.2f);
    setPlain (p, "macro1", 0.5f);
    setLiveRoute (p, 1, 8, 1, 0, 0.5f);   // Macro 1 onto Morph X: the estimate is 0.45
    // The engine's value is put far from the estimate, so the two sources can be told apart. An
    // offset other than 0 marks the axis as moved by the engine.
    meters (p).morphPosition[0] = 0.95f;
    meters (p).meanModulationOffset[0] = 0.3f;
    // The age of the audio is measured from here, so it must be taken from the same test clock.
    meters (p).lastRenderTimeMs = testNowMs;

    struct Step
    {
        double advanceMs;
        double finalValue, maxValue;
    };
    // The advances add up to ages of 0, 180 and 181 ms, so exactly 180 still counts as running.
    // The upper end widens to 0.95 while the engine value lies beyond the estimated 0.7, then
    // returns to 0.2 + 0.5 = 0.7.
    const Step steps[] { { 0.0, 0.95, 0.95 }, { 180.0, 0.95, 0.95 }, { 1.0, 0.45, 0.7 } };
    for (const auto& step : steps)
    {
        clock.advance (step.advanceMs);
        I::refreshLiveControlState (editor);
        // The ring is stored as a proportion of the knob's travel, so the plain values go through
        // the knob's own mapping first.
        EXPECT_NEAR ((double) q[props::modFinal], knob.valueToProportionOfLength (step.finalValue), 1.0e-5) << step.advanceMs;
        EXPECT_NEAR ((double) q[props::modMin], knob.valueToProportionOfLength (0.2), 1.0e-5) << step.advanceMs;
        EXPECT_NEAR ((double) q[props::modMax], knob.valueToProportionOfLength (step.maxValue), 1.0e-5) << step.advanceMs;
        // Unlike the ring, the morph space keeps the engine's value after 181 ms, because the
        // offset is still not 0.
        EXPECT_NEAR (page.morphSpace.morphX, 0.95f, 1.0e-6f) << step.advanceMs;
    }

    // An axis the engine does not move shows its parameter.
    meters (p).meanModulationOffset[0] = 0.0f;
    I::refreshLiveControlState (editor);
    EXPECT_NEAR (page.morphSpace.morphX, 0.2f, 1.0e-6f);
}

TEST (LiveControlRefresh, LfoAnimationTiming)
{
    OfflineHost host;
    auto& p = host.processor();
    OpenEditor open (p);
    auto& editor = open.editor();
    TestClock clock;

    setPlain (p, "lfoRate", 2.0f);
    setPlain (p, "lfoSync", 0.0f);
    I::refreshLiveControlState (editor);   // starts the clock where the test put it

    // No audio: the rate knob's own 2 Hz.
    auto before = I::lfoAnimationPhases (editor)[0];
    clock.advance (50.0);
    I::refreshLiveControlState (editor);
    // 50 ms at 2 Hz is 0.1 of a cycle, or about 0.628 radians.
    EXPECT_NEAR (phaseStep (before, I::lfoAnimationPhases (editor)[0]), 2.0 * twoPi * 0.05, 1.0e-6);

    // A long gap counts as 0.1 s.
    before = I::lfoAnimationPhases (editor)[0];
    clock.advance (700.0);
    I::refreshLiveControlState (editor);
    // The 0.7 s gap counts as 0.1 s and gives 0.2 of a cycle. Uncut it would be 1.4 cycles, which
    // the helper would report as 0.4, so the two remain distinguishable.
    EXPECT_NEAR (phaseStep (before, I::lfoAnimationPhases (editor)[0]), 2.0 * twoPi * 0.1, 1.0e-6);

    // "1/4" at 10 bpm plays at the 20 bpm floor: a third of a cycle per second.
    setPlain (p, "lfoSync", 1.0f);
    setPlain (p, "lfoSyncNote", 2.0f);
    meters (p).hostBpm = 10.0f;
    before = I::lfoAnimationPhases (editor)[0];
    clock.advance (60.0);
    I::refreshLiveControlState (editor);
    // The tempo is raised to 20 BPM, and 20 / 60 x 0.06 s gives 0.02 of a cycle. At the host's 10
    // BPM it would be half that.
    EXPECT_NEAR (phaseStep (before, I::lfoAnimationPhases (editor)[0]), (20.0 / 60.0) * twoPi * 0.06, 1.0e-6);
}

TEST (LiveControlRefresh, LfoRateInSync)
{
    using tavo::ui::LfoAnimationInputs;
    LfoAnimationInputs in;
    in.base = 2.0;
    in.baseNormalised = 0.5;
    in.live = 0.5;
    // A simple straight mapping keeps the numbers easy to follow: the normalised 0.5 gives 2 Hz,
    // the same as the base rate.
    in.rateOfNormalised = [] (double v) { return v * 4.0; };
    EXPECT_DOUBLE_EQ (tavo::ui::lfoAnimationRateHz (in), 2.0);

    in.syncOn = true;
    in.hostBpm = 120.0;
    in.division = 3;   // "1/8": four cycles a second at 120 bpm
    EXPECT_DOUBLE_EQ (tavo::ui::lfoAnimationRateHz (in), 4.0);
    // The distance from the base is multiplied by 9, so 2 / 9 is two divisions. From 4 Hz each one
    // doubles the rate, which gives 16 Hz.
    in.live = 0.5 + 2.0 / 9.0;   // modulation two divisions on: "1/32"
    EXPECT_DOUBLE_EQ (tavo::ui::lfoAnimationRateHz (in), 16.0);

    in.division = 10;   // the step timeline, scaled by the modulated rate and limited to 1/8..8 times
    in.stepTimelineRateHz = 0.5;
    // The modulated rate is 1.0 x 4 = 4 Hz against a base of 2 Hz, so the timeline's 0.5 Hz is
    // doubled to 1 Hz.
    in.live = 1.0;
    EXPECT_DOUBLE_EQ (tavo::ui::lfoAnimationRateHz (in), 1.0);
}

TEST (LiveControlRefresh, TwoFiltersHideAndGreyTheOtherAxes)
{
    constexpr float alphaStep = 1.0f / 255.0f; // a component keeps its alpha in eight bits
    OfflineHost host;
    auto& p = host.processor();
    OpenEditor open (p);
    auto& editor = open.editor();
    auto& page = I::filterMorphPage (editor);
    auto& row = I::morphKnobRow (editor);

    setPlain (p, "morphCount", 2.0f);
    setPlain (p, "morphY", 0.8f);
    // Aimed at the axis that disappears with fewer filters, so the row's enabled state can be
    // followed through the changes.
    setLiveRoute (p, 1, 12, 3, 2, 0.3f);   // onto Morph Z
    I::refreshLiveControlState (editor);
    EXPECT_TRUE (page.morphAreaSliders[1].isVisible());
    EXPECT_TRUE (page.morphAreaSliders[2].isVisible());
    EXPECT_EQ (page.axisLabels[0].getText(), "Morph Controls (X/Y/Z)");
    EXPECT_FALSE (I::retroButton (editor).isVisible());
    auto& matrixRow = *I::modRack (editor).matrixPanel.rows[0];
    EXPECT_TRUE (matrixRow.amountSlider.isEnabled());

    // The parameter holds a choice index, not a number of filters: 0 stands for two filters, 1 for
    // four, and 2 is the setting with all three axes.
    setPlain (p, "morphCount", 0.0f);
    I::refreshLiveControlState (editor);
    EXPECT_FALSE (page.morphAreaSliders[1].isVisible());
    EXPECT_FALSE (page.axisLabels[4].isVisible());
    EXPECT_FALSE (page.morphAreaSliders[2].isVisible());
    EXPECT_FALSE (row.slots[1].knob.isEnabled());
    EXPECT_NEAR (row.slots[1].knob.getAlpha(), 0.55f, alphaStep);
    EXPECT_NEAR (row.slots[2].knob.getAlpha(), 0.55f, alphaStep);
    // The Y parameter is still 0.8, but an axis that is not in use is shown at the centre.
    EXPECT_FLOAT_EQ (page.morphSpace.morphY, 0.5f);
    EXPECT_EQ (page.morphSpace.filterCount, 2);
    EXPECT_EQ (page.axisLabels[0].getText(), "Morph Controls (X)");
    EXPECT_TRUE (I::retroButton (editor).isVisible());
    EXPECT_TRUE (I::retroButton (editor).isEnabled());
    EXPECT_EQ (I::retroButton (editor).getButtonText(), "RETRO OFF");

    // The Morph Z route greys out, all but the box that would move it elsewhere.
    for (auto* c : std::initializer_list<juce::Component*> { &matrixRow.enableToggle, &matrixRow.sourceBox, &matrixRow.viaBox,
                                                              &matrixRow.amountSlider, &matrixRow.polaritySelector,
                                                              &matrixRow.curveSelector, &matrixRow.minSlider, &matrixRow.maxSlider })
        EXPECT_FALSE (c->isEnabled());
    EXPECT_TRUE (matrixRow.destinationBox.isEnabled());
    // Item numbers are one above the parameter value, because a combo box uses 0 for no selection.
    // Destination 3 is therefore item 4, and source 12 below is item 13.
    EXPECT_FALSE (matrixRow.destinationBox.isItemEnabled (4));
    EXPECT_EQ (matrixRow.sourceBox.getSelectedId(), 13);
    // The second row does not point at the lost axis, so greying must stop at the row that does.
    EXPECT_TRUE (I::modRack (editor).matrixPanel.rows[1]->amountSlider.isEnabled());

    // Four filters: only Z goes.
    setPlain (p, "morphCount", 1.0f);
    I::refreshLiveControlState (editor);
    EXPECT_TRUE (page.morphAreaSliders[1].isVisible());
    EXPECT_FALSE (page.morphAreaSliders[2].isVisible());
    EXPECT_FLOAT_EQ (row.slots[1].knob.getAlpha(), 1.0f);
    EXPECT_NEAR (row.slots[2].knob.getAlpha(), 0.55f, alphaStep);
    EXPECT_FALSE (I::retroButton (editor).isVisible());
    EXPECT_FALSE (I::retroButton (editor).isEnabled());
    EXPECT_FALSE (row.slots[2].knob.isEnabled());
    EXPECT_TRUE (row.slots[1].knob.isEnabled());
    EXPECT_EQ (page.axisLabels[0].getText(), "Morph Controls (X/Y)");
}

TEST (LiveControlRefresh, RetroLocksTheRouting)
{
    OfflineHost host;
    auto& p = host.processor();
    OpenEditor open (p);
    auto& editor = open.editor();
    auto& routing = I::topBar (editor).routingModeBox;

    // Both values differ from what the LED shows in retro mode, so the change to 1.00 and 0.0 ms
    // further down cannot be missed.
    setPlain (p, "morphIntensity", 1.5f);
    setPlain (p, "morphTimeMs", 100.0f);
    I::refreshLiveControlState (editor);
    EXPECT_TRUE (I::ledPanel (editor).ledText.contains ("INT 1.50  LAG 100.0ms")) << I::ledPanel (editor).ledText;

    // Retro needs this choice together with the switch on the next line. While it is active the
    // LED shows fixed figures, and the parameters set above no longer reach the text.
    setPlain (p, "morphCount", 0.0f);
    setPlain (p, "ultra2Frame", 1.0f);
    I::refreshLiveControlState (editor);
    EXPECT_TRUE (I::ledPanel (editor).ledText.contains ("INT 1.00  LAG 0.0ms")) << I::ledPanel (editor).ledText;
    EXPECT_FALSE (routing.isEnabled());
    EXPECT_EQ (routing.getTooltip(), "Forced to Parallel while Retro Mode is active in 2-filter mode.");
    EXPECT_EQ (I::retroButton (editor).getButtonText(), "RETRO ON");

    // Retro needs two filters.
    setPlain (p, "morphCount", 2.0f);
    I::refreshLiveControlState (editor);
    EXPECT_TRUE (routing.isEnabled());
    EXPECT_EQ (routing.getTooltip(), "Filter routing topology");
}

TEST (LiveControlRefresh, EngineButtonsFollowZMode)
{
    OfflineHost host;
    auto& p = host.processor();
    OpenEditor open (p);
    auto& editor = open.editor();
    auto& zButton = I::topBar (editor).zPlaneButton;

    // Goes to Z mode first and then back, so the texts and colours must be updated in both
    // directions and not just once.
    for (const auto& [engine, text, buttonArgb] : { std::tuple { 1.0f, "Z MODE ON", 0xff315c72u },
                                                     std::tuple { 0.0f, "LEGACY", 0xff1a2434u } })
    {
        setPlain (p, "morphEngine", engine);
        I::refreshLiveControlState (editor);
        // Three buttons in different places show the same state. The casts are there because the
        // list needs one common pointer type.
        for (juce::Button* b : { (juce::Button*) &zButton, (juce::Button*) &I::macroShortcutColumn (editor).engineButton,
                                 (juce::Button*) &I::gainStagePage (editor).legacyButton })
        {
            EXPECT_EQ (b->getButtonText(), text);
            EXPECT_EQ (b->findColour (juce::TextButton::buttonColourId).getARGB(), buttonArgb);
            EXPECT_TRUE (b->isEnabled());
        }
    }
    EXPECT_EQ (zButton.getTooltip(), "Toggles morph engine between Legacy and Z Mode.");
    EXPECT_FALSE (I::topBar (editor).zModeStatusLabel.isVisible());
}

// The LED may scroll its status again once a MIDI learn is five seconds old.
TEST (LiveControlRefresh, RecentMidiLearnStopsTheLedScrolling)
{
    OfflineHost host;
    auto& p = host.processor();
    OpenEditor open (p);
    auto& editor = open.editor();
    TestClock clock;
    // Chosen without a notification, so it is the refresh that has to read the box.
    I::settingsPage (editor).ledHelpLevelBox.setSelectedItemIndex (2, juce::dontSendNotification);

    const auto learnedAt = (juce::uint32) testNowMs;
    meters (p).lastLearnTimeMs = learnedAt;
    clock.advance (4900.0);
    I::refreshLiveControlState (editor);
    EXPECT_FALSE (I::ledPanel (editor).scrollStatusLine);

    // The learn is now exactly 5000 ms old, and that already counts as old enough.
    clock.advance (100.0);
    I::refreshLiveControlState (editor);
    EXPECT_TRUE (I::ledPanel (editor).scrollStatusLine);

    // Help off never scrolls.
    I::settingsPage (editor).ledHelpLevelBox.setSelectedItemIndex (0, juce::dontSendNotification);
    I::refreshLiveControlState (editor);
    EXPECT_FALSE (I::ledPanel (editor).scrollStatusLine);
}

TEST (LiveControlRefresh, SlotsFollowTheSlotCountAndTheirModels)
{
    OfflineHost host;
    auto& p = host.processor();
    OpenEditor open (p);
    auto& editor = open.editor();
    auto& strip = I::filterMorphPage (editor).slotStrip;

    setPlain (p, "morphCount", 2.0f);
    I::refreshLiveControlState (editor);
    // Entry 8 of the selections holds the selected slot, counted from 0, while entries 0 to 7 hold
    // the models. Slot 6 will not exist with four slots.
    I::setSlotModelSelection (editor, 8, 6);
    strip.setSelectedSlot (6);
    setPlain (p, "morphCount", 1.0f);
    I::refreshLiveControlState (editor);
    // The selection moves to the last slot that remains, index 3, and the strip must agree with
    // the stored value.
    EXPECT_EQ (I::slotModelSelections (editor)[8], 3);
    EXPECT_EQ (strip.getSelectedSlot(), 3);
    EXPECT_EQ (strip.getActiveSlotCount(), 4);

    // Two slots change at once: one reaches the strip per refresh.
    const auto before = I::slotModelSelections (editor);
    // Shifted by 5 and 7 so that both slots get a model they did not have; the remainder keeps the
    // numbers below 60.
    const auto first = (before[0] + 5) % 60, second = (before[1] + 7) % 60;
    setPlain (p, "model000", (float) first);
    setPlain (p, "model100", (float) second);
    I::refreshLiveControlState (editor);
    EXPECT_EQ (I::slotModelSelections (editor)[0], first);
    // The second change has to wait, so a caller that alters several slots needs as many refreshes
    // before all of them are up to date.
    EXPECT_EQ (I::slotModelSelections (editor)[1], before[1]);
    EXPECT_EQ (strip.getCard (0).currentModelId, first);
    I::refreshLiveControlState (editor);
    EXPECT_EQ (I::slotModelSelections (editor)[1], second);
    EXPECT_EQ (strip.getCard (1).currentModelId, second);
}

TEST (LiveControlRefresh, OutputReadout)
{
    // Halves are rounded away from zero, so -3.25 becomes -3.3, and a value that rounds to zero
    // loses its minus sign. As a double, 6.05 lies slightly below the half, so printing it
    // straight with one decimal would give 6.0 and not 6.1.
    const std::pair<double, const char*> cases[] {
        { -3.25, "Output -3.3 dB" }, { 3.25, "Output 3.3 dB" }, { -0.04, "Output 0.0 dB" },
        { 0.0, "Output 0.0 dB" },    { -12.0, "Output -12.0 dB" }, { 6.05, "Output 6.1 dB" },
    };
    for (const auto& [db, text] : cases)
        EXPECT_EQ (tavo::ui::outputReadoutText (db), text) << db;

    OfflineHost host;
    auto& p = host.processor();
    OpenEditor open (p);
    auto& editor = open.editor();
    setPlain (p, "outputTrim", -3.25f);
    I::refreshLiveControlState (editor);
    EXPECT_EQ (I::outputReadoutLabel (editor).getText(), "Output -3.3 dB");
}

TEST (LiveControlRefresh, ModelListsFollowTheZModeFilter)
{
    OfflineHost host;
    auto& p = host.processor();
    OpenEditor open (p);
    auto& editor = open.editor();
    auto& strip = I::filterMorphPage (editor).slotStrip;
    auto& browser = I::filterMorphPage (editor).modelBrowser;
    const auto& catalogue = getModelCatalogue();
    auto zModeOnly = [&] (const std::vector<int>& ids)
    {
        // True for an empty list as well, which is why the test first asserts that the strip has
        // choices.
        return std::all_of (ids.begin(), ids.end(), [&] (int id) { return tavo::ui::isZModeModel (catalogue[(size_t) id]); });
    };

    setPlain (p, "morphEngine", 1.0f);
    setPlain (p, "morphCount", 0.0f);
    I::refreshLiveControlState (editor);
    ASSERT_FALSE (strip.getModelChoiceIds().empty());
    EXPECT_TRUE (zModeOnly (strip.getModelChoiceIds()));
    // Shows that the filter really removed something; with a catalogue of Z-mode models alone the
    // checks around it would prove nothing.
    EXPECT_LT (strip.getModelChoiceIds().size(), catalogue.size());
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_TRUE (zModeOnly (strip.getCard (slot).modelIds)) << slot;
    EXPECT_TRUE (browser.zModeCompatibleOnly);
    EXPECT_TRUE (zModeOnly (browser.filteredModels));

    // A second call with the same filter leaves the lists alone.
    strip.setModelChoices (juce::StringArray { "only" }, std::vector<int> { 0 });
    I::refreshModelChoiceLists (editor, true, false);
    EXPECT_EQ (strip.getModelChoiceIds().size(), 1u);

    // The engine stays in Z mode, so the filter depends on the filter count as well and is lifted
    // here.
    setPlain (p, "morphCount", 2.0f);
    I::refreshLiveControlState (editor);
    EXPECT_EQ (strip.getModelChoiceIds().size(), catalogue.size());
    EXPECT_FALSE (browser.zModeCompatibleOnly);
}

TEST (LiveControlRefresh, ModelChoiceListBuilding)
{
    // Comb and phaser models are dropped by the filter. When nothing would be left, the full list
    // comes back, so the user still has something to choose from.
    const std::vector<FilterModelDescriptor> combsOnly { { "Core / Comb A", FilterFamily::comb },
                                                        { "Core / Phaser B", FilterFamily::phaser } };
    EXPECT_EQ (tavo::ui::buildModelChoiceList (combsOnly, true).ids, (std::vector<int> { 0, 1 }));

    const std::vector<FilterModelDescriptor> mixed { { "Core / Comb A", FilterFamily::comb },
                                                    { "Core / LP", FilterFamily::lowPass },
                                                    { "Core / EQ", FilterFamily::peakShelf } };
    const auto list = tavo::ui::buildModelChoiceList (mixed, true);
    // The ids are positions in the full catalogue, not in the shortened list, so the first
    // remaining model keeps id 1.
    EXPECT_EQ (list.ids, (std::vector<int> { 1, 2 }));
    EXPECT_EQ (list.names, (juce::StringArray { "Core / LP", "Core / EQ" }));
    EXPECT_EQ (tavo::ui::buildModelChoiceList (mixed, false).ids.size(), 3u);
}

TEST (LiveControlRefresh, SlotLabelNamesTheWholePath)
{
    OfflineHost host;
    auto& p = host.processor();
    OpenEditor open (p);
    auto& editor = open.editor();
    const auto& catalogue = getModelCatalogue();

    setPlain (p, "morphCount", 2.0f);
    I::refreshLiveControlState (editor);
    // Gives the slot with index 7 model 5, and the next line selects that slot. The label counts
    // from 1 and says Slot 8.
    I::setSlotModelSelection (editor, 7, 5);
    I::setSlotModelSelection (editor, 8, 7);
    I::refreshSlotStrip (editor);
    EXPECT_EQ (I::filterMorphPage (editor).settingsLabels[0].getText(), "Slot 8: " + juce::String (catalogue[5].path));

    I::setSlotModelSelection (editor, 7, 5000);   // clamped to the catalogue, the cache kept
    I::refreshSlotStrip (editor);
    EXPECT_EQ (I::filterMorphPage (editor).settingsLabels[0].getText(),
               "Slot 8: " + juce::String (catalogue.back().path));
    // Clamping happens for the text alone; the stored number stays as it was given.
    EXPECT_EQ (I::slotModelSelections (editor)[7], 5000);
}

// Watching writes nothing: opening, two seconds of refreshes on page 0 and closing leave the
// state as it was, for Init and for factory programs, and with two filters in Z mode, where the
// model lists are rebuilt with the Z-mode models only.
TEST (LiveControlRefresh, WatchingWritesNoState)
{
    // A program of -1 means that no program is loaded and the initial state is used.
    for (const auto& [program, zModeTwoFilters] : { std::pair { -1, false }, std::pair { 3, false },
                                                     std::pair { 120, false }, std::pair { -1, true } })
    {
        OfflineHost host;
        host.prepare (48000.0, 512);
        auto& p = host.processor();
        if (program >= 0)
            p.setCurrentProgram (program);
        if (zModeTwoFilters)
        {
            setPlain (p, "morphCount", 0.0f);
            setPlain (p, "morphEngine", 1.0f);
            const auto& catalogue = getModelCatalogue();
            // Picks a model that the filtered list lacks. A list that cannot show the current
            // model is where a refresh might be tempted to write another one back.
            const auto outsideZMode = std::find_if_not (catalogue.begin(), catalogue.end(), tavo::ui::isZModeModel);
            ASSERT_NE (outsideZMode, catalogue.end());
            setPlain (p, "model000", (float) std::distance (catalogue.begin(), outsideZMode));   // not in the Z-mode list
        }
        // Taken after all the setup, and the notifications are cleared next, so what counts from
        // here on comes from the editor alone.
        const auto before = host.saveState();
        host.notifications().clear();
        {
            // The inner scope closes the editor before the comparison, so writes made while
            // closing are caught too.
            OpenEditor open (p);
            TestClock clock;
            I::selectPage (open.editor(), TAVOAudioProcessorEditor::filterMorphPageIndex);
            for (int tick = 0; tick < 60; ++tick)
            {
                clock.advance (33.0);
                I::refreshLiveControlState (open.editor());
            }
        }
        EXPECT_EQ (host.saveState(), before) << "program " << program << (zModeTwoFilters ? ", two filters in Z mode" : "");
        EXPECT_TRUE (host.notifications().events.empty()) << "program " << program << (zModeTwoFilters ? ", two filters in Z mode" : "");
    }
}

// What one refresh costs with ten routes on and page 0 shown.
TEST (LiveControlRefresh, RefreshCost)
{
    OfflineHost host;
    auto& p = host.processor();
    OpenEditor open (p);
    auto& editor = open.editor();
    I::selectPage (editor, TAVOAudioProcessorEditor::filterMorphPageIndex);
    // The first refresh takes in whatever has just changed; the second, with nothing new to show,
    // is the one counted.
    auto allocationsOfOneRefresh = [&]
    {
        I::refreshLiveControlState (editor);
        ScopedAllocationCounter counter;
        I::refreshLiveControlState (editor);
        return counter.allocations();
    };
    const auto withoutRoutes = allocationsOfOneRefresh();

    const int destinations[] { 4, 5, 6, 7, 1, 2, 151, 153, 59, 42 };
    // Spreads the routes over several sources and over modes 0 to 2, so the cost is not measured
    // on one kind of route alone.
    for (int n = 1; n <= 10; ++n)
        setLiveRoute (p, n, n % 3 == 0 ? 1 : 8 + n % 4, destinations[n - 1], n % 3, 0.3f);
    // Compared with the count from before the routes, so allocations that a refresh makes anyway
    // are not held against the rings.
    EXPECT_LE (allocationsOfOneRefresh(), withoutRoutes) << "the rings must not allocate per route";

    constexpr int refreshes = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < refreshes; ++i)
        I::refreshLiveControlState (editor);
    // The average over all refreshes, so a single slow one has less effect on the result.
    const auto ms = std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count() / refreshes;
    std::printf ("one live refresh with ten routes: %.3f ms\n", ms);
    EXPECT_LT (ms, 33.0) << "a refresh must fit in one editor tick";
}

// The refresh finds its parameters once; a reloaded state or a program change after that first
// refresh must still show the new values, as an editor opened afterwards shows them, and the
// refresh that shows them writes nothing.
TEST (LiveControlRefresh, ReadsFollowAReloadedStateAndAProgramChange)
{
    const auto prepare = [] (TAVOAudioProcessor& p, float trim, float morph)
    {
        setPlain (p, "outputTrim", trim);
        setPlain (p, "morph", morph);
    };
    // Holds the two things read from the editor: a text made from one parameter and the value of a
    // slider tied to another.
    struct Shown
    {
        juce::String readout;
        double morph;
        bool operator== (const Shown& o) const { return readout == o.readout && juce::exactlyEqual (morph, o.morph); }
    };
    const auto shown = [] (TAVOAudioProcessorEditor& editor)
    {
        // The refresh comes first, so the values are those of the current state and not those of
        // the last tick.
        I::refreshLiveControlState (editor);
        return Shown { I::outputReadoutLabel (editor).getText(), I::filterMorphPage (editor).morphAreaSliders[0].getValue() };
    };

    // The saved state comes from a separate host with other values than those set below, so
    // showing stale values cannot look right by chance.
    OfflineHost saved;
    prepare (saved.processor(), -6.0f, 0.75f);
    const auto reloaded = saved.saveState();

    for (const auto& change : tavo::test::stateReplacements (reloaded))
    {
        // The values shown before the replacement, those shown after it and those of the expected
        // display are returned together, along with whether the state was left alone.
        const auto r = tavo::test::showAcrossReplacement (change, [&prepare] (OfflineHost& host) { prepare (host.processor(), 2.5f, 0.125f); },
                                                          shown);
        // If the display before the change already matched the expected one, an editor stuck on
        // the old values would pass.
        ASSERT_FALSE (r.first == r.expected) << change.name;
        EXPECT_EQ (r.after.readout, r.expected.readout) << change.name;
        EXPECT_DOUBLE_EQ (r.after.morph, r.expected.morph) << change.name;
        EXPECT_TRUE (r.stateUntouched) << change.name;
    }
}
