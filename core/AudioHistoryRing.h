#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <cstdint>

// The newest samples of two stereo signals, guarded by a one-word try-lock that nobody waits for.
struct SampleSnapshot
{
    static constexpr int length = 512;

    SampleSnapshot();

    bool tryAcquire() noexcept
    {
        std::int32_t expected = 0;
        return busy.compare_exchange_strong (expected, 1, std::memory_order_acquire, std::memory_order_relaxed);
    }

    void release() noexcept { busy.store (0, std::memory_order_release); }

    // Writer: appends the newest `count` samples of the sources (samples count - t ... count - 1,
    // t = min(length, count)) to the window, keeping as many older samples as still fit. Skipped
    // when the flag is taken.
    void append (const juce::AudioBuffer<float>& firstSource, const juce::AudioBuffer<float>& secondSource, int count) noexcept;

    // Reader: clears the destinations and puts the first min(length, n, validSamples) samples of the
    // window at their end. False, touching nothing, when the window is empty or the flag is taken.
    bool copyTo (juce::AudioBuffer<float>& firstDestination, juce::AudioBuffer<float>& secondDestination) noexcept;

    // Reader with its own memory: clears the destinations and puts the newest min(n, validSamples)
    // samples of the window at their end, then remembers the publication it saw in lastSeen. False,
    // touching nothing, when the window is empty, the flag is taken or nothing was appended since
    // lastSeen. Readers never disturb one another.
    bool copyNewestTo (juce::AudioBuffer<float>& firstDestination, juce::AudioBuffer<float>& secondDestination,
                       std::uint32_t& lastSeen) noexcept;

    // Empties the window. Waits for a reader to let go, so it must not run on the audio thread.
    void clear() noexcept;

    // A number that changes whenever the window does (an append or a clear): a reader that read
    // the window after finding this number can skip the read while the number stays.
    std::uint32_t version() const noexcept { return publications.load (std::memory_order_acquire); }

    std::atomic<std::int32_t> busy { 0 };   // 0 free, 1 taken
    juce::AudioBuffer<float> first, second;
    std::atomic<std::int32_t> validSamples { 0 };   // valid samples at the start, oldest first
    // Raised under the flag by every append or clear that changed the window (wraps around).
    std::atomic<std::uint32_t> publications { 0 };
};

// Display data handed from the audio thread to the message thread without waiting: a FIFO of the
// main input and output, the newest 512 samples of both (ioSnapshot) and of the drive stage's
// input and output (driveSnapshot).
class AudioHistoryRing
{
public:
    static constexpr int historySize = 4096;
    static constexpr int minimumBlockCopyLength = 512;

    AudioHistoryRing();

    // Outside processing: sizes the block copies and drive captures for the largest block and
    // empties both snapshots. The FIFO keeps its samples and positions: a reader may be draining it.
    void prepare (int maximumBlockSize);

    //==============================================================================
    // Audio thread, once per block.

    // Newest samples of the host's main input (channel 1 = channel 0 when mono), before any processing.
    void captureInput (const juce::AudioBuffer<float>& hostBuffer, int numInputChannels, int numSamples) noexcept;

    // Newest samples of the processed main output, then the FIFO and ioSnapshot. ioSnapshot moves on
    // every block, also when the FIFO had no room. Returns the number of samples the FIFO took.
    int captureOutputAndPublish (const juce::AudioBuffer<float>& hostBuffer, int numOutputChannels, int numSamples) noexcept;

    // The render writes samples 0 ... capturedSamples - 1 of the two drive captures, then calls this.
    void publishDriveCapture (int capturedSamples) noexcept;

    //==============================================================================
    // Message thread.

    bool readAudioHistory (juce::AudioBuffer<float>& in, juce::AudioBuffer<float>& out) noexcept;
    // The newest samples of ioSnapshot for one reader that keeps its own lastSeen; the FIFO is left
    // alone. False, destinations untouched, for an unacceptable pair or when there is nothing new.
    bool readNewestAudio (juce::AudioBuffer<float>& in, juce::AudioBuffer<float>& out, std::uint32_t& lastSeen) noexcept;
    bool readAudioSnapshot (juce::AudioBuffer<float>& first, juce::AudioBuffer<float>& second) noexcept;
    std::uint32_t audioSnapshotVersion() const noexcept { return driveSnapshot.version(); }

    //==============================================================================
    juce::AbstractFifo historyFifo { historySize };
    juce::AudioBuffer<float> inputHistory, outputHistory;
    SampleSnapshot ioSnapshot, driveSnapshot;

    // Audio-thread working buffers: 2 × max(largest block, 512) and, for the drive stage at up to
    // four times the host rate, 2 × max(4 × largest block, 512).
    juce::AudioBuffer<float> inputBlockCopy, outputBlockCopy;
    juce::AudioBuffer<float> driveInputCapture, driveOutputCapture;

private:
    int blockCopyLength = 0;   // samples of the last captureInput

    // The writer fills the history through these, so it never touches the buffers' own state,
    // which the reader inspects.
    std::array<float*, 2> inputHistoryChannels {}, outputHistoryChannels {};
};
