#include "engine/dynamics/SidechainSection.h"

#include "engine/dynamics/ModulatedParameterRead.h"
#include "parameters/RealtimeParameterCache.h"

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
    analysis.update (fifo, [&]
    {
        auto modulated = [&] (const char* identifier, int destination, float fallback)
        {
            return parameterForAnalysis (cache, tables, snapshot, identifier, destination, fallback);
        };
        auto raw = [&] (const char* identifier, float fallback)
        {
            const auto* value = cache.findRawValue (RealtimeParameterId (identifier));
            return value != nullptr ? value->load (std::memory_order_relaxed) : fallback;
        };
        return SidechainAnalysisSettings::read (hostSampleRate, modulated, raw, sidechainReductionDb,
                                                lowBandReductionDb, highBandReductionDb);
    });
}
