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
    float process (const TransportState&, int renderSample, bool outputRead = true) noexcept;

    // The step (0-based) a cycle phase falls on.
    int stepAt (double phase) const noexcept;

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
