#pragma once

#include "engine/frame/LinearRamp.h"

#include <array>

// The controls whose base value reaches the engine through a 20 ms linear glide instead of
// directly; scenes, latches and the matrix work on the glided value.
enum class BaseControl
{
    morph, morphY, morphZ, cutoff, resonance, track, transform, drive, postDriveDb, clipDriveDb, mix, outputTrim, character
};

inline constexpr int numBaseControls = 13;

// The per-block targets as fetched: the plain parameter values, and whether each was found.
struct BaseValueTargets
{
    std::array<float, numBaseControls> values {};
    std::array<bool, numBaseControls> present {};

    float& operator[] (BaseControl c) noexcept { return values[(size_t) c]; }
    float operator[] (BaseControl c) const noexcept { return values[(size_t) c]; }
};

// The smoothed base values of one sample.
struct BaseValues
{
    std::array<float, numBaseControls> values {};
    float operator[] (BaseControl c) const noexcept { return values[(size_t) c]; }
};

class BaseValueRamps
{
public:
    static constexpr float rampSeconds = 0.02f;

    // New render rate: every ramp takes the 20 ms length and stops where it is. The next targets
    // are taken at once, so nothing glides in from a value that belongs to no parameter.
    void prepare (double renderRate) noexcept;

    // Once per block before the sample loop. A missing parameter keeps its last target.
    void setTargets (const BaseValueTargets&) noexcept;

    // Once per sample: every ramp advances one step. A ramp that has stopped gives its target,
    // which the step that stopped it already wrote, so once every ramp stands the values stay
    // until new targets arrive.
    const BaseValues& advance() noexcept
    {
        if (allStanding)
            return current;
        bool moving = false;
        for (size_t i = 0; i < ramps.size(); ++i)
        {
            current.values[i] = ramps[i].getNextValue();
            moving = moving || ramps[i].isSmoothing();
        }
        allStanding = ! moving;
        return current;
    }

    const BaseValues& values() const noexcept { return current; }
    const LinearRamp& ramp (BaseControl c) const noexcept { return ramps[(size_t) c]; }

private:
    std::array<LinearRamp, numBaseControls> ramps;
    BaseValues current;
    bool snapToNextTargets = true;
    bool allStanding = false;   // every ramp stopped and its target written since the last change
};
