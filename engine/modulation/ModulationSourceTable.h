#pragma once

#include <array>

// The modulation source numbering the matrix reads by: one row per source, in number order.
namespace ModulationSource
{
enum : int
{
    none = 0,
    lfo1 = 1, lfo2, lfo3,
    env1 = 4, env2, env3,
    sidechainFollower = 7,
    macro1 = 8, macro2, macro3, macro4,
    bus1 = 12, bus2, bus3, bus4,
    cutoffPre = 16, cutoffPost, resonancePre, resonancePost,
    proc1 = 20, proc2, proc3, proc4,
    midiGate = 24, midiVelocity, midiKey, midiPitchBend, midiModWheel, midiAftertouch, midiSustain,
    trigger1 = 31,
    stepSequencer = 39,
    automation = 40,
    timePitchFirst = 41, timePitchLast = 57,
    movement = 58
};
constexpr int count = 59;
} // namespace ModulationSource

struct ModulationSourceRow
{
    int number;
    const char* name;
    bool bipolar;   // -1 to 1 rather than 0 to 1 (LFOs, buses, taps, processors, bend, movement when bipolar)
};

extern const std::array<ModulationSourceRow, ModulationSource::count> modulationSourceTable;

using ModulationSourceValues = std::array<float, ModulationSource::count>;

// The seven MIDI values of one render sample and whether a note-on falls on it.
struct MidiRenderValues
{
    float gate = 0.0f, velocity = 0.0f, key = 60.0f / 127.0f, pitchBend = 0.0f, modWheel = 0.0f, aftertouch = 0.0f, sustain = 0.0f;
    bool noteOn = false;
};

// The MIDI hand-over of one block: the host-rate signals (gate, velocity, key, bend, wheel,
// aftertouch, sustain, note-on) with their count, or, without them, the held values.
struct MidiBlockSignals
{
    const float* signals[8] {};
    int count = 0;
    MidiRenderValues held;
    // Every signal holds its first value over the count and no note-on falls in it (no message
    // arrived): each sample then reads what sample 0 reads.
    bool steady = false;

    // Render sample i at an oversampling factor: base sample i / factor; a note-on only on the
    // first render sample of its base sample.
    MidiRenderValues at (int renderSample, int factor) const noexcept;
};

// The four stereo analysis values of one input sample (trigger watch signals 25 to 28).
struct StereoAnalysis
{
    float balance = 0.5f, width = 0.0f, midEnergy = 0.0f, sideEnergy = 0.0f;
    static StereoAnalysis of (float left, float right) noexcept;
};

// A cutoff or resonance tap: a normalised value mapped to -1 to 1.
inline float modulationTap (float normalised) noexcept
{
    const float x = normalised < 0.0f ? 0.0f : (normalised > 1.0f ? 1.0f : normalised);
    return 2.0f * x - 1.0f;
}
