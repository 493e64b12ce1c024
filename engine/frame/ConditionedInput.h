#pragma once

#include "engine/frame/LinearRamp.h"
#include "engine/stages/InputStage.h"

#include <juce_audio_basics/juce_audio_basics.h>

// The main input after trim, mono fold and pan at the host rate, for the sidechain follower and
// detectors, which run before the render (the render has its own input stage at its own rate).
class ConditionedInput
{
public:
    static constexpr double rampSeconds = 0.02;

    // Outside processing: sizes the buffer for `capacity` samples and sets the trim gain with no
    // glide under way.
    void prepare (double sampleRate, int capacity, float trimGain);

    // Returns false when the signal could not be produced for this block (no input channel, or a
    // block longer than the buffer); the trim ramp still moves on by the block's length, and the
    // detectors then read the raw input.
    bool process (const float* inputLeft, const float* inputRight, int numSamples, const InputStageSettings&) noexcept;

    const float* left() const noexcept { return buffer.getReadPointer (0); }
    const float* right() const noexcept { return buffer.getReadPointer (1); }
    bool isPresent() const noexcept { return present; }

private:
    juce::AudioBuffer<float> buffer;
    LinearRamp trim;
    bool present = false;
};
