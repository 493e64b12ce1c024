#pragma once

#include "engine/dynamics/SidechainSectionParameters.h"
#include "engine/filters/FilterSectionParameters.h"
#include "engine/frame/BaseValueRamps.h"
#include "engine/stages/InputStage.h"
#include "engine/stages/MatchInputStage.h"
#include "engine/stages/OutputStage.h"
#include "engine/stages/SafetyLimiter.h"
#include "engine/stages/StereoImagingStage.h"
#include "parameters/ResolvedParameterCells.h"

class RealtimeParameterCache;

// Every parameter the frame and the render read, fetched once per block into plain values. A
// parameter that the layout lacks keeps the value written here, which is each stage's own default.
struct EngineParameters
{
    // Frame.
    bool bypass = false;
    int oversamplingChoice = 0;   // 0 "Off", 1 "2x", 2 "4x"
    bool ultraLowLatency = false;

    // Input stage.
    float inputTrimDb = 0.0f;
    float inputPanPercent = 0.0f;
    bool inputMono = false;

    // Output stage.
    float outputPanPercent = 0.0f;
    bool outputMono = false;

    StereoImagingSettings stereoImaging;

    bool loudnessMatch = false;
    bool autoComp = false;

    SafetyLimiterSettings limiter;   // limiter.enabled is `emergencyLimiter`

    BaseValueTargets baseTargets;

    // Sidechain follower and detectors, low-end control, bass enhancement, sidechain dynamics.
    SidechainSectionParameters sidechain;

    // Filter section (routing, morph, slot models, filter drive type), overdrive and clip.
    FilterSectionParameters filters;

    // Reads every value through the cache (which falls back to the parameter state on a miss); the
    // value cells are looked up on the first fetch from a cache.
    void fetch (const RealtimeParameterCache&) noexcept;

    //==============================================================================
    // The forms the stages take.
    InputStageSettings inputStage() const noexcept;
    OutputStageSettings outputStage (bool singleChannelOutput) const noexcept;
    MatchInputSettings matchInput() const noexcept;
    SafetyLimiterSettings safetyLimiter() const noexcept { return limiter.clamped(); }

    static constexpr size_t numNamedParameters = 24 + numBaseControls;

private:
    ResolvedParameterCells<numNamedParameters> cells;
};

// The identifiers of the base-value controls, in BaseControl order.
extern const char* const baseControlIdentifiers[numBaseControls];
