#pragma once

#include "presets/generator/ModelRecipes.h"
#include "presets/generator/PresetStateAccess.h"

#include <algorithm>

// The eight slot model parameters, in slot order.
inline constexpr const char* slotModelIds[8] = { "model000", "model100", "model010", "model110",
                                                 "model001", "model101", "model011", "model111" };

// x held to low..high.
inline float clampValue (float x, float low, float high) { return std::min (std::max (x, low), high); }

// The writers that state a factory preset as a few calls: each sets a group of related parameters
// through setPresetParamValue, clamping its arguments where stated, and never creates a child.

// "filterA", "filterB" (slots 0 and 1) and the eight slot model parameters.
void setPresetParamList (PresetState& preset, const SlotModelArray& slots);

// The stereo width stage, switched on with the target's split, low width and maximum, and "mix" 1.
// Without uncapped, the high width stays at or below 1.15 and the image width at or below 1.06.
void setPresetStereoDefaults (PresetState& preset, unsigned int target, int uncapped, float amount);

// One tempo-synced LFO: "lfo" for LFO 1, "lfo2" for LFO 2. The sync note is limited to 0..9 and
// the start to 0..1.
void setPresetLfo (PresetState& preset, int lfo, unsigned int shape, int syncNote, float rate, float depth, float start);

// One matrix route, switched on. Source 58 (the movement phrase) is stored as source 0 with the
// route's movement flag set.
void setPresetMatrixRoute (PresetState& preset, int route, unsigned int source, unsigned int destination,
                           unsigned int mode, float amount, float slewMs, float minimum, float maximum);

// One matrix trigger in envelope output; the number is limited to 8.
void setPresetTrigger (PresetState& preset, unsigned int trigger, unsigned int source, unsigned int condition,
                       float threshold, float thresholdB, float holdMs, float attackMs, float releaseMs);

// The sidechain compressor with its bands, the first pump target band, the target mode and "mix" 1:
// kick-focused low bands for target 0, a vocal-range detector for target 3, full range otherwise.
void setPresetSidechainDefaults (PresetState& preset, int target, unsigned int style, float amount);

// A macro's value (0 below 0, at most maximum) and its range 0..maximum; the number is limited to 4.
void setPresetMacroRange (PresetState& preset, unsigned int macro, float value, float maximum);
