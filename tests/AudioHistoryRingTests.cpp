/*
 * Checks an audio history ring that passes input and output samples from an audio thread to
 * display readers, first on its own and then inside the processor. Blocks carry numbered samples,
 * so a read can be turned back into a list of sample numbers and compared with the expected
 * window. Three ways of reading are covered: a FIFO that a read consumes and that falls back to a
 * snapshot when empty, the drive stage's snapshot, and a newest-samples read in which each reader
 * keeps its own lastSeen value. The later tests run a writer thread against a reader and look for
 * torn, repeated or reordered samples.
 */
#include "support/OfflineHost.h"

#include "core/AudioHistoryRing.h"
#include "engine/filters/FilterModelResponse.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

using tavo::test::OfflineHost;

namespace
{
// Sample values that identify their origin: signal s (0 input, 1 output) of sample number v on
// channel c is (s == 0 ? v : -v) + 0.25 c. Exact in float for v below 2^22.
float tag (int signal, int channel, int sampleNumber)
{
    // Sample 5 becomes 5.0 and 5.25 on the input channels and -5.0 and -4.75 on the output
    // channels, so a swapped channel, a swapped signal or a mix of two samples shows up as a
    // mismatch.
    return (signal == 0 ? (float) sampleNumber : -(float) sampleNumber) + 0.25f * (float) channel;
}

// Both channels carry the same sample numbers: taggedBlock (0, 65, 64) holds samples 65 to 128 of
// the input signal.
juce::AudioBuffer<float> taggedBlock (int signal, int firstSampleNumber, int count)
{
    juce::AudioBuffer<float> block (2, count);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < count; ++i)
            block.setSample (ch, i, tag (signal, ch, firstSampleNumber + i));
    return block;
}

// One processed block as the processor hands it over: sample numbers first ... first + count - 1.
void writeBlock (AudioHistoryRing& ring, int firstSampleNumber, int count)
{
    // The input goes in first, and the second call then publishes it together with the output of
    // the same samples. Both calls must get the same numbers and count, or the tags of one frame
    // will disagree.
    ring.captureInput (taggedBlock (0, firstSampleNumber, count), 2, count);
    ring.captureOutputAndPublish (taggedBlock (1, firstSampleNumber, count), 2, count);
}

// One rendered block of the drive stage: the render fills the captures from index 0.
void writeDriveBlock (AudioHistoryRing& ring, int firstSampleNumber, int count)
{
    // count must fit the capture buffers, whose length is set by prepare, because setSample does
    // not grow a buffer.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < count; ++i)
        {
            ring.driveInputCapture.setSample (ch, i, tag (0, ch, firstSampleNumber + i));
            ring.driveOutputCapture.setSample (ch, i, tag (1, ch, firstSampleNumber + i));
        }
    // The captures are filled straight in the ring's own buffers, so nothing reaches the snapshot
    // until this call. It is also made for a count of 0, which must change nothing.
    ring.publishDriveCapture (count);
}

// A pair of equally long buffers for one read. They start cleared because a new juce::AudioBuffer
// has undefined contents, and stray values could otherwise pass for samples.
struct Destinations
{
    Destinations (int samples, int channels = 2) : in (channels, samples), out (channels, samples)
    {
        in.clear();
        out.clear();
    }
    juce::AudioBuffer<float> in, out;
};

// The sample number held at index i of both destinations (checking the four tags agree), 0 for
// silence, -1 for anything else.
int sampleNumberAt (const Destinations& d, int i)
{
    // The left input channel has no channel offset, so its value is the sample number itself and
    // the conversion to int loses nothing.
    const auto v = (int) d.in.getSample (0, i);
    // Silence needs all four values to be zero. A frame with zero on the left input alone falls
    // through to the tag check and gives -1. Sample number 0 would also come back as 0, which is
    // why the tests count from 1.
    if (v == 0 && d.in.getSample (1, i) == 0.0f && d.out.getSample (0, i) == 0.0f && d.out.getSample (1, i) == 0.0f)
        return 0;
    // The number taken from the left input must explain the other three values too: for v = 5 they
    // have to be 5.25, -5.0 and -4.75.
    for (int signal = 0; signal < 2; ++signal)
        for (int ch = 0; ch < 2; ++ch)
            if ((signal == 0 ? d.in : d.out).getSample (ch, i) != tag (signal, ch, v))
                return -1;
    return v;
}

// Takes its length from the input buffer, so both destinations must be equally long.
std::vector<int> sampleNumbers (const Destinations& d)
{
    std::vector<int> numbers;
    for (int i = 0; i < d.in.getNumSamples(); ++i)
        numbers.push_back (sampleNumberAt (d, i));
    return numbers;
}

// Describes a right-aligned read: expectedWindow (156, 1, 100) is 156 zeros followed by 1 to 100,
// 256 entries in all.
std::vector<int> expectedWindow (int zeros, int firstSampleNumber, int count)
{
    std::vector<int> numbers ((size_t) zeros, 0);
    for (int i = 0; i < count; ++i)
        numbers.push_back (firstSampleNumber + i);
    return numbers;
}

// Lists a snapshot's valid samples, which start at index 0, unlike a short read, which is aligned
// to the right. It compares the left input with the right output, one channel of each signal. The
// flag is not taken here, so no writer may be running at the same time.
std::vector<int> snapshotSampleNumbers (const SampleSnapshot& snapshot)
{
    std::vector<int> numbers;
    for (int i = 0; i < snapshot.validSamples.load(); ++i)
    {
        const auto v = (int) snapshot.first.getSample (0, i);
        EXPECT_EQ (snapshot.second.getSample (1, i), tag (1, 1, v)) << i;
        numbers.push_back (v);
    }
    return numbers;
}
} // namespace

//==============================================================================
TEST (AudioHistoryRing, UnacceptableDestinationsGiveFalseAndStayUntouched)
{
    AudioHistoryRing ring;
    ring.prepare (512);
    // Both sources hold a full window, so a false result below can only come from the shape of the
    // destinations.
    writeBlock (ring, 1, 512);
    writeDriveBlock (ring, 1, 512);

    const struct { const char* what; int inChannels, inSamples, outChannels, outSamples; } cases[] {
        { "one channel", 1, 256, 2, 256 },
        { "one channel out", 2, 256, 1, 256 },
        { "no samples", 2, 0, 2, 0 },
        { "different lengths", 2, 256, 2, 128 },
    };
    for (const auto& c : cases)
    {
        juce::AudioBuffer<float> in (c.inChannels, c.inSamples), out (c.outChannels, c.outSamples);
        // 7 is neither silence nor what a cleared buffer holds, so even a refused read that only
        // zeroed its destinations would be noticed.
        for (auto* b : { &in, &out })
            for (int ch = 0; ch < b->getNumChannels(); ++ch)
                juce::FloatVectorOperations::fill (b->getWritePointer (ch), 7.0f, b->getNumSamples());

        EXPECT_FALSE (ring.readAudioHistory (in, out)) << c.what;
        EXPECT_FALSE (ring.readAudioSnapshot (in, out)) << c.what;
        for (auto* b : { &in, &out })
            for (int ch = 0; ch < b->getNumChannels(); ++ch)
                for (int i = 0; i < b->getNumSamples(); ++i)
                    ASSERT_EQ (b->getSample (ch, i), 7.0f) << c.what;
    }
    // The refused reads must not consume anything either: all 512 samples are still waiting in the
    // FIFO.
    EXPECT_EQ (ring.historyFifo.getNumReady(), 512);
}

// With 100 samples pending and 256 wanted, the read puts 156 zeros first, so the newest sample
// lands at the last index.
TEST (AudioHistoryRing, AShortReadIsRightAlignedAfterZeros)
{
    AudioHistoryRing ring;
    ring.prepare (512);
    writeBlock (ring, 1, 100);

    Destinations d (256);
    d.in.setSample (0, 0, 9.0f);   // stale content must not survive
    ASSERT_TRUE (ring.readAudioHistory (d.in, d.out));
    EXPECT_EQ (sampleNumbers (d), expectedWindow (156, 1, 100));
    // A short read still consumes what it delivered.
    EXPECT_EQ (ring.historyFifo.getNumReady(), 0);
}

// The FIFO is read from its oldest end. Of 300 samples the first read takes 1 to 256, and the
// second gets the remaining 44, 257 to 300, behind 212 zeros.
TEST (AudioHistoryRing, AReadTakesTheOldestPendingSamplesAndLeavesTheRest)
{
    AudioHistoryRing ring;
    ring.prepare (512);
    writeBlock (ring, 1, 300);

    Destinations d (256);
    ASSERT_TRUE (ring.readAudioHistory (d.in, d.out));
    EXPECT_EQ (sampleNumbers (d), expectedWindow (0, 1, 256));
    ASSERT_TRUE (ring.readAudioHistory (d.in, d.out));
    EXPECT_EQ (sampleNumbers (d), expectedWindow (212, 257, 44));
}

// The FIFO has 4096 places, and juce::AbstractFifo keeps one of them free to tell full from empty,
// so 4095 is the most it can hold. From a block of 5000 the first 905 samples are dropped, and the
// read starts at 906.
TEST (AudioHistoryRing, OfFiveThousandSamplesOfferedTheNewest4095AreKept)
{
    AudioHistoryRing ring;
    ring.prepare (5000);
    writeBlock (ring, 1, 5000);
    EXPECT_EQ (ring.historyFifo.getNumReady(), 4095);

    Destinations d (4095);
    ASSERT_TRUE (ring.readAudioHistory (d.in, d.out));
    EXPECT_EQ (sampleNumbers (d), expectedWindow (0, 906, 4095));
}

// After 3000 samples have been written and read, both positions stand at 3000. The next 2000 then
// fill the 1096 places up to the end and continue with 904 at the start, so the write and the read
// each work in two parts.
TEST (AudioHistoryRing, ReadsAcrossTheEndOfTheFifoComeOutInOrder)
{
    AudioHistoryRing ring;
    ring.prepare (4096);
    Destinations first (3000), second (2000);
    writeBlock (ring, 1, 3000);
    ASSERT_TRUE (ring.readAudioHistory (first.in, first.out));
    writeBlock (ring, 3001, 2000);   // the write wraps at place 4096
    ASSERT_TRUE (ring.readAudioHistory (second.in, second.out));
    EXPECT_EQ (sampleNumbers (second), expectedWindow (0, 3001, 2000));
}

TEST (AudioHistoryRing, AFullFifoTakesNothingWhileTheSnapshotMovesOn)
{
    AudioHistoryRing ring;
    // 4095 is exactly the FIFO's capacity, so a single block fills it.
    ring.prepare (4095);
    writeBlock (ring, 1, 4095);

    writeBlock (ring, 4096, 64);
    EXPECT_EQ (ring.historyFifo.getNumReady(), 4095);
    // The snapshot does not depend on room in the FIFO. The newest sample is 4095 + 64 = 4159, so
    // the window of 512 starts at 3648.
    EXPECT_EQ (snapshotSampleNumbers (ring.ioSnapshot), expectedWindow (0, 4160 - 512, 512));

    // A reader that starts again first gets the old samples.
    Destinations d (64);
    ASSERT_TRUE (ring.readAudioHistory (d.in, d.out));
    EXPECT_EQ (sampleNumbers (d), expectedWindow (0, 1, 64));
}

// An empty FIFO makes readAudioHistory fall back to ioSnapshot. That read consumes nothing, so the
// three cases below can follow one another on the same ring.
TEST (AudioHistoryRing, WithNothingPendingTheSnapshotWindowIsReturned)
{
    AudioHistoryRing ring;
    ring.prepare (512);
    Destinations empty (256);
    EXPECT_FALSE (ring.readAudioHistory (empty.in, empty.out));   // no samples, empty snapshot

    writeBlock (ring, 1, 512);
    Destinations drain (512);
    // Takes all 512 samples out of the FIFO, so that the reads below have only the snapshot to
    // draw on.
    ASSERT_TRUE (ring.readAudioHistory (drain.in, drain.out));

    // A longer destination gets zeros in front, as with a short FIFO read. A shorter one gets the
    // start of the window, here 1 to 256, whereas readNewestAudio would give the end.
    const struct { int n; std::vector<int> expected; } cases[] {
        { 2048, expectedWindow (1536, 1, 512) },
        { 512, expectedWindow (0, 1, 512) },
        { 256, expectedWindow (0, 1, 256) },   // the first samples of the window
    };
    for (const auto& c : cases)
    {
        Destinations d (c.n);
        ASSERT_TRUE (ring.readAudioHistory (d.in, d.out)) << c.n;
        EXPECT_EQ (sampleNumbers (d), c.expected) << c.n;
    }
}

TEST (AudioHistoryRing, AHeldFlagMakesReadersReturnAtOnce)
{
    AudioHistoryRing ring;
    ring.prepare (512);
    writeBlock (ring, 1, 512);
    writeDriveBlock (ring, 1, 512);
    Destinations d (256);

    // This thread holds the flag, so a reader that waited for it would never return.
    ASSERT_TRUE (ring.driveSnapshot.tryAcquire());
    EXPECT_FALSE (ring.readAudioSnapshot (d.in, d.out));
    ring.driveSnapshot.release();
    EXPECT_TRUE (ring.readAudioSnapshot (d.in, d.out));

    // ioSnapshot's flag only matters once the FIFO is empty.
    ASSERT_TRUE (ring.ioSnapshot.tryAcquire());
    // The FIFO path does not need the flag. The 512 pending samples serve two reads of 256, and
    // the third read finds the FIFO empty, turns to the snapshot and fails because the flag is
    // held.
    EXPECT_TRUE (ring.readAudioHistory (d.in, d.out));
    EXPECT_EQ (sampleNumbers (d), expectedWindow (0, 1, 256));
    Destinations rest (256);
    EXPECT_TRUE (ring.readAudioHistory (rest.in, rest.out));
    EXPECT_FALSE (ring.readAudioHistory (rest.in, rest.out));
    ring.ioSnapshot.release();
    // The same read succeeds once the flag is free, since the snapshot still holds its window.
    EXPECT_TRUE (ring.readAudioHistory (rest.in, rest.out));
}

// A writer does not wait for a reader either. The block it could not store is lost to the snapshot
// and is not made up for later.
TEST (AudioHistoryRing, AWriterFindingTheFlagTakenSkipsThatBlock)
{
    AudioHistoryRing ring;
    ring.prepare (512);
    writeDriveBlock (ring, 1, 64);

    ASSERT_TRUE (ring.driveSnapshot.tryAcquire());
    // Samples 65 to 128 meet the held flag and are dropped, so the window must still end at 64.
    writeDriveBlock (ring, 65, 64);
    ring.driveSnapshot.release();
    EXPECT_EQ (snapshotSampleNumbers (ring.driveSnapshot), expectedWindow (0, 1, 64));

    writeDriveBlock (ring, 129, 64);
    // The next block is appended straight after the old content, which leaves a gap: 1 to 64, then
    // 129 to 192. A snapshot's samples are therefore in order but need not be consecutive.
    EXPECT_EQ (snapshotSampleNumbers (ring.driveSnapshot), []
    {
        auto v = expectedWindow (0, 1, 64);
        auto next = expectedWindow (0, 129, 64);
        v.insert (v.end(), next.begin(), next.end());
        return v;
    }());
}

// Runs the same 20 blocks through both snapshots. The window grows for 8 blocks until it holds 512
// samples and then slides by 64 with each further block.
TEST (AudioHistoryRing, BlocksOf64SlideBothSnapshotWindows)
{
    using Writer = void (*) (AudioHistoryRing&, int, int);
    // The member pointer lets one loop body reach either snapshot, paired with the writer that
    // feeds it.
    const struct { const char* what; Writer write; SampleSnapshot AudioHistoryRing::* snapshot; } cases[] {
        { "ioSnapshot", writeBlock, &AudioHistoryRing::ioSnapshot },
        { "driveSnapshot", writeDriveBlock, &AudioHistoryRing::driveSnapshot },
    };
    for (const auto& c : cases)
    {
        AudioHistoryRing ring;
        ring.prepare (64);
        auto& snapshot = ring.*c.snapshot;
        Destinations fifoReader (4095);

        for (int block = 0; block < 20; ++block)
        {
            c.write (ring, 1 + 64 * block, 64);
            ring.readAudioHistory (fifoReader.in, fifoReader.out);   // keeps the FIFO from filling up

            const int newest = 64 * (block + 1);
            // After block index 9, newest is 640 and valid is 512, so the window has to run from
            // 129 to 640.
            const int valid = std::min (newest, 512);
            ASSERT_EQ (snapshot.validSamples.load(), valid) << c.what << " block " << block;
            EXPECT_EQ (snapshotSampleNumbers (snapshot), expectedWindow (0, newest - valid + 1, valid)) << c.what;
        }
        // In a full window the newest sample sits at the last index, 511, here sample number 1280.
        EXPECT_EQ ((int) snapshot.first.getSample (0, 511), 64 * 20) << c.what;
    }
}

// The window is always the last 512 of all samples offered, or all of them while there are fewer.
// After 1000 samples it holds 489 to 1000. Another 100 push out the oldest 100, leaving 412 old
// samples from 589 on, followed by 1001 to 1100.
TEST (AudioHistoryRing, AppendKeepsAsManyOldSamplesAsFit)
{
    const struct
    {
        const char* what;
        std::vector<int> blocks;
        std::vector<int> expected;
    } cases[] {
        { "1024 at once: its last 512", { 1024 }, expectedWindow (0, 513, 512) },
        { "1000 then 100: newest 412 old, then the new", { 1000, 100 }, expectedWindow (0, 589, 512) },
        { "300 then 100: all kept", { 300, 100 }, expectedWindow (0, 1, 400) },
        { "512 exactly replaces", { 200, 512 }, expectedWindow (0, 201, 512) },
        { "an empty block changes nothing", { 300, 0 }, expectedWindow (0, 1, 300) },
    };
    for (const auto& c : cases)
    {
        AudioHistoryRing ring;
        ring.prepare (1024);
        // Numbering runs on across the blocks of a case, so the expected window can be given as
        // one run of numbers.
        int next = 1;
        for (const auto count : c.blocks)
        {
            writeDriveBlock (ring, next, count);
            next += count;
        }
        EXPECT_EQ (snapshotSampleNumbers (ring.driveSnapshot), c.expected) << c.what;
    }
}

// A second prepare with another block size empties the snapshots and resizes the buffers, but
// samples already waiting in the FIFO stay readable.
TEST (AudioHistoryRing, PrepareEmptiesTheSnapshotsButKeepsTheFifo)
{
    AudioHistoryRing ring;
    ring.prepare (256);
    writeBlock (ring, 1, 256);
    writeDriveBlock (ring, 1, 256);

    ring.prepare (1024);
    EXPECT_EQ (ring.ioSnapshot.validSamples.load(), 0);
    EXPECT_EQ (ring.driveSnapshot.validSamples.load(), 0);
    EXPECT_EQ (ring.historyFifo.getNumReady(), 256);
    // The block copies follow the new block size, while the drive captures are made longer than
    // one block.
    EXPECT_EQ (ring.inputBlockCopy.getNumSamples(), 1024);
    EXPECT_EQ (ring.driveInputCapture.getNumSamples(), 4096);

    Destinations d (256);
    EXPECT_FALSE (ring.readAudioSnapshot (d.in, d.out));
    ASSERT_TRUE (ring.readAudioHistory (d.in, d.out));
    EXPECT_EQ (sampleNumbers (d), expectedWindow (0, 1, 256));
    // The FIFO has just been drained and the snapshot was emptied by prepare, so there is nothing
    // to fall back on.
    EXPECT_FALSE (ring.readAudioHistory (d.in, d.out));
}

// A host block of 32 is shorter than the snapshot window of 512, yet the copies and captures do
// not shrink below 512. The FIFO's storage has 4096 places for each of two channels.
TEST (AudioHistoryRing, SmallBlocksStillGetFullSizeBuffers)
{
    AudioHistoryRing ring;
    ring.prepare (32);
    EXPECT_EQ (ring.inputBlockCopy.getNumSamples(), 512);
    EXPECT_EQ (ring.outputBlockCopy.getNumSamples(), 512);
    EXPECT_EQ (ring.driveOutputCapture.getNumSamples(), 512);
    EXPECT_EQ (ring.ioSnapshot.first.getNumSamples(), 512);
    EXPECT_EQ (ring.inputHistory.getNumChannels(), 2);
    EXPECT_EQ (ring.inputHistory.getNumSamples(), 4096);
}

namespace
{
// One step of a per-reader scenario: write a block of numbered samples, read with one of two
// readers (each with its own lastSeen), take or let go of ioSnapshot's flag, or check the FIFO.
struct ReaderStep
{
    // The helpers and tables fill this struct by position, so the order of its members matters.
    // hold and letGo need only the kind and leave the rest at the defaults.
    enum Kind { write, read, hold, letGo, fifoHolds } kind;
    int value = 0;          // write: samples; read: reader 0 or 1; fifoHolds: samples pending
    int n = 512;            // read: destination length
    bool filled = true;     // read: the expected result
    // The sample numbers a filled read must give. It stays empty for a refused read, whose
    // destinations are checked for being untouched instead.
    std::vector<int> window {};
    int channels = 2;       // read: destination channels
};

ReaderStep writeOf (int samples) { return { ReaderStep::write, samples }; }
ReaderStep readOf (int reader, int n, std::vector<int> window) { return { ReaderStep::read, reader, n, true, std::move (window) }; }
// The length and channel count can be set so that a read is refused for its shape as well as for
// having nothing new.
ReaderStep refusedRead (int reader, int n = 512, int channels = 2) { return { ReaderStep::read, reader, n, false, {}, channels }; }
ReaderStep fifoHolds (int samples) { return { ReaderStep::fifoHolds, samples }; }
} // namespace

// Plays each table row as a script on a fresh ring. readNewestAudio gives the newest n samples,
// compares the caller's lastSeen with the snapshot's state and leaves the FIFO alone, so one
// reader cannot take samples away from another. For example, after 600 samples both readers get 89
// to 600, and after 64 more both get 153 to 664.
TEST (AudioHistoryRing, EveryReaderGetsTheNewestSamplesForItself)
{
    const struct
    {
        const char* what;
        int preparedBlock;
        std::vector<ReaderStep> steps;
    } cases[] {
        { "two readers each get the newest 512, and neither disturbs the other or the FIFO", 600,
          { writeOf (600), readOf (0, 512, expectedWindow (0, 89, 512)), fifoHolds (600),
            readOf (1, 512, expectedWindow (0, 89, 512)), fifoHolds (600),
            writeOf (64), readOf (1, 512, expectedWindow (0, 153, 512)), readOf (0, 512, expectedWindow (0, 153, 512)) } },
        { "the same lastSeen without a new block gives false", 512,
          { writeOf (512), readOf (0, 512, expectedWindow (0, 1, 512)), refusedRead (0),
            readOf (1, 512, expectedWindow (0, 1, 512)), writeOf (64), readOf (0, 512, expectedWindow (0, 65, 512)) } },
        { "n = 100 gives the newest 100", 512, { writeOf (512), readOf (0, 100, expectedWindow (0, 413, 100)) } },
        { "n = 2048 gives 1536 zeros, then 512", 512, { writeOf (512), readOf (0, 2048, expectedWindow (1536, 1, 512)) } },
        { "a short window is right-aligned after zeros", 512, { writeOf (100), readOf (0, 256, expectedWindow (156, 1, 100)) } },
        { "one channel gives false", 512, { writeOf (512), refusedRead (0, 512, 1) } },
        { "no samples gives false", 512, { writeOf (512), refusedRead (0, 0) } },
        { "an empty snapshot gives false", 512, { refusedRead (0), refusedRead (1, 2048) } },
        { "a held flag gives false at once", 512,
          { writeOf (512), { ReaderStep::hold }, refusedRead (0), { ReaderStep::letGo }, readOf (0, 512, expectedWindow (0, 1, 512)) } },
        { "with the FIFO full and undrained the snapshot still moves", 4095,
          { writeOf (4095), writeOf (64), fifoHolds (4095), readOf (0, 512, expectedWindow (0, 3648, 512)),
            writeOf (64), fifoHolds (4095), readOf (0, 512, expectedWindow (0, 3712, 512)) } },
    };

    for (const auto& c : cases)
    {
        AudioHistoryRing ring;
        ring.prepare (c.preparedBlock);
        // Zero stands for a reader that has not read yet: its first read succeeds as soon as the
        // snapshot holds a block.
        std::array<std::uint32_t, 2> lastSeen {};
        int next = 1;

        for (size_t s = 0; s < c.steps.size(); ++s)
        {
            const auto& step = c.steps[s];
            SCOPED_TRACE (testing::Message() << c.what << ", step " << s);
            switch (step.kind)
            {
                case ReaderStep::write:
                    writeBlock (ring, next, step.value);
                    next += step.value;
                    break;
                case ReaderStep::hold:
                    ASSERT_TRUE (ring.ioSnapshot.tryAcquire());
                    break;
                case ReaderStep::letGo:
                    ring.ioSnapshot.release();
                    break;
                case ReaderStep::fifoHolds:
                    EXPECT_EQ (ring.historyFifo.getNumReady(), step.value);
                    break;
                case ReaderStep::read:
                {
                    Destinations d (step.n, step.channels);
                    // The buffers start at 7 instead of 0, so the zeros in front of a short window
                    // must have been written by the read itself.
                    for (auto* b : { &d.in, &d.out })
                        for (int ch = 0; ch < b->getNumChannels(); ++ch)
                            juce::FloatVectorOperations::fill (b->getWritePointer (ch), 7.0f, b->getNumSamples());
                    // A reference, because a successful read stores the new state in it for this
                    // reader's next read.
                    auto& seen = lastSeen[(size_t) step.value];
                    const auto seenBefore = seen;

                    ASSERT_EQ (ring.readNewestAudio (d.in, d.out, seen), step.filled);
                    if (step.filled)
                    {
                        EXPECT_EQ (sampleNumbers (d), step.window);
                        // Only a change is asked for, not an increase, so the test does not depend
                        // on how the value is counted.
                        EXPECT_NE (seen, seenBefore);
                    }
                    else
                    {
                        // A refused read must leave lastSeen as it was. Otherwise the reader in
                        // the held-flag case would count the block as seen and miss it once the
                        // flag is free.
                        EXPECT_EQ (seen, seenBefore);
                        for (auto* b : { &d.in, &d.out })
                            for (int ch = 0; ch < b->getNumChannels(); ++ch)
                                for (int i = 0; i < b->getNumSamples(); ++i)
                                    ASSERT_EQ (b->getSample (ch, i), 7.0f);
                    }
                    break;
                }
            }
        }
    }
}

//==============================================================================
TEST (ProcessorDisplayData, TheProcessorPublishesItsInputAndOutputEveryBlock)
{
    // expectedOutRight is the sign of the right output relative to the left. Stereo input has a
    // negated right channel, giving -1; mono input appears on both channels, giving 1.
    const struct { const char* what; OfflineHost::Layout layout; float expectedOutRight; } cases[] {
        { "stereo", { juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo() }, -1.0f },
        { "mono in, stereo out", { juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo() }, 1.0f },
        { "mono in, mono out", { juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono() }, 1.0f },
    };
    for (const auto& c : cases)
    {
        OfflineHost host;
        ASSERT_TRUE (host.setLayout (c.layout)) << c.what;
        // With the chain at rest the output equals the input, which lets the checks below use
        // exact equality.
        host.setChainAtRest();
        host.prepare (48000.0, 64);

        // Exact steps of 1/32 that stay inside the ±32 the chain's stages are limited to.
        juce::AudioBuffer<float> input (2, 640);
        for (int i = 0; i < 640; ++i)
        {
            // The ramp starts at 1/32, not 0, so its first sample can be told from padding. It
            // ends at 640/32 = 20, and steps of 1/32 are exact in float.
            input.setSample (0, i, (float) (i + 1) / 32.0f);
            input.setSample (1, i, -(float) (i + 1) / 32.0f);
        }
        host.render (input);

        Destinations d (1024);
        ASSERT_TRUE (host.processor().readAudioHistory (d.in, d.out)) << c.what;
        for (int i = 0; i < 640; ++i)
        {
            // 640 pending samples in a destination of 1024 leave 384 zeros in front, so input
            // sample i is found at 384 + i.
            const auto index = 384 + i;
            const auto v = (float) (i + 1) / 32.0f;
            const bool monoIn = c.layout.input.size() == 1;
            ASSERT_EQ (d.in.getSample (0, index), v) << c.what;
            ASSERT_EQ (d.in.getSample (1, index), monoIn ? v : -v) << c.what;
            ASSERT_EQ (d.out.getSample (0, index), v) << c.what;
            ASSERT_EQ (d.out.getSample (1, index), c.expectedOutRight * v) << c.what;
        }

        // With the FIFO drained, the newest 512 samples come from the snapshot.
        Destinations window (512);
        ASSERT_TRUE (host.processor().readAudioHistory (window.in, window.out)) << c.what;
        // The window covers the last 512 of 640 samples. It therefore starts with the 129th,
        // 129/32, and ends with the 640th, which is 20.
        EXPECT_EQ (window.in.getSample (0, 0), 129.0f / 32.0f) << c.what;
        EXPECT_EQ (window.out.getSample (0, 511), 640.0f / 32.0f) << c.what;

        // The render feeds the drive snapshot with the drive stage's signal, limited to -1 .. 1.
        ASSERT_TRUE (host.processor().readAudioSnapshot (window.in, window.out)) << c.what;
        // The last input sample is 20, far above the limit, so the drive stage's signal reads
        // exactly 1.
        EXPECT_EQ (window.in.getSample (0, 511), 1.0f) << c.what;
    }
}

// Two readers with separate lastSeen values each get the last 128 samples of the same 256, and
// neither uses up what the other or the FIFO reader needs.
TEST (ProcessorDisplayData, TwoReadersEachHoldTheBlocksOutputTail)
{
    OfflineHost host;
    host.setChainAtRest();
    host.prepare (48000.0, 256);

    juce::AudioBuffer<float> input (2, 256);
    for (int i = 0; i < 256; ++i)
    {
        input.setSample (0, i, (float) (i + 1) / 256.0f);
        input.setSample (1, i, -(float) (i + 1) / 256.0f);
    }
    // The rendered output is kept as the reference, so the comparison does not rely on the chain
    // passing its input through.
    const auto output = host.render (input);

    std::array<std::uint32_t, 2> lastSeen {};
    for (auto& seen : lastSeen)
    {
        Destinations d (128);
        ASSERT_TRUE (host.processor().readNewestAudio (d.in, d.out, seen));
        for (int i = 0; i < 128; ++i)
            for (int ch = 0; ch < 2; ++ch)
            {
                // Index 128 + i, because the newest 128 of 256 samples begin at 128.
                ASSERT_EQ (d.out.getSample (ch, i), output.getSample (ch, 128 + i)) << i;
                ASSERT_EQ (d.in.getSample (ch, i), input.getSample (ch, 128 + i)) << i;
            }
        // Nothing was rendered since the last read, so the same reader is refused.
        EXPECT_FALSE (host.processor().readNewestAudio (d.in, d.out, seen));
    }

    // The FIFO was left for readAudioHistory.
    Destinations all (256);
    ASSERT_TRUE (host.processor().readAudioHistory (all.in, all.out));
    // The first sample of the render is still there, which shows that the FIFO kept the whole
    // block and not just its tail.
    EXPECT_EQ (all.out.getSample (0, 0), output.getSample (0, 0));
}

//==============================================================================
namespace
{
// An upper limit for each run. A writer that reaches maximumSampleNumber first ends the run
// sooner.
constexpr auto concurrencyRunTime = std::chrono::seconds (2);
// At 64 samples a block this allows about 32,000 blocks, and it stays below the 2^22 up to which
// the quarter steps of the tags are exact.
constexpr int maximumSampleNumber = 1 << 21;   // tags stay exact

// Runs `writeOneBlock` (returning false when done) on an audio thread, paced like a host, while
// `readOnce` runs on this thread; returns the number of reads.
template <typename Write, typename Read>
int runAudioAndMessageThreads (Write&& writeOneBlock, Read&& readOnce)
{
    // The one variable both threads share in this helper, hence atomic. What the two callbacks
    // share is up to the caller.
    std::atomic<bool> writerDone { false };
    std::thread audioThread ([&]
    {
        const auto stop = std::chrono::steady_clock::now() + concurrencyRunTime;
        // The time is checked before each write, so no block is written once the time is up.
        while (std::chrono::steady_clock::now() < stop && writeOneBlock())
            std::this_thread::sleep_for (std::chrono::microseconds (20));
        writerDone = true;
    });

    int reads = 0;
    // A failed ASSERT inside readOnce leaves only that callback, so this loop goes on and the join
    // below is still reached. Leaving this function with the thread unjoined would end the whole
    // program.
    while (! writerDone)
    {
        readOnce();
        ++reads;
        std::this_thread::yield();
    }
    audioThread.join();
    // One more read after the join sees everything the writer left behind. It also guarantees at
    // least one read, and the + 1 below counts it.
    readOnce();
    return reads + 1;
}

// Within one read: silence, then strictly increasing sample numbers with all four tags agreeing.
void expectAnOrderedWindow (const Destinations& d)
{
    // previous stays 0 through the leading silence. After the first sample a zero fails as well,
    // since it is not greater than previous. Gaps are accepted, because blocks may be dropped when
    // the FIFO is full or a flag is held.
    int previous = 0;
    for (int i = 0; i < d.in.getNumSamples(); ++i)
    {
        const auto v = sampleNumberAt (d, i);
        // This ASSERT leaves only the helper, so the reading loop of the caller carries on after a
        // failure.
        ASSERT_NE (v, -1) << "torn sample at " << i;
        if (previous > 0)
            ASSERT_GT (v, previous) << "at " << i;
        previous = v;
    }
}
} // namespace

TEST (AudioHistoryRingConcurrency, TheFifoDeliversEveryAcceptedSampleOnceInOrder)
{
    AudioHistoryRing ring;
    ring.prepare (64);
    // Without this, a read on an empty FIFO would return the snapshot window again and add samples
    // to received twice. It also makes such a read return false, which is what ends the draining
    // loop further down.
    ASSERT_TRUE (ring.ioSnapshot.tryAcquire());   // keeps every successful read on the FIFO path

    int next = 1;
    // Changed on the audio thread and read here only after that thread has been joined, so a plain
    // int is enough.
    int accepted = 0;
    std::vector<int> received;
    // Room for every possible sample is reserved up front, so the vector does not have to grow and
    // stall the reader during the run.
    received.reserve ((size_t) maximumSampleNumber);

    const auto readOnce = [&]
    {
        Destinations d (256);
        const bool read = ring.readAudioHistory (d.in, d.out);
        // Zeros are the padding of a short read and not samples, so they are left out of the
        // count.
        if (read)
            for (const auto v : sampleNumbers (d))
                if (v != 0)
                    received.push_back (v);
        return read;
    };

    runAudioAndMessageThreads (
        [&]
        {
            ring.captureInput (taggedBlock (0, next, 64), 2, 64);
            // The return value is the number of samples the FIFO took, which can be less than 64
            // when the reader falls behind. The sum is what the reader must receive in the end.
            accepted += ring.captureOutputAndPublish (taggedBlock (1, next, 64), 2, 64);
            next += 64;
            // Stops while the next block would still lie wholly below the maximum, so the tags
            // remain exact.
            return next + 64 < maximumSampleNumber;
        },
        readOnce);
    // Empties what is left in the FIFO, so that the two counts can be compared.
    while (readOnce()) {}

    // Guards against a run in which so little got through that the checks below would prove
    // nothing.
    ASSERT_GT (received.size(), 10'000u);
    // Equal counts together with strictly rising numbers mean that no accepted sample was lost or
    // delivered twice. The numbers may still jump where the FIFO was full.
    EXPECT_EQ ((int) received.size(), accepted);
    for (size_t i = 1; i < received.size(); ++i)
        ASSERT_GT (received[i], received[i - 1]) << i;
}

// Writes both snapshots on one thread while the other reads them. A read may fail because the flag
// is taken, but one that succeeds must hold whole frames in rising order.
TEST (AudioHistoryRingConcurrency, SnapshotReadersNeverSeeATornWindow)
{
    AudioHistoryRing ring;
    ring.prepare (64);
    int next = 1;

    const auto reads = runAudioAndMessageThreads (
        [&]
        {
            writeBlock (ring, next, 64);
            writeDriveBlock (ring, next, 64);
            next += 64;
            return next + 64 < maximumSampleNumber;
        },
        [&]
        {
            // New buffers for each read, so a frame left over from an earlier window cannot pass
            // for a fresh one. 512 covers the whole drive window.
            Destinations history (256), drive (512);
            if (ring.readAudioHistory (history.in, history.out))
                expectAnOrderedWindow (history);
            if (ring.readAudioSnapshot (drive.in, drive.out))
                expectAnOrderedWindow (drive);
        });

    EXPECT_GT (reads, 100);
}

// Repeats the concurrent run through the processor, with processBlock on one thread and the
// display read and timerCallback on the other.
TEST (AudioHistoryRingConcurrency, TheProcessorFeedsTheDisplaysWhileTheTimerRuns)
{
    OfflineHost host;
    auto& processor = host.processor();
    host.setChainAtRest();
    host.prepare (48000.0, 64);
    int next = 1;

    runAudioAndMessageThreads (
        [&]
        {
            // Only the first two of the four channels carry the signal. The others stay silent,
            // and they need the clear because a new buffer has undefined contents.
            juce::AudioBuffer<float> block (4, 64);
            block.clear();
            // Tags scaled exactly into the ±32 the chain's stages are limited to.
            constexpr float scale = 1.0f / 65536.0f;
            // Sample numbers stay below 2^21 and the scale is 2^-16, so values stay below 2^5 =
            // 32. Scaling by a power of two keeps the tags exact.
            for (int i = 0; i < 64; ++i)
            {
                block.setSample (0, i, scale * tag (0, 0, next + i));
                block.setSample (1, i, scale * tag (0, 1, next + i));
            }
            juce::MidiBuffer midi;
            processor.processBlock (block, midi);
            next += 64;
            return next + 64 < maximumSampleNumber;
        },
        [&]
        {
            Destinations d (512);
            if (processor.readAudioHistory (d.in, d.out))
                for (int i = 0; i < 512; ++i)
                {
                    // Pass-through: output equals input, sample for sample.
                    ASSERT_EQ (d.out.getSample (0, i), d.in.getSample (0, i)) << i;
                    ASSERT_EQ (d.out.getSample (1, i), d.in.getSample (1, i)) << i;
                }
            // Called directly on this thread, so the timer's work overlaps with processBlock in
            // every round instead of waiting for a running message loop.
            processor.timerCallback();
        });
}

// Adds what displays do besides reading samples: they read the meters, set parameters and measure
// filter responses while the audio thread runs. Two readers with separate lastSeen values and
// different lengths share the one snapshot.
TEST (ProcessorReadoutsConcurrency, DisplaysReadTheirOwnSamplesAndTheMetersWhileTheAudioRuns)
{
    OfflineHost host;
    auto& processor = host.processor();
    host.setChainAtRest();
    host.setPlayHead (120.0, 0.0, true);
    host.prepare (48000.0, 64);
    int next = 1;

    FilterModelResponse measurer;
    // Comes after host.prepare, so the rates it reads are those of the prepared processor.
    measurer.prepare (FilterModelResponse::rateFor (processor.getEngineMeters().renderSampleRate, processor.getSampleRate()));
    const auto& models = getModelCatalogue();
    FilterModelState::CustomCurve curve;
    curve.fill (0.5f);
    const std::array<float, 3> frequencies { 100.0f, 1000.0f, 8000.0f };

    std::array<std::uint32_t, 2> lastSeen {};
    std::array<int, 2> newReads {};
    int reads = 0;
    // Collects the values read from the meters and the measurements, so that one check at the end
    // can tell whether they were all finite.
    float sink = 0.0f;

    runAudioAndMessageThreads (
        [&]
        {
            juce::AudioBuffer<float> block (4, 64);
            block.clear();
            constexpr float scale = 1.0f / 65536.0f;
            for (int i = 0; i < 64; ++i)
            {
                block.setSample (0, i, scale * tag (0, 0, next + i));
                block.setSample (1, i, scale * tag (0, 1, next + i));
            }
            juce::MidiBuffer midi;
            // Each block carries one controller message at sample 10. The controller number goes
            // from 20 to 69 and then starts again, so a learn that is armed at some moment soon
            // meets a message, and successive learns can see different controllers.
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 20 + (next / 64) % 50, 64), 10);
            processor.processBlock (block, midi);
            next += 64;
            return next + 64 < maximumSampleNumber;
        },
        [&]
        {
            // Each display reads for itself: both see every new block's window, in order.
            for (size_t r = 0; r < lastSeen.size(); ++r)
            {
                Destinations d (r == 0 ? 512 : 256);
                if (processor.readNewestAudio (d.in, d.out, lastSeen[r]))
                {
                    // Counts only reads that brought something new, so the check at the end shows
                    // that each reader made progress.
                    ++newReads[r];
                    for (int i = 0; i < d.in.getNumSamples(); ++i)
                        ASSERT_EQ (d.out.getSample (0, i), d.in.getSample (0, i)) << i;   // pass-through
                }
            }

            const auto& meters = processor.getEngineMeters();
            sink += meters.movementPlayhead + meters.triggerWatchLevels[3] + (float) meters.renderSampleRate
                    + (float) meters.lastLearnedMacro + (float) meters.lastLearnedController + (float) meters.lastLearnTimeMs
                    + (float) processor.getStateReplacementCount();

            // Every 64th read arms a learn. The target runs through 1 to 4: read 64 gives 2, read
            // 128 gives 3, read 192 gives 4 and read 256 gives 1.
            if (++reads % 64 == 0)
            {
                // Arm a learn now and then, so the audio thread publishes new learn results.
                host.setPlainValue ("midiLearnTarget", (float) (1 + (reads / 64) % 4));
                // Enabled after the target is set, so the learn is armed with its new target in
                // place.
                host.setPlainValue ("midiLearnEnable", 1.0f);

                std::array<float, 3> dry {}, driven {};
                // The index moves on by one each time and wraps at the catalogue's size, so
                // different models are measured while audio is being processed.
                measurer.measure (&models[(size_t) (reads / 64) % models.size()], {}, curve, 6.0f, 1, frequencies, dry, driven);
                sink += dry[0] + driven[0];
            }
            processor.timerCallback();
        });

    EXPECT_GT (newReads[0], 10);
    EXPECT_GT (newReads[1], 10);
    // Above zero only if a learn went the whole way, from the parameters set on this thread
    // through the controller message in processBlock to the published result.
    EXPECT_GT (processor.getEngineMeters().lastLearnedMacro, 0);
    EXPECT_TRUE (std::isfinite (sink));
}
