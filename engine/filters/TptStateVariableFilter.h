#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cmath>
#include <cstring>

// A topology-preserving state-variable filter for up to two channels, with the arithmetic of
// juce::dsp::StateVariableTPTFilter<float> operation for operation (so it gives the same bits),
// but inline and with its states in place: the kernels run several of them on every sample.
class TptStateVariableFilter
{
public:
    using Type = juce::dsp::StateVariableTPTFilterType;

    TptStateVariableFilter() noexcept { update(); }

    void prepare (const juce::dsp::ProcessSpec& spec) noexcept
    {
        sampleRate = spec.sampleRate;
        reset();
        update();
    }

    void reset() noexcept
    {
        s1 = {};
        s2 = {};
    }

    void setType (Type newType) noexcept { type = newType; }

    void setCutoffFrequency (float hz) noexcept
    {
        cutoffFrequency = hz;
        update();
    }

    void setResonance (float newResonance) noexcept
    {
        resonance = newResonance;
        update();
    }

    // What setCutoffFrequency and then setResonance give, each only where its value moved, with
    // one coefficient update, and the prewarp (a tangent) only for a new cutoff.
    void tune (float hz, float newResonance) noexcept
    {
        const bool cutoffMoved = ! juce::exactlyEqual (hz, cutoffFrequency);
        const bool resonanceMoved = ! juce::exactlyEqual (newResonance, resonance);
        if (! (cutoffMoved || resonanceMoved))
            return;
        if (resonanceMoved)
            resonance = newResonance;
        if (cutoffMoved)
        {
            cutoffFrequency = hz;
            g = prewarp();
        }
        updateDamping();
    }

    // tune for the other channel's filter of a stage, given the filter just tuned with the same
    // values: where both end on the same cutoff, resonance and rate, its coefficients are copied.
    void tuneLike (const TptStateVariableFilter& tuned, float hz, float newResonance) noexcept
    {
        const bool cutoffMoved = ! juce::exactlyEqual (hz, cutoffFrequency);
        const bool resonanceMoved = ! juce::exactlyEqual (newResonance, resonance);
        if (! (cutoffMoved || resonanceMoved))
            return;
        const float endCutoff = cutoffMoved ? hz : cutoffFrequency;
        const float endResonance = resonanceMoved ? newResonance : resonance;
        if (sameBits (endCutoff, tuned.cutoffFrequency) && sameBits (endResonance, tuned.resonance)
            && juce::exactlyEqual (sampleRate, tuned.sampleRate))
        {
            cutoffFrequency = endCutoff;
            resonance = endResonance;
            g = tuned.g;
            h = tuned.h;
            r2 = tuned.r2;
            gPlusR2 = tuned.gPlusR2;
            return;
        }
        tune (hz, newResonance);
    }

    float getCutoffFrequency() const noexcept { return cutoffFrequency; }
    float getResonance() const noexcept { return resonance; }

    // The coefficients of one step, for kernels that keep their own states (see processSample).
    float prewarpedGain() const noexcept { return g; }
    float normaliser() const noexcept { return h; }
    float damping() const noexcept { return r2; }

    // Channel 0 or 1.
    float processSample (int channel, float x) noexcept
    {
        float& z1 = s1[(size_t) channel];
        float& z2 = s2[(size_t) channel];

        const float high = h * (x - z1 * gPlusR2 - z2);
        const float band = high * g + z1;
        z1 = high * g + band;
        const float low = band * g + z2;
        z2 = band * g + low;

        switch (type)
        {
            case Type::bandpass: return band;
            case Type::highpass: return high;
            case Type::lowpass:
            default:             return low;
        }
    }

private:
    static bool sameBits (float a, float b) noexcept { return std::memcmp (&a, &b, sizeof a) == 0; }

    float prewarp() const noexcept
    {
        return static_cast<float> (std::tan (juce::MathConstants<double>::pi * cutoffFrequency / sampleRate));
    }

    void update() noexcept
    {
        g = prewarp();
        updateDamping();
    }

    // Everything but the prewarped gain, which depends on the cutoff alone.
    void updateDamping() noexcept
    {
        r2 = static_cast<float> (1.0 / resonance);
        h = static_cast<float> (1.0 / (1.0 + r2 * g + g * g));
        gPlusR2 = g + r2;
    }

    float g = 0.0f, h = 0.0f, r2 = 0.0f;   // prewarped gain, normaliser, damping
    float gPlusR2 = 0.0f;                  // their float sum, which every step uses
    std::array<float, 2> s1 {}, s2 {};
    double sampleRate = 44100.0;
    Type type = Type::lowpass;
    float cutoffFrequency = 1000.0f;
    float resonance = static_cast<float> (1.0 / std::sqrt (2.0));
};
