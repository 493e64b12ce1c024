/*
 * Computes macro outputs, sequence defaults and the output trim curve from their arguments alone,
 * with no stored state. The trim functions also become the conversion and snap callbacks of a
 * range, and isOutputTrimCurve later recognises that range by the types of its callbacks.
 */
#include "parameters/ParameterRules.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <utility>

float macroOutput (float position, float rangeMin, float rangeMax) noexcept
{
    const auto p = std::clamp (position, 0.0f, 1.0f);
    auto lo = std::clamp (rangeMin, 0.0f, 1.0f);
    auto hi = std::clamp (rangeMax, 0.0f, 1.0f);

    // After the exchange the position still rises from the lower bound: 0.25 with Min 0.8 and Max
    // 0.2 gives 0.2 + 0.25 * 0.6 = 0.35.
    if (lo > hi)
        std::swap (lo, hi);

    return lo + p * (hi - lo);
}

float stepSequencerStepDefault (int step) noexcept
{
    switch (step % 4)
    {
        case 1:  return 1.0f;
        case 3:  return 0.5f;
        default: return 0.0f;
    }
}

float automationPointDefault (int point) noexcept
{
    return static_cast<float> (point - 1) / 255.0f;
}

float outputTrimFromNormalised (float normalised) noexcept
{
    const auto x = std::clamp (normalised, 0.0f, 1.0f);
    // Both branches reach 0 dB at 0.5, so the curve has no jump: 0.25 gives -12 dB and 0.75 gives
    // +6 dB.
    return x <= 0.5f ? -24.0f + 48.0f * x
                     : 24.0f * (x - 0.5f);
}

float outputTrimToNormalised (float decibels) noexcept
{
    const auto y = std::clamp (decibels, -24.0f, 12.0f);
    return y <= 0.0f ? (y + 24.0f) / 48.0f
                     : 0.5f + y / 24.0f;
}

float snapOutputTrim (float decibels) noexcept
{
    // std::round takes halves away from zero.
    return std::round (decibels * 100.0f) / 100.0f;
}

namespace
{
// The functions ignore the start and end they are handed: the curve is fixed.
constexpr auto trimFromNormalised = [] (float, float, float v) { return outputTrimFromNormalised (v); };
constexpr auto trimToNormalised = [] (float, float, float v) { return outputTrimToNormalised (v); };
constexpr auto trimSnap = [] (float, float, float v) { return snapOutputTrim (v); };
} // namespace

juce::NormalisableRange<float> makeOutputTrimRange()
{
    return { -24.0f, 12.0f, trimFromNormalised, trimToNormalised, trimSnap };
}

bool isOutputTrimCurve (const juce::NormalisableRange<float>::ValueRemapFunction& fromNormalised,
                        const juce::NormalisableRange<float>::ValueRemapFunction& snap) noexcept
{
    // Each lambda has a type of its own, so the match holds only for a function wrapping these
    // very objects; an empty function reports void and fails.
    return fromNormalised.target_type() == typeid (trimFromNormalised) && snap.target_type() == typeid (trimSnap);
}
