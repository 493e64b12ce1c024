#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// Colours of the read-only text boxes the editor completes itself.
inline constexpr juce::uint32 infoBoxBackground = 0x22131822;
inline constexpr juce::uint32 infoBoxOutline = 0xff222d36;
inline constexpr juce::uint32 infoBoxText = 0xffe8eef2;

// Multi-line, read-only, scroll bars shown, in the info box colours.
inline void styleInfoBox (juce::TextEditor& box)
{
    box.setMultiLine (true);
    box.setReadOnly (true);
    box.setScrollbarsShown (true);
    box.setColour (juce::TextEditor::backgroundColourId, juce::Colour (infoBoxBackground));
    box.setColour (juce::TextEditor::outlineColourId, juce::Colour (infoBoxOutline));
    box.setColour (juce::TextEditor::textColourId, juce::Colour (infoBoxText));
}
} // namespace tavo::ui
