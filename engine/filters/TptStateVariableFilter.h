#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cmath>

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
    void update() noexcept
    {
        g = static_cast<float> (std::tan (juce::MathConstants<double>::pi * cutoffFrequency / sampleRate));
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
