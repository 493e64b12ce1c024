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
