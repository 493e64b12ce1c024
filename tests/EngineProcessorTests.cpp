/*
 * Runs the complete processor inside an offline host and checks what a host would see: samples,
 * reported latency, meters and parameter values. Most tests build the host through one helper that
 * sets the parameters before preparing, then render a known signal and compare the result with a
 * formula, a delayed copy of the input or a second host. Parameters set before preparing apply
 * from the first sample, while later changes may fade or glide. Rendering does not report a new
 * latency by itself; that happens at the next timerCallback, so the order of the two calls
 * matters.
 */
#include "support/OfflineHost.h"
#include "support/ParameterAccess.h"

#include "engine/frame/EngineParameters.h"
#include "parameters/RealtimeParameterCache.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

using tavo::test::OfflineHost;

namespace
{
using Set = juce::AudioChannelSet;
using Settings = std::vector<std::pair<const char*, float>>;   // identifier, plain value

// Takes the value in the parameter's own unit and converts it to the host's range of 0 to 1. A
// failed ASSERT returns from this helper only; the calling test goes on with the parameter unset.
void setEnginePlain (OfflineHost& host, const char* id, float plainValue)
{
    auto* parameter = host.processor().getParameterState().getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    ASSERT_TRUE (host.setParameter (id, parameter->convertTo0to1 (plainValue))) << id;
}

// The chain at rest: every stage neutral (the filter section at rest), no oversampling, no
// loudness match (a gain stage of its own), limiter as given.
Settings neutral (bool limiter = true)
{
    // The filter settings are copied and the chain's own entries put behind them, so on a shared
    // identifier the entries added here decide.
    Settings s = tavo::test::filterSectionAtRest;
    s.insert (s.end(), { { "oversampling", 0.0f }, { "loudnessMatch", 0.0f }, { "emergencyLimiter", limiter ? 1.0f : 0.0f } });
    return s;
}

// Later entries win, because makeEngineHost applies the list from front to back. A loudnessMatch
// of 1 added to neutral first sets the match to 0 and then to 1.
Settings with (Settings base, const Settings& more)
{
    base.insert (base.end(), more.begin(), more.end());
    return base;
}

// Every parameter at its default (whatever program the processor opened with), then the settings.
std::unique_ptr<OfflineHost> makeEngineHost (double rate, int blockSize, const Settings& settings,
                                       OfflineHost::Layout layout = {})
{
    auto host = std::make_unique<OfflineHost>();
    EXPECT_TRUE (host->setLayout (layout));
    // The defaults go in first so that the settings build on a known state. prepare comes last so
    // that the engine starts at these values instead of gliding or fading to them.
    for (auto* parameter : host->processor().getParameters())
        parameter->setValueNotifyingHost (parameter->getDefaultValue());
    for (const auto& [id, value] : settings)
        setEnginePlain (*host, id, value);
    host->prepare (rate, blockSize);
    return host;
}

// A NaN sample is passed over: std::max keeps its first argument when the comparison with NaN is
// false. Tests that must rule out NaN therefore call allSamplesFinite as well.
float largestMagnitude (const juce::AudioBuffer<float>& b, int from = 0)
{
    float largest = 0.0f;
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int i = from; i < b.getNumSamples(); ++i)
            largest = std::max (largest, std::abs (b.getSample (ch, i)));
    return largest;
}

bool allSamplesFinite (const juce::AudioBuffer<float>& b)
{
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int i = 0; i < b.getNumSamples(); ++i)
            if (! std::isfinite (b.getSample (ch, i)))
                return false;
    return true;
}

// Covers from up to, but not including, to. The range must not be empty, as the sum is divided by
// its length.
double rms (const juce::AudioBuffer<float>& b, int channel, int from, int to)
{
    double sum = 0.0;
    for (int i = from; i < to; ++i)
        sum += (double) b.getSample (channel, i) * b.getSample (channel, i);
    return std::sqrt (sum / (to - from));
}

juce::AudioBuffer<float> makeConstant (int channels, int samples, float value)
{
    juce::AudioBuffer<float> b (channels, samples);
    for (int ch = 0; ch < channels; ++ch)
        juce::FloatVectorOperations::fill (b.getWritePointer (ch), value, samples);
    return b;
}

float expectedOversamplerLatency (int stages)
{
    // Each stage doubles the rate, so 1 stands for 2x and 2 for 4x. The last argument leaves
    // JUCE's whole-sample latency off, so the result can be fractional and callers round it up.
    juce::dsp::Oversampling<float> reference (2, (size_t) stages, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, false, false);
    return reference.getLatencyInSamples();
}
} // namespace

//==============================================================================
TEST (EngineLatency, NeutralChainWithTheLimiterIsTheInputDelayedByOneMillisecond)
{
    const struct Case { double rate; int delay; } cases[] { { 48000.0, 48 }, { 44100.0, 44 } };
    for (const auto& c : cases)
    {
        auto host = makeEngineHost (c.rate, 512, neutral (true));
        // prepare has already reported the latency, so the starting value needs no timer call.
        EXPECT_EQ (host->processor().getLatencySamples(), c.delay) << c.rate;

        const auto input = tavo::test::makeNoise (2, 8192, 0.5f, 21);
        const auto output = host->render (input);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < input.getNumSamples(); ++i)
            {
                const float expected = i >= c.delay ? input.getSample (ch, i - c.delay) : 0.0f;
                ASSERT_NEAR (output.getSample (ch, i), expected, 1.0e-6f) << c.rate << " channel " << ch << " sample " << i;
            }

        // Nothing changed: the timer has nothing new to tell the host.
        host->notifications().clear();
        host->processor().timerCallback();
        EXPECT_EQ (host->notifications().latencyChanges, 0) << c.rate;
    }
}

TEST (EngineLatency, LimiterOffMeansNoDelayAndLatencyZeroAfterOneTimerTick)
{
    auto host = makeEngineHost (48000.0, 512, neutral (true));
    ASSERT_EQ (host->processor().getLatencySamples(), 48);

    setEnginePlain (*host, "emergencyLimiter", 0.0f);
    const auto input = tavo::test::makeNoise (2, 4096, 0.5f, 4);
    host->render (input);   // the ring still holds limiter-era samples; render once to flush
    // With the limiter off, output i must be exactly input i, even though the host is still told
    // 48 samples until the timer runs.
    const auto output = host->render (input);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < input.getNumSamples(); ++i)
            ASSERT_EQ (output.getSample (ch, i), input.getSample (ch, i)) << ch << " / " << i;

    EXPECT_EQ (host->processor().getLatencySamples(), 48) << "the audio thread never tells the host itself";
    host->notifications().clear();
    host->processor().timerCallback();
    EXPECT_EQ (host->processor().getLatencySamples(), 0);
    EXPECT_EQ (host->notifications().latencyChanges, 1);
}

TEST (EngineLatency, OversamplingAddsItsOwnLatencyRoundedUp)
{
    const struct Case { float choice; bool limiter; int stages; } cases[] {
        { 1.0f, false, 1 }, { 2.0f, false, 2 }, { 1.0f, true, 1 }, { 2.0f, true, 2 },
    };
    for (const auto& c : cases)
    {
        auto host = makeEngineHost (48000.0, 256, { { "oversampling", c.choice }, { "emergencyLimiter", c.limiter ? 1.0f : 0.0f } });
        // The oversampler's delay is rounded up by itself; the look-ahead is a whole number
        // already and is added after that.
        const int expected = (int) std::ceil (expectedOversamplerLatency (c.stages)) + (c.limiter ? 48 : 0);
        EXPECT_EQ (host->processor().getLatencySamples(), expected) << c.choice << (c.limiter ? " with limiter" : "");
    }
}

TEST (EngineLatency, UltraLowLatencyRunsWithoutOversampling)
{
    for (const bool limiter : { false, true })
    {
        // The low latency setting must win over the 4x that is also asked for. What remains is the
        // limiter's 48 samples, or nothing.
        auto host = makeEngineHost (48000.0, 256, { { "oversampling", 2.0f }, { "ultraLowLatency", 1.0f },
                                              { "emergencyLimiter", limiter ? 1.0f : 0.0f } });
        EXPECT_EQ (host->processor().getLatencySamples(), limiter ? 48 : 0);
    }
}

TEST (EngineLatency, FourTimesAt96KilohertzRunsAtTwiceAndReadsBackTwoX)
{
    auto host = makeEngineHost (96000.0, 512, { { "oversampling", 2.0f } });
    // One doubling stage instead of the two asked for, plus 96 samples for the limiter, which is
    // on by default and looks 1 ms ahead.
    const int twice = (int) std::ceil (expectedOversamplerLatency (1)) + 96;
    EXPECT_EQ (host->processor().getLatencySamples(), twice);

    auto* parameter = host->processor().getParameterState().getParameter ("oversampling");
    EXPECT_EQ (parameter->getCurrentValueAsText(), "4x");

    // Every block asks again until the host has taken the value; once it has, nothing more is asked.
    using Kind = tavo::test::HostNotificationRecorder::Event::Kind;
    host->render (tavo::test::makeSine (2, 2048, 1000.0, 96000.0));
    // Cleared after rendering, so the events counted next come from the timer call. That call
    // moves the parameter from 4x to 2x inside a gesture; the latency stays, because the engine
    // was running at twice the rate from the start.
    host->notifications().clear();
    host->processor().timerCallback();
    EXPECT_EQ (parameter->getCurrentValueAsText(), "2x");
    EXPECT_GE (host->notifications().count (Kind::gestureBegin), 1);
    EXPECT_EQ (host->processor().getLatencySamples(), twice);

    host->render (tavo::test::makeSine (2, 2048, 1000.0, 96000.0));
    host->notifications().clear();
    host->processor().timerCallback();
    EXPECT_EQ (host->notifications().count (Kind::valueChanged), 0);
}

//==============================================================================
TEST (EngineFactorSwitch, SwitchDipsTheOutputWithACosineAndASineOverWholeBlocks)
{
    // DC through the chain at rest: at 1× the output is the input exactly, so the gain of the
    // fade shows directly. 4 ms at 48 kHz is 192 samples: one 512-sample block, or three of 64.
    const struct Case { int blockSize; int fadeLength; } cases[] { { 512, 512 }, { 64, 192 } };
    for (const auto& c : cases)
    {
        // 1× to 2×: the fade-out still runs at 1×.
        {
            auto host = makeEngineHost (48000.0, c.blockSize, neutral (false));
            host->render (makeConstant (2, 4 * c.blockSize, 0.5f));
            setEnginePlain (*host, "oversampling", 1.0f);
            // Leaves room for the fade-out, the fade-in and eight more blocks in which the new
            // filters settle on the constant level.
            const auto out = host->render (makeConstant (2, 2 * c.fadeLength + 8 * c.blockSize, 0.5f));
            for (int i = 0; i < c.fadeLength; ++i)
            {
                // t runs from 1 / length to 1, so the last sample of the fade-out is at 0. With a
                // length of 192, sample 95 has t = 0.5 and a level of 0.5 × 0.707, about 0.354.
                const double t = (i + 1.0) / c.fadeLength;
                ASSERT_NEAR (out.getSample (0, i), 0.5 * std::cos (t * juce::MathConstants<double>::halfPi), 1.0e-6)
                    << c.blockSize << " fade-out " << i;
            }
            // Back at full level once the oversamplers have settled.
            EXPECT_NEAR (out.getSample (0, out.getNumSamples() - 1), 0.5f, 1.0e-3f) << c.blockSize;
        }
        // 2× to 1×: the fade-in runs at 1×.
        {
            auto host = makeEngineHost (48000.0, c.blockSize, with (neutral (false), { { "oversampling", 1.0f } }));
            // One second of the constant lets the 2x filters settle before the switch.
            host->render (makeConstant (2, 48000, 0.5f));
            setEnginePlain (*host, "oversampling", 0.0f);
            const auto out = host->render (makeConstant (2, 2 * c.fadeLength + c.blockSize, 0.5f));
            for (int i = 0; i < c.fadeLength; ++i)
            {
                const double t = (i + 1.0) / c.fadeLength;
                // The fade-in follows the fade-out without a gap, so it starts at index
                // fadeLength. Its last sample has t = 1 and is back at the full 0.5.
                ASSERT_NEAR (out.getSample (1, c.fadeLength + i), 0.5 * std::sin (t * juce::MathConstants<double>::halfPi), 1.0e-6)
                    << c.blockSize << " fade-in " << i;
            }
            EXPECT_EQ (out.getSample (0, out.getNumSamples() - 1), 0.5f);
        }
    }
}

TEST (EngineFactorSwitch, SwitchReportsTheNewLatencyAtTheNextTick)
{
    auto host = makeEngineHost (48000.0, 512, neutral (false));
    EXPECT_EQ (host->processor().getLatencySamples(), 0);
    setEnginePlain (*host, "oversampling", 2.0f);
    // Four blocks carry the switch through: with blocks of 512 the fade-out fills the first, still
    // at the old factor, and the fade-in the second.
    host->render (makeConstant (2, 2048, 0.1f));
    host->processor().timerCallback();
    EXPECT_EQ (host->processor().getLatencySamples(), (int) std::ceil (expectedOversamplerLatency (2)));
}

//==============================================================================
TEST (EngineSafetyCeiling, NoOutputSamplePassesMinusOneDecibelAtAnyFactor)
{
    // Full-scale square waves, clicks and loud noise bursts, driven up to 24 dB over full scale.
    const int n = 48000;
    juce::AudioBuffer<float> input (2, n);
    juce::Random random (17);
    // Left is a fast square wave, with 4000 samples of noise in its place out of every 12000;
    // right is a square wave about thirteen times slower. Every 3001 samples a click sets the two
    // channels to opposite full scale, whatever else is playing.
    for (int i = 0; i < n; ++i)
    {
        const float square = ((i / 37) % 2 == 0) ? 1.0f : -1.0f;
        const float slowSquare = ((i / 480) % 2 == 0) ? 1.0f : -1.0f;
        const bool click = i % 3001 == 0;
        const bool burst = (i / 4000) % 3 == 1;
        input.setSample (0, i, click ? 1.0f : (burst ? 2.0f * random.nextFloat() - 1.0f : square));
        input.setSample (1, i, click ? -1.0f : slowSquare);
    }

    const struct Case { float oversampling; float inputTrimDb; } cases[] {
        { 0.0f, 0.0f }, { 1.0f, 0.0f }, { 2.0f, 0.0f }, { 1.0f, 12.0f }, { 2.0f, 12.0f }, { 1.0f, 24.0f }, { 2.0f, 24.0f },
    };
    for (const auto& c : cases)
    {
        // An input trim of 24 dB multiplies the full-scale signal by about 15.8, far above the
        // ceiling of 0.891.
        auto host = makeEngineHost (48000.0, 512, { { "oversampling", c.oversampling }, { "emergencyLimiter", 1.0f },
                                              { "safeCeilingDb", -1.0f }, { "inputTrim", c.inputTrimDb } });
        const auto output = host->render (input);
        // The bound is -1 dB, about 0.89125, rounded up. The lower bound after it makes sure the
        // signal is held at the ceiling and not simply turned down.
        EXPECT_LE (largestMagnitude (output), 0.8913f) << "oversampling " << c.oversampling << " trim " << c.inputTrimDb;
        EXPECT_GT (largestMagnitude (output), 0.85f) << "oversampling " << c.oversampling << " trim " << c.inputTrimDb;
        EXPECT_TRUE (allSamplesFinite (output));
    }
}

//==============================================================================
TEST (EngineStages, PanLawAtInputAndOutput)
{
    // Panning lowers the far side in a straight line and leaves the near side alone: at -50 the
    // right channel falls from 0.5 to 0.25 while the left keeps 0.5, and at -100 the right is
    // silent.
    const struct Case { const char* id; float percent; float left, right; } cases[] {
        { "inputPan", -100.0f, 0.5f, 0.0f }, { "inputPan", 100.0f, 0.0f, 0.5f }, { "inputPan", -50.0f, 0.5f, 0.25f },
        { "outputPan", -100.0f, 0.5f, 0.0f }, { "outputPan", 100.0f, 0.0f, 0.5f }, { "outputPan", 50.0f, 0.25f, 0.5f },
    };
    for (const auto& c : cases)
    {
        auto host = makeEngineHost (48000.0, 256, with (neutral (false), { { c.id, c.percent } }));
        const auto out = host->render (makeConstant (2, 1024, 0.5f));
        EXPECT_NEAR (out.getSample (0, 1000), c.left, 1.0e-6f) << c.id << " " << c.percent;
        EXPECT_NEAR (out.getSample (1, 1000), c.right, 1.0e-6f) << c.id << " " << c.percent;
    }
}

// Left is mid plus side and right is mid minus side, so the input pair is 0.4 and 0.2. A width of
// 1.5 doubles the side to 0.2 and gives 0.5 and 0.1. An asymmetry of 100 puts twice the side on
// the left and none on the right: 0.5 and 0.3. Rotation silences one channel and leaves the other
// at its input level.
TEST (EngineStages, StereoImagingWidthAsymmetryAndRotation)
{
    // A steady pair with mid 0.3 and side 0.1.
    const struct Case { const char* what; Settings settings; float left, right; } cases[] {
        { "width 1 leaves the image", { { "stereoImageWidth", 1.0f } }, 0.4f, 0.2f },
        { "width 0 collapses the side", { { "stereoImageWidth", 0.0f } }, 0.3f, 0.3f },
        { "width 1.5 doubles the side", { { "stereoImageWidth", 1.5f } }, 0.5f, 0.1f },
        { "width 2 triples the side", { { "stereoImageWidth", 2.0f } }, 0.6f, 0.0f },
        { "asymmetry +100 moves the side left", { { "stereoImageAsymmetry", 100.0f } }, 0.5f, 0.3f },
        { "asymmetry -100 moves the side right", { { "stereoImageAsymmetry", -100.0f } }, 0.3f, 0.1f },
        { "rotation -100 silences the right", { { "stereoImageRotation", -100.0f } }, 0.4f, 0.0f },
        { "rotation +100 silences the left", { { "stereoImageRotation", 100.0f } }, 0.0f, 0.2f },
    };
    for (const auto& c : cases)
    {
        auto host = makeEngineHost (48000.0, 512, with (with (neutral (false), { { "stereoWidthEnabled", 1.0f } }), c.settings));
        juce::AudioBuffer<float> input (2, 48000);
        juce::FloatVectorOperations::fill (input.getWritePointer (0), 0.4f, 48000);
        juce::FloatVectorOperations::fill (input.getWritePointer (1), 0.2f, 48000);
        const auto out = host->render (input);
        // The last sample of a full second is read, long after the start, so only the steady image
        // counts.
        EXPECT_NEAR (out.getSample (0, 47999), c.left, 1.0e-5f) << c.what;
        EXPECT_NEAR (out.getSample (1, 47999), c.right, 1.0e-5f) << c.what;
    }
}

TEST (EngineStages, LoudnessMatchBringsTheOutputBackToTheInputLevel)
{
    // A trim of -20 dB is a factor of 0.1. The loudness match can raise that by 10 and gets back
    // to 1, while auto level stops at 8 and ends at 0.8. With both off the trim remains, about
    // 0.501 for -6 dB.
    const struct Case { const char* what; Settings settings; double expectedRatio; } cases[] {
        { "loudness match undoes -6 dB", { { "loudnessMatch", 1.0f }, { "outputTrim", -6.0f } }, 1.0 },
        { "loudness match undoes -20 dB", { { "loudnessMatch", 1.0f }, { "outputTrim", -20.0f } }, 1.0 },
        { "auto level stops at 8", { { "loudnessMatch", 0.0f }, { "autoComp", 1.0f }, { "outputTrim", -20.0f } }, 0.8 },
        { "both off", { { "loudnessMatch", 0.0f }, { "autoComp", 0.0f }, { "outputTrim", -6.0f } }, std::pow (10.0, -6.0 / 20.0) },
    };
    for (const auto& c : cases)
    {
        auto host = makeEngineHost (48000.0, 512, with (neutral (false), c.settings));
        const auto input = tavo::test::makeSine (2, 6 * 48000, 440.0, 48000.0, 0.25f);
        const auto out = host->render (input);
        // The first five seconds are left out, which is more than three times the match's
        // smoothing time of 1.5 s.
        const int lastSecond = 5 * 48000;
        const double ratio = rms (out, 0, lastSecond, 6 * 48000) / rms (input, 0, lastSecond, 6 * 48000);
        EXPECT_NEAR (ratio, c.expectedRatio, 0.01 * c.expectedRatio) << c.what;
        // The levels are measured even when both kinds of matching are off; only the gain then
        // stays at unity.
        EXPECT_TRUE (host->processor().getEngineMeters().matchMeasured) << c.what;
    }
}

TEST (EngineStages, LoudnessMatchHoldsItsGainThroughSilence)
{
    auto host = makeEngineHost (48000.0, 512, with (neutral (false), { { "loudnessMatch", 1.0f }, { "outputTrim", -12.0f } }));
    const int second = 48000;
    auto input = tavo::test::makeSine (2, 8 * second, 440.0, 48000.0, 0.25f);
    for (int ch = 0; ch < 2; ++ch)
        input.clear (ch, 4 * second, 2 * second);   // two seconds of silence
    const auto out = host->render (input);

    // Right after the silence the sine comes back at the matched level, not 12 dB down.
    const int resumed = 6 * second;
    // The window is the first 50 ms after the silence, much shorter than the match's ramp of 350
    // ms. A gain that had dropped back to 1 would show here as a ratio near 0.25, the bare -12 dB
    // trim.
    const double ratio = rms (out, 0, resumed, resumed + second / 20) / rms (input, 0, resumed, resumed + second / 20);
    EXPECT_NEAR (ratio, 1.0, 0.02);
}

TEST (EngineStages, MonoInputFeedsBothOutputsAndAMonoOutputHearsBothInputs)
{
    {
        auto host = makeEngineHost (48000.0, 256, neutral (false), { Set::mono(), Set::stereo(), Set::stereo() });
        const auto input = tavo::test::makeNoise (1, 1000, 0.5f, 8);
        const auto out = host->render (input);
        for (int i = 0; i < 1000; ++i)
        {
            ASSERT_EQ (out.getSample (0, i), input.getSample (0, i)) << i;
            ASSERT_EQ (out.getSample (1, i), input.getSample (0, i)) << i;
        }
    }
    {
        auto host = makeEngineHost (48000.0, 256, neutral (false), { Set::stereo(), Set::disabled(), Set::mono() });
        const auto input = tavo::test::makeNoise (2, 1000, 0.5f, 9);
        const auto out = host->render (input);
        // A mono output gets the average of the two inputs, not their sum: 0.4 and 0.2 give 0.3,
        // and two equal channels keep their level.
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ (out.getSample (0, i), (input.getSample (0, i) + input.getSample (1, i)) * 0.5f) << i;
    }
}

//==============================================================================
TEST (EngineMeters, SineInPhaseAndInAntiPhase)
{
    // 1 kHz at 48 kHz has a period of 48 samples, so a block of 480 holds ten whole periods and
    // its RMS is 1 / √2. The width reads 0 for equal channels and 4 for opposite ones.
    const struct Case { float rightSign; float correlation, width; } cases[] { { 1.0f, 1.0f, 0.0f }, { -1.0f, -1.0f, 4.0f } };
    for (const auto& c : cases)
    {
        auto host = makeEngineHost (48000.0, 480, neutral (false));
        auto input = tavo::test::makeSine (2, 4800, 1000.0, 48000.0, 1.0f);
        input.applyGain (1, 0, 4800, c.rightSign);
        host->render (input);

        const auto& m = host->processor().getEngineMeters();
        // The mono RMS stays at 0.707 for opposite channels too, so it cannot be taken from their
        // sum, which would cancel to 0.
        EXPECT_NEAR (m.outputRmsMono, 0.70710678f, 1.0e-3f) << c.rightSign;
        EXPECT_NEAR (m.outputPeakMono, 1.0f, 1.0e-3f) << c.rightSign;
        EXPECT_NEAR (m.outputRmsLeft, 0.70710678f, 1.0e-3f) << c.rightSign;
        EXPECT_NEAR (m.outputRmsRight, 0.70710678f, 1.0e-3f) << c.rightSign;
        EXPECT_NEAR (m.stereoCorrelation, c.correlation, 1.0e-5f) << c.rightSign;
        EXPECT_NEAR (m.stereoWidth, c.width, 1.0e-5f) << c.rightSign;
        EXPECT_NEAR (m.inputRmsMono, 0.70710678f, 1.0e-3f) << c.rightSign;
    }
}

TEST (EngineMeters, SilenceReadsZero)
{
    auto host = makeEngineHost (48000.0, 512, neutral (true));
    host->render (makeConstant (2, 4096, 0.0f));
    // Correlation and width are ratios of levels that are all zero here. Comparing with 0 also
    // fails on NaN, so a division of zero by zero would be noticed.
    const auto& m = host->processor().getEngineMeters();
    for (const float v : { m.outputRmsMono, m.outputPeakMono, m.outputRmsLeft, m.outputPeakLeft, m.outputRmsRight,
                           m.outputPeakRight, m.inputRmsMono, m.limiterReductionDb, m.stereoWidth })
        EXPECT_EQ (v, 0.0f);
    EXPECT_EQ (m.stereoCorrelation, 0.0f);   // silent channels carry no correlation
}

TEST (EngineMeters, LimiterReductionIsReportedWhileLimiting)
{
    auto host = makeEngineHost (48000.0, 512, with (neutral (true), { { "safeCeilingDb", -6.0f } }));
    host->render (makeConstant (2, 4096, 1.0f));
    // The limiter aims at 0.998 of the ceiling, so a constant 1.0 is reduced by slightly more than
    // the 6 dB of the ceiling: about 6.017 dB.
    EXPECT_NEAR (host->processor().getEngineMeters().limiterReductionDb, 6.0f - 20.0f * std::log10 (0.998f), 0.01f);
}

TEST (EngineDisplay, DriveStageSnapshotHoldsTheNewest512Samples)
{
    auto host = makeEngineHost (48000.0, 1024, neutral (false));
    juce::AudioBuffer<float> input (2, 1024);
    // A ramp gives each sample its own value, so a snapshot off by one sample fails. The right
    // channel is the negative of the left, which shows swapped channels.
    for (int i = 0; i < 1024; ++i)
    {
        input.setSample (0, i, (float) i / 2048.0f);
        input.setSample (1, i, -(float) i / 2048.0f);
    }
    host->render (input);

    juce::AudioBuffer<float> first (2, 512), second (2, 512);
    ASSERT_TRUE (host->processor().readAudioSnapshot (first, second));
    // Entry i must be input sample 512 + i, from 0.25 at the first entry to 1023 / 2048, about
    // 0.4995, at the last.
    for (int i = 0; i < 512; ++i)
    {
        // The chain at rest: the drive stage sees the input as it is.
        ASSERT_EQ (first.getSample (0, i), input.getSample (0, 512 + i)) << i;
        ASSERT_EQ (second.getSample (1, i), input.getSample (1, 512 + i)) << i;
    }
}

//==============================================================================
TEST (EngineBypass, BypassGivesTheInputDelayedByTheLatencyAfterALinearFiveMillisecondRamp)
{
    // With the output trim at the bottom, the processed signal is silence, so the bypass ramp shows
    // as the dry signal's level.
    auto host = makeEngineHost (48000.0, 512, with (neutral (true), { { "outputTrim", -24.0f } }));
    host->render (makeConstant (2, 2048, 0.5f));
    // Makes sure that the processed side is exactly silent before the bypass is switched on, so
    // that what appears next can only be the dry signal.
    EXPECT_EQ (largestMagnitude (host->render (makeConstant (2, 512, 0.5f))), 0.0f);

    setEnginePlain (*host, "pluginBypass", 1.0f);
    const auto ramp = host->render (makeConstant (2, 512, 0.5f));
    const int length = 240;   // 5 ms
    // The dry side already holds 0.5 throughout from the earlier blocks, so the delay does not
    // show in the ramp. Sample 119 is at half way, 0.25, and sample 239 reaches the full 0.5.
    for (int i = 0; i < length; ++i)
        ASSERT_NEAR (ramp.getSample (0, i), 0.5f * (i + 1.0f) / length, 1.0e-6f) << i;
    for (int i = length; i < 512; ++i)
        ASSERT_EQ (ramp.getSample (1, i), 0.5f) << i;

    const auto input = tavo::test::makeNoise (2, 4096, 0.5f, 12);
    const auto bypassed = host->render (input);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 48; i < 4096; ++i)
            ASSERT_EQ (bypassed.getSample (ch, i), input.getSample (ch, i - 48)) << ch << " / " << i;
}

TEST (EngineBypass, BypassIsDelayCompensatedWhenOversampling)
{
    auto host = makeEngineHost (48000.0, 512, { { "oversampling", 2.0f }, { "pluginBypass", 1.0f } });
    const int latency = host->processor().getLatencySamples();
    // More than the look-ahead of 48 means that the oversampler's delay is part of the figure. The
    // dry signal must be held back by the whole of it, or switching the bypass would shift the
    // sound in time.
    ASSERT_GT (latency, 48);

    const auto input = tavo::test::makeNoise (2, 8192, 0.5f, 13);
    const auto out = host->render (input);
    for (int i = latency; i < 8192; ++i)
        ASSERT_EQ (out.getSample (0, i), input.getSample (0, i - latency)) << i;
}

//==============================================================================
TEST (EngineRobustness, NonFiniteInputLeavesNoTrace)
{
    for (const float oversampling : { 0.0f, 1.0f, 2.0f })
    {
        const int n = 3 * 48000;
        auto clean = tavo::test::makeSine (2, n, 440.0, 48000.0, 0.5f);
        auto damaged = clean;
        // The damage lies around 0.5 s and the comparison starts at 2 s, so the filters and the
        // gains have about 1.5 s to get back to the state of the undamaged run.
        damaged.setSample (0, 24000, std::numeric_limits<float>::quiet_NaN());
        damaged.setSample (1, 24100, std::numeric_limits<float>::infinity());
        damaged.setSample (0, 24200, -std::numeric_limits<float>::infinity());

        auto reference = makeEngineHost (48000.0, 512, { { "oversampling", oversampling } });
        auto host = makeEngineHost (48000.0, 512, { { "oversampling", oversampling } });
        // The reference gets the sine without damage, so the two runs are not fed the same
        // samples; that is why the checks use tolerances.
        const auto expected = reference->render (clean);
        const auto out = host->render (damaged);

        ASSERT_TRUE (allSamplesFinite (out)) << oversampling;
        // The next second of the sine is normal again.
        for (int ch = 0; ch < 2; ++ch)
        {
            EXPECT_NEAR (rms (out, ch, 2 * 48000, n), rms (expected, ch, 2 * 48000, n), 1.0e-4) << oversampling;
            float largestDifference = 0.0f;
            for (int i = 2 * 48000; i < n; ++i)
                largestDifference = std::max (largestDifference, std::abs (out.getSample (ch, i) - expected.getSample (ch, i)));
            EXPECT_LT (largestDifference, 1.0e-3f) << oversampling;
        }
    }
}

TEST (EngineRobustness, ANonFiniteHostSampleSoundsExactlyAsAZero)
{
    // The input is scanned four samples at a time: damage in each lane of a group, on either
    // channel, and in the samples after a short block's last group of four must leave exactly what
    // a zero in its place leaves.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Blocks start at multiples of 512, so the lane is the sample index modulo 4: 20102 is lane 2
    // and 20203 is lane 3.
    const struct Damage
    {
        int channel, sample;
        float value;
    } damage[] {
        { 0, 20000, nan },    // lane 0
        { 1, 20001, inf },    // lane 1
        { 0, 20102, -inf },   // lane 2
        { 1, 20203, nan },    // lane 3
        { 0, 20305, nan },    // lanes 1 and 2 of one group
        { 0, 20306, inf },
        { 1, 48001, -inf },   // after the last group of the final 387-sample block
    };
    // 48003 is 93 × 512 + 387, and 387 is 96 × 4 + 3. Samples 48000 to 48002 are thus left over
    // after the last group of four, and the damage at 48001 is among them.
    const int n = 48003;
    for (const float oversampling : { 0.0f, 1.0f, 2.0f })
    {
        auto damaged = tavo::test::makeSine (2, n, 440.0, 48000.0, 0.5f);
        auto zeroed = damaged;
        for (const auto& d : damage)
        {
            damaged.setSample (d.channel, d.sample, d.value);
            zeroed.setSample (d.channel, d.sample, 0.0f);
        }
        auto reference = makeEngineHost (48000.0, 512, { { "oversampling", oversampling } });
        auto host = makeEngineHost (48000.0, 512, { { "oversampling", oversampling } });
        const auto expected = reference->render (zeroed);
        const auto out = host->render (damaged);
        // Guards the comparison below, which two silent outputs would pass as well.
        ASSERT_GT (largestMagnitude (expected), 0.1f);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < n; ++i)
                ASSERT_EQ (std::bit_cast<uint32_t> (out.getSample (ch, i)), std::bit_cast<uint32_t> (expected.getSample (ch, i)))
                    << "oversampling " << oversampling << ", channel " << ch << ", sample " << i;
    }
}

TEST (EngineRobustness, AnOverlongBlockSoundsLikeBlocksOfThePreparedSize)
{
    for (const float oversampling : { 0.0f, 1.0f, 2.0f })
    {
        // Both hosts are prepared for 512 samples. One then gets all 4096 in a single call, eight
        // times the promised size, and must keep to its buffers by working in pieces.
        auto whole = makeEngineHost (48000.0, 512, { { "oversampling", oversampling } });
        auto pieces = makeEngineHost (48000.0, 512, { { "oversampling", oversampling } });

        const auto input = tavo::test::makeNoise (4, 4096, 0.7f, 33);
        juce::MidiBuffer midi;

        auto one = input;
        whole->processBlock (one, midi);

        auto many = input;
        // Each piece is copied out, processed in place and copied back, so many ends up holding
        // the output of eight separate calls.
        for (int start = 0; start < 4096; start += 512)
        {
            juce::AudioBuffer<float> block (4, 512);
            for (int ch = 0; ch < 4; ++ch)
                block.copyFrom (ch, 0, many, ch, start, 512);
            pieces->processBlock (block, midi);
            for (int ch = 0; ch < 4; ++ch)
                many.copyFrom (ch, start, block, ch, 0, 512);
        }

        // All four channels go in, but only the first two are compared.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 4096; ++i)
                ASSERT_EQ (one.getSample (ch, i), many.getSample (ch, i)) << oversampling << " channel " << ch << " sample " << i;
        EXPECT_GT (largestMagnitude (one), 0.1f);
    }
}

// A host may call with any block length. Apart from the loudness match, which measures per block,
// every stage keeps its state across block boundaries, so the output must not depend on where the
// blocks start. Without oversampling that holds bit for bit; with it the half-band filters snap
// states within 1e-8 to zero at the end of each block (as JUCE's oversampler does), which may move
// a few samples by far less than 1e-7.
TEST (EngineRobustness, EveryHostBlockLengthGivesTheSameOutputWithoutTheLoudnessMatch)
{
    // A threshold of -12 dB drives the noise to about four times its level, well over the ceiling,
    // so the last three cases really limit. The flag is checked against the reported reduction, so
    // a case that stopped limiting would not pass unnoticed.
    const struct Case { const char* what; Settings settings; bool limits; } cases[] {
        { "layout defaults (2x)", { { "loudnessMatch", 0.0f } }, false },
        { "limiting, adaptive release, 1x", { { "loudnessMatch", 0.0f }, { "oversampling", 0.0f }, { "safeThresholdDb", -12.0f } }, true },
        { "limiting, fixed release, 1x",
          { { "loudnessMatch", 0.0f }, { "oversampling", 0.0f }, { "safeThresholdDb", -12.0f }, { "safeArcEnabled", 0.0f } }, true },
        { "limiting, widened image, 4x",
          { { "loudnessMatch", 0.0f }, { "oversampling", 2.0f }, { "safeThresholdDb", -12.0f }, { "stereoWidthEnabled", 1.0f },
            { "stereoImageWidth", 1.5f } }, true },
    };
    const auto input = tavo::test::makeNoise (2, 48000, 0.5f, 7);
    for (const auto& c : cases)
    {
        auto reference = makeEngineHost (48000.0, 512, c.settings);
        const auto expected = reference->render (input);
        ASSERT_GT (largestMagnitude (expected), 0.3f) << c.what;
        EXPECT_EQ (reference->processor().getEngineMeters().limiterReductionDb > 1.0f, c.limits) << c.what;
        // The look-ahead alone is 48 samples at 48 kHz, so anything above that comes from
        // oversampling and selects the comparison with a tolerance.
        const bool oversampled = reference->processor().getLatencySamples() > 48;

        // One sample is the shortest block there is. 7 and 511 do not divide 512, so their borders
        // keep moving against those of the reference, while those of 64 include them.
        for (const int blockLength : { 1, 7, 64, 511 })
        {
            const auto out = makeEngineHost (48000.0, blockLength, c.settings)->render (input);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < input.getNumSamples(); ++i)
                {
                    const float x = expected.getSample (ch, i), y = out.getSample (ch, i);
                    if (oversampled)
                        ASSERT_NEAR (y, x, 1.0e-7f) << c.what << ", blocks of " << blockLength << ", channel " << ch << ", sample " << i;
                    else
                        ASSERT_EQ (std::bit_cast<uint32_t> (y), std::bit_cast<uint32_t> (x))
                            << c.what << ", blocks of " << blockLength << ", channel " << ch << ", sample " << i;
                }
        }
    }
}

TEST (EngineRobustness, ABlockWithoutChannelsIsHarmless)
{
    auto host = makeEngineHost (48000.0, 512, {});
    // The buffer has no channels but still reports 512 samples, so code that looks at the length
    // alone would reach for channels that are not there.
    juce::AudioBuffer<float> empty (0, 512);
    juce::MidiBuffer midi;
    host->processBlock (empty, midi);

    // The next real block is processed as usual.
    const auto out = host->render (tavo::test::makeSine (2, 4800, 440.0, 48000.0, 0.5f));
    EXPECT_TRUE (allSamplesFinite (out));
    EXPECT_GT (largestMagnitude (out), 0.1f);
}

TEST (EngineRobustness, SilenceInGivesSilenceOut)
{
    for (const float oversampling : { 0.0f, 1.0f, 2.0f })
    {
        auto host = makeEngineHost (48000.0, 512, { { "oversampling", oversampling } });
        // The output must be exactly 0, so no noise, offset or leftover of the filters may be
        // added at any of the three factors.
        const auto out = host->render (makeConstant (2, 8192, 0.0f));
        EXPECT_EQ (largestMagnitude (out), 0.0f) << oversampling;
    }
}

TEST (EngineRobustness, ParametersAreFoundWithoutTheCacheToo)
{
    auto host = makeEngineHost (48000.0, 512, { { "inputTrim", 3.0f }, { "stereoImageWidth", 1.5f }, { "safeCeilingDb", -3.0f },
                                          { "mix", 0.7f }, { "oversampling", 2.0f } });
    const auto& state = host->processor().getParameterState();
    // A cache made from the state but not yet built, so fetch has to find the parameters through
    // the state itself.
    RealtimeParameterCache unbuilt (state);
    ASSERT_FALSE (unbuilt.isReady());

    EngineParameters throughCache, throughState;
    throughCache.fetch (host->processor().getRealtimeParameterCache());
    throughState.fetch (unbuilt);

    EXPECT_EQ (throughCache.inputTrimDb, 3.0f);
    EXPECT_EQ (throughCache.stereoImaging.imageWidth, 1.5f);
    EXPECT_EQ (throughCache.limiter.ceilingDb, -3.0f);
    EXPECT_EQ (throughCache.oversamplingChoice, 2);
    EXPECT_NEAR (throughCache.baseTargets[BaseControl::mix], 0.7f, 1.0e-4f);
    // The values that came through the cache and those found without it must be equal with no
    // tolerance, and so must the flags that tell which parameters were found.
    EXPECT_EQ (throughCache.baseTargets.values, throughState.baseTargets.values);
    EXPECT_EQ (throughCache.baseTargets.present, throughState.baseTargets.present);
    EXPECT_EQ (throughCache.inputTrimDb, throughState.inputTrimDb);
    EXPECT_EQ (throughCache.limiter.ceilingDb, throughState.limiter.ceilingDb);
    EXPECT_EQ (throughCache.stereoImaging.imageWidth, throughState.stereoImaging.imageWidth);
    // As the flags of both fetches are equal, checking one set for completeness covers the other.
    for (size_t i = 0; i < (size_t) numBaseControls; ++i)
        EXPECT_TRUE (throughCache.baseTargets.present[i]) << baseControlIdentifiers[i];
}

// The sections keep the value cells of the cache they read from: a value set after a fetch
// arrives with the next one, and a fetch from another processor's cache reads that cache.
TEST (EngineRobustness, FetchesReadTheCurrentValuesOfTheCacheTheyAreGiven)
{
    using Read = float (*) (const EngineParameters&);
    // Each identifier has three different values, so a stale read or one from the wrong processor
    // shows up. Identifiers count bands from 1 and the arrays from 0: clipBand3AmountDb is read
    // from bands[2].
    const struct Case { const char* id; float first, later, other; Read read; } cases[] {
        { "inputTrim", 3.0f, -6.0f, 9.0f, [] (const EngineParameters& p) { return p.inputTrimDb; } },
        { "safeCeilingDb", -3.0f, -6.0f, -1.5f, [] (const EngineParameters& p) { return p.limiter.ceilingDb; } },
        { "mix", 0.25f, 0.5f, 0.75f, [] (const EngineParameters& p) { return p.baseTargets[BaseControl::mix]; } },
        { "morphTimeMs", 250.0f, 500.0f, 700.0f, [] (const EngineParameters& p) { return p.filters.section.morphTimeMs; } },
        { "clipBand3AmountDb", 3.0f, 6.0f, 12.0f, [] (const EngineParameters& p) { return p.filters.clip.bands[2].amountDb; } },
        { "sidechainCompRatio", 2.0f, 8.0f, 16.0f, [] (const EngineParameters& p) { return p.sidechain.dynamics.ratio; } },
        { "sidechainPumpTargetBand2DepthDb", 6.0f, 18.0f, 24.0f, [] (const EngineParameters& p) { return p.sidechain.dynamics.bands[1].depthDb; } },
    };

    TAVOAudioProcessor first, other;
    for (const auto& c : cases)
    {
        tavo::test::setPlain (first, c.id, c.first);
        tavo::test::setPlain (other, c.id, c.other);
    }

    // The same object is used for all three fetches, since what it keeps from one fetch to the
    // next is what is being tested.
    EngineParameters p;
    p.fetch (first.getRealtimeParameterCache());
    for (const auto& c : cases)
    {
        EXPECT_NEAR (c.read (p), c.first, 1.0e-3f) << c.id;
        tavo::test::setPlain (first, c.id, c.later);
    }
    p.fetch (first.getRealtimeParameterCache());
    for (const auto& c : cases)
        EXPECT_NEAR (c.read (p), c.later, 1.0e-3f) << c.id;
    // Had the object held on to the first processor's cells, it would read the later values again
    // here.
    p.fetch (other.getRealtimeParameterCache());
    for (const auto& c : cases)
        EXPECT_NEAR (c.read (p), c.other, 1.0e-3f) << c.id;
}

//==============================================================================
TEST (EngineLatency, SwitchingTheLimiterOnAddsItsLookAheadAtTheNextTick)
{
    auto host = makeEngineHost (44100.0, 256, neutral (false));
    ASSERT_EQ (host->processor().getLatencySamples(), 0);
    setEnginePlain (*host, "emergencyLimiter", 1.0f);
    host->render (makeConstant (2, 256, 0.1f));
    // Dropped before the timer call, so the single latency change counted below comes from that
    // call. The new figure is 44.1 samples rounded to 44.
    host->notifications().clear();
    host->processor().timerCallback();
    EXPECT_EQ (host->processor().getLatencySamples(), 44);
    EXPECT_EQ (host->notifications().latencyChanges, 1);
}

TEST (EngineStages, InputTrimIsImmediateAtPrepareAndGlidesOver20MillisecondsAfter)
{
    auto host = makeEngineHost (48000.0, 4096, with (neutral (false), { { "inputTrim", 6.0f } }));
    const float gain6 = std::pow (10.0f, 6.0f / 20.0f);
    auto out = host->render (makeConstant (2, 256, 0.25f));
    // The very first sample already has the full gain: 0.25 × 1.995 is about 0.499.
    EXPECT_FLOAT_EQ (out.getSample (0, 0), 0.25f * gain6);

    setEnginePlain (*host, "inputTrim", 0.0f);
    out = host->render (makeConstant (2, 2048, 0.25f));
    // 0.02 as a float is slightly below 0.02, so the product is just under 960 and floor makes it
    // 959. The glide takes that many samples.
    const int length = (int) std::floor ((double) 0.02f * 48000.0);   // 959
    for (int i = 1; i < length; ++i)
        ASSERT_LT (out.getSample (0, i), out.getSample (0, i - 1)) << i;
    // The last step but one is still above the target and the last one lands on it, so the glide
    // is neither shorter nor longer than 959 samples.
    EXPECT_GT (out.getSample (0, length - 2), 0.25f);
    EXPECT_FLOAT_EQ (out.getSample (0, length - 1), 0.25f);
    EXPECT_EQ (out.getSample (0, 2047), 0.25f);
}

TEST (EngineStages, StereoInputToMonoOutputClearsTheUnusedInputChannel)
{
    auto host = makeEngineHost (48000.0, 256, neutral (false), { Set::stereo(), Set::disabled(), Set::mono() });
    auto buffer = tavo::test::makeNoise (2, 256, 0.5f, 5);
    const auto input = buffer;
    juce::MidiBuffer midi;
    // The buffer goes straight to processBlock because its second channel, which is no output in
    // this layout, has to be seen afterwards: it must hold zeros and not the right input.
    host->processBlock (buffer, midi);
    for (int i = 0; i < 256; ++i)
    {
        ASSERT_EQ (buffer.getSample (0, i), (input.getSample (0, i) + input.getSample (1, i)) * 0.5f) << i;
        ASSERT_EQ (buffer.getSample (1, i), 0.0f) << i;
    }
}
