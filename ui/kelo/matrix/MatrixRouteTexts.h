#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace kelo::ui
{
// The values of one route as its row's controls show them: the texts its six selectors display,
// its five slider values and its on switch.
struct RouteView
{
    bool on = false;
    juce::String source, via, destination, mode, curve, depthMode;
    double amount = 0.0, slew = 0.0, minimum = 0.0, maximum = 1.0, curveAmount = 0.5;
};

// The eight stages of a route (Source, Via, Curve, Mode, Amount, Range, Slew, Destination) as
// the blueprint draws them.
struct MatrixRouteBlueprint
{
    struct BlueprintStage
    {
        juce::String title;
        juce::String value;
        juce::Colour colour;
    };

    std::array<BlueprintStage, 8> stages;
};

inline constexpr int routeStageCount = 8;

// A stage read from elsewhere, clamped to the eight stages.
int clampRouteStage (int stage) noexcept;

// Stage titles and colours, with each value read from the route, or "None" without one.
MatrixRouteBlueprint buildRouteBlueprint (const RouteView* route);

// Route number with at least two digits, then "*" when on ("05*").
juce::String routeButtonCaption (int routeIndex, bool on);

// "Route Blueprint" without a route, else "Route 05  ACTIVE" or "Route 05  BYPASSED".
juce::String blueprintTitleText (int routeIndex, const RouteView* route);

// The SELECTED MODULE text of a stage of the route (routeIndex 0..47), or "No route selected.".
juce::String buildRouteDescription (int routeIndex, const RouteView* route, int stage);

// The matrix LED's three lines: help without a route, a summary, or one hovered stage.
juce::String buildMatrixLedText (int routeIndex, const RouteView* route, int hoveredStage);
} // namespace kelo::ui
