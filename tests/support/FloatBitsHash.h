#pragma once

#include <cstdint>
#include <cstring>

namespace tavo::test
{
// The pinned hashes compare bits, not values: -0, NaN payloads and denormals all count.
constexpr std::uint64_t fnvOffsetBasis = 14695981039346656037ULL;

// A float's bits, and the float of given bits.
inline std::uint32_t bitsOf (float v) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &v, sizeof bits);
    return bits;
}

inline float floatOfBits (std::uint32_t bits) noexcept
{
    float v;
    std::memcpy (&v, &bits, sizeof v);
    return v;
}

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
