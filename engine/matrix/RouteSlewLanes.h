#pragma once

#include "engine/matrix/ModulationRoute.h"

#include <cstddef>
#include <limits>

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

// Four route smoothers stepped at once, one a lane: each lane takes ModulationRouteSlew::process's
// float operations on its own smoother's state, so every value and state keeps its bits. The
// smoothers stay where they are (the state is read from them and written back each call), so
// anything that re-arms or clears one between calls is seen as the scalar step would see it.
struct RouteSlewLanes
{
    // slews: four distinct smoothers; targets: their four new targets; out: the four values handed out.
    static void process (ModulationRouteSlew* const* slews, const float* targets, float* out) noexcept
    {
#if defined (__SSE2__)
        using S = ModulationRouteSlew;
        static_assert (offsetof (S, value) == 0 && offsetof (S, goal) == 4 && offsetof (S, step) == 8 && offsetof (S, countdown) == 12
                       && offsetof (S, rampLength) == 16 && offsetof (S, rampLengthAsFloat) == 20);
        const auto at = [slews] (int lane) { return reinterpret_cast<float*> (slews[lane]); };

        // {value, goal, step, countdown} of each lane, turned into one register per field.
        __m128 value = _mm_loadu_ps (at (0)), goal = _mm_loadu_ps (at (1)), step = _mm_loadu_ps (at (2)), countdown = _mm_loadu_ps (at (3));
        _MM_TRANSPOSE4_PS (value, goal, step, countdown);
        // {rampLength, rampLengthAsFloat} of each lane.
        const __m128 lengths01 = _mm_unpacklo_ps (loadPair (at (0) + 4), loadPair (at (1) + 4));
        const __m128 lengths23 = _mm_unpacklo_ps (loadPair (at (2) + 4), loadPair (at (3) + 4));
        const __m128i length = _mm_castps_si128 (_mm_movelh_ps (lengths01, lengths23));
        const __m128 lengthAsFloat = _mm_movehl_ps (lengths23, lengths01);

        const __m128 t = _mm_loadu_ps (targets);
        const __m128 sign = _mm_set1_ps (-0.0f);
        // closeEnough: non-finite targets only when equal; finite ones within the smallest
        // normal or one epsilon of the larger magnitude. maxps (mb, ma) is ma < mb ? mb : ma for
        // the finite lanes it is kept for.
        const __m128 ma = _mm_andnot_ps (sign, t), mb = _mm_andnot_ps (sign, goal);
        const __m128 largest = _mm_set1_ps (std::numeric_limits<float>::max());
        const __m128 finite = _mm_and_ps (_mm_cmple_ps (ma, largest), _mm_cmple_ps (mb, largest));
        const __m128 diff = _mm_andnot_ps (sign, _mm_sub_ps (t, goal));
        const __m128 close = _mm_or_ps (_mm_cmple_ps (diff, _mm_set1_ps (std::numeric_limits<float>::min())),
                                        _mm_cmple_ps (diff, _mm_mul_ps (_mm_set1_ps (std::numeric_limits<float>::epsilon()), _mm_max_ps (mb, ma))));
        const __m128 ignored = _mm_or_ps (_mm_cmpeq_ps (t, goal), _mm_and_ps (finite, close));
        const __m128i moved = _mm_castps_si128 (_mm_andnot_ps (ignored, _mm_castsi128_ps (_mm_set1_epi32 (-1))));

        // A moved lane with a ramp length takes a new step (the divisor of the others is unused).
        const __m128i zero = _mm_setzero_si128();
        const __m128i ramps = _mm_and_si128 (moved, _mm_cmpgt_epi32 (length, zero));
        const __m128 nextStep = select (ramps, _mm_div_ps (_mm_sub_ps (t, value), lengthAsFloat), step);
        const __m128 nextGoal = select (moved, t, goal);
        // The countdown the step starts from: a moved lane's full length, else its own.
        const __m128i from = selectInt (moved, length, _mm_castps_si128 (countdown));
        const __m128i counting = _mm_cmpgt_epi32 (from, zero);
        // A counting lane counts one down; a moved lane without a length settles at 0; others keep theirs.
        const __m128i nextCountdown = selectInt (counting, _mm_sub_epi32 (from, _mm_set1_epi32 (1)),
                                                 _mm_andnot_si128 (moved, _mm_castps_si128 (countdown)));
        const __m128i stepping = _mm_and_si128 (counting, _mm_cmpgt_epi32 (nextCountdown, zero));
        const __m128 nextValue = select (stepping, _mm_add_ps (value, nextStep),
                                         select (_mm_or_si128 (counting, moved), nextGoal, value));
        _mm_storeu_ps (out, select (counting, nextValue, nextGoal));

        __m128 v = nextValue, g = nextGoal, s = nextStep, c = _mm_castsi128_ps (nextCountdown);
        _MM_TRANSPOSE4_PS (v, g, s, c);
        _mm_storeu_ps (at (0), v);
        _mm_storeu_ps (at (1), g);
        _mm_storeu_ps (at (2), s);
        _mm_storeu_ps (at (3), c);
#else
        for (int lane = 0; lane < 4; ++lane)
            out[lane] = slews[lane]->process (targets[lane]);
#endif
    }

private:
#if defined (__SSE2__)
    static __m128 loadPair (const float* p) noexcept { return _mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (p))); }
    static __m128 select (__m128i mask, __m128 whereSet, __m128 whereClear) noexcept
    {
        const __m128 m = _mm_castsi128_ps (mask);
        return _mm_or_ps (_mm_and_ps (m, whereSet), _mm_andnot_ps (m, whereClear));
    }
    static __m128 select (__m128 mask, __m128 whereSet, __m128 whereClear) noexcept { return select (_mm_castps_si128 (mask), whereSet, whereClear); }
    static __m128i selectInt (__m128i mask, __m128i whereSet, __m128i whereClear) noexcept
    {
        return _mm_or_si128 (_mm_and_si128 (mask, whereSet), _mm_andnot_si128 (mask, whereClear));
    }
#endif
};
