#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <cstdint>

// A parameter's conversion from 0..1 to its plain value, decided once for the parameter's range:
// a range made only of start, end, interval and a one-sided skew is converted here with the
// range's own float operations in the same order (so the bits are the parameter's), the output
// trim's curve calls its functions directly, and anything else (functions of its own, a symmetric
// skew) goes through the parameter. This spares the virtual range lookup, the function checks,
// the calls through std::function and the repeated clamps on every call.
struct PlainRangeConversion
{
    enum class Kind : std::uint8_t
    {
        straight,    // start + span * proportion
        skewed,      // the proportion raised to 1 / skew first
        parameter,   // through the parameter itself
        outputTrim   // the output trim's curve and snap, called directly
    };

    Kind kind = Kind::parameter;
    bool snaps = false;       // interval > 0
    bool collapsed = false;   // end <= start: every value lands on the start
    // The result never falls as the input rises: straight and snapped (the sum, the snap and the
    // clamp each keep the order of their input, being exact operations rounded to nearest, or a
    // floor), and JUCE's choices and integers. Two inputs with the same result then enclose inputs
    // of that result only.
    bool stepsInOrder = false;
    float start = 0.0f, end = 1.0f, span = 1.0f, interval = 0.0f, skew = 1.0f;

    // Reads the parameter's range; not for the sample loop (a virtual call per parameter).
    static PlainRangeConversion of (const juce::RangedAudioParameter&) noexcept;

    // The parameter's convertFrom0to1 (v), bit for bit. parameter is the one the conversion was
    // formed from; only the parameter kind calls it. Forced inline: the stages convert their moved
    // slots every sample, and a call costs about as much as the arithmetic.
    forcedinline float operator() (const juce::RangedAudioParameter& parameter, float v) const noexcept
    {
        if (kind == Kind::parameter)
            return parameter.convertFrom0to1 (v);

        // The parameter's clamp (NaN passes); the range's own clamp after it changes nothing.
        return fromUnit (parameter, v < 0.0f ? 0.0f : (1.0f < v ? 1.0f : v));
    }

    // The same for an input already in 0..1 (or NaN), as the destinations hand it over: the
    // clamp would give it back unchanged, so it is left out.
    forcedinline float fromUnit (const juce::RangedAudioParameter& parameter, float proportion) const noexcept
    {
        if (kind > Kind::skewed)
            return kind == Kind::parameter ? parameter.convertFrom0to1 (proportion) : outputTrimFromUnit (proportion);

        if (kind == Kind::skewed && proportion > 0.0f)
            proportion = std::exp (std::log (proportion) / skew);
        float x = start + span * proportion;

        // The snap to a legal value.
        if (snaps)
            x = start + interval * std::floor ((x - start) / interval + 0.5f);
        return (x <= start || collapsed) ? start : (x >= end ? end : x);
    }

    // The parameter's convertFrom0to1 for the output trim's range: its clamp, the range's clamp,
    // then the range's conversion and snap functions, without the calls through the range.
    static float outputTrimFromUnit (float v) noexcept;
};
