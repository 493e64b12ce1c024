#pragma once

#include "engine/frame/HalfBandOversampler.h"

#include <juce_core/juce_core.h>

#include <memory>

// The oversamplers and the facts they were prepared with. The render runs at the host rate times
// the current factor (1, 2 or 4) whenever the oversampler can take the block.
class OversamplingContext
{
public:
    // Above this host rate only 2× is offered.
    static constexpr double highRateThreshold = 88000.0;

    // Outside processing: builds the 2× oversampler and, up to 88 kHz, the 4× one (polyphase IIR
    // half-band stages, fractional latency).
    void prepare (double sampleRate, int maximumBlockSize, int channels);

    // The factor the `oversampling` choice and `ultraLowLatency` ask for, before the rate cap.
    static int requestedFactor (int oversamplingChoice, bool ultraLowLatency) noexcept;
    // 2 stays 2, anything above 2 is 4, anything below is 1.
    static int normaliseFactor (int factor) noexcept;

    int maximumFactor() const noexcept { return preparedRate > highRateThreshold ? 2 : 4; }
    // Normalised, then capped at the maximum.
    int limitFactor (int factor) const noexcept { return juce::jmin (normaliseFactor (factor), maximumFactor()); }

    HalfBandOversampler* oversamplerFor (int factor) const noexcept;

    // True when a block of n samples over `channels` channels can run through the factor's oversampler.
    bool canOversample (int factor, int numSamples, int channels) const noexcept;

    // The oversampler's latency at the host rate, rounded up to whole samples; 0 at factor 1.
    int latencyFor (int factor) const noexcept;

    void resetOversamplers() noexcept;

    double preparedRate = 44100.0;
    int preparedBlockSize = 1;
    int preparedChannels = 1;
    int currentFactor = 1;

private:
    std::unique_ptr<HalfBandOversampler> oversampler2x, oversampler4x;
};
