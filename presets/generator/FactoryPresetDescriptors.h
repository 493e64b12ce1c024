#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// What a factory preset is meant for, and how it moves.
namespace FactoryTarget
{
    enum : int { bass = 0, drums, synths, vocals, stringsAndPads, mixBus };
}

namespace FactoryKind
{
    enum : int { basic = 0, complex, style, movement, saturation, width, utility };
}

// One row of the table the generator builds every factory preset from.
struct FactoryPresetDescriptor
{
    juce::String name;
    juce::String category;      // levels joined by " > "
    int target = 0;             // FactoryTarget
    int kind = 0;               // FactoryKind
    int recipe = 0;             // 0..17, the treatment
    int style = 0;              // 0..9, the music style
    float intensity = 0.0f;     // how strongly the treatment is applied
    int ordinal = 0;            // position among the rows of the same category, from 0
    juce::String description;   // authored sentence; empty for none
};

inline constexpr int factoryPresetDescriptorCount = 385;

// The 385 descriptors in bank order (entry n + 1 is row n); built once, read-only afterwards.
const std::vector<FactoryPresetDescriptor>& getFactoryPresetDescriptors();

// "bass", "drums", "synths", "vocals", "strings and pads", "mix bus"; "audio" for any other target.
juce::String getFactoryTargetWord (int target);

// The phrase a composed description uses for a kind; "a production-ready treatment" for any other.
juce::String getFactoryKindPhrase (int kind);
