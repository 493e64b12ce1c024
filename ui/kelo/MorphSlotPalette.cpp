/*
 * Holds the fixed table of slot colours, built on first use, and the bounded lookup into it.
 */
#include "ui/kelo/MorphSlotPalette.h"

namespace kelo::ui
{
const std::array<juce::Colour, 8>& morphSlotPalette()
{
    static const std::array<juce::Colour, 8> palette {
        juce::Colour (0xff69c8e8), juce::Colour (0xffe0ad66), juce::Colour (0xff7fe0bd), juce::Colour (0xffb596f2),
        juce::Colour (0xff7fa8ff), juce::Colour (0xffff7a86), juce::Colour (0xff4fc7b5), juce::Colour (0xffd5c17a),
    };
    return palette;
}

juce::Colour morphSlotColour (int slot)
{
    // The limit of 7 must follow the array's size.
    return morphSlotPalette()[(size_t) juce::jlimit (0, 7, slot)];
}
} // namespace kelo::ui
