/*
 * Runs the modulation sources through one block the way a processor would and expects no heap
 * allocation. MIDI and transport are set up for the block first. Then, for each sample, events
 * drive the triggers and envelopes, the source values are collected, and the watch signals built
 * from them feed the modulation triggers. Latches and scenes follow, and the LFOs advance last.
 */
#include "engine/modulation/AutomationLane.h"
#include "engine/modulation/EnvelopeGenerator.h"
#include "engine/modulation/EnvelopeTriggers.h"
#include "engine/modulation/Lfo.h"
#include "engine/modulation/MidiModulationSources.h"
#include "engine/modulation/ModulationSourceTable.h"
#include "engine/modulation/ModulationTrigger.h"
#include "engine/modulation/SceneMorph.h"
#include "engine/modulation/StepSequencer.h"
#include "engine/modulation/TriggerWatchSignals.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace
{
// Discards the control writes, so nothing a real receiver does with them can add to the count.
struct NullWriter final : MidiControlWriter
{
    void write (MidiControlParameter, float) noexcept override {}
};
} // namespace

TEST (ModulationAllocation, EverySourceRunsABlockWithoutTouchingTheHeap)
{
    constexpr double rate = 96000.0;
    constexpr int blockSize = 512;

    // Everything sized outside processing.
    MidiModulationSources midi;
    midi.prepare (blockSize);
    juce::MidiBuffer buffer;
    // Reserves room up front; the buffer is filled before counting starts. The note begins at
    // sample 10 and ends at 200, so its gate opens and closes within the block.
    buffer.ensureSize (256);
    buffer.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 100), 10);
    buffer.addEvent (juce::MidiMessage::controllerEvent (1, 74, 30), 20);
    buffer.addEvent (juce::MidiMessage::noteOff (1, 64), 200);
    MidiControlValues controls;
    controls.present.fill (true);
    NullWriter writer;

    std::array<LfoOscillator, 3> lfos { LfoOscillator (1), LfoOscillator (2), LfoOscillator (3) };
    std::array<EnvelopeGenerator, 3> envelopes;
    std::array<EnvelopeModeGate, 3> gates;
    EnvelopeTrigger global;
    std::array<ModulationTrigger, 8> triggers;
    StepSequencer seq;
    AutomationLane lane;
    SceneMorph scenes;
    ControlLatches latches;
    TransportState transport;
    juce::AudioPlayHead::PositionInfo info;
    info.setBpm (128.0);
    info.setIsPlaying (true);
    info.setPpqPosition (3.5);

    // Counting starts here, so the prepare and setParameters calls below must not allocate either;
    // only midi.prepare is left out.
    ScopedAllocationCounter counter;

    midi.processBlock (buffer, blockSize, controls, writer);
    transport.beginBlock (&info, rate);
    for (auto& l : lfos)
    {
        l.prepare (rate);
        l.setShape (13);
    }
    for (auto& e : envelopes)
    {
        e.prepare (rate);
        e.setTimes ({ 5.0f, 50.0f, 0.5f, 100.0f });
    }
    for (auto& t : triggers)
        t.setParameters ({}, rate);
    seq.prepare (rate);
    seq.setParameters ({});
    lane.prepare (rate);
    lane.setParameters ({});
    scenes.prepare (rate);
    SceneParameters sceneParameters;
    sceneParameters.enable = 1.0f;
    scenes.setParameters (sceneParameters);
    latches.setParameters ({});

    MidiBlockSignals midiSignals;
    // Fetched after processBlock, so the signals belong to this block.
    for (int s = 0; s < 8; ++s)
        midiSignals.signals[s] = midi.signal ((MidiModulationSources::Signal) s);
    midiSignals.count = midi.signalLength();

    ModulationSourceValues sources {};
    TriggerWatchValues watch {};
    // 1024 steps against 512 MIDI samples; the 2 passed to at() matches that ratio.
    for (int i = 0; i < blockSize * 2; ++i)
    {
        const auto m = midiSignals.at (i, 2);
        TriggerEventInputs events;
        events.noteOn = m.noteOn;
        events.midiGate = m.gate;
        events.clockEvent = clockEventAt (transport, i, 1.0);
        // Must run before the gates, which read this trigger's state for the same sample.
        global.process (events);

        for (size_t k = 0; k < 3; ++k)
        {
            const auto d = gates[k].process (events, global);
            // Start and release are applied before the envelope's process(), so they count from
            // this very sample.
            if (d.start)
                envelopes[k].start();
            if (d.release)
                envelopes[k].releaseGate();
            sources[ModulationSource::env1 + k] = envelopes[k].process();
            sources[ModulationSource::lfo1 + k] = lfos[k].getOutput();
        }
        sources[ModulationSource::stepSequencer] = seq.process (transport, i);
        sources[ModulationSource::automation] = lane.process (transport, i);

        TriggerWatchInputs w;
        w.midi = m;
        // The LFO values were stored above, so the triggers watch this sample's output and not the
        // previous one's.
        w.lfo = { sources[ModulationSource::lfo1], sources[ModulationSource::lfo2], sources[ModulationSource::lfo3] };
        buildTriggerWatchSignals (w, watch);
        for (size_t t = 0; t < triggers.size(); ++t)
            sources[ModulationSource::trigger1 + t] = triggers[t].process (watch[(size_t) triggers[t].watchedSignal()]);

        SceneControlValues controlValues {};
        latches.process (controlValues, false);
        scenes.process (controlValues);

        // Advanced after the outputs were read, so the first sample uses the LFOs' starting state.
        for (auto& l : lfos)
            l.processSample();
    }
    transport.endBlock();

    EXPECT_EQ (counter.allocations(), 0u);
}
