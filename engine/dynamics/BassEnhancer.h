#pragma once

#include "engine/stages/ExactMemo.h"
#include "engine/stages/StereoSample.h"

// Bass enhancement values of one sample (modulated plain values).
struct BassEnhancerParameters
{
    float enable = 0.0f;     // on when above 0.5
    float freqHz = 80.0f;    // corner of the low band, 30 .. 220
    float amountDb = 0.0f;   // 0 .. 18
};

// Adds saturated harmonics of the mono sum's low band to both channels: the drive grows from 1.5
// to 8.5 and the level with the square of the amount, so amount 0 adds nothing.
class BassEnhancer
{
public:
    void prepare (double renderRate) noexcept;
    void reset() noexcept;

    StereoSample process (StereoSample in, const BassEnhancerParameters&) noexcept;

    // Off, the stage passes its input and only follows it, so a run of samples through it leaves
    // the state its last sample leaves.
    static bool isOn (const BassEnhancerParameters& p) noexcept { return p.enable > 0.5f; }
    void follow (StereoSample in) noexcept
    {
        bassLowPass = 0.5f * (in.left + in.right);
        bassHarmonicLowPass = 0.0f;
    }

    bool recoverIfNonFinite() noexcept;

    float bassLowPass = 0.0f;
    float bassHarmonicLowPass = 0.0f;

private:
    float coefficientOf (float hz) const noexcept;

    double rate = 44100.0;
    // The two corners' coefficients, worked out again only when the corner moves.
    ExactMemo<> bandCoefficient, harmonicCoefficient;
};
