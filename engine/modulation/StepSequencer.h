#pragma once

#include "engine/modulation/CyclePhase.h"

#include <array>

// The 128-step sequencer: sixteen steps per bar over 1 to 8 bars, optionally smoothed.
class StepSequencer
{
public:
    static constexpr int numSteps = 128;

    struct Parameters
    {
        std::array<float, numSteps> steps {};   // a missing step reads 0
        float barsChoice = 0.0f;
        float smoothMs = 0.0f;
    };

    void prepare (double renderRate) noexcept { rate = renderRate; }
    void setParameters (const Parameters&) noexcept;

    // One sample: the value, 0 to 1. Without outputRead (nothing reads this sample's value) and
    // without smoothing only the cycle moves on; the value returned is the last one formed.
    // Inline: the cycle moves on every render sample.
    float process (const TransportState& transport, int renderSample, bool outputRead = true) noexcept
    {
        const double phase = cycle.next (transport, renderSample, CyclePhase::cycleLength (transport.beatsPerBar, bars));
        if (! outputRead && ! (coefficient > 0.0f))
            return previous;
        const float x = steps[(size_t) stepAt (phase)];
        const float y = coefficient > 0.0f ? std::clamp (coefficient * previous + (1.0f - coefficient) * x, 0.0f, 1.0f) : x;
        previous = y;
        return y;
    }

    // The step (0-based) a cycle phase falls on.
    int stepAt (double phase) const noexcept
    {
        const int s = stepsPerCycle();
        return std::clamp ((int) std::floor (phase * (double) s), 0, s - 1);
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
    int stepsPerCycle() const noexcept { return std::min (16 * bars, numSteps); }

private:
    double rate = 44100.0;
    std::array<float, numSteps> steps {};
    int bars = 1;
    float coefficient = 0.0f;
    CyclePhase cycle;
    float previous = 0.0f;
};
