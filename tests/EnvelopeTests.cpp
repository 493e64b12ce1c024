/*
 * Drives the envelope, its triggers, a threshold detector and a level follower one sample at a
 * time, and checks levels, stages and sample counts. In the gate tests a per-sample event record
 * goes into the gate together with a global trigger, and the answer says whether to start or
 * release. The clock test passes that answer on to an envelope. Several tests run at 1000 Hz,
 * where one millisecond is one sample.
 */
#include "engine/modulation/EnvelopeGenerator.h"
#include "engine/modulation/EnvelopeTriggers.h"
#include "engine/modulation/TransportState.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Counts process() calls up to and including the one that reaches idle. The -1 for a run that hits
// the limit is far from the 4800 the callers expect, so their comparison fails instead of looping
// forever.
int samplesUntilIdle (EnvelopeGenerator& env, int limit)
{
    for (int i = 1; i <= limit; ++i)
    {
        env.process();
        if (env.getStage() == EnvelopeGenerator::idle)
            return i;
    }
    return -1;
}
} // namespace

// At 120 BPM a beat lasts half a second, 24000 samples. The run covers 200 * 480 = 96000 samples,
// four beats, so starts are due at 0, 24000, 48000 and 72000.
TEST (Envelope, ClockSyncQuarterAt120BpmRestartsEvery24000Samples)
{
    constexpr double rate = 48000.0;
    juce::AudioPlayHead::PositionInfo info;
    info.setBpm (120.0);
    info.setIsPlaying (true);
    info.setPpqPosition (0.0);

    TransportState transport;
    EnvelopeModeGate gate;
    gate.setSettings (1, {});
    EnvelopeTrigger global;
    EnvelopeGenerator env;
    env.prepare (rate);
    env.setTimes ({ 1.0f, 10.0f, 0.5f, 50.0f });

    const double length = clockLengthInBeats (3, 4.0);   // "1/4"
    std::vector<int> starts, releases;
    constexpr int blockSize = 480;
    for (int block = 0; block < 200; ++block)
    {
        // Each block advances the position by 480 * 2 / 48000 = 0.02 beats, so block 50 begins on
        // beat 1. Set it before beginBlock, which receives this info.
        info.setPpqPosition (block * blockSize * 120.0 / 60.0 / rate);
        transport.beginBlock (&info, rate);
        for (int i = 0; i < blockSize; ++i)
        {
            TriggerEventInputs in;
            in.clockEvent = clockEventAt (transport, i, length);
            const auto d = gate.process (in, global);
            if (d.start)
            {
                starts.push_back (block * blockSize + i);
                env.start();
            }
            if (d.release)
            {
                releases.push_back (block * blockSize + i);
                env.releaseGate();
            }
            env.process();
        }
        transport.endBlock();
    }

    ASSERT_GE (starts.size(), 4u);
    EXPECT_EQ (starts[0], 0);
    for (size_t k = 2; k < starts.size(); ++k)
        EXPECT_EQ (starts[k] - starts[k - 1], 24000);
    ASSERT_GE (releases.size() + 1, starts.size());   // the last start may fall on the run's last sample
    for (size_t k = 0; k < releases.size(); ++k)
        EXPECT_EQ (releases[k], starts[k] + 1);   // a one-sample gate
}

TEST (Envelope, AttackAndDecayZeroJumpToSustain)
{
    EnvelopeGenerator env;
    env.prepare (48000.0);
    env.setTimes ({ 0.0f, 0.0f, 0.37f, 100.0f });
    env.start();
    EXPECT_FLOAT_EQ (env.process(), 0.37f);
    EXPECT_EQ (env.getStage(), EnvelopeGenerator::sustainStage);
}

TEST (Envelope, AttackDecaySustainTimes)
{
    EnvelopeGenerator env;
    env.prepare (1000.0);
    env.setTimes ({ 10.0f, 20.0f, 0.5f, 0.0f });
    env.start();
    int toPeak = 0;
    while (env.getStage() == EnvelopeGenerator::attack && toPeak < 100)
    {
        env.process();
        ++toPeak;
    }
    EXPECT_NEAR (toPeak, 10, 1);
    int toSustain = 0;
    while (env.getStage() == EnvelopeGenerator::decay && toSustain < 100)
    {
        env.process();
        ++toSustain;
    }
    EXPECT_NEAR (toSustain, 20, 1);
    EXPECT_FLOAT_EQ (env.getLevel(), 0.5f);
}

// The 50 ms decay has barely begun after one sample, so each release starts near level 1, whatever
// the sustain, and must last 100 ms, or 4800 samples.
TEST (Envelope, ReleaseTakesItsSetTimeWhateverTheSustain)
{
    for (const float sustain : { 0.0f, 0.3f, 1.0f })
    {
        EnvelopeGenerator env;
        env.prepare (48000.0);
        env.setTimes ({ 0.0f, 50.0f, sustain, 100.0f });
        env.start();   // attack 0: level 1 at once
        env.process();
        ASSERT_GT (env.getLevel(), 0.9f);
        env.releaseGate();
        EXPECT_NEAR (samplesUntilIdle (env, 20000), 4800, 1) << "sustain " << sustain;
    }
}

TEST (Envelope, ReleaseWithSustainZeroFromTheAttackTakesItsSetTime)
{
    EnvelopeGenerator env;
    env.prepare (48000.0);
    env.setTimes ({ 100.0f, 100.0f, 0.0f, 100.0f });
    env.start();
    // Half of the 4800-sample attack, which leaves the level midway up when the release begins.
    for (int i = 0; i < 2400; ++i)
        env.process();
    EXPECT_NEAR (env.getLevel(), 0.5f, 1.0e-3f);

    env.releaseGate();
    // Linear from 0.5 to 0: every sample falls by the same step, 0.5 / 4800.
    float previous = env.getLevel();
    for (int i = 0; i < 100; ++i)
    {
        const float level = env.process();
        EXPECT_NEAR (previous - level, 0.5f / 4800.0f, 1.0e-6f);
        previous = level;
        env.setTimes ({ 100.0f, 100.0f, 0.0f, 100.0f });   // per-sample recomputation keeps the slope
    }
    EXPECT_NEAR (samplesUntilIdle (env, 20000) + 100, 4800, 2);
}

// After 80 of 100 attack samples the level is about 0.8, so each release sample should drop about
// 0.008. A step derived from the sustain level, 0.5 / 100 = 0.005, would fail.
TEST (Envelope, ReleaseFromAttackLevelFallsEvenlyWithSustainHalf)
{
    EnvelopeGenerator env;
    env.prepare (1000.0);
    env.setTimes ({ 100.0f, 10.0f, 0.5f, 100.0f });
    env.start();
    for (int i = 0; i < 80; ++i)
        env.process();
    const float start = env.getLevel();
    env.releaseGate();
    const float first = start - env.process();
    const float second = start - first - env.process();
    EXPECT_NEAR (first, start / 100.0f, 1.0e-6f);
    EXPECT_NEAR (second, start / 100.0f, 1.0e-6f);
}

TEST (Envelope, ThresholdDetectorHoldsAndRetriggers)
{
    ThresholdDetector detector;
    detector.setSettings (ThresholdDetectorSettings::from (0.5f, 0.1f, 3.0f, true, 1000.0));   // hold 3 samples
    // The rise at index 1 fires. The one at index 3 comes two samples later, within the hold, and
    // stays silent. The one at index 6 comes five samples after the first and fires again,
    // although isOn() has stayed true in between.
    const float levels[] { 0.0f, 0.6f, 0.45f, 0.6f, 0.45f, 0.45f, 0.6f, 0.3f, 0.3f };
    const bool fires[]   { false, true, false, false, false, false, true, false, false };
    const bool on[]      { false, true, true, true, true, true, true, true, true };   // the hold keeps it on
    for (size_t i = 0; i < std::size (levels); ++i)
    {
        EXPECT_EQ (detector.process (levels[i]), fires[i]) << i;
        EXPECT_EQ (detector.isOn(), on[i]) << i;
    }
}

TEST (Envelope, MidiTriggerSourceWithoutMidiNeverStartsAGlobalEnvelope)
{
    EnvelopeTrigger global;
    global.setSettings (3, ThresholdDetectorSettings::from (0.1f, 0.0f, 0.0f, false, 1000.0));
    EnvelopeModeGate gate;
    gate.setSettings (0, {});
    for (int i = 0; i < 1000; ++i)
    {
        TriggerEventInputs in;
        // Both audio levels jump far above the 0.1 threshold in ten bursts, while the note and
        // gate inputs are left untouched, so a start could come from audio alone.
        in.mainLevel = (i % 100) < 50 ? 0.9f : 0.0f;
        in.sidechainLevel = in.mainLevel;
        global.process (in);
        EXPECT_FALSE (gate.process (in, global).start);
    }
}

TEST (Envelope, GlobalModeFollowsANoteAndReleasesWithTheGate)
{
    EnvelopeTrigger global;
    global.setSettings (3, {});
    EnvelopeModeGate gate;
    gate.setSettings (0, {});
    const bool noteOn[] { false, true, false, false, false };
    const float midiGate[] { 0.0f, 1.0f, 1.0f, 0.0f, 0.0f };
    const bool start[] { false, true, false, false, false };
    const bool release[] { false, false, false, true, false };
    for (size_t i = 0; i < std::size (noteOn); ++i)
    {
        TriggerEventInputs in;
        in.noteOn = noteOn[i];
        in.midiGate = midiGate[i];
        // The global trigger must take in the sample first, because the gate is handed that object
        // to decide on the same sample.
        global.process (in);
        const auto d = gate.process (in, global);
        EXPECT_EQ (d.start, start[i]) << i;
        EXPECT_EQ (d.release, release[i]) << i;
    }
}

TEST (Envelope, FollowerRisesAndFallsWithTheMainLevel)
{
    EnvelopeFollower follower;
    follower.setSettings (1.0f, 100.0f, 2.0f, 1000.0);
    float v = 0.0f;
    for (int i = 0; i < 20; ++i)
        v = follower.process (0.3f);
    // Twenty samples are 20 attack times, enough to settle at 0.3 * 2 = 0.6. The 100 silent
    // samples that follow equal one release time, leaving 0.6 / e, about 0.22.
    EXPECT_NEAR (v, 0.6f, 0.001f);
    for (int i = 0; i < 100; ++i)
        v = follower.process (0.0f);
    EXPECT_NEAR (v, 0.6f * std::exp (-1.0f), 0.01f);
}
