#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The perform page's colours, shared by the page and its overlay, meters and pad.
namespace kelo::ui::performpalette
{
inline constexpr juce::uint32 sectionFill = 0xff11171e;
inline constexpr juce::uint32 headerFill = 0xff151d25;
inline constexpr juce::uint32 outlineGrey = 0xff2a3945;
inline constexpr juce::uint32 cyan = 0xff69c8e8;
inline constexpr juce::uint32 violet = 0xffb596f2;
inline constexpr juce::uint32 mint = 0xff7fe0bd;
inline constexpr juce::uint32 amber = 0xffe0ad66;
inline constexpr juce::uint32 red = 0xffff6470;
inline constexpr juce::uint32 white = 0xffffffff;

inline constexpr juce::uint32 buttonFill = 0xff19232d;
inline constexpr juce::uint32 buttonText = 0xffe7eef4;

// Every text button of the page: dark body, the accent (darkened) when on.
inline void styleTextButton (juce::TextButton& button, juce::uint32 accent)
{
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (buttonFill));
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (accent).darker (0.42f));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (buttonText));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (white));
}
} // namespace kelo::ui::performpalette
