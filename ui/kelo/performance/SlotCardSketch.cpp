/*
 * Computes the small response drawing of a filter slot from formulas. sketchModelFor turns a
 * catalogue index into a SlotSketchModel; computeSlotSketch fills decibel levels from it, asking
 * familyMagnitude for a linear gain at each point of a catalogue filter; sketchLevelToY then
 * places a level in the plot. The functions keep no state, so a result depends on the arguments
 * and the catalogue alone.
 */
#include "ui/kelo/performance/SlotCardSketch.h"

#include "core/FilterModelCatalogue.h"

#include <algorithm>
#include <cmath>

namespace kelo::ui
{
namespace
{
constexpr double twoPi = 6.283185307179586;

// s is a variance, not a width: the value is 1 at x = 0, and with s = 0.13 it falls to 0.61 at x =
// 0.36.
double bell (double x, double s)
{
    return std::exp (-x * x / (2.0 * s));
}

double clamp01 (double x)
{
    return std::clamp (x, 0.0, 1.0);
}

// The motion-plane family draws a different shape per variant.
double motionPlaneMagnitude (int variant, double r, double q, double Q)
{
    const auto Lm = std::log2 (std::max (r, 0.0001));
    // P sets the slope of the low-pass and high-pass shapes below: about 6 dB times P per octave,
    // so 21.7 for 3.6 and 10.8 for 1.8.
    const auto P = (variant == 0 || variant == 2 || variant == 4 || variant == 6 || variant == 8) ? 3.6 : 1.8;

    switch (variant)
    {
        case 0: case 5: case 6:
            return (1.0 / std::sqrt (1.0 + std::pow (r, 2.0 * P))) * (1.0 + 1.15 * q * bell (Lm, 0.12));
        case 1: case 2:
            return (1.0 + q) * bell (Lm / std::max (1.45 / Q, 0.1), 1.0);
        case 3: case 4:
        {
            const auto a = std::pow (r, P);
            return (a / std::sqrt (1.0 + a * a)) * (1.0 + 0.7 * q * bell (Lm, 0.16));
        }
        case 7: case 8:
            return 1.0 - (0.55 + 0.4 * q) * bell (Lm / 0.2, 1.0);
        case 9:
            return (1.0 / std::sqrt (1.0 + std::pow (0.52 * r, 5.0))) * (1.0 - std::exp (-(18.0 * r) * (18.0 * r)));
        default:
            // Three peaks 0.92 octaves apart over a floor of 0.08, used for a variant outside 0 to
            // 9.
            return 0.08 + 0.9 * (bell (Lm + 0.92, 0.13) + bell (Lm, 0.13) + bell (Lm - 0.92, 0.13));
    }
}

double familyMagnitude (const SlotSketchModel& model, int point)
{
    // Points 0 to 47 span the plot with the corner at 46 % of the width, so r runs from 0.092 at
    // the left edge through 1 to 16.4 at the right.
    const auto t = std::min (point / 47.0, 1.0);
    const auto u = t - 0.46;
    const auto r = std::pow (10.0, 2.25 * u);   // frequency relative to the corner, 2.25 decades across
    const auto L = std::log2 (r);
    // A resonance scale of 1 gives q = 0.64 and Q = 5.82; a scale of 0 still leaves q at 0.22.
    const auto q = clamp01 (0.22 + 0.42 * model.resonanceScale);
    const auto Q = 0.7 + 8.0 * q;
    const auto v = model.variant;

    switch (model.family)
    {
        case FilterFamily::lowPass:
        {
            // Odd variants fall at about 24 dB per octave, even ones at 12. With q = 0.64 the
            // corner is 0.707 * 1.608 = 1.14, or +1.1 dB.
            const auto a = std::pow (r, (v % 2 != 0) ? 4.0 : 2.0);
            return (1.0 / std::sqrt (1.0 + a * a)) * (1.0 + 0.95 * q * bell (L, std::max (0.14 + 0.23 * (1.0 - q), 0.01)));
        }
        case FilterFamily::highPass:
        {
            const auto a = std::pow (r, (v % 2 != 0) ? 4.0 : 2.0);
            return (a / std::sqrt (1.0 + a * a)) * (1.0 + 0.6 * q * bell (L, 0.22));
        }
        case FilterFamily::bandPass:
        {
            // The variant shifts the centre: 0.7 of the corner for variant 0, 1.3 for variant 3.
            const auto d = 1.0 + 0.2 * (v - 1.5);
            const auto x = std::log2 (std::max (r / d, 0.0001)) / std::max (1.6 / Q, 0.12);
            return (1.0 + 0.9 * q) * bell (x, 1.0);
        }
        case FilterFamily::notch:
            return 1.0 - (0.45 + 0.5 * q) * bell (L / (0.18 + 0.42 * (1.0 - q)), 1.0);
        case FilterFamily::comb:
        {
            const auto c = std::cos (twoPi * t * (4.0 + 1.7 * v));
            // The first form swings between 0.5 and 1.5; the second has sharp peaks of 1 / 0.35 =
            // 2.86 and shallow dips of 0.61.
            return v <= 1 ? std::sqrt (1.25 + c) : 1.0 / std::max (std::sqrt (1.4225 - 1.3 * c), 0.2);
        }
        case FilterFamily::phaser:
        {
            const auto c = std::cos (twoPi * t * (v == 0 ? 4.0 : 6.0));
            return std::clamp (1.0 - 0.55 * (0.5 + 0.5 * c), 0.15, 2.0);
        }
        case FilterFamily::formant:
        {
            const auto f = 0.03 * (v - 1.5);
            return 0.08 + 0.8 * (bell (t - f - 0.26, 0.0045) + bell (t - f - 0.5, 0.0045) + bell (t - f - 0.72, 0.0045));
        }
        case FilterFamily::peakShelf:
        {
            double e = 0.0;
            if (v == 0)
                e = 8.0 * bell (u, 0.026);
            else if (v <= 1)
                e = 8.0 * bell (u, 0.014);
            else if (v == 2)
                e = 6.0 / (std::pow (r, 1.6) + 1.0);
            else
                e = 6.0 / (std::pow (1.0 / std::max (r, 0.0001), 1.6) + 1.0);
            // e is in decibels, unlike the other families' values, so it is converted here: 8 dB
            // becomes 2.51.
            return std::pow (10.0, e / 20.0);
        }
        case FilterFamily::hybrid:
        {
            const auto x = clamp01 (0.22 + 0.42 * model.resonanceOffsetWeight);
            return (1.0 - x) / std::sqrt (1.0 + std::pow (r, 4.0)) + x * bell (std::log2 (std::max (0.75 * r, 0.0001)) / 0.34, 1.0);
        }
        case FilterFamily::motionPlane:
            return motionPlaneMagnitude (v, r, q, Q);
        default:
            return 1.0;
    }
}

// Indexed by the model's family number, so the order must follow the FilterFamily values.
constexpr const char* familyTags[] = { "LP", "HP", "BP", "NCH", "CMB", "PH", "FMT", "PK", "HYB", "CUS", "MP" };
} // namespace

SlotSketchModel sketchModelFor (int modelId)
{
    const auto& catalogue = getModelCatalogue();
    if (modelId < 0 || modelId >= (int) catalogue.size())
        return {};

    const auto& entry = catalogue[(size_t) modelId];
    return { true, (int) entry.family, (int) entry.variant, entry.gainDb, entry.resonanceScale, entry.resonanceOffsetWeight };
}

int computeSlotSketch (const SlotSketchModel& model, const std::array<float, 64>& customCurve, std::array<float, 64>& levels)
{
    if (! model.known)
    {
        for (int i = 0; i < 48; ++i)
            levels[(size_t) i] = (float) (2.0 * std::sin (twoPi * 0.8 * i / 47.0));
        return 48;
    }

    if (model.family == FilterFamily::customCurve)
    {
        // Maps 0 to 1 onto -12 to +12 dB, so 0.75 gives +6. The model's gain is not added.
        for (int k = 0; k < 64; ++k)
            levels[(size_t) k] = (float) ((clamp01 (customCurve[(size_t) k]) - 0.5) * 24.0);
        return 64;
    }

    const auto scaledGain = 0.7 * model.gainDb;
    const auto gain = scaledGain > -100.0 ? std::pow (10.0, scaledGain / 20.0) : 0.0;
    for (int i = 0; i < 48; ++i)
    {
        // The floor of 0.0006 keeps log10 away from zero and stops at about -64 dB, which
        // sketchLevelToY puts on the bottom edge anyway.
        const auto level = 20.0 * std::log10 (std::max (familyMagnitude (model, i) * gain, 0.0006));
        levels[(size_t) i] = (float) std::max (level, -100.0);
    }
    return 48;
}

const char* slotFamilyTag (const SlotSketchModel& model)
{
    if (! model.known || model.family < 0 || model.family >= (int) std::size (familyTags))
        return "FLT";
    return familyTags[model.family];
}

// Levels above +14 dB stay on the top edge. With plotTop 10 and plotHeight 88, 0 dB lands at 38,
// +20 dB at 10 and -40 dB at 98.
float sketchLevelToY (float levelDb, float plotTop, float plotHeight)
{
    if (levelDb < -30.0f)
        return plotTop + plotHeight;
    return plotTop + plotHeight * (14.0f - std::min (levelDb, 14.0f)) / 44.0f;
}
} // namespace kelo::ui
