#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

#include "core/AudioHistoryRing.h"
#include "engine/frame/AudioEngine.h"
#include "core/ParameterChangeRing.h"
#include "parameters/ParameterPointerTables.h"
#include "parameters/RealtimeParameterCache.h"
#include "parameters/TAVORealtimeParameterState.h"
#include "core/ShapeText.h"
#include "core/SharedShape.h"
#include "core/BlockStartRequest.h"
#include "engine/filters/FilterSlotBank.h"
#include "engine/modulation/MovementModulatorState.h"

struct TAVOFactoryPresetBank;

// The plug-in instance the host creates: buses and layout rule, parameter state, engine state
// and the hand-overs between the audio thread and the message thread.
class TAVOAudioProcessor : public juce::AudioProcessor,
                           public juce::AsyncUpdater,
                           public juce::Timer,
                           private EngineHostCalls
{
public:
    // The plug-in name is the only thing the two deliverables ("TAVO", "TAVO MIDI") set apart in code.
    explicit TAVOAudioProcessor (juce::String pluginName = "TAVO");
    ~TAVOAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void handleAsyncUpdate() override;
    void timerCallback() override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    TAVORealtimeParameterState& getParameterState() noexcept { return parameters; }

    //==============================================================================
    // Drawn shapes and what the state tree carries beside the parameters (message thread).
    using CustomCurve = ShapeText::Curve;
    using ShapeTable = ShapeText::Shape;

    // Stores curve A (index 0) or B (any other index) as given, hands it limited to 0..1 to the
    // filter slots it feeds (A: slots 0-3, B: slots 4-7) and writes it into the state tree.
    void setCustomFilterCurve (const CustomCurve& values, int curveIndex);
    const CustomCurve& getCustomFilterCurve (int curveIndex) const noexcept;
    void resetPostFilterSignalFlowOrder();
    // Stores the phrase limited to 0..1, hands it to the engine and writes it into the state tree.
    void setMovementShape (const ShapeTable& values);
    // The same for the custom LFO shape the three LFOs play ("customLfoShape").
    void setCustomLfoShape (const ShapeTable& values);
    bool isLfoSyncedToSpecial (const juce::String& lfoPrefix) const;

    // Pushes the non-parameter state of the current tree into the engine; called right after every
    // replacement of the parameter state.
    void applyNonParameterState();

    // Audio thread, at the start of every block, after the block's movement parameters are read:
    // carries out what the last state apply asked for and takes a new movement phrase.
    void takeNonParameterStateAtBlockStart() noexcept override;

    // Written on the message thread, played by the audio thread through their version counters.
    // Until a state says otherwise: one sine cycle from 0.5 to 0.5, and a silent phrase.
    static ShapeTable makeDefaultCustomLfoShape();
    SharedShape<ShapeText::shapePoints> customLfoShape { makeDefaultCustomLfoShape(), 1 };
    SharedShape<ShapeText::shapePoints> movementShape { ShapeTable {}, 1 };

    // Engine state the hand-overs feed: the audio thread's own (tests inspect it).
    FilterSlotBank filterSlots;   // the slots the render plays
    MovementModulatorState movementModulator;
    int32_t movementShapeAppliedVersion = 0;

    // The matrix re-resolves every route at the next block (any thread).
    void invalidateModulationRoutes() noexcept { engine.invalidateModulationRoutes(); }
    // Audio thread (or before processing): resolves the route table now.
    void refreshModulationRoutes() noexcept { engine.refreshModulationRoutes(); }
    bool isModulationRouteTableValid() const noexcept { return engine.isModulationRouteTableValid(); }

    static constexpr int processorTimerIntervalMs = 16;

    // Message thread, from the processor timer after the parameter-change drain: analyses what the
    // audio thread queued in the sidechain FIFO into the focus and the detector source's spectrum;
    // the other displays are drawn when they are read.
    void updateSidechainTargetAnalysis();
    // Message thread: the analysis with the displays of its last frame drawn.
    const SidechainTargetAnalysis& getSidechainTargetAnalysis() noexcept;
    // Message thread: whether the last frame's low-band spectrum and reduction curve wait to be
    // drawn, that is, nobody has read them since the frame was analysed.
    bool sidechainDisplaysPending() noexcept;

    // Realtime parameter access: lock-free, string-free on a hit, any thread once constructed.
    std::atomic<float>* findRealtimeRawValue (const RealtimeParameterId&) const noexcept;
    juce::RangedAudioParameter* findRealtimeParameter (const RealtimeParameterId&) const noexcept;
    const RealtimeParameterCache& getRealtimeParameterCache() const noexcept { return realtimeParameterCache; }
    const ParameterPointerTables& getParameterPointerTables() const noexcept { return parameterPointers; }

    // Audio thread only: queues a change of one of the processor's own parameters (plain value)
    // for the timer to deliver to the host; without a parameter object the plain value goes
    // straight into fallbackRawValue.
    void setParameterFromAudioThread (juce::RangedAudioParameter* parameter, std::atomic<float>* fallbackRawValue,
                                      float plainValue) noexcept override;
    // Audio thread only: the latency the block was computed with, reported by the next timer tick.
    void queueLatencyChange (int blockLatencySamples) noexcept override;

    // Message thread: display data; false when nothing was written to the destinations.
    // readAudioHistory drains the one FIFO; every display calls readNewestAudio with a lastSeen of
    // its own (starting at 0) and gets the newest input and output samples right-aligned.
    bool readAudioHistory (juce::AudioBuffer<float>& in, juce::AudioBuffer<float>& out) noexcept;
    bool readNewestAudio (juce::AudioBuffer<float>& in, juce::AudioBuffer<float>& out, std::uint32_t& lastSeen) noexcept;
    bool readAudioSnapshot (juce::AudioBuffer<float>& first, juce::AudioBuffer<float>& second) noexcept;
    // Changes whenever the window readAudioSnapshot reads does: equal numbers, equal reads.
    std::uint32_t audioSnapshotVersion() const noexcept;

    // Any thread: the modulated values of the last rendered block (see ModulationSnapshot).
    const ModulationSnapshot& getModulationSnapshot() const noexcept { return engine.modulationSnapshot(); }

    // Any thread: the engine's meters, written once per block without locking.
    const EngineMeters& getEngineMeters() const noexcept { return engine.meters(); }

    // The shared factory bank, null when it failed to load.
    const TAVOFactoryPresetBank* getFactoryBank() const noexcept { return factoryBank.get(); }

    // Any thread: raised once each time setStateInformation or setCurrentProgram replaced the whole
    // state (not when they refused), so an editor knows to rebuild what it shows of the state.
    uint32_t getStateReplacementCount() const noexcept { return stateReplacements.load (std::memory_order_acquire); }

private:
    static BusesProperties makeBusesProperties();

    const juce::String pluginName;

    TAVORealtimeParameterState parameters;
    RealtimeParameterCache realtimeParameterCache { parameters };
    ParameterPointerTables parameterPointers;

    ParameterChangeRing parameterChangeRing;
    AudioHistoryRing audioHistory;
    AudioEngine engine { EngineConnections { *this, realtimeParameterCache, parameterPointers, filterSlots, customLfoShape,
                                             movementModulator, audioHistory } };
    juce::AudioPlayHead* hostPlayHead() const noexcept override { return getPlayHead(); }
    BusChannelCounts currentBusChannelCounts() const noexcept;

    // Written once by the constructor, before the host can call in; read-only afterwards.
    void buildRealtimeParameterCache();
    void cacheSyncSpecialParameterPointers();
    void cacheModulationParameterPointers();

    // Replaces the state with the bank's entry at the current program index, when it decodes.
    void applyInitialFactoryPreset();

    int currentProgramIndex = 0;
    std::shared_ptr<const TAVOFactoryPresetBank> factoryBank;

    CustomCurve customFilterCurveA {};
    CustomCurve customFilterCurveB {};
    BlockStartRequest stateApplyRequest;   // the movement restart of the last state apply
    std::atomic<uint32_t> stateReplacements { 0 };
    void noteStateReplaced() noexcept { stateReplacements.fetch_add (1, std::memory_order_acq_rel); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TAVOAudioProcessor)
};

// Builds the editor with makeEditor; if that throws, returns a plain editor that states why,
// so a failing editor never reaches the host as an exception.
juce::AudioProcessorEditor* createEditorOrFallback (juce::AudioProcessor& processor,
                                                    const std::function<juce::AudioProcessorEditor*()>& makeEditor);
