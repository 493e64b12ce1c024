/*
 * Holds the list of modulation sources and two small conversions that produce source values.
 * MidiBlockSignals::at reads host-rate MIDI signals from an oversampled render loop, and
 * StereoAnalysis::of measures one left and right sample pair. The three parts share no state, and
 * both functions depend only on their object and arguments.
 */
#include "engine/modulation/ModulationSourceTable.h"

#include <algorithm>
#include <cmath>

// The number in each row equals its position, and the ModulationSource constants use the same
// numbers, so rows may not be moved or left out. Too few rows would still compile and leave zeroed
// ones with a null name at the end.
const std::array<ModulationSourceRow, ModulationSource::count> modulationSourceTable { {
    {  0, "None",                 false },
    {  1, "LFO1",                 true },
    {  2, "LFO2",                 true },
    {  3, "LFO3",                 true },
    {  4, "ENV1",                 false },
    {  5, "ENV2",                 false },
    {  6, "ENV3",                 false },
    {  7, "Sidechain Follower",   false },
    {  8, "Macro1",               false },
    {  9, "Macro2",               false },
    { 10, "Macro3",               false },
    { 11, "Macro4",               false },
    { 12, "BUS1",                 true },
    { 13, "BUS2",                 true },
    { 14, "BUS3",                 true },
    { 15, "BUS4",                 true },
    { 16, "Cutoff (Pre)",         true },
    { 17, "Cutoff (Post)",        true },
    { 18, "Resonance (Pre)",      true },
    { 19, "Resonance (Post)",     true },
    { 20, "Proc1",                true },
    { 21, "Proc2",                true },
    { 22, "Proc3",                true },
    { 23, "Proc4",                true },
    { 24, "MIDI Gate",            false },
    { 25, "MIDI Velocity",        false },
    { 26, "MIDI Key",             false },
    { 27, "MIDI Pitch Bend",      true },
    { 28, "MIDI Mod Wheel",       false },
    { 29, "MIDI Aftertouch",      false },
    { 30, "MIDI Sustain",         false },
    { 31, "Trigger 1",            false },
    { 32, "Trigger 2",            false },
    { 33, "Trigger 3",            false },
    { 34, "Trigger 4",            false },
    { 35, "Trigger 5",            false },
    { 36, "Trigger 6",            false },
    { 37, "Trigger 7",            false },
    { 38, "Trigger 8",            false },
    { 39, "Step Sequencer",       false },
    { 40, "Automation",           false },
    { 41, "Time/Pitch Pitch",     false },
    { 42, "Time/Pitch Stretch",   false },
    { 43, "Time/Pitch Grain",     false },
    { 44, "Time/Pitch Crossfade", false },
    { 45, "Time/Pitch Snap",      false },
    { 46, "Time/Pitch Jitter",    false },
    { 47, "Time/Pitch Drift",     false },
    { 48, "Time/Pitch Smear",     false },
    { 49, "Time/Pitch Formant",   false },
    { 50, "Time/Pitch Feedback",  false },
    { 51, "Time/Pitch Mix",       false },
    { 52, "Time/Pitch Enable",    false },
    { 53, "Time/Pitch Style",     false },
    { 54, "Time/Pitch Sync",      false },
    { 55, "Time/Pitch Link",      false },
    { 56, "Time/Pitch Freeze",    false },
    { 57, "Time/Pitch Reverse",   false },
    { 58, "Movement",             true },
} };

MidiRenderValues MidiBlockSignals::at (int renderSample, int factor) const noexcept
{
    // Keeps the divisions below from dividing by zero.
    factor = std::max (factor, 1);
    if (count < 1)
    {
        MidiRenderValues v = held;
        // The held values serve every render sample, so a note-on left set in them would fire
        // again on each one.
        v.noteOn = false;
        return v;
    }

    // With a factor of 4, render samples 8 to 11 all map to base sample 2. The index is expected
    // not to be negative.
    const int base = renderSample / factor;
    // Reading past the end repeats the last base sample.
    const int i = std::min (base, count - 1);
    // A missing signal reads as 0. The indices below follow the order of
    // MidiModulationSources::Signal, so the two have to change together.
    const auto read = [this, i] (int s) { return signals[s] != nullptr ? signals[s][i] : 0.0f; };

    MidiRenderValues v;
    v.gate = read (0);
    v.velocity = read (1);
    v.key = read (2);
    v.pitchBend = read (3);
    v.modWheel = read (4);
    v.aftertouch = read (5);
    v.sustain = read (6);
    // Multiplying back finds the first render sample of the group: at a factor of 4, sample 8 can
    // carry the note-on of base sample 2, while 9 to 11 cannot.
    v.noteOn = renderSample == base * factor && read (7) > 0.5f;
    return v;
}

StereoAnalysis StereoAnalysis::of (float left, float right) noexcept
{
    const float l = std::abs (left), r = std::abs (right);
    // The small constant makes silence divide 0 by a non-zero number, which gives a centred
    // balance of 0.5 and a width of 0.
    const float sum = l + r + 0.000001f;
    StereoAnalysis a;
    // Runs from 0 for left only, through 0.5 for equal levels, to 1 for right only. It compares
    // magnitudes, so polarity has no effect.
    a.balance = std::clamp (0.5f + 0.5f * (r - l) / sum, 0.0f, 1.0f);
    // Depends on polarity but hardly on level: equal samples give 0, and 0.5 against -0.5 gives
    // about 1.
    a.width = std::min (std::abs (left - right) / sum, 1.0f);
    a.midEnergy = std::min (std::abs ((left + right) * 0.5f), 1.0f);
    // The difference is not halved as the sum is above: left 1 with right 0 gives a mid of 0.5 but
    // a side of 1.
    a.sideEnergy = std::min (std::abs (left - right), 1.0f);
    return a;
}
