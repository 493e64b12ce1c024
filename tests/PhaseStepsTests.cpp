/*
 * Checks that addPhaseSteps, given a start, a step and a count, ends on the same bits as a plain
 * loop of additions and calls the wrap just as often. Each case runs that loop first as the
 * reference, then the function with the same check and wrap, over three kinds of phase.
 */
#include "engine/modulation/PhaseSteps.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Bits are compared because NaN is unequal to itself and -0.0 equals 0.0, so == would fail on the
// one and miss the other.
uint64_t bitsOf (double v)
{
    uint64_t b;
    std::memcpy (&b, &v, sizeof b);
    return b;
}

constexpr double twoPi = 6.283185307179586476925286766559;

// The phase checks of the LFO, the sequencers' cycle and the movement loop: which phases need no
// wrap, and the wrap itself (each counted, as the LFO draws a random value on each).
struct PhaseKind
{
    double scale;
    bool (*inside) (double);
    double (*wrap) (double);
};

// The kinds differ at the edges: the first lets negatives and NaN pass as inside, the second wraps
// at exactly 0 and turns NaN into 0, the third accepts 0 and keeps NaN.
const std::array<PhaseKind, 3> kinds { {
    { twoPi, [] (double p) { return ! (p >= twoPi); }, [] (double p) { return p - twoPi; } },
    { 1.0, [] (double p) { return p > 0.0 && p < 1.0; },
      [] (double p) { p -= std::floor (p); return std::isfinite (p) ? p : 0.0; } },
    { 1.0, [] (double p) { return p >= 0.0 && p < 1.0; }, [] (double p) { return std::max (p - std::floor (p), 0.0); } },
} };
} // namespace

TEST (PhaseSteps, StepsTakenTogetherGiveThePhaseAndTheWrapsOfStepsTakenOneByOne)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::array<double, 9> steps { 1.0e-5, 0.013, 0.1, 0.3, 1.7, -0.02, 0.0, -0.0, nan };
    const std::array<int, 10> counts { 0, 1, 7, 8, 9, 15, 16, 17, 100, 1000 };
    for (const auto& kind : kinds)
        for (const double unitStep : steps)
            for (int landing = 0; landing < 10; ++landing)
                for (const int count : counts)
                {
                    // With scale 1, unit step 0.1 and landing 3 the first start is 0.65, so the
                    // fourth addition reaches 1.05 and is the first to wrap.
                    const double step = unitStep * kind.scale;
                    // Starts that put the first wrap on each place of a stretch of eight, and a few others.
                    const std::array<double, 4> starts { kind.scale - ((double) landing + 0.5) * std::abs (step),
                                                         0.5 * kind.scale, -0.0, landing == 0 ? nan : 0.0 };
                    for (const double start : starts)
                    {
                        int expectedWraps = 0;
                        double expected = start;
                        for (int n = 0; n < count; ++n)
                        {
                            // The check comes after the addition, so the start itself is not
                            // wrapped and a count of 0 returns it unchanged.
                            expected += step;
                            if (! kind.inside (expected))
                            {
                                expected = kind.wrap (expected);
                                ++expectedWraps;
                            }
                        }
                        int wraps = 0;
                        const double got = addPhaseSteps (start, step, count, kind.inside, [&] (double p)
                        {
                            ++wraps;
                            return kind.wrap (p);
                        });
                        ASSERT_EQ (bitsOf (got), bitsOf (expected)) << "start " << start << " step " << step << " count " << count;
                        ASSERT_EQ (wraps, expectedWraps) << "start " << start << " step " << step << " count " << count;
                    }
                }
}
