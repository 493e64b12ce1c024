#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

// The settings of one matrix trigger for a block, as read from its parameters. The member
// initialisers are the values a missing parameter gives.
struct ModulationTriggerParameters
{
    float source = 0.0f;
    float condition = 2.0f;
    float thresholdA = 0.5f;
    float thresholdB = 0.75f;
    float hysteresis = 0.025f;
    float output = 0.0f;
    float holdMs = 80.0f;
    float attackMs = 0.0f;
    float releaseMs = 120.0f;
    float invert = 0.0f;
};

enum class TriggerCondition : int { above = 0, below, crossesUp, crossesDown, insideRange, outsideRange };
enum class TriggerOutput : int { gate = 0, pulse, envelope, toggle, sampleAndHold };

// One matrix trigger: watches a signal (0 to 1) and turns it into a gate, pulse, envelope,
// toggle or held value.
class ModulationTrigger
{
public:
    static constexpr int numWatchSignals = 60;

    // Block set-up: rounds, clamps and converts the times at the render rate.
    void setParameters (const ModulationTriggerParameters&, double sampleRate) noexcept;

    // Clears everything, so the next sample seeds the trigger.
    void reset() noexcept;

    // One sample of the watched value; returns the output, 0 to 1. Inline up to the settled check,
    // which most samples of most triggers end at.
    float process (float watched) noexcept
    {
        const float x = std::isfinite (watched) ? std::clamp (watched, 0.0f, 1.0f) : 0.0f;
        uint32_t xBits, previousBits;
        std::memcpy (&xBits, &x, sizeof xBits);
        std::memcpy (&previousBits, &previousValue, sizeof previousBits);
        if (settled && xBits == previousBits)
            return output;
        return step (x);
    }

    int watchedSignal() const noexcept { return source; }
    float getOutput() const noexcept { return output; }
    float getWatchedValue() const noexcept { return watchedValue; }
    bool isActive() const noexcept { return active; }
    // The last sample left every state member as it found it (see process).
    bool isSettled() const noexcept { return settled; }

    // Whether the other trigger has these settings and this state, bit for bit: shown the same
    // watched values, the two then give the same outputs and stay alike.
    bool matches (const ModulationTrigger& other) const noexcept;

private:
    float step (float x) noexcept;

    int source = 0;
    TriggerCondition condition = TriggerCondition::crossesUp;
    TriggerOutput kind = TriggerOutput::gate;
    float a = 0.5f, low = 0.5f, high = 0.75f, h = 0.025f;
    int32_t holdSamples = 0;
    float attackCoeff = 0.0f, releaseCoeff = 0.0f;
    bool attackJumps = true, releaseJumps = false;
    bool invert = false;

    bool initialised = false, active = false, toggle = false;
    int32_t pulseRemaining = 0;
    float previousValue = 0.0f, envelopeValue = 0.0f, heldValue = 0.0f;
    float watchedValue = 0.0f, output = 0.0f;

    // Set when the last sample left every state member as it found it: the same watched value
    // then gives the same sample again, so it is returned without running the conditions.
    bool settled = false;
};
