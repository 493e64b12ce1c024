#pragma once

#include <array>

// The "Motion Plane" model family: trapezoidal state-variable stages with clamped states, cutoff
// and Q smoothed per sample, saturation inside the filter, and a transform that picks or blends
// cascade stages. One state per channel; it lives inside the filter-model instance.
struct MotionPlaneChannel
{
    std::array<float, 4> ic1 {}, ic2 {};   // one integrator pair per stage
    float smoothedCutoff = 0.0f;           // 0: not yet set
    float smoothedQ = 0.0f;
    float acidFeedback = 0.0f;             // acid cascade
    float outputPrevious = 0.0f;           // output stage DC blocker
    float outputDc = 0.0f;
    std::array<float, 4> tunedHz { -1.0f, -1.0f, -1.0f, -1.0f };   // last tuning of each pair ...
    std::array<float, 4> tunedG {};                                // ... and its tan (), reused while it holds

    void clear() noexcept { *this = {}; }
};

// The variant table in catalogue order.
namespace MotionPlaneVariant
{
    enum : int
    {
        acidCascade = 0,
        bandPassCore, bandPassProgressive,
        highPassCore, highPassProgressive,
        lowPassCore, lowPassProgressive,
        notchCore, notchProgressive,
        outputStage,
        spectralRegion
    };
}

// The kernel's derived values the family reads.
struct MotionPlaneInputs
{
    float fc;          // tracked cutoff, Hz
    float q;           // effective resonance 0..1
    float transform;   // as given (sanitised, not clamped)
    float drive;       // saturation amount c, 0..1
};

// One sample of one channel. smoothing is the instance's 2.5 ms one-pole coefficient.
float processMotionPlane (MotionPlaneChannel&, int variant, float input, const MotionPlaneInputs&,
                          double sampleRate, float smoothing) noexcept;
