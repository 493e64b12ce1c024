#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <unordered_map>

namespace kelo::ui
{
// What the modulators panel's information line knows about a registered component: the parameter
// it edits (or "modsrc:" and a source number for a card header) and the label it shows.
struct InfoEntry
{
    juce::String parameterId;
    juce::String label;
};

// The panel's registered controls by parameter identifier, matched exactly; the key is the
// identifier's UTF-8 text.
template <typename Control>
using ControlMap = std::unordered_map<std::string, Control*>;

namespace ControlStyles
{
    // Text boxes of the two slider kinds, in the compact and the expanded layout.
    struct TextBoxSize
    {
        int width, height;
    };
    constexpr TextBoxSize knobTextBox[2] { { 64, 20 }, { 70, 22 } };
    constexpr TextBoxSize linearTextBox[2] { { 64, 22 }, { 74, 24 } };

    // Knobs turn from straight down through a whole turn less a thousandth of a radian.
    constexpr float knobArcStart = 1.5707964f;
    constexpr float knobArcEnd = 7.852982f;

    // The registry's style of a knob or of a linear slider in the given layout; style and text
    // box are only touched when they differ.
    void applySliderStyle (juce::Slider&, bool isKnob, bool expandedLayout);

    // Registered buttons toggle on click; text buttons take the registry's colours.
    void applyButtonStyle (juce::Button&);

    void applyComboBoxColours (juce::ComboBox&);
}
} // namespace kelo::ui
