/*
 * Readies a block's steps, bar count and smoothing factor for process; prepare must come first, as
 * the factor uses its rate.
 */
#include "engine/modulation/StepSequencer.h"

void StepSequencer::setParameters (const Parameters& p) noexcept
{
    for (size_t i = 0; i < steps.size(); ++i)
        steps[i] = std::isfinite (p.steps[i]) ? std::clamp (p.steps[i], 0.0f, 1.0f) : 0.0f;
    bars = CyclePhase::barsFromChoice (p.barsChoice);
    coefficient = smoothingCoefficient (std::isfinite (p.smoothMs) ? std::clamp (p.smoothMs, 0.0f, 500.0f) : 0.0f, rate);
}
