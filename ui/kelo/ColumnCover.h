#pragma once

#include "ui/kelo/NearestOnRow.h"

#include <juce_graphics/juce_graphics.h>

#include <algorithm>

// Four pixels are packed as 0xAARRGGBB words, the order PixelARGB keeps its bytes in on these builds.
#if KELO_NEAREST_ON_ROW_SSE && ! JUCE_ANDROID && ! JUCE_BIG_ENDIAN
 #define KELO_COLUMN_COVER_SSE 1
#else
 #define KELO_COLUMN_COVER_SSE 0
#endif

namespace kelo::ui
{
// The column trace's picture: each column holds one vertical run of the stroke, and each pixel
// of the run is covered by the share of the column's four vertical sample lines that cross it.
namespace ColumnCover
{
    constexpr int samples = 4;   // sample lines through each column

    // The colour a stroke leaves on a pixel it covers by level / 255: the same scaling JUCE's fills
    // apply to a partly covered pixel, so blending this picture pixel gives their result.
    inline juce::PixelARGB coveredBy (juce::PixelARGB colour, int level) noexcept
    {
        if (level >= 255)
            return colour;
        const auto scaled = [level] (juce::uint8 v) { return (juce::uint8) (((juce::uint32) level * v) >> 8); };
        return juce::PixelARGB (scaled (colour.getAlpha()), scaled (colour.getRed()), scaled (colour.getGreen()), scaled (colour.getBlue()));
    }

    // Row j's pixel of a column whose sample lines the stroke crosses from lo[s] to hi[s] (device
    // rows), its run being rows [first, end): clear outside the run.
    inline juce::PixelARGB pixel (const float* lo, const float* hi, int first, int end, int j, juce::PixelARGB colour) noexcept
    {
        if (j < first || j >= end)
            return juce::PixelARGB (0, 0, 0, 0);
        auto covered = 0.0f;
        for (int s = 0; s < samples; ++s)
            covered += std::max (0.0f, std::min (hi[s], (float) (j + 1)) - std::max (lo[s], (float) j));
        return coveredBy (colour, (int) (covered * (255.0f / (float) samples) + 0.5f));
    }

    // Columns [from, to) of rows [rowFrom, rowTo) of the picture: column c's sample lines at
    // top / bottom + c * samples, its run [first[c - from], end[c - from]). Each pixel is exactly
    // what pixel() gives it, four columns at a time where the columns allow.
    inline void fill (const float* top, const float* bottom, const int* first, const int* end, int from, int to, int rowFrom, int rowTo,
                      juce::PixelARGB colour, const juce::Image::BitmapData& picture) noexcept
    {
        const auto at = [&picture] (int col, int j) { return reinterpret_cast<juce::PixelARGB*> (picture.getPixelPointer (col, j)); };
        auto col = from;

       #if KELO_COLUMN_COVER_SSE
        // The same operations in the same order as pixel(): min (a, b) there is (b < a ? b : a),
        // _mm_min_ps (b, a), and max (a, b) is (a < b ? b : a), _mm_max_ps (b, a). The levels stay
        // below 256, so 16-bit products scale the channels.
        const auto zero = _mm_setzero_ps(), share = _mm_set1_ps (255.0f / (float) samples), roundUp = _mm_set1_ps (0.5f);
        const auto channel = [] (juce::uint8 v) { return _mm_set1_epi32 ((int) v); };
        const auto alpha = channel (colour.getAlpha()), red = channel (colour.getRed()), green = channel (colour.getGreen()), blue = channel (colour.getBlue());
        const auto whole = _mm_set1_epi32 ((int) colour.getNativeARGB()), almostWhole = _mm_set1_epi32 (254);
        for (; col + 4 <= to; col += 4)
        {
            // Sample line s of the four columns side by side.
            auto lo0 = _mm_loadu_ps (top + col * samples), lo1 = _mm_loadu_ps (top + (col + 1) * samples);
            auto lo2 = _mm_loadu_ps (top + (col + 2) * samples), lo3 = _mm_loadu_ps (top + (col + 3) * samples);
            auto hi0 = _mm_loadu_ps (bottom + col * samples), hi1 = _mm_loadu_ps (bottom + (col + 1) * samples);
            auto hi2 = _mm_loadu_ps (bottom + (col + 2) * samples), hi3 = _mm_loadu_ps (bottom + (col + 3) * samples);
            _MM_TRANSPOSE4_PS (lo0, lo1, lo2, lo3);
            _MM_TRANSPOSE4_PS (hi0, hi1, hi2, hi3);
            const __m128 lo[] { lo0, lo1, lo2, lo3 }, hi[] { hi0, hi1, hi2, hi3 };
            const auto runFirst = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (first + (col - from)));
            const auto runEnd = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (end + (col - from)));

            for (int j = rowFrom; j < rowTo; ++j)
            {
                const auto row = _mm_set1_ps ((float) j), below = _mm_set1_ps ((float) (j + 1));
                auto covered = zero;
                for (int s = 0; s < samples; ++s)
                    covered = _mm_add_ps (covered, _mm_max_ps (_mm_sub_ps (_mm_min_ps (below, hi[s]), _mm_max_ps (row, lo[s])), zero));
                const auto level = _mm_cvttps_epi32 (_mm_add_ps (_mm_mul_ps (covered, share), roundUp));
                const auto scaled = [level] (__m128i v) { return _mm_srli_epi32 (_mm_mullo_epi16 (level, v), 8); };
                const auto part = _mm_or_si128 (_mm_or_si128 (_mm_slli_epi32 (scaled (alpha), 24), _mm_slli_epi32 (scaled (red), 16)),
                                                _mm_or_si128 (_mm_slli_epi32 (scaled (green), 8), scaled (blue)));
                const auto full = _mm_cmpgt_epi32 (level, almostWhole);
                const auto shade = _mm_or_si128 (_mm_and_si128 (full, whole), _mm_andnot_si128 (full, part));
                const auto index = _mm_set1_epi32 (j);
                const auto inRun = _mm_andnot_si128 (_mm_cmplt_epi32 (index, runFirst), _mm_cmplt_epi32 (index, runEnd));
                _mm_storeu_si128 (reinterpret_cast<__m128i*> (at (col, j)), _mm_and_si128 (inRun, shade));
            }
        }
       #endif

        for (; col < to; ++col)
            for (int j = rowFrom; j < rowTo; ++j)
                *at (col, j) = pixel (top + col * samples, bottom + col * samples, first[col - from], end[col - from], j, colour);
    }
} // namespace ColumnCover
} // namespace kelo::ui
