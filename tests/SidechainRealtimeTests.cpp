/*
 * Drives the sidechain section's stages directly on sample buffers, without a processor, and
 * checks that they allocate nothing, keep silence silent and recover from a NaN. A small harness
 * computes the control signals for the whole block, then passes each sample through low end, bass
 * and dynamics in turn, and last feeds the result to the analysis FIFO. It must be prepared before
 * its first block.
 */
#include "engine/dynamics/BassEnhancer.h"
#include "engine/dynamics/LowEndControl.h"
#include "engine/dynamics/SidechainControlSignals.h"
#include "engine/dynamics/SidechainDynamicsStage.h"
#include "engine/dynamics/SidechainFifo.h"
#include "engine/dynamics/SidechainSectionParameters.h"
#include "support/AllocationCounter.h"
#include "support/AudioTestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using tavo::test::rate;
constexpr int realtimeBlockSize = 512;

struct ModeCase
{
    float targetMode, mode, autoDuck;
};

// Target mode 0 is crossed with both values of mode and auto duck; target modes 1 and 2 each run
// once with those two at 0.
constexpr ModeCase everyMode[] {
    { 0, 0, 0 }, { 0, 0, 1 }, { 0, 1, 0 }, { 0, 1, 1 }, { 1, 0, 0 }, { 2, 0, 0 },
};

// The block-rate and per-sample work of this engine section for one block, as the frame runs it.
struct RealtimeSidechainSection
{
    SidechainControlSignals controlSignals;
    SidechainDynamicsStage dynamics;
    LowEndControl lowEnd;
    BassEnhancer bass;
    SidechainFifo fifo;

    void prepare()
    {
        controlSignals.prepare (rate, realtimeBlockSize);
        dynamics.prepare (rate);
        lowEnd.prepare (rate);
        bass.prepare (rate);
        fifo.prepare();
    }

    // Works in place: left and right must hold realtimeBlockSize samples and are overwritten. The
    // side pointers are both set or both null.
    void processBlock (float* left, float* right, const float* sideLeft, const float* sideRight,
                       const SidechainDynamicsParameters& dyn) noexcept
    {
        SidechainInputView view;
        view.mainLeft = left;
        view.mainRight = right;
        view.mainChannels = 2;
        view.sideLeft = sideLeft;
        view.sideRight = sideRight;
        // A null left side pointer stands for no sidechain at all, giving the view zero side
        // channels.
        view.sideChannels = sideLeft != nullptr ? 2 : 0;

        SidechainSectionParameters parameters;
        parameters.follower.source = 1.0f;
        // Defaults go in first, since the enabled and mode entries set below would otherwise be
        // overwritten.
        for (int i = 0; i < numDetectorSettings; ++i)
            parameters.detectorPlainValues[(size_t) i] = detectorSettingRows[i].defaultValue;
        parameters.detectorPlainValues[DetectorSetting::enabled] = 1.0f;
        parameters.detectorPlainValues[DetectorSetting::mode] = dyn.mode;
        parameters.lowEnd.enable = 1.0f;
        parameters.bass.enable = 1.0f;
        parameters.bass.amountDb = 9.0f;
        const auto settings = DetectorSettings::fromValues (parameters.detectorPlainValues, rate);

        // Must come before the sample loop: the view points at left and right, which the loop
        // overwrites, so the detectors read the unprocessed input.
        const auto signals = controlSignals.compute (view, realtimeBlockSize, parameters, settings, rate);

        lowEnd.beginBlock();
        dynamics.beginBlock();
        for (int i = 0; i < realtimeBlockSize; ++i)
        {
            StereoSample x { left[i], right[i] };
            x = lowEnd.process (x, true, parameters.lowEnd, signals.follower.data[i], signals.level.data[i]);
            x = bass.process (x, parameters.bass);
            // Offsetting each signal by i hands over the detector values that belong to this very
            // sample.
            const auto d = SidechainDetectorValues::of (signals.full.data + i, signals.low.data + i, signals.high.data + i);
            x = dynamics.process (x, dyn, d, { 120.0f, 0.8f });
            left[i] = x.left;
            right[i] = x.right;
        }

        // By now left and right hold the processed samples, so the analysis is fed the section's
        // output.
        controlSignals.feedAnalysis (left, right, realtimeBlockSize, 90.0f, rate, fifo);
    }
};

SidechainDynamicsParameters parametersFor (const ModeCase& c)
{
    SidechainDynamicsParameters p;
    p.enable = 1.0f;
    p.targetMode = c.targetMode;
    p.mode = c.mode;
    p.autoDuckEnable = c.autoDuck;
    return p;
}
} // namespace

TEST (SidechainRealtime, ABlockOfEveryModeAllocatesNothing)
{
    {
        // Without this check, a counter that counted nothing would let the zero-allocation checks
        // below pass. The inner scope ends the probe before the real counting.
        ScopedAllocationCounter probe;   // the counter itself sees an allocation
        std::vector<float> allocated (16);
        ASSERT_GE (probe.allocations(), 1u);
    }

    // One section serves all the modes, so its state carries over from one mode to the next, and
    // the buffers are allocated before counting starts.
    RealtimeSidechainSection section;
    section.prepare();
    std::vector<float> left (realtimeBlockSize), right (realtimeBlockSize), side (realtimeBlockSize);

    for (const auto& c : everyMode)
    {
        for (int i = 0; i < realtimeBlockSize; ++i)
        {
            left[(size_t) i] = 0.5f * std::sin (0.05f * (float) i);
            right[(size_t) i] = 0.4f * std::sin (0.07f * (float) i);
            // Bursts of 64 samples: 0 to 63 at 0.9, 64 to 127 at zero, and so on, four bursts in a
            // block.
            side[(size_t) i] = (i / 64) % 2 == 0 ? 0.9f : 0.0f;
        }
        const auto p = parametersFor (c);
        // Starts after the signals and parameters are built, so the count read below covers
        // processBlock.
        ScopedAllocationCounter counter;
        section.processBlock (left.data(), right.data(), side.data(), side.data(), p);
        EXPECT_EQ (counter.allocations(), 0u) << "target mode " << c.targetMode << ", mode " << c.mode;
        EXPECT_GT (section.fifo.available(), 0) << "the analysis FIFO was fed";
    }
}

TEST (SidechainRealtime, SilenceInGivesSilenceOutInEveryMode)
{
    for (const auto& c : everyMode)
    {
        // A fresh section for each mode, so no state from an earlier mode can reach the output.
        RealtimeSidechainSection section;
        section.prepare();
        std::vector<float> left (realtimeBlockSize, 0.0f), right (realtimeBlockSize, 0.0f);
        // Each block's output is the next block's input, so anything a stage adds to silence is
        // fed back through the chain before the exact comparison with zero.
        for (int block = 0; block < 8; ++block)
            section.processBlock (left.data(), right.data(), nullptr, nullptr, parametersFor (c));
        for (int i = 0; i < realtimeBlockSize; ++i)
        {
            ASSERT_EQ (left[(size_t) i], 0.0f) << "target mode " << c.targetMode << ", mode " << c.mode;
            ASSERT_EQ (right[(size_t) i], 0.0f);
        }
    }
}

TEST (SidechainRealtime, NonFiniteStatesRecover)
{
    for (const auto& c : everyMode)
    {
        SidechainDynamicsStage stage;
        stage.prepare (rate);
        const auto p = parametersFor (c);
        // Only the left input is NaN, but both outputs must be finite after the recovery.
        stage.process ({ std::nanf (""), 1.0f }, p, { 1.0f, 1.0f, 1.0f }, { 100.0f, 1.0f });
        stage.recoverIfNonFinite();
        const auto out = stage.process ({ 0.5f, 0.5f }, p, { 1.0f, 1.0f, 1.0f }, { 100.0f, 1.0f });
        EXPECT_TRUE (std::isfinite (out.left) && std::isfinite (out.right)) << "target mode " << c.targetMode;
    }

    LowEndControl lowEnd;
    lowEnd.prepare (rate);
    LowEndControlParameters lp;
    lp.enable = 1.0f;
    lowEnd.process ({ std::nanf (""), 0.0f }, true, lp, 0.5f, 0.0f);
    // A true result shows that the NaN had reached the stage's state; the next line then checks
    // that ordinary input gives finite output again.
    EXPECT_TRUE (lowEnd.recoverIfNonFinite());
    EXPECT_TRUE (std::isfinite (lowEnd.process ({ 0.5f, 0.5f }, true, lp, 0.5f, 0.0f).left));

    BassEnhancer bass;
    bass.prepare (rate);
    BassEnhancerParameters bp;
    bp.enable = 1.0f;
    bp.amountDb = 6.0f;
    bass.process ({ std::nanf (""), 0.0f }, bp);
    EXPECT_TRUE (bass.recoverIfNonFinite());
    EXPECT_TRUE (std::isfinite (bass.process ({ 0.5f, 0.5f }, bp).left));
}
