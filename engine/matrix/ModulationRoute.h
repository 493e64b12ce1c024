#pragma once

#include "parameters/ParameterPointerTables.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>

// Route modes, numbered as the route mode choice list.
enum class ModRouteMode : int { add = 0, subtract = 1, bipolar = 2 };

// Route curves, numbered as the route curve choice list.
enum class ModRouteCurve : int { linear = 0, exp, log, sCurve, rectify, quantize, clamp, invert };

inline constexpr int numModulationSources = 59;   // "None" (0) to "Movement" (58)
using ModulationSourceArray = std::array<float, numModulationSources>;

// One route as resolved from its fifteen parameters for a block.
struct ModulationRouteState
{
    std::uint8_t on = 0;
    int source = 0;          // 0 to 58
    int via = 0;             // 0 to 58
    int destination = 0;     // 0 to 192
    float amount = 0.0f;     // -1 to 1; 0 to 1 for trigger sources
    int mode = (int) ModRouteMode::bipolar;
    int curve = (int) ModRouteCurve::linear;
    float curveParam = 0.5f;
    float slewMs = 0.0f;
    float rangeLow = 0.0f, rangeHigh = 1.0f;   // rangeLow ≤ rangeHigh

    bool hasRange() const noexcept { return rangeLow > 0.0f || rangeHigh < 1.0f; }
    bool takesPart() const noexcept { return on != 0 && source != 0 && destination != 0; }
};

using RouteParameterRow = std::array<ParameterPointerTables::RawValue, ParameterPointerTables::routeStems.size()>;

// Reads one route's parameters (any of them may be missing) into its record.
ModulationRouteState resolveModulationRoute (const RouteParameterRow&) noexcept;

// True when the two records describe the same route: the integer settings equal and the float
// settings within 0.000001, so a host that rewrites a value does not re-arm the route.
bool modulationRouteUnchanged (const ModulationRouteState& previous, const ModulationRouteState& next) noexcept;

// Sources 31 to 38.
constexpr bool isTriggerSource (int source) noexcept { return source >= 31 && source <= 38; }

// Whether a source delivers -1 to 1 rather than 0 to 1. The movement source (58) follows its own
// polarity setting.
bool isBipolarSource (int source, bool movementIsUnipolar) noexcept;

// What the Quantize and Clamp curves take from the curve parameter: the step count and the
// clamp's floor and ceiling. Formed once per route setting rather than once per sample.
struct ModRouteCurveConstants
{
    float steps = 1.0f;
    float floor = 0.2f, ceiling = 0.8f;
};

ModRouteCurveConstants modRouteCurveConstants (float curveParam) noexcept;

// The eight route curves on 0..1 with the parameter's constants; the result is clamped to 0..1.
inline float shapeModRouteCurve (int curve, float x, const ModRouteCurveConstants& k) noexcept
{
    float y = x;
    switch (curve)
    {
        case (int) ModRouteCurve::linear:   y = x; break;
        case (int) ModRouteCurve::exp:      y = x * x; break;
        case (int) ModRouteCurve::log:      y = std::sqrt (std::max (x, 0.0f)); break;
        case (int) ModRouteCurve::sCurve:   y = x * x * (3.0f - 2.0f * x); break;
        case (int) ModRouteCurve::rectify:  y = std::abs (2.0f * x - 1.0f); break;
        case (int) ModRouteCurve::quantize: y = std::round (x * k.steps) / k.steps; break;
        case (int) ModRouteCurve::clamp:    y = x < k.floor ? k.floor : std::min (x, k.ceiling); break;
        case (int) ModRouteCurve::invert:   y = 1.0f - x; break;
        default: break;
    }
    return std::clamp (y, 0.0f, 1.0f);
}

// The eight route curves on 0..1; the result is clamped to 0..1.
inline float applyModRouteCurve (int curve, float x, float curveParam) noexcept
{
    return shapeModRouteCurve (curve, x, modRouteCurveConstants (curveParam));
}

// A route's settings decoded into the steps of its contribution, so the steps run per sample
// and the decoding only when the settings change.
struct DecodedModRoute
{
    // How the source is read onto 0..1, and how the curve's output becomes the signed value.
    enum class Input : std::uint8_t { clamped, centred, negated };
    enum class Output : std::uint8_t { same, negated, centred };

    std::uint8_t source = 0, via = 0;   // via 0: none
    Input input = Input::clamped;
    Output output = Output::same;
    bool viaCentred = false;
    std::uint8_t curve = 0;
    ModRouteCurveConstants curveConstants;
    float amount = 0.0f, amountLow = 0.0f;   // the amount as the mode takes it (bipolar or magnitude) and its floor

    // The source's value read onto 0..1.
    static float readInput (Input input, float v) noexcept
    {
        switch (input)
        {
            case Input::clamped: return std::clamp (v, 0.0f, 1.0f);
            case Input::centred: return std::clamp ((v + 1.0f) * 0.5f, 0.0f, 1.0f);
            case Input::negated: return std::clamp (-v, 0.0f, 1.0f);   // Subtract passes the negative half as a magnitude
        }
        return 0.0f;
    }

    // The curve's output as the signed value.
    static float formOutput (Output output, float y) noexcept
    {
        switch (output)
        {
            case Output::same: return y;
            case Output::negated: return -y;
            case Output::centred: return 2.0f * y - 1.0f;
        }
        return y;
    }

    // The via's factor for its value w: 1 without a via.
    static float viaFactor (bool hasVia, bool centred, float w) noexcept
    {
        if (! hasVia)
            return 1.0f;
        return centred ? std::clamp ((w + 1.0f) * 0.5f, 0.0f, 1.0f) : std::clamp (w, 0.0f, 1.0f);
    }

    // The contribution before the slew: shaped source × via factor × effective amount, for the
    // source's value v, the via's value w and what earlier routes added to this route's amount in
    // the current sample.
    float contribution (float v, float w, float depthOffset) const noexcept
    {
        const float u = formOutput (output, shapeModRouteCurve (curve, readInput (input, v), curveConstants));
        const float g = viaFactor (via != 0, viaCentred, w);
        return u * g * std::clamp (amount + depthOffset, amountLow, 1.0f);
    }
};

DecodedModRoute decodeModRoute (const ModulationRouteState&, bool movementIsUnipolar) noexcept;

// The route's contribution before its slew, decoded on the spot.
inline float modulationRouteContribution (const ModulationRouteState& r, const ModulationSourceArray& sources,
                                          bool movementIsUnipolar, float depthOffset) noexcept
{
    const auto d = decodeModRoute (r, movementIsUnipolar);
    return d.contribution (sources[d.source], sources[d.via], depthOffset);
}

// The linear slew of a route's output (also the lag of a bus). Re-arming snaps any running ramp
// to its target, so it is done only when the route's settings change. The arithmetic is that of
// juce::SmoothedValue<float, Linear> step for step (the same tolerance for ignoring a target, the
// same step, countdown and final snap), so the values keep every bit; written out here so a
// settled route costs a comparison and the tolerance test stays cheap.
class ModulationRouteSlew
{
public:
    // Ramp length floor(rate × ms × 0.001) samples; current value = target, no ramp.
    void rearm (float slewMs, double rate) noexcept;

    // Current value and target 0, no ramp; the length is kept.
    void clear() noexcept { settleAt (0.0f); }

    // Ramp length 0 as well.
    void clearAll() noexcept
    {
        rampLength = 0;
        rampLengthAsFloat = 0.0f;
        settleAt (0.0f);
    }

    // A new target starts a ramp from the current value; then one step is taken.
    float process (float newTarget) noexcept
    {
        // A target equal to the one set is one the tolerance would ignore: the test is spared.
        if (! juce::exactlyEqual (newTarget, goal) && ! closeEnough (newTarget, goal))
        {
            if (rampLength > 1)
            {
                // setTarget then next, taken at once: the countdown starts at the full length
                // and the first step leaves one less, so the step is added.
                goal = newTarget;
                step = (goal - value) / rampLengthAsFloat;
                countdown = rampLength - 1;
                value += step;
                return value;
            }
            startRamp (newTarget);
        }
        return next();
    }

    // A target within the tolerance of the one set is ignored; without a ramp length the value
    // jumps to it.
    void setTarget (float newTarget) noexcept
    {
        if (! closeEnough (newTarget, goal))
            startRamp (newTarget);
    }

    float next() noexcept
    {
        if (countdown <= 0)
            return goal;
        --countdown;
        if (countdown > 0)
            value += step;
        else
            value = goal;
        return value;
    }

    // Settled at newTarget: process (newTarget) would hand back the target and change nothing.
    bool restsAt (float newTarget) const noexcept { return countdown <= 0 && juce::exactlyEqual (newTarget, goal); }

    float current() const noexcept { return value; }
    float target() const noexcept { return goal; }
    bool isRamping() const noexcept { return countdown > 0; }
    int length() const noexcept { return rampLength; }

    // Two targets the slew treats as one: equal finite values within the smallest normal float or
    // within one epsilon of the larger magnitude; non-finite values only when equal.
    static bool closeEnough (float a, float b) noexcept
    {
        const float ma = std::abs (a), mb = std::abs (b);
        // False for an infinity and for NaN.
        if (! (ma <= std::numeric_limits<float>::max() && mb <= std::numeric_limits<float>::max()))
            return juce::exactlyEqual (a, b);
        const float diff = std::abs (a - b);
        return diff <= std::numeric_limits<float>::min()
            || diff <= std::numeric_limits<float>::epsilon() * (ma < mb ? mb : ma);
    }

private:
    friend struct RouteSlewLanes;

    // A target beyond the tolerance; without a ramp length the value jumps to it.
    void startRamp (float newTarget) noexcept
    {
        if (rampLength <= 0)
        {
            settleAt (newTarget);
            return;
        }
        goal = newTarget;
        countdown = rampLength;
        step = (goal - value) / (float) countdown;
    }

    void settleAt (float v) noexcept
    {
        goal = value = v;
        countdown = 0;
    }

    float value = 0.0f, goal = 0.0f, step = 0.0f;
    int countdown = 0;
    int rampLength = 0;
    // The length as setTarget divides by it, converted once per re-arm.
    float rampLengthAsFloat = 0.0f;
};

// Nearest integer, halves away from zero.
inline int roundHalfAway (float v) noexcept { return (int) std::round (v); }
