/*
 * Clamps and copies stereo sample pairs into fixed arrays, and measures such pairs. Correlation
 * and width are both worked out from the same three sums of products, while peak scans the samples
 * directly. Nothing is kept between calls.
 */
#include "ui/editor/displays/StereoBlock.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace tavo::ui
{
namespace
{
    struct Sums
    {
        double ll = 0.0, rr = 0.0, lr = 0.0;
    };

    // Sums in double, and stops at the capacity even if count is larger, so a full block is never
    // overrun.
    Sums sumsOf (const float* left, const float* right, int count) noexcept
    {
        Sums s;
        for (int i = 0; i < juce::jmin (count, StereoBlock::capacity); ++i)
        {
            s.ll += (double) left[i] * left[i];
            s.rr += (double) right[i] * right[i];
            s.lr += (double) left[i] * right[i];
        }
        return s;
    }
} // namespace

int StereoBlock::copyInto (std::array<float, capacity>& left, std::array<float, capacity>& right,
                           const float* sourceLeft, const float* sourceRight, int length) noexcept
{
    // Returning 0 leaves both destination arrays as they were, so callers must go by the count.
    if (sourceLeft == nullptr || sourceRight == nullptr || length < minimumCount)
        return 0;

    const auto count = juce::jmin (length, capacity);
    for (int i = 0; i < count; ++i)
    {
        left[(size_t) i] = juce::jlimit (-1.0f, 1.0f, sourceLeft[i]);
        right[(size_t) i] = juce::jlimit (-1.0f, 1.0f, sourceRight[i]);
    }
    return count;
}

float StereoBlock::correlation (const float* left, const float* right, int count) noexcept
{
    const auto s = sumsOf (left, right, count);
    // The floor makes silence read 0 and pulls very quiet blocks toward 0.
    return juce::jlimit (-1.0f, 1.0f, (float) (s.lr / std::sqrt (juce::jmax (s.ll * s.rr, 1.0e-9))));
}

float StereoBlock::width (const float* left, const float* right, int count) noexcept
{
    const auto s = sumsOf (left, right, count);
    // Mid and side are (l ± r) / 2, hence the 4: left 1 with right 0 gives 0.5 / 0.5 = 1.
    const auto n = 4.0 * juce::jmax (1, juce::jmin (count, capacity));
    const auto side = std::sqrt (juce::jmax ((s.ll + s.rr - 2.0 * s.lr) / n, 0.0));
    const auto mid = std::sqrt (juce::jmax ((s.ll + s.rr + 2.0 * s.lr) / n, 1.0e-9));
    return (float) (side / mid);
}

float StereoBlock::peak (const float* left, const float* right, int count) noexcept
{
    float largest = 0.0f;
    for (int i = 0; i < juce::jmin (count, capacity); ++i)
        largest = juce::jmax (largest, std::abs (left[i]), std::abs (right[i]));
    return largest;
}
} // namespace tavo::ui
