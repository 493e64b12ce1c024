/*
 * Checks which morph parameter the editor's bottom knob and its two shortcut knobs write for a
 * chosen axis, and when that axis is written to the saved state. The tests reach into the editor
 * through its access class: setQuickMorphAxis takes an axis and a flag that says whether to store
 * it, then the knobs are moved and the parameters read back. The last test simulates a mouse drag
 * and goes through the host notifications it caused.
 */
#include "support/BindingTesting.h"
#include "support/EditorTestSupport.h"
#include "support/ParameterAccess.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/EditorUiState.h"

#include <gtest/gtest.h>

using I = EditorTestAccess;
using tavo::test::OfflineHost;
using tavo::test::OpenEditor;
using Event = tavo::test::HostNotificationRecorder::Event;

namespace
{
using tavo::test::setPlain;

using tavo::test::plain;

juce::Slider& bottomKnob (TAVOAudioProcessorEditor& e)
{
    return I::macroKnobRow (e).getSlot (kelo::ui::MacroKnobRowComponent::morphSlot).knob;
}

juce::Slider& shortcutKnob (TAVOAudioProcessorEditor& e, int i) { return I::macroShortcutColumn (e).axisSlots[(size_t) i].knob; }

// Which of the three morph parameters a knob writes when the user moves it.
juce::String parameterMovedBy (TAVOAudioProcessor& p, juce::Slider& knob, float value)
{
    // The three start at 0.1 so that the one the knob writes stands out. The value passed in must
    // differ from 0.1 by more than the 0.001 tolerance below, or untouched parameters would count
    // as moved.
    for (const auto* id : { "morph", "morphY", "morphZ" })
        setPlain (p, id, 0.1f);
    // The synchronous notification makes the slider call its listeners before this returns, so the
    // parameters can be read at once.
    knob.setValue (value, juce::sendNotificationSync);
    // Collects the id of each parameter that took the value, parted by spaces. A knob bound to two
    // would give "morph morphY", so a comparison with a single id also proves that the others
    // stayed put.
    juce::String moved;
    for (const auto* id : { "morph", "morphY", "morphZ" })
        if (std::abs (plain (p, id) - value) < 1.0e-3f)
            moved += juce::String (moved.isEmpty() ? "" : " ") + id;
    return moved;
}

using tavo::test::mouseAt;

using tavo::test::parameterIndex;
} // namespace

TEST (QuickMorphAxis, TheBottomKnobDrivesTheChosenAxisAndTheShortcutsTheOthers)
{
    OfflineHost host;
    auto& p = host.processor();
    OpenEditor open (p);
    auto& editor = open.editor();

    struct Case
    {
        int axis;
        // The bottom knob's axis first, then those of shortcuts 0 and 1.
        std::array<int, 3> axes;
        const char *bottom, *first, *second;
    };
    // 7 and -1 lie outside the three axes, and both must end on Z. The two axes left over go to
    // the shortcuts in rising order, so axis 1 gives 1, 0, 2.
    const Case cases[] {
        { 1, { 1, 0, 2 }, "morphY", "morph", "morphZ" },
        { 7, { 2, 0, 1 }, "morphZ", "morph", "morphY" },
        { -1, { 2, 0, 1 }, "morphZ", "morph", "morphY" },
        { 0, { 0, 1, 2 }, "morph", "morphY", "morphZ" },
    };
    for (const auto& c : cases)
    {
        I::setQuickMorphAxis (editor, c.axis, false);
        EXPECT_EQ (I::quickMorphAxes (editor), c.axes) << c.axis;
        EXPECT_EQ (parameterMovedBy (p, bottomKnob (editor), 0.63f), c.bottom) << c.axis;
        EXPECT_EQ (parameterMovedBy (p, shortcutKnob (editor, 0), 0.41f), c.first) << c.axis;
        EXPECT_EQ (parameterMovedBy (p, shortcutKnob (editor, 1), 0.27f), c.second) << c.axis;
        // The letter comes from the axis in use, not the one asked for: 7 becomes 2, so the name
        // must be Morph Z.
        EXPECT_EQ (bottomKnob (editor).getName(), juce::String ("Morph ") + "XYZ"[c.axes[0]]);
    }
}

// With two filters the bottom knob is set up for two, even on Z.
TEST (QuickMorphAxis, TwoFiltersConfigureTheBottomKnobForTwo)
{
    OfflineHost host;
    auto& p = host.processor();
    OpenEditor open (p);
    auto& editor = open.editor();

    // morphCount is a choice, not a count: 0 stands for two filters and 2 for eight. The axis is
    // set again after each change, and the row is read after that call.
    setPlain (p, "morphCount", 0.0f);
    I::setQuickMorphAxis (editor, 2, false);
    EXPECT_EQ (I::macroKnobRow (editor).activeFilterCount, 2);
    EXPECT_EQ (I::macroKnobRow (editor).morphAxis, 2);

    setPlain (p, "morphCount", 2.0f);
    I::setQuickMorphAxis (editor, 2, false);
    EXPECT_EQ (I::macroKnobRow (editor).activeFilterCount, 8);
}

// Only the menu's choice writes the axis; a restored state's axis is applied without a write.
TEST (QuickMorphAxis, OnlyTheMenuWritesTheAxis)
{
    OfflineHost host;
    host.prepare (48000.0, 512);
    auto& p = host.processor();

    // The child goes into a copy of the state, so the axis reaches the processor through
    // setStateInformation alone. That happens before the editor opens, which must then come up on
    // Z without being told.
    auto state = p.getParameterState().copyState();
    juce::ValueTree editorUi ("EditorUI");
    editorUi.setProperty ("quickMorphAxis", 2, nullptr);
    state.appendChild (editorUi, nullptr);
    juce::MemoryBlock bytes;
    juce::AudioProcessor::copyXmlToBinary (*state.createXml(), bytes);
    p.setStateInformation (bytes.getData(), (int) bytes.getSize());

    OpenEditor open (p);
    auto& editor = open.editor();
    EXPECT_EQ (I::quickMorphAxes (editor)[0], 2);
    EXPECT_EQ (parameterMovedBy (p, bottomKnob (editor), 0.58f), "morphZ");

    // The resync applies the stored axis again: no property write reaches the tree.
    struct WriteCounter : juce::ValueTree::Listener
    {
        int writes = 0;
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++writes; }
    } counter;
    auto& tree = p.getParameterState().state;
    // Added after the restore and the opening of the editor, so writes made there are not counted.
    // A listener on the root also hears its children, EditorUI among them.
    tree.addListener (&counter);
    const auto stored = tavo::ui::readEditorUiInt (tree.getChildWithName ("EditorUI"), tavo::ui::EditorUiKey::quickMorphAxis);
    I::setQuickMorphAxis (editor, stored, false);
    for (int i = 0; i < 5; ++i)
        I::refreshLiveControlState (editor);
    EXPECT_EQ (counter.writes, 0);

    I::setQuickMorphAxis (editor, 1, true);
    EXPECT_EQ (counter.writes, 1);
    EXPECT_EQ ((int) tree.getChildWithName ("EditorUI").getProperty ("quickMorphAxis"), 1);
    // The tree outlives the counter, so the listener has to come off before the counter is
    // destroyed at the end of the test.
    tree.removeListener (&counter);
}

// A rebind asked for during a drag waits for the release: the drag's values all land on the
// parameter it began on, and its gesture ends once.
TEST (QuickMorphAxis, ARebindDuringADragWaitsForTheRelease)
{
    OfflineHost host;
    host.prepare (48000.0, 512);
    auto& p = host.processor();
    OpenEditor open (p);
    auto& editor = open.editor();
    I::setQuickMorphAxis (editor, 0, false);

    auto& knob = bottomKnob (editor);
    knob.setSize (80, 80);
    setPlain (p, "morph", 0.5f);
    setPlain (p, "morphY", 0.5f);
    auto& events = host.notifications();
    // Drops what the set-up above reported, so the counts below hold the drag alone.
    events.clear();

    const juce::Point<float> down { 40.0f, 40.0f };
    knob.mouseDown (mouseAt (knob, down, down, false));
    knob.mouseDrag (mouseAt (knob, { 40.0f, 20.0f }, down, true));

    // A program change under the mouse brings a state that holds another axis.
    I::setQuickMorphAxis (editor, 1, false);
    EXPECT_TRUE (I::hasPendingMorphRebind (editor));
    // This move comes after the axis was asked to change and must still write morph; with the move
    // before it, that makes the two values expected below. The pointer goes up from 40 to 5, which
    // must raise morph above 0.5.
    knob.mouseDrag (mouseAt (knob, { 40.0f, 5.0f }, down, true));
    knob.mouseUp (mouseAt (knob, { 40.0f, 5.0f }, down, true));
    EXPECT_FALSE (I::hasPendingMorphRebind (editor));

    const auto morph = parameterIndex (p, "morph"), morphY = parameterIndex (p, "morphY");
    int begins = 0, ends = 0, morphValues = 0;
    // Gestures are counted whatever their parameter, so one begun on another parameter by the
    // rebind would make the totals wrong too.
    for (const auto& e : events.events)
    {
        EXPECT_NE (e.parameterIndex, morphY) << "the drag wrote the new axis";
        begins += e.kind == Event::Kind::gestureBegin;
        ends += e.kind == Event::Kind::gestureEnd;
        morphValues += e.kind == Event::Kind::valueChanged && e.parameterIndex == morph;
    }
    EXPECT_EQ (begins, 1);
    EXPECT_EQ (ends, 1);
    EXPECT_GE (morphValues, 2);
    EXPECT_GT (plain (p, "morph"), 0.5f);
    EXPECT_FLOAT_EQ (plain (p, "morphY"), 0.5f);

    // After the release the knob drives the new axis.
    EXPECT_EQ (parameterMovedBy (p, knob, 0.33f), "morphY");
}
