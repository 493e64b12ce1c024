#pragma once

#include "engine/dynamics/TargetBandGeometry.h"
#include "engine/stages/ExactMemo.h"
#include "engine/stages/StereoSample.h"

#include <array>

// One pump target band's controls as plain values of the sample.
struct TargetBandParameters
{
    float enable = 0.0f;        // on when above 0.5
    float lowHz = 20.0f;
    float highHz = 300.0f;
    float locationHz = 77.0f;
    float depthDb = 12.0f;      // per block
};

// The sidechain dynamics controls of one sample (modulated plain values). The defaults are the
// stage's own when a parameter is missing.
struct SidechainDynamicsParameters
{
    float enable = 0.0f;             // on when above 0.5
    float mode = 0.0f;               // 0 "Full", 1 "Split"
    float targetMode = 0.0f;         // 0 "Bottom End", 1 "Mid Band", 2 "Overall Focus"
    float responseMode = 0.0f;       // 0 "Clean" .. 4 "Glue"
    float thresholdDb = -24.0f;
    float ratio = 4.0f;
    float kneeDb = 6.0f;
    float rangeDb = 12.0f;
    float mix = 1.0f;
    float lowBandMaxHz = 160.0f;
    float highBandMinHz = 800.0f;
    float crossoverHz = 160.0f;
    float slope = 1.0f;              // 0 .. 3
    float overlapPct = 10.0f;
    float lowAmount = 1.0f;
    float highAmount = 1.0f;
    float autoDuckEnable = 0.0f;
    float autoDuckDepthDb = 6.0f;
    float autoDuckQ = 1.4f;
    std::array<TargetBandParameters, 3> bands {
        TargetBandParameters { 1.0f, 20.0f, 300.0f, 77.459667f, 12.0f },
        TargetBandParameters { 0.0f, 250.0f, 1200.0f, 547.72256f, 12.0f },
        TargetBandParameters { 0.0f, 2000.0f, 8000.0f, 4000.0f, 12.0f },
    };
};

// The three detector envelopes at this sample, each 0..1, with the fallbacks for absent signals
// already applied (no full band: 0; no low or high band: the full band's value).
struct SidechainDetectorValues
{
    float full = 0.0f;
    float low = 0.0f;
    float high = 0.0f;

    static SidechainDetectorValues of (const float* fullValue, const float* lowValue, const float* highValue) noexcept;
};

// Where the timer's analysis places the focus of the sidechain signal.
struct SidechainFocus
{
    float hz = 90.0f;
    float strength = 0.0f;
};

// The "Sidechain / Dynamics" stage: a static gain computer driven by the detector envelopes that
// the frame computes before the render, applied to the whole signal ("Full"), to a crossover's two
// bands ("Split"), to the pump target bands ("Mid Band") or to one band around the tracked focus
// ("Overall Focus"), then mixed with the dry signal.
enum class SidechainLayout;   // SidechainLayout.h

class SidechainDynamicsStage
{
public:
    void prepare (double renderRate) noexcept;
    void reset() noexcept;

    // The block values start again from 0.
    void beginBlock() noexcept;

    StereoSample process (StereoSample in, const SidechainDynamicsParameters&, SidechainDetectorValues,
                          SidechainFocus) noexcept;
    // The same with the controls' layout already known (sidechainLayoutOf of the same controls).
    StereoSample process (StereoSample in, const SidechainDynamicsParameters&, SidechainLayout, SidechainDetectorValues,
                          SidechainFocus) noexcept;

    // Off, the stage passes its input and only follows it, so a run of samples through it leaves
    // the state its last sample leaves.
    static bool isOn (const SidechainDynamicsParameters& p) noexcept { return p.enable > 0.5f; }
    void followInput (StereoSample in) noexcept;

    // Largest reductions of the block so far, dB.
    float blockReductionDb() const noexcept { return reductionDb; }
    float blockLowBandReductionDb() const noexcept { return lowBandDb; }
    float blockHighBandReductionDb() const noexcept { return highBandDb; }

    bool recoverIfNonFinite() noexcept;

    // The filter states, for tests.
    struct State
    {
        std::array<float, 2> crossoverLowPass {};
        std::array<float, 2> bandLowPassLow {}, bandLowPassHigh {};
        std::array<std::array<float, 3>, 2> targetLowPassLow {}, targetLowPassHigh {};
    };
    const State& state() const noexcept { return s; }

private:
    struct DuckBand
    {
        float lowCoefficient, highCoefficient, gain;
    };
    // Each corner the stage tunes has its coefficient kept: worked out again only when it moves.
    enum Corner { focusBand, targetBandFirst = focusBand + 2, bandLimits = targetBandFirst + 6, crossover = bandLimits + 2,
                  numCorners };
    std::array<ExactMemo<>, numCorners> corners;
    float coefficientAt (int corner, float hz) noexcept;
    // The band's lower edge is the corner `lowerCorner`, its upper edge the next.
    DuckBand duckBand (int lowerCorner, float wantedLower, float wantedUpper, float reductionDb) noexcept;
    static float applyDuck (float x, float& lpLow, float& lpHigh, const DuckBand&) noexcept;
    float coefficientOf (float hz) const noexcept;
    void noteBlockValues (float reduction, float lowBand, float highBand) noexcept;

    double rate = 44100.0;
    float focusTop = 20286.0f, edgeTop = 21168.0f, edgeLowTop = 21148.0f;
    State s;
    float reductionDb = 0.0f, lowBandDb = 0.0f, highBandDb = 0.0f;
};
