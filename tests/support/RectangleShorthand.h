#pragma once

#include <juce_graphics/juce_graphics.h>

// An integer rectangle written as x, y, width, height, for tables of expected bounds.
namespace tavo::test
{
inline juce::Rectangle<int> r (int x, int y, int w, int h) { return { x, y, w, h }; }
} // namespace tavo::test
