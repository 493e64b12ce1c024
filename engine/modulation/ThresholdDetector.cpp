/*
 * Turns raw trigger parameters into bounded detector settings, with the hold time converted from
 * milliseconds to samples.
 */
#include "engine/modulation/ThresholdDetector.h"

#include <algorithm>
#include <cmath>

ThresholdDetectorSettings ThresholdDetectorSettings::from (float thresholdValue, float hysteresisValue, float holdMs,
                                                           bool retriggerOn, double sampleRate) noexcept
{
    ThresholdDetectorSettings s;
    s.threshold = std::clamp (thresholdValue, 0.0f, 1.0f);
    s.hysteresis = std::clamp (hysteresisValue, 0.0f, s.threshold);
    s.retrigger = retriggerOn;
    const double hold = (double) holdMs * 0.001 * sampleRate;
    // The cap of 2.0e9 keeps the rounded count inside int32_t; 10 ms at 48000 gives 480.
    s.holdSamples = std::isfinite (hold) ? std::max (0, (int32_t) std::lround (std::min (hold, 2.0e9))) : 0;
    return s;
}
