#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kelo/WrappingTextBox.h"

namespace tavo::ui
{
// Colours of the read-only text boxes the editor completes itself.
inline constexpr juce::uint32 infoBoxBackground = 0x22131822;
inline constexpr juce::uint32 infoBoxOutline = 0xff222d36;
inline constexpr juce::uint32 infoBoxText = 0xffe8eef2;

// Scroll bars shown, in the info box colours.
inline void styleInfoBox (kelo::ui::WrappingTextBox& box)
{
    box.setScrollbarsShown (true);
    box.setColour (juce::TextEditor::backgroundColourId, juce::Colour (infoBoxBackground));
    box.setColour (juce::TextEditor::outlineColourId, juce::Colour (infoBoxOutline));
    box.setColour (juce::TextEditor::textColourId, juce::Colour (infoBoxText));
}
} // namespace tavo::ui
