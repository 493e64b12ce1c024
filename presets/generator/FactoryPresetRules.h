#pragma once

#include "presets/generator/FactoryPresetDescriptors.h"
#include "presets/generator/PresetStateAccess.h"

// The rule chain that turns a descriptor into a preset, run on a fresh copy of the baseline:
// base values and recipe adjustments, slot models, core values, the kind's rules, the range and
// Genre Toolkit recipes, safety values and caps, the authored caps and the final checks.
void applyFactoryPresetRules (PresetState& preset, const FactoryPresetDescriptor& descriptor);

// The caps of presets with an authored description: tighter core ranges, the budget of the
// routes onto the transform, a resonance ceiling from the slot models' voicing, and the
// root properties "factoryPresetTransformRouteBudget" and "factoryPresetEffectiveResonanceCeiling".
void applyAuthoredCaps (PresetState& preset, const FactoryPresetDescriptor& descriptor);

// Kind rules of one descriptor's kind (basic, complex, style, movement, saturation, width, utility).
void applyKindRules (PresetState& preset, const FactoryPresetDescriptor& descriptor);

// The drawn movement phrase of a movement preset: 1025 points for x = n / 1024, by target.
juce::String buildMovementShapeText (int target, int ordinal);

namespace FactoryPresetRuleValues
{
    inline bool isStatic (int kind) noexcept { return kind == FactoryKind::basic || kind == FactoryKind::utility; }
    inline bool isPercussive (const FactoryPresetDescriptor& d) noexcept { return d.target == FactoryTarget::drums || d.recipe == 3; }
    inline bool isPadLike (const FactoryPresetDescriptor& d) noexcept { return d.target == FactoryTarget::stringsAndPads || d.recipe == 10; }

    // Non-negative remainder.
    inline int mod (int value, int divisor) noexcept { return ((value % divisor) + divisor) % divisor; }
} // namespace FactoryPresetRuleValues
