#pragma once

#include "ui/editor/actions/SnapshotCompare.h"

#include <optional>
#include <set>

// Favourite factory programs: the stored text, the toggle and the stepping rule.
namespace tavo::ui
{
// The program indexes in ascending order, as decimal integers joined by "," without spaces.
juce::String joinFavouritePresetIds (const std::set<int>& ids);

// Adds the program when it is not a favourite, else removes it; true when it is one afterwards.
bool toggleFavouriteProgram (std::set<int>& ids, int program);

// The favourite a step from the current program goes to: previous (direction 0 or less) is the
// largest favourite below current, next the smallest above it, each wrapping round to the other
// end. Nothing with fewer than two favourites.
std::optional<int> favouriteStepTarget (const std::set<int>& ids, int current, int direction);

LedLines favouriteToggledMessage (bool isFavouriteNow);
LedLines favouriteStepMessage (int direction, const juce::String& programName);
} // namespace tavo::ui
