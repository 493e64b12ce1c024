#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>

// Hit testing and pixel rounding the matrix views share.
namespace kelo::ui
{
// Whether p lies in r grown by grow on every side (an empty rectangle still catches the margin).
inline bool grownContains (const juce::Rectangle<float>& r, float grow, juce::Point<float> p)
{
    const auto left = r.getX() - grow, top = r.getY() - grow;
    return p.x >= left && p.x < left + std::max (r.getWidth() + 2.0f * grow, 0.0f) && p.y >= top
        && p.y < top + std::max (r.getHeight() + 2.0f * grow, 0.0f);
}

// Nearest whole pixel, halves away from zero.
inline int roundAway (double v) { return (int) std::lround (v); }

// A width rounded to whole pixels and held to lo..hi.
inline int clampWidth (double v, int lo, int hi) { return std::max (std::min (roundAway (v), hi), lo); }
} // namespace kelo::ui
