#pragma once

#include "engine/matrix/ModulationRoute.h"

#include <array>
#include <cstdint>
#include <limits>

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

// Route smoothers held lane by lane, their fields side by side, and stepped four at a time: each
// lane takes ModulationRouteSlew::process's float operations on its own state, so every value and
// state keeps its bits. A smoother is taken into a lane and given back whole.
struct RouteSlewLanes
{
public:
    static constexpr int capacity = ParameterPointerTables::numRoutes + 4;

    void take (int lane, const ModulationRouteSlew& s) noexcept
    {
        const auto k = (size_t) lane;
        value[k] = s.value;
        goal[k] = s.goal;
        step[k] = s.step;
        countdown[k] = s.countdown;
        length[k] = s.rampLength;
        lengthAsFloat[k] = s.rampLengthAsFloat;
    }

    // The length is the one the smoother was taken with: nothing re-arms a smoother while a lane holds it.
    void give (int lane, ModulationRouteSlew& s) const noexcept
    {
        const auto k = (size_t) lane;
        s.value = value[k];
        s.goal = goal[k];
        s.step = step[k];
        s.countdown = countdown[k];
    }

    // A lane nobody reads: a smoother without a ramp length, at 0.
    void clear (int lane) noexcept { take (lane, ModulationRouteSlew {}); }

    // Lanes first to first + 3 take the targets and hand out their values (out may be targets).
    void process (int first, const float* targets, float* out) noexcept
    {
#if defined (__SSE2__)
        const auto k = (size_t) first;
        const __m128 v = _mm_load_ps (value.data() + k), g = _mm_load_ps (goal.data() + k), s = _mm_load_ps (step.data() + k);
        const __m128i c = _mm_load_si128 (reinterpret_cast<const __m128i*> (countdown.data() + k));
        const __m128i l = _mm_load_si128 (reinterpret_cast<const __m128i*> (length.data() + k));
        const __m128 lf = _mm_load_ps (lengthAsFloat.data() + k);
        const __m128 t = _mm_loadu_ps (targets);

        const __m128 sign = _mm_set1_ps (-0.0f);
        // closeEnough: non-finite targets only when equal; finite ones within the smallest normal
        // or one epsilon of the larger magnitude. maxps (mb, ma) is ma < mb ? mb : ma for the
        // finite lanes it is kept for.
        const __m128 ma = _mm_andnot_ps (sign, t), mb = _mm_andnot_ps (sign, g);
        const __m128 largest = _mm_set1_ps (std::numeric_limits<float>::max());
        const __m128 finite = _mm_and_ps (_mm_cmple_ps (ma, largest), _mm_cmple_ps (mb, largest));
        const __m128 diff = _mm_andnot_ps (sign, _mm_sub_ps (t, g));
        const __m128 close = _mm_or_ps (_mm_cmple_ps (diff, _mm_set1_ps (std::numeric_limits<float>::min())),
                                        _mm_cmple_ps (diff, _mm_mul_ps (_mm_set1_ps (std::numeric_limits<float>::epsilon()), _mm_max_ps (mb, ma))));
        const __m128 ignored = _mm_or_ps (_mm_cmpeq_ps (t, g), _mm_and_ps (finite, close));
        const __m128i moved = _mm_castps_si128 (_mm_andnot_ps (ignored, _mm_castsi128_ps (_mm_set1_epi32 (-1))));

        // A moved lane with a ramp length takes a new step (the quotient of the others is unused).
        const __m128i zero = _mm_setzero_si128();
        const __m128i ramps = _mm_and_si128 (moved, _mm_cmpgt_epi32 (l, zero));
        const __m128 nextStep = select (ramps, _mm_div_ps (_mm_sub_ps (t, v), lf), s);
        const __m128 nextGoal = select (moved, t, g);
        // The countdown the step starts from: a moved lane's full length, else its own.
        const __m128i from = selectInt (moved, l, c);
        const __m128i counting = _mm_cmpgt_epi32 (from, zero);
        // A counting lane counts one down; a moved lane without a length settles at 0; others keep theirs.
        const __m128i nextCountdown = selectInt (counting, _mm_sub_epi32 (from, _mm_set1_epi32 (1)), _mm_andnot_si128 (moved, c));
        const __m128i stepping = _mm_and_si128 (counting, _mm_cmpgt_epi32 (nextCountdown, zero));
        const __m128 nextValue = select (stepping, _mm_add_ps (v, nextStep), select (_mm_or_si128 (counting, moved), nextGoal, v));

        _mm_store_ps (value.data() + k, nextValue);
        _mm_store_ps (goal.data() + k, nextGoal);
        _mm_store_ps (step.data() + k, nextStep);
        _mm_store_si128 (reinterpret_cast<__m128i*> (countdown.data() + k), nextCountdown);
        _mm_storeu_ps (out, select (counting, nextValue, nextGoal));
#else
        for (int lane = 0; lane < 4; ++lane)
        {
            ModulationRouteSlew s;
            takeInto (first + lane, s);
            out[lane] = s.process (targets[lane]);
            take (first + lane, s);
        }
#endif
    }

private:
#if defined (__SSE2__)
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
#else
    void takeInto (int lane, ModulationRouteSlew& s) const noexcept
    {
        give (lane, s);
        s.rampLength = length[(size_t) lane];
        s.rampLengthAsFloat = lengthAsFloat[(size_t) lane];
    }
#endif

    alignas (16) std::array<float, capacity> value {}, goal {}, step {}, lengthAsFloat {};
    alignas (16) std::array<std::int32_t, capacity> countdown {}, length {};
};
