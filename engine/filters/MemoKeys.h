#pragma once

#include <array>
#include <cstdint>
#include <cstring>

// Keys of the exact memos in the filter code: a memo is reused only when every input has the
// same bits as last time, so -0 and +0 or two NaNs of different payload count as different.
namespace tavo::engine::memo
{
inline uint32_t bitsOf (float v) noexcept
{
    uint32_t b;
    std::memcpy (&b, &v, sizeof b);
    return b;
}

inline uint64_t bitsOf (double v) noexcept
{
    uint64_t b;
    std::memcpy (&b, &v, sizeof b);
    return b;
}

// Bitwise equality of two key arrays without a library call in the sample loop.
template <size_t N>
bool sameBits (const std::array<uint32_t, N>& a, const std::array<uint32_t, N>& b) noexcept
{
    uint32_t difference = 0;
    for (size_t k = 0; k < N; ++k)
        difference |= a[k] ^ b[k];
    return difference == 0;
}
} // namespace tavo::engine::memo
