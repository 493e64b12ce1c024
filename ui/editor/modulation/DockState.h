#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace tavo::ui
{
// What the destination dock starts with and falls back to, and the few rules over the editor's
// dock members that every dock operation shares. Message thread only.

// The dock's own list: Cutoff, Resonance, Drive, Morph X, Morph Y, Morph Z.
inline constexpr std::array<int, 6> defaultDockDestinations { 4, 5, 6, 1, 2, 3 };

// The accent of each macro, macros 1 to 4.
inline constexpr std::array<juce::uint32, 4> macroAccentColours { 0xFF79DCFF, 0xFFBE90FF, 0xFF8DE0A6, 0xFFFFC36F };

// Destinations 1..192 and sources 1..58 can be listed or shown; 0 is "None" in both name lists.
inline constexpr int lastDockDestination = 192;
inline constexpr int lastDockSource = 58;
inline constexpr int firstMacroSourceNumber = 8, lastMacroSourceNumber = 11;

inline constexpr bool isDockDestination (int destination) noexcept { return destination >= 1 && destination <= lastDockDestination; }
inline constexpr bool isMacroSourceNumber (int source) noexcept
{
    return source >= firstMacroSourceNumber && source <= lastMacroSourceNumber;
}

// The dock's tabs by number (curve 2 and range 3 between), and the editor's pages that give the
// dock a context.
inline constexpr int sourceTab = 0, destinationTab = 1, infoTab = 4;
inline constexpr int modulatorsPageNumber = 1, macrosPageNumber = 3;

// Whose targets the dock shows. No context in the expanded layout; a macro context on MACROS
// for a macro source; a source context on MODULATORS for any source, and in a macro context.
struct DockContext
{
    bool macro = false;
    bool source = false;
    int contextSource = -1;   // the dock's source in either context, else -1
};

DockContext dockContextOf (bool expandedLayout, int currentPage, int dockSource) noexcept;
} // namespace tavo::ui
