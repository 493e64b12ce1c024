/*
 * Stacks two morph axis knobs, an intensity knob and a time knob in a column, with an engine
 * button below them when there is height for it. The constructor styles the children and ends with
 * setMorphAxes, which names and colours the axis knobs and triggers the layout. The macro knobs
 * and their header are set up as well, but resized hides them and empties their bounds. Layout
 * works from a shrinking height budget, so the order of the steps in resized matters.
 */
#include "ui/kelo/performance/MacroShortcutColumnComponent.h"

#include "ui/kelo/KeloFonts.h"
#include "ui/kelo/KnobModulationProperties.h"
#include "ui/kelo/performance/KnobValueFormats.h"

namespace kelo::ui
{
namespace
{
    constexpr juce::uint32 labelText = 0xffe8eef2;
    constexpr juce::uint32 textBoxBackground = 0xff171d28;
    constexpr juce::uint32 intensityAccent = 0xff79dcff;
    constexpr juce::uint32 timeAccent = 0xffffc36f;

    // Text and background keep their base colours with a slight pull toward the accent, 28% and
    // 8%, so the value stays readable on any accent.
    void applyKnobAccent (juce::Slider& knob, juce::Colour accent)
    {
        knob.setColour (juce::Slider::rotarySliderFillColourId, accent);
        knob.setColour (juce::Slider::rotarySliderOutlineColourId, accent.withAlpha ((juce::uint8) 0x57));
        knob.setColour (juce::Slider::textBoxTextColourId, knobformat::mix (juce::Colour (labelText), accent, 0.28f));
        knob.setColour (juce::Slider::textBoxOutlineColourId, accent.withAlpha ((juce::uint8) 0x6b));
        knob.setColour (juce::Slider::textBoxBackgroundColourId, knobformat::mix (juce::Colour (textBoxBackground), accent, 0.08f));
    }
} // namespace

MacroShortcutColumnComponent::MacroShortcutColumnComponent()
{
    for (int i = 0; i < 4; ++i)
        configureKnobSlot (macroSlots[(size_t) i], "M" + juce::String (i + 1));
    // These two texts are temporary: setMorphAxes at the end of the constructor changes them to "Y
    // AXIS" and "Z AXIS".
    configureKnobSlot (axisSlots[0], "MORPH Y");
    configureKnobSlot (axisSlots[1], "MORPH Z");
    for (auto& slot : macroSlots)
        slot.knob.setTooltip ("Macro shortcut.");

    configureHeader (macroHeader, "MACRO");
    configureHeader (morphHeader, "MORPH");
    configureHeader (engineLabel, "ENGINE");

    configureLabelledKnob (intensityLabel, intensityKnob, "INT", "Scales modulation depth applied to morph position.");
    intensityKnob.setName ("Morph Intensity");
    applyKnobAccent (intensityKnob, juce::Colour (intensityAccent));
    intensityLabel.setColour (juce::Label::textColourId, knobformat::mix (juce::Colour (labelText), juce::Colour (intensityAccent), 0.3f));
    intensityKnob.setRange (0.0, 2.0, 0.0001);
    intensityKnob.setTextValueSuffix ("x");

    configureLabelledKnob (timeLabel, timeKnob, "TIME", "Morph lag and smoothing time in milliseconds.");
    timeKnob.setName ("Morph Time");
    applyKnobAccent (timeKnob, juce::Colour (timeAccent));
    timeLabel.setColour (juce::Label::textColourId, knobformat::mix (juce::Colour (labelText), juce::Colour (timeAccent), 0.3f));
    timeKnob.setRange (0.0, 800.0, 0.1);
    timeKnob.setTextValueSuffix (" ms");

    addAndMakeVisible (engineButton);
    // A click leaves the button's toggle state alone, so whoever handles the click has to set it.
    engineButton.setClickingTogglesState (false);
    engineButton.setTooltip ("Switch morph engine between Legacy and Z Mode.");

    // Comes last because it runs resized, which places all the children, and because it overrides
    // the axis labels and colours set above.
    setMorphAxes (1, 2);
}

void MacroShortcutColumnComponent::configureLabel (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::textColourId, juce::Colour (labelText));
    label.setFont (makeFont ("Avenir Next", 8.8f));
    // Lets a label that is too wide be squeezed to 94% of its width before the text is shortened.
    label.setMinimumHorizontalScale (0.94f);
}

void MacroShortcutColumnComponent::configureKnob (juce::Slider& knob, int textBoxWidth)
{
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // The width passed in and the height of 22 are starting values; resized changes the boxes of
    // the visible knobs to its own width and a height of 20.
    knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, textBoxWidth, 22);
    knob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (labelText));
    knob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff222d36));
    knob.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (textBoxBackground));
    knob.setRotaryParameters (juce::MathConstants<float>::halfPi, 7.852982f, true);
}

// The added children are normalised knobs with a range of 0 to 1, unlike those of
// configureLabelledKnob, whose range the caller has to set.
void MacroShortcutColumnComponent::configureKnobSlot (KnobSlot& slot, const juce::String& text)
{
    addAndMakeVisible (slot.label);
    addAndMakeVisible (slot.knob);
    configureLabel (slot.label, text);
    configureKnob (slot.knob, 72);
    slot.knob.setRange (0.0, 1.0, 0.0001);
}

void MacroShortcutColumnComponent::configureHeader (juce::Label& label, const juce::String& text)
{
    addAndMakeVisible (label);
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::textColourId, juce::Colour (0xd6dce7f3));
    label.setFont (makeFont ("Avenir Next", 10.5f));
}

void MacroShortcutColumnComponent::configureLabelledKnob (juce::Label& label, juce::Slider& knob, const juce::String& text,
                                                          const juce::String& tooltip)
{
    addAndMakeVisible (label);
    addAndMakeVisible (knob);
    configureLabel (label, text);
    configureKnob (knob, 76);
    knob.setTooltip (tooltip);
}

void MacroShortcutColumnComponent::setMorphAxes (int first, int second)
{
    // Clamped before use, so axisIndices holds valid axis numbers whatever was passed. Both may
    // name the same axis; nothing here keeps them apart.
    axisIndices = { juce::jlimit (0, 2, first), juce::jlimit (0, 2, second) };

    for (size_t i = 0; i < axisSlots.size(); ++i)
    {
        const auto& axis = knobformat::morphAxisStyle (axisIndices[i]);
        const juce::Colour colour (axis.argb);
        auto& slot = axisSlots[i];
        const auto letter = juce::String (axis.letter);

        // The texts and colours change, while the knob's value and range stay as they are.
        slot.label.setText (letter + " AXIS", juce::dontSendNotification);
        slot.label.setColour (juce::Label::textColourId, knobformat::mix (juce::Colour (labelText), colour, 0.38f));
        slot.knob.setName ("Morph " + letter);
        slot.knob.setTooltip ("Morph " + letter + " position. Right-click for modulation options.");
        slot.knob.getProperties().set (knobprops::useExactKnobAccent, true);
        slot.knob.getProperties().set (knobprops::exactAccentArgb, (int) axis.argb);
        slot.knob.setColour (juce::Slider::rotarySliderFillColourId, colour);
        slot.knob.setColour (juce::Slider::rotarySliderOutlineColourId, colour.withAlpha ((juce::uint8) 0x57));
        slot.knob.setColour (juce::Slider::thumbColourId, knobformat::tint (colour, 0.8333333f));
        slot.knob.setColour (juce::Slider::textBoxOutlineColourId, colour.withAlpha ((juce::uint8) 0x7a));
        slot.knob.updateText();
        slot.knob.repaint();
    }

    // The column's size is unchanged, so the layout has to be run by hand.
    resized();
    repaint();
}

void MacroShortcutColumnComponent::paint (juce::Graphics& g)
{
    const auto h = (float) getHeight();
    // The 0.8 inset keeps the one-pixel outline, half of which falls outside the box, within the
    // component. The limits stop a tiny column from giving a negative size.
    const juce::Rectangle<float> box { 0.8f, 0.8f, std::max ((float) getWidth() - 1.6f, 0.0f), std::max (h - 1.6f, 0.0f) };
    // Both gradient points share the same x, so the colour runs straight down from the top of the
    // box to its bottom.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xb019202a), 0.8f, 0.8f, juce::Colour (0xa60f141c), 0.8f,
                                             0.8f + std::max (h - 1.6f, 0.0f), false));
    g.fillRoundedRectangle (box, 8.0f);
    g.setColour (juce::Colour (0x26364658));
    g.drawRoundedRectangle (box, 8.0f, 1.0f);
}

void MacroShortcutColumnComponent::resized()
{
    const int W = getWidth(), H = getHeight();
    macroArea = {};
    const int cx = 4, cy = 8, cw = std::max (W - 8, 0), ch = std::max (H - 16, 0);
    morphArea = { cx, cy, cw, ch };

    // Hidden and emptied at each layout, so the macro knobs take no space and no clicks.
    for (auto& slot : macroSlots)
    {
        slot.label.setVisible (false);
        slot.label.setBounds ({});
        slot.knob.setVisible (false);
        slot.knob.setBounds ({});
    }
    macroHeader.setVisible (false);
    macroHeader.setBounds ({});

    const int hh = std::min (ch, 14);
    morphHeader.setVisible (true);
    morphHeader.setBounds (cx, cy, cw, hh);
    // rem is the height still free below the current position. What is placed is first cut to rem
    // and then taken from it, which keeps it from going negative in a short column.
    int rem = ch - hh;

    const int g = std::min (rem, 6);
    rem -= g;
    // True from a height of 436 up. Below that the engine section is dropped and its height goes
    // to the knobs.
    const bool tall = H - 16 > 419;
    // 18 stands for the three 6 pixel gaps between four blocks, and 60 for the engine section: 8 +
    // 14 + 6 + 32.
    const int l = rem - 18 - (tall ? 60 : 0);
    // Block height, 76 to 126; 304 is 4 × 76. At H = 500, rem is 464, l is 386 and m is 96.
    const int m = l < 304 ? 76 : std::min (std::max (l / 4, 1), 126);
    // Once blocks reach their limit, the spare height is split above and below them. At H = 700, l
    // is 586 and m is 126, so the pad is (586 - 504) / 2 = 41.
    const int pad = std::min (rem, std::max ((l - 4 * m) / 2, 0));
    int y = cy + hh + g + pad;
    rem -= pad;

    const int kw = cw - 4 < 66 ? 66 : std::min (cw - 4, 98);
    const int tw = std::min (kw, 76);
    // Centres the knob in the column's inner width. A knob held at its 66 pixel minimum in a
    // narrower column sticks out evenly on both sides.
    const int knobX = cx + 2 + (std::max (cw - 4, 0) / 2) - (kw / 2);

    // Listed from top to bottom, as the loop places them.
    const std::pair<juce::Label*, juce::Slider*> blocks[4] { { &axisSlots[0].label, &axisSlots[0].knob },
                                                             { &axisSlots[1].label, &axisSlots[1].knob },
                                                             { &intensityLabel, &intensityKnob },
                                                             { &timeLabel, &timeKnob } };
    for (size_t i = 0; i < 4; ++i)
    {
        if (i > 0)
        {
            const int s = std::min (rem, 6);
            y += s;
            rem -= s;
        }
        // In a short column the last blocks get whatever height is left, possibly none.
        const int bh = std::min (rem, m);
        const int lh = std::min (bh, 13);
        auto& [label, knob] = blocks[i];
        label->setVisible (true);
        label->setBounds (cx, y, cw, lh);

        const int s2 = std::min (bh - lh, 2);
        const int top = y + lh + s2;
        const int sh = bh - lh - s2;
        knob->setVisible (true);
        if (knob->getTextBoxPosition() != juce::Slider::TextBoxBelow || ! knob->isTextBoxEditable() || knob->getTextBoxWidth() != tw
            || knob->getTextBoxHeight() != 20)
            knob->setTextBoxStyle (juce::Slider::TextBoxBelow, false, tw, 20);
        // The knob is centred on the strip under its label and kept between 64 and 108 pixels
        // high. With m = 76 the strip is 76 - 13 - 2 = 61, so the knob is 64 high and starts 3
        // pixels above it.
        const int kh = sh < 64 ? 64 : std::min (sh, 108);
        knob->setBounds (knobX, top + ((std::max (sh, 2) - 2) / 2) - (kh / 2), kw, kh);
        // Advances by the block height and not the knob height, so the minimum knob size does not
        // push the later blocks down.
        y += bh;
        rem -= bh;
    }

    if (tall)
    {
        const int s = std::min (rem, 8);
        const int eh = std::min (rem - s, 14);
        engineLabel.setVisible (true);
        engineLabel.setBounds (cx, y + s, cw, eh);
        rem -= s + eh;
        const int s3 = std::min (rem, 6);
        rem -= s3;
        const int bw = std::max (std::min (cw, 100), 76);
        engineButton.setVisible (true);
        // The button stays 32 high and is centred in what remains of the budget, counting at most
        // 32 pixels. With the full 32 free, the offset is 30 / 2 - 14 = 1.
        engineButton.setBounds (cx + cw / 2 - bw / 2, (y + s) + eh + s3 + (std::max (std::min (rem, 32) - 2, 0) / 2) - 14, bw, 32);
    }
    else
    {
        // Needed when a tall column shrinks; otherwise the label and button would stay visible at
        // their old places over the knobs.
        engineLabel.setVisible (false);
        engineLabel.setBounds ({});
        engineButton.setVisible (false);
        engineButton.setBounds ({});
    }
}
} // namespace kelo::ui
