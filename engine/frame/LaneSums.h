#pragma once

#include "engine/frame/Metering.h"

#include <juce_audio_basics/juce_audio_basics.h>

#if JUCE_USE_SSE_INTRINSICS
 #include <emmintrin.h>

#include <algorithm>

// Meter sums over four samples at a time that keep the bytes of one sample after another.
namespace LaneSums
{
// Four samples of four sums side by side (row r holds sample 0 to 3 of sum r): each sum takes its
// samples one after the other in its own lane of acc, as the one-at-a-time additions do.
forcedinline void addInOrder (__m128& acc, __m128 a, __m128 b, __m128 c, __m128 d) noexcept
{
    _MM_TRANSPOSE4_PS (a, b, c, d);
    acc = _mm_add_ps (_mm_add_ps (_mm_add_ps (_mm_add_ps (acc, a), b), c), d);
}

forcedinline __m128 magnitude (__m128 x) noexcept { return _mm_andnot_ps (_mm_set1_ps (-0.0f), x); }

// A peak only grows and never takes a NaN, so the largest of its lanes is the peak the samples
// give one at a time, in any order.
forcedinline void raisePeak (float& peak, __m128 lanes) noexcept
{
    alignas (16) float v[4];
    _mm_store_ps (v, lanes);
    for (const float x : v)
        peak = std::max (peak, x);
}

forcedinline __m128 levelSquaredOf (__m128 l, __m128 r, LevelRule rule) noexcept
{
    const __m128 half = _mm_set1_ps (0.5f);
    switch (rule)
    {
        case LevelRule::left:    return _mm_mul_ps (l, l);
        case LevelRule::average: { const __m128 m = _mm_mul_ps (_mm_add_ps (l, r), half); return _mm_mul_ps (m, m); }
        case LevelRule::power:   break;
    }
    return _mm_mul_ps (_mm_add_ps (_mm_mul_ps (l, l), _mm_mul_ps (r, r)), half);
}
} // namespace LaneSums
#endif
