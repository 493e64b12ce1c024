#pragma once

#include "engine/stages/ExactMemo.h"
#include "engine/stages/StereoSample.h"

// The low-end control's values of one sample (modulated plain values); the defaults are the
// stage's own when a parameter is missing.
struct LowEndControlParameters
{
    float enable = 0.0f;        // on when above 0.5
    float freqHz = 90.0f;       // corner of the low band
    float amountDb = 8.0f;      // largest cut
    float q = 1.4f;             // shape of the key-to-cut curve, 0.3 .. 4
    float width = 0.0f;         // stereo width of the low band, 0 .. 1.5
    float lowPassHz = 180.0f;   // speed of the key smoothing
};

// The "Low End Tamer": cuts the band below its corner as the sidechain key rises and sets that
// band's stereo width; everything above the corner passes unchanged.
class LowEndControl
{
public:
    void prepare (double renderRate) noexcept;
    void reset() noexcept;
    void beginBlock() noexcept { reductionDb = 0.0f; }

    // follower: modulation source 7 of the sample; level: the sidechain level (0 without one).
    // In a mono block the caller passes R = L and the width has no effect.
    StereoSample process (StereoSample in, bool stereoBlock, const LowEndControlParameters&,
                          float follower, float level) noexcept;

    // Off, the stage passes its input and only follows it, so a run of samples through it leaves
    // the state its last sample leaves.
    static bool isOn (const LowEndControlParameters& p) noexcept { return p.enable > 0.5f; }
    void follow (StereoSample in, float follower, float level) noexcept;

    // Largest cut of the block so far, dB.
    float blockReductionDb() const noexcept { return reductionDb; }

    // The cut in dB for a smoothed key and a Q.
    static float cutDb (float amountDb, float q, float keyLevel) noexcept;

    bool recoverIfNonFinite() noexcept;

    float bandLowPass[2] {};
    float bandLowPassMono = 0.0f;
    float keyLevel = 0.0f;

private:
    float coefficientOf (float hz) const noexcept;

    double rate = 44100.0;
    // The two corners' coefficients, worked out again only when a corner moves.
    ExactMemo<> keyCoefficient, bandCoefficient;
    float reductionDb = 0.0f;
};
