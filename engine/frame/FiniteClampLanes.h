#pragma once

#if defined (__SSE2__)
 #include <emmintrin.h>

namespace tavo::engine
{
// A clamp limit as two whole vectors, -limit and limit.
struct alignas (16) FiniteClampLimits
{
    float low[4];
    float high[4];
};

inline constexpr FiniteClampLimits finiteClampLimits32 { { -32.0f, -32.0f, -32.0f, -32.0f }, { 32.0f, 32.0f, 32.0f, 32.0f } };

// GCC builds a uniform vector constant with a scalar load and a shuffle at every use; read
// through a pointer it cannot see into, each limit is one memory operand instead.
inline const FiniteClampLimits& opaqueLimits (const FiniteClampLimits& limits) noexcept
{
    const FiniteClampLimits* p = &limits;
   #if defined (__GNUC__)
    asm ("" : "+r" (p));
   #endif
    return *p;
}

// Four lanes of `std::isfinite (v) ? std::clamp (v, -limit, limit) : 0.0f`, bit for bit: a finite
// value clamped by a max against -limit and then a min against limit is std::clamp's result (a
// value equal to a limit is that limit; -0 stays -0), and a lane that is not finite (where v - v
// is NaN rather than 0) is masked to +0.
inline __m128 finiteClampedLanes (__m128 v, const FiniteClampLimits& limits) noexcept
{
    const __m128 difference = _mm_sub_ps (v, v);
    const __m128 finite = _mm_cmpord_ps (difference, difference);
    return _mm_and_ps (finite, _mm_min_ps (_mm_max_ps (v, _mm_load_ps (limits.low)), _mm_load_ps (limits.high)));
}

// The same for the limit 32, the output limit of the slots, the router and Z Mode.
inline __m128 finiteClampedLanes32 (__m128 v) noexcept
{
    return finiteClampedLanes (v, opaqueLimits (finiteClampLimits32));
}
} // namespace tavo::engine
#endif
