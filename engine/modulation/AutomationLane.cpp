/*
 * Limits the lane's settings and reads the line through its points at a phase.
 */
#include "engine/modulation/AutomationLane.h"

void AutomationLane::setParameters (const Parameters& p) noexcept
{
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = std::isfinite (p.points[i]) ? std::clamp (p.points[i], 0.0f, 1.0f) : 0.0f;
    bars = CyclePhase::barsFromChoice (p.barsChoice);
    // Takes the rate as it stands, so prepare must come first.
    coefficient = smoothingCoefficient (std::isfinite (p.smoothMs) ? std::clamp (p.smoothMs, 0.0f, 1000.0f) : 0.0f, rate);
}

float AutomationLane::valueAt (double phase) const noexcept
{
    const double f = phase * 255.0;
    const int k = std::clamp ((int) std::floor (f), 0, 255);
    const float a = points[(size_t) k];
    // Phase 0.5 gives f = 127.5, halfway between points 127 and 128; at phase 1 both ends are
    // point 255.
    const float b = points[(size_t) std::min (k, 254) + 1];
    return std::clamp (a + (b - a) * (float) std::clamp (f - (double) k, 0.0, 1.0), 0.0f, 1.0f);
}
