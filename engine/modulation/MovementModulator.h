#pragma once

#include "engine/modulation/MovementModulatorState.h"
#include "engine/modulation/TransportState.h"

#include <cstdint>

// The movement parameters of a block as read; the member initialisers are what a missing
// parameter gives.
struct MovementParameters
{
    float amount = 1.0f;
    float polarity = 0.0f;
    float playback = 0.0f;
    float resetSource = 1.0f;
    float start = 0.0f;
    float rateScale = 1.0f;
    float invert = 0.0f;
    float smoothingMs = 0.0f;
    float bars = 0.0f;
    float interpolation = 0.0f;
};

enum class MovementResetSource : int { free = 0, dawTransport, bar, midiNote, mainTrigger, sidechainTrigger };

// What the movement player sees of one render sample beyond the transport.
struct MovementSampleInputs
{
    float mainLevel = 0.0f;
    float sidechainLevel = 0.0f;
    bool noteOn = false;
};

// Plays the drawn movement phrase (a MovementModulatorState owned elsewhere): free at the stored
// tempo, or following the host position with loop-jump detection, reset by a chosen source.
class MovementModulator
{
public:
    void prepare (double renderRate, MovementModulatorState&) noexcept;

    // Block set-up. transportStarted with "DAW Transport" restarts the phrase at the block position.
    void setParameters (const MovementParameters&, const TransportState&, MovementModulatorState&) noexcept;

    // One sample: the output (source 58). Without outputRead (nothing reads this sample's output)
    // and without smoothing the output is left unevaluated: it depends on the phase alone, and the
    // playback still moves on. Off the host's position and without a reset by level or note, such a
    // sample also leaves the reset memories to the next sample that reads the output, which the
    // caller asks for on a block's last sample.
    float process (const TransportState&, int renderSample, const MovementSampleInputs&, MovementModulatorState&,
                   bool outputRead = true) noexcept;

    // Whether a sample whose output nothing reads only moves the playback on (see process): off
    // the host's position, without smoothing and without a reset by level or note.
    bool unreadSamplesOnlyAdvance (const TransportState& transport) const noexcept
    {
        return ! transport.followingHost() && ! (smoothingMs > 0.0f) && resetSource != MovementResetSource::midiNote
               && resetSource != MovementResetSource::mainTrigger && resetSource != MovementResetSource::sidechainTrigger;
    }

    // count such samples: process with the output unread, count times in one go.
    void advanceUnread (const TransportState& transport, MovementModulatorState& state, int32_t count = 1) noexcept
    {
        if (count <= 0)
            return;
        // An outside reset (state apply) forgets the tracked position; the mean step goes with it.
        if (! state.lastTransportPositionValid)
            meanStep = 0.0;
        advanceFreely (transport, state, count);
    }

    // Restarts the phrase at its start (no smoothing) and forgets the tracked position.
    void restart (MovementModulatorState&) noexcept;

    // The value at the current phase, with the player's smoothing.
    float evaluateOutput (MovementModulatorState&, bool resetSmoothing) noexcept;

    // The mapped value (depth, polarity, inversion) of the phrase at phase q.
    static float mappedValueAt (const MovementModulatorState&, double q, float& raw) noexcept;

    MovementResetSource getResetSource() const noexcept { return resetSource; }

private:
    // The free playback's step at the stored tempo, count times.
    void advanceFreely (const TransportState&, MovementModulatorState&, int32_t count = 1) noexcept;
    // The bodies of advanceFreely and evaluateOutput, inline where process takes them every sample.
    void advanceFreelyInPlace (const TransportState&, MovementModulatorState&, int32_t count) noexcept;
    float evaluateOutputInPlace (MovementModulatorState&, bool resetSmoothing) noexcept;

    double sampleRate = 44100.0;
    double meanStep = 0.0;
    double beatsPerBar = 4.0;
    float speed = 1.0f;
    float smoothingMs = 0.0f;
    float smoothingCoeff = 0.0f;
    int bars = 1;
    // The free phase step, kept with the tempo it was computed for; forgotten with new settings.
    bool phaseStepKnown = false;
    uint64_t phaseStepTempoBits = 0;
    double phaseStep = 0.0;
    MovementResetSource resetSource = MovementResetSource::dawTransport;
};
