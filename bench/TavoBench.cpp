// Renders long signals through the processor and prints the realtime factor (seconds of audio
// per second of processing) of each named configuration.

#include "core/TAVOAudioProcessor.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int channels = 2;

using Settings = std::vector<std::pair<juce::String, float>>;   // identifier, plain value

enum class Signal { noise, silence };

struct Configuration
{
    const char* name;
    Settings settings;
};

std::unique_ptr<TAVOAudioProcessor> makeProcessor (const Settings& settings)
{
    auto processor = std::make_unique<TAVOAudioProcessor>();

    // Every parameter at its default, whatever program the processor opened with.
    for (auto* parameter : processor->getParameters())
        parameter->setValueNotifyingHost (parameter->getDefaultValue());

    for (const auto& [id, value] : settings)
        if (auto* parameter = processor->getParameterState().getParameter (id))
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));

    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    return processor;
}

// Seconds spent rendering `seconds` of the signal, block by block as a host does.
// sidechainAmplitude above 0 puts noise of that level on the sidechain channels too.
double render (TAVOAudioProcessor& processor, Signal signal, double seconds, float amplitude, juce::Random& random,
               float sidechainAmplitude = 0.0f)
{
    const int totalChannels = juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels());
    juce::AudioBuffer<float> buffer (totalChannels, blockSize);
    juce::MidiBuffer midi;

    // Source blocks made before timing, so the clock sees the processor only.
    std::vector<juce::AudioBuffer<float>> sources (16, juce::AudioBuffer<float> (totalChannels, blockSize));
    for (auto& source : sources)
    {
        source.clear();
        if (signal == Signal::noise)
            for (int ch = 0; ch < channels; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    source.setSample (ch, i, amplitude * (2.0f * random.nextFloat() - 1.0f));
        if (sidechainAmplitude > 0.0f)
            for (int ch = channels; ch < totalChannels; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    source.setSample (ch, i, sidechainAmplitude * (2.0f * random.nextFloat() - 1.0f));
    }

    const int blocks = (int) (seconds * sampleRate / blockSize);
    const auto start = std::chrono::steady_clock::now();
    for (int b = 0; b < blocks; ++b)
    {
        buffer.makeCopyOf (sources[(size_t) b % sources.size()], true);
        processor.processBlock (buffer, midi);
    }
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
}

double realtimeFactor (double audioSeconds, double cpuSeconds) { return cpuSeconds > 0.0 ? audioSeconds / cpuSeconds : 0.0; }

// The heaviest setting: every stage on, eight filter slots, and all 48 routes on, LFO and envelope
// sources on distinct parameter destinations (42 onward), at one oversampling choice.
Settings worstCase (float oversampling)
{
    Settings s {
        { "oversampling", oversampling }, { "morphCount", 2.0f }, { "cutoff", 900.0f }, { "resonance", 0.5f },
        { "drive", 6.0f }, { "postDriveDb", 6.0f }, { "driveBandLowAmountDb", 6.0f }, { "driveBandHighAmountDb", 6.0f },
        { "clipEnable", 1.0f }, { "clipDriveDb", 6.0f }, { "stereoWidthEnabled", 1.0f }, { "lowEndTamerEnable", 1.0f },
        { "bassBoostEnable", 1.0f }, { "bassBoostAmountDb", 6.0f }, { "sidechainCompEnable", 1.0f }, { "sceneEnable", 1.0f },
        { "lfoDepth", 1.0f }, { "lfo2Depth", 1.0f }, { "lfo3Depth", 1.0f }, { "lfoRate", 3.0f }, { "lfo2Rate", 0.7f },
    };
    for (const char* slot : { "model000", "model100", "model010", "model110", "model001", "model101", "model011", "model111" })
        s.push_back ({ slot, 1.0f });
    for (int n = 1; n <= 48; ++n)
    {
        const auto number = juce::String (n);
        const float source = n % 2 == 0 ? (float) (1 + n % 3) : (float) (4 + n % 3);   // LFO1-3, ENV1-3
        s.push_back ({ "modOn" + number, 1.0f });
        s.push_back ({ "modSrc" + number, source });
        s.push_back ({ "modDst" + number, (float) (41 + n) });
        s.push_back ({ "modAmount" + number, 0.3f });
        s.push_back ({ "modMode" + number, 2.0f });
    }
    return s;
}

// The filter section under load: 2, 4 or 8 active slots in each routing, at every factor. The
// slots play models of different families, the morph sits at the centre (every slot weighted)
// and Z Mode is on (it engages where it can: two filters in parallel).
void benchmarkFilterSection (juce::Random& random)
{
    constexpr double seconds = 5.0;
    const char* const routings[] { "Parallel", "Serial", "Split", "Mid/Side" };
    const struct { const char* name; float morphCount; } counts[] { { "2", 0.0f }, { "4", 1.0f }, { "8", 2.0f } };
    const float factors[] { 0.0f, 1.0f, 2.0f };   // "Off", "2x", "4x"
    // Low-pass, high-pass, band-pass, notch, peak, phaser, low-pass and comb entries.
    const Settings slotModels {
        { "model000", 1.0f }, { "model100", 5.0f }, { "model010", 9.0f }, { "model110", 13.0f },
        { "model001", 17.0f }, { "model101", 30.0f }, { "model011", 40.0f }, { "model111", 60.0f },
    };

    std::printf ("\nFilter section, x realtime (%.0f s of noise each; morph at the centre, Z Mode on, limiter on)\n", seconds);
    std::printf ("%-10s %-6s %10s %10s %10s\n", "routing", "slots", "1x", "2x", "4x");
    for (int r = 0; r < 4; ++r)
        for (const auto& count : counts)
        {
            std::printf ("%-10s %-6s", routings[r], count.name);
            for (const float factor : factors)
            {
                Settings settings = slotModels;
                settings.insert (settings.end(), {
                    { "oversampling", factor }, { "routingMode", (float) r }, { "morphCount", count.morphCount },
                    { "morph", 0.5f }, { "morphY", 0.5f }, { "morphZ", 0.5f }, { "morphEngine", 1.0f },
                    { "zPlaneMorphEnable", 1.0f }, { "cutoff", 1200.0f }, { "resonance", 0.4f }, { "drive", 6.0f } });
                auto processor = makeProcessor (settings);
                render (*processor, Signal::noise, 0.5, 0.5f, random);   // warm-up, past the slots' fade-in
                const double cpu = render (*processor, Signal::noise, seconds, 0.5f, random);
                std::printf (" %10.1f", realtimeFactor (seconds, cpu));
            }
            std::printf ("\n");
            std::fflush (stdout);
        }
}

// The sidechain section in each mode, keyed by the sidechain's own noise or, without one, by the
// main signal; the timer's analysis is not part of the render and is not timed.
void benchmarkSidechain (juce::Random& random)
{
    constexpr double seconds = 5.0;
    const Settings dynamicsOn { { "sidechainCompEnable", 1.0f }, { "sidechainCompThresholdDb", -30.0f } };
    const Configuration modes[] {
        { "Full, Bottom End", { { "sidechainCompMode", 0.0f }, { "sonicSidechainTargetMode", 0.0f } } },
        { "Full, Mid Band", { { "sidechainCompMode", 0.0f }, { "sonicSidechainTargetMode", 1.0f } } },
        { "Full, Overall Focus", { { "sidechainCompMode", 0.0f }, { "sonicSidechainTargetMode", 2.0f } } },
        { "Full, auto duck", { { "sidechainCompMode", 0.0f }, { "sidechainCompAutoDuckEnable", 1.0f } } },
        { "Split", { { "sidechainCompMode", 1.0f } } },
        { "Split, low end and bass", { { "sidechainCompMode", 1.0f }, { "lowEndTamerEnable", 1.0f }, { "bassBoostEnable", 1.0f } } },
    };

    std::printf ("\nSidechain section, x realtime at 1x (%.0f s of noise each)\n", seconds);
    std::printf ("%-28s %14s %14s\n", "mode", "sidechain", "no sidechain");
    for (const auto& mode : modes)
    {
        std::printf ("%-28s", mode.name);
        for (const float sidechainLevel : { 0.5f, 0.0f })
        {
            Settings settings = dynamicsOn;
            settings.insert (settings.end(), mode.settings.begin(), mode.settings.end());
            auto processor = makeProcessor (settings);
            render (*processor, Signal::noise, 0.5, 0.5f, random, sidechainLevel);
            const double cpu = render (*processor, Signal::noise, seconds, 0.5f, random, sidechainLevel);
            std::printf (" %14.1f", realtimeFactor (seconds, cpu));
        }
        std::printf ("\n");
        std::fflush (stdout);
    }
}
// Whole programs as a host gets them: a fresh processor opens on program 0; any other program is
// selected as a host selects it. A negative oversampling choice keeps the program's own.
std::unique_ptr<TAVOAudioProcessor> makeProgramProcessor (int program, float oversamplingChoice)
{
    auto processor = std::make_unique<TAVOAudioProcessor>();
    if (program != 0)
        processor->setCurrentProgram (program);
    if (oversamplingChoice >= 0.0f)
        if (auto* parameter = processor->getParameterState().getParameter ("oversampling"))
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (oversamplingChoice));
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    return processor;
}

double timedFactor (TAVOAudioProcessor& processor, double warmUp, double seconds, juce::Random& random)
{
    render (processor, Signal::noise, warmUp, 0.5f, random);
    return realtimeFactor (seconds, render (processor, Signal::noise, seconds, 0.5f, random));
}

void benchmarkInitProgram (double seconds, juce::Random& random)
{
    std::printf ("\n");
    const char* const names[] { "init program 1x", "init program 2x", "init program 4x" };
    for (int choice = 0; choice < 3; ++choice)
    {
        auto processor = makeProgramProcessor (0, (float) choice);
        std::printf ("%-40s %8.1f x realtime\n", names[choice], timedFactor (*processor, 0.5, seconds, random));
        std::fflush (stdout);
    }
}

// Every factory program at 2x: the lowest, median and highest realtime factor, and the three most
// expensive programs by name.
void benchmarkFactoryPrograms (double seconds, juce::Random& random)
{
    const int count = TAVOAudioProcessor().getNumPrograms();
    std::vector<std::pair<double, int>> factors;
    factors.reserve ((size_t) count);
    for (int program = 0; program < count; ++program)
    {
        auto processor = makeProgramProcessor (program, 1.0f);
        factors.push_back ({ timedFactor (*processor, 0.1, seconds, random), program });
    }
    if (factors.empty())
        return;

    std::sort (factors.begin(), factors.end());
    TAVOAudioProcessor names;
    std::printf ("\n%-40s %8.1f x realtime\n", "factory programs 2x, min", factors.front().first);
    std::printf ("%-40s %8.1f x realtime\n", "factory programs 2x, median", factors[factors.size() / 2].first);
    std::printf ("%-40s %8.1f x realtime\n", "factory programs 2x, max", factors.back().first);
    for (size_t k = 0; k < std::min<size_t> (3, factors.size()); ++k)
        std::printf ("  most expensive %d: %-28s %8.1f x realtime (program %d)\n", (int) k + 1,
                     names.getProgramName (factors[k].second).toRawUTF8(), factors[k].first, factors[k].second);
    std::fflush (stdout);
}
} // namespace

// --profile-init: the Init program at 2x only, for a profiler.
// --profile-program <n>: factory program n at 2x only, for a profiler.
// --only <group>: one group of figures (neutral, init, worst, silence, programs, filters, sidechain).
// --quick: the Init program, the factory programs, the worst cases and silence after noise, with
// short renders (under a minute); without it, longer renders plus the filter and sidechain tables.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceInit;
    bool quick = false, profile = false;
    int profiledProgram = 0;
    juce::String only;
    for (int a = 1; a < argc; ++a)
    {
        const juce::String arg (argv[a]);
        quick = quick || arg == "--quick";
        profile = profile || arg == "--profile-init";
        if (arg == "--only" && a + 1 < argc)
            only = argv[++a];
        if (arg == "--profile-program" && a + 1 < argc)
        {
            profile = true;
            profiledProgram = juce::String (argv[++a]).getIntValue();
        }
    }
    const auto runs = [&only] (const char* group) { return only.isEmpty() || only == group; };

    // --profile-init: only the Init program at 2x, long enough for a sampling profiler. Another
    // program renders 5 s after the same warm-up, enough for callgrind's counts.
    if (profile)
    {
        juce::Random random (1);
        auto processor = makeProgramProcessor (profiledProgram, 1.0f);
        const auto name = profiledProgram == 0 ? juce::String ("init program")
                                               : TAVOAudioProcessor().getProgramName (profiledProgram);
        std::printf ("%-40s %8.1f x realtime\n", (name + " 2x").toRawUTF8(),
                     timedFactor (*processor, 0.5, profiledProgram == 0 ? 30.0 : 5.0, random));
        return 0;
    }
    const double seconds = quick ? 2.0 : 20.0;

    std::printf ("TAVO realtime factor (seconds of audio per second of processing), %.0f Hz stereo, %d-sample blocks%s\n\n",
                 sampleRate, blockSize, quick ? ", quick" : "");

    // Every parameter at its default (the filter section then plays its default 1 kHz low-pass with
    // Z Mode); only the oversampling (and the limiter) differ.
    const Configuration neutral[] {
        { "neutral 1x", { { "oversampling", 0.0f } } },
        { "neutral 2x", { { "oversampling", 1.0f } } },
        { "neutral 4x", { { "oversampling", 2.0f } } },
        { "neutral 4x, limiter off", { { "oversampling", 2.0f }, { "emergencyLimiter", 0.0f } } },
    };

    juce::Random random (1);
    for (const auto& c : neutral)
    {
        if (! runs ("neutral"))
            break;
        auto processor = makeProcessor (c.settings);
        render (*processor, Signal::noise, 1.0, 0.5f, random);   // warm-up
        const double cpu = render (*processor, Signal::noise, seconds, 0.5f, random);
        std::printf ("%-40s %8.1f x realtime\n", c.name, realtimeFactor (seconds, cpu));
        std::fflush (stdout);
    }

    if (runs ("init"))
        benchmarkInitProgram (seconds, random);

    // The worst case: everything on and every route modulating.
    std::printf ("\n");
    const Configuration heavy[] {
        { "worst case 1x", worstCase (0.0f) },
        { "worst case 2x", worstCase (1.0f) },
        { "worst case 4x", worstCase (2.0f) },
    };
    for (const auto& c : heavy)
    {
        if (! runs ("worst"))
            break;
        auto processor = makeProcessor (c.settings);
        render (*processor, Signal::noise, 1.0, 0.5f, random);   // warm-up
        const double cpu = render (*processor, Signal::noise, seconds, 0.5f, random);
        std::printf ("%-40s %8.1f x realtime\n", c.name, realtimeFactor (seconds, cpu));
        std::fflush (stdout);
    }

    // Loud noise, then silence: the silence must cost no more than the noise (no denormal slow-down
    // as the filter, oversampler and limiter states decay).
    std::printf ("\n");
    const Configuration loud[] {
        { "silence after noise 1x", { { "oversampling", 0.0f } } },
        { "silence after noise 2x", { { "oversampling", 1.0f } } },
        { "silence after noise 4x", { { "oversampling", 2.0f } } },
        { "silence after noise 4x, worst case", worstCase (2.0f) },
    };
    for (const auto& c : loud)
    {
        if (! runs ("silence"))
            break;
        auto processor = makeProcessor (c.settings);
        const double noiseCpu = render (*processor, Signal::noise, seconds, 4.0f, random);
        const double silenceCpu = render (*processor, Signal::silence, seconds, 0.0f, random);
        std::printf ("%-40s loud noise %8.1f x, silence after it %8.1f x, silence/noise cost %.2f\n", c.name,
                     realtimeFactor (seconds, noiseCpu), realtimeFactor (seconds, silenceCpu), silenceCpu / noiseCpu);
        std::fflush (stdout);
    }

    if (runs ("programs"))
        benchmarkFactoryPrograms (quick ? 0.15 : 2.0, random);

    if (! quick && runs ("filters"))
        benchmarkFilterSection (random);
    if (! quick && runs ("sidechain"))
        benchmarkSidechain (random);
    return 0;
}
