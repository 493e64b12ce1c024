#include "support/FloatBitsHash.h"
#include "engine/drive/DriveCurveLanes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#if defined (__SSE2__)
 #include <xmmintrin.h>

namespace
{
using tavo::test::bitsOf;
using tavo::test::floatOfBits;

// The scalar curve, out of the optimiser's sight so it is not folded for constant inputs.
uint32_t scalarCurveBits (int32_t type, float x)
{
    volatile float opaque = x;
    return bitsOf (applyDriveCurve (type, opaque));
}

// Inputs at each branch of the curves: zeros, denormals and tiny values, and for every factor a
// curve scales its input by before a tanh, a compare or a clamp, the inputs that put that scaled
// value near the points where tanh changes regime (2^-12, 1, about 7.8, 19.6 and 22) or at a
// clamp or soft-clip edge (1), a few steps either side; both signs; then large values, the
// infinities and NaNs.
std::vector<float> branchInputs()
{
    const float scales[] { 1.0f, 1.2f, 1.35f, 1.75f, 0.9f * 1.75f, 1.55f, 1.15f * 1.55f, 0.96f * 1.75f,
                           0.9f * 0.96f * 1.75f, 1.05f * 1.55f, 1.15f * 1.05f * 1.55f, 1.85f, 1.05f * 1.85f,
                           2.15f, 1.1f, 0.5f, 3.0f };
    const float points[] { 0x1.0p-12f, 0.25f, 0.5f, 1.0f, 2.0f, 7.8f, 19.6f, 22.0f, 40.0f };
    std::vector<float> inputs { 0.0f, 1.0e-45f, 1.0e-40f, 1.17549435e-38f, 1.0e-30f, 0x1.0p-56f, 0x1.0p-26f,
                                1.0e6f, 3.0e20f, std::numeric_limits<float>::max(),
                                std::numeric_limits<float>::infinity() };
    for (const float scale : scales)
        for (const float point : points)
        {
            float v = point / scale;
            for (int step = 0; step < 4; ++step)
                v = std::nextafter (v, 0.0f);
            for (int step = 0; step < 9; ++step, v = std::nextafter (v, INFINITY))
                inputs.push_back (v);
        }
    const size_t positives = inputs.size();
    for (size_t i = 0; i < positives; ++i)
        inputs.push_back (-inputs[i]);
    for (const uint32_t nan : { 0x7fc00000u, 0xffc00000u, 0x7fc12345u, 0xffd00001u })
        inputs.push_back (floatOfBits (nan));
    return inputs;
}

// Random bit patterns of every magnitude, and values spread evenly over the range audio reaches.
std::vector<float> sweepInputs()
{
    std::mt19937 random (33);
    std::uniform_real_distribution<float> even (-40.0f, 40.0f);
    std::vector<float> inputs;
    for (int i = 0; i < 100000; ++i)
    {
        inputs.push_back (floatOfBits ((uint32_t) random()));
        inputs.push_back (even (random));
    }
    return inputs;
}

// Each input through the lanes against the scalar curve, four values to a call and as a pair (two
// values in lanes 0 and 1, repeated in 2 and 3: the pair's result must be in both halves).
int countDifferences (int32_t type, const std::vector<float>& inputs)
{
    using namespace drive_curve_lanes;
    int differences = 0;
    const auto check = [&] (float x, float y, const char* width)
    {
        const uint32_t expected = scalarCurveBits (type, x);
        if (bitsOf (y) != expected && ++differences <= 6)
            ADD_FAILURE() << std::hex << "type " << std::dec << type << ", " << width << ", x 0x" << std::hex << bitsOf (x)
                          << " (" << x << "): 0x" << bitsOf (y) << " instead of 0x" << expected;
    };
    for (size_t i = 0; i < inputs.size(); i += 4)
    {
        alignas (16) float in[4], four[4];
        for (size_t lane = 0; lane < 4; ++lane)
            in[lane] = inputs[(i + lane) % inputs.size()];
        _mm_store_ps (four, curveLanes (type, _mm_load_ps (in)));
        for (size_t lane = 0; lane < 4; ++lane)
            check (in[lane], four[lane], "four lanes");

        for (size_t half : { 0u, 2u })
        {
            alignas (16) float pair[4];
            _mm_store_ps (pair, curvePairLanes (type, _mm_setr_ps (in[half], in[half + 1], in[half], in[half + 1])));
            for (size_t lane = 0; lane < 4; ++lane)
                check (in[half + lane % 2], pair[lane], "pair");
        }
    }
    return differences;
}
} // namespace

TEST (DriveCurveLanes, EachCurveGivesTheScalarCurveBitForBitWithAndWithoutDenormalsFlushed)
{
    const auto branches = branchInputs();
    const auto sweep = sweepInputs();
    const unsigned int savedState = _mm_getcsr();
    for (const unsigned int state : { savedState & ~0x8040u, savedState | 0x8040u })
    {
        _mm_setcsr (state);
        for (int32_t type = -1; type <= numDriveCurves; ++type)
        {
            EXPECT_EQ (countDifferences (type, branches), 0) << "type " << type << ", inputs at the branches, MXCSR 0x" << std::hex << state;
            EXPECT_EQ (countDifferences (type, sweep), 0) << "type " << type << ", the sweep, MXCSR 0x" << std::hex << state;
        }
    }
    _mm_setcsr (savedState);
}
#endif
