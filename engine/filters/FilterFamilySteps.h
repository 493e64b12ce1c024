#pragma once

#if ! defined (TAVO_FILTER_MODEL_KERNEL_UNIT)
 #error "Only FilterModelKernel.cpp includes this header: its functions are defined here, not declared."
#endif

// The filter model kernel's per-channel steps of each family (state-variable stages, comb,
// phaser, formant bands, peak and shelf, custom curve). Included by FilterModelKernel.cpp alone:
// the kernel stays one translation unit so these steps inline into its stereo and lane paths.

#include "engine/filters/FilterModelKernel.h"

#include "engine/filters/MemoKeys.h"
#include "engine/frame/ValueGuards.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace
{
using tavo::engine::memo::bitsOf;
using tavo::engine::memo::sameBits;
using Svf = FilterModelState::Svf;

// The cutoff range reaches 20 kHz whatever the rate: a state-variable filter or biquad tuned past
// Nyquist rings up without limit, so every tuning stops just below it.
constexpr double nyquistShare = 0.49;

float belowNyquist (float hz, double fs) noexcept { return std::min (hz, (float) (nyquistShare * fs)); }

using tavo::engine::finiteOr;

// One step of filter F at (f, Q); coefficients are recomputed only when either moved.
float runSvf (Svf& f, float hz, float q, float x, double fs) noexcept
{
    f.tune (belowNyquist (hz, fs), q);
    return f.processSample (0, x);
}

// The tuning runSvf checks, for the two sides' filters of one stage: the right one mostly
// takes the left one's coefficients.
forcedinline void tuneSvfPair (Svf& left, Svf& right, float hz, float q, double fs) noexcept
{
    const float tunedHz = belowNyquist (hz, fs);
    left.tune (tunedHz, q);
    right.tuneLike (left, tunedHz, q);
}

// tuneSvfPair for a stage that takes the tuning another stage was just given: where they end the
// same, both sides take that stage's coefficients.
forcedinline void tuneSvfPairLike (Svf& left, Svf& right, const Svf& tuned, float hz, float q, double fs) noexcept
{
    const float tunedHz = belowNyquist (hz, fs);
    left.tuneLike (tuned, tunedHz, q);
    right.tuneLike (tuned, tunedHz, q);
}

forcedinline StereoSample stepSvfPair (Svf& left, Svf& right, StereoSample x) noexcept
{
    return { left.processSample (0, x.left), right.processSample (0, x.right) };
}

using Derived = FilterModelState::Derived;

// The derived values fall into three groups, each from its own controls: the tracked cutoff from
// the cutoff and track, the resonance from the resonance and transform, the saturation from the
// character. A group whose controls repeat keeps its values.
forcedinline void deriveCutoff (Derived& d, const FilterModelDescriptor& m, const FilterControls& in) noexcept
{
    d.t = in.track < 0.0f ? -0.5f : std::min (in.track, 1.0f) - 0.5f;
    d.fc = std::clamp (in.cutoffHz * std::exp2 (2.0f * d.t * m.cutoffShiftRange), 20.0f, 20000.0f);
}

forcedinline void deriveResonance (Derived& d, const FilterModelDescriptor& m, const FilterControls& in) noexcept
{
    d.tr = in.transform - 0.5f;
    d.q = std::clamp (in.resonance * m.resonanceScale + d.tr * m.resonanceOffsetWeight, 0.0f, 1.0f);
    d.r = 0.5f + 20.0f * d.q;
    d.hybridMix = std::clamp (0.25f + 0.7f * in.transform, 0.0f, 1.0f);
}

// std::clamp (v, 0, 1), written out: the saturation follows a modulated drive every sample, and
// the library's clamp was left out of line there, a call and its spills each time.
forcedinline float clampedToUnit (float v) noexcept { return v < 0.0f ? 0.0f : (1.0f < v ? 1.0f : v); }

forcedinline void deriveSaturation (Derived& d, const FilterModelDescriptor& m, const FilterControls& in) noexcept
{
    d.c = clampedToUnit (in.character * m.saturationScale);
}

Derived derive (const FilterModelDescriptor& m, const FilterControls& in) noexcept
{
    Derived d;
    deriveCutoff (d, m, in);
    deriveResonance (d, m, in);
    deriveSaturation (d, m, in);
    return d;
}

size_t sideOf (int channel) noexcept { return channel > 0 ? 1 : 0; }

float comb (FilterModelState& s, size_t side, int variant, float x, float fc, float transform) noexcept
{
    auto& line = s.combLines[side];
    const float fs = (float) s.sampleRate;
    const float upper = std::max (s.maxCombDelay, 1.0f);
    float delay = fs / std::clamp (fc, 40.0f, 4000.0f);
    if (! std::isfinite (delay))
        delay = upper;
    delay = std::clamp (delay, 1.0f, upper);
    delay = std::clamp (delay, 0.0f, (float) line.getMaximumDelayInSamples());

    const float d = line.popSample (0, delay);
    if (variant <= 1)
    {
        line.pushSample (0, x);
        return x + std::clamp (0.1f + 0.6f * transform, 0.0f, 0.95f) * d;
    }
    line.pushSample (0, x + std::clamp (0.2f + 0.7f * transform, 0.0f, 0.95f) * d);
    return d;
}

// The all-pass coefficient for the cutoff, kept while the cutoff's bits and the rate repeat.
float phaserCoefficientFor (FilterModelState& s, float fc) noexcept
{
    if (! s.phaserKnown || s.phaserCutoffBits != bitsOf (fc) || ! juce::exactlyEqual (s.phaserRate, s.sampleRate))
    {
        const float w = 2.0f * juce::MathConstants<float>::pi * std::clamp (fc, 100.0f, 5000.0f) / (float) s.sampleRate;
        s.phaserCoefficient = (std::sin (w) - 1.0f) / std::cos (w);
        s.phaserCutoffBits = bitsOf (fc);
        s.phaserRate = s.sampleRate;
        s.phaserKnown = true;
    }
    return s.phaserCoefficient;
}

int phaserSectionsOf (int variant) noexcept { return variant == 0 ? 4 : FilterModelState::maxPhaserSections; }

float phaserMixOf (float transform) noexcept { return std::clamp (0.3f + 0.6f * transform, 0.0f, 1.0f); }

float phaserSide (FilterModelState& s, size_t side, int variant, float x, float k, float transform) noexcept
{
    const int sections = phaserSectionsOf (variant);

    float v = x;
    for (int i = 0; i < sections; ++i)
    {
        auto& a = s.phaser[side][(size_t) i];
        const float y = a.x1 + k * (a.y1 - v);
        a.x1 = v;
        a.y1 = y;
        v = y;
    }
    const float m = phaserMixOf (transform);
    return x * (1.0f - m) + m * v;
}

// phaserSide of the left side and then the right one. The sides own their sections, so with SSE
// both run side by side, the left in lane 0 and the right in lane 1, each lane taking the
// one-side step's operations in its order.
forcedinline StereoSample phaserPairSides (FilterModelState& s, int variant, StereoSample x, float k, float transform) noexcept
{
   #if defined (__SSE2__)
    static_assert (offsetof (FilterModelState::AllPassSection, y1) == offsetof (FilterModelState::AllPassSection, x1) + sizeof (float),
                   "a section's states lie side by side");
    const int sections = phaserSectionsOf (variant);
    const __m128 in = _mm_setr_ps (x.left, x.right, 0.0f, 0.0f);
    const __m128 kk = _mm_set1_ps (k);
    __m128 v = in;
    for (int i = 0; i < sections; ++i)
    {
        auto* const l = reinterpret_cast<__m64*> (&s.phaser[0][(size_t) i].x1);
        auto* const r = reinterpret_cast<__m64*> (&s.phaser[1][(size_t) i].x1);
        // { left x1, left y1, right x1, right y1 }
        const __m128 states = _mm_loadh_pi (_mm_loadl_pi (_mm_setzero_ps(), l), r);
        const __m128 x1 = _mm_shuffle_ps (states, states, _MM_SHUFFLE (2, 0, 2, 0));
        const __m128 y1 = _mm_shuffle_ps (states, states, _MM_SHUFFLE (3, 1, 3, 1));
        const __m128 y = _mm_add_ps (x1, _mm_mul_ps (kk, _mm_sub_ps (y1, v)));
        // The new states, { v, y } of each side, in the order they lie.
        const __m128 next = _mm_unpacklo_ps (v, y);
        _mm_storel_pi (l, next);
        _mm_storeh_pi (r, next);
        v = y;
    }
    const __m128 m = _mm_set1_ps (phaserMixOf (transform));
    const __m128 out = _mm_add_ps (_mm_mul_ps (in, _mm_sub_ps (_mm_set1_ps (1.0f), m)), _mm_mul_ps (m, v));
    return { _mm_cvtss_f32 (out), _mm_cvtss_f32 (_mm_shuffle_ps (out, out, _MM_SHUFFLE (1, 1, 1, 1))) };
   #else
    const float l = phaserSide (s, 0, variant, x.left, k, transform);
    return { l, phaserSide (s, 1, variant, x.right, k, transform) };
   #endif
}

float phaser (FilterModelState& s, size_t side, int variant, float x, float fc, float transform) noexcept
{
    return phaserSide (s, side, variant, x, phaserCoefficientFor (s, fc), transform);
}

// Formant rows in Hz per variant.
constexpr float formantRows[4][3] {
    { 500.0f, 1500.0f, 2500.0f },
    { 300.0f, 1100.0f, 2200.0f },
    { 700.0f, 1700.0f, 2700.0f },
    { 400.0f, 1300.0f, 2400.0f },
};

// The formant shift for the tracked cutoff, kept while the track's bits and the model's range repeat.
float formantShiftFor (FilterModelState& s, const FilterModelDescriptor& m, const Derived& d) noexcept
{
    if (! s.formantKnown || s.formantTrackBits != bitsOf (d.t) || ! juce::exactlyEqual (s.formantShiftRange, m.cutoffShiftRange))
    {
        s.formantShift = std::exp2 (2.0f * d.t * (1.0f + 0.2f * m.cutoffShiftRange));
        s.formantTrackBits = bitsOf (d.t);
        s.formantShiftRange = m.cutoffShiftRange;
        s.formantKnown = true;
    }
    return s.formantShift;
}

float formantBandQ (float transform) noexcept { return 0.5f + 20.0f * std::clamp (0.2f + 0.8f * transform, 0.1f, 1.0f); }

float formantBandHz (const FilterModelDescriptor& m, size_t band, float shift) noexcept
{
    return std::clamp (formantRows[std::clamp (m.variant, 0, 3)][band] * shift, 20.0f, 20000.0f);
}

float formant (FilterModelState& s, size_t side, const FilterModelDescriptor& m, float x, const Derived& d, float transform) noexcept
{
    const float shift = formantShiftFor (s, m, d);
    const float bandQ = formantBandQ (transform);
    const size_t first = side == 0 ? FilterModelState::formant1Left : FilterModelState::formant1Right;

    float sum = 0.0f;
    for (size_t b = 0; b < 3; ++b)
    {
        auto& f = s.svfs[first + b];
        f.tune (belowNyquist (formantBandHz (m, b, shift), s.sampleRate), bandQ);
        const size_t lane = FilterModelState::formantStateLane (side, b);
        sum += f.processSampleWithStates (x, s.formantZ1[lane], s.formantZ2[lane]);
    }
    return sum * 0.33f;
}

#if defined (__SSE2__)
// The input pair in both halves, each lane made finite as finiteOr (x, 0) makes it: x - x is 0
// only where x is finite, and the mask keeps x there and gives +0 elsewhere.
forcedinline __m128 finiteInputLanes (float left, float right) noexcept
{
    const __m128 x = _mm_setr_ps (left, right, left, right);
    const __m128 difference = _mm_sub_ps (x, x);
    return _mm_and_ps (x, _mm_cmpord_ps (difference, difference));
}

// The finite input pair the stereo steps take: in lanes { left, right, left, right }.
using PairInput = __m128;
forcedinline PairInput finitePairInput (float left, float right) noexcept { return finiteInputLanes (left, right); }
#else
using PairInput = StereoSample;
forcedinline PairInput finitePairInput (float left, float right) noexcept
{
    return { finiteOr (left, 0.0f), finiteOr (right, 0.0f) };
}
#endif

// The band tunings of the stereo formant step, which both sides share. They come from the track
// and the transform alone (through the shift and the Q): while they hold and the raw bits of those
// two controls repeat, nothing is worked out.
forcedinline void tuneFormantBands (FilterModelState& s, const FilterModelDescriptor& m, const Derived& d,
                                    const FilterControls& raw, const std::array<uint32_t, 5>& bits) noexcept
{
    using S = FilterModelState;
    auto& f = s.svfs;
    if (! (s.formantTuned && s.formantCheckedTrackBits == bits[2] && s.formantCheckedTransformBits == bits[3]))
    {
        const float shift = formantShiftFor (s, m, d);
        const float bandQ = formantBandQ (finiteOr (raw.transform, 0.5f));
        // The band tunings come from the shift and the Q alone: while their bits repeat they hold.
        const bool shiftHeld = s.formantTuned && s.formantTunedShiftBits == bitsOf (shift);
        const bool tuned = shiftHeld && s.formantTunedQBits == bitsOf (bandQ);
       #if defined (__SSE2__)
        if (shiftHeld && ! tuned)
        {
            // Only the Q moved (a modulated transform does it every sample): the lanes' gains stand,
            // their dampings follow. The band filters keep their last tuning, self-consistent, until
            // a full retune below or the one-channel step tunes them again.
            Svf::retuneLaneResonance (s.formantLanes.data(), bandQ);
            Svf::retuneLaneResonance (s.formantLanes.data() + 12, bandQ);
            s.formantTunedQBits = bitsOf (bandQ);
        }
        else
       #endif
        if (! tuned)
        {
            for (size_t b = 0; b < 3; ++b)
                tuneSvfPair (f[S::formant1Left + b], f[S::formant1Right + b], formantBandHz (m, b, shift), bandQ, s.sampleRate);
           #if defined (__SSE2__)
            Svf::storeLaneCoefficients (f[S::formant1Left], f[S::formant1Right], f[S::formant2Left], f[S::formant2Right],
                                        s.formantLanes.data());
            Svf::storeLaneCoefficients (f[S::formant3Left], f[S::formant3Right], f[S::formant3Left], f[S::formant3Right],
                                        s.formantLanes.data() + 12);
           #endif
            s.formantTunedShiftBits = bitsOf (shift);
            s.formantTunedQBits = bitsOf (bandQ);
            s.formantTuned = true;
        }
        s.formantCheckedTrackBits = bits[2];
        s.formantCheckedTransformBits = bits[3];
    }
}

// formant for both sides: the sides' bands share their tunings, worked out once, and each side
// steps its own filters, so the sums are those of one side after the other.
forcedinline StereoSample formantPair (FilterModelState& s, const FilterModelDescriptor& m, PairInput x, const Derived& d,
                                       const FilterControls& raw, const std::array<uint32_t, 5>& bits) noexcept
{
    tuneFormantBands (s, m, d, raw, bits);
   #if defined (__SSE2__)
    // The six steps in two four-lane passes (band 3 in both halves of the second), each lane the
    // scalar step of a band-pass filter on its states; the sums add the bands in the scalar order,
    // from 0, lanes 0 and 1 holding the left and the right side.
    const __m128 bands12 = Svf::stepLaneStates (s.formantLanes.data(), s.formantZ1.data(), s.formantZ2.data(), x).band;
    const __m128 band3 = Svf::stepLaneStates (s.formantLanes.data() + 12, s.formantZ1.data() + 4, s.formantZ2.data() + 4,
                                              x).band;
    const __m128 sum = _mm_add_ps (_mm_add_ps (_mm_add_ps (_mm_setzero_ps(), bands12), _mm_movehl_ps (bands12, bands12)),
                                   band3);
    const __m128 y = _mm_mul_ps (sum, _mm_set1_ps (0.33f));
    return { _mm_cvtss_f32 (y), _mm_cvtss_f32 (_mm_shuffle_ps (y, y, _MM_SHUFFLE (1, 1, 1, 1))) };
   #else
    using S = FilterModelState;
    auto& f = s.svfs;
    StereoSample sum { 0.0f, 0.0f };
    for (size_t b = 0; b < 3; ++b)
    {
        const size_t l = S::formantStateLane (0, b), r = S::formantStateLane (1, b);
        sum.left += f[S::formant1Left + b].processSampleWithStates (x.left, s.formantZ1[l], s.formantZ2[l]);
        sum.right += f[S::formant1Right + b].processSampleWithStates (x.right, s.formantZ1[r], s.formantZ2[r]);
    }
    return { sum.left * 0.33f, sum.right * 0.33f };
   #endif
}

// 10^(gain / 40), kept while the gain's bits repeat.
forcedinline float peakShelfAmplitudeFor (FilterModelState::PeakShelfDesigns& designs, float gainDb) noexcept
{
    if (! designs.gainKnown || designs.gainBits != bitsOf (gainDb))
    {
        designs.amplitude = std::pow (10.0f, gainDb / 40.0f);
        designs.gainBits = bitsOf (gainDb);
        designs.gainKnown = true;
    }
    return designs.amplitude;
}

// The sine and cosine of the frequency at the rate (the peak's and the shelves' w alike), kept
// while the frequency's bits and the rate repeat.
forcedinline void peakShelfFrequencyTermsFor (FilterModelState& s, float f) noexcept
{
    if (! s.peakFrequencyKnown || s.peakFrequencyBits != bitsOf (f) || ! juce::exactlyEqual (s.peakRate, s.sampleRate))
    {
        const float w = 2.0f * juce::MathConstants<float>::pi * f / (float) s.sampleRate;
        s.peakSine = std::sin (w);
        s.peakCosine = std::cos (w);
        s.peakFrequencyBits = bitsOf (f);
        s.peakRate = s.sampleRate;
        s.peakFrequencyKnown = true;
    }
}

forcedinline void copyPeakShelfCoefficients (BiquadStage& to, const BiquadStage& from) noexcept
{
    to.b0 = from.b0; to.b1 = from.b1; to.b2 = from.b2; to.a1 = from.a1; to.a2 = from.a2;
}

// The shelf coefficients for the frequency and gain: the shared last shelf's, where made from the
// same inputs, else new (and shared).
forcedinline void retuneShelf (FilterModelState& s, BiquadStage& stage, int variant, float f, float gainDb) noexcept
{
    auto& designs = *s.peakShelfDesigns;
    const std::array<uint32_t, 3> key { (uint32_t) variant, bitsOf (f), bitsOf (gainDb) };
    const uint64_t rateBits = bitsOf (s.sampleRate);
    if (designs.shelfKnown && designs.shelfRateBits == rateBits && sameBits (designs.shelfKey, key))
    {
        copyPeakShelfCoefficients (stage, designs.shelf);
        return;
    }
    const float a = peakShelfAmplitudeFor (designs, gainDb);
    peakShelfFrequencyTermsFor (s, f);
    if (variant == 2)
        makeLowShelfCoefficientsFromTerms (stage, a, s.peakCosine, s.peakSine);
    else
        makeHighShelfCoefficientsFromTerms (stage, a, s.peakCosine, s.peakSine);
    designs.shelfKey = key;
    designs.shelfRateBits = rateBits;
    designs.shelfKnown = true;
    copyPeakShelfCoefficients (designs.shelf, stage);
}

// The peak or shelf coefficients of one side for the tuning now (frequency, gain, resonance),
// which differs from the side's last: the other side's, where made from the same values, else new.
[[gnu::noinline]] void retunePeakShelf (FilterModelState& s, size_t side, const FilterModelDescriptor& m,
                                        const std::array<float, 3>& now) noexcept
{
    auto& stage = s.peakShelf[side];
    s.peakShelfTuning[side] = now;
    const float f = now[0], gainDb = now[1], resonance = now[2];

    // The other side's coefficients, when they were made from the same values, are these.
    const size_t other = 1 - side;
    if (std::memcmp (s.peakShelfTuning[other].data(), now.data(), sizeof now) == 0)
    {
        copyPeakShelfCoefficients (stage, s.peakShelf[other]);
        return;
    }

    if (m.variant == 2 || m.variant == 3)
    {
        retuneShelf (s, stage, m.variant, f, gainDb);
        return;
    }
    const float a = peakShelfAmplitudeFor (*s.peakShelfDesigns, gainDb);
    peakShelfFrequencyTermsFor (s, f);
    const float qp = 0.5f + 20.0f * std::clamp (resonance * m.resonanceScale, 0.1f, 1.0f);
    makePeakCoefficientsFromCosine (stage, a, s.peakCosine, s.peakSine / (2.0f * qp));
}

// The tuning the peak and shelf filters follow, the same for both sides. The shelves' coefficients
// do not read the resonance, so it is left out of theirs: a moving resonance keeps them.
forcedinline std::array<float, 3> peakShelfTuningFor (const FilterModelState& s, const FilterModelDescriptor& m, const Derived& d,
                                                      float resonance) noexcept
{
    const bool shelf = m.variant == 2 || m.variant == 3;
    return { belowNyquist (std::max (d.fc, 20.0f), s.sampleRate), d.tr * 24.0f, shelf ? 0.0f : resonance };
}

// Coefficients follow the controls every sample; an exact repeat reuses them.
forcedinline float peakShelfSide (FilterModelState& s, size_t side, const FilterModelDescriptor& m, float x,
                                  const std::array<float, 3>& now) noexcept
{
    const auto& tuning = s.peakShelfTuning[side];
    if (! std::equal (now.begin(), now.end(), tuning.begin(), std::equal_to<float>()))
        retunePeakShelf (s, side, m, now);
    return processBiquadSample (s.peakShelf[side], x);
}

// The right side's retune of a pair whose sides follow the tuning now, the left side's step done:
// where the left side's coefficients were made from exactly these values, the right side takes
// them, as retunePeakShelf would, in a leaf call that saves nothing on the stack.
[[gnu::noinline]] void retuneRightLikeLeft (FilterModelState& s, const FilterModelDescriptor& m,
                                            const std::array<float, 3>& now) noexcept
{
    if (std::memcmp (s.peakShelfTuning[0].data(), now.data(), sizeof now) != 0)
    {
        retunePeakShelf (s, 1, m, now);
        return;
    }
    s.peakShelfTuning[1] = now;
    copyPeakShelfCoefficients (s.peakShelf[1], s.peakShelf[0]);
}

// peakShelfSide of the left side and then the right one, both following the tuning now.
forcedinline StereoSample peakShelfPairSides (FilterModelState& s, const FilterModelDescriptor& m, StereoSample x,
                                              const std::array<float, 3>& now) noexcept
{
    const float l = peakShelfSide (s, 0, m, x.left, now);
    const auto& tuning = s.peakShelfTuning[1];
    if (! std::equal (now.begin(), now.end(), tuning.begin(), std::equal_to<float>()))
        retuneRightLikeLeft (s, m, now);
    return { l, processBiquadSample (s.peakShelf[1], x.right) };
}

float peakShelf (FilterModelState& s, size_t side, const FilterModelDescriptor& m, float x, const Derived& d, float resonance) noexcept
{
    return peakShelfSide (s, side, m, x, peakShelfTuningFor (s, m, d, resonance));
}

constexpr float curveBandRatio = 2.6826959f;   // 20 Hz to 20 kHz in seven equal steps
constexpr float curveDecades = 6.9077554f;     // ln (1000)
constexpr float curveRebuildThreshold = 0.002f;

void rebuildCurveBands (FilterModelState& s, const FilterModelDescriptor& m, float track, float transform, float t) noexcept
{
    s.lastCurveTrack = track;
    s.lastCurveTransform = transform;
    s.curveBandsStale = false;
    const float depth = std::clamp (0.3f + 0.8f * transform, 0.1f, 1.0f);
    const float shift = std::exp2 (2.0f * t * m.cutoffShiftRange);
    const float fs = (float) s.sampleRate;
    const auto& curve = s.activeCurve;

    for (int k = 0; k < FilterModelState::numCurveBands; ++k)
    {
        const float f = std::clamp (shift * 20.0f * std::pow (curveBandRatio, (float) k), 20.0f, 20000.0f);
        const float p = std::clamp (std::log (f / 20.0f) / curveDecades, 0.0f, 1.0f) * 63.0f;
        const float tuned = belowNyquist (f, s.sampleRate);
        const auto i = (size_t) std::floor (p);
        const float value = curve[i] + (curve[std::min (i, (size_t) 62) + 1] - curve[i]) * (p - (float) i);
        const float gainDb = depth * (value - 0.5f) * 24.0f;
        const float a = std::pow (10.0f, gainDb / 40.0f);
        const float w = 2.0f * juce::MathConstants<float>::pi * tuned / fs;
        BiquadStage& left = s.curveBands[(size_t) k];
        makePeakCoefficients (left, a, w, std::sin (w) / 1.8f);
        BiquadStage& right = s.curveBands[(size_t) (k + FilterModelState::numCurveBands)];
        right.b0 = left.b0; right.b1 = left.b1; right.b2 = left.b2; right.a1 = left.a1; right.a2 = left.a2;
    }
}

float customCurve (FilterModelState& s, size_t side, const FilterModelDescriptor& m, float x, const Derived& d,
                   const FilterControls& in) noexcept
{
    // A newly drawn curve is taken once per block (takeCustomCurve), never inside the sample loop.
    if (s.curveBandsStale || std::abs (in.track - s.lastCurveTrack) > curveRebuildThreshold
        || std::abs (in.transform - s.lastCurveTransform) > curveRebuildThreshold)
        rebuildCurveBands (s, m, in.track, in.transform, d.t);

    float v = x;
    for (int k = 0; k < FilterModelState::numCurveBands; ++k)
        v = processBiquadSample (s.curveBands[side * FilterModelState::numCurveBands + (size_t) k], v);

    auto& stageA = s.svfs[side == 0 ? FilterModelState::stageALeft : FilterModelState::stageARight];
    stageA.setType (Svf::Type::lowpass);
    return runSvf (stageA, d.fc, 0.6f * d.r, v, s.sampleRate);
}

// The Q of each stage of a state-variable family (stage B's unused where the family has none),
// which the one-channel steps and the stage tunings of the stereo paths share.
struct StageQs
{
    float a, b;
};

forcedinline StageQs stageQsOf (const FilterModelDescriptor& m, const Derived& d) noexcept
{
    if (m.family == FilterFamily::notch)
    {
        const float q = (m.variant & 1) != 0 ? 1.4f * d.r : d.r;
        return { q, q };
    }
    if (m.family == FilterFamily::hybrid)
        return { d.r, 0.7f * d.r };
    return { d.r, d.r };
}

float runFamily (FilterModelState& s, size_t side, const FilterModelDescriptor& m, float x, const Derived& d,
                 const FilterControls& in) noexcept
{
    auto& stageA = s.svfs[side == 0 ? FilterModelState::stageALeft : FilterModelState::stageARight];
    auto& stageB = s.svfs[side == 0 ? FilterModelState::stageBLeft : FilterModelState::stageBRight];
    const double fs = s.sampleRate;
    const bool oddVariant = (m.variant & 1) != 0;

    switch (m.family)
    {
        case FilterFamily::lowPass:
        case FilterFamily::highPass:
        case FilterFamily::bandPass:
        {
            const float a = runSvf (stageA, d.fc, d.r, x, fs);
            return oddVariant ? runSvf (stageB, d.fc, d.r, a, fs) : a;
        }
        case FilterFamily::notch:
        {
            const auto q = stageQsOf (m, d);
            return (runSvf (stageA, d.fc, q.a, x, fs) + runSvf (stageB, d.fc, q.b, x, fs)) * 0.5f;
        }
        case FilterFamily::comb:       return comb (s, side, m.variant, x, d.fc, in.transform);
        case FilterFamily::phaser:     return phaser (s, side, m.variant, x, d.fc, in.transform);
        case FilterFamily::formant:    return formant (s, side, m, x, d, in.transform);
        case FilterFamily::peakShelf:  return peakShelf (s, side, m, x, d, in.resonance);
        case FilterFamily::hybrid:
        {
            stageA.setType (Svf::Type::lowpass);
            stageB.setType (Svf::Type::bandpass);
            const auto q = stageQsOf (m, d);
            const float lp = runSvf (stageA, d.fc, q.a, x, fs);
            const float bp = runSvf (stageB, 1.5f * d.fc, q.b, x, fs);
            const float mix = std::clamp (0.25f + 0.7f * in.transform, 0.0f, 1.0f);
            return lp * (1.0f - mix) + mix * bp;
        }
        case FilterFamily::customCurve: return customCurve (s, side, m, x, d, in);
        case FilterFamily::motionPlane:
            return processMotionPlane (s.motionPlane[side], m.variant, x, { d.fc, d.q, in.transform, d.c },
                                       s.sampleRate, s.smoothingCoefficient);
        default: return x;
    }
}
} // namespace
