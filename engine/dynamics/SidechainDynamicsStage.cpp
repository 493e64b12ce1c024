/*
 * Applies gain reduction to a stereo signal one sample at a time, steered by detector levels and a
 * tracked focus frequency. The parameters select a layout: one gain for everything, a two-way
 * split, ducked target bands, or a single band around the focus. Each computes a reduction in dB,
 * turns it into gains for the relevant part of the signal, and blends the result with the dry
 * input. prepare must run before processing, and beginBlock before each block whose largest
 * reductions are to be read. The low-pass states persist between samples, and recoverIfNonFinite
 * clears them if they become unusable.
 */
#include "engine/dynamics/SidechainDynamicsStage.h"

#include "engine/dynamics/GainComputer.h"
#include "engine/dynamics/SidechainLayout.h"
#include "engine/frame/ValueGuards.h"
#include "engine/frame/VexClones.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace
{
// Final ceiling for the reductions computed in process, applied after any auto duck is added.
constexpr float maximumReductionDb = 36.0f;

// How each response mode reshapes ratio, knee, range and mix.
struct ResponseShape
{
    float ratio, knee, range, mix;
};

// Multipliers for the user's settings, indexed by responseMode limited to 0 to 4. Row 1 turns
// ratio 4, knee 6 dB and range 12 dB into 4.72, 3.9 dB and 13.2 dB.
constexpr ResponseShape responseShapes[] = {
    { 1.0f,  1.0f,  1.0f,  1.0f  },   // "Clean"
    { 1.18f, 0.65f, 1.1f,  1.0f  },   // "Punch"
    { 0.86f, 1.45f, 0.88f, 0.96f },   // "Smooth"
    { 1.06f, 0.9f,  1.18f, 1.0f  },   // "Bounce"
    { 0.78f, 1.8f,  0.72f, 0.92f },   // "Glue"
};

// Non-finite input picks the lowest choice before the conversion to int, which would be undefined
// for it. Ties go to the even number, so 2.5 selects 2.
int roundedChoice (float value, int lowest, int highest) noexcept
{
    if (! std::isfinite (value))
        return lowest;
    return std::clamp ((int) std::nearbyint (value), lowest, highest);
}

using tavo::engine::unitClamped;
} // namespace

// The full value is settled first because a missing low or high value falls back to it; with all
// three missing the levels are zero.
SidechainDetectorValues SidechainDetectorValues::of (const float* fullValue, const float* lowValue,
                                                     const float* highValue) noexcept
{
    SidechainDetectorValues d;
    d.full = fullValue != nullptr ? unitClamped (*fullValue) : 0.0f;
    d.low = lowValue != nullptr ? unitClamped (*lowValue) : d.full;
    d.high = highValue != nullptr ? unitClamped (*highValue) : d.full;
    return d;
}

SidechainLayout sidechainLayoutOf (const SidechainDynamicsParameters& p) noexcept
{
    if (! SidechainDynamicsStage::isOn (p))
        return SidechainLayout::off;
    // The target mode outranks the mode: the split layout is reached only with target mode 0 and
    // mode 1.
    switch (roundedChoice (p.targetMode, 0, 2))
    {
        case 2:  return SidechainLayout::focus;
        case 1:  return SidechainLayout::targetBands;
        default: return roundedChoice (p.mode, 0, 1) >= 1 ? SidechainLayout::split : SidechainLayout::fullBand;
    }
}

void SidechainDynamicsStage::prepare (double renderRate) noexcept
{
    // The comparison also sends NaN to 44100, so later divisions by the rate are sound.
    rate = renderRate > 0.0 ? renderRate : 44100.0;
    const float sr = (float) rate;
    // At 48 kHz the limits are 22080, 23040 and 23020 Hz. The floor of 60 keeps the clamp from 30
    // Hz to focusTop valid at very low rates, and the 20 Hz gap below edgeTop leaves room for the
    // upper edge in duckBand.
    focusTop = std::max (0.46f * sr, 60.0f);
    edgeTop = std::max (0.48f * sr, 60.0f);
    edgeLowTop = edgeTop - 20.0f;
    // Corner coefficients depend on the rate, so none from the previous rate may remain.
    for (auto& c : corners)
        c.clear();
    reset();
}

void SidechainDynamicsStage::reset() noexcept
{
    s = {};
    beginBlock();
}

void SidechainDynamicsStage::beginBlock() noexcept
{
    // noteBlockValues only ever raises these, so without this call a past maximum would stay.
    reductionDb = lowBandDb = highBandDb = 0.0f;
}

float SidechainDynamicsStage::coefficientOf (float hz) const noexcept
{
    // Step size of a one-pole low-pass: 0 at 0 Hz, approaching 1 as the frequency rises. 1000 Hz
    // at 48 kHz gives about 0.123.
    return 1.0f - (float) std::exp (-(double) juce::MathConstants<float>::twoPi * (double) hz / rate);
}

float SidechainDynamicsStage::coefficientAt (int corner, float hz) noexcept
{
    return corners[(size_t) corner] (hz, [this] (float f) noexcept { return coefficientOf (f); });
}

// Uses the corner slots lowerCorner and lowerCorner + 1, so the indices passed in must leave room
// for a pair. The upper edge stays at least 10 Hz above the lower: a wanted 5 to 12 Hz becomes 20
// to 30 Hz.
SidechainDynamicsStage::DuckBand SidechainDynamicsStage::duckBand (int lowerCorner, float wantedLower, float wantedUpper,
                                                                   float reduction) noexcept
{
    const float e1 = wantedLower < 20.0f ? 20.0f : std::min (wantedLower, edgeLowTop);
    const float e2 = e1 + 10.0f > wantedUpper ? e1 + 10.0f : std::min (wantedUpper, edgeTop);
    return { coefficientAt (lowerCorner, e1), coefficientAt (lowerCorner + 1, e2), GainComputer::gainOfReduction (reduction) };
}

// Both low-passes advance even at a gain of 1, so they keep following the signal while nothing is
// reduced. With x = 1, a band part of 0.4 and a gain of 0.5, the result is 0.8.
float SidechainDynamicsStage::applyDuck (float x, float& lpLow, float& lpHigh, const DuckBand& band) noexcept
{
    lpLow += band.lowCoefficient * (x - lpLow);
    lpHigh += band.highCoefficient * (x - lpHigh);
    // The band between the edges is the difference of the two low-passes; only it is scaled.
    return x - (1.0f - band.gain) * (lpHigh - lpLow);
}

void SidechainDynamicsStage::followInput (StereoSample in) noexcept
{
    const float x[2] { in.left, in.right };
    for (int ch = 0; ch < 2; ++ch)
    {
        s.crossoverLowPass[(size_t) ch] = x[ch];
        // Equal low-pass states make the band between them zero, so the first ducked sample starts
        // from an almost unchanged signal.
        s.bandLowPassLow[(size_t) ch] = s.bandLowPassHigh[(size_t) ch] = x[ch];
        s.targetLowPassLow[(size_t) ch].fill (x[ch]);
        s.targetLowPassHigh[(size_t) ch].fill (x[ch]);
    }
}

void SidechainDynamicsStage::noteBlockValues (float reduction, float lowBand, float highBand) noexcept
{
    reductionDb = std::max (reductionDb, reduction);
    lowBandDb = std::max (lowBandDb, lowBand);
    highBandDb = std::max (highBandDb, highBand);
}

// Works out the layout on every call. A caller with unchanged parameters can do that once with
// sidechainLayoutOf and use the other overload, as long as layout and parameters belong together.
StereoSample SidechainDynamicsStage::process (StereoSample in, const SidechainDynamicsParameters& p,
                                              SidechainDetectorValues d, SidechainFocus focus) noexcept
{
    return process (in, p, sidechainLayoutOf (p), d, focus);
}

// Runs once per sample, a call each: the AVX copy spares the register copies.
TAVO_VEX_CLONES StereoSample SidechainDynamicsStage::process (StereoSample in, const SidechainDynamicsParameters& p,
                                                              SidechainLayout layout, SidechainDetectorValues d, SidechainFocus focus) noexcept
{
    if (layout == SidechainLayout::off)
    {
        // Switching on later starts every filter from the signal itself: no click.
        followInput (in);
        return in;
    }

    //==============================================================================
    // Settings of the sample.
    const auto& shape = responseShapes[roundedChoice (p.responseMode, 0, 4)];
    // Limited after scaling, so a softening mode cannot push the ratio below 1: 1.2 times 0.78
    // gives 0.936 and is raised to 1.
    const float ratio = std::clamp (p.ratio * shape.ratio, 1.0f, 20.0f);
    const float knee = std::clamp (p.kneeDb * shape.knee, 0.0f, 24.0f);
    const float range = std::clamp (p.rangeDb * shape.range, 0.0f, maximumReductionDb);
    // The scale can leave some dry signal at full mix: in mode 4 a mix of 1 becomes 0.92.
    const float mix = std::clamp (p.mix * shape.mix, 0.0f, 1.0f);
    const float strength = unitClamped (focus.strength);

    // Does not apply the range; each layout that calls it limits the result itself.
    auto compress = [&] (float value) noexcept
    {
        return GainComputer::reductionDb (GainComputer::levelDb (value), p.thresholdDb, ratio, knee);
    };

    const float x[2] { in.left, in.right };
    float wet[2] { x[0], x[1] };

    if (layout == SidechainLayout::focus)
    {
        // One band around the tracked focus.
        const float fc = std::clamp (focus.hz, 30.0f, focusTop);
        // Threshold, ratio, knee and range play no part in this layout. A level of 0.5 with 12 dB
        // depth and full strength reduces by 6 dB.
        const float reduction = std::clamp (d.full * p.autoDuckDepthDb * strength, 0.0f, maximumReductionDb);
        // The width is centre over Q, at least 40 Hz. A 1000 Hz focus with Q 2 gives 500 Hz, hence
        // edges at 750 and 1250 Hz.
        const float bw = std::max (fc / std::max (p.autoDuckQ, 0.5f), 40.0f);
        const auto band = duckBand (focusBand, std::max (fc - 0.5f * bw, 20.0f), std::min (fc + 0.5f * bw, focusTop), reduction);
        for (int ch = 0; ch < 2; ++ch)
            wet[ch] = applyDuck (x[ch], s.bandLowPassLow[(size_t) ch], s.bandLowPassHigh[(size_t) ch], band);
        noteBlockValues (reduction, reduction, reduction);
    }
    else if (layout == SidechainLayout::targetBands)
    {
        // The pump target bands, each by at most its own depth.
        const float level = std::clamp (1.45f * std::sqrt (d.full), 0.0f, 1.0f);
        const float gr = compress (level);
        // The factor comes after the range limit, so the result may pass the range by 15 %: a
        // computed 10 dB with a range of 8 gives 9.2 dB.
        const float reduction = gr < 0.0f ? 0.0f : std::min (1.15f * std::min (gr, range), maximumReductionDb);

        bool anyBand = false;
        float largestBand = 0.0f;
        for (size_t b = 0; b < 3; ++b)
        {
            const auto& bp = p.bands[b];
            // Written as a negation so that a NaN enable value also skips the band.
            if (! (bp.enable > 0.5f))
                continue;
            // Set even when the reduction is zero, since the fallback below is for the case of no
            // enabled band, not of no reduction.
            anyBand = true;
            const float bandReduction = std::min (bp.depthDb, reduction);
            const auto edges = TargetBandEdges::of (bp.lowHz, bp.highHz, bp.locationHz);
            // Each band owns two neighbouring corner slots, at offsets 0 and 1, 2 and 3, 4 and 5.
            // The bands run in series on wet, so where they overlap their reductions build up.
            const auto band = duckBand (targetBandFirst + 2 * (int) b, edges.low, edges.high, bandReduction);
            for (int ch = 0; ch < 2; ++ch)
                wet[ch] = applyDuck (wet[ch], s.targetLowPassLow[(size_t) ch][b], s.targetLowPassHigh[(size_t) ch][b], band);
            largestBand = std::max (largestBand, bandReduction);
        }

        if (anyBand)
        {
            noteBlockValues (reduction, largestBand, largestBand);
        }
        else
        {
            // With no band enabled, the region between the two band limits is ducked instead. The
            // lower edge is kept 10 Hz under the upper: limits of 200 and 150 Hz give 140 to 150
            // Hz.
            const float lower = std::min (p.highBandMinHz - 10.0f, p.lowBandMaxHz);
            const float upper = std::max (p.highBandMinHz, lower + 10.0f);
            const auto band = duckBand (bandLimits, lower, upper, reduction);
            for (int ch = 0; ch < 2; ++ch)
                wet[ch] = applyDuck (x[ch], s.bandLowPassLow[(size_t) ch], s.bandLowPassHigh[(size_t) ch], band);
            noteBlockValues (reduction, reduction, reduction);
        }
    }
    else if (layout == SidechainLayout::fullBand)
    {
        float gr = std::clamp (compress (d.full), 0.0f, range);
        // Auto duck is added after the range limit and may exceed it: 8 dB plus 0.5 * 12 dB gives
        // 14 dB.
        if (p.autoDuckEnable > 0.5f)
            gr = std::clamp (gr + d.full * p.autoDuckDepthDb * strength, 0.0f, maximumReductionDb);
        // One gain for both channels keeps the stereo balance.
        const float g = GainComputer::gainOfReduction (gr);
        wet[0] = g * x[0];
        wet[1] = g * x[1];
        noteBlockValues (gr, gr, gr);
    }
    else
    {
        // Crossover centre: half the sum of the band limits and the crossover control.
        const float xc = std::clamp (0.5f * (p.lowBandMaxHz + p.highBandMinHz) + 0.5f * p.crossoverHz, 40.0f, 2000.0f);
        const int slope = roundedChoice (p.slope, 0, 3);
        // The slope scales the one-pole coefficient by 1, 1.25, 1.5 or 1.75. The upper clamp keeps
        // it below 1, so the low-pass never overshoots its input.
        const float c = std::clamp ((1.0f + 0.25f * (float) slope) * coefficientAt (crossover, xc), 0.0001f, 0.9999f);
        const float overlap = std::clamp (p.overlapPct * 0.01f, 0.0f, 0.5f);
        // The blend reaches the mean of the two gains at the top of the overlap range, so 50 %
        // acts as one full-band gain and 0 % keeps the bands independent.
        const float blend = 2.0f * overlap;

        // The amount scales the already range-limited value: 10 dB with a range of 8 and an amount
        // of 0.5 gives 4 dB.
        float lowDb = p.lowAmount * std::clamp (compress (d.low), 0.0f, range);
        float highDb = p.highAmount * std::clamp (compress (d.high), 0.0f, range);

        if (p.autoDuckEnable > 0.5f)
        {
            // The band that holds the focus takes the whole auto duck, the other a share that
            // falls off with its distance from the centre.
            const float fA = std::max (focus.hz, 20.0f);
            const float bw = std::max (xc / std::max (p.autoDuckQ, 0.5f), 20.0f);
            // A bell curve over the distance from the centre. With xc = 240, Q = 1 and the focus
            // at 480 Hz, the high band takes the full depth and the low band about 0.61 of it; at
            // the centre both take all.
            const float e = std::exp (-0.5f * (fA - xc) * (fA - xc) / (bw * bw));
            const float depth = p.autoDuckDepthDb * strength * std::max (d.low, d.high);
            lowDb += depth * (fA <= xc ? 1.0f : e);
            highDb += depth * (fA >= xc ? 1.0f : e);
        }

        lowDb = std::clamp (lowDb, 0.0f, maximumReductionDb);
        highDb = std::clamp (highDb, 0.0f, maximumReductionDb);
        const float gL = GainComputer::gainOfReduction (lowDb);
        const float gH = GainComputer::gainOfReduction (highDb);
        // With gains 0.5 and 1 and an overlap of 25 %, the blend is 0.5 and the gains move to
        // 0.625 and 0.875.
        const float mean = 0.5f * (gL + gH);
        const float gLow = gL + blend * (mean - gL);
        const float gHigh = gH + blend * (mean - gH);

        for (int ch = 0; ch < 2; ++ch)
        {
            // The high part is the input minus the low part, so the two add up to the input and
            // equal gains act as one plain gain.
            float& lp = s.crossoverLowPass[(size_t) ch];
            lp += c * (x[ch] - lp);
            wet[ch] = lp * gLow + (x[ch] - lp) * gHigh;
        }
        // These are the reductions before the overlap blend and the mix, so the audible change may
        // be smaller.
        noteBlockValues (std::max (lowDb, highDb), lowDb, highDb);
    }

    return { x[0] * (1.0f - mix) + wet[0] * mix, x[1] * (1.0f - mix) + wet[1] * mix };
}

// A NaN in a recursive low-pass feeds itself and never decays, so one bad value anywhere clears
// all filter states. Returns true when it did; the block's reduction values are left alone.
bool SidechainDynamicsStage::recoverIfNonFinite() noexcept
{
    bool finite = true;
    auto check = [&finite] (const auto& values)
    {
        for (float v : values)
            finite = finite && std::isfinite (v);
    };
    check (s.crossoverLowPass);
    check (s.bandLowPassLow);
    check (s.bandLowPassHigh);
    for (size_t ch = 0; ch < 2; ++ch)
    {
        check (s.targetLowPassLow[ch]);
        check (s.targetLowPassHigh[ch]);
    }
    if (finite)
        return false;
    s = {};
    return true;
}
