// The modulators panel's cards and the MATRIX page's route rows over a real processor: each
// control moves its parameter as a user works it and follows the host without writing back.
#include "support/BindingTesting.h"
#include "support/EditorTestSupport.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/attachments/LfoRateBinding.h"
#include "ui/kelo/modulators/cards/CardFamilies.h"

#include <gtest/gtest.h>

using I = EditorTestAccess;
using tavo::test::OfflineHost;
using tavo::test::OpenEditor;
using tavo::test::Counts;
using tavo::test::describe;
using tavo::test::dragUp;
using tavo::test::eventsOf;
using tavo::test::mouseAt;
using tavo::test::parameterOf;
using tavo::test::plain;
using tavo::test::shownValue;
using Event = tavo::test::HostNotificationRecorder::Event;
using Editor = TAVOAudioProcessorEditor;
using Panel = kelo::ui::ModulatorsPanel;

namespace
{
Panel& panelOf (Editor& e) { return I::modulatorsPanel (e); }
// Rows count from 0 and parameter numbers from 1, so modAmount17 belongs to row 16.
kelo::ui::MatrixPanel::RowComponent& panelRouteRow (Editor& e, int index) { return *I::matrixPanel (e).rows[index]; }

// Pairs a parameter with a way to reach its control. The control is found through a function, not
// stored as a reference, because the table is built once while each test opens an editor of its
// own; the lambdas capture nothing, which lets them convert to plain function pointers.
struct ModulatorControlCase
{
    const char* parameterId;
    juce::Component& (*control) (Editor&);
};

// A few controls of every card family and of the route rows, first and last of the numbered ones.
const ModulatorControlCase modulatorControlCases[] {
    { "env1Attack", [] (Editor& e) -> juce::Component& { return panelOf (e).envelopeControls[0].attack; } },
    { "env3Release", [] (Editor& e) -> juce::Component& { return panelOf (e).envelopeControls[2].release; } },
    { "env2TriggerMode", [] (Editor& e) -> juce::Component& { return panelOf (e).envelopeControls[1].triggerMode; } },
    { "lfoDepth", [] (Editor& e) -> juce::Component& { return panelOf (e).lfoControls[0].depth; } },
    { "lfo3Start", [] (Editor& e) -> juce::Component& { return panelOf (e).lfoControls[2].start; } },
    { "lfo2Invert", [] (Editor& e) -> juce::Component& { return panelOf (e).lfoControls[1].invertButton; } },
    { "lfoDelayTriggerSync", [] (Editor& e) -> juce::Component& { return panelOf (e).lfoControls[0].delayTriggerSync; } },
    { "movementSmoothingMs", [] (Editor& e) -> juce::Component& { return panelOf (e).movementSmoothing; } },
    { "movementPolarity", [] (Editor& e) -> juce::Component& { return panelOf (e).movementPolarity; } },
    { "movementInvert", [] (Editor& e) -> juce::Component& { return panelOf (e).movementInvert; } },
    { "lfoKeyTrackMode", [] (Editor& e) -> juce::Component& { return panelOf (e).lfoKeyTrackMode; } },
    { "lfoManualKey", [] (Editor& e) -> juce::Component& { return panelOf (e).lfoManualKey; } },
    { "lfo2CenterKey", [] (Editor& e) -> juce::Component& { return panelOf (e).lfoKeyTrack[1].centerKey; } },
    { "stepSeqStep9", [] (Editor& e) -> juce::Component& { return panelOf (e).stepSliders[8]; } },
    { "stepSeqStep128", [] (Editor& e) -> juce::Component& { return panelOf (e).stepSliders[127]; } },
    { "automationSnap", [] (Editor& e) -> juce::Component& { return panelOf (e).automationSnap; } },
    { "automationPoint100", [] (Editor& e) -> juce::Component& { return panelOf (e).automationSliders[99]; } },
    { "automationPoint256", [] (Editor& e) -> juce::Component& { return panelOf (e).automationSliders[255]; } },
    { "sidechainPeak", [] (Editor& e) -> juce::Component& { return panelOf (e).followerPeak; } },
    { "sidechainLP", [] (Editor& e) -> juce::Component& { return panelOf (e).followerLowPass; } },
    { "envTriggerSource", [] (Editor& e) -> juce::Component& { return panelOf (e).envTriggerSource; } },
    { "macro2", [] (Editor& e) -> juce::Component& { return panelOf (e).macroSliders[1]; } },
    { "macro4Max", [] (Editor& e) -> juce::Component& { return panelOf (e).macroMax[3]; } },
    { "midiLearnEnable", [] (Editor& e) -> juce::Component& { return panelOf (e).midiLearnEnable; } },
    { "midiLearnMacro3CC", [] (Editor& e) -> juce::Component& { return panelOf (e).midiLearnCC[2]; } },
    { "sceneMorphCurve", [] (Editor& e) -> juce::Component& { return panelOf (e).sceneMorphCurve; } },
    { "sceneBDrive", [] (Editor& e) -> juce::Component& { return panelOf (e).sceneSliders[1][5]; } },
    { "sceneCCharacter", [] (Editor& e) -> juce::Component& { return panelOf (e).sceneSliders[2][9]; } },
    { "sceneLockDrive", [] (Editor& e) -> juce::Component& { return panelOf (e).sceneLocks[5]; } },
    { "modBus3Lag", [] (Editor& e) -> juce::Component& { return panelOf (e).busLag[2]; } },
    { "modProcType2", [] (Editor& e) -> juce::Component& { return panelOf (e).processorControls[1].type; } },
    { "modProcParam4", [] (Editor& e) -> juce::Component& { return panelOf (e).processorControls[3].param; } },
    { "modTriggerCondition1", [] (Editor& e) -> juce::Component& { return panelOf (e).triggerControls[0].condition; } },
    { "modTriggerHoldMs8", [] (Editor& e) -> juce::Component& { return panelOf (e).triggerControls[7].hold; } },
    { "modTriggerInvert8", [] (Editor& e) -> juce::Component& { return panelOf (e).triggerControls[7].invert; } },
    { "modOn1", [] (Editor& e) -> juce::Component& { return panelRouteRow (e, 0).enableToggle; } },
    { "modAmount17", [] (Editor& e) -> juce::Component& { return panelRouteRow (e, 16).amountSlider; } },
    { "modMode9", [] (Editor& e) -> juce::Component& { return panelRouteRow (e, 8).polaritySelector; } },
    { "modSlew30", [] (Editor& e) -> juce::Component& { return panelRouteRow (e, 29).slewSlider; } },
    { "modCurve48", [] (Editor& e) -> juce::Component& { return panelRouteRow (e, 47).curveSelector; } },
    { "modMin2", [] (Editor& e) -> juce::Component& { return panelRouteRow (e, 1).minSlider; } },
    { "modMax2", [] (Editor& e) -> juce::Component& { return panelRouteRow (e, 1).maxSlider; } },
    { "modCurveParam48", [] (Editor& e) -> juce::Component& { return panelRouteRow (e, 47).curveAmountSlider; } },
};


// Exactly one gesture on the parameter, and nothing on any other.
void expectOneGestureOn (const tavo::test::HostNotificationRecorder& recorder, TAVOAudioProcessor& p, const juce::String& id)
{
    // The recorder's events are split by parameter index: begins, ends and values belong to this
    // parameter, and others gathers what was sent for different ones. Callers clear the recorder
    // just before the action, or earlier events would be counted too.
    const auto counts = eventsOf (recorder, parameterOf (p, id).getParameterIndex());
    EXPECT_EQ (counts.begins, 1) << describe (recorder.events, p);
    EXPECT_EQ (counts.ends, 1) << describe (recorder.events, p);
    // A drag may pass through several values within its one gesture, so only a lower bound holds
    // here.
    EXPECT_GE (counts.values, 1);
    EXPECT_EQ (counts.others, 0) << describe (recorder.events, p);
}

// The text a slider's own text box shows.
juce::String boxText (juce::Slider& s)
{
    // A juce::Slider keeps its text box as a child Label, so the text is read from there. This
    // gives what is drawn, where getTextFromValue would only give what the slider could draw.
    for (auto* child : s.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label->getText();
    // A slider without a text box gives an empty string.
    return {};
}

// A prepared processor with its parameters at the layout's defaults. Tests declare it before their
// OpenEditor, so the editor is destroyed first and never outlives the processor it is bound to.
// Values set between the two declarations are already there when the editor opens.
struct Host
{
    Host()
    {
        host.prepare (48000.0, 512);
        tavo::test::resetToLayoutDefaults (host.processor());
    }
    OfflineHost host;
    // Refers into host, so it must stay declared after it: members are initialised in the order of
    // declaration.
    TAVOAudioProcessor& p = host.processor();
};
} // namespace

TEST (ModulatorBindings, TheBuilderBindsEveryControlOnceInTableOrder)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& panel = panelOf (editor);

    // These totals cover the whole editor, not the modulators panel alone: 99 slider bindings come
    // before the first card's. Adding or removing a bound control anywhere in the editor changes
    // them, and one added before the cards moves the index 99 below as well.
    EXPECT_EQ (I::sliderBindings (editor).size(), 868u);
    EXPECT_EQ (I::comboBindings (editor).size(), 180u);
    EXPECT_EQ (I::buttonBindings (editor).size(), 107u);
    EXPECT_EQ (I::attachmentLookupMisses (editor), 0);   // so no numbered LFO 1 identifier was looked up

    // The first of the cards' block, LFO 1 without a number, and the last route row's controls.
    EXPECT_EQ (&I::sliderBindings (editor)[99]->getSlider(), &panel.envelopeControls[0].attack);
    // Twelve slider bindings, those from index 99 to 110, come before LFO 1's depth at 111.
    EXPECT_EQ (&I::sliderBindings (editor)[99 + 12]->getSlider(), &panel.lfoControls[0].depth);
    EXPECT_EQ (panel.findSlider ("lfoDepth"), &panel.lfoControls[0].depth);
    // Route rows are bound after the cards, so row 48's last control of each kind closes its list.
    // Anything bound later would break these three checks.
    EXPECT_EQ (&I::sliderBindings (editor).back()->getSlider(), &panelRouteRow (editor, 47).curveAmountSlider);
    EXPECT_EQ (&I::comboBindings (editor).back()->getComboBox(), &panelRouteRow (editor, 47).curveSelector);
    EXPECT_EQ (&I::buttonBindings (editor).back()->getButton(), &panelRouteRow (editor, 47).enableToggle);

    // The shape, sync-note and rate controls have no plain binding.
    for (size_t l = 0; l < 3; ++l)
    {
        // The shape menu writes two parameters, the shape and its extension, and the rate knob
        // edits either the rate or the sync note. A plain binding ties one control to one
        // parameter, and beside the special handling it would write a second time.
        EXPECT_FALSE (I::bindsControl (editor, panel.lfoControls[l].shape));
        EXPECT_FALSE (I::bindsControl (editor, panel.lfoControls[l].syncNote));
        EXPECT_FALSE (I::bindsControl (editor, panel.lfoControls[l].rate));
    }

    // The rack's own matrix panel gets nothing.
    for (auto* row : I::modRack (editor).matrixPanel.rows)
        for (juce::Component* c : { (juce::Component*) &row->enableToggle, (juce::Component*) &row->amountSlider,
                                    (juce::Component*) &row->polaritySelector, (juce::Component*) &row->slewSlider,
                                    (juce::Component*) &row->curveSelector, (juce::Component*) &row->minSlider,
                                    (juce::Component*) &row->maxSlider, (juce::Component*) &row->curveAmountSlider })
            EXPECT_FALSE (I::bindsControl (editor, *c)) << row->routeIndex;
}

// A drag is one gesture on the control's own parameter; a click or a pick is one complete gesture.
TEST (ModulatorBindings, WorkingAControlWritesItsParameterInOneGesture)
{
    Host h;
    OpenEditor open (h.p);
    auto& editor = open.editor();
    auto& recorder = h.host.notifications();

    for (const auto& c : modulatorControlCases)
    {
        auto& parameter = parameterOf (h.p, c.parameterId);
        auto& control = c.control (editor);
        SCOPED_TRACE (c.parameterId);
        // Starting from the bottom leaves room to rise: dragging up, switching on and picking the
        // last item each have to increase the value. A parameter already at its top would fail the
        // check although its control worked.
        h.host.setParameter (c.parameterId, 0.0f);
        const auto before = parameter.getValue();
        // Cleared after the reset, so that only the user's action is counted.
        recorder.clear();

        if (auto* slider = dynamic_cast<juce::Slider*> (&control))
        {
            dragUp (*slider);
        }
        else if (auto* button = dynamic_cast<juce::Button*> (&control))
        {
            // triggerClick posts the click as a message instead of running it at once, so messages
            // are pumped until the first event arrives, for at most two seconds.
            button->triggerClick();
            tavo::test::pumpUntil ([&] { return ! recorder.events.empty(); }, 2000);
        }
        else
        {
            // The cast is to a reference, so a table entry that is neither slider, button nor
            // combo box throws and fails the test instead of being passed over.
            auto& box = dynamic_cast<juce::ComboBox&> (control);
            // The last item is chosen by its id, since ids need not equal positions. Synchronous
            // notification lets the parameter change before the checks below read it.
            box.setSelectedId (box.getItemId (box.getNumItems() - 1), juce::sendNotificationSync);
        }

        EXPECT_GT (parameter.getValue(), before);
        // Both sides are on the parameter's 0 to 1 scale, whatever units the control shows.
        EXPECT_FLOAT_EQ (shownValue (control, parameter), parameter.getValue());
        expectOneGestureOn (recorder, h.p, c.parameterId);
    }
}

// Automation, a program or undo moves the control and nothing is written back; the rack's own
// matrix panel does not follow.
TEST (ModulatorBindings, HostWritesMoveTheControlsAndSendNothingBack)
{
    Host h;
    OpenEditor open (h.p);
    auto& editor = open.editor();
    auto& recorder = h.host.notifications();
    // Row 16 has the same route as modAmount17, which the table below moves, so a rack row that
    // was bound by mistake would move with it.
    auto& rackAmount = I::modRack (editor).matrixPanel.rows[16]->amountSlider;
    const auto rackAmountBefore = rackAmount.getValue();

    for (const auto& c : modulatorControlCases)
    {
        auto& parameter = parameterOf (h.p, c.parameterId);
        SCOPED_TRACE (c.parameterId);
        // Both ends are visited before a value between them, so each write is a real change. A
        // stepped parameter may round 0.75, which is why the control is compared with the value
        // the parameter reads back and not with the target.
        for (const float target : { 1.0f, 0.0f, 0.75f })
        {
            recorder.clear();
            h.host.setParameter (c.parameterId, target);
            EXPECT_NEAR (shownValue (c.control (editor), parameter), parameter.getValue(), 1.0e-6f);
            const auto counts = eventsOf (recorder, parameter.getParameterIndex());
            // The parameter's own value events are left out of the sum. A gesture on it, or any
            // event on another parameter, would mean that a control had answered the host's write
            // with one of its own.
            EXPECT_EQ (counts.begins + counts.ends + counts.others, 0) << describe (recorder.events, h.p);
        }
    }
    EXPECT_EQ (rackAmount.getValue(), rackAmountBefore);

    // Every knob of a macro follows it.
    h.host.setPlainValue ("macro2", 0.8f);
    // Macro 2 has index 1 in all three places: the modulators panel, the macros page and the
    // shortcut column.
    for (auto* knob : { &panelOf (editor).macroSliders[1], &I::macrosPage (editor).macroKnobs[1],
                        &I::macroShortcutColumn (editor).macroSlots[1].knob })
        EXPECT_FLOAT_EQ ((float) knob->getValue(), 0.8f);
}

// A synced LFO's knob picks a division and ignores its rate; a free one edits the rate only.
TEST (ModulatorBindings, TheRateKnobsFollowTheLfosSyncAtOpening)
{
    Host h;
    // Set before the editor opens, because the test is about which parameter the knob is bound to
    // at opening. LFO 2 is index 1 in the panel's arrays.
    h.host.setPlainValue ("lfo2Sync", 1.0f);
    h.host.setPlainValue ("lfo2SyncNote", 3.0f);
    OpenEditor open (h.p);
    auto& editor = open.editor();
    auto& recorder = h.host.notifications();
    auto& synced = panelOf (editor).lfoControls[1].rate;
    auto& free = panelOf (editor).lfoControls[0].rate;

    // No slider is bound to the rate while the LFO is synced; the knob stands for the sync note
    // instead.
    EXPECT_EQ (I::lfoRateBoundSlider (editor, 1), nullptr);
    // The knob runs over the ten divisions 0 to 9 in whole steps, so its value is the stored sync
    // note itself: 3 is shown as 1/8.
    EXPECT_EQ (synced.getMinimum(), 0.0);
    EXPECT_EQ (synced.getMaximum(), 9.0);
    EXPECT_EQ (synced.getInterval(), 1.0);
    EXPECT_EQ (synced.getValue(), 3.0);
    EXPECT_EQ (synced.getTextFromValue (synced.getValue()), "1/8");

    // Each division the knob is turned to is one complete write of the sync note.
    recorder.clear();
    // A value set outside a drag has no mouse gesture around it, so the begin and end seen here
    // come with the write itself.
    synced.setValue (5.0, juce::sendNotificationSync);
    EXPECT_EQ (plain (h.p, "lfo2SyncNote"), 5.0f);
    expectOneGestureOn (recorder, h.p, "lfo2SyncNote");
    recorder.clear();
    dragUp (synced);
    EXPECT_GT (plain (h.p, "lfo2SyncNote"), 5.0f);
    EXPECT_EQ (plain (h.p, "lfo2SyncNote"), (float) synced.getValue());
    const auto counts = eventsOf (recorder, parameterOf (h.p, "lfo2SyncNote").getParameterIndex());
    // A drag can cross several divisions, each a complete write of its own. The number of gestures
    // therefore depends on the distance dragged, and the test asks only that each begin has its
    // end.
    EXPECT_EQ (counts.begins, counts.ends);
    EXPECT_EQ (counts.others, 0) << describe (recorder.events, h.p);

    const auto division = synced.getValue();
    h.host.setParameter ("lfo2Rate", 0.9f);
    // The knob must not take over the rate's value while it stands for a division, or a host
    // automating the rate would move the shown division.
    EXPECT_EQ (synced.getValue(), division);

    EXPECT_EQ (I::lfoRateBoundSlider (editor, 0), &free);
    const auto note = plain (h.p, "lfoSyncNote");
    // At the bottom of its range, so that the upward drag has room to raise it.
    h.host.setParameter ("lfoRate", 0.0f);
    recorder.clear();
    dragUp (free);
    EXPECT_GT (parameterOf (h.p, "lfoRate").getValue(), 0.0f);
    EXPECT_EQ (plain (h.p, "lfoSyncNote"), note);
    expectOneGestureOn (recorder, h.p, "lfoRate");
    // The knob's text is the head of the full rate readout with the slider's own suffix behind it.
    // The readout function counts LFOs from 1, while lfoRateBoundSlider counts them from 0.
    EXPECT_EQ (free.getTextFromValue (free.getValue()),
               tavo::ui::rateReadoutHead (I::formatLfoRateReadout (editor, 1)) + free.getTextValueSuffix());
}

TEST (ModulatorBindings, RebindingARateKnobSwitchesBetweenRateAndDivision)
{
    Host h;
    // One past the last division the knob can show, which is 9.
    h.host.setPlainValue ("lfo3SyncNote", 10.0f);   // SPECIAL
    OpenEditor open (h.p);
    auto& editor = open.editor();
    auto& knob = panelOf (editor).lfoControls[2].rate;
    auto& rate = parameterOf (h.p, "lfo3Rate");

    I::bindLfoRateKnob (editor, 7, true);   // above 3 is LFO 3
    EXPECT_EQ (I::lfoRateBoundSlider (editor, 2), nullptr);
    // The stored 10 is beyond the knob's range, so the knob rests at its upper end, 9. Its
    // position alone can't tell this note from an ordinary 9; the text has to.
    EXPECT_EQ (knob.getValue(), 9.0);
    // The text depends on the stored note as well as on the value passed in. With 10 stored even 4
    // reads Legacy, and once 4 is stored below, the same call gives 1/16.
    EXPECT_EQ (knob.getTextFromValue (4.0), "Legacy");

    h.host.setPlainValue ("lfo3SyncNote", 4.0f);
    EXPECT_EQ (knob.getTextFromValue (4.0), "1/16");

    // Binding the knob again as free ends its hold on the sync note and ties it to lfo3Rate. It
    // has to take the rate's present value at once, without waiting for the next host write.
    I::bindLfoRateKnob (editor, 3, false);
    EXPECT_EQ (I::lfoRateBoundSlider (editor, 2), &knob);
    // The knob now holds the rate in its own units, so it is converted to the 0 to 1 scale before
    // comparing.
    EXPECT_FLOAT_EQ (rate.convertTo0to1 ((float) knob.getValue()), rate.getValue());
    h.host.setParameter ("lfo3Rate", 0.25f);
    EXPECT_NEAR (rate.convertTo0to1 ((float) knob.getValue()), 0.25f, 1.0e-4f);
}

TEST (ModulatorBindings, AShapeChoiceWritesTheShapeParametersOnce)
{
    Host h;
    OpenEditor open (h.p);
    auto& recorder = h.host.notifications();
    auto& menu = panelOf (open.editor()).lfoControls[2].shape;

    recorder.clear();
    // Item ids start at 1, since 0 means no selection in a juce::ComboBox, and shape values start
    // at 0: id 7 stores shape 6.
    menu.setSelectedId (7, juce::sendNotificationSync);
    EXPECT_EQ (plain (h.p, "lfo3Shape"), 6.0f);
    EXPECT_EQ (plain (h.p, "lfo3ShapeExtension"), 0.0f);
    // Only gestures on the shape itself are counted. The choice may write the extension parameter
    // too, so events on other parameters are not held to zero here.
    EXPECT_EQ (eventsOf (recorder, parameterOf (h.p, "lfo3Shape").getParameterIndex()).begins, 1) << describe (recorder.events, h.p);
}

TEST (ModulatorBindings, TheSequencersSecondBarAndThePointKnobsAreTheirNumberedParameters)
{
    Host h;
    h.host.setPlainValue ("stepSeqBars", 1.0f);   // two bars
    // At the bottom before the editor opens, so that the upward drag further down must raise it.
    h.host.setPlainValue ("stepSeqStep17", 0.0f);
    OpenEditor open (h.p);
    auto& editor = open.editor();
    auto& panel = panelOf (editor);
    // The step sliders are told apart by visibility below, so the page has to be selected and the
    // card revealed first, with time for the messages this posts.
    I::selectPage (editor, Editor::modulatorsPageIndex);
    panel.revealCard (kelo::ui::families::stepSequencerCard);
    tavo::test::pumpMessages (100);
    ASSERT_TRUE (panel.stepNextButton.isEnabled());
    panel.stepNextButton.triggerClick();
    // Pages count from 0, so 1 is the second bar. The click arrives as a message, hence the wait.
    tavo::test::pumpUntil ([&] { return panel.stepPage == 1; }, 2000);
    tavo::test::pumpMessages (100);

    // Sliders are searched in step order, so the first visible one is the first step of the shown
    // page. With sixteen steps to a page that is index 16, step 17, and a drag on it must write
    // stepSeqStep17 and not the step 1 that held this place a page earlier.
    juce::Slider* firstShown = nullptr;
    for (auto& step : panel.stepSliders)
        if (step.isVisible())
        {
            firstShown = &step;
            break;
        }
    // Stops the test here, since the pointer is dereferenced below.
    ASSERT_NE (firstShown, nullptr);
    h.host.notifications().clear();
    dragUp (*firstShown);
    EXPECT_GT (plain (h.p, "stepSeqStep17"), 0.0f);
    expectOneGestureOn (h.host.notifications(), h.p, "stepSeqStep17");

    // The knobs read their parameters' own texts.
    for (const auto& [id, knob] : { std::pair<const char*, juce::Slider*> { "stepSeqStep9", &panel.stepSliders[8] },
                                    { "automationPoint256", &panel.automationSliders[255] },
                                    { "movementAmount", &panel.movementAmount } })
    {
        auto& parameter = parameterOf (h.p, id);
        // The same point is given in two scales: the knob takes the parameter's plain value, while
        // getText takes the 0 to 1 value 0.37. The knob adds its unit suffix to the parameter's
        // text, so the expected text has it too.
        EXPECT_EQ (knob->getTextFromValue (parameter.convertFrom0to1 (0.37f)),
                   parameter.getText (0.37f, 0) + knob->getTextValueSuffix()) << id;
    }
}

TEST (ModulatorBindings, TheMidiLearnKnobsShowTheLearnedController)
{
    Host h;
    // The parameter stores the controller number plus one and keeps 0 for off, so 75 stands for
    // controller 74.
    h.host.setPlainValue ("midiLearnMacro1CC", 75.0f);
    OpenEditor open (h.p);
    auto& knob = panelOf (open.editor()).midiLearnCC[0];
    EXPECT_EQ (boxText (knob), "74");
    EXPECT_EQ (knob.getTextFromValue (0.0), "Off");

    h.host.setPlainValue ("midiLearnMacro1CC", 0.0f);
    h.host.notifications().clear();
    // The typed text takes the reverse way: 74 is parsed to 75, the stored value. Without the
    // added one, typing a controller would learn the one below it, and typing 0 would switch
    // learning off.
    knob.setValue (knob.getValueFromText ("74"), juce::sendNotificationSync);   // as the text box does
    EXPECT_EQ (plain (h.p, "midiLearnMacro1CC"), 75.0f);
    expectOneGestureOn (h.host.notifications(), h.p, "midiLearnMacro1CC");
}

TEST (ModulatorBindings, SavedScenesShowOnOpening)
{
    Host h;
    // Both values are set before the editor exists, so no later change tells the controls about
    // them: they have to read their parameters when they are bound.
    h.host.setPlainValue ("sceneLockDrive", 1.0f);
    h.host.setParameter ("sceneBDrive", 0.63f);
    OpenEditor open (h.p);
    auto& panel = panelOf (open.editor());
    EXPECT_TRUE (panel.sceneLocks[5].getToggleState());
    EXPECT_FLOAT_EQ (parameterOf (h.p, "sceneBDrive").convertTo0to1 ((float) panel.sceneSliders[1][5].getValue()), 0.63f);
}

// The source menus leave some sources out: they are bound by item id, never by position.
TEST (ModulatorBindings, ProcessorInputsAndTriggerWatchesStoreTheSourceChosen)
{
    Host h;
    h.host.setPlainValue ("modProcInA2", 45.0f);   // a time/pitch tap: no input item
    h.host.setPlainValue ("modTriggerSource4", 41.0f);
    OpenEditor open (h.p);
    auto& panel = panelOf (open.editor());
    auto& recorder = h.host.notifications();

    // Id 0 is a combo box's empty selection. A stored source without an item leaves the menu blank
    // instead of showing a neighbour.
    EXPECT_EQ (panel.processorControls[1].inputA.getSelectedId(), 0);
    EXPECT_EQ (panel.triggerControls[3].source.getText(), "Morph Intensity");

    // Finds the item by its text, as a user does, and sets its id. The return leaves the lambda at
    // the first match, so FAIL is reached only when no item has that text. FAIL needs a function
    // returning void, which setSelectedId's result keeps this one.
    const auto pick = [] (juce::ComboBox& box, const juce::String& text)
    {
        for (int i = 0; i < box.getNumItems(); ++i)
            if (box.getItemText (i) == text)
                return box.setSelectedId (box.getItemId (i), juce::sendNotificationSync);
        FAIL() << "no item " << text;
    };
    struct Pick
    {
        juce::ComboBox& box;
        const char* item;
        const char* parameterId;
        float stored;
    };
    // The stored numbers are source numbers, not menu positions. Macro 1 is watch source 37, so
    // Macro4 is 37 + 3 = 40 however many items the menu leaves out before it.
    const Pick picks[] { { panel.processorControls[0].inputA, "Trigger 1", "modProcInA1", 31.0f },
                         { panel.triggerControls[2].source, "Macro4", "modTriggerSource3", 40.0f } };
    for (const auto& c : picks)
    {
        recorder.clear();
        pick (c.box, c.item);
        EXPECT_EQ (plain (h.p, c.parameterId), c.stored) << c.parameterId;
        expectOneGestureOn (recorder, h.p, c.parameterId);
    }
}

// A program change with the editor open moves the cards and rows; nothing is written back.
TEST (ModulatorBindings, AProgramChangeWritesNothingBack)
{
    Host h;
    OpenEditor open (h.p);
    I::selectPage (open.editor(), Editor::matrixPageIndex);
    tavo::test::pumpMessages (100);

    // Three changes in a row, each starting from the controls as the program before left them.
    for (const int program : { 57, 260, 0 })
    {
        h.host.notifications().clear();
        h.p.setCurrentProgram (program);
        // Taken straight after the change and before any message is pumped, so it holds the
        // program's values as loaded. Whatever the editor does later, in the messages below, shows
        // up as a difference.
        std::vector<float> loaded;
        for (auto* parameter : h.p.getParameters())
            loaded.push_back (parameter->getValue());
        tavo::test::pumpMessages (300);

        // Only gestures are counted, since loading a program may itself report new values. A
        // control that writes without a gesture is caught by the comparison below.
        EXPECT_EQ (h.host.notifications().count (Event::Kind::gestureBegin), 0) << program << ": " << describe (h.host.notifications().events, h.p);
        std::vector<float> now;
        for (auto* parameter : h.p.getParameters())
            now.push_back (parameter->getValue());
        // Compared exactly: a control that rounded a value to its own step and wrote it back would
        // change it only slightly.
        EXPECT_EQ (now, loaded) << program;
    }
}

// The information line tells what the user points at; pushed values are not that.
TEST (ModulatorBindings, PushesLeaveTheInformationLineAlone)
{
    Host h;
    h.p.setCurrentProgram (57);
    OpenEditor open (h.p);
    auto& panel = panelOf (open.editor());
    // Tells whether a component is one of the panel's sliders, combo boxes or buttons that are
    // registered under a parameter's identifier.
    const auto isRegisteredControl = [&panel] (juce::Component* c)
    {
        for (auto& [id, slider] : panel.sliderRegistry)
            if (slider == c)
                return true;
        for (auto& [id, box] : panel.comboBoxRegistry)
            if (box == c)
                return true;
        for (auto& [id, button] : panel.buttonRegistry)
            if (button == c)
                return true;
        return false;
    };
    // Opening the editor on a loaded program has already pushed values into the controls, and none
    // of them may have become the subject of the line.
    EXPECT_FALSE (isRegisteredControl (panel.currentInfoComponent));

    const auto* shown = panel.currentInfoComponent;
    // One slider on a trigger card and one on an envelope card, both moved by the host alone.
    h.host.setParameter ("modTriggerReleaseMs8", 0.9f);
    h.host.setParameter ("env2Decay", 0.1f);
    EXPECT_EQ (panel.currentInfoComponent, shown);

    // The user's own change still shows its control.
    panel.envelopeControls[1].decay.setValue (panel.envelopeControls[1].decay.getValue() + 1.0, juce::sendNotificationSync);
    // The change was sent synchronously, so the line has already switched to this control.
    EXPECT_EQ (panel.currentInfoComponent, &panel.envelopeControls[1].decay);
}
