#pragma once

#include "engine/modulation/MovementResetDetectors.h"

#include <array>
#include <cstdint>

// The movement modulator as the engine plays it: the drawn phrase and its playback state.
struct MovementModulatorState
{
    static constexpr int shapeSize = 1025;

    enum Playback : int32_t { loop = 0, oneShot = 1, hold = 2 };
    enum Interpolation : int32_t { glide = 0, hardSteps = 1 };
    enum Polarity : int32_t { unipolar = 0, bipolar = 1 };

    std::array<float, shapeSize> shape {};   // the phrase as played, each value in 0 to 1
    double phase = 0.0;                      // 0 = start of the phrase, 1 = end
    double anchorPosition = 0.0;             // transport position the phrase was last anchored at
    double lastTransportPosition = 0.0;
    int64_t lastTransportAux = 0;            // second transport-tracking value, cleared with the first
    float start = 0.0f;                      // "movementStart"
    float depth = 1.0f;                      // "movementAmount"
    float rawValue = 0.0f;                   // shape value at the phase, before polarity, inversion, depth
    float output = 0.0f;                     // before smoothing
    float smoothedOutput = 0.0f;
    float finalOutput = 0.0f;                // what the modulation matrix reads
    int32_t polarity = unipolar;
    int32_t playback = loop;
    int32_t interpolation = glide;
    bool invert = false;
    bool running = true;
    bool ended = false;
    bool smootherPrimed = false;             // false: the next output is taken unsmoothed
    bool anchorValid = false;
    bool lastTransportPositionValid = false;
    MovementResetDetectors resetDetectors;   // the reset sources' memories between samples and blocks
};

// Sets the phrase back to its start position and computes the output that belongs there, so the
// first sample after a reset is already right. Any thread that owns the state.
void resetMovementPlayback (MovementModulatorState& state) noexcept;

// Copies a published movement phrase into the played one, each value in 0 to 1, a non-finite
// value as 0.
void copyMovementShape (MovementModulatorState& state,
                        const std::array<float, MovementModulatorState::shapeSize>& source) noexcept;
