#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// A text button's four colours as ARGB: its face off and on, its text off and on.
struct TextButtonColours
{
    juce::uint32 button, buttonOn, textOff, textOn;
};

inline void applyColours (juce::TextButton& b, const TextButtonColours& c)
{
    b.setColour (juce::TextButton::buttonColourId, juce::Colour (c.button));
    b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (c.buttonOn));
    b.setColour (juce::TextButton::textColourOffId, juce::Colour (c.textOff));
    b.setColour (juce::TextButton::textColourOnId, juce::Colour (c.textOn));
}
} // namespace tavo::ui
