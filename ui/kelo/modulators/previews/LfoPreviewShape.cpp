/*
 * Computes the value of an LFO shape, from -1 to 1, at a phase within one cycle.
 * evaluateLfoPreviewShape limits its inputs and then picks a formula by shape number, with the
 * small helpers supplying steps, pulses, bumps and repeatable noise. The shape numbers are the
 * contract with the caller, so a formula can't move to another number without changing what is
 * drawn. Nothing is kept between calls except a sine table that is built once.
 */
#include "ui/kelo/modulators/previews/LfoPreviewShape.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kelo::ui
{
namespace
{
    constexpr float tau = 6.28318530717958647692f;
    constexpr float pi = 3.14159265358979323846f;
    constexpr int lastShape = 53;

    float clip (float x) noexcept { return std::clamp (x, -1.0f, 1.0f); }
    float frac (float x) noexcept { return x - std::floor (x); }

    // The step (0..n-1) the phase falls in.
    float stepOf (int n, float p) noexcept
    {
        // The upper limit matters at phase 1, where the floor alone would give n: with 8 steps,
        // phase 1 stays in step 7.
        return std::clamp (std::floor ((float) n * p), 0.0f, (float) (n - 1));
    }

    // A fixed pseudo-random value -1..1 of an integer argument: the same curve on every paint.
    float hashed (float x) noexcept
    {
        const auto s = std::sin (std::fma (12.9898f, x, 78.233f));
        return std::fma (2.0f, frac (s * 43758.547f), -1.0f);
    }

    float level (bool high) noexcept { return high ? 1.0f : -1.0f; }

    // Serves as the fallback when no table is passed. It is built on first use, and its last entry
    // repeats the start of the cycle so that interpolation has a right-hand neighbour.
    const std::array<float, 1025>& sineTable()
    {
        static const auto table = []
        {
            std::array<float, 1025> t {};
            for (size_t i = 0; i < t.size(); ++i)
                t[i] = 0.5f + 0.5f * std::sin (tau * (float) i / 1024.0f);
            return t;
        }();
        return table;
    }

    // One level for each of eight equal steps; shape 35 indexes it with stepOf (8, p), so the two
    // counts must agree.
    constexpr float swingSteps[] = { -0.75f, 0.15f, -0.35f, 0.95f, -0.6f, 0.45f, -0.05f, 0.72f };

    // Divides the cycle into sixteenths: phase 0.2 is in step 3. Phase 1 gives step 16, which is
    // in none of the lists used below and so reads as low.
    bool inSteps (float p, std::initializer_list<int> steps) noexcept
    {
        const auto s = (int) std::floor (16.0f * p);
        return std::find (steps.begin(), steps.end(), s) != steps.end();
    }

    // Peaks at 1 on the centre and falls to about 0.37 one width away.
    float gaussian (float p, float centre, float width) noexcept
    {
        const auto z = (p - centre) / width;
        return std::exp (-(z * z));
    }
} // namespace

// Rises quickly, then slowly, from 0 at 0 to 1 at 1; a third of the way along it is already at
// about 0.6.
float lfoLogCurve (float x) noexcept
{
    return std::log1p (9.0f * x) / std::log1p (9.0f);
}

// Shapes above the last one give a flat 0, negative ones the sine of shape 0. The table is read by
// shape 22 alone, must hold 1025 values from 0 to 1, and may be null.
float evaluateLfoPreviewShape (int shape, const float* table, float phase) noexcept
{
    const auto p = std::clamp (phase, 0.0f, 1.0f);
    if (shape > lastShape)
        return 0.0f;
    const auto k = std::max (shape, 0);
    // Turns phase 1 into 0, so the shapes that use f end the cycle on their starting value.
    const auto f = frac (p);
    const auto s = [p] (float cycles) { return std::sin (cycles * tau * p); };

    switch (k)
    {
        case 0: return s (1.0f);
        case 1: return 2.0f * std::abs (2.0f * (p - std::floor (p + 0.5f))) - 1.0f;
        case 2: return 2.0f * p - 1.0f;
        case 3: return 1.0f - 2.0f * p;
        case 4: return level (p < 0.5f);
        case 5: return level (p < 0.25f);
        case 6: return level (p < 0.1f);
        case 7: return clip (2.0f * p * p - 1.0f);
        case 8: return clip (2.0f * p * p * p - 1.0f);
        case 9: return clip (2.0f * (1.0f - (1.0f - p) * (1.0f - p) * (1.0f - p)) - 1.0f);
        case 10: case 44: return clip (2.0f * lfoLogCurve (p) - 1.0f);
        case 11: return clip (2.0f * (1.0f - lfoLogCurve (1.0f - p)) - 1.0f);
        // Sixteen held noise values. The offset makes this shape use the arguments 31 to 46, apart
        // from the 131 to 139 of shape 13.
        case 12: return hashed (stepOf (16, p) + 31.0f);
        case 13:
        {
            const auto j = stepOf (8, p);
            // Each segment ends on the value the next one starts with, so the line has no jumps
            // between steps.
            const auto a = hashed (j + 131.0f), b = hashed (j + 132.0f);
            return a + (b - a) * (8.0f * p - j);
        }
        // Dividing by one less than the step count lets the last step reach 1: the levels are -1,
        // -1/3, 1/3 and 1.
        case 14: return 2.0f * stepOf (4, p) / 3.0f - 1.0f;
        case 15: case 23: case 48: return 2.0f * stepOf (8, p) / 7.0f - 1.0f;
        case 16: return 2.0f * stepOf (16, p) / 15.0f - 1.0f;
        case 17: return 2.0f * std::sin (pi * p) - 1.0f;
        case 18: return 2.0f * std::abs (s (1.0f)) - 1.0f;
        case 19: return -s (1.0f);
        case 20:
        {
            const auto c = p < 0.2f ? p / 0.2f : (p < 0.8f ? 1.0f : 1.0f - (p - 0.8f) / 0.2f);
            return 2.0f * c - 1.0f;
        }
        case 21: return 2.0f * (1.0f - std::abs (2.0f * p - 1.0f)) - 1.0f;
        case 22:
        {
            const auto* t = table != nullptr ? table : sineTable().data();
            const auto i = (int) (1024.0f * p);
            const auto d = 1024.0f * p - (float) i;
            const auto a0 = 2.0f * t[i] - 1.0f;
            // The index limit keeps the neighbour inside the table. At phase 1, i is 1024 and d is
            // 0, so the result is exactly the last entry.
            const auto a1 = 2.0f * t[std::min (i, 1023) + 1] - 1.0f;
            return a0 + (a1 - a0) * d;
        }
        case 24: return 1.0f - 2.0f * stepOf (8, p) / 7.0f;
        // Multiplying by the absolute value squares the sine but keeps its sign; the gain then
        // flattens the peaks at the clip limits.
        case 25: return clip (1.85f * s (1.0f) * std::abs (s (1.0f)));
        // The two weights add up to 1, so the mix stays within -1 to 1 even where both parts peak
        // together.
        case 26: return clip (0.62f * std::sin (tau * (5.0f * p + 0.13f)) + 0.38f * std::sin (tau * (11.0f * p + 0.71f)));
        case 27: return clip (0.58f * (2.0f * (1.0f - std::abs (2.0f * p - 1.0f)) - 1.0f) + 0.42f * std::sin (3.7f * tau * p));
        case 28: return clip (0.72f * s (1.0f) + 0.28f * std::sin (3.0f * tau * p + 0.65f));
        case 29: return std::sin (2.0f * tau * p);
        case 30: return std::sin (3.0f * tau * p);
        case 31: return clip (0.55f * (2.0f * p - 1.0f) + 0.45f * s (1.0f));
        case 32: return clip (1.65f * (1.0f - std::abs (2.0f * p - 1.0f)) - 1.0f + 0.18f * s (1.0f));
        case 33: return level (((int) std::min (std::floor (8.0f * p), 7.0f)) % 2 == 0);
        case 34: return level (((int) std::min (std::floor (16.0f * p), 15.0f)) % 2 == 0);
        case 35: return swingSteps[(int) stepOf (8, p)];
        case 36: return level (inSteps (p, { 0, 3, 6, 10, 13 }));
        case 37: return level (inSteps (p, { 0, 2, 5, 7, 9, 12, 14 }));
        case 38: return level (p < 0.125f);
        case 39: return level (p >= 0.45f && p <= 0.6f);
        case 40: return clip (2.0f * (1.0f - std::exp (-7.0f * p)) - 1.0f);
        case 41: return clip (2.0f * std::exp (-7.0f * p) - 1.0f);
        case 42: return clip (2.0f * p * p * p * p - 1.0f);
        // Holds 1 up to 0.72, then falls in a straight line to -1, passing 0 at phase 0.86.
        case 43: return p < 0.72f ? 1.0f : clip (1.0f - 2.0f * (p - 0.72f) / 0.28f);
        case 45: return clip (1.0f - 2.0f * lfoLogCurve (p));
        // Two bumps on a floor of -1: the first reaches about 1, the second, at 0.7 of its height,
        // about 0.4.
        case 46: return clip (2.0f * (gaussian (p, 0.12f, 0.035f) + 0.7f * gaussian (p, 0.28f, 0.045f)) - 1.0f);
        case 47: return clip (0.35f * s (1.0f) + 0.65f * std::sin (12.0f * tau * p + 0.4f));
        case 49: return 2.0f * (1.0f - stepOf (8, p) / 7.0f) - 1.0f;
        // Dividing by the tanh of the gain brings the flattened peaks back to full height.
        case 50: return clip (std::tanh (3.25f * std::sin (tau * f)) / std::tanh (3.25f));
        case 51: return f < 0.16f ? clip (-1.0f + 2.0f * f / 0.16f) : clip (1.0f - 2.0f * (f - 0.16f) / 0.84f);
        // Five humps in a cycle, each lower than the one before because of the decay factor.
        case 52: return clip (2.0f * std::abs (std::sin (5.0f * pi * f)) * std::exp (-2.8f * f) - 1.0f);
        case 53: return level (frac (3.0f * f) < 0.28f);
        default: return 0.0f;
    }
}
} // namespace kelo::ui
