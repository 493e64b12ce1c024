/*
 * Checks the step sequencer and the automation lane, two modulation sources whose place in their
 * cycle comes from a shared TransportState. The transport is given the host's position, or null to
 * run free, at beginBlock; each source is then processed once per sample with that sample's index
 * in the block. Tests follow the host, run free, and switch from one to the other. The lane's
 * interpolation is also read directly by phase, and the last test compares sources read on each
 * sample with ones read only now and then.
 */
#include "engine/modulation/AutomationLane.h"
#include "engine/modulation/StepSequencer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
juce::AudioPlayHead::PositionInfo sequencePlayingAt (double ppq, double bpm = 120.0, int numerator = 4, int denominator = 4)
{
    juce::AudioPlayHead::PositionInfo info;
    info.setBpm (bpm);
    info.setIsPlaying (true);
    info.setPpqPosition (ppq);
    info.setTimeSignature (juce::AudioPlayHead::TimeSignature { numerator, denominator });
    return info;
}

// Step k holds k / 127, so an output value tells which step is playing and tests can compare
// against it exactly.
StepSequencer::Parameters numberedSteps()
{
    StepSequencer::Parameters p;
    for (int k = 0; k < StepSequencer::numSteps; ++k)
        p.steps[(size_t) k] = (float) k / 127.0f;
    return p;
}

} // namespace

TEST (ModulationSequencer, OneBarInFourFourPlaysStepFiveFromBeatOneAndAQuarterToOneAndAHalf)
{
    struct Case { int numerator; double stepStart, stepEnd; };
    // The sixteen steps share one bar, so their length follows the time signature: 4 / 16 = 0.25
    // beats in 4/4 puts step 5 at 1.25 to 1.5, and 3 / 16 = 0.1875 beats in 3/4 puts it at 0.9375
    // to 1.125.
    for (const auto& c : { Case { 4, 1.25, 1.5 }, Case { 3, 0.9375, 1.125 } })
    {
        constexpr double rate = 1000.0;
        StepSequencer seq;
        seq.prepare (rate);
        seq.setParameters (numberedSteps());

        // Beats 0 to 3 of the bar, sample by sample (0.002 beats per sample at 120 BPM).
        TransportState transport;
        const auto info = sequencePlayingAt (0.0, 120.0, c.numerator, 4);
        transport.beginBlock (&info, rate);
        int first = -1, last = -1;
        // 1500 samples are three beats, less than or equal to one bar in both cases, so step 5
        // comes up once and first and last mark a single stretch. If it never played, first would
        // stay -1 and the check below would fail.
        for (int i = 0; i < 1500; ++i)
            if (seq.process (transport, i) == 5.0f / 127.0f)
            {
                if (first < 0)
                    first = i;
                last = i;
            }
        // Within one sample (0.002 beats) of the step's edges.
        EXPECT_NEAR (first * transport.beatsPerSample, c.stepStart, 0.002) << c.numerator << "/4";
        EXPECT_NEAR ((last + 1) * transport.beatsPerSample, c.stepEnd, 0.002) << c.numerator << "/4";
    }
}

TEST (ModulationSequencer, StoppedTransportKeepsCyclingAtTheStoredTempoAndStartingSnapsToTheHost)
{
    constexpr double rate = 1000.0;
    StepSequencer seq;
    seq.prepare (rate);
    seq.setParameters (numberedSteps());

    TransportState transport;
    transport.beginBlock (nullptr, rate);   // no play head: 120 BPM stored, free-running
    for (int i = 0; i < 630; ++i)           // 1.26 beats
        seq.process (transport, i);
    // Sample 630 is at 1.26 beats, and 1.26 / 0.25 falls in step 5.
    EXPECT_FLOAT_EQ (seq.process (transport, 630), 5.0f / 127.0f);
    transport.endBlock();

    // Beat 3 is step 3 / 0.25 = 12. The first sample after the start must already give it, with no
    // run from step 5.
    const auto info = sequencePlayingAt (3.0);
    transport.beginBlock (&info, rate);
    EXPECT_FLOAT_EQ (seq.process (transport, 0), 12.0f / 127.0f);
}

TEST (ModulationSequencer, AutomationPointsAlternatingZeroAndOneGiveATriangle)
{
    AutomationLane lane;
    lane.prepare (48000.0);
    AutomationLane::Parameters p;
    for (int k = 0; k < AutomationLane::numPoints; ++k)
        p.points[(size_t) k] = (float) (k % 2);
    p.smoothMs = 0.0f;
    lane.setParameters (p);

    struct Case { double phase; float expected; };
    // Phase 0 to 1 spans the 255 gaps between 256 points, so 1 / 255 is exactly point 1. 254.5 /
    // 255 lies halfway between point 254 (0) and point 255 (1), and phase 1 reads the last point
    // instead of wrapping to the first.
    const Case cases[] {
        { 0.0, 0.0f }, { 0.25 / 255.0, 0.25f }, { 0.5 / 255.0, 0.5f }, { 1.0 / 255.0, 1.0f },
        { 1.5 / 255.0, 0.5f }, { 2.0 / 255.0, 0.0f }, { 254.5 / 255.0, 0.5f }, { 1.0, 1.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (lane.valueAt (c.phase), c.expected, 1.0e-4f) << c.phase;
}

TEST (ModulationSequencer, MissingAutomationPointsReadAsARamp)
{
    EXPECT_FLOAT_EQ (AutomationLane::missingPointValue (0), 0.0f);
    EXPECT_FLOAT_EQ (AutomationLane::missingPointValue (255), 1.0f);
}


TEST (ModulationSequencer, ValuesLeftUnreadKeepTheCycleRunningAndTheReadValueExact)
{
    // A sequencer and a lane read only now and then must give, where read, what the ones read on
    // every sample give: free-running and following the host, with and without smoothing.
    for (const bool playing : { false, true })
        for (const float smoothMs : { 0.0f, 25.0f })
        {
            constexpr double rate = 1000.0;
            StepSequencer seqEvery, seqSometimes;
            AutomationLane laneEvery, laneSometimes;
            auto steps = numberedSteps();
            steps.smoothMs = smoothMs;
            AutomationLane::Parameters points;
            for (int k = 0; k < AutomationLane::numPoints; ++k)
                points.points[(size_t) k] = (float) ((k * 37) % 11) / 10.0f;
            // Smoothing makes the value depend on the samples before it, so with 25 ms the unread
            // samples must still count towards the next one read.
            points.smoothMs = smoothMs;
            for (auto* s : { &seqEvery, &seqSometimes })
            {
                s->prepare (rate);
                s->setParameters (steps);
            }
            for (auto* l : { &laneEvery, &laneSometimes })
            {
                l->prepare (rate);
                l->setParameters (points);
            }

            TransportState transport;
            const auto info = sequencePlayingAt (0.3);
            transport.beginBlock (playing ? &info : nullptr, rate);
            // At 0.002 beats per sample this is six beats, one and a half bars of 4/4, so the
            // cycle wraps on the way.
            for (int i = 0; i < 3000; ++i)
            {
                // A read every 97 samples does not line up with the 125 samples of a step, so
                // reads fall at varying places within the steps.
                const bool read = i % 97 == 0;
                const float s1 = seqEvery.process (transport, i);
                const float s2 = seqSometimes.process (transport, i, read);
                const float l1 = laneEvery.process (transport, i);
                const float l2 = laneSometimes.process (transport, i, read);
                if (read)
                {
                    // Equality is exact: skipping a read may save work but must not change
                    // rounding.
                    ASSERT_EQ (s1, s2) << "sample " << i << (playing ? ", playing" : ", free") << ", smoothing " << smoothMs;
                    ASSERT_EQ (l1, l2) << "sample " << i << (playing ? ", playing" : ", free") << ", smoothing " << smoothMs;
                }
            }
        }
}
