#pragma once

#include <algorithm>
#include <cmath>

// The frequency span of one pump target band: it keeps the width ratio of its low and high edges,
// is centred geometrically on its location and slides to stay inside 20 Hz .. 20 kHz.
struct TargetBandEdges
{
    float low = 20.0f;
    float high = 300.0f;

    static TargetBandEdges of (float lowEdgeHz, float highEdgeHz, float locationHz) noexcept
    {
        const float loc = std::clamp (locationHz, 20.0f, 20000.0f);
        const float lo = std::clamp (lowEdgeHz, 20.0f, 19990.0f);
        const float hi = std::clamp (highEdgeHz, lo + 10.0f, 20000.0f);

        const float r = std::sqrt (std::max (hi / lo, 1.01f));
        float bandLow = loc / r;
        float bandHigh = loc * r;

        if (bandLow < 20.0f)
        {
            bandHigh = bandHigh * 20.0f / std::max (bandLow, 1.0f);
            bandLow = 20.0f;
        }
        if (bandHigh > 20000.0f)
        {
            bandLow = bandLow * 20000.0f / bandHigh;
            bandHigh = 20000.0f;
        }

        TargetBandEdges e;
        e.low = std::clamp (bandLow, 20.0f, 19990.0f);
        e.high = std::clamp (bandHigh, e.low + 10.0f, 20000.0f);
        return e;
    }
};
