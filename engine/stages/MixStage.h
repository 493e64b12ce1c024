#pragma once

#include "engine/stages/StereoSample.h"

#include <algorithm>

// Blends the processed pair with the dry copy of the input stage. The wet share is the square of
// the mix value, so 0.5 gives 25 % wet and 75 % dry. Stateless.
struct MixStage
{
    static float wetShare (float mix) noexcept { return std::min (mix * mix, 1.0f); }

    static StereoSample process (StereoSample wet, StereoSample dry, float mix) noexcept
    {
        const float m = wetShare (mix);
        return { m * wet.left + (1.0f - m) * dry.left, m * wet.right + (1.0f - m) * dry.right };
    }
};
