#pragma once

#include "presets/generator/FactoryPresetDescriptors.h"
#include "presets/generator/ModelRecipes.h"
#include "presets/generator/PresetStateAccess.h"

// The macro layer of every generated preset: the four macro values with their ranges and four
// routes from the macros. With flag set, macro 2 drives LFO 1's rate.
void applyPurposeRecipe (PresetState& preset, const FactoryPresetDescriptor& descriptor, int flag);

// The six-step ranges of "Bass > Reese Range", "Bass > 808 Range" and "Synths > Lead Range" (slot
// layout and core values scaled by the ordinal), and the motion tail of any category ending in
// "Range". Writes nothing for other categories.
void applyRangeRecipe (PresetState& preset, const FactoryPresetDescriptor& descriptor);

// Four named models over the eight slots in the pattern 1 2 3 4 2 3 4 1.
void setPresetFourModelSlots (PresetState& preset, const ModelReference& model1, const ModelReference& model2,
                              const ModelReference& model3, const ModelReference& model4);
