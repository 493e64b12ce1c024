/*
 * Renders audio blocks through an offline host and counts the allocations made meanwhile,
 * expecting none once the host is prepared and a first block has run. Parameters are written
 * before prepare or between counted regions, and buffers are sized ahead of the counter, so only
 * refills and processBlock calls fall inside its lifetime. One test varies rate, factor, limiter
 * and bypass; the other changes the factor while the host runs.
 */
#include "support/AllocationCounter.h"
#include "support/OfflineHost.h"
#include "support/ParameterAccess.h"

#include <gtest/gtest.h>

namespace
{
using tavo::test::setPlain;
} // namespace

TEST (EngineAllocations, NoneAfterTheFirstBlockAtAnyFactor)
{
    const struct Case
    {
        const char* what;
        double rate;
        float oversampling;
        float emergencyLimiter;
        float bypass;
    } cases[] {
        { "1x", 48000.0, 0.0f, 1.0f, 0.0f },
        { "2x", 48000.0, 1.0f, 1.0f, 0.0f },
        { "4x", 48000.0, 2.0f, 1.0f, 0.0f },
        { "4x bypassed, limiter off", 48000.0, 2.0f, 0.0f, 1.0f },
        { "4x asked at 96 kHz, parameter written back", 96000.0, 2.0f, 1.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        tavo::test::OfflineHost host;
        setPlain (host, "oversampling", c.oversampling);
        setPlain (host, "emergencyLimiter", c.emergencyLimiter);
        setPlain (host, "pluginBypass", c.bypass);
        host.prepare (c.rate, 512);

        const int channels = host.processor().getTotalNumInputChannels();
        auto input = tavo::test::makeNoise (channels, 512, 0.9f, 2);
        juce::AudioBuffer<float> buffer (channels, 512);
        // Allocated ahead of the counter, at four times the 512 samples announced to prepare.
        juce::AudioBuffer<float> longBuffer (channels, 2048);
        juce::MidiBuffer midi;

        buffer.makeCopyOf (input, true);
        host.processBlock (buffer, midi);   // the first block may set things up

        ScopedAllocationCounter counter;
        for (int block = 0; block < 50; ++block)
        {
            // The true argument keeps the memory the buffer already has, so the refill adds
            // nothing to the count.
            buffer.makeCopyOf (input, true);
            host.processBlock (buffer, midi);
        }
        // A block longer than announced runs in chunks through views of the host buffer.
        longBuffer.clear();
        host.processBlock (longBuffer, midi);
        EXPECT_EQ (counter.allocations(), 0u) << c.what;
    }
}

TEST (EngineAllocations, NoneWhenTheFactorSwitches)
{
    tavo::test::OfflineHost host;
    setPlain (host, "oversampling", 0.0f);
    host.prepare (48000.0, 256);

    const int channels = host.processor().getTotalNumInputChannels();
    juce::AudioBuffer<float> buffer (channels, 256);
    juce::MidiBuffer midi;
    buffer.clear();
    host.processBlock (buffer, midi);

    // The parameter is written here, outside the counted region; the switch happens in the blocks.
    for (const float factor : { 2.0f, 1.0f, 0.0f })
    {
        setPlain (host, "oversampling", factor);
        ScopedAllocationCounter counter;
        // Twenty blocks of 256 samples last about 107 ms at 48 kHz, so a switch spread over
        // several blocks still falls inside the count.
        for (int block = 0; block < 20; ++block)
        {
            buffer.clear();
            host.processBlock (buffer, midi);
        }
        EXPECT_EQ (counter.allocations(), 0u) << "switch to choice " << factor;
    }
}
