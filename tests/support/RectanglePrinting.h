#pragma once

#include <juce_graphics/juce_graphics.h>

#include <ostream>

// Failures show rectangles as "x y w h" instead of their bytes.
namespace juce
{
template <typename ValueType>
void PrintTo (const Rectangle<ValueType>& rectangle, std::ostream* os)
{
    *os << rectangle.toString();
}
} // namespace juce
