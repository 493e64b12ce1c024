#pragma once

#include "engine/modulation/CyclePhase.h"

#include <array>

// The 256-point automation lane: a line through the points over 1 to 8 bars, optionally smoothed.
class AutomationLane
{
public:
    static constexpr int numPoints = 256;

    struct Parameters
    {
        std::array<float, numPoints> points {};   // a missing point k (from 0) reads k / 255
        float barsChoice = 0.0f;
        float smoothMs = 40.0f;
    };

    static float missingPointValue (int k) noexcept { return (float) k / 255.0f; }

    void prepare (double renderRate) noexcept { rate = renderRate; }
    void setParameters (const Parameters&) noexcept;

    // The unsmoothed lane value at a cycle phase.
    float valueAt (double phase) const noexcept;

    // One sample: the value, 0 to 1. Without outputRead (nothing reads this sample's value) and
    // without smoothing only the cycle moves on; the value returned is the last one formed.
    // Inline: the cycle moves on every render sample.
    float process (const TransportState& transport, int renderSample, bool outputRead = true) noexcept
    {
        const double phase = cycle.next (transport, renderSample, CyclePhase::cycleLength (transport.beatsPerBar, bars));
        if (! outputRead && ! (coefficient > 0.0f))
            return previous;
        const float x = valueAt (phase);
        const float y = coefficient > 0.0f ? std::clamp (coefficient * previous + (1.0f - coefficient) * x, 0.0f, 1.0f) : x;
        previous = y;
        return y;
    }

    // Unsmoothed, a sample whose value nothing reads only moves the cycle on; off the host's
    // position count such samples are taken here in one go (following the host they change nothing).
    bool isSmoothed() const noexcept { return coefficient > 0.0f; }
    void skipUnread (const TransportState& transport, int32_t count) noexcept
    {
        if (! transport.followingHost())
            cycle.advanceFreely (transport.beatsPerSample, CyclePhase::cycleLength (transport.beatsPerBar, bars), count);
    }

    float getOutput() const noexcept { return previous; }

private:
    double rate = 44100.0;
    std::array<float, numPoints> points {};
    int bars = 1;
    float coefficient = 0.0f;
    CyclePhase cycle;
    float previous = 0.0f;
};
