#pragma once

#include "engine/dynamics/SidechainControlSignals.h"
#include "engine/dynamics/SidechainDynamicsStage.h"
#include "engine/dynamics/SidechainFifo.h"
#include "engine/dynamics/SidechainTargetAnalysis.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <bitset>
#include <functional>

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
    void updateAnalysisReadingSnapshot (double hostSampleRate, const RealtimeParameterCache&, const ParameterPointerTables&,
                                        const std::function<SnapshotView()>& readSnapshot, float sidechainReductionDb,
                                        float lowBandReductionDb, float highBandReductionDb);

    // A parameter's plain value as the analysis sees it: the realtime cache's raw value (the
    // fallback when the parameter does not exist), replaced by the snapshot's when an enabled
    // route targets the destination.
    static float parameterForAnalysis (const RealtimeParameterCache&, const ParameterPointerTables&, SnapshotView,
                                       const char* identifier, int destination, float fallback);

private:
    // The parameters the settings read, found once: the settings ask for the same identifiers in
    // the same order on every read, so the n-th request is kept in entry n.
    struct FoundParameter
    {
        const char* identifier = nullptr;
        const std::atomic<float>* raw = nullptr;
        const juce::RangedAudioParameter* parameter = nullptr;
    };
    const FoundParameter& find (const RealtimeParameterCache&, const char* identifier, size_t request);

    const RealtimeParameterCache* foundIn = nullptr;
    std::array<FoundParameter, 48> found {};
};
