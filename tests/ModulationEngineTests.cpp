// The modulation sources and the matrix as the processor plays them: measured on its output.

#include "FilterTestSignals.h"
#include "support/AllocationCounter.h"
#include "support/AudioTestSignals.h"
#include "support/ModulationIndices.h"
#include "support/OfflineHost.h"

#include "engine/matrix/ModulationDestinations.h"
#include "engine/modulation/ModulationSourceTable.h"
#include "support/ParameterAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

using tavo::test::OfflineHost;

namespace
{
using tavo::test::rate;

// Destination numbers.
using tavo::test::destinations::cutoffDestination;
constexpr int outputTrimDestination = 52;
constexpr int sidechainAttackDestination = 104;

using tavo::test::setPlain;

float hostPlainOf (OfflineHost& host, const juce::String& id)
{
    return host.processor().getParameterState().getRawParameterValue (id)->load();
}

std::unique_ptr<OfflineHost> makeHost()
{
    auto host = std::make_unique<OfflineHost>();
    host->setChainAtRest();
    return host;
}

std::vector<float> left (const juce::AudioBuffer<float>& b) { return { b.getReadPointer (0), b.getReadPointer (0) + b.getNumSamples() }; }

// Every slot plays "LP Smooth 4P" (catalogue entry 1).
void setAllSlotsLowPass (OfflineHost& host)
{
    for (const char* id : { "model000", "model100", "model010", "model110", "model001", "model101", "model011", "model111" })
        setPlain (host, id, 1.0f);
}
} // namespace

TEST (ModulationInTheEngine, AnAddRouteOfAQuarterMovesTheFilterToTheCutoffOfThreeQuarters)
{
    // The level of a sine at the cutoff of normalised 0.75, played through the low-pass section.
    const auto levelAtCutoff = [] (bool routed, float normalisedCutoff, double& probeHz)
    {
        auto host = makeHost();
        setAllSlotsLowPass (*host);
        auto* cutoff = host->processor().getParameterState().getParameter ("cutoff");
        host->setParameter ("cutoff", normalisedCutoff);
        if (routed)
        {
            setPlain (*host, "macro1", 1.0f);
            EXPECT_TRUE (host->setRoute (1, ModulationSource::macro1, cutoffDestination, 0.25f, 0));
        }
        host->prepare (rate, 512);
        probeHz = cutoff->convertFrom0to1 (0.75f);
        const auto out = left (host->render (tavo::test::makeSine (2, 48000, probeHz, rate, 0.25f)));
        return filtertest::toDb (filtertest::amplitudeAt (out, probeHz, rate, 24000, 48000) / 0.25);
    };

    double probeHz = 0.0;
    const double routed = levelAtCutoff (true, 0.5f, probeHz);
    const double direct = levelAtCutoff (false, 0.75f, probeHz);
    const double unrouted = levelAtCutoff (false, 0.5f, probeHz);
    EXPECT_NEAR (routed, direct, 0.05) << probeHz << " Hz";
    EXPECT_LT (unrouted, direct - 6.0);   // the base alone is well below: the route did the work
}

TEST (ModulationInTheEngine, ARouteOnMorphIntensityActsLikeTheKnob)
{
    // Slot A low-passes at 500 Hz, slot B high-passes there; a macro pushes Morph X to B, and the
    // morph intensity decides how much of that push the section follows.
    const auto highLevel = [] (float intensity, bool routeIntensity)
    {
        auto host = makeHost();
        setPlain (*host, "model000", (float) filtertest::modelIndex ("LP Smooth 4P"));
        setPlain (*host, "model100", (float) filtertest::modelIndex ("HP Clean 4P"));
        setPlain (*host, "cutoff", 500.0f);
        setPlain (*host, "morphTimeMs", 0.0f);
        setPlain (*host, "morphIntensity", intensity);
        setPlain (*host, "macro1", 1.0f);
        EXPECT_TRUE (host->setRoute (1, ModulationSource::macro1, 1, 1.0f, 0));   // Morph X
        if (routeIntensity)
            EXPECT_TRUE (host->setRoute (2, ModulationSource::macro1, 134, 0.5f, 0));   // Morph Intensity, to 1
        host->prepare (rate, 512);
        const auto out = left (host->render (tavo::test::makeSine (2, 48000, 4000.0, rate, 0.25f)));
        return filtertest::toDb (filtertest::amplitudeAt (out, 4000.0, rate, 24000, 48000) / 0.25);
    };

    const double routed = highLevel (0.0f, true);
    const double knob = highLevel (1.0f, false);
    const double none = highLevel (0.0f, false);
    EXPECT_NEAR (routed, knob, 0.05);
    EXPECT_LT (none, knob - 20.0) << "without intensity the section stays on the low-pass";
}

TEST (ModulationInTheEngine, ARouteOnANextBlockDestinationActsFromTheNextBlock)
{
    // The full-band detector listens to the silent sidechain; a route turns it to the main signal
    // ("Main Sum"), which the detector settings take at the next block's entry.
    const auto render = [] (bool routed)
    {
        auto host = makeHost();
        setPlain (*host, "sidechainCompEnable", 1.0f);
        setPlain (*host, "sidechainCompThresholdDb", -40.0f);
        setPlain (*host, "sidechainCompKneeDb", 0.0f);
        setPlain (*host, "sidechainCompMix", 1.0f);
        setPlain (*host, "sidechainCompSourceFull", 3.0f);   // "Sidechain Sum"
        if (routed)
        {
            setPlain (*host, "macro1", 1.0f);
            EXPECT_TRUE (host->setRoute (1, ModulationSource::macro1, 101, 0.6f, 1));   // Subtract: "Sidechain Full Source" to 0
        }
        host->prepare (rate, 512);
        const auto main = tavo::test::makeSine (2, 9600, 60.0, rate, 0.25f);
        juce::AudioBuffer<float> side (2, 9600);
        side.clear();
        return std::make_pair (main, host->render (main, &side));
    };

    const auto [input, routed] = render (true);
    const auto unrouted = render (false).second;
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ (routed.getSample (0, i), unrouted.getSample (0, i)) << "the first block still hears the sidechain, sample " << i;
    EXPECT_LT (routed.getRMSLevel (0, 4800, 4800), 0.5f * unrouted.getRMSLevel (0, 4800, 4800)) << "later blocks hear the main signal";
    EXPECT_NEAR (unrouted.getRMSLevel (0, 4800, 4800), input.getRMSLevel (0, 4800, 4800), 1.0e-4f);
}

TEST (ModulationInTheEngine, AQuarterNoteLfoAt120BpmPulsesTheOutputAtTwoHertz)
{
    auto host = makeHost();
    setPlain (*host, "lfoSync", 1.0f);
    setPlain (*host, "lfoSyncNote", 2.0f);   // "1/4"
    setPlain (*host, "lfoDepth", 1.0f);
    EXPECT_TRUE (host->setRoute (1, ModulationSource::lfo1, outputTrimDestination, 0.25f, 2));
    host->setPlayHead (120.0, 0.0, true);
    host->prepare (rate, 512);

    const int seconds = 4;
    const auto out = left (host->render (tavo::test::makeSine (2, seconds * 48000, 1000.0, rate, 0.25f)));

    // Level in 5 ms windows, then its rising crossings of the mean level.
    std::vector<double> level;
    for (size_t start = 0; start + 240 <= out.size(); start += 240)
    {
        double sum = 0.0;
        for (size_t i = start; i < start + 240; ++i)
            sum += (double) out[i] * out[i];
        level.push_back (std::sqrt (sum / 240.0));
    }
    double mean = 0.0;
    for (const double v : level)
        mean += v / (double) level.size();

    int crossings = 0;
    size_t first = 0, last = 0;
    for (size_t w = 1; w < level.size(); ++w)
        if (level[w - 1] < mean && level[w] >= mean)
        {
            first = crossings++ == 0 ? w : first;
            last = w;
        }
    ASSERT_GE (crossings, 6);
    const double hz = (crossings - 1) / ((double) (last - first) * 240.0 / rate);
    EXPECT_NEAR (hz, 2.0, 0.02);

    // A clear modulation, not a ripple.
    const auto [lowest, highest] = std::minmax_element (level.begin() + 10, level.end());
    EXPECT_GT (filtertest::toDb (*highest / *lowest), 6.0);
}

TEST (ModulationInTheEngine, MidiLearnThroughProcessBlockThenTheLearnedControllerDrivesTheMacro)
{
    auto host = makeHost();
    setPlain (*host, "midiLearnEnable", 1.0f);
    setPlain (*host, "midiLearnTarget", 2.0f);
    host->prepare (rate, 512);

    juce::AudioBuffer<float> buffer (host->processor().getTotalNumInputChannels(), 512);
    juce::MidiBuffer midi;
    buffer.clear();
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 74, 20), 100);
    host->processBlock (buffer, midi);
    host->processor().timerCallback();

    EXPECT_EQ (hostPlainOf (*host, "midiLearnMacro2CC"), 75.0f);
    EXPECT_EQ (hostPlainOf (*host, "midiLearnEnable"), 0.0f);
    EXPECT_EQ (hostPlainOf (*host, "midiLearnTarget"), 0.0f);

    midi.clear();
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 74, 127), 7);
    host->processBlock (buffer, midi);
    host->processor().timerCallback();
    EXPECT_NEAR (hostPlainOf (*host, "macro2"), 1.0f, 1.0e-4f);
}

TEST (ModulationInTheEngine, TheSnapshotIsValidAfterTheFirstBlockAndCarriesTheRoutesValues)
{
    auto host = makeHost();
    setPlain (*host, "macro3", 0.8f);
    EXPECT_TRUE (host->setRoute (1, ModulationSource::macro3, sidechainAttackDestination, 0.5f, 0));
    host->prepare (rate, 256);
    const auto& snapshot = host->processor().getModulationSnapshot();
    EXPECT_FALSE (snapshot.isValid());

    auto* attack = host->processor().getParameterState().getParameter ("sidechainCompAttackMs");
    const float base = attack->getValue();
    host->render (tavo::test::makeNoise (2, 256, 0.1f));
    ASSERT_TRUE (snapshot.isValid());
    EXPECT_NEAR (snapshot.destinationValue (sidechainAttackDestination), std::min (base + 0.4f, 1.0f), 1.0e-5f);
    EXPECT_NEAR (snapshot.sourceValue (ModulationSource::macro3), 0.8f, 1.0e-5f);

    // The next block's entry reads the attack through the snapshot.
    EXPECT_NEAR (readModulatedParameter (attack, host->processor().getParameterPointerTables(), snapshot,
                                         sidechainAttackDestination, hostPlainOf (*host, "sidechainCompAttackMs")),
                 attack->convertFrom0to1 (std::min (base + 0.4f, 1.0f)), 1.0e-3f);
}

TEST (ModulationInTheEngine, NoAllocationWithAllRoutesOnAtEveryFactor)
{
    for (const float oversampling : { 0.0f, 1.0f, 2.0f })
    {
        auto host = makeHost();
        setPlain (*host, "oversampling", oversampling);
        for (const char* id : { "lfoDepth", "lfo2Depth", "lfo3Depth" })
            setPlain (*host, id, 1.0f);
        // LFO and envelope sources on 48 distinct parameter destinations: the per-sample paths of
        // drive type, morph, LFO delays, envelope times, overdrive and final clip, and 42 onward.
        std::vector<int> destinations { 93, 134, 135, 136, 137, 138, 139, 142, 143, 146, 147, 150, 151, 152, 153, 154, 155, 156 };
        for (int d = 42; destinations.size() < 48; ++d)
            destinations.push_back (d);
        for (int n = 1; n <= 48; ++n)
            EXPECT_TRUE (host->setRoute (n, n % 2 == 0 ? ModulationSource::lfo1 + n % 3 : ModulationSource::env1 + n % 3,
                                         destinations[(size_t) n - 1], 0.3f, 2));
        host->setPlayHead (128.0, 0.0, true);
        host->prepare (rate, 512);

        const int channels = host->processor().getTotalNumInputChannels();
        const auto input = tavo::test::makeNoise (channels, 512, 0.5f, 3);
        juce::AudioBuffer<float> buffer (channels, 512);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 10);
        midi.addEvent (juce::MidiMessage::noteOff (1, 60), 400);
        const juce::uint8 sysex[] { 0x7e, 0x7f, 0x06, 0x01, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70 };
        midi.addEvent (juce::MidiMessage::createSysExMessage (sysex, (int) sizeof (sysex)), 200);   // ignored
        buffer.makeCopyOf (input, true);
        host->processBlock (buffer, midi);

        ScopedAllocationCounter counter;
        for (int block = 0; block < 20; ++block)
        {
            buffer.makeCopyOf (input, true);
            host->processBlock (buffer, midi);
        }
        EXPECT_EQ (counter.allocations(), 0u) << oversampling;
        EXPECT_TRUE (filtertest::allFinite (left (buffer))) << oversampling;
    }
}

TEST (ModulationInTheEngine, AGateRouteFollowsANoteFromItsSampleOnAtFourTimesOversampling)
{
    auto host = makeHost();
    setPlain (*host, "oversampling", 2.0f);   // "4x"
    EXPECT_TRUE (host->setRoute (1, ModulationSource::midiGate, outputTrimDestination, 0.25f, 0));
    host->prepare (rate, 512);

    const int channels = host->processor().getTotalNumInputChannels();
    juce::AudioBuffer<float> buffer (channels, 512);
    juce::MidiBuffer none, note;
    note.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 90), 256);
    const auto rms = [&buffer] (int start, int end)
    {
        return (double) buffer.getRMSLevel (0, start, end - start);
    };

    for (int block = 0; block < 4; ++block)   // settle the oversampler
    {
        buffer.makeCopyOf (tavo::test::makeSine (channels, 512, 1000.0, rate, 0.1f), true);
        host->processBlock (buffer, none);
    }
    buffer.makeCopyOf (tavo::test::makeSine (channels, 512, 1000.0, rate, 0.1f), true);
    host->processBlock (buffer, note);

    // Before the note the trim is its base; a few samples of filter latency later it is raised.
    auto* trim = host->processor().getParameterState().getParameter ("outputTrim");
    const double expectedDb = trim->convertFrom0to1 (trim->getValue() + 0.25f) - trim->convertFrom0to1 (trim->getValue());
    EXPECT_NEAR (filtertest::toDb (rms (320, 512) / rms (0, 240)), expectedDb, 0.3);
}

// Routes on switches and choices: the stage follows the value the route's final normalised value
// snaps to, as if the control were set there, and a route that leaves the snapped value where it
// was changes nothing.
namespace switch_routes
{
using Settings = std::vector<std::pair<const char*, float>>;

enum class Reach { sameSample, nextBlock };

struct Case
{
    const char* name;
    int destination;
    const char* id;
    float base, reached;   // plain values: the control's own, and the one the route must land on
    int mode;              // 0 Add, 1 Subtract, 2 Bipolar
    float amount;          // of a route from a macro held at 1
    Settings context;
    Reach reach = Reach::sameSample;
};

Settings with (Settings s, const Settings& more)
{
    s.insert (s.end(), more.begin(), more.end());
    return s;
}

// The stage on and compressing on the sidechain's noise; the split hears each band from its own
// channel, so its bands move apart.
const Settings dynamicsOn { { "sidechainCompEnable", 1.0f }, { "sidechainCompThresholdDb", -36.0f }, { "sidechainCompRatio", 8.0f },
                            { "sidechainCompRangeDb", 24.0f }, { "sidechainCompKneeDb", 0.0f } };
const Settings splitBands { { "sidechainCompSourceLow", 4.0f }, { "sidechainCompSourceHigh", 5.0f },
                            { "sidechainCompLowAmount", 2.0f }, { "sidechainCompHighAmount", 0.5f } };

// One second of noise on the main input and the sidechain, with a timer tick after each quarter
// (as a host's message thread gives it), so the focus the auto duck follows has been measured.
juce::AudioBuffer<float> render (const Case& c, float value, bool routed)
{
    auto host = makeHost();
    for (const auto& [id, v] : c.context)
        setPlain (*host, id, v);
    setPlain (*host, c.id, value);
    if (routed)
    {
        setPlain (*host, "macro1", 1.0f);
        EXPECT_TRUE (host->setRoute (1, ModulationSource::macro1, c.destination, c.amount, c.mode));
    }
    host->prepare (rate, 512);

    constexpr int quarter = 12000;
    const auto main = tavo::test::makeNoise (2, 4 * quarter, 0.4f, 5);
    const auto side = tavo::test::makeNoise (2, 4 * quarter, 0.6f, 9);
    juce::AudioBuffer<float> out (2, 4 * quarter), mainPart (2, quarter), sidePart (2, quarter);
    for (int q = 0; q < 4; ++q)
    {
        for (int ch = 0; ch < 2; ++ch)
        {
            mainPart.copyFrom (ch, 0, main, ch, q * quarter, quarter);
            sidePart.copyFrom (ch, 0, side, ch, q * quarter, quarter);
        }
        const auto part = host->render (mainPart, &sidePart);
        for (int ch = 0; ch < 2; ++ch)
            out.copyFrom (ch, q * quarter, part, ch, 0, quarter);
        host->processor().timerCallback();
    }
    return out;
}

// RMS of the difference of two renders from sample `from` on, both channels.
double rmsDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int from = 0)
{
    double sum = 0.0;
    int count = 0;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = from; i < a.getNumSamples(); ++i, ++count)
        {
            const double d = (double) a.getSample (ch, i) - (double) b.getSample (ch, i);
            sum += d * d;
        }
    return count > 0 ? std::sqrt (sum / count) : 0.0;
}

// The first sample (either channel) where two renders differ in their bits, or -1.
int firstDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int i = 0; i < a.getNumSamples(); ++i)
        for (int ch = 0; ch < 2; ++ch)
            if (std::memcmp (a.getReadPointer (ch) + i, b.getReadPointer (ch) + i, sizeof (float)) != 0)
                return i;
    return -1;
}
} // namespace switch_routes

TEST (ModulationInTheEngine, ARouteOnASwitchOrChoiceActsAsTheControlSetWhereItSnaps)
{
    using namespace switch_routes;
    const auto split = with (with (dynamicsOn, splitBands), { { "sidechainCompMode", 1.0f } });
    const auto midBand = with (dynamicsOn, { { "sonicSidechainTargetMode", 1.0f } });
    const auto autoDuck = with (dynamicsOn, { { "sidechainCompAutoDuckDepthDb", 18.0f } });
    const auto next = Reach::nextBlock;
    const Case cases[] {
        { "compressor on, Add", 98, "sidechainCompEnable", 0, 1, 0, 1.0f, dynamicsOn },
        { "compressor on, Bipolar 0.6", 98, "sidechainCompEnable", 0, 1, 2, 0.6f, dynamicsOn },
        { "compressor off, Subtract", 98, "sidechainCompEnable", 1, 0, 1, 1.0f, dynamicsOn },
        { "compressor off, Bipolar -1", 98, "sidechainCompEnable", 1, 0, 2, -1.0f, dynamicsOn },
        { "compressor stays on under Subtract 0.4", 98, "sidechainCompEnable", 1, 1, 1, 0.4f, dynamicsOn },
        { "Split, Add 0.6", 99, "sidechainCompMode", 0, 1, 0, 0.6f, with (dynamicsOn, splitBands) },
        { "Full, Subtract", 99, "sidechainCompMode", 1, 0, 1, 1.0f, with (dynamicsOn, splitBands) },
        { "stays Full under Add 0.4", 99, "sidechainCompMode", 0, 0, 0, 0.4f, with (dynamicsOn, splitBands) },
        { "target band 1 off, Subtract", 108, "sidechainPumpTargetBand1Enable", 1, 0, 1, 1.0f, midBand },
        { "target band 2 on, Add", 109, "sidechainPumpTargetBand2Enable", 0, 1, 0, 1.0f, midBand },
        { "target band 3 on, Bipolar", 110, "sidechainPumpTargetBand3Enable", 0, 1, 2, 1.0f, midBand },
        { "slope 48 dB/oct, Add", 111, "sidechainCompSlope", 0, 3, 0, 1.0f, split },
        { "auto duck on, Add", 112, "sidechainCompAutoDuckEnable", 0, 1, 0, 1.0f, autoDuck },
        { "Mid Band, Add 0.3", 116, "sonicSidechainTargetMode", 0, 1, 0, 0.3f, dynamicsOn },
        { "Overall Focus, Bipolar", 116, "sonicSidechainTargetMode", 0, 2, 2, 1.0f, dynamicsOn },
        { "Bottom End, Subtract", 116, "sonicSidechainTargetMode", 2, 0, 1, 1.0f, dynamicsOn },
        { "stays Bottom End under Add 0.2", 116, "sonicSidechainTargetMode", 0, 0, 0, 0.2f, dynamicsOn },
        { "drive type Transformer Core", 93, "driveType", 0, 8, 0, 1.0f, { { "drive", 12.0f } } },
        { "bass enhancement on", 94, "bassBoostEnable", 0, 1, 0, 1.0f, { { "bassBoostAmountDb", 9.0f } } },
        { "stereo processing on", 95, "stereoWidthEnabled", 0, 1, 0, 1.0f, { { "stereoWidthLow", 0.2f }, { "stereoWidthHigh", 1.8f } } },
        { "low end tamer on", 97, "lowEndTamerEnable", 0, 1, 2, 1.0f, {} },
        { "overdrive type Transformer", 152, "postDriveType", 0, 8, 0, 1.0f, { { "postDriveDb", 12.0f } } },
        { "clip type Hybrid Clip", 155, "clipType", 0, 4, 0, 1.0f, { { "clipEnable", 1.0f }, { "clipDriveDb", 12.0f } } },
        { "clip off, Subtract", 156, "clipEnable", 1, 0, 1, 1.0f, { { "clipDriveDb", 12.0f } } },
        // The detectors take these at the next block's entry (the response also acts on the stage
        // at once): the routed render settles onto the set one.
        { "response Glue", 100, "sidechainCompResponseMode", 0, 4, 0, 1.0f, dynamicsOn, next },
        { "full source Main Sum, Subtract 0.6", 101, "sidechainCompSourceFull", 3, 0, 1, 0.6f, dynamicsOn, next },
        { "low source Main Sum", 102, "sidechainCompSourceLow", 3, 0, 1, 0.6f, split, next },
        { "high source Sidechain Right", 103, "sidechainCompSourceHigh", 3, 5, 0, 1.0f, split, next },
    };

    constexpr int secondHalf = 24000;
    for (const auto& c : cases)
    {
        const auto routed = render (c, c.base, true);
        const auto set = render (c, c.reached, false);
        const auto unrouted = render (c, c.base, false);
        if (c.reach == Reach::sameSample)
            EXPECT_EQ (firstDifference (routed, set), -1) << c.name;
        else
            EXPECT_LT (rmsDifference (routed, set, secondHalf), 1.0e-3 * rmsDifference (set, unrouted, secondHalf)) << c.name;

        // Where the route moves the control it must be heard: the control at its own value sounds
        // apart from the control set where the route lands.
        if (! juce::exactlyEqual (c.base, c.reached))
            EXPECT_GT (rmsDifference (set, unrouted, secondHalf), 1.0e-4) << c.name;
    }
}
