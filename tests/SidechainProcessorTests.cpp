#include "engine/dynamics/SidechainTargetAnalysis.h"
#include "engine/modulation/ModulationSourceTable.h"
#include "support/AllocationCounter.h"
#include "support/AudioTestSignals.h"
#include "support/FloatBitsHash.h"
#include "support/OfflineHost.h"
#include "support/ParameterAccess.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>

using tavo::test::OfflineHost;

namespace
{
using tavo::test::rate;
constexpr int blockSize = 256;

void setSidechainPlain (OfflineHost& host, const char* identifier, float plain)
{
    auto* parameter = host.processor().getParameterState().getParameter (identifier);
    ASSERT_NE (parameter, nullptr) << identifier;
    ASSERT_TRUE (host.setParameter (identifier, parameter->convertTo0to1 (plain)));
}

std::unique_ptr<OfflineHost> preparedHost()
{
    auto host = std::make_unique<OfflineHost>();
    host->prepare (rate, blockSize);
    host->setChainAtRest();
    return host;
}

juce::AudioBuffer<float> constant (int samples, float value)
{
    juce::AudioBuffer<float> b (2, samples);
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (b.getWritePointer (ch), value, samples);
    return b;
}

// Level of the output's last half against the input's, in dB (left channel).
double levelChangeDb (const juce::AudioBuffer<float>& in, const juce::AudioBuffer<float>& out)
{
    const int half = in.getNumSamples() / 2;
    return juce::Decibels::gainToDecibels ((double) out.getRMSLevel (0, half, half))
         - juce::Decibels::gainToDecibels ((double) in.getRMSLevel (0, half, half));
}
} // namespace

TEST (SidechainProcessor, DcSidechainQuarterCompressesTheMainSignalInFullMode)
{
    auto host = preparedHost();
    setSidechainPlain (*host, "sidechainCompEnable", 1.0f);
    setSidechainPlain (*host, "sidechainCompThresholdDb", -24.0f);
    setSidechainPlain (*host, "sidechainCompRatio", 4.0f);
    setSidechainPlain (*host, "sidechainCompKneeDb", 0.0f);
    setSidechainPlain (*host, "sidechainCompMix", 1.0f);

    const auto main = tavo::test::makeSine (2, (int) rate, 1000.0, rate, 0.25f);
    const auto side = constant ((int) rate, 0.25f);
    const auto out = host->render (main, &side);
    EXPECT_NEAR (levelChangeDb (main, out), -8.969, 0.05);
}

TEST (SidechainProcessor, MixZeroAndASilentSidechainLeaveTheSignalAlone)
{
    for (const bool silentSidechain : { false, true })
    {
        auto host = preparedHost();
        setSidechainPlain (*host, "sidechainCompEnable", 1.0f);
        setSidechainPlain (*host, "sidechainCompKneeDb", 0.0f);
        setSidechainPlain (*host, "sidechainCompMix", silentSidechain ? 1.0f : 0.0f);

        const auto main = tavo::test::makeSine (2, (int) rate / 2, 440.0, rate, 0.25f);
        const auto side = constant ((int) rate / 2, silentSidechain ? 0.0f : 0.5f);
        const auto out = host->render (main, &side);
        EXPECT_NEAR (levelChangeDb (main, out), 0.0, 1.0e-4) << (silentSidechain ? "silent sidechain" : "mix 0");
    }
}

TEST (SidechainProcessor, ProcessBlockAllocatesNothingInAnySidechainMode)
{
    const struct Case { float targetMode, mode, autoDuck, lowEnd, bass; } cases[] {
        { 0, 0, 0, 1, 1 }, { 0, 0, 1, 0, 0 }, { 0, 1, 1, 1, 0 }, { 1, 0, 0, 0, 1 }, { 2, 0, 0, 1, 1 },
    };
    for (const auto& c : cases)
    {
        auto host = preparedHost();
        setSidechainPlain (*host, "sidechainCompEnable", 1.0f);
        setSidechainPlain (*host, "sonicSidechainTargetMode", c.targetMode);
        setSidechainPlain (*host, "sidechainCompMode", c.mode);
        setSidechainPlain (*host, "sidechainCompAutoDuckEnable", c.autoDuck);
        setSidechainPlain (*host, "lowEndTamerEnable", c.lowEnd);
        setSidechainPlain (*host, "bassBoostEnable", c.bass);

        auto& processor = host->processor();
        juce::AudioBuffer<float> buffer (processor.getTotalNumInputChannels() > processor.getTotalNumOutputChannels()
                                             ? processor.getTotalNumInputChannels() : processor.getTotalNumOutputChannels(),
                                         blockSize);
        juce::MidiBuffer midi;
        for (int block = 0; block < 4; ++block)
        {
            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (ch, i, 0.3f * std::sin (0.01f * (float) (i + ch * 7)));
            ScopedAllocationCounter counter;
            host->processBlock (buffer, midi);
            EXPECT_EQ (counter.allocations(), 0u) << "target mode " << c.targetMode << ", mode " << c.mode;
        }
    }
}

TEST (SidechainProcessor, TimerTickAnalysesTheQueuedSidechainAfterTheDrain)
{
    auto host = preparedHost();
    setSidechainPlain (*host, "sidechainCompEnable", 1.0f);
    setSidechainPlain (*host, "sidechainCompAutoDuckMaxPeaks", 1.0f);

    // A sine on the transform bin display bin 70 reads, so one frame measures it at full scale.
    constexpr int displayBin = 70;
    const int j = SidechainTargetAnalysis::transformBinOf (displayBin, rate);
    juce::AudioBuffer<float> side (2, 4096);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < side.getNumSamples(); ++i)
            side.setSample (ch, i, (float) std::sin (2.0 * juce::MathConstants<double>::pi * j * i / 1024.0));
    const auto main = constant (side.getNumSamples(), 0.0f);

    auto& processor = host->processor();
    const auto& analysis = processor.getSidechainTargetAnalysis();
    host->render (main, &side);
    int k = displayBin;
    while (k > 0 && SidechainTargetAnalysis::transformBinOf (k - 1, rate) == j)
        --k;
    EXPECT_FLOAT_EQ (analysis.sidechainSpectrum()[(size_t) k], 0.0f) << "the audio thread only queues";

    processor.timerCallback();
    EXPECT_NEAR (analysis.sidechainSpectrum()[(size_t) k], 1.0f, 0.01f);
    EXPECT_NEAR (analysis.focusHz(), SidechainTargetAnalysis::binFrequency (k), 1.0e-3f * SidechainTargetAnalysis::binFrequency (k));
}

TEST (SidechainProcessor, MainSignalDetectorsHearTheInputAfterTheTrim)
{
    // Untrimmed the low sine would cross the threshold (about 5 dB of reduction); 12 dB down it
    // stays below, so the output is just the trimmed input.
    auto host = preparedHost();
    setSidechainPlain (*host, "inputTrim", -12.0f);
    setSidechainPlain (*host, "sidechainCompEnable", 1.0f);
    setSidechainPlain (*host, "sidechainCompSourceFull", 0.0f);   // "Main Sum"
    setSidechainPlain (*host, "sidechainCompThresholdDb", -20.0f);
    setSidechainPlain (*host, "sidechainCompRatio", 4.0f);
    setSidechainPlain (*host, "sidechainCompKneeDb", 0.0f);
    setSidechainPlain (*host, "sidechainCompMix", 1.0f);

    const auto main = tavo::test::makeSine (2, (int) rate, 60.0, rate, 0.25f);
    const auto out = host->render (main);
    EXPECT_NEAR (levelChangeDb (main, out), -12.0, 0.05);
}

// The sidechain dynamics stage under routes on its controls, in each of its layouts. The render
// hands the stage only the controls its layout reads; each case's output must stay bit for bit what
// handing over every control gave.
namespace sidechain_layouts
{
using tavo::test::setPlain;

// Matrix destination numbers of the sidechain dynamics controls.
namespace destination
{
constexpr int threshold = 71, mix = 75, lowBandMax = 76, highBandMin = 77, crossover = 78, overlap = 79,
              lowAmount = 80, highAmount = 81, autoDuckDepth = 82, autoDuckQ = 83, band1Low = 84, band1High = 85,
              band2Low = 86, band3High = 89, band3Location = 92, response = 100, slope = 111;
}

// The stage on and compressing, its detectors on the main input, three LFOs at distinct rates and
// full depth.
void dynamicsMoving (OfflineHost& host)
{
    setPlain (host, "sidechainCompEnable", 1.0f);
    setPlain (host, "sidechainCompSourceFull", 0.0f);   // "Main Sum"
    setPlain (host, "sidechainCompSourceLow", 1.0f);    // "Main Left"
    setPlain (host, "sidechainCompSourceHigh", 2.0f);   // "Main Right"
    setPlain (host, "sidechainCompThresholdDb", -36.0f);
    setPlain (host, "sidechainCompRangeDb", 24.0f);
    for (const char* id : { "lfoDepth", "lfo2Depth", "lfo3Depth" })
        setPlain (host, id, 1.0f);
    setPlain (host, "lfoRate", 7.0f);
    setPlain (host, "lfo2Rate", 2.5f);
    setPlain (host, "lfo3Rate", 11.0f);
}

// Bipolar LFO routes on the destinations, from route `first` on, the sources taking turns.
void routesOn (OfflineHost& host, std::initializer_list<int> destinations, float amount = 0.5f, int first = 1)
{
    int n = first;
    for (const int d : destinations)
    {
        EXPECT_TRUE (host.setRoute (n, ModulationSource::lfo1 + n % 3, d, amount, 2));
        ++n;
    }
}

// Every control of the compressor and the split.
void compressorAndSplitMoving (OfflineHost& host)
{
    namespace D = destination;
    routesOn (host, { D::threshold, 72, 73, 74, D::mix, D::lowBandMax, D::highBandMin, D::crossover, D::overlap,
                      D::lowAmount, D::highAmount, D::autoDuckDepth, D::autoDuckQ, D::slope });
}

std::uint64_t hashOf (const juce::AudioBuffer<float>& b)
{
    auto h = tavo::test::fnvOffsetBasis;
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int i = 0; i < b.getNumSamples(); ++i)
            h = tavo::test::mixFloatBits (h, b.getSample (ch, i));
    return h;
}

struct LayoutCase
{
    const char* name;
    std::function<void (OfflineHost&)> setUp;
    float oversampling;
    std::uint64_t expected;
};
} // namespace sidechain_layouts

TEST (SidechainLayoutModulation, EachLayoutUnderRoutesKeepsItsOutput)
{
    using namespace sidechain_layouts;
    using tavo::test::setPlain;
    namespace D = destination;
    const LayoutCase cases[] {
        { "full band, auto duck on", [] (OfflineHost& h) {
              setPlain (h, "sidechainCompAutoDuckEnable", 1.0f);
              compressorAndSplitMoving (h);
          }, 0.0f, 0x5a1b0013be7a0451ULL },
        { "split, auto duck on", [] (OfflineHost& h) {
              setPlain (h, "sidechainCompMode", 1.0f);
              setPlain (h, "sidechainCompAutoDuckEnable", 1.0f);
              compressorAndSplitMoving (h);
          }, 0.0f, 0xfc7e685231fe11aeULL },
        { "split at 2x, auto duck off", [] (OfflineHost& h) {
              setPlain (h, "sidechainCompMode", 1.0f);
              compressorAndSplitMoving (h);
          }, 1.0f, 0x2012ccc1e9059392ULL },
        // A low edge moved under a high edge that no route moves pushes that edge up with it.
        { "target bands 1 and 3, band 1's low edge moved alone", [] (OfflineHost& h) {
              setPlain (h, "sonicSidechainTargetMode", 1.0f);
              setPlain (h, "sidechainPumpTargetBand3Enable", 1.0f);
              setPlain (h, "sidechainPumpTargetBand1HighHz", 200.0f);
              routesOn (h, { D::threshold, D::mix, D::band1Low, D::band2Low, 87, 88, D::band3High, 90, 91, D::band3Location });
          }, 0.0f, 0xcd55190cd6572f28ULL },
        { "target bands all off: the band limits", [] (OfflineHost& h) {
              setPlain (h, "sonicSidechainTargetMode", 1.0f);
              setPlain (h, "sidechainPumpTargetBand1Enable", 0.0f);
              routesOn (h, { D::threshold, D::mix, D::lowBandMax, D::highBandMin, D::band1Low, D::band1High });
          }, 0.0f, 0x609cb8a4f022227ULL },
        { "overall focus", [] (OfflineHost& h) {
              setPlain (h, "sonicSidechainTargetMode", 2.0f);
              routesOn (h, { D::autoDuckDepth, D::autoDuckQ, D::mix, D::threshold });
          }, 0.0f, 0x966ded5ec0c166b9ULL },
        { "target bands, every control routed", [] (OfflineHost& h) {
              setPlain (h, "sonicSidechainTargetMode", 1.0f);
              setPlain (h, "sidechainPumpTargetBand2Enable", 1.0f);
              compressorAndSplitMoving (h);
              routesOn (h, { D::band1Low, D::band1High, D::band2Low, 87, 88, D::band3High, 90, 91, D::band3Location,
                             D::response },
                        0.5f, 15);
          }, 0.0f, 0xf2cab94fa790b3cdULL },
    };

    const auto input = tavo::test::makeNoise (2, (int) (1.5 * tavo::test::rate), 0.4f, 5);
    const auto sidechain = tavo::test::makeNoise (2, (int) (1.5 * tavo::test::rate), 0.6f, 9);
    for (const auto& c : cases)
    {
        OfflineHost host;
        tavo::test::resetToLayoutDefaults (host.processor());
        setPlain (host, "oversampling", c.oversampling);
        dynamicsMoving (host);
        c.setUp (host);
        host.prepare (tavo::test::rate, 512);
        const auto hash = hashOf (host.render (input, &sidechain));
        EXPECT_EQ (hash, c.expected) << c.name << std::hex << " 0x" << hash;
    }
}

// A target band whose low edge alone is routed pushes its high edge up whenever the low edge
// climbs past it, and the pushed edge holds for the rest of the block, whether the band is read
// or not. Here the band is switched on and off inside each block while its low edge sweeps across
// the high edge: the band switched back on must find its high edge where the push left it. One
// case per band, so each band's own edge is checked.
TEST (SidechainLayoutModulation, LoneLowEdgeHoldsItsPushWhileTheBandIsOff)
{
    using namespace sidechain_layouts;
    using tavo::test::setPlain;
    constexpr int bandLowFirst = 84, bandEnableFirst = 108;

    const struct Case
    {
        int band;
        std::uint64_t expected;
    } cases[] { { 0, 0xe91de1f94f0acee9ULL }, { 1, 0xf9ee0d3e41b1653bULL }, { 2, 0xf40bd1ba6d27e1b2ULL } };

    const auto input = tavo::test::makeNoise (2, (int) tavo::test::rate, 0.4f, 5);
    const auto sidechain = tavo::test::makeNoise (2, (int) tavo::test::rate, 0.6f, 9);
    for (const auto& c : cases)
    {
        OfflineHost host;
        tavo::test::resetToLayoutDefaults (host.processor());
        dynamicsMoving (host);
        setPlain (host, "sonicSidechainTargetMode", 1.0f);
        for (int b = 0; b < 3; ++b)
            setPlain (host, juce::String ("sidechainPumpTargetBand") + juce::String (b + 1) + "Enable", 0.0f);
        const auto band = juce::String ("sidechainPumpTargetBand") + juce::String (c.band + 1);
        setPlain (host, band + "LowHz", 300.0f);
        setPlain (host, band + "HighHz", 400.0f);
        // The low edge swept by LFO 2 at 40 Hz, so it crosses the high edge several times while
        // the band is off; the band's switch by LFO 1 at 20 Hz, on in its positive half.
        setPlain (host, "lfo2Rate", 40.0f);
        routesOn (host, { bandLowFirst + 2 * c.band }, 0.5f, 1);
        setPlain (host, "lfoRate", 20.0f);
        setPlain (host, "lfoDelayTriggerMode", 2.0f);
        EXPECT_TRUE (host.setRoute (20, ModulationSource::lfo1, bandEnableFirst + c.band, 1.0f, 0));
        host.prepare (tavo::test::rate, 512);
        const auto hash = hashOf (host.render (input, &sidechain));
        EXPECT_EQ (hash, c.expected) << "band " << c.band + 1 << std::hex << " 0x" << hash;
    }
}

// A route that sweeps a switch across its midpoint turns the stage on and off, or changes its
// layout, inside a block. Each sample must take the switch as it stands then: the render in
// blocks of 512 must give the bits of the same render in blocks of one sample, where a switch
// taken once a block is as good as one taken each sample. (The filter section rests, with no
// limiter or loudness match: the rest of the chain then plays the same bits in any block size.)
TEST (StageSwitchModulation, SwitchesSweptWithinABlockActOnTheirOwnSample)
{
    using namespace sidechain_layouts;
    using tavo::test::setPlain;
    namespace D = destination;
    constexpr int stereoProcessing = 95, stereoAutoNarrow = 96, stereoWidthLow = 62, stereoWidthMax = 65,
                  stereoImageWidth = 59, sidechainEnable = 98, sidechainMode = 99, targetBand2Enable = 109,
                  targetMode = 116, lowEndEnable = 97, bassEnable = 94;

    // The sweep: LFO 1 at 20 Hz and full depth, added at full amount, so its positive half
    // carries the switch from off all the way across its range. Restarted only by MIDI, of which
    // there is none, it runs free.
    const auto sweep = [] (OfflineHost& h, int destination)
    {
        setPlain (h, "lfoRate", 20.0f);
        setPlain (h, "lfoDelayTriggerMode", 2.0f);
        EXPECT_TRUE (h.setRoute (20, ModulationSource::lfo1, destination, 1.0f, 0));
    };
    // The stereo stage: narrow low band, wide image, both moved by slower LFOs.
    const auto stereoShaped = [] (OfflineHost& h)
    {
        setPlain (h, "stereoWidthLow", 0.2f);
        setPlain (h, "stereoImageWidth", 1.7f);
        setPlain (h, "stereoWidthMax", 0.4f);
        routesOn (h, { stereoWidthLow, stereoImageWidth, stereoWidthMax }, 0.3f, 1);
    };

    const struct Case
    {
        const char* name;
        std::function<void (OfflineHost&)> setUp;
        float oversampling;
    } cases[] {
        { "stereo processing swept", [&] (OfflineHost& h) {
              stereoShaped (h);
              sweep (h, stereoProcessing);
          }, 0.0f },
        { "stereo auto narrowing swept", [&] (OfflineHost& h) {
              setPlain (h, "stereoWidthEnabled", 1.0f);
              stereoShaped (h);
              sweep (h, stereoAutoNarrow);
          }, 0.0f },
        { "stereo processing swept at 2x", [&] (OfflineHost& h) {
              stereoShaped (h);
              sweep (h, stereoProcessing);
          }, 1.0f },
        { "sidechain dynamics switched on and off", [&] (OfflineHost& h) {
              setPlain (h, "sidechainCompEnable", 0.0f);
              compressorAndSplitMoving (h);
              sweep (h, sidechainEnable);
          }, 0.0f },
        { "full band and split in turn", [&] (OfflineHost& h) {
              compressorAndSplitMoving (h);
              sweep (h, sidechainMode);
          }, 0.0f },
        { "full band and split in turn at 4x", [&] (OfflineHost& h) {
              compressorAndSplitMoving (h);
              sweep (h, sidechainMode);
          }, 2.0f },
        { "every target mode in turn", [&] (OfflineHost& h) {
              setPlain (h, "sidechainPumpTargetBand2Enable", 1.0f);
              compressorAndSplitMoving (h);
              routesOn (h, { D::band1Low, D::band1High, D::band2Low, D::band3Location }, 0.5f, 15);
              sweep (h, targetMode);
          }, 0.0f },
        { "a target band switched under the band limits", [&] (OfflineHost& h) {
              setPlain (h, "sonicSidechainTargetMode", 1.0f);
              setPlain (h, "sidechainPumpTargetBand1Enable", 0.0f);
              routesOn (h, { D::threshold, D::lowBandMax, D::highBandMin, 86, 87 });
              sweep (h, targetBand2Enable);
          }, 0.0f },
        // Off, the low end and the bass read only their switch: the moved controls come back with it.
        { "low end switched, its controls moving", [&] (OfflineHost& h) {
              setPlain (h, "lowEndTamerAmountDb", 18.0f);
              setPlain (h, "lowEndTamerWidth", 1.0f);
              routesOn (h, { 66, 67, 68, 69, 70 }, 0.4f, 1);
              sweep (h, lowEndEnable);
          }, 1.0f },
        { "bass switched, its controls moving", [&] (OfflineHost& h) {
              setPlain (h, "bassBoostAmountDb", 12.0f);
              routesOn (h, { 57, 58 }, 0.4f, 1);
              sweep (h, bassEnable);
          }, 0.0f },
    };

    const int length = (int) (0.25 * tavo::test::rate);
    const auto input = tavo::test::makeNoise (2, length, 0.4f, 5);
    const auto sidechain = tavo::test::makeNoise (2, length, 0.6f, 9);
    for (const auto& c : cases)
    {
        // In blocks of 512 and of one sample, then in blocks of 512 without the sweep.
        struct Render { int blockLength; bool swept; };
        std::array<std::uint64_t, 3> hashes {};
        const Render renders[] { { 512, true }, { 1, true }, { 512, false } };
        for (size_t r = 0; r < hashes.size(); ++r)
        {
            OfflineHost host;
            host.setChainAtRest();
            setPlain (host, "oversampling", c.oversampling);
            dynamicsMoving (host);
            c.setUp (host);
            if (! renders[r].swept)
                setPlain (host, "modOn20", 0.0f);
            host.prepare (tavo::test::rate, renders[r].blockLength);
            hashes[r] = hashOf (host.render (input, &sidechain));
        }
        EXPECT_EQ (hashes[0], hashes[1]) << c.name;
        // The sweep does flip the switch.
        EXPECT_NE (hashes[0], hashes[2]) << c.name;
    }
}
