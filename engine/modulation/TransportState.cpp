/*
 * Turns the host's play-head report into per-block musical time, and a clock choice into a length
 * in quarter-note beats.
 */
#include "engine/modulation/TransportState.h"

#include "parameters/SyncDivisions.h"

#include <algorithm>

void TransportState::beginBlock (const juce::AudioPlayHead::PositionInfo* position, double renderRate) noexcept
{
    // Cleared first, so a value the host stops reporting isn't carried over from the block before.
    playing = false;
    positionValid = false;
    blockPosition = 0.0;
    beatsPerBar = 4.0;

    if (position != nullptr)
    {
        if (const auto bpm = position->getBpm(); bpm.hasValue() && *bpm > 0.0 && std::isfinite (*bpm))
            tempo = *bpm;

        // A bar counted in quarter notes: 6/8 gives 6 x 4 / 8 = 3.
        if (const auto signature = position->getTimeSignature(); signature.hasValue()
                                                                   && signature->numerator > 0 && signature->denominator > 0)
            beatsPerBar = (double) signature->numerator * 4.0 / (double) signature->denominator;

        playing = position->getIsPlaying();

        if (const auto ppq = position->getPpqPosition(); ppq.hasValue() && std::isfinite (*ppq))
        {
            positionValid = true;
            blockPosition = *ppq;
        }
    }

    // Relies on endBlock having run after the previous block; without it a running transport would
    // count as started again.
    transportStarted = playing && ! playingAtLastBlockEnd;
    beatsPerSample = renderRate > 0.0 ? tempo / (60.0 * renderRate) : 0.0;
}

double clockLengthInBeats (int clockChoice, double beatsPerBar) noexcept
{
    if (clockChoice <= 0)
        return std::max (beatsPerBar, 0.25);

    const int division = clockChoice - 1;
    return division < numSyncDivisions ? syncDivisionBeats[(size_t) division] : 1.0;
}
