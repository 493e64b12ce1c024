/*
 * Hands each block's parameter targets to one linear ramp per control; prepare arms a flag that
 * makes the first targets after it take effect at once, while later ones glide.
 */
#include "engine/frame/BaseValueRamps.h"

void BaseValueRamps::prepare (double renderRate) noexcept
{
    const int length = rampLengthInSamples (rampSeconds, renderRate);
    for (auto& r : ramps)
        r.reset (length);
    snapToNextTargets = true;
    allStanding = false;
}

void BaseValueRamps::setTargets (const BaseValueTargets& targets) noexcept
{
    for (size_t i = 0; i < ramps.size(); ++i)
    {
        if (! targets.present[i])
            continue;

        if (snapToNextTargets)
            ramps[i].setCurrentAndTargetValue (targets.values[i]);
        else
            ramps[i].setTargetValue (targets.values[i]);

        current.values[i] = ramps[i].getCurrentValue();
    }
    snapToNextTargets = false;
    // Cleared even if no target moved, so advance() steps the ramps at least once before it may
    // rest again.
    allStanding = false;
}
