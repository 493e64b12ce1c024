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
    s.holdSamples = std::isfinite (hold) ? std::max (0, (int32_t) std::lround (std::min (hold, 2.0e9))) : 0;
    return s;
}

bool ThresholdDetector::process (float x) noexcept
{
    bool wasAboveBefore = true;   // below the threshold the on-state runs as if the level had been above

    if (x >= settings.threshold)
    {
        wasAboveBefore = wasAbove;
        wasAbove = true;
        if (! on && ! wasAboveBefore)
        {
            on = true;
            holdRemaining = settings.holdSamples;
            return true;
        }
        if (! on)
            return false;
    }
    else
    {
        wasAbove = false;
        if (! on)
            return false;
    }

    if (holdRemaining >= 1)
    {
        --holdRemaining;
        return false;
    }

    if (x <= settings.threshold - settings.hysteresis)
    {
        on = false;
        return false;
    }

    if (settings.retrigger && ! wasAboveBefore)
    {
        holdRemaining = settings.holdSamples;
        return true;
    }

    return false;
}
