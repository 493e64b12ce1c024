#pragma once

#include "engine/dynamics/SidechainSection.h"
#include "engine/frame/BypassCrossfade.h"
#include "engine/frame/ConditionedInput.h"
#include "engine/frame/EngineConnections.h"
#include "engine/frame/EngineMeters.h"
#include "engine/frame/EngineParameters.h"
#include "engine/frame/FactorSwitch.h"
#include "engine/frame/Metering.h"
#include "engine/frame/ModulationFrame.h"
#include "engine/frame/ModulationParameters.h"
#include "engine/frame/OversamplingContext.h"
#include "engine/frame/RenderFrame.h"

#include <juce_audio_basics/juce_audio_basics.h>

struct BusChannelCounts
{
    int mainInputs = 2;
    int mainOutputs = 2;
    int sidechainInputs = 0;   // follow the main input channels in the host buffer
};

// The audio thread's way into the engine: what prepareToPlay and processBlock do around the
// render. Owned by value by the processor; prepare sizes everything, so processing never allocates.
class AudioEngine
{
public:
    explicit AudioEngine (const EngineConnections&);

    // Outside processing: builds the oversamplers, chooses the starting factor, re-initialises
    // the engine at the render rate and sizes every buffer. Returns the latency to report.
    int prepare (double sampleRate, int maximumBlockSize, BusChannelCounts);

    // One host block. A block longer than the prepared size is processed in chunks of that size,
    // each as a block of its own.
    void processBlock (juce::AudioBuffer<float>&, const juce::MidiBuffer&, BusChannelCounts) noexcept;

    const EngineMeters& meters() const noexcept { return engineMeters; }
    // The main input after trim, mono fold and pan at the host rate, for the sidechain detectors.
    const ConditionedInput& conditionedMainInput() const noexcept { return conditionedInput; }
    int currentFactor() const noexcept { return oversampling.currentFactor; }

    // The sidechain FIFO and target-band analysis that the processor timer runs.
    SidechainSection& sidechainSection() noexcept { return sidechain; }
    int preparedBlockSize() const noexcept { return oversampling.preparedBlockSize; }

    // The modulation sources and matrix of the render, and the snapshot they publish.
    const ModulationFrame& modulation() const noexcept { return modulationFrame; }
    const ModulationSnapshot& modulationSnapshot() const noexcept { return modulationFrame.snapshot(); }
    void invalidateModulationRoutes() noexcept { modulationFrame.invalidateRoutes(); }
    void refreshModulationRoutes() noexcept;
    bool isModulationRouteTableValid() const noexcept { return modulationFrame.modulationMatrix().isTableValid(); }

    // The latency of a block: the oversampler's (when it runs) plus the limiter's look-ahead at
    // the host rate (when the limiter is on).
    int latencyFor (int factor, bool oversamplerRuns, bool limiterOn) const noexcept;

private:
    void processChunk (juce::AudioBuffer<float>&, int numSamples, BusChannelCounts, const juce::MidiBuffer&, int chunkStart,
                       bool isLastChunk) noexcept;
    void runMidiStep (const juce::MidiBuffer&, int chunkStart, int numSamples, bool isLastChunk) noexcept;
    void render (juce::AudioBuffer<float>&, int numSamples, int workChannels, BusChannelCounts, bool oversample) noexcept;
    int chooseFactor (int numSamples) noexcept;
    void requestSlotModels() noexcept;

    EngineConnections connections;
    EngineHostCalls& host;
    AudioHistoryRing& history;

    EngineParameters parameters;
    OversamplingContext oversampling;
    FactorSwitch factorSwitch;
    BypassCrossfade bypass;
    ConditionedInput conditionedInput;
    RenderFrame renderFrame;
    ModulationFrame modulationFrame;
    MidiModulationSources midiSources;
    MidiControlParameters midiControls;
    juce::AudioPlayHead::PositionInfo hostPosition;   // of the host block
    bool hostPositionKnown = false;
    juce::AudioPlayHead::PositionInfo chunkPosition;  // of the chunk being rendered
    int32_t customLfoShapeVersion = 0;
    SidechainSection sidechain;
    SidechainControlSignals::Signals sidechainSignals;
    EngineMeters engineMeters;
    CpuLoadMeter cpuLoad;
    std::array<int, FilterSlotBank::numSlots> requestedSlotModels {};   // the model each slot was last asked for
    bool prepared = false;
};
