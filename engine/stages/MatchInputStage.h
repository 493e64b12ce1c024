#pragma once

#include "engine/frame/LinearRamp.h"
#include "engine/stages/StereoSample.h"

#include <algorithm>

struct MatchInputSettings
{
    bool loudnessMatch = false;   // gain range up to 32 (+30 dB)
    bool autoComp = false;        // gain range up to 8 (+18 dB)
    float inputTrimDb = 0.0f;     // at the bottom of its range the match stands back (target 1)
};

// What the stage has measured; the meters publish it.
struct MatchMeasurement
{
    float matchInputRms = 0.1f;
    float preMatchOutputRms = 0.1f;
    float matchGainRms = 1.0f;
    float inputMeanSquare = 0.01f;
    float outputMeanSquare = 0.01f;
    bool matchMeasured = false;
};

// Loudness match: brings the output level back to the input level. The gain is measured per block
// from block RMS values smoothed over about 1.5 s and reaches the signal through a 350 ms ramp.
class MatchInputStage
{
public:
    static constexpr double rampSeconds = 0.35;
    static constexpr float smoothingSeconds = 1.5f;

    // New render rate: gain 1 with the 350 ms ramp, measurement back to its starting values.
    void prepare (double renderRate) noexcept;
    void reset() noexcept;

    // Before the sample loop: sets the ramp's target from the last measurement.
    void beginBlock (const MatchInputSettings&) noexcept;

    float nextGain() noexcept { return gain.getNextValue(); }

    // nextGain() for a run of samples: once the glide has ended, each takes the target.
    void nextGains (float* into, int numSamples) noexcept
    {
        int k = 0;
        for (; k < numSamples && gain.isSmoothing(); ++k)
            into[k] = gain.getNextValue();
        std::fill (into + k, into + juce::jmax (k, numSamples), gain.getTargetValue());
    }

    // After the sample loop, with the block's sums of the input level², the output level² before
    // the match gain and the applied gain².
    void endBlock (int numSamples, float inputLevelSquares, float preMatchLevelSquares, float gainSquares) noexcept;

    const MatchMeasurement& measurement() const noexcept { return measured; }
    float currentGain() const noexcept { return gain.getCurrentValue(); }
    float targetGain() const noexcept { return gain.getTargetValue(); }

    bool recoverIfNonFinite() noexcept;

private:
    double rate = 44100.0;
    LinearRamp gain { 1.0f };
    MatchMeasurement measured;
};
