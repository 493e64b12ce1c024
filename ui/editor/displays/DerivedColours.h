#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tavo::ui
{
// The displays derive their tints from one accent: brighten moves each channel toward 255
// (v becomes 255 - (255 - v) / (1 + k)), darken toward 0 (v / (1 + k)); both truncate and keep
// the alpha.
juce::Colour brightenedBy (juce::Colour colour, float k);
juce::Colour darkenedBy (juce::Colour colour, float k);

// The colour with its alpha byte set to 255 * a rounded, 0 at or below 0 and 255 at or above 1.
juce::Colour withAlphaFraction (juce::Colour colour, float a);
} // namespace tavo::ui
