#pragma once

#include "engine/frame/FiniteClampLanes.h"
#include "engine/stages/StereoSample.h"

#include <algorithm>
#include <cmath>

// Both channels of a pair limited to ±32, anything not finite 0 (the output limit of the slots and
// the router); in one step where SSE lanes are at hand.
inline StereoSample finiteClampedPair32 (StereoSample v) noexcept
{
   #if defined (__SSE2__)
    alignas (16) float out[4];
    _mm_store_ps (out, tavo::engine::finiteClampedLanes32 (_mm_setr_ps (v.left, v.right, 0.0f, 0.0f)));
    return { out[0], out[1] };
   #else
    const auto limited = [] (float y) { return std::isfinite (y) ? std::clamp (y, -32.0f, 32.0f) : 0.0f; };
    return { limited (v.left), limited (v.right) };
   #endif
}
