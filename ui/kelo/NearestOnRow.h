#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

#if defined (__SSE2__) || defined (_M_X64) || (defined (_M_IX86_FP) && _M_IX86_FP >= 2)
 #include <emmintrin.h>
 #define KELO_NEAREST_ON_ROW_SSE 1
#else
 #define KELO_NEAREST_ON_ROW_SSE 0
#endif

namespace kelo::ui
{
// The glow trace's nearest points, a plane per field so that a row's pixels are worked on four at
// a time: for each pixel, the squared distance to the nearest point of the trace on its left
// (offset from that point >= 0 in x) and that offset, and the same on its right.
struct NearestPlanes
{
    float* leftDistance;
    float* leftX;
    float* leftY;
    float* rightDistance;
    float* rightX;
    float* rightY;
};

// For the pixels [left, right) of the row that starts at `row` in every plane (pixel x's centre
// px = x + 0.5 - ax across from the segment's start, py down from it), keeps the segment's nearest
// point where it is nearer than the one kept on that side. The segment runs (dx, dy) from its
// start; inverseLength is 1 / (dx * dx + dy * dy). Each pixel gets exactly what the one-pixel-at-a-
// time steps below give it; the planes must have three values to spare after the row's `right`,
// which are read and written back unchanged.
inline void keepNearerOnRow (const NearestPlanes& planes, size_t row, int left, int right, float ax, float py, float dx, float dy,
                             float inverseLength) noexcept
{
    auto* const leftDistance = planes.leftDistance + row;
    auto* const leftX = planes.leftX + row;
    auto* const leftY = planes.leftY + row;
    auto* const rightDistance = planes.rightDistance + row;
    auto* const rightX = planes.rightX + row;
    auto* const rightY = planes.rightY + row;
    const auto pyDy = py * dy;

   #if KELO_NEAREST_ON_ROW_SSE
    // The same operations in the same order as the steps below. min and max keep their second
    // operand when either is NaN or both are zeros, so max (0, min (1, v)) is jlimit (0, 1, v)
    // bit for bit, NaN and -0 included; the comparisons are false for NaN, as below.
    const auto zero = _mm_setzero_ps(), one = _mm_set1_ps (1.0f), half = _mm_set1_ps (0.5f);
    const auto lanes = _mm_set_ps (3.0f, 2.0f, 1.0f, 0.0f);
    const auto start = _mm_set1_ps (ax), end = _mm_set1_ps ((float) right);
    const auto vdx = _mm_set1_ps (dx), vdy = _mm_set1_ps (dy), vpy = _mm_set1_ps (py), vpyDy = _mm_set1_ps (pyDy);
    const auto inverse = _mm_set1_ps (inverseLength);
    const auto select = [] (__m128 mask, __m128 chosen, __m128 kept) { return _mm_or_ps (_mm_and_ps (mask, chosen), _mm_andnot_ps (mask, kept)); };
    for (int x = left; x < right; x += 4)
    {
        const auto column = _mm_add_ps (_mm_set1_ps ((float) x), lanes);
        const auto inside = _mm_cmplt_ps (column, end);
        const auto px = _mm_sub_ps (_mm_add_ps (column, half), start);
        const auto t = _mm_max_ps (zero, _mm_min_ps (one, _mm_mul_ps (_mm_add_ps (_mm_mul_ps (px, vdx), vpyDy), inverse)));
        const auto ex = _mm_sub_ps (px, _mm_mul_ps (t, vdx)), ey = _mm_sub_ps (vpy, _mm_mul_ps (t, vdy));
        const auto d2 = _mm_add_ps (_mm_mul_ps (ex, ex), _mm_mul_ps (ey, ey));
        const auto onLeft = _mm_and_ps (inside, _mm_cmpge_ps (ex, zero));
        const auto onRight = _mm_andnot_ps (_mm_cmpge_ps (ex, zero), inside);

        const auto kept = _mm_loadu_ps (leftDistance + x);
        const auto nearerLeft = _mm_and_ps (onLeft, _mm_cmplt_ps (d2, kept));
        _mm_storeu_ps (leftDistance + x, select (nearerLeft, d2, kept));
        _mm_storeu_ps (leftX + x, select (nearerLeft, ex, _mm_loadu_ps (leftX + x)));
        _mm_storeu_ps (leftY + x, select (nearerLeft, ey, _mm_loadu_ps (leftY + x)));

        const auto keptRight = _mm_loadu_ps (rightDistance + x);
        const auto nearerRight = _mm_and_ps (onRight, _mm_cmplt_ps (d2, keptRight));
        _mm_storeu_ps (rightDistance + x, select (nearerRight, d2, keptRight));
        _mm_storeu_ps (rightX + x, select (nearerRight, ex, _mm_loadu_ps (rightX + x)));
        _mm_storeu_ps (rightY + x, select (nearerRight, ey, _mm_loadu_ps (rightY + x)));
    }
   #else
    for (int x = left; x < right; ++x)
    {
        const auto px = (float) x + 0.5f - ax;
        const auto t = juce::jlimit (0.0f, 1.0f, (px * dx + pyDy) * inverseLength);
        const auto ex = px - t * dx, ey = py - t * dy;
        const auto d2 = ex * ex + ey * ey;
        if (ex >= 0.0f)
        {
            if (d2 < leftDistance[x])
                leftDistance[x] = d2, leftX[x] = ex, leftY[x] = ey;
        }
        else if (d2 < rightDistance[x])
        {
            rightDistance[x] = d2, rightX[x] = ex, rightY[x] = ey;
        }
    }
   #endif
}
} // namespace kelo::ui
