#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tavo::ui
{
// The tints of a macro's accent (macros 0..3, clamped) that the MACROS page and the dock's
// target-slot buttons paint with: the accent with its alpha byte replaced, and the accent
// brightened by an amount (each channel x becomes 255 - (255 - x) / (1 + amount), truncated,
// alpha kept).
juce::Colour macroColour (int macro);
juce::Colour macroColourWithAlpha (int macro, juce::uint8 alpha);
juce::Colour macroColourBrightened (int macro, float amount);
} // namespace tavo::ui
