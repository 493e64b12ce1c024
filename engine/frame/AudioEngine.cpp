#include "engine/frame/AudioEngine.h"

#include "engine/frame/MidiChunk.h"
#include "engine/frame/VexClones.h"
#include "engine/stages/HostRateCeiling.h"

#include <cmath>

#if JUCE_USE_SSE_INTRINSICS
 #include <emmintrin.h>
#endif

namespace
{
constexpr RealtimeParameterId oversamplingId ("oversampling");

template <size_t... I>
constexpr std::array<RealtimeParameterId, sizeof... (I)> detectorIdsOf (std::index_sequence<I...>) noexcept
{
    return { RealtimeParameterId (detectorSettingRows[I].identifier)... };
}

// Keys computed by the compiler, in detector setting order.
constexpr auto detectorIds = detectorIdsOf (std::make_index_sequence<numDetectorSettings>());

// Every non-finite sample becomes 0, so one bad host sample can never reach a filter, detector,
// oversampler or limiter state. Tells whether there was one.
bool zeroNonFiniteFound (float* data, int numSamples) noexcept
{
    bool found = false;
    int i = 0;
   #if JUCE_USE_SSE_INTRINSICS
    // Four at a time: x - x is +0 exactly when x is finite, and only a group with another sample
    // is written back, its finite samples as they were.
    const __m128 zero = _mm_setzero_ps();
    for (; i + 4 <= numSamples; i += 4)
    {
        const __m128 x = _mm_loadu_ps (data + i);
        const __m128 finite = _mm_cmpeq_ps (_mm_sub_ps (x, x), zero);
        if (_mm_movemask_ps (finite) != 0xf)
        {
            _mm_storeu_ps (data + i, _mm_and_ps (finite, x));
            found = true;
        }
    }
   #endif
    for (; i < numSamples; ++i)
        if (! std::isfinite (data[i]))
        {
            data[i] = 0.0f;
            found = true;
        }
    return found;
}

void zeroNonFinite (float* data, int numSamples) noexcept
{
    zeroNonFiniteFound (data, numSamples);
}
} // namespace

AudioEngine::AudioEngine (const EngineConnections& c)
    : connections (c), host (c.host), history (c.history), renderFrame (c.filterSlots)
{
    modulationFrame.setMovementState (&c.movement);
    renderFrame.attachModulation (modulationFrame);
    requestedSlotModels.fill (-1);   // every slot gets its model on the first block
}

void AudioEngine::refreshModulationRoutes() noexcept
{
    modulationFrame.refreshRoutes (connections.pointerTables);
}

int AudioEngine::latencyFor (int factor, bool oversamplerRuns, bool limiterOn) const noexcept
{
    const int oversamplerLatency = (oversamplerRuns && factor > 1) ? oversampling.latencyFor (factor) : 0;
    const int lookAhead = limiterOn ? SafetyLimiter::lookAheadSamples (oversampling.preparedRate) : 0;
    return oversamplerLatency + lookAhead;
}

int AudioEngine::prepare (double sampleRate, int maximumBlockSize, BusChannelCounts buses)
{
    const int channels = juce::jmax (juce::jmax (buses.mainInputs, 1), juce::jmax (buses.mainOutputs, 1));
    oversampling.prepare (sampleRate, maximumBlockSize, channels);
    const double rate = oversampling.preparedRate;
    const int blockSize = oversampling.preparedBlockSize;

    parameters.fetch (connections.parameterCache);
    const int factor = oversampling.limitFactor (
        OversamplingContext::requestedFactor (parameters.oversamplingChoice, parameters.ultraLowLatency));
    oversampling.currentFactor = factor;
    factorSwitch.reset (factor);

    engineMeters = {};
    const int largestFactor = oversampling.maximumFactor();
    renderFrame.reserve (rate * largestFactor, blockSize * largestFactor);
    renderFrame.reinitialise (rate * factor, channels, blockSize * factor, engineMeters);
    renderFrame.setInputGainImmediately (parameters.inputStage().gainTarget);

    // The dry ring must reach back over the largest latency any factor can report.
    const int largestLatency = juce::jmax (latencyFor (2, true, true), latencyFor (4, true, true));
    bypass.prepare (rate, blockSize, largestLatency, parameters.bypass);
    conditionedInput.prepare (rate, juce::jmax (512, blockSize), parameters.inputStage().gainTarget);

    midiSources.prepare (blockSize);
    customLfoShapeVersion = 0;   // the first block copies the drawn shape

    history.prepare (blockSize);
    sidechain.prepare (rate, juce::jmax (512, blockSize));
    sidechainSignals = {};

    prepared = true;
    return latencyFor (factor, oversampling.oversamplerFor (factor) != nullptr, parameters.limiter.enabled);
}

void AudioEngine::processBlock (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, BusChannelCounts buses) noexcept
{
    if (! prepared)
        return;

    const int total = buffer.getNumSamples();
    const int chunkSize = oversampling.preparedBlockSize;

    // What the last state apply asked for lands before anything of this block runs.
    host.takeNonParameterStateAtBlockStart();

    hostPositionKnown = false;
    if (auto* playHead = host.hostPlayHead())
        if (const auto position = playHead->getPosition())
        {
            hostPosition = *position;
            hostPositionKnown = true;
        }

    if (total <= chunkSize)
    {
        processChunk (buffer, total, buses, midi, 0, true);
        return;
    }

    // Longer than announced: chunks of the prepared size at the current rate, each a block of its
    // own, rather than giving up on oversampling for the whole block.
    for (int start = 0; start < total; start += chunkSize)
    {
        const int n = juce::jmin (chunkSize, total - start);
        juce::AudioBuffer<float> chunk (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, n);
        processChunk (chunk, n, buses, midi, start, start + n >= total);
    }
}

namespace
{
// The MIDI step's parameter writes go to the host through the processor's queue.
class QueuedMidiControlWriter final : public MidiControlWriter
{
public:
    QueuedMidiControlWriter (EngineHostCalls& h, const MidiControlParameters& c) noexcept : host (h), controls (c) {}

    void write (MidiControlParameter which, float plainValue) noexcept override
    {
        const auto i = (size_t) which;
        host.setParameterFromAudioThread (controls.parameters[i], controls.rawValues[i], plainValue);
    }

private:
    EngineHostCalls& host;
    const MidiControlParameters& controls;
};
} // namespace

void AudioEngine::runMidiStep (const juce::MidiBuffer& midi, int chunkStart, int numSamples, bool isLastChunk) noexcept
{
    midiControls.fetch (connections.parameterCache);
    QueuedMidiControlWriter writer (host, midiControls);
    midiSources.processChunk (midi, chunkStart, numSamples, isLastChunk, midiControls.values, writer);

    // A learn completed in this chunk: the editor reads its result from the meters.
    const bool learnCompleted = midiSources.lastLearnedMacro > 0
                                && (midiSources.lastLearnTimeMs != engineMeters.lastLearnTimeMs
                                    || midiSources.lastLearnedMacro != engineMeters.lastLearnedMacro
                                    || midiSources.lastLearnedController != engineMeters.lastLearnedController);
    if (learnCompleted)
    {
        engineMeters.lastLearnedMacro = midiSources.lastLearnedMacro;
        engineMeters.lastLearnedController = midiSources.lastLearnedController;
        engineMeters.lastLearnTimeMs = midiSources.lastLearnTimeMs;
    }

    // The chunk's own place on the host's time line.
    chunkPosition = hostPosition;
    if (hostPositionKnown && chunkStart > 0)
        if (const auto ppq = hostPosition.getPpqPosition(); ppq.hasValue())
            if (const auto bpm = hostPosition.getBpm(); bpm.hasValue() && oversampling.preparedRate > 0.0)
                chunkPosition.setPpqPosition (*ppq + (double) chunkStart / oversampling.preparedRate * *bpm / 60.0);
}

void AudioEngine::requestSlotModels() noexcept
{
    // Only a slot whose model choice changed is asked; the slot loads its standby instance and
    // crossfades, which allocates nothing.
    const auto& models = parameters.filters.slotModels;
    for (size_t k = 0; k < models.size(); ++k)
    {
        if (models[k] == requestedSlotModels[k])
            continue;
        requestedSlotModels[k] = models[k];
        connections.filterSlots.setFilterSlotModel ((int) k, models[k]);
    }
}

int AudioEngine::chooseFactor (int numSamples) noexcept
{
    const int requested = oversampling.limitFactor (
        OversamplingContext::requestedFactor (parameters.oversamplingChoice, parameters.ultraLowLatency));

    // Above 88 kHz there is no 4×: put the parameter back to "2x" (repeated until the host took it).
    if (oversampling.preparedRate > OversamplingContext::highRateThreshold && parameters.oversamplingChoice > 1)
    {
        const auto& cache = connections.parameterCache;
        host.setParameterFromAudioThread (cache.findParameter (oversamplingId), cache.findRawValue (oversamplingId), 1.0f);
    }

    const int effective = factorSwitch.beginBlock (requested, numSamples, oversampling.preparedRate);
    oversampling.currentFactor = oversampling.limitFactor (effective);
    return oversampling.currentFactor;
}

TAVO_VEX_CLONES void AudioEngine::processChunk (juce::AudioBuffer<float>& buffer, int n, BusChannelCounts buses, const juce::MidiBuffer& midi,
                                int chunkStart, bool isLastChunk) noexcept
{
    cpuLoad.start();

    const int bufferChannels = buffer.getNumChannels();
    const int numIn = juce::jmin (buses.mainInputs, bufferChannels);
    const int numOut = juce::jmin (buses.mainOutputs, bufferChannels);
    const int numSide = juce::jlimit (0, bufferChannels - numIn, buses.sidechainInputs);
    const double rate = oversampling.preparedRate;

    for (int ch = 0; ch < numIn + numSide; ++ch)
        zeroNonFinite (buffer.getWritePointer (ch), n);

    parameters.fetch (connections.parameterCache);

    runMidiStep (midi, chunkStart, n, isLastChunk);

    // The main input after trim, mono fold and pan at the host rate, for the sidechain detectors.
    const bool conditioned = conditionedInput.process (numIn > 0 ? buffer.getReadPointer (0) : nullptr,
                                                       numIn > 1 ? buffer.getReadPointer (1) : nullptr,
                                                       n, parameters.inputStage());

    // Follower, level and detector signals at the host rate, from the buffer before any output
    // channel is written (a mono input's second output channel may share the sidechain's). They
    // hear the main input as the chain does, after trim, fold and pan, when that could be made.
    {
        SidechainInputView view;
        if (conditioned)
        {
            view.mainLeft = conditionedInput.left();
            view.mainRight = conditionedInput.right();
            view.mainChannels = 2;
        }
        else if (numIn > 0)
        {
            view.mainLeft = buffer.getReadPointer (0);
            view.mainRight = numIn > 1 ? buffer.getReadPointer (1) : view.mainLeft;
            view.mainChannels = numIn;
        }
        if (numSide > 0)
        {
            view.sideLeft = buffer.getReadPointer (numIn);
            view.sideRight = numSide > 1 ? buffer.getReadPointer (numIn + 1) : view.sideLeft;
            view.sideChannels = numSide;
        }
        // Routes on the detector settings act from the next block, through the last snapshot.
        const auto& cache = connections.parameterCache;
        std::array<float, numDetectorSettings> detectorValues {};
        for (size_t s = 0; s < detectorValues.size(); ++s)
        {
            const auto& row = detectorSettingRows[s];
            const float plain = readModulatedParameter (cache.findParameter (detectorIds[s]),
                                                        connections.pointerTables, modulationFrame.snapshot(),
                                                        row.destination, parameters.sidechain.detectorPlainValues[s]);
            detectorValues[s] = detectorPassValue (row.rule, plain);
        }
        const auto detectorSettings = DetectorSettings::fromValues (detectorValues, rate);
        sidechainSignals = sidechain.controlSignals.compute (view, n, parameters.sidechain, detectorSettings, rate);
    }

    bypass.setTarget (parameters.bypass);
    if (numIn > 0)
        bypass.writeDry (buffer.getReadPointer (0), numIn > 1 ? buffer.getReadPointer (1) : nullptr, n, numOut == 1);

    // The output shares the input's leading channels: a mono input feeds every output channel.
    const bool workOnOutput = numOut >= numIn;
    if (workOnOutput)
    {
        for (int ch = numIn; ch < numOut; ++ch)
        {
            if (numIn > 0)
                buffer.copyFrom (ch, 0, buffer, numIn - 1, 0, n);
            else
                buffer.clear (ch, 0, n);
        }
        if (numIn == 0)
            for (int ch = 0; ch < numOut; ++ch)
                buffer.clear (ch, 0, n);
    }
    const int workChannels = workOnOutput ? numOut : numIn;

    history.captureInput (buffer, numIn, n);

    requestSlotModels();

    const int factor = chooseFactor (n);
    const bool oversample = factor > 1 && oversampling.canOversample (factor, n, workChannels);
    const int latency = latencyFor (factor, oversample, parameters.limiter.enabled);
    host.queueLatencyChange (latency);

    render (buffer, n, workChannels, buses, oversample);

    const auto fade = factorSwitch.applyFade (buffer.getArrayOfWritePointers(), numOut, n, oversampling.maximumFactor());
    if (fade.fadeOutEnded)
    {
        oversampling.currentFactor = fade.factor;
        if (fade.factorChanged)
        {
            oversampling.resetOversamplers();
            engineMeters.cpuLoadPercent = 0.0f;
        }
    }

    if (numOut > 0 && n > 0)
    {
        float* outLeft = buffer.getWritePointer (0);
        float* outRight = numOut > 1 ? buffer.getWritePointer (1) : nullptr;
        bypass.apply (outLeft, outRight, n, juce::jmin (latency, bypass.maximumDelay()));
        measureFinalOutput (outLeft, outRight, n, engineMeters);
    }

    history.captureOutputAndPublish (buffer, numOut, n);

    if (numOut > 0)
        sidechain.controlSignals.feedAnalysis (buffer.getReadPointer (0), numOut > 1 ? buffer.getReadPointer (1) : nullptr, n,
                                               parameters.sidechain.lowEndCornerForDisplay, rate, sidechain.fifo);

    // Input channels the output does not use carry nothing back to the host.
    for (int ch = numOut; ch < numIn; ++ch)
        buffer.clear (ch, 0, n);

    cpuLoad.finish (n, rate, engineMeters);
}

TAVO_VEX_CLONES void AudioEngine::render (juce::AudioBuffer<float>& buffer, int n, int workChannels, BusChannelCounts buses,
                          bool oversample) noexcept
{
    const double rate = oversampling.preparedRate;
    juce::dsp::AudioBlock<float> work (buffer.getArrayOfWritePointers(), (size_t) juce::jmax (workChannels, 0), (size_t) n);

    RenderCall call;
    call.mainInputChannels = buses.mainInputs;
    call.mainOutputChannels = buses.mainOutputs;
    call.follower = { sidechainSignals.follower.data, sidechainSignals.follower.count };
    call.level = { sidechainSignals.level.data, sidechainSignals.level.count };
    call.detectorFull = { sidechainSignals.full.data, sidechainSignals.full.count };
    call.detectorLow = { sidechainSignals.low.data, sidechainSignals.low.count };
    call.detectorHigh = { sidechainSignals.high.data, sidechainSignals.high.count };
    call.sidechainAnalysis = &sidechain.analysis;

    auto& m = call.modulation;
    m.cache = &connections.parameterCache;
    m.tables = &connections.pointerTables;
    m.position = hostPositionKnown ? &chunkPosition : nullptr;
    for (int s = 0; s < MidiModulationSources::numSignals; ++s)
        m.midi.signals[s] = midiSources.signal ((MidiModulationSources::Signal) s);
    m.midi.count = midiSources.signalLength();
    m.midi.steady = midiSources.signalsSteady();
    m.customLfoShape = connections.customLfoShape.takeIfChanged (customLfoShapeVersion);
    m.movement = &connections.movement;

    if (! oversample)
    {
        call.block = work;
        call.renderRate = rate;
        call.oversamplingFactor = 1;
        engineMeters.renderSampleRate = rate;
        renderFrame.renderSignalChain (call, parameters, &history, engineMeters);
        return;
    }

    const int factor = oversampling.currentFactor;
    auto* oversampler = oversampling.oversamplerFor (factor);

    call.block = oversampler->processSamplesUp (work);
    call.renderRate = rate * factor;
    call.oversamplingFactor = factor;
    engineMeters.renderSampleRate = call.renderRate;
    renderFrame.renderSignalChain (call, parameters, &history, engineMeters);
    oversampler->processSamplesDown (work);

    // The down-sampler's own state is cleared if it ever turns non-finite.
    bool nonFinite = false;
    for (int ch = 0; ch < workChannels; ++ch)
        nonFinite = zeroNonFiniteFound (buffer.getWritePointer (ch), n) || nonFinite;
    if (nonFinite)
        oversampler->reset();

    // The down-sampling filter can ring past the limiter's ceiling; hold it at the host rate too.
    const auto limiterSettings = parameters.safetyLimiter();
    if (limiterSettings.enabled && limiterSettings.ceiling() > 0.0f)
        HostRateCeiling::process (buffer.getArrayOfWritePointers(), juce::jmin (buses.mainOutputs, workChannels, 2), n,
                                  limiterSettings.ceiling());
}
