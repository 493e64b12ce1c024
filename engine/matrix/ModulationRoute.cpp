/*
 * Turns a route's raw parameter values into a bounded record, and that record into steps the audio
 * loop can run without looking at the settings again. resolveModulationRoute clamps or defaults
 * what it reads, which is what lets decodeModRoute narrow source, via and curve to bytes without
 * loss. modulationRouteUnchanged tells whether two records differ enough to matter, since rearm
 * cuts short a running ramp.
 */
#include "engine/matrix/ModulationRoute.h"

#include <algorithm>
#include <cmath>

namespace
{
// Each enumerator indexes a RouteParameterRow, so this order must match the order in which the row
// is filled.
enum RouteColumn : size_t
{
    onColumn, sourceColumn, sourceMovementColumn, viaColumn, viaMovementColumn, destinationColumn, amountColumn,
    depthColumn, modeColumn, slewColumn, curveColumn, curveParamColumn, minColumn, maxColumn, orderColumn
};

bool present (const RouteParameterRow& row, RouteColumn c) noexcept { return row[c] != nullptr; }

// A non-finite value counts as missing, so rounding never meets one.
bool readable (const RouteParameterRow& row, RouteColumn c) noexcept
{
    return present (row, c) && std::isfinite (row[c]->load (std::memory_order_relaxed));
}

float valueOr (const RouteParameterRow& row, RouteColumn c, float fallback) noexcept
{
    return readable (row, c) ? row[c]->load (std::memory_order_relaxed) : fallback;
}

int sourceOf (const RouteParameterRow& row, RouteColumn choice, RouteColumn movementFlag) noexcept
{
    // The flag wins over the choice, and as the choice stops at 57, source 58 is reached only
    // through the flag.
    if (valueOr (row, movementFlag, 0.0f) > 0.5f)
        return 58;
    return readable (row, choice) ? std::clamp (roundHalfAway (row[choice]->load (std::memory_order_relaxed)), 0, 57) : 0;
}

bool nearlyEqual (float a, float b) noexcept { return std::abs (a - b) <= 0.000001f; }

// Polarity of sources 0 to 57: LFOs, buses, the cutoff and resonance taps, the processors, pitch
// bend and the time/pitch taps are bipolar.
constexpr std::array<bool, 58> bipolarSources = [] {
    // False stays for 0, 4 to 11, 24 to 26 and 28 to 40, which takes in the trigger sources.
    std::array<bool, 58> b {};
    for (int s = 1; s <= 3; ++s) b[(size_t) s] = true;
    for (int s = 12; s <= 23; ++s) b[(size_t) s] = true;
    b[27] = true;
    for (int s = 41; s <= 57; ++s) b[(size_t) s] = true;
    return b;
}();
} // namespace

ModulationRouteState resolveModulationRoute (const RouteParameterRow& row) noexcept
{
    ModulationRouteState r;
    r.source = sourceOf (row, sourceColumn, sourceMovementColumn);
    r.via = sourceOf (row, viaColumn, viaMovementColumn);
    r.destination = readable (row, destinationColumn)
                        ? std::clamp (roundHalfAway (row[destinationColumn]->load (std::memory_order_relaxed)), 0, 192)
                        : 0;

    float raw = 0.0f;
    // Presence decides the column, not readability: a non-finite amount gives 0 and does not fall
    // back to the depth.
    if (present (row, amountColumn))
        raw = valueOr (row, amountColumn, 0.0f);
    else if (present (row, depthColumn))
        raw = valueOr (row, depthColumn, 0.0f);

    // Without an on parameter, a route counts as on once it has a source, a destination and a
    // non-negligible amount.
    if (present (row, onColumn))
        r.on = valueOr (row, onColumn, 0.0f) > 0.5f ? 1 : 0;
    else
        r.on = (r.source != 0 && r.destination != 0 && std::abs (raw) > 0.00001f) ? 1 : 0;

    r.mode = readable (row, modeColumn) ? std::clamp (roundHalfAway (row[modeColumn]->load (std::memory_order_relaxed)), 0, 2)
                                        : (int) ModRouteMode::bipolar;
    // A trigger route's sign is dropped: the mode alone gives its direction.
    r.amount = isTriggerSource (r.source) ? std::min (std::abs (raw), 1.0f) : std::clamp (raw, -1.0f, 1.0f);
    r.slewMs = std::max (valueOr (row, slewColumn, 0.0f), 0.0f);
    r.curve = readable (row, curveColumn) ? std::clamp (roundHalfAway (row[curveColumn]->load (std::memory_order_relaxed)), 0, 7)
                                          : (int) ModRouteCurve::linear;
    r.curveParam = std::clamp (valueOr (row, curveParamColumn, 0.5f), 0.0f, 1.0f);
    r.rangeLow = std::clamp (valueOr (row, minColumn, 0.0f), 0.0f, 1.0f);
    r.rangeHigh = std::clamp (valueOr (row, maxColumn, 1.0f), 0.0f, 1.0f);
    // Crossed limits are put in order: 0.8 and 0.3 become 0.3 to 0.8.
    if (r.rangeLow > r.rangeHigh)
        std::swap (r.rangeLow, r.rangeHigh);
    return r;
}

bool modulationRouteUnchanged (const ModulationRouteState& a, const ModulationRouteState& b) noexcept
{
    // The tolerance is absolute; above 16 ms neighbouring floats lie further apart than it, so
    // slew times there match only when identical.
    return a.on == b.on && a.source == b.source && a.via == b.via && a.destination == b.destination
        && a.mode == b.mode && a.curve == b.curve
        && nearlyEqual (a.amount, b.amount) && nearlyEqual (a.slewMs, b.slewMs) && nearlyEqual (a.curveParam, b.curveParam)
        && nearlyEqual (a.rangeLow, b.rangeLow) && nearlyEqual (a.rangeHigh, b.rangeHigh);
}

bool isBipolarSource (int source, bool movementIsUnipolar) noexcept
{
    // Must come first, as the table ends at 57.
    if (source == 58)
        return ! movementIsUnipolar;
    return source >= 0 && source < 58 && bipolarSources[(size_t) source];
}

ModRouteCurveConstants modRouteCurveConstants (float p) noexcept
{
    ModRouteCurveConstants k;
    // At least 1, so the quantize curve never divides by zero; p = 0.5 gives 7 + 1 = 8 steps, p =
    // 1 gives 15.
    k.steps = (float) (std::max (roundHalfAway (14.0f * p), 0) + 1);
    // At p = 1 floor and ceiling meet at 0.5, and the clamp curve becomes a constant.
    k.floor = 0.2f + 0.3f * p;
    k.ceiling = 1.0f - k.floor;
    return k;
}

DecodedModRoute decodeModRoute (const ModulationRouteState& r, bool movementIsUnipolar) noexcept
{
    using D = DecodedModRoute;
    D d;
    d.source = (std::uint8_t) r.source;
    d.via = (std::uint8_t) r.via;
    const bool bipolarMode = r.mode == (int) ModRouteMode::bipolar;
    // A bipolar source at -0.4 is read as 0.3 in bipolar mode, 0 in add and 0.4 in subtract.
    if (! isBipolarSource (r.source, movementIsUnipolar))
        d.input = D::Input::clamped;
    else if (bipolarMode)
        d.input = D::Input::centred;
    else
        d.input = r.mode == (int) ModRouteMode::add ? D::Input::clamped : D::Input::negated;

    // Triggers skip the centring in bipolar mode, since it would turn a resting 0 into -1 under
    // the linear curve.
    if (r.mode == (int) ModRouteMode::add)
        d.output = D::Output::same;
    else if (r.mode == (int) ModRouteMode::subtract)
        d.output = D::Output::negated;
    else
        d.output = isTriggerSource (r.source) ? D::Output::same : D::Output::centred;

    d.viaCentred = isBipolarSource (r.via, movementIsUnipolar);
    d.curve = (std::uint8_t) r.curve;
    d.curveConstants = modRouteCurveConstants (r.curveParam);
    d.amount = bipolarMode ? r.amount : std::abs (r.amount);
    // The floor stops a depth offset from reversing add or subtract: 0.3 with an offset of -0.5
    // gives 0, where bipolar gives -0.2.
    d.amountLow = bipolarMode ? -1.0f : 0.0f;
    return d;
}

void ModulationRouteSlew::rearm (float slewMs, double rate) noexcept
{
    // Rounded down: 1.5 ms at 44100 Hz is 66 samples, and less than one sample leaves no ramp.
    rampLength = juce::jmax (0, (int) std::floor (rate * ((double) std::max (slewMs, 0.0f) * 0.001)));
    rampLengthAsFloat = (float) rampLength;
    // The old step was worked out for the old length, so the ramp ends here instead of running on.
    settleAt (goal);
}
