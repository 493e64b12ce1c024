/*
 * Checks the scalar drive curves three ways: single points against hand-written values, the
 * composed curves against formulas restated here, and every curve in range for zero, bounds and
 * symmetry. A last test covers the mapping from a float clip choice to a curve number. The helpers
 * build on each other, with hybridDrive mixing tube and console, so changing either one also moves
 * the expected values for type 5.
 */
#include "engine/drive/DriveCurves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

TEST (DriveCurve, TableValues)
{
    // Type 0 at 0.5 follows 1.5x - 0.5x^3 = 0.75 - 0.0625 = 0.6875. Types 9 and -1 lie outside the
    // curves and must return the input unchanged.
    const struct Case { int type; float x; float expected; } cases[] {
        { 0, 0.5f, 0.6875f },
        { 0, 1.0f, 1.0f },
        { 0, -2.0f, -1.0f },
        { 1, 0.5f, std::tanh (0.6f) },
        { 2, 3.0f, 1.0f },
        { 2, -0.25f, -0.25f },
        { 6, 1.0f, 0.94f * 0.63661977f * std::atan (1.75f) },
        { 6, -1.0f, -0.94f * 0.63661977f * std::atan (1.45f) },
        { 7, -0.5f, 0.92f * std::tanh (-0.675f) },
        { 7, 1.0f, 1.0f },
        { 9, 0.3f, 0.3f },
        { -1, 0.3f, 0.3f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (applyDriveCurve (c.type, c.x), c.expected, 1.0e-6f) << "type " << c.type << " x " << c.x;
}

namespace
{
float clampUnit (float v) { return std::clamp (v, -1.0f, 1.0f); }

float tube (float x)
{
    const float z = 1.75f * x;
    const float t = std::tanh (z);
    // The squared term pushes both signs upward, which makes the curve asymmetric while still
    // passing zero.
    return clampUnit (std::tanh (z + 0.22f * t * t) - 0.06f * std::tanh (0.9f * z));
}

float console (float x)
{
    const float z = 1.55f * x;
    return clampUnit (0.72f * std::tanh (z / (1.0f + 0.35f * std::abs (z))) + 0.28f * std::tanh (1.15f * z));
}

float hybridDrive (float x) { return clampUnit (0.58f * tube (0.96f * x) + 0.42f * console (1.05f * x)); }

float transformer (float x)
{
    const float z = 1.85f * x;
    // For large x this tends to 1.08 * (0.78 / sqrt(2.3) + 0.22), about 0.79, so the clamp is
    // never reached.
    return clampUnit (1.08f * (0.78f * z / std::sqrt (1.0f + 2.3f * z * z) + 0.22f * std::tanh (1.05f * z)));
}
} // namespace

TEST (DriveCurve, ComposedCurvesFollowTheirFormulas)
{
    const struct { int type; float (*curve) (float); } rows[] { { 3, tube }, { 4, console }, { 5, hybridDrive }, { 8, transformer } };
    for (const auto& row : rows)
        for (const float x : { -3.0f, -0.7f, -0.1f, 0.05f, 0.3f, 0.9f, 2.5f })
            EXPECT_NEAR (applyDriveCurve (row.type, x), row.curve (x), 1.0e-6f) << "type " << row.type << " x " << x;
}

TEST (DriveCurve, EveryCurveIsBoundedOddOrAsymmetricAsDescribedAndPassesZero)
{
    const bool asymmetric[numDriveCurves] { false, false, false, true, false, true, true, true, false };
    for (int type = 0; type < numDriveCurves; ++type)
    {
        EXPECT_EQ (applyDriveCurve (type, 0.0f), 0.0f) << "type " << type;
        float largestAsymmetry = 0.0f;
        for (float x = -50.0f; x <= 50.0f; x += 0.01f)
        {
            const float y = applyDriveCurve (type, x);
            ASSERT_TRUE (std::isfinite (y));
            ASSERT_LE (std::abs (y), 1.0f) << "type " << type << " x " << x;
            // An odd curve gives y(x) + y(-x) = 0, so the largest sum measures asymmetry.
            largestAsymmetry = std::max (largestAsymmetry, std::abs (y + applyDriveCurve (type, -x)));
        }
        if (asymmetric[type])
            EXPECT_GT (largestAsymmetry, 0.01f) << "type " << type;
        else
            EXPECT_LT (largestAsymmetry, 1.0e-6f) << "type " << type;
    }
}

TEST (DriveCurve, ClipTypesMapToTheirCurves)
{
    // 3.6 must round to choice 4, since truncating to 3 would give curve 2. Out-of-range choices
    // take the nearest end, and NaN takes curve 0.
    const struct Case { float choice; int curve; } cases[] {
        { 0.0f, 0 }, { 1.0f, 2 }, { 2.0f, 7 }, { 3.0f, 2 }, { 4.0f, 5 }, { 3.6f, 5 }, { 9.0f, 5 }, { -3.0f, 0 }, { NAN, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (clipCurveForChoice (c.choice), c.curve) << c.choice;
}
