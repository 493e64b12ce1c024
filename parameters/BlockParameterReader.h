#pragma once

#include "parameters/RealtimeParameterCache.h"

#include <algorithm>
#include <cmath>

// Reads parameters for a block through the realtime cache: the plain value, or the caller's
// fallback when the layout lacks the parameter or holds a value that is not a number, so no stage
// ever sees NaN from a host that sent one.
struct BlockParameterReader
{
    const RealtimeParameterCache& cache;

    float value (const RealtimeParameterId& parameter, float fallback) const noexcept
    {
        if (const auto* raw = cache.findRawValue (parameter))
        {
            const float v = raw->load (std::memory_order_relaxed);
            return std::isfinite (v) ? v : fallback;
        }
        return fallback;
    }

    bool flag (const RealtimeParameterId& parameter, bool fallback) const noexcept
    {
        return value (parameter, fallback ? 1.0f : 0.0f) > 0.5f;
    }

    // A present value held to the stage's range; a missing one is the stage's fallback as it is.
    float clamped (const RealtimeParameterId& parameter, float low, float high, float fallback) const noexcept
    {
        if (const auto* raw = cache.findRawValue (parameter))
        {
            const float v = raw->load (std::memory_order_relaxed);
            return std::isfinite (v) ? std::clamp (v, low, high) : fallback;
        }
        return fallback;
    }

    // A choice index, truncated.
    int truncatedChoice (const RealtimeParameterId& parameter, int fallback) const noexcept
    {
        return (int) std::clamp (value (parameter, (float) fallback), -1.0f, 1000.0f);
    }

    // A choice index, rounded half away from zero and held to low..high.
    int roundedChoice (const RealtimeParameterId& parameter, int fallback, int low, int high) const noexcept
    {
        const float v = value (parameter, (float) fallback);
        return std::clamp ((int) std::lround (std::clamp (v, -1000.0f, 1000.0f)), low, high);
    }
};
