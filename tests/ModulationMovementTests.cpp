/*
 * Checks the movement modulator through a ramp shape whose value equals the phase, so an expected
 * output can be worked out from tempo and sample rate alone. The shape is first copied into a
 * state object that lives outside the player and is handed to it on each call. Where a player
 * runs, it is prepared once, then a block begins on the transport, the parameters are set against
 * that transport, and the samples are processed in order. Tests that only concern stored or
 * interpolated points work on the state without a player.
 */
#include "engine/modulation/MovementModulator.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Sets only tempo, playing flag and position. No time signature is given; the expected values
// below count four quarter notes to a bar.
juce::AudioPlayHead::PositionInfo playingAt (double ppq, double bpm = 120.0)
{
    juce::AudioPlayHead::PositionInfo info;
    info.setBpm (bpm);
    info.setIsPlaying (true);
    info.setPpqPosition (ppq);
    return info;
}

// Point i holds i / 1024, so reading at phase q gives q: a quarter of the way through the phrase
// reads 0.25.
std::array<float, MovementModulatorState::shapeSize> ramp()
{
    std::array<float, MovementModulatorState::shapeSize> shape {};
    for (size_t i = 0; i < shape.size(); ++i)
        shape[i] = (float) i / 1024.0f;
    return shape;
}
} // namespace

TEST (ModulationMovement, OneShotOverOneBarAt120BpmEndsAfterTwoSeconds)
{
    constexpr double rate = 1000.0;
    MovementModulatorState state;
    copyMovementShape (state, ramp());
    MovementModulator player;
    player.prepare (rate, state);

    MovementParameters p;
    p.playback = 1.0f;   // "One Shot"
    p.resetSource = 0.0f;
    TransportState transport;
    // No host position is passed here, so the phrase has to run without a playing host.
    transport.beginBlock (nullptr, rate);
    player.setParameters (p, transport, state);
    // Comes after setParameters, so the phrase starts from its beginning with the one-shot
    // settings already in place.
    player.restart (state);

    // The ramp is zero only at its very start, so the last non-zero output marks the end of the
    // phrase. One bar is 4 beats of 0.5 s, or 2000 samples, and the loop runs 1000 further to see
    // the silence.
    int lastNonZero = -1;
    for (int i = 0; i < 3000; ++i)
        if (player.process (transport, i, {}, state) != 0.0f)
            lastNonZero = i;
    EXPECT_NEAR (lastNonZero, 1999, 1);   // 2 s at 1 kHz
    EXPECT_TRUE (state.ended);
}

TEST (ModulationMovement, HoldEndsOnTheLastPointsMappedValue)
{
    constexpr double rate = 1000.0;
    MovementModulatorState state;
    copyMovementShape (state, ramp());
    MovementModulator player;
    player.prepare (rate, state);

    MovementParameters p;
    p.playback = 2.0f;
    p.resetSource = 0.0f;
    p.polarity = 1.0f;
    p.amount = 0.5f;
    TransportState transport;
    transport.beginBlock (nullptr, rate);
    player.setParameters (p, transport, state);
    player.restart (state);
    float v = 0.0f;
    // Only the last value is kept. It is read about a second after the 2000-sample phrase ended,
    // so it is the held value and not a passing one.
    for (int i = 0; i < 3000; ++i)
        v = player.process (transport, i, {}, state);
    EXPECT_FLOAT_EQ (v, 0.5f);   // bipolar 2 x 1 - 1, times the amount
}

TEST (ModulationMovement, ShapeValuesTwoAndNaNAreStoredAsOneAndZero)
{
    auto shape = ramp();
    shape[0] = 2.0f;
    shape[1] = std::numeric_limits<float>::quiet_NaN();
    shape[2] = -3.0f;
    // Below the smallest normal float, about 1.2e-38, yet not zero, so the exact comparison
    // further down tells a flushed value from a stored one.
    shape[3] = 1.0e-41f;   // a denormal
    MovementModulatorState state;
    copyMovementShape (state, shape);
    EXPECT_EQ (state.shape[0], 1.0f);
    EXPECT_EQ (state.shape[1], 0.0f);
    EXPECT_EQ (state.shape[2], 0.0f);
    EXPECT_EQ (state.shape[3], 0.0f);
}

TEST (ModulationMovement, HardStepsHoldEachSegmentFlat)
{
    MovementModulatorState state;
    copyMovementShape (state, ramp());
    state.interpolation = MovementModulatorState::hardSteps;
    float raw = 0.0f;
    // Halfway between points 10 and 11: hard steps must stay on point 10, while glide must land in
    // the middle at 10.5.
    const double q = 10.5 / 1024.0;
    MovementModulator::mappedValueAt (state, q, raw);
    EXPECT_FLOAT_EQ (raw, 10.0f / 1024.0f);
    state.interpolation = MovementModulatorState::glide;
    MovementModulator::mappedValueAt (state, q, raw);
    EXPECT_FLOAT_EQ (raw, 10.5f / 1024.0f);
}

TEST (ModulationMovement, BarResetRestartsThePhraseAtEveryBarLine)
{
    constexpr double rate = 1000.0;
    MovementModulatorState state;
    copyMovementShape (state, ramp());
    MovementModulator player;
    player.prepare (rate, state);
    MovementParameters p;
    p.resetSource = 2.0f;   // "Bar"
    p.bars = 1.0f;          // two bars: only the first half plays
    TransportState transport;
    const auto info = playingAt (0.0);
    transport.beginBlock (&info, rate);
    player.setParameters (p, transport, state);

    float highest = 0.0f;
    // At 120 bpm and 1 kHz a beat is 500 samples, so this crosses several bar lines inside a
    // single block.
    for (int i = 0; i < 8000; ++i)   // 16 beats
        highest = std::max (highest, player.process (transport, i, {}, state));
    EXPECT_NEAR (highest, 0.5f, 0.01f);
    // The strict bound matters: a phrase that ran past the bar line would climb on from 0.5
    // towards 1. With the restart the peak is about 1999 / 4000.
    EXPECT_LT (highest, 0.5f);
}

TEST (ModulationMovement, DawTransportStartsThePhraseAtItsStartWhereverPlaybackBegins)
{
    constexpr double rate = 1000.0;
    MovementModulatorState state;
    copyMovementShape (state, ramp());
    MovementModulator player;
    player.prepare (rate, state);
    MovementParameters p;
    p.resetSource = 1.0f;
    p.bars = 2.0f;   // four bars
    TransportState transport;
    // Following the song position would give phase 1/16 here, as beat 33 is one beat into a
    // 16-beat phrase. The test wants 0 instead.
    const auto info = playingAt (32.0 + 1.0);   // bar 9, one beat in
    transport.beginBlock (&info, rate);
    player.setParameters (p, transport, state);
    EXPECT_NEAR (player.process (transport, 0, {}, state), 0.0f, 1.0e-6f);
    // 500 samples are one beat, a sixteenth of the four bars.
    EXPECT_NEAR (player.process (transport, 500, {}, state), 1.0f / 16.0f, 1.0e-4f);
}

TEST (ModulationMovement, AHostLoopJumpResetsTheSmoothing)
{
    constexpr double rate = 1000.0;
    MovementModulatorState state;
    copyMovementShape (state, ramp());
    MovementModulator player;
    player.prepare (rate, state);
    MovementParameters p;
    p.resetSource = 1.0f;
    p.smoothingMs = 500.0f;
    TransportState transport;
    // One transport and one state serve all three blocks, so the smoothing carries over from block
    // to block until the jump back.
    auto info = playingAt (0.0);
    transport.beginBlock (&info, rate);
    player.setParameters (p, transport, state);
    for (int i = 0; i < 1000; ++i)
        player.process (transport, i, {}, state);
    transport.endBlock();

    info.setPpqPosition (3.0);   // 0.75 of the bar, already glided toward it
    transport.beginBlock (&info, rate);
    player.setParameters (p, transport, state);
    for (int i = 0; i < 1000; ++i)
        player.process (transport, i, {}, state);
    transport.endBlock();

    info.setPpqPosition (0.5);   // the loop jumps back: no glide across the jump
    transport.beginBlock (&info, rate);
    player.setParameters (p, transport, state);
    // Beat 0.5 of 4 is 0.125. With 500 ms of smoothing still gliding, the first sample would lie
    // near the previous block's output instead.
    EXPECT_NEAR (player.process (transport, 0, {}, state), 0.125f, 1.0e-3f);
}

TEST (ModulationMovement, PlayingABlockDoesNotTouchTheHeap)
{
    MovementModulatorState state;
    copyMovementShape (state, ramp());
    MovementModulator player;
    player.prepare (96000.0, state);
    TransportState transport;
    const auto info = playingAt (7.0);
    // Created after the shape copy and prepare, so only the work done per block is counted.
    ScopedAllocationCounter counter;
    transport.beginBlock (&info, 96000.0);
    player.setParameters ({}, transport, state);
    for (int i = 0; i < 1024; ++i)
        player.process (transport, i, {}, state);
    EXPECT_EQ (counter.allocations(), 0u);
}

TEST (ModulationMovement, AnOutputReadOnlyOnEachBlocksLastSampleEndsEveryBlockInTheSameState)
{
    // The player left unevaluated where nothing reads it must end each block exactly where the
    // player read on every sample ends: free, following the host, resets by level, with and
    // without smoothing.
    struct Case { const char* what; float resetSource; float smoothingMs; bool playing; };
    const Case cases[] {
        { "free", 0.0f, 0.0f, false },
        { "DAW transport", 1.0f, 0.0f, true },
        { "bar lines", 2.0f, 0.0f, true },
        { "main trigger", 4.0f, 0.0f, false },
        { "free, smoothed", 0.0f, 40.0f, false },
    };
    constexpr double rate = 1000.0;
    constexpr int blockSize = 64;
    for (const auto& c : cases)
    {
        // Each player owns its state, but both read the same transport and inputs, so any
        // difference comes from the skipped evaluations.
        MovementModulatorState everySample, lastSample;
        MovementModulator readEverySample, readLastSample;
        for (auto* s : { &everySample, &lastSample })
            copyMovementShape (*s, ramp());
        readEverySample.prepare (rate, everySample);
        readLastSample.prepare (rate, lastSample);

        MovementParameters p;
        p.resetSource = c.resetSource;
        p.smoothingMs = c.smoothingMs;
        p.rateScale = 2.0f;
        TransportState transport;
        for (int block = 0; block < 40; ++block)
        {
            // 0.002 beats per sample is 120 bpm at 1 kHz, so the blocks join without a jump.
            // Starting at 0.37, the 2560 samples cross the bar line at beat 4 in mid-block.
            auto info = playingAt (0.37 + block * blockSize * 0.002);
            transport.beginBlock (c.playing ? &info : nullptr, rate);
            readEverySample.setParameters (p, transport, everySample);
            readLastSample.setParameters (p, transport, lastSample);
            for (int i = 0; i < blockSize; ++i)
            {
                // One-sample pulses, shifted by one sample each block, so that they fall on unread
                // samples and, in block 0 for example, on the last one too.
                const MovementSampleInputs in { (i + block) % 9 == 0 ? 0.2f : 0.0f, 0.0f, false };
                const float a = readEverySample.process (transport, i, in, everySample);
                // The final argument is true only on the block's last sample. The inputs are still
                // passed on every sample, and the two outputs are compared only where both are
                // read.
                const float b = readLastSample.process (transport, i, in, lastSample, i == blockSize - 1);
                if (i == blockSize - 1)
                    ASSERT_EQ (a, b) << c.what << ", block " << block;
            }
            transport.endBlock();
            // Exact equality, since even a rounding difference in the state would be carried into
            // the following blocks.
            ASSERT_EQ (everySample.phase, lastSample.phase) << c.what << ", block " << block;
            ASSERT_EQ (everySample.rawValue, lastSample.rawValue) << c.what << ", block " << block;
            ASSERT_EQ (everySample.smoothedOutput, lastSample.smoothedOutput) << c.what << ", block " << block;
            ASSERT_EQ (everySample.finalOutput, lastSample.finalOutput) << c.what << ", block " << block;
            ASSERT_EQ (everySample.running, lastSample.running) << c.what << ", block " << block;
        }
    }
}
