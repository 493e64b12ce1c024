/*
 * Joins the engine, the parameter state and the host. Construction fills the caches and the state,
 * the audio callback passes each block to the engine, and a timer on the message thread carries
 * back what the audio thread queued. Parameter and latency changes cross through
 * parameterChangeRing, which handleAsyncUpdate empties; the sidechain analysis follows in the same
 * tick. The editor is built inside a try block, so an exception there gives a plain error window
 * instead of reaching the host.
 */
#include "core/TAVOAudioProcessor.h"

#include "core/PresetFolders.h"
#include "presets/FactoryBankCache.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include <exception>

namespace
{
// Shown in place of the editor when the editor cannot be built, with the reason.
class TAVOFallbackEditor final : public juce::AudioProcessorEditor
{
public:
    TAVOFallbackEditor (juce::AudioProcessor& owner, juce::String messageToShow)
        : juce::AudioProcessorEditor (owner), message (std::move (messageToShow))
    {
        // The same texts for screen readers.
        setTitle (titleText);
        setDescription ("Error: " + message);
        setSize (760, 180);
    }

    ~TAVOFallbackEditor() override = default;

    void paint (juce::Graphics& g) override
    {
        const int w = getWidth();
        const int h = getHeight();

        g.fillAll (juce::Colour (0xff101218));

        g.setColour (juce::Colour (0xfff5c542));
        g.setFont (juce::FontOptions (18.0f));
        g.drawFittedText (titleText, 0, 0, w, juce::jmin (h, 42), juce::Justification::centred, 1, 0.0f);

        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 224));
        g.setFont (juce::FontOptions (14.0f));
        // At the initial 760 by 180 the message box is 724 by 84, from y 48 to 132; the lower
        // limit of 0 keeps a smaller window from giving negative sizes.
        const int textWidth = juce::jmax (0, w - 36);
        const int textHeight = juce::jmax (0, h - 96);
        g.drawFittedText ("Error: " + message, 18, 48, textWidth, textHeight,
                          juce::Justification::topLeft, 4, 0.0f);

        // This line sits on the bottom edge of the message box, y 106 to 132 at the initial size,
        // and shrinks with a box lower than 26.
        const int logHeight = juce::jmin (textHeight, 26);
        g.drawFittedText ("Log: ", 18, 48 + textHeight - logHeight, textWidth, logHeight,
                          juce::Justification::bottomLeft, 1, 0.0f);
    }

private:
    static constexpr const char* titleText = "TAVO custom UI failed to open";

    juce::String message;
};

bool isMonoOrStereoLayout (const juce::AudioChannelSet& set)
{
    // The size checks also admit one- and two-channel sets other than the named ones, such as two
    // discrete channels.
    return set == juce::AudioChannelSet::mono()
        || set == juce::AudioChannelSet::stereo()
        || set.size() == 1
        || set.size() == 2;
}
} // namespace

juce::AudioProcessorEditor* createEditorOrFallback (juce::AudioProcessor& processor,
                                                    const std::function<juce::AudioProcessorEditor*()>& makeEditor)
{
    try
    {
        return makeEditor();
    }
    catch (const std::exception& e)
    {
        // The reason is copied into a string here because the text behind e.what() may go with the
        // exception.
        return new TAVOFallbackEditor (processor, juce::String::fromUTF8 (e.what()));
    }
    catch (...)
    {
        return new TAVOFallbackEditor (processor, "unknown exception");
    }
}

//==============================================================================
TAVOAudioProcessor::BusesProperties TAVOAudioProcessor::makeBusesProperties()
{
    // The order fixes the indices used below: input bus 0 is the main input, input bus 1 the
    // sidechain.
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withInput ("Sidechain", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

TAVOAudioProcessor::TAVOAudioProcessor (juce::String name)
    : juce::AudioProcessor (makeBusesProperties()),
      pluginName (std::move (name)),
      parameters (*this, nullptr, juce::Identifier ("PARAMS"), createParameterLayout())
{
    buildRealtimeParameterCache();
    cacheSyncSpecialParameterPointers();
    cacheModulationParameterPointers();

    CustomCurve flatCurve;
    flatCurve.fill (FilterModelState::flatCurveValue);
    // Going through the setter fills the filter models' tables and the state text as well as the
    // member, so all three agree from the start.
    setCustomFilterCurve (flatCurve, 0);
    setCustomFilterCurve (flatCurve, 1);

    factoryBank = loadFactoryPresetBank (parameters);
    ensurePresetFolders();
    // A null bank is allowed here and counts as an empty one.
    exportFactoryPresetFiles (factoryBank.get());
    applyInitialFactoryPreset();
    // Reads the curve and shape text from the tree as the steps above left it, then posts the
    // request that the audio side takes at a block start.
    applyNonParameterState();

    // Started last, so no tick can meet members or state that the steps above have yet to set up.
    startTimer (processorTimerIntervalMs);
}

TAVOAudioProcessor::~TAVOAudioProcessor()
{
    // Nothing may reach the message-thread callbacks once members start to go.
    stopTimer();
    cancelPendingUpdate();
}

const juce::String TAVOAudioProcessor::getName() const { return pluginName; }

BusChannelCounts TAVOAudioProcessor::currentBusChannelCounts() const noexcept
{
    BusChannelCounts counts;
    counts.mainInputs = getMainBusNumInputChannels();
    counts.mainOutputs = getMainBusNumOutputChannels();
    // A missing second input bus and a disabled one both count as 0 sidechain channels.
    const auto* sidechain = getBusCount (true) > 1 ? getBus (true, 1) : nullptr;
    counts.sidechainInputs = sidechain != nullptr && sidechain->isEnabled() ? sidechain->getNumberOfChannels() : 0;
    return counts;
}

void TAVOAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    const int latency = engine.prepare (sampleRate, maximumExpectedSamplesPerBlock, currentBusChannelCounts());

    // Prepare reports its latency itself; a change still queued from before is void.
    parameterChangeRing.clearPendingLatency();
    // Only the latency word was cleared; parameter changes still in the ring are delivered later.
    // A latency left there could replace this value at the next tick.
    setLatencySamples (latency);
}

void TAVOAudioProcessor::releaseResources() {}

void TAVOAudioProcessor::updateSidechainTargetAnalysis()
{
    // The destinations' modulated values of one consistent block, when the render published one;
    // read only when the analysis completes a frame.
    ModulationSnapshot::Values values;
    // Declared outside the lambda because the returned view holds a bare pointer into this array,
    // which must stay valid until the analysis call returns.
    std::array<float, numModulationDestinationRows> destinationValues {};
    auto readSnapshot = [this, &values, &destinationValues]
    {
        if (! engine.modulationSnapshot().read (values))
            return SidechainSection::SnapshotView {};
        for (int d = 0; d < numModulationDestinationRows; ++d)
        {
            // The snapshot is indexed by modulation slot, the view by destination row; a row
            // without a slot reads 0.
            const int slot = modulationSlotOfDestination (d);
            destinationValues[(size_t) d] = slot >= 0 ? values.current[(size_t) slot] : 0.0f;
        }
        return SidechainSection::SnapshotView { true, destinationValues.data(), numModulationDestinationRows };
    };

    const auto& meters = engine.meters();
    engine.sidechainSection().updateAnalysisReadingSnapshot (getSampleRate(), realtimeParameterCache, parameterPointers,
                                                             readSnapshot, meters.sidechainReductionDb,
                                                             meters.lowBandReductionDb, meters.highBandReductionDb);
}

const SidechainTargetAnalysis& TAVOAudioProcessor::getSidechainTargetAnalysis() noexcept
{
    // The caller gets a reference to the engine's own analysis, not a copy, so later updates show
    // through it.
    auto& analysis = engine.sidechainSection().analysis;
    analysis.settleDisplays();
    return analysis;
}

bool TAVOAudioProcessor::sidechainDisplaysPending() noexcept
{
    return engine.sidechainSection().analysis.displaysPending();
}

void TAVOAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // Denormals are flushed to zero until this call returns; decaying signals could otherwise make
    // the arithmetic far slower.
    juce::ScopedNoDenormals noDenormals;
    engine.processBlock (buffer, midi, currentBusChannelCounts());
}

void TAVOAudioProcessor::setParameterFromAudioThread (juce::RangedAudioParameter* parameter,
                                                      std::atomic<float>* fallbackRawValue,
                                                      float plainValue) noexcept
{
    parameterChangeRing.pushPlain (parameter, fallbackRawValue, plainValue);
    // Same condition under which pushPlain writes the raw value directly. That write passes no
    // parameter listener, so the parameter state is told here.
    if (parameter == nullptr && fallbackRawValue != nullptr)
        parameters.noteUnannouncedChange();
}

void TAVOAudioProcessor::queueLatencyChange (int blockLatencySamples) noexcept
{
    parameterChangeRing.queueLatency (blockLatencySamples);
}

// Runs on each timer tick, and also if an async update is triggered. Each run empties the ring, so
// a second one repeats nothing.
void TAVOAudioProcessor::handleAsyncUpdate()
{
    parameterChangeRing.deliverToHost();

    const auto latency = parameterChangeRing.takePendingLatency();
    // -1 means nothing was queued. With 256 reported, a queued 512 followed by 256 before this
    // runs leaves 256, and the host is not told.
    if (latency >= 0 && latency != getLatencySamples())
        setLatencySamples (latency);
}

void TAVOAudioProcessor::timerCallback()
{
    // Through the virtual slot, so an override of the drain is honoured.
    handleAsyncUpdate();

    // After the drain, so the analysis reads the parameters the host has just been told about.
    updateSidechainTargetAnalysis();
}

// With a tail of 0 a host may stop processing as soon as the input ends.
double TAVOAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool TAVOAudioProcessor::acceptsMidi() const { return true; }
bool TAVOAudioProcessor::producesMidi() const { return false; }
bool TAVOAudioProcessor::isMidiEffect() const { return false; }

// The caller takes ownership of whichever editor comes back, the real one or the fallback.
juce::AudioProcessorEditor* TAVOAudioProcessor::createEditor()
{
    return createEditorOrFallback (*this, [this] { return new TAVOAudioProcessorEditor (*this); });
}

bool TAVOAudioProcessor::hasEditor() const { return true; }


bool TAVOAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto mainIn = layouts.inputBuses.isEmpty() ? juce::AudioChannelSet::disabled()
                                                     : layouts.inputBuses.getReference (0);
    const auto mainOut = layouts.outputBuses.isEmpty() ? juce::AudioChannelSet::disabled()
                                                       : layouts.outputBuses.getReference (0);

    // An absent bus was given the disabled set above, whose size is 0, so it is refused here like
    // a disabled one.
    if (mainIn.size() == 0 || mainOut.size() == 0)
        return false;

    // Input and output are tested separately: mono in with stereo out passes, six channels on
    // either side fails.
    if (! isMonoOrStereoLayout (mainIn) || ! isMonoOrStereoLayout (mainOut))
        return false;

    if (layouts.inputBuses.size() > 1)
    {
        const auto& sidechain = layouts.inputBuses.getReference (1);
        // A sidechain of size 0 is a disabled bus and is accepted; input buses after the second
        // are not looked at.
        if (sidechain.size() > 0 && ! isMonoOrStereoLayout (sidechain))
            return false;
    }

    return true;
}
