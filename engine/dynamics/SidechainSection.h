#pragma once

#include "engine/dynamics/SidechainControlSignals.h"
#include "engine/dynamics/SidechainDynamicsStage.h"
#include "engine/dynamics/SidechainFifo.h"
#include "engine/dynamics/SidechainTargetAnalysis.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <bitset>

class RealtimeParameterCache;
struct ParameterPointerTables;

// What the frame and the processor timer share of the sidechain section: the host-rate control
// signals and analysis feed (audio thread), the FIFO between them, and the analysis itself with
// the focus it hands back to the render (message thread).
class SidechainSection
{
public:
    // Outside processing: sizes the host-rate buffers and empties the FIFO, the analysis frame and
    // the displays.
    void prepare (double sampleRate, int capacity);

    SidechainControlSignals controlSignals;
    SidechainFifo fifo;
    SidechainTargetAnalysis analysis;

    // Audio thread: the focus values of the last analysed frame.
    SidechainFocus focus() const noexcept { return { analysis.focusHz(), analysis.focusStrength() }; }

    // Message thread: the modulation snapshot of the last block, once the matrix publishes one.
    struct SnapshotView
    {
        bool valid = false;
        const float* destinationValues = nullptr;   // indexed by destination number
        int numDestinations = 0;
    };

    // Message thread: consumes the FIFO. The reductions are the last ones the render published.
    void updateAnalysis (double hostSampleRate, const RealtimeParameterCache&, const ParameterPointerTables&,
                         SnapshotView, float sidechainReductionDb, float lowBandReductionDb, float highBandReductionDb);
    // The same, with readSnapshot () called only when a frame completes; the view it gives must
    // stay readable until this returns.
    template <typename ReadSnapshot>
    void updateAnalysisReadingSnapshot (double hostSampleRate, const RealtimeParameterCache& cache,
                                        const ParameterPointerTables& tables, ReadSnapshot&& readSnapshot,
                                        float sidechainReductionDb, float lowBandReductionDb, float highBandReductionDb)
    {
        analysis.update (fifo, [&]
        {
            return readSettings (hostSampleRate, cache, tables, readSnapshot(), sidechainReductionDb, lowBandReductionDb,
                                 highBandReductionDb);
        });
    }

    // A parameter's plain value as the analysis sees it: the realtime cache's raw value (the
    // fallback when the parameter does not exist), replaced by the snapshot's when an enabled
    // route targets the destination. Looks the parameter up each time; the analysis itself keeps
    // what it found and reads through the same rule.
    static float parameterForAnalysis (const RealtimeParameterCache&, const ParameterPointerTables&, SnapshotView,
                                       const char* identifier, int destination, float fallback);

private:
    // What every modulated read of one moment shares: the snapshot, and which destinations some
    // enabled route targets, gathered with one walk over the routes.
    class ModulationMoment
    {
    public:
        ModulationMoment (const ParameterPointerTables&, SnapshotView) noexcept;

        // raw and parameter as the cache finds them (either may be null).
        float plainValue (const std::atomic<float>* raw, const juce::RangedAudioParameter* parameter, int destination,
                          float fallback) const noexcept;

    private:
        SnapshotView snapshot;
        bool snapshotValid = false;
        std::bitset<256> routed;   // every destination number lies below 256
    };

    SidechainAnalysisSettings readSettings (double hostSampleRate, const RealtimeParameterCache&,
                                            const ParameterPointerTables&, SnapshotView, float sidechainReductionDb,
                                            float lowBandReductionDb, float highBandReductionDb);

    // The parameters the settings read, found once: the settings ask for the same identifiers in
    // the same order on every read, so the n-th request is kept in entry n. An entry is known by
    // its identifier's address: the settings name their parameters with literals that live as
    // long as the program, so an equal address is the same name, and a caller with a copy of a
    // name only costs a fresh look-up.
    struct FoundParameter
    {
        const char* identifier = nullptr;
        const std::atomic<float>* raw = nullptr;
        const juce::RangedAudioParameter* parameter = nullptr;
    };
    FoundParameter find (const RealtimeParameterCache&, const char* identifier, size_t request);

    const RealtimeParameterCache* foundIn = nullptr;
    std::array<FoundParameter, 48> found {};
};
