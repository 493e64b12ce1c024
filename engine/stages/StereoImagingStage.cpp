/*
 * Shapes the stereo image one sample at a time: a one-pole low-pass per channel splits the pair
 * into a low and a high band, each band's side is scaled by its own width, and the rejoined pair
 * passes through image width, asymmetry, rotation and an optional side limit. prepare() has to run
 * before process(), because the rotation smoother and the split both depend on the sample rate.
 * The low-pass states and the smoothed rotation carry over from sample to sample; reset() clears
 * them.
 */
#include "engine/stages/StereoImagingStage.h"

#include "engine/frame/VexClones.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

StereoImagingSettings StereoImagingSettings::clamped() const noexcept
{
    StereoImagingSettings s;
    s.enabled = switchOf (enabled);
    s.widthLow = widthOf (widthLow);
    s.widthHigh = widthOf (widthHigh);
    s.splitHz = splitOf (splitHz);
    s.autoLimit = switchOf (autoLimit);
    s.maxRatio = maxRatioOf (maxRatio);
    s.imageWidth = widthOf (imageWidth);
    s.rotation = percentOf (rotation);
    s.asymmetry = percentOf (asymmetry);
    return s;
}

void StereoImagingStage::prepare (double renderRate) noexcept
{
    rate = renderRate;
    rotationCoefficient = 1.0f - std::exp (-1.0f / std::max (0.003f * (float) renderRate, 1.0f));
    // Forces process() to recompute the split coefficient, since the same frequency needs another
    // coefficient at a new rate.
    cachedSplitHz = -1.0f;
}

void StereoImagingStage::reset() noexcept
{
    lowLeft = lowRight = 0.0f;
    smoothedRotation = 0.0f;
    rotationStarted = false;
}

bool StereoImagingStage::recoverIfNonFinite() noexcept
{
    // While the stage is on, a NaN in one of these states would feed itself into each later step.
    if (std::isfinite (lowLeft) && std::isfinite (lowRight) && std::isfinite (smoothedRotation))
        return false;
    reset();
    return true;
}

// Runs once per sample, a call each: the AVX copy spares the register copies.
TAVO_VEX_CLONES StereoSample StereoImagingStage::process (StereoSample wet, const StereoImagingSettings& s) noexcept
{
    if (! isOn (s))
    {
        // Track the signal, so switching the stage on starts from where the signal is.
        follow (wet);
        return wet;
    }

    if (! juce::exactlyEqual (s.splitHz, cachedSplitHz))
    {
        cachedSplitHz = s.splitHz;
        splitCoefficient = std::exp (-juce::MathConstants<float>::twoPi * s.splitHz / (float) rate);
    }

    const float follow = 1.0f - splitCoefficient;
    lowLeft += follow * (wet.left - lowLeft);
    lowRight += follow * (wet.right - lowRight);

    const float lowMid = (lowLeft + lowRight) * 0.5f;
    const float lowSide = (lowLeft - lowRight) * 0.5f * s.widthLow;
    // The high band is what the low-pass leaves over, so with both widths at 1 the bands add up to
    // the input again.
    const float highLeft = wet.left - lowLeft;
    const float highRight = wet.right - lowRight;
    const float highMid = (highLeft + highRight) * 0.5f;
    const float highSide = (highLeft - highRight) * 0.5f * s.widthHigh;

    const float joinedLeft = lowMid + lowSide + highMid + highSide;
    const float joinedRight = lowMid - lowSide + highMid - highSide;

    const float mid = (joinedLeft + joinedRight) * 0.5f;
    float side = (joinedLeft - joinedRight) * 0.5f;

    // Up to 1 the width scales the side; above 1 it grows twice as fast (2 gives 3).
    const float w = std::clamp (s.imageWidth, 0.0f, 2.0f);
    side *= w <= 1.0f ? w : 2.0f * w - 1.0f;

    const float a = std::clamp (s.asymmetry * 0.01f, -1.0f, 1.0f);
    float left = mid + (1.0f + a) * side;
    float right = mid - (1.0f - a) * side;

    if (! rotationStarted)
    {
        smoothedRotation = s.rotation;
        rotationStarted = true;
    }
    else
    {
        smoothedRotation += rotationCoefficient * (s.rotation - smoothedRotation);
    }

    const float q = std::clamp (smoothedRotation * 0.01f, -1.0f, 1.0f);
    if (q < 0.0f)
        right *= 1.0f + q;
    else if (q > 0.0f)
        left *= 1.0f - q;

    if (s.autoLimit > 0.5f)
    {
        const float m = (left + right) * 0.5f;
        float sd = (left - right) * 0.5f;
        // The small constant keeps the division finite when mid is 0. Left 1 and right -0.5 give
        // mid 0.25 and side 0.75, a ratio of about 3; a limit of 1.2 then brings side down to
        // about 0.3.
        const float ratio = std::abs (sd) / (std::abs (m) + 0.0001f);
        if (ratio > s.maxRatio)
        {
            sd *= s.maxRatio / ratio;
            left = m + sd;
            right = m - sd;
        }
    }

    return { left, right };
}
