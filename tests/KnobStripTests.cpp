// The macro knob row, the macro shortcut column and the morph knob row: layout at the sizes the
// editor gives them, labels, colours, and the units a knob keeps once attached to a parameter.
#include <gtest/gtest.h>

#include "support/EditorTestSupport.h"
#include "support/OfflineHost.h"
#include "support/RectanglePrinting.h"
#include "ui/kelo/KnobModulationProperties.h"
#include "ui/kelo/performance/KnobValueFormats.h"
#include "ui/kelo/performance/MacroKnobRowComponent.h"
#include "ui/kelo/performance/MacroShortcutColumnComponent.h"
#include "ui/kelo/performance/MorphKnobRowComponent.h"

using kelo::ui::MacroKnobRowComponent;
using kelo::ui::MacroShortcutColumnComponent;
using kelo::ui::MorphKnobRowComponent;
using R = juce::Rectangle<int>;

namespace
{
// Reads the columns back in slot order. Callers leave out slot 3 when the morph knob is hidden,
// because it then has no place in the row.
std::vector<int> columnXs (MacroKnobRowComponent& row, std::initializer_list<int> slots)
{
    std::vector<int> xs;
    for (auto s : slots)
        xs.push_back (row.getSlot (s).label.getX());
    return xs;
}
} // namespace

// Resizes one row through several widths, then switches its two layout flags, checking exact
// pixels each time. Reusing the same object also shows that no bounds survive from an earlier
// size.
TEST (MacroKnobRow, ReservesTheCentreAndSplitsTheKnobsAroundIt)
{
    MacroKnobRowComponent row;
    row.setReserveCentreArea (true);

    row.setSize (1200, 120);
    // The centre's expected widths fit three tenths of the row, 360 of 1200 and 344 of 1146, but
    // not less than 220: at 700 three tenths would be only 210. It is centred, so x is (1200 -
    // 360) / 2 = 420, and it keeps 4 pixels free above and below.
    EXPECT_EQ (row.getCentreArea(), R (420, 4, 360, 112));
    for (int s = 0; s < 3; ++s)
    {
        // Three columns of 130 with gaps of 9 take 408 pixels, which leaves 12 before the centre
        // at 420. The right bank mirrors this, from 792 to 1200.
        EXPECT_EQ (row.getSlot (s).label.getBounds(), R (s * 139, 0, 130, 17)) << s;
        EXPECT_EQ (row.getSlot (s).knob.getTextBoxWidth(), 82) << s;
    }
    EXPECT_EQ (row.getSlot (3).label.getX(), 792);
    EXPECT_EQ (row.getSlot (5).label.getRight(), 1200);
    EXPECT_EQ (row.getSlot (0).label.getFont().getHeight(), 12.5f);

    row.setSize (1146, 108);
    EXPECT_EQ (row.getCentreArea(), R (401, 4, 344, 100));
    // Each bank is 3 * 124 + 2 * 9 = 390 wide, so the right one starts at 1146 - 390 = 756 and
    // ends at the row's edge.
    EXPECT_EQ (columnXs (row, { 0, 1, 2, 3, 4, 5 }), (std::vector<int> { 0, 133, 266, 756, 889, 1022 }));
    for (int s = 0; s < 6; ++s)
    {
        EXPECT_EQ (row.getSlot (s).label.getWidth(), 124) << s;
        // The knob is inset by 2 on both sides of its column, 124 - 4 = 120, and stops 2 above the
        // bottom: 18 + 88 = 106 of 108.
        EXPECT_EQ (row.getSlot (s).knob.getBounds(), R (row.getSlot (s).label.getX() + 2, 18, 120, 88)) << s;
    }

    row.setSize (700, 90);
    EXPECT_EQ (row.getCentreArea(), R (240, 4, 220, 82));
    EXPECT_EQ (row.getSlot (0).label.getHeight(), 16);
    // In a narrow row the space beside the centre drops from 12 to 8: 240 - 8 = 232 on the left
    // and 460 + 8 = 468 on the right.
    EXPECT_EQ (row.getSlot (2).label.getRight(), 232);
    EXPECT_EQ (row.getSlot (3).label.getX(), 468);

    // Without the MORPH knob: five columns over the whole row and no centre.
    row.setSize (1146, 108);
    // No resize follows, so the setter has to lay the row out again itself. The centre disappears
    // although its reservation is still switched on.
    row.setMorphKnobVisible (false);
    EXPECT_TRUE (row.getCentreArea().isEmpty());
    EXPECT_FALSE (row.getSlot (3).knob.isVisible());
    EXPECT_TRUE (row.getSlot (3).knob.getBounds().isEmpty());
    // Five columns fill the row as 5 * 222 + 4 * 9 = 1146, which gives a step of 231. Slot 5 takes
    // the fifth column, not a sixth.
    EXPECT_EQ (columnXs (row, { 0, 1, 2, 4, 5 }), (std::vector<int> { 0, 231, 462, 693, 924 }));
    EXPECT_EQ (row.getSlot (5).label.getRight(), 1146);

    // With the reservation off and the morph knob back, six equal columns share the row: (1146 - 5
    // * 9) / 6 gives 183.
    row.setReserveCentreArea (false);
    row.setMorphKnobVisible (true);
    EXPECT_TRUE (row.getCentreArea().isEmpty());
    EXPECT_EQ (row.getSlot (3).label.getX(), 3 * (183 + 9));
}

TEST (MacroKnobRow, LabelsAndAccents)
{
    MacroKnobRowComponent row;
    const char* texts[] { "CUTOFF", "RESONANCE", "FILTER DRIVE", "MORPH X", "MIX", "OUTPUT" };
    for (int s = 0; s < 6; ++s)
    {
        EXPECT_EQ (row.getSlot (s).label.getText(), texts[s]) << s;
        // The knobs array and getSlot must reach the same sliders; otherwise code using one would
        // style or attach knobs the other does not show.
        EXPECT_EQ (&row.knobs[(size_t) s].get(), &row.getSlot (s).knob) << s;
    }

    auto& cutoff = row.getSlot (0);
    EXPECT_EQ (cutoff.label.findColour (juce::Label::textColourId).getARGB(), 0xff9aeaffu);
    EXPECT_EQ (cutoff.knob.findColour (juce::Slider::thumbColourId).getARGB(), 0xff7fe4ffu);
    EXPECT_EQ (cutoff.knob.findColour (juce::Slider::rotarySliderFillColourId).getARGB(), 0xff63dfffu);
    EXPECT_EQ (cutoff.knob.findColour (juce::Slider::textBoxOutlineColourId).getARGB(), 0xb863dfffu);
    EXPECT_TRUE ((bool) cutoff.knob.getProperties()[kelo::ui::knobprops::useExactKnobAccent]);
    // The accent is stored as a signed int, so the expected colour is cast the same way to compare
    // equal bits.
    EXPECT_EQ ((int) cutoff.knob.getProperties()[kelo::ui::knobprops::exactAccentArgb], (int) 0xff63dfff);
    EXPECT_EQ (cutoff.knob.getName(), "CUTOFF");

    // Changing the accent has to reach every derived colour. They share the red, green and blue of
    // the accent and differ in alpha, 0x57, 0x40 and 0xb8, while the property keeps it opaque.
    row.setOutputKnobAccent (0xffff4b55);
    auto& output = row.getSlot (5).knob;
    EXPECT_EQ (output.findColour (juce::Slider::rotarySliderOutlineColourId).getARGB(), 0x57ff4b55u);
    EXPECT_EQ (output.findColour (juce::Slider::trackColourId).getARGB(), 0x40ff4b55u);
    EXPECT_EQ (output.findColour (juce::Slider::textBoxOutlineColourId).getARGB(), 0xb8ff4b55u);
    EXPECT_EQ ((int) output.getProperties()[kelo::ui::knobprops::exactAccentArgb], (int) 0xffff4b55);

    struct AxisCase
    {
        int axis;
        const char* label;
        const char* name;
        juce::uint32 colour;
    };
    // The order starts away from X and returns to it, so a label or colour stuck on an earlier
    // axis would show. Axis 7 is out of range and ends up as Z.
    for (const auto& c : { AxisCase { 1, "MORPH Y", "Morph Y", 0xffb98cff }, AxisCase { 2, "MORPH Z", "Morph Z", 0xff86f0d1 },
                           AxisCase { 0, "MORPH X", "Morph X", 0xff63dfff }, AxisCase { 7, "MORPH Z", "Morph Z", 0xff86f0d1 } })
    {
        // Setting the field changes nothing on screen by itself; configureMorphKnob applies the
        // label, name, tooltip and colours together.
        row.morphAxis = c.axis;
        row.configureMorphKnob();
        auto& morph = row.getSlot (3);
        EXPECT_EQ (morph.label.getText(), c.label) << c.axis;
        EXPECT_EQ (morph.knob.getName(), c.name) << c.axis;
        EXPECT_EQ (morph.knob.getTooltip(), juce::String (c.name) + " position. Right-click for modulation and axis assignment.");
        EXPECT_EQ (morph.knob.findColour (juce::Slider::rotarySliderFillColourId).getARGB(), c.colour) << c.axis;
        EXPECT_EQ (morph.label.findColour (juce::Label::textColourId),
                   kelo::ui::knobformat::tint (juce::Colour (c.colour), 0.6451613f)) << c.axis;
    }
}

TEST (MacroKnobRow, FormattedKnobsKeepTheirUnitsWhenAttached)
{
    tavo::test::OfflineHost host;
    auto& state = host.processor().getParameterState();
    MacroKnobRowComponent row;
    auto& cutoff = row.getSlot (0).knob;
    // Declared after the row and the host, so it is destroyed first, while the slider and the
    // state it listens to still exist.
    juce::AudioProcessorValueTreeState::SliderAttachment attachment (state, "cutoff", cutoff);

    host.setPlainValue ("cutoff", 1000.0f);
    // The parameter change reaches the slider through the message loop, so the test has to pump
    // messages before it reads the knob.
    tavo::test::pumpUntil ([&cutoff] { return std::abs (cutoff.getValue() - 1000.0) <= 0.5; });
    EXPECT_NEAR (cutoff.getValue(), 1000.0, 0.5);
    // A JUCE slider attachment installs the parameter's own text functions on the slider. The
    // knob's format has to survive that: Hz below a thousand, kHz with two decimals from there.
    EXPECT_EQ (cutoff.getTextFromValue (1000.0), "1.00 kHz");
    EXPECT_EQ (cutoff.getTextFromValue (440.0), "440 Hz");

    // Drops the events caused by setting the value above, so the gesture counts at the end cover
    // only the typing.
    host.notifications().clear();
    EXPECT_DOUBLE_EQ (cutoff.getValueFromText ("2.5k"), 2500.0);

    // Typing goes through the text box: one gesture around the write.
    cutoff.showTextBox();
    // The text box is a Label among the slider's children, and JUCE has no public accessor for it,
    // so it is found by type.
    juce::Label* editor = nullptr;
    for (auto* child : cutoff.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            editor = label;
    ASSERT_NE (editor, nullptr);
    // Synchronous notification runs the slider's handler before setText returns, so the parameter
    // can be checked right away without pumping.
    editor->setText ("2.5k", juce::sendNotificationSync);
    auto* parameter = state.getParameter ("cutoff");
    // getValue is normalised to 0..1, so it is converted back to Hz before it is compared with
    // 2500.
    EXPECT_NEAR (parameter->convertFrom0to1 (parameter->getValue()), 2500.0f, 1.0f);
    using Kind = tavo::test::HostNotificationRecorder::Event::Kind;
    EXPECT_EQ (host.notifications().count (Kind::gestureBegin), 1);
    EXPECT_EQ (host.notifications().count (Kind::gestureEnd), 1);
}

TEST (MacroKnobRow, FormattedKnobsShowTheirUnitsBeforeAnyAttachment)
{
    MacroKnobRowComponent row;
    // Slot 3, the morph knob, is not among these cases.
    const std::pair<int, const char*> cases[] { { 0, "20 Hz" }, { 1, "0%" }, { 2, "0.00 dB" }, { 4, "0%" }, { 5, "0.00 dB" } };
    for (const auto& [slot, text] : cases)
    {
        juce::String shown;
        for (auto* child : row.getSlot (slot).knob.getChildren())
            if (auto* box = dynamic_cast<juce::Label*> (child))
                shown = box->getText();
        EXPECT_EQ (shown, juce::String (text)) << slot;
    }
}

TEST (MacroShortcutColumn, StacksTheMorphKnobsAndTheEngineButton)
{
    MacroShortcutColumnComponent column;

    column.setSize (120, 500);
    // Blocks are 102 apart: a label of 13, the knob 14 below the block's top, then the gap to the
    // next block.
    const int blockYs[] { 29, 131, 233, 335 };
    // Both arrays list the controls from top to bottom, so one index selects a knob, its label and
    // its expected y.
    juce::Slider* knobs[] { &column.axisSlots[0].knob, &column.axisSlots[1].knob, &column.intensityKnob, &column.timeKnob };
    juce::Label* labels[] { &column.axisSlots[0].label, &column.axisSlots[1].label, &column.intensityLabel, &column.timeLabel };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (labels[i]->getBounds(), R (4, blockYs[i], 112, 13)) << i;
        EXPECT_EQ (knobs[i]->getBounds(), R (11, blockYs[i] + 14, 98, 81)) << i;
        EXPECT_EQ (knobs[i]->getTextBoxWidth(), 76) << i;
        EXPECT_EQ (knobs[i]->getTextBoxHeight(), 20) << i;
    }
    EXPECT_EQ (column.engineLabel.getBounds(), R (4, 439, 112, 14));
    // The button is centred at a width of 100 here. In the narrower column below it takes the
    // width minus 8, 87 - 8 = 79.
    EXPECT_EQ (column.engineButton.getBounds(), R (10, 460, 100, 32));
    // The macro slots and their header still exist as members but must not show among the four
    // morph blocks.
    for (auto& slot : column.macroSlots)
        EXPECT_FALSE (slot.knob.isVisible());
    EXPECT_FALSE (column.macroHeader.isVisible());

    column.setSize (87, 522);
    // In the taller column the step grows by 6 to 108, and the knobs take all of it: 81 becomes
    // 87, while the labels keep their height.
    const int ys[] { 28, 136, 244, 352 };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (labels[i]->getY(), ys[i]) << i;
        EXPECT_EQ (knobs[i]->getX(), 6) << i;
        EXPECT_EQ (knobs[i]->getWidth(), 75) << i;
        EXPECT_EQ (knobs[i]->getHeight(), 87) << i;
    }
    EXPECT_EQ (column.engineButton.getBounds(), R (4, 483, 79, 32));

    // Too short for the engine section: blocks of 76, the last squeezed into what is left.
    column.setSize (120, 300);
    // The button must have empty bounds as well as be hidden, so no rectangle from the taller
    // sizes above is left behind.
    EXPECT_FALSE (column.engineButton.isVisible());
    EXPECT_TRUE (column.engineButton.getBounds().isEmpty());
    EXPECT_EQ (column.timeLabel.getHeight(), 13);
    EXPECT_EQ (column.timeKnob.getHeight(), 64);
    // A block of 76 plus a gap of 6 makes a step of 82, so the third label sits at 28 + 164 = 192.
    EXPECT_EQ (column.intensityLabel.getY(), 28 + 2 * 82);
    EXPECT_EQ (column.timeKnob.getY(), column.timeLabel.getY() + 13 + 2 - 32);
}

TEST (MacroShortcutColumn, AxisKnobsFollowTheAxesTheyShow)
{
    MacroShortcutColumnComponent column;
    EXPECT_EQ (column.axisSlots[0].label.getText(), "Y AXIS");
    EXPECT_EQ (column.axisSlots[1].label.getText(), "Z AXIS");
    EXPECT_EQ (column.intensityKnob.getTextFromValue (1.5), "1.5000x");
    EXPECT_EQ (column.timeKnob.getMaximum(), 800.0);

    // Changing the axes has to update label, name, tooltip, fill colour and accent property
    // together, or a knob would describe one axis and wear the colour of another.
    column.setMorphAxes (0, 1);
    EXPECT_EQ (column.axisSlots[0].label.getText(), "X AXIS");
    EXPECT_EQ (column.axisSlots[1].label.getText(), "Y AXIS");
    EXPECT_EQ (column.axisSlots[0].knob.getName(), "Morph X");
    EXPECT_EQ (column.axisSlots[1].knob.getName(), "Morph Y");
    EXPECT_EQ (column.axisSlots[0].knob.findColour (juce::Slider::rotarySliderFillColourId).getARGB(), 0xff63dfffu);
    EXPECT_EQ (column.axisSlots[1].knob.findColour (juce::Slider::rotarySliderFillColourId).getARGB(), 0xffb98cffu);
    EXPECT_EQ (column.axisSlots[1].knob.getTooltip(), "Morph Y position. Right-click for modulation options.");
    EXPECT_EQ ((int) column.axisSlots[1].knob.getProperties()[kelo::ui::knobprops::exactAccentArgb], (int) 0xffb98cff);

    // Axes out of range go to the nearest valid one, so 5 becomes 2 and -1 becomes 0, and the
    // labels follow the corrected numbers.
    column.setMorphAxes (5, -1);
    EXPECT_EQ (column.axisIndices, (std::array<int, 2> { 2, 0 }));
    EXPECT_EQ (column.axisSlots[0].label.getText(), "Z AXIS");
    EXPECT_EQ (column.axisSlots[1].label.getText(), "X AXIS");
}

TEST (MorphKnobRow, LaysItselfOutAtAnySize)
{
    MorphKnobRowComponent row;
    const char* captions[] { "MORPH X", "MORPH Y", "MORPH Z", "MACRO 1" };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (row.slots[(size_t) i].caption.getText(), captions[i]);
    EXPECT_EQ (row.slots[3].knob.getName(), "Macro 1");
    // The X knob wears its own orange here, not the 0xff63dfff the other two components give to
    // Morph X.
    EXPECT_EQ (row.slots[0].knob.findColour (juce::Slider::rotarySliderFillColourId).getARGB(), 0xffffa347u);

    row.setSize (600, 100);
    // Three morph columns of 153 with gaps of 6 reach 3 * 159 = 477, where the macro column takes
    // the remaining 123 of 600.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (row.slots[(size_t) i].caption.getBounds(), R (i * 159, 0, 153, 16)) << i;
    EXPECT_EQ (row.slots[3].caption.getBounds(), R (477, 0, 123, 16));
    EXPECT_EQ (row.slots[0].knob.getBounds(), R (2, 18, 149, 80));
    EXPECT_EQ (row.slots[0].caption.getFont().getHeight(), 12.5f);

    // Gaps: 6 below 660, then width / 110 up to 10.
    const std::pair<int, int> gaps[] { { 659, 6 }, { 1100, 10 }, { 2000, 10 }, { 880, 8 } };
    for (const auto& [width, gap] : gaps)
    {
        row.setSize (width, 120);
        EXPECT_EQ (row.slots[1].caption.getX() - row.slots[0].caption.getRight(), gap) << width;
    }

    // An empty row must not produce negative sizes once gaps and insets are taken off; the text
    // box still keeps its minimum of 62.
    row.setSize (0, 0);
    for (auto& slot : row.slots)
    {
        EXPECT_TRUE (slot.caption.getBounds().isEmpty());
        EXPECT_TRUE (slot.knob.getBounds().isEmpty());
        EXPECT_EQ (slot.knob.getTextBoxWidth(), 62);
    }

    // Text boxes: 8 narrower than a column of 70 to 90, at most 82, at least 62.
    const std::pair<int, int> boxes[] { { 330, 67 }, { 404, 82 } };   // morph columns 75 and 100 wide
    for (const auto& [width, box] : boxes)
    {
        row.setSize (width, 100);
        // Confirms the column width each text box follows from: 75 - 8 = 67, while 100 counts as
        // 90 and gives 82.
        EXPECT_EQ (row.slots[0].caption.getWidth(), box == 67 ? 75 : 100) << width;
        EXPECT_EQ (row.slots[0].knob.getTextBoxWidth(), box) << width;
    }
}
