#pragma once

#include "engine/filters/FilterModelState.h"
#include "engine/stages/StereoSample.h"

// The five filter controls every slot receives, as 0..1 values and the cutoff in Hz.
struct FilterControls
{
    float cutoffHz = 1000.0f;
    float resonance = 0.0f;
    float track = 0.5f;
    float transform = 0.5f;
    float character = 0.0f;
};

// One input sample of one channel (0 left, any other right) through the instance's model.
// A non-finite result clears that channel's filter states and gives 0, so a blown-up filter
// recovers at once.
float processFilterModel (FilterModelState&, int channel, float input, const FilterControls&) noexcept;

// Both channels of one sample through the instance's model: the same result, bit for bit, as
// the left channel and then the right one through processFilterModel, with the controls taken
// once and, for the state-variable families, the two channels' filters stepped side by side.
StereoSample processFilterModelPair (FilterModelState&, float left, float right, const FilterControls&) noexcept;

// processFilterModelPair of two instances fed the same pair, both playing a state-variable model
// (low-, high-, band-pass, notch, hybrid): the same results, with the input and the controls made
// finite once. Returns false, having run neither, when either instance plays another family.
bool processStateVariablePairs (FilterModelState& first, FilterModelState& second, float left, float right,
                                const FilterControls&, StereoSample& firstOut, StereoSample& secondOut) noexcept;

#if defined (__SSE2__)
// processStateVariablePairs with the results as the lanes first left, first right, second left,
// second right (written only where it returns true).
bool processStateVariablePairsLanes (FilterModelState& first, FilterModelState& second, float left, float right,
                                     const FilterControls&, __m128& lanes) noexcept;

// processFilterModelPair of two instances fed the same pair, in the lanes of
// processStateVariablePairsLanes, for any two that play state-variable, formant, peak, shelf or
// phaser models (their finishes taken side by side). Returns false, having run neither, otherwise.
bool processFilterModelPairsLanes (FilterModelState& first, FilterModelState& second, float left, float right,
                                   const FilterControls&, __m128& lanes) noexcept;
#endif
