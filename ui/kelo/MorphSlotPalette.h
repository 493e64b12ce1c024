#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace kelo::ui
{
// One colour per filter slot, shared by the morph space, the slot cards and the visualizer so a
// slot reads the same everywhere.
const std::array<juce::Colour, 8>& morphSlotPalette();

// The palette entry of a slot, with slots outside 0..7 taking the nearest end.
juce::Colour morphSlotColour (int slot);
} // namespace kelo::ui
