#pragma once

#include "engine/drive/ClipBandFilter.h"
#include "engine/stages/StereoSample.h"

#include <cstdint>

// Per-block settings of the clip bands and the final clip, as plain parameter values.
struct ClipSettings
{
    bool enable = false;                   // `clipEnable`: master switch of bands and final clip
    float ceilingDb = 0.0f;                // `clipCeilingDb`, -24..0
    float clipType = 0.0f;                 // `clipType`, rounded, 0..4
    BandSplitFilter::Settings bands {};    // enable here is the band's own switch
};

// The "Clip" stage: the three clip bands, then a gain into the clip curve under a ceiling. The
// final clip is skipped while a band is soloed.
class ClipStage
{
public:
    void prepare (double sampleRate, int maximumBlockSize, int numChannels);

    void beginBlock (const ClipSettings&) noexcept;

    // clipDriveDb: the glided final clip gain.
    StereoSample process (StereoSample in, float clipDriveDb, bool stereo) noexcept;

    // A run of samples in place, each as process() takes it.
    void processRun (float* left, float* right, const float* clipDriveDb, int numSamples, bool stereo) noexcept;

    const BandSplitFilter& bands() const noexcept { return bandFilter; }
    float ceilingGain() const noexcept { return ceiling; }

private:
    StereoSample clipPair (StereoSample, float clipDriveDb) noexcept;

    BandSplitFilter bandFilter;
    bool enabled = false;
    int32_t curve = 0;
    float ceiling = 1.0f;
    // The drive gain with the bits of the gain in decibels it was formed from: the glided gain
    // holds for long stretches, and forming it costs a power.
    std::uint32_t driveDbBits = 0;
    bool driveKnown = false;
    float driveGain = 0.0f;
};
