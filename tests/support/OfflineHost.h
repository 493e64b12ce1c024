#pragma once

#include "core/TAVOAudioProcessor.h"

#include <memory>
#include <utility>
#include <vector>

namespace tavo::test
{
// Counts what the processor tells its host: gesture begins and ends, value changes.
class HostNotificationRecorder final : public juce::AudioProcessorListener
{
public:
    struct Event
    {
        enum class Kind { gestureBegin, valueChanged, gestureEnd };
        Kind kind;
        int parameterIndex;
        float value;
    };

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        events.push_back ({ Event::Kind::valueChanged, index, value });
    }

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        events.push_back ({ Event::Kind::gestureBegin, index, 0.0f });
    }

    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        events.push_back ({ Event::Kind::gestureEnd, index, 0.0f });
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (details.latencyChanged)
            ++latencyChanges;
    }

    int count (Event::Kind kind) const
    {
        return (int) std::count_if (events.begin(), events.end(), [kind] (const Event& e) { return e.kind == kind; });
    }

    void clear() { events.clear(); latencyChanges = 0; }

    std::vector<Event> events;
    int latencyChanges = 0;
};

// Drives a processor offline the way a host does: layout negotiation, prepare, rendering with
// optional MIDI and sidechain, parameter writes by identifier, state save and restore.
class OfflineHost
{
public:
    struct Layout
    {
        juce::AudioChannelSet input = juce::AudioChannelSet::stereo();
        juce::AudioChannelSet sidechain = juce::AudioChannelSet::stereo();
        juce::AudioChannelSet output = juce::AudioChannelSet::stereo();
    };

    explicit OfflineHost (std::unique_ptr<TAVOAudioProcessor> processorToHost = std::make_unique<TAVOAudioProcessor>());
    ~OfflineHost();

    TAVOAudioProcessor& processor() noexcept { return *plugin; }
    HostNotificationRecorder& notifications() noexcept { return recorder; }

    // Returns false when the processor rejects the layout.
    bool setLayout (const Layout&);
    void prepare (double sampleRate, int maximumBlockSize);

    // Renders main input (and sidechain, when given) in blocks of at most the prepared size;
    // returns the main output. Channel counts follow the negotiated layout.
    juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& mainInput,
                                     const juce::AudioBuffer<float>* sidechain = nullptr,
                                     const juce::MidiBuffer* midi = nullptr);

    // One host block, in place: the buffer holds the processor's total channel count.
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);

    // Writes a parameter as a host's automation does; false when the identifier is unknown.
    bool setParameter (const juce::String& parameterId, float normalisedValue);
    // The same with a plain value.
    bool setPlainValue (const juce::String& parameterId, float plainValue);
    // Turns matrix route n (1 to 48) on with a source, destination, amount and mode; false when a
    // route parameter is missing.
    bool setRoute (int n, int source, int destination, float amount, int mode);

    // Puts every stage that shapes or delays the signal at rest (filter section at rest, no
    // oversampling, no limiter look-ahead, no loudness match), so the output is the input sample
    // for sample.
    void setChainAtRest();
    float getParameter (const juce::String& parameterId) const;

    // A host play head for the processor: tempo in BPM, position in quarter notes, playing.
    // While playing, the position moves on by each rendered block. Without a call the processor
    // has no play head at all.
    void setPlayHead (double tempoBpm, double positionPpq, bool playing, int timeSignatureNumerator = 4,
                      int timeSignatureDenominator = 4);
    void removePlayHead();

    juce::MemoryBlock saveState();
    void restoreState (const juce::MemoryBlock&);

    double sampleRate() const noexcept { return preparedRate; }
    int blockSize() const noexcept { return preparedBlockSize; }

private:
    struct SettablePlayHead final : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override { return info; }
        PositionInfo info;
    };

    void advancePlayHead (int numSamples);

    std::unique_ptr<TAVOAudioProcessor> plugin;
    SettablePlayHead playHead;
    bool playHeadSet = false;
    HostNotificationRecorder recorder;
    double preparedRate = 0.0;
    int preparedBlockSize = 0;
};

// The filter section at rest, as identifier and plain value: cutoff at 20 kHz and every other
// filter, drive and morph control (the morph intensity included) at 0. The layout's defaults
// filter at 1 kHz; at rest the section hands back its input exactly.
extern const std::vector<std::pair<const char*, float>> filterSectionAtRest;

// Puts every parameter back to its layout default (a new processor starts on the first factory
// preset instead).
void resetToLayoutDefaults (TAVOAudioProcessor&);

// Signals for tests.
juce::AudioBuffer<float> makeSine (int channels, int samples, double frequency, double sampleRate, float amplitude = 0.5f);
juce::AudioBuffer<float> makeNoise (int channels, int samples, float amplitude = 0.5f, juce::int64 seed = 1);
} // namespace tavo::test
