// The engine's own half-band oversampler against JUCE's polyphase IIR oversampler (lighter quality,
// fractional latency), which it replaces: the same latency figure and the same output bits, up and
// down, for every channel count, both factors and the awkward inputs.

#include "support/FloatBitsHash.h"
#include "engine/frame/HalfBandOversampler.h"
#include "engine/frame/OversamplerKernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
using tavo::test::bitsOf;

// Equal bits, or both not a number (a NaN's payload depends on operand order, which means nothing).
bool sameSample (float a, float b)
{
    return bitsOf (a) == bitsOf (b) || (std::isnan (a) && std::isnan (b));
}

// Returns a description of the first difference, or an empty string.
std::string firstDifference (const juce::dsp::AudioBlock<float>& expected, const juce::dsp::AudioBlock<float>& actual)
{
    if (expected.getNumChannels() != actual.getNumChannels() || expected.getNumSamples() != actual.getNumSamples())
        return "shape " + std::to_string (actual.getNumChannels()) + "x" + std::to_string (actual.getNumSamples()) + ", expected "
             + std::to_string (expected.getNumChannels()) + "x" + std::to_string (expected.getNumSamples());
    for (size_t ch = 0; ch < expected.getNumChannels(); ++ch)
        for (size_t i = 0; i < expected.getNumSamples(); ++i)
            if (! sameSample (expected.getSample ((int) ch, (int) i), actual.getSample ((int) ch, (int) i)))
                return "channel " + std::to_string (ch) + " sample " + std::to_string (i) + ": "
                     + std::to_string (actual.getSample ((int) ch, (int) i)) + ", expected "
                     + std::to_string (expected.getSample ((int) ch, (int) i));
    return {};
}

enum class Signal
{
    noise,          // full-scale noise, different in every channel
    fadingBurst,    // a burst that decays through the state's flush-to-zero band, then silence
    tinyNoise,      // noise around the flush-to-zero threshold
    infinity,       // noise with one infinite sample in the first channel
};

float sampleOf (Signal signal, juce::Random& random, int channel, int index)
{
    const float noise = random.nextFloat() * 2.0f - 1.0f;
    switch (signal)
    {
        case Signal::noise: return noise * (0.4f + 0.3f * (float) channel);
        case Signal::fadingBurst: return index < 300 ? noise * std::pow (0.93f, (float) index) : 0.0f;
        case Signal::tinyNoise: return noise * 3.0e-8f;
        case Signal::infinity:
            return (channel == 0 && index == 777) ? std::numeric_limits<float>::infinity() : noise * 0.5f;
    }
    return 0.0f;
}

struct Case
{
    const char* name;
    int channels, stages, maximumBlock;
    std::vector<int> blocks;   // sizes of the blocks, in order
    Signal signal;
    int resetBeforeBlock;      // -1: never reset
};
} // namespace

TEST (HalfBandOversampler, MatchesJucesPolyphaseOversamplerBitForBit)
{
    const Case cases[] {
        { "stereo 2x", 2, 1, 512, { 512, 512, 512, 17, 512 }, Signal::noise, -1 },
        { "stereo 4x", 2, 2, 512, { 512, 100, 1, 512, 333 }, Signal::noise, -1 },
        { "mono 2x", 1, 1, 256, { 256, 255, 3, 256 }, Signal::noise, -1 },
        { "mono 4x", 1, 2, 256, { 256, 64, 256, 256 }, Signal::noise, -1 },
        { "three channels 4x", 3, 2, 128, { 128, 128, 77, 128 }, Signal::noise, -1 },
        { "four channels 2x", 4, 1, 128, { 128, 50, 128 }, Signal::noise, -1 },
        { "stereo 4x, reset mid-stream", 2, 2, 256, { 256, 256, 256, 256 }, Signal::noise, 2 },
        { "mono 2x, reset mid-stream", 1, 1, 256, { 200, 256, 256 }, Signal::noise, 1 },
        { "stereo 4x, a burst fading into the flush band", 2, 2, 256, { 256, 256, 256, 256, 256 }, Signal::fadingBurst, -1 },
        { "stereo 2x, noise at the flush threshold", 2, 1, 256, { 256, 256, 256 }, Signal::tinyNoise, -1 },
        { "mono 4x, noise at the flush threshold", 1, 2, 256, { 256, 256, 256 }, Signal::tinyNoise, -1 },
        { "stereo 4x, an infinite sample", 2, 2, 512, { 512, 512, 512, 512 }, Signal::infinity, -1 },
        { "stereo 2x, an infinite sample", 2, 1, 512, { 512, 512, 512, 512 }, Signal::infinity, -1 },
        { "stereo 2x, empty blocks", 2, 1, 64, { 64, 0, 64, 0, 64 }, Signal::noise, -1 },
    };

    // Both encodings of the kernels: the three-operand one where the processor has it, and the
    // two-operand one every processor runs. Later tests get the default back however this ends.
    struct DefaultKernelsAfterwards
    {
        ~DefaultKernelsAfterwards() { allowVexOversamplerKernelsForTesting (true); }
    } defaultKernelsAfterwards;
    for (const bool vex : { true, false })
    for (const auto& c : cases)
    {
        allowVexOversamplerKernelsForTesting (vex);
        const std::string name = std::string (c.name) + (vex ? ", VEX kernels" : ", SSE kernels");
        juce::dsp::Oversampling<float> reference ((size_t) c.channels, (size_t) c.stages,
                                                  juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, false, false);
        reference.initProcessing ((size_t) c.maximumBlock);
        HalfBandOversampler oversampler;
        oversampler.prepare (c.channels, c.stages, c.maximumBlock);

        EXPECT_EQ (bitsOf (oversampler.getLatencyInSamples()), bitsOf (reference.getLatencyInSamples())) << name;
        EXPECT_EQ (oversampler.getFactor(), (int) reference.getOversamplingFactor()) << name;

        juce::Random random (1234);
        juce::AudioBuffer<float> expectedBuffer (c.channels, c.maximumBlock), actualBuffer (c.channels, c.maximumBlock);
        int position = 0;
        for (size_t b = 0; b < c.blocks.size(); ++b)
        {
            const int n = c.blocks[b];
            if ((int) b == c.resetBeforeBlock)
            {
                reference.reset();
                oversampler.reset();
            }
            for (int ch = 0; ch < c.channels; ++ch)
                for (int i = 0; i < n; ++i)
                {
                    const float x = sampleOf (c.signal, random, ch, position + i);
                    expectedBuffer.setSample (ch, i, x);
                    actualBuffer.setSample (ch, i, x);
                }
            position += n;

            juce::dsp::AudioBlock<float> expectedBlock (expectedBuffer.getArrayOfWritePointers(), (size_t) c.channels, (size_t) n);
            juce::dsp::AudioBlock<float> actualBlock (actualBuffer.getArrayOfWritePointers(), (size_t) c.channels, (size_t) n);

            auto expectedUp = reference.processSamplesUp (expectedBlock);
            auto actualUp = oversampler.processSamplesUp (actualBlock);
            ASSERT_EQ (firstDifference (expectedUp, actualUp), "") << name << ", up, block " << b;

            // Something in between that changes the oversampled signal, the same on both sides.
            for (auto* up : { &expectedUp, &actualUp })
                for (size_t ch = 0; ch < up->getNumChannels(); ++ch)
                    for (size_t i = 0; i < up->getNumSamples(); ++i)
                    {
                        const float x = up->getSample ((int) ch, (int) i);
                        up->setSample ((int) ch, (int) i, 0.8f * x - 0.2f * x * x);
                    }

            reference.processSamplesDown (expectedBlock);
            oversampler.processSamplesDown (actualBlock);
            ASSERT_EQ (firstDifference (expectedBlock, actualBlock), "") << name << ", down, block " << b;
        }
    }
}
