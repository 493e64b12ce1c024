// The factory programs' output, pinned: the engine may get cheaper but must render the same bytes.
// Each case selects a program as a host does, sets the oversampling choice, renders seeded noise
// (with a sidechain) and compares a hash of the output bytes with the one pinned for it.

#include "support/AudioTestSignals.h"
#include "support/FloatBitsHash.h"
#include "support/OfflineHost.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

using tavo::test::OfflineHost;

namespace
{
using tavo::test::rate;

// Folds the samples into one hash channel by channel: the whole of channel 0 first, then channel
// 1. The order is part of the result, so swapping the loops would change the hashes pinned through
// this helper. The channel and sample counts are not mixed in themselves, and a buffer with no
// samples gives back the starting value.
std::uint64_t outputHashOf (const juce::AudioBuffer<float>& b)
{
    std::uint64_t h = tavo::test::fnvOffsetBasis;
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int i = 0; i < b.getNumSamples(); ++i)
            h = tavo::test::mixFloatBits (h, b.getSample (ch, i));
    return h;
}

// One program with its three hashes. The oversampling choice itself is the index into expected, so
// choice 2 (4x) is compared with expected[2]; a reordered array would check the renders against
// the wrong factor.
struct ProgramCase
{
    int program;
    std::array<std::uint64_t, 3> expected;   // at 1x, 2x and 4x
};
} // namespace

TEST (ProgramOutput, FactoryProgramsRenderThePinnedBytesAtEveryFactor)
{
    // Eleven programs at three factors make 33 renders. The failure message prints a hash in hex
    // without leading zeros, so a value of fifteen digits, such as the first one for program 41,
    // is complete.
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

    // The length follows rate and the two seeds differ, so the sidechain is not the input over
    // again. Changing any argument here alters what the engine is fed, and with it the pinned
    // hashes.
    const auto input = tavo::test::makeNoise (2, (int) (2.0 * rate), 0.5f, 21);
    const auto sidechain = tavo::test::makeNoise (2, (int) (2.0 * rate), 0.3f, 22);
    for (const auto& c : cases)
        for (int choice = 0; choice < 3; ++choice)
        {
            // A new host for each render, so filter memory and fades left by one case cannot
            // colour the next, and each hash stands whatever the order of the cases.
            OfflineHost host;
            // The program goes first because loading one may set the oversampling choice too,
            // which would undo the line after it. prepare() comes last, so the render starts at
            // the chosen factor instead of switching to it while the audio runs.
            host.processor().setCurrentProgram (c.program);
            ASSERT_TRUE (host.setPlainValue ("oversampling", (float) choice));
            host.prepare (rate, 512);
            const auto output = host.render (input, &sidechain);
            // An EXPECT, so one changed hash does not hide the others: the loop goes on, and each
            // mismatch gives its own program, choice and new value. The ASSERT above ends the test
            // instead, since a render without the wanted factor would be compared with the wrong
            // hash.
            EXPECT_EQ (outputHashOf (output), c.expected[(size_t) choice])
                << host.processor().getProgramName (c.program) << " (program " << c.program << ") at choice " << choice
                << ": 0x" << std::hex << outputHashOf (output);
        }
}

namespace
{
using SectionChange = void (*) (OfflineHost&);

// Writes the values in list order, in the parameters' own units (a cutoff of 2000, not a share of
// 0 to 1). A rejected id fails the test and ends the list, but the assertion returns from this
// helper alone, so the caller goes on to render. The assertion macro also needs the return type to
// stay void.
void setPlainValues (OfflineHost& host, std::initializer_list<std::pair<const char*, float>> values)
{
    for (const auto& [id, value] : values)
        ASSERT_TRUE (host.setPlainValue (id, value)) << id;
}

// setUp and midway are plain function pointers, so the lambdas in the table cannot capture
// anything: what a case changes, it changes through the host it is handed. expected covers both
// halves of the render in one value.
struct FilterSectionCase
{
    const char* name;
    // Runs after the Init program is loaded and before prepare().
    SectionChange setUp;
    SectionChange midway;   // applied between the two halves of the render
    // Narrows both the input and the output bus; the sidechain fed in stays at two channels.
    bool mono;
    std::uint64_t expected;
};
} // namespace

// The Init program with its filter section moved away from rest: slot pairs of every state-variable
// shape, with saturation, resonance and Z Mode, model changes fading while the audio runs, a slot
// the state-variable path cannot take, the other routings and filter counts, and a mono bus.
TEST (ProgramOutput, FilterSectionSettingsRenderThePinnedBytes)
{
    // The digits in a model id give the slot's place on the morph axes, X first: model000 and
    // model100 are slots 0 and 1, model010 and model110 slots 2 and 3, which join in when
    // morphCount is 1 for four filters. Z Mode is asked for with two settings together,
    // morphEngine and zPlaneMorphEnable. In the cases that lower the host rate, Nyquist falls to
    // 16 kHz, so the 18 kHz cutoff lies above it and the 15 kHz one just below.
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

    // The mono case needs a one-channel buffer to match its input bus. Both halves of a case
    // render the same input, so they differ through midway and through what the engine carries
    // over, not through the signal.
    const auto stereoInput = tavo::test::makeNoise (2, (int) (0.75 * rate), 0.5f, 31);
    const auto monoInput = tavo::test::makeNoise (1, (int) (0.75 * rate), 0.5f, 31);
    const auto sidechain = tavo::test::makeNoise (2, (int) (0.75 * rate), 0.3f, 32);
    for (const auto& c : cases)
    {
        OfflineHost host;
        // The layout is settled before prepare(), so the engine is prepared for the channel count
        // it will run with. Stereo cases keep the layout the host starts with.
        if (c.mono)
        {
            OfflineHost::Layout layout;
            layout.input = layout.output = juce::AudioChannelSet::mono();
            ASSERT_TRUE (host.setLayout (layout)) << c.name;
        }
        // Loads Init before setUp; the other way round, the program could replace the settings the
        // case had just made. What setUp writes is in force when prepare() runs, while the
        // parameter changes of midway reach an engine that is already running.
        host.processor().setCurrentProgram (0);
        c.setUp (host);
        host.prepare (rate, 512);
        const auto& input = c.mono ? monoInput : stereoInput;
        const auto first = host.render (input, &sidechain);
        // Nothing is reset between the halves when midway just sets parameters: the second render
        // begins with the filter memory the first one left. In the two 32 kHz cases midway is
        // itself a prepare() call, and the second half then plays the same samples at the lower
        // rate.
        c.midway (host);
        const auto second = host.render (input, &sidechain);
        // The factor 31 keeps the halves apart. With a plain XOR, two equal hashes would cancel to
        // 0 and swapped halves would look the same; here 5 and 5 give 5 ^ 155 = 158, while 2 and 3
        // give 95 but 3 and 2 give 61. The product wraps at 64 bits, which is well defined for
        // unsigned values.
        const std::uint64_t hash = outputHashOf (first) ^ (outputHashOf (second) * 31ULL);
        EXPECT_EQ (hash, c.expected) << c.name << ": 0x" << std::hex << hash;
    }
}

namespace
{
// The two buses are narrowed separately here, which lets a case feed one channel and take out two.
// The sample rate sets the length of the render as well as the host rate.
struct OversampledEdgeCase
{
    const char* name;
    bool monoInput, monoOutput;
    double sampleRate;
    // Goes to prepare(). The sizes 100, 37 and 333 leave remainders of 4, 5 and 5 when divided by
    // eight, so a loop that works on eight samples at a time has a tail to finish.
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
    // Choices 0, 1 and 2 stand for 1x, 2x and 4x. Rows with the same choice twice hold their
    // factor, and their second half goes on from the state the first one left; the three rows with
    // two different choices switch in between.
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
        // 0.4 seconds at the case's own rate. At 96 kHz that is 38400 samples, which 333 does not
        // divide: 115 whole blocks leave 105 samples over.
        const int length = (int) (0.4 * c.sampleRate);
        const auto input = tavo::test::makeNoise (c.monoInput ? 1 : 2, length, 0.5f, 41);
        const auto sidechain = tavo::test::makeNoise (2, length, 0.3f, 42);

        OfflineHost host;
        OfflineHost::Layout layout;
        // A bus that a case leaves wide keeps the default in Layout, so mono in with stereo out
        // takes the first branch and skips the second.
        if (c.monoInput)
            layout.input = juce::AudioChannelSet::mono();
        if (c.monoOutput)
            layout.output = juce::AudioChannelSet::mono();
        ASSERT_TRUE (host.setLayout (layout)) << c.name;
        host.processor().setCurrentProgram (0);
        ASSERT_TRUE (host.setPlainValue ("oversampling", (float) c.choiceBefore));
        host.prepare (c.sampleRate, c.blockSize);
        const auto first = host.render (input, &sidechain);
        // Set without a new prepare(), unlike the choice above, so the factor changes in a running
        // engine and the second half takes in the switch with its fade. Where both choices agree,
        // this writes the value already held.
        ASSERT_TRUE (host.setPlainValue ("oversampling", (float) c.choiceAfter));
        const auto second = host.render (input, &sidechain);
        // Joined as in the filter section test, so the order of the halves counts.
        const std::uint64_t hash = outputHashOf (first) ^ (outputHashOf (second) * 31ULL);
        EXPECT_EQ (hash, c.expected) << c.name << ": 0x" << std::hex << hash;
    }
}

namespace
{
// Picks one of three buffers made from the same noise, so the clean and the altered inputs differ
// at the overwritten samples and nowhere else.
enum class TailInput
{
    clean,
    scatteredSpecials,   // NaN, infinities and subnormals scattered through the middle
    hugeRuns             // runs of ±3e38 and infinities, long enough to fill whole vector lanes
};

// Unlike the cases above, these are fed block by block: expected is one running hash over the
// audio and meters of all 96 blocks, and midway runs just before block 48, counting from 0.
struct TailCase
{
    const char* name;
    SectionChange setUp;
    SectionChange midway;   // applied halfway through the render
    // Narrows the output alone; the input stays at two channels.
    bool monoOutput;
    TailInput input;
    std::uint64_t expected;
};

// Updates the caller's hash in place, so samples and meter readings go into the same running value
// and a change in either shows in expected.
void hashFloat (std::uint64_t& h, float v)
{
    h = tavo::test::mixFloatBits (h, v);
}

// The fields the render's level sums and stages publish (the frame rewrites the six output ones).
void hashTailMeters (std::uint64_t& h, const EngineMeters& m)
{
    // The order of this list is part of the pinned values: moving, adding or dropping a field
    // changes the hash of the tail cases even when the engine does the same as before.
    for (const float v : { m.matchInputRms.get(), m.matchOutputRms.get(), m.preMatchOutputRms.get(), m.matchGainRms.get(),
                           m.inputMeanSquare.get(), m.outputMeanSquare.get(), m.inputRmsMono.get(), m.inputPeakMono.get(),
                           m.inputRmsLeft.get(), m.inputPeakLeft.get(), m.inputRmsRight.get(), m.inputPeakRight.get(),
                           m.limiterInputRmsLeft.get(), m.limiterInputPeakLeft.get(), m.limiterInputRmsRight.get(),
                           m.limiterInputPeakRight.get(), m.stereoWidth.get(), m.stereoCorrelation.get(),
                           m.lowEndReductionDb.get(), m.sidechainReductionDb.get(), m.limiterReductionDb.get() })
        hashFloat (h, v);
}

// Route n from the first LFO, swinging fully at 3 Hz.
void routeLfo (OfflineHost& h, int n, int destination, float amount)
{
    // Depth and rate belong to the LFO and not to the route, so a case with several routes writes
    // the same two values again and its routes swing together. n counts from 1 and is the number
    // in modOn1, modOn2 and so on, by which a case can switch the route off later.
    ASSERT_TRUE (h.setPlainValue ("lfoDepth", 1.0f));
    ASSERT_TRUE (h.setPlainValue ("lfoRate", 3.0f));
    ASSERT_TRUE (h.setRoute (n, 1, destination, amount, 2)) << destination;
}
} // namespace

// The stages after the filter section with routes moving some of them (so only part of the chain
// can take a run at a time), stages and routes switched on while the audio runs, a mono output,
// the loudness match and clip bands, and non-finite and subnormal input: the output bytes and
// the meters of every block.
TEST (ProgramOutput, TailStagesRenderThePinnedBytesAndMeters)
{
    const TailCase cases[] {
        { "stereo image width moved by a route, clip and limiter on",
          [] (OfflineHost& h) { setPlainValues (h, { { "stereoWidthEnabled", 1 }, { "clipEnable", 1 }, { "clipDriveDb", 6 }, { "emergencyLimiter", 1 } });
                                routeLfo (h, 1, 59, 0.4f); },
          [] (OfflineHost& h) { setPlainValues (h, { { "clipBand1Enable", 1 }, { "clipBand1AmountDb", 0 } }); }, false, TailInput::clean, 0xa80e8480d06cb585ULL },
        { "drive band moved by a route, clip bands shaping, match on",
          [] (OfflineHost& h) { setPlainValues (h, { { "postDriveDb", 6 }, { "driveBandLowAmountDb", 4 }, { "clipEnable", 1 }, { "clipBand2Enable", 1 },
                                          { "clipBand2AmountDb", 9 }, { "loudnessMatch", 1 }, { "stereoWidthEnabled", 1 }, { "emergencyLimiter", 1 } });
                                routeLfo (h, 1, 53, 0.5f); },
          [] (OfflineHost& h) { setPlainValues (h, { { "outputPan", -40 }, { "mix", 0.8f } }); }, false, TailInput::clean, 0xd1954f9514714d7ULL },
        { "every stage after the filters moved, the route switched off midway",
          [] (OfflineHost& h) { setPlainValues (h, { { "lowEndTamerEnable", 1 }, { "bassBoostEnable", 1 }, { "bassBoostAmountDb", 6 },
                                          { "sidechainCompEnable", 1 }, { "postDriveDb", 6 }, { "driveBandHighAmountDb", 6 },
                                          { "clipEnable", 1 }, { "stereoWidthEnabled", 1 }, { "autoComp", 1 }, { "emergencyLimiter", 1 },
                                          { "safeArcEnabled", 1 }, { "safeThresholdDb", -12 } });
                                // Counting n up gives the destinations routes 1 to 6 in list
                                // order: 66 is on route 1, 58 on 2, 71 on 3, and so on to 62 on 6.
                                // Switching off modOn3 and modOn6 midway therefore stops the
                                // movement of 71 and 62 while the other four go on. A reordered
                                // list would change which two stop.
                                int n = 0;
                                for (const int destination : { 66, 58, 71, 55, 154, 62 })
                                    routeLfo (h, ++n, destination, 0.3f); },
          [] (OfflineHost& h) { ASSERT_TRUE (h.setPlainValue ("modOn3", 0)); ASSERT_TRUE (h.setPlainValue ("modOn6", 0)); }, false, TailInput::clean, 0x2527414b6657f4acULL },
        { "final clip ceiling moved, then the stereo stage switched on",
          [] (OfflineHost& h) { setPlainValues (h, { { "clipEnable", 1 }, { "clipDriveDb", 9 }, { "emergencyLimiter", 1 } });
                                routeLfo (h, 1, 154, 0.5f); },
          [] (OfflineHost& h) { setPlainValues (h, { { "stereoWidthEnabled", 1 }, { "stereoImageWidth", 1.6f } }); }, false, TailInput::clean, 0xdc9d920f64cef185ULL },
        { "mono output, a route on the skipped stereo stage, output mono and pan",
          [] (OfflineHost& h) { setPlainValues (h, { { "stereoWidthEnabled", 1 }, { "loudnessMatch", 1 }, { "emergencyLimiter", 1 } });
                                routeLfo (h, 1, 59, 0.4f); },
          [] (OfflineHost& h) { setPlainValues (h, { { "outputMono", 1 }, { "outputPan", 30 } }); }, true, TailInput::clean, 0x8b3bd3063cb4956cULL },
        { "non-finite and subnormal input with the bass stage moved",
          [] (OfflineHost& h) { setPlainValues (h, { { "bassBoostEnable", 1 }, { "bassBoostAmountDb", 6 }, { "clipEnable", 1 },
                                          { "stereoWidthEnabled", 1 }, { "emergencyLimiter", 1 } });
                                // The midway change that follows is empty. The special samples all
                                // fall before the halfway point, so the second half records how
                                // the engine carries on after them with its settings unchanged.
                                routeLfo (h, 1, 58, 0.5f); },
          [] (OfflineHost&) {}, false, TailInput::scatteredSpecials, 0x7273d812f4105a58ULL },
        { "non-finite and subnormal input with nothing moved, limiter and match on",
          [] (OfflineHost& h) { setPlainValues (h, { { "clipEnable", 1 }, { "loudnessMatch", 1 }, { "emergencyLimiter", 1 } }); },
          [] (OfflineHost& h) { setPlainValues (h, { { "outputTrim", -6 } }); }, false, TailInput::scatteredSpecials, 0xac560eb8b701db8fULL },
        // Nothing stops the overflow here, so infinities and NaN reach the publish (which zeroes
        // them) and the level sums and peaks (which keep them out of the peaks).
        { "huge input with no clip or limiter, the output trimmed up, the dry share gone",
          [] (OfflineHost& h) { setPlainValues (h, { { "clipEnable", 0 }, { "emergencyLimiter", 0 }, { "outputTrim", 12 }, { "mix", 1 } }); },
          [] (OfflineHost& h) { setPlainValues (h, { { "mix", 0.6f }, { "loudnessMatch", 1 } }); }, false, TailInput::hugeRuns, 0x177dda97391c9d8fULL },
    };

    constexpr int blockSize = 512;
    // 96 blocks make 49152 samples, which can be cut in two or three on a block edge: length / 2
    // is 24576, the start of block 48, and length / 3 is 16384, the start of block 32. With an odd
    // number of blocks the halfway point would fall inside a block and midway would not run.
    const int length = 96 * blockSize;
    auto stereoInput = tavo::test::makeNoise (2, length, 0.5f, 51);
    const auto sidechain = tavo::test::makeNoise (2, length, 0.3f, 52);
    auto corrupted = stereoInput;
    // 1.0e-41f lies below the smallest normal float (about 1.2e-38), so it is subnormal. 3.0e38f
    // is finite but so near the largest float (about 3.4e38) that a gain of 1.2 turns it into
    // infinity. -0.0f compares equal to zero yet has different bits.
    const float specials[] { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(), 1.0e-41f, -0.0f, 3.0e38f };
    // Channel and value both follow i, and there is an even number of values, so each channel sees
    // three of the six: channel 0 gets NaN, minus infinity and -0.0f, channel 1 gets infinity, the
    // subnormal and 3.0e38f. The last one, at i = 299, lands on 16384 + 2093 = 18477, before the
    // halfway point.
    for (int i = 0; i < 300; ++i)
        corrupted.setSample (i % 2, length / 3 + 7 * i, specials[(size_t) i % std::size (specials)]);
    auto huge = stereoInput;
    // The first two runs overlap: channel 0 is huge from 16384 to 16399 and channel 1 from 16387
    // to 16402, so for 13 frames the sum of both channels overflows. Five runs come before the
    // halfway point and three after it, so the settings before and after midway both meet them. No
    // run crosses a block edge.
    const struct { int channel, start, count; float value; } runs[] {
        { 0, length / 3, 16, 3.0e38f }, { 1, length / 3 + 3, 16, 3.0e38f }, { 0, length / 3 + 1001, 9, -3.0e38f },
        { 1, length / 3 + 2050, 6, std::numeric_limits<float>::infinity() }, { 0, 3 * length / 4 + 5, 12, 3.0e38f },
        { 1, 3 * length / 4 + 700, 5, -std::numeric_limits<float>::infinity() },
        { 0, length / 3 + 4000, 7, std::numeric_limits<float>::infinity() },
        { 0, 3 * length / 4 + 1500, 7, -std::numeric_limits<float>::infinity() },
    };
    for (const auto& run : runs)
        for (int i = 0; i < run.count; ++i)
            huge.setSample (run.channel, run.start + i, run.value);

    for (const auto& c : cases)
    {
        OfflineHost host;
        if (c.monoOutput)
        {
            OfflineHost::Layout layout;
            layout.output = juce::AudioChannelSet::mono();
            ASSERT_TRUE (host.setLayout (layout)) << c.name;
        }
        host.processor().setCurrentProgram (0);
        c.setUp (host);
        host.prepare (rate, blockSize);
        // Bound by reference to one of the three buffers, which the loop below just reads, so each
        // case starts from the same samples.
        const auto& input = c.input == TailInput::clean ? stereoInput : c.input == TailInput::scatteredSpecials ? corrupted : huge;

        // Started once per case, outside the block loop, so the hash carries on through the
        // blocks.
        std::uint64_t h = 14695981039346656037ULL;
        for (int start = 0; start < length; start += blockSize)
        {
            // Runs before the block is rendered, so block 48 is the first to meet the new
            // settings.
            if (start == length / 2)
                c.midway (host);
            // The render goes one block per call because the meters are read in between; a single
            // call for the whole length would leave just the final readings to hash.
            juce::AudioBuffer<float> in (2, blockSize), side (2, blockSize);
            for (int ch = 0; ch < 2; ++ch)
            {
                in.copyFrom (ch, 0, input, ch, start, blockSize);
                side.copyFrom (ch, 0, sidechain, ch, start, blockSize);
            }
            const auto out = host.render (in, &side);
            for (int ch = 0; ch < out.getNumChannels(); ++ch)
                for (int i = 0; i < out.getNumSamples(); ++i)
                    hashFloat (h, out.getSample (ch, i));
            // Read straight after the block's samples, before the next render can replace the
            // readings. A stereo block adds 1024 samples and 21 readings, 1045 values in all; a
            // mono one adds 533.
            hashTailMeters (h, host.processor().getEngineMeters());
        }
        EXPECT_EQ (h, c.expected) << c.name << ": 0x" << std::hex << h;
    }
}
