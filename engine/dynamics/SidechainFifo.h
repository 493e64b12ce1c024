#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

// The host-rate samples the target-band analysis reads on the message thread: channel 0 the
// compressor's detector source, channel 1 the low band of the final output. One writer (the audio
// thread) owns the write index, one reader (the processor timer) the read index.
class SidechainFifo
{
public:
    static constexpr int capacity = 16384;

    // The storage is allocated here, once, so neither side ever sees it change size.
    SidechainFifo();

    // Outside processing: clears the storage and both indices.
    void prepare() noexcept;

    // Audio thread: appends the newest samples that fit (at most the free space; one slot always
    // stays empty). Returns how many were written.
    int push (const float* detectorSource, const float* lowBand, int numSamples) noexcept;

    // Reader side.
    int available() const noexcept;
    bool hasStorage() const noexcept { return ! keyChannel.empty() && ! lowChannel.empty(); }

    std::atomic<std::int32_t> readIndex { 0 };
    std::atomic<std::int32_t> writeIndex { 0 };
    std::vector<float> keyChannel, lowChannel;
};
