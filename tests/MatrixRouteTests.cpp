/*
 * Checks the arithmetic of a single modulation route against values worked out by hand. Most tests
 * build a ModulationRouteState with routeStateOf and pass it with a source array to
 * modulationRouteContribution; the refresh test instead resolves one from a parameter table, and
 * the curve tests call applyModRouteCurve directly. Together the expectations fix the order of the
 * steps: the source is mapped to the curve's input, curved, given the polarity of the mode and
 * multiplied by the amount.
 */
#include "support/MatrixTestParameters.h"
#include "support/ModulationIndices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// A trigger source stores its amount as a magnitude capped at 1, as the resolver also drops a
// trigger's sign: source 31 with -0.6 is stored as 0.6. Other sources keep the amount as given.
ModulationRouteState routeStateOf (int source, int mode, float amount, int curve = 0, float curveParam = 0.5f)
{
    ModulationRouteState r;
    r.on = 1;
    r.source = source;
    r.destination = 4;
    r.mode = mode;
    r.amount = isTriggerSource (source) ? std::min (std::abs (amount), 1.0f) : amount;
    r.curve = curve;
    r.curveParam = curveParam;
    return r;
}

// Leaves the other sources at zero and passes no depth offset, so the result depends only on the
// route and the one value. r.source indexes the array directly and must be in range.
float contribution (const ModulationRouteState& r, float sourceValue, bool movementUnipolar = true)
{
    ModulationSourceArray sources {};
    sources[(size_t) r.source] = sourceValue;
    return modulationRouteContribution (r, sources, movementUnipolar, 0.0f);
}

using tavo::test::routemodes::add, tavo::test::routemodes::subtract, tavo::test::routemodes::bipolar;
} // namespace

TEST (MatrixRoute, ContributionTableOfModesPolaritiesAndTriggers)
{
    struct Case { const char* what; int source; int mode; float amount; float value; float expected; };
    // Add keeps the positive half of an LFO, 0.5 * 0.4 = 0.2, and Subtract the negative half.
    // Bipolar spreads an envelope first: 0.25 becomes 2 * 0.25 - 1 = -0.5. A trigger is not
    // spread, so at rest it gives 0 and not -0.6. Add and Subtract use the magnitude of the
    // amount; Bipolar keeps its sign.
    const std::vector<Case> cases {
        { "LFO +0.5 Add",         1, add,      0.4f,  0.5f,  0.2f },
        { "LFO -0.5 Add",         1, add,      0.4f, -0.5f,  0.0f },
        { "LFO +0.5 Subtract",    1, subtract, 0.4f,  0.5f,  0.0f },
        { "LFO -0.5 Subtract",    1, subtract, 0.4f, -0.5f, -0.2f },
        { "LFO +0.5 Bipolar",     1, bipolar,  0.4f,  0.5f,  0.2f },
        { "LFO -0.5 Bipolar",     1, bipolar,  0.4f, -0.5f, -0.2f },
        { "ENV 0.25 Bipolar",     4, bipolar,  1.0f,  0.25f, -0.5f },
        { "Trigger Add, -0.6",   31, add,     -0.6f,  1.0f,  0.6f },
        { "Trigger Add half",    33, add,     -0.6f,  0.5f,  0.3f },
        { "Trigger Bipolar",     38, bipolar, -0.6f,  1.0f,  0.6f },
        { "Trigger Bipolar 0",   38, bipolar, -0.6f,  0.0f,  0.0f },
        { "Add ignores sign",     4, add,     -0.5f,  1.0f,  0.5f },
        { "Subtract ignores sign",4, subtract,-0.5f,  1.0f, -0.5f },
        { "Bipolar negative",     4, bipolar, -0.5f,  1.0f, -0.5f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (contribution (routeStateOf (c.source, c.mode, c.amount), c.value), c.expected, 1.0e-6f) << c.what;
}

TEST (MatrixRoute, CurvesShapeTheirInputAsTabulated)
{
    struct Case { int curve; float p; float x; float expected; };
    // Curve 3 agrees with 3x² - 2x³: 0.25 gives 0.1875 - 0.03125 = 0.15625. Curve 4 folds around
    // the middle like |2x - 1|, so 0.25 gives 0.5. Curve 7 inverts, and the unknown curve 9 passes
    // its input through. In Quantize, ties round up: 0.5 * 15 = 7.5 becomes 8.
    const std::vector<Case> cases {
        { 0, 0.5f, 0.3f, 0.3f },  { 1, 0.5f, 0.5f, 0.25f }, { 2, 0.5f, 0.25f, 0.5f },
        { 3, 0.5f, 0.5f, 0.5f },  { 3, 0.5f, 0.25f, 0.15625f }, { 4, 0.5f, 0.25f, 0.5f }, { 4, 0.5f, 1.0f, 1.0f },
        { 7, 0.5f, 0.3f, 0.7f },
        // Quantize: P = 0 gives one step, so 0 or 1; P = 1 gives fifteen steps.
        { 5, 0.0f, 0.49f, 0.0f }, { 5, 0.0f, 0.5f, 1.0f }, { 5, 0.0f, 0.9f, 1.0f },
        { 5, 1.0f, 0.5f, 8.0f / 15.0f }, { 5, 1.0f, 0.1f, 2.0f / 15.0f }, { 5, 1.0f, 1.0f, 1.0f },
        // Clamp: P = 1 gives 0.5 everywhere; P = 0 limits to 0.2 … 0.8.
        { 6, 1.0f, 0.0f, 0.5f }, { 6, 1.0f, 0.5f, 0.5f }, { 6, 1.0f, 1.0f, 0.5f },
        { 6, 0.0f, 0.1f, 0.2f }, { 6, 0.0f, 0.5f, 0.5f }, { 6, 0.0f, 0.95f, 0.8f },
        { 9, 0.5f, 0.3f, 0.3f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (applyModRouteCurve (c.curve, c.x, c.p), c.expected, 1.0e-6f) << "curve " << c.curve << " x " << c.x;
}

TEST (MatrixRoute, QuantizeWithFifteenStepsGivesSixteenLevels)
{
    std::vector<float> levels;
    // The input only rises, so comparing with the last stored level is enough to collapse repeats.
    // Fifteen steps have sixteen end points, 0/15 to 15/15.
    for (int i = 0; i <= 1000; ++i)
    {
        const float y = applyModRouteCurve (5, (float) i / 1000.0f, 1.0f);
        if (levels.empty() || std::abs (levels.back() - y) > 1.0e-6f)
            levels.push_back (y);
    }
    ASSERT_EQ (levels.size(), 16u);
    for (size_t i = 0; i < levels.size(); ++i)
        EXPECT_NEAR (levels[i], (float) i / 15.0f, 1.0e-6f);
}

TEST (MatrixRoute, ViaScalesByItsPolarityAndAZeroTimePitchTapHalves)
{
    // Source and amount are both 1, so each result below is the via factor alone. A bipolar via
    // scales by (v + 1) / 2, which turns 0 into 0.5 and -1 into 0; a unipolar via scales by its
    // own value.
    auto r = routeStateOf (4, add, 1.0f);
    ModulationSourceArray sources {};
    sources[4] = 1.0f;

    r.via = 12;   // BUS1, bipolar, at 0
    EXPECT_NEAR (modulationRouteContribution (r, sources, true, 0.0f), 0.5f, 1.0e-6f);
    r.via = 45;   // a time/pitch tap, always 0
    EXPECT_NEAR (modulationRouteContribution (r, sources, true, 0.0f), 0.5f, 1.0e-6f);
    sources[1] = -1.0f;
    r.via = 1;    // LFO1 at its minimum silences
    EXPECT_NEAR (modulationRouteContribution (r, sources, true, 0.0f), 0.0f, 1.0e-6f);
    sources[5] = 0.25f;
    r.via = 5;    // unipolar envelope
    EXPECT_NEAR (modulationRouteContribution (r, sources, true, 0.0f), 0.25f, 1.0e-6f);
}

TEST (MatrixRoute, ZeroTimePitchTapInBipolarGivesCurveDependentOffsets)
{
    // A tap at 0 enters the curve as 0.5, the middle of its range. Curve 0 leaves it there, and 2
    // * 0.5 - 1 = 0. Curve 1 gives 0.25, hence -0.5, and curve 4 gives 0, hence -1, each then
    // multiplied by 0.8.
    EXPECT_NEAR (contribution (routeStateOf (41, bipolar, 0.8f, 0), 0.0f), 0.0f, 1.0e-6f);
    EXPECT_NEAR (contribution (routeStateOf (41, bipolar, 0.8f, 1), 0.0f), -0.5f * 0.8f, 1.0e-6f);
    EXPECT_NEAR (contribution (routeStateOf (41, bipolar, 0.8f, 4), 0.0f), -1.0f * 0.8f, 1.0e-6f);
}

TEST (MatrixRoute, MovementPolarityFollowsItsSetting)
{
    // Read as unipolar, 0.5 is the midpoint and spreads to 0; read as bipolar, it is used
    // unchanged.
    EXPECT_NEAR (contribution (routeStateOf (58, bipolar, 1.0f), 0.5f, true), 0.0f, 1.0e-6f);
    EXPECT_NEAR (contribution (routeStateOf (58, bipolar, 1.0f), 0.5f, false), 0.5f, 1.0e-6f);
}

TEST (MatrixRoute, DepthOffsetMovesTheEffectiveAmountWithinItsLimits)
{
    ModulationSourceArray sources {};
    sources[4] = 1.0f;
    // The offset is added to the amount before the limits apply. In Add the sum stays within 0 to
    // 1, so 0.5 + 0.9 gives 1 and 0.5 - 0.9 gives 0; Bipolar lets 0.5 - 1 go negative.
    const auto addRoute = routeStateOf (4, add, 0.5f);
    EXPECT_NEAR (modulationRouteContribution (addRoute, sources, true, 0.25f), 0.75f, 1.0e-6f);
    EXPECT_NEAR (modulationRouteContribution (addRoute, sources, true, 0.9f), 1.0f, 1.0e-6f);
    EXPECT_NEAR (modulationRouteContribution (addRoute, sources, true, -0.9f), 0.0f, 1.0e-6f);
    const auto bipolarRoute = routeStateOf (4, bipolar, 0.5f);
    EXPECT_NEAR (modulationRouteContribution (bipolarRoute, sources, true, -1.0f), -0.5f, 1.0e-6f);
}

TEST (MatrixRoute, RefreshResolvesParametersRoundingClampingAndDefaults)
{
    MatrixTestParameters p;
    p.set (1, MatrixTestParameters::on, 1.0f);
    p.set (1, MatrixTestParameters::src, 3.5f);           // halves away from zero
    p.set (1, MatrixTestParameters::viaMovement, 1.0f);
    p.set (1, MatrixTestParameters::dst, 250.0f);
    p.set (1, MatrixTestParameters::amount, -0.7f);
    p.set (1, MatrixTestParameters::slew, -3.0f);
    p.set (1, MatrixTestParameters::min, 0.8f);
    p.set (1, MatrixTestParameters::max, 0.3f);
    // Route numbers in set start at 1, table indices at 0. The movement switch overrides the via
    // selector, the destination stops at 192, negative slew becomes 0 and reversed range ends are
    // swapped. Mode was not set here, so 2 is the default.
    auto r = resolveModulationRoute (p.tables.routeParameterValues[0]);
    EXPECT_EQ (r.on, 1);
    EXPECT_EQ (r.source, 4);
    EXPECT_EQ (r.via, 58);
    EXPECT_EQ (r.destination, 192);
    EXPECT_FLOAT_EQ (r.amount, -0.7f);
    EXPECT_EQ (r.mode, 2);
    EXPECT_FLOAT_EQ (r.slewMs, 0.0f);
    EXPECT_FLOAT_EQ (r.rangeLow, 0.3f);
    EXPECT_FLOAT_EQ (r.rangeHigh, 0.8f);

    p.set (1, MatrixTestParameters::src, 31.0f);          // a trigger drops the sign
    EXPECT_FLOAT_EQ (resolveModulationRoute (p.tables.routeParameterValues[0]).amount, 0.7f);
    p.set (1, MatrixTestParameters::srcMovement, 1.0f);
    EXPECT_EQ (resolveModulationRoute (p.tables.routeParameterValues[0]).source, 58);

    // Without an on-flag the route is on when source, destination and amount say so; without an
    // amount the depth stands in.
    p.removeRouteParameter (2, MatrixTestParameters::on);
    p.removeRouteParameter (2, MatrixTestParameters::amount);
    p.set (2, MatrixTestParameters::src, 1.0f);
    p.set (2, MatrixTestParameters::dst, 4.0f);
    EXPECT_EQ (resolveModulationRoute (p.tables.routeParameterValues[1]).on, 0);
    p.set (2, MatrixTestParameters::depth, 0.3f);
    const auto r2 = resolveModulationRoute (p.tables.routeParameterValues[1]);
    EXPECT_EQ (r2.on, 1);
    EXPECT_FLOAT_EQ (r2.amount, 0.3f);
}

TEST (MatrixRoute, ChangeDetectionToleratesOnlyTinyFloatDifferences)
{
    ModulationRouteState a = routeStateOf (1, add, 0.4f);
    auto b = a;
    // The tolerance for the amount lies between these two differences. The curve number has no
    // such slack: one step counts as a change.
    b.amount += 0.0000005f;
    EXPECT_TRUE (modulationRouteUnchanged (a, b));
    b.amount = a.amount + 0.00001f;
    EXPECT_FALSE (modulationRouteUnchanged (a, b));
    b = a;
    b.curve = 1;
    EXPECT_FALSE (modulationRouteUnchanged (a, b));
}
