#pragma once

#include "engine/modulation/ThresholdDetector.h"

#include <algorithm>
#include <array>
#include <cmath>

// The signals the envelope and LFO restart triggers look at, for one render sample.
struct TriggerEventInputs
{
    float mainLevel = 0.0f;
    float sidechainLevel = 0.0f;
    bool noteOn = false;
    float midiGate = 0.0f;
    bool someTriggerAbove = false;         // largest matrix trigger output of the previous sample > 0.5
    bool someTriggerTurnedOn = false;      // ... and it was not on the sample before
    bool clockEvent = false;               // the envelope's own clock (see clockEventAt)
};

// What "envTriggerSource" listens to.
enum class EnvelopeTriggerSource : int
{
    main = 0, sidechain, mainPlusSidechain, midi, mainPlusMidi, sidechainPlusMidi, mainPlusSidechainPlusMidi, modulation
};

// The shared envelope trigger (the "Global" event): a level detector plus MIDI and the matrix
// triggers, by source.
class EnvelopeTrigger
{
public:
    void setSettings (int sourceChoice, const ThresholdDetectorSettings&) noexcept;
    void reset() noexcept { detector.reset(); event = midiOrModulationEvent = held = false; }

    void process (const TriggerEventInputs&) noexcept;

    bool fired() const noexcept { return event; }                          // any event, detector firings included
    bool firedByMidiOrModulation() const noexcept { return midiOrModulationEvent; }
    bool isHeld() const noexcept { return held; }
    // Whether the chosen source looks at the MIDI note-ons and gate.
    bool readsMidi() const noexcept { return listensToMidi; }

    const ThresholdDetectorSettings& detectorSettings() const noexcept { return settings; }

private:
    EnvelopeTriggerSource source = EnvelopeTriggerSource::main;
    // What the source listens to, decided once per settings change instead of every sample.
    bool listensToAudio = true, listensToMidi = false, listensToModulation = false;
    bool detectsMain = true, detectsSidechain = false;
    ThresholdDetectorSettings settings;
    ThresholdDetector detector;
    bool event = false, midiOrModulationEvent = false, held = false;
};

enum class EnvelopeTriggerMode : int { global = 0, clockSync = 1, midi = 2, sidechain = 3, main = 4, modulation = 5 };

// The trigger mode of one envelope: turns the sample's events into start and release of the
// envelope and a start flag for the latches.
class EnvelopeModeGate
{
public:
    struct Decision
    {
        bool start = false;
        bool release = false;
        bool startFlag = false;
    };

    void setSettings (int modeChoice, const ThresholdDetectorSettings&) noexcept;
    void reset() noexcept { detector.reset(); memory = false; }

    Decision process (const TriggerEventInputs&, const EnvelopeTrigger& global) noexcept;

    EnvelopeTriggerMode getMode() const noexcept { return mode; }
    // No held event is remembered: a sample without one leaves the gate as it is.
    bool isClear() const noexcept { return ! memory; }

private:
    Decision followHeld (bool event, bool heldNow) noexcept
    {
        Decision d;
        d.start = event || (heldNow && ! memory);
        d.release = ! heldNow && memory;
        d.startFlag = event;
        memory = heldNow;
        return d;
    }

    EnvelopeTriggerMode mode = EnvelopeTriggerMode::global;
    ThresholdDetector detector;
    bool memory = false;
};

// The restart events of the LFOs' delay trigger modes for one sample, one memory per kind. The
// memories depend only on the signals, the threshold and the hysteresis, which the three LFOs
// share: one set of events serves every LFO, each taking its own mode's.
class LfoRestartEvents
{
public:
    void setSettings (float threshold, float hysteresis) noexcept;
    void reset() noexcept { globalMemory = midiMemory = modulationMemory = sidechainOn = mainOn = quiet = false; }

    // One sample: every kind's memory moves on (so switching the mode does not fire on stale
    // state) and each kind's event is kept; the clock kind's is the input's clock event.
    void process (const TriggerEventInputs&, const EnvelopeTrigger& global) noexcept;

    bool fired (EnvelopeTriggerMode mode) const noexcept { return byMode[(size_t) mode]; }
    // The last sample fired no kind's event (false before the first one and after a reset).
    bool firedNothing() const noexcept { return quiet; }
    // The last sample fired nothing, and this one shows each memory what it holds already, keeps
    // each level trigger where it stands and brings no event: process would change nothing.
    bool staysAsItIs (const TriggerEventInputs& in, const EnvelopeTrigger& global) const noexcept
    {
        const float off = threshold - hysteresis;
        const bool sidechainStays = (in.sidechainLevel >= threshold || (sidechainOn && in.sidechainLevel >= off)) == sidechainOn;
        const bool mainStays = (in.mainLevel >= threshold || (mainOn && in.mainLevel >= off)) == mainOn;
        return quiet && ! global.fired() && global.isHeld() == globalMemory && ! in.noteOn
               && (in.midiGate > 0.5f) == midiMemory && in.someTriggerAbove == modulationMemory && ! in.clockEvent
               && sidechainStays && mainStays;
    }

    // A mode choice as stored, clamped to the modes.
    static EnvelopeTriggerMode modeOf (int choice) noexcept;

private:
    static bool schmitt (bool& state, float level, float threshold, float hysteresis) noexcept;

    float threshold = 0.5f, hysteresis = 0.0f;
    bool globalMemory = false, midiMemory = false, modulationMemory = false, sidechainOn = false, mainOn = false;
    std::array<bool, 6> byMode {};   // by EnvelopeTriggerMode
    // No kind fired in the last sample.
    bool quiet = false;
};

// The render's own follower of the main level, standing in for the sidechain follower.
class EnvelopeFollower
{
public:
    void setSettings (float attackMs, float releaseMs, float sensitivity, double sampleRate) noexcept;
    void reset() noexcept { level = 0.0f; }
    // One sample: the follower value, 0 to 1.
    float process (float mainLevel) noexcept;
    float value() const noexcept;

private:
    float level = 0.0f, attackCoeff = 0.0f, releaseCoeff = 0.0f, sensitivity = 1.0f;
};

//==============================================================================
// The per-sample steps of the follower, the gates and the restarts, inline: they run for every
// envelope and LFO on every render sample.
inline EnvelopeModeGate::Decision EnvelopeModeGate::process (const TriggerEventInputs& in, const EnvelopeTrigger& global) noexcept
{
    switch (mode)
    {
        case EnvelopeTriggerMode::global:
        {
            auto d = followHeld (global.firedByMidiOrModulation(), global.isHeld());
            d.startFlag = global.fired();
            return d;
        }
        case EnvelopeTriggerMode::clockSync:
        {
            Decision d;
            if (in.clockEvent)
            {
                d.start = d.startFlag = true;
                memory = true;
            }
            else
            {
                d.release = memory;
                memory = false;
            }
            return d;
        }
        case EnvelopeTriggerMode::midi:
            return followHeld (in.noteOn, in.midiGate > 0.5f);
        case EnvelopeTriggerMode::sidechain:
        case EnvelopeTriggerMode::main:
        {
            const float x = std::abs (mode == EnvelopeTriggerMode::main ? in.mainLevel : in.sidechainLevel);
            const bool fired = detector.process (x);
            return followHeld (fired, detector.isOn());
        }
        case EnvelopeTriggerMode::modulation:
            return followHeld (in.someTriggerTurnedOn, in.someTriggerAbove);
    }
    return {};
}

inline void EnvelopeTrigger::process (const TriggerEventInputs& in) noexcept
{
    // A source without a detector still runs it on a level of 0, as its state must move on.
    float level = 0.0f;
    if (detectsMain && detectsSidechain)
        level = std::max (std::abs (in.mainLevel), std::abs (in.sidechainLevel));
    else if (detectsMain)
        level = std::abs (in.mainLevel);
    else if (detectsSidechain)
        level = std::abs (in.sidechainLevel);
    const bool detectorFired = detector.process (level);

    midiOrModulationEvent = (listensToMidi && in.noteOn) || (listensToModulation && in.someTriggerTurnedOn);
    event = (listensToAudio && detectorFired) || midiOrModulationEvent;
    held = (listensToAudio && detector.isOn()) || (listensToMidi && in.midiGate > 0.5f)
           || (listensToModulation && in.someTriggerAbove);
}

inline float EnvelopeFollower::process (float mainLevel) noexcept
{
    const float target = mainLevel * sensitivity;
    const float c = level < target ? attackCoeff : releaseCoeff;
    level = target + c * (level - target);
    if (! std::isfinite (level))
        level = 0.0f;
    return value();
}

inline float EnvelopeFollower::value() const noexcept { return std::clamp (level, 0.0f, 1.0f); }

inline bool LfoRestartEvents::schmitt (bool& state, float level, float thresholdValue, float hysteresisValue) noexcept
{
    const bool wasOn = state;
    state = level >= thresholdValue || (wasOn && level >= thresholdValue - hysteresisValue);
    return state && ! wasOn;
}

inline void LfoRestartEvents::process (const TriggerEventInputs& in, const EnvelopeTrigger& global) noexcept
{
    const bool globalFire = global.fired() || (global.isHeld() && ! globalMemory);
    globalMemory = global.isHeld();

    const bool gate = in.midiGate > 0.5f;
    const bool midiFire = in.noteOn || (gate && ! midiMemory);
    midiMemory = gate;

    const bool sidechainFire = schmitt (sidechainOn, in.sidechainLevel, threshold, hysteresis);
    const bool mainFire = schmitt (mainOn, in.mainLevel, threshold, hysteresis);

    const bool modulationFire = in.someTriggerAbove && ! modulationMemory;
    modulationMemory = in.someTriggerAbove;

    byMode = { globalFire, in.clockEvent, midiFire, sidechainFire, mainFire, modulationFire };
    quiet = ! (globalFire || in.clockEvent || midiFire || sidechainFire || mainFire || modulationFire);
}
