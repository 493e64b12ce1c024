/*
 * Carries audio from the render to the displays without making the audio thread wait. In each
 * block captureInput saves the input first, then captureOutputAndPublish saves the processed
 * output and passes both to the FIFO and to ioSnapshot; the drive stage's capture goes to
 * driveSnapshot separately. On the reading side, readAudioHistory drains the FIFO and falls back
 * to ioSnapshot, while the other readers look at a snapshot and consume nothing. A snapshot's busy
 * flag covers its buffers and counters: an append or a read that finds it taken gives up, and
 * clear alone waits.
 */
#include "core/AudioHistoryRing.h"

#include "core/TAVOAudioProcessor.h"

#include <cstring>
#include <thread>

namespace
{
// Destinations the readers fill: at least two channels, at least one sample, equal lengths.
bool isAcceptableDestinationPair (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b) noexcept
{
    return a.getNumChannels() >= 2 && b.getNumChannels() >= 2
        && a.getNumSamples() >= 1 && a.getNumSamples() == b.getNumSamples();
}

// Copies the newest `count` samples of a host bus into channels 0 and 1 of a block copy; a mono bus
// fills both channels, a bus without channels gives silence.
void copyNewestStereo (juce::AudioBuffer<float>& destination, const juce::AudioBuffer<float>& hostBuffer,
                       int numBusChannels, int numHostSamples, int count) noexcept
{
    // Needs count <= numHostSamples, or the start goes negative. For 1024 host samples and count
    // 512, the copy takes samples 512 to 1023.
    const int sourceStart = numHostSamples - count;
    for (int ch = 0; ch < 2; ++ch)
    {
        auto* dest = destination.getWritePointer (ch);
        if (numBusChannels < 1)
            juce::FloatVectorOperations::clear (dest, count);
        else
            juce::FloatVectorOperations::copy (dest, hostBuffer.getReadPointer (juce::jmin (ch, numBusChannels - 1), sourceStart), count);
    }
}
} // namespace

//==============================================================================
SampleSnapshot::SampleSnapshot()
{
    // Sized once here rather than at prepare, so no reader can ever copy from memory being reallocated.
    first.setSize (2, length);
    second.setSize (2, length);
    first.clear();
    second.clear();
}

// With 400 valid samples and count 200, the newest 312 old samples slide from index 88 to 0, the
// 200 new ones go in at 312 and the window is full at 512. With count 700 nothing old is kept, and
// the copy begins at source sample 188.
void SampleSnapshot::append (const juce::AudioBuffer<float>& firstSource, const juce::AudioBuffer<float>& secondSource,
                             int count) noexcept
{
    // A taken flag drops these samples instead of delaying the audio thread. The next append
    // carries on after the gap, so neighbours in the window need not have been adjacent in time.
    if (count < 1 || ! tryAcquire())
        return;

    const int s = first.getNumSamples();
    if (s == 0)
    {
        release();
        return;
    }

    const int t = juce::jmin (s, count);
    const int v = juce::jlimit (0, s, (int) validSamples.load (std::memory_order_relaxed));

    int keep = 0;
    if (count < s && v > 0)
    {
        // Slide the newest old samples to the front; source and destination overlap.
        keep = juce::jmin (s - t, v);
        for (auto* buffer : { &first, &second })
            for (int ch = 0; ch < 2; ++ch)
            {
                auto* data = buffer->getWritePointer (ch);
                std::memmove (data, data + (v - keep), (size_t) keep * sizeof (float));
            }
    }

    for (int ch = 0; ch < 2; ++ch)
    {
        juce::FloatVectorOperations::copy (first.getWritePointer (ch, keep), firstSource.getReadPointer (ch, count - t), t);
        juce::FloatVectorOperations::copy (second.getWritePointer (ch, keep), secondSource.getReadPointer (ch, count - t), t);
    }

    validSamples.store (keep + t, std::memory_order_release);
    // A separate load and store is enough in place of an atomic increment, because the counter is
    // changed only while the flag is held.
    publications.store (publications.load (std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    release();
}

bool SampleSnapshot::copyTo (juce::AudioBuffer<float>& firstDestination, juce::AudioBuffer<float>& secondDestination) noexcept
{
    // The empty check comes first so that polling an empty window does not take the flag, which
    // would make an append arriving at that moment lose its samples.
    if (validSamples.load (std::memory_order_acquire) == 0 || ! tryAcquire())
        return false;

    const int s = first.getNumSamples();
    if (s == 0)
    {
        release();
        return false;
    }

    const int n = firstDestination.getNumSamples();
    // Read again under the flag: the writer may have grown the window since the check above.
    const int t = juce::jmin (s, n, (int) validSamples.load (std::memory_order_acquire));
    if (t < 1)
    {
        release();
        return false;
    }
    // With n = 1024 and 512 valid samples, zeros fill the front and the data lands at 512. With n
    // = 256 the start is 0 and the data is window samples 0 to 255, the oldest ones, unlike in
    // copyNewestTo.
    const int destinationStart = juce::jmax (n - t, 0);

    firstDestination.clear();
    secondDestination.clear();
    for (int ch = 0; ch < 2; ++ch)
    {
        firstDestination.copyFrom (ch, destinationStart, first.getReadPointer (ch), t);
        secondDestination.copyFrom (ch, destinationStart, second.getReadPointer (ch), t);
    }

    release();
    return true;
}

bool SampleSnapshot::copyNewestTo (juce::AudioBuffer<float>& firstDestination, juce::AudioBuffer<float>& secondDestination,
                                   std::uint32_t& lastSeen) noexcept
{
    if (validSamples.load (std::memory_order_acquire) == 0 || ! tryAcquire())
        return false;

    // Under the flag the writer can change neither the window nor its count.
    const auto published = publications.load (std::memory_order_relaxed);
    const int n = firstDestination.getNumSamples();
    const int v = juce::jlimit (0, first.getNumSamples(), (int) validSamples.load (std::memory_order_relaxed));
    const int t = juce::jmin (n, v);
    // Compared for equality, not order, so the counter may wrap around. lastSeen is left alone on
    // failure, so a reader that met a taken flag can still fetch that publication on its next try.
    if (published == lastSeen || t < 1)
    {
        release();
        return false;
    }

    firstDestination.clear();
    secondDestination.clear();
    for (int ch = 0; ch < 2; ++ch)
    {
        firstDestination.copyFrom (ch, n - t, first.getReadPointer (ch, v - t), t);
        secondDestination.copyFrom (ch, n - t, second.getReadPointer (ch, v - t), t);
    }

    lastSeen = published;
    release();
    return true;
}

void SampleSnapshot::clear() noexcept
{
    // Unlike an append, this must not be skipped, or samples from before a prepare would stay in
    // the window. A holder lets go after copying at most 512 samples per channel.
    while (! tryAcquire())
        std::this_thread::yield();

    first.clear();
    second.clear();
    validSamples.store (0, std::memory_order_release);
    publications.store (publications.load (std::memory_order_relaxed) + 1, std::memory_order_release);
    release();
}

//==============================================================================
AudioHistoryRing::AudioHistoryRing()
{
    inputHistory.setSize (2, historySize);
    outputHistory.setSize (2, historySize);
    inputHistory.clear();
    outputHistory.clear();

    // Fetched after setSize, because resizing may move the memory. The history buffers must keep
    // this size while the ring lives, or the writer would use dangling pointers.
    for (size_t ch = 0; ch < 2; ++ch)
    {
        inputHistoryChannels[ch] = inputHistory.getWritePointer ((int) ch);
        outputHistoryChannels[ch] = outputHistory.getWritePointer ((int) ch);
    }
}

void AudioHistoryRing::prepare (int maximumBlockSize)
{
    const int blockCopySamples = juce::jmax (maximumBlockSize, minimumBlockCopyLength);
    const int driveCaptureSamples = juce::jmax (4 * maximumBlockSize, minimumBlockCopyLength);

    for (auto* buffer : { &inputBlockCopy, &outputBlockCopy })
    {
        buffer->setSize (2, blockCopySamples, false, false, true);
        buffer->clear();
    }
    for (auto* buffer : { &driveInputCapture, &driveOutputCapture })
    {
        buffer->setSize (2, driveCaptureSamples, false, false, true);
        buffer->clear();
    }

    // Without this, an output capture arriving before the next input capture would publish the
    // cleared input copy as a real block.
    blockCopyLength = 0;
    ioSnapshot.clear();
    driveSnapshot.clear();
}

void AudioHistoryRing::captureInput (const juce::AudioBuffer<float>& hostBuffer, int numInputChannels, int numSamples) noexcept
{
    // A block longer than the copy is cut to its newest samples. captureOutputAndPublish must
    // follow with the same numSamples, so that both copies end at the same host sample and line
    // up.
    blockCopyLength = juce::jmin (inputBlockCopy.getNumSamples(), numSamples);
    if (blockCopyLength > 0)
        copyNewestStereo (inputBlockCopy, hostBuffer, numInputChannels, numSamples, blockCopyLength);
}

int AudioHistoryRing::captureOutputAndPublish (const juce::AudioBuffer<float>& hostBuffer, int numOutputChannels,
                                                int numSamples) noexcept
{
    const int count = juce::jmin (blockCopyLength, outputBlockCopy.getNumSamples(), numSamples);
    if (count < 1)
        return 0;

    copyNewestStereo (outputBlockCopy, hostBuffer, numOutputChannels, numSamples, count);

    // The FIFO grants at most its free space minus one; what does not fit is the oldest of the block.
    int start1, size1, start2, size2;
    historyFifo.prepareToWrite (count, start1, size1, start2, size2);
    const int granted = size1 + size2;
    if (granted > 0)
    {
        // If 300 of 512 samples are granted, copying starts at 212. A grant that meets the end of
        // the ring is split: from position 4000, the first part takes 96 samples and the second
        // takes 204 from position 0.
        int source = count - granted;
        for (const auto& [start, size] : { std::pair { start1, size1 }, std::pair { start2, size2 } })
        {
            for (size_t ch = 0; ch < 2; ++ch)
            {
                juce::FloatVectorOperations::copy (inputHistoryChannels[ch] + start, inputBlockCopy.getReadPointer ((int) ch, 0) + source, size);
                juce::FloatVectorOperations::copy (outputHistoryChannels[ch] + start, outputBlockCopy.getReadPointer ((int) ch, 0) + source, size);
            }
            source += size;
        }
        historyFifo.finishedWrite (granted);
    }

    // Every display reads the snapshot for itself, so it moves on whether or not the FIFO had room.
    ioSnapshot.append (inputBlockCopy, outputBlockCopy, count);
    return granted;
}

void AudioHistoryRing::publishDriveCapture (int capturedSamples) noexcept
{
    driveSnapshot.append (driveInputCapture, driveOutputCapture,
                          juce::jmin (capturedSamples, driveInputCapture.getNumSamples(), driveOutputCapture.getNumSamples()));
}

bool AudioHistoryRing::readAudioHistory (juce::AudioBuffer<float>& in, juce::AudioBuffer<float>& out) noexcept
{
    if (! isAcceptableDestinationPair (in, out))
        return false;

    const int n = in.getNumSamples();
    // Takes the oldest ready samples, so successive calls follow the stream in order. The read
    // position is shared: a second display reading here would take samples away from the first.
    const int wanted = juce::jmin (historyFifo.getNumReady(), n);
    if (wanted > 0)
    {
        int start1, size1, start2, size2;
        historyFifo.prepareToRead (wanted, start1, size1, start2, size2);
        const int granted = size1 + size2;

        if (granted > 0)
        {
            // A short read never leaves stale samples: clear, then right-align what arrived.
            int destination = 0;
            if (granted < n)
            {
                in.clear();
                out.clear();
                destination = n - granted;
            }

            for (const auto& [start, size] : { std::pair { start1, size1 }, std::pair { start2, size2 } })
            {
                if (size < 1)
                    continue;
                for (int ch = 0; ch < 2; ++ch)
                {
                    in.copyFrom (ch, destination, inputHistory.getReadPointer (ch) + start, size);
                    out.copyFrom (ch, destination, outputHistory.getReadPointer (ch) + start, size);
                }
                destination += size;
            }

            // Frees the space for the writer, hence after the copies: released earlier, the
            // samples could be overwritten while being read.
            historyFifo.finishedRead (granted);
            return true;
        }
    }

    // Reached when the FIFO is empty. The snapshot is not used up, so repeated calls can return
    // the same samples.
    return ioSnapshot.copyTo (in, out);
}

bool AudioHistoryRing::readNewestAudio (juce::AudioBuffer<float>& in, juce::AudioBuffer<float>& out,
                                        std::uint32_t& lastSeen) noexcept
{
    return isAcceptableDestinationPair (in, out) && ioSnapshot.copyNewestTo (in, out, lastSeen);
}

bool AudioHistoryRing::readAudioSnapshot (juce::AudioBuffer<float>& first, juce::AudioBuffer<float>& second) noexcept
{
    return isAcceptableDestinationPair (first, second) && driveSnapshot.copyTo (first, second);
}

//==============================================================================
bool TAVOAudioProcessor::readAudioHistory (juce::AudioBuffer<float>& in, juce::AudioBuffer<float>& out) noexcept
{
    return audioHistory.readAudioHistory (in, out);
}

bool TAVOAudioProcessor::readNewestAudio (juce::AudioBuffer<float>& in, juce::AudioBuffer<float>& out,
                                          std::uint32_t& lastSeen) noexcept
{
    return audioHistory.readNewestAudio (in, out, lastSeen);
}

bool TAVOAudioProcessor::readAudioSnapshot (juce::AudioBuffer<float>& first, juce::AudioBuffer<float>& second) noexcept
{
    return audioHistory.readAudioSnapshot (first, second);
}

std::uint32_t TAVOAudioProcessor::audioSnapshotVersion() const noexcept
{
    // This is the drive snapshot's counter, so it belongs with readAudioSnapshot; what
    // captureOutputAndPublish appends to ioSnapshot does not change it.
    return audioHistory.audioSnapshotVersion();
}
