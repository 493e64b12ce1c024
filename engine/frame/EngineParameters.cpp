/*
 * Turns the parameter store into plain values once per block, so that the stages work from one set
 * of settings for the whole block. fetch resolves the named parameters to cells through a table
 * indexed by an enum, reads them with a fallback for each, and fills the glide targets of the base
 * controls. The const methods then convert the fetched values to the units the stages take, so
 * fetch has to run before them in each block.
 */
#include "engine/frame/EngineParameters.h"

#include "parameters/RealtimeParameterCache.h"

#include <algorithm>
#include <cmath>

namespace
{
// Keys computed by the compiler; the audio thread never hashes these names.
namespace id
{
enum Named
{
    // The order must match the identifiers table entry by entry. The static_assert compares only
    // the count, so two swapped names would still compile and each would read the other's
    // parameter.
    pluginBypass, oversampling, ultraLowLatency, emergencyLimiter, inputTrim, inputPan, inputMono, outputPan, outputMono,
    stereoWidthEnabled, stereoWidthLow, stereoWidthHigh, stereoWidthSplitHz, stereoWidthAuto, stereoWidthMax,
    stereoImageWidth, stereoImageRotation, stereoImageAsymmetry, loudnessMatch, autoComp, safeThresholdDb,
    safeCeilingDb, safeReleaseMs, safeArcEnabled,
    // 24 names come before this one, so BaseControl::cutoff, which is number 3, has index 27.
    baseControlFirst,   // in BaseControl order
    count = baseControlFirst + numBaseControls
};

constexpr std::array<RealtimeParameterId, count> identifiers {
    "pluginBypass", "oversampling", "ultraLowLatency", "emergencyLimiter", "inputTrim", "inputPan", "inputMono",
    "outputPan", "outputMono", "stereoWidthEnabled", "stereoWidthLow", "stereoWidthHigh", "stereoWidthSplitHz",
    "stereoWidthAuto", "stereoWidthMax", "stereoImageWidth", "stereoImageRotation", "stereoImageAsymmetry",
    "loudnessMatch", "autoComp", "safeThresholdDb", "safeCeilingDb", "safeReleaseMs", "safeArcEnabled",
    "morph", "morphY", "morphZ", "cutoff", "resonance", "track", "transform", "drive",
    "postDriveDb", "clipDriveDb", "mix", "outputTrim", "character",
};
// 24 named parameters plus 13 base controls make 37 entries.
static_assert ((size_t) count == EngineParameters::numNamedParameters);

constexpr size_t baseControl (size_t i) noexcept { return (size_t) baseControlFirst + i; }
} // namespace id

} // namespace

// Takes the texts from the table above, so the names exposed to other code cannot drift from the
// ones fetch looks up.
const char* const baseControlIdentifiers[numBaseControls] {
    id::identifiers[id::baseControl (0)].text, id::identifiers[id::baseControl (1)].text,
    id::identifiers[id::baseControl (2)].text, id::identifiers[id::baseControl (3)].text,
    id::identifiers[id::baseControl (4)].text, id::identifiers[id::baseControl (5)].text,
    id::identifiers[id::baseControl (6)].text, id::identifiers[id::baseControl (7)].text,
    id::identifiers[id::baseControl (8)].text, id::identifiers[id::baseControl (9)].text,
    id::identifiers[id::baseControl (10)].text, id::identifiers[id::baseControl (11)].text,
    id::identifiers[id::baseControl (12)].text,
};

void EngineParameters::fetch (const RealtimeParameterCache& cache) noexcept
{
    // Has to come before the reads below, which go through the resolved cells.
    cells.resolve (cache, id::identifiers);
    const auto& read = cells;

    sidechain.fetch (cache);
    filters.fetch (cache);

    bypass = read.flag (id::pluginBypass, false);
    const float oversamplingValue = read.value (id::oversampling, 0.0f);
    // Converting NaN or an infinity to int is undefined behaviour, so those become 0; finite
    // values lose their fraction, 1.9 giving 1.
    oversamplingChoice = std::isfinite (oversamplingValue) ? (int) oversamplingValue : 0;
    ultraLowLatency = read.flag (id::ultraLowLatency, false);

    inputTrimDb = read.value (id::inputTrim, 0.0f);
    inputPanPercent = read.value (id::inputPan, 0.0f);
    inputMono = read.flag (id::inputMono, false);
    outputPanPercent = read.value (id::outputPan, 0.0f);
    outputMono = read.flag (id::outputMono, false);

    StereoImagingSettings s;
    s.enabled = read.value (id::stereoWidthEnabled, 0.0f);
    s.widthLow = read.value (id::stereoWidthLow, 1.0f);
    s.widthHigh = read.value (id::stereoWidthHigh, 1.0f);
    s.splitHz = read.value (id::stereoWidthSplitHz, 260.0f);
    s.autoLimit = read.value (id::stereoWidthAuto, 0.0f);
    s.maxRatio = read.value (id::stereoWidthMax, 1.2f);
    s.imageWidth = read.value (id::stereoImageWidth, 1.0f);
    s.rotation = read.value (id::stereoImageRotation, 0.0f);
    s.asymmetry = read.value (id::stereoImageAsymmetry, 0.0f);
    // Limited once here, so readers of stereoImaging get values that have already been through
    // clamped().
    stereoImaging = s.clamped();

    loudnessMatch = read.flag (id::loudnessMatch, false);
    autoComp = read.flag (id::autoComp, false);

    limiter.enabled = read.flag (id::emergencyLimiter, false);
    limiter.thresholdDb = read.value (id::safeThresholdDb, 0.0f);
    limiter.ceilingDb = read.value (id::safeCeilingDb, -1.0f);
    limiter.releaseMs = read.value (id::safeReleaseMs, 80.0f);
    limiter.adaptiveRelease = read.flag (id::safeArcEnabled, false);

    for (size_t i = 0; i < (size_t) numBaseControls; ++i)
    {
        // Uses the cell itself instead of value() with a fallback, because a missing control must
        // be told apart from one that holds a number: BaseValueRamps::setTargets skips it and
        // leaves its ramp alone.
        const auto* raw = cells.cell (id::baseControl (i));
        baseTargets.present[i] = raw != nullptr;
        if (raw != nullptr)
            baseTargets.values[i] = raw->load (std::memory_order_relaxed);
    }

    // The two drive amounts the engine uses only within 0 .. 24 dB, and 0 when missing.
    for (const auto c : { BaseControl::postDriveDb, BaseControl::clipDriveDb })
    {
        const auto i = (size_t) c;
        const float v = baseTargets.present[i] ? baseTargets.values[i] : 0.0f;
        // NaN is tested first because std::clamp would let it through. A value of 30 becomes 24
        // and -3 becomes 0.
        baseTargets.values[i] = std::isnan (v) ? 0.0f : std::clamp (v, 0.0f, 24.0f);
        // Marked present even if the parameter is missing, so that the ramp receives the 0 and
        // does not keep an earlier target.
        baseTargets.present[i] = true;
    }
}

InputStageSettings EngineParameters::inputStage() const noexcept
{
    InputStageSettings s;
    s.gainTarget = trimGainFromDb (inputTrimDb);
    // Percent becomes -1 to 1: -50 gives -0.5 and 150 is held at 1. NaN fails no range comparison
    // in the clamp, so it is caught separately and means centre.
    s.pan = std::isnan (inputPanPercent) ? 0.0f : std::clamp (inputPanPercent * 0.01f, -1.0f, 1.0f);
    s.mono = inputMono;
    return s;
}

OutputStageSettings EngineParameters::outputStage (bool singleChannelOutput) const noexcept
{
    OutputStageSettings s;
    s.pan = std::isnan (outputPanPercent) ? 0.0f : std::clamp (outputPanPercent * 0.01f, -1.0f, 1.0f);
    s.mono = outputMono;
    // Comes from the caller's channel layout, not from a parameter, and is kept apart from the
    // user's mono switch.
    s.singleChannel = singleChannelOutput;
    return s;
}

MatchInputSettings EngineParameters::matchInput() const noexcept
{
    // Passes the trim in dB as fetched, whereas inputStage() passes it as a gain.
    return { loudnessMatch, autoComp, inputTrimDb };
}
