#include "engine/modulation/ModulationTrigger.h"
#include "engine/modulation/TriggerWatchSignals.h"

#include "support/AudioTestSignals.h"
#include "support/OfflineHost.h"
#include "support/ParameterAccess.h"

#include "engine/modulation/ModulationSourceTable.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

#include <utility>
#include <vector>

namespace
{
ModulationTriggerParameters withOutput (float condition, float output)
{
    ModulationTriggerParameters p;
    p.condition = condition;
    p.output = output;
    return p;
}

constexpr float above = 0.0f, below = 1.0f, crossesUp = 2.0f, insideRange = 4.0f;
constexpr float gateOut = 0.0f, pulseOut = 1.0f, envelopeOut = 2.0f, toggleOut = 3.0f, holdOut = 4.0f;
} // namespace

TEST (ModulationTrigger, CrossesUpFiresOnceAndHoldsUntilTheHysteresis)
{
    ModulationTrigger gate, pulse;
    gate.setParameters (withOutput (crossesUp, gateOut), 1000.0);
    auto p = withOutput (crossesUp, pulseOut);
    p.holdMs = 0.0f;
    pulse.setParameters (p, 1000.0);

    const float signal[] { 0.4f, 0.6f, 0.6f, 0.6f, 0.49f, 0.476f, 0.474f, 0.6f };
    const float gateExpected[] { 0, 1, 1, 1, 1, 1, 0, 1 };
    const float pulseExpected[] { 0, 1, 0, 0, 0, 0, 0, 1 };
    for (size_t i = 0; i < std::size (signal); ++i)
    {
        EXPECT_EQ (gate.process (signal[i]), gateExpected[i]) << i;
        EXPECT_EQ (pulse.process (signal[i]), pulseExpected[i]) << i;
    }
}

TEST (ModulationTrigger, PulseLengths)
{
    struct Case { float holdMs; double rate; int expected; };
    for (const auto& c : { Case { 0.0f, 48000.0, 1 }, Case { 80.0f, 96000.0, 7680 }, Case { 10.0f, 1000.0, 10 } })
    {
        ModulationTrigger trigger;
        auto p = withOutput (above, pulseOut);
        p.holdMs = c.holdMs;
        trigger.setParameters (p, c.rate);
        trigger.process (0.0f);
        int length = 0;
        for (int i = 0; i < 20000; ++i)
            if (trigger.process (1.0f) > 0.5f)
                ++length;
        EXPECT_EQ (length, c.expected) << c.holdMs << " ms";
    }
}

TEST (ModulationTrigger, ToggleFlipsAndSampleHoldKeepsTheValueAtTheLastFiring)
{
    ModulationTrigger toggle, hold;
    toggle.setParameters (withOutput (above, toggleOut), 1000.0);
    hold.setParameters (withOutput (above, holdOut), 1000.0);
    const float signal[] { 0.1f, 0.7f, 0.8f, 0.2f, 0.9f, 0.95f, 0.0f };
    const float toggleExpected[] { 0, 1, 1, 1, 0, 0, 0 };
    const float holdExpected[] { 0.1f, 0.7f, 0.7f, 0.7f, 0.9f, 0.9f, 0.9f };
    for (size_t i = 0; i < std::size (signal); ++i)
    {
        EXPECT_EQ (toggle.process (signal[i]), toggleExpected[i]) << i;
        EXPECT_FLOAT_EQ (hold.process (signal[i]), holdExpected[i]) << i;
    }
}

TEST (ModulationTrigger, InvertTurnsAnOffGateIntoOne)
{
    ModulationTrigger trigger;
    auto p = withOutput (above, gateOut);
    p.invert = 1.0f;
    trigger.setParameters (p, 1000.0);
    EXPECT_EQ (trigger.process (0.0f), 1.0f);
    EXPECT_EQ (trigger.process (1.0f), 0.0f);
}

TEST (ModulationTrigger, RangeConditionsUseTheHysteresisOnlyWhileOn)
{
    ModulationTrigger trigger;
    auto p = withOutput (insideRange, gateOut);
    p.thresholdA = 0.4f;
    p.thresholdB = 0.6f;
    trigger.setParameters (p, 1000.0);
    const float signal[] { 0.3f, 0.39f, 0.45f, 0.38f, 0.37f, 0.39f };
    const float expected[] { 0, 0, 1, 1, 0, 0 };
    for (size_t i = 0; i < std::size (signal); ++i)
        EXPECT_EQ (trigger.process (signal[i]), expected[i]) << i;
}

TEST (ModulationTrigger, EnvelopeOutputRisesWithTheAttackAndFallsWithTheRelease)
{
    ModulationTrigger trigger;
    auto p = withOutput (above, envelopeOut);
    p.attackMs = 10.0f;
    p.releaseMs = 0.0f;
    trigger.setParameters (p, 1000.0);
    float v = 0.0f;
    for (int i = 0; i < 10; ++i)
        v = trigger.process (1.0f);
    EXPECT_NEAR (v, 1.0f - std::exp (-1.0f), 1.0e-4f);
    EXPECT_EQ (trigger.process (0.0f), 0.0f);   // release 0 jumps
}

TEST (ModulationTrigger, TimePitchWatchSignalsNeverFireAbove)
{
    TriggerWatchInputs in;
    in.mainLevel = 1.0f;
    in.midi.gate = 1.0f;
    TriggerWatchValues watch;
    buildTriggerWatchSignals (in, watch);
    for (int signal = 43; signal < 60; ++signal)
    {
        ModulationTrigger trigger;
        auto p = withOutput (above, pulseOut);
        p.source = (float) signal;
        p.thresholdA = 0.01f;
        trigger.setParameters (p, 1000.0);
        for (int i = 0; i < 100; ++i)
            EXPECT_EQ (trigger.process (watch[(size_t) trigger.watchedSignal()]), 0.0f);
    }
}

TEST (ModulationTrigger, WatchSignalsMapBipolarSourcesAndFallBackForAbsentDetectors)
{
    TriggerWatchInputs in;
    in.lfo = { -1.0f, 0.0f, 0.5f };
    in.midi.pitchBend = -0.5f;
    in.follower = 0.3f;
    const float full = 0.8f;
    in.detectorFull = &full;
    in.targetBands[0] = { true, 40.0f, 90.0f };   // centre 60 Hz, under the low band's top: the low signal
    in.lowBandMaxHz = 120.0f;
    TriggerWatchValues w;
    buildTriggerWatchSignals (in, w);
    EXPECT_FLOAT_EQ (w[11], 0.0f);
    EXPECT_FLOAT_EQ (w[12], 0.5f);
    EXPECT_FLOAT_EQ (w[13], 0.75f);
    EXPECT_FLOAT_EQ (w[33], 0.25f);
    EXPECT_FLOAT_EQ (w[17], 0.3f);
    EXPECT_FLOAT_EQ (w[18], 0.8f);
    EXPECT_FLOAT_EQ (w[19], 0.8f);   // absent low: the full value
    EXPECT_FLOAT_EQ (w[22], 0.8f);
    EXPECT_FLOAT_EQ (w[23], 0.0f);   // band off
}

namespace
{
bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}
} // namespace

// Triggers with the same settings and state, shown the same values, stay alike; one whose settings
// only come to match another's keeps its own state, one whose settings leave a set's goes its own
// way, and one whose settings and state come to match a set's runs with it. Each of the processor's
// triggers watches macro 1, which holds through a block, so a lone trigger shown the macro on each
// sample of the block gives the output the processor publishes and the watched level it meters.
TEST (ModulationTrigger, EachOfTheProcessorsTriggersGivesWhatALoneOneGives)
{
    constexpr int blockSize = 64;
    constexpr int macroWatch = 37;
    tavo::test::OfflineHost host;
    tavo::test::resetToLayoutDefaults (host.processor());
    host.prepare (tavo::test::rate, blockSize);

    struct Settings { float condition, output, threshold, rangeEnd = 0.75f; };
    const Settings toggleAbove { above, toggleOut, 0.5f }, toggleHigh { above, toggleOut, 0.9f },
        holdCrossing { crossesUp, holdOut, 0.3f }, gateInside { insideRange, gateOut, 0.4f },
        pulseAbove { above, pulseOut, 0.65f };
    // A range end a crossing ignores: the trigger acts as holdCrossing but is not alike.
    const Settings holdCrossingApart { crossesUp, holdOut, 0.3f, 0.1f }, holdCrossingHigher { crossesUp, holdOut, 0.5f };
    // Triggers 1 and 2 alike throughout; 3 alike with them until block 7, where its threshold
    // leaves theirs (the macro's step up to 0.6 there fires theirs, not its); trigger 4 takes their
    // settings from block 4 on, after missing the firing that turned their toggles on. 6 differs
    // from 5 only in an ignored range end until block 3, so its state keeps with 5's and it joins
    // 5 there, until its threshold leaves at block 9; 7 and 8 alike at times.
    const auto settingsOf = [&] (size_t t, int block) -> Settings
    {
        switch (t)
        {
            case 0: case 1: return toggleAbove;
            case 2: return block < 7 ? toggleAbove : toggleHigh;
            case 3: return block < 4 ? toggleHigh : toggleAbove;
            case 4: return holdCrossing;
            case 5: return block < 3 ? holdCrossingApart : (block < 9 ? holdCrossing : holdCrossingHigher);
            case 6: return gateInside;
            default: return block % 3 == 2 ? gateInside : pulseAbove;
        }
    };
    const float macroOfBlock[] { 0.8f, 0.8f, 0.2f, 0.2f, 0.2f, 0.9f, 0.1f, 0.6f, 0.6f, 0.35f, 0.95f, 0.0f, 0.7f };

    std::array<ModulationTrigger, 8> lone;
    juce::AudioBuffer<float> input (2, blockSize);
    for (int i = 0; i < blockSize; ++i)
        for (int ch = 0; ch < 2; ++ch)
            input.setSample (ch, i, tavo::test::sineSample (220.0f, i));

    for (int block = 0; block < (int) std::size (macroOfBlock); ++block)
    {
        tavo::test::setPlain (host, "macro1", macroOfBlock[block]);
        for (size_t t = 0; t < lone.size(); ++t)
        {
            const auto s = settingsOf (t, block);
            const auto number = juce::String ((int) t + 1);
            tavo::test::setPlain (host, "modTriggerSource" + number, (float) macroWatch);
            tavo::test::setPlain (host, "modTriggerCondition" + number, s.condition);
            tavo::test::setPlain (host, "modTriggerOutput" + number, s.output);
            tavo::test::setPlain (host, "modTriggerThreshold" + number, s.threshold);
            tavo::test::setPlain (host, "modTriggerThresholdB" + number, s.rangeEnd);
            ModulationTriggerParameters p;
            p.source = (float) macroWatch;
            p.condition = s.condition;
            p.output = s.output;
            p.thresholdA = s.threshold;
            p.thresholdB = s.rangeEnd;
            p.holdMs = 0.0f;
            tavo::test::setPlain (host, "modTriggerHoldMs" + number, 0.0f);
            lone[t].setParameters (p, tavo::test::rate);
        }
        host.render (input);

        const auto& snapshot = host.processor().getModulationSnapshot();
        const float macro = snapshot.macroValue (0);
        ASSERT_NEAR (macro, macroOfBlock[block], 1.0e-4f);
        const auto& meters = host.processor().getEngineMeters();
        for (size_t t = 0; t < lone.size(); ++t)
        {
            for (int i = 0; i < blockSize; ++i)
                lone[t].process (macro);
            const float published = snapshot.sourceValue (ModulationSource::trigger1 + (int) t);
            EXPECT_TRUE (sameBits (published, lone[t].getOutput()))
                << "trigger " << t + 1 << " block " << block << ": " << published << " vs " << lone[t].getOutput();
            EXPECT_TRUE (sameBits (meters.triggerWatchLevels[t].get(), lone[t].getWatchedValue()))
                << "trigger " << t + 1 << " block " << block;
        }
        // The lone copies confirm the phases: 6 is alike with 5 before it leaves, and each leaver's
        // output parts from its old set's after it leaves.
        if (block == 8)
            EXPECT_TRUE (lone[4].matches (lone[5]));
        if (block == 7)
            EXPECT_FALSE (sameBits (lone[0].getOutput(), lone[2].getOutput()));
        if (block == 10)
            EXPECT_FALSE (sameBits (lone[4].getOutput(), lone[5].getOutput()));
    }
}

// Pulse and envelope triggers that outlast a sample, in sets, watching an LFO that moves within
// each block: a set's triggers give, at every block's end, what a trigger outside the set with the
// same behaviour gives (its unused range end keeps it apart).
TEST (ModulationTrigger, SetsOfPulseAndEnvelopeTriggersFollowAMovingWatchedValue)
{
    constexpr int blockSize = 64;
    constexpr int lfo1Watch = 11;
    tavo::test::OfflineHost host;
    tavo::test::resetToLayoutDefaults (host.processor());
    host.prepare (tavo::test::rate, blockSize);
    tavo::test::setPlain (host, "lfoDepth", 1.0f);
    tavo::test::setPlain (host, "lfoRate", 17.3f);

    struct Settings { float output, threshold, attackMs, releaseMs, rangeEnd; };
    // Triggers 1 and 2 a set, 3 their lone likeness; 4 and 5 a set, 6 their lone likeness.
    const Settings settings[] {
        { pulseOut, 0.7f, 0.0f, 0.0f, 0.75f }, { pulseOut, 0.7f, 0.0f, 0.0f, 0.75f }, { pulseOut, 0.7f, 0.0f, 0.0f, 0.1f },
        { envelopeOut, 0.6f, 2.0f, 3.0f, 0.75f }, { envelopeOut, 0.6f, 2.0f, 3.0f, 0.75f }, { envelopeOut, 0.6f, 2.0f, 3.0f, 0.1f },
    };
    for (size_t t = 0; t < std::size (settings); ++t)
    {
        const auto& s = settings[t];
        const auto number = juce::String ((int) t + 1);
        tavo::test::setPlain (host, "modTriggerSource" + number, (float) lfo1Watch);
        tavo::test::setPlain (host, "modTriggerCondition" + number, above);
        tavo::test::setPlain (host, "modTriggerOutput" + number, s.output);
        tavo::test::setPlain (host, "modTriggerThreshold" + number, s.threshold);
        tavo::test::setPlain (host, "modTriggerThresholdB" + number, s.rangeEnd);
        tavo::test::setPlain (host, "modTriggerHoldMs" + number, 5.0f);
        tavo::test::setPlain (host, "modTriggerAttackMs" + number, s.attackMs);
        tavo::test::setPlain (host, "modTriggerReleaseMs" + number, s.releaseMs);
    }

    // Silence: no input trigger restarts the LFO.
    juce::AudioBuffer<float> input (2, blockSize);
    input.clear();

    // Blocks whose end finds a pulse on, and an envelope between its ends: the outputs move.
    int pulseOnAtEnd = 0, envelopeMidwayAtEnd = 0;
    float lastWatched = -1.0f;
    for (int block = 0; block < 200; ++block)
    {
        host.render (input);
        const auto& snapshot = host.processor().getModulationSnapshot();
        const auto& meters = host.processor().getEngineMeters();
        const auto output = [&] (int t) { return snapshot.sourceValue (ModulationSource::trigger1 + t); };
        for (const auto& [first, lone] : { std::pair { 0, 2 }, std::pair { 3, 5 } })
            for (int t = first; t < lone; ++t)
            {
                EXPECT_TRUE (sameBits (output (t), output (lone))) << "trigger " << t + 1 << " block " << block << ": "
                                                                  << output (t) << " vs " << output (lone);
                EXPECT_TRUE (sameBits (meters.triggerWatchLevels[(size_t) t].get(), meters.triggerWatchLevels[(size_t) lone].get()))
                    << "trigger " << t + 1 << " block " << block;
            }
        pulseOnAtEnd += output (2) == 1.0f ? 1 : 0;
        envelopeMidwayAtEnd += output (5) > 0.0f && output (5) < 1.0f ? 1 : 0;
        const float watched = meters.triggerWatchLevels[2].get();
        ASSERT_NE (watched, lastWatched) << "block " << block;   // the LFO moves
        lastWatched = watched;
    }
    EXPECT_GT (pulseOnAtEnd, 8);
    EXPECT_GT (envelopeMidwayAtEnd, 10);
}

// A trigger matches another only when every setting and every part of its state agree, bit for bit.
TEST (ModulationTrigger, MatchesOnlyWithTheSameSettingsAndState)
{
    ModulationTrigger a, b;
    a.setParameters (withOutput (above, toggleOut), 1000.0);
    b.setParameters (withOutput (above, toggleOut), 1000.0);
    EXPECT_TRUE (a.matches (b));

    a.process (0.7f);
    EXPECT_FALSE (a.matches (b));   // a fired: toggle, held value and output moved
    b.process (0.7f);
    EXPECT_TRUE (a.matches (b));

    struct Change { const char* name; void (*apply) (ModulationTriggerParameters&); };
    const Change changes[] {
        { "source", [] (ModulationTriggerParameters& p) { p.source = 3.0f; } },
        { "condition", [] (ModulationTriggerParameters& p) { p.condition = below; } },
        { "threshold", [] (ModulationTriggerParameters& p) { p.thresholdA = 0.25f; } },
        { "range end", [] (ModulationTriggerParameters& p) { p.thresholdB = 0.25f; } },
        { "hysteresis", [] (ModulationTriggerParameters& p) { p.hysteresis = 0.1f; } },
        { "output", [] (ModulationTriggerParameters& p) { p.output = gateOut; } },
        { "hold", [] (ModulationTriggerParameters& p) { p.holdMs = 5.0f; } },
        { "attack", [] (ModulationTriggerParameters& p) { p.attackMs = 5.0f; } },
        { "release", [] (ModulationTriggerParameters& p) { p.releaseMs = 5.0f; } },
        { "invert", [] (ModulationTriggerParameters& p) { p.invert = 1.0f; } },
    };
    for (const auto& change : changes)
    {
        ModulationTrigger c = a;
        auto p = withOutput (above, toggleOut);
        change.apply (p);
        c.setParameters (p, 1000.0);
        ModulationTrigger d = a;
        d.setParameters (withOutput (above, toggleOut), 1000.0);
        EXPECT_FALSE (c.matches (d)) << change.name;
    }
}

namespace
{
ModulationTrigger fed (const ModulationTriggerParameters& p, std::initializer_list<float> values)
{
    ModulationTrigger trigger;
    trigger.setParameters (p, 1000.0);
    for (const float x : values)
        trigger.process (x);
    return trigger;
}

ModulationTriggerParameters pulseOf (float holdMs)
{
    auto p = withOutput (above, pulseOut);
    p.holdMs = holdMs;
    return p;
}

ModulationTriggerParameters envelopeWithAttack (float attackMs)
{
    auto p = withOutput (above, envelopeOut);
    p.holdMs = 0.0f;
    p.attackMs = attackMs;
    return p;
}
} // namespace

// Each row brings two triggers with the same settings to states that differ in one part only
// (a watched value is always the last one seen, so the two are one row): they must not match.
TEST (ModulationTrigger, MatchesComparesEveryPartOfTheState)
{
    const auto gate = withOutput (above, gateOut), pulse = pulseOf (0.0f);
    struct Row { const char* part; ModulationTrigger a, b; };
    Row rows[] {
        { "seeded", fed (gate, { 0.0f }), fed (gate, {}) },
        { "on", fed (pulse, { 0.6f, 0.49f }), fed (pulse, { 0.6f, 0.4f, 0.49f }) },   // held on by the hysteresis
        { "toggle", fed (pulse, { 0.6f, 0.4f, 0.6f, 0.4f }), fed (pulse, { 0.4f, 0.4f, 0.6f, 0.4f }) },
        { "pulse remaining", fed (pulseOf (10.0f), { 0.4f, 0.6f }), fed (pulseOf (10.0f), { 0.6f, 0.6f }) },
        { "previous and watched value", fed (gate, { 0.1f, 0.2f }), fed (gate, { 0.1f, 0.3f }) },
        { "envelope", fed (envelopeWithAttack (10.0f), { 0.4f, 0.6f, 0.6f }), fed (envelopeWithAttack (20.0f), { 0.4f, 0.6f, 0.6f }) },
        { "held value", fed (pulse, { 0.6f, 0.4f, 0.4f }), fed (pulse, { 0.7f, 0.4f, 0.4f }) },
        { "output", fed (pulse, { 0.4f, 0.6f }), fed (pulse, { 0.6f, 0.6f }) },   // the pulse's sample, or the one after
        { "settled", fed (gate, { 0.0f, 0.0f }), fed (gate, { 0.0f, 0.0f }) },
    };
    // The seeded row's first and the settled row's second are unsettled again by their settings.
    rows[0].a.setParameters (gate, 1000.0);
    rows[8].b.setParameters (gate, 1000.0);
    // The envelope row's pair go on as pulses, which leave the envelope where it stands.
    for (auto* t : { &rows[5].a, &rows[5].b })
    {
        t->setParameters (pulse, 1000.0);
        t->process (0.6f);
    }
    for (const auto& row : rows)
    {
        EXPECT_FALSE (row.a.matches (row.b)) << row.part;
        EXPECT_FALSE (row.b.matches (row.a)) << row.part;
    }
}
