#pragma once

#include "ui/kelo/NearestOnRow.h"

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

// Four pixels are packed as 0xAARRGGBB words, the order PixelARGB keeps its bytes in on these builds.
#if KELO_NEAREST_ON_ROW_SSE && ! JUCE_ANDROID && ! JUCE_BIG_ENDIAN
 #define KELO_GLOW_ROW_SSE 1
#else
 #define KELO_GLOW_ROW_SSE 0
#endif

namespace kelo::ui
{
// A glow layer's colour as fractions of 255, and where its coverage ends: device pixels from the line.
struct GlowPaint
{
    float alpha, red, green, blue, edge;
};

// The layers composited in order at these coverages, premultiplied; the levels round half up
// (all of them are positive).
inline juce::PixelARGB compositedGlow (const GlowPaint* paints, int layerCount, const float* coverage) noexcept
{
    float a = 0.0f, r = 0.0f, g = 0.0f, b = 0.0f;
    for (int i = 0; i < layerCount; ++i)
    {
        const auto& p = paints[i];
        const auto alpha = p.alpha * coverage[i];
        a = alpha + a * (1.0f - alpha);
        r = p.red * alpha + r * (1.0f - alpha);
        g = p.green * alpha + g * (1.0f - alpha);
        b = p.blue * alpha + b * (1.0f - alpha);
    }
    const auto level = [a] (float v) { return (juce::uint8) (int) (std::min (v, a) * 255.0f + 0.5f); };
    return juce::PixelARGB (level (a), level (r), level (g), level (b));
}

// What a row of the glow's picture is made from: the nearest points kept for its pixels, the
// layers (at most eight) and the composited pixel for every 1/256 pixel of distance.
struct GlowRowInputs
{
    const GlowPaint* paints;
    int layerCount;
    float far;             // squared distance at which no layer reaches a pixel
    float narrowestEdge;   // the smallest of the layers' edges
    const juce::PixelARGB* ramp;
    int lastRampIndex;
};

// One pixel of the picture from the nearest points on its two sides: clear beyond the reach,
// else the ramp's pixel for its distance; where the trace passes on both sides, facing each
// other, the two edges' coverages add up, unless the nearer one covers all of the pixel for every
// width already.
inline juce::PixelARGB glowPixel (const GlowRowInputs& in, float leftDistance, float leftX, float leftY, float rightDistance,
                                  float rightX, float rightY) noexcept
{
    const auto d2 = std::min (leftDistance, rightDistance);
    if (d2 >= in.far)
        return juce::PixelARGB (0, 0, 0, 0);
    const auto facing = leftX * rightX + leftY * rightY;
    if (leftDistance < in.far && rightDistance < in.far && facing < -0.5f * std::sqrt (leftDistance * rightDistance))
    {
        const auto dl = std::sqrt (leftDistance), dr = std::sqrt (rightDistance);
        if (std::min (dl, dr) > in.narrowestEdge - 1.0f)
        {
            float coverage[8];
            for (int i = 0; i < in.layerCount; ++i)
                coverage[i] = std::min (1.0f, juce::jlimit (0.0f, 1.0f, in.paints[i].edge - dl) + juce::jlimit (0.0f, 1.0f, in.paints[i].edge - dr));
            return compositedGlow (in.paints, in.layerCount, coverage);
        }
    }
    return in.ramp[(size_t) std::min (in.lastRampIndex, (int) (std::sqrt (d2) * 256.0f))];
}

// Pixels [left, right) of a picture row from the planes' row that starts at `row`: each exactly
// what glowPixel gives it, four at a time where the row allows.
inline void glowRow (const GlowRowInputs& in, const NearestPlanes& planes, size_t row, int left, int right, juce::PixelARGB* out) noexcept
{
    const auto* const leftDistance = planes.leftDistance + row;
    const auto* const leftX = planes.leftX + row;
    const auto* const leftY = planes.leftY + row;
    const auto* const rightDistance = planes.rightDistance + row;
    const auto* const rightX = planes.rightX + row;
    const auto* const rightY = planes.rightY + row;
    auto x = left;

   #if KELO_GLOW_ROW_SSE
    // The same operations in the same order as glowPixel. min (a, b) there is (b < a ? b : a),
    // which is _mm_min_ps (b, a); max (0, min (1, v)) is jlimit (0, 1, v) bit for bit (see
    // keepNearerOnRow). The ramp's index is held to its last entry before it becomes an integer,
    // which truncates to the same whole number as holding it after.
    const auto zero = _mm_setzero_ps(), one = _mm_set1_ps (1.0f);
    const auto far = _mm_set1_ps (in.far), minusHalf = _mm_set1_ps (-0.5f), steps = _mm_set1_ps (256.0f);
    const auto lastIndex = _mm_set1_ps ((float) in.lastRampIndex);
    const auto wideFrom = _mm_set1_ps (in.narrowestEdge - 1.0f);
    const auto levelScale = _mm_set1_ps (255.0f), roundUp = _mm_set1_ps (0.5f);
    const auto byteMask = _mm_set1_epi32 (0xff);
    const auto select = [] (__m128i mask, __m128i chosen, __m128i kept) { return _mm_or_si128 (_mm_and_si128 (mask, chosen), _mm_andnot_si128 (mask, kept)); };

    for (; x + 4 <= right; x += 4)
    {
        const auto dLeft = _mm_loadu_ps (leftDistance + x), dRight = _mm_loadu_ps (rightDistance + x);
        const auto d2 = _mm_min_ps (dRight, dLeft);
        const auto clearLanes = _mm_cmpge_ps (d2, far);
        if (_mm_movemask_ps (clearLanes) == 0xf)
        {
            // Four pixels beyond the reach: clear, as below, without their ramp and facing tests.
            _mm_storeu_si128 (reinterpret_cast<__m128i*> (out + x), _mm_setzero_si128());
            continue;
        }
        const auto clear = _mm_castps_si128 (clearLanes);

        alignas (16) int index[4];
        _mm_store_si128 (reinterpret_cast<__m128i*> (index), _mm_cvttps_epi32 (_mm_min_ps (_mm_mul_ps (_mm_sqrt_ps (d2), steps), lastIndex)));
        auto pixels = _mm_setr_epi32 ((int) in.ramp[index[0]].getNativeARGB(), (int) in.ramp[index[1]].getNativeARGB(),
                                      (int) in.ramp[index[2]].getNativeARGB(), (int) in.ramp[index[3]].getNativeARGB());

        const auto facing = _mm_add_ps (_mm_mul_ps (_mm_loadu_ps (leftX + x), _mm_loadu_ps (rightX + x)),
                                         _mm_mul_ps (_mm_loadu_ps (leftY + x), _mm_loadu_ps (rightY + x)));
        const auto bothNear = _mm_and_ps (_mm_cmplt_ps (dLeft, far), _mm_cmplt_ps (dRight, far));
        const auto facingMask = _mm_and_ps (bothNear, _mm_cmplt_ps (facing, _mm_mul_ps (minusHalf, _mm_sqrt_ps (_mm_mul_ps (dLeft, dRight)))));
        if (_mm_movemask_ps (facingMask) != 0)
        {
            const auto dl = _mm_sqrt_ps (dLeft), dr = _mm_sqrt_ps (dRight);
            const auto twoEdges = _mm_and_ps (facingMask, _mm_cmpgt_ps (_mm_min_ps (dr, dl), wideFrom));
            if (_mm_movemask_ps (twoEdges) != 0)
            {
                auto a = zero, r = zero, g = zero, b = zero;
                for (int i = 0; i < in.layerCount; ++i)
                {
                    const auto& p = in.paints[i];
                    const auto edge = _mm_set1_ps (p.edge);
                    const auto fromLeft = _mm_max_ps (zero, _mm_min_ps (one, _mm_sub_ps (edge, dl)));
                    const auto fromRight = _mm_max_ps (zero, _mm_min_ps (one, _mm_sub_ps (edge, dr)));
                    const auto alpha = _mm_mul_ps (_mm_set1_ps (p.alpha), _mm_min_ps (_mm_add_ps (fromLeft, fromRight), one));
                    const auto rest = _mm_sub_ps (one, alpha);
                    a = _mm_add_ps (alpha, _mm_mul_ps (a, rest));
                    r = _mm_add_ps (_mm_mul_ps (_mm_set1_ps (p.red), alpha), _mm_mul_ps (r, rest));
                    g = _mm_add_ps (_mm_mul_ps (_mm_set1_ps (p.green), alpha), _mm_mul_ps (g, rest));
                    b = _mm_add_ps (_mm_mul_ps (_mm_set1_ps (p.blue), alpha), _mm_mul_ps (b, rest));
                }
                const auto level = [&] (__m128 v) { return _mm_and_si128 (_mm_cvttps_epi32 (_mm_add_ps (_mm_mul_ps (_mm_min_ps (a, v), levelScale), roundUp)), byteMask); };
                const auto composited = _mm_or_si128 (_mm_or_si128 (_mm_slli_epi32 (level (a), 24), _mm_slli_epi32 (level (r), 16)),
                                                      _mm_or_si128 (_mm_slli_epi32 (level (g), 8), level (b)));
                pixels = select (_mm_castps_si128 (twoEdges), composited, pixels);
            }
        }
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (out + x), _mm_andnot_si128 (clear, pixels));
    }
   #endif

    for (; x < right; ++x)
        out[x] = glowPixel (in, leftDistance[x], leftX[x], leftY[x], rightDistance[x], rightX[x], rightY[x]);
}
} // namespace kelo::ui
