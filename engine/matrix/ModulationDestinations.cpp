#include "engine/matrix/ModulationDestinations.h"

#include "engine/dynamics/ModulatedParameterRead.h"
#include "engine/filters/MemoKeys.h"
#include "engine/frame/ValueGuards.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
using tavo::engine::unitClamped;

ModulationSlotBase baseRule (int slot) noexcept { return modulationSlotRows.row[(size_t) slot]->base; }
} // namespace

void ModulationDestinations::beginBlock (const RealtimeParameterCache& cache, const std::bitset<numModulationSlots>& targeted) noexcept
{
    targetedSlots = targeted;
    if (lookedUpIn != &cache || lookedUpReady != cache.isReady())
    {
        for (int k = 0; k < numModulationSlots; ++k)
        {
            const RealtimeParameterId id { modulationSlotRows.key[(size_t) k], modulationSlotRows.row[(size_t) k]->parameterId };
            rawValues[(size_t) k] = cache.findRawValue (id);
            lookedUpParameters[(size_t) k] = cache.findParameter (id);
        }
        lookedUpIn = &cache;
        lookedUpReady = cache.isReady();
    }
    for (int k = 0; k < numModulationSlots; ++k)
    {
        // The conversion memos are kept across blocks: bind empties them when the slot takes
        // another parameter object, so they hand back what the current one's range would.
        auto* value = rawValues[(size_t) k];
        bind (k, lookedUpParameters[(size_t) k]);
        const float p = value != nullptr ? value->load (std::memory_order_relaxed) : 0.0f;
        plain[(size_t) k] = p;
        base[(size_t) k] = formBase (k, p);
        finalValue[(size_t) k] = base[(size_t) k];
    }
}

void ModulationDestinations::bind (int slot, juce::RangedAudioParameter* parameter) noexcept
{
    // The cache hands the same objects block after block: the range is read only for a new one.
    if (parameter == parameters[(size_t) slot])
        return;
    parameters[(size_t) slot] = parameter;
    forward[(size_t) slot] = backward[(size_t) slot] = {};
    stepped[(size_t) slot] = {};
    conversions[(size_t) slot] = parameter != nullptr ? PlainRangeConversion::of (*parameter) : PlainRangeConversion {};
}

void ModulationDestinations::setSlot (int slot, juce::RangedAudioParameter* parameter, float p) noexcept
{
    bind (slot, parameter);
    forward[(size_t) slot] = backward[(size_t) slot] = {};
    stepped[(size_t) slot] = {};
    plain[(size_t) slot] = p;
    base[(size_t) slot] = formBase (slot, p);
    finalValue[(size_t) slot] = base[(size_t) slot];
}

float ModulationDestinations::formBase (int slot, float p) noexcept
{
    switch (baseRule (slot))
    {
        case ModulationSlotBase::sceneNormalised:
        case ModulationSlotBase::blockClamped:    return unitClamped (p);
        case ModulationSlotBase::scenePlain:
        case ModulationSlotBase::blockNormalised: return unitClamped (toNormalised (slot, p));
        case ModulationSlotBase::zero:
        case ModulationSlotBase::none:            break;
    }
    return 0.0f;
}

float ModulationDestinations::toNormalised (int slot, float p) noexcept
{
    auto* parameter = parameters[(size_t) slot];
    if (parameter == nullptr)
        return unitClamped (p);

    auto& memo = forward[(size_t) slot];
    const auto key = Memo::keyOf (p);
    if (memo.key != key)
        memo = { key, parameter->convertTo0to1 (p) };
    return memo.result;
}

float readModulatedParameter (const juce::RangedAudioParameter* parameter, const ParameterPointerTables& tables,
                              const ModulationSnapshot& snapshot, int destination, float plainValue) noexcept
{
    if (modulationSlotOfDestination (destination) < 0)
        return plainValue;
    return readModulatedParameter (parameter, tables, snapshot.isValid(), destination, plainValue,
                                   [&snapshot] (int d) { return snapshot.destinationValue (d); });
}
