#pragma once

#include <juce_core/juce_core.h>

#include <span>

// What a restored state's "factoryPresetStableId" tells of the factory preset it came from.
namespace FactoryProgramMapping
{
    // The stable id of the bank's first entry, the initial patch.
    inline constexpr const char* initPatchStableId = "init-patch";

    // The stable id of any other entry: its category, "::", its name.
    juce::String stableIdOf (const juce::String& category, const juce::String& name);

    // The program index a stable id names: "init-patch" is 0, otherwise the first entry from 1 on
    // whose stable id matches exactly (case-sensitive). 0 when nothing matches or there are no
    // entries. categories run parallel to names (the bank's lists); a missing category reads as empty.
    int findProgramIndex (const juce::String& stableId, std::span<const juce::String> names,
                          std::span<const juce::String> categories);
} // namespace FactoryProgramMapping
