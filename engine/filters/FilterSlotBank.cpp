/*
 * Passes preparation and custom curves on to every slot, and a model request to one.
 */
#include "engine/filters/FilterSlotBank.h"

void FilterSlotBank::prepare (int maximumBlockSize, int channels, double rate)
{
    // A zero, negative or NaN rate falls back, as FilterSlot::prepare divides by it.
    sampleRate = rate > 1.0 ? rate : 44100.0;
    numChannels = channels < 2 ? 1 : channels;
    for (auto& slot : slots)
        slot.prepare (sampleRate, maximumBlockSize, numChannels);
}

void FilterSlotBank::setFilterSlotModel (int slot, int modelIndex) noexcept
{
    slots[(size_t) clampSlot (slot)].requestModel (modelIndex);
}

void FilterSlotBank::takeCustomCurves() noexcept
{
    for (auto& slot : slots)
        for (auto& model : slot.models)
            model.takeCustomCurve();
}
