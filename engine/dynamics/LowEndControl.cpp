/*
 * Splits the signal with a one-pole low-pass, turns the low part down by a cut taken from a
 * smoothed sidechain key, and adds the rest back; with no cut and width 1 the parts sum to the
 * input. Stereo and mono blocks run on separate band states. process raises the largest cut until
 * beginBlock or reset zeroes it.
 */
#include "engine/dynamics/LowEndControl.h"

#include "engine/dynamics/GainComputer.h"
#include "engine/frame/VexClones.h"

#include <algorithm>
#include <cmath>

void LowEndControl::prepare (double renderRate) noexcept
{
    rate = renderRate > 0.0 ? renderRate : 44100.0;
    keyCoefficient.clear();
    bandCoefficient.clear();
    reset();
}

void LowEndControl::reset() noexcept
{
    bandLowPass[0] = bandLowPass[1] = 0.0f;
    bandLowPassMono = 0.0f;
    keyLevel = 0.0f;
    reductionDb = 0.0f;
}

float LowEndControl::coefficientOf (float hz) const noexcept
{
    return 1.0f - (float) std::exp (-2.0 * 3.14159265358979323846 * (double) hz / rate);
}

float LowEndControl::cutDb (float amountDb, float q, float key) noexcept
{
    // 0.55 at Q 0.3 (a cut that rises early) to 2.35 at Q 4 (one that waits for a loud key).
    const float exponent = (q - 0.3f) * 1.8f / 3.7f + 0.55f;
    // With 8 dB and a key of 0.5, Q 0.3 cuts about 5.5 dB and Q 4 about 1.6 dB. The clamp keeps
    // the cut within the amount.
    return amountDb * std::pow (std::clamp (key, 0.0f, 1.0f), exponent);
}

void LowEndControl::follow (StereoSample in, float follower, float level) noexcept
{
    keyLevel = std::max (follower, level);
    bandLowPass[0] = in.left;
    bandLowPass[1] = in.right;
    // Takes the left channel, not the average, because the mono path of process reads only
    // in.left.
    bandLowPassMono = in.left;
}

// Runs once per sample, a call each: the AVX copy spares the register copies.
TAVO_VEX_CLONES StereoSample LowEndControl::process (StereoSample in, bool stereoBlock, const LowEndControlParameters& p,
                                                     float follower, float level) noexcept
{
    if (! isOn (p))
    {
        follow (in, follower, level);
        return in;
    }

    const auto coefficient = [this] (float hz) noexcept { return coefficientOf (hz); };
    const float key = std::clamp (std::max (follower, level), 0.0f, 1.0f);
    keyLevel += keyCoefficient (p.lowPassHz, coefficient) * (key - keyLevel);

    const float cut = cutDb (p.amountDb, p.q, keyLevel);
    const float g = GainComputer::gainOfReduction (cut);
    // With the old value as first argument, std::max keeps it when the cut is NaN.
    reductionDb = std::max (reductionDb, cut);

    const float a = bandCoefficient (p.freqHz, coefficient);
    if (stereoBlock)
    {
        float& lowL = bandLowPass[0];
        float& lowR = bandLowPass[1];
        lowL += a * (in.left - lowL);
        lowR += a * (in.right - lowR);
        const float mid = g * 0.5f * (lowL + lowR);
        // Scales half the band's left-right difference: 0 makes the low band mono, 1 keeps its
        // image, and above 1 widens it.
        const float side = p.width * g * 0.5f * (lowL - lowR);
        return { (in.left - lowL) + mid + side, (in.right - lowR) + mid - side };
    }

    float& low = bandLowPassMono;
    low += a * (in.left - low);
    const float out = (in.left - low) + g * low;
    return { out, out };
}

bool LowEndControl::recoverIfNonFinite() noexcept
{
    if (std::isfinite (bandLowPass[0]) && std::isfinite (bandLowPass[1]) && std::isfinite (bandLowPassMono)
        && std::isfinite (keyLevel))
        return false;
    // Clears the recursive states together, so band and key restart from silence; the block's
    // largest cut stays.
    bandLowPass[0] = bandLowPass[1] = bandLowPassMono = keyLevel = 0.0f;
    return true;
}
