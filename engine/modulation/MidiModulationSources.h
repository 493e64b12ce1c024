#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>
#include <vector>

// The parameters the MIDI step reads and writes, in the order of the raw-value block below.
enum class MidiControlParameter : int
{
    macro1 = 0, macro2, macro3, macro4,
    learnEnable, learnTarget,
    learnMacro1CC, learnMacro2CC, learnMacro3CC, learnMacro4CC
};
constexpr int numMidiControlParameters = 10;

// Raw (plain) values of those parameters for one block; a parameter the layout lacks is absent.
struct MidiControlValues
{
    std::array<float, numMidiControlParameters> values {};
    std::array<bool, numMidiControlParameters> present {};

    float get (MidiControlParameter p) const noexcept { return values[(size_t) p]; }
    bool has (MidiControlParameter p) const noexcept { return present[(size_t) p]; }
};

// Where the step's parameter writes go: the processor queues them for the host (plain values).
class MidiControlWriter
{
public:
    virtual ~MidiControlWriter() = default;
    virtual void write (MidiControlParameter, float plainValue) noexcept = 0;
};

// The seven MIDI modulation sources and the note-on trigger, one value per host-rate sample, plus
// the macros' MIDI learn and controller following.
class MidiModulationSources
{
public:
    enum Signal : int { gate = 0, velocity, key, pitchBend, modWheel, aftertouch, sustain, noteOnTrigger };
    static constexpr int numSignals = 8;

    // Outside processing: sizes the signals (the only allocation) and resets the state.
    void prepare (int frameCapacity);

    // One host block as one chunk: messages at or beyond its end land on its last sample, so a
    // note-off is never lost.
    void processBlock (const juce::MidiBuffer&, int numSamples, const MidiControlValues&, MidiControlWriter&) noexcept;

    // One chunk of a host block that is processed in chunks: the chunk's share of the block's MIDI
    // (see forEachMidiEventInChunk), one signal value per chunk sample.
    void processChunk (const juce::MidiBuffer&, int chunkStart, int chunkLength, bool isLastChunk, const MidiControlValues&,
                       MidiControlWriter&) noexcept;

    // Handles one message at once (no signal written).
    void handleMessage (const juce::MidiMessage&, const MidiControlValues&, MidiControlWriter&, bool& noteOnSeen) noexcept;

    const float* signal (Signal s) const noexcept { return signals[(size_t) s].data(); }
    int signalLength() const noexcept { return length; }
    // The last chunk met no message: its signals are one held run without a note-on.
    bool signalsSteady() const noexcept { return steady; }

    int currentNote() const noexcept { return note; }
    float currentVelocity() const noexcept { return velocityValue; }
    float pitchBendValue() const noexcept { return bend; }
    float modWheelValue() const noexcept { return wheel; }
    float aftertouchValue() const noexcept { return pressure; }
    float sustainValue() const noexcept { return sustainLevel; }
    bool gateOn() const noexcept { return gateState; }
    bool isNoteHeld (int k) const noexcept { return noteHeld[(size_t) std::clamp (k, 0, 127)] != 0; }

    // The last completed learn, for the editor's display (plain fields, read without synchronisation).
    int32_t lastLearnedMacro = 0;
    int32_t lastLearnedController = 0;
    uint32_t lastLearnTimeMs = 0;

private:
    void resetState() noexcept;
    // The held values over the samples from..to (to excluded); a note-on on the first only.
    void writeHeldRun (int from, int to, bool noteOn) noexcept;
    void controller (int c, int value, const MidiControlValues&, MidiControlWriter&) noexcept;

    std::array<float, 128> noteVelocities {};
    std::array<uint8_t, 128> noteHeld {};
    int note = 60;
    float velocityValue = 0.0f, bend = 0.0f, wheel = 0.0f, pressure = 0.0f, sustainLevel = 0.0f;
    bool gateState = false;

    std::array<std::vector<float>, numSignals> signals;
    int length = 0;
    int capacity = 0;
    bool steady = false;
};

// The controller a learn-CC value assigns: rounded half away from zero, minus 1; -1 for none.
int learnedController (float ccParameterValue) noexcept;
