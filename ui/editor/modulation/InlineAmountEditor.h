#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// How long the inline amount editor stays open after the last touch.
inline constexpr double inlineEditKeepAliveMs = 15000.0;

// The overlay's rectangle beside an anchor (the LED readout's bounds stand in for an empty anchor)
// inside an editor of the given size; empty when neither has an area.
juce::Rectangle<int> inlineOverlayRectangle (juce::Rectangle<int> anchor, juce::Rectangle<int> fallback, int editorWidth,
                                             int editorHeight);

// A horizontal drag position t (0..1 across the overlay) on a route of a mode: the amount written
// to the route and the signed amount shown.
struct InlineDragAmount
{
    float written = 0.0f;
    float shown = 0.0f;
};
InlineDragAmount inlineDragAmount (float t, int mode);

// The signed amount a route shows: minus the magnitude in mode 1, the magnitude in mode 0, the
// amount itself in mode 2.
float signedRouteAmount (float amount, int mode);

// A magnitude (0..1) in whole percent, halves away from zero.
int routePercent (float magnitude);

// "+", "-" or "+/-" by route mode.
juce::String polaritySymbol (int mode);

// The overlay's second line: "Drag L/R   |   Amount +35%   |   Route #3".
juce::String inlineAmountLine (int mode, float shownAmount, int route);
} // namespace tavo::ui
