#pragma once

#include <juce_core/juce_core.h>

#include <iterator>

namespace kelo::ui
{
// The display names of the modulation numbers, shared by the matrix panel and the editor. Each
// list's index is the number it names; the lists are built once when the plug-in is loaded and
// never change, so any thread may read them.
extern const juce::StringArray modulationSourceNames;        // 59: the route source choices, then "Movement"
extern const juce::StringArray modulationDestinationNames;   // 193: "None", then the destinations
extern const juce::StringArray routePolarityNames;           // 3: by route mode choice
extern const juce::StringArray routeCurveNames;              // 8: by route curve choice

// The entry at index, or an empty string for an index outside the list. Readers that may hold
// a stale or stored index take names through this, never through the list's operator[].
template <typename List>
juce::String nameAt (const List& list, int index)
{
    if (index < 0 || index >= (int) std::size (list))
        return {};
    return *(std::begin (list) + index);
}
} // namespace kelo::ui
