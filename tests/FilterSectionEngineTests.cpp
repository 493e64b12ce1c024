// The filter section, overdrive and clip as the processor plays them: measured at its output.

#include "FilterTestSignals.h"
#include "support/AllocationCounter.h"
#include "support/OfflineHost.h"
#include "support/ParameterAccess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

using tavo::test::OfflineHost;

namespace
{
using Settings = std::vector<std::pair<const char*, float>>;   // identifier, plain value

using tavo::test::setPlain;

// The whole chain at rest (filter section included, limiter and oversampling off), then the settings.
std::unique_ptr<OfflineHost> makeFilterHost (const Settings& settings, double rate = 48000.0, int blockSize = 512,
                                       const OfflineHost::Layout& layout = {})
{
    auto host = std::make_unique<OfflineHost>();
    EXPECT_TRUE (host->setLayout (layout));
    host->setChainAtRest();
    for (const auto& [id, value] : settings)
        setPlain (*host, id, value);
    host->prepare (rate, blockSize);
    return host;
}

std::vector<float> channel (const juce::AudioBuffer<float>& b, int ch)
{
    return { b.getReadPointer (ch), b.getReadPointer (ch) + b.getNumSamples() };
}

juce::AudioBuffer<float> twoSines (int samples, double lowHz, double highHz, double rate, float amplitude)
{
    auto b = tavo::test::makeSine (2, samples, lowHz, rate, amplitude);
    const auto high = tavo::test::makeSine (2, samples, highHz, rate, amplitude);
    for (int ch = 0; ch < 2; ++ch)
        b.addFrom (ch, 0, high, ch, 0, samples);
    return b;
}

Settings withAlso (Settings base, const Settings& more)
{
    base.insert (base.end(), more.begin(), more.end());
    return base;
}

// Every slot plays "LP Smooth 4P" (catalogue entry 1).
const Settings allSlotsLowPass {
    { "model000", 1.0f }, { "model100", 1.0f }, { "model010", 1.0f }, { "model110", 1.0f },
    { "model001", 1.0f }, { "model101", 1.0f }, { "model011", 1.0f }, { "model111", 1.0f },
};
} // namespace

TEST (FilterSectionInTheChain, AtRestTheOutputIsTheInputBitExactInEveryRouting)
{
    const struct
    {
        const char* what;
        Settings settings;
        bool exact;
    } cases[] {
        { "2 filters, parallel", { { "morphCount", 0.0f }, { "routingMode", 0.0f } }, true },
        { "4 filters, serial", { { "morphCount", 1.0f }, { "routingMode", 1.0f } }, true },
        { "8 filters, split", { { "morphCount", 2.0f }, { "routingMode", 2.0f } }, true },
        { "8 filters, mid/side, Tube Core drive type", { { "morphCount", 2.0f }, { "routingMode", 3.0f }, { "driveType", 3.0f } }, true },
        { "4 filters, S-curve, no morph time", { { "morphCount", 1.0f }, { "morphCurve", 2.0f }, { "morphTimeMs", 0.0f } }, true },
        // Counter-checks: half-way into the section's fade-in, and a little resonance.
        { "cutoff 19.5 kHz", { { "cutoff", 19500.0f } }, false },
        { "resonance 0.02", { { "resonance", 0.02f } }, false },
    };

    const auto input = tavo::test::makeNoise (2, 4096, 0.5f, 3);
    for (const auto& c : cases)
    {
        auto host = makeFilterHost (withAlso (allSlotsLowPass, c.settings));
        const auto output = host->render (input);

        float largestDifference = 0.0f;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < input.getNumSamples(); ++i)
                largestDifference = std::max (largestDifference, std::abs (output.getSample (ch, i) - input.getSample (ch, i)));
        if (c.exact)
            EXPECT_EQ (largestDifference, 0.0f) << c.what;
        else
            EXPECT_GT (largestDifference, 1.0e-3f) << c.what;
    }
}

TEST (FilterSectionInTheChain, FirstBlockAfterPrepareFadesTheFilterInOver480SamplesAt48kHz)
{
    // A 10 kHz sine far above a 4-pole low-pass at 200 Hz: the output is the unfiltered input
    // faded out linearly while the filtered (almost silent) model fades in. Z Mode is off so that
    // only the slots' own crossfade shows.
    auto host = makeFilterHost (withAlso (allSlotsLowPass, { { "cutoff", 200.0f }, { "zPlaneMorphEnable", 0.0f } }));
    const int n = 1536;
    const auto input = tavo::test::makeSine (2, n, 10000.0, 48000.0, 0.5f);
    const auto output = host->render (input);

    // Windows of 48 samples: ten whole periods of the sine.
    constexpr int window = 48;
    for (int start = 0; start + window <= n; start += window)
    {
        double in = 0.0, out = 0.0, expected = 0.0;
        for (int i = start; i < start + window; ++i)
        {
            const double x = input.getSample (0, i);
            const double fadeOut = std::max (0.0, 1.0 - i / 480.0);
            in += x * x;
            out += (double) output.getSample (0, i) * output.getSample (0, i);
            expected += fadeOut * fadeOut * x * x;
        }
        const double gain = std::sqrt (out / in);
        const double expectedGain = std::sqrt (expected / in);
        EXPECT_NEAR (gain, expectedGain, 0.01) << "window at " << start;
    }

    // The very first sample is the input itself; from sample 480 on the filter plays alone.
    EXPECT_NEAR (output.getSample (0, 0), input.getSample (0, 0), 1.0e-6f);
    EXPECT_LT (filtertest::maxAbs (channel (output, 0), 480), 0.005);
}

TEST (FilterSectionInTheChain, LowPassAtALowCutoffRemovesAHighSineInEveryRoutingAndFactor)
{
    const struct
    {
        const char* what;
        Settings settings;
        ZModeStatus zMode;   // as the editor reads it from the meters
        float morph;         // the final position on every axis
        bool mono = false;   // mono input and output
    } cases[] {
        { "2 filters, parallel, Z Mode, 1x", { { "morphCount", 0.0f }, { "routingMode", 0.0f }, { "oversampling", 0.0f } },
          ZModeStatus::active, 0.0f },
        { "2 filters, serial, 2x", { { "morphCount", 0.0f }, { "routingMode", 1.0f }, { "oversampling", 1.0f } },
          ZModeStatus::routingNotParallel, 0.0f },
        { "8 filters, split, 4x", { { "morphCount", 2.0f }, { "routingMode", 2.0f }, { "oversampling", 2.0f } },
          ZModeStatus::tooManyFilters, 0.0f },
        { "8 filters, mid/side, 1x", { { "morphCount", 2.0f }, { "routingMode", 3.0f }, { "oversampling", 0.0f } },
          ZModeStatus::tooManyFilters, 0.0f },
        { "8 filters at the cube's centre, parallel, 2x",
          { { "morphCount", 2.0f }, { "morph", 0.5f }, { "morphY", 0.5f }, { "morphZ", 0.5f }, { "oversampling", 1.0f } },
          ZModeStatus::tooManyFilters, 0.5f },
        { "mono, 4 filters, split, 2x", { { "morphCount", 1.0f }, { "routingMode", 2.0f }, { "oversampling", 1.0f } },
          ZModeStatus::tooManyFilters, 0.0f, true },
    };

    constexpr double rate = 48000.0;
    constexpr float amplitude = 0.25f;
    const int n = 48000;
    const auto input = twoSines (n, 100.0, 12000.0, rate, amplitude);
    for (const auto& c : cases)
    {
        const auto mono = juce::AudioChannelSet::mono();
        const auto layout = c.mono ? OfflineHost::Layout { mono, juce::AudioChannelSet::disabled(), mono } : OfflineHost::Layout {};
        auto host = makeFilterHost (withAlso (withAlso (allSlotsLowPass, { { "cutoff", 1000.0f } }), c.settings), rate, 512, layout);
        const auto output = host->render (input);
        for (int ch = 0; ch < output.getNumChannels(); ++ch)
        {
            const auto out = channel (output, ch);
            const double high = filtertest::toDb (filtertest::amplitudeAt (out, 12000.0, rate, 24000, 48000) / amplitude);
            const double low = filtertest::toDb (filtertest::amplitudeAt (out, 100.0, rate, 24000, 48000) / amplitude);
            EXPECT_LT (high, -40.0) << c.what << ", channel " << ch;
            EXPECT_NEAR (low, 0.0, 3.0) << c.what << ", channel " << ch;
        }

        const auto& meters = host->processor().getEngineMeters();
        EXPECT_EQ (meters.zModeStatus, (int) c.zMode) << c.what;
        for (const float axis : meters.morphPosition)
            EXPECT_NEAR (axis, c.morph, 1.0e-6f) << c.what;
    }
}

TEST (DriveAndClipInTheChain, OverdriveFinalClipAndSoloedClipBandShapeTheOutput)
{
    // The filter section at rest, so what changes the signal is the overdrive or the clip stage.
    constexpr double rate = 48000.0;
    constexpr float amplitude = 0.25f;
    const float ceiling = std::pow (10.0f, -12.0f / 20.0f);
    const struct
    {
        const char* what;
        Settings settings;
        float peakAtLeast, peakAtMost;   // of the output
        double lowDb, highDb;            // 100 Hz and 5 kHz levels relative to the input; NAN: not checked
    } cases[] {
        { "overdrive 24 dB into \"Clip Distortion\": a hard clip at full scale",
          { { "postDriveDb", 24.0f }, { "postDriveType", 2.0f } }, 1.0f, 1.0f, NAN, NAN },
        { "final clip \"Digital Hard\" under a -12 dB ceiling",
          { { "clipEnable", 1.0f }, { "clipType", 3.0f }, { "clipCeilingDb", -12.0f }, { "clipDriveDb", 12.0f } },
          0.99f * ceiling, ceiling, NAN, NAN },
        { "clip band 1 (20 to 250 Hz) soloed: only the low sine remains",
          { { "clipEnable", 1.0f }, { "clipBand1Enable", 1.0f }, { "clipBand1Solo", 1.0f } }, 0.0f, 1.0f, 0.0, -20.0 },
        { "clip bands on but not the master switch: the output is the input",
          { { "clipBand1Enable", 1.0f }, { "clipBand1Solo", 1.0f }, { "clipBand1AmountDb", 24.0f } }, 0.0f, 1.0f, 0.0, 0.0 },
    };

    const auto input = twoSines (24000, 100.0, 5000.0, rate, amplitude);
    for (const auto& c : cases)
    {
        auto host = makeFilterHost (c.settings);
        const auto output = host->render (input);
        const auto out = channel (output, 0);
        const double peak = filtertest::maxAbs (out, 4800);
        EXPECT_GE (peak, c.peakAtLeast) << c.what;
        EXPECT_LE (peak, c.peakAtMost) << c.what;
        if (! std::isnan (c.lowDb))
        {
            const double low = filtertest::toDb (filtertest::amplitudeAt (out, 100.0, rate, 12000, 24000) / amplitude);
            const double high = filtertest::toDb (filtertest::amplitudeAt (out, 5000.0, rate, 12000, 24000) / amplitude);
            EXPECT_NEAR (low, c.lowDb, 1.0) << c.what;
            if (c.highDb < 0.0)
                EXPECT_LT (high, c.highDb) << c.what;
            else
                EXPECT_NEAR (high, c.highDb, 1.0e-3) << c.what;
        }
    }
}

TEST (DriveAndClipInTheChain, DriveBandCornersStayPutAtEveryFactor)
{
    // A low drive band at 150 Hz: a 60 Hz sine is driven, a 1.5 kHz sine is left alone, whatever
    // the render rate (the corners are computed at the rate the band runs at).
    double driven1x = 0.0, clean1x = 0.0;
    for (const float factor : { 0.0f, 2.0f })
    {
        auto host = makeFilterHost ({ { "oversampling", factor }, { "postDriveType", 2.0f },
                                { "driveBandLowAmountDb", 18.0f }, { "driveBandLowFreqHz", 150.0f } });
        const auto out = host->render (twoSines (48000, 60.0, 1500.0, 48000.0, 0.05f));
        const auto left = channel (out, 0);
        const double low = filtertest::amplitudeAt (left, 60.0, 48000.0, 24000, 48000);
        const double high = filtertest::amplitudeAt (left, 1500.0, 48000.0, 24000, 48000);
        if (factor == 0.0f)
        {
            driven1x = low;
            clean1x = high;
            EXPECT_GT (low, 0.05 * 2.0) << "the band lifts its lows";
            continue;
        }
        EXPECT_NEAR (filtertest::toDb (low / driven1x), 0.0, 0.2) << "4x";
        EXPECT_NEAR (filtertest::toDb (high / clean1x), 0.0, 0.2) << "4x";
    }
}

TEST (FilterSectionInTheChain, CurveDrawnOnTheProcessorReachesTheSlotsAtTheNextBlock)
{
    // Slot 0 plays "Custom Drawn", which curve A feeds; raising the whole curve lifts a 500 Hz sine.
    auto host = makeFilterHost (withAlso (allSlotsLowPass, { { "model000", (float) filtertest::modelIndex ("Custom Drawn") },
                                                   { "cutoff", 20000.0f }, { "track", 0.5f }, { "transform", 0.5f } }));
    constexpr double rate = 48000.0;
    const auto input = tavo::test::makeSine (2, 24000, 500.0, rate, 0.1f);
    const double flat = filtertest::amplitudeAt (channel (host->render (input), 0), 500.0, rate, 12000, 24000);

    TAVOAudioProcessor::CustomCurve raised;
    raised.fill (1.0f);
    host->processor().setCustomFilterCurve (raised, 0);
    const double lifted = filtertest::amplitudeAt (channel (host->render (input), 0), 500.0, rate, 12000, 24000);

    EXPECT_NEAR (filtertest::toDb (flat / 0.1), 0.0, 1.0);
    EXPECT_GT (filtertest::toDb (lifted / flat), 5.0);
}

TEST (FilterSectionInTheChain, NoAllocationWhileEverySlotSwitchesModelsAtEveryFactor)
{
    const int catalogueSize = (int) getModelCatalogue().size();
    const char* const slots[] { "model000", "model100", "model010", "model110", "model001", "model101", "model011", "model111" };

    for (const float oversampling : { 0.0f, 1.0f, 2.0f })
    {
        auto host = makeFilterHost ({ { "oversampling", oversampling }, { "morphCount", 2.0f }, { "cutoff", 800.0f },
                                { "resonance", 0.6f }, { "drive", 12.0f }, { "postDriveDb", 6.0f }, { "clipEnable", 1.0f },
                                { "clipBand1Enable", 1.0f }, { "clipBand1AmountDb", 12.0f } });
        const int channels = host->processor().getTotalNumInputChannels();
        const auto input = tavo::test::makeNoise (channels, 512, 0.9f, 5);
        juce::AudioBuffer<float> buffer (channels, 512);
        juce::MidiBuffer midi;
        buffer.makeCopyOf (input, true);
        host->processBlock (buffer, midi);   // the first block may set things up

        size_t allocations = 0;
        bool finite = true;
        for (int block = 0; block < 64; ++block)
        {
            // Parameter writes and drawn curves come from other threads; only the block is counted.
            for (int k = 0; k < 8; ++k)
                setPlain (*host, slots[k], (float) ((block * 7 + k * 13) % catalogueSize));
            setPlain (*host, "routingMode", (float) ((block / 8) % 4));
            setPlain (*host, "morphCount", block % 16 < 8 ? 2.0f : 0.0f);
            if (block % 10 == 0)
            {
                TAVOAudioProcessor::CustomCurve curve {};
                for (size_t i = 0; i < curve.size(); ++i)
                    curve[i] = (float) ((i * (size_t) (block + 3)) % 17) / 16.0f;
                host->processor().setCustomFilterCurve (curve, block % 20 == 0 ? 0 : 1);
            }

            buffer.makeCopyOf (input, true);
            {
                ScopedAllocationCounter counter;
                host->processBlock (buffer, midi);
                allocations += counter.allocations();
            }
            for (int ch = 0; ch < channels; ++ch)
                finite = finite && filtertest::allFinite (channel (buffer, ch));
        }
        EXPECT_EQ (allocations, 0u) << "oversampling choice " << oversampling;
        EXPECT_TRUE (finite) << "oversampling choice " << oversampling;
    }
}
