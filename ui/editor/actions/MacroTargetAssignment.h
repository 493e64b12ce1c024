#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

namespace tavo::ui
{
// The MACROS page's target slots: what a slot's route does at the macro's current position and
// which route a slot takes. Pure functions over route values; the editor reads and writes.

inline constexpr int macroRouteTableSize = 48;
inline constexpr int firstMainDestination = 1, lastMainDestination = 9;   // Morph X .. Transform

// One matrix route as the slot logic reads it; source and via as getRouteSourceIndex gives them.
struct MacroRouteValues
{
    bool on = false;
    int source = 0, via = 0, destination = 0, mode = 2, curve = 0;
    float curveParameter = 0.5f, amount = 0.0f, minimum = 0.0f, maximum = 1.0f;
};
using MacroRouteTable = std::array<MacroRouteValues, macroRouteTableSize>;   // route n at index n - 1

MacroRouteTable readMacroRouteTable (const juce::AudioProcessorValueTreeState&);

// The macro value w (0..1) through one of the eight route curves (any other curve passes w), then
// clamped to 0..1.
float shapeMacroValue (int curve, float curveParameter, float w);

// What a route adds to its destination at macro value w: the shaped value by mode (0 "+", 1 "-",
// 2 "+/-") times the amount (signed for "+/-", its magnitude otherwise), within -1..1.
float macroRouteOffset (int curve, float curveParameter, int mode, float amount, float w);

// The change an offset really makes to a destination at base (0..1) inside the range
// [minimum, maximum] (either order), by the matrix's own range rule.
float effectiveModulationOffset (float base, float offset, float minimum, float maximum);

// The route slot k of macro source `source` should stand for, given the route it owns (1..48, or
// anything else when it owns none) and the chosen destination (1..192): the owned route when it is
// off, has no destination or already serves the destination; else another on route of the macro
// that serves it; else the owned route; else the first route that is off. -1 when all 48 are on
// and none is the macro's route to the destination.
int chooseMacroSlotRoute (const MacroRouteTable&, int source, int ownedRoute, int destination);
} // namespace tavo::ui
