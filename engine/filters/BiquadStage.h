#pragma once

// A normalised biquad (a0 = 1) in transposed direct form II: the peak and shelf stage and the
// bands of the drawn curve.
struct BiquadStage
{
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float s1 = 0.0f, s2 = 0.0f;

    void clearState() noexcept { s1 = s2 = 0.0f; }
};

inline float processBiquadSample (BiquadStage& q, float x) noexcept
{
    const float y = q.b0 * x + q.s1;
    q.s1 = q.s2 + q.b1 * x - q.a1 * y;
    q.s2 = q.b2 * x - q.a2 * y;
    return y;
}

// RBJ cookbook shelves at Q 0.7, in single precision; states untouched.
void makeLowShelfCoefficients (BiquadStage&, double sampleRate, float frequencyHz, float gainDb) noexcept;
void makeHighShelfCoefficients (BiquadStage&, double sampleRate, float frequencyHz, float gainDb) noexcept;

// The shelves given their amplitude A = 10^(gain / 40) and the sine and cosine of w, for a
// caller that keeps them: the same coefficients as from the frequency and gain.
void makeLowShelfCoefficientsFromTerms (BiquadStage&, float a, float cosW, float sinW) noexcept;
void makeHighShelfCoefficientsFromTerms (BiquadStage&, float a, float cosW, float sinW) noexcept;

// RBJ cookbook peaking bell with A = 10^(gain / 40) and the given alpha = sin(w) / (2 Q).
void makePeakCoefficients (BiquadStage&, float a, float w, float alpha) noexcept;

// makePeakCoefficients given cos(w) itself, for a caller that keeps it.
void makePeakCoefficientsFromCosine (BiquadStage&, float a, float cosW, float alpha) noexcept;
