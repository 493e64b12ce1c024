#pragma once

#include <cstdint>

struct EnvelopeTimes
{
    float attackMs = 0.0f;
    float decayMs = 0.0f;
    float sustain = 1.0f;
    float releaseMs = 0.0f;
};

// One ADSR envelope. The release falls linearly from the level at which it starts to 0 in the
// release time, whatever the sustain, so a release from sustain 0 is not a click.
class EnvelopeGenerator
{
public:
    enum Stage : int32_t { idle = 0, attack = 1, decay = 2, sustainStage = 3, release = 4 };

    void prepare (double renderRate) noexcept;
    void reset() noexcept { stage = idle; level = 0.0f; }

    // Times in ms (negative as 0), sustain clamped to 0 to 1; recomputes the steps and settles a
    // stage whose step no longer exists.
    void setTimes (const EnvelopeTimes&) noexcept;

    void start() noexcept;
    void releaseGate() noexcept;

    // One sample: the new level.
    float process() noexcept;

    float getLevel() const noexcept { return level; }
    Stage getStage() const noexcept { return stage; }

private:
    void updateReleaseStep() noexcept;

    double sampleRate = 44100.0;
    Stage stage = idle;
    float attackSeconds = 0.0f, decaySeconds = 0.0f, releaseSeconds = 0.0f;
    float sustain = 1.0f;
    float level = 0.0f;
    float attackStep = -1.0f, decayStep = -1.0f, releaseStep = -1.0f;
    float releaseStartLevel = 0.0f;
};
