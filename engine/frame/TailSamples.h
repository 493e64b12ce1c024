#pragma once

#include "engine/dynamics/SidechainDynamicsStage.h"
#include "engine/stages/StereoImagingStage.h"

#include <array>

// What the stages after the filter section read, kept for a run of samples: their input pair,
// the dry copy and the per-sample controls and keys. The stages after the filters feed nothing
// back to the sources or the filters, so a run can pass through them one stage at a time.
struct TailSamples
{
    static constexpr int capacity = 64;
    using Column = std::array<float, (size_t) capacity>;

    alignas (16) Column wetLeft {}, wetRight {};
    alignas (16) Column dryLeft {}, dryRight {};
    alignas (16) Column postDriveDb {}, clipDriveDb {}, mix {}, outputTrim {};
    alignas (16) Column key {}, level {};   // the low-end key (source 7) and the sidechain level
    alignas (16) Column trimGain {}, matchGain {};   // the output trim's and the match's gain of each sample
    std::array<SidechainDetectorValues, (size_t) capacity> detectors {};
    std::array<StereoImagingSettings, (size_t) capacity> stereo {};   // each sample's, while a route moves them
};
