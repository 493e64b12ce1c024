#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A host block longer than the prepared block size is processed in chunks. This hands the chunk
// its share of the block's MIDI: each event at its position within the chunk. Events placed
// before the block start belong to the first sample, and events at or beyond the block end to the
// last sample of the last chunk, so a note-off is never lost.
template <typename Handle>
void forEachMidiEventInChunk (const juce::MidiBuffer& midi, int chunkStart, int chunkLength, bool isLastChunk, Handle&& handle)
{
    if (chunkLength < 1)
        return;

    const int chunkEnd = chunkStart + chunkLength;
    for (const auto metadata : midi)
    {
        const int position = metadata.samplePosition;
        if (position < chunkStart && chunkStart > 0)
            continue;
        if (position >= chunkEnd && ! isLastChunk)
            break;

        // Channel messages take at most three bytes; a longer one (system exclusive) means nothing
        // here, and making a MidiMessage of it would allocate on the audio thread.
        if (metadata.numBytes > 3)
            continue;

        handle (metadata.getMessage(), juce::jlimit (0, chunkLength - 1, position - chunkStart));
    }
}
