/*
 * Low-passes the mono sum, saturates that band with tanh, and adds to both channels what the
 * saturated signal holds above a second low-pass. Both coefficients derive from the rate, so
 * prepare comes before process. While the stage is off, process hands the sample to follow, which
 * sets the same two states that the active path continues from.
 */
#include "engine/dynamics/BassEnhancer.h"

#include "engine/frame/VexClones.h"

#include <algorithm>
#include <cmath>

void BassEnhancer::prepare (double renderRate) noexcept
{
    rate = renderRate > 0.0 ? renderRate : 44100.0;
    // The memos are looked up by corner alone, so values worked out at the old rate must be
    // dropped.
    bandCoefficient.clear();
    harmonicCoefficient.clear();
    reset();
}

void BassEnhancer::reset() noexcept
{
    bassLowPass = bassHarmonicLowPass = 0.0f;
}

float BassEnhancer::coefficientOf (float hz) const noexcept
{
    return 1.0f - (float) std::exp (-2.0 * 3.14159265358979323846 * (double) hz / rate);
}

// Runs once per sample, a call each: the AVX copy spares the register copies.
TAVO_VEX_CLONES StereoSample BassEnhancer::process (StereoSample in, const BassEnhancerParameters& p) noexcept
{
    if (! isOn (p))
    {
        follow (in);
        return in;
    }

    const float mono = 0.5f * (in.left + in.right);

    const auto coefficient = [this] (float hz) noexcept { return coefficientOf (hz); };
    const float amount = p.amountDb;
    bassLowPass += bandCoefficient (p.freqHz, coefficient) * (mono - bassLowPass);
    const float h = std::tanh ((amount * 7.0f / 18.0f + 1.5f) * bassLowPass);

    // Only the part of the saturated band above half the corner is added.
    const float harmonicCorner = std::clamp (0.5f * p.freqHz, 10.0f, 160.0f);
    bassHarmonicLowPass += harmonicCoefficient (harmonicCorner, coefficient) * (h - bassHarmonicLowPass);

    // At 18 dB the factor is 0.7 * 0.9 = 0.63; at 9 dB it is 0.35 * 0.45 = 0.1575, a quarter.
    const float add = (amount * 0.7f / 18.0f) * (amount * 0.9f / 18.0f) * (h - bassHarmonicLowPass);
    return { in.left + add, in.right + add };
}

bool BassEnhancer::recoverIfNonFinite() noexcept
{
    // A NaN in a one-pole feeds back into itself and would stay until the state is zeroed.
    if (std::isfinite (bassLowPass) && std::isfinite (bassHarmonicLowPass))
        return false;
    reset();
    return true;
}
