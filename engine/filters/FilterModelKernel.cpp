#include "engine/filters/FilterModelKernel.h"

#include "engine/filters/MemoKeys.h"
#include "engine/frame/TanhLanes.h"
#include "engine/frame/ValueGuards.h"
#include "engine/frame/VexClones.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <cmath>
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

forcedinline void deriveSaturation (Derived& d, const FilterModelDescriptor& m, const FilterControls& in) noexcept
{
    d.c = std::clamp (in.character * m.saturationScale, 0.0f, 1.0f);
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

float phaserSide (FilterModelState& s, size_t side, int variant, float x, float k, float transform) noexcept
{
    const int sections = variant == 0 ? 4 : FilterModelState::maxPhaserSections;

    float v = x;
    for (int i = 0; i < sections; ++i)
    {
        auto& a = s.phaser[side][(size_t) i];
        const float y = a.x1 + k * (a.y1 - v);
        a.x1 = v;
        a.y1 = y;
        a.coefficient = k;
        v = y;
    }
    const float m = std::clamp (0.3f + 0.6f * transform, 0.0f, 1.0f);
    return x * (1.0f - m) + m * v;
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
        const auto& made = s.peakShelf[other];
        stage.b0 = made.b0; stage.b1 = made.b1; stage.b2 = made.b2; stage.a1 = made.a1; stage.a2 = made.a2;
        return;
    }

    if (m.variant == 2)
        makeLowShelfCoefficients (stage, s.sampleRate, f, gainDb);
    else if (m.variant == 3)
        makeHighShelfCoefficients (stage, s.sampleRate, f, gainDb);
    else
    {
        if (! s.peakGainKnown || s.peakGainBits != bitsOf (gainDb))
        {
            s.peakAmplitude = std::pow (10.0f, gainDb / 40.0f);
            s.peakGainBits = bitsOf (gainDb);
            s.peakGainKnown = true;
        }
        if (! s.peakFrequencyKnown || s.peakFrequencyBits != bitsOf (f) || ! juce::exactlyEqual (s.peakRate, s.sampleRate))
        {
            const float w = 2.0f * juce::MathConstants<float>::pi * f / (float) s.sampleRate;
            s.peakSine = std::sin (w);
            s.peakCosine = std::cos (w);
            s.peakFrequencyBits = bitsOf (f);
            s.peakRate = s.sampleRate;
            s.peakFrequencyKnown = true;
        }
        const float qp = 0.5f + 20.0f * std::clamp (resonance * m.resonanceScale, 0.1f, 1.0f);
        makePeakCoefficientsFromCosine (stage, s.peakAmplitude, s.peakCosine, s.peakSine / (2.0f * qp));
    }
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
            const float q = oddVariant ? 1.4f * d.r : d.r;
            return (runSvf (stageA, d.fc, q, x, fs) + runSvf (stageB, d.fc, q, x, fs)) * 0.5f;
        }
        case FilterFamily::comb:       return comb (s, side, m.variant, x, d.fc, in.transform);
        case FilterFamily::phaser:     return phaser (s, side, m.variant, x, d.fc, in.transform);
        case FilterFamily::formant:    return formant (s, side, m, x, d, in.transform);
        case FilterFamily::peakShelf:  return peakShelf (s, side, m, x, d, in.resonance);
        case FilterFamily::hybrid:
        {
            stageA.setType (Svf::Type::lowpass);
            stageB.setType (Svf::Type::bandpass);
            const float lp = runSvf (stageA, d.fc, d.r, x, fs);
            const float bp = runSvf (stageB, 1.5f * d.fc, 0.7f * d.r, x, fs);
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

namespace
{
// The controls with their non-finite values replaced, and the model's derived values for them
// (kept while the controls' bits repeat).
FilterControls finiteControls (const FilterControls& raw) noexcept
{
    return { finiteOr (raw.cutoffHz, 1000.0f), finiteOr (raw.resonance, 0.0f), finiteOr (raw.track, 0.5f),
             finiteOr (raw.transform, 0.5f), finiteOr (raw.character, 0.0f) };
}

// What a refresh of the derived values moved of the stage tunings: nothing, the state-variable
// Q alone (the prewarped gains stand), or the tracked cutoff (everything may have moved).
enum class TuningMove : int32_t { none, damping, cutoff };

// refreshMovedGroups where the cutoff group moved, or the model's derived values are not known:
// out of line, so that the refresh of the other groups calls nothing.
[[gnu::noinline]] TuningMove refreshFromCutoff (FilterModelState& s, const FilterControls& raw, const std::array<uint32_t, 5>& bits) noexcept
{
    const auto& m = *s.model;
    if (! s.derivedKnown || s.derivedModel != s.model)
    {
        s.derived = derive (m, finiteControls (raw));
        s.derivedModel = s.model;
        s.derivedFromBits = bits;
        s.derivedKnown = true;
        return TuningMove::cutoff;
    }

    const auto& was = s.derivedFromBits;
    const bool resonanceMoved = ((bits[1] ^ was[1]) | (bits[3] ^ was[3])) != 0;
    const bool saturationMoved = bits[4] != was[4];
    s.derivedFromBits = bits;

    auto& d = s.derived;
    const uint32_t fcBefore = bitsOf (d.fc), rBefore = bitsOf (d.r);
    FilterControls in;   // only the moved groups' controls are read
    in.cutoffHz = finiteOr (raw.cutoffHz, 1000.0f);
    in.track = finiteOr (raw.track, 0.5f);
    deriveCutoff (d, m, in);
    if (resonanceMoved)
    {
        in.resonance = finiteOr (raw.resonance, 0.0f);
        in.transform = finiteOr (raw.transform, 0.5f);
        deriveResonance (d, m, in);
    }
    if (saturationMoved)
    {
        in.character = finiteOr (raw.character, 0.0f);
        deriveSaturation (d, m, in);
    }
    if (bitsOf (d.fc) != fcBefore)
        return TuningMove::cutoff;
    return bitsOf (d.r) != rBefore ? TuningMove::damping : TuningMove::none;
}

// The miss of refreshDerived, out of line so the hit stays short: recomputes only the groups
// whose controls moved.
TuningMove refreshMovedGroups (FilterModelState& s, const FilterControls& raw, const std::array<uint32_t, 5>& bits) noexcept
{
    const auto& was = s.derivedFromBits;
    if (! s.derivedKnown || s.derivedModel != s.model || ((bits[0] ^ was[0]) | (bits[2] ^ was[2])) != 0)
        return refreshFromCutoff (s, raw, bits);

    // The tracked cutoff stands: the resonance group (a modulated resonance or transform moves
    // it every sample) and the saturation.
    const bool resonanceMoved = ((bits[1] ^ was[1]) | (bits[3] ^ was[3])) != 0;
    const bool saturationMoved = bits[4] != was[4];
    s.derivedFromBits = bits;

    const auto& m = *s.model;
    auto& d = s.derived;
    const uint32_t rBefore = bitsOf (d.r);
    // The same steps as in refreshFromCutoff, written out: a shared inline step made this, the
    // hottest refresh, dearer.
    FilterControls in;
    if (resonanceMoved)
    {
        in.resonance = finiteOr (raw.resonance, 0.0f);
        in.transform = finiteOr (raw.transform, 0.5f);
        deriveResonance (d, m, in);
    }
    if (saturationMoved)
    {
        in.character = finiteOr (raw.character, 0.0f);
        deriveSaturation (d, m, in);
    }
    return bitsOf (d.r) != rBefore ? TuningMove::damping : TuningMove::none;
}

// Whether the first four of two control keys (cutoff, resonance, track, transform) have the same bits.
forcedinline bool sameFirstFour (const std::array<uint32_t, 5>& a, const std::array<uint32_t, 5>& b) noexcept
{
   #if defined (__SSE2__)
    const __m128i x = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (a.data()));
    const __m128i y = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (b.data()));
    return _mm_movemask_epi8 (_mm_cmpeq_epi32 (x, y)) == 0xffff;
   #else
    return ((a[0] ^ b[0]) | (a[1] ^ b[1]) | (a[2] ^ b[2]) | (a[3] ^ b[3])) == 0;
   #endif
}

// Brings the instance's derived values up to controls with the given bits (cutoff, resonance,
// track, transform, character), and tells what of the stage tunings no longer holds.
forcedinline TuningMove refreshDerived (FilterModelState& s, const FilterControls& raw, const std::array<uint32_t, 5>& bits) noexcept
{
    if (s.derivedKnown && s.derivedModel == s.model)
    {
        const auto& was = s.derivedFromBits;
        if (sameFirstFour (bits, was))
        {
            // Only the character may have moved (a modulated drive does it every sample): what
            // refreshMovedGroups does then, without the call.
            if (bits[4] != was[4])
            {
                s.derivedFromBits[4] = bits[4];
                FilterControls in;
                in.character = finiteOr (raw.character, 0.0f);
                deriveSaturation (s.derived, *s.model, in);
            }
            return TuningMove::none;
        }
    }
    return refreshMovedGroups (s, raw, bits);
}

forcedinline const Derived& derivedFor (FilterModelState& s, const FilterControls& in) noexcept
{
    refreshDerived (s, in, { bitsOf (in.cutoffHz), bitsOf (in.resonance), bitsOf (in.track), bitsOf (in.transform),
                             bitsOf (in.character) });
    return s.derived;
}

// The recovery of a channel that blew up, and the output trim.
forcedinline float recoveredChannel (FilterModelState& s, size_t side, float y) noexcept
{
    if (! std::isfinite (y))
    {
        s.resetChannel ((int) side);
        return 0.0f;
    }
    return y * s.outputGain;
}

// The character saturation, the recovery of a channel that blew up, and the output trim.
float finishChannel (FilterModelState& s, size_t side, const FilterModelDescriptor& m, const Derived& d, float y) noexcept
{
    if (m.family != FilterFamily::motionPlane && d.c > 0.0f)
        y += d.c * (std::tanh (y) - y);
    return recoveredChannel (s, side, y);
}

// The character saturation of both sides, each side's tanh the one std::tanh gives, the two
// taken side by side in lanes.
forcedinline StereoSample saturatedPair (const Derived& d, StereoSample y) noexcept
{
   #if defined (__SSE2__)
    float left = y.left, right = y.right;
    tavo::engine::tanhPair (left, right);
    return { y.left + d.c * (left - y.left), y.right + d.c * (right - y.right) };
   #else
    return { y.left + d.c * (std::tanh (y.left) - y.left), y.right + d.c * (std::tanh (y.right) - y.right) };
   #endif
}

// finishChannel of the left side and then the right one. The saturation reads no filter state,
// so saturating both sides before either recovers gives the same bits.
forcedinline StereoSample finishPair (FilterModelState& s, const FilterModelDescriptor& m, const Derived& d, StereoSample y) noexcept
{
    if (m.family != FilterFamily::motionPlane && d.c > 0.0f)
        y = saturatedPair (d, y);
    const float l = recoveredChannel (s, 0, y.left);
    return { l, recoveredChannel (s, 1, y.right) };
}

bool isStateVariableFamily (int32_t family) noexcept
{
    return family == FilterFamily::lowPass || family == FilterFamily::highPass || family == FilterFamily::bandPass
           || family == FilterFamily::notch || family == FilterFamily::hybrid;
}

// The Q runFamily gives each stage of a state-variable family (stage B's unused where the family
// has none).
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

// The stage tunings (and, for the hybrid, the types) runFamily gives a state-variable family
// for the derived values. Tuning is idempotent, so once done it holds until a derived value,
// the model or the rate changes, or another path retunes the stages.
void tuneStateVariableStages (FilterModelState& s, const FilterModelDescriptor& m, const Derived& d) noexcept
{
    auto& aLeft = s.svfs[FilterModelState::stageALeft];
    auto& aRight = s.svfs[FilterModelState::stageARight];
    auto& bLeft = s.svfs[FilterModelState::stageBLeft];
    auto& bRight = s.svfs[FilterModelState::stageBRight];
    const double fs = s.sampleRate;
    const bool oddVariant = (m.variant & 1) != 0;
    const auto q = stageQsOf (m, d);

    switch (m.family)
    {
        case FilterFamily::notch:
            tuneSvfPair (aLeft, aRight, d.fc, q.a, fs);
            tuneSvfPairLike (bLeft, bRight, aLeft, d.fc, q.b, fs);
            break;
        case FilterFamily::hybrid:
            for (auto* f : { &aLeft, &aRight })
                f->setType (Svf::Type::lowpass);
            for (auto* f : { &bLeft, &bRight })
                f->setType (Svf::Type::bandpass);
            tuneSvfPair (aLeft, aRight, d.fc, q.a, fs);
            tuneSvfPair (bLeft, bRight, 1.5f * d.fc, q.b, fs);
            break;
        case FilterFamily::lowPass:
        case FilterFamily::highPass:
        case FilterFamily::bandPass:
        default:
            tuneSvfPair (aLeft, aRight, d.fc, q.a, fs);
            if (oddVariant)
                tuneSvfPairLike (bLeft, bRight, aLeft, d.fc, q.b, fs);
            break;
    }
}

// How stage B of a state-variable family takes its input: not at all, from stage A, or from the
// input beside stage A.
using StageBInput = FilterModelState::StageBInput;

forcedinline StageBInput stageBInputOf (const FilterModelDescriptor& m) noexcept
{
    if (m.family == FilterFamily::notch || m.family == FilterFamily::hybrid)
        return StageBInput::input;
    return (m.variant & 1) != 0 ? StageBInput::stageA : StageBInput::none;
}

// What runFamily of a state-variable family makes of its stages' outputs for both sides (b
// unused where the family has no stage B), given the derived values for the controls.
forcedinline StereoSample combineStages (const FilterModelDescriptor& m, StereoSample a, StereoSample b,
                                         const Derived& d) noexcept
{
    switch (m.family)
    {
        case FilterFamily::notch:
            return { (a.left + b.left) * 0.5f, (a.right + b.right) * 0.5f };
        case FilterFamily::hybrid:
        {
            const float mix = d.hybridMix;
            return { a.left * (1.0f - mix) + mix * b.left, a.right * (1.0f - mix) + mix * b.right };
        }
        case FilterFamily::lowPass:
        case FilterFamily::highPass:
        case FilterFamily::bandPass:
        default:
            return (m.variant & 1) != 0 ? b : a;
    }
}

// Keeps what the stereo steps read of the tuned stages (see FilterModelState::stageLanes); called
// as stateVariableTuned is set, which a retuning of the cutoff or a retyping of the stages clears
// (a move of the Q alone updates the held lanes in place).
void holdStateVariableLanes (FilterModelState& s) noexcept
{
    static_assert (sizeof (FilterModelState::StageLanes) == 12 * sizeof (float)
                   && offsetof (FilterModelState::StageLanes, gPlusR2) == 6 * sizeof (float),
                   "a stage's coefficient pairs are eight floats in a row");
    for (size_t stage = 0; stage < 2; ++stage)
    {
        auto& lanes = s.stageLanes[stage];
        const auto& left = s.svfs[2 * stage];
        const auto& right = s.svfs[2 * stage + 1];
       #if defined (__SSE2__)
        Svf::storePairCoefficients (left, right, lanes.g.data());
       #else
        lanes.g = { left.prewarpedGain(), right.prewarpedGain() };
        lanes.h = { left.normaliser(), right.normaliser() };
        lanes.r2 = { left.damping(), right.damping() };
        lanes.gPlusR2 = { left.prewarpedGainPlusDamping(), right.prewarpedGainPlusDamping() };
       #endif
        lanes.isBand = { left.getType() == Svf::Type::bandpass ? ~0u : 0u, right.getType() == Svf::Type::bandpass ? ~0u : 0u };
        lanes.isHigh = { left.getType() == Svf::Type::highpass ? ~0u : 0u, right.getType() == Svf::Type::highpass ? ~0u : 0u };
    }
    s.stageBInput = stageBInputOf (*s.model);
}

// Tunes a state-variable instance's stages for its derived values and keeps what the stereo
// steps read of them.
forcedinline void tuneHeldStages (FilterModelState& s) noexcept
{
    tuneStateVariableStages (s, *s.model, s.derived);
    holdStateVariableLanes (s);
    s.stateVariableTuned = true;
}

#if defined (__SSE2__)
static_assert (FilterModelState::stageALeft == 0 && FilterModelState::stageARight == 1 && FilterModelState::stageBLeft == 2
                   && FilterModelState::stageBRight == 3,
               "stage k's filters are 2k (left) and 2k + 1 (right)");

// Two instances' { left, right } pairs as the four lanes of a step.
template <typename T>
forcedinline __m128 joinedLanes (const std::array<T, 2>& first, const std::array<T, 2>& second) noexcept
{
    static_assert (sizeof (T) == 4);
    const __m128 low = _mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (first.data())));
    return _mm_loadh_pi (low, reinterpret_cast<const __m64*> (second.data()));
}

// One step of a stage of the first instance (lanes 0 and 1) and a stage of the second (lanes 2
// and 3), from the coefficients and output selections they hold: processChannelZeroOfFour's lanes.
forcedinline __m128 stepHeldStages (FilterModelState& first, size_t firstStage, FilterModelState& second,
                                    size_t secondStage, __m128 x) noexcept
{
    const auto& p = first.stageLanes[firstStage];
    const auto& q = second.stageLanes[secondStage];
    auto& f = first.svfs;
    auto& g = second.svfs;
    const auto y = Svf::stepChannelZeroOfFour (f[2 * firstStage], f[2 * firstStage + 1], g[2 * secondStage],
                                               g[2 * secondStage + 1], joinedLanes (p.g, q.g), joinedLanes (p.h, q.h),
                                               joinedLanes (p.gPlusR2, q.gPlusR2), x);
    return Svf::selectOutputs (y, joinedLanes (p.isBand, q.isBand), joinedLanes (p.isHigh, q.isHigh));
}

// An instance's { left, right } pair in lanes 0 and 1, the others clear.
template <typename T>
forcedinline __m128 pairLanes (const std::array<T, 2>& pair) noexcept
{
    static_assert (sizeof (T) == 4);
    return _mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (pair.data())));
}

// One step of a stage of one instance, its left side in lane 0 and its right side in lane 1,
// from the coefficients and output selections it holds.
forcedinline __m128 stepHeldStage (FilterModelState& s, size_t stage, __m128 x) noexcept
{
    const auto& p = s.stageLanes[stage];
    auto& f = s.svfs;
    const auto y = Svf::stepChannelZeroOfTwo (f[2 * stage], f[2 * stage + 1], pairLanes (p.g), pairLanes (p.h),
                                              pairLanes (p.gPlusR2), x);
    return Svf::selectOutputs (y, pairLanes (p.isBand), pairLanes (p.isHigh));
}

forcedinline StereoSample lowLanes (__m128 v) noexcept
{
    return { _mm_cvtss_f32 (v), _mm_cvtss_f32 (_mm_shuffle_ps (v, v, _MM_SHUFFLE (1, 1, 1, 1))) };
}

// What tuneHeldStages keeps of a held instance whose Q alone moved since (its tracked cutoff, and
// so every stage's prewarped gain, stands): the held coefficients follow the new Q as tuning the
// filters would make them. The filters keep their last tuning, self-consistent, until the next
// full tuning or the one-channel step tunes them from it.
[[gnu::noinline]] void retuneHeldDamping (FilterModelState& s) noexcept
{
    // Both stages in lanes { A left, A right, B left, B right }.
    const auto q = stageQsOf (*s.model, s.derived);
    const __m128 dampings = Svf::dampingsOf (q.a, q.b);
    const __m128 r2 = _mm_unpacklo_ps (dampings, dampings);
    auto& a = s.stageLanes[0];
    auto& b = s.stageLanes[1];
    __m128 h, gPlusR2;
    Svf::dampedLanes (joinedLanes (a.g, b.g), r2, h, gPlusR2);
    _mm_storel_pi (reinterpret_cast<__m64*> (a.h.data()), h);
    _mm_storel_pi (reinterpret_cast<__m64*> (a.r2.data()), r2);
    _mm_storel_pi (reinterpret_cast<__m64*> (a.gPlusR2.data()), gPlusR2);
    if (s.stageBInput != StageBInput::none)
    {
        _mm_storeh_pi (reinterpret_cast<__m64*> (b.h.data()), h);
        _mm_storeh_pi (reinterpret_cast<__m64*> (b.r2.data()), r2);
        _mm_storeh_pi (reinterpret_cast<__m64*> (b.gPlusR2.data()), gPlusR2);
    }
}
#endif

// Brings a state-variable instance's held stages up to its derived values after a refresh that
// moved them as told.
forcedinline void retuneHeldStages (FilterModelState& s, TuningMove move) noexcept
{
   #if defined (__SSE2__)
    // Only the stereo steps in lanes read the held coefficients; the scalar ones read the filters.
    if (move == TuningMove::damping && s.stateVariableTuned)
    {
        retuneHeldDamping (s);
        return;
    }
   #endif
    if (move != TuningMove::none)
        s.stateVariableTuned = false;
    if (! s.stateVariableTuned)
        tuneHeldStages (s);
}

// runFamily of a state-variable family for both sides, its stages already tuned. Each side owns
// its filters, so stepping them stage by stage gives what running the sides one after the other gives.
forcedinline StereoSample runStateVariablePair (FilterModelState& s, const FilterModelDescriptor& m, PairInput x) noexcept
{
    const auto bInput = s.stageBInput;
   #if defined (__SSE2__)
    if (bInput == StageBInput::input)
    {
        // Both stages of both sides take the input: one four-lane pass, lane by lane the scalar steps.
        alignas (16) float lanes[4];
        _mm_store_ps (lanes, stepHeldStages (s, 0, s, 1, x));
        return combineStages (m, { lanes[0], lanes[1] }, { lanes[2], lanes[3] }, s.derived);
    }
    // Stage A of both sides in two lanes, then stage B from its output where the family has one.
    const __m128 a = stepHeldStage (s, 0, x);
    if (bInput == StageBInput::none)
        return combineStages (m, lowLanes (a), lowLanes (a), s.derived);
    return combineStages (m, lowLanes (a), lowLanes (stepHeldStage (s, 1, a)), s.derived);
   #else
    const auto a = stepSvfPair (s.svfs[FilterModelState::stageALeft], s.svfs[FilterModelState::stageARight], x);
    if (bInput == StageBInput::none)
        return combineStages (m, a, a, s.derived);
    const auto b = stepSvfPair (s.svfs[FilterModelState::stageBLeft], s.svfs[FilterModelState::stageBRight],
                                bInput == StageBInput::stageA ? a : x);
    return combineStages (m, a, b, s.derived);
   #endif
}

// finishPair for a state-variable family, which is never the motion plane.
forcedinline StereoSample finishStateVariablePair (FilterModelState& s, const Derived& d, StereoSample y) noexcept
{
    if (d.c > 0.0f)
        y = saturatedPair (d, y);
    const float l = recoveredChannel (s, 0, y.left);
    return { l, recoveredChannel (s, 1, y.right) };
}

std::array<uint32_t, 5> controlBitsOf (const FilterControls& c) noexcept
{
    return { bitsOf (c.cutoffHz), bitsOf (c.resonance), bitsOf (c.track), bitsOf (c.transform), bitsOf (c.character) };
}
} // namespace

float processFilterModel (FilterModelState& s, int channel, float input, const FilterControls& raw) noexcept
{
    const float x = finiteOr (input, 0.0f);
    // The family's own stepping below tunes the stages by channel.
    s.stateVariableTuned = s.formantTuned = false;
    if (s.model == nullptr)
        return x;

    const FilterControls in = finiteControls (raw);
    const auto& m = *s.model;
    const Derived d = derivedFor (s, in);
    const size_t side = sideOf (channel);
    return finishChannel (s, side, m, d, runFamily (s, side, m, x, d, in));
}

namespace
{
// The pair through an instance of a state-variable family, the input already finite. The derived
// values are kept with the raw controls' bits: equal raw bits are finite and so equal the finite
// controls' bits, so the one-channel step's memo and this one's can share the record.
forcedinline StereoSample unfinishedStateVariablePair (FilterModelState& s, PairInput x, const FilterControls& raw,
                                                       const std::array<uint32_t, 5>& bits) noexcept
{
    retuneHeldStages (s, refreshDerived (s, raw, bits));
    return runStateVariablePair (s, *s.model, x);
}

forcedinline StereoSample stateVariablePair (FilterModelState& s, PairInput x, const FilterControls& raw,
                                             const std::array<uint32_t, 5>& bits) noexcept
{
    const StereoSample y = unfinishedStateVariablePair (s, x, raw, bits);
    // A side that blows up clears only its own filters: the other side's result stands.
    return finishStateVariablePair (s, s.derived, y);
}
} // namespace

namespace
{
// processFilterModel of any family but the state-variable ones for both sides: the controls, the
// derived values and the tunings the sides share are worked out once; the left side finishes
// before the right, as in two calls. A side that blows up clears only its own states (what the
// other side may take from it are coefficients made from the same values), so running both
// before finishing either gives the same bits.
StereoSample sharedTuningPair (FilterModelState& s, StereoSample x, const FilterControls& raw) noexcept
{
    s.stateVariableTuned = false;
    const FilterControls in = finiteControls (raw);
    const auto& m = *s.model;
    const Derived d = derivedFor (s, in);
    StereoSample y;
    if (m.family == FilterFamily::formant)
        y = formantPair (s, m, finitePairInput (x.left, x.right), d, in, controlBitsOf (in));
    else if (m.family == FilterFamily::peakShelf)
    {
        // Both sides follow one tuning; the left side's step (and any retuning) comes first.
        const auto now = peakShelfTuningFor (s, m, d, in.resonance);
        const float l = peakShelfSide (s, 0, m, x.left, now);
        y = { l, peakShelfSide (s, 1, m, x.right, now) };
    }
    else if (m.family == FilterFamily::phaser)
    {
        const float k = phaserCoefficientFor (s, d.fc);
        y = { phaserSide (s, 0, m.variant, x.left, k, in.transform), phaserSide (s, 1, m.variant, x.right, k, in.transform) };
    }
    else
    {
        y.left = runFamily (s, 0, m, x.left, d, in);
        y.right = runFamily (s, 1, m, x.right, d, in);
    }
    return finishPair (s, m, d, y);
}

// refreshDerived for a formant model, which reads of the derived values only the track offset
// (through its shift) and the saturation. Where the cutoff and track repeat, the resonance group
// is left as it was made, with the bits it was made from, so the record stays true for whichever
// step reads it next: a modulated transform (the bands' Q, read raw) costs nothing here.
forcedinline void refreshFormantDerived (FilterModelState& s, const FilterControls& raw, const std::array<uint32_t, 5>& bits) noexcept
{
    auto& was = s.derivedFromBits;
    if (! (s.derivedKnown && s.derivedModel == s.model && ((bits[0] ^ was[0]) | (bits[2] ^ was[2])) == 0))
    {
        refreshMovedGroups (s, raw, bits);
        return;
    }
    if (bits[4] != was[4])
    {
        was[4] = bits[4];
        FilterControls in;
        in.character = finiteOr (raw.character, 0.0f);
        deriveSaturation (s.derived, *s.model, in);
    }
}

// formantFamilyPair up to its finish.
forcedinline StereoSample unfinishedFormantPair (FilterModelState& s, float left, float right, const FilterControls& raw) noexcept
{
    const PairInput x = finitePairInput (left, right);
    s.stateVariableTuned = false;
    const auto bits = controlBitsOf (raw);
    refreshFormantDerived (s, raw, bits);
    return formantPair (s, *s.model, x, s.derived, raw, bits);
}

#if defined (__SSE2__)
// Two instances' band 3 lanes (0 and 1 of each, left and right) as one set of four.
forcedinline __m128 joinedBand3 (const float* first, const float* second) noexcept
{
    return _mm_loadh_pi (_mm_loadl_pi (_mm_setzero_ps(), reinterpret_cast<const __m64*> (first)),
                         reinterpret_cast<const __m64*> (second));
}

// What unfinishedFormantPair does of an instance before its step.
forcedinline void readyFormantBands (FilterModelState& s, const FilterControls& raw, const std::array<uint32_t, 5>& bits) noexcept
{
    s.stateVariableTuned = false;
    refreshFormantDerived (s, raw, bits);
    tuneFormantBands (s, *s.model, s.derived, raw, bits);
}

// unfinishedFormantPair of two instances in lanes (the first's left and right, then the
// second's): each instance's bands 1 and 2 in a pass of its own, and both instances' band 3 in
// one pass, the spare copy of band 3 left as it is (it is never read). Each lane takes the
// operations of the one-instance step, and its sum the bands in the same order.
forcedinline __m128 unfinishedFormantLanes (FilterModelState& first, FilterModelState& second, float left, float right,
                                            const FilterControls& raw) noexcept
{
    const PairInput x = finitePairInput (left, right);
    const auto bits = controlBitsOf (raw);
    readyFormantBands (first, raw, bits);
    readyFormantBands (second, raw, bits);
    const __m128 first12 = Svf::stepLaneStates (first.formantLanes.data(), first.formantZ1.data(), first.formantZ2.data(), x).band;
    const __m128 second12 = Svf::stepLaneStates (second.formantLanes.data(), second.formantZ1.data(), second.formantZ2.data(),
                                                 x).band;
    const float* const a = first.formantLanes.data() + 12;
    const float* const b = second.formantLanes.data() + 12;
    __m128 z1, z2;
    const __m128 band3 = Svf::stepLanes (joinedBand3 (a, b), joinedBand3 (a + 4, b + 4), joinedBand3 (a + 8, b + 8), x,
                                         joinedBand3 (first.formantZ1.data() + 4, second.formantZ1.data() + 4),
                                         joinedBand3 (first.formantZ2.data() + 4, second.formantZ2.data() + 4), z1, z2).band;
    _mm_storel_pi (reinterpret_cast<__m64*> (first.formantZ1.data() + 4), z1);
    _mm_storeh_pi (reinterpret_cast<__m64*> (second.formantZ1.data() + 4), z1);
    _mm_storel_pi (reinterpret_cast<__m64*> (first.formantZ2.data() + 4), z2);
    _mm_storeh_pi (reinterpret_cast<__m64*> (second.formantZ2.data() + 4), z2);
    // Bands 1 and 2 of both instances side by side, then as formantPair adds them, from 0.
    const __m128 bands1 = _mm_movelh_ps (first12, second12);
    const __m128 bands2 = _mm_movehl_ps (second12, first12);
    const __m128 sum = _mm_add_ps (_mm_add_ps (_mm_add_ps (_mm_setzero_ps(), bands1), bands2), band3);
    return _mm_mul_ps (sum, _mm_set1_ps (0.33f));
}
#endif

// sharedTuningPair of a formant model, out of line beside the other families' pair: the derived
// values are kept with the raw controls' bits, as the state-variable pair keeps them, and the
// finish is the state-variable one, the formant not being the motion plane.
TAVO_VEX_CLONES [[gnu::noinline]] StereoSample formantFamilyPair (FilterModelState& s, float left, float right, const FilterControls& raw) noexcept
{
    const StereoSample y = unfinishedFormantPair (s, left, right, raw);
    return finishStateVariablePair (s, s.derived, y);
}

// peakShelfFamilyPair up to its finish.
forcedinline StereoSample unfinishedPeakShelfPair (FilterModelState& s, float left, float right, const FilterControls& raw) noexcept
{
    const StereoSample x { finiteOr (left, 0.0f), finiteOr (right, 0.0f) };
    s.stateVariableTuned = false;
    refreshDerived (s, raw, controlBitsOf (raw));
    const Derived& d = s.derived;
    const auto& m = *s.model;
    // Both sides follow one tuning; the left side's step (and any retuning) comes first.
    const auto now = peakShelfTuningFor (s, m, d, finiteOr (raw.resonance, 0.0f));
    const float yl = peakShelfSide (s, 0, m, x.left, now);
    const float yr = peakShelfSide (s, 1, m, x.right, now);
    return { yl, yr };
}

// sharedTuningPair of a peak or shelf model, kept with the raw controls' bits as the formant pair
// keeps them; the finish is the state-variable one, the peak and shelf not being the motion plane.
TAVO_VEX_CLONES [[gnu::noinline]] StereoSample peakShelfFamilyPair (FilterModelState& s, float left, float right, const FilterControls& raw) noexcept
{
    const StereoSample y = unfinishedPeakShelfPair (s, left, right, raw);
    return finishStateVariablePair (s, s.derived, y);
}

// sharedTuningPair of a phaser model up to its finish, which is the state-variable one (the
// phaser not being the motion plane).
forcedinline StereoSample unfinishedPhaserPair (FilterModelState& s, float left, float right, const FilterControls& raw) noexcept
{
    const StereoSample x { finiteOr (left, 0.0f), finiteOr (right, 0.0f) };
    s.stateVariableTuned = false;
    const FilterControls in = finiteControls (raw);
    const Derived& d = derivedFor (s, in);
    const float k = phaserCoefficientFor (s, d.fc);
    const int variant = s.model->variant;
    const float l = phaserSide (s, 0, variant, x.left, k, in.transform);
    return { l, phaserSide (s, 1, variant, x.right, k, in.transform) };
}

// The pair of any other family, kept out of line so the state-variable path stays as short as it was.
TAVO_VEX_CLONES [[gnu::noinline]] StereoSample otherFamilyPair (FilterModelState& s, float left, float right, const FilterControls& raw) noexcept
{
    const StereoSample x { finiteOr (left, 0.0f), finiteOr (right, 0.0f) };
    if (s.model == nullptr)
    {
        s.stateVariableTuned = false;
        return x;
    }
    return sharedTuningPair (s, x, raw);
}
} // namespace

TAVO_VEX_CLONES StereoSample processFilterModelPair (FilterModelState& s, float left, float right, const FilterControls& raw) noexcept
{
    if (s.model == nullptr || ! isStateVariableFamily (s.model->family))
    {
        if (s.model != nullptr && s.model->family == FilterFamily::formant)
            return formantFamilyPair (s, left, right, raw);
        if (s.model != nullptr && s.model->family == FilterFamily::peakShelf)
            return peakShelfFamilyPair (s, left, right, raw);
        return otherFamilyPair (s, left, right, raw);
    }
    return stateVariablePair (s, finitePairInput (left, right), raw, controlBitsOf (raw));
}

namespace
{
#if defined (__SSE2__)
StereoSample lanePair (const float* lanes) noexcept { return { lanes[0], lanes[1] }; }

// The character saturation of both instances' lanes, their tanh side by side; lanes of an
// instance that does not saturate pass as they are. The saturation reads no filter state.
forcedinline __m128 saturatedLanes (const FilterModelState& first, const FilterModelState& second, __m128 y) noexcept
{
    const __m128 c = _mm_setr_ps (first.derived.c, first.derived.c, second.derived.c, second.derived.c);
    const __m128 saturates = _mm_cmpgt_ps (c, _mm_setzero_ps());
    if (_mm_movemask_ps (saturates) == 0)
        return y;
    const __m128 saturated = _mm_add_ps (y, _mm_mul_ps (c, _mm_sub_ps (tavo::engine::tanhLanes (y), y)));
    return _mm_or_ps (_mm_and_ps (saturates, saturated), _mm_andnot_ps (saturates, y));
}

// The recovery and trim of both instances' saturated lanes, for the sample where a lane is not
// finite: a side that blows up clears only its own filters, each instance only its own.
[[gnu::noinline]] __m128 recoveredLanesOneByOne (FilterModelState& first, FilterModelState& second, __m128 y) noexcept
{
    alignas (16) float lanes[4];
    _mm_store_ps (lanes, y);
    const float l1 = recoveredChannel (first, 0, lanes[0]);
    const float r1 = recoveredChannel (first, 1, lanes[1]);
    const float l2 = recoveredChannel (second, 0, lanes[2]);
    const float r2 = recoveredChannel (second, 1, lanes[3]);
    return _mm_setr_ps (l1, r1, l2, r2);
}

// Whether every lane is finite (y - y is 0 there, NaN elsewhere).
forcedinline bool allLanesFinite (__m128 y) noexcept
{
    const __m128 difference = _mm_sub_ps (y, y);
    return _mm_movemask_ps (_mm_cmpord_ps (difference, difference)) == 0xf;
}

forcedinline __m128 trimmedLanes (const FilterModelState& first, const FilterModelState& second, __m128 y) noexcept
{
    return _mm_mul_ps (y, _mm_setr_ps (first.outputGain, first.outputGain, second.outputGain, second.outputGain));
}

// finishStateVariablePair of both instances, in lanes: the saturations of all four lanes first,
// then, where all are finite, the trims alone.
forcedinline __m128 finishStateVariableLanes (FilterModelState& first, FilterModelState& second, __m128 y) noexcept
{
    y = saturatedLanes (first, second, y);
    return allLanesFinite (y) ? trimmedLanes (first, second, y) : recoveredLanesOneByOne (first, second, y);
}

// stateVariablePair of two instances whose derived values and tunings hold, up to the finish: the
// four stage-A steps in one pass, the stage-B steps in another where either family has them, each
// lane the scalar step.
forcedinline __m128 heldStateVariableLanes (FilterModelState& first, FilterModelState& second, __m128 in) noexcept
{
    const __m128 a = stepHeldStages (first, 0, second, 0, in);

    const auto b1 = first.stageBInput;
    const auto b2 = second.stageBInput;
    // Without a stage B a family's output is stage A's.
    if (b1 == StageBInput::none && b2 == StageBInput::none)
        return a;
    __m128 b = a;
    if (b1 != StageBInput::none && b2 != StageBInput::none)
    {
        const __m128 firstIn = b1 == StageBInput::stageA ? a : in;
        const __m128 secondIn = b2 == StageBInput::stageA ? a : in;
        b = stepHeldStages (first, 1, second, 1, _mm_shuffle_ps (firstIn, secondIn, _MM_SHUFFLE (3, 2, 1, 0)));
    }
    else if (b1 != StageBInput::none)
    {
        // The first instance's stage B in both halves; its results are in lanes 0 and 1.
        const __m128 firstIn = b1 == StageBInput::stageA ? a : in;
        b = stepHeldStages (first, 1, first, 1, _mm_movelh_ps (firstIn, firstIn));
    }
    else if (b2 != StageBInput::none)
    {
        // The second instance's stage B in both halves; its results are in lanes 2 and 3.
        const __m128 secondIn = b2 == StageBInput::stageA ? a : in;
        b = stepHeldStages (second, 1, second, 1, _mm_movehl_ps (secondIn, secondIn));
    }

    // Neither mixes its stages: each lane plays its instance's stage, as combineStages picks it.
    if (! (first.mixesStages || second.mixesStages))
    {
        const __m128 playsB = joinedLanes (first.playsStageB, second.playsStageB);
        return _mm_or_ps (_mm_and_ps (playsB, b), _mm_andnot_ps (playsB, a));
    }

    alignas (16) float aLanes[4], bLanes[4];
    _mm_store_ps (aLanes, a);
    _mm_store_ps (bLanes, b);
    const auto y1 = combineStages (*first.model, lanePair (aLanes), lanePair (bLanes), first.derived);
    const auto y2 = combineStages (*second.model, lanePair (aLanes + 2), lanePair (bLanes + 2), second.derived);
    return _mm_setr_ps (y1.left, y1.right, y2.left, y2.right);
}

// Whether both instances hold their tunings and made their derived values from controls with
// exactly these bits but for the character: refreshDerived would then change at most the
// saturation (followCharacter), and the step is the filters' alone. A tuned instance plays a
// state-variable model with derived values known for it (setModel clears the flag, and only the
// stereo steps set it, after refreshDerived).
forcedinline bool bothHeldFor (const FilterModelState& first, const FilterModelState& second, const FilterControls& raw) noexcept
{
    static_assert (offsetof (FilterControls, resonance) == 4 && offsetof (FilterControls, track) == 8
                   && offsetof (FilterControls, transform) == 12 && offsetof (FilterControls, character) == 16,
                   "the controls lie in key order");
    if (! (first.stateVariableTuned && second.stateVariableTuned))
        return false;
    const __m128i controls = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (&raw.cutoffHz));
    const __m128i same = _mm_and_si128 (
        _mm_cmpeq_epi32 (controls, _mm_loadu_si128 (reinterpret_cast<const __m128i*> (first.derivedFromBits.data()))),
        _mm_cmpeq_epi32 (controls, _mm_loadu_si128 (reinterpret_cast<const __m128i*> (second.derivedFromBits.data()))));
    return _mm_movemask_epi8 (same) == 0xffff;
}

// refreshDerived of a held instance (see bothHeldFor), where only the character may have moved
// (a modulated drive does it every sample).
forcedinline void followCharacter (FilterModelState& s, const FilterControls& raw, uint32_t character) noexcept
{
    if (character != s.derivedFromBits[4])
    {
        s.derivedFromBits[4] = character;
        FilterControls in;
        in.character = finiteOr (raw.character, 0.0f);
        deriveSaturation (s.derived, *s.model, in);
    }
}
#endif

// processStateVariablePairs where the controls may have moved since the last sample: both
// instances' derived values first, then the step.
bool refreshedStateVariablePairs (FilterModelState& first, FilterModelState& second, float left, float right,
                                  const FilterControls& raw, StereoSample& firstOut, StereoSample& secondOut) noexcept
{
    // Tuned instances play a state-variable model: only this path sets the flag, a new model clears it.
    if (! (first.stateVariableTuned && second.stateVariableTuned)
        && (first.model == nullptr || second.model == nullptr || ! isStateVariableFamily (first.model->family)
            || ! isStateVariableFamily (second.model->family)))
        return false;

    // The two instances own their states, so running one after the other is all the order there is.
    const PairInput x = finitePairInput (left, right);
    const auto bits = controlBitsOf (raw);
    // Both instances' derived values first: where neither's tuning moved, the step is the filters' alone.
    const TuningMove firstMove = refreshDerived (first, raw, bits);
    const TuningMove secondMove = refreshDerived (second, raw, bits);
   #if defined (__SSE2__)
    // An instance whose tuning moved is tuned again here, as its own step would tune it first:
    // the tuning reads no filter state and the other instance's step nothing of it, so both then
    // step side by side.
    retuneHeldStages (first, firstMove);
    retuneHeldStages (second, secondMove);
    alignas (16) float lanes[4];
    _mm_store_ps (lanes, finishStateVariableLanes (first, second, heldStateVariableLanes (first, second, x)));
    firstOut = lanePair (lanes);
    secondOut = lanePair (lanes + 2);
   #else
    // Each instance's own step refreshes nothing more, so it must find its tuning cleared here.
    if (firstMove != TuningMove::none)
        first.stateVariableTuned = false;
    if (secondMove != TuningMove::none)
        second.stateVariableTuned = false;
    firstOut = stateVariablePair (first, x, raw, bits);
    secondOut = stateVariablePair (second, x, raw, bits);
   #endif
    return true;
}

#if defined (__SSE2__)
// refreshedStateVariablePairs with its results in lanes, out of line so the held step stays a
// leaf that keeps everything in registers.
TAVO_VEX_CLONES [[gnu::noinline]] bool refreshedStateVariableLanes (FilterModelState& first, FilterModelState& second, float left, float right,
                                                    const FilterControls& raw, __m128& lanes) noexcept
{
    alignas (16) std::array<StereoSample, 2> pairs;
    static_assert (sizeof (pairs) == 4 * sizeof (float));
    if (! refreshedStateVariablePairs (first, second, left, right, raw, pairs[0], pairs[1]))
        return false;
    lanes = _mm_load_ps (reinterpret_cast<const float*> (pairs.data()));
    return true;
}
#endif
} // namespace

#if defined (__SSE2__)
TAVO_VEX_CLONES bool processStateVariablePairsLanes (FilterModelState& first, FilterModelState& second, float left, float right,
                                     const FilterControls& raw, __m128& lanes) noexcept
{
    if (! bothHeldFor (first, second, raw))
        return refreshedStateVariableLanes (first, second, left, right, raw, lanes);
    // Both instances' derived values first, as refreshDerived brings them up.
    const uint32_t character = bitsOf (raw.character);
    followCharacter (first, raw, character);
    followCharacter (second, raw, character);
    lanes = finishStateVariableLanes (first, second, heldStateVariableLanes (first, second, finiteInputLanes (left, right)));
    return true;
}

namespace
{
// The families whose stereo step ends in the state-variable finish.
enum class FinishKind { none, stateVariable, formant, peakShelf, phaser };

forcedinline FinishKind finishKindOf (const FilterModelState& s) noexcept
{
    if (s.model == nullptr)
        return FinishKind::none;
    const auto family = s.model->family;
    if (family == FilterFamily::formant)
        return FinishKind::formant;
    if (family == FilterFamily::peakShelf)
        return FinishKind::peakShelf;
    if (family == FilterFamily::phaser)
        return FinishKind::phaser;
    return isStateVariableFamily (family) ? FinishKind::stateVariable : FinishKind::none;
}

forcedinline StereoSample unfinishedPair (FilterModelState& s, FinishKind kind, float left, float right,
                                          const FilterControls& raw) noexcept
{
    if (kind == FinishKind::formant)
        return unfinishedFormantPair (s, left, right, raw);
    if (kind == FinishKind::peakShelf)
        return unfinishedPeakShelfPair (s, left, right, raw);
    if (kind == FinishKind::phaser)
        return unfinishedPhaserPair (s, left, right, raw);
    return unfinishedStateVariablePair (s, finitePairInput (left, right), raw, controlBitsOf (raw));
}

// The pair in lanes of two formant instances, out of line so that its lanes and those of the
// other pairs keep their registers.
TAVO_VEX_CLONES [[gnu::noinline]] bool formantPairsLanes (FilterModelState& first, FilterModelState& second, float left,
                                                          float right, const FilterControls& raw, __m128& lanes) noexcept
{
    lanes = finishStateVariableLanes (first, second, unfinishedFormantLanes (first, second, left, right, raw));
    return true;
}

// processFilterModelPairsLanes of two instances that are not both tuned state-variable ones, out
// of line so that the way of those stays a jump.
TAVO_VEX_CLONES [[gnu::noinline]] bool untunedPairsLanes (FilterModelState& first, FilterModelState& second, float left,
                                                          float right, const FilterControls& raw, __m128& lanes) noexcept
{
    const FinishKind firstKind = finishKindOf (first), secondKind = finishKindOf (second);
    if (firstKind == FinishKind::none || secondKind == FinishKind::none)
        return false;
    if (firstKind == FinishKind::stateVariable && secondKind == FinishKind::stateVariable)
        return processStateVariablePairsLanes (first, second, left, right, raw, lanes);
    // Each instance to its finish, then both finishes in one set of lanes: an instance's finish
    // reads and clears only its own states, so it may wait for the other's step.
    if (firstKind == FinishKind::formant && secondKind == FinishKind::formant)
        return formantPairsLanes (first, second, left, right, raw, lanes);
    const StereoSample a = unfinishedPair (first, firstKind, left, right, raw);
    const StereoSample b = unfinishedPair (second, secondKind, left, right, raw);
    lanes = finishStateVariableLanes (first, second, _mm_setr_ps (a.left, a.right, b.left, b.right));
    return true;
}
} // namespace

TAVO_VEX_CLONES bool processFilterModelPairsLanes (FilterModelState& first, FilterModelState& second, float left, float right,
                                                   const FilterControls& raw, __m128& lanes) noexcept
{
    // Two tuned state-variable instances step their filters side by side as well.
    if (first.stateVariableTuned && second.stateVariableTuned)
        return processStateVariablePairsLanes (first, second, left, right, raw, lanes);
    return untunedPairsLanes (first, second, left, right, raw, lanes);
}
#endif

bool processStateVariablePairs (FilterModelState& first, FilterModelState& second, float left, float right,
                                const FilterControls& raw, StereoSample& firstOut, StereoSample& secondOut) noexcept
{
   #if defined (__SSE2__)
    __m128 lanes;
    if (! processStateVariablePairsLanes (first, second, left, right, raw, lanes))
        return false;
    alignas (16) float out[4];
    _mm_store_ps (out, lanes);
    firstOut = lanePair (out);
    secondOut = lanePair (out + 2);
    return true;
   #else
    return refreshedStateVariablePairs (first, second, left, right, raw, firstOut, secondOut);
   #endif
}
