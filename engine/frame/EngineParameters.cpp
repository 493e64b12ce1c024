#include "engine/frame/EngineParameters.h"

#include "parameters/BlockParameterReader.h"

#include <algorithm>
#include <cmath>

namespace
{
// Keys computed by the compiler; the audio thread never hashes these names.
namespace id
{
constexpr RealtimeParameterId pluginBypass ("pluginBypass");
constexpr RealtimeParameterId oversampling ("oversampling");
constexpr RealtimeParameterId ultraLowLatency ("ultraLowLatency");
constexpr RealtimeParameterId emergencyLimiter ("emergencyLimiter");
constexpr RealtimeParameterId inputTrim ("inputTrim");
constexpr RealtimeParameterId inputPan ("inputPan");
constexpr RealtimeParameterId inputMono ("inputMono");
constexpr RealtimeParameterId outputPan ("outputPan");
constexpr RealtimeParameterId outputMono ("outputMono");
constexpr RealtimeParameterId stereoWidthEnabled ("stereoWidthEnabled");
constexpr RealtimeParameterId stereoWidthLow ("stereoWidthLow");
constexpr RealtimeParameterId stereoWidthHigh ("stereoWidthHigh");
constexpr RealtimeParameterId stereoWidthSplitHz ("stereoWidthSplitHz");
constexpr RealtimeParameterId stereoWidthAuto ("stereoWidthAuto");
constexpr RealtimeParameterId stereoWidthMax ("stereoWidthMax");
constexpr RealtimeParameterId stereoImageWidth ("stereoImageWidth");
constexpr RealtimeParameterId stereoImageRotation ("stereoImageRotation");
constexpr RealtimeParameterId stereoImageAsymmetry ("stereoImageAsymmetry");
constexpr RealtimeParameterId loudnessMatch ("loudnessMatch");
constexpr RealtimeParameterId autoComp ("autoComp");
constexpr RealtimeParameterId safeThresholdDb ("safeThresholdDb");
constexpr RealtimeParameterId safeCeilingDb ("safeCeilingDb");
constexpr RealtimeParameterId safeReleaseMs ("safeReleaseMs");
constexpr RealtimeParameterId safeArcEnabled ("safeArcEnabled");

// In BaseControl order.
constexpr RealtimeParameterId baseControls[numBaseControls] {
    "morph", "morphY", "morphZ", "cutoff", "resonance", "track", "transform", "drive",
    "postDriveDb", "clipDriveDb", "mix", "outputTrim", "character",
};
} // namespace id

} // namespace

const char* const baseControlIdentifiers[numBaseControls] {
    id::baseControls[0].text, id::baseControls[1].text, id::baseControls[2].text, id::baseControls[3].text,
    id::baseControls[4].text, id::baseControls[5].text, id::baseControls[6].text, id::baseControls[7].text,
    id::baseControls[8].text, id::baseControls[9].text, id::baseControls[10].text, id::baseControls[11].text,
    id::baseControls[12].text,
};

void EngineParameters::fetch (const RealtimeParameterCache& cache) noexcept
{
    const BlockParameterReader read { cache };

    sidechain.fetch (cache);
    filters.fetch (cache);

    bypass = read.flag (id::pluginBypass, false);
    const float oversamplingValue = read.value (id::oversampling, 0.0f);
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
        const auto* raw = cache.findRawValue (id::baseControls[i]);
        baseTargets.present[i] = raw != nullptr;
        if (raw != nullptr)
            baseTargets.values[i] = raw->load (std::memory_order_relaxed);
    }

    // The two drive amounts the engine uses only within 0 .. 24 dB, and 0 when missing.
    for (const auto c : { BaseControl::postDriveDb, BaseControl::clipDriveDb })
    {
        const auto i = (size_t) c;
        const float v = baseTargets.present[i] ? baseTargets.values[i] : 0.0f;
        baseTargets.values[i] = std::isnan (v) ? 0.0f : std::clamp (v, 0.0f, 24.0f);
        baseTargets.present[i] = true;
    }
}

InputStageSettings EngineParameters::inputStage() const noexcept
{
    InputStageSettings s;
    s.gainTarget = trimGainFromDb (inputTrimDb);
    s.pan = std::isnan (inputPanPercent) ? 0.0f : std::clamp (inputPanPercent * 0.01f, -1.0f, 1.0f);
    s.mono = inputMono;
    return s;
}

OutputStageSettings EngineParameters::outputStage (bool singleChannelOutput) const noexcept
{
    OutputStageSettings s;
    s.pan = std::isnan (outputPanPercent) ? 0.0f : std::clamp (outputPanPercent * 0.01f, -1.0f, 1.0f);
    s.mono = outputMono;
    s.singleChannel = singleChannelOutput;
    return s;
}

MatchInputSettings EngineParameters::matchInput() const noexcept
{
    return { loudnessMatch, autoComp, inputTrimDb };
}
