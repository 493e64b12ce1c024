#pragma once

#include "engine/frame/ValueGuards.h"
#include "engine/stages/StereoSample.h"

// The stereo imaging controls of one sample, each already clamped to its range.
struct StereoImagingSettings
{
    float enabled = 0.0f;         // runs when above 0.5
    float widthLow = 1.0f;        // 0 .. 2
    float widthHigh = 1.0f;       // 0 .. 2
    float splitHz = 260.0f;       // 60 .. 6000
    float autoLimit = 0.0f;       // on when above 0.5
    float maxRatio = 1.2f;        // side-to-mid limit, 0.2 .. 2
    float imageWidth = 1.0f;      // 0 .. 2
    float rotation = 0.0f;        // percent, -100 .. 100
    float asymmetry = 0.0f;       // percent, -100 .. 100

    // Applies each control's range; a value that is not a number keeps the control's neutral value.
    StereoImagingSettings clamped() const noexcept;

    // The ranges clamped() applies, control by control: a switch is 1 or 0; the widths (widthLow,
    // widthHigh, imageWidth), the split, the side-to-mid limit and the percentages (rotation,
    // asymmetry).
    static float switchOf (float v) noexcept { return v > 0.5f ? 1.0f : 0.0f; }
    static float widthOf (float v) noexcept { return tavo::engine::clampOr (v, 0.0f, 2.0f, 1.0f); }
    static float splitOf (float v) noexcept { return tavo::engine::clampOr (v, 60.0f, 6000.0f, 260.0f); }
    static float maxRatioOf (float v) noexcept { return tavo::engine::clampOr (v, 0.2f, 2.0f, 1.2f); }
    static float percentOf (float v) noexcept { return tavo::engine::clampOr (v, -100.0f, 100.0f, 0.0f); }
};

// Works on the processed (wet) pair after the final clip: a low/high split with a width per band,
// then image width, asymmetry and rotation, and an optional limit on the side-to-mid ratio.
class StereoImagingStage
{
public:
    void prepare (double renderRate) noexcept;
    // Clears the split states and the rotation smoother.
    void reset() noexcept;

    StereoSample process (StereoSample wet, const StereoImagingSettings&) noexcept;

    // Off, the stage passes its input and only follows it, so a run of samples through it leaves
    // the state its last sample leaves.
    static bool isOn (const StereoImagingSettings& s) noexcept { return ! (s.enabled <= 0.5f); }
    void follow (StereoSample wet) noexcept
    {
        lowLeft = wet.left;
        lowRight = wet.right;
    }

    // Clears the running state when it is no longer finite, so one bad block cannot poison the
    // ones after it. True when it had to.
    bool recoverIfNonFinite() noexcept;

private:
    double rate = 44100.0;
    float rotationCoefficient = 1.0f;   // 3 ms one-pole step

    float lowLeft = 0.0f, lowRight = 0.0f;
    float smoothedRotation = 0.0f;
    bool rotationStarted = false;

    // The split coefficient depends on a frequency that modulation can move per sample; it is
    // recomputed only when that frequency changes.
    float cachedSplitHz = -1.0f;
    float splitCoefficient = 0.0f;
};
