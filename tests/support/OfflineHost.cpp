#include "support/OfflineHost.h"

#include <cmath>

namespace tavo::test
{
OfflineHost::OfflineHost (std::unique_ptr<TAVOAudioProcessor> processorToHost)
    : plugin (std::move (processorToHost))
{
    plugin->addListener (&recorder);
}

OfflineHost::~OfflineHost()
{
    plugin->removeListener (&recorder);
    plugin->releaseResources();
}

bool OfflineHost::setLayout (const Layout& layout)
{
    juce::AudioProcessor::BusesLayout buses;
    buses.inputBuses.add (layout.input);
    buses.inputBuses.add (layout.sidechain);
    buses.outputBuses.add (layout.output);
    return plugin->setBusesLayout (buses);
}

void OfflineHost::prepare (double rate, int maximumBlockSize)
{
    preparedRate = rate;
    preparedBlockSize = maximumBlockSize;
    plugin->setRateAndBufferSizeDetails (rate, maximumBlockSize);
    plugin->prepareToPlay (rate, maximumBlockSize);
}

void OfflineHost::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    plugin->processBlock (buffer, midi);
    advancePlayHead (buffer.getNumSamples());
}

void OfflineHost::setPlayHead (double tempoBpm, double positionPpq, bool playing, int numerator, int denominator)
{
    playHead.info = {};
    playHead.info.setBpm (tempoBpm);
    playHead.info.setPpqPosition (positionPpq);
    playHead.info.setIsPlaying (playing);
    playHead.info.setTimeSignature (juce::AudioPlayHead::TimeSignature { numerator, denominator });
    playHeadSet = true;
    plugin->setPlayHead (&playHead);
}

void OfflineHost::removePlayHead()
{
    playHeadSet = false;
    plugin->setPlayHead (nullptr);
}

void OfflineHost::advancePlayHead (int numSamples)
{
    if (! playHeadSet || ! playHead.info.getIsPlaying() || preparedRate <= 0.0)
        return;

    const double tempo = playHead.info.getBpm().orFallback (120.0);
    const double ppq = playHead.info.getPpqPosition().orFallback (0.0);
    playHead.info.setPpqPosition (ppq + (double) numSamples * tempo / 60.0 / preparedRate);
}

juce::AudioBuffer<float> OfflineHost::render (const juce::AudioBuffer<float>& mainInput,
                                              const juce::AudioBuffer<float>* sidechain,
                                              const juce::MidiBuffer* midi)
{
    jassert (preparedBlockSize > 0);

    const int numIn = plugin->getMainBusNumInputChannels();
    const int numOut = plugin->getMainBusNumOutputChannels();
    const int numSide = plugin->getBusCount (true) > 1 ? plugin->getChannelCountOfBus (true, 1) : 0;
    const int total = juce::jmax (plugin->getTotalNumInputChannels(), plugin->getTotalNumOutputChannels());
    const int length = mainInput.getNumSamples();

    juce::AudioBuffer<float> output (numOut, length);
    juce::AudioBuffer<float> block (total, preparedBlockSize);
    juce::MidiBuffer blockMidi;

    for (int start = 0; start < length; start += preparedBlockSize)
    {
        const int n = juce::jmin (preparedBlockSize, length - start);
        block.setSize (total, n, false, false, true);
        block.clear();

        for (int ch = 0; ch < numIn; ++ch)
            block.copyFrom (ch, 0, mainInput, juce::jmin (ch, mainInput.getNumChannels() - 1), start, n);

        if (sidechain != nullptr)
            for (int ch = 0; ch < numSide; ++ch)
                block.copyFrom (numIn + ch, 0, *sidechain, juce::jmin (ch, sidechain->getNumChannels() - 1), start, n);

        blockMidi.clear();
        if (midi != nullptr)
            blockMidi.addEvents (*midi, start, n, -start);

        plugin->processBlock (block, blockMidi);
        advancePlayHead (block.getNumSamples());

        for (int ch = 0; ch < numOut; ++ch)
            output.copyFrom (ch, start, block, ch, 0, n);
    }

    return output;
}

bool OfflineHost::setParameter (const juce::String& parameterId, float normalisedValue)
{
    auto* parameter = plugin->getParameterState().getParameter (parameterId);
    if (parameter == nullptr)
        return false;
    parameter->setValueNotifyingHost (normalisedValue);
    return true;
}

bool OfflineHost::setPlainValue (const juce::String& parameterId, float plainValue)
{
    auto* parameter = plugin->getParameterState().getParameter (parameterId);
    return parameter != nullptr && setParameter (parameterId, parameter->convertTo0to1 (plainValue));
}

bool OfflineHost::setRoute (int n, int source, int destination, float amount, int mode)
{
    const auto number = juce::String (n);
    return setPlainValue ("modOn" + number, 1.0f) && setPlainValue ("modSrc" + number, (float) source)
        && setPlainValue ("modDst" + number, (float) destination) && setPlainValue ("modAmount" + number, amount)
        && setPlainValue ("modMode" + number, (float) mode);
}

const std::vector<std::pair<const char*, float>> filterSectionAtRest {
    { "cutoff", 20000.0f }, { "resonance", 0.0f }, { "track", 0.0f }, { "transform", 0.0f }, { "character", 0.0f },
    { "drive", 0.0f }, { "morph", 0.0f }, { "morphY", 0.0f }, { "morphZ", 0.0f }, { "morphIntensity", 0.0f },
};

void OfflineHost::setChainAtRest()
{
    resetToLayoutDefaults (*plugin);
    for (const auto& [id, plain] : filterSectionAtRest)
        if (auto* parameter = plugin->getParameterState().getParameter (id))
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
    setParameter ("oversampling", 0.0f);
    setParameter ("emergencyLimiter", 0.0f);
    setParameter ("loudnessMatch", 0.0f);
}

float OfflineHost::getParameter (const juce::String& parameterId) const
{
    auto* parameter = plugin->getParameterState().getParameter (parameterId);
    return parameter != nullptr ? parameter->getValue() : -1.0f;
}

juce::MemoryBlock OfflineHost::saveState()
{
    juce::MemoryBlock block;
    plugin->getStateInformation (block);
    return block;
}

void OfflineHost::restoreState (const juce::MemoryBlock& block)
{
    plugin->setStateInformation (block.getData(), (int) block.getSize());
}

void resetToLayoutDefaults (TAVOAudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (parameter->getDefaultValue());
}

juce::AudioBuffer<float> makeSine (int channels, int samples, double frequency, double sampleRate, float amplitude)
{
    juce::AudioBuffer<float> buffer (channels, samples);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (ch, i, amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / sampleRate));
    return buffer;
}

juce::AudioBuffer<float> makeNoise (int channels, int samples, float amplitude, juce::int64 seed)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (channels, samples);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (ch, i, amplitude * (2.0f * random.nextFloat() - 1.0f));
    return buffer;
}
} // namespace tavo::test
