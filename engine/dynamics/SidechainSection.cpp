#include "engine/dynamics/SidechainSection.h"

#include "engine/dynamics/ModulatedParameterRead.h"
#include "parameters/RealtimeParameterCache.h"

#include <algorithm>

void SidechainSection::prepare (double sampleRate, int capacity)
{
    controlSignals.prepare (sampleRate, capacity);
    fifo.prepare();
    analysis.reset();
}

float SidechainSection::parameterForAnalysis (const RealtimeParameterCache& cache, const ParameterPointerTables& tables,
                                              SnapshotView snapshot, const char* identifier, int destination,
                                              float fallback)
{
    const RealtimeParameterId id (identifier);
    const auto* raw = cache.findRawValue (id);
    if (raw == nullptr)
        return fallback;

    auto snapshotValue = [snapshot] (int d)
    {
        return d >= 0 && d < snapshot.numDestinations ? snapshot.destinationValues[d] : 0.0f;
    };
    return readModulatedParameter (cache.findParameter (id), tables, snapshot.valid && snapshot.destinationValues != nullptr,
                                   destination, raw->load (std::memory_order_relaxed), snapshotValue);
}

void SidechainSection::updateAnalysis (double hostSampleRate, const RealtimeParameterCache& cache,
                                       const ParameterPointerTables& tables, SnapshotView snapshot,
                                       float sidechainReductionDb, float lowBandReductionDb, float highBandReductionDb)
{
    updateAnalysisReadingSnapshot (hostSampleRate, cache, tables, [snapshot] { return snapshot; }, sidechainReductionDb,
                                   lowBandReductionDb, highBandReductionDb);
}

const SidechainSection::FoundParameter& SidechainSection::find (const RealtimeParameterCache& cache, const char* identifier,
                                                                size_t request)
{
    if (foundIn != &cache)
    {
        found.fill ({});
        foundIn = &cache;
    }

    static thread_local FoundParameter beyondTheTable;
    auto& entry = request < found.size() ? found[request] : beyondTheTable;
    if (entry.identifier != identifier)
    {
        const RealtimeParameterId id (identifier);
        entry = { identifier, cache.findRawValue (id), cache.findParameter (id) };
    }
    return entry;
}

void SidechainSection::updateAnalysisReadingSnapshot (double hostSampleRate, const RealtimeParameterCache& cache,
                                                      const ParameterPointerTables& tables,
                                                      const std::function<SnapshotView()>& readSnapshot,
                                                      float sidechainReductionDb, float lowBandReductionDb,
                                                      float highBandReductionDb)
{
    analysis.update (fifo, [&]
    {
        const auto snapshot = readSnapshot();
        const bool snapshotValid = snapshot.valid && snapshot.destinationValues != nullptr;

        // Whether some enabled route targets a destination, read once for all the settings (their
        // destinations all lie below 256).
        std::bitset<256> routed;
        if (snapshotValid)
            forEachEnabledRouteTarget (tables, [&routed] (int destination)
            {
                if (destination >= 0 && destination < (int) routed.size())
                    routed.set ((size_t) destination);
            });

        size_t request = 0;
        auto modulated = [&] (const char* identifier, int destination, float fallback)
        {
            const auto& p = find (cache, identifier, request++);
            if (p.raw == nullptr)
                return fallback;
            const auto plain = p.raw->load (std::memory_order_relaxed);
            if (p.parameter == nullptr || ! snapshotValid || destination < 0 || destination >= (int) routed.size()
                || ! routed.test ((size_t) destination))
                return plain;
            const auto value = destination < snapshot.numDestinations ? snapshot.destinationValues[destination] : 0.0f;
            return p.parameter->convertFrom0to1 (std::clamp (value, 0.0f, 1.0f));
        };
        auto raw = [&] (const char* identifier, float fallback)
        {
            const auto& p = find (cache, identifier, request++);
            return p.raw != nullptr ? p.raw->load (std::memory_order_relaxed) : fallback;
        };
        return SidechainAnalysisSettings::read (hostSampleRate, modulated, raw, sidechainReductionDb,
                                                lowBandReductionDb, highBandReductionDb);
    });
}
