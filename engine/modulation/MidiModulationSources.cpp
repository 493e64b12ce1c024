/*
 * Follows incoming MIDI and renders its current state as one signal per source, one value per
 * sample. prepare has to run first, because processChunk writes no more samples than the prepared
 * capacity. Each chunk alternates between two steps: writing the held values up to a message's
 * position, then letting handleMessage change those values. The state carries over from chunk to
 * chunk, so a held note keeps its gate up across the boundary. Controller messages also lead to
 * parameter writes, which go out through the writer.
 */
#include "engine/modulation/MidiModulationSources.h"

#include "engine/frame/MidiChunk.h"

#include <algorithm>
#include <cmath>

namespace
{
// Clamping before rounding keeps the result well inside int, and a NaN or infinity becomes 0,
// which the learn code treats as no controller or no target.
int roundedControlValue (float v) noexcept { return std::isfinite (v) ? (int) std::lround (std::clamp (v, -1000.0f, 1000.0f)) : 0; }

constexpr std::array<MidiControlParameter, 4> macroParameters {
    MidiControlParameter::macro1, MidiControlParameter::macro2, MidiControlParameter::macro3, MidiControlParameter::macro4
};
// Entry m here and entry m of macroParameters belong to the same macro, so the two arrays must
// keep the same order.
constexpr std::array<MidiControlParameter, 4> learnCCParameters {
    MidiControlParameter::learnMacro1CC, MidiControlParameter::learnMacro2CC,
    MidiControlParameter::learnMacro3CC, MidiControlParameter::learnMacro4CC
};
} // namespace

int learnedController (float ccParameterValue) noexcept
{
    // The parameter is stored one higher than the controller so that 0 can mean none: 75 stands
    // for controller 74, and 1 for controller 0.
    const int c = roundedControlValue (ccParameterValue) - 1;
    return c < 0 ? -1 : std::min (c, 127);
}

void MidiModulationSources::prepare (int frameCapacity)
{
    capacity = std::max (0, frameCapacity);
    for (auto& s : signals)
        s.assign ((size_t) capacity, 0.0f);
    writeHeldRun (0, capacity, false);
    length = 0;
    resetState();
}

void MidiModulationSources::resetState() noexcept
{
    noteVelocities.fill (0.0f);
    noteHeld.fill (0);
    // Until the first note arrives the key signal therefore reads 60 / 127, about 0.47, the same
    // as the default in MidiRenderValues.
    note = 60;
    velocityValue = bend = wheel = pressure = sustainLevel = 0.0f;
    gateState = false;
}

void MidiModulationSources::writeHeldRun (int from, int to, bool noteOn) noexcept
{
    // An empty run must stop here, since the trigger write at the end touches sample from
    // unconditionally.
    if (from >= to)
        return;
    const auto hold = [from, to] (std::vector<float>& signal, float value)
    {
        std::fill (signal.begin() + from, signal.begin() + to, value);
    };
    hold (signals[gate], gateState ? 1.0f : 0.0f);
    hold (signals[velocity], velocityValue);
    hold (signals[key], std::clamp ((float) note / 127.0f, 0.0f, 1.0f));
    hold (signals[pitchBend], bend);
    hold (signals[modWheel], wheel);
    hold (signals[aftertouch], pressure);
    hold (signals[sustain], sustainLevel);
    // The whole run is cleared first because the buffer still holds triggers from earlier chunks.
    hold (signals[noteOnTrigger], 0.0f);
    signals[noteOnTrigger][(size_t) from] = noteOn ? 1.0f : 0.0f;
}

void MidiModulationSources::processBlock (const juce::MidiBuffer& midi, int numSamples, const MidiControlValues& controls,
                                          MidiControlWriter& writer) noexcept
{
    processChunk (midi, 0, numSamples, true, controls, writer);
}

void MidiModulationSources::processChunk (const juce::MidiBuffer& midi, int chunkStart, int chunkLength, bool isLastChunk,
                                          const MidiControlValues& controls, MidiControlWriter& writer) noexcept
{
    length = std::max (0, std::min (capacity, chunkLength));
    // Cleared before the early return, so an empty chunk does not report steady signals.
    steady = false;
    if (length == 0)
        return;

    // First sample not yet written; everything before it is final.
    int next = 0;
    bool noteOn = false;
    // Between two events the values hold: each run is written in one go, the note-on (of the
    // messages at its first sample) on that sample alone.
    const auto holdUntil = [&] (int end)
    {
        // With several messages on one sample, the later calls stop here and leave noteOn set. A
        // note-off and note-on together thus show no dip in the gate, but the trigger still marks
        // the new note.
        if (next >= end)
            return;
        writeHeldRun (next, end, noteOn);
        next = end;
        noteOn = false;
    };
    bool messageMet = false;
    forEachMidiEventInChunk (midi, chunkStart, length, isLastChunk, [&] (const juce::MidiMessage& message, int position)
    {
        messageMet = true;
        // The samples before the message must be written with the old values first. With a note-on
        // at 10 in a chunk of 64, samples 0 to 9 keep the old state and 10 to 63 get the new one.
        holdUntil (position);
        handleMessage (message, controls, writer, noteOn);
    });
    holdUntil (length);
    // Even a message that changes no value ends steadiness.
    steady = ! messageMet;
}

// Updates the held state from the raw bytes; noteOnSeen is only ever set here, and the caller
// clears it. Pitch bend joins two 7-bit halves into 0 to 16383, so the centre 8192 gives 0 and the
// maximum gives just under 1.
void MidiModulationSources::handleMessage (const juce::MidiMessage& message, const MidiControlValues& controls,
                                           MidiControlWriter& writer, bool& noteOnSeen) noexcept
{
    const auto* data = message.getRawData();
    const int size = message.getRawDataSize();
    if (size < 1)
        return;

    const int s = data[0];
    const int d1 = size > 1 ? (data[1] & 0x7f) : 0;
    const int d2 = size > 2 ? (data[2] & 0x7f) : 0;
    // Dropping the low four bits removes the channel, so all channels act on the same state.
    const int kind = s & 0xf0;

    // A note-on with velocity 0 fails this test and is handled as a release below.
    if (kind == 0x90 && d2 > 0)
    {
        const int k = std::min (d1, 127);
        const float v = std::min ((float) d2 * (1.0f / 127.0f), 1.0f);
        noteHeld[(size_t) k] = 1;
        noteVelocities[(size_t) k] = v;
        note = k;
        velocityValue = v;
        gateState = true;
        noteOnSeen = true;
    }
    else if (kind == 0x80 || kind == 0x90)
    {
        const int k = std::min (d1, 127);
        noteHeld[(size_t) k] = 0;
        noteVelocities[(size_t) k] = 0.0f;
        // After a release the highest note still held takes over with its own velocity, whichever
        // was played last: with 60 and 64 held, releasing 64 returns to 60. No trigger is raised
        // for it.
        for (int n = 127; n >= 0; --n)
        {
            if (noteHeld[(size_t) n] != 0)
            {
                note = n;
                velocityValue = noteVelocities[(size_t) n];
                gateState = true;
                return;
            }
        }
        // The note number is kept, so the key signal stays at the last note after the gate closes.
        velocityValue = 0.0f;
        gateState = false;
    }
    else if (kind == 0xa0)
        pressure = std::min ((float) d2 / 127.0f, 1.0f);
    else if (kind == 0xb0)
        controller (d1, d2, controls, writer);
    else if (kind == 0xd0)
        pressure = std::min ((float) d1 / 127.0f, 1.0f);
    else if (kind == 0xe0)
        bend = std::clamp ((float) ((d2 * 128 + d1) - 8192) / 8192.0f, -1.0f, 1.0f);
}

void MidiModulationSources::controller (int c, int value, const MidiControlValues& controls, MidiControlWriter& writer) noexcept
{
    const float v = std::min ((float) value / 127.0f, 1.0f);

    // All sound off and all notes off forget every held note; otherwise a later release could
    // bring one of them back.
    if (c == 120 || c == 123)
    {
        gateState = false;
        velocityValue = 0.0f;
        noteHeld.fill (0);
        noteVelocities.fill (0.0f);
    }
    else if (c == 1)
        wheel = v;
    else if (c == 64)
        sustainLevel = v;

    // Learn: the raw values hold for the whole block, so while learn stays armed every controller
    // of the block is learned in turn and the last one wins.
    const bool armed = controls.has (MidiControlParameter::learnEnable) && controls.has (MidiControlParameter::learnTarget)
                       && controls.get (MidiControlParameter::learnEnable) > 0.5f;
    if (armed)
    {
        const int t = roundedControlValue (controls.get (MidiControlParameter::learnTarget));
        if (t >= 1 && t <= 4 && controls.has (learnCCParameters[(size_t) t - 1]))
        {
            // Stored as controller plus 1, which learnedController undoes.
            writer.write (learnCCParameters[(size_t) t - 1], (float) (c + 1));
            lastLearnedMacro = t;
            lastLearnedController = c;
            lastLearnTimeMs = juce::Time::getMillisecondCounter();
            writer.write (MidiControlParameter::learnEnable, 0.0f);
            writer.write (MidiControlParameter::learnTarget, 0.0f);
        }
    }

    for (size_t m = 0; m < macroParameters.size(); ++m)
    {
        if (! controls.has (learnCCParameters[m]))
            continue;
        // An unassigned macro yields -1, which no controller number equals. Macros that share a
        // controller are all written.
        if (learnedController (controls.get (learnCCParameters[m])) == c)
            writer.write (macroParameters[m], v);
    }
}
