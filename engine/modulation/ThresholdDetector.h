#pragma once

#include <cstdint>

// Settings of the level detectors that start envelopes: threshold, hysteresis, hold and
// retrigger, shared by the envelope trigger and the per-envelope copies.
struct ThresholdDetectorSettings
{
    float threshold = 0.5f;      // clamped to 0 to 1
    float hysteresis = 0.0f;     // limited to 0 to the threshold
    bool retrigger = false;
    int32_t holdSamples = 0;

    static ThresholdDetectorSettings from (float thresholdValue, float hysteresisValue, float holdMs,
                                           bool retriggerOn, double sampleRate) noexcept;
};

// A level detector with hysteresis and a hold time: fires when the level reaches the threshold,
// stays on for at least the hold, turns off at threshold minus hysteresis.
class ThresholdDetector
{
public:
    void setSettings (const ThresholdDetectorSettings& s) noexcept { settings = s; }
    void reset() noexcept { on = wasAbove = false; holdRemaining = 0; }

    // One sample of a level (absolute value taken by the caller); true when the detector fires.
    // Inline: the envelope trigger and the gates run it on every render sample.
    bool process (float x) noexcept;

    bool isOn() const noexcept { return on; }

private:
    ThresholdDetectorSettings settings;
    bool on = false;
    bool wasAbove = false;
    int32_t holdRemaining = 0;
};

inline bool ThresholdDetector::process (float x) noexcept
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
