#pragma once

#include "engine/drive/DriveCurves.h"
#include "engine/frame/TanhLanes.h"

#include <cstdint>

#if defined (__SSE2__)
 #include <emmintrin.h>

// applyDriveCurve in four lanes: each lane takes the scalar curve's operations in their order, with
// the same constants and the same association, so every lane gives the scalar curve's bits (NaN
// and infinities included). The tanh calls go through tanhLanes, the independent ones of a curve
// together.
namespace drive_curve_lanes
{
// What the lanes hold: four values of their own, or two values in lanes 0 and 1 repeated in lanes
// 2 and 3 (a left and right pair), where two independent tanh share one call.
enum class Width { four, pair };

forcedinline __m128 splat (float v) noexcept { return _mm_set1_ps (v); }

forcedinline __m128 select (__m128 mask, __m128 whereSet, __m128 whereClear) noexcept
{
    return _mm_or_ps (_mm_and_ps (mask, whereSet), _mm_andnot_ps (mask, whereClear));
}

// std::clamp (v, lo, hi) is std::min (std::max (v, lo), hi): max keeps v unless v < lo, min keeps
// that unless hi is below it, so a NaN passes as it came. MAXPS and MINPS give their second operand
// when the compare fails, which is the same. For a computed v only: with denormals taken as zero
// they would give a denormal v back as zero, and a computed value is never denormal where
// denormals are flushed (the engine flushes results and inputs alike).
forcedinline __m128 clampLanes (__m128 v, float lo, float hi) noexcept
{
    return _mm_min_ps (splat (hi), _mm_max_ps (splat (lo), v));
}

forcedinline __m128 clampUnitLanes (__m128 v) noexcept { return clampLanes (v, -1.0f, 1.0f); }

// std::clamp (x, -1, 1) of an input as it came, denormals too: the kept value is chosen by its
// compare, so its bits pass whether or not denormals are taken as zero.
forcedinline __m128 clampUnitInputLanes (__m128 x) noexcept
{
    const __m128 low = splat (-1.0f), high = splat (1.0f);
    const __m128 atLeastLow = select (_mm_cmplt_ps (x, low), low, x);
    return select (_mm_cmplt_ps (high, atLeastLow), high, atLeastLow);
}

forcedinline __m128 absLanes (__m128 v) noexcept
{
    return _mm_andnot_ps (splat (-0.0f), v);
}

// Two independent tanh: two calls for four values each, one call for two pairs.
template <Width width>
forcedinline void tanhOfTwo (__m128 a, __m128 b, __m128& tanhA, __m128& tanhB) noexcept
{
    if constexpr (width == Width::four)
    {
        tanhA = tavo::engine::tanhLanes (a);
        tanhB = tavo::engine::tanhLanes (b);
    }
    else
    {
        const __m128 both = tavo::engine::tanhLanes (_mm_movelh_ps (a, b));
        tanhA = _mm_movelh_ps (both, both);
        tanhB = _mm_movehl_ps (both, both);
    }
}

forcedinline __m128 softClipLanes (__m128 x) noexcept
{
    const __m128 cubic = _mm_mul_ps (splat (1.5f), _mm_sub_ps (x, _mm_div_ps (_mm_mul_ps (_mm_mul_ps (x, x), x), splat (3.0f))));
    const __m128 atTop = _mm_cmpge_ps (x, splat (1.0f));
    const __m128 atBottom = _mm_cmple_ps (x, splat (-1.0f));
    return select (atBottom, splat (-1.0f), select (atTop, splat (1.0f), cubic));
}

template <Width width>
forcedinline __m128 tubeLanes (__m128 x) noexcept
{
    const __m128 z = _mm_mul_ps (splat (1.75f), x);
    __m128 t, nine;
    tanhOfTwo<width> (z, _mm_mul_ps (splat (0.9f), z), t, nine);
    const __m128 lifted = tavo::engine::tanhLanes (_mm_add_ps (z, _mm_mul_ps (_mm_mul_ps (splat (0.22f), t), t)));
    return clampUnitLanes (_mm_sub_ps (lifted, _mm_mul_ps (splat (0.06f), nine)));
}

template <Width width>
forcedinline __m128 consoleLanes (__m128 x) noexcept
{
    const __m128 z = _mm_mul_ps (splat (1.55f), x);
    const __m128 bent = _mm_div_ps (z, _mm_add_ps (splat (1.0f), _mm_mul_ps (splat (0.35f), absLanes (z))));
    __m128 soft, steep;
    tanhOfTwo<width> (bent, _mm_mul_ps (splat (1.15f), z), soft, steep);
    return clampUnitLanes (_mm_add_ps (_mm_mul_ps (splat (0.72f), soft), _mm_mul_ps (splat (0.28f), steep)));
}

// The curve's value where x is not negative (and not NaN), as the scalar curve 7 takes it.
forcedinline __m128 diodeUpperLanes (__m128 x) noexcept
{
    return clampUnitLanes (_mm_add_ps (_mm_mul_ps (splat (0.82f), softClipLanes (_mm_mul_ps (splat (2.15f), x))),
                                       _mm_mul_ps (splat (0.18f), clampUnitLanes (_mm_mul_ps (splat (1.1f), x)))));
}

// The atan curve has no lane form: each lane calls the scalar curve.
[[gnu::noinline]] inline __m128 curveOneByOne (int32_t type, __m128 x) noexcept
{
    alignas (16) float v[4];
    _mm_store_ps (v, x);
    for (auto& lane : v)
        lane = applyDriveCurve (type, lane);
    return _mm_load_ps (v);
}

// applyDriveCurve (Type, x) in each lane.
template <int32_t Type, Width width>
forcedinline __m128 curveLanes (__m128 x) noexcept
{
    if constexpr (Type == 0)
        return softClipLanes (x);
    else if constexpr (Type == 1)
        return tavo::engine::tanhLanes (_mm_mul_ps (splat (1.2f), x));
    else if constexpr (Type == 2)
        return clampUnitInputLanes (x);
    else if constexpr (Type == 3)
        return tubeLanes<width> (x);
    else if constexpr (Type == 4)
        return consoleLanes<width> (x);
    else if constexpr (Type == 5)
        return clampUnitLanes (_mm_add_ps (_mm_mul_ps (splat (0.58f), tubeLanes<width> (_mm_mul_ps (splat (0.96f), x))),
                                           _mm_mul_ps (splat (0.42f), consoleLanes<width> (_mm_mul_ps (splat (1.05f), x)))));
    else if constexpr (Type == 6)
        return curveOneByOne (6, x);
    else if constexpr (Type == 7)
    {
        // A NaN is not at or above zero: it takes the tanh side, as in the scalar curve.
        const __m128 upper = _mm_cmpge_ps (x, _mm_setzero_ps());
        const __m128 above = diodeUpperLanes (x);
        if (_mm_movemask_ps (upper) == 0xf)
            return above;
        const __m128 below = clampUnitLanes (_mm_mul_ps (splat (0.92f), tavo::engine::tanhLanes (_mm_mul_ps (splat (1.35f), x))));
        return select (upper, above, below);
    }
    else if constexpr (Type == 8)
    {
        const __m128 z = _mm_mul_ps (splat (1.85f), x);
        const __m128 root = _mm_sqrt_ps (_mm_add_ps (splat (1.0f), _mm_mul_ps (_mm_mul_ps (splat (2.3f), z), z)));
        const __m128 soft = tavo::engine::tanhLanes (_mm_mul_ps (splat (1.05f), z));
        return clampUnitLanes (_mm_mul_ps (splat (1.08f), _mm_add_ps (_mm_div_ps (_mm_mul_ps (splat (0.78f), z), root),
                                                                      _mm_mul_ps (splat (0.22f), soft))));
    }
    else
        return x;
}

// applyDriveCurve (type, x) in each lane, the type picked at run time. Inline, so the caller's AVX
// copy takes the curve's code too.
template <Width width>
forcedinline __m128 curveLanesOfType (int32_t type, __m128 x) noexcept
{
    switch (type)
    {
        case 0:  return curveLanes<0, width> (x);
        case 1:  return curveLanes<1, width> (x);
        case 2:  return curveLanes<2, width> (x);
        case 3:  return curveLanes<3, width> (x);
        case 4:  return curveLanes<4, width> (x);
        case 5:  return curveLanes<5, width> (x);
        case 6:  return curveLanes<6, width> (x);
        case 7:  return curveLanes<7, width> (x);
        case 8:  return curveLanes<8, width> (x);
        default: return x;
    }
}

// applyDriveCurve (type, x) in each of four lanes.
forcedinline __m128 curveLanes (int32_t type, __m128 x) noexcept { return curveLanesOfType<Width::four> (type, x); }

// applyDriveCurve (type, x) of a pair in lanes 0 and 1, repeated in lanes 2 and 3 of x and of the
// result.
forcedinline __m128 curvePairLanes (int32_t type, __m128 x) noexcept { return curveLanesOfType<Width::pair> (type, x); }
} // namespace drive_curve_lanes
#endif
