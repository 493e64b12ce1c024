/*
 * Gives sliders, buttons and combo boxes the registry's look through functions that keep no state,
 * so the same control can be passed again, for instance after a layout switch.
 */
#include "ui/kelo/modulators/ControlRegistry.h"

namespace kelo::ui
{
void ControlStyles::applySliderStyle (juce::Slider& slider, bool isKnob, bool expandedLayout)
{
    const auto style = isKnob ? juce::Slider::RotaryHorizontalVerticalDrag : juce::Slider::LinearHorizontal;
    const auto position = isKnob ? juce::Slider::TextBoxBelow : juce::Slider::TextBoxRight;
    // The layout flag picks the table entry: a knob in the expanded layout gets 70 by 22, a linear
    // slider in the compact one 64 by 22.
    const auto size = (isKnob ? knobTextBox : linearTextBox)[expandedLayout ? 1 : 0];

    if (slider.getSliderStyle() != style)
        slider.setSliderStyle (style);

    // The false handed to setTextBoxStyle means "not read-only", which is why the test expects an
    // editable box.
    if (slider.getTextBoxPosition() != position || slider.isTextBoxEditable() != true
        || slider.getTextBoxWidth() != size.width || slider.getTextBoxHeight() != size.height)
        slider.setTextBoxStyle (position, false, size.width, size.height);

    // The last argument makes the knob stop at its ends instead of jumping from maximum to
    // minimum.
    if (isKnob)
        slider.setRotaryParameters (knobArcStart, knobArcEnd, true);
}

void ControlStyles::applyButtonStyle (juce::Button& button)
{
    button.setClickingTogglesState (true);

    // Other button kinds, such as tick boxes, leave here with toggling set but their own colours
    // kept.
    if (dynamic_cast<juce::TextButton*> (&button) == nullptr)
        return;

    button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff1d2d41));
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff2a5e8d));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffd7f0ff));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffe9fbff));
}

void ControlStyles::applyComboBoxColours (juce::ComboBox& box)
{
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff152437));
    box.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff222d36));
    box.setColour (juce::ComboBox::textColourId, juce::Colour (0xffe2f3ff));
    box.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xff8fd8ff));
}
} // namespace kelo::ui
