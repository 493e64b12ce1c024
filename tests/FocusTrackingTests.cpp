// Focus tracking in the real editor: every control of the table takes the focus when touched, the
// MATRIX page's route rows write their route and move the dock for the user's changes only, and
// opening the editor leaves the session as it was.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/BindingTesting.h"
#include "support/EditorPages.h"
#include "support/EditorTestSupport.h"
#include "support/ModulationIndices.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/actions/CallbackWiring.h"
#include "ui/editor/actions/FocusTable.h"
#include "ui/editor/pages/PageSlots.h"
#include "ui/kelo/ModulationNameTables.h"

using tavo::test::OfflineHost;
using tavo::test::OpenEditor;
using tavo::test::plain;
using I = EditorTestAccess;
using Editor = TAVOAudioProcessorEditor;
using Kind = tavo::test::HostNotificationRecorder::Event::Kind;
namespace sonic = tavo::ui::slots::sonic;

namespace
{
// Mode numbers are the values of the modModeN parameters. The ids in a row's polarity selector are
// one higher, so id 1 chooses + and id 3 chooses +/-.
constexpr int plusMode = 0;
using tavo::test::routemodes::bipolarMode;
// The eight trigger sources run from 31 to 38. A source box holds each source under its number +
// 1, since JUCE keeps id 0 for "nothing selected"; firstTriggerSource + 8 is therefore the id of
// the last trigger, source 38.
constexpr int firstTriggerSource = 31;
using tavo::test::sources::lfo2Source, tavo::test::sources::env1Source;

using tavo::test::destinations::destinationNamed;

using tavo::test::showPage;

// Rows count from 0 while routes and their parameters count from 1: row 11 here is route 12 and
// writes modSrc12, modAmount12 and so on.
kelo::ui::MatrixRouteRow& matrixRouteRow (Editor& editor, int row) { return *I::matrixPanel (editor).rows[row]; }

// A user's choice in a box, as its popup menu makes it.
void choose (juce::ComboBox& box, int id) { box.setSelectedId (id, juce::sendNotificationSync); }

// A user's choice of an item other than the one shown.
void chooseAnother (juce::ComboBox& box)
{
    // Choosing the id already selected would send no change and the test would touch nothing.
    // Index 1 moves to index 2 and any other index moves to 1, so the box needs at least three
    // items when it starts on index 1.
    const auto index = box.getSelectedItemIndex();
    choose (box, box.getItemId (index == 1 ? 2 : 1));
}

// A user's drag that ends on the value.
void dragTo (juce::Slider& slider, double value)
{
    // setValue alone starts no drag, so the press is played by calling the callback directly. The
    // order matters: a real drag also announces itself before its first value. No release follows;
    // a test that needs the whole gesture sends mouse events instead.
    if (slider.onDragStart)
        slider.onDragStart();
    // The synchronous notification runs the value handlers before this returns, so callers can
    // check the result at once without pumping messages.
    slider.setValue (value, juce::sendNotificationSync);
}

using tavo::test::click;

struct Focus
{
    juce::String name, id;
};

Focus focusOf (Editor& editor) { return { I::focusedControlName (editor), I::focusedControlId (editor) }; }

// Finds a card by the source it belongs to, as the position in panel.cards need not match the
// source number. Returns -1 when no card has that source, so check the result before using it as
// an index.
int cardIndexOf (kelo::ui::ModulatorsPanel& panel, int source)
{
    for (int i = 0; i < panel.cards.size(); ++i)
        if (panel.cards[i]->sourceId == source)
            return i;
    return -1;
}

// A prepared host with an editor that opens later. Construct it, set routes and parameters through
// host, then call open(); editor() must not be called before that, as opened is still null. State
// set before open() is what the editor finds at start-up, and state set afterwards reaches it as a
// host change.
struct FocusEditorOnHost
{
    FocusEditorOnHost()
    {
        host.prepare (48000.0, 512);
        tavo::test::resetToLayoutDefaults (host.processor());
    }
    void open()
    {
        opened = std::make_unique<OpenEditor> (host.processor());
        // Drops what the setup and the opening reported, so a test sees only the notifications
        // that come after open().
        host.notifications().clear();
    }
    Editor& editor() { return opened->editor(); }
    TAVOAudioProcessor& processor() { return host.processor(); }

    OfflineHost host;
    // Declared after host so that it is destroyed first: the editor has to close while its
    // processor is still alive.
    std::unique_ptr<OpenEditor> opened;
};
} // namespace

// Checks the expanded table as data, without an editor. The named rows sample several families,
// mainly at their first or last member, where a wrong count or an index that is off by one shows
// up.
TEST (FocusTable, FamiliesExpandToTheirCountsAndNames)
{
    const auto rows = tavo::editor::modulatorFocusRows();
    ASSERT_EQ ((int) rows.size(), tavo::editor::numModulatorFocusRows);
    // The sum covers all four groups of rows. The hook count in EveryTableControlCarriesOneHook is
    // derived from the same 1284, so a change to the table has to be made in both tests.
    EXPECT_EQ (tavo::editor::numEditorFocusRows + tavo::editor::numMorphKnobFocusRows + tavo::editor::numModulatorFocusRows
                   + tavo::editor::numRouteRowFocusRows,
               1284);

    const auto find = [&rows] (const juce::String& id)
    {
        return std::find_if (rows.begin(), rows.end(), [&id] (const auto& r) { return r.parameterId == id; });
    };
    const struct
    {
        const char* id;
        const char* name;
        tavo::editor::FocusKind kind;
    } named[] {
        { "sceneBDrive", "Scene B Drive", tavo::editor::FocusKind::slider },
        { "sceneLockMorphX", "Lock Scene Morph X", tavo::editor::FocusKind::button },
        { "modTriggerThresholdB8", "Trigger 8 Range End", tavo::editor::FocusKind::slider },
        { "lfo3DelayTriggerSync", "LFO3 Delay Clock", tavo::editor::FocusKind::comboBox },
        { "automationPoint256", "Automation Point 256", tavo::editor::FocusKind::slider },
        { "stepSeqStep16", "Step 16", tavo::editor::FocusKind::slider },
        { "macro4Max", "Macro 4 Max", tavo::editor::FocusKind::slider },
    };
    for (const auto& n : named)
    {
        const auto row = find (n.id);
        ASSERT_NE (row, rows.end()) << n.id;
        EXPECT_EQ (row->displayName, n.name);
        EXPECT_EQ (row->kind, n.kind) << n.id;
    }
    // One past the end of each family: the steps stop at 16 and the automation points at 256, so
    // neither id may exist.
    EXPECT_EQ (find ("stepSeqStep17"), rows.end());
    EXPECT_EQ (find ("automationPoint257"), rows.end());
}

TEST (FocusTracking, EveryTableControlCarriesOneHook)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& panel = I::modulatorsPanel (editor);

    // Every modulators panel row finds its control.
    for (const auto& row : tavo::editor::modulatorFocusRows())
    {
        // Stays null when the panel has no control of that kind under the id, so a row with the
        // wrong kind fails just like a row with a wrong id.
        juce::Component* control = nullptr;
        switch (row.kind)
        {
            case tavo::editor::FocusKind::slider: control = panel.findSlider (row.parameterId); break;
            case tavo::editor::FocusKind::comboBox: control = panel.findComboBox (row.parameterId); break;
            case tavo::editor::FocusKind::button: control = panel.findButton (row.parameterId); break;
        }
        ASSERT_NE (control, nullptr) << row.parameterId;
        EXPECT_TRUE (I::hasFocusHook (editor, *control)) << row.parameterId;
    }

    // 1,284 rows; the top bar has no engine mode box yet, and the gain stage's drive menu is the
    // FILTER / MORPH page's box, which keeps a single hook.
    EXPECT_EQ (I::focusHookCount (editor), 1284u - 2u);

    // Steps 17 to 128 and the PERFORM and SIGNAL FLOW page buttons take no focus.
    for (int k = 17; k <= 128; ++k)
    {
        // Steps the panel does not offer are passed over; the rule applies to the sliders that are
        // there.
        if (auto* step = panel.findSlider ("stepSeqStep" + juce::String (k)))
        {
            EXPECT_FALSE (I::hasFocusHook (editor, *step)) << k;
        }
    }
    EXPECT_FALSE (I::hasFocusHook (editor, I::signalFlowTabButton (editor)));
    EXPECT_FALSE (I::hasFocusHook (editor, editor.headerPageButton (0)));
    // The counterpart to the page buttons above: page 3 does carry a hook, so the two false
    // results are not simply how hasFocusHook answers for every page button.
    EXPECT_TRUE (I::hasFocusHook (editor, editor.headerPageButton (3)));
    // The second matrix panel, inside the rack, gets none.
    EXPECT_FALSE (I::hasFocusHook (editor, I::modRack (editor).matrixPanel.rows[0]->sourceBox));
}

TEST (FocusTracking, TouchingAControlFocusesItsNameAndIdentifier)
{
    OpenEditor open;
    auto& editor = open.editor();
    showPage (editor, Editor::filterMorphPageIndex);
    auto& sonicPage = I::sonicControlPage (editor);
    auto& panel = I::modulatorsPanel (editor);

    // Each case touches one control and names the focus it must leave behind. The target grid has
    // four knobs to a target, so 2 * 4 + 2 is the third knob of target 3, its location, 10 places
    // after the first grid knob.
    const struct
    {
        std::function<void()> touch;
        const char* name;
        const char* id;
    } cases[] {
        { [&] { dragTo (sonicPage.driveSliders[sonic::clipBandKnobA + 1], -3.0); }, "Clip Band B Amount", "clipBand2AmountDb" },
        { [&] { dragTo (sonicPage.driveSliders[sonic::firstTargetGridKnob + 2 * 4 + 2], 900.0); },
          "Sidechain Target 3 Location", "sidechainPumpTargetBand3LocationHz" },
        { [&] { dragTo (*panel.findSlider ("sceneBDrive"), 0.3); }, "Scene B Drive", "sceneBDrive" },
        { [&] { click (*panel.findButton ("sceneLockMorphX")); }, "Lock Scene Morph X", "sceneLockMorphX" },
        { [&] { dragTo (matrixRouteRow (editor, 11).curveAmountSlider, 0.7); }, "Route 12 Curve Param", "modCurveParam12" },
        { [&] { chooseAnother (*panel.findComboBox ("lfoSyncNote")); }, "LFO1 Sync Note", "lfoSyncNote" },
        { [&] { dragTo (*panel.findSlider ("macro1"), 0.4); }, "Macro 1", "macro1" },
        { [&] { click (I::topBar (editor).outputClipButton); }, "Output Clip", "clipEnable" },
        { [&] { click (editor.headerPageButton (5)); }, "Gain Stage Tab", "mainTabGain" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        // Clears the result of the previous case, so a control without a working hook cannot pass
        // on an old focus.
        I::setFocusedControl (editor, "nothing", "nothing");
        c.touch();
        EXPECT_EQ (I::focusedControlName (editor), c.name);
        EXPECT_EQ (I::focusedControlId (editor), c.id);
        // A page button among the cases can leave another page showing, so each case hands the
        // same page on to the next.
        showPage (editor, Editor::filterMorphPageIndex);
    }
}

// The focus comes after the handler the member held: the handler still sees the earlier focus.
TEST (FocusTracking, TheEarlierHandlerRunsBeforeTheFocus)
{
    OpenEditor open;
    auto& editor = open.editor();
    // Both halves of the test append to this list: first the id seen by a handler chained on after
    // the hook, then the id seen by a handler that was there before it.
    std::vector<juce::String> seenByHandler;
    const auto recordFocus = [&] { seenByHandler.push_back (I::focusedControlId (editor)); };

    auto& panel = I::modulatorsPanel (editor);
    // Whatever the wiring put there stays first; a handler chained on afterwards runs after the focus.
    juce::Slider& macro = *panel.findSlider ("macro1");
    tavo::editor::chainCallback (macro.onDragStart, recordFocus);
    I::setFocusedControl (editor, "before", "before");
    // Runs the whole chain at once. The recorder was added last, so it already sees "macro1"; had
    // it run before the hook, it would have seen "before".
    macro.onDragStart();
    ASSERT_EQ (seenByHandler.size(), 1u);
    EXPECT_EQ (seenByHandler.back(), "macro1");

    juce::TextButton probe;
    // The handler must be set before the hook is installed. Assigning onClick afterwards would
    // replace the hook instead of being wrapped by it.
    probe.onClick = recordFocus;
    I::installButtonFocusHook (editor, probe, "Probe", "probeId");
    I::setFocusedControl (editor, "before", "before");
    probe.onClick();
    EXPECT_EQ (seenByHandler.back(), "before");
    EXPECT_EQ (I::focusedControlId (editor), "probeId");
}

// A wired action on a control that also takes the focus acts first: the focus is still the earlier
// control's when Output Clip writes its parameter, and the button's own afterwards.
TEST (FocusTracking, OutputClipWritesBeforeItTakesTheFocus)
{
    OpenEditor open;
    auto& editor = open.editor();

    // Notes which control has the focus at the moment the parameter changes. Looking after the
    // click would be too late, because by then the button has taken the focus and the order can no
    // longer be told.
    struct FocusAtWrite final : juce::AudioProcessorParameter::Listener
    {
        explicit FocusAtWrite (Editor& e) : editor (e) {}
        void parameterValueChanged (int, float) override { seen.push_back (I::focusedControlId (editor)); }
        void parameterGestureChanged (int, bool) override {}
        Editor& editor;
        std::vector<juce::String> seen;
    };

    FocusAtWrite listener (editor);
    auto& clip = tavo::test::parameterOf (open.processor(), "clipEnable");
    clip.addListener (&listener);
    I::setFocusedControl (editor, "before", "before");
    // triggerClick only posts the click, so messages must be pumped until the parameter write has
    // arrived.
    I::topBar (editor).outputClipButton.triggerClick();
    tavo::test::pumpUntil ([&listener] { return ! listener.seen.empty(); });
    // The listener is a local of this test and is destroyed before the processor, so it has to be
    // taken off the parameter first.
    clip.removeListener (&listener);

    ASSERT_FALSE (listener.seen.empty());
    // The first entry is what counts: it is the focus at the first write that the click causes.
    EXPECT_EQ (listener.seen.front(), "before");
    EXPECT_EQ (I::focusedControlId (editor), "clipEnable");
}

TEST (FocusTracking, MorphKnobsFocusTheAxisTheyDriveNow)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& mainKnob = I::macroKnobRow (editor).knobs[kelo::ui::MacroKnobRowComponent::morphSlot].get();
    auto& firstSecondary = I::macroShortcutColumn (editor).axisSlots[0].knob;
    auto& secondSecondary = I::macroShortcutColumn (editor).axisSlots[1].knob;

    // Plays only the press, without moving the knob, and returns the id that took the focus.
    const auto touched = [&editor] (juce::Slider& knob)
    {
        knob.onDragStart();
        return I::focusedControlId (editor);
    };
    EXPECT_EQ (touched (mainKnob), "morph");
    EXPECT_EQ (touched (firstSecondary), "morphY");
    EXPECT_EQ (touched (secondSecondary), "morphZ");

    // Giving the main knob axis 1 swaps it with the slot that held it: the axes go from 0, 1, 2 to
    // 1, 0, 2. The main knob now focuses morphY, the first secondary takes over morph, and the
    // second keeps its axis 2.
    I::setQuickMorphAxis (editor, 1, false);
    ASSERT_EQ (I::quickMorphAxes (editor), (std::array<int, 3> { 1, 0, 2 }));
    EXPECT_EQ (touched (mainKnob), "morphY");
    EXPECT_EQ (I::focusedControlName (editor), "Morph Y");
    EXPECT_EQ (touched (firstSecondary), "morph");
    EXPECT_EQ (I::focusedControlName (editor), "Morph X");
}

// Runs from both starting states, each with a new editor, because the text has to be right when
// the editor opens as well as after the host flips the parameter.
TEST (FocusTracking, MonoButtonsNameTheirStateAndFollowTheHost)
{
    for (const auto on : { true, false })
    {
        FocusEditorOnHost h;
        h.host.setPlainValue ("inputMono", on ? 1.0f : 0.0f);
        h.open();
        auto& button = I::gainStagePage (h.editor()).inputMonoButton;
        EXPECT_EQ (button.getButtonText(), on ? "Mono" : "Stereo");
        h.host.setPlainValue ("inputMono", on ? 0.0f : 1.0f);
        // Waits on the toggle state and then reads the text, so the text has to change together
        // with the state and not in some later update.
        tavo::test::pumpUntil ([&] { return button.getToggleState() != on; });
        EXPECT_EQ (button.getButtonText(), on ? "Stereo" : "Mono");
        // Only the input parameter was changed, so the output button must still show its own
        // state.
        EXPECT_EQ (I::gainStagePage (h.editor()).outputMonoButton.getButtonText(), "Stereo");
    }
}

// The editor lays itself out again when the switch's toggle state changes, not on hover or press.
TEST (FocusTracking, StereoWidthEnableRelaysOutOnItsToggleStateOnly)
{
    FocusEditorOnHost h;
    h.open();
    auto& editor = h.editor();
    auto& toggle = I::gainStagePage (editor).stereoWidthEnabledToggle;
    auto& topBar = I::topBar (editor);
    // A copy of the bounds from the real layout, taken before the bar is moved away; the end of
    // the test compares against it.
    const auto laidOut = topBar.getBounds();
    const juce::Rectangle<int> displaced { 3, 3, 7, 7 };

    // The top bar serves as a probe: it keeps these odd bounds until the editor lays itself out
    // again, which puts it back at laidOut.
    topBar.setBounds (displaced);
    toggle.setState (juce::Button::buttonOver);
    toggle.setState (juce::Button::buttonDown);
    toggle.setState (juce::Button::buttonNormal);
    EXPECT_EQ (topBar.getBounds(), displaced);

    // Writes the opposite of the current state, so the toggle is sure to change whatever the
    // default is.
    h.host.setPlainValue ("stereoWidthEnabled", toggle.getToggleState() ? 0.0f : 1.0f);
    tavo::test::pumpUntil ([&] { return topBar.getBounds() == laidOut; }, 2000);
    EXPECT_EQ (topBar.getBounds(), laidOut);
}

// On this page the focus carries the dock's general name, such as "Route Source", but the
// identifier of the actual route, such as modSrc12. The dock counts routes from 1, so row 11
// selects route 12.
TEST (RouteRowHooks, OneTouchOnTheMatrixPageMovesTheDockToTheFieldAndFocusesIt)
{
    FocusEditorOnHost h;
    h.open();
    auto& editor = h.editor();
    showPage (editor, Editor::matrixPageIndex);
    auto& row = matrixRouteRow (editor, 11);

    // Tabs 0 to 3 hold source, destination, amount with curve, and min. The order of the cases
    // gives 0, 2, 3, 1, 2, so no case finds its tab already open from the one before.
    const struct
    {
        const char* field;
        std::function<void()> touch;
        int tab;
        const char* name;
        const char* id;
    } cases[] {
        { "source", [&] { choose (row.sourceBox, env1Source + 1); }, 0, "Route Source", "modSrc12" },
        { "curve parameter", [&] { dragTo (row.curveAmountSlider, 0.8); }, 2, "Route Curve Amount", "modCurveParam12" },
        { "min", [&] { dragTo (row.minSlider, 0.2); }, 3, "Route Min", "modMin12" },
        { "destination", [&] { choose (row.destinationBox, destinationNamed ("Resonance") + 1); }, 1, "Route Destination", "modDst12" },
        { "amount", [&] { dragTo (row.amountSlider, 0.3); }, 2, "Route Amount", "modAmount12" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.field);
        // With no route in the dock, a 12 afterwards can only come from this touch.
        I::dockSelectedRoute (editor) = -1;
        c.touch();
        EXPECT_EQ (I::dockSelectedRoute (editor), 12);
        EXPECT_EQ (I::dockTab (editor), c.tab);
        EXPECT_EQ (I::focusedControlName (editor), c.name);
        EXPECT_EQ (I::focusedControlId (editor), c.id);
    }
    EXPECT_FLOAT_EQ (plain (h.processor(), "modSrc12"), (float) env1Source);
    EXPECT_FLOAT_EQ (plain (h.processor(), "modDst12"), (float) destinationNamed ("Resonance"));

    // The source tab focuses its fixed pair even with no route in the dock.
    I::dockSelectedRoute (editor) = -1;
    I::focusRouteEditorField (editor, "sourceTab");
    EXPECT_EQ (I::focusedControlName (editor), "Route Source");
    EXPECT_EQ (I::focusedControlId (editor), "modEditorTabSource");
}

// Two situations keep the dock where it is: another page is showing, or the matrix page is showing
// with the rack expanded. The touch still takes the focus, but under the row's own name, "Route 12
// Via", not the dock's.
TEST (RouteRowHooks, AwayFromTheMatrixPageOrExpandedTheDockStays)
{
    for (const auto expanded : { false, true })
    {
        SCOPED_TRACE (expanded ? "expanded" : "modulators page");
        FocusEditorOnHost h;
        h.open();
        auto& editor = h.editor();
        showPage (editor, expanded ? Editor::matrixPageIndex : Editor::modulatorsPageIndex);
        I::rackExpandedFlag (editor) = expanded;
        I::dockSelectedRoute (editor) = -1;
        auto& row = matrixRouteRow (editor, 11);

        choose (row.viaBox, env1Source + 1);
        EXPECT_EQ (I::dockSelectedRoute (editor), -1);
        EXPECT_EQ (I::focusedControlName (editor), "Route 12 Via");
        EXPECT_EQ (I::focusedControlId (editor), "modVia12");
        dragTo (row.maxSlider, 0.5);
        EXPECT_EQ (I::dockSelectedRoute (editor), -1);
        EXPECT_EQ (I::focusedControlId (editor), "modMax12");
        // The flag was set directly, so it is put back the same way before the editor closes.
        I::rackExpandedFlag (editor) = false;
    }
}

// A one-sided route stores the size of the amount: dragging to -0.4 gives 0.4 in modes 0 and 1,
// while +/- keeps -0.4. Choosing + later turns a stored -0.4 into 0.4 as well; choosing +/- leaves
// it alone.
TEST (RouteRowHooks, TheUsersAmountFollowsTheRoutesPolarity)
{
    const struct
    {
        const char* name;
        int mode;
        std::function<void (kelo::ui::MatrixRouteRow&)> edit;
        float expected;
    } cases[] {
        { "negative amount on +", plusMode, [] (auto& r) { dragTo (r.amountSlider, -0.4); }, 0.4f },
        { "negative amount on -", 1, [] (auto& r) { dragTo (r.amountSlider, -0.4); }, 0.4f },
        { "negative amount on +/-", bipolarMode, [] (auto& r) { dragTo (r.amountSlider, -0.4); }, -0.4f },
        { "+ chosen under -0.4", bipolarMode, [] (auto& r) { dragTo (r.amountSlider, -0.4); choose (r.polaritySelector, 1); }, 0.4f },
        { "+/- chosen under -0.4", bipolarMode, [] (auto& r) { dragTo (r.amountSlider, -0.4); choose (r.polaritySelector, 3); }, -0.4f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        FocusEditorOnHost h;
        // Route 5 is row 4. The starting amount of 0.1 matches none of the expected values, so an
        // edit that has no effect fails.
        ASSERT_TRUE (h.host.setRoute (5, env1Source, destinationNamed ("Cutoff"), 0.1f, c.mode));
        h.open();
        showPage (h.editor(), Editor::matrixPageIndex);
        auto& row = matrixRouteRow (h.editor(), 4);
        c.edit (row);
        // Parameter and slider are both checked, since turning round only one of them would leave
        // the display and the session apart.
        EXPECT_NEAR (plain (h.processor(), "modAmount5"), c.expected, 1e-4);
        EXPECT_NEAR (row.amountSlider.getValue(), c.expected, 1e-4);
    }
}

// The turn to |v| happens inside the user's own drag: one gesture, begun by the press and ended
// by the release.
TEST (RouteRowHooks, ANegativeDragOnAOneSidedRouteStaysOneGesture)
{
    FocusEditorOnHost h;
    ASSERT_TRUE (h.host.setRoute (5, env1Source, destinationNamed ("Cutoff"), 0.1f, plusMode));
    h.open();
    showPage (h.editor(), Editor::matrixPageIndex);
    auto& slider = matrixRouteRow (h.editor(), 4).amountSlider;
    // The mouse events aim at the centre of the slider, which means something only once the page
    // has been laid out.
    ASSERT_FALSE (slider.getLocalBounds().isEmpty());
    h.host.notifications().clear();

    const auto centre = slider.getLocalBounds().getCentre().toFloat();
    // Press and release are at the same point, so the only value in the gesture is the one set by
    // hand in between. That value makes the handler write a second one, 0.4, which must not open a
    // gesture of its own.
    slider.mouseDown (tavo::test::mouseAt (slider, centre, centre, false));
    slider.setValue (-0.4, juce::sendNotificationSync);
    slider.mouseUp (tavo::test::mouseAt (slider, centre, centre, false));

    const auto index = tavo::test::parameterOf (h.processor(), "modAmount5").getParameterIndex();
    const auto counts = tavo::test::eventsOf (h.host.notifications(), index);
    EXPECT_EQ (counts.begins, 1) << tavo::test::describe (h.host.notifications().events, h.processor());
    EXPECT_EQ (counts.ends, 1);
    // These look at the whole list, so a value change reported before the press or after the
    // release fails even when the counts are right.
    EXPECT_EQ (h.host.notifications().events.front().kind, Kind::gestureBegin);
    EXPECT_EQ (h.host.notifications().events.back().kind, Kind::gestureEnd);
    EXPECT_NEAR (plain (h.processor(), "modAmount5"), 0.4f, 1e-4);
    EXPECT_NEAR (slider.getValue(), 0.4, 1e-4);
}

// The choice of a source fills in only what is unset. A trigger turns +/- into + and lifts an
// amount of 0 to 0.5, but keeps 0.2. LFO2 on Cutoff lifts amount 0 to 0.15 and a depth of 0.001 to
// 0.5, but keeps 0.3 and 0.2. LFO2 on Resonance changes neither.
TEST (RouteRowHooks, TriggerAndLfoToCutoffRoutesGetUsableDefaults)
{
    const auto cutoff = destinationNamed ("Cutoff");
    const struct
    {
        const char* name;
        int mode, destination;
        float amount, lfo2Depth;
        std::function<void (kelo::ui::MatrixRouteRow&)> edit;
        int expectedMode;
        float expectedAmount, expectedDepth;
    } cases[] {
        { "trigger on +/- from zero", bipolarMode, cutoff, 0.0f, 0.0f,
          [] (auto& r) { choose (r.sourceBox, firstTriggerSource + 1); }, plusMode, 0.5f, 0.0f },
        { "last trigger on +/- from zero", bipolarMode, cutoff, 0.0f, 0.0f,
          [] (auto& r) { choose (r.sourceBox, firstTriggerSource + 8); }, plusMode, 0.5f, 0.0f },
        { "trigger keeps 0.2", bipolarMode, cutoff, 0.2f, 0.0f,
          [] (auto& r) { choose (r.sourceBox, firstTriggerSource + 1); }, plusMode, 0.2f, 0.0f },
        { "LFO2 onto a cutoff route", plusMode, cutoff, 0.0f, 0.001f,
          [] (auto& r) { choose (r.sourceBox, lfo2Source + 1); }, plusMode, 0.15f, 0.5f },
        { "LFO2 keeps a set depth and amount", plusMode, cutoff, 0.3f, 0.2f,
          [] (auto& r) { choose (r.sourceBox, lfo2Source + 1); }, plusMode, 0.3f, 0.2f },
        { "cutoff chosen for an LFO2 route", plusMode, destinationNamed ("Resonance"), 0.0f, 0.0f,
          [cutoff] (auto& r) { choose (r.sourceBox, lfo2Source + 1); choose (r.destinationBox, cutoff + 1); }, plusMode, 0.15f, 0.5f },
        { "LFO2 elsewhere", plusMode, destinationNamed ("Resonance"), 0.0f, 0.0f,
          [] (auto& r) { choose (r.sourceBox, lfo2Source + 1); }, plusMode, 0.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        FocusEditorOnHost h;
        // Source 0 is "None", so the route starts without a source and the edit is the first
        // choice made for it. Route 7 is row 6.
        ASSERT_TRUE (h.host.setRoute (7, 0, c.destination, c.amount, c.mode));
        h.host.setPlainValue ("lfo2Depth", c.lfo2Depth);
        h.open();
        showPage (h.editor(), Editor::matrixPageIndex);
        c.edit (matrixRouteRow (h.editor(), 6));
        EXPECT_EQ ((int) plain (h.processor(), "modMode7"), c.expectedMode);
        EXPECT_NEAR (plain (h.processor(), "modAmount7"), c.expectedAmount, 1e-4);
        EXPECT_NEAR (plain (h.processor(), "lfo2Depth"), c.expectedDepth, 1e-4);
    }
}

TEST (RouteRowHooks, SourceAndDestinationChoicesWriteAndRevealCards)
{
    FocusEditorOnHost h;
    ASSERT_TRUE (h.host.setRoute (3, env1Source, destinationNamed ("Cutoff"), 0.3f, plusMode));
    // Source and via both start on a real source, so the zeros expected below must have been
    // written by the choices.
    ASSERT_TRUE (h.host.setPlainValue ("modVia3", (float) env1Source));
    h.open();
    auto& editor = h.editor();
    showPage (editor, Editor::matrixPageIndex);
    auto& panel = I::modulatorsPanel (editor);
    auto& row = matrixRouteRow (editor, 2);
    const auto shownCards = [&panel] { return std::count (panel.cardShown.begin(), panel.cardShown.end(), true); };

    // "None" writes source 0 and reveals nothing.
    const auto before = shownCards();
    choose (row.sourceBox, 1);
    choose (row.viaBox, 1);
    EXPECT_FLOAT_EQ (plain (h.processor(), "modSrc3"), 0.0f);
    EXPECT_FLOAT_EQ (plain (h.processor(), "modVia3"), 0.0f);
    EXPECT_EQ (shownCards(), before);

    // A destination of LFO 2 brings its card back.
    const auto lfo2Card = cardIndexOf (panel, lfo2Source);
    // Without a card the index would be -1, and the cast to size_t would then reach far outside
    // cardShown.
    ASSERT_GE (lfo2Card, 0);
    // Hidden by hand, so that finding it shown afterwards proves that the destination choice
    // revealed it.
    panel.cardShown[(size_t) lfo2Card] = false;
    choose (row.destinationBox, destinationNamed ("LFO2 Depth") + 1);
    EXPECT_FLOAT_EQ (plain (h.processor(), "modDst3"), (float) destinationNamed ("LFO2 Depth"));
    EXPECT_TRUE (panel.cardShown[(size_t) lfo2Card]);
}

// What a binding pushes from the host is shown and never written back.
TEST (RouteRowHooks, HostChangesAreShownAndWriteNothing)
{
    // These are the changes that would be corrected or filled in if the user made them. From the
    // host, -0.4 on a + route stays -0.4, and a trigger or LFO source brings no default amount,
    // mode or depth.
    const struct
    {
        const char* name;
        int mode;
        float amount;
        const char* id;
        float hostValue;
        float shownAmount;
    } cases[] {
        { "negative amount on +", plusMode, 0.3f, "modAmount9", -0.4f, -0.4f },
        { "mode + under -0.4", bipolarMode, -0.4f, "modMode9", (float) plusMode, -0.4f },
        { "trigger source on +/-", bipolarMode, 0.0f, "modSrc9", (float) firstTriggerSource, 0.0f },
        { "LFO1 source on cutoff", plusMode, 0.0f, "modSrc9", 1.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        FocusEditorOnHost h;
        ASSERT_TRUE (h.host.setRoute (9, env1Source, destinationNamed ("Cutoff"), c.amount, c.mode));
        // At depth 0 an LFO source chosen by the user would get a default depth, so any write to
        // it would show at the end.
        h.host.setPlainValue ("lfoDepth", 0.0f);
        h.open();
        auto& editor = h.editor();
        showPage (editor, Editor::matrixPageIndex);
        h.host.notifications().clear();

        ASSERT_TRUE (h.host.setPlainValue (c.id, c.hostValue));
        // Gives the binding time to update the widgets, and gives a wrong write back time to
        // appear in the events.
        tavo::test::pumpMessages (200);

        auto& events = h.host.notifications().events;
        // The single event is the host's own change; a second one would be the editor answering
        // it.
        ASSERT_EQ (events.size(), 1u) << tavo::test::describe (events, h.processor());
        EXPECT_EQ (events[0].kind, Kind::valueChanged);
        EXPECT_NEAR (plain (h.processor(), c.id), c.hostValue, 1e-4);
        EXPECT_NEAR (plain (h.processor(), "modAmount9"), c.shownAmount, 1e-4);
        EXPECT_NEAR (matrixRouteRow (editor, 8).amountSlider.getValue(), c.shownAmount, 1e-4);
        EXPECT_NEAR (plain (h.processor(), "lfoDepth"), 0.0f, 1e-6);
    }
}

// A change pushed into a row's widgets (as a binding does for the host) moves the widget and does
// nothing else: no write, no focus, no dock move.
TEST (RouteRowHooks, PushedChoicesWriteNothing)
{
    // The route starts on Cutoff, which has id cutoff + 1. The destination case therefore pushes
    // cutoff + 2, the next item, so that the box really changes.
    const auto cutoff = destinationNamed ("Cutoff");
    const struct
    {
        const char* name;
        std::function<void (kelo::ui::MatrixRouteRow&)> push;
    } cases[] {
        { "trigger source", [] (auto& r) { choose (r.sourceBox, firstTriggerSource + 1); } },
        { "LFO source on cutoff", [] (auto& r) { choose (r.sourceBox, 2); } },
        { "via", [] (auto& r) { choose (r.viaBox, env1Source + 1); } },
        { "destination", [cutoff] (auto& r) { choose (r.destinationBox, cutoff + 2); } },
        { "mode +", [] (auto& r) { choose (r.polaritySelector, 1); } },
        { "negative amount", [] (auto& r) { r.amountSlider.setValue (-0.5, juce::sendNotificationSync); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        FocusEditorOnHost h;
        // Starts at -0.4 on +/-, so a push of + or of a trigger source would visibly turn or
        // replace the amount if the user's rules ran.
        ASSERT_TRUE (h.host.setRoute (4, 0, cutoff, -0.4f, bipolarMode));
        h.host.setPlainValue ("lfoDepth", 0.0f);
        h.open();
        showPage (h.editor(), Editor::matrixPageIndex);
        h.host.notifications().clear();
        I::setFocusedControl (h.editor(), "kept", "kept");
        const auto dockRoute = I::dockSelectedRoute (h.editor());
        {
            // The pushes notify synchronously, so the row's handlers do run; this scope is what
            // tells them the change is not the user's. It has to be a named object, as a temporary
            // would end before the push, and the block closes it before the checks.
            const kelo::ui::ParameterSyncScope push;
            c.push (matrixRouteRow (h.editor(), 3));
        }
        EXPECT_TRUE (h.host.notifications().events.empty()) << tavo::test::describe (h.host.notifications().events, h.processor());
        // Nor does a push take the focus or move the dock.
        EXPECT_EQ (I::focusedControlId (h.editor()), "kept");
        EXPECT_EQ (I::dockSelectedRoute (h.editor()), dockRoute);
        EXPECT_LT (matrixRouteRow (h.editor(), 3).amountSlider.getValue(), 0.0);   // no widget turned round either
    }
}

// Opening the editor, idling and closing it change nothing in the session.
TEST (FocusTracking, OpeningAndIdlingLeaveTheStateAsItWas)
{
    OfflineHost host;
    host.prepare (48000.0, 512);
    auto& p = host.processor();
    // All cases share one host, and the synced one comes last so that its LFO and play head
    // settings do not carry over into the others.
    const struct
    {
        int program;
        bool lfo1Synced;
    } cases[] { { 0, false }, { 1, false }, { 120, false }, { 240, true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (p.getProgramName (c.program));
        p.setCurrentProgram (c.program);
        if (c.lfo1Synced)
        {
            host.setPlainValue ("lfoSync", 1.0f);
            host.setPlainValue ("lfoRate", 3.0f);
            host.setPlayHead (97.0, 0.0, true);
            // Renders 2048 samples, about 43 ms at 48000, so the processor has run with the synced
            // LFO and the play head before its state is saved.
            host.render (tavo::test::makeSine (2, 2048, 220.0, 48000.0));
        }
        // Taken after the program change and the render, so their effects belong to the reference
        // and only the editor can cause a difference.
        const auto before = host.saveState();
        host.notifications().clear();
        {
            // The block closes the editor before the checks, so anything written while closing is
            // caught too.
            OpenEditor open (p);
            tavo::test::pumpMessages (2000);
        }
        EXPECT_TRUE (host.notifications().events.empty()) << tavo::test::describe (host.notifications().events, p);
        // Compared inside EXPECT_TRUE so that a failure does not print two whole states.
        EXPECT_TRUE (before == host.saveState());
    }
}
