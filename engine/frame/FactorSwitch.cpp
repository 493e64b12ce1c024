/*
 * Hides a change of oversampling factor behind a fade-out and a fade-in of the output. beginBlock
 * notes the request and returns the factor to render the block with, and applyFade then shapes the
 * rendered block and moves the state on. The factor itself changes only at the end of a fade-out,
 * when the output is silent.
 */
#include "engine/frame/FactorSwitch.h"

#include "engine/frame/OversamplingContext.h"

#include <algorithm>
#include <cmath>

void FactorSwitch::reset (int factor) noexcept
{
    activeFactor = pendingFactor = factor;
    fadeLength = fadeRemaining = 0;
    fadePhase = Phase::idle;
}

int FactorSwitch::fadeLengthFor (double sampleRate, int numSamples) noexcept
{
    const int block = std::max (numSamples, 1);
    const int samples = std::max (1, (int) std::lround (std::max (sampleRate, 1.0) * 0.004));
    // 4 ms at 48 kHz is 192 samples. Blocks of 128 round that up to two blocks, 256 samples, so
    // with a steady block size the fade ends on a block boundary.
    const int blocks = std::max (1, (samples + block - 1) / block);
    return blocks * block;
}

int FactorSwitch::beginBlock (int requestedFactor, int numSamples, double sampleRate) noexcept
{
    // During a fade-out the newest request replaces the earlier one, so the last one before
    // silence wins.
    if (fadePhase != Phase::idle)
    {
        // A fade-in picks the request up as a new switch once it has finished.
        pendingFactor = requestedFactor;
    }
    else if (requestedFactor != activeFactor)
    {
        pendingFactor = requestedFactor;
        fadeLength = fadeRemaining = fadeLengthFor (sampleRate, numSamples);
        fadePhase = Phase::fadingOut;
    }
    // Still the old factor in the block where a switch begins, since that block has to fade out
    // first.
    return activeFactor;
}

FactorSwitch::FadeResult FactorSwitch::applyFade (float* const* channels, int numChannels, int numSamples,
                                                  int maximumFactor) noexcept
{
    FadeResult result;
    result.factor = activeFactor;

    if (fadePhase == Phase::idle || numSamples < 1)
        return result;

    const float length = (float) std::max (fadeLength, 1);
    int i = 0;
    for (; i < numSamples && fadeRemaining > 0; ++i)
    {
        // Counts from 1 to the length: with 256 samples t runs from 1/256 to 1, so a fade-out ends
        // on gain 0 and a fade-in on gain 1.
        const float t = std::clamp ((float) (fadeLength + 1 - fadeRemaining) / length, 0.0f, 1.0f);
        const float angle = t * juce::MathConstants<float>::halfPi;
        // Clamped so that the end of the fade-out is exactly 0 (cos(π/2) is not, in floats).
        const float gain = std::clamp (fadePhase == Phase::fadingIn ? std::sin (angle) : std::cos (angle), 0.0f, 1.0f);
        for (int ch = 0; ch < numChannels; ++ch)
            channels[ch][i] *= gain;
        --fadeRemaining;
    }

    if (fadePhase == Phase::fadingOut && fadeRemaining <= 0)
    {
        // Silence until the block ends: the next block starts the fade-in at the new factor.
        for (int ch = 0; ch < numChannels; ++ch)
            std::fill (channels[ch] + i, channels[ch] + numSamples, 0.0f);

        // Can equal the old factor if the request was taken back during the fade-out; the fade-in
        // still runs, but factorChanged stays false.
        const int newFactor = std::min (OversamplingContext::normaliseFactor (pendingFactor), maximumFactor);
        result.fadeOutEnded = true;
        result.factorChanged = newFactor != activeFactor;
        result.factor = newFactor;
        activeFactor = newFactor;

        fadePhase = Phase::fadingIn;
        // The fade-in takes as many samples as the fade-out did, starting with the next block.
        fadeRemaining = std::max (fadeLength, 1);
    }
    else if (fadePhase == Phase::fadingIn && fadeRemaining <= 0)
    {
        fadeLength = fadeRemaining = 0;
        fadePhase = Phase::idle;
    }

    return result;
}
