#include "engine/stages/SafetyLimiter.h"

#include "engine/filters/MemoKeys.h"
#include "engine/frame/ValueGuards.h"
#include "engine/frame/VexClones.h"

#include <algorithm>
#include <cmath>

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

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

// The gained pair: what the release lets through is caught here, both channels by the same
// factor, and the block's smallest gain takes the sample's.
inline StereoSample catchAtCeiling (float ceiling, float gain, float& smallestBlockGain, float outLeft, float outRight) noexcept
{
    float k = 1.0f;
    const float p = std::max (std::abs (outLeft), std::abs (outRight));
    if (p > ceiling && p > 0.0f)
    {
        k = ceiling / p;
        outLeft *= k;
        outRight *= k;
    }

    smallestBlockGain = std::min (smallestBlockGain, std::clamp (k * gain, smallestReportedGain, 1.0f));
    return { outLeft, outRight };
}

// The gain after a sample aiming at target: straight down to it, or released towards it. A release
// climbs through thousands of gains while the adaptive coefficient steps only now and then, and a
// settled one sits at one gain a step below unity: a gain within the span takes the span's
// coefficient, one outside it asks newCoefficient.
struct ReleaseState
{
    bool adaptive;
    float fixedCoefficient, spanLow, spanHigh, spanCoefficient;
};

template <typename NewCoefficient>
inline float followTarget (float gainNow, float target, const ReleaseState& release, NewCoefficient&& newCoefficient) noexcept
{
    if (target < gainNow)
        return target;

    const bool inSpan = gainNow >= release.spanLow && gainNow <= release.spanHigh;
    const float r = ! (release.adaptive && gainNow < 1.0f) ? release.fixedCoefficient
                  : inSpan                                 ? release.spanCoefficient
                                                           : newCoefficient (gainNow);
    return target + r * (gainNow - target);
}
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

    s.gain = followTarget (s.gain, target, { adaptive, releaseCoefficient, spanLow, spanHigh, spanCoefficient },
                           [this] (float g) noexcept { return adaptiveReleaseCoefficient (g); });

    const auto at = (size_t) s.writeIndex;
    const float delayedLeft = ringLeft[at];
    const float delayedRight = ringRight[at];
    ringLeft[at] = xL;
    ringRight[at] = xR;
    if (++s.writeIndex >= ringLength)
        s.writeIndex = 0;

    return catchAtCeiling (ceiling, s.gain, s.smallestBlockGain, delayedLeft * s.gain, delayedRight * s.gain);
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

TAVO_VEX_CLONES void SafetyLimiter::processRun (float* left, float* right, int numSamples) noexcept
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
    int k = 0;
   #if defined (__SSE2__)
    // Four driven input pairs and the midpoints between each and the sample before it: the lane
    // before, and the running one for the first lane.
    struct DrivenFour { __m128 xL, xR, midL, midR; };
    const auto driveFour = [this, &s] (const float* groupLeft, const float* groupRight) noexcept
    {
        const __m128 d = _mm_set1_ps (drive);
        const __m128 xL = _mm_mul_ps (d, _mm_loadu_ps (groupLeft));
        const __m128 xR = _mm_mul_ps (d, _mm_loadu_ps (groupRight));
        const __m128 pL = _mm_move_ss (_mm_shuffle_ps (xL, xL, _MM_SHUFFLE (2, 1, 0, 0)), _mm_set_ss (s.previousLeft));
        const __m128 pR = _mm_move_ss (_mm_shuffle_ps (xR, xR, _MM_SHUFFLE (2, 1, 0, 0)), _mm_set_ss (s.previousRight));
        const __m128 half = _mm_set1_ps (0.5f);
        return DrivenFour { xL, xR, _mm_mul_ps (_mm_add_ps (xL, pL), half), _mm_mul_ps (_mm_add_ps (xR, pR), half) };
    };

    // Puts four samples into the look-ahead ring and takes out the four they replace: four distinct
    // places, each read before it is written, as one sample after another; a group that wraps goes
    // place by place.
    const auto exchangeRing = [this, &s] (__m128 xL, __m128 xR, const float (&x)[2][4], float (&delayed)[2][4]) noexcept
    {
        if (s.writeIndex + 4 <= ringLength)
        {
            float* const intoLeft = ringLeft.data() + s.writeIndex;
            float* const intoRight = ringRight.data() + s.writeIndex;
            _mm_store_ps (delayed[0], _mm_loadu_ps (intoLeft));
            _mm_store_ps (delayed[1], _mm_loadu_ps (intoRight));
            _mm_storeu_ps (intoLeft, xL);
            _mm_storeu_ps (intoRight, xR);
            s.writeIndex += 4;
            if (s.writeIndex >= ringLength)
                s.writeIndex = 0;
            return;
        }
        for (size_t lane = 0; lane < 4; ++lane)
        {
            const auto at = (size_t) s.writeIndex;
            delayed[0][lane] = ringLeft[at];
            delayed[1][lane] = ringRight[at];
            ringLeft[at] = x[0][lane];
            ringRight[at] = x[1][lane];
            if (++s.writeIndex >= ringLength)
                s.writeIndex = 0;
        }
    };

    // The block's smallest gain is the least of the reductions whatever their order (they lie in
    // [0.00001, 1], and a NaN passes by in either): the groups without a catch keep theirs lane by
    // lane here, joined at the end.
    const __m128 one = _mm_set1_ps (1.0f);
    __m128 smallestLanes = one;

    // The four delayed pairs at their gains, with the ceiling's catch where a pair passes it; each
    // lane's reduction joins the block's smallest gain.
    const auto finishFour = [this, &s, &smallestLanes, one] (float* groupLeft, float* groupRight, const float (&delayed)[2][4], __m128 g) noexcept
    {
        const __m128 magnitudeMask = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
        const __m128 outL = _mm_mul_ps (_mm_load_ps (delayed[0]), g);
        const __m128 outR = _mm_mul_ps (_mm_load_ps (delayed[1]), g);
        const __m128 c = _mm_set1_ps (ceiling);
        const __m128 within = _mm_and_ps (_mm_cmple_ps (_mm_and_ps (outL, magnitudeMask), c),
                                          _mm_cmple_ps (_mm_and_ps (outR, magnitudeMask), c));
        if (_mm_movemask_ps (within) == 0xf)
        {
            // No catch: each sample's factor is 1, so its reduction is its gain, clamped (max and
            // min with the bound first, as std::clamp and std::min take them: a NaN passes by).
            _mm_storeu_ps (groupLeft, outL);
            _mm_storeu_ps (groupRight, outR);
            const __m128 clamped = _mm_min_ps (one, _mm_max_ps (_mm_set1_ps (smallestReportedGain), g));
            smallestLanes = _mm_min_ps (clamped, smallestLanes);
            return;
        }

        alignas (16) float gains[4];
        _mm_store_ps (gains, g);
        alignas (16) float out[2][4];
        _mm_store_ps (out[0], outL);
        _mm_store_ps (out[1], outR);
        for (size_t lane = 0; lane < 4; ++lane)
        {
            const auto caught = catchAtCeiling (ceiling, gains[lane], s.smallestBlockGain, out[0][lane], out[1][lane]);
            groupLeft[lane] = caught.left;
            groupRight[lane] = caught.right;
        }
    };

    // Four samples from `first` whose inputs and midpoints all lie at or below the aim, each lane
    // with the arithmetic of stepActive for its sample: every target is 1, so each gain releases
    // towards 1 from the one before, all with the coefficient the first takes (unity stays unity; a
    // release climbs within the span). Returns false, having changed nothing, when a peak might reach
    // above the aim or one of the gains would take another coefficient or the target itself.
    const auto stepFourTowardsOne = [this, &s, &exchangeRing, &finishFour, one] (float* groupLeft, float* groupRight,
                                                                            const DrivenFour& d) noexcept
    {
        // An unordered comparison is false, so a NaN anywhere takes the sample-by-sample path.
        const __m128 magnitudeMask = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
        const __m128 aim = _mm_set1_ps (aimBelowCeiling * ceiling);
        const __m128 below = _mm_and_ps (_mm_and_ps (_mm_cmple_ps (_mm_and_ps (d.xL, magnitudeMask), aim),
                                                     _mm_cmple_ps (_mm_and_ps (d.xR, magnitudeMask), aim)),
                                         _mm_and_ps (_mm_cmple_ps (_mm_and_ps (d.midL, magnitudeMask), aim),
                                                     _mm_cmple_ps (_mm_and_ps (d.midR, magnitudeMask), aim)));
        if (_mm_movemask_ps (below) != 0xf)
            return false;

        // followTarget with a target of 1, one step after another.
        const bool fromSpan = adaptive && s.gain < 1.0f;
        const float r = fromSpan ? spanCoefficient : releaseCoefficient;
        const float g0 = s.gain;
        const float g1 = 1.0f + r * (g0 - 1.0f);
        const float g2 = 1.0f + r * (g1 - 1.0f);
        const float g3 = 1.0f + r * (g2 - 1.0f);
        const float g4 = 1.0f + r * (g3 - 1.0f);

        // Each step's starting gain must be at most 1 (else the target itself is taken), and below
        // 1 within the span for the span's coefficient, or not below 1 for the fixed one when the
        // release adapts.
        const __m128 from = _mm_setr_ps (g0, g1, g2, g3);
        const __m128 below1 = _mm_cmplt_ps (from, one);
        __m128 same = _mm_cmple_ps (from, one);
        if (fromSpan)
            same = _mm_and_ps (below1, _mm_and_ps (_mm_cmpge_ps (from, _mm_set1_ps (spanLow)), _mm_cmple_ps (from, _mm_set1_ps (spanHigh))));
        else if (adaptive)
            same = _mm_andnot_ps (below1, same);
        if (_mm_movemask_ps (same) != 0xf)
            return false;

        alignas (16) float x[2][4];
        _mm_store_ps (x[0], d.xL);
        _mm_store_ps (x[1], d.xR);
        s.previousLeft = x[0][3];
        s.previousRight = x[1][3];
        s.gain = g4;

        alignas (16) float delayed[2][4];
        exchangeRing (d.xL, d.xR, x, delayed);

        finishFour (groupLeft, groupRight, delayed, _mm_setr_ps (g1, g2, g3, g4));
        return true;
    };

    // Four samples from `first` at any gain, each with the arithmetic of stepActive: the inputs,
    // midpoints, peaks and targets of the four side by side, then the gain sample after sample
    // (each depends on the one before), then the ring and the gained pairs side by side again.
    // Returns false, having changed nothing, when a peak candidate is NaN (the order of the peak's
    // comparisons then decides it).
    const auto stepFour = [this, &s, &exchangeRing, &finishFour, one] (float* groupLeft, float* groupRight,
                                                                     const DrivenFour& d) noexcept
    {
        const __m128 magnitudeMask = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
        const auto [xL, xR, midL, midR] = d;
        const __m128 ordered = _mm_and_ps (_mm_cmpord_ps (xL, xR), _mm_cmpord_ps (midL, midR));
        if (_mm_movemask_ps (ordered) != 0xf)
            return false;

        // Of magnitudes that are no NaN the largest is one value whatever the order of comparing.
        const __m128 peak = _mm_max_ps (_mm_max_ps (_mm_and_ps (xL, magnitudeMask), _mm_and_ps (xR, magnitudeMask)),
                                        _mm_max_ps (_mm_and_ps (midL, magnitudeMask), _mm_and_ps (midR, magnitudeMask)));
        const __m128 aim = _mm_set1_ps (aimBelowCeiling * ceiling);
        const __m128 over = _mm_and_ps (_mm_cmpgt_ps (peak, _mm_setzero_ps()), _mm_cmpgt_ps (peak, aim));
        alignas (16) float targets[4];
        _mm_store_ps (targets, _mm_or_ps (_mm_and_ps (over, _mm_div_ps (aim, peak)), _mm_andnot_ps (over, one)));

        alignas (16) float x[2][4];
        _mm_store_ps (x[0], xL);
        _mm_store_ps (x[1], xR);
        s.previousLeft = x[0][3];
        s.previousRight = x[1][3];

        // Each gain follows the one before; the four go into one register as they come.
        const auto follow = [this, &s] (float target) noexcept
        {
            return s.gain = followTarget (s.gain, target, { adaptive, releaseCoefficient, spanLow, spanHigh, spanCoefficient },
                                          [this] (float gainNow) noexcept { return adaptiveReleaseCoefficient (gainNow); });
        };
        const float g0 = follow (targets[0]);
        const float g1 = follow (targets[1]);
        const float g2 = follow (targets[2]);
        const float g3 = follow (targets[3]);
        const __m128 gains = _mm_setr_ps (g0, g1, g2, g3);

        alignas (16) float delayed[2][4];
        exchangeRing (xL, xR, x, delayed);

        finishFour (groupLeft, groupRight, delayed, gains);
        return true;
    };

    // Four samples at a time, driven once: with every target 1 the shortest way, otherwise side by
    // side where they can be; a group with a NaN among its peak candidates goes one sample after
    // another.
    for (; k + 4 <= numSamples; k += 4)
    {
        const DrivenFour d = driveFour (left + k, right + k);
        if (stepFourTowardsOne (left + k, right + k, d) || stepFour (left + k, right + k, d))
            continue;
        for (int i = k; i < k + 4; ++i)
        {
            const auto out = stepActive (s, left[i], right[i]);
            left[i] = out.left;
            right[i] = out.right;
        }
    }
    alignas (16) float smallest[4];
    _mm_store_ps (smallest, smallestLanes);
    for (const float lane : smallest)
        s.smallestBlockGain = std::min (s.smallestBlockGain, lane);
   #endif
    for (; k < numSamples; ++k)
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
