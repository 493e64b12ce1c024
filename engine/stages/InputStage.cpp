/*
 * Applies the input gain, mono fold and pan to a run of samples and derives the dry copy from the
 * result. beginBlock stores the settings and sets the ramp's target; processRun then spends the
 * moving part of the ramp one sample at a time through process, and does the rest in whole-array
 * loops. Both paths must keep the same order of steps, or the sound would change at the point
 * where the ramp ends.
 */
#include "engine/stages/InputStage.h"

#include "engine/frame/VexClones.h"

void InputStage::prepare (double renderRate) noexcept
{
    setRampLengthKeepingValue (gain, rampLengthInSamples (rampSeconds, renderRate));
}

void InputStage::setGainImmediately (float newGain) noexcept
{
    gain.setCurrentAndTargetValue (newGain);
}

void InputStage::beginBlock (const InputStageSettings& newSettings, bool isStereoIn, bool isStereoToMono) noexcept
{
    settings = newSettings;
    stereoIn = isStereoIn;
    stereoToMono = isStereoToMono;
    gain.setTargetValue (settings.gainTarget);
}

TAVO_VEX_CLONES void InputStage::processRun (const float* left, const float* right, int numSamples,
                             float* signalLeft, float* signalRight, float* dryLeft, float* dryRight) noexcept
{
    int k = 0;
    for (; k < numSamples && gain.isSmoothing(); ++k)
    {
        const auto in = process (left[k], right != nullptr ? right[k] : left[k]);
        signalLeft[k] = in.signal.left;
        signalRight[k] = in.signal.right;
        dryLeft[k] = in.dry.left;
        dryRight[k] = in.dry.right;
    }
    if (k >= numSamples)
        return;

    // A gain that stands gives its target every sample.
    const int n = numSamples - k;
    const float g = gain.getTargetValue();
    const float* const inL = left + k;
    // The same choice as in process. When one channel feeds both, signalLeft must not overlap
    // left, because l[i] is written before inR[i] is read.
    const float* const inR = (stereoIn && right != nullptr ? right : left) + k;
    float* const l = signalLeft + k;
    float* const r = signalRight + k;
    for (int i = 0; i < n; ++i)
    {
        l[i] = g * inL[i];
        r[i] = g * inR[i];
    }

    if (settings.mono)
        for (int i = 0; i < n; ++i)
            l[i] = r[i] = (l[i] + r[i]) * 0.5f;

    // applyPanLaw's steps, the lowered channel's factor formed once.
    const float pan = settings.pan;
    if (pan < 0.0f)
    {
        // A pan of -0.25 leaves the left channel alone and scales the right by 0.75.
        const float away = 1.0f - std::abs (pan);
        for (int i = 0; i < n; ++i)
            r[i] *= away;
    }
    else if (pan > 0.0f)
    {
        const float away = 1.0f - std::abs (pan);
        for (int i = 0; i < n; ++i)
            l[i] *= away;
    }

    float* const dl = dryLeft + k;
    float* const dr = dryRight + k;
    if (stereoToMono)
        for (int i = 0; i < n; ++i)
            dl[i] = dr[i] = (l[i] + r[i]) * 0.5f;
    else
        for (int i = 0; i < n; ++i)
        {
            dl[i] = l[i];
            dr[i] = r[i];
        }
}
