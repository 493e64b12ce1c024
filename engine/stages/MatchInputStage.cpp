/*
 * Derives a gain target for each block from levels measured in earlier blocks. endBlock turns the
 * block's sums of squares into RMS values and running means of power; the next beginBlock takes
 * the ratio of input to output from them and hands it to the gain ramp. Until a loud enough block
 * has been measured, the target stays 1.
 */
#include "engine/stages/MatchInputStage.h"

#include <algorithm>
#include <cmath>

void MatchInputStage::prepare (double renderRate) noexcept
{
    rate = renderRate;
    gain.reset (rampLengthInSamples (rampSeconds, renderRate));
    reset();
}

void MatchInputStage::reset() noexcept
{
    gain.setCurrentAndTargetValue (1.0f);
    measured = {};
}

void MatchInputStage::beginBlock (const MatchInputSettings& settings) noexcept
{
    float target = 1.0f;

    if (settings.inputTrimDb > -23.95f && (settings.loudnessMatch || settings.autoComp) && measured.matchMeasured
        && std::isfinite (measured.matchGainRms))
    {
        // Loudness match wins if both switches are on: a ratio of 20 passes there, but stops at 8
        // with autoComp alone.
        const float limit = settings.loudnessMatch ? 32.0f : 8.0f;
        const float in = std::sqrt (std::max (measured.inputMeanSquare, 1.0e-8f));
        const float out = std::sqrt (std::max (measured.outputMeanSquare, 1.0e-8f));

        if (std::isinf (in) || std::isinf (out))
            target = 1.0f;
        else if (in < 0.0001f || out < 0.0001f)
            target = std::clamp (measured.matchGainRms, 0.001f, limit);   // near silence: hold
        else
            target = std::clamp (in / out, 0.001f, limit);
    }

    gain.setTargetValue (target);
}

void MatchInputStage::endBlock (int numSamples, float inputLevelSquares, float preMatchLevelSquares,
                                float gainSquares) noexcept
{
    if (numSamples <= 0)
    {
        measured.matchInputRms = 0.0f;
        measured.preMatchOutputRms = 0.0f;
        measured.matchGainRms = 1.0f;
        return;
    }

    const float s = 1.0f / (float) numSamples;
    measured.matchInputRms = std::sqrt (inputLevelSquares * s);
    measured.preMatchOutputRms = std::sqrt (preMatchLevelSquares * s);
    measured.matchGainRms = std::max (std::sqrt (gainSquares * s), 0.0001f);

    // Near-silent blocks leave the running means alone, so a pause doesn't pull the ratio towards
    // noise.
    if (measured.matchInputRms >= 0.00001f && measured.preMatchOutputRms >= 0.00001f)
    {
        const float inSquare = measured.matchInputRms * measured.matchInputRms;
        const float outSquare = measured.preMatchOutputRms * measured.preMatchOutputRms;

        if (measured.matchMeasured)
        {
            // Weighting by block length keeps the time constant independent of block size: two
            // blocks of 256 decay as much as one of 512.
            const float a = std::exp (-(float) numSamples / (smoothingSeconds * (float) rate));
            measured.inputMeanSquare = a * measured.inputMeanSquare + (1.0f - a) * inSquare;
            measured.outputMeanSquare = a * measured.outputMeanSquare + (1.0f - a) * outSquare;
        }
        else
        {
            measured.inputMeanSquare = inSquare;
            measured.outputMeanSquare = outSquare;
            measured.matchMeasured = true;
        }
    }
}

bool MatchInputStage::recoverIfNonFinite() noexcept
{
    // A non-finite mean would carry over into later blocks through the averaging, so the stage
    // starts again at gain 1 with nothing measured.
    if (std::isfinite (gain.getCurrentValue()) && std::isfinite (gain.getTargetValue())
        && std::isfinite (measured.inputMeanSquare) && std::isfinite (measured.outputMeanSquare))
        return false;
    reset();
    return true;
}
