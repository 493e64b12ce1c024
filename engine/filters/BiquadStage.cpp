/*
 * Works out the coefficients of low shelves, high shelves and peaking bells and writes them into a
 * caller's stage. Both ways into a shelf, from frequency and gain or from kept terms, meet in
 * shelfTermsFromAngle, so equal terms give equal coefficients. Nothing is remembered between
 * calls, and the filter memory s1 and s2 is not written.
 */
#include "engine/filters/BiquadStage.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace
{
constexpr float shelfAlphaDivisor = 1.4f;   // Q 0.7

struct ShelfTerms
{
    float a, c, s;
};

// Needs a above zero. The square root is taken here once, since both shelves use the same s.
ShelfTerms shelfTermsFromAngle (float a, float cosW, float sinW) noexcept
{
    const float alpha = sinW / shelfAlphaDivisor;
    return { a, cosW, 2.0f * std::sqrt (a) * alpha };
}

ShelfTerms shelfTermsFromDesign (double sampleRate, float frequencyHz, float gainDb) noexcept
{
    // The divisor is 40 because the shelf's full gain is a squared: 6 dB gives a = 1.41 and a gain
    // of about 2.
    const float a = std::pow (10.0f, gainDb / 40.0f);
    // The frequency is not limited here; above half the sample rate the sine, and with it alpha,
    // turns negative.
    const float w0 = juce::MathConstants<float>::twoPi * frequencyHz / (float) sampleRate;
    return shelfTermsFromAngle (a, std::cos (w0), std::sin (w0));
}

void setNormalised (BiquadStage& q, float b0, float b1, float b2, float a0, float a1, float a2) noexcept
{
    q.b0 = b0 / a0;
    q.b1 = b1 / a0;
    q.b2 = b2 / a0;
    q.a1 = a1 / a0;
    q.a2 = a2 / a0;
}

// At 0 dB a is 1 and numerator equals denominator, so the signal passes unchanged.
void lowShelfFromTerms (BiquadStage& q, ShelfTerms terms) noexcept
{
    const auto [a, c, s] = terms;
    setNormalised (q,
                   a * ((a + 1.0f) - (a - 1.0f) * c + s),
                   2.0f * a * ((a - 1.0f) - (a + 1.0f) * c),
                   a * ((a + 1.0f) - (a - 1.0f) * c - s),
                   (a + 1.0f) + (a - 1.0f) * c + s,
                   -2.0f * ((a - 1.0f) + (a + 1.0f) * c),
                   (a + 1.0f) + (a - 1.0f) * c - s);
}

void highShelfFromTerms (BiquadStage& q, ShelfTerms terms) noexcept
{
    const auto [a, c, s] = terms;
    setNormalised (q,
                   a * ((a + 1.0f) + (a - 1.0f) * c + s),
                   -2.0f * a * ((a - 1.0f) + (a + 1.0f) * c),
                   a * ((a + 1.0f) + (a - 1.0f) * c - s),
                   (a + 1.0f) - (a - 1.0f) * c + s,
                   2.0f * ((a - 1.0f) - (a + 1.0f) * c),
                   (a + 1.0f) - (a - 1.0f) * c - s);
}
} // namespace

void makeLowShelfCoefficients (BiquadStage& q, double sampleRate, float frequencyHz, float gainDb) noexcept
{
    lowShelfFromTerms (q, shelfTermsFromDesign (sampleRate, frequencyHz, gainDb));
}

void makeHighShelfCoefficients (BiquadStage& q, double sampleRate, float frequencyHz, float gainDb) noexcept
{
    highShelfFromTerms (q, shelfTermsFromDesign (sampleRate, frequencyHz, gainDb));
}

void makeLowShelfCoefficientsFromTerms (BiquadStage& q, float a, float cosW, float sinW) noexcept
{
    lowShelfFromTerms (q, shelfTermsFromAngle (a, cosW, sinW));
}

void makeHighShelfCoefficientsFromTerms (BiquadStage& q, float a, float cosW, float sinW) noexcept
{
    highShelfFromTerms (q, shelfTermsFromAngle (a, cosW, sinW));
}

void makePeakCoefficients (BiquadStage& q, float a, float w, float alpha) noexcept
{
    makePeakCoefficientsFromCosine (q, a, std::cos (w), alpha);
}

void makePeakCoefficientsFromCosine (BiquadStage& q, float a, float cosW, float alpha) noexcept
{
    // This is a0, divided out below. The gain at the centre is (alpha * a) / (alpha / a), which is
    // a squared.
    const float den = 1.0f + alpha / a;
    q.b0 = (1.0f + alpha * a) / den;
    q.b1 = -2.0f * cosW / den;
    q.b2 = (1.0f - alpha * a) / den;
    q.a1 = q.b1;
    q.a2 = (1.0f - alpha / a) / den;
}
