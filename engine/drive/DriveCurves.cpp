#include "engine/drive/DriveCurves.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float twoOverPi = 0.63661977f;

float clampUnit (float v) noexcept { return std::clamp (v, -1.0f, 1.0f); }

float softClip (float x) noexcept
{
    if (x <= -1.0f) return -1.0f;
    if (x >= 1.0f) return 1.0f;
    return 1.5f * (x - x * x * x / 3.0f);
}

float tube (float x) noexcept
{
    const float z = 1.75f * x;
    const float t = std::tanh (z);
    return clampUnit (std::tanh (z + 0.22f * t * t) - 0.06f * std::tanh (0.9f * z));
}

float console (float x) noexcept
{
    const float z = 1.55f * x;
    return clampUnit (0.72f * std::tanh (z / (1.0f + 0.35f * std::abs (z))) + 0.28f * std::tanh (1.15f * z));
}
} // namespace

float applyDriveCurve (int32_t type, float x) noexcept
{
    switch (type)
    {
        case 0: return softClip (x);
        case 1: return std::tanh (1.2f * x);
        case 2: return clampUnit (x);
        case 3: return tube (x);
        case 4: return console (x);
        case 5: return clampUnit (0.58f * tube (0.96f * x) + 0.42f * console (1.05f * x));
        case 6: return clampUnit (0.94f * twoOverPi
                                  * (std::atan (1.75f * std::max (x, 0.0f)) - std::atan (1.45f * std::max (-x, 0.0f))));
        case 7:
            if (x >= 0.0f)
                return clampUnit (0.82f * softClip (2.15f * x) + 0.18f * clampUnit (1.1f * x));
            return clampUnit (0.92f * std::tanh (1.35f * x));
        case 8:
        {
            const float z = 1.85f * x;
            return clampUnit (1.08f * (0.78f * z / std::sqrt (1.0f + 2.3f * z * z) + 0.22f * std::tanh (1.05f * z)));
        }
        default: return x;
    }
}

int32_t clipCurveForChoice (float clipTypeValue) noexcept
{
    const float rounded = std::isfinite (clipTypeValue) ? std::round (clipTypeValue) : 0.0f;
    const auto choice = (size_t) std::clamp (rounded, 0.0f, (float) (clipTypeCurves.size() - 1));
    return clipTypeCurves[choice];
}

int32_t driveCurveForChoice (float typeValue) noexcept
{
    const float rounded = std::isfinite (typeValue) ? std::round (typeValue) : 0.0f;
    return (int32_t) std::clamp (rounded, 0.0f, (float) (numDriveCurves - 1));
}
