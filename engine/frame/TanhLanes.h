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
// The libm's constants by their bits, each as a whole vector: 1 / ln2, ln2 in a high part with its
// last bits clear (k times it is exact) and the low part left over, the correction's coefficients.
struct alignas (16) TanhConstants
{
    uint32_t magnitude[4], sign[4], largest[4], twentyTwo[4];
    float minusTwo[4], two[4], one[4], half[4], three[4], six[4];
    uint32_t inverseLn2[4], ln2High[4], ln2Low[4], q5[4], q4[4], q3[4], q2[4], q1[4];
    int32_t exponentBias[4], minusOne[4], fiftySix[4], twentyTwoK[4];
    uint32_t belowOne[4], kZeroBelow[4], kMinusOneBelow[4];
};

#define TAVO_TANH_ROW(v) { v, v, v, v }
inline constexpr TanhConstants tanhConstants {
    TAVO_TANH_ROW (0x7fffffffu), TAVO_TANH_ROW (0x80000000u), TAVO_TANH_ROW (0x7f7fffffu), TAVO_TANH_ROW (0x41b00000u),
    TAVO_TANH_ROW (-2.0f), TAVO_TANH_ROW (2.0f), TAVO_TANH_ROW (1.0f), TAVO_TANH_ROW (0.5f), TAVO_TANH_ROW (3.0f),
    TAVO_TANH_ROW (6.0f),
    TAVO_TANH_ROW (0x3fb8aa3bu), TAVO_TANH_ROW (0x3f317180u), TAVO_TANH_ROW (0x3717f7d1u), TAVO_TANH_ROW (0xb457edbbu),
    TAVO_TANH_ROW (0x36867e54u), TAVO_TANH_ROW (0xb8a670cdu), TAVO_TANH_ROW (0x3ad00d01u), TAVO_TANH_ROW (0xbd088889u),
    TAVO_TANH_ROW (0x7f), TAVO_TANH_ROW (-1), TAVO_TANH_ROW (56), TAVO_TANH_ROW (22),
    // |x| below 1; 2|x| at most ln2 / 2; 2|x| below 3 ln2 / 2.
    TAVO_TANH_ROW (0x3f800000u), TAVO_TANH_ROW (0x3e317219u), TAVO_TANH_ROW (0x3f051592u)
};
#undef TAVO_TANH_ROW

// GCC builds a uniform vector constant with a scalar load and a shuffle at every use; read
// through a pointer it cannot see into, each constant is one memory operand instead.
inline const TanhConstants& opaqueTanhConstants() noexcept
{
    const TanhConstants* p = &tanhConstants;
   #if defined (__GNUC__)
    asm ("" : "+r" (p));
   #endif
    return *p;
}

forcedinline __m128 load (const float (&row)[4]) noexcept { return _mm_load_ps (row); }
forcedinline __m128 load (const uint32_t (&row)[4]) noexcept { return _mm_load_ps (reinterpret_cast<const float*> (row)); }
forcedinline __m128i loadWords (const int32_t (&row)[4]) noexcept { return _mm_load_si128 (reinterpret_cast<const __m128i*> (row)); }
forcedinline __m128i loadWords (const uint32_t (&row)[4]) noexcept { return _mm_load_si128 (reinterpret_cast<const __m128i*> (row)); }

forcedinline __m128 select (__m128 mask, __m128 whereSet, __m128 whereClear) noexcept
{
    return _mm_or_ps (_mm_and_ps (mask, whereSet), _mm_andnot_ps (mask, whereClear));
}

// std::tanh lane by lane, for the rare call with a lane that is not finite.
[[gnu::noinline]] inline __m128 tanhOneByOne (__m128 x) noexcept
{
    alignas (16) float v[4];
    _mm_store_ps (v, x);
    for (auto& lane : v)
        lane = std::tanh (lane);
    return _mm_load_ps (v);
}
} // namespace tanh_lanes_detail

// std::tanh of four floats, bit for bit what this platform's libm gives, with denormals kept or
// flushed. The libm's single-precision tanh goes through expm1: below one z = -t / (t + 2) with
// t = expm1 (-2|x|), from one up z = 1 - 2 / (t + 2) with t = expm1 (2|x|), the sign restored;
// x (1 + x) below 2^-55, 1 from 22 up. Its expm1 reduces u to r = u - k ln2 (k 0 while
// |u| <= ln2 / 2, -1 while a negative u is above -3 ln2 / 2, otherwise u / ln2 rounded by
// truncation after adding a half), applies a rational correction, and rebuilds from it a value
// scaled by 2^k through the exponent bits. Each lane runs those IEEE operations in their order; the
// cases are merged where they give the same bits:
// - below 2^-55 the general path gives x (1 + x) too (2 + 2|x| rounds to 2), and from 22 up the
//   path at 22 gives 1, so |x| is held at 22;
// - with k = 0 the reduction leaves u and c = 0, so the k = 0 result r - (r e - r r / 2) is
//   D = r - e_k, the general path's difference; with k = -1 the libm's (r - e_k) / 2 - 1 / 2 is
//   (D - 1) scaled by 2^-1, the halving exact; for k up to 22 the libm adds D to 1 - 2^-k
//   (which is 0 for k = 0 and -1 for k = -1); for k <= -2 and k > 56 it adds D to 1, scales and
//   takes 1 away; only 23 <= k <= 56 (|x| between about 7.8 and 19.6) has a shape of its own.
// A call with a lane that is not finite goes to std::tanh lane by lane.
forcedinline __m128 tanhLanes (__m128 x) noexcept
{
    using namespace tanh_lanes_detail;
    const auto& n = opaqueTanhConstants();
    const __m128 magnitude = _mm_and_ps (x, load (n.magnitude));
    const __m128i magnitudeBits = _mm_castps_si128 (magnitude);
    if (_mm_movemask_ps (_mm_castsi128_ps (_mm_cmpgt_epi32 (magnitudeBits, loadWords (n.largest)))) != 0)
        return tanhOneByOne (x);

    // Below one the argument of expm1 is -2|x|, negative, otherwise 2|x|.
    const __m128 belowOne = _mm_castsi128_ps (_mm_cmplt_epi32 (magnitudeBits, loadWords (n.belowOne)));
    const __m128 negative = _mm_and_ps (belowOne, load (n.sign));
    const __m128 u = _mm_mul_ps (_mm_min_ps (magnitude, load (n.twentyTwo)), _mm_or_ps (load (n.two), negative));

    // k: 0 and -1 near zero (the libm's own tests, on 2|x|), otherwise rounded.
    const __m128i kZero = _mm_cmplt_epi32 (magnitudeBits, loadWords (n.kZeroBelow));
    const __m128i kMinusOne = _mm_andnot_si128 (kZero, _mm_cmplt_epi32 (magnitudeBits, loadWords (n.kMinusOneBelow)));
    const __m128i rounded = _mm_cvttps_epi32 (_mm_add_ps (_mm_mul_ps (u, load (n.inverseLn2)), _mm_or_ps (load (n.half), negative)));
    const __m128i k = _mm_or_si128 (kMinusOne, _mm_andnot_si128 (_mm_or_si128 (kZero, kMinusOne), rounded));

    const __m128 t = _mm_cvtepi32_ps (k);
    const __m128 hi = _mm_sub_ps (u, _mm_mul_ps (t, load (n.ln2High)));
    const __m128 lo = _mm_mul_ps (t, load (n.ln2Low));
    const __m128 r = _mm_sub_ps (hi, lo);
    const __m128 c = _mm_sub_ps (_mm_sub_ps (hi, r), lo);

    const __m128 halfR = _mm_mul_ps (r, load (n.half));
    const __m128 rr = _mm_mul_ps (r, halfR);
    __m128 p = _mm_add_ps (_mm_mul_ps (rr, load (n.q5)), load (n.q4));
    p = _mm_add_ps (_mm_mul_ps (p, rr), load (n.q3));
    p = _mm_add_ps (_mm_mul_ps (p, rr), load (n.q2));
    p = _mm_add_ps (_mm_mul_ps (p, rr), load (n.q1));
    const __m128 r1 = _mm_add_ps (_mm_mul_ps (p, rr), load (n.one));
    const __m128 t3 = _mm_sub_ps (load (n.three), _mm_mul_ps (r1, halfR));
    const __m128 e = _mm_mul_ps (_mm_div_ps (_mm_sub_ps (r1, t3), _mm_sub_ps (load (n.six), _mm_mul_ps (r, t3))), rr);
    const __m128 ek = _mm_sub_ps (_mm_sub_ps (_mm_mul_ps (r, _mm_sub_ps (e, c)), c), rr);

    // k <= -2 or k > 56 add D to 1 and take 1 away after scaling; other k up to 22 add D to 1 - 2^-k.
    const __m128i outer = _mm_or_si128 (_mm_cmplt_epi32 (k, loadWords (n.minusOne)), _mm_cmpgt_epi32 (k, loadWords (n.fiftySix)));
    const __m128 outerMask = _mm_castsi128_ps (outer);
    const __m128 twoToMinusK = _mm_castsi128_ps (_mm_slli_epi32 (_mm_sub_epi32 (loadWords (n.exponentBias), k), 23));
    __m128 y = _mm_add_ps (_mm_sub_ps (r, ek), _mm_sub_ps (load (n.one), _mm_andnot_ps (outerMask, twoToMinusK)));
    const __m128 middle = _mm_castsi128_ps (_mm_andnot_si128 (outer, _mm_cmpgt_epi32 (k, loadWords (n.twentyTwoK))));
    if (_mm_movemask_ps (middle) != 0)
        y = select (middle, _mm_add_ps (_mm_sub_ps (r, _mm_add_ps (ek, twoToMinusK)), load (n.one)), y);
    const __m128 scaled = _mm_castsi128_ps (_mm_add_epi32 (_mm_castps_si128 (y), _mm_slli_epi32 (k, 23)));
    const __m128 m = _mm_sub_ps (scaled, _mm_and_ps (outerMask, load (n.one)));

    // Below one -m / (m + 2) (0 - q is -q), otherwise 1 - 2 / (m + 2); then the sign of x.
    const __m128 q = _mm_div_ps (select (belowOne, m, load (n.two)), _mm_add_ps (m, load (n.two)));
    const __m128 z = _mm_sub_ps (_mm_andnot_ps (belowOne, load (n.one)), q);
    return _mm_xor_ps (z, _mm_and_ps (x, load (n.sign)));
}

// tanhLanes of two floats.
forcedinline void tanhPair (float& left, float& right) noexcept
{
    const __m128 y = tanhLanes (_mm_setr_ps (left, right, left, right));
    left = _mm_cvtss_f32 (y);
    right = _mm_cvtss_f32 (_mm_shuffle_ps (y, y, _MM_SHUFFLE (1, 1, 1, 1)));
}
} // namespace tavo::engine
#endif
