#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

// The engine's linear glide: JUCE's linear smoothed value (a new target within float rounding of
// the current one starts no ramp; a length below 1 jumps; the last step lands on the target).
using LinearRamp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

// floor(seconds × rate). The 20 ms ramps pass their time as a float constant, so 20 ms at 48 kHz
// is 959 samples, not 960.
inline int rampLengthInSamples (double seconds, double rate) noexcept
{
    return juce::jmax (0, (int) std::floor (seconds * rate));
}

// Gives the ramp a new length and stops any glide where it is, keeping its current value.
inline void setRampLengthKeepingValue (LinearRamp& ramp, int lengthInSamples) noexcept
{
    const float current = ramp.getCurrentValue();
    ramp.reset (lengthInSamples);
    ramp.setCurrentAndTargetValue (current);
}
