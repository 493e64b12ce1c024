/*
 * Connects the host-rate sidechain signals to the target analysis and supplies the settings an
 * analysed frame needs. updateAnalysis() hands over a fixed snapshot, and readSettings() turns it
 * into a ModulationMoment, then answers the settings' requests through find() and plainValue(). A
 * modulated value comes from the snapshot when an enabled route targets it, otherwise from the
 * cache's raw atomic. The look-up table filled by find() persists between reads and belongs to one
 * cache at a time.
 */
#include "engine/dynamics/SidechainSection.h"

#include "engine/dynamics/ModulatedParameterRead.h"
#include "engine/matrix/ModulationDestinationTable.h"
#include "parameters/RealtimeParameterCache.h"

#include <algorithm>

void SidechainSection::prepare (double sampleRate, int capacity)
{
    controlSignals.prepare (sampleRate, capacity);
    fifo.prepare();
    analysis.reset();
}

SidechainSection::ModulationMoment::ModulationMoment (const ParameterPointerTables& tables, SnapshotView view) noexcept
    : snapshot (view), snapshotValid (view.valid && view.destinationValues != nullptr)
{
    static_assert (numModulationDestinationRows <= 256, "a destination number beyond the rows targets nothing");
    // Without a usable snapshot the bits stay clear and the walk over the routes is saved, since
    // plainValue() then returns raw values.
    if (snapshotValid)
        forEachEnabledRouteTarget (tables, [this] (int destination)
        {
            if (destination >= 0 && destination < (int) routed.size())
                routed.set ((size_t) destination);
        });
}

float SidechainSection::ModulationMoment::plainValue (const std::atomic<float>* raw,
                                                      const juce::RangedAudioParameter* parameter, int destination,
                                                      float fallback) const noexcept
{
    if (raw == nullptr)
        return fallback;
    const auto plain = raw->load (std::memory_order_relaxed);
    // Each of these cases falls back to the unmodulated value; the range check also has to come
    // before routed.test(), which throws on a position outside the set.
    if (parameter == nullptr || ! snapshotValid || destination < 0 || destination >= (int) routed.size()
        || ! routed.test ((size_t) destination))
        return plain;
    // Snapshot values are normalised, so they are clamped and converted to the parameter's own
    // range. A routed destination beyond the snapshot's count reads as 0, the bottom of that
    // range.
    const auto value = destination < snapshot.numDestinations ? snapshot.destinationValues[destination] : 0.0f;
    return parameter->convertFrom0to1 (std::clamp (value, 0.0f, 1.0f));
}

float SidechainSection::parameterForAnalysis (const RealtimeParameterCache& cache, const ParameterPointerTables& tables,
                                              SnapshotView snapshot, const char* identifier, int destination,
                                              float fallback)
{
    const RealtimeParameterId id (identifier);
    return ModulationMoment (tables, snapshot).plainValue (cache.findRawValue (id), cache.findParameter (id), destination,
                                                           fallback);
}

void SidechainSection::updateAnalysis (double hostSampleRate, const RealtimeParameterCache& cache,
                                       const ParameterPointerTables& tables, SnapshotView snapshot,
                                       float sidechainReductionDb, float lowBandReductionDb, float highBandReductionDb)
{
    updateAnalysisReadingSnapshot (hostSampleRate, cache, tables, [snapshot] { return snapshot; }, sidechainReductionDb,
                                   lowBandReductionDb, highBandReductionDb);
}

SidechainSection::FoundParameter SidechainSection::find (const RealtimeParameterCache& cache, const char* identifier,
                                                         size_t request)
{
    // The kept pointers belong to the cache they were found in, so another cache empties the table
    // before an entry can be reused.
    if (foundIn != &cache)
    {
        found.fill ({});
        foundIn = &cache;
    }

    auto lookUp = [&cache, identifier]
    {
        const RealtimeParameterId id (identifier);
        return FoundParameter { identifier, cache.findRawValue (id), cache.findParameter (id) };
    };

    // One read of the settings makes a fixed number of requests, well inside the table.
    jassert (request < found.size());
    if (request >= found.size())
        return lookUp();

    auto& entry = found[request];
    // A parameter the cache lacks is kept as well, with null pointers, so its absence is not
    // looked up again on the next read.
    if (entry.identifier != identifier)
        entry = lookUp();
    return entry;
}

SidechainAnalysisSettings SidechainSection::readSettings (double hostSampleRate, const RealtimeParameterCache& cache,
                                                          const ParameterPointerTables& tables, SnapshotView snapshot,
                                                          float sidechainReductionDb, float lowBandReductionDb,
                                                          float highBandReductionDb)
{
    const ModulationMoment moment (tables, snapshot);
    size_t request = 0;
    auto modulated = [&] (const char* identifier, int destination, float fallback)
    {
        // Both readers advance the same counter, so a request keeps its entry number whichever of
        // them serves it, as long as the settings ask in the same order.
        const auto p = find (cache, identifier, request++);
        return moment.plainValue (p.raw, p.parameter, destination, fallback);
    };
    auto raw = [&] (const char* identifier, float fallback)
    {
        const auto p = find (cache, identifier, request++);
        return p.raw != nullptr ? p.raw->load (std::memory_order_relaxed) : fallback;
    };
    return SidechainAnalysisSettings::read (hostSampleRate, modulated, raw, sidechainReductionDb, lowBandReductionDb,
                                            highBandReductionDb);
}
