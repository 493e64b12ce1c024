/*
 * Builds the half-band oversamplers for the host's rate, block size and channel count, and answers
 * which factor a block can run at and with what latency. prepare has to come first: until then
 * oversamplerFor gives null, so canOversample is false and the latency 0.
 */
#include "engine/frame/OversamplingContext.h"

#include <cmath>

namespace
{
std::unique_ptr<HalfBandOversampler> makeOversampler (int channels, int stages, int blockSize)
{
    auto oversampler = std::make_unique<HalfBandOversampler>();
    oversampler->prepare (channels, stages, blockSize);
    return oversampler;
}
} // namespace

void OversamplingContext::prepare (double sampleRate, int maximumBlockSize, int channels)
{
    // A rate of 1 or less, or NaN, fails the comparison and becomes 44100.
    preparedRate = sampleRate > 1.0 ? sampleRate : 44100.0;
    preparedBlockSize = juce::jmax (1, maximumBlockSize);
    preparedChannels = juce::jmax (1, channels);

    oversampler2x = makeOversampler (preparedChannels, 1, preparedBlockSize);
    // At 96 kHz an earlier 4× oversampler is dropped, so oversamplerFor (4) gives null.
    if (preparedRate <= highRateThreshold)
        oversampler4x = makeOversampler (preparedChannels, 2, preparedBlockSize);
    else
        oversampler4x.reset();
}

int OversamplingContext::requestedFactor (int oversamplingChoice, bool ultraLowLatency) noexcept
{
    if (ultraLowLatency || oversamplingChoice <= 0)
        return 1;
    return oversamplingChoice == 1 ? 2 : 4;
}

int OversamplingContext::normaliseFactor (int factor) noexcept
{
    if (factor == 2)
        return 2;
    return factor > 2 ? 4 : 1;
}

HalfBandOversampler* OversamplingContext::oversamplerFor (int factor) const noexcept
{
    if (factor == 2)
        return oversampler2x.get();
    if (factor == 4)
        return oversampler4x.get();
    return nullptr;
}

bool OversamplingContext::canOversample (int factor, int numSamples, int channels) const noexcept
{
    // Shorter blocks fit, but the channel count must match exactly.
    return oversamplerFor (factor) != nullptr && preparedBlockSize >= 1 && numSamples <= preparedBlockSize
        && channels == preparedChannels;
}

int OversamplingContext::latencyFor (int factor) const noexcept
{
    if (const auto* oversampler = oversamplerFor (factor))
        return (int) std::ceil (oversampler->getLatencyInSamples());
    return 0;
}

void OversamplingContext::resetOversamplers() noexcept
{
    for (auto* oversampler : { oversampler2x.get(), oversampler4x.get() })
        if (oversampler != nullptr)
            oversampler->reset();
}
