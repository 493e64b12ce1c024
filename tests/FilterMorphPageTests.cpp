// The FILTER / MORPH page over the real editor and processor: what its builder puts on the page,
// the waveform overlay menu driving both displays, the morph knobs' own texts and parser, and the
// top bar's controls it hosts.
#include <gtest/gtest.h>

#include "core/TAVOAudioProcessor.h"
#include "support/EditorTestSupport.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/pages/PageSlots.h"

using tavo::test::OpenEditor;
using I = EditorTestAccess;
using Editor = TAVOAudioProcessorEditor;

namespace
{
// Takes the plain index and normalises it, since the host interface works in 0 to 1. ASSERT_NE
// needs a void function and on failure leaves only this helper, not the calling test.
void setMorphCount (TAVOAudioProcessor& processor, int index)
{
    auto* parameter = processor.getParameterState().getParameter ("morphCount");
    ASSERT_NE (parameter, nullptr);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) index));
}

// Texts come in menu order, so comparing the vectors checks order and count as well as wording.
std::vector<juce::String> itemTexts (const juce::ComboBox& box)
{
    std::vector<juce::String> texts;
    for (int i = 0; i < box.getNumItems(); ++i)
        texts.push_back (box.getItemText (i));
    return texts;
}
} // namespace

// Opens a real editor and reads the page as its constructor left it, without any user input. Each
// group of widgets has a table of expectations, so a new widget is usually one more row.
TEST (FilterMorphPage, BuilderPutsItsWidgetsMenusAndTextsOnThePage)
{
    // The references below point into the editor this object holds, so it must stay alive until
    // the end of the test.
    OpenEditor host;
    auto& editor = host.editor();
    auto& page = I::filterMorphPage (editor);
    auto& topBar = I::topBar (editor);

    // Where the builder puts what it hosts.
    struct Placement
    {
        juce::Component* child;
        juce::Component* parent;
    };
    // Membership and parentage differ here: several controls are reached through the top bar but
    // sit on this page. The check is on the direct parent, so moving a control from the page into
    // one of its panels fails too.
    const Placement placements[] {
        { &page.morphSpace, &page },
        { &page.modelBrowser, &page },
        { &I::filterPageVisualizer (editor), &page },
        { &page.morphAreaBoxes[1], &page },
        { &topBar.morphEngineBox, &page.morphAxisPanel },
        { &topBar.zPlaneButton, &page.morphAxisPanel },
        { &topBar.zModeStatusLabel, &page.morphAxisPanel },
        { &page.morphAreaSliders[2], &page.morphAxisPanel },
        { &I::retroButton (editor), &page.morphAxisPanel },
        { &topBar.routingModeBox, &page.slotStrip },
        { &I::filterCountBox (editor), &page.slotStrip },
    };
    for (const auto& p : placements)
        EXPECT_EQ (p.child->getParentComponent(), p.parent) << p.child->getName();

    // Menus and their first selections.
    struct MenuCase
    {
        const juce::ComboBox* box;
        std::vector<juce::String> items;
        int selectedId;   // 0: the builder selects nothing there
    };
    // Ids count from 1 because a ComboBox uses 0 for no selection; 4 is therefore "Wave Pre+Post",
    // the last of the four overlays.
    const MenuCase menus[] {
        { &page.filterFamilyBox, { "All", "LP", "BP", "HP" }, 1 },
        { &page.settingsBoxes[3], { "Linear", "EqualPower", "S-Curve" }, -1 },
        { &page.settingsBoxes[4], { "Main", "Sidechain" }, -1 },
        { &page.morphAreaBoxes[0], { "Eco (Off)", "Standard (2x)", "High (4x)" }, -1 },
        { &page.morphAreaBoxes[1], { "Wave Off", "Wave Pre", "Wave Post", "Wave Pre+Post" }, 4 },
        { &I::sonicControlPage (editor).driveBoxes[tavo::ui::slots::sonic::overdriveTypeBox],
          { "Soft Clip", "Tanh", "Clip Distortion", "Tube", "Console", "Hybrid", "Tape", "Diode", "Transformer" }, -1 },
    };
    for (const auto& m : menus)
    {
        EXPECT_EQ (itemTexts (*m.box), m.items) << m.items.front();
        // Rows with -1 check the items only and leave the current selection unexamined, as it may
        // follow a parameter.
        if (m.selectedId > 0)
            EXPECT_EQ (m.box->getSelectedId(), m.selectedId) << m.items.front();
    }

    // Captions, headings and the slot title.
    struct LabelCase
    {
        const juce::Label* label;
        const char* text;
        juce::uint32 colour;
        juce::Justification justification;
    };
    const LabelCase labels[] {
        // The constructor's closing refreshes name the selected slot's model and the axes in use.
        { &page.settingsLabels[0], "Slot 1: Core / EQ Filters / Legacy / LP Smooth 2P", 0xffe8eef2, juce::Justification::centredLeft },
        { &page.settingsLabels[1], "Model Type", 0xff94a3ae, juce::Justification::centredLeft },
        { &page.settingsLabels[7], "Morph Z", 0xff94a3ae, juce::Justification::centredLeft },
        { &page.axisLabels[0], "Morph Controls (X)", 0xffe8eef2, juce::Justification::centred },
        { &page.axisLabels[1], "Routing", 0xffe8eef2, juce::Justification::centredLeft },
        { &page.axisLabels[2], "Filters", 0xffe8eef2, juce::Justification::centredLeft },
        { &page.axisLabels[5], "Z", 0xffe8eef2, juce::Justification::centred },
    };
    for (const auto& l : labels)
    {
        EXPECT_EQ (l.label->getText(), l.text);
        // findColour falls back to the look-and-feel when a label has no colour of its own, so
        // this checks the colour in effect, wherever it was set.
        EXPECT_EQ (l.label->findColour (juce::Label::textColourId).getARGB(), l.colour) << l.text;
        // Compared as flags so that a failure prints plain numbers.
        EXPECT_EQ (l.label->getJustificationType().getFlags(), l.justification.getFlags()) << l.text;
    }

    // The linear sliders and the morph knobs.
    struct SliderCase
    {
        const juce::Slider* slider;
        double maximum, interval;
        const char* suffix;
    };
    const SliderCase sliders[] {
        { &page.settingsSliders[0], 2.0, 0.0001, "x" },
        { &page.settingsSliders[1], 800.0, 0.1, " ms" },
        { &page.settingsSliders[2], 1.0, 0.0001, "" },
    };
    for (const auto& s : sliders)
    {
        EXPECT_EQ (s.slider->getSliderStyle(), juce::Slider::LinearHorizontal);
        // Exact comparison works because 2, 800 and 1 are all representable as floats.
        EXPECT_EQ (s.slider->getMaximum(), s.maximum);
        // A float 0.1 widened to double is about 0.1000000015, so an exact comparison with 0.1
        // would fail; the tolerance absorbs that.
        EXPECT_NEAR (s.slider->getInterval(), s.interval, 1.0e-6) << "the parameter's own step, held as a float";
        EXPECT_EQ (s.slider->getTextValueSuffix(), s.suffix);
        EXPECT_EQ (s.slider->findColour (juce::Slider::textBoxBackgroundColourId).getARGB(), 0xff171d28u);
    }
    constexpr const char* knobNames[] { "Morph X", "Morph Y", "Morph Z" };
    // The axis order X, Y, Z is the index order of the knobs.
    for (int axis = 0; axis < 3; ++axis)
    {
        auto& knob = page.morphAreaSliders[axis];
        EXPECT_EQ (knob.getName(), knobNames[axis]);
        EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        // JUCE measures rotary angles clockwise from twelve o'clock, so the knob starts at three
        // o'clock.
        EXPECT_FLOAT_EQ (knob.getRotaryParameters().startAngleRadians, 1.5707964f);
        // The sweep is about 6.2822 radians, just short of a full turn of 6.2832, so the two ends
        // nearly meet on the dial.
        EXPECT_FLOAT_EQ (knob.getRotaryParameters().endAngleRadians, 7.852982f);
        // With the ends this close together, a knob that did not stop could jump from its maximum
        // to its minimum on a small movement.
        EXPECT_TRUE (knob.getRotaryParameters().stopAtEnd);
        EXPECT_NEAR (knob.getInterval(), 0.0001, 1.0e-6);
        EXPECT_TRUE (knob.getTooltip().isNotEmpty());
    }

    // Tooltips, on a menu's box and on its text.
    EXPECT_TRUE (page.morphAreaBoxes[1].getTooltip().startsWith ("Choose which waveform overlay is shown"));
    // The constructor's live refresh gives the routing box its short tooltip (the long one is Retro's).
    EXPECT_EQ (topBar.routingModeBox.getTooltip(), "Filter routing topology");
    EXPECT_EQ (topBar.zModeStatusLabel.getTooltip(), "Live Z Mode status: active or current fallback reason.");
    // The text of a ComboBox is a child label that lies over the box, so the mouse usually rests
    // on the label and the tooltip has to be there as well.
    for (auto* child : page.filterFamilyBox.getChildren())
        if (auto* text = dynamic_cast<juce::Label*> (child))
            EXPECT_EQ (text->getTooltip(), page.filterFamilyBox.getTooltip());

    // Hidden pieces; the custom curve starts from curve A.
    EXPECT_FALSE (page.latchTransformToggle.isVisible());
    // isVisible reads the component's own flag, so the result does not depend on whether the page
    // itself is showing.
    EXPECT_FALSE (page.filterViewButton.isVisible());
    EXPECT_TRUE (page.filterViewButton.getToggleState()) << "the filter view is the one shown";
    EXPECT_FALSE (page.waveformViewButton.getToggleState());
    EXPECT_EQ (I::customFilterCurve (editor), host.processor().getCustomFilterCurve (0));
}

// Covers both directions: first the menu setting the displays, then the builder setting the menu
// and the visualizer from the morph space.
TEST (FilterMorphPage, OverlayMenuDrivesBothDisplaysAndFollowsTheMorphSpaceAtBuild)
{
    OpenEditor host;
    auto& editor = host.editor();
    auto& page = I::filterMorphPage (editor);
    auto& overlay = page.morphAreaBoxes[1];
    auto& visualizer = I::filterPageVisualizer (editor);

    // The user's choice: both displays take the mode; the morph space keeps the id.
    struct ChoiceCase
    {
        int id, mode;
    };
    // The mode is the menu id less one: id 4, "Wave Pre+Post", becomes mode 3, and id 1, "Wave
    // Off", becomes mode 0.
    for (const auto c : { ChoiceCase { 4, 3 }, ChoiceCase { 2, 1 }, ChoiceCase { 3, 2 }, ChoiceCase { 1, 0 } })
    {
        // The synchronous notification runs the menu's handler before the call returns, so the
        // displays can be checked straight away.
        overlay.setSelectedId (c.id, juce::sendNotificationSync);
        EXPECT_EQ (page.morphSpace.waveformMode, c.mode) << c.id;
        EXPECT_EQ (page.morphSpace.waveformChoice, c.id) << c.id;
        EXPECT_EQ (visualizer.waveOverlay, c.mode) << c.id;
    }

    // A rebuild reads the morph space's mode; out-of-range modes select "Wave Off". Items and
    // the quality list are not added again.
    struct BuildCase
    {
        int morphSpaceMode, expectedId, expectedOverlay;
    };
    // Modes 0 to 3 are valid and select id mode + 1, so 2 gives id 3. Mode 7 has no item and ends
    // as id 1 with overlay 0.
    for (const auto c : { BuildCase { 0, 1, 0 }, BuildCase { 7, 1, 0 }, BuildCase { 2, 3, 2 }, BuildCase { 3, 4, 3 } })
    {
        // Written directly, past the menu, so the menu and visualizer can only learn of it through
        // the rebuild.
        page.morphSpace.waveformMode = c.morphSpaceMode;
        I::buildFilterMorphTab (editor);
        EXPECT_EQ (overlay.getSelectedId(), c.expectedId) << c.morphSpaceMode;
        EXPECT_EQ (visualizer.waveOverlay, c.expectedOverlay) << c.morphSpaceMode;
        // The builder runs on a page that is already filled, so these counts would grow if it
        // appended its items each time.
        EXPECT_EQ (overlay.getNumItems(), 4);
        EXPECT_EQ (page.morphAreaBoxes[0].getNumItems(), 3);
        EXPECT_EQ (page.filterFamilyBox.getSelectedId(), 1);
    }

    // Checked after the last rebuild: title, value to three decimals and hint are one string split
    // by line breaks.
    EXPECT_EQ (I::ledPanel (editor).ledText, "MORPH X\nX 0.000\nSelect any control to view details.");
}

// Compares each knob's text with what its parameter gives for the same value, so the expected
// wording is not spelled out here and may change with the parameter.
TEST (FilterMorphPage, MorphKnobsShowAndReadTheirParametersOwnTextsWhateverTheFilterCount)
{
    OpenEditor host;
    auto& editor = host.editor();
    auto& knobs = I::filterMorphPage (editor).morphAreaSliders;
    // Same order as morphAreaSliders, so one axis index picks both the knob and its parameter.
    constexpr const char* axisIds[] { "morph", "morphY", "morphZ" };

    // The bindings replace the page's filter-count texts with the parameters' own, for every filter count.
    struct TextCase
    {
        int morphCount, axis;
        double value;
    };
    // The values are plain ones, not normalised, and include both ends of the range. Filter counts
    // vary on the X axis in particular, with single rows for Y and Z.
    constexpr TextCase texts[] {
        { 0, 0, 0.25 }, { 0, 0, 0.0 }, { 0, 0, 1.0 }, { 1, 0, 0.25 }, { 2, 0, 0.125 }, { 0, 1, 0.4 }, { 2, 2, 1.0 },
    };
    for (const auto& c : texts)
    {
        // Set before the text is read, as a text depending on the filter count would only show up
        // after the change.
        setMorphCount (host.processor(), c.morphCount);
        auto* parameter = host.processor().getParameterState().getParameter (axisIds[c.axis]);
        ASSERT_NE (parameter, nullptr);
        const auto text = knobs[c.axis].getTextFromValue (c.value);
        // The slider takes the plain value while the parameter wants a normalised one, hence the
        // conversion. The 0 sets no length limit on the text.
        EXPECT_EQ (text, parameter->getText (parameter->convertTo0to1 ((float) c.value), 0)) << c.morphCount << " " << c.value;
        // Kept apart from the equality above, so it also fails if the parameter's own text began
        // with "F1 ".
        EXPECT_FALSE (text.startsWith ("F1 ")) << c.value;
    }

    // Typed text is read by the parameter's own parsing.
    auto* morph = host.processor().getParameterState().getParameter ("morph");
    ASSERT_NE (morph, nullptr);
    // getValueForText returns a normalised value, which is converted back to compare with the
    // slider's plain one. The tolerance covers the float rounding on the way, as with 0.4.
    for (const char* typed : { "0.4", "1", "0" })
        EXPECT_NEAR (knobs[0].getValueFromText (typed), morph->convertFrom0to1 (morph->getValueForText (typed)), 1.0e-6) << typed;
}
