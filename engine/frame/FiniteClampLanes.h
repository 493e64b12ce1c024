#pragma once

#if defined (__SSE2__)
 #include <cfloat>
 #include <emmintrin.h>

namespace tavo::engine
{
// Four lanes of `std::isfinite (v) ? std::clamp (v, -limit, limit) : 0.0f`, bit for bit: a finite
// value clamped by a max against -limit and then a min against limit is std::clamp's result (a
// value equal to a limit is that limit; -0 stays -0), and a lane that is not finite is masked to +0.
inline __m128 finiteClampedLanes (__m128 v, float limit) noexcept
{
    const __m128 magnitude = _mm_and_ps (v, _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff)));
    const __m128 finite = _mm_cmple_ps (magnitude, _mm_set1_ps (FLT_MAX));
    return _mm_and_ps (finite, _mm_min_ps (_mm_max_ps (v, _mm_set1_ps (-limit)), _mm_set1_ps (limit)));
}
} // namespace tavo::engine
#endif
