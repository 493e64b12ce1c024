#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

// The integer arithmetic every editor layout shares: products rounded half away from zero,
// clamps, and sizes that never go negative.
namespace tavo::layout
{
using Rect = juce::Rectangle<int>;

// Half away from zero, on a double product.
inline int roundProduct (double value) noexcept { return (int) std::round (value); }

// Half away from zero, on a float product (where the float rounding decides the pixel).
inline int roundFloatProduct (float value) noexcept { return (int) std::round (value); }

// min (max (value, low), high): with low above high the result is high.
constexpr int clampInt (int value, int low, int high) noexcept
{
    const auto raised = value < low ? low : value;
    return raised > high ? high : raised;
}

constexpr int atLeastZero (int value) noexcept { return value < 0 ? 0 : value; }

// A rectangle whose width and height are floored at zero.
inline Rect rect (int x, int y, int w, int h) noexcept { return { x, y, atLeastZero (w), atLeastZero (h) }; }

// A widget the layout does not show: invisible, with zero bounds.
inline void hide (juce::Component& c)
{
    c.setVisible (false);
    c.setBounds ({});
}

// Zero bounds, visibility kept.
inline void zero (juce::Component& c) { c.setBounds ({}); }

inline void show (juce::Component& c, Rect bounds)
{
    c.setBounds (bounds);
    c.setVisible (true);
}

// Shown at the bounds, or hidden when they are empty.
inline void showOrHide (juce::Component& c, Rect bounds)
{
    if (bounds.isEmpty())
        hide (c);
    else
        show (c, bounds);
}
} // namespace tavo::layout
