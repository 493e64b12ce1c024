/*
 * Runs a linear ADSR envelope as a state machine that moves one sample per process call. setTimes
 * turns the millisecond times into per-sample steps, with -1 for a segment of no length, and the
 * stage changes are chosen by the sign of those steps. The steps depend on the sample rate, so
 * after a prepare with another rate setTimes has to run again before they fit it.
 */
#include "engine/modulation/EnvelopeGenerator.h"

#include <algorithm>
#include <cmath>

namespace
{
float seconds (float ms) noexcept { return std::isfinite (ms) ? std::max (ms, 0.0f) * 0.001f : 0.0f; }
} // namespace

void EnvelopeGenerator::prepare (double renderRate) noexcept
{
    sampleRate = renderRate;
    reset();
}

void EnvelopeGenerator::setTimes (const EnvelopeTimes& t) noexcept
{
    attackSeconds = seconds (t.attackMs);
    decaySeconds = seconds (t.decayMs);
    releaseSeconds = seconds (t.releaseMs);
    sustain = std::isfinite (t.sustain) ? std::clamp (t.sustain, 0.0f, 1.0f) : 0.0f;

    attackStep = attackSeconds > 0.0f ? (float) (1.0 / (sampleRate * (double) attackSeconds)) : -1.0f;
    // The decay spans 1 down to sustain: at 48000 Hz, 100 ms and sustain 0.5 the step is 0.5 /
    // 4800, about 0.000104. Sustain 1 gives a step of 0, which counts as no decay.
    decayStep = decaySeconds > 0.0f ? (float) ((1.0 - (double) sustain) / (sampleRate * (double) decaySeconds)) : -1.0f;
    updateReleaseStep();

    // A stage left with a step of 0 or below would not reach its end in process, so it moves on
    // here.
    if (stage == release && releaseStep <= 0.0f)
    {
        level = 0.0f;
        stage = idle;
    }
    else if (stage == decay && (decayStep <= 0.0f || sustain >= level))
        stage = sustainStage;
    else if (stage == attack && attackStep <= 0.0f)
        stage = decayStep > 0.0f ? decay : sustainStage;
}

void EnvelopeGenerator::updateReleaseStep() noexcept
{
    // From the level the release started at, not from the sustain: with sustain 0 the other rule
    // would end every release at once.
    releaseStep = releaseSeconds > 0.0f ? (float) ((double) releaseStartLevel / (sampleRate * (double) releaseSeconds)) : -1.0f;
}

void EnvelopeGenerator::start() noexcept
{
    // The level is kept, so a retrigger climbs from where it stands: from 0.4 the attack needs
    // only 60 % of its time.
    if (attackStep > 0.0f)
    {
        stage = attack;
        return;
    }

    if (decayStep > 0.0f)
    {
        level = 1.0f;
        stage = decay;
    }
    else
    {
        level = sustain;
        stage = sustainStage;
    }
}

void EnvelopeGenerator::releaseGate() noexcept
{
    if (stage == idle)
        return;

    if (releaseSeconds > 0.0f)
    {
        // Has to be stored before updateReleaseStep, which derives the step from it.
        releaseStartLevel = level;
        updateReleaseStep();
        stage = release;
        if (releaseStep <= 0.0f)
        {
            level = 0.0f;
            stage = idle;
        }
    }
    else
    {
        level = 0.0f;
        stage = idle;
    }
}

float EnvelopeGenerator::process() noexcept
{
    switch (stage)
    {
        case idle:
            level = 0.0f;
            break;
        case attack:
            level += attackStep;
            if (level >= 1.0f)
            {
                level = 1.0f;
                stage = decayStep > 0.0f ? decay : sustainStage;
            }
            break;
        case decay:
            level -= decayStep;
            if (level <= sustain)
            {
                level = sustain;
                stage = sustainStage;
            }
            break;
        case sustainStage:
            // Reads sustain directly, so a new value is heard in one step.
            level = sustain;
            break;
        case release:
            level -= releaseStep;
            if (level <= 0.0f)
            {
                level = 0.0f;
                stage = idle;
            }
            break;
    }
    return level;
}
