// What the editor reads of the audio side on its timers: the meters the render publishes per block.

#include "support/AudioTestSignals.h"
#include "support/OfflineHost.h"
#include "support/ParameterAccess.h"

#include <gtest/gtest.h>

using tavo::test::OfflineHost;

namespace
{
using tavo::test::setPlain;

using tavo::test::silence;
} // namespace

TEST (ProcessorReadouts, AOneBarPhraseHalfABarInReadsHalfway)
{
    OfflineHost host;
    host.setChainAtRest();   // one bar, reset by the transport
    host.setPlayHead (120.0, 0.0, true);
    host.prepare (48000.0, 512);

    // One second at 120 BPM is two beats, and 2 / 4 = 0.5 of the bar.
    host.render (silence (48000));   // two beats of a 4/4 bar at 120 BPM
    EXPECT_NEAR (host.processor().getEngineMeters().movementPlayhead, 0.5f, 0.01f);

    // The transport runs on from the first render: half a second adds one beat, and 3 / 4 = 0.75.
    // The tolerance of 0.01 is 960 samples of a 96000-sample bar, more than one block of 512, so a
    // value published per block may trail a little.
    host.render (silence (24000));
    EXPECT_NEAR (host.processor().getEngineMeters().movementPlayhead, 0.75f, 0.01f);
}

TEST (ProcessorReadouts, EachTriggerPublishesTheValueItWatches)
{
    OfflineHost host;
    host.setChainAtRest();
    host.setParameter ("cutoff", 0.25f);
    host.setParameter ("morph", 0.75f);
    setPlain (host, "modTriggerSource1", 0.0f);   // "Cutoff"
    setPlain (host, "modTriggerSource2", 4.0f);   // "Morph X"
    setPlain (host, "modTriggerSource3", 37.0f);  // "Macro 1"
    // Cutoff, morph and macro get three different values, so a trigger that published its
    // neighbour's source would be noticed.
    host.setParameter ("macro1", 0.6f);
    host.prepare (48000.0, 512);

    host.render (silence (48000));

    const auto& levels = host.processor().getEngineMeters().triggerWatchLevels;
    EXPECT_NEAR (levels[0], 0.25f, 1.0e-4f);
    EXPECT_NEAR (levels[1], 0.75f, 1.0e-4f);
    EXPECT_NEAR (levels[2], 0.6f, 1.0e-4f);
    for (size_t t = 3; t < levels.size(); ++t)
        EXPECT_NEAR (levels[t], 0.25f, 1.0e-4f) << t;   // the default watch is the cutoff
}

TEST (ProcessorReadouts, ACompletedLearnIsPublishedWithItsTime)
{
    OfflineHost host;
    host.setChainAtRest();
    setPlain (host, "midiLearnEnable", 1.0f);
    setPlain (host, "midiLearnTarget", 2.0f);
    host.prepare (48000.0, 512);

    // Held by reference, so the checks below read the current values after each block without
    // fetching the meters again.
    const auto& meters = host.processor().getEngineMeters();
    // The buffer has room for the channels of all input buses, sidechain included.
    juce::AudioBuffer<float> block (host.processor().getTotalNumInputChannels(), 512);
    block.clear();
    juce::MidiBuffer midi;
    host.processBlock (block, midi);
    // A block without MIDI learns nothing: no macro, a negative controller number and time 0.
    EXPECT_EQ (meters.lastLearnedMacro, 0);
    EXPECT_LT (meters.lastLearnedController, 0);
    EXPECT_EQ (meters.lastLearnTimeMs, 0u);

    const auto before = juce::Time::getMillisecondCounter();
    // Controller 74 arrives at sample 100, inside the block, while learning is armed for target 2.
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 74, 20), 100);
    host.processBlock (block, midi);
    const auto after = juce::Time::getMillisecondCounter();

    EXPECT_EQ (meters.lastLearnedMacro, 2);
    EXPECT_EQ (meters.lastLearnedController, 74);
    // Recent by the editor's 5000 ms rule, compared without sign.
    EXPECT_LE ((uint32_t) (meters.lastLearnTimeMs - before), after - before);
    EXPECT_LT ((uint32_t) (juce::Time::getMillisecondCounter() - meters.lastLearnTimeMs), 5000u);
}

// Choice n multiplies the rate by 2 to the power n, so choice 2 at 44100 gives 4 x 44100 = 176400.
TEST (ProcessorReadouts, TheRenderRateIsTheHostRateTimesTheFactor)
{
    const struct { double hostRate; float oversamplingChoice; double expected; } cases[] {
        { 48000.0, 0.0f, 48000.0 },
        { 48000.0, 1.0f, 96000.0 },    // "2x"
        { 44100.0, 2.0f, 176400.0 },   // "4x"
        { 96000.0, 1.0f, 192000.0 },
    };
    for (const auto& c : cases)
    {
        OfflineHost host;
        host.setChainAtRest();
        setPlain (host, "oversampling", c.oversamplingChoice);
        host.prepare (c.hostRate, 512);
        // Preparing does not publish the rate; it stays 0 until something has been rendered.
        EXPECT_EQ (host.processor().getEngineMeters().renderSampleRate, 0.0) << c.hostRate;

        host.render (silence (2048));
        EXPECT_EQ (host.processor().getEngineMeters().renderSampleRate, c.expected) << c.hostRate << " " << c.oversamplingChoice;
    }
}
