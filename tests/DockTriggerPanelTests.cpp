// The dock's trigger panel in the real editor over a real processor: its widgets, the Watch list,
// the user's choices and what they write, copy, focus and explain, and the pushes of the bindings
// (automation, opening), which only refresh the panel.
#include <gtest/gtest.h>

#include <optional>

#include "core/TAVOAudioProcessor.h"
#include "support/BindingTesting.h"
#include "support/EditorTestSupport.h"
#include "support/LedTextTesting.h"
#include "ui/editor/EditorClock.h"
#include "ui/editor/EditorNameTables.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/displays/TriggerRangeGeometry.h"
#include "ui/editor/modulation/DockTriggerPanel.h"
#include "ui/editor/modulation/TriggerTexts.h"
#include "ui/editor/readouts/LedMessages.h"
#include "ui/kelo/ModulationNameTables.h"

using tavo::test::OpenEditor;
using I = EditorTestAccess;
using Editor = TAVOAudioProcessorEditor;
using Kind = tavo::test::HostNotificationRecorder::Event::Kind;

namespace
{
// Positions in the dock's triggerBoxes and, below, in its triggerSliders; the order has to match
// those arrays.
enum { watchBox = 0, whenBox, outputBox };
enum { thresholdSlider = 0, rangeEndSlider, stabilitySlider, holdSlider, attackSlider, releaseSlider };
// The index of trigger 1 among the modulation sources, as setRoute takes it.
constexpr int trigger1Source = 31;

// The id of a signal in the Watch list. Ids start at 1 because JUCE uses 0 for no selection, so
// the parameter value is this id less one. An unknown name fails the test and gives 0.
int watchId (const char* name)
{
    const auto index = tavo::ui::triggerSourceNames.indexOf (name);
    EXPECT_GE (index, 0) << name;
    return index + 1;
}

using tavo::test::plain;

int parameterIndexOrNone (TAVOAudioProcessor& p, const juce::String& id)
{
    // An id without a parameter gives -1 instead of a null access.
    auto* parameter = p.getParameterState().getParameter (id);
    return parameter != nullptr ? parameter->getParameterIndex() : -1;
}

// The kinds of the events recorded for one parameter, in the order they came. Events of other
// parameters are dropped, so an order between two parameters cannot be read from it.
std::vector<Kind> triggerEventsOf (tavo::test::OfflineHost& host, const juce::String& id)
{
    std::vector<Kind> kinds;
    const auto index = parameterIndexOrNone (host.processor(), id);
    for (const auto& e : host.notifications().events)
        if (e.parameterIndex == index)
            kinds.push_back (e.kind);
    return kinds;
}

// Every event of the recorder inside a begin/end pair of its own parameter, one pair at a time.
bool onlyCompleteGestures (const std::vector<Kind>& kinds)
{
    // Nothing recorded counts as a failure, so a choice that wrote nothing cannot pass. A gesture
    // is exactly begin, value, end: two values inside one pair make four events and are refused.
    if (kinds.empty() || kinds.size() % 3 != 0)
        return false;
    for (size_t i = 0; i < kinds.size(); i += 3)
        if (kinds[i] != Kind::gestureBegin || kinds[i + 1] != Kind::valueChanged || kinds[i + 2] != Kind::gestureEnd)
            return false;
    return true;
}

using tavo::test::ledText;

// The Watch list read back from its menu; items and headingOf run in parallel, one entry each per
// selectable row.
struct TriggerItems
{
    std::vector<std::pair<juce::String, int>> items;   // text, id, in menu order
    juce::StringArray headings;
    std::vector<juce::String> headingOf;                // per item
};

TriggerItems triggerItemsOf (juce::ComboBox& box)
{
    TriggerItems out;
    juce::String heading;
    // Walks only the top level of the menu, where a heading holds for the rows after it until the
    // next heading. Rows before the first one would get an empty heading.
    for (juce::PopupMenu::MenuItemIterator it (*box.getRootMenu()); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSectionHeader)
        {
            heading = item.text;
            out.headings.add (heading);
        }
        else if (item.itemID != 0)
        {
            out.items.emplace_back (item.text, item.itemID);
            out.headingOf.push_back (heading);
        }
    }
    return out;
}

// A host over a processor at its layout defaults, with the editor open on it.
struct TriggerPanelRig
{
    TriggerPanelRig()
    {
        // The defaults are set before the editor opens, so its widgets are built from them and not
        // from a later change.
        tavo::test::resetToLayoutDefaults (host.processor());
        open = std::make_unique<OpenEditor> (host.processor());
    }

    Editor& editor() { return open->editor(); }
    tavo::ui::RouteEditorDock& dock() { return I::dock (editor()); }

    // Binds the panel to trigger 1, index 0, whose parameter ids end in 1. The recorder is cleared
    // last, so later checks count only what the test itself causes.
    void bindTrigger1()
    {
        I::refreshModTriggerEditorAttachments (editor(), 0);
        ASSERT_EQ (dock().editedTriggerIndex, 0);
        host.notifications().clear();
    }

    // The host is declared before the editor and so outlives it: members are destroyed in reverse
    // order, and the editor needs its processor until the end.
    tavo::test::OfflineHost host;
    std::unique_ptr<OpenEditor> open;
};

// A clock that stands still, in milliseconds. A message shown for 4.2 s must then end at exactly
// 54200.
double fixedClock() { return 50000.0; }
} // namespace

TEST (DockTriggerPanel, WidgetsCarryTheirStyleTooltipsAndUnboundTexts)
{
    TriggerPanelRig rig;
    auto& d = rig.dock();
    // No trigger is bound right after opening, and everything below describes the panel in that
    // state.
    ASSERT_EQ (d.editedTriggerIndex, -1);

    // Range, step and the start of the tooltip for each slider. Only the start is compared, so the
    // rest of a tooltip may be reworded without touching this test.
    const struct
    {
        int slider;
        double maximum, interval;
        const char* tooltipStart;
    } sliders[] {
        { thresholdSlider, 1.0, 0.0001, "Range Start is the main trigger point." },
        { rangeEndSlider, 1.0, 0.0001, "Range End is the second edge for Inside Range and Outside Range. Use it" },
        { stabilitySlider, 0.25, 0.0001, "Stability adds tolerance around trigger points" },
        { holdSlider, 2000.0, 0.1, "Hold sets pulse length and minimum event time." },
        { attackSlider, 1000.0, 0.1, "Attack shapes Envelope output rise time" },
        { releaseSlider, 5000.0, 0.1, "Release shapes Envelope output fall time" },
    };
    for (const auto& c : sliders)
    {
        // Style, text box size and colours are the same for all six sliders, so they are checked
        // here and not repeated in the table.
        auto& s = d.triggerSliders[c.slider];
        SCOPED_TRACE (c.slider);
        EXPECT_EQ (s.getSliderStyle(), juce::Slider::LinearHorizontal);
        EXPECT_EQ (s.getTextBoxPosition(), juce::Slider::TextBoxRight);
        EXPECT_TRUE (s.isTextBoxEditable());
        EXPECT_EQ (s.getTextBoxWidth(), 86);
        EXPECT_EQ (s.getTextBoxHeight(), 18);
        EXPECT_EQ (s.getMaximum(), c.maximum);
        EXPECT_EQ (s.getInterval(), c.interval);
        EXPECT_EQ (s.findColour (juce::Slider::trackColourId), juce::Colour (0xff233243));
        EXPECT_EQ (s.findColour (juce::Slider::thumbColourId), juce::Colour (0xff8cc7ef));
        EXPECT_EQ (s.findColour (juce::Slider::textBoxBackgroundColourId), juce::Colour (0xff171d28));
        EXPECT_EQ (s.findColour (juce::Slider::textBoxOutlineColourId), juce::Colour (0xff222d36));
        EXPECT_EQ (s.findColour (juce::Slider::textBoxTextColourId), juce::Colour (0xffe8eef2));
        EXPECT_TRUE (s.getTooltip().startsWith (c.tooltipStart)) << s.getTooltip();
        // The sliders belong to the content component rather than to the dock itself, and so do
        // not lie in the dock's own coordinates.
        EXPECT_EQ (s.getParentComponent(), &d.triggerContent);
    }
    EXPECT_TRUE (d.triggerBoxes[watchBox].getTooltip().startsWith ("Watch chooses the signal this trigger listens to"));
    EXPECT_TRUE (d.triggerBoxes[whenBox].getTooltip().startsWith ("When chooses the trigger rule."));
    EXPECT_TRUE (d.triggerBoxes[outputBox].getTooltip().startsWith ("Output chooses the shape sent to the matrix"));
    EXPECT_TRUE (d.triggerInvertToggle.getTooltip().startsWith ("Flip the trigger output so active becomes inactive"));
    EXPECT_EQ (d.triggerInvertToggle.getButtonText(), "Invert");

    // A sample of the labels: 0 and 1 are the section headings, bold and slightly larger, the
    // others name a control.
    const struct
    {
        int label;
        const char* text;
        bool bold;
        juce::uint32 colour;
        float height;
    } labels[] { { 0, "Trigger Source", true, 0xffc6e6f7, 10.6f }, { 1, "Timing & Output Shape", true, 0xffc6e6f7, 10.6f },
                 { 2, "Watch", false, 0xffe8eef2, 10.2f },          { 5, "Threshold", false, 0xffe8eef2, 10.2f },
                 { 10, "Release", false, 0xffe8eef2, 10.2f } };
    for (const auto& c : labels)
    {
        auto& label = d.triggerLabels[c.label];
        EXPECT_EQ (label.getText(), c.text);
        EXPECT_EQ (label.getFont().isBold(), c.bold) << c.text;
        EXPECT_FLOAT_EQ (label.getFont().getHeight(), c.height) << c.text;
        EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colour (c.colour)) << c.text;
        EXPECT_EQ (label.getJustificationType(), juce::Justification (juce::Justification::centredLeft)) << c.text;
    }

    // The ids an unbound panel shows are those of the first signal, the third rule and the first
    // output.
    EXPECT_EQ (d.triggerBoxes[watchBox].getSelectedId(), 1);
    EXPECT_EQ (d.triggerBoxes[whenBox].getSelectedId(), 3);
    EXPECT_EQ (d.triggerBoxes[whenBox].getText(), "Crosses Up");
    EXPECT_EQ (d.triggerBoxes[outputBox].getSelectedId(), 1);
    EXPECT_EQ (d.triggerBoxes[outputBox].getText(), "Gate");

    // Unbound texts: times with one decimal below 100 ms, stability as a whole percentage, the
    // thresholds in the watched signal's units.
    const struct
    {
        // 99.94 stays below 100 and keeps a decimal, 150 has none. A stability of 0.125 is 12.5
        // percent and rounds up to 13.
        int slider;
        double value;
        const char* text;
    } texts[] { { holdSlider, 99.94, "99.9 ms" }, { holdSlider, 150.0, "150 ms" }, { releaseSlider, 12.34, "12.3 ms" },
                { stabilitySlider, 0.125, "13%" } };
    for (const auto& c : texts)
        EXPECT_EQ (d.triggerSliders[c.slider].getTextFromValue (c.value), c.text) << c.value;
    // With no trigger bound the thresholds are written as values of Cutoff, the signal the panel
    // falls back to.
    EXPECT_EQ (d.triggerSliders[thresholdSlider].getTextFromValue (0.5),
               tavo::ui::formatTriggerWatchValue (rig.host.processor().getParameterState(), "Cutoff", 0.5));
}

TEST (DockTriggerPanel, WatchListsSignalsUnderTheirHeadingsAndAChoiceStoresItsIndex)
{
    TriggerPanelRig rig;
    auto& d = rig.dock();
    auto& watch = d.triggerBoxes[watchBox];
    const auto list = triggerItemsOf (watch);

    const juce::StringArray headings { "Filter", "Morph", "LFO", "ENV", "Sidechain", "Stereo", "Input", "MIDI", "Macros" };
    EXPECT_EQ (list.headings, headings);
    // An id follows the signal's place in the name table, not its row in the menu. Rows can
    // therefore be regrouped under headings without changing what a stored value means.
    for (size_t i = 0; i < list.items.size(); ++i)
    {
        const auto& [text, id] = list.items[i];
        EXPECT_FALSE (text.startsWith ("Time/Pitch")) << text;
        EXPECT_EQ (id, tavo::ui::triggerSourceNames.indexOf (text) + 1) << text;
        EXPECT_EQ (list.headingOf[i], tavo::ui::triggerWatchSection (text)) << text;
    }
    // The row of a signal in the menu, or -1 if it is not listed.
    const auto position = [&list] (const char* name)
    {
        for (size_t i = 0; i < list.items.size(); ++i)
            if (list.items[i].first == name)
                return (int) i;
        return -1;
    };
    // The two orders differ on purpose here: Morph Intensity has a high id, 42, yet stands in the
    // Morph group among rows with lower ones.
    EXPECT_EQ (list.items[(size_t) position ("Output Trim")].second, 11);
    EXPECT_EQ (list.items[(size_t) position ("Morph Intensity")].second, 42);
    EXPECT_GT (position ("Morph Intensity"), position ("Output Trim"));
    EXPECT_EQ (list.headingOf[(size_t) position ("Morph Intensity")], "Morph");

    rig.bindTrigger1();
    // The synchronous notification makes the panel write before the call returns, so the parameter
    // can be read at once. Id 42 is stored as 41.
    watch.setSelectedId (42, juce::sendNotificationSync);
    EXPECT_EQ (plain (rig.host.processor(), "modTriggerSource1"), 41.0f);
    EXPECT_TRUE (onlyCompleteGestures (triggerEventsOf (rig.host, "modTriggerSource1")));
}

TEST (DockTriggerPanel, AUsersStereoWatchPresetsTheBandCopiesFocusesAndExplains)
{
    TriggerPanelRig rig;
    auto& editor = rig.editor();
    auto& d = rig.dock();
    auto& p = rig.host.processor();
    // The clock is set before the choice, because the end of the message is worked out at the
    // moment it is shown.
    tavo::ui::EditorClock::setSourceForTesting (fixedClock);
    rig.bindTrigger1();

    // The modulators panel has its own box for the same parameter, which must follow the dock
    // without answering with a write.
    auto* copy = I::modRack (editor).modulatorsPanel.findComboBox ("modTriggerSource1");
    ASSERT_NE (copy, nullptr);
    // Counts the changes the copy reports while the dock's choice reaches it.
    struct Counter : juce::ComboBox::Listener
    {
        void comboBoxChanged (juce::ComboBox*) override { ++changes; }
        int changes = 0;
    } copyChanges;
    copy->addListener (&copyChanges);

    // A stereo signal chosen by hand sets a narrow band around the middle, 0.45 to 0.55. Each edge
    // is written in one gesture of its own, so the host sees three events per edge.
    d.triggerBoxes[watchBox].setSelectedId (watchId ("Stereo Width"), juce::sendNotificationSync);
    EXPECT_NEAR (plain (p, "modTriggerThreshold1"), 0.45f, 1.0e-4f);
    EXPECT_NEAR (plain (p, "modTriggerThresholdB1"), 0.55f, 1.0e-4f);
    EXPECT_TRUE (onlyCompleteGestures (triggerEventsOf (rig.host, "modTriggerThreshold1")));
    EXPECT_TRUE (onlyCompleteGestures (triggerEventsOf (rig.host, "modTriggerThresholdB1")));
    EXPECT_EQ (triggerEventsOf (rig.host, "modTriggerThreshold1").size(), 3u);

    // The card's copy follows through its own binding, whose push writes nothing back.
    EXPECT_EQ (copy->getSelectedId(), watchId ("Stereo Width"));
    // One change at most means the push was not sent round again. The three events below are the
    // dock's own gesture; a write from the copy would add to them.
    EXPECT_LE (copyChanges.changes, 1);
    EXPECT_EQ (triggerEventsOf (rig.host, "modTriggerSource1").size(), 3u);
    EXPECT_EQ (I::focusedControlName (editor), "Trigger Watch");
    EXPECT_EQ (I::focusedControlId (editor), "modTriggerSource1");
    EXPECT_EQ (I::ledMessageText (editor),
               ledText ("Trigger Watch", "Stereo Width", tavo::ui::describeTriggerWatchSignal ("Stereo Width").helpText));
    // 50000 + 4200, exact because the clock does not move.
    EXPECT_DOUBLE_EQ (I::ledMessageUntilMs (editor), fixedClock() + 4200.0);

    // A signal that is not a stereo one leaves the band where it is.
    rig.host.notifications().clear();
    // Cutoff is not a stereo signal: only the source changes, and the band set by the choice
    // before it is kept, not reset.
    d.triggerBoxes[watchBox].setSelectedId (watchId ("Cutoff"), juce::sendNotificationSync);
    EXPECT_NEAR (plain (p, "modTriggerThreshold1"), 0.45f, 1.0e-4f);
    EXPECT_NEAR (plain (p, "modTriggerThresholdB1"), 0.55f, 1.0e-4f);
    EXPECT_TRUE (triggerEventsOf (rig.host, "modTriggerThreshold1").empty());
    EXPECT_EQ (plain (p, "modTriggerSource1"), (float) (watchId ("Cutoff") - 1));

    // The listener is a local that is destroyed before the rig and its editor, so it has to be
    // removed while the box still exists.
    copy->removeListener (&copyChanges);
    // The clock source is shared by the whole program, and later tests would otherwise read the
    // fixed time.
    tavo::ui::EditorClock::setSourceForTesting (nullptr);
}

TEST (DockTriggerPanel, RuleAndOutputChoicesExplainThemselvesForFourPointTwoSeconds)
{
    TriggerPanelRig rig;
    auto& editor = rig.editor();
    auto& d = rig.dock();
    tavo::ui::EditorClock::setSourceForTesting (fixedClock);

    // Unbound: the rule's message shows, nothing is focused and nothing is written.
    I::setFocusedControl (editor, "Cutoff", "cutoff");
    // Opening the editor may have recorded events; from here on the list must stay empty.
    rig.host.notifications().clear();
    // Id 5 is the rule with index 4, which is the number the describing functions take.
    d.triggerBoxes[whenBox].setSelectedId (5, juce::sendNotificationSync);
    // Without a bound trigger the rule is explained for Cutoff, so the text names a signal even
    // though none was chosen.
    const auto subject = tavo::ui::describeTriggerWatchSignal ("Cutoff").signalLabel;
    const auto ruleStatus = tavo::ui::describeTriggerRule (subject, 4) + " " + tavo::ui::triggerRuleTip (subject, 4);
    EXPECT_EQ (I::ledMessageText (editor), ledText ("Trigger Rule", "Inside Range", ruleStatus));
    EXPECT_DOUBLE_EQ (I::ledMessageUntilMs (editor), fixedClock() + 4200.0);
    // The focus set above has to survive, as an unbound panel has no parameter that could be
    // focused.
    EXPECT_EQ (I::focusedControlId (editor), "cutoff");
    EXPECT_TRUE (rig.host.notifications().events.empty());

    // Bound: each output writes its parameter, focuses the control and says what it does.
    rig.bindTrigger1();
    // Found after the binding; it shows whether the write came through to the other view of the
    // same parameter.
    auto* copy = I::modRack (editor).modulatorsPanel.findComboBox ("modTriggerOutput1");
    ASSERT_NE (copy, nullptr);
    for (int o = 0; o < 5; ++o)
    {
        // A box stays silent when it is given the id it already has. Another entry is therefore
        // selected first without a notification: id 2 before the first output, id 1 before the
        // others.
        d.triggerBoxes[outputBox].setSelectedId (o == 0 ? 2 : 1, juce::dontSendNotification);
        d.triggerBoxes[outputBox].setSelectedId (o + 1, juce::sendNotificationSync);
        EXPECT_EQ (plain (rig.host.processor(), "modTriggerOutput1"), (float) o);
        EXPECT_EQ (copy->getSelectedId(), o + 1);
        EXPECT_EQ (I::focusedControlName (editor), "Trigger Output");
        EXPECT_EQ (I::focusedControlId (editor), "modTriggerOutput1");
        EXPECT_EQ (I::ledMessageText (editor),
                   ledText ("Trigger Output", tavo::ui::triggerModeNames[o], tavo::ui::triggerOutputHelpTexts[(size_t) o]));
        EXPECT_DOUBLE_EQ (I::ledMessageUntilMs (editor), fixedClock() + 4200.0);
    }
    EXPECT_TRUE (juce::String (tavo::ui::triggerOutputHelpTexts[4]).startsWith ("Sample & Hold grabs the watched value"));

    tavo::ui::EditorClock::setSourceForTesting (nullptr);
}

TEST (DockTriggerPanel, AutomatedWatchOnABoundTriggerOnlyRefreshesThePanel)
{
    TriggerPanelRig rig;
    auto& editor = rig.editor();
    auto& d = rig.dock();
    auto& p = rig.host.processor();
    rig.bindTrigger1();
    // A focus and an empty message that differ from what a user's choice would leave, so either of
    // its effects would show.
    I::setFocusedControl (editor, "Cutoff", "cutoff");
    I::ledMessageText (editor).clear();
    // Read before the write, so the test holds whatever the defaults of the band are.
    const auto threshold = plain (p, "modTriggerThreshold1");
    const auto rangeEnd = plain (p, "modTriggerThresholdB1");

    // The same signal that sets the band when a user picks it, but written by the host. The panel
    // has to tell the two apart, or automation would overwrite the user's thresholds.
    ASSERT_TRUE (rig.host.setPlainValue ("modTriggerSource1", (float) (watchId ("Stereo Width") - 1)));
    EXPECT_EQ (d.triggerBoxes[watchBox].getSelectedId(), watchId ("Stereo Width"));   // the push arrived

    // The host's own write is the only event: the band stays, no message, no new focus.
    const auto& events = rig.host.notifications().events;
    // Asserted as exactly one, since the next line reads the first event.
    ASSERT_EQ (events.size(), 1u);
    EXPECT_EQ (events.front().parameterIndex, parameterIndexOrNone (p, "modTriggerSource1"));
    EXPECT_EQ (plain (p, "modTriggerThreshold1"), threshold);
    EXPECT_EQ (plain (p, "modTriggerThresholdB1"), rangeEnd);
    EXPECT_TRUE (I::ledMessageText (editor).isEmpty());
    EXPECT_EQ (I::focusedControlId (editor), "cutoff");
    // ... and the panel speaks of the new signal.
    EXPECT_EQ (d.triggerLabels[0].getText(), "Trigger 1 listens to Stereo Width");
    // The slider's text is made from the signal now watched, so the same 0.5 reads in other units
    // than it did for Cutoff.
    EXPECT_EQ (d.triggerSliders[thresholdSlider].getTextFromValue (0.5),
               tavo::ui::formatTriggerWatchValue (p.getParameterState(), "Stereo Width", 0.5));
}

TEST (DockTriggerPanel, OpeningOnAStereoWatchingTriggerRouteWritesNothing)
{
    tavo::test::OfflineHost host;
    tavo::test::resetToLayoutDefaults (host.processor());
    // The destination is looked up by name, so the test does not depend on its place in the table.
    const auto cutoff = kelo::ui::modulationDestinationNames.indexOf ("Cutoff");
    ASSERT_TRUE (host.setRoute (1, trigger1Source, cutoff, 0.5f, 0));
    // A stereo signal with a band of 0.2 to 0.9, far from the 0.45 to 0.55 of a user's choice. If
    // opening the editor were taken for such a choice, the stored band would be lost.
    host.setPlainValue ("modTriggerSource1", (float) (watchId ("Stereo Balance") - 1));
    host.setPlainValue ("modTriggerThreshold1", 0.2f);
    host.setPlainValue ("modTriggerThresholdB1", 0.9f);
    // The state is saved after the setup and the recorder cleared, so both describe the moment
    // just before the editor opens.
    const auto before = host.saveState();
    host.notifications().clear();

    OpenEditor open (host.processor());
    auto& editor = open.editor();
    I::selectPage (editor, Editor::matrixPageIndex);
    editor.resized();
    // Lets timers and queued callbacks run, since a late one could also write.
    tavo::test::pumpMessages (300);

    // Without this the checks below would pass for a panel that was never bound.
    EXPECT_EQ (I::dock (editor).editedTriggerIndex, 0);   // the panel is bound to the route's trigger
    EXPECT_TRUE (host.notifications().events.empty());
    // The saved state also shows a write that reached the parameters without notifying the host.
    EXPECT_EQ (host.saveState(), before);
}

TEST (DockTriggerPanel, AStartDragOnTheRangeDisplayWritesCompleteGestures)
{
    TriggerPanelRig rig;
    auto& editor = rig.editor();
    auto& d = rig.dock();
    const auto cutoff = kelo::ui::modulationDestinationNames.indexOf ("Cutoff");
    ASSERT_TRUE (rig.host.setRoute (1, trigger1Source, cutoff, 0.5f, 0));
    // A known start away from the ends, so that the drag has room and its effect can be told from
    // the old value.
    rig.host.setPlainValue ("modTriggerThreshold1", 0.3f);

    // The route on the MATRIX page's dock, source tab: the panel shows, bound to trigger 1.
    I::selectPage (editor, Editor::matrixPageIndex);
    // These fields are what the user's clicks would set; the refresh after them makes the dock
    // show and bind route 1, and the layout then places the display.
    I::dockDestinations (editor) = { cutoff };
    I::dockSelectedDestination (editor) = cutoff;
    I::dockSelectedRoute (editor) = 1;
    I::dockTab (editor) = 0;
    I::refreshModulationInspector (editor);
    editor.resized();
    tavo::test::pumpMessages (100);
    auto& display = d.triggerRangeDisplay;
    // The mouse events below go through the window, so a hidden display would never receive them.
    ASSERT_TRUE (display.isShowing());
    ASSERT_EQ (d.editedTriggerIndex, 0);

    // The START handle, found as the display finds it.
    std::optional<juce::Point<float>> handle;
    // Scans column by column and stops at the first point the display itself takes for the handle.
    // The position is not written down here and follows the layout.
    for (int x = 0; x < display.getWidth() && ! handle; ++x)
        for (int y = 0; y < display.getHeight() && ! handle; ++y)
            if (display.targetAt ({ (float) x, (float) y }) == tavo::ui::TriggerRangeGeometry::startHandle)
                handle = juce::Point<float> ((float) x, (float) y);
    ASSERT_TRUE (handle.has_value());

    // The setup wrote parameters too; only the drag may be counted.
    rig.host.notifications().clear();
    auto* peer = display.getPeer();
    ASSERT_NE (peer, nullptr);
    // The window takes positions relative to the top-level component, while the handle was found
    // in the display's own coordinates.
    const auto at = [&display] (juce::Point<float> p) { return display.getTopLevelComponent()->getLocalPoint (&display, p); };
    const auto source = juce::MouseInputSource::InputSourceType::mouse;
    const auto down = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    // Each event gets a later time than the one before.
    auto time = juce::Time::getCurrentTime().toMilliseconds();
    const auto send = [&] (juce::Point<float> p, juce::ModifierKeys mods)
    {
        peer->handleMouseEvent (source, at (p), mods, juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, time++);
    };
    // Press on the handle, drag 18 px up in steps of 3, then go on from the handle's height to 18
    // px on its right. Covering both directions means the threshold moves whichever axis the
    // display uses.
    send (*handle, down);
    for (int step = 1; step <= 6; ++step)
        send (*handle + juce::Point<float> (0.0f, (float) -step * 3.0f), down);
    for (int step = 1; step <= 6; ++step)
        send (*handle + juce::Point<float> ((float) step * 3.0f, 0.0f), down);
    // The same point as the last drag but with no button held, which the window reads as the
    // release.
    send (*handle + juce::Point<float> (18.0f, 0.0f), juce::ModifierKeys());

    const auto kinds = triggerEventsOf (rig.host, "modTriggerThreshold1");
    // The drag may write several times, but each write needs its own begin and end. A single long
    // gesture with many values in it would not pass.
    EXPECT_TRUE (onlyCompleteGestures (kinds)) << kinds.size();
    EXPECT_NE (plain (rig.host.processor(), "modTriggerThreshold1"), 0.3f);
    EXPECT_TRUE (triggerEventsOf (rig.host, "modTriggerThresholdB1").empty());
    // All events of the drag belong to the start threshold, so no other parameter was touched
    // along the way.
    EXPECT_EQ (rig.host.notifications().events.size(), kinds.size());
}

TEST (DockTriggerPanel, SliderAndInvertChangesFocusTheirControlOnlyWhileBound)
{
    TriggerPanelRig rig;
    auto& editor = rig.editor();
    auto& d = rig.dock();

    // Unbound, a change focuses nothing.
    I::setFocusedControl (editor, "Cutoff", "cutoff");
    // The slider can be moved without a trigger, but there is no parameter behind it and the focus
    // stays where it was.
    d.triggerSliders[holdSlider].setValue (250.0, juce::sendNotificationSync);
    EXPECT_EQ (I::focusedControlId (editor), "cutoff");

    rig.bindTrigger1();
    const struct
    {
        // The control, the value given to it, and the name and parameter it must bring into focus.
        int slider;   // -1: Invert
        double value;
        const char* name;
        const char* id;
    } cases[] { { thresholdSlider, 0.31, "Trigger Range Start", "modTriggerThreshold1" },
                { rangeEndSlider, 0.62, "Trigger Range End", "modTriggerThresholdB1" },
                { stabilitySlider, 0.05, "Trigger Stability", "modTriggerHysteresis1" },
                { holdSlider, 320.0, "Trigger Hold", "modTriggerHoldMs1" },
                { attackSlider, 40.0, "Trigger Attack", "modTriggerAttackMs1" },
                { releaseSlider, 900.0, "Trigger Release", "modTriggerReleaseMs1" },
                { -1, 1.0, "Trigger Invert", "modTriggerInvert1" } };
    for (const auto& c : cases)
    {
        // Cleared for every control, so the gesture found below belongs to this one.
        rig.host.notifications().clear();
        if (c.slider >= 0)
            d.triggerSliders[c.slider].setValue (c.value, juce::sendNotificationSync);
        else
            d.triggerInvertToggle.triggerClick();
        tavo::test::pumpMessages (20);
        EXPECT_EQ (I::focusedControlName (editor), c.name);
        EXPECT_EQ (I::focusedControlId (editor), c.id);
        // The value is compared in the parameter's own units, with a tolerance for its trip
        // through the normalised float.
        EXPECT_NEAR (plain (rig.host.processor(), c.id), (float) c.value, 1.0e-3f) << c.id;
        EXPECT_TRUE (onlyCompleteGestures (triggerEventsOf (rig.host, c.id))) << c.id;
    }
}
