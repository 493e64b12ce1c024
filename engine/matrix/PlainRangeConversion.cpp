#include "engine/matrix/PlainRangeConversion.h"

#include "parameters/ParameterRules.h"

#include <typeinfo>

namespace
{
using Range = juce::NormalisableRange<float>;
using RangeFunction = Range::ValueRemapFunction Range::*;

// The range keeps its conversion functions private, and whether it has them decides whether its
// arithmetic may be done here. An explicit instantiation may name a private member (access is not
// checked there); it hands the member pointers to the friends below.
template <typename Tag, RangeFunction member>
struct RangeFunctionAccess
{
    friend RangeFunction rangeFunction (Tag) noexcept { return member; }
};

struct FromProportion { friend RangeFunction rangeFunction (FromProportion) noexcept; };
struct Snap { friend RangeFunction rangeFunction (Snap) noexcept; };

template struct RangeFunctionAccess<FromProportion, &Range::convertFrom0To1Function>;
template struct RangeFunctionAccess<Snap, &Range::snapToLegalValueFunction>;
} // namespace

PlainRangeConversion PlainRangeConversion::of (const juce::RangedAudioParameter& parameter) noexcept
{
    const auto& range = parameter.getNormalisableRange();
    PlainRangeConversion c;
    if (isOutputTrimCurve (range.*rangeFunction (FromProportion {}), range.*rangeFunction (Snap {})))
    {
        c.kind = Kind::outputTrim;
        return c;
    }
    if (range.symmetricSkew || range.*rangeFunction (FromProportion {}) || range.*rangeFunction (Snap {}))
    {
        // JUCE's choice and integer parameters scale, limit and round to the nearest whole number:
        // each step keeps the order of its input. Subclasses could take ranges of their own.
        const auto& type = typeid (parameter);
        c.stepsInOrder = type == typeid (juce::AudioParameterChoice) || type == typeid (juce::AudioParameterInt);
        return c;
    }

    c.kind = juce::exactlyEqual (range.skew, 1.0f) ? Kind::straight : Kind::skewed;
    c.start = range.start;
    c.end = range.end;
    c.span = range.end - range.start;
    c.interval = range.interval;
    c.skew = range.skew;
    c.snaps = range.interval > 0.0f;
    c.collapsed = range.end <= range.start;
    c.stepsInOrder = c.kind == Kind::straight && c.snaps;
    return c;
}

float PlainRangeConversion::outputTrimFromUnit (float v) noexcept
{
    const float clamped = juce::jlimit (0.0f, 1.0f, juce::jlimit (0.0f, 1.0f, v));
    return snapOutputTrim (outputTrimFromNormalised (clamped));
}
