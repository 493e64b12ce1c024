/*
 * Rounds parameter values to curve types, taking non-finite ones as 0; clip choices go through a
 * table, drive choices are the type itself.
 */
#include "engine/drive/DriveCurves.h"

#include <algorithm>
#include <cmath>

int32_t clipCurveForChoice (float clipTypeValue) noexcept
{
    const float rounded = std::isfinite (clipTypeValue) ? std::round (clipTypeValue) : 0.0f;
    // 2.6 rounds to choice 3, which gives type 2.
    const auto choice = (size_t) std::clamp (rounded, 0.0f, (float) (clipTypeCurves.size() - 1));
    return clipTypeCurves[choice];
}

int32_t driveCurveForChoice (float typeValue) noexcept
{
    const float rounded = std::isfinite (typeValue) ? std::round (typeValue) : 0.0f;
    return (int32_t) std::clamp (rounded, 0.0f, (float) (numDriveCurves - 1));
}
