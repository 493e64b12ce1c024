#pragma once

#include "engine/stages/ExactMemo.h"
#include "engine/stages/StereoSample.h"

#include <array>
#include <cstdint>

// Per-block settings of the overdrive and the drive bands, as plain parameter values.
struct OverdriveSettings
{
    float postDriveType = 0.0f;          // rounded, limited to 0..8
    float lowBandAmountDb = 0.0f;        // `driveBandLowAmountDb`
    float lowBandFreqHz = 120.0f;        // `driveBandLowFreqHz`
    float highBandAmountDb = 0.0f;       // `driveBandHighAmountDb`
    float highBandFreqHz = 1800.0f;      // `driveBandHighFreqHz`
};

// For tests: whether overdrive stages prepared from now on may shape in lanes where the processor
// can (the default), or keep to the scalar steps. Both ways give the same bits and states; the
// product never changes it.
void allowOverdriveLanesForTesting (bool allowed) noexcept;

// The "Overdrive" stage: a gain into a waveshaper, then extra saturation of a low band and a high
// band added as differences (a band at 0 dB adds nothing although the curve is not the identity).
class OverdriveStage
{
public:
    // Below this many dB the overdrive and each band are off.
    static constexpr float activeThresholdDb = 0.001f;

    void prepare (double sampleRate) noexcept;
    void reset() noexcept;

    void beginBlock (const OverdriveSettings&) noexcept;

    // postDriveDb: the glided, modulated overdrive gain.
    StereoSample process (StereoSample in, float postDriveDb, bool stereo) noexcept;

    // A run of samples in place, each as process() takes it; with both bands off the band filters
    // only follow the signal, so they take the state of the run's last sample.
    void processRun (float* left, float* right, const float* postDriveDb, int numSamples, bool stereo) noexcept;

    int32_t curveType() const noexcept { return type; }

private:
    double sampleRate = 44100.0;

    int32_t type = 0;
    bool lowActive = false, highActive = false;
    float lowGain = 1.0f, highGain = 1.0f;
    float lowCoefficient = 0.0f, highCoefficient = 0.0f;

    // The settings last taken, as bits: a route hands the settings over every sample, and while all
    // of them stand, what they gave stands too. Emptied by prepare (the rate changes the bands).
    struct TakenBits
    {
        std::uint32_t type = 0, lowAmount = 0, lowFreq = 0, highAmount = 0, highFreq = 0;
        bool valid = false;
    } taken;

    // The conversions of the settings and of the drive level: a route hands the settings over every
    // sample, and most of them, like the drive level, repeat from one sample to the next.
    ExactMemo<int32_t> typeMemo;
    ExactMemo<> driveGainMemo, lowGainMemo, highGainMemo, lowCoefficientMemo, highCoefficientMemo;
    float driveGainOf (float postDriveDb) noexcept;

    // Two cascaded one-pole low-passes per band and channel: the first and the second of each, in
    // the order low left, low right, high left, high right.
    static constexpr size_t lowBand = 0, highBand = 2;
    alignas (16) std::array<float, 4> firstPole {};
    alignas (16) std::array<float, 4> secondPole {};

    // Taken in prepare from the switch that lets tests reach the scalar steps.
    bool lanesAllowed = true;
    // The curve on a run of samples that all ask for drive, with no band on.
    void shapeRun (float* left, float* right, const float* postDriveDb, int numSamples, bool stereo) noexcept;
    // process in lanes, both channels and both bands together, with the curve known when compiling.
    template <int32_t Type>
    StereoSample shapeInLanes (StereoSample in, float postDriveDb, bool stereo) noexcept;
};
