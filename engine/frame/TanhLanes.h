#pragma once

#include <juce_core/juce_core.h>

#include <cmath>
#include <cstdint>

#if defined (__SSE2__)
 #include <emmintrin.h>

namespace tavo::engine
{
namespace tanh_lanes_detail
{
forcedinline __m128 select (__m128 mask, __m128 whereSet, __m128 whereClear) noexcept
{
    return _mm_or_ps (_mm_and_ps (mask, whereSet), _mm_andnot_ps (mask, whereClear));
}

forcedinline __m128i select (__m128i mask, __m128i whereSet, __m128i whereClear) noexcept
{
    return _mm_or_si128 (_mm_and_si128 (mask, whereSet), _mm_andnot_si128 (mask, whereClear));
}

forcedinline __m128 floats (float v) noexcept { return _mm_set1_ps (v); }
forcedinline __m128i words (int v) noexcept { return _mm_set1_epi32 (v); }
forcedinline __m128 floatsOfBits (uint32_t v) noexcept { return _mm_castsi128_ps (_mm_set1_epi32 ((int) v)); }

// The libm's constants, by their bits: 1 / ln2, ln2 in a high part with its last eight bits clear
// (so that k times it is exact) and the low part left over, the correction's five coefficients.
constexpr uint32_t inverseLn2 = 0x3fb8aa3b, ln2High = 0x3f317180, ln2Low = 0x3717f7d1;
constexpr uint32_t q1 = 0xbd088889, q2 = 0x3ad00d01, q3 = 0xb8a670cd, q4 = 0x36867e54, q5 = 0xb457edbb;
constexpr uint32_t signBit = 0x80000000;

// std::tanh lane by lane, for the rare call with a lane that is not finite.
[[gnu::noinline]] inline __m128 tanhOneByOne (__m128 x) noexcept
{
    alignas (16) float v[4];
    _mm_store_ps (v, x);
    for (auto& lane : v)
        lane = std::tanh (lane);
    return _mm_load_ps (v);
}

// expm1 of u as the libm's single-precision expm1 computes it, for the arguments tanhLanes gives
// it: u in (-2, 0] (below one, -2|x|) or in [2, 44) (|x| + |x| from one up to 22). The libm
// reduces u to r = u - k ln2 (ln2 split in a high part that k multiplies exactly and a low
// part), with k 0 while |u| <= ln2 / 2 and -1 while a negative |u| < 3 ln2 / 2, otherwise u / ln2
// rounded half away from zero by truncation; a rational correction follows, then a reconstruction
// that depends on k, scaling by 2^k through the exponent bits. Here k is -3 .. -1 or 0 for
// negative u and 3 .. 63 for positive u, so its cases k = 1 and u below -27 ln2 never arise; a
// lane outside both ranges gives some value that the caller does not use.
forcedinline __m128 expm1OfTanhArguments (__m128 u) noexcept
{
    const __m128i magnitude = _mm_and_si128 (_mm_castps_si128 (u), words (0x7fffffff));
    const __m128i kIsZero = _mm_cmplt_epi32 (magnitude, words (0x3eb17219));       // |u| <= ln2 / 2
    const __m128i kIsMinusOne = _mm_andnot_si128 (kIsZero, _mm_cmplt_epi32 (magnitude, words (0x3f851592)));
    const __m128 half = _mm_or_ps (floats (0.5f), _mm_and_ps (u, floatsOfBits (signBit)));
    const __m128i roundedK = _mm_cvttps_epi32 (_mm_add_ps (_mm_mul_ps (u, floatsOfBits (inverseLn2)), half));
    // All bits set is -1.
    const __m128i k = _mm_or_si128 (kIsMinusOne, _mm_andnot_si128 (_mm_or_si128 (kIsZero, kIsMinusOne), roundedK));

    // With k = 0 this leaves u as it is and c = 0, as the libm's unreduced path has them.
    const __m128 t = _mm_cvtepi32_ps (k);
    const __m128 hi = _mm_sub_ps (u, _mm_mul_ps (t, floatsOfBits (ln2High)));
    const __m128 lo = _mm_mul_ps (t, floatsOfBits (ln2Low));
    const __m128 r = _mm_sub_ps (hi, lo);
    const __m128 c = _mm_sub_ps (_mm_sub_ps (hi, r), lo);

    const __m128 halfR = _mm_mul_ps (r, floats (0.5f));
    const __m128 rr = _mm_mul_ps (r, halfR);
    __m128 p = _mm_add_ps (_mm_mul_ps (rr, floatsOfBits (q5)), floatsOfBits (q4));
    p = _mm_add_ps (_mm_mul_ps (p, rr), floatsOfBits (q3));
    p = _mm_add_ps (_mm_mul_ps (p, rr), floatsOfBits (q2));
    p = _mm_add_ps (_mm_mul_ps (p, rr), floatsOfBits (q1));
    const __m128 r1 = _mm_add_ps (_mm_mul_ps (p, rr), floats (1.0f));
    const __m128 t3 = _mm_sub_ps (floats (3.0f), _mm_mul_ps (r1, halfR));
    const __m128 e = _mm_mul_ps (_mm_div_ps (_mm_sub_ps (r1, t3), _mm_sub_ps (floats (6.0f), _mm_mul_ps (r, t3))), rr);

    const __m128 whereKIsZero = _mm_sub_ps (r, _mm_sub_ps (_mm_mul_ps (r, e), rr));

    const __m128 ek = _mm_sub_ps (_mm_sub_ps (_mm_mul_ps (r, _mm_sub_ps (e, c)), c), rr);
    const __m128 whereKIsMinusOne = _mm_sub_ps (_mm_mul_ps (_mm_sub_ps (r, ek), floats (0.5f)), floats (0.5f));

    // k <= -2 or k > 56: 1 - (ek - r), scaled, less 1. 2 <= k <= 22: (1 - 2^-k) - (ek - r), scaled.
    // 23 <= k <= 56: (r - (ek + 2^-k)) + 1, scaled.
    const __m128i outer = _mm_or_si128 (_mm_cmplt_epi32 (k, words (0)), _mm_cmpgt_epi32 (k, words (56)));
    const __m128i belowTwentyThree = _mm_andnot_si128 (outer, _mm_cmplt_epi32 (k, words (23)));
    const __m128 twoToMinusK = _mm_castsi128_ps (_mm_slli_epi32 (_mm_sub_epi32 (words (0x7f), k), 23));
    const __m128 ekLessR = _mm_sub_ps (ek, r);
    const __m128 outerY = _mm_sub_ps (floats (1.0f), ekLessR);
    const __m128 lowY = _mm_sub_ps (_mm_sub_ps (floats (1.0f), twoToMinusK), ekLessR);
    const __m128 midY = _mm_add_ps (_mm_sub_ps (r, _mm_add_ps (ek, twoToMinusK)), floats (1.0f));
    const __m128 y = select (_mm_castsi128_ps (outer), outerY,
                             select (_mm_castsi128_ps (belowTwentyThree), lowY, midY));
    const __m128 scaled = _mm_castsi128_ps (_mm_add_epi32 (_mm_castps_si128 (y), _mm_slli_epi32 (k, 23)));
    const __m128 general = select (_mm_castsi128_ps (outer), _mm_sub_ps (scaled, floats (1.0f)), scaled);

    // Below 2^-25 the libm returns u itself.
    const __m128i tiny = _mm_cmplt_epi32 (magnitude, words (0x33000000));
    const __m128 reduced = select (_mm_castsi128_ps (kIsMinusOne), whereKIsMinusOne, general);
    return select (_mm_castsi128_ps (tiny), u, select (_mm_castsi128_ps (kIsZero), whereKIsZero, reduced));
}
} // namespace tanh_lanes_detail

// std::tanh of four floats, bit for bit what this platform's libm gives (the classic
// single-precision tanh through expm1: below one -t / (t + 2) with t = expm1 (-2|x|), from one
// up 1 - 2 / (t + 2) with t = expm1 (2|x|), the sign restored; x (1 + x) below 2^-55 and 1 from
// 22 up), each lane the libm's own IEEE operations in its order. A call with a lane that is not
// finite goes to std::tanh lane by lane.
forcedinline __m128 tanhLanes (__m128 x) noexcept
{
    using namespace tanh_lanes_detail;
    const __m128i bits = _mm_castps_si128 (x);
    const __m128i magnitude = _mm_and_si128 (bits, words (0x7fffffff));
    if (_mm_movemask_ps (_mm_castsi128_ps (_mm_cmpgt_epi32 (magnitude, words (0x7f7fffff)))) != 0)
        return tanhOneByOne (x);

    const __m128 a = _mm_castsi128_ps (magnitude);
    const __m128 belowOne = _mm_castsi128_ps (_mm_cmplt_epi32 (magnitude, words (0x3f800000)));
    const __m128 m = expm1OfTanhArguments (select (belowOne, _mm_mul_ps (a, floats (-2.0f)), _mm_add_ps (a, a)));
    const __m128 q = _mm_div_ps (select (belowOne, _mm_xor_ps (m, floatsOfBits (signBit)), floats (2.0f)),
                                 _mm_add_ps (m, floats (2.0f)));
    const __m128 z = select (belowOne, q, _mm_sub_ps (floats (1.0f), q));

    const __m128 sign = _mm_castsi128_ps (_mm_and_si128 (bits, words ((int) signBit)));
    const __m128 large = _mm_castsi128_ps (_mm_cmpgt_epi32 (magnitude, words (0x41afffff)));
    const __m128 signedZ = _mm_xor_ps (select (large, floats (1.0f), z), sign);
    const __m128 tiny = _mm_castsi128_ps (_mm_cmplt_epi32 (magnitude, words (0x24000000)));
    return select (tiny, _mm_mul_ps (_mm_add_ps (x, floats (1.0f)), x), signedZ);
}

// tanhLanes of two floats, in lanes 0 and 1.
forcedinline void tanhPair (float& left, float& right) noexcept
{
    const __m128 y = tanhLanes (_mm_setr_ps (left, right, 0.0f, 0.0f));
    left = _mm_cvtss_f32 (y);
    right = _mm_cvtss_f32 (_mm_shuffle_ps (y, y, _MM_SHUFFLE (1, 1, 1, 1)));
}
} // namespace tavo::engine
#endif
