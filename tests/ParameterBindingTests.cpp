/*
 * Binds bare JUCE controls to a test processor's parameters and compares what they show with what
 * the host is told. A host change runs from the parameter through the binding to the control,
 * whose callbacks run inside a ParameterSyncScope; a user's change runs the other way, as one
 * gesture. BindingHost supplies the processor and the recorded events, which have to be cleared
 * between binding and the act being measured. Controls are declared ahead of their binding lists,
 * so the lists that refer to them are destroyed first. The closing tests cover texts that depend
 * on a route's destination or the tempo.
 */
#include "support/EditorTestSupport.h"
#include "ui/editor/EditorTestAccess.h"
#include "support/OfflineHost.h"
#include "ui/editor/attachments/ControlBinding.h"
#include "ui/editor/attachments/ValueTextConverters.h"
#include "ui/kelo/ParameterSyncScope.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

using namespace tavo::ui;
using kelo::ui::ParameterSyncScope;
using tavo::test::OfflineHost;
using Kind = tavo::test::HostNotificationRecorder::Event::Kind;

namespace
{
// Builds a left-button event by hand, so no window or real pointer is needed. The fixed y of 10 is
// the middle of the slider that makeDraggable sets up, and x alone picks the value. The press
// position equals the current one, so an event carries no drag distance.
juce::MouseEvent sliderMouseAt (juce::Component& c, float x, int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), { x, 10.0f }, juce::ModifierKeys::leftButtonModifier,
             1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, { x, 10.0f }, now, clicks, false };
}

// Gives the slider a track to drag on. Without a size there is no width to turn x into a value,
// and a text box would take up part of the 200. An x of 20 falls near the low end, and 150 about
// three quarters along.
void makeDraggable (juce::Slider& slider)
{
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setBounds (0, 0, 200, 20);
}

// A menu filled as every bound menu is: item id = choice index + 1.
void fillWithChoices (juce::ComboBox& box, const juce::StringArray& choices)
{
    // Id 0 has to stay free, because a ComboBox uses it for "nothing selected".
    for (int i = 0; i < choices.size(); ++i)
        box.addItem (choices[i], i + 1);
}

// One processor at its default values, with the lookups the tests share. The identifiers passed in
// have to exist, since parameter() and plain() use the pointer they find directly.
struct BindingHost
{
    // The reset can be recorded too, so the events are cleared after it and not before.
    BindingHost()
    {
        tavo::test::resetToLayoutDefaults (host.processor());
        host.notifications().clear();
    }

    juce::AudioProcessorValueTreeState& state() { return host.processor().getParameterState(); }
    juce::RangedAudioParameter& parameter (const juce::String& id) { return *state().getParameter (id); }
    // In the parameter's own units: the third choice of a menu reads 2, not a fraction.
    float plain (const juce::String& id) { return state().getRawParameterValue (id)->load(); }
    int indexOf (const juce::String& id) { return parameter (id).getParameterIndex(); }
    // The cast to a reference throws if the parameter is not a choice.
    juce::StringArray choicesOf (const juce::String& id)
    {
        return dynamic_cast<juce::AudioParameterChoice&> (parameter (id)).choices;
    }
    // The recorder's live list and not a copy, so it changes with the next event or clear().
    const auto& events() { return host.notifications().events; }
    // A complete gesture counts as 2. The tests that call this expect 0, so a begin without its
    // end is caught as well.
    int gestures() { return host.notifications().count (Kind::gestureBegin) + host.notifications().count (Kind::gestureEnd); }
    void clear() { host.notifications().clear(); }

    // The events form exactly one gesture on the parameter: begin, at least one value, end.
    void expectOneGestureOn (const juce::String& id, const char* what)
    {
        // Guards front() and back(), which need a list that is not empty. A failed assertion
        // leaves this function only, and the calling test goes on with its own checks.
        const auto& e = events();
        ASSERT_GE (e.size(), 3u) << what;
        EXPECT_EQ (e.front().kind, Kind::gestureBegin) << what;
        EXPECT_EQ (e.back().kind, Kind::gestureEnd) << what;
        // The index is checked on every event, so a second parameter written during the gesture
        // fails. The kind is checked here between the ends only: of three events that is event 1,
        // and another begin in that place fails.
        for (size_t i = 0; i < e.size(); ++i)
        {
            EXPECT_EQ (e[i].parameterIndex, indexOf (id)) << what << ", event " << i;
            if (i > 0 && i + 1 < e.size())
                EXPECT_EQ (e[i].kind, Kind::valueChanged) << what << ", event " << i;
        }
    }

    OfflineHost host;
};

//==============================================================================
TEST (ParameterSyncScope, IsActiveWhileAnyScopeIsHeld)
{
    EXPECT_FALSE (ParameterSyncScope::isActive());
    {
        const ParameterSyncScope outer;
        {
            const ParameterSyncScope inner;
            EXPECT_TRUE (ParameterSyncScope::isActive());
        }
        // The inner scope has ended and the outer one still holds, so leaving a scope must not
        // simply switch the state off.
        EXPECT_TRUE (ParameterSyncScope::isActive());
    }
    EXPECT_FALSE (ParameterSyncScope::isActive());
}

// Host automation, a state load and a program change move a bound slider, menu and switch and
// run their callbacks as pushes: a callback that writes through another bound control writes
// nothing, and the host hears nothing beyond its own change.
TEST (ParameterBindings, PushesMoveControlsAndNothingWritesBack)
{
    // One way in which the host moves parameters. The state load reads the memory block; the other
    // pushes ignore it.
    struct Push
    {
        const char* name;
        std::function<void (BindingHost&, juce::MemoryBlock&)> run;
    };

    const Push pushes[] = {
        { "host writes", [] (BindingHost& b, juce::MemoryBlock&)
          {
              b.host.setPlainValue ("drive", 0.8f);
              b.host.setPlainValue ("driveType", 3.0f);
              b.host.setPlainValue ("loudnessMatch", 1.0f);
          } },
        { "state load", [] (BindingHost& b, juce::MemoryBlock& saved) { b.host.restoreState (saved); } },
        { "program change", [] (BindingHost& b, juce::MemoryBlock&) { b.host.processor().setCurrentProgram (1); } },
    };

    for (const auto& push : pushes)
    {
        // Where the push takes the three parameters, seen on a processor of its own.
        juce::MemoryBlock saved;
        std::array<float, 3> target {};
        // A push may move morph as well, so the value expected at the end is the one seen on the
        // probe and not the default.
        float morphTarget = 0.0f;
        const std::array<const char*, 3> ids { "drive", "driveType", "loudnessMatch" };
        {
            BindingHost probe;
            probe.host.setPlainValue ("drive", 0.8f);
            probe.host.setPlainValue ("driveType", 3.0f);
            probe.host.setPlainValue ("loudnessMatch", 1.0f);
            saved = probe.host.saveState();
            // The defaults are put back after saving, so the state load has to bring the three
            // values back by itself.
            tavo::test::resetToLayoutDefaults (probe.host.processor());
            push.run (probe, saved);
            for (size_t i = 0; i < ids.size(); ++i)
                target[i] = probe.plain (ids[i]);
            morphTarget = probe.plain ("morph");
        }

        BindingHost b;
        // The open editor has bindings of its own on this processor, so a write from one of them
        // would also show in the events.
        tavo::test::OpenEditor open (b.host.processor());

        // Start from the other end of each range, so the push moves every control.
        for (size_t i = 0; i < ids.size(); ++i)
        {
            // Takes the end of the range farther from the target: for a range of 0 to 1 and a
            // target of 0.8, which is past 0.5, the start is 0. A push that moved nothing would
            // run no callback.
            const auto range = b.parameter (ids[i]).getNormalisableRange();
            b.host.setPlainValue (ids[i], target[i] > (range.start + range.end) / 2 ? range.start : range.end);
        }

        // The writer stands for another bound control, one that a callback changes while a push is
        // under way.
        juce::Slider slider, writer;
        juce::ComboBox menu;
        juce::ToggleButton button;
        // Filled before it is bound, so the stored choice has an item to select.
        fillWithChoices (menu, b.choicesOf ("driveType"));
        SliderBindings sliders;
        ComboBindings menus;
        ButtonBindings buttons;
        bindControl (b.state(), "morph", writer, sliders);
        bindControl (b.state(), "drive", slider, sliders);
        bindControl (b.state(), "driveType", menu, menus);
        bindControl (b.state(), "loudnessMatch", button, buttons);

        // For each control, whether a scope was active at each run of its callback.
        std::map<juce::String, std::vector<bool>> runs;
        // Makes a callback that notes whether a scope is active and then sets the writer to its
        // maximum. As a user's change that would be a gesture on morph; during a push it must
        // reach neither the parameter nor the host.
        auto callback = [&] (const char* control)
        {
            return [&runs, &writer, control]
            {
                runs[control].push_back (ParameterSyncScope::isActive());
                writer.setValue (writer.getMaximum(), juce::sendNotificationSync);
            };
        };
        // Attached after the binding and the start values, so the record holds only runs that come
        // later.
        slider.onValueChange = callback ("slider");
        menu.onChange = callback ("menu");
        button.onClick = callback ("button");

        b.clear();
        push.run (b, saved);
        tavo::test::pumpMessages (50);
        // The push has to have arrived, to the exact value, before the controls are judged by it.
        for (size_t i = 0; i < ids.size(); ++i)
            ASSERT_EQ (b.plain (ids[i]), target[i]) << push.name << ": " << ids[i];

        EXPECT_FLOAT_EQ ((float) slider.getValue(), b.plain ("drive")) << push.name;
        // Item ids are one above the choice, so driveType 3 has to show as id 4.
        EXPECT_EQ (menu.getSelectedId(), juce::roundToInt (b.plain ("driveType")) + 1) << push.name;
        EXPECT_EQ (button.getToggleState(), b.plain ("loudnessMatch") >= 0.5f) << push.name;

        for (const char* control : { "slider", "menu", "button" })
        {
            // Needed because the loop below would pass on an empty record. Indexing the map with a
            // control whose callback did not run yields an empty list, so that case fails here.
            ASSERT_FALSE (runs[control].empty()) << push.name << ": " << control << "'s callback did not run";
            for (bool active : runs[control])
                EXPECT_TRUE (active) << push.name << ": " << control << "'s callback ran outside the push";
        }

        // Every binding write is a gesture; the morph parameter keeps what the push gave it.
        EXPECT_EQ (b.gestures(), 0) << push.name;
        EXPECT_EQ (b.plain ("morph"), morphTarget) << push.name;
    }
}

// Host automation of one parameter tells the host of that parameter only.
TEST (ParameterBindings, HostWriteNotifiesOnlyTheHostsOwnParameter)
{
    BindingHost b;
    juce::Slider slider, writer;
    SliderBindings sliders;
    bindControl (b.state(), "morph", writer, sliders);
    bindControl (b.state(), "drive", slider, sliders);
    // Would write morph if it counted as a user's change.
    slider.onValueChange = [&writer] { writer.setValue (writer.getMaximum(), juce::sendNotificationSync); };

    b.clear();
    b.host.setPlainValue ("drive", 0.6f);

    // One event in all: no gesture around the host's write and nothing for morph. No messages are
    // pumped first, so the slider too has to have followed within the write.
    ASSERT_EQ (b.events().size(), 1u);
    EXPECT_EQ (b.events()[0].kind, Kind::valueChanged);
    EXPECT_EQ (b.events()[0].parameterIndex, b.indexOf ("drive"));
    EXPECT_FLOAT_EQ ((float) slider.getValue(), 0.6f);
}

// Whatever the user does to a control is one gesture on its parameter, and every other control
// of that parameter follows.
TEST (ParameterBindings, UserChangesWriteOneGestureAndMoveTheOtherControls)
{
    // An act on the first of two controls bound to one parameter. The host is passed along for the
    // case that needs a start value of its own.
    struct UserChange
    {
        const char* name;
        const char* parameterId;
        std::function<void (BindingHost&, juce::Component&)> act;
    };

    const UserChange changes[] = {
        { "slider drag", "drive", [] (BindingHost&, juce::Component& c)
          {
              auto& s = dynamic_cast<juce::Slider&> (c);
              // Two moves between press and release give several values, which still have to lie
              // within one begin and one end.
              s.mouseDown (sliderMouseAt (s, 20.0f));
              s.mouseDrag (sliderMouseAt (s, 90.0f));
              s.mouseDrag (sliderMouseAt (s, 150.0f));
              s.mouseUp (sliderMouseAt (s, 150.0f));
          } },
        { "slider set by code", "drive", [] (BindingHost&, juce::Component& c)
          { dynamic_cast<juce::Slider&> (c).setValue (0.7, juce::sendNotificationSync); } },
        { "slider double-click", "drive", [] (BindingHost& b, juce::Component& c)
          {
              // Takes the parameter away from its default, so the double-click that returns to it
              // is a real change. The events are then cleared to keep this host write out of the
              // gesture.
              b.host.setPlainValue ("drive", 0.9f);
              b.clear();
              auto& s = dynamic_cast<juce::Slider&> (c);
              s.mouseDoubleClick (sliderMouseAt (s, 50.0f, 2));
          } },
        { "menu pick", "driveType", [] (BindingHost&, juce::Component& c)
          { dynamic_cast<juce::ComboBox&> (c).setSelectedId (3, juce::sendNotificationSync); } },
        { "switch click", "loudnessMatch", [] (BindingHost&, juce::Component& c)
          {
              auto& button = dynamic_cast<juce::Button&> (c);
              const auto wasOn = button.getToggleState();
              // The click is only posted, so its effect on the button has to be waited for.
              button.triggerClick();
              tavo::test::pumpUntil ([&] { return button.getToggleState() != wasOn; });
          } },
    };

    for (const auto& change : changes)
    {
        BindingHost b;
        // The act goes to the first control and the second has to follow. Both are owned out here,
        // because the bindings made in the branches go on referring to them.
        std::unique_ptr<juce::Component> first, second;
        SliderBindings sliders;
        ComboBindings menus;
        ButtonBindings buttons;
        // Set by each branch to a check that the controls and the parameter agree after the act.
        std::function<bool()> follows;

        const juce::String id (change.parameterId);
        if (id == "drive")
        {
            auto s1 = std::make_unique<juce::Slider>(), s2 = std::make_unique<juce::Slider>();
            makeDraggable (*s1);
            bindControl (b.state(), id, *s1, sliders);
            bindControl (b.state(), id, *s2, sliders);
            // The raw pointers are taken before ownership moves to first and second; the objects
            // stay where they are, so the pointers remain valid. The sliders have to match
            // exactly, while the parameter, held as a float, is compared with a tolerance.
            follows = [&b, s1 = s1.get(), s2 = s2.get()]
            { return s1->getValue() == s2->getValue() && juce::approximatelyEqual ((float) s2->getValue(), b.plain ("drive")); };
            first = std::move (s1);
            second = std::move (s2);
        }
        else if (id == "driveType")
        {
            auto m1 = std::make_unique<juce::ComboBox>(), m2 = std::make_unique<juce::ComboBox>();
            fillWithChoices (*m1, b.choicesOf (id));
            fillWithChoices (*m2, b.choicesOf (id));
            bindControl (b.state(), id, *m1, menus);
            bindControl (b.state(), id, *m2, menus);
            // Id 3, picked in the first menu, is stored as choice 2 and has to come back as id 3
            // in the second.
            follows = [&b, m2 = m2.get()] { return m2->getSelectedId() == 3 && b.plain ("driveType") == 2.0f; };
            first = std::move (m1);
            second = std::move (m2);
        }
        else
        {
            auto t1 = std::make_unique<juce::ToggleButton>(), t2 = std::make_unique<juce::ToggleButton>();
            bindControl (b.state(), id, *t1, buttons);
            bindControl (b.state(), id, *t2, buttons);
            // wasOn is read when the lambda is made, before the click, so the check also proves
            // that the value has changed.
            follows = [&b, t1 = t1.get(), t2 = t2.get(), wasOn = b.plain (id) >= 0.5f]
            {
                const auto on = b.plain ("loudnessMatch") >= 0.5f;
                return on != wasOn && t1->getToggleState() == on && t2->getToggleState() == on;
            };
            first = std::move (t1);
            second = std::move (t2);
        }

        b.clear();
        change.act (b, *first);

        b.expectOneGestureOn (id, change.name);
        // No messages are pumped between the act and this check, so the second control has to have
        // followed by then.
        EXPECT_TRUE (follows()) << change.name;
    }
}

// A slider set to the value it already shows reports no change, so not even an empty gesture may
// reach the host.
TEST (ParameterBindings, AValueSetByCodeThatChangesNothingWritesNothing)
{
    BindingHost b;
    juce::Slider slider;
    SliderBindings sliders;
    bindControl (b.state(), "drive", slider, sliders);
    b.clear();
    slider.setValue (b.plain ("drive"), juce::sendNotificationSync);
    EXPECT_TRUE (b.events().empty());
}

// A host that was told of a gesture's begin is owed its end. If the binding goes away during the
// drag, it has to send that end itself, because no later mouse event can.
TEST (ParameterBindings, DestroyingABindingMidDragEndsTheGesture)
{
    BindingHost b;
    juce::Slider slider;
    makeDraggable (slider);
    SliderBindings sliders;
    bindControl (b.state(), "drive", slider, sliders);

    b.clear();
    slider.mouseDown (sliderMouseAt (slider, 20.0f));
    slider.mouseDrag (sliderMouseAt (slider, 120.0f));
    // No mouseUp has been sent yet, so the end expected on the next line has to come from
    // destroying the binding.
    sliders.clear();
    b.expectOneGestureOn ("drive", "binding destroyed mid-drag");

    b.clear();
    // The slider is still alive and in its drag, but it has no binding left to pass the movement
    // on.
    slider.mouseDrag (sliderMouseAt (slider, 180.0f));
    slider.mouseUp (sliderMouseAt (slider, 180.0f));
    EXPECT_TRUE (b.events().empty()) << "the rest of the drag writes nothing";
}

// The slider starts with a range and a text function of its own, and binding has to replace both
// with the parameter's.
TEST (ParameterBindings, SliderTakesTheParametersRangeTextsAndDefault)
{
    BindingHost b;
    juce::Slider slider;
    slider.setRange (-5.0, 5.0);
    slider.textFromValueFunction = [] (double) { return juce::String ("page text"); };
    SliderBindings sliders;
    bindControl (b.state(), "cutoff", slider, sliders);

    auto& cutoff = b.parameter ("cutoff");
    EXPECT_EQ (slider.getMinimum(), cutoff.getNormalisableRange().start);
    EXPECT_EQ (slider.getMaximum(), cutoff.getNormalisableRange().end);
    // The slider is asked in plain units and the parameter in 0 to 1, hence the conversion of
    // 1000.
    EXPECT_EQ (slider.getTextFromValue (1000.0), cutoff.getText (cutoff.convertTo0to1 (1000.0f), 0));
    EXPECT_NEAR (slider.getDoubleClickReturnValue(), cutoff.convertFrom0to1 (cutoff.getDefaultValue()), 1.0e-3);
    // Compares a point inside the range, so the slider has to take over the curve of the range and
    // not just its two ends.
    EXPECT_NEAR (slider.valueToProportionOfLength (1000.0), cutoff.convertTo0to1 (1000.0f), 1.0e-5);
}

// Menus that list fewer items than their parameter has choices, filled as the processor input
// (every source but the time/pitch taps) and trigger watch (grouped under headings) menus are.
TEST (ParameterBindings, MenusMapItemIdsToChoicesBothWays)
{
    // A skipped name leaves a gap in the ids: each item keeps its choice index plus 1, so its
    // position in the menu no longer tells its choice.
    const auto fillProcessorInput = [] (juce::ComboBox& box, const juce::StringArray& names)
    {
        for (int i = 0; i < names.size(); ++i)
            if (! names[i].startsWith ("Time/Pitch") && names[i] != "Movement" && names[i].isNotEmpty())
                box.addItem (names[i], i + 1);
    };
    // Grouping changes the order of the items, while each id still carries the choice index.
    const auto fillTriggerWatch = [] (juce::ComboBox& box, const juce::StringArray& names)
    {
        // The first match wins, so "Morph Intensity" goes to "Morph" and "Macro4" to "Macros".
        // Names that start with "Time/Pitch" get a group that the loop below does not list, which
        // keeps them out of the menu.
        const auto groupOf = [] (const juce::String& n) -> juce::String
        {
            if (juce::StringArray { "Cutoff", "Resonance", "Drive", "Mix" }.contains (n)) return "Filter";
            if (n.startsWith ("Morph") || juce::StringArray { "Track", "Transform", "Character", "Output Trim" }.contains (n))
                return "Morph";
            if (n.startsWith ("LFO")) return "LFO";
            if (n.startsWith ("ENV")) return "ENV";
            if (n.startsWith ("Sidechain")) return "Sidechain";
            if (n.startsWith ("Time/Pitch")) return {};
            if (n.startsWith ("Stereo")) return "Stereo";
            if (n == "Input Level") return "Input";
            if (n.startsWith ("MIDI")) return "MIDI";
            if (n.startsWith ("Macro")) return "Macros";
            return "Other";
        };
        for (const char* group : { "Filter", "Morph", "LFO", "ENV", "Sidechain", "Stereo", "Input", "MIDI", "Macros", "Other" })
        {
            bool headed = false;
            for (int i = 0; i < names.size(); ++i)
            {
                if (groupOf (names[i]) != group)
                    continue;
                // std::exchange returns the old value, so the heading is added once, just before
                // the group's first item, and a group without items gets none.
                if (! std::exchange (headed, true))
                    box.addSectionHeading (group);
                box.addItem (names[i], i + 1);
            }
        }
    };

    // One pick or one stored choice, with what the parameter and the menu have to hold afterwards.
    struct MenuCase
    {
        const char* parameterId;
        bool watch;
        const char* picked;     // the item the user picks, or nullptr for a stored choice
        int storedChoice;       // the choice a pick stores, or the one stored
        const char* shownText;  // what the menu shows for that choice ("" for nothing)
    };

    // Choice 31 belongs to item id 32. Choice 41 stands under "Morph", ahead of "Macro4" with its
    // lower index 40, so position and choice disagree. Choice 45 has no item: the parameter keeps
    // 45 and the menu shows nothing.
    const MenuCase cases[] = {
        { "modProcInA1", false, "Trigger 1", 31, "Trigger 1" },
        { "modProcInA1", false, nullptr, 31, "Trigger 1" },
        { "modTriggerSource3", true, "Macro4", 40, "Macro4" },
        { "modTriggerSource3", true, nullptr, 40, "Macro4" },
        { "modTriggerSource3", true, nullptr, 41, "Morph Intensity" },
        { "modProcInA1", false, nullptr, 45, "" },
    };

    for (const auto& c : cases)
    {
        BindingHost b;
        const juce::String id (c.parameterId);
        juce::ComboBox box;
        (c.watch ? fillTriggerWatch : fillProcessorInput) (box, b.choicesOf (id));
        ComboBindings menus;
        bindControl (b.state(), id, box, menus);

        const auto what = id + " " + (c.picked != nullptr ? juce::String ("picks ") + c.picked : "stores " + juce::String (c.storedChoice));
        b.clear();
        if (c.picked != nullptr)
        {
            // Finds the item by its text and selects it by position, so the id under test is not
            // used to make the pick. Headings do not count as positions.
            for (int i = 0; i < box.getNumItems(); ++i)
                if (box.getItemText (i) == c.picked)
                    box.setSelectedItemIndex (i, juce::sendNotificationSync);
            b.expectOneGestureOn (id, what.toRawUTF8());
        }
        else
        {
            b.host.setPlainValue (id, (float) c.storedChoice);
            // Holds for choice 45 too, where the menu is left with no selection: that must not be
            // written back as a pick.
            EXPECT_EQ (b.gestures(), 0) << what;
            EXPECT_EQ (b.events().size(), 1u) << what << ": only the host's own change";
        }

        EXPECT_EQ (juce::roundToInt (b.plain (id)), c.storedChoice) << what;
        EXPECT_EQ (box.getText(), juce::String (c.shownText)) << what;
        // An empty shownText stands for no selection, which a ComboBox reports as id 0.
        EXPECT_EQ (box.getSelectedId(), c.shownText[0] != 0 ? c.storedChoice + 1 : 0) << what;
    }
}

// A menu bound to a whole-number parameter lists its values in order: item 1 is the range's
// first value, both when the parameter moves the menu and when a pick writes the parameter.
TEST (ParameterBindings, MenusOfWholeNumberParametersStartAtTheRangesFirstValue)
{
    // A 0 in hostValue or pickedId leaves that step out, which is possible because the values and
    // ids used here start at 1.
    const struct
    {
        int hostValue;   // 0: left at its default
        int pickedId;    // 0: no pick
        int stored;
        const char* shown;
    } cases[] = {
        { 0, 0, 2, "2" }, { 4, 0, 4, "4" }, { 1, 0, 1, "1" },
        { 0, 3, 3, "3" }, { 4, 1, 1, "1" }, { 1, 4, 4, "4" },
    };

    const juce::String id ("sidechainCompAutoDuckMaxPeaks");
    for (const auto& c : cases)
    {
        BindingHost b;
        juce::ComboBox box;
        // The ids equal the values because the range starts at 1: id 3 stands for 1 + (3 - 1) = 3.
        // The rule for choices, id minus 1, would store 2 instead.
        for (int peaks = 1; peaks <= 4; ++peaks)
            box.addItem (juce::String (peaks), peaks);
        ComboBindings menus;
        bindControl (b.state(), id, box, menus);

        if (c.hostValue != 0)
            b.host.setPlainValue (id, (float) c.hostValue);
        b.clear();
        // The pick comes after the host's write, so the row { 4, 1, 1, "1" } goes to 4 first and
        // then back to 1.
        if (c.pickedId != 0)
        {
            box.setSelectedId (c.pickedId, juce::sendNotificationSync);
            b.expectOneGestureOn (id, "pick");
        }

        const auto what = "host " + juce::String (c.hostValue) + ", pick " + juce::String (c.pickedId);
        EXPECT_EQ (juce::roundToInt (b.plain (id)), c.stored) << what;
        EXPECT_EQ (box.getText(), juce::String (c.shown)) << what;
    }
}

// Nothing selected, or an item past the parameter's choices, writes nothing.
TEST (ParameterBindings, MenuItemsWithoutAChoiceWriteNothing)
{
    BindingHost b;
    juce::ComboBox box;
    fillWithChoices (box, b.choicesOf ("driveType"));
    // The ids of the choices run from 1 to their number, so the next one up is the first that has
    // no choice.
    const auto pastTheChoices = b.choicesOf ("driveType").size() + 1;
    box.addItem ("Extra", pastTheChoices);
    ComboBindings menus;
    bindControl (b.state(), "driveType", box, menus);
    const auto stored = b.plain ("driveType");

    b.clear();
    // Taken as choice indexes, these ids would be one past the last choice and -1, and neither may
    // reach the parameter.
    box.setSelectedId (pastTheChoices, juce::sendNotificationSync);
    box.setSelectedId (0, juce::sendNotificationSync);
    EXPECT_TRUE (b.events().empty());
    EXPECT_EQ (b.plain ("driveType"), stored);
}

// A registered control is found with the lookup of its binding's kind; a miss binds nothing, is
// counted, and the next binding goes ahead.
TEST (ParameterBindings, RegistryMissesAreSkippedAndCounted)
{
    BindingHost b;
    juce::Slider driveKnob;
    juce::ComboBox typeMenu;
    juce::ToggleButton matchSwitch;
    std::map<juce::String, juce::Component*> registry { { "drive", &driveKnob }, { "driveType", &typeMenu }, { "loudnessMatch", &matchSwitch } };
    // The count is tested first, because indexing the map with an unknown identifier would add an
    // entry to it.
    const auto find = [&registry] (const juce::String& id) { return registry.count (id) != 0 ? registry[id] : nullptr; };
    // One lookup for each kind of control. The cast gives null for a control of another kind, so a
    // wrong kind and an unknown identifier end as the same miss.
    const ControlLookup lookup {
        [find] (const juce::String& id) { return dynamic_cast<juce::Slider*> (find (id)); },
        [find] (const juce::String& id) { return dynamic_cast<juce::ComboBox*> (find (id)); },
        [find] (const juce::String& id) { return dynamic_cast<juce::Button*> (find (id)); },
    };

    SliderBindings sliders;
    ComboBindings menus;
    ButtonBindings buttons;
    int misses = 0;
    // Three of these six calls miss: "cutoff" is not registered, "driveType" is asked for as a
    // slider, and "drive" as a button. The other three have to return the registered control
    // itself.
    EXPECT_EQ (bindRegistered (b.state(), lookup, "cutoff", sliders, misses), nullptr);
    EXPECT_EQ (bindRegistered (b.state(), lookup, "driveType", sliders, misses), nullptr) << "a menu is no slider";
    EXPECT_EQ (bindRegistered (b.state(), lookup, "drive", sliders, misses), &driveKnob);
    EXPECT_EQ (bindRegistered (b.state(), lookup, "driveType", menus, misses), &typeMenu);
    EXPECT_EQ (bindRegistered (b.state(), lookup, "drive", buttons, misses), nullptr);
    EXPECT_EQ (bindRegistered (b.state(), lookup, "loudnessMatch", buttons, misses), &matchSwitch);

    EXPECT_EQ (misses, 3);
    ASSERT_EQ (sliders.size(), 1u);
    EXPECT_EQ (&sliders[0]->getSlider(), &driveKnob);
    EXPECT_EQ (menus.size(), 1u);
    EXPECT_EQ (buttons.size(), 1u);

    // The binding made after two misses has to work, not just be listed.
    b.host.setPlainValue ("drive", 0.4f);
    EXPECT_FLOAT_EQ ((float) driveKnob.getValue(), 0.4f);
}

// An identifier the state does not know leaves the control as it was: its own range stays, and a
// real change from 3 to 4 tells the host nothing.
TEST (ParameterBindings, AnUnknownIdentifierBindsNothing)
{
    BindingHost b;
    juce::Slider slider;
    slider.setRange (0.0, 10.0);
    slider.setValue (3.0);
    SliderBindings sliders;
    bindControl (b.state(), "noSuchParameter", slider, sliders);
    b.clear();
    slider.setValue (4.0, juce::sendNotificationSync);
    EXPECT_TRUE (b.events().empty());
    EXPECT_EQ (slider.getMaximum(), 10.0);
}

// A route's amount reads in the terms of the destination it has when the text is made.
TEST (ParameterBindings, RouteAmountTextFollowsTheRoutesDestination)
{
    BindingHost b;
    // Routes count from 0 here and from 1 in the identifiers, so 16 is the route of modDst17. With
    // the destination at its default, 0.123 reads "0%".
    EXPECT_EQ (formatRouteAmountText (b.state(), 16, 0.123), "0%");
    b.host.setPlainValue ("modDst17", 42.0f);
    // The same amount now reads 12.3 percent rounded to "+12%", with a unit for the new
    // destination, so the text has to be made from the state at the time of the call.
    EXPECT_EQ (formatRouteAmountText (b.state(), 16, 0.123), "+12% rate");
}
} // namespace

namespace
{
// The editor's tempo-synced texts follow the tempo the audio thread publishes from the host.
TEST (ParameterBindings, DelayTextsFollowTheHostsTempo)
{
    OfflineHost host;
    host.prepare (48000.0, 512);
    tavo::test::OpenEditor open (host.processor());
    auto& editor = open.editor();

    // A knob outside the editor, which takes nothing from it but the tempo.
    juce::Slider delayKnob;
    delayKnob.setRange (0.0, 2000.0);
    // Passes a function and not a number, so the tempo is asked for again when a text is made and
    // the knob needs no second set-up.
    installTempoSyncedDelayTexts (delayKnob, [&editor] { return EditorTestAccess::hostTempoBpm (editor); });

    // At 60 bpm a quarter note lasts 1000 ms, so 500 ms is an eighth. At 120 bpm the quarter
    // itself lasts 500 ms, and the same knob value reads "1/4".
    for (const auto& [tempo, text] : { std::pair { 60.0, "1/8" }, std::pair { 120.0, "1/4" } })
    {
        host.setPlayHead (tempo, 0.0, true);
        juce::AudioBuffer<float> input (2, 512);
        input.clear();
        // A block has to be rendered after the play head is set, because the new tempo reaches the
        // editor through the audio processing.
        host.render (input);
        EXPECT_EQ (delayKnob.getTextFromValue (500.0), juce::String (text)) << tempo << " bpm";
    }
}
} // namespace
