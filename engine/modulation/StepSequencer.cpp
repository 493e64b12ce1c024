#include "engine/modulation/StepSequencer.h"

void StepSequencer::setParameters (const Parameters& p) noexcept
{
    for (size_t i = 0; i < steps.size(); ++i)
        steps[i] = std::isfinite (p.steps[i]) ? std::clamp (p.steps[i], 0.0f, 1.0f) : 0.0f;
    bars = CyclePhase::barsFromChoice (p.barsChoice);
    coefficient = smoothingCoefficient (std::isfinite (p.smoothMs) ? std::clamp (p.smoothMs, 0.0f, 500.0f) : 0.0f, rate);
}

int StepSequencer::stepAt (double phase) const noexcept
{
    const int s = stepsPerCycle();
    return std::clamp ((int) std::floor (phase * (double) s), 0, s - 1);
}

float StepSequencer::process (const TransportState& transport, int renderSample, bool outputRead) noexcept
{
    const double phase = cycle.next (transport, renderSample, CyclePhase::cycleLength (transport.beatsPerBar, bars));
    if (! outputRead && ! (coefficient > 0.0f))
        return previous;
    const float x = steps[(size_t) stepAt (phase)];
    const float y = coefficient > 0.0f ? std::clamp (coefficient * previous + (1.0f - coefficient) * x, 0.0f, 1.0f) : x;
    previous = y;
    return y;
}
