#pragma once

#include "engine/modulation/AutomationLane.h"
#include "engine/modulation/Lfo.h"
#include "engine/modulation/MidiModulationSources.h"
#include "engine/modulation/ModulationTrigger.h"
#include "engine/modulation/MovementModulator.h"
#include "engine/modulation/SceneMorph.h"
#include "engine/modulation/StepSequencer.h"
#include "parameters/ParameterPointerTables.h"
#include "parameters/ResolvedParameterCells.h"

#include <array>

class RealtimeParameterCache;

// One LFO's parameters as read for a block; the initialisers are what a missing parameter gives.
struct LfoBlockParameters
{
    float rate = 1.0f;
    bool synced = false;
    int syncNote = 2;
    float depth = 1.0f;
    float start = 0.0f;
    int shape = 0;
    bool invert = false;
    float delayMs = 0.0f;
    int delayTriggerMode = 0;
    int delayTriggerSync = 0;
    float keyTrackAmount = 0.0f;
    int centreKey = 60;
    float keyTrackClamp = 0.0f;
};

struct EnvelopeBlockParameters
{
    int triggerMode = 0;
    int triggerSync = 0;
};

// The macro's source value: its value scaled into its min..max span.
struct MacroRange
{
    float value = 0.0f, low = 0.0f, high = 1.0f;
    float scaled() const noexcept { return low + value * (high - low); }
};

// Everything the modulation sources read once per block, as plain values. Parameters that a
// route can move per sample (LFO rate, depth, start, delay; envelope times) are the destinations'
// business and are not read here.
struct ModulationParameters
{
    static constexpr int numLfos = 3;
    static constexpr int numEnvelopes = 3;
    static constexpr int numMacros = 4;

    std::array<LfoBlockParameters, numLfos> lfos {};
    bool lfoManualKeySource = false;
    int lfoManualKey = 60;
    LfoKeyTrackMode lfoKeyTrackMode = LfoKeyTrackMode::quantized;
    float syncSpecialBars = 2.0f;
    std::array<float, LfoPhrase::numSteps> syncSpecialSteps {};

    std::array<EnvelopeBlockParameters, numEnvelopes> envelopes {};
    int envelopeTriggerSource = 0;
    float triggerThreshold = 0.5f, triggerHysteresis = 0.0f, triggerHoldMs = 0.0f;
    bool triggerRetrigger = false;
    float followerAttackMs = 10.0f, followerReleaseMs = 100.0f, followerSensitivity = 1.0f;
    bool sidechainSourceChosen = false;

    std::array<ModulationTriggerParameters, ParameterPointerTables::numTriggers> triggers {};

    StepSequencer::Parameters stepSequencer;
    AutomationLane::Parameters automation;
    MovementParameters movement;

    SceneParameters scenes;
    ControlLatches::Parameters latches;

    std::array<MacroRange, numMacros> macros {};

    // Reads every value of the block. The numbered families come through the pointer tables; the
    // others' value cells are looked up in the cache on the first fetch from it (the cache outlives
    // this reader and never changes its cells).
    void fetch (const RealtimeParameterCache&, const ParameterPointerTables&) noexcept;

    static constexpr int numNamedParameters = 3 * 14 + 3 + 3 * 2 + 9 + 4 + 4 + numScenes * numSceneControls + numSceneControls + 5 + numMacros * 3;

private:
    ResolvedParameterCells<numNamedParameters> namedCells;
};

// The raw values and parameter objects of the macros and MIDI learn, for the host-rate MIDI step.
struct MidiControlParameters
{
    MidiControlValues values;
    std::array<juce::RangedAudioParameter*, numMidiControlParameters> parameters {};
    std::array<std::atomic<float>*, numMidiControlParameters> rawValues {};

    void fetch (const RealtimeParameterCache&) noexcept;
};
