/*
 * Feeds host positions block by block into a TransportState and checks what it derives from them.
 * The first two tests build the position by hand, with fields left unset, and pass it to
 * beginBlock; the last takes it from the play head of an offline host after a render. State
 * carries over from block to block, so endBlock has to come between two blocks for a start to be
 * told from continued play.
 */
#include "engine/modulation/TransportState.h"
#include "support/OfflineHost.h"

#include <gtest/gtest.h>

TEST (ModulationTransport, AHostWithoutTempoKeepsTheLastReportedTempo)
{
    TransportState transport;
    transport.beginBlock (nullptr, 48000.0);
    EXPECT_EQ (transport.tempo, 120.0);
    EXPECT_FALSE (transport.followingHost());
    EXPECT_EQ (transport.beatsPerBar, 4.0);

    juce::AudioPlayHead::PositionInfo info;
    info.setBpm (90.0);
    transport.beginBlock (&info, 48000.0);
    EXPECT_EQ (transport.tempo, 90.0);

    info.setBpm (juce::nullopt);
    transport.beginBlock (&info, 48000.0);
    EXPECT_EQ (transport.tempo, 90.0);
    EXPECT_DOUBLE_EQ (transport.beatsPerSample, 90.0 / 60.0 / 48000.0);
}

TEST (ModulationTransport, StartIsDetectedOnceAndTimeSignatureSetsTheBar)
{
    juce::AudioPlayHead::PositionInfo info;
    info.setIsPlaying (true);
    info.setPpqPosition (8.0);
    // A 6/8 bar is 6 * 4 / 8 = 3 quarter-note beats.
    info.setTimeSignature (juce::AudioPlayHead::TimeSignature { 6, 8 });
    TransportState transport;
    transport.beginBlock (&info, 1000.0);
    EXPECT_TRUE (transport.transportStarted);
    EXPECT_EQ (transport.beatsPerBar, 3.0);
    // No tempo was reported, so 120 BPM holds: 500 samples at 1000 Hz are half a second, one beat
    // past 8.
    EXPECT_DOUBLE_EQ (transport.positionAt (500), 9.0);
    transport.endBlock();
    transport.beginBlock (&info, 1000.0);
    EXPECT_FALSE (transport.transportStarted);
}

TEST (ModulationTransport, TheOfflineHostPlayHeadReportsAndAdvances)
{
    tavo::test::OfflineHost host;
    host.prepare (48000.0, 480);
    EXPECT_EQ (host.processor().getPlayHead(), nullptr);

    host.setPlayHead (150.0, 4.0, true);
    host.render (juce::AudioBuffer<float> (2, 4800));   // 0.1 s at 150 BPM: a quarter of a beat

    auto* playHead = host.processor().getPlayHead();
    ASSERT_NE (playHead, nullptr);
    const auto position = playHead->getPosition();
    ASSERT_TRUE (position.hasValue());
    TransportState transport;
    transport.beginBlock (&*position, 48000.0);
    EXPECT_EQ (transport.tempo, 150.0);
    EXPECT_TRUE (transport.followingHost());
    EXPECT_NEAR (transport.blockPosition, 4.25, 1.0e-9);

    host.removePlayHead();
    EXPECT_EQ (host.processor().getPlayHead(), nullptr);
}
