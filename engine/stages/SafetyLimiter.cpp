#include "engine/stages/SafetyLimiter.h"

#include "engine/filters/MemoKeys.h"
#include "engine/frame/ValueGuards.h"

#include <algorithm>
#include <cmath>

namespace
{
using tavo::engine::clampOr;
using tavo::engine::memo::bitsOf;

constexpr float mutedCeilingDb = -59.9f;
constexpr float aimBelowCeiling = 0.998f;
constexpr float smallestReportedGain = 0.00001f;   // 100 dB

// Where a span of gains may grow: each step from the gain to the adaptive coefficient keeps
// order (a rounded product, quotient or difference of ordered values stays ordered, and so do
// log10f and expf over these ranges, which the tests check on every float in them), so two gains
// with one coefficient enclose only gains with that coefficient. The ranges keep expf's argument
// within [-0.25, -2^-22] and log10f's within [0.125, 1].
constexpr float spanGainFloor = 0.125f;
constexpr float spanLowestRate = 1024.0f, spanHighestRate = 8388608.0f;
constexpr float spanShortestReleaseMs = 5.0f, spanLongestReleaseMs = 400.0f;
constexpr float shortestProbe = 1.0f / 1048576.0f, longestProbe = 1.0f / 16.0f;
} // namespace

SafetyLimiterSettings SafetyLimiterSettings::clamped() const noexcept
{
    SafetyLimiterSettings s = *this;
    s.thresholdDb = clampOr (thresholdDb, -60.0f, 0.0f, 0.0f);
    s.ceilingDb = clampOr (ceilingDb, -60.0f, 0.0f, -1.0f);
    s.releaseMs = clampOr (releaseMs, 5.0f, 400.0f, 80.0f);
    return s;
}

float SafetyLimiterSettings::drive() const noexcept { return std::pow (10.0f, -thresholdDb / 20.0f); }

float SafetyLimiterSettings::ceiling() const noexcept
{
    return ceilingDb > mutedCeilingDb ? std::pow (10.0f, ceilingDb / 20.0f) : 0.0f;
}

int SafetyLimiter::lookAheadSamples (double rate) noexcept
{
    const float samples = (float) std::max (rate, 1.0) * 0.001f;
    return std::clamp ((int) std::nearbyint (samples), 1, ringCapacity - 1);
}

void SafetyLimiter::clearRings() noexcept
{
    ringLeft.fill (0.0f);
    ringRight.fill (0.0f);
    writeIndex = 0;
    previousLeft = previousRight = 0.0f;
}

void SafetyLimiter::reset() noexcept
{
    clearRings();
    ringLength = 0;
    active = false;
    gain = 1.0f;
    forgetSpan();
    startBlockReduction();
}

bool SafetyLimiter::recoverIfNonFinite() noexcept
{
    bool finite = std::isfinite (gain) && std::isfinite (previousLeft) && std::isfinite (previousRight);
    for (int i = 0; finite && i < ringLength; ++i)
        finite = std::isfinite (ringLeft[(size_t) i]) && std::isfinite (ringRight[(size_t) i]);

    if (finite)
        return false;

    const int keptLength = ringLength;
    clearRings();
    gain = 1.0f;
    ringLength = keptLength;
    return true;
}

bool SafetyLimiter::beginBlock (double renderRate, const SafetyLimiterSettings& settings) noexcept
{
    enabled = settings.enabled;
    drive = settings.drive();
    ceiling = settings.ceiling();
    releaseMs = settings.releaseMs;
    adaptive = settings.adaptiveRelease;
    rate = (float) std::max (renderRate, 1.0);

    const bool shouldBeActive = enabled && settings.ceilingDb > mutedCeilingDb;
    const int newLength = lookAheadSamples (renderRate);
    const bool lengthChanged = newLength != ringLength;

    if (lengthChanged)
    {
        ringLength = newLength;
        clearRings();
        active = shouldBeActive;
        gain = 1.0f;
    }
    else if (shouldBeActive != active)
    {
        // Switching on or off starts from unity; the ring keeps what was written meanwhile.
        active = shouldBeActive;
        gain = 1.0f;
    }

    // With no reduction the adaptive release takes 0.65 of the set time; the fixed one all of it.
    const float releaseSeconds = (adaptive ? std::max (releaseMs * 0.65f, 5.0f) : releaseMs) * 0.001f;
    releaseCoefficient = std::exp (-1.0f / (releaseSeconds * rate));

    // A span holds for as long as the release time and rate it was found at.
    if (bitsOf (releaseMs) != bitsOf (spanReleaseMs) || bitsOf (rate) != bitsOf (spanRate))
    {
        forgetSpan();
        spanReleaseMs = releaseMs;
        spanRate = rate;
    }
    spansWiden = rate >= spanLowestRate && rate <= spanHighestRate
              && releaseMs >= spanShortestReleaseMs && releaseMs <= spanLongestReleaseMs;

    startBlockReduction();
    return lengthChanged;
}

float SafetyLimiter::adaptiveCoefficientAt (float gainNow) const noexcept
{
    const float depthDb = std::max (20.0f * std::log10 (std::max (gainNow, smallestReportedGain)), -120.0f);
    const float depth = std::clamp (depthDb / -18.0f, 0.0f, 1.0f);
    const float releaseSeconds = std::max (releaseMs * (0.65f - 0.5f * depth), 5.0f) * 0.001f;
    return std::exp (-1.0f / (releaseSeconds * rate));
}

float SafetyLimiter::adaptiveReleaseCoefficient (float gainNow) noexcept
{
    // Reached with a gain outside the span.
    const float coefficient = adaptiveCoefficientAt (gainNow);
    const bool widens = spansWiden && gainNow >= spanGainFloor;
    if (widens && spanLow <= spanHigh && spanLow >= spanGainFloor && bitsOf (coefficient) == bitsOf (spanCoefficient))
    {
        spanLow = std::min (spanLow, gainNow);
        spanHigh = std::max (spanHigh, gainNow);
    }
    else
    {
        spanLow = spanHigh = gainNow;
        spanCoefficient = coefficient;
    }

    if (widens)
    {
        // The release will rise: one look ahead covers the gains up to it when it gives the same.
        const float ahead = std::min (spanHigh + probeStep, 1.0f);
        if (ahead > spanHigh && bitsOf (adaptiveCoefficientAt (ahead)) == bitsOf (coefficient))
        {
            spanHigh = ahead;
            probeStep = std::min (probeStep * 2.0f, longestProbe);
        }
        else
        {
            probeStep = std::max (probeStep * 0.5f, shortestProbe);
        }
    }
    return coefficient;
}

StereoSample SafetyLimiter::stepInactive (float inLeft, float inRight) noexcept
{
    const float xL = drive * inLeft;
    const float xR = drive * inRight;

    // Off, or on with the ceiling at the bottom: the ring keeps running so that switching on
    // later finds the recent past in it.
    ringLeft[(size_t) writeIndex] = xL;
    ringRight[(size_t) writeIndex] = xR;
    advanceWriteIndex();
    previousLeft = xL;
    previousRight = xR;

    if (enabled)
    {
        gain = 0.0f;
        mutedThisBlock = true;
        return {};
    }

    gain = 1.0f;
    return { inLeft, inRight };
}

inline StereoSample SafetyLimiter::stepActive (Running& s, float inLeft, float inRight) noexcept
{
    const float xL = drive * inLeft;
    const float xR = drive * inRight;

    // Estimate of the peak between this sample and the previous one.
    const float midLeft = (xL + s.previousLeft) * 0.5f;
    const float midRight = (xR + s.previousRight) * 0.5f;
    s.previousLeft = xL;
    s.previousRight = xR;

    const float peak = std::max ({ std::abs (xL), std::abs (xR), std::abs (midLeft), std::abs (midRight) });
    const float aim = aimBelowCeiling * ceiling;
    const float target = (peak > 0.0f && peak > aim) ? aim / peak : 1.0f;

    if (target < s.gain)
    {
        s.gain = target;
    }
    else
    {
        // A release climbs through thousands of gains while the adaptive coefficient steps only
        // now and then, and a settled one sits at one gain a step below unity.
        const bool inSpan = s.gain >= spanLow && s.gain <= spanHigh;
        const float r = ! (adaptive && s.gain < 1.0f) ? releaseCoefficient
                      : inSpan                        ? spanCoefficient
                                                      : adaptiveReleaseCoefficient (s.gain);
        s.gain = target + r * (s.gain - target);
    }

    const auto at = (size_t) s.writeIndex;
    const float delayedLeft = ringLeft[at];
    const float delayedRight = ringRight[at];
    ringLeft[at] = xL;
    ringRight[at] = xR;
    if (++s.writeIndex >= ringLength)
        s.writeIndex = 0;

    float outLeft = delayedLeft * s.gain;
    float outRight = delayedRight * s.gain;

    // What the release lets through is caught here, both channels by the same factor.
    float k = 1.0f;
    const float p = std::max (std::abs (outLeft), std::abs (outRight));
    if (p > ceiling && p > 0.0f)
    {
        k = ceiling / p;
        outLeft *= k;
        outRight *= k;
    }

    s.smallestBlockGain = std::min (s.smallestBlockGain, std::clamp (k * s.gain, smallestReportedGain, 1.0f));
    return { outLeft, outRight };
}

StereoSample SafetyLimiter::process (float inLeft, float inRight) noexcept
{
    if (! active)
        return stepInactive (inLeft, inRight);

    auto s = running();
    const auto out = stepActive (s, inLeft, inRight);
    keep (s);
    return out;
}

void SafetyLimiter::processRun (float* left, float* right, int numSamples) noexcept
{
    if (! active)
    {
        for (int k = 0; k < numSamples; ++k)
        {
            const auto out = stepInactive (left[k], right[k]);
            left[k] = out.left;
            right[k] = out.right;
        }
        return;
    }

    auto s = running();
    for (int k = 0; k < numSamples; ++k)
    {
        const auto out = stepActive (s, left[k], right[k]);
        left[k] = out.left;
        right[k] = out.right;
    }
    keep (s);
}

float SafetyLimiter::blockReductionDb() const noexcept
{
    const float reduction = smallestBlockGain < 1.0f ? -std::max (20.0f * std::log10 (smallestBlockGain), -120.0f) : 0.0f;
    return mutedThisBlock ? std::max (reduction, 120.0f) : reduction;
}
