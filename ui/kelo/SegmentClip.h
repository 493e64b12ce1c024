#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>

namespace kelo::ui
{
// Cuts the segment a-b to the box [lo, hi] (Liang-Barsky, in double so that huge coordinates stay
// exact enough); false when none of it is inside. The trace renderers cut far-off segments with
// it before their coordinates become floats.
inline bool clipSegmentToBox (double& ax, double& ay, double& bx, double& by, double loX, double loY, double hiX, double hiY)
{
    double t0 = 0.0, t1 = 1.0;
    const auto dx = bx - ax, dy = by - ay;
    const double p[] { -dx, dx, -dy, dy };
    const double q[] { ax - loX, hiX - ax, ay - loY, hiY - ay };
    for (int k = 0; k < 4; ++k)
    {
        if (juce::exactlyEqual (p[k], 0.0))
        {
            if (q[k] < 0.0)
                return false;
            continue;
        }
        const auto r = q[k] / p[k];
        if (p[k] < 0.0)
            t0 = std::max (t0, r);
        else
            t1 = std::min (t1, r);
        if (t0 > t1)
            return false;
    }
    const auto x0 = ax + t0 * dx, y0 = ay + t0 * dy;
    bx = ax + t1 * dx;
    by = ay + t1 * dy;
    ax = x0;
    ay = y0;
    return true;
}
} // namespace kelo::ui
