#pragma once

#include "engine/matrix/ModulationRoute.h"

#if defined (__SSE2__)
 #include <emmintrin.h>

// The steps of DecodedModRoute::contribution for four routes at once, one route a lane. Each lane
// takes the scalar code's float operations in its order, so it keeps its bits: std::clamp (v, lo,
// hi) is maxps (lo, minps (hi, v)) (a NaN and -0 pass through as they do there), std::min (x, c)
// is minps (c, x), std::max (x, 0) is maxps (0, x), a negation flips the sign bit. The Quantize
// curve rounds halves away from zero, which SSE2 has no instruction for: its routes stay scalar.
namespace route_lanes
{
inline __m128 clampLanes (__m128 v, __m128 lo, __m128 hi) noexcept { return _mm_max_ps (lo, _mm_min_ps (hi, v)); }

inline __m128 negateLanes (__m128 v) noexcept { return _mm_xor_ps (v, _mm_set1_ps (-0.0f)); }

inline __m128 readInput (DecodedModRoute::Input input, __m128 v) noexcept
{
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps (1.0f);
    switch (input)
    {
        case DecodedModRoute::Input::clamped: return clampLanes (v, zero, one);
        case DecodedModRoute::Input::centred: return clampLanes (_mm_mul_ps (_mm_add_ps (v, one), _mm_set1_ps (0.5f)), zero, one);
        case DecodedModRoute::Input::negated: return clampLanes (negateLanes (v), zero, one);
    }
    return zero;
}

constexpr bool hasLanes (int curve) noexcept { return curve >= 0 && curve <= 7 && curve != (int) ModRouteCurve::quantize; }

// The curve's constants of four routes, one a lane (only the Clamp curve reads them).
struct CurveLanes
{
    __m128 floor, ceiling;
};

inline __m128 shapeCurve (int curve, __m128 x, const CurveLanes& k) noexcept
{
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps (1.0f);
    __m128 y = x;
    switch (curve)
    {
        case (int) ModRouteCurve::linear:  y = x; break;
        case (int) ModRouteCurve::exp:     y = _mm_mul_ps (x, x); break;
        case (int) ModRouteCurve::log:     y = _mm_sqrt_ps (_mm_max_ps (zero, x)); break;
        case (int) ModRouteCurve::sCurve:  y = _mm_mul_ps (_mm_mul_ps (x, x), _mm_sub_ps (_mm_set1_ps (3.0f), _mm_mul_ps (_mm_set1_ps (2.0f), x))); break;
        case (int) ModRouteCurve::rectify:
            y = _mm_andnot_ps (_mm_set1_ps (-0.0f), _mm_sub_ps (_mm_mul_ps (_mm_set1_ps (2.0f), x), one));
            break;
        case (int) ModRouteCurve::clamp:
        {
            const __m128 below = _mm_cmplt_ps (x, k.floor);
            y = _mm_or_ps (_mm_and_ps (below, k.floor), _mm_andnot_ps (below, _mm_min_ps (k.ceiling, x)));
            break;
        }
        case (int) ModRouteCurve::invert:  y = _mm_sub_ps (one, x); break;
        default: break;
    }
    return clampLanes (y, zero, one);
}

inline __m128 formOutput (DecodedModRoute::Output output, __m128 y) noexcept
{
    switch (output)
    {
        case DecodedModRoute::Output::same: return y;
        case DecodedModRoute::Output::negated: return negateLanes (y);
        case DecodedModRoute::Output::centred: return _mm_sub_ps (_mm_mul_ps (_mm_set1_ps (2.0f), y), _mm_set1_ps (1.0f));
    }
    return y;
}

inline __m128 viaFactor (bool centred, __m128 w) noexcept
{
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps (1.0f);
    return centred ? clampLanes (_mm_mul_ps (_mm_add_ps (w, one), _mm_set1_ps (0.5f)), zero, one) : clampLanes (w, zero, one);
}
} // namespace route_lanes
#endif
