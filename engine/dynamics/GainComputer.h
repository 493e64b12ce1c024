#pragma once

#include <algorithm>
#include <cmath>

// The static curve of the sidechain compressor: how many dB a detector level above the threshold
// is pulled down, with a quadratic soft knee centred on the threshold.
namespace GainComputer
{
// 20 log10 of a detector value, the value first held at 1e-6 and the result at -120 dB.
inline float levelDb (float value) noexcept
{
    return std::max (20.0f * std::log10 (std::max (value, 1.0e-6f)), -120.0f);
}

// Reduction in dB (0 or more) for a level in dB.
inline float reductionDb (float levelInDb, float thresholdDb, float ratio, float kneeDb) noexcept
{
    const float over = levelInDb - thresholdDb;
    const float slope = 1.0f - 1.0f / ratio;

    if (kneeDb > 0.0f)
    {
        if (over <= -0.5f * kneeDb)
            return 0.0f;
        if (over >= 0.5f * kneeDb)
            return over * slope;
        const float x = over + 0.5f * kneeDb;
        return slope * x * x / (2.0f * kneeDb);
    }
    return over > 0.0f ? over * slope : 0.0f;
}

// Linear gain of a reduction; 100 dB or more is silence.
inline float gainOfReduction (float reduction) noexcept
{
    return reduction >= 100.0f ? 0.0f : std::pow (10.0f, -reduction / 20.0f);
}
} // namespace GainComputer
