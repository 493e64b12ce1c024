#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

// The host's musical time as the modulation sources see it: read once per block from the play
// head, then a position per render sample. The tempo survives blocks in which the host reports
// none, so free-running sources keep their speed while the transport is stopped.
struct TransportState
{
    static constexpr double defaultTempo = 120.0;

    double tempo = defaultTempo;   // beats per minute, the last reported tempo above 0
    bool playing = false;
    bool positionValid = false;
    double blockPosition = 0.0;    // quarter notes at the block's first sample
    double beatsPerBar = 4.0;
    bool transportStarted = false;
    double beatsPerSample = 0.0;

    // Back to the state before any host report (the stored tempo too).
    void reset() noexcept { *this = TransportState {}; }

    // Block start. position is null when the host has no play head or gives no position.
    void beginBlock (const juce::AudioPlayHead::PositionInfo* position, double renderRate) noexcept;

    // Block end: remembers whether the transport played, for the next block's start detection.
    void endBlock() noexcept { playingAtLastBlockEnd = playing; }

    // Playing with a valid position: the sources follow the host.
    bool followingHost() const noexcept { return playing && positionValid; }

    double positionAt (int renderSample) const noexcept { return blockPosition + (double) renderSample * beatsPerSample; }

    bool playingAtLastBlockEnd = false;
};

// One bar (at least a quarter of a beat) for clock choice 0, else the beats of division
// choice - 1; a division outside the table counts as one beat.
double clockLengthInBeats (int clockChoice, double beatsPerBar) noexcept;

// A clock line lies between this sample's position and the next one's.
inline bool crossesClockLine (double position, double beatsPerSample, double clockLength) noexcept
{
    return std::floor (position / clockLength) < std::floor ((position + beatsPerSample) / clockLength);
}

// The clocked event of the envelopes and the LFO restarts: the first sample of the block in which
// the transport started, and, while the host is followed with a tempo, every sample on which a
// clock line is crossed. Inline: it runs for every envelope and LFO on every render sample.
inline bool clockEventAt (const TransportState& transport, int renderSample, double clockLength) noexcept
{
    if (transport.transportStarted && renderSample == 0)
        return true;

    if (! transport.followingHost() || transport.tempo <= 0.0 || transport.beatsPerSample <= 0.0 || clockLength <= 0.0)
        return false;

    return crossesClockLine (transport.positionAt (renderSample), transport.beatsPerSample, clockLength);
}
