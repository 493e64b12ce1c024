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
        const bool noDrive = ! (driveDb > 0.0f) || ! std::isfinite (driveDb);
        if (noDrive && type == 0 && resting)
        {
            smoothedDriveDb = smoothedAmount = 0.0f;
            requestedType = type;
            return defaultCurveStep (in, preGain, postGain);
        }
        return processMoving (in, driveDb, type);
    }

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
    float colour (int32_t type, float x, float pre, float post) const noexcept;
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
