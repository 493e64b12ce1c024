#pragma once

#include "engine/frame/LinearRamp.h"
#include "engine/stages/StereoSample.h"
#include "engine/stages/TrimAndPan.h"

// The block's input settings, already in the form the stage uses.
struct InputStageSettings
{
    float gainTarget = 1.0f;   // linear; 0 at the bottom of the trim range
    float pan = 0.0f;          // -1 .. 1
    bool mono = false;
};

// First stage of every render sample: input trim (gliding over 20 ms), mono fold and input pan,
// and the dry copy that the mix blends back in later.
class InputStage
{
public:
    struct Result
    {
        StereoSample signal;   // on to the filter drive and the follower
        StereoSample dry;      // for the mix
    };

    static constexpr float rampSeconds = 0.02f;

    // New render rate: the gain ramp takes the new 20 ms length and keeps its current value.
    void prepare (double renderRate) noexcept;
    // Outside processing: the gain jumps to the current trim.
    void setGainImmediately (float gain) noexcept;
    // The gain ramp is the stage's only state and survives re-initialisation; nothing to clear.
    void reset() noexcept {}

    // stereoIn: channel 1 carries a second input channel; stereoToMono: a stereo input feeds a
    // mono output, so the dry copy is the mid.
    void beginBlock (const InputStageSettings&, bool stereoIn, bool stereoToMono) noexcept;

    Result process (float inL, float inR) noexcept
    {
        const float g = gain.getNextValue();
        float l = g * inL;
        float r = g * (stereoIn ? inR : inL);

        if (settings.mono)
            l = r = (l + r) * 0.5f;

        applyPanLaw (settings.pan, l, r);

        Result result;
        result.signal = { l, r };
        if (stereoToMono)
            result.dry.left = result.dry.right = (l + r) * 0.5f;
        else
            result.dry = { l, r };
        return result;
    }

    // The same for a run of samples (right null: one channel feeds both), into the signal and
    // dry columns. Once the gain stands, each step takes the whole rest of the run at once.
    void processRun (const float* left, const float* right, int numSamples,
                     float* signalLeft, float* signalRight, float* dryLeft, float* dryRight) noexcept;

    float currentGain() const noexcept { return gain.getCurrentValue(); }
    float targetGain() const noexcept { return gain.getTargetValue(); }

private:
    LinearRamp gain { 1.0f };
    InputStageSettings settings;
    bool stereoIn = true;
    bool stereoToMono = false;
};
