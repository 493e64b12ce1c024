// The processor timer's sidechain analysis against what it must show: pinned results over a
// session of silence, tones, noise, host changes, a route into the analysis, a reloaded state, a
// program change and new sample rates; the section's analysis against one fed the same samples
// with every setting looked up afresh; displays drawn when read against displays drawn with
// every frame, and a display read before anyone drew it; and a tick that allocates nothing.
#include "core/TAVOAudioProcessor.h"
#include "engine/dynamics/ModulatedParameterRead.h"
#include "engine/dynamics/SidechainSection.h"
#include "support/AllocationCounter.h"
#include "support/AudioTestSignals.h"
#include "support/FloatBitsHash.h"
#include "support/ModulationIndices.h"
#include "support/OfflineHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace
{
using tavo::test::OfflineHost;

// FNV-1a over the bits of every display bin and the two focus values.
struct TimerAnalysisHash
{
    std::uint64_t value = tavo::test::fnvOffsetBasis;

    void mix (float v) { value = tavo::test::mixFloatBits (value, v); }

    void mix (const SidechainTargetAnalysis& a)
    {
        for (const auto* bins : { &a.sidechainSpectrum(), &a.lowBandSpectrum(), &a.reductionCurve() })
            for (const auto v : *bins)
                mix (v);
        mix (a.focusHz());
        mix (a.focusStrength());
    }
};

juce::AudioBuffer<float> timerTones (int samples, double rate, std::initializer_list<double> hz, float amplitude)
{
    juce::AudioBuffer<float> b (2, samples);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < samples; ++i)
        {
            double v = 0.0;
            for (const auto f : hz)
                v += std::sin (juce::MathConstants<double>::twoPi * f * i / rate);
            b.setSample (ch, i, amplitude * (float) v);
        }
    return b;
}

void setTimerPlain (OfflineHost& host, const char* identifier, float plain)
{
    auto* parameter = host.processor().getParameterState().getParameter (identifier);
    ASSERT_NE (parameter, nullptr) << identifier;
    ASSERT_TRUE (host.setParameter (identifier, parameter->convertTo0to1 (plain)));
}

// One step of a host session: what changes, then what the sidechain and the main input carry
// before the timer ticks once.
struct TimerSessionStep
{
    const char* name;
    std::function<void (OfflineHost&, const juce::MemoryBlock& saved)> change;
    std::function<juce::AudioBuffer<float> (int samples, double rate)> sidechain;
    int samples;
    std::uint64_t expected;
};

juce::AudioBuffer<float> timerQuiet (int samples, double) { return tavo::test::silence (samples); }
juce::AudioBuffer<float> timerNoise (int samples, double) { return tavo::test::makeNoise (2, samples, 0.4f, 7); }
// The compressor on with the signal split at 400 Hz, each band reduced by its own amount.
SidechainAnalysisSettings splitBands()
{
    SidechainAnalysisSettings s;
    s.compressorOn = s.split = true;
    s.crossoverHz = 400.0f;
    s.sidechainReductionDb = 9.0f;
    s.lowBandReductionDb = 7.0f;
    s.highBandReductionDb = 2.0f;
    return s;
}

} // namespace

TEST (SidechainTimerAnalysis, EveryTickShowsThePinnedAnalysisThroughAHostSession)
{
    OfflineHost host;
    host.prepare (48000.0, 256);
    const auto saved = host.saveState();

    auto none = [] (OfflineHost&, const juce::MemoryBlock&) {};
    const TimerSessionStep steps[] {
        { "silence", none, timerQuiet, 3000, 0x4b520d7164643acbULL },
        { "a tone", none, [] (int n, double r) { return timerTones (n, r, { 440.0 }, 0.5f); }, 4096, 0x691b6009de7a452aULL },
        { "less than a frame", none, [] (int n, double r) { return timerTones (n, r, { 440.0 }, 0.5f); }, 500, 0x28caeee2d65340f1ULL },
        { "the rest of the frame", none, [] (int n, double r) { return timerTones (n, r, { 440.0 }, 0.5f); }, 700, 0x50649e120fe4c05cULL },
        { "compressor on, split", [] (OfflineHost& h, const juce::MemoryBlock&)
          {
              setTimerPlain (h, "sidechainCompEnable", 1.0f);
              setTimerPlain (h, "sidechainCompMode", 1.0f);
              setTimerPlain (h, "sidechainCompCrossoverHz", 300.0f);
          }, timerNoise, 5000, 0xff6a2b7d63e3d9a9ULL },
        { "target bands", [] (OfflineHost& h, const juce::MemoryBlock&)
          {
              setTimerPlain (h, "sonicSidechainTargetMode", 1.0f);
              setTimerPlain (h, "sidechainPumpTargetBand2Enable", 1.0f);
              setTimerPlain (h, "sidechainPumpTargetBand2LowHz", 500.0f);
          }, [] (int n, double r) { return timerTones (n, r, { 120.0, 2500.0 }, 0.4f); }, 4096, 0x45fb46c98fe73f0fULL },
        { "overall focus with auto duck", [] (OfflineHost& h, const juce::MemoryBlock&)
          {
              setTimerPlain (h, "sonicSidechainTargetMode", 2.0f);
              setTimerPlain (h, "sidechainCompAutoDuckEnable", 1.0f);
              setTimerPlain (h, "sidechainCompAutoDuckMaxPeaks", 3.0f);
              setTimerPlain (h, "sidechainCompAutoDuckHoldMs", 150.0f);
          }, [] (int n, double r) { return timerTones (n, r, { 90.0, 700.0, 5000.0 }, 0.3f); }, 6000, 0xe9d7197a2172ca53ULL },
        { "a route into the crossover", [] (OfflineHost& h, const juce::MemoryBlock&)
          {
              setTimerPlain (h, "sonicSidechainTargetMode", 0.0f);
              ASSERT_TRUE (h.setRoute (1, tavo::test::sources::lfo1, 78, 0.8f, 2));
          }, timerNoise, 5000, 0xc343810a2956d8ebULL },
        { "silence after it", none, timerQuiet, 8192, 0x315586e3ec9e50d9ULL },
        { "reloaded state", [] (OfflineHost& h, const juce::MemoryBlock& s) { h.restoreState (s); }, timerNoise, 3000, 0xcdf74380bf728747ULL },
        { "program change", [] (OfflineHost& h, const juce::MemoryBlock&) { h.processor().setCurrentProgram (3); },
          [] (int n, double r) { return timerTones (n, r, { 200.0, 3000.0 }, 0.5f); }, 4096, 0x38ad6577633fe3d3ULL },
        { "96 kHz", [] (OfflineHost& h, const juce::MemoryBlock&) { h.prepare (96000.0, 512); },
          [] (int n, double r) { return timerTones (n, r, { 1000.0 }, 0.5f); }, 4096, 0xbf04e375da9e2646ULL },
        { "44.1 kHz", [] (OfflineHost& h, const juce::MemoryBlock&) { h.prepare (44100.0, 128); }, timerNoise, 4096, 0x10d1d97f8b21b982ULL },
    };

    for (const auto& step : steps)
    {
        step.change (host, saved);
        const auto main = tavo::test::makeNoise (2, step.samples, 0.3f, 3);
        const auto side = step.sidechain (step.samples, host.sampleRate());
        host.render (main, &side);

        const auto before = host.saveState();
        host.processor().timerCallback();
        EXPECT_TRUE (host.saveState() == before) << step.name << ": the tick writes nothing";

        TimerAnalysisHash hash;
        hash.mix (host.processor().getSidechainTargetAnalysis());
        EXPECT_EQ (hash.value, step.expected) << step.name << ": 0x" << std::hex << hash.value;
    }
}

// The section keeps what it looked up from one read of the settings to the next: fed the same
// samples, it analyses as an analysis that reads every setting afresh, through host changes, a
// route into a destination the settings read, a reloaded state and a program change.
TEST (SidechainTimerAnalysis, TheSectionAnalysesAsOneReadingEverySettingAfresh)
{
    TAVOAudioProcessor processor;
    const auto& cache = processor.getRealtimeParameterCache();
    const auto& tables = processor.getParameterPointerTables();
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);

    auto setHostPlain = [&processor] (const char* identifier, float plain)
    {
        auto* parameter = processor.getParameterState().getParameter (identifier);
        ASSERT_NE (parameter, nullptr) << identifier;
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
    };

    std::vector<float> destinations (200, 0.0f);
    destinations[78] = 0.9f;    // the crossover after the matrix
    destinations[113] = 0.1f;   // the auto-duck sensitivity after the matrix
    const SidechainSection::SnapshotView snapshot { true, destinations.data(), (int) destinations.size() };

    const struct
    {
        const char* name;
        std::function<void()> change;
        bool withSnapshot;
    } steps[] {
        { "defaults", [] {}, false },
        { "compressor on, split", [&] { setHostPlain ("sidechainCompEnable", 1.0f); setHostPlain ("sidechainCompMode", 1.0f); }, false },
        { "crossover moved", [&] { setHostPlain ("sidechainCompCrossoverHz", 900.0f); }, false },
        { "a route into the crossover", [&] { tables.routeParameterValues[4][0]->store (1.0f); tables.routeParameterValues[4][5]->store (78.0f); }, true },
        { "the route moved to the sensitivity", [&] { setHostPlain ("sidechainCompAutoDuckEnable", 1.0f); tables.routeParameterValues[4][5]->store (113.0f); }, true },
        { "the route off", [&] { tables.routeParameterValues[4][0]->store (0.0f); }, true },
        { "target bands", [&] { setHostPlain ("sonicSidechainTargetMode", 1.0f); setHostPlain ("sidechainPumpTargetBand3Enable", 1.0f); setHostPlain ("sidechainPumpTargetBand3DepthDb", 30.0f); }, false },
        { "reloaded state", [&] { processor.setStateInformation (saved.getData(), (int) saved.getSize()); }, false },
        { "program change", [&] { processor.setCurrentProgram (3); }, true },
    };

    SidechainSection section;
    section.prepare (48000.0, 512);
    SidechainTargetAnalysis reference;
    const auto key = tavo::test::makeNoise (1, 2048, 0.5f, 11);
    const auto low = timerTones (2048, 48000.0, { 150.0 }, 0.3f);

    for (const auto& step : steps)
    {
        step.change();
        const auto view = step.withSnapshot ? snapshot : SidechainSection::SnapshotView {};
        section.fifo.push (key.getReadPointer (0), low.getReadPointer (0), 2048);
        section.updateAnalysis (48000.0, cache, tables, view, 6.0f, 4.0f, 2.0f);

        auto modulated = [&] (const char* identifier, int destination, float fallback)
        {
            const RealtimeParameterId id (identifier);
            const auto* value = cache.findRawValue (id);
            if (value == nullptr)
                return fallback;
            auto snapshotValue = [&view] (int d) { return d >= 0 && d < view.numDestinations ? view.destinationValues[d] : 0.0f; };
            return readModulatedParameter (cache.findParameter (id), tables, view.valid, destination, value->load(), snapshotValue);
        };
        auto raw = [&] (const char* identifier, float fallback)
        {
            const auto* value = cache.findRawValue (RealtimeParameterId (identifier));
            return value != nullptr ? value->load() : fallback;
        };
        reference.analyse (SidechainAnalysisSettings::read (48000.0, modulated, raw, 6.0f, 4.0f, 2.0f), key.getReadPointer (0),
                           low.getReadPointer (0), 2048);

        section.analysis.settleDisplays();
        reference.settleDisplays();
        TimerAnalysisHash shown, expected;
        shown.mix (section.analysis);
        expected.mix (reference);
        EXPECT_EQ (shown.value, expected.value) << step.name;
    }
}

// The low-band spectrum and the reduction curve are drawn only when someone reads them: whatever
// frames went by unread, what a reader sees equals an analysis that drew every frame's displays,
// through several frames between reads with other settings each, a read within a frame, a
// second read with nothing new, a reset with a frame undrawn and new sample rates.
TEST (SidechainTimerAnalysis, DisplaysDrawnWhenReadEqualDisplaysDrawnWithEveryFrame)
{
    SidechainAnalysisSettings plain;
    const auto split = splitBands();
    auto focus = split;
    focus.split = false;
    focus.focusMode = focus.autoDuckOn = true;
    focus.peakCount = 3;
    focus.holdMs = 150.0f;
    auto bands = split;
    bands.split = false;
    bands.bandsMode = true;
    bands.bandEnabled = { true, true, false };
    bands.bandEdges[1] = TargetBandEdges::of (500.0f, 1500.0f, 900.0f);
    auto at96k = focus;
    at96k.sampleRate = 96000.0;
    auto at44k = bands;
    at44k.sampleRate = 44100.0;

    const struct
    {
        const char* name;
        const SidechainAnalysisSettings& settings;
        int samples;
        bool resetFirst;
        bool read;
    } steps[] {
        { "two frames, read", plain, 3000, false, true },
        { "split, unread", split, 2500, false, false },
        { "focus with auto duck, unread", focus, 1100, false, false },
        { "bands, no frame completes, read", bands, 500, false, true },
        { "read again with nothing new", bands, 0, false, true },
        { "a frame in split, unread", split, 1500, false, false },
        { "reset with that frame undrawn, read", at96k, 0, true, true },
        { "96 kHz, three frames, read", at96k, 3100, false, true },
        { "44.1 kHz after a reset, read", at44k, 2100, true, true },
        { "44.1 kHz, frame by frame, unread", at44k, 1024, false, false },
        { "one more, read", at44k, 1024, false, true },
    };

    int total = 0;
    for (const auto& step : steps)
        total += step.samples;
    const auto key = timerTones (total, 48000.0, { 130.0, 900.0, 4100.0 }, 0.3f);
    const auto low = tavo::test::makeNoise (1, total, 0.4f, 5);

    SidechainTargetAnalysis whenRead, everyFrame;
    int position = 0;
    for (const auto& step : steps)
    {
        if (step.resetFirst)
        {
            whenRead.reset();
            everyFrame.reset();
        }

        whenRead.analyse (step.settings, key.getReadPointer (0, position), low.getReadPointer (0, position), step.samples);
        for (int done = 0; done < step.samples;)
        {
            const int take = std::min (step.samples - done, SidechainTargetAnalysis::frameSize - everyFrame.collectedSamples());
            everyFrame.analyse (step.settings, key.getReadPointer (0, position + done), low.getReadPointer (0, position + done), take);
            everyFrame.settleDisplays();
            done += take;
        }
        position += step.samples;

        if (step.read)
        {
            whenRead.settleDisplays();
            TimerAnalysisHash shown, expected;
            shown.mix (whenRead);
            expected.mix (everyFrame);
            EXPECT_EQ (shown.value, expected.value) << step.name;
        }
    }
}

// Reading the low-band spectrum or the reduction curve draws the last frame's displays first,
// whichever is read first and however many frames went by unread, so no reader ever sees an older
// frame's: each read equals an analysis that drew every frame's displays.
TEST (SidechainTimerAnalysis, ReadingADisplayDrawsTheLastFrameFirst)
{
    const auto split = splitBands();
    auto focus = split;
    focus.split = false;
    focus.focusMode = focus.autoDuckOn = true;

    constexpr int frames = 6;
    constexpr int n = SidechainTargetAnalysis::frameSize;
    const auto key = timerTones (frames * n, 48000.0, { 130.0, 900.0, 4100.0 }, 0.3f);
    const auto low = tavo::test::makeNoise (1, frames * n, 0.4f, 5);

    const struct
    {
        const char* name;
        bool curveFirst;
        int readEvery;   // frames
    } orders[] {
        { "the spectrum first, every frame", false, 1 },
        { "the curve first, every frame", true, 1 },
        { "the curve first, every third frame", true, 3 },
    };

    for (const auto& order : orders)
    {
        SidechainTargetAnalysis whenRead, everyFrame;
        for (int frame = 0; frame < frames; ++frame)
        {
            const auto& settings = frame < frames / 2 ? split : focus;
            whenRead.analyse (settings, key.getReadPointer (0, frame * n), low.getReadPointer (0, frame * n), n);
            everyFrame.analyse (settings, key.getReadPointer (0, frame * n), low.getReadPointer (0, frame * n), n);
            everyFrame.settleDisplays();
            if ((frame + 1) % order.readEvery != 0)
                continue;

            // Each read is copied as it is made, as a display copies it.
            std::array<float, 96> spectrum {}, curve {};
            if (order.curveFirst)
                curve = whenRead.reductionCurve();
            spectrum = whenRead.lowBandSpectrum();
            if (! order.curveFirst)
                curve = whenRead.reductionCurve();
            constexpr auto bytes = sizeof (spectrum);
            EXPECT_EQ (std::memcmp (spectrum.data(), everyFrame.lowBandSpectrum().data(), bytes), 0) << order.name << ", frame " << frame;
            EXPECT_EQ (std::memcmp (curve.data(), everyFrame.reductionCurve().data(), bytes), 0) << order.name << ", frame " << frame;
        }
    }
}

// The timer's tick runs on the message thread at 60 Hz whether or not an editor is open: reading
// the settings, analysing the frames and drawing the displays allocate nothing.
TEST (SidechainTimerAnalysis, TheTickAndTheDisplaysAllocateNothing)
{
    OfflineHost host;
    host.prepare (48000.0, 256);
    setTimerPlain (host, "sidechainCompEnable", 1.0f);
    setTimerPlain (host, "sonicSidechainTargetMode", 2.0f);
    host.processor().timerCallback();

    const struct
    {
        const char* name;
        std::function<void (OfflineHost&)> change;
        int samples;
    } steps[] {
        { "no frame completes", [] (OfflineHost&) {}, 300 },
        { "two frames complete", [] (OfflineHost&) {}, 2048 },
        { "a route into the crossover", [] (OfflineHost& h) { ASSERT_TRUE (h.setRoute (1, tavo::test::sources::lfo1, 78, 0.8f, 2)); }, 1500 },
        { "nothing new", [] (OfflineHost&) {}, 0 },
    };

    for (const auto& step : steps)
    {
        step.change (host);
        host.processor().timerCallback();   // the drain of the change itself may allocate
        if (step.samples > 0)
        {
            const auto main = tavo::test::makeNoise (2, step.samples, 0.3f, 3);
            const auto side = timerTones (step.samples, host.sampleRate(), { 200.0, 3000.0 }, 0.5f);
            host.render (main, &side);
        }

        ScopedAllocationCounter counter;
        host.processor().timerCallback();
        host.processor().getSidechainTargetAnalysis();
        EXPECT_EQ (counter.allocations(), 0u) << step.name;
    }
}
