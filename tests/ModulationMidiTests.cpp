#include "engine/modulation/MidiModulationSources.h"
#include "engine/modulation/ModulationSourceTable.h"
#include "support/AudioTestSignals.h"
#include "support/FloatBitsHash.h"
#include "support/OfflineHost.h"
#include "support/ParameterAccess.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace
{
// Applies writes at once to a copy of the raw values, as the host would once the ring is drained.
struct RecordingWriter final : MidiControlWriter
{
    struct Write { MidiControlParameter parameter; float value; };
    std::vector<Write> writes;
    void write (MidiControlParameter p, float v) noexcept override { writes.push_back ({ p, v }); }

    void applyTo (MidiControlValues& values) const
    {
        for (const auto& w : writes)
            values.values[(size_t) w.parameter] = w.value;
    }
};

MidiControlValues allPresent()
{
    MidiControlValues v;
    v.present.fill (true);
    return v;
}

struct MidiFixture
{
    MidiModulationSources midi;
    MidiControlValues controls = allPresent();
    RecordingWriter writer;

    MidiFixture() { midi.prepare (64); }

    float run (std::initializer_list<juce::MidiMessage> messages, int signal = MidiModulationSources::key)
    {
        juce::MidiBuffer buffer;
        for (const auto& m : messages)
            buffer.addEvent (m, 0);
        midi.processBlock (buffer, 16, controls, writer);
        return midi.signal ((MidiModulationSources::Signal) signal)[15];
    }
};
} // namespace

TEST (ModulationMidi, PitchBendBytes)
{
    struct Case { int lsb, msb; float expected; };
    for (const auto& c : { Case { 0x7f, 0x7f, 0.99988f }, Case { 0x00, 0x40, 0.0f }, Case { 0x00, 0x00, -1.0f } })
    {
        MidiFixture f;
        const juce::MidiMessage bend (0xe3, c.lsb, c.msb);
        EXPECT_NEAR (f.run ({ bend }, MidiModulationSources::pitchBend), c.expected, 0.00001f);
    }
    MidiFixture exact;
    EXPECT_EQ (exact.run ({ juce::MidiMessage (0xe0, 0x00, 0x40) }, MidiModulationSources::pitchBend), 0.0f);
}

TEST (ModulationMidi, NotePrioritySequences)
{
    using M = juce::MidiMessage;
    MidiFixture f;
    EXPECT_FLOAT_EQ (f.run ({ M::noteOn (1, 60, (juce::uint8) 100) }), 60.0f / 127.0f);
    EXPECT_FLOAT_EQ (f.midi.currentVelocity(), 100.0f / 127.0f);
    EXPECT_FLOAT_EQ (f.run ({ M::noteOn (2, 64, (juce::uint8) 80) }), 64.0f / 127.0f);
    EXPECT_FLOAT_EQ (f.midi.currentVelocity(), 80.0f / 127.0f);
    EXPECT_FLOAT_EQ (f.run ({ M::noteOff (2, 64) }), 60.0f / 127.0f);
    EXPECT_FLOAT_EQ (f.midi.currentVelocity(), 100.0f / 127.0f);
    EXPECT_TRUE (f.midi.gateOn());

    MidiFixture g;   // 64 and 60 held; 60 released, then 64
    g.run ({ M::noteOn (1, 64, (juce::uint8) 90), M::noteOn (1, 60, (juce::uint8) 90) });
    EXPECT_FLOAT_EQ (g.run ({ M::noteOff (1, 60) }), 64.0f / 127.0f);
    EXPECT_FLOAT_EQ (g.run ({ M::noteOff (1, 64) }), 64.0f / 127.0f);
    EXPECT_FALSE (g.midi.gateOn());
    EXPECT_EQ (g.midi.currentVelocity(), 0.0f);

    MidiFixture h;   // 60, 64, 62, then 60 released: the highest held note, not the newest
    EXPECT_FLOAT_EQ (h.run ({ M::noteOn (1, 60, (juce::uint8) 90), M::noteOn (1, 64, (juce::uint8) 90),
                              M::noteOn (1, 62, (juce::uint8) 90) }), 62.0f / 127.0f);
    EXPECT_FLOAT_EQ (h.run ({ M::noteOff (1, 60) }), 64.0f / 127.0f);

    MidiFixture v;   // velocity 0 is a note-off
    v.run ({ M::noteOn (1, 60, (juce::uint8) 90) });
    v.run ({ M (0x90, 60, 0) });
    EXPECT_FALSE (v.midi.gateOn());
}

TEST (ModulationMidi, AllNotesOffClosesTheGate)
{
    using M = juce::MidiMessage;
    MidiFixture f;
    f.run ({ M::noteOn (1, 60, (juce::uint8) 90), M::noteOn (1, 67, (juce::uint8) 90) });
    EXPECT_EQ (f.run ({ M::controllerEvent (1, 123, 0) }, MidiModulationSources::gate), 0.0f);
    EXPECT_FALSE (f.midi.isNoteHeld (60));
    EXPECT_FALSE (f.midi.isNoteHeld (67));
    EXPECT_EQ (f.run ({ M::noteOff (1, 67) }, MidiModulationSources::gate), 0.0f);
}

TEST (ModulationMidi, LearnArmedForMacroTwoThenControllerSeventyFourDrivesIt)
{
    using M = juce::MidiMessage;
    MidiFixture f;
    f.controls.values[(size_t) MidiControlParameter::learnEnable] = 1.0f;
    f.controls.values[(size_t) MidiControlParameter::learnTarget] = 2.0f;
    f.run ({ M::controllerEvent (1, 74, 100) });

    ASSERT_EQ (f.writer.writes.size(), 3u);
    EXPECT_EQ (f.writer.writes[0].parameter, MidiControlParameter::learnMacro2CC);
    EXPECT_EQ (f.writer.writes[0].value, 75.0f);
    EXPECT_EQ (f.writer.writes[1].parameter, MidiControlParameter::learnEnable);
    EXPECT_EQ (f.writer.writes[1].value, 0.0f);
    EXPECT_EQ (f.writer.writes[2].parameter, MidiControlParameter::learnTarget);
    EXPECT_EQ (f.writer.writes[2].value, 0.0f);
    EXPECT_EQ (f.midi.lastLearnedMacro, 2);
    EXPECT_EQ (f.midi.lastLearnedController, 74);

    f.writer.applyTo (f.controls);
    f.writer.writes.clear();
    f.run ({ M::controllerEvent (1, 74, 64) });
    ASSERT_EQ (f.writer.writes.size(), 1u);
    EXPECT_EQ (f.writer.writes[0].parameter, MidiControlParameter::macro2);
    EXPECT_FLOAT_EQ (f.writer.writes[0].value, 64.0f / 127.0f);
}

TEST (ModulationMidi, SeveralMacrosFollowOneController)
{
    MidiFixture f;
    f.controls.values[(size_t) MidiControlParameter::learnMacro1CC] = 11.0f;
    f.controls.values[(size_t) MidiControlParameter::learnMacro3CC] = 11.0f;
    f.run ({ juce::MidiMessage::controllerEvent (1, 10, 127) });
    ASSERT_EQ (f.writer.writes.size(), 2u);
    EXPECT_EQ (f.writer.writes[0].parameter, MidiControlParameter::macro1);
    EXPECT_EQ (f.writer.writes[1].parameter, MidiControlParameter::macro3);
    EXPECT_EQ (f.writer.writes[0].value, 1.0f);
}

TEST (ModulationMidi, ABlockWithoutMidiCarriesTheHeldValues)
{
    MidiFixture f;
    f.run ({});
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_FLOAT_EQ (f.midi.signal (MidiModulationSources::key)[i], 60.0f / 127.0f);
        for (auto s : { MidiModulationSources::gate, MidiModulationSources::velocity, MidiModulationSources::pitchBend,
                        MidiModulationSources::modWheel, MidiModulationSources::aftertouch, MidiModulationSources::sustain,
                        MidiModulationSources::noteOnTrigger })
            EXPECT_EQ (f.midi.signal (s)[i], 0.0f);
    }
}

TEST (ModulationMidi, ANoteOnAtSampleSeventeenTriggersThereOnly)
{
    MidiModulationSources midi;
    midi.prepare (64);
    MidiControlValues controls;
    RecordingWriter writer;
    juce::MidiBuffer buffer;
    buffer.addEvent (juce::MidiMessage::noteOn (1, 72, (juce::uint8) 127), 17);
    midi.processBlock (buffer, 32, controls, writer);
    for (int i = 0; i < 32; ++i)
    {
        EXPECT_EQ (midi.signal (MidiModulationSources::noteOnTrigger)[i], i == 17 ? 1.0f : 0.0f);
        EXPECT_EQ (midi.signal (MidiModulationSources::gate)[i], i >= 17 ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ (midi.signal (MidiModulationSources::key)[i], (i >= 17 ? 72.0f : 60.0f) / 127.0f);
    }
}

TEST (ModulationMidi, WithFourTimesOversamplingOneNoteOnIsSeenByExactlyOneRenderSample)
{
    MidiModulationSources midi;
    midi.prepare (64);
    MidiControlValues controls;
    RecordingWriter writer;
    juce::MidiBuffer buffer;
    buffer.addEvent (juce::MidiMessage::noteOn (1, 72, (juce::uint8) 127), 5);
    midi.processBlock (buffer, 32, controls, writer);

    MidiBlockSignals signals;
    for (int s = 0; s < 8; ++s)
        signals.signals[s] = midi.signal ((MidiModulationSources::Signal) s);
    signals.count = midi.signalLength();

    int seen = 0, at = -1;
    for (int i = 0; i < 32 * 4; ++i)
        if (signals.at (i, 4).noteOn)
        {
            ++seen;
            at = i;
        }
    EXPECT_EQ (seen, 1);
    EXPECT_EQ (at, 20);
    EXPECT_EQ (signals.at (21, 4).gate, 1.0f);
}

TEST (ModulationMidi, LearnedControllerNumbers)
{
    struct Case { float value; int controller; };
    for (const auto& c : { Case { 0.0f, -1 }, Case { 1.0f, 0 }, Case { 75.0f, 74 }, Case { 128.0f, 127 }, Case { 1.5f, 1 } })
        EXPECT_EQ (learnedController (c.value), c.controller);
}

// With nothing routed, the render hands the frame runs of quiet samples at once. A note-on inside
// such a run restarts an LFO and starts an envelope on its own render sample (the first of its
// host sample), which routes switched on afterwards make heard. Rendered in blocks of 512 and in
// blocks of one host sample (where a run holds at most that one host sample), the bits must agree.
TEST (ModulationMidi, ANoteOnInsideAQuietRunActsOnItsOwnRenderSampleWhenOversampled)
{
    using tavo::test::setPlain;
    constexpr int outputTrimDestination = 52, imageWidthDestination = 59;
    constexpr int partLength = 2048;
    const auto input = tavo::test::makeNoise (2, partLength, 0.4f, 3);

    const auto hashOf = [] (const juce::AudioBuffer<float>& b)
    {
        auto h = tavo::test::fnvOffsetBasis;
        for (int ch = 0; ch < b.getNumChannels(); ++ch)
            for (int i = 0; i < b.getNumSamples(); ++i)
                h = tavo::test::mixFloatBits (h, b.getSample (ch, i));
        return h;
    };

    // Notes at host samples that fall inside the runs, neither on a run's start nor on a block's.
    const auto render = [&] (float oversampling, int blockLength, int noteShift)
    {
        tavo::test::OfflineHost host;
        host.setChainAtRest();   // the rest of the chain then plays the same bits in any block size
        setPlain (host, "oversampling", oversampling);
        setPlain (host, "stereoWidthEnabled", 1.0f);
        setPlain (host, "lfoDepth", 1.0f);
        setPlain (host, "lfoRate", 3.0f);
        setPlain (host, "lfoDelayTriggerMode", 2.0f);   // MIDI
        setPlain (host, "env1TriggerMode", 2.0f);       // MIDI
        setPlain (host, "env1Attack", 30.0f);
        setPlain (host, "env1Decay", 400.0f);
        setPlain (host, "env1Sustain", 0.2f);
        host.prepare (tavo::test::rate, blockLength);

        juce::MidiBuffer notes;
        notes.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 100), 700 + noteShift);
        notes.addEvent (juce::MidiMessage::noteOff (1, 64), 1100 + noteShift);
        notes.addEvent (juce::MidiMessage::noteOn (1, 67, (juce::uint8) 90), 1501 + noteShift);
        host.render (input, nullptr, &notes);

        // The LFO and the envelope made heard on the output trim and the stereo image width.
        EXPECT_TRUE (host.setRoute (1, ModulationSource::lfo1, outputTrimDestination, 0.4f, 2));
        EXPECT_TRUE (host.setRoute (2, ModulationSource::env1, imageWidthDestination, 0.5f, 0));
        return hashOf (host.render (input));
    };

    for (const float oversampling : { 1.0f, 2.0f })
    {
        const auto inRuns = render (oversampling, 512, 0);
        EXPECT_EQ (inRuns, render (oversampling, 1, 0)) << "oversampling choice " << oversampling;
        // The notes' timing is heard: one host sample later gives other bits.
        EXPECT_NE (inRuns, render (oversampling, 512, 1)) << "oversampling choice " << oversampling;
    }
}

// A block the sources call steady must read the same on every sample (each signal at its first
// value, no note-on), since the frame then reads sample 0 for all of them; a block that met no
// message must be called steady. Blocks with messages at the start, inside, on the last sample and
// beyond the end alternate with blocks without, so held values that differ from the defaults are
// met too.
TEST (ModulationMidi, ABlockCalledSteadyHoldsEachSignalAndOnlyBlocksWithoutMessagesAre)
{
    using M = juce::MidiMessage;
    struct Block { const char* what; std::vector<std::pair<M, int>> messages; };
    const std::vector<Block> blocks {
        { "no message, defaults", {} },
        { "a note-on at the start", { { M::noteOn (1, 67, (juce::uint8) 90), 0 } } },
        { "no message after a note-on", {} },
        { "a bend inside", { { M::pitchWheel (1, 12000), 7 } } },
        { "no message with the bend held", {} },
        { "a controller that moves no signal", { { M::controllerEvent (1, 20, 5), 3 } } },
        { "a wheel on the last sample", { { M::controllerEvent (1, 1, 99), 15 } } },
        { "a note-off beyond the end", { { M::noteOff (1, 67), 40 } } },
        { "no message with the gate closed", {} },
    };
    MidiFixture f;
    for (const auto& b : blocks)
    {
        juce::MidiBuffer buffer;
        for (const auto& [message, at] : b.messages)
            buffer.addEvent (message, at);
        f.midi.processBlock (buffer, 16, f.controls, f.writer);
        EXPECT_EQ (f.midi.signalsSteady(), b.messages.empty()) << b.what;
        if (! f.midi.signalsSteady())
            continue;
        for (int s = 0; s < MidiModulationSources::numSignals; ++s)
        {
            const float* signal = f.midi.signal ((MidiModulationSources::Signal) s);
            for (int i = 0; i < f.midi.signalLength(); ++i)
                ASSERT_EQ (tavo::test::bitsOf (signal[i]), tavo::test::bitsOf (signal[0])) << b.what << ", signal " << s << ", sample " << i;
        }
        EXPECT_EQ (f.midi.signal (MidiModulationSources::noteOnTrigger)[0], 0.0f) << b.what;
    }
    // A block of no samples hands over no signals.
    f.midi.processBlock ({}, 0, f.controls, f.writer);
    EXPECT_FALSE (f.midi.signalsSteady());
}
