#pragma once

#include "engine/filters/MemoKeys.h"
#include "engine/stages/StereoSample.h"

#include <array>
#include <cmath>
#include <cstdint>

// The "Filter Drive" stage in front of the slots: drives the signal into a waveshaper by up to
// 24 dB, brings it down by 62 % of the drive, and adds only the colour (shaped minus dry) after a
// 5 Hz DC blocker, faded in over the first half decibel. At 0 dB it passes the input exactly.
class FilterDriveStage
{
public:
    static constexpr float maxDriveDb = 24.0f;

    void prepare (double sampleRate) noexcept;
    void reset() noexcept;

    // driveDb: the modulated `drive`; type: the waveshaper (`driveType` rounded, 0..8).
    StereoSample process (StereoSample in, float driveDb, int32_t type) noexcept
    {
        // At rest (no drive asked for or still smoothing, the default curve playing with no fade or
        // request) every step of the smoothing lands on the same +0 state, so only the curve and the
        // DC blocker run.
        if (asksNoDrive (driveDb) && type == 0 && resting)
        {
            smoothedDriveDb = smoothedAmount = 0.0f;
            requestedType = type;
            return defaultCurveStep (in, preGain, postGain);
        }
        return processMoving (in, driveDb, type);
    }

    // A drive that asks for nothing: not above 0 dB, or not a number.
    static bool asksNoDrive (float driveDb) noexcept { return ! (driveDb > 0.0f) || ! std::isfinite (driveDb); }

    // A run of samples as the rest path takes them, for a caller that learns each sample's drive
    // only as it renders it: the outputs, and the DC blocker's memory after each sample, the two
    // channels of a sample side by side.
    struct RestingRun
    {
        static constexpr int capacity = 64;
        alignas (16) std::array<float, 2 * capacity> out {}, blockerInput {}, blockerOutput {};

        StereoSample at (int k) const noexcept { return { out[(size_t) (2 * k)], out[(size_t) (2 * k + 1)] }; }
    };

    // Whether a sample of this type that asks for no drive takes the rest path now.
    bool restsWith (int32_t type) const noexcept { return type == 0 && resting; }
    // Up to RestingRun::capacity samples as if each took the rest path; the stage does not move.
    // Only while restsWith (0).
    void renderRestingRun (const float* left, const float* right, int numSamples, RestingRun&) const noexcept;
    // The stage as the rest path leaves it after the run's first samplesTaken samples.
    void keepRestingRun (const RestingRun&, int samplesTaken) noexcept;

    // Displays only: jumps the drive smoothing and the type fade to where process() would arrive
    // with these settings held, so a measurement starts from the settled stage. The DC blocker's
    // memory stays.
    void settle (float driveDb, int32_t type) noexcept;

    float smoothedDrive() const noexcept { return smoothedDriveDb; }
    float amount() const noexcept { return smoothedAmount; }
    int32_t playingType() const noexcept { return currentType; }
    bool isTypeFading() const noexcept { return typeFading; }

private:
    // +0 or -0, read from the bits.
    static bool isZero (float v) noexcept { return (tavo::engine::memo::bitsOf (v) << 1) == 0; }

    // The state half of the rest condition; kept in `resting` by every step that changes the state.
    bool stateAtRest() const noexcept
    {
        return currentType == 0 && ! typeFading && isZero (smoothedDriveDb) && isZero (smoothedAmount) && smoothingStarted
               && typesStarted && gainsKnown && gainsDriveBits == 0;
    }

    StereoSample processMoving (StereoSample in, float driveDb, int32_t type) noexcept;
    // The default curve's colour through the DC blocker, for both channels.
    StereoSample defaultCurveStep (StereoSample in, float pre, float post) noexcept;
    StereoSample blockDcOfColour (const std::array<float, 2>& x, const std::array<float, 2>& colour) noexcept;

    double sampleRate = 44100.0;
    float smoothing = 0.0f;
    float dcCoefficient = 0.0f;
    float typeFadeStep = 1.0f;
    float smoothedDriveDb = 0.0f;
    float smoothedAmount = 0.0f;
    bool smoothingStarted = false;
    int32_t currentType = 0, previousType = 0, requestedType = 0;
    bool typesStarted = false;
    bool typeFading = false;
    float typeFadePosition = 1.0f;
    // Left and right in the first two places; four wide so both load as one register.
    alignas (16) std::array<float, 4> dcPreviousInput {}, dcPreviousOutput {};
    // The drive and make-up gains, kept with the exact smoothed drive they came from.
    uint32_t gainsDriveBits = 0;
    bool gainsKnown = false;
    float preGain = 1.0f, postGain = 1.0f;
    bool resting = false;   // stateAtRest() as the last step left it
};
