#pragma once

#include "engine/dynamics/BassEnhancer.h"
#include "engine/dynamics/LowEndControl.h"
#include "engine/dynamics/SidechainDetectors.h"
#include "engine/dynamics/SidechainDynamicsStage.h"
#include "parameters/ResolvedParameterCells.h"

#include <array>

class RealtimeParameterCache;

// Every parameter of the sidechain section read once per block: the follower's, the detectors'
// plain values (before the matrix), and the per-block values of low-end control, bass enhancement
// and sidechain dynamics, each clamped to its stage's range (missing: the stage's fallback).
struct SidechainSectionParameters
{
    SidechainFollowerSettings follower;
    std::array<float, numDetectorSettings> detectorPlainValues {};
    float sidechainSource = 1.0f;
    float lowEndCornerForDisplay = 120.0f;   // the low band that the analysis display shows

    LowEndControlParameters lowEnd;
    BassEnhancerParameters bass;
    SidechainDynamicsParameters dynamics;

    // Reads every value of the block; the value cells are looked up on the first fetch from a cache.
    void fetch (const RealtimeParameterCache&) noexcept;

    static constexpr size_t numNamedParameters = 6 + numDetectorSettings + 9 + 19 + 3 * 5;

private:
    ResolvedParameterCells<numNamedParameters> cells;
};
