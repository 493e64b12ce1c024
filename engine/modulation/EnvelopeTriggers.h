#pragma once

#include "engine/modulation/ThresholdDetector.h"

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

    const ThresholdDetectorSettings& detectorSettings() const noexcept { return settings; }

private:
    EnvelopeTriggerSource source = EnvelopeTriggerSource::main;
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

// What restarts an LFO (its delay trigger mode), with one memory per kind.
class LfoRestartTrigger
{
public:
    void setSettings (int modeChoice, float threshold, float hysteresis) noexcept;
    void reset() noexcept { globalMemory = midiMemory = modulationMemory = sidechainOn = mainOn = false; }

    bool process (const TriggerEventInputs&, const EnvelopeTrigger& global) noexcept;

private:
    static bool schmitt (bool& state, float level, float threshold, float hysteresis) noexcept;

    EnvelopeTriggerMode mode = EnvelopeTriggerMode::global;
    float threshold = 0.5f, hysteresis = 0.0f;
    bool globalMemory = false, midiMemory = false, modulationMemory = false, sidechainOn = false, mainOn = false;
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
