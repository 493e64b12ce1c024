/*
 * Builds six label and knob pairs and arranges them in a row. The constructor styles the slots,
 * gives them their formats and accents, and finally fits the MORPH slot to morphAxis. Later
 * changes of visibility or of the centre area go through resized, which picks one of three
 * arrangements and hands groups of slots to layOutSlots. The heights, gap and font size that
 * resized stores are inputs of layOutSlots, so they have to be set first.
 */
#include "ui/kelo/performance/MacroKnobRowComponent.h"

#include "ui/kelo/KeloFonts.h"
#include "ui/kelo/KnobModulationProperties.h"
#include "ui/kelo/performance/KnobValueFormats.h"

#include <cmath>

namespace kelo::ui
{
namespace
{
    struct SlotSpec
    {
        const char* text;
        int format;
        juce::uint32 accent;
    };

    // Entries are matched to slots by position, so their order has to follow the Slot enum.
    constexpr SlotSpec slotSpecs[MacroKnobRowComponent::numSlots] {
        { "CUTOFF", FormattedKnobSlider::frequency, 0xff63dfff },
        { "RESONANCE", FormattedKnobSlider::percent, 0xff7fa8ff },
        { "FILTER DRIVE", FormattedKnobSlider::decibels, 0xffe1a758 },
        { "MORPH", FormattedKnobSlider::none, 0xff75f0d4 },
        { "MIX", FormattedKnobSlider::percent, 0xffba8dff },
        { "OUTPUT", FormattedKnobSlider::decibels, 0xff86f0d1 },
    };

    // A label's tint moves 11/31 of the way to white, a thumb's 11/61.
    constexpr float labelTint = 0.6451613f;
    constexpr float thumbTint = 0.8196721f;

    constexpr float rotaryStart = juce::MathConstants<float>::halfPi;
    // The sweep starts at three o'clock and runs clockwise, ending 0.001 radians short of a full
    // turn, so the minimum and maximum angles do not coincide.
    constexpr float rotaryEnd = 7.852982f;

    // The colour is stored as a signed int because juce::var has no unsigned 32-bit type. The bits
    // are kept, so a reader has to cast back to juce::uint32.
    void setExactAccent (juce::Slider& knob, juce::uint32 argb)
    {
        knob.getProperties().set (knobprops::useExactKnobAccent, true);
        knob.getProperties().set (knobprops::exactAccentArgb, (int) argb);
    }
} // namespace

// The references in knobs point into slots, which is declared earlier and therefore already
// constructed here. Changing the declaration order would bind them to knobs that do not exist yet.
MacroKnobRowComponent::MacroKnobRowComponent()
    : knobs { slots[0].knob, slots[1].knob, slots[2].knob, slots[3].knob, slots[4].knob, slots[5].knob }
{
    for (size_t i = 0; i < numSlots; ++i)
        configureKnob (slots[i], slotSpecs[i].text);
    // The text boxes were filled before the formats existed; show the formatted texts at once.
    for (size_t i = 0; i < numSlots; ++i)
    {
        slots[i].knob.format = slotSpecs[i].format;
        slots[i].knob.updateText();
    }
    for (size_t i = 0; i < numSlots; ++i)
        setKnobAccent (slots[i], slotSpecs[i].accent);
    // Has to follow the accent loop, because it replaces the MORPH text and colours from the table
    // with those of the current axis.
    configureMorphKnob();
}

void MacroKnobRowComponent::configureKnob (KnobSlot& slot, const juce::String& text)
{
    addAndMakeVisible (slot.label);
    addAndMakeVisible (slot.knob);

    slot.label.setText (text, juce::dontSendNotification);
    slot.label.setJustificationType (juce::Justification::centred);
    slot.label.setColour (juce::Label::textColourId, juce::Colour (0xffe8eef2));
    slot.label.setFont (makeFont ("Avenir Next", 12.5f));

    auto& knob = slot.knob;
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setName (text);
    // The false leaves the box editable. The size is a starting value that layOutSlots replaces
    // once the row has an area.
    knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 80, 24);
    knob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffe8eef2));
    knob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff222d36));
    knob.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff171d28));
    // The final true stops a drag at either end; without it the value could jump between maximum
    // and minimum, which lie next to each other on this sweep.
    knob.setRotaryParameters (rotaryStart, rotaryEnd, true);
}

void MacroKnobRowComponent::setKnobAccent (KnobSlot& slot, juce::uint32 argb)
{
    const juce::Colour accent (argb);
    slot.label.setColour (juce::Label::textColourId, knobformat::tint (accent, labelTint));
    setExactAccent (slot.knob, argb);
    slot.knob.setColour (juce::Slider::rotarySliderFillColourId, accent);
    slot.knob.setColour (juce::Slider::thumbColourId, knobformat::tint (accent, thumbTint));
    // The cast selects the 0 to 255 overload of withAlpha; the float overload expects 0 to 1. 0xb8
    // is 184 of 255, about 72% opaque.
    slot.knob.setColour (juce::Slider::textBoxOutlineColourId, accent.withAlpha ((juce::uint8) 0xb8));
}

// Does what setKnobAccent does for the OUTPUT slot and also colours the rotary outline and the
// track, which setKnobAccent leaves alone.
void MacroKnobRowComponent::setOutputKnobAccent (juce::uint32 argb)
{
    auto& slot = slots[outputSlot];
    const juce::Colour accent (argb);
    slot.label.setColour (juce::Label::textColourId, knobformat::tint (accent, labelTint));
    setExactAccent (slot.knob, argb);
    slot.knob.setColour (juce::Slider::rotarySliderFillColourId, accent);
    slot.knob.setColour (juce::Slider::thumbColourId, knobformat::tint (accent, thumbTint));
    slot.knob.setColour (juce::Slider::rotarySliderOutlineColourId, accent.withAlpha ((juce::uint8) 0x57));
    slot.knob.setColour (juce::Slider::trackColourId, accent.withAlpha ((juce::uint8) 0x40));
    slot.knob.setColour (juce::Slider::textBoxOutlineColourId, accent.withAlpha ((juce::uint8) 0xb8));
}

// morphAxis is a plain public field, so setting it changes nothing on screen until this is called.
// Axis 1 gives the label "MORPH Y" and the knob name "Morph Y".
void MacroKnobRowComponent::configureMorphKnob()
{
    const auto& axis = knobformat::morphAxisStyle (morphAxis);
    const juce::Colour colour (axis.argb);
    auto& slot = slots[morphSlot];
    const auto name = "Morph " + juce::String (axis.letter);

    slot.label.setText (name.toUpperCase(), juce::dontSendNotification);
    slot.label.setColour (juce::Label::textColourId, knobformat::tint (colour, labelTint));
    slot.knob.setName (name);
    slot.knob.setTooltip (name + " position. Right-click for modulation and axis assignment.");
    setExactAccent (slot.knob, axis.argb);
    slot.knob.setColour (juce::Slider::rotarySliderFillColourId, colour);
    slot.knob.setColour (juce::Slider::thumbColourId, knobformat::tint (colour, thumbTint));
    slot.knob.setColour (juce::Slider::textBoxOutlineColourId, colour.withAlpha ((juce::uint8) 0xb8));
    slot.knob.updateText();
    slot.knob.repaint();
}

void MacroKnobRowComponent::setMorphKnobVisible (bool shouldBeVisible)
{
    if (shouldBeVisible == morphKnobVisible)
        return;
    morphKnobVisible = shouldBeVisible;
    // Called directly because the component's own size has not changed, so JUCE would not call it.
    resized();
    repaint();
}

// The flag takes effect while the MORPH knob is visible; with that knob hidden, resized takes the
// five-knob branch and leaves the centre area empty.
void MacroKnobRowComponent::setReserveCentreArea (bool shouldReserve)
{
    if (shouldReserve == reserveCentreArea)
        return;
    reserveCentreArea = shouldReserve;
    resized();
    repaint();
}

void MacroKnobRowComponent::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff0d1319));
    g.fillRect (getLocalBounds().toFloat());
    if (getWidth() >= 1)
    {
        g.setColour (juce::Colour (0xb8222d36));
        g.fillRect (0.0f, 0.0f, (float) getWidth(), 1.0f);
    }
}

void MacroKnobRowComponent::resized()
{
    const int W = getWidth(), H = getHeight();
    // The limits meet without a jump: 112 / 7 is 16, and 20 is reached at a height of 140. The gap
    // likewise starts growing at 750 / 125 = 6 and stops at 10.
    labelHeight = H < 112 ? 16 : std::min (H / 7, 20);
    gap = W < 750 ? 6 : std::min (W / 125, 10);
    labelFontHeight = juce::jlimit (10.5f, 12.5f, (float) W / 48.0f);
    // Cleared before the branches, so the two that return early report no centre area.
    centreArea = {};

    for (size_t i = 0; i < numSlots; ++i)
    {
        const bool show = i != morphSlot || morphKnobVisible;
        slots[i].label.setVisible (show);
        slots[i].knob.setVisible (show);
    }

    if (! morphKnobVisible)
    {
        slots[morphSlot].label.setBounds ({});
        slots[morphSlot].knob.setBounds ({});
        layOutSlots ({ cutoffSlot, resonanceSlot, driveSlot, mixSlot, outputSlot }, getLocalBounds());
        return;
    }

    if (! reserveCentreArea)
    {
        layOutSlots ({ cutoffSlot, resonanceSlot, driveSlot, morphSlot, mixSlot, outputSlot }, getLocalBounds());
        return;
    }

    const int m = W < 800 ? 8 : std::min (W / 100, 14);
    const int t = std::max (std::min ((int) std::round ((double) W * 0.3), 460), 300);
    // The centre takes about 30% of the width, held to 300 to 460, but gives way to leave the
    // knobs 600 pixels, down to a minimum of 220. At W = 1000 the margin is 10, r is 300 and u is
    // 350, so both sides get 340. At W = 800 r falls to 220 and both sides get 282.
    const int r = std::min (std::max (W - 2 * m - 600, 220), t);
    const int u = (W - r) / 2;
    centreArea = { u, 4, r, H > 9 ? H - 8 : 1 };

    if (u - m > 0)
        layOutSlots ({ cutoffSlot, resonanceSlot, driveSlot }, getLocalBounds().withRight (u - m));
    const int rightX = u + r + m;
    if (W - rightX > 0)
        layOutSlots ({ morphSlot, mixSlot, outputSlot }, getLocalBounds().withLeft (rightX));
}

void MacroKnobRowComponent::layOutSlots (std::initializer_list<int> slotIndices, juce::Rectangle<int> area)
{
    const int n = (int) slotIndices.size();
    if (n < 1 || area.getWidth() < 1 || area.getHeight() < 1)
        return;

    const int h = area.getHeight();
    // Integer division drops a remainder, which the last slot takes up. Five slots in 1000 pixels
    // with a gap of 8 get 193 each, and the last gets 196.
    const int c = std::max ((area.getWidth() - (n - 1) * gap) / n, 1);
    int remaining = area.getWidth();
    int x = area.getX();
    const auto font = makeFont ("Avenir Next", labelFontHeight);

    int index = 0;
    for (const auto slotIndex : slotIndices)
    {
        auto& slot = slots[(size_t) slotIndex];
        const bool last = ++index == n;
        const int width = std::min (last ? remaining : c, remaining);
        const int L = std::min (h, labelHeight);

        if (slot.label.getFont() != font)
            slot.label.setFont (font);
        slot.label.setBounds (x, area.getY(), width, L);

        // The steps join up: 70 - 8 is 62 and 90 - 8 is 82, so the box grows smoothly with the
        // slot between the two limits.
        const int boxWidth = width < 70 ? 62 : (width < 90 ? width - 8 : 82);
        // Setting the style can make the slider rebuild its text box, so it is done only when the
        // position, editability or size differs.
        if (slot.knob.getTextBoxPosition() != juce::Slider::TextBoxBelow || slot.knob.isTextBoxEditable() == false
            || slot.knob.getTextBoxWidth() != boxWidth || slot.knob.getTextBoxHeight() != 22)
            slot.knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, boxWidth, 22);
        // Leaves two pixels around the knob; the lower limits keep width and height from going
        // negative in tiny slots.
        slot.knob.setBounds (x + 2, area.getY() + L + 2, std::max (width - 4, 0), std::max (h - L - 4, 0));

        // x and remaining change by equal amounts, so their sum stays at the area's right edge and
        // no slot reaches past it, however narrow the row is.
        remaining -= width;
        x += width;
        const int g = std::min (remaining, gap);
        remaining -= g;
        x += g;
    }
}
} // namespace kelo::ui
