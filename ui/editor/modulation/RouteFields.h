#pragma once

#include <juce_core/juce_core.h>

namespace tavo::ui
{
// The matrix's routes as the editor addresses them: the route count, a route field's parameter
// identifier (the field's stem followed by the route's number 1..48, "modOn3"), and the source
// and destination choice numbers a route's fields are tested against.
inline constexpr int numRoutes = 48;

inline juce::String routeFieldId (const char* stem, int route) { return juce::String (stem) + juce::String (route); }

inline constexpr int lastSource = 58, lastDestination = 192;
inline constexpr int firstMacroSource = 8, lastMacroSource = 11, numMacros = 4;
inline constexpr int firstTriggerSource = 31, lastTriggerSource = 38, numTriggers = 8;
inline constexpr int movementSourceIndex = 58;

// A route's "+/-" mode, and an amount too small to move anything.
inline constexpr int bipolarRouteMode = 2;
inline constexpr float silentRouteAmount = 1.0e-4f;
} // namespace tavo::ui
