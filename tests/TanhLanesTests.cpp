#include "support/FloatBitsHash.h"
#include "engine/frame/TanhLanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined (__SSE2__)
 #include <xmmintrin.h>

namespace
{
using tavo::test::bitsOf;
using tavo::test::floatOfBits;

// The libm's tanh of x: GCC would fold std::tanh of a constant to the correctly rounded value.
uint32_t libmTanhBits (float x)
{
    volatile float opaque = x;
    return bitsOf (std::tanh (opaque));
}

// Magnitudes where the libm's tanh or the expm1 it calls changes case, by their bits: the
// smallest denormal and normal, x (1 + x) up to 2^-55, expm1's argument 2|x| reaching 2^-25,
// ln2 / 2, 3 ln2 / 2 and 5 ln2 / 2 (k from 0 to -1 to -2 to -3), one (the switch from -2|x| to
// 2|x|), k reaching 23 and 57 at 2|x| = 22.5 ln2 and 56.5 ln2, 22 (1 from there), the largest float.
constexpr uint32_t caseEdges[] { 0x00000001, 0x00800000, 0x24000000, 0x32800000, 0x3e317218, 0x3f051592,
                                 0x3f5dce9e, 0x3f800000, 0x40f98872, 0x419ca6b9, 0x41b00000, 0x7f7fffff };

// Every 65,537th bit pattern, 512 patterns either side of each case edge of both signs, and the
// infinities and NaNs of both signs.
std::vector<uint32_t> sampledPatterns()
{
    std::vector<uint32_t> patterns;
    for (uint64_t b = 0; b < (uint64_t { 1 } << 32); b += 65537)
        patterns.push_back ((uint32_t) b);
    for (const uint32_t edge : caseEdges)
        for (uint32_t b = edge - std::min (edge, 512u); b <= std::min (edge + 512u, 0x7f7fffffu); ++b)
            for (const uint32_t sign : { 0u, 0x80000000u })
                patterns.push_back (b | sign);
    for (const uint32_t special : { 0x7f800000u, 0xff800000u, 0x7fc00000u, 0xffc00000u, 0x7f800001u, 0x7fc12345u })
        patterns.push_back (special);
    while (patterns.size() % 4 != 0)
        patterns.push_back (0);
    return patterns;
}
} // namespace

TEST (TanhLanes, GiveTheLibmTanhBitForBitInEveryCaseWithAndWithoutDenormalsFlushed)
{
    const auto patterns = sampledPatterns();
    const unsigned int savedState = _mm_getcsr();
    for (const unsigned int state : { savedState & ~0x8040u, savedState | 0x8040u })
    {
        _mm_setcsr (state);
        int differences = 0;
        for (size_t i = 0; i < patterns.size(); i += 4)
        {
            alignas (16) float in[4], out[4];
            for (size_t lane = 0; lane < 4; ++lane)
                in[lane] = floatOfBits (patterns[i + lane]);
            _mm_store_ps (out, tavo::engine::tanhLanes (_mm_load_ps (in)));
            for (size_t lane = 0; lane < 4; ++lane)
            {
                const uint32_t expected = libmTanhBits (in[lane]);
                if (bitsOf (out[lane]) != expected && ++differences <= 8)
                    ADD_FAILURE() << std::hex << "tanh of 0x" << patterns[i + lane] << ": 0x" << bitsOf (out[lane])
                                  << " instead of 0x" << expected << " (MXCSR 0x" << state << ")";
            }
        }
        EXPECT_EQ (differences, 0) << std::hex << "MXCSR 0x" << state;
    }
    _mm_setcsr (savedState);
}

TEST (TanhLanes, PairGivesEachSideItsOwnTanh)
{
    const struct Case { float left, right; } cases[] {
        { 0.3f, -2.5f }, { -0.0f, 30.0f }, { 1.0e-20f, -0.75f }, { INFINITY, 0.5f }, { -1.5f, NAN },
    };
    for (const auto& c : cases)
    {
        float left = c.left, right = c.right;
        tavo::engine::tanhPair (left, right);
        EXPECT_EQ (bitsOf (left), libmTanhBits (c.left)) << c.left;
        EXPECT_EQ (bitsOf (right), libmTanhBits (c.right)) << c.right;
    }
}
#endif
