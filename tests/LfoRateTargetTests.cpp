// The tempo-division target of a route to an LFO's rate, in the real editor over a real processor
// at 120 bpm: what each division writes into the route, how the toggle, the knob and the hidden
// division combo act, and that hovering, other destinations and the LFO's own settings stay
// untouched.
#include <gtest/gtest.h>

#include <map>

#include "core/TAVOAudioProcessor.h"
#include "support/EditorTestSupport.h"
#include "support/ModulationIndices.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/layout/ModMapLayout.h"
#include "ui/editor/modulation/LfoRateTargets.h"
#include "ui/kelo/ModulationNameTables.h"

using tavo::test::OpenEditor;
using I = EditorTestAccess;
using Editor = TAVOAudioProcessorEditor;
using Layout = tavo::layout::ModMapLayout;
using Kind = tavo::test::HostNotificationRecorder::Event::Kind;

namespace
{
using tavo::test::sources::lfo2Source;
// Route indices count as the parameter ids do: the tests spell out "modMin1", "modMax1",
// "modAmount1" and "modMode1", so changing this number alone would have them read a different
// route than the one edited.
constexpr int rateRoute = 1;

using tavo::test::destinations::destinationNamed;

// A processor with LFO1 at 2 Hz and an editor opened over it. At 120 bpm a beat lasts half a
// second, so 2 Hz is exactly the 1/4 division, from which the tests count faster and slower. The
// host log records parameter writes and gestures, and each test checks what its own action added
// to it.
struct LfoRateRig
{
    LfoRateRig()
    {
        tavo::test::resetToLayoutDefaults (host.processor());
        host.setPlainValue ("lfoRate", 2.0f);
        // Cleared before the editor opens, not after, so that a write made by opening it would
        // stay in the log for the tests to see.
        host.notifications().clear();
        open = std::make_unique<OpenEditor> (host.processor());
    }

    Editor& editor() { return open->editor(); }
    tavo::ui::RouteEditorDock& dock() { return I::dock (editor()); }
    float plain (const juce::String& id) { return host.processor().getParameterState().getRawParameterValue (id)->load(); }
    // Hz on the parameter's own 0 to 1 scale, which is the scale of a route's minimum and maximum.
    float rateNormalised (float hz) { return host.processor().getParameterState().getParameter ("lfoRate")->convertTo0to1 (hz); }

    // Route 1 from LFO2 to a destination, shown on the dock's DEST tab of a page.
    void editRoute (int destination, float amount, int mode, float minimum, float maximum, int page = Editor::matrixPageIndex,
                    int dockSource = -1)
    {
        // gtest's ASSERT macros return from the enclosing function without a value, so this helper
        // has to stay void.
        ASSERT_TRUE (host.setRoute (rateRoute, lfo2Source, destination, amount, mode));
        host.setPlainValue ("modMin1", minimum);
        host.setPlainValue ("modMax1", maximum);
        I::selectPage (editor(), page);
        I::destinationDockOpen (editor()) = true;
        I::dockSourceIndex (editor()) = dockSource;
        I::dockDestinations (editor()) = { destination };
        I::dockSelectedDestination (editor()) = destination;
        I::dockSelectedRoute (editor()) = rateRoute;
        I::dockTab (editor()) = 1;
        // The lines above set the dock's state directly through references, without any click. The
        // refresh brings the controls in line with it, the layout gives them bounds, and the pump
        // lets queued messages run before the test acts.
        I::refreshModulationInspector (editor());
        editor().resized();
        tavo::test::pumpMessages (50);
        // Drops what the setup itself wrote, so later checks see the tested action alone.
        host.notifications().clear();
    }

    // The route editor's content scrolls: the user brings a control into view first.
    void scrollTo (juce::Component& c)
    {
        // Leaves 8 pixels above the control. The position is the control's y in its parent, so
        // this suits direct children of the scrolled content.
        dock().routeViewport.setViewPosition (0, c.getY() - 8);
    }

    // The user turns the Target Rate knob to a division.
    void chooseDivision (int division)
    {
        auto& knob = dock().targetDivisionSlider;
        // A slider notifies only when its value changes, so the knob is first moved silently
        // elsewhere: to 5 for division 0, to 0 for the others. Choosing 2 while it already stands
        // at 2 thus goes 2, 0, 2 and still fires the callback.
        knob.setValue (division == 0 ? 5.0 : 0.0, juce::dontSendNotification);
        // Synchronous, so the route is already written when this returns and the test can read it
        // at once.
        knob.setValue (division, juce::sendNotificationSync);
    }

    // Replays the log in order and fails on a value change whose parameter has no gesture open at
    // that moment. Gestures are tracked per parameter index, so one open on the amount does not
    // cover a write to the mode. An empty log passes.
    bool everyWriteInsideItsGesture()
    {
        // Hides the member of the same name. A parameter not met before reads as false, meaning no
        // gesture is open.
        std::map<int, bool> open;
        for (const auto& e : host.notifications().events)
        {
            if (e.kind == Kind::gestureBegin)
                open[e.parameterIndex] = true;
            else if (e.kind == Kind::gestureEnd)
                open[e.parameterIndex] = false;
            else if (! open[e.parameterIndex])
                return false;
        }
        return true;
    }

    // Declared before the editor: members are destroyed in reverse order, so the editor goes while
    // its processor is still alive.
    tavo::test::OfflineHost host;
    std::unique_ptr<OpenEditor> open;
};
} // namespace

// Each case starts from amount 0 in mode 2 and picks one division. The amount is the distance from
// the LFO's own rate on the normalised scale: 1/8 lies 2 Hz above and gives 0.1003, 1/2 lies 1 Hz
// below and gives half of that, 0.0501.
TEST (LfoRateTargets, EachDivisionBecomesTheRoutesAmountModeAndWiderRange)
{
    LfoRateRig rig;
    const auto lfo1Rate = destinationNamed ("LFO1 Rate");
    // Two beats pass per second at 120 bpm, so a cycle of one beat is 2 Hz, of two beats 1 Hz and
    // of half a beat 4 Hz.
    const auto cur = rig.rateNormalised (2.0f);    // 1/4 at 120 bpm
    const auto half = rig.rateNormalised (1.0f);   // 1/2
    const auto eighth = rig.rateNormalised (4.0f); // 1/8

    const struct
    {
        // Position in the division list, counted from 0: 1 is 1/2, 2 is 1/4 and 3 is 1/8.
        int division;
        float minimum, maximum;   // the route's range before
        int mode;
        // The stored amount stays positive and the mode carries the direction; the knob shows the
        // two combined as a signed number.
        float amount, shownAmount;
        float expectedMinimum, expectedMaximum;
    } cases[] {
        { 3, cur, cur, 0, 0.1003f, 0.1003f, cur, eighth },     // faster: "+"
        { 1, cur, cur, 1, 0.0501f, -0.0501f, half, cur },      // slower: "-", the knob negative
        { 2, cur, cur, 2, 0.0f, 0.0f, cur, cur },              // the LFO's own rate: the Mode combo's mode stays
        { 3, 0.0f, 1.0f, 0, 0.1003f, 0.1003f, 0.0f, 1.0f },    // the range only widens
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.division);
        // Writes the whole route again, because the cases share one rig and would otherwise start
        // from the previous case's result.
        rig.editRoute (lfo1Rate, 0.0f, 2, c.minimum, c.maximum);
        rig.chooseDivision (c.division);

        EXPECT_EQ ((int) rig.plain ("modMode1"), c.mode);
        EXPECT_NEAR (rig.plain ("modAmount1"), c.amount, 1.0e-4f);
        EXPECT_NEAR (rig.plain ("modMin1"), c.expectedMinimum, 2.0e-4f);
        EXPECT_NEAR (rig.plain ("modMax1"), c.expectedMaximum, 2.0e-4f);
        // Whichever way the range was widened, it must still contain the LFO's own rate.
        EXPECT_LE (rig.plain ("modMin1"), cur + 1.0e-4f);
        EXPECT_GE (rig.plain ("modMax1"), cur - 1.0e-4f);
        EXPECT_NEAR (rig.dock().fieldSliders[Layout::amountKnob].getValue(), c.shownAmount, 1.0e-4);
        // Combo ids start at 1, since JUCE keeps 0 for "nothing selected"; hence the division, and
        // below it the mode, plus one.
        EXPECT_EQ (rig.dock().targetDivisionBox.getSelectedId(), c.division + 1);
        EXPECT_EQ (rig.dock().fieldBoxes[Layout::modeBox].getSelectedId(), c.mode + 1);
        EXPECT_TRUE (rig.everyWriteInsideItsGesture());

        // The LFO's own rate and sync stay as they were.
        EXPECT_EQ (rig.plain ("lfoRate"), 2.0f);
        EXPECT_EQ (rig.plain ("lfoSync"), 0.0f);
        EXPECT_EQ (I::dockSelectedRoute (rig.editor()), rateRoute);
    }
}

// The division has two controls, a visible knob holding 0 to 9 and a combo holding ids 1 to 10. A
// change to either has to reach the other, and a combo pick has to write the route as the knob
// does.
TEST (LfoRateTargets, KnobAndHiddenComboMirrorEachOther)
{
    LfoRateRig rig;
    const auto lfo1Rate = destinationNamed ("LFO1 Rate");
    rig.editRoute (lfo1Rate, 0.0f, 2, 0.0f, 1.0f);
    auto& d = rig.dock();

    rig.chooseDivision (9);
    EXPECT_EQ (d.targetDivisionBox.getSelectedId(), 10);
    EXPECT_EQ (d.targetDivisionSlider.getTextFromValue (9.0), "1/16D");

    // Picking in the combo moves the knob and retargets the route.
    d.targetDivisionBox.setSelectedId (4, juce::sendNotificationSync);
    // Id 4 is division 3, the same 1/8 that gives 0.1003 when chosen on the knob.
    EXPECT_EQ (d.targetDivisionSlider.getValue(), 3.0);
    EXPECT_NEAR (rig.plain ("modAmount1"), 0.1003f, 1.0e-4f);
    EXPECT_FALSE (d.targetDivisionBox.isVisible());

    // Knob values are rounded and then held within 0 to 9 before the id is formed: 0.5 becomes 1
    // and id 2, 2.49 becomes 2 and id 3, while -0.6 and 12 end at ids 1 and 10.
    const struct
    {
        double knob;
        int id;
    } knobToId[] { { -0.6, 1 }, { 0.5, 2 }, { 2.49, 3 }, { 12.0, 10 } };
    for (const auto& c : knobToId)
        EXPECT_EQ (tavo::ui::comboIdOfKnobValue (c.knob), c.id) << c.knob;
    // The way back also holds its result within the list: id 0, no selection, gives division 0
    // just as id 1 does, and 11 gives the last division, 9.
    const struct
    {
        int id, division;
    } idToDivision[] { { 0, 0 }, { 1, 0 }, { 4, 3 }, { 11, 9 } };
    for (const auto& c : idToDivision)
        EXPECT_EQ (tavo::ui::divisionOfComboId (c.id), c.division) << c.id;
}

// Sends real mouse events through the window's peer, so that the slider's own double-click
// handling is tested and not just a call to set the value.
TEST (LfoRateTargets, DoubleClickingTheKnobReturnsToAQuarterAndRetargets)
{
    LfoRateRig rig;
    const auto lfo1Rate = destinationNamed ("LFO1 Rate");
    rig.editRoute (lfo1Rate, 0.0f, 2, 0.0f, 1.0f, Editor::modulatorsPageIndex);
    // Moves the knob off 1/4 first, otherwise the double click would have nothing to change.
    rig.chooseDivision (3);
    ASSERT_NEAR (rig.plain ("modAmount1"), 0.1003f, 1.0e-4f);

    auto& knob = rig.dock().targetDivisionSlider;
    rig.editor().resized();
    tavo::test::pumpMessages (50);
    ASSERT_TRUE (knob.isShowing());
    rig.scrollTo (knob);
    ASSERT_TRUE (knob.isEnabled());
    // The peer takes positions relative to the top-level component, so the knob's centre is
    // converted.
    const auto centre = knob.getTopLevelComponent()->getLocalPoint (&knob, knob.getLocalBounds().getCentre()).toFloat();
    auto* hit = knob.getTopLevelComponent()->getComponentAt (centre.roundToInt());
    // The component found there may be a child of the knob; either way the click reaches the
    // slider.
    ASSERT_TRUE (hit == &knob || knob.isParentOf (hit));
    auto* peer = knob.getPeer();
    const auto source = juce::MouseInputSource::InputSourceType::mouse;
    auto time = juce::Time::getCurrentTime().toMilliseconds();
    // Two presses, each with its release, at one point and 20 ms apart: 80 ms in all, quick enough
    // for JUCE to count a double click.
    for (int click = 0; click < 2; ++click)
        for (auto mods : { juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::ModifierKeys() })
            peer->handleMouseEvent (source, centre, mods, juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation, time += 20);

    EXPECT_EQ (knob.getValue(), 2.0);
    EXPECT_EQ (knob.getTextFromValue (knob.getValue()), "1/4");
    // 1/4 is the LFO's own 2 Hz, so the route no longer has any distance to cover.
    EXPECT_NEAR (rig.plain ("modAmount1"), 0.0f, 1.0e-4f);
}

// The toggle shows whether the route moves the rate and does not keep a state of its own. Three
// things are tried in turn: passing over it, clicking it off while the route has an amount, and
// clicking it on while the amount is 0.
TEST (LfoRateTargets, TheToggleActsOnItsClickOnlyAndMirrorsTheRoute)
{
    LfoRateRig rig;
    const auto lfo1Rate = destinationNamed ("LFO1 Rate");
    rig.editRoute (lfo1Rate, 0.2f, 0, 0.0f, 1.0f, Editor::modulatorsPageIndex);
    auto& toggle = rig.dock().targetSyncToggle;
    ASSERT_TRUE (toggle.isShowing());
    rig.scrollTo (toggle);
    // True only when the toggle itself is the component under its centre, so a control covering it
    // or a wrong scroll position is caught before the clicks.
    const auto reachable = [&toggle]
    {
        auto* hit = toggle.getTopLevelComponent()->getComponentAt (
            toggle.getTopLevelComponent()->getLocalPoint (&toggle, toggle.getLocalBounds().getCentre()));
        return hit == &toggle;
    };
    ASSERT_TRUE (reachable());
    ASSERT_TRUE (toggle.getToggleState());   // the route moves the rate

    // Moving the pointer onto and off the toggle, as a user passing over it.
    auto* peer = toggle.getPeer();
    // Converts at the time of the call, so it stays right after the later scroll.
    const auto at = [&toggle] (juce::Point<int> p) { return toggle.getTopLevelComponent()->getLocalPoint (&toggle, p).toFloat(); };
    const auto source = juce::MouseInputSource::InputSourceType::mouse;
    auto time = juce::Time::getCurrentTime().toMilliseconds();
    // Starts outside, crosses the centre and a corner, and leaves again, with no button held.
    const juce::Point<int> path[] { { -30, -30 }, toggle.getLocalBounds().getCentre(), { 2, 2 }, { -30, -30 } };
    for (auto p : path)
        peer->handleMouseEvent (source, at (p), juce::ModifierKeys(), juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, time += 20);
    // Sets the hover states directly as well, since a button reports these as state changes
    // without being clicked.
    for (auto state : { juce::Button::buttonOver, juce::Button::buttonNormal })
        toggle.setState (state);
    EXPECT_TRUE (rig.host.notifications().events.empty());

    // Turning it off writes nothing; the route still moves the rate, so it shows on again.
    tavo::test::sendMouseClick (toggle, at (toggle.getLocalBounds().getCentre()));
    EXPECT_TRUE (rig.host.notifications().events.empty());
    EXPECT_NEAR (rig.plain ("modAmount1"), 0.2f, 1.0e-4f);
    EXPECT_TRUE (toggle.getToggleState());

    // Turning it on aims the route at the knob's division.
    rig.editRoute (lfo1Rate, 0.0f, 2, 0.0f, 1.0f, Editor::modulatorsPageIndex);
    ASSERT_FALSE (toggle.getToggleState());
    rig.scrollTo (toggle);
    ASSERT_TRUE (reachable());
    // Set silently, so that the write checked below can only come from the click.
    rig.dock().targetDivisionSlider.setValue (3.0, juce::dontSendNotification);
    tavo::test::sendMouseClick (toggle, at (toggle.getLocalBounds().getCentre()));
    EXPECT_NEAR (rig.plain ("modAmount1"), 0.1003f, 1.0e-4f);
    EXPECT_EQ ((int) rig.plain ("modMode1"), 0);
    EXPECT_TRUE (toggle.getToggleState());
    EXPECT_TRUE (rig.everyWriteInsideItsGesture());
}

TEST (LfoRateTargets, OtherDestinationsAndOpeningWriteNothing)
{
    LfoRateRig rig;
    // Has to come before editRoute, which clears the log; here it still holds whatever opening the
    // editor wrote.
    EXPECT_TRUE (rig.host.notifications().events.empty());
    const auto cutoff = destinationNamed ("Cutoff");
    rig.editRoute (cutoff, 0.3f, 2, 0.0f, 1.0f);
    auto& d = rig.dock();

    // Knob, combo and toggle are each worked with notification on. With Cutoff as the destination
    // none of them may touch the route.
    rig.chooseDivision (4);
    d.targetDivisionBox.setSelectedId (6, juce::sendNotificationSync);
    d.targetSyncToggle.setToggleState (true, juce::sendNotification);
    EXPECT_TRUE (rig.host.notifications().events.empty());
    EXPECT_NEAR (rig.plain ("modAmount1"), 0.3f, 1.0e-4f);
}

// Unlike the other tests, this one gives the dock a source, LFO2. Writing the route must not move
// the dock's selection or its tab.
TEST (LfoRateTargets, OnTheModulatorsPageTheRouteIsWrittenAndStaysSelected)
{
    LfoRateRig rig;
    const auto lfo1Rate = destinationNamed ("LFO1 Rate");
    rig.editRoute (lfo1Rate, 0.0f, 2, 0.0f, 1.0f, Editor::modulatorsPageIndex, lfo2Source);
    ASSERT_EQ (I::dockSelectedRoute (rig.editor()), rateRoute);

    rig.chooseDivision (1);
    EXPECT_EQ ((int) rig.plain ("modMode1"), 1);
    EXPECT_NEAR (rig.plain ("modAmount1"), 0.0501f, 1.0e-4f);
    EXPECT_EQ (I::dockSelectedRoute (rig.editor()), rateRoute);
    EXPECT_EQ (I::dockSelectedDestination (rig.editor()), lfo1Rate);
    EXPECT_EQ (I::dockTab (rig.editor()), 1);
    // The stored 0.0501 in mode 1 shows on the knob as a negative amount.
    EXPECT_NEAR (rig.dock().fieldSliders[Layout::amountKnob].getValue(), -0.0501, 1.0e-4);
}
