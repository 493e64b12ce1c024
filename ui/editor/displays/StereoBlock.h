#pragma once

#include <array>

namespace tavo::ui
{
// A block of up to 512 stereo sample pairs as the stereo displays hold it, and what they read
// from it. The copy is the only way in: it takes min(length, 512) pairs, each clamped to -1..1,
// and a block shorter than 8 pairs counts as empty.
struct StereoBlock
{
    static constexpr int capacity = 512;
    static constexpr int minimumCount = 8;

    // count becomes 0 or 8..512; missing channels give an empty block.
    static int copyInto (std::array<float, capacity>& left, std::array<float, capacity>& right,
                         const float* sourceLeft, const float* sourceRight, int length) noexcept;

    // Over the first count pairs: sum(l r) / sqrt(max(sum l^2 sum r^2, 1e-9)), clamped to -1..1.
    static float correlation (const float* left, const float* right, int count) noexcept;

    // RMS of the side signal over RMS of the mid signal.
    static float width (const float* left, const float* right, int count) noexcept;

    // The largest absolute sample of the first count pairs.
    static float peak (const float* left, const float* right, int count) noexcept;
};
} // namespace tavo::ui
