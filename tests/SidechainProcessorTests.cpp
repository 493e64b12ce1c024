#include "engine/dynamics/SidechainTargetAnalysis.h"
#include "support/AllocationCounter.h"
#include "support/AudioTestSignals.h"
#include "support/OfflineHost.h"

#include <gtest/gtest.h>

#include <cmath>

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
