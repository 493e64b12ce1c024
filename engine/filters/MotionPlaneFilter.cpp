/*
 * Runs one sample of one channel through the chosen filter variant. processMotionPlane smooths
 * cutoff and Q in the channel, then hands over to a variant function, which chains two or four
 * stages or sets three side by side; each stage is a runStage call on one integrator pair. The
 * variants share those pairs, so a change of variant carries on from the states the last one left
 * unless the channel is cleared. A call advances the smoothers and the states, so a channel takes
 * one call per sample.
 */
#include "engine/filters/MotionPlaneFilter.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <functional>
#include <cmath>

namespace
{
constexpr float stateLimit = 32.0f;
constexpr float motionPlaneOutputLimit = 16.0f;
constexpr float minimumStageHz = 15.0f;

// Small signals keep unity gain and large ones level off at 1/d: d = 4.5 caps the output near
// 0.22. With d at 1.0001 or less the sample passes unbounded.
float sat (float x, float d) noexcept
{
    return d > 1.0001f ? std::tanh (d * x) / d : x;
}

float dampingFromQ (float qv) noexcept
{
    // Both branches meet at 2.0 for a Q of 0.5, and the cap of 18 keeps the damping above zero.
    return qv < 0.5f ? 2.0f : 1.0f / std::min (qv, 18.0f);
}

struct StageOutputs
{
    float low = 0.0f, band = 0.0f, high = 0.0f, notch = 0.0f;
    bool valid = false;
};

// One trapezoidal SVF step on pair i; a bad coefficient zeroes the pair and the outputs.
StageOutputs runStage (MotionPlaneChannel& ch, size_t i, float tunedHz, float k, float x, float fs) noexcept
{
    float& ic1 = ch.ic1[i];
    float& ic2 = ch.ic2[i];
    // The gain is cached by frequency alone, so the channel must be cleared when fs changes, or
    // the old tangent stays in use while the frequency holds.
    if (! std::equal_to<float>() (tunedHz, ch.tunedHz[i]))
    {
        ch.tunedHz[i] = tunedHz;
        ch.tunedG[i] = std::tan (juce::MathConstants<float>::pi * tunedHz / fs);
    }
    const float g = ch.tunedG[i];
    const float den = 1.0f + g * (g + k);
    if (! std::isfinite (g) || ! std::isfinite (den) || den < 1.0e-6f)
    {
        ic1 = ic2 = 0.0f;
        return {};
    }

    const float xc = std::clamp (x, -stateLimit, stateLimit);
    const float band = (ic1 + g * (xc - ic2)) / den;
    const float low = ic2 + g * band;
    // Only the stored states are clamped, after this sample's outputs are formed from the old
    // ones.
    ic1 = std::clamp (2.0f * band - ic1, -stateLimit, stateLimit);
    ic2 = std::clamp (2.0f * low - ic2, -stateLimit, stateLimit);

    StageOutputs o;
    o.low = low;
    o.band = band;
    o.high = xc - k * band - low;
    o.notch = o.low + o.high;
    o.valid = true;
    return o;
}

float tuned (float f, float fs) noexcept
{
    return std::min (std::max (f, minimumStageHz), 0.45f * fs);
}

// Position 1 is the first stage and 4 the last. Position 2.25 gives j = 2 and idx = 1, so a
// quarter of the way from s[1] to s[2]; from 4 upwards both ends are s[3].
float stageBlend (const std::array<float, 4>& s, float position) noexcept
{
    const float j = std::floor (position);
    const int idx = j < 1.0f ? 0 : (j >= 4.0f ? 3 : (int) j - 1);
    return s[(size_t) idx] + (s[(size_t) (std::min (idx, 2) + 1)] - s[(size_t) idx]) * (position - j);
}

float pickOutput (const StageOutputs& o, int variant) noexcept
{
    using namespace MotionPlaneVariant;
    switch (variant)
    {
        case bandPassCore: case bandPassProgressive: return o.band;
        case highPassCore: case highPassProgressive: return o.high;
        case notchCore: case notchProgressive: return o.notch;
        default: return o.low;
    }
}

float smoothTowards (float& smoothed, float target, float smoothing) noexcept
{
    // Zero means unset, so the first call jumps to the target instead of gliding up from 0; this
    // relies on targets being positive.
    if (smoothed <= 0.0f)
        smoothed = target;
    smoothed += (target - smoothed) * smoothing;
    return smoothed;
}

float cascade (MotionPlaneChannel& ch, int variant, float input, const MotionPlaneInputs& in, float w, float kq, float fs) noexcept
{
    // Progressive variants have the even numbers. Over a transform of 0..1 they sweep all four
    // stages, while the core ones blend only the first two.
    const bool progressive = variant % 2 == 0;
    const float b = progressive ? 5.5f : 3.5f;
    const float position = progressive ? 3.0f * in.transform + 1.0f : in.transform + 1.0f;
    const float tr = in.transform - 0.5f;

    const float a = 1.0f + in.drive * b;
    float x = sat (input, a);
    std::array<float, 4> s {};
    for (int i = 0; i < 4; ++i)
    {
        // At transform 1 the stages spread from -0.09 to +0.09 octaves around w; at 0.5 they
        // coincide.
        const float f = progressive ? w * std::exp2 (0.12f * tr * ((float) i - 1.5f)) : w;
        const float k = dampingFromQ (kq / (1.0f + 0.12f * (float) i));
        const auto o = runStage (ch, (size_t) i, tuned (f, fs), k, x, fs);
        // Without drive, a is 1: the first stage stays linear, but the later ones still saturate,
        // at 1.06, 1.12 and 1.18.
        x = sat (pickOutput (o, variant), a * (1.0f + 0.06f * (float) i));
        s[(size_t) i] = x;
    }

    float y = stageBlend (s, position);
    if (variant == MotionPlaneVariant::bandPassCore || variant == MotionPlaneVariant::bandPassProgressive)
        y *= 0.72f * std::sqrt (std::max (kq, 0.5f));
    return std::clamp (y, -motionPlaneOutputLimit, motionPlaneOutputLimit);
}

float acidCascade (MotionPlaneChannel& ch, float input, const MotionPlaneInputs& in, float w, float fs) noexcept
{
    const float q = in.q;
    const float tr = in.transform - 0.5f;
    const float a = 1.0f + 6.0f * in.drive + 1.5f * q;
    // The loop closes through the previous sample's feedback, with a gain from 0.12 at q = 0 to
    // 0.96 at q = 1.
    float x = sat (input - ch.acidFeedback * (0.12f + 0.84f * q * q), a);

    const float k = dampingFromQ (0.62f + 0.82f * q);
    std::array<float, 4> s {};
    float lastBand = 0.0f;
    for (int i = 0; i < 4; ++i)
    {
        const float spread = (float) i - 1.5f;
        const auto o = runStage (ch, (size_t) i, tuned (w * (1.0f + 0.07f * tr * spread), fs), k, x, fs);
        x = sat (o.low, a * (1.0f + 0.08f * (float) i));
        s[(size_t) i] = x;
        lastBand = o.valid ? o.band : 0.0f;
    }

    const float g = stageBlend (s, 3.0f * in.transform + 1.0f) + 0.16f * q * lastBand;
    // Clamping before the one-pole step keeps the stored feedback within 8 either way, tighter
    // than the output's limit.
    ch.acidFeedback += (std::clamp (g, -8.0f, 8.0f) - ch.acidFeedback) * 0.42f;
    return std::clamp (g, -motionPlaneOutputLimit, motionPlaneOutputLimit);
}

float outputStage (MotionPlaneChannel& ch, float input, const MotionPlaneInputs& in, float w, float fs) noexcept
{
    // The high-pass sits at 18 Hz, below the stages' usual 15 Hz floor on purpose.
    const auto hp = runStage (ch, 0, std::min (0.45f * fs, 18.0f), 1.4144272f, input, fs);
    const float h = hp.high;
    const auto lp = runStage (ch, 1, std::min (std::max (w, 1200.0f), 0.44f * fs), 1.3513514f, h, fs);
    const float shaped = sat (lp.low, 1.0f + 12.0f * in.q * in.q + 5.0f * in.drive);

    // The DC blocker needs the previous shaped sample, so outputPrevious is replaced only
    // afterwards.
    ch.outputDc = 0.996f * ch.outputDc + (shaped - ch.outputPrevious);
    ch.outputPrevious = shaped;

    // Even at m = 0, where only h is heard, the low-pass and DC blocker have run, so their states
    // are current when the transform rises.
    const float m = in.transform < 0.0f ? 0.0f : std::min (in.transform, 1.0f);
    return h + (ch.outputDc - h) * m;
}

float spectralRegion (MotionPlaneChannel& ch, float input, const MotionPlaneInputs& in, float w, float fs) noexcept
{
    const float q = in.q;
    const float k = dampingFromQ (0.7f + 10.0f * q * q);
    const float low = runStage (ch, 0, tuned (0.52f * w, fs), k, input, fs).band;
    const float mid = runStage (ch, 1, tuned (w, fs), k, input, fs).band;
    const float high = runStage (ch, 2, tuned (1.92f * w, fs), k, input, fs).band;

    const float p = in.transform < 0.0f ? 0.0f : 2.0f * std::min (in.transform, 1.0f);
    const float wLow = std::max (1.0f - p, 0.0f);
    const float wHigh = std::max (p - 1.0f, 0.0f);
    const float wMid = std::max (1.0f - std::abs (p - 1.0f), 0.0f);
    // Dividing by the root of the summed squares evens out the power: transform 0.25 gives weights
    // 0.5, 0.5 and 0, each band then scaled by about 0.71.
    const float norm = std::max (std::sqrt (wLow * wLow + wMid * wMid + wHigh * wHigh), 0.25f);

    const float y = (1.0f + 0.45f * q) * (wLow * low + wMid * mid + wHigh * high) / norm;
    return sat (y, 1.0f + 5.0f * in.drive);
}
} // namespace

float processMotionPlane (MotionPlaneChannel& ch, int variant, float input, const MotionPlaneInputs& in,
                          double sampleRate, float smoothing) noexcept
{
    const float fs = (float) sampleRate;

    float target = std::min (in.fc, 0.45f * fs);
    if (in.fc < minimumStageHz)
        target = minimumStageHz;
    const float w = smoothTowards (ch.smoothedCutoff, target, smoothing);
    // The Q target runs from 0.56 to 14.06; only the cascade variants read the result, the others
    // use in.q unsmoothed.
    const float kq = smoothTowards (ch.smoothedQ, 0.56f + 13.5f * in.q * in.q, smoothing);

    switch (variant)
    {
        case MotionPlaneVariant::acidCascade: return acidCascade (ch, input, in, w, fs);
        case MotionPlaneVariant::outputStage: return outputStage (ch, input, in, w, fs);
        case MotionPlaneVariant::spectralRegion: return spectralRegion (ch, input, in, w, fs);
        default:
            if (variant >= MotionPlaneVariant::bandPassCore && variant <= MotionPlaneVariant::notchProgressive)
                return cascade (ch, variant, input, in, w, kq, fs);
            return input;
    }
}
