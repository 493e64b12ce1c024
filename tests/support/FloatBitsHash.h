#pragma once

#include <cstdint>
#include <cstring>

namespace tavo::test
{
// The pinned hashes compare bits, not values: -0, NaN payloads and denormals all count.
constexpr std::uint64_t fnvOffsetBasis = 14695981039346656037ULL;

// One FNV-1a step over a float's four bytes, low byte first.
inline std::uint64_t mixFloatBits (std::uint64_t h, float v) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &v, sizeof bits);
    for (int k = 0; k < 4; ++k)
    {
        h ^= (bits >> (8 * k)) & 0xffu;
        h *= 1099511628211ULL;
    }
    return h;
}
} // namespace tavo::test
