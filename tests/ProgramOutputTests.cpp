// The factory programs' output, pinned: the engine may get cheaper but must render the same bytes.
// Each case selects a program as a host does, sets the oversampling choice, renders seeded noise
// (with a sidechain) and compares a hash of the output bytes with the one pinned for it.

#include "support/AudioTestSignals.h"
#include "support/OfflineHost.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

using tavo::test::OfflineHost;

namespace
{
using tavo::test::rate;

std::uint64_t outputHashOf (const juce::AudioBuffer<float>& b)
{
    std::uint64_t h = 14695981039346656037ULL;
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int i = 0; i < b.getNumSamples(); ++i)
        {
            const float v = b.getSample (ch, i);
            std::uint32_t bits;
            std::memcpy (&bits, &v, sizeof bits);
            for (int k = 0; k < 4; ++k)
            {
                h ^= (bits >> (8 * k)) & 0xffu;
                h *= 1099511628211ULL;
            }
        }
    return h;
}

struct ProgramCase
{
    int program;
    std::array<std::uint64_t, 3> expected;   // at 1x, 2x and 4x
};
} // namespace

TEST (ProgramOutput, FactoryProgramsRenderThePinnedBytesAtEveryFactor)
{
    const ProgramCase cases[] {
        { 0, { 0x88536181b8ea23a6ULL, 0xaacbf7ab448bca00ULL, 0x45f3f054da821c4fULL } },   // Init
        { 1, { 0x57d86ad3bae91adbULL, 0xd69a748d6d7cd448ULL, 0x20a688519f64901fULL } },   // bass
        { 9, { 0x64c740b4a5a9008cULL, 0xb3668ace7cb36f64ULL, 0x344ae4741930e0a7ULL } },   // drums
        { 22, { 0x4d71d7c7e0e647cdULL, 0xd32084c177f2bf54ULL, 0x2ac487ac2e64f40cULL } },   // synths, complex
        { 25, { 0x8457ed437b5c7589ULL, 0x42258b1ef26df423ULL, 0x59a78ba9750bff9eULL } },   // vocals
        { 33, { 0x74f65b57c513f3bbULL, 0x85ac7ae57fb29a46ULL, 0xa612e0fd3bb87810ULL } },   // strings and pads
        { 41, { 0x6d793ded47a3f34ULL, 0xaeddaeb89440e209ULL, 0xf08586d943523b6cULL } },   // style based
        { 83, { 0xee900b015c1a75ceULL, 0xfbf7a24f210c4cd1ULL, 0x91a01885402b9a3dULL } },   // feel based, movement
        { 107, { 0xba7ab4a804a45db2ULL, 0xbb81b29e9200b552ULL, 0xb18cc9d2147c68ffULL } },   // feel based, saturation
        { 128, { 0x9f24e8587333acf5ULL, 0x9b3c85650e00a0ebULL, 0x5f1f3e322f405c57ULL } },   // mix and utility
        { 218, { 0xc82bab950f302ed3ULL, 0x8d67083ae6f7d46aULL, 0x9599f376ca8996a9ULL } },   // genre toolkit
    };

    const auto input = tavo::test::makeNoise (2, (int) (2.0 * rate), 0.5f, 21);
    const auto sidechain = tavo::test::makeNoise (2, (int) (2.0 * rate), 0.3f, 22);
    for (const auto& c : cases)
        for (int choice = 0; choice < 3; ++choice)
        {
            OfflineHost host;
            host.processor().setCurrentProgram (c.program);
            ASSERT_TRUE (host.setPlainValue ("oversampling", (float) choice));
            host.prepare (rate, 512);
            const auto output = host.render (input, &sidechain);
            EXPECT_EQ (outputHashOf (output), c.expected[(size_t) choice])
                << host.processor().getProgramName (c.program) << " (program " << c.program << ") at choice " << choice
                << ": 0x" << std::hex << outputHashOf (output);
        }
}

namespace
{
using SectionChange = void (*) (OfflineHost&);

void setPlainValues (OfflineHost& host, std::initializer_list<std::pair<const char*, float>> values)
{
    for (const auto& [id, value] : values)
        ASSERT_TRUE (host.setPlainValue (id, value)) << id;
}

struct FilterSectionCase
{
    const char* name;
    SectionChange setUp;
    SectionChange midway;   // applied between the two halves of the render
    bool mono;
    std::uint64_t expected;
};
} // namespace

// The Init program with its filter section moved away from rest: slot pairs of every state-variable
// shape, with saturation, resonance and Z Mode, model changes fading while the audio runs, a slot
// the state-variable path cannot take, the other routings and filter counts, and a mono bus.
TEST (ProgramOutput, FilterSectionSettingsRenderThePinnedBytes)
{
    const FilterSectionCase cases[] {
        { "low-pass and band-pass pair with character and resonance, morph moved",
          [] (OfflineHost& h) { setPlainValues (h, { { "model000", 1 }, { "model100", 9 }, { "cutoff", 2000 }, { "resonance", 0.4f },
                                          { "character", 0.5f }, { "morph", 0.3f }, { "morphIntensity", 1 } }); },
          [] (OfflineHost& h) { setPlainValues (h, { { "morph", 0.9f }, { "cutoff", 500 } }); }, false, 0xe1783f09b90cdd18ULL },
        { "notch and hybrid in Z Mode, a model change fading in",
          [] (OfflineHost& h) { setPlainValues (h, { { "model000", 13 }, { "model100", 21 }, { "morphEngine", 1 }, { "zPlaneMorphEnable", 1 },
                                          { "cutoff", 1500 }, { "transform", 0.7f }, { "morph", 0.5f }, { "morphIntensity", 1 } }); },
          [] (OfflineHost& h) { setPlainValues (h, { { "model100", 5 }, { "character", 0.3f } }); }, false, 0xc251d9d105c841ffULL },
        { "both slots changing model while the audio runs",
          [] (OfflineHost& h) { setPlainValues (h, { { "model000", 0 }, { "model100", 4 }, { "cutoff", 5000 }, { "track", 0.8f } }); },
          [] (OfflineHost& h) { setPlainValues (h, { { "model000", 12 }, { "model100", 8 } }); }, false, 0x76e77c6fa4d0e379ULL },
        { "a comb slot beside a low-pass one",
          [] (OfflineHost& h) { setPlainValues (h, { { "model000", 0 }, { "model100", 25 }, { "cutoff", 800 }, { "morph", 0.2f },
                                          { "morphIntensity", 1 } }); },
          [] (OfflineHost& h) { setPlainValues (h, { { "morph", 0.6f } }); }, false, 0x4ee873204eed4856ULL },
        { "serial routing",
          [] (OfflineHost& h) { setPlainValues (h, { { "model000", 1 }, { "model100", 5 }, { "routingMode", 1 }, { "cutoff", 3000 },
                                          { "morph", 0.4f }, { "morphIntensity", 1 } }); },
          [] (OfflineHost& h) { setPlainValues (h, { { "resonance", 0.7f } }); }, false, 0x9dd9fe5bcd6280d6ULL },
        { "four filters in parallel",
          [] (OfflineHost& h) { setPlainValues (h, { { "morphCount", 1 }, { "model000", 3 }, { "model100", 7 }, { "model010", 11 },
                                          { "model110", 15 }, { "morph", 0.4f }, { "morphY", 0.6f }, { "morphIntensity", 1 },
                                          { "cutoff", 2500 } }); },
          [] (OfflineHost& h) { setPlainValues (h, { { "morphY", 0.1f } }); }, false, 0x6d166d4cce9042c2ULL },
        { "mono bus, low-pass and band-pass with character",
          [] (OfflineHost& h) { setPlainValues (h, { { "model000", 1 }, { "model100", 9 }, { "cutoff", 1200 }, { "character", 0.2f },
                                          { "morph", 0.7f }, { "morphIntensity", 1 } }); },
          [] (OfflineHost& h) { setPlainValues (h, { { "cutoff", 300 } }); }, true, 0xb1870cd6928fb413ULL },
        { "2x, four-pole pair swept down with high resonance",
          [] (OfflineHost& h) { setPlainValues (h, { { "oversampling", 1 }, { "model000", 3 }, { "model100", 7 }, { "cutoff", 3000 },
                                          { "morph", 0.5f }, { "morphIntensity", 1 } }); },
          [] (OfflineHost& h) { setPlainValues (h, { { "cutoff", 200 }, { "resonance", 0.9f }, { "drive", 6 } }); }, false, 0xe53d7ba55c67eb78ULL },
        // Below 40.8 kHz the bright cutoffs are held under Nyquist: a new host rate must retune them.
        { "a bright four-pole low-pass and band-pass pair, the host rate lowered to 32 kHz midway",
          [] (OfflineHost& h) { setPlainValues (h, { { "morphEngine", 0 }, { "model000", 3 }, { "model100", 9 }, { "cutoff", 18000 },
                                          { "resonance", 0.3f }, { "morph", 0.4f }, { "morphIntensity", 1 } }); },
          [] (OfflineHost& h) { h.prepare (32000.0, 512); }, false, 0x626a75580927fa90ULL },
        { "Z Mode from low-pass to high-pass, the host rate lowered to 32 kHz midway",
          [] (OfflineHost& h) { setPlainValues (h, { { "morphEngine", 1 }, { "zPlaneMorphEnable", 1 }, { "model000", 1 }, { "model100", 4 },
                                          { "cutoff", 15000 }, { "morph", 0.6f }, { "morphIntensity", 1 } }); },
          [] (OfflineHost& h) { h.prepare (32000.0, 512); }, false, 0x65ff1d32e64a89cbULL },
        { "Z Mode, slot 1 changed to a comb midway",
          [] (OfflineHost& h) { setPlainValues (h, { { "morphEngine", 1 }, { "zPlaneMorphEnable", 1 }, { "model000", 0 }, { "model100", 8 },
                                          { "cutoff", 1200 }, { "morph", 0.5f }, { "morphIntensity", 1 } }); },
          [] (OfflineHost& h) { setPlainValues (h, { { "model100", 24 } }); }, false, 0x5cdc5a52e8969e1eULL },
        { "Z Mode, slot 0 changed to a notch midway",
          [] (OfflineHost& h) { setPlainValues (h, { { "morphEngine", 1 }, { "zPlaneMorphEnable", 1 }, { "model000", 0 }, { "model100", 8 },
                                          { "cutoff", 1200 }, { "morph", 0.5f }, { "morphIntensity", 1 } }); },
          [] (OfflineHost& h) { setPlainValues (h, { { "model000", 12 } }); }, false, 0x3354ca943acfc721ULL },
        // Near rest the section fades towards the dry signal by the cutoff: a new cutoff with the
        // position standing still must move the fade.
        { "near rest, the cutoff lowered within the fade midway",
          [] (OfflineHost& h) { setPlainValues (h, { { "model000", 1 }, { "model100", 9 }, { "cutoff", 19500 }, { "resonance", 0 }, { "drive", 0 },
                                          { "track", 0 }, { "transform", 0 }, { "character", 0 }, { "morph", 0 },
                                          { "morphIntensity", 0 } }); },
          [] (OfflineHost& h) { setPlainValues (h, { { "cutoff", 19200 } }); }, false, 0x4111f05531017ce1ULL },
        // The resonance alone holds the section fully in: lowered to where it no longer does, the
        // fade must follow.
        { "near rest, the resonance lowered into the fade midway",
          [] (OfflineHost& h) { setPlainValues (h, { { "model000", 1 }, { "model100", 9 }, { "cutoff", 19500 }, { "resonance", 0.1f }, { "drive", 0 },
                                          { "track", 0 }, { "transform", 0 }, { "character", 0 }, { "morph", 0 },
                                          { "morphIntensity", 0 } }); },
          [] (OfflineHost& h) { setPlainValues (h, { { "resonance", 0.02f } }); }, false, 0xdf500538e85af3b9ULL },
    };

    const auto stereoInput = tavo::test::makeNoise (2, (int) (0.75 * rate), 0.5f, 31);
    const auto monoInput = tavo::test::makeNoise (1, (int) (0.75 * rate), 0.5f, 31);
    const auto sidechain = tavo::test::makeNoise (2, (int) (0.75 * rate), 0.3f, 32);
    for (const auto& c : cases)
    {
        OfflineHost host;
        if (c.mono)
        {
            OfflineHost::Layout layout;
            layout.input = layout.output = juce::AudioChannelSet::mono();
            ASSERT_TRUE (host.setLayout (layout)) << c.name;
        }
        host.processor().setCurrentProgram (0);
        c.setUp (host);
        host.prepare (rate, 512);
        const auto& input = c.mono ? monoInput : stereoInput;
        const auto first = host.render (input, &sidechain);
        c.midway (host);
        const auto second = host.render (input, &sidechain);
        const std::uint64_t hash = outputHashOf (first) ^ (outputHashOf (second) * 31ULL);
        EXPECT_EQ (hash, c.expected) << c.name << ": 0x" << std::hex << hash;
    }
}

namespace
{
struct OversampledEdgeCase
{
    const char* name;
    bool monoInput, monoOutput;
    double sampleRate;
    int blockSize;
    int choiceBefore, choiceAfter;   // the oversampling choice for each half of the render
    std::uint64_t expected;
};
} // namespace

// The Init program through the oversampler's less travelled paths: mono and mixed buses at 2x and
// 4x, block sizes that are no power of two, a high host rate, and factor changes while the audio
// runs (the oversamplers restart after the switch's fade).
TEST (ProgramOutput, OversampledEdgesRenderThePinnedBytes)
{
    const OversampledEdgeCase cases[] {
        { "mono bus at 4x", true, true, rate, 512, 2, 2, 0xf8d33d455fbc7eefULL },
        { "mono bus at 2x in blocks of 100", true, true, rate, 100, 1, 1, 0xb683230e12dac016ULL },
        { "mono in, stereo out at 4x", true, false, rate, 512, 2, 2, 0xf2e0ebb70b59cc2eULL },
        { "stereo at 4x in blocks of 37", false, false, rate, 37, 2, 2, 0x9da665c490c28155ULL },
        { "stereo from 4x to 2x", false, false, rate, 256, 2, 1, 0x45136b459b7472b3ULL },
        { "stereo from 2x to 4x", false, false, rate, 256, 1, 2, 0x65005041319ba66eULL },
        { "mono bus from 4x to 1x", true, true, rate, 256, 2, 0, 0xbb875512f9eb96baULL },
        { "96 kHz asking for 4x, in blocks of 333", false, false, 96000.0, 333, 2, 2, 0xe217502fb1bd9936ULL },
    };

    for (const auto& c : cases)
    {
        const int length = (int) (0.4 * c.sampleRate);
        const auto input = tavo::test::makeNoise (c.monoInput ? 1 : 2, length, 0.5f, 41);
        const auto sidechain = tavo::test::makeNoise (2, length, 0.3f, 42);

        OfflineHost host;
        OfflineHost::Layout layout;
        if (c.monoInput)
            layout.input = juce::AudioChannelSet::mono();
        if (c.monoOutput)
            layout.output = juce::AudioChannelSet::mono();
        ASSERT_TRUE (host.setLayout (layout)) << c.name;
        host.processor().setCurrentProgram (0);
        ASSERT_TRUE (host.setPlainValue ("oversampling", (float) c.choiceBefore));
        host.prepare (c.sampleRate, c.blockSize);
        const auto first = host.render (input, &sidechain);
        ASSERT_TRUE (host.setPlainValue ("oversampling", (float) c.choiceAfter));
        const auto second = host.render (input, &sidechain);
        const std::uint64_t hash = outputHashOf (first) ^ (outputHashOf (second) * 31ULL);
        EXPECT_EQ (hash, c.expected) << c.name << ": 0x" << std::hex << hash;
    }
}
