#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

// The sample rate the audio tests run their signals at, one sample of a sine at that rate, and a
// silent stereo block.
namespace tavo::test
{
inline constexpr double rate = 48000.0;

inline float sineSample (float hz, int i, float amplitude = 0.5f)
{
    return amplitude * std::sin (2.0f * juce::MathConstants<float>::pi * hz * (float) i / (float) rate);
}

inline juce::AudioBuffer<float> silence (int samples)
{
    juce::AudioBuffer<float> buffer (2, samples);
    buffer.clear();
    return buffer;
}
} // namespace tavo::test
