#pragma once

#include "ui/kelo/ModulationNameTables.h"

// Indices of the modulation sources, destinations and route modes the tests address by name.
namespace tavo::test::sources
{
inline constexpr int lfo1 = 1, lfo2 = 2, env1 = 4, env2 = 5, macro1 = 8, macro2 = 9, trigger1 = 31, movement = 58;
inline constexpr int lfo2Source = 2, env1Source = 4;
} // namespace tavo::test::sources

namespace tavo::test::destinations
{
inline constexpr int cutoff = 4, resonance = 5, drive = 6, lfo1Rate = 42;
inline constexpr int cutoffDestination = 4, cutoffSlot = 3;

inline int destinationNamed (const char* name) { return kelo::ui::modulationDestinationNames.indexOf (name); }
} // namespace tavo::test::destinations

namespace tavo::test::routemodes
{
inline constexpr int add = 0, subtract = 1, bipolar = 2;
inline constexpr int bipolarMode = 2;
} // namespace tavo::test::routemodes
