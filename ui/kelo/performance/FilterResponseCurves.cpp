/*
 * Measures morph corners on demand, caches the results and mixes them into one dry and one driven
 * curve. In update, the corner weights come first, then refreshCorner measures the positively
 * weighted corners whose cached inputs differ, and the cached curves are averaged point by point.
 * The frequencies vector is shared by the corners and has to match the requested point count
 * before a measurement starts. The static functions keep no state.
 */
#include "ui/kelo/performance/FilterResponseCurves.h"

#include "core/FilterModelCatalogue.h"
#include "ui/kelo/MorphSlotPalette.h"

#include <cmath>

namespace kelo::ui
{
namespace
{
// Exact equality, so the smallest control move leads to a new measurement. A control left out here
// could change without its cached curve being replaced.
bool sameControls (const FilterControls& a, const FilterControls& b)
{
    return juce::exactlyEqual (a.cutoffHz, b.cutoffHz) && juce::exactlyEqual (a.resonance, b.resonance) && juce::exactlyEqual (a.track, b.track)
           && juce::exactlyEqual (a.transform, b.transform) && juce::exactlyEqual (a.character, b.character);
}

// The pair of weights one axis gives its low and high corners.
std::pair<float, float> axisPair (int curve, float v)
{
    v = juce::jlimit (0.0f, 1.0f, v);
    // Here the squares add up to 1, not the weights: at v = 0.5 both are about 0.707 and sum to
    // 1.414, which is why update divides by the weight sum.
    if (curve == 1)
        return { std::cos (v * juce::MathConstants<float>::halfPi), std::sin (v * juce::MathConstants<float>::halfPi) };

    // Curve numbers below 2 that reach this line are linear. The S-curve at v = 0.25 gives 0.0625
    // × 2.5 = 0.156 for the high corner and 0.844 for the low one.
    const auto high = curve < 2 ? v : v * v * (3.0f - 2.0f * v);
    return { 1.0f - high, high };
}
} // namespace

FilterResponseCurves::FilterResponseCurves() = default;

std::array<float, FilterResponseCurves::numCorners> FilterResponseCurves::cornerWeights (int count, int curve, float x, float y, float z)
{
    const auto [ax, bx] = axisPair (curve, x);
    const auto [ay, by] = axisPair (curve, y);
    const auto [az, bz] = axisPair (curve, z);

    std::array<float, numCorners> w {};
    for (int k = 0; k < juce::jmin (count, numCorners); ++k)
    {
        // The bits of k choose the side: bit 0 for x, bit 1 for y, bit 2 for z. Four linear
        // corners at x = 0.25, y = 0.5 weigh 0.375, 0.125, 0.375 and 0.125.
        auto weight = (k & 1) ? bx : ax;
        if (count > 2)
            weight *= (k & 2) ? by : ay;
        if (count > 4)
            weight *= (k & 4) ? bz : az;
        w[(size_t) k] = weight;
    }
    return w;
}

juce::Colour FilterResponseCurves::blendColour (const std::array<float, numCorners>& w, int count)
{
    auto colour = juce::Colour (0xff9bdcf0);
    auto accumulated = 0.0f;
    if (count > 0 && juce::jlimit (0.0f, 1.0f, w[0]) > 0.0f)
    {
        colour = morphSlotColour (0);
        accumulated = juce::jlimit (0.0f, 1.0f, w[0]);
    }

    for (int k = 1; k < juce::jmin (count, numCorners); ++k)
    {
        const auto wk = juce::jlimit (0.0f, 1.0f, w[(size_t) k]);
        if (wk <= 0.0f)
            continue;
        // A running weighted mean: weights 0.5, 0.25, 0.25 move the colour 1/3 toward the second
        // corner, then 1/4 toward the third. The first positive weight sets the colour outright.
        colour = accumulated <= 0.0f ? morphSlotColour (k) : colour.interpolatedWith (morphSlotColour (k), wk / (accumulated + wk));
        accumulated += wk;
    }
    return colour;
}

float FilterResponseCurves::pointFrequency (int i, int n)
{
    return 20.0f * std::pow (1000.0f, (float) i / (float) juce::jmax (n - 1, 1));
}

float FilterResponseCurves::magnitudeToY (float magnitude, float top, float height)
{
    // The magnitude floor, about -66 dB, keeps zero out of the logarithm. Unity gain is 0 dB and
    // lands 15/57, about 26%, below the top.
    const auto level = juce::jmax (20.0f * std::log10 (juce::jmax (magnitude, 0.0005f)), -100.0f);
    return top + height * (level < -42.0f ? 1.0f : (15.0f - juce::jmin (level, 15.0f)) / 57.0f);
}

FilterResponseCurves::CornerCurve& FilterResponseCurves::cornerCurveFor (int corner, int points)
{
    // Counts other than 120 share the second entry, so switching between two of them measures
    // again through the size check in refreshCorner.
    return corners[(size_t) corner][points == 120 ? 0 : 1];
}

bool FilterResponseCurves::refreshCorner (CornerCurve& c, int model, const Inputs& in, const FilterModelState::CustomCurve& curve)
{
    const auto isCustom = juce::isPositiveAndBelow (model, (int) getModelCatalogue().size())
                          && getModelCatalogue()[(size_t) model].family == FilterFamily::customCurve;
    if (c.valid && c.model == model && sameControls (c.controls, in.controls) && juce::exactlyEqual (c.driveDb, in.driveDb)
        && c.driveType == in.driveType && juce::exactlyEqual (c.rate, in.sampleRate) && (int) c.dry.size() == in.pointCount
        && (! isCustom || c.curve == curve))
        return false;

    // Compared with the capped rate, so an input rate above the maximum does not prepare the
    // response again for each corner.
    if (! response.isPrepared() || ! juce::exactlyEqual (response.getSampleRate(), juce::jmin (in.sampleRate, FilterModelResponse::maximumRate)))
        response.prepare (in.sampleRate);

    c.dry.resize ((size_t) in.pointCount);
    c.driven.resize ((size_t) in.pointCount);
    const auto* descriptor = juce::isPositiveAndBelow (model, (int) getModelCatalogue().size()) ? &getModelCatalogue()[(size_t) model] : nullptr;
    response.measure (descriptor, in.controls, curve, in.driveDb, in.driveType, frequencies, c.dry, c.driven);
    ++measurements;

    c.valid = true;
    c.model = model;
    c.controls = in.controls;
    c.driveDb = in.driveDb;
    c.driveType = in.driveType;
    c.curve = curve;
    c.rate = in.sampleRate;
    return true;
}

bool FilterResponseCurves::update (const Inputs& in)
{
    if (getModelCatalogue().empty())
        return false;

    if ((int) frequencies.size() != in.pointCount)
    {
        frequencies.resize ((size_t) in.pointCount);
        for (int i = 0; i < in.pointCount; ++i)
            frequencies[(size_t) i] = pointFrequency (i, in.pointCount);
    }

    const auto newWeights = cornerWeights (in.cornerCount, in.morphCurve, in.x, in.y, in.z);
    auto changed = newWeights != weights || in.cornerCount != cornerCount || in.pointCount != pointCount;

    // The refreshCorner call stands left of the || so that it runs even when changed is already
    // true; swapped, later corners would be blended from stale or empty curves. Corners without
    // weight wait until a move gives them some.
    for (int k = 0; k < juce::jmin (in.cornerCount, numCorners); ++k)
        if (newWeights[(size_t) k] > 0.0f)
            changed = refreshCorner (cornerCurveFor (k, in.pointCount), in.models[(size_t) k], in, k >= 4 ? in.curveB : in.curveA) || changed;

    if (! changed)
        return false;

    weights = newWeights;
    cornerCount = in.cornerCount;
    pointCount = in.pointCount;
    driveDb = in.driveDb;
    blendedDry.assign ((size_t) pointCount, 0.0f);
    blendedDriven.assign ((size_t) pointCount, 0.0f);

    auto weightSum = 0.0f;
    for (int k = 0; k < juce::jmin (cornerCount, numCorners); ++k)
    {
        const auto w = weights[(size_t) k];
        if (w <= 0.0f)
            continue;
        const auto& c = cornerCurveFor (k, pointCount);
        for (int i = 0; i < pointCount; ++i)
        {
            blendedDry[(size_t) i] += w * c.dry[(size_t) i];
            blendedDriven[(size_t) i] += w * c.driven[(size_t) i];
        }
        weightSum += w;
    }

    if (weightSum > 0.0f)
        for (int i = 0; i < pointCount; ++i)
        {
            blendedDry[(size_t) i] /= weightSum;
            blendedDriven[(size_t) i] /= weightSum;
        }

    ++blends;
    return true;
}
} // namespace kelo::ui
