/*
 * Sets up four captioned rotary knobs and lays them out in one row. The constructor gives all
 * slots the same plain look, then tints the three axis slots and renames the fourth. The layout in
 * resized derives each size from the current bounds and replaces the font and text box size chosen
 * at construction. Slot order is shared by the captions, the accents and the layout, so index 3
 * must stay the macro.
 */
#include "ui/kelo/performance/MorphKnobRowComponent.h"

#include "ui/kelo/KeloFonts.h"

#include <cmath>

namespace kelo::ui
{
namespace
{
    // ARGB colours for the caption text, the rotary fill, the thumb and the text box outline.
    struct SlotAccent
    {
        juce::uint32 label, fill, thumb, outline;
    };

    constexpr const char* captions[4] { "MORPH X", "MORPH Y", "MORPH Z", "MACRO 1" };

    // Slots 0 to 2; the macro keeps the plain knob colours.
    constexpr SlotAccent axisAccents[3] { { 0xffffc48a, 0xffffa347, 0xffffb46a, 0xb8ffa347 },
                                          { 0xffd0a1ff, 0xffb56bff, 0xffc387ff, 0xb8b56bff },
                                          { 0xffb6ffa1, 0xff8dff6b, 0xffa3ff87, 0xb88dff6b } };
} // namespace

MorphKnobRowComponent::MorphKnobRowComponent()
{
    for (size_t i = 0; i < slots.size(); ++i)
        configureKnob (slots[i], captions[i]);

    slots[3].knob.setName ("Macro 1");
    slots[3].knob.setTooltip ("Macro 1 quick control.");

    // Has to follow configureKnob, which sets the plain caption and outline colours that these
    // replace.
    for (size_t i = 0; i < 3; ++i)
    {
        const auto& accent = axisAccents[i];
        slots[i].caption.setColour (juce::Label::textColourId, juce::Colour (accent.label));
        slots[i].knob.setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (accent.fill));
        slots[i].knob.setColour (juce::Slider::thumbColourId, juce::Colour (accent.thumb));
        slots[i].knob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (accent.outline));
    }
}

void MorphKnobRowComponent::configureKnob (KnobSlot& slot, const juce::String& caption)
{
    addAndMakeVisible (slot.caption);
    addAndMakeVisible (slot.knob);

    slot.caption.setText (caption, juce::dontSendNotification);
    slot.caption.setJustificationType (juce::Justification::centred);
    slot.caption.setColour (juce::Label::textColourId, juce::Colour (0xffe8eef2));
    slot.caption.setFont (makeFont ("Avenir Next", 12.5f));

    auto& knob = slot.knob;
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 78, 24);
    knob.setRange (0.0, 1.0, 0.0001);
    knob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffe8eef2));
    knob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff222d36));
    knob.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff171d28));
    // The angles are radians clockwise from the top. The sweep is 7.852982 - 1.570796 = 6.282186,
    // just under a full turn, and the last argument stops a drag at the ends instead of wrapping
    // round.
    knob.setRotaryParameters (juce::MathConstants<float>::halfPi, 7.852982f, true);
}

void MorphKnobRowComponent::paint (juce::Graphics& g)
{
    // The 0.6 inset is taken off both sides, and the floor at 0 keeps a tiny view from giving a
    // negative size.
    const auto w = std::max ((float) getWidth() - 1.2f, 0.0f);
    const auto h = std::max ((float) getHeight() - 1.2f, 0.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xa0151b26), 0.6f, 0.6f, juce::Colour (0x900e121a), 0.6f + w, 0.6f + h, false));
    g.fillRoundedRectangle ({ 0.6f, 0.6f, w, h }, 8.0f);
}

// The three axis knobs share one width and the macro takes what is left. For 600 by 120: gap 6,
// available 582, macro 122, axis knobs (582 - 122) / 3 = 153. Three knobs and gaps use 477, so the
// macro ends up 123 wide, with the rounding remainder included.
void MorphKnobRowComponent::resized()
{
    auto work = getLocalBounds();
    const int W = getWidth(), H = getHeight();
    const int gap = W < 660 ? 6 : std::min (W / 110, 10);
    const int labelHeight = H < 112 ? 16 : std::min (H / 7, 20);
    const float fontSize = juce::jlimit (10.5f, 12.5f, (float) W / 40.0f);
    const int available = W - 3 * gap > 1 ? W - 3 * gap : 1;
    const int macroWidth = juce::jlimit (86, 152, (int) std::round ((double) available * 0.21));
    const int knobWidth = std::max ((available - macroWidth) / 3, 1);
    const auto font = makeFont ("Avenir Next", fontSize);

    for (size_t i = 0; i < slots.size(); ++i)
    {
        auto& slot = slots[i];
        const int requested = i < 3 ? knobWidth : work.getWidth();
        const auto column = work.removeFromLeft (std::min (requested, work.getWidth()));

        // Font and text box are only touched when they differ, which avoids needless rebuilding
        // while the view is being resized.
        if (slot.caption.getFont() != font)
            slot.caption.setFont (font);
        const int lh = std::min (column.getHeight(), labelHeight);
        slot.caption.setBounds (column.getX(), column.getY(), column.getWidth(), lh);

        // Columns from 70 to 90 wide keep 8 pixels beside the box, and the box stays between 62
        // and 82.
        const int boxWidth = column.getWidth() < 70 ? 62 : std::min (column.getWidth(), 90) - 8;
        if (slot.knob.getTextBoxPosition() != juce::Slider::TextBoxBelow || ! slot.knob.isTextBoxEditable()
            || slot.knob.getTextBoxWidth() != boxWidth || slot.knob.getTextBoxHeight() != 22)
            slot.knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, boxWidth, 22);
        slot.knob.setBounds (column.getX() + 2, column.getY() + lh + 2, std::max (column.getWidth() - 4, 0),
                             std::max (column.getHeight() - lh - 4, 0));

        if (work.getWidth() > 0 && work.getHeight() > 0)
            work.removeFromLeft (std::min (gap, work.getWidth()));
    }
}
} // namespace kelo::ui
