#pragma once

#include "engine/filters/FilterModelState.h"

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
