/*
 * Turns an LFO phase into a modulation value by running one of a fixed set of waveform functions.
 * A caller first builds the input with makeLfoShapeInput, which derives the angle and the saw
 * value from the phase, then passes it with a shape index to evaluateLfoShape, which calls the
 * matching table row. The rows keep no state between calls, so the random pair, the running phase
 * and the custom table have to be kept by the caller. The small helpers in the unnamed namespace
 * hold the step, gate and curve arithmetic that several rows share.
 */
#include "engine/modulation/LfoShapes.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace
{
float clampBipolar (float x) noexcept { return std::clamp (x, -1.0f, 1.0f); }
// Maps 0 to -1, 0.5 to 0 and 1 to 1; anything that overshoots 0 to 1, as a sum of two pulses can,
// is cut at the ends.
float bipolarFromUnit (float x) noexcept { return clampBipolar (2.0f * x - 1.0f); }

float stepped (float p, int n) noexcept
{
    // The clamp keeps a phase of exactly 1 on the last step instead of opening an extra one.
    const int k = std::clamp ((int) std::floor ((float) n * p), 0, n - 1);
    // Dividing by n - 1 puts the last step exactly on 1, so n has to be at least 2. With n = 4 and
    // p = 0.3, k is 1 and the result is 2/3 - 1, about -0.33.
    return 2.0f * (float) k / (float) (n - 1) - 1.0f;
}

int eighth (float p) noexcept { return std::clamp ((int) std::floor (8.0f * p), 0, 7); }

float gate (float p, int n) noexcept
{
    const int k = std::min ((int) std::floor ((float) n * p), n - 1);
    // Even slots are high and odd ones low, so n slots make n / 2 pulses per cycle. With n = 8, p
    // = 0.3 falls in slot 2 and gives 1.
    return (k % 2 == 0) ? 1.0f : -1.0f;
}

// Base-10 logarithm of 1 to 10, so it runs from exactly 0 at p = 0 to 1 at p = 1 and rises fastest
// at the start: p = 0.5 already gives about 0.74.
float logUp (float p) noexcept { return std::log (1.0f + 9.0f * p) / std::log (10.0f); }

// Needed beside the clamps because std::clamp lets a NaN through unchanged; the rows that ask this
// return 0 instead.
bool finite (float p) noexcept { return std::isfinite (p); }

// One level per eighth of the cycle, picked with eighth(): p = 0.4 selects entry 3, 0.95. There is
// no glide between levels.
constexpr float swingSteps[8] { -0.75f, 0.15f, -0.35f, 0.95f, -0.6f, 0.45f, -0.05f, 0.72f };

using In = LfoShapeInput;
} // namespace

// A row's position is its shape index, so inserting or reordering rows changes what a given index
// plays, and "Custom" has to stay at lfoCustomShapeIndex. The lambdas must capture nothing, or
// they would not convert to the plain function pointer in the row.
const std::array<LfoShapeRow, numLfoShapes> lfoShapeTable { {
    { "Sine",              [] (const In& x) noexcept { return std::sin (x.u); } },
    { "Triangle",          [] (const In& x) noexcept { return 2.0f * std::abs (2.0f * (x.p - std::floor (x.p + 0.5f))) - 1.0f; } },
    { "Saw Up",            [] (const In& x) noexcept { return x.s; } },
    { "Saw Down",          [] (const In& x) noexcept { return -x.s; } },
    { "Square",            [] (const In& x) noexcept { return x.p < 0.5f ? 1.0f : -1.0f; } },
    { "Pulse 25%",         [] (const In& x) noexcept { return x.p < 0.25f ? 1.0f : -1.0f; } },
    { "Pulse 10%",         [] (const In& x) noexcept { return x.p < 0.1f ? 1.0f : -1.0f; } },
    { "Ramp",              [] (const In& x) noexcept { return bipolarFromUnit (x.p * x.p); } },
    { "Exp Up",            [] (const In& x) noexcept { return bipolarFromUnit (x.p * x.p * x.p); } },
    { "Exp Down",          [] (const In& x) noexcept { const float q = 1.0f - x.p; return bipolarFromUnit (1.0f - q * q * q); } },
    { "Log Up",            [] (const In& x) noexcept { return bipolarFromUnit (logUp (x.p)); } },
    { "Log Down",          [] (const In& x) noexcept { return bipolarFromUnit (1.0f - logUp (1.0f - x.p)); } },
    { "Sample Hold",       [] (const In& x) noexcept { return x.randomPrevious; } },
    { "Random Smooth",     [] (const In& x) noexcept { return x.randomPrevious + (x.randomNext - x.randomPrevious) * x.p; } },
    { "Step 4",            [] (const In& x) noexcept { return stepped (x.p, 4); } },
    { "Step 8",            [] (const In& x) noexcept { return stepped (x.p, 8); } },
    { "Step 16",           [] (const In& x) noexcept { return stepped (x.p, 16); } },
    { "Half Sine",         [] (const In& x) noexcept { return 2.0f * std::sin (juce::MathConstants<float>::pi * x.p) - 1.0f; } },
    { "Rectified",         [] (const In& x) noexcept { return 2.0f * std::abs (std::sin (x.u)) - 1.0f; } },
    { "Inverted Sine",     [] (const In& x) noexcept { return -std::sin (x.u); } },
    { "Trapezoid",         [] (const In& x) noexcept
        {
            // Rises over the first fifth, stays at 1, and falls over the last fifth: p = 0.1 and p
            // = 0.9 both give w = 0.5, which becomes 0 below.
            const float w = x.p < 0.2f ? x.p / 0.2f : (x.p < 0.8f ? 1.0f : (x.p - 0.8f) / -0.2f + 1.0f);
            return 2.0f * w - 1.0f;
        } },
    { "Bounce",            [] (const In& x) noexcept { return 1.0f - 2.0f * std::abs (x.s); } },
    { "Custom",            [] (const In& x) noexcept
        {
            if (x.customTable == nullptr)
                return 0.0f;
            // The 1025 points bound 1024 segments, so the whole part of f selects a segment and
            // the rest is the position inside it.
            const float f = 1024.0f * x.p;
            const int i = std::clamp ((int) f, 0, 1024);
            const float a = x.customTable[i];
            // Linear interpolation to the next point. The min keeps the second read at point 1024
            // or below when p = 1 makes i = 1024.
            return a + (x.customTable[std::min (i, 1023) + 1] - a) * (f - (float) i);
        } },
    { "Stair Up",          [] (const In& x) noexcept { return 2.0f * (float) eighth (x.p) / 7.0f - 1.0f; } },
    { "Stair Down",        [] (const In& x) noexcept { return 1.0f - 2.0f * (float) eighth (x.p) / 7.0f; } },
    { "Sine Fold",         [] (const In& x) noexcept { const float v = std::sin (x.u); return clampBipolar (1.85f * v * std::abs (v)); } },
    { "Jitter",            [] (const In& x) noexcept
        {
            // Both sines make a whole number of turns per cycle, 5 and 11, so the pattern joins up
            // where the phase wraps. The weights add up to 1.
            return clampBipolar (0.62f * std::sin (juce::MathConstants<float>::twoPi * (5.0f * x.p + 0.13f)) + 0.38f * std::sin (juce::MathConstants<float>::twoPi * (11.0f * x.p + 0.71f)));
        } },
    { "Chaos",             [] (const In& x) noexcept
        {
            // The sine follows the running phase, not p, so a start phase shifts only the
            // triangular part. It makes 3.7 turns per 2 pi, so it does not repeat with each cycle.
            return clampBipolar (0.58f * (1.0f - 2.0f * std::abs (x.s)) + 0.42f * std::sin (3.7f * (float) x.runningPhase));
        } },
    { "Wobble",            [] (const In& x) noexcept { return clampBipolar (0.72f * std::sin (x.u) + 0.28f * std::sin (3.0f * x.u + 0.65f)); } },
    { "Double Sine",       [] (const In& x) noexcept { return std::sin (2.0f * x.u); } },
    { "Triple Sine",       [] (const In& x) noexcept { return std::sin (3.0f * x.u); } },
    { "Sine Rise",         [] (const In& x) noexcept { return clampBipolar (0.55f * x.s + 0.45f * std::sin (x.u)); } },
    { "Sine Dip",          [] (const In& x) noexcept { return clampBipolar (1.65f * (1.0f - std::abs (x.s)) - 1.0f + 0.18f * std::sin (x.u)); } },
    { "Gate 8",            [] (const In& x) noexcept { return gate (x.p, 8); } },
    { "Gate 16",           [] (const In& x) noexcept { return gate (x.p, 16); } },
    { "Swing Step",        [] (const In& x) noexcept { return swingSteps[eighth (x.p)]; } },
    { "Euclid 5",          [] (const In& x) noexcept
        {
            const int k = std::clamp ((int) std::floor (16.0f * x.p), 0, 15);
            // Hits on a 16-step grid with gaps of 3, 3, 4, 3 and 3 steps, counting the wrap back
            // to step 0.
            return (k == 0 || k == 3 || k == 6 || k == 10 || k == 13) ? 1.0f : -1.0f;
        } },
    { "Euclid 7",          [] (const In& x) noexcept
        {
            const int k = (int) std::floor (16.0f * x.p);
            return (k == 0 || k == 2 || k == 5 || k == 7 || k == 9 || k == 12 || k == 14) ? 1.0f : -1.0f;
        } },
    { "Downbeat Pulse",    [] (const In& x) noexcept { return x.p < 0.125f ? 1.0f : -1.0f; } },
    { "Offbeat Pulse",     [] (const In& x) noexcept { return (x.p >= 0.45f && x.p <= 0.6f) ? 1.0f : -1.0f; } },
    { "Sidechain Pump",    [] (const In& x) noexcept { return bipolarFromUnit (1.0f - std::exp (-7.0f * x.p)); } },
    { "Pluck Decay",       [] (const In& x) noexcept { return bipolarFromUnit (std::exp (-7.0f * x.p)); } },
    { "Reverse Pluck",     [] (const In& x) noexcept { const float q = x.p * x.p; return bipolarFromUnit (q * q); } },
    { "Hold Drop",         [] (const In& x) noexcept { return x.p < 0.72f ? 1.0f : clampBipolar (1.0f - 2.0f * (x.p - 0.72f) / 0.28f); } },
    { "Riser",             [] (const In& x) noexcept { return bipolarFromUnit (logUp (x.p)); } },
    { "Fall",              [] (const In& x) noexcept { return clampBipolar (1.0f - 2.0f * logUp (x.p)); } },
    { "Heartbeat",         [] (const In& x) noexcept
        {
            // Two bell-shaped pulses centred on p = 0.12 and p = 0.28. The first peaks at about 1,
            // the second at 0.7, which the bipolar mapping turns into about 0.4.
            const float a = (x.p - 0.12f) / 0.035f;
            const float b = (x.p - 0.28f) / 0.045f;
            return bipolarFromUnit (std::exp (-(a * a)) + 0.7f * std::exp (-(b * b)));
        } },
    { "Flutter",           [] (const In& x) noexcept { return clampBipolar (0.35f * std::sin (x.u) + 0.65f * std::sin (12.0f * x.u + 0.4f)); } },
    { "Crescendo Steps",   [] (const In& x) noexcept { return 2.0f * (float) eighth (x.p) / 7.0f - 1.0f; } },
    { "Decrescendo Steps", [] (const In& x) noexcept { return 1.0f - 2.0f * (float) eighth (x.p) / 7.0f; } },
    { "Soft Square",       [] (const In& x) noexcept
        {
            // Dividing by tanh (3.25) brings the flattened sine's peaks back to exactly 1 and -1.
            return finite (x.p) ? clampBipolar (std::tanh (3.25f * std::sin (x.u)) / std::tanh (3.25f)) : 0.0f;
        } },
    { "Shark Fin",         [] (const In& x) noexcept
        {
            if (! finite (x.p))
                return 0.0f;
            // Both branches meet at 1 where p = 0.16; the value crosses 0 at p = 0.08 on the way
            // up and at p = 0.58 on the way down.
            return x.p < 0.16f ? clampBipolar (2.0f * x.p / 0.16f - 1.0f) : clampBipolar (1.0f - 2.0f * (x.p - 0.16f) / 0.84f);
        } },
    { "Damped Bounce",     [] (const In& x) noexcept
        {
            // Five humps per cycle under a falling exponential: the hump near p = 0.1 reaches
            // about 0.51, the one near p = 0.9 only about -0.84.
            return finite (x.p) ? clampBipolar (2.0f * std::abs (std::sin (5.0f * juce::MathConstants<float>::pi * x.p)) * std::exp (-2.8f * x.p) - 1.0f) : 0.0f;
        } },
    { "Triplet Pulse",     [] (const In& x) noexcept
        {
            // Without this check a NaN phase would fail the comparison below and read -1 instead
            // of 0.
            if (! finite (x.p))
                return 0.0f;
            const float t = 3.0f * x.p;
            return (t - std::floor (t)) < 0.28f ? 1.0f : -1.0f;
        } },
} };

float evaluateLfoShape (int shapeIndex, const LfoShapeInput& input) noexcept
{
    if (shapeIndex < 0 || shapeIndex >= numLfoShapes)
        shapeIndex = 0;
    // No clamp is applied to the result, so each row has to keep its own range. The random and
    // custom rows pass on what they are given and stay within -1 to 1 only if those values do.
    return lfoShapeTable[(size_t) shapeIndex].evaluate (input);
}

// Rows mix p, u and s freely, so the three must come from the same phase: 0.25 gives u of about
// 1.571 and s = -0.5. Only the pointer to the custom table is stored, so the table must outlive
// the input.
LfoShapeInput makeLfoShapeInput (float phaseFraction, double runningPhase, float randomPrevious, float randomNext,
                                 const float* customTable) noexcept
{
    LfoShapeInput in;
    in.p = phaseFraction;
    in.u = juce::MathConstants<float>::twoPi * phaseFraction;
    in.s = 2.0f * phaseFraction - 1.0f;
    in.runningPhase = runningPhase;
    in.randomPrevious = randomPrevious;
    in.randomNext = randomNext;
    in.customTable = customTable;
    return in;
}
