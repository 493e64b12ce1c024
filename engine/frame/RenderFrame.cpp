#include "engine/frame/RenderFrame.h"

#include "core/AudioHistoryRing.h"
#include "engine/drive/DriveCurves.h"
#include "engine/frame/LaneSums.h"
#include "engine/frame/ModulatedStageSettings.h"
#include "engine/frame/VexClones.h"
#include "engine/stages/MixStage.h"

#include <array>
#include <cmath>

namespace
{
// The input sums of a run's pairs: each sum takes its samples one after the other, as
// RenderMeterSums::addInput does sample by sample.
void addInputRun (RenderMeterSums& m, const float* left, const float* right, int n, LevelRule rule) noexcept
{
    int k = 0;
   #if JUCE_USE_SSE_INTRINSICS
    {
        using namespace LaneSums;
        const __m128 half = _mm_set1_ps (0.5f), zero = _mm_setzero_ps();
        __m128 acc = _mm_setr_ps (m.inputLevelSquares, m.inputLeftSquares, m.inputRightSquares, 0.0f);
        __m128 peakMono = zero, peakLeft = zero, peakRight = zero;
        for (; k + 4 <= n; k += 4)
        {
            const __m128 l = _mm_load_ps (left + k);
            const __m128 r = _mm_load_ps (right + k);
            addInOrder (acc, levelSquaredOf (l, r, rule), _mm_mul_ps (l, l), _mm_mul_ps (r, r), zero);
            const __m128 magnitudeLeft = magnitude (l), magnitudeRight = magnitude (r);
            // max (|l|, |r|) takes |l| when either is NaN, as std::max does.
            const __m128 mono = rule == LevelRule::left    ? magnitudeLeft
                              : rule == LevelRule::average ? magnitude (_mm_mul_ps (_mm_add_ps (l, r), half))
                                                           : _mm_max_ps (magnitudeRight, magnitudeLeft);
            peakMono = _mm_max_ps (mono, peakMono);
            peakLeft = _mm_max_ps (magnitudeLeft, peakLeft);
            peakRight = _mm_max_ps (magnitudeRight, peakRight);
        }
        alignas (16) float a[4];
        _mm_store_ps (a, acc);
        m.inputLevelSquares = a[0];
        m.inputLeftSquares = a[1];
        m.inputRightSquares = a[2];
        raisePeak (m.inputPeakMono, peakMono);
        raisePeak (m.inputPeakLeft, peakLeft);
        raisePeak (m.inputPeakRight, peakRight);
    }
   #endif
    for (; k < n; ++k)
        m.addInput ({ left[k], right[k] }, rule);
}

// No ramp glides: every advance hands back the values the ramps hold now.
bool rampsStand (const BaseValueRamps& ramps) noexcept
{
    for (int c = 0; c < numBaseControls; ++c)
        if (ramps.ramp ((BaseControl) c).isSmoothing())
            return false;
    return true;
}
} // namespace

ChannelFacts ChannelFacts::of (int blockChannels, int mainInputChannels, int mainOutputChannels) noexcept
{
    const bool secondChannel = blockChannels > 1;
    ChannelFacts f;
    f.stereoIn = secondChannel && mainInputChannels > 1;
    f.stereoOut = secondChannel && mainOutputChannels > 1;
    f.stereoToMono = mainInputChannels > 1 && mainOutputChannels == 1;
    f.monoLike = mainOutputChannels == 1 || ! f.stereoIn;
    f.skipStereoStage = ! secondChannel || mainOutputChannels < 2;
    return f;
}

void RenderFrame::reserve (double highestRenderRate, int largestBlockSize)
{
    // Two channels, whatever the buses: fewer channels later only shrink within the capacity.
    filterSlots.prepare (largestBlockSize, 2, highestRenderRate);
    clip.prepare (highestRenderRate, largestBlockSize, 2);
}

void RenderFrame::reinitialise (double renderRate, int channels, int blockSize, EngineMeters& meters) noexcept
{
    // Within the capacity reserve() sized, so nothing allocates here.
    filterSlots.prepare (blockSize, channels, renderRate);
    morph.prepare (filterSlots.getSampleRate());

    if (modulation != nullptr)
        modulation->reinitialise (renderRate);

    filterDrive.prepare (renderRate);
    clip.prepare (renderRate, blockSize, channels);

    ramps.prepare (renderRate);
    input.prepare (renderRate);
    match.prepare (renderRate);

    lastRate = renderRate;
    lastChannels = channels;

    limiter.reset();
    lowEnd.prepare (renderRate);
    bassEnhancer.prepare (renderRate);
    sidechainDynamics.prepare (renderRate);
    stereoImaging.prepare (renderRate);
    stereoImaging.reset();
    output.reset();
    overdrive.prepare (renderRate);

    const auto& m = match.measurement();
    meters.matchInputRms = m.matchInputRms;
    meters.matchOutputRms = 0.1f;
    meters.preMatchOutputRms = m.preMatchOutputRms;
    meters.inputMeanSquare = m.inputMeanSquare;
    meters.outputMeanSquare = m.outputMeanSquare;
    meters.matchMeasured = m.matchMeasured;
    meters.stereoWidth = 0.0f;
    meters.stereoCorrelation = 1.0f;
    meters.lowEndReductionDb = meters.sidechainReductionDb = 0.0f;
    meters.lowBandReductionDb = meters.highBandReductionDb = 0.0f;
    meters.limiterReductionDb = 0.0f;
}

TAVO_VEX_CLONES void RenderFrame::renderSignalChain (const RenderCall& call, const EngineParameters& parameters,
                                     AudioHistoryRing* history, EngineMeters& meters) noexcept
{
    // Without a channel there is nothing to process; the meters then report silence.
    const int numSamples = call.block.getNumChannels() > 0 ? (int) call.block.getNumSamples() : 0;
    const int blockChannels = (int) call.block.getNumChannels();
    const double rate = call.renderRate;

    if (std::abs (rate - lastRate) > 1.0e-9)
        reinitialise (rate, juce::jmax (call.mainInputChannels, call.mainOutputChannels, 1), numSamples, meters);

    //==============================================================================
    // Per-block values.
    const auto facts = ChannelFacts::of (blockChannels, call.mainInputChannels, call.mainOutputChannels);
    const bool singleChannelOutput = call.mainOutputChannels == 1;

    input.beginBlock (parameters.inputStage(), facts.stereoIn, facts.stereoToMono);
    ramps.setTargets (parameters.baseTargets);
    output.beginBlock (parameters.outputStage (singleChannelOutput));
    match.beginBlock (parameters.matchInput());
    limiter.beginBlock (rate, parameters.safetyLimiter());
    const StereoImagingSettings& stereoSettings = parameters.stereoImaging;
    const SidechainSectionParameters& sidechainSettings = parameters.sidechain;
    lowEnd.beginBlock();
    sidechainDynamics.beginBlock();

    // The slot models were requested before the render; curves drawn since the last block arrive now.
    const FilterSectionParameters& filterSettings = parameters.filters;
    filterSlots.takeCustomCurves();
    zModeStatus = morph.beginBlock (filterSettings.section, filterSlots);
    int32_t filterDriveType = driveCurveForChoice (filterSettings.driveType);
    overdrive.beginBlock (filterSettings.overdrive);
    clip.beginBlock (filterSettings.clip);
    const bool stereoBlock = blockChannels > 1;   // a one-channel block runs the stages on the left only
    const int factor = juce::jmax (call.oversamplingFactor, 1);

    // Transport, sources and routes of the block; the stages a route moves read per sample.
    ModulatedStages modulatedStages;
    if (modulation != nullptr)
    {
        auto blockInputs = call.modulation;
        blockInputs.oversamplingFactor = factor;
        blockInputs.numSamples = numSamples;
        modulation->beginBlock (blockInputs);
        modulatedStages = ModulatedStages::of (*modulation);
    }
    const bool anyStageModulated = modulatedStages.any();
    // A moved stereo stage takes its controls into settings that start clamped.
    StereoImagingSettings stereoSample = modulatedStages.stereo ? stereoSettings.clamped() : stereoSettings;
    SidechainSectionParameters sidechainSample = sidechainSettings;
    OverdriveSettings overdriveSample = filterSettings.overdrive;
    ClipSettings clipSample = filterSettings.clip;
    FilterSectionSettings morphSample = filterSettings.section;

    const bool inputFolded = parameters.inputMono || facts.stereoToMono;
    const LevelRule inputRule = facts.monoLike ? (inputFolded ? LevelRule::average : LevelRule::left) : LevelRule::power;
    const LevelRule outputMonoRule = facts.stereoToMono ? LevelRule::average : LevelRule::left;
    const LevelRule preMatchRule = facts.stereoToMono ? LevelRule::average
                                                      : (facts.stereoOut ? LevelRule::power : LevelRule::left);

    sums.clear();

    float* left = numSamples > 0 && blockChannels > 0 ? call.block.getChannelPointer (0) : nullptr;
    float* right = numSamples > 0 && blockChannels > 1 ? call.block.getChannelPointer (1) : nullptr;

    // The drive-stage captures keep the last samples of the block that fit.
    int capturedSamples = 0;
    float* driveIn[2] {};
    float* driveOut[2] {};
    if (history != nullptr && numSamples > 0)
    {
        capturedSamples = juce::jmin (numSamples, history->driveInputCapture.getNumSamples(),
                                      history->driveOutputCapture.getNumSamples());
        if (capturedSamples > 0)
            for (int ch = 0; ch < 2; ++ch)
            {
                driveIn[ch] = history->driveInputCapture.getWritePointer (ch);
                driveOut[ch] = history->driveOutputCapture.getWritePointer (ch);
            }
    }

    TailContext context;
    context.captureStart = numSamples - capturedSamples;
    context.driveIn = driveIn;
    context.driveOut = driveOut;
    context.stereoBlock = stereoBlock;
    context.facts = facts;
    context.preMatchRule = preMatchRule;
    context.outputMonoRule = outputMonoRule;
    context.sidechain = &sidechainSample;
    context.dynamicsLayout = sidechainLayoutOf (sidechainSample.dynamics);
    context.stereo = &stereoSample;
    context.analysis = call.sidechainAnalysis;

    // Each sample passes the stages after the filter section up to the last one a route moves
    // (the stereo stage's moved settings wait in the run's columns instead, as it comes last);
    // then the run passes the rest one stage after another.
    const int stagesEachSample = modulatedStages.clip        ? clipStage + 1
                               : modulatedStages.overdrive   ? overdriveStage + 1
                               : modulatedStages.dynamics    ? dynamicsStage + 1
                               : modulatedStages.bass        ? bassStage + 1
                               : modulatedStages.lowEnd      ? lowEndStage + 1
                                                             : 0;
    context.stereoMoves = modulatedStages.stereo;

    alignas (16) TailSamples::Column hostFollower;   // the follower signal of the run's samples, 0 when absent
    alignas (16) TailSamples::Column inputLeft, inputRight;   // the run's input pairs, for the input sums
    std::array<ModulationSampleInputs, (size_t) TailSamples::capacity> sampleInputs;   // what the sources hear of each
    std::array<int, (size_t) TailSamples::capacity> hostOf;   // the run's host sample each render sample falls on
    const bool followerPresent = call.follower.isPresent(), levelPresent = call.level.isPresent();
    const bool fullPresent = call.detectorFull.isPresent();
    const bool lowPresent = call.detectorLow.isPresent(), highPresent = call.detectorHigh.isPresent();
    // The factors are powers of two: a render sample's host sample is then a shift away.
    int factorShift = -1;
    if ((factor & (factor - 1)) == 0)
        for (factorShift = 0; (1 << factorShift) < factor;)
            ++factorShift;

    // The stages' values of the run's host samples, one column per signal (follower, level, full,
    // low, high band); the sources read the same, or -1 for an absent signal.
    enum HostSignal { followerSignal, levelSignal, fullSignal, lowSignal, highSignal, numHostSignals };
    alignas (16) std::array<TailSamples::Column, numHostSignals> held;
    const HostRateSignal* const signalOf[] { &call.follower, &call.level, &call.detectorFull, &call.detectorLow, &call.detectorHigh };
    const bool present[] { followerPresent, levelPresent, fullPresent, lowPresent, highPresent };

    //==============================================================================
    for (int first = 0; first < numSamples; first += TailSamples::capacity)
    {
        const int runLength = juce::jmin (TailSamples::capacity, numSamples - first);
        context.first = first;
        context.left = left + first;
        context.right = right != nullptr ? right + first : nullptr;

        // Input trim, mono fold, input pan and dry copy: nothing the sources or routes do reaches
        // them, so the run's inputs come first.
        input.processRun (left + first, right != nullptr ? right + first : nullptr, runLength,
                          inputLeft.data(), inputRight.data(), tail.dryLeft.data(), tail.dryRight.data());

        // Host-rate inputs of the run's samples: absent signals read 0 in the stages and -1 in the
        // sources; a missing band detector follows the full band in the stages. Each host sample
        // is read once, and each render sample then takes the values of the host sample it falls on.
        {
            // Which of the run's host samples each render sample falls on, the same for every signal.
            const int hostFirst = first / factor;
            if (factorShift >= 0)
            {
                const int offset = first - (hostFirst << factorShift);
                for (int k = 0; k < runLength; ++k)
                    hostOf[(size_t) k] = (k + offset) >> factorShift;
            }
            else
            {
                int hostCount = 1;
                for (int k = 0, nextHost = (hostFirst + 1) * factor - first; k < runLength; ++k)
                {
                    if (k == nextHost)
                    {
                        ++hostCount;
                        nextHost += factor;
                    }
                    hostOf[(size_t) k] = hostCount - 1;
                }
            }
            const int hostCount = hostOf[(size_t) runLength - 1] + 1;

            for (int signal = 0; signal < numHostSignals; ++signal)
            {
                float* const into = held[(size_t) signal].data();
                if (! present[signal])
                {
                    // 0 in the stages; a missing band detector follows the full band there.
                    if (signal == lowSignal || signal == highSignal)
                        std::copy_n (held[fullSignal].data(), hostCount, into);
                    else
                        std::fill_n (into, hostCount, 0.0f);
                    continue;
                }
                const HostRateSignal& from = *signalOf[signal];
                int h = 0;
               #if JUCE_USE_SSE_INTRINSICS
                // Host samples the signal holds, four at a time, limited as atHostSample does:
                // max with the lower bound first and min with the upper one first, so a NaN and
                // -0 pass as they do there.
                const int inside = juce::jlimit (0, hostCount, from.count - hostFirst);
                const __m128 lowest = _mm_setzero_ps(), highest = _mm_set1_ps (1.0f);
                for (; h + 4 <= inside; h += 4)
                    _mm_store_ps (into + h, _mm_min_ps (highest, _mm_max_ps (lowest, _mm_loadu_ps (from.data + hostFirst + h))));
               #endif
                for (; h < hostCount; ++h)
                    into[h] = from.atHostSample (hostFirst + h);
            }

            auto& t = tail;
            for (int k = 0; k < runLength; ++k)
            {
                const auto at = (size_t) k;
                const auto h = (size_t) hostOf[at];
                const float follower = held[followerSignal][h], level = held[levelSignal][h];
                const float full = held[fullSignal][h], low = held[lowSignal][h], high = held[highSignal][h];
                hostFollower[at] = follower;
                t.level[at] = level;
                t.detectors[at] = { full, low, high };
                auto& heard = sampleInputs[at];
                heard.inputLeft = inputLeft[at];
                heard.inputRight = inputRight[at];
                heard.follower = follower;
                heard.level = level;
                heard.detectorFull = full;
                heard.detectorLow = low;
                heard.detectorHigh = high;
            }
            // The sources hear an absent signal as -1.
            float ModulationSampleInputs::* const heardOf[] { &ModulationSampleInputs::follower, &ModulationSampleInputs::level,
                                                              &ModulationSampleInputs::detectorFull, &ModulationSampleInputs::detectorLow,
                                                              &ModulationSampleInputs::detectorHigh };
            for (int signal = 0; signal < numHostSignals; ++signal)
                if (! present[signal])
                    for (int k = 0; k < runLength; ++k)
                        sampleInputs[(size_t) k].*heardOf[signal] = -1.0f;
        }

        // A resting drive rests on while its samples ask for no drive, and the rest path reads
        // nothing else of them: the run is rendered ahead, and the stage keeps it up to the first
        // sample that asks for more.
        static_assert (TailSamples::capacity <= FilterDriveStage::RestingRun::capacity);
        bool driveRests = filterDrive.restsWith (filterDriveType);
        if (driveRests)
            filterDrive.renderRestingRun (inputLeft.data(), inputRight.data(), runLength, restingDrive);

        const BaseValues* lastHeard = nullptr;   // the controls of the run's last sample, for the taps
        const BaseValues* lastBase = nullptr;
        // The frame's unmodulated controls and its source values stay where they are: their places
        // are taken once.
        const BaseValues* const frameBase = modulation != nullptr ? &modulation->baseControls() : nullptr;
        const float* const frameKey = modulation != nullptr ? &modulation->sourceValues()[ModulationSource::sidechainFollower] : nullptr;
        // While no ramp glides, the frame takes the run's quiet samples at once: they hand the
        // stages the controls of the sample before, and each its own low-end key.
        int quietSamples = 0;
        if (modulation != nullptr && rampsStand (ramps))
            quietSamples = modulation->processQuietRun (first, runLength, ramps.values(), sampleInputs.data(), tail.key.data());
        const BaseValues* const quietControls = modulation != nullptr ? &modulation->quietControls() : nullptr;
        for (int k = 0; k < runLength; ++k)
        {
            const int i = first + k;
            const auto at = (size_t) k;
            const StereoSample signal { inputLeft[at], inputRight[at] };

            // Sources, latches and scenes, then the matrix: the stages hear the modulated controls.
            const BaseValues& glided = ramps.advance();
            const BaseValues* modulated = &glided;
            const BaseValues* base = &glided;
            if (modulation != nullptr)
            {
                modulated = k < quietSamples ? quietControls : &modulation->process (i, glided, sampleInputs[at]);
                base = frameBase;

                if (anyStageModulated)
                {
                    if (modulatedStages.stereo)
                        applyModulation (*modulation, stereoSample);
                    if (modulatedStages.lowEnd)
                        applyModulation (*modulation, sidechainSample.lowEnd);
                    if (modulatedStages.bass)
                        applyModulation (*modulation, sidechainSample.bass);
                    if (modulatedStages.dynamics)
                        context.dynamicsLayout = applyModulation (*modulation, sidechainSample.dynamics,
                                                                  context.dynamicsLayout, modulatedStages);
                    if (modulatedStages.overdrive)
                    {
                        applyModulation (*modulation, overdriveSample);
                        overdrive.beginBlock (overdriveSample);
                    }
                    if (modulatedStages.clip)
                    {
                        applyModulation (*modulation, clipSample);
                        clip.beginBlock (clipSample);
                    }
                    if (modulatedStages.driveType)
                        filterDriveType = driveCurveForChoice (modulation->plain (ModulationSlot::driveType));
                    if (modulatedStages.morph)
                    {
                        applyModulation (*modulation, morphSample);
                        morph.setIntensityAndTime (morphSample.morphIntensity, morphSample.morphTimeMs);
                    }
                }
            }
            const BaseValues& controls = *modulated;
            ChainControls chain = chainControlsFrom (controls, *base);
            lastHeard = modulated;
            lastBase = base;

            // Filter drive, then the slots and morph; the signal before the drive is the dry side of
            // the section's neutral blend.
            StereoSample driven;
            if (driveRests && filterDriveType == 0 && FilterDriveStage::asksNoDrive (chain.section.driveDb))
                driven = restingDrive.at (k);
            else
            {
                if (driveRests)
                {
                    filterDrive.keepRestingRun (restingDrive, k);
                    driveRests = false;
                }
                driven = filterDrive.process (signal, chain.section.driveDb, filterDriveType);
            }
            const StereoSample wet = morph.process (filterSlots, driven, signal, chain.section);

            // What the stages after the filter section read of this sample. The low-end key is
            // modulation source 7: the follower signal, or the render's own follower of the main
            // input when the sidechain gives none.
            auto& t = tail;
            t.wetLeft[at] = wet.left;
            t.wetRight[at] = wet.right;
            t.postDriveDb[at] = chain.postDriveDb;
            t.clipDriveDb[at] = chain.clipDriveDb;
            t.mix[at] = controls[BaseControl::mix];
            t.outputTrim[at] = controls[BaseControl::outputTrim];
            if (k >= quietSamples)
                t.key[at] = frameKey != nullptr ? *frameKey : hostFollower[at];
            if (context.stereoMoves)
                t.stereo[at] = stereoSample;

            if (stagesEachSample > 0)
                renderTailSample (context, k, stagesEachSample);
        }
        if (driveRests)
            filterDrive.keepRestingRun (restingDrive, runLength);

        // Nothing reads the taps inside the run; they keep its last sample's controls.
        taps.cutoffPreHz = (*lastBase)[BaseControl::cutoff];
        taps.resonancePre = (*lastBase)[BaseControl::resonance];
        taps.cutoffPostHz = (*lastHeard)[BaseControl::cutoff];
        taps.resonancePost = (*lastHeard)[BaseControl::resonance];

        addInputRun (sums, inputLeft.data(), inputRight.data(), runLength, inputRule);
        renderTailRun (context, runLength, stagesEachSample);
    }

    recoverNonFiniteStates();
    publishEndOfBlock (numSamples, parameters, history, capturedSamples, meters);
}

SidechainFocus RenderFrame::focusOf (const TailContext& c) noexcept
{
    SidechainFocus focus;
    if (c.analysis != nullptr)
        focus = { c.analysis->focusHz(), c.analysis->focusStrength() };
    return focus;
}

void RenderFrame::capture (float* const* into, const TailContext& c, int k, StereoSample s) noexcept
{
    const int i = c.first + k;
    if (i >= c.captureStart)
    {
        const int at = i - c.captureStart;
        into[0][at] = juce::jlimit (-1.0f, 1.0f, s.left);
        into[1][at] = juce::jlimit (-1.0f, 1.0f, s.right);
    }
}

forcedinline void RenderFrame::publishTailSample (const TailContext& c, int k, StereoSample limited) noexcept
{
    sums.addOutput (limited, c.facts.stereoOut, c.outputMonoRule);

    c.left[k] = std::isfinite (limited.left) ? limited.left : 0.0f;
    if (c.facts.stereoOut)
        c.right[k] = std::isfinite (limited.right) ? limited.right : 0.0f;
}

TAVO_VEX_CLONES void RenderFrame::captureRun (float* const* into, const TailContext& c, int n) const noexcept
{
    const int firstCaptured = juce::jlimit (0, n, c.captureStart - c.first);
    if (firstCaptured >= n)
        return;
    const int at = c.first + firstCaptured - c.captureStart;
    float* const intoLeft = into[0] + at;
    float* const intoRight = into[1] + at;
    const float* const fromLeft = tail.wetLeft.data() + firstCaptured;
    const float* const fromRight = tail.wetRight.data() + firstCaptured;
    const int count = n - firstCaptured;
    int k = 0;
   #if JUCE_USE_SSE_INTRINSICS
    // jlimit lane by lane: max with the lower bound first and min with the upper one first, so a
    // NaN passes as it does there.
    const __m128 lowest = _mm_set1_ps (-1.0f), highest = _mm_set1_ps (1.0f);
    for (; k + 4 <= count; k += 4)
    {
        _mm_storeu_ps (intoLeft + k, _mm_min_ps (highest, _mm_max_ps (lowest, _mm_loadu_ps (fromLeft + k))));
        _mm_storeu_ps (intoRight + k, _mm_min_ps (highest, _mm_max_ps (lowest, _mm_loadu_ps (fromRight + k))));
    }
   #endif
    for (; k < count; ++k)
    {
        intoLeft[k] = juce::jlimit (-1.0f, 1.0f, fromLeft[k]);
        intoRight[k] = juce::jlimit (-1.0f, 1.0f, fromRight[k]);
    }
}

void RenderFrame::renderTailSample (const TailContext& c, int k, int stages) noexcept
{
    const auto at = (size_t) k;
    StereoSample wet { tail.wetLeft[at], tail.wetRight[at] };

    wet = lowEnd.process (wet, c.right != nullptr, c.sidechain->lowEnd, tail.key[at], tail.level[at]);
    if (stages > bassStage)
        wet = bassEnhancer.process (wet, c.sidechain->bass);
    if (stages > dynamicsStage)
        wet = sidechainDynamics.process (wet, c.sidechain->dynamics, c.dynamicsLayout, tail.detectors[at], focusOf (c));

    if (stages > overdriveStage)
    {
        capture (c.driveIn, c, k, wet);
        wet = overdrive.process (wet, tail.postDriveDb[at], c.stereoBlock);
        capture (c.driveOut, c, k, wet);
    }
    if (stages > clipStage)
        wet = clip.process (wet, tail.clipDriveDb[at], c.stereoBlock);

    tail.wetLeft[at] = wet.left;
    tail.wetRight[at] = wet.right;
}

void RenderFrame::renderTailRun (const TailContext& c, int n, int firstStage) noexcept
{
    if (n <= 0)
        return;

    auto& t = tail;
    const auto last = (size_t) n - 1;
    const auto pairAt = [&t] (size_t k) { return StereoSample { t.wetLeft[k], t.wetRight[k] }; };
    const auto store = [&t] (size_t k, StereoSample s)
    {
        t.wetLeft[k] = s.left;
        t.wetRight[k] = s.right;
    };

    // A stage that is off only follows its input: the run leaves the state of its last sample.
    const auto& lowEndSettings = c.sidechain->lowEnd;
    if (firstStage <= lowEndStage)
    {
        if (LowEndControl::isOn (lowEndSettings))
            for (size_t k = 0; k < (size_t) n; ++k)
                store (k, lowEnd.process (pairAt (k), c.right != nullptr, lowEndSettings, t.key[k], t.level[k]));
        else
            lowEnd.follow (pairAt (last), t.key[last], t.level[last]);
    }

    if (firstStage <= bassStage)
    {
        if (BassEnhancer::isOn (c.sidechain->bass))
            for (size_t k = 0; k < (size_t) n; ++k)
                store (k, bassEnhancer.process (pairAt (k), c.sidechain->bass));
        else
            bassEnhancer.follow (pairAt (last));
    }

    if (firstStage <= dynamicsStage)
    {
        if (c.dynamicsLayout != SidechainLayout::off)
            for (size_t k = 0; k < (size_t) n; ++k)
                store (k, sidechainDynamics.process (pairAt (k), c.sidechain->dynamics, c.dynamicsLayout, t.detectors[k],
                                                     focusOf (c)));
        else
            sidechainDynamics.followInput (pairAt (last));
    }

    if (firstStage <= overdriveStage)
    {
        captureRun (c.driveIn, c, n);
        overdrive.processRun (t.wetLeft.data(), t.wetRight.data(), t.postDriveDb.data(), n, c.stereoBlock);
        captureRun (c.driveOut, c, n);
    }

    if (firstStage <= clipStage)
        clip.processRun (t.wetLeft.data(), t.wetRight.data(), t.clipDriveDb.data(), n, c.stereoBlock);

    if (! c.facts.skipStereoStage)
    {
        if (c.stereoMoves)
            for (size_t k = 0; k < (size_t) n; ++k)
                store (k, stereoImaging.process (pairAt (k), t.stereo[k]));
        else if (StereoImagingStage::isOn (*c.stereo))
            for (size_t k = 0; k < (size_t) n; ++k)
                store (k, stereoImaging.process (pairAt (k), *c.stereo));
        else
            stereoImaging.follow (pairAt (last));
    }
    else if (c.facts.stereoToMono)
    {
        for (size_t k = 0; k < (size_t) n; ++k)
            t.wetLeft[k] = t.wetRight[k] = (t.wetLeft[k] + t.wetRight[k]) * 0.5f;   // a mono output hears both channels
    }

    // The limiter takes the whole run between the match gain and the output; each sum still
    // takes its samples in order.
    matchTailRun (c, n);
    limiter.processRun (t.wetLeft.data(), t.wetRight.data(), n);
    publishTailRun (c, n);
}


TAVO_VEX_CLONES void RenderFrame::matchTailRun (const TailContext& c, int n) noexcept
{
    auto& t = tail;
    // The trim's and the match's gains step on their own, ahead of the pairs.
    output.trimGains (t.outputTrim.data(), t.trimGain.data(), n);
    match.nextGains (t.matchGain.data(), n);

    int k = 0;
   #if JUCE_USE_SSE_INTRINSICS
    // Four samples at a time, each lane with the arithmetic of one sample in the same order.
    {
        using namespace LaneSums;
        const auto& os = output.blockSettings();
        const bool panRight = ! os.singleChannel && os.pan < 0.0f;
        const bool panLeft = ! os.singleChannel && os.pan > 0.0f;
        const __m128 away = _mm_set1_ps (1.0f - std::abs (os.pan));
        const __m128 one = _mm_set1_ps (1.0f), half = _mm_set1_ps (0.5f);
        const LevelRule rule = c.preMatchRule;

        auto& m = sums;
        __m128 acc = _mm_setr_ps (m.preMatchLevelSquares, m.matchGainSquares, m.limiterInputLeftSquares, m.limiterInputRightSquares);
        __m128 peakLeft = _mm_setzero_ps(), peakRight = _mm_setzero_ps();
        for (; k + 4 <= n; k += 4)
        {
            const auto at = (size_t) k;
            const __m128 mix = _mm_load_ps (t.mix.data() + at);
            const __m128 wet = _mm_min_ps (one, _mm_mul_ps (mix, mix));   // MixStage::wetShare
            const __m128 dry = _mm_sub_ps (one, wet);
            const __m128 trim = _mm_load_ps (t.trimGain.data() + at);
            __m128 l = _mm_mul_ps (trim, _mm_add_ps (_mm_mul_ps (wet, _mm_load_ps (t.wetLeft.data() + at)),
                                                     _mm_mul_ps (dry, _mm_load_ps (t.dryLeft.data() + at))));
            __m128 r = _mm_mul_ps (trim, _mm_add_ps (_mm_mul_ps (wet, _mm_load_ps (t.wetRight.data() + at)),
                                                     _mm_mul_ps (dry, _mm_load_ps (t.dryRight.data() + at))));
            if (os.mono)
                l = r = _mm_mul_ps (_mm_add_ps (l, r), half);
            if (os.singleChannel)
                r = l;
            else if (panRight)
                r = _mm_mul_ps (r, away);
            else if (panLeft)
                l = _mm_mul_ps (l, away);

            const __m128 g = _mm_load_ps (t.matchGain.data() + at);
            const __m128 matchedLeft = _mm_mul_ps (g, l);
            const __m128 matchedRight = _mm_mul_ps (g, r);
            addInOrder (acc, levelSquaredOf (l, r, rule), _mm_mul_ps (g, g), _mm_mul_ps (matchedLeft, matchedLeft),
                        _mm_mul_ps (matchedRight, matchedRight));
            peakLeft = _mm_max_ps (magnitude (matchedLeft), peakLeft);
            peakRight = _mm_max_ps (magnitude (matchedRight), peakRight);
            _mm_store_ps (t.wetLeft.data() + at, matchedLeft);
            _mm_store_ps (t.wetRight.data() + at, matchedRight);
        }
        alignas (16) float a[4];
        _mm_store_ps (a, acc);
        m.preMatchLevelSquares = a[0];
        m.matchGainSquares = a[1];
        m.limiterInputLeftSquares = a[2];
        m.limiterInputRightSquares = a[3];
        raisePeak (m.limiterInputPeakLeft, peakLeft);
        raisePeak (m.limiterInputPeakRight, peakRight);
    }
   #endif

    for (; k < n; ++k)
    {
        const auto at = (size_t) k;
        const StereoSample mixed = MixStage::process ({ t.wetLeft[at], t.wetRight[at] }, { t.dryLeft[at], t.dryRight[at] }, t.mix[at]);
        const StereoSample out = output.processWithGain (mixed, t.trimGain[at]);
        sums.addPreMatch (out, c.preMatchRule);
        const float g = t.matchGain[at];
        const StereoSample matched { g * out.left, g * out.right };
        sums.addLimiterInput (matched, g);
        t.wetLeft[at] = matched.left;
        t.wetRight[at] = matched.right;
    }
}

TAVO_VEX_CLONES void RenderFrame::publishTailRun (const TailContext& c, int n) noexcept
{
    auto& t = tail;
    int k = 0;
   #if JUCE_USE_SSE_INTRINSICS
    // Four samples at a time, each lane with the arithmetic of one sample in the same order.
    {
        using namespace LaneSums;
        const bool stereoOut = c.facts.stereoOut;
        const LevelRule rule = stereoOut ? LevelRule::power : c.outputMonoRule;
        const __m128 half = _mm_set1_ps (0.5f), zero = _mm_setzero_ps();

        auto& m = sums;
        __m128 levels = _mm_setr_ps (m.outputLevelSquares, m.outputLeftSquares, m.outputRightSquares, m.midMagnitudes);
        __m128 image = _mm_setr_ps (m.sideMagnitudes, m.leftTimesRight, 0.0f, 0.0f);
        __m128 peakMono = zero, peakLeft = zero, peakRight = zero;
        for (; k + 4 <= n; k += 4)
        {
            const auto at = (size_t) k;
            const __m128 l = _mm_load_ps (t.wetLeft.data() + at);
            const __m128 r = _mm_load_ps (t.wetRight.data() + at);
            const __m128 magnitudeLeft = magnitude (l), magnitudeRight = magnitude (r);
            const __m128 mid = magnitude (_mm_mul_ps (_mm_add_ps (l, r), half));
            if (stereoOut)
                addInOrder (image, magnitude (_mm_mul_ps (_mm_sub_ps (l, r), half)), _mm_mul_ps (l, r), zero, zero);
            addInOrder (levels, levelSquaredOf (l, r, rule), _mm_mul_ps (l, l), _mm_mul_ps (r, r), stereoOut ? mid : zero);

            // max (|l|, |r|) takes |l| when either is NaN, as std::max does.
            peakMono = _mm_max_ps (rule == LevelRule::average ? mid : _mm_max_ps (magnitudeRight, magnitudeLeft), peakMono);
            peakLeft = _mm_max_ps (magnitudeLeft, peakLeft);
            peakRight = _mm_max_ps (magnitudeRight, peakRight);

            // x - x is +0 exactly when x is finite.
            _mm_storeu_ps (c.left + k, _mm_and_ps (_mm_cmpeq_ps (_mm_sub_ps (l, l), zero), l));
            if (stereoOut)
                _mm_storeu_ps (c.right + k, _mm_and_ps (_mm_cmpeq_ps (_mm_sub_ps (r, r), zero), r));
        }
        alignas (16) float a[4];
        _mm_store_ps (a, levels);
        m.outputLevelSquares = a[0];
        m.outputLeftSquares = a[1];
        m.outputRightSquares = a[2];
        if (stereoOut)
        {
            m.midMagnitudes = a[3];
            _mm_store_ps (a, image);
            m.sideMagnitudes = a[0];
            m.leftTimesRight = a[1];
            m.stereoSamples += k;
        }
        raisePeak (m.outputPeakMono, peakMono);
        raisePeak (m.outputPeakLeft, peakLeft);
        raisePeak (m.outputPeakRight, peakRight);
    }
   #endif

    for (; k < n; ++k)
        publishTailSample (c, k, { t.wetLeft[(size_t) k], t.wetRight[(size_t) k] });
}

void RenderFrame::recoverNonFiniteStates() noexcept
{
    lowEnd.recoverIfNonFinite();
    bassEnhancer.recoverIfNonFinite();
    sidechainDynamics.recoverIfNonFinite();
    stereoImaging.recoverIfNonFinite();
    match.recoverIfNonFinite();
    limiter.recoverIfNonFinite();
}

void RenderFrame::publishEndOfBlock (int numSamples, const EngineParameters& parameters, AudioHistoryRing* history,
                                     int capturedSamples, EngineMeters& meters) noexcept
{
    if (history != nullptr && numSamples > 0)
        history->publishDriveCapture (capturedSamples);

    if (modulation != nullptr)
        modulation->endBlock (numSamples, meters);

    match.endBlock (numSamples, sums.inputLevelSquares, sums.preMatchLevelSquares, sums.matchGainSquares);
    sums.publish (numSamples, meters);

    const auto& m = match.measurement();
    meters.matchInputRms = m.matchInputRms;
    meters.preMatchOutputRms = m.preMatchOutputRms;
    meters.matchGainRms = m.matchGainRms;
    meters.inputMeanSquare = m.inputMeanSquare;
    meters.outputMeanSquare = m.outputMeanSquare;
    meters.matchMeasured = m.matchMeasured;

    meters.limiterReductionDb = parameters.limiter.enabled ? limiter.blockReductionDb() : 0.0f;

    // A stage that is off still publishes a reduction it made earlier in the block.
    const float lowEndCut = lowEnd.blockReductionDb();
    meters.lowEndReductionDb = (lowEndCut > 0.0001f || parameters.sidechain.lowEnd.enable > 0.5f) ? lowEndCut : 0.0f;
    const bool dynamicsOn = parameters.sidechain.dynamics.enable > 0.5f;
    auto published = [dynamicsOn] (float value) { return (value > 0.0001f || dynamicsOn) ? value : 0.0f; };
    meters.sidechainReductionDb = published (sidechainDynamics.blockReductionDb());
    meters.lowBandReductionDb = published (sidechainDynamics.blockLowBandReductionDb());
    meters.highBandReductionDb = published (sidechainDynamics.blockHighBandReductionDb());

    const auto position = morph.finalPosition();
    meters.morphPosition = { position.x, position.y, position.z };
    meters.zModeStatus = (int32_t) zModeStatus;

    meters.lastRenderTimeMs = juce::Time::getMillisecondCounterHiRes();
}
