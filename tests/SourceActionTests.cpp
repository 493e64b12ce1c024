// Card headers and macro knobs as modulation sources: the focus a header gives its source and
// the drag a macro knob starts with Option or Command held.
#include <gtest/gtest.h>

#include "support/BindingTesting.h"
#include "support/ModulationEditTesting.h"

using I = EditorTestAccess;
using tavo::test::OpenModulationEditor;

namespace
{
// A press at the knob's centre and a drag of 30 pixels up, through the window as the system
// delivers them, with the given keys held; the release is left to the caller.
void pressAndDrag (juce::Component& knob, juce::ModifierKeys keys)
{
    auto* peer = knob.getPeer();
    ASSERT_NE (peer, nullptr);
    // The native window takes positions relative to its own component, so the knob's centre is
    // converted to that first.
    const auto centre = peer->getComponent().getLocalPoint (&knob, knob.getLocalBounds().getCentre()).toFloat();
    const auto held = keys.withFlags (juce::ModifierKeys::leftButtonModifier);
    const auto now = juce::Time::getCurrentTime().toMilliseconds();
    const auto type = juce::MouseInputSource::InputSourceType::mouse;
    // Code that asks for the current modifiers and does not read them from the event sees the same
    // keys and button. They stay set after this helper returns, so each pressAndDrag has to be
    // followed by release.
    juce::ModifierKeys::currentModifiers = held;
    peer->handleMouseEvent (type, centre, held, juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, now);
    // The y axis points down, so the three moves lie 10, 20 and 30 pixels above the centre,
    // stamped 20, 40 and 60 ms after the press. Several moves, not one jump, take the pointer past
    // the distance at which a drag begins.
    for (int step = 1; step <= 3; ++step)
        peer->handleMouseEvent (type, centre.translated (0.0f, -10.0f * (float) step), held, juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, now + 20 * step);
}

// The second half of pressAndDrag, for the same knob: the button comes up 30 pixels above the
// centre, where the last move ended, so the release adds no movement of its own.
void release (juce::Component& knob)
{
    auto* peer = knob.getPeer();
    const auto centre = peer->getComponent().getLocalPoint (&knob, knob.getLocalBounds().getCentre()).toFloat();
    // Cleared before the event is sent, so that handlers of the release no longer see a button or
    // key held.
    juce::ModifierKeys::currentModifiers = {};
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, centre.translated (0.0f, -30.0f), {},
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::Time::getCurrentTime().toMilliseconds() + 100);
    // A drag dropped nowhere flies its picture back; that window must go while the display is up.
    tavo::test::pumpMessages (300);
    // Ends whatever is still moving after the wait; false leaves the components where they are and
    // does not jump them to their final places.
    juce::Desktop::getInstance().getAnimator().cancelAllAnimations (false);
}

// The drag's picture: a window of its own the size of what is dragged.
bool dragImageOfSize (juce::Component& dragged, juce::Component& editorWindow)
{
    // A window is recognised by its size alone, so the editor's own window is passed in to be left
    // out.
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* c = desktop.getComponent (i); c != &editorWindow && c->getWidth() == dragged.getWidth() && c->getHeight() == dragged.getHeight())
            return true;
    return false;
}

// The number counts from 1, as in the parameter ids, while lastMacroIndex counts from 0: macro 3
// is index 2. It must name a knob the panel has, because the result is dereferenced at once.
juce::Slider& macroKnob (TAVOAudioProcessorEditor& e, int number)
{
    return *I::modulatorsPanel (e).findSlider ("macro" + juce::String (number));
}

// The rack over the whole editor, its cards closed: room for the macro strip below them.
void showMacroStrip (TAVOAudioProcessorEditor& e)
{
    I::selectPage (e, 1);
    // The flag is set directly, so nothing moves until resized() lays the editor out again. The
    // empty list below then closes every source card.
    I::rackExpandedFlag (e) = true;
    e.resized();
    I::modulatorsPanel (e).showOnlySourceCards ({});
    tavo::test::pumpMessages (100);
}
} // namespace

TEST (SourceActions, OptionOrCommandDraggingAMacroKnobDragsItsSource)
{
    for (const auto keys : { juce::ModifierKeys (juce::ModifierKeys::altModifier), juce::ModifierKeys (juce::ModifierKeys::commandModifier) })
    {
        // A new editor for each key, so that no drag or knob value carries over from the first
        // pass to the second.
        OpenModulationEditor m;
        auto& e = m.editor();
        showMacroStrip (e);
        auto& knob = macroKnob (e, 3);
        // The events go to a place in the window and not to the knob itself, so a hidden knob
        // would not receive them.
        ASSERT_TRUE (knob.isShowing());
        // Starts low in the range, so that a drag of 30 pixels upwards has room to raise the
        // value.
        m.host.setPlainValue ("macro3", 0.3f);

        pressAndDrag (knob, keys);
        EXPECT_GT (m.plain ("macro3"), 0.3f) << "the knob turns with the drag, from where it was";
        EXPECT_TRUE (e.isDragAndDropActive());
        // The description holds the source's number and its name: 10 stands for Macro 3, as 11
        // does for Macro 4 further down.
        EXPECT_EQ (e.getCurrentDragDescription().toString(), "modsrc:10|Macro 3");
        EXPECT_TRUE (dragImageOfSize (knob, *e.getTopLevelComponent()));
        EXPECT_EQ (I::lastMacroIndex (e), 2);
        // Must happen in each pass while the editor is still alive, as the release ends the drag
        // and clears the global modifiers.
        release (knob);
    }
}

TEST (SourceActions, APlainDragOnlyTurnsTheMacroKnob)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    showMacroStrip (e);
    auto& knob = macroKnob (e, 3);
    ASSERT_TRUE (knob.isShowing());
    const auto before = m.plain ("macro3");

    // No extra key is held, but pressAndDrag still adds the left button. The knob turns here as it
    // does with a key; what must be missing is the drag of the source.
    pressAndDrag (knob, {});
    EXPECT_FALSE (e.isDragAndDropActive());
    EXPECT_NE (m.plain ("macro3"), before);
    EXPECT_EQ (I::lastMacroIndex (e), 2);
    release (knob);
    EXPECT_EQ (knob.getTooltip(), "Macro 3 value. Option-drag or Command-drag to assign to destinations.");
}

TEST (SourceActions, TouchingAMacroKnobOnTheMacrosPageShowsItsTargets)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    I::selectPage (e, 3);
    // A remembered slot other than the first, so that the check below would notice if touching the
    // knob set it back.
    I::lastMacroTargetSlot (e) = 2;
    auto& knob = macroKnob (e, 4);
    // The callback is called directly and needs no mouse. It has to be set, because calling an
    // empty std::function throws.
    ASSERT_TRUE (knob.onDragStart);
    knob.onDragStart();
    EXPECT_EQ (I::lastMacroIndex (e), 3);
    EXPECT_TRUE (I::macroTargetViewActive (e));
    EXPECT_EQ (I::dockSourceIndex (e), 11);   // Macro 4's targets
    EXPECT_EQ (I::lastMacroTargetSlot (e), 2);
    EXPECT_FALSE (e.isDragAndDropActive());

    // Elsewhere only the last macro changes.
    I::selectPage (e, 0);
    // Macro 2 is touched on another page: its index, 1, becomes the last macro, but the dock keeps
    // source 11 from the step before.
    macroKnob (e, 2).onDragStart();
    EXPECT_EQ (I::lastMacroIndex (e), 1);
    EXPECT_EQ (I::dockSourceIndex (e), 11);
    // Changing what is shown must not write a parameter, or the host would record an edit nobody
    // made.
    EXPECT_TRUE (m.events().empty());
}

TEST (SourceActions, AHeaderFocusesItsSource)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    auto& panel = I::modulatorsPanel (e);
    ASSERT_TRUE (panel.onSourceFocused);

    I::selectPage (e, 0);
    panel.onSourceFocused (2, "LFO 2");
    EXPECT_EQ (I::dockSourceIndex (e), 2);
    EXPECT_EQ (I::focusedControlId (e), "modsrc:2");
    EXPECT_EQ (I::focusedControlName (e), "LFO 2");

    I::selectPage (e, 1);
    panel.onSourceFocused (5, "ENV 2");
    EXPECT_EQ (I::dockSourceIndex (e), 5);

    // Source 0 means none and is ignored, so the dock stays on 5 from the call above and is not
    // emptied.
    panel.onSourceFocused (0, "None");
    EXPECT_EQ (I::dockSourceIndex (e), 5);
    EXPECT_TRUE (m.events().empty());
}

TEST (SourceActions, ARightClickOnAPanelControlOpensItsMenu)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    showMacroStrip (e);
    auto& knob = macroKnob (e, 1);
    ASSERT_TRUE (knob.isShowing());

    auto* peer = knob.getPeer();
    const auto centre = peer->getComponent().getLocalPoint (&knob, knob.getLocalBounds().getCentre()).toFloat();
    const auto now = juce::Time::getCurrentTime().toMilliseconds();
    const auto type = juce::MouseInputSource::InputSourceType::mouse;
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    juce::ModifierKeys::currentModifiers = right;
    peer->handleMouseEvent (type, centre, right, juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, now);
    // This test sends its own press and release, so it also has to clear the global modifiers that
    // the helpers would otherwise look after.
    juce::ModifierKeys::currentModifiers = {};
    peer->handleMouseEvent (type, centre, {}, juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, now + 20);

    // Returns true only if a menu was open, so this line both proves that the right click opened
    // one and closes it.
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    // The menu reports its result through the message loop. Without this wait the check below
    // could pass before the callback had run.
    tavo::test::pumpMessages (100);
    EXPECT_FALSE (m.touched ("modOn1"));   // a menu dismissed writes no route
}
