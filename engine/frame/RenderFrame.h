#pragma once

#include "engine/drive/ClipStage.h"
#include "engine/drive/OverdriveStage.h"
#include "engine/dynamics/BassEnhancer.h"
#include "engine/dynamics/LowEndControl.h"
#include "engine/dynamics/SidechainDynamicsStage.h"
#include "engine/dynamics/SidechainLayout.h"
#include "engine/dynamics/SidechainTargetAnalysis.h"
#include "engine/filters/FilterDriveStage.h"
#include "engine/filters/FilterSlotBank.h"
#include "engine/filters/MorphRouter.h"
#include "engine/frame/BaseValueRamps.h"
#include "engine/frame/ChainControls.h"
#include "engine/frame/EngineMeters.h"
#include "engine/frame/EngineParameters.h"
#include "engine/frame/Metering.h"
#include "engine/frame/ModulationFrame.h"
#include "engine/frame/TailSamples.h"
#include "engine/stages/InputStage.h"
#include "engine/stages/MatchInputStage.h"
#include "engine/stages/OutputStage.h"
#include "engine/stages/SafetyLimiter.h"
#include "engine/stages/StereoImagingStage.h"

#include <juce_dsp/juce_dsp.h>

class AudioHistoryRing;

// A control signal computed at the host rate: render sample i reads element i / factor.
struct HostRateSignal
{
    const float* data = nullptr;
    int count = 0;

    bool isPresent() const noexcept { return data != nullptr && count > 0; }

    float at (int renderSample, int factor) const noexcept { return atHostSample (renderSample / factor); }

    // The same for the host sample a render sample falls on, worked out once for all signals.
    float atHostSample (int hostSample) const noexcept
    {
        return juce::jlimit (0.0f, 1.0f, data[juce::jmin (hostSample, count - 1)]);
    }
};

// Everything one render receives, in the order the frame hands it over.
struct RenderCall
{
    juce::dsp::AudioBlock<float> block;   // processed in place; only channels 0 and 1 are touched
    int mainInputChannels = 2;
    int mainOutputChannels = 2;
    HostRateSignal follower;
    HostRateSignal level;
    double renderRate = 44100.0;
    HostRateSignal detectorFull, detectorLow, detectorHigh;
    int oversamplingFactor = 1;
    const SidechainTargetAnalysis* sidechainAnalysis = nullptr;   // the focus the dynamics read
    ModulationBlockInputs modulation;   // used when a modulation frame is attached
};

// Channel facts fixed for a block.
struct ChannelFacts
{
    bool stereoIn = true;
    bool stereoOut = true;
    bool stereoToMono = false;
    bool monoLike = false;
    bool skipStereoStage = false;

    static ChannelFacts of (int blockChannels, int mainInputChannels, int mainOutputChannels) noexcept;
};

// The engine's per-block routine: re-initialises on a new rate, derives the block's values from
// the fetched parameters, then runs one loop over the (oversampled) samples in which every sample
// passes the fixed chain of stages, and publishes meters and the drive-stage snapshot.
class RenderFrame
{
public:
    // The filter slots belong to the processor, which feeds them drawn curves; the render plays them.
    explicit RenderFrame (FilterSlotBank& slots) noexcept : filterSlots (slots) {}

    // Outside processing: sizes the stages that hold buffers for the highest render rate and
    // largest block any factor can use, so a later re-initialisation on the audio thread never
    // allocates.
    void reserve (double highestRenderRate, int largestBlockSize);

    // The modulation sources and matrix the render runs; without them every control keeps its
    // glided base value.
    void attachModulation (ModulationFrame& frame) noexcept { modulation = &frame; }

    // Re-initialises every stage for a render rate and records it, so that a render at that rate
    // does not repeat the work.
    // The meters' width, correlation, reductions and match fields return to their starting values.
    void reinitialise (double renderRate, int channels, int blockSize, EngineMeters&) noexcept;

    // history may be null (no drive-stage capture).
    void renderSignalChain (const RenderCall&, const EngineParameters&, AudioHistoryRing* history, EngineMeters&) noexcept;

    // Outside processing: the input gain jumps to the current trim.
    void setInputGainImmediately (float gain) noexcept { input.setGainImmediately (gain); }

    double lastRenderRate() const noexcept { return lastRate; }
    const InputStage& inputStage() const noexcept { return input; }
    const MatchInputStage& matchStage() const noexcept { return match; }
    const SafetyLimiter& safetyLimiter() const noexcept { return limiter; }
    const BaseValueRamps& baseValueRamps() const noexcept { return ramps; }
    const MorphRouter& morphRouter() const noexcept { return morph; }
    const FilterDriveStage& filterDriveStage() const noexcept { return filterDrive; }

    // The cutoff and resonance taps of the last rendered sample (the modulation sources read them).
    const FilterControlTaps& filterControlTaps() const noexcept { return taps; }

private:
    // What the stages after the filter section need besides the samples of a run.
    struct TailContext
    {
        float* left = nullptr;    // the block's channels from the run's first sample; right may be null
        float* right = nullptr;
        int first = 0;            // the run's first sample in the block
        int captureStart = 0;     // the first sample of the block the drive-stage captures keep
        float* const* driveIn = nullptr;
        float* const* driveOut = nullptr;
        bool stereoBlock = true;
        ChannelFacts facts;
        LevelRule preMatchRule = LevelRule::power, outputMonoRule = LevelRule::left;
        const SidechainSectionParameters* sidechain = nullptr;
        SidechainLayout dynamicsLayout = SidechainLayout::off;   // sidechainLayoutOf (sidechain->dynamics)
        const StereoImagingSettings* stereo = nullptr;
        bool stereoMoves = false;   // the stereo stage reads each sample's settings from the run's columns
        const SidechainTargetAnalysis* analysis = nullptr;
    };

    // The stages after the filter section in their order; the mix, output, match, limiter and
    // meters follow the last.
    enum TailStage { lowEndStage, bassStage, dynamicsStage, overdriveStage, clipStage, stereoStage, numTailStages };

    // Sample k of the run through the first `stages` stages after the filter section, with the
    // settings of that sample (a route may move them); the pair goes back into the run's columns.
    void renderTailSample (const TailContext&, int k, int stages) noexcept;
    // The whole run through the stages from `firstStage` on, one stage after another, then the
    // mix, output, match, limiter and meters. A stage that a route moves reads its settings from
    // the columns or comes before firstStage; each sample meets the same arithmetic in the same
    // order of its own, so the bytes stay those of one sample after another.
    void renderTailRun (const TailContext&, int numSamples, int firstStage) noexcept;
    // One sample after the limiter: its limited pair into the block, with its sums.
    void publishTailSample (const TailContext&, int k, StereoSample limited) noexcept;
    // The same parts for a whole run: the mixed, trimmed and matched pairs with their sums into
    // the run's columns, then the limited pairs from them into the block with theirs.
    void matchTailRun (const TailContext&, int numSamples) noexcept;
    void publishTailRun (const TailContext&, int numSamples) noexcept;
    static void capture (float* const* into, const TailContext&, int k, StereoSample) noexcept;
    // The drive-stage capture of the run's pairs as they stand.
    void captureRun (float* const* into, const TailContext&, int numSamples) const noexcept;
    static SidechainFocus focusOf (const TailContext&) noexcept;

    void publishEndOfBlock (int numSamples, const EngineParameters&, AudioHistoryRing*, int capturedSamples, EngineMeters&) noexcept;
    void recoverNonFiniteStates() noexcept;

    double lastRate = 0.0;   // no render yet: the first one re-initialises
    int lastChannels = 0;

    InputStage input;
    BaseValueRamps ramps;
    FilterSlotBank& filterSlots;
    ModulationFrame* modulation = nullptr;
    FilterDriveStage filterDrive;
    FilterDriveStage::RestingRun restingDrive;   // the run's drive, rendered ahead while it rests
    MorphRouter morph;
    FilterControlTaps taps;
    ZModeStatus zModeStatus = ZModeStatus::legacyEngine;
    LowEndControl lowEnd;
    BassEnhancer bassEnhancer;
    SidechainDynamicsStage sidechainDynamics;
    OverdriveStage overdrive;
    ClipStage clip;
    StereoImagingStage stereoImaging;
    OutputStage output;
    MatchInputStage match;
    SafetyLimiter limiter;
    RenderMeterSums sums;
    TailSamples tail;
};
