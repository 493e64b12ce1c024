#include "support/AudioTestSignals.h"
#include "support/OfflineHost.h"

#include "engine/frame/ModulationFrame.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <type_traits>
#include <vector>

namespace
{
using tavo::test::rate;

// A parameter and the plain value a case sets it to.
struct PlainSetting
{
    const char* id;
    float plain;
};

// A processor at its layout defaults lends the frame its parameter cache and pointer tables.
struct FrameRig
{
    FrameRig() { tavo::test::resetToLayoutDefaults (processor); }

    void setPlain (const char* id, float plainValue)
    {
        auto* parameter = processor.getParameterState().getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    void route (int n, int source, int destination, float amount, int mode)
    {
        const auto number = juce::String (n);
        setPlain (("modOn" + number).toRawUTF8(), 1.0f);
        setPlain (("modSrc" + number).toRawUTF8(), (float) source);
        setPlain (("modDst" + number).toRawUTF8(), (float) destination);
        setPlain (("modAmount" + number).toRawUTF8(), amount);
        setPlain (("modMode" + number).toRawUTF8(), (float) mode);
    }

    // Base values as the ramps would give them once settled: the parameters' plain values.
    BaseValues glided()
    {
        BaseValues v;
        for (size_t c = 0; c < (size_t) numBaseControls; ++c)
            if (auto* raw = processor.getParameterState().getRawParameterValue (baseControlIdentifiers[c]))
                v.values[c] = raw->load();
        return v;
    }

    void begin (const juce::AudioPlayHead::PositionInfo* position = nullptr, int numSamples = -1)
    {
        ModulationBlockInputs in;
        in.cache = &processor.getRealtimeParameterCache();
        in.tables = &processor.getParameterPointerTables();
        in.position = position;
        in.movement = &processor.movementModulator;
        in.numSamples = numSamples;
        frame->beginBlock (in);
    }

    TAVOAudioProcessor processor;
    std::unique_ptr<ModulationFrame> frame = std::make_unique<ModulationFrame>();
    EngineMeters meters;
};
} // namespace

// The frame writes its sources in place: each entry must carry its own input at its number, and
// "None" and the time/pitch entries stay 0. The inputs are set apart (the envelopes run different
// attacks, routes move the cutoff and resonance past their bases, a trigger fires), so a swapped
// or missing write shows. The movement has no phrase and rests at 0.
TEST (ModulationFrame, EachSourceEntryCarriesItsInputAtItsNumber)
{
    namespace S = ModulationSource;
    FrameRig rig;
    const float macros[4] { 0.11f, 0.12f, 0.13f, 0.14f };
    for (int m = 0; m < 4; ++m)
        rig.setPlain (("macro" + juce::String (m + 1)).toRawUTF8(), macros[m]);
    rig.setPlain ("lfoRate", 3.0f);
    rig.setPlain ("lfo2Rate", 5.0f);
    rig.setPlain ("lfo3Rate", 7.0f);
    for (const char* depth : { "lfoDepth", "lfo2Depth", "lfo3Depth" })
        rig.setPlain (depth, 0.9f);
    rig.setPlain ("env1Attack", 10.0f);
    rig.setPlain ("env2Attack", 20.0f);
    rig.setPlain ("env3Attack", 40.0f);
    auto* cutoff = rig.processor.getParameterState().getParameter ("cutoff");
    auto* resonance = rig.processor.getParameterState().getParameter ("resonance");
    cutoff->setValueNotifyingHost (0.3f);
    resonance->setValueNotifyingHost (0.8f);
    rig.route (1, S::macro1, 4, 0.25f, 0);   // cutoff
    rig.route (2, S::macro2, 5, -0.5f, 0);   // resonance
    rig.setPlain ("modTriggerSource1", 3.0f);      // "Mix", at 1: above the threshold
    rig.setPlain ("modTriggerThreshold1", 0.5f);
    // Every step and point alike, unsmoothed: the value holds wherever the cycle stands.
    auto& state = rig.processor.getParameterState();
    for (int k = 1; auto* step = state.getParameter ("stepSeqStep" + juce::String (k)); ++k)
        step->setValueNotifyingHost (0.61f);
    rig.setPlain ("automationSmoothMs", 0.0f);
    for (int k = 1; auto* point = state.getParameter ("automationPoint" + juce::String (k)); ++k)
        point->setValueNotifyingHost (0.47f);
    rig.frame->reinitialise (rate, &rig.processor.movementModulator);

    ModulationBlockInputs in;
    in.cache = &rig.processor.getRealtimeParameterCache();
    in.tables = &rig.processor.getParameterPointerTables();
    in.movement = &rig.processor.movementModulator;
    in.midi.held = { 0.95f, 0.5f, 0.4f, -0.25f, 0.3f, 0.2f, 0.1f, false };
    rig.frame->beginBlock (in);

    ModulationSampleInputs sample;
    sample.follower = 0.37f;
    sample.level = 0.9f;
    sample.inputLeft = sample.inputRight = 0.9f;
    const auto glided = rig.glided();
    std::array<float, 3> lfoBefore {};
    BaseValues previous;
    for (int i = 0; i < 300; ++i)
    {
        for (int k = 0; k < 3; ++k)
            lfoBefore[(size_t) k] = rig.frame->lfo (k).getOutput();
        previous = rig.frame->process (i, glided, sample);
    }

    // The taps go through the parameters' conversions (hence near), the post taps read the finals
    // of the sample before the last.
    const auto tapOf = [&] (juce::RangedAudioParameter* p, BaseControl c)
    { return modulationTap (p->convertTo0to1 (previous.values[(size_t) c])); };
    std::array<float, S::count> expected {};
    for (int k = 0; k < 3; ++k)
    {
        expected[(size_t) (S::lfo1 + k)] = lfoBefore[(size_t) k];
        expected[(size_t) (S::env1 + k)] = rig.frame->envelope (k).getLevel();
    }
    expected[S::sidechainFollower] = 0.37f;
    for (int m = 0; m < 4; ++m)
        expected[(size_t) (S::macro1 + m)] = rig.frame->macroValue (m);
    expected[S::cutoffPre] = modulationTap (0.3f);
    expected[S::cutoffPost] = tapOf (cutoff, BaseControl::cutoff);
    expected[S::resonancePre] = modulationTap (0.8f);
    expected[S::resonancePost] = tapOf (resonance, BaseControl::resonance);
    const float midi[7] { 0.95f, 0.5f, 0.4f, -0.25f, 0.3f, 0.2f, 0.1f };
    for (int k = 0; k < 7; ++k)
        expected[(size_t) (S::midiGate + k)] = midi[k];
    expected[S::trigger1] = 1.0f;
    expected[S::stepSequencer] = 0.61f;
    expected[S::automation] = 0.47f;

    // Every moving input stands apart from the others, and the ones set here hold what was set.
    for (int a = 0; a < S::count; ++a)
        for (int b = a + 1; b < S::count; ++b)
            if (expected[(size_t) a] != 0.0f)
                ASSERT_GT (std::abs (expected[(size_t) a] - expected[(size_t) b]), 1.0e-3f)
                    << modulationSourceTable[(size_t) a].name << " and " << modulationSourceTable[(size_t) b].name;
    for (int m = 0; m < 4; ++m)
        ASSERT_NEAR (expected[(size_t) (S::macro1 + m)], macros[m], 1.0e-6f);

    const auto& v = rig.frame->sourceValues();
    for (int n = 0; n < S::count; ++n)
    {
        // Buses and processors are the matrix's own outputs; none is set up here.
        if ((n >= S::bus1 && n <= S::bus4) || (n >= S::proc1 && n <= S::proc4))
            EXPECT_EQ (v[(size_t) n], 0.0f) << modulationSourceTable[(size_t) n].name;
        else if (n >= S::cutoffPre && n <= S::resonancePost)
            EXPECT_NEAR (v[(size_t) n], expected[(size_t) n], 1.0e-5f) << modulationSourceTable[(size_t) n].name;
        else
            EXPECT_EQ (v[(size_t) n], expected[(size_t) n]) << modulationSourceTable[(size_t) n].name;
    }
}

TEST (ModulationFrame, AnAddRouteMovesTheControlByItsAmountInTheNormalisedDomain)
{
    const struct Case
    {
        const char* parameter;
        int destination;
        BaseControl control;
    } cases[] {
        { "mix", 7, BaseControl::mix },
        { "outputTrim", 52, BaseControl::outputTrim },
        { "morph", 1, BaseControl::morph },
        { "cutoff", 4, BaseControl::cutoff },
    };

    for (const auto& c : cases)
    {
        FrameRig rig;
        auto* parameter = rig.processor.getParameterState().getParameter (c.parameter);
        parameter->setValueNotifyingHost (0.5f);
        rig.setPlain ("macro1", 1.0f);
        rig.route (1, ModulationSource::macro1, c.destination, 0.25f, 0);

        rig.frame->reinitialise (rate, &rig.processor.movementModulator);
        rig.begin();
        const auto glided = rig.glided();
        float value = 0.0f;
        for (int i = 0; i < 64; ++i)
            value = rig.frame->process (i, glided, {})[c.control];
        EXPECT_NEAR (value, parameter->convertFrom0to1 (0.75f), std::abs (parameter->convertFrom0to1 (0.75f)) * 1.0e-5f + 1.0e-5f)
            << c.parameter;

        // Published at the block end: valid, with the route's final value.
        EXPECT_FALSE (rig.frame->snapshot().isValid());
        rig.frame->endBlock (64, rig.meters);
        EXPECT_TRUE (rig.frame->snapshot().isValid());
        EXPECT_NEAR (rig.frame->snapshot().destinationValue (c.destination), 0.75f, 1.0e-6f) << c.parameter;
    }
}

// A route on an envelope's time or sustain moves the value the envelope uses, and the envelope
// runs its stages at that value: a macro at a known value, each mode, times well inside their
// ranges so no clamp hides the offset. In Add and Subtract the mode alone gives the direction:
// a negative amount still lengthens the time in Add.
TEST (ModulationFrame, RoutesOnEnvelopeTimesSetTheTimesTheEnvelopesRun)
{
    enum class Measured { attack, decay, sustain, release };
    const struct Case
    {
        const char* name;
        const char* parameter;
        int destination, envelope;
        Measured measured;
        float base;       // normalised
        int mode;         // 0 Add, 1 Subtract, 2 Bipolar
        float amount, macro;
        float expected;   // plain: ms, or the sustain level
    } cases[] {
        { "attack, Add: +0.1", "env1Attack", 139, 0, Measured::attack, 0.2f, 0, 0.4f, 0.25f, 1500.0f },
        { "attack, Add with a negative amount: still +0.1", "env1Attack", 139, 0, Measured::attack, 0.2f, 0, -0.4f, 0.25f, 1500.0f },
        { "decay, Subtract: -0.1", "env2Decay", 144, 1, Measured::decay, 0.2f, 1, 0.4f, 0.25f, 500.9f },
        { "sustain, Bipolar: +0.2", "env1Sustain", 141, 0, Measured::sustain, 0.5f, 2, 0.2f, 1.0f, 0.7f },
        { "release, Bipolar below the centre: -0.1", "env3Release", 150, 2, Measured::release, 0.2f, 2, 0.2f, 0.25f, 800.9f },
        { "release, Bipolar with a negative amount: +0.1", "env3Release", 150, 2, Measured::release, 0.2f, 2, -0.2f, 0.25f, 2400.7f },
    };
    constexpr int block = 512;

    for (const auto& c : cases)
    {
        FrameRig rig;
        rig.setPlain ("envTriggerSource", 0.0f);   // "Main": a loud input holds the envelopes' gate
        rig.processor.getParameterState().getParameter (c.parameter)->setValueNotifyingHost (c.base);
        rig.setPlain ("macro1", c.macro);
        rig.route (1, ModulationSource::macro1, c.destination, c.amount, c.mode);
        rig.frame->reinitialise (rate, &rig.processor.movementModulator);
        const auto glided = rig.glided();
        const int slot = c.destination - 33;
        const auto& envelope = rig.frame->envelope (c.envelope);

        // The gate holds until the envelope sustains, then opens; each stage's end is noted.
        using Stage = EnvelopeGenerator::Stage;
        int attackEnd = -1, decayEnd = -1, releaseStart = -1, releaseEnd = -1;
        float sustainLevel = -1.0f, plain = 0.0f;
        bool gate = true;
        const bool done = [&]
        {
            for (int n = 0; n < 400 * block; n += block)
            {
                rig.begin (nullptr, block);
                for (int i = 0; i < block; ++i)
                {
                    const float input = gate ? 0.9f : 0.0f;
                    rig.frame->process (i, glided, { input, input });
                    plain = rig.frame->plain (slot);
                    const int now = n + i;
                    const auto stage = envelope.getStage();
                    if (attackEnd < 0 && stage != Stage::attack)
                        attackEnd = now;
                    if (decayEnd < 0 && stage == Stage::sustainStage)
                    {
                        decayEnd = now;
                        sustainLevel = envelope.getLevel();
                    }
                    if (gate && decayEnd >= 0 && now >= decayEnd + 100)
                        gate = false;
                    if (releaseStart < 0 && stage == Stage::release)
                        releaseStart = now;
                    if (releaseStart >= 0 && stage == Stage::idle)
                        releaseEnd = now;
                    if (releaseEnd >= 0)
                        return true;
                }
                rig.frame->endBlock (block, rig.meters);
            }
            return false;
        }();
        ASSERT_TRUE (done) << c.name;

        // The value the envelope is handed: the base moved by the offset, on the range's 0.1 ms grid.
        ASSERT_TRUE (rig.frame->isModulated (slot)) << c.name;
        EXPECT_NEAR (plain, c.expected, c.measured == Measured::sustain ? 1.0e-4f : 0.11f) << c.name;
        // The sample a stage ends on is the one whose step took it there, one step per sample
        // from the sample the gate starts it on (0) or opens on.
        const auto samplesOf = [] (float ms) { return ms * 0.001f * (float) rate; };
        const float tolerance = 0.01f * samplesOf (c.expected) + 2.0f;
        switch (c.measured)
        {
            case Measured::attack: EXPECT_NEAR ((float) (attackEnd + 1), samplesOf (c.expected), tolerance) << c.name; break;
            case Measured::decay: EXPECT_NEAR ((float) (decayEnd - attackEnd), samplesOf (c.expected), tolerance) << c.name; break;
            case Measured::sustain: EXPECT_NEAR (sustainLevel, c.expected, 1.0e-4f) << c.name; break;
            case Measured::release: EXPECT_NEAR ((float) (releaseEnd - releaseStart + 1), samplesOf (c.expected), tolerance) << c.name; break;
        }
    }
}

TEST (ModulationFrame, WithoutRoutesEveryControlKeepsItsGlidedValueExactly)
{
    FrameRig rig;
    rig.frame->reinitialise (rate, &rig.processor.movementModulator);
    rig.begin();
    BaseValues glided;
    for (size_t c = 0; c < (size_t) numBaseControls; ++c)
        glided.values[c] = 0.1234f + 0.01f * (float) c;
    glided.values[(size_t) BaseControl::cutoff] = 1234.5f;
    for (int i = 0; i < 16; ++i)
    {
        const auto& out = rig.frame->process (i, glided, { 0.3f, -0.2f });
        for (size_t c = 0; c < (size_t) numBaseControls; ++c)
            ASSERT_EQ (out.values[c], glided.values[c]) << c;
    }
}

TEST (ModulationFrame, SyncedQuarterLfoFollowsTheHostAtTwoHertz)
{
    FrameRig rig;
    rig.setPlain ("lfoSync", 1.0f);
    rig.setPlain ("lfoSyncNote", 2.0f);   // "1/4"
    rig.setPlain ("lfoDepth", 1.0f);
    rig.frame->reinitialise (rate, &rig.processor.movementModulator);

    juce::AudioPlayHead::PositionInfo position;
    position.setBpm (120.0);
    position.setIsPlaying (true);
    const auto glided = rig.glided();

    constexpr int block = 480;
    int risingCrossings = 0, first = -1, last = -1;
    float previous = 0.0f;
    for (int b = 0; b < 250; ++b)   // 2.5 seconds
    {
        position.setPpqPosition (b * block * 2.0 / rate);
        rig.begin (&position);
        for (int i = 0; i < block; ++i)
        {
            rig.frame->process (i, glided, {});
            const float v = rig.frame->lfo (0).getOutput();
            if (previous < 0.0f && v >= 0.0f)
            {
                ++risingCrossings;
                last = b * block + i;
                first = first < 0 ? last : first;
            }
            previous = v;
        }
        rig.frame->endBlock (block, rig.meters);
    }
    ASSERT_GE (risingCrossings, 3);
    EXPECT_NEAR ((risingCrossings - 1) * rate / (last - first), 2.0, 0.001);
    EXPECT_EQ (rig.meters.hostBpm, 120.0f);
}

// A synced LFO takes its rate once a block only while nothing moves it: a route on its rate moves
// it from sample to sample.
TEST (ModulationFrame, ARouteOnASyncedLfosRateMovesItWithinTheBlock)
{
    for (const bool routed : { true, false })
    {
        FrameRig rig;
        rig.setPlain ("lfoSync", 1.0f);
        rig.setPlain ("lfoDepth", 1.0f);
        rig.setPlain ("lfo2Rate", 20.0f);
        rig.setPlain ("lfo2Depth", 1.0f);
        if (routed)
            rig.route (1, ModulationSource::lfo2, 42, 1.0f, 2);   // onto LFO 1's rate
        rig.frame->reinitialise (rate, &rig.processor.movementModulator);
        const auto glided = rig.glided();

        constexpr int block = 2048;
        std::set<float> rates;
        rig.begin();
        for (int i = 0; i < block; ++i)
        {
            rig.frame->process (i, glided, {});
            rates.insert (rig.frame->lfo (0).getSyncedRate());
        }
        rig.frame->endBlock (block, rig.meters);
        if (routed)
            EXPECT_GT (rates.size(), 2u);
        else
            EXPECT_EQ (rates.size(), 1u);
    }
}

// A synced LFO on the special division takes the phrase step's rate from the sample the host's
// position enters the step, within the block as at a block's start, whether or not a route holds
// its rate.
TEST (ModulationFrame, ASyncedLfoOnThePhraseTakesTheNextStepsRateWithinTheBlock)
{
    constexpr int block = 2048;   // 0.085 beats at 120 BPM: from 0.95 the block enters beat 2 at sample 1200
    const auto rigFor = [] (bool routed)
    {
        auto rig = std::make_unique<FrameRig>();
        rig->setPlain ("lfoSync", 1.0f);
        rig->setPlain ("lfoSyncNote", (float) lfoSpecialDivision);
        rig->setPlain ("lfoDepth", 1.0f);
        rig->setPlain ("syncSpecialStep1", 2.0f);
        rig->setPlain ("syncSpecialStep2", 5.0f);
        if (routed)
        {
            rig->setPlain ("macro1", 0.5f);
            rig->route (1, ModulationSource::macro1, 42, 0.25f, 0);   // onto LFO 1's rate
        }
        rig->frame->reinitialise (rate, &rig->processor.movementModulator);
        return rig;
    };
    const auto positionAt = [] (double ppq)
    {
        juce::AudioPlayHead::PositionInfo position;
        position.setBpm (120.0);
        position.setIsPlaying (true);
        position.setPpqPosition (ppq);
        return position;
    };

    for (const bool routed : { false, true })
    {
        // The rate a block that starts inside beat 2 takes on its first sample.
        auto reference = rigFor (routed);
        const auto later = positionAt (1.02);
        reference->begin (&later);
        reference->frame->process (0, reference->glided(), {});
        const float secondStepRate = reference->frame->lfo (0).getSyncedRate();

        auto rig = rigFor (routed);
        const auto position = positionAt (0.95);
        rig->begin (&position);
        const auto glided = rig->glided();
        std::vector<float> rates;
        for (int i = 0; i < block; ++i)
        {
            rig->frame->process (i, glided, {});
            rates.push_back (rig->frame->lfo (0).getSyncedRate());
        }
        rig->frame->endBlock (block, rig->meters);

        EXPECT_NE (rates.front(), secondStepRate) << "routed " << routed;
        EXPECT_EQ (rates.back(), secondStepRate) << "routed " << routed;
        EXPECT_EQ (std::set<float> (rates.begin(), rates.end()).size(), 2u) << "routed " << routed;
    }
}

TEST (ModulationFrame, TargetBandTriggerWatchesTheDetectorOfTheBandWhereItsLocationPutsIt)
{
    // Band 1 spans 20..300 Hz; its location places it: at 77 Hz it sits below the low band's
    // 160 Hz and watches the low detector, moved to 4 kHz it is above 800 Hz and watches the high one.
    const struct Case { float locationHz; bool fires; } cases[] { { 77.0f, true }, { 4000.0f, false } };
    for (const auto& c : cases)
    {
        FrameRig rig;
        rig.setPlain ("sidechainPumpTargetBand1Enable", 1.0f);
        rig.setPlain ("sidechainPumpTargetBand1LowHz", 20.0f);
        rig.setPlain ("sidechainPumpTargetBand1HighHz", 300.0f);
        rig.setPlain ("sidechainPumpTargetBand1LocationHz", c.locationHz);
        rig.setPlain ("modTriggerSource1", 22.0f);      // "Sidechain Target Band 1"
        rig.setPlain ("modTriggerCondition1", 0.0f);    // "Above"
        rig.setPlain ("modTriggerThreshold1", 0.5f);
        rig.frame->reinitialise (rate, &rig.processor.movementModulator);
        rig.begin();

        ModulationSampleInputs sample;
        sample.detectorFull = 0.5f;
        sample.detectorLow = 0.9f;
        sample.detectorHigh = 0.1f;
        const auto glided = rig.glided();
        for (int i = 0; i < 256; ++i)
            rig.frame->process (i, glided, sample);
        const float trigger = rig.frame->sourceValues()[ModulationSource::trigger1];
        EXPECT_EQ (trigger > 0.5f, c.fires) << "location " << c.locationHz << ", trigger " << trigger;
    }
}

// A trigger that settled on a value standing for many samples still sees that value jump: the
// sample of the jump moves it, and its output follows from there on.
TEST (ModulationFrame, ATriggerSettledOnAStandingValueSeesItJump)
{
    const struct Case
    {
        const char* name;
        float condition, output;   // choices: above 0, crosses up 2; gate 0, sample and hold 4
        float from, to;            // the mix before and after the jump, normalised
        float before, after;       // the trigger's output before and after the jump
    } cases[] {
        { "above, gate: the jump crosses the threshold", 0.0f, 0.0f, 0.2f, 0.8f, 0.0f, 1.0f },
        { "above, gate: the jump stays below it", 0.0f, 0.0f, 0.2f, 0.4f, 0.0f, 0.0f },
        { "crosses up, sample and hold: it holds the value it jumped to", 2.0f, 4.0f, 0.2f, 0.8f, 0.2f, 0.8f },
    };
    for (const auto& c : cases)
    {
        FrameRig rig;
        rig.setPlain ("modTriggerSource1", 3.0f);   // "Mix"
        rig.setPlain ("modTriggerCondition1", c.condition);
        rig.setPlain ("modTriggerThreshold1", 0.5f);
        rig.setPlain ("modTriggerOutput1", c.output);
        rig.frame->reinitialise (rate, &rig.processor.movementModulator);
        rig.begin();

        auto* mix = rig.processor.getParameterState().getParameter ("mix");
        auto glided = rig.glided();
        glided.values[(size_t) BaseControl::mix] = mix->convertFrom0to1 (c.from);
        constexpr int jumpAt = 100;
        for (int i = 0; i < 200; ++i)
        {
            if (i == jumpAt)
                glided.values[(size_t) BaseControl::mix] = mix->convertFrom0to1 (c.to);
            rig.frame->process (i, glided, {});
            const float output = rig.frame->sourceValues()[ModulationSource::trigger1];
            ASSERT_NEAR (output, i < jumpAt ? c.before : c.after, 1.0e-4f) << c.name << ", sample " << i;
        }
    }
}

// Samples whose sources nothing reads skip work, and a block's last sample catches up. Told the
// block's length, the frame must hand the stages and the snapshot the same bits as without it,
// when every sample forms everything: through an envelope or LFO restart, a trigger that fires
// and a base that moves in the middle of a block, and with the sources' values the snapshot
// shows formed on the last sample only. A third frame is fed as the render feeds it: runs of 64
// samples, each taken at once up to where its quiet samples end.
TEST (ModulationFrame, ABlockOfKnownLengthGivesTheStagesAndTheSnapshotTheBitsOfOneOfUnknownLength)
{
    const struct Case
    {
        const char* name;
        std::vector<PlainSetting> settings;
        int hitAt;    // render sample of the second block where the input jumps for 24 samples; -1: none
        bool mixCrosses;   // the glided mix crosses the trigger's threshold in the second block
        bool envelopesStart;
    } cases[] {
        { "defaults, free LFOs", {}, -1, false, false },
        { "a main-level hit starts the envelopes and restarts LFO 1",
          { { "envTriggerSource", 0.0f }, { "lfoDelayTriggerMode", 4.0f }, { "lfo2DelayTriggerMode", 0.0f } }, 150, false, true },
        { "a trigger on the mix starts the envelopes and restarts LFO 2",
          { { "modTriggerSource1", 3.0f }, { "modTriggerCondition1", 0.0f }, { "modTriggerThreshold1", 0.5f },
            { "envTriggerSource", 7.0f }, { "lfo2DelayTriggerMode", 5.0f } }, -1, true, true },
        { "a smoothed step sequencer and a moving base",
          { { "stepSeqSmoothMs", 20.0f } }, -1, true, false },
        // The low-end key then hears the main input's follower, which moves on every sample.
        { "the main input's follower as the low-end key", { { "sidechainSource", 0.0f } }, -1, false, false },
        // Unsmoothed, the step sequencer and the lane only count their cycles, as the movement and the
        // free LFOs count their steps: the quiet samples then only count.
        { "unsmoothed sequencers: the quiet samples only count",
          { { "stepSeqSmoothMs", 0.0f }, { "automationSmoothMs", 0.0f } }, -1, false, false },
        { "a main-level hit restarts LFO 1 among samples that only count",
          { { "stepSeqSmoothMs", 0.0f }, { "automationSmoothMs", 0.0f }, { "envTriggerSource", 0.0f },
            { "lfoDelayTriggerMode", 4.0f } }, 150, false, true },
        { "samples that only count, with the main input's follower as the low-end key",
          { { "stepSeqSmoothMs", 0.0f }, { "automationSmoothMs", 0.0f }, { "sidechainSource", 0.0f } }, -1, false, false },
    };
    const std::array<int, 4> blockLengths { 96, 300, 257, 64 };

    int quietTaken = 0;
    for (const auto& c : cases)
    {
        FrameRig known, unknown, runs;
        for (auto* rig : { &known, &unknown, &runs })
        {
            for (const auto& s : c.settings)
                rig->setPlain (s.id, s.plain);
            rig->frame->reinitialise (rate, &rig->processor.movementModulator);
        }
        auto* mix = known.processor.getParameterState().getParameter ("mix");
        const auto bitsOf = [] (float v) { uint32_t b; std::memcpy (&b, &v, sizeof b); return b; };

        uint32_t noise = 0x2468ACE1u;
        for (size_t b = 0; b < blockLengths.size(); ++b)
        {
            const int n = blockLengths[b];
            for (auto* rig : { &known, &unknown, &runs })
            {
                ModulationBlockInputs in;
                in.cache = &rig->processor.getRealtimeParameterCache();
                in.tables = &rig->processor.getParameterPointerTables();
                in.movement = &rig->processor.movementModulator;
                in.numSamples = rig == &unknown ? -1 : n;
                rig->frame->beginBlock (in);
            }
            std::vector<ModulationSampleInputs> samples;
            std::vector<BaseValues> glideds;
            auto glided = known.glided();
            for (int i = 0; i < n; ++i)
            {
                noise = noise * 1664525u + 1013904223u;
                const float hiss = 0.1f * (float) (noise >> 8) / 16777216.0f;
                const bool hit = b == 1 && c.hitAt >= 0 && i >= c.hitAt && i < c.hitAt + 24;
                samples.push_back ({ hit ? 0.9f : hiss, hit ? -0.9f : -hiss });
                if (c.mixCrosses && b == 1)
                    glided.values[(size_t) BaseControl::mix] = mix->convertFrom0to1 (0.2f + 0.6f * (float) i / (float) n);
                glideds.push_back (glided);
            }

            constexpr int runLength = 64;
            for (int first = 0; first < n; first += runLength)
            {
                const int length = std::min (runLength, n - first);
                // A run is offered while its glided values stand, as the render offers it while no ramp glides.
                bool stands = true;
                for (int k = 1; k < length; ++k)
                    stands = stands && std::memcmp (&glideds[(size_t) (first + k)], &glideds[(size_t) first], sizeof (BaseValues)) == 0;
                std::array<float, runLength> keys {};
                const int quiet = stands ? runs.frame->processQuietRun (first, length, glideds[(size_t) first], &samples[(size_t) first], keys.data())
                                         : 0;
                quietTaken += quiet;

                for (int i = first; i < first + length; ++i)
                {
                    const auto at = (size_t) i;
                    const auto& a = known.frame->process (i, glideds[at], samples[at]);
                    const auto& u = unknown.frame->process (i, glideds[at], samples[at]);
                    const bool taken = i - first < quiet;
                    const auto& r = taken ? runs.frame->quietControls() : runs.frame->process (i, glideds[at], samples[at]);
                    const float runKey = taken ? keys[(size_t) (i - first)] : runs.frame->sourceValues()[ModulationSource::sidechainFollower];
                    for (size_t k = 0; k < (size_t) numBaseControls; ++k)
                    {
                        ASSERT_EQ (bitsOf (a.values[k]), bitsOf (u.values[k])) << c.name << ", block " << b << ", sample " << i;
                        ASSERT_EQ (bitsOf (r.values[k]), bitsOf (u.values[k])) << c.name << ", block " << b << ", sample " << i;
                    }
                    const float unknownKey = unknown.frame->sourceValues()[ModulationSource::sidechainFollower];
                    ASSERT_EQ (bitsOf (known.frame->sourceValues()[ModulationSource::sidechainFollower]), bitsOf (unknownKey))
                        << c.name << ", block " << b << ", sample " << i;
                    ASSERT_EQ (bitsOf (runKey), bitsOf (unknownKey)) << c.name << ", block " << b << ", sample " << i;
                }
            }
            known.frame->endBlock (n, known.meters);
            unknown.frame->endBlock (n, unknown.meters);
            runs.frame->endBlock (n, runs.meters);
            for (const auto* rig : { &known, &runs })
            {
                for (int s = 0; s < ModulationSource::count; ++s)
                    EXPECT_EQ (bitsOf (rig->frame->snapshot().sourceValue (s)), bitsOf (unknown.frame->snapshot().sourceValue (s)))
                        << c.name << ", block " << b << ", source " << s;
                for (int k = 0; k < ModulationFrame::numLfos; ++k)
                {
                    EXPECT_EQ (bitsOf (rig->meters.lfoOutput[(size_t) k]), bitsOf (unknown.meters.lfoOutput[(size_t) k])) << c.name << ", block " << b;
                    EXPECT_EQ (bitsOf (rig->meters.lfoPhase[(size_t) k]), bitsOf (unknown.meters.lfoPhase[(size_t) k])) << c.name << ", block " << b;
                    EXPECT_EQ (bitsOf (rig->frame->envelope (k).getLevel()), bitsOf (unknown.frame->envelope (k).getLevel()))
                        << c.name << ", block " << b;
                }
                for (size_t k = 0; k < rig->meters.meanModulationOffset.size(); ++k)
                    EXPECT_EQ (bitsOf (rig->meters.meanModulationOffset[k]), bitsOf (unknown.meters.meanModulationOffset[k]))
                        << c.name << ", block " << b;
                for (size_t t = 0; t < rig->meters.triggerWatchLevels.size(); ++t)
                    EXPECT_EQ (bitsOf (rig->meters.triggerWatchLevels[t]), bitsOf (unknown.meters.triggerWatchLevels[t]))
                        << c.name << ", block " << b;
                EXPECT_EQ (bitsOf (rig->meters.movementPlayhead.get()), bitsOf (unknown.meters.movementPlayhead.get()))
                    << c.name << ", block " << b;
            }
        }
        // The cases do what they name: the envelopes started, or stayed at rest.
        EXPECT_EQ (known.frame->snapshot().sourceValue (ModulationSource::env1) > 0.0f, c.envelopesStart) << c.name;
    }
    // The runs did take quiet samples.
    EXPECT_GT (quietTaken, 0);
}

// Routes are listed once a block, and a sample that forms the source array forms only the groups
// of entries a route or processor reads (the rest stand until the block's last sample); without a
// route on a MIDI entry the MIDI values are read on the last sample only. A route switched on
// between blocks must then read its entry as a frame that forms every entry on every sample. A
// route on LFO 1 has the array formed on every sample from the start; the second route comes on
// at the third block, while the envelopes, the taps, the MIDI values and the triggers move within
// each block.
TEST (ModulationFrame, ARouteSwitchedOnBetweenBlocksReadsItsEntryAsIfEveryEntryWereFormed)
{
    const struct Case
    {
        const char* name;
        int source;
        int destination;   // Morph X 1, Morph Y 2, Drive 6
        BaseControl control;
    } cases[] {
        { "envelope 2", ModulationSource::env2, 6, BaseControl::drive },
        { "the cutoff after the matrix", ModulationSource::cutoffPost, 1, BaseControl::morph },
        { "the resonance before the matrix", ModulationSource::resonancePre, 2, BaseControl::morphY },
        { "MIDI velocity", ModulationSource::midiVelocity, 6, BaseControl::drive },
        { "MIDI sustain", ModulationSource::midiSustain, 6, BaseControl::drive },
        { "trigger 2", ModulationSource::trigger1 + 1, 6, BaseControl::drive },
    };
    const std::array<int, 5> blockLengths { 200, 131, 256, 97, 300 };
    const auto bitsOf = [] (float v) { uint32_t b; std::memcpy (&b, &v, sizeof b); return b; };

    for (const auto& c : cases)
    {
        FrameRig known, unknown;
        for (auto* rig : { &known, &unknown })
        {
            rig->setPlain ("lfoDepth", 1.0f);
            rig->setPlain ("lfoRate", 7.0f);
            rig->route (1, ModulationSource::lfo1, 4, 0.3f, 2);   // onto the cutoff
            rig->setPlain ("envTriggerSource", 0.0f);              // the main level starts the envelopes
            rig->setPlain ("env2Attack", 5.0f);
            rig->setPlain ("modTriggerSource2", 29.0f);            // the main level
            rig->setPlain ("modTriggerCondition2", 0.0f);
            rig->setPlain ("modTriggerThreshold2", 0.5f);
            rig->frame->reinitialise (rate, &rig->processor.movementModulator);
        }
        auto* cutoff = known.processor.getParameterState().getParameter ("cutoff");
        auto* resonance = known.processor.getParameterState().getParameter ("resonance");

        int offset = 0, movesWithinBlocks = 0;
        for (size_t b = 0; b < blockLengths.size(); ++b)
        {
            const int n = blockLengths[b];
            if (b == 2)
                for (auto* rig : { &known, &unknown })
                    rig->route (2, c.source, c.destination, 0.4f, 0);

            // The MIDI values of the block, one per sample: gate, velocity, key, bend, wheel,
            // aftertouch, sustain and note-on.
            std::array<std::vector<float>, 8> midi;
            for (int i = 0; i < n; ++i)
            {
                const int t = offset + i;
                const bool on = (t / 40) % 2 == 0;
                const std::array<float, 8> v { on ? 1.0f : 0.0f, (float) (t % 127) / 127.0f, 0.5f, (float) (t % 50) / 25.0f - 1.0f,
                                               (float) (t % 90) / 90.0f, (float) (t % 33) / 33.0f, (float) (t % 64) / 64.0f,
                                               on && t % 40 == 0 ? 1.0f : 0.0f };
                for (size_t s = 0; s < midi.size(); ++s)
                    midi[s].push_back (v[s]);
            }
            for (auto* rig : { &known, &unknown })
            {
                ModulationBlockInputs in;
                in.cache = &rig->processor.getRealtimeParameterCache();
                in.tables = &rig->processor.getParameterPointerTables();
                in.movement = &rig->processor.movementModulator;
                in.numSamples = rig == &unknown ? -1 : n;
                for (size_t s = 0; s < midi.size(); ++s)
                    in.midi.signals[s] = midi[s].data();
                in.midi.count = n;
                rig->frame->beginBlock (in);
            }

            auto glided = known.glided();
            uint32_t before = 0;
            for (int i = 0; i < n; ++i)
            {
                const int t = offset + i;
                // Hits of 30 samples every 90 fire the trigger and start the envelopes.
                const float level = t % 90 < 30 ? 0.9f : 0.05f;
                const ModulationSampleInputs sample { level, -level };
                glided.values[(size_t) BaseControl::cutoff] = cutoff->convertFrom0to1 (0.3f + 0.4f * (float) i / (float) n);
                glided.values[(size_t) BaseControl::resonance] = resonance->convertFrom0to1 (0.2f + 0.5f * (float) (t % 70) / 70.0f);
                const auto& a = known.frame->process (i, glided, sample);
                const auto& u = unknown.frame->process (i, glided, sample);
                for (size_t k = 0; k < (size_t) numBaseControls; ++k)
                    ASSERT_EQ (bitsOf (a.values[k]), bitsOf (u.values[k])) << c.name << ", block " << b << ", sample " << i << ", control " << k;
                const uint32_t moved = bitsOf (a[c.control]);
                movesWithinBlocks += i > 0 && moved != before ? 1 : 0;
                before = moved;
            }
            known.frame->endBlock (n, known.meters);
            unknown.frame->endBlock (n, unknown.meters);
            for (int s = 0; s < ModulationSource::count; ++s)
                ASSERT_EQ (bitsOf (known.frame->snapshot().sourceValue (s)), bitsOf (unknown.frame->snapshot().sourceValue (s)))
                    << c.name << ", block " << b << ", source " << s;
            offset += n;
        }
        // The second route's entry did move its control within the blocks it was read in.
        EXPECT_GT (movesWithinBlocks, 0) << c.name;
    }
}

// The stages read each moved slot's plain value every sample, and the frame converts the moved
// slots whose range is plain arithmetic together once the matrix has run. Every slot a stage reads
// must still read, on every sample, the bits its parameter's own conversion makes of the slot's
// final value: with one route moving each such slot alone (the route moves on to the next slot
// between blocks), and with 48 routes from the LFOs, the envelopes (started by hits) and a
// macro moving them together, half of them switched off and on again between blocks.
TEST (ModulationFrame, EveryMovedStageSlotReadsItsParametersOwnConversionOfItsFinalValue)
{
    const auto bitsOf = [] (float v) { uint32_t b; std::memcpy (&b, &v, sizeof b); return b; };
    // The destinations whose plain value a stage reads per sample.
    std::vector<int> destinations;
    for (int k = 0; k < numModulationSlots; ++k)
    {
        const auto* row = modulationSlotRows.row[(size_t) k];
        if (row->reach == ModulationSlotReach::plain && row->base == ModulationSlotBase::blockNormalised)
            destinations.push_back (row->number);
    }
    ASSERT_GE (destinations.size(), 48u);

    FrameRig rig;
    rig.setPlain ("lfoDepth", 1.0f);
    rig.setPlain ("lfo2Depth", 1.0f);
    rig.setPlain ("lfo3Depth", 1.0f);
    rig.setPlain ("lfoRate", 7.0f);
    rig.setPlain ("lfo2Rate", 3.0f);
    rig.setPlain ("envTriggerSource", 0.0f);   // the main level starts the envelopes
    rig.setPlain ("macro1", 0.3f);
    rig.frame->reinitialise (rate, &rig.processor.movementModulator);

    int offset = 0, moves = 0;
    const auto runBlock = [&] (int n, const char* name)
    {
        rig.begin();
        auto glided = rig.glided();
        std::map<int, uint32_t> before;
        for (int i = 0; i < n; ++i)
        {
            const int t = offset + i;
            const float level = t % 150 < 40 ? 0.9f : 0.02f;
            rig.frame->process (i, glided, { level, -level });
            for (const int destination : destinations)
            {
                const int slot = modulationSlotOfDestination (destination);
                if (! rig.frame->isModulated (slot))
                    continue;
                const auto* row = modulationSlotRows.row[(size_t) slot];
                auto* parameter = rig.processor.getParameterState().getParameter (row->parameterId);
                const float n01 = rig.frame->finalNormalised (slot);
                const float got = rig.frame->plain (slot);
                ASSERT_EQ (bitsOf (got), bitsOf (parameter->convertFrom0to1 (n01)))
                    << name << ": " << row->parameterId << ", final " << n01 << ", sample " << t;
                const auto seen = before.find (slot);
                moves += seen != before.end() && seen->second != bitsOf (got) ? 1 : 0;
                before[slot] = bitsOf (got);
            }
        }
        rig.frame->endBlock (n, rig.meters);
        offset += n;
    };

    // One route, a different destination each block.
    for (const int destination : destinations)
    {
        rig.route (1, ModulationSource::lfo1, destination, 0.7f, 2);
        runBlock (96, modulationDestinationTable[(size_t) destination].name);
    }
    EXPECT_GT (moves, 0);

    // Every route at once, from six sources and a macro.
    moves = 0;
    const int sources[] { ModulationSource::lfo1, ModulationSource::lfo2, ModulationSource::lfo3, ModulationSource::env1,
                          ModulationSource::env2, ModulationSource::env3, ModulationSource::macro1 };
    for (int r = 0; r < 48; ++r)
        rig.route (r + 1, sources[r % 7], destinations[(size_t) r % destinations.size()], r % 2 == 0 ? 0.45f : -0.6f, r % 3);
    const std::array<int, 6> blockLengths { 200, 131, 256, 97, 300, 64 };
    for (size_t b = 0; b < blockLengths.size(); ++b)
    {
        // Blocks 2 and 3 run with every other route off; block 4 switches them on again.
        if (b == 2 || b == 4)
            for (int r = 0; r < 48; r += 2)
                rig.setPlain (("modOn" + juce::String (r + 1)).toRawUTF8(), b == 2 ? 0.0f : 1.0f);
        runBlock (blockLengths[b], "every route");
    }
    EXPECT_GT (moves, 0);
}

// Each watch signal a trigger can watch carries its own input: every input is set apart (the
// controls, the macros, the morph timing, the levels, the follower and the MIDI values), and each
// trigger of the frame watches one signal; the level it meters must be, bit for bit, what the
// shared watch signals form from that input, also for inputs beyond 0..1 and not finite.
TEST (ModulationFrame, EachTriggerWatchSignalCarriesItsOwnInput)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // The sample's inputs. The main level is the mean of the two magnitudes, chosen exact; the
    // follower and the sidechain level below 0 mean "absent", so they stay at or above it.
    const struct SampleInputs
    {
        const char* name;
        float left, right;
        // Follower, sidechain level, main level, then the MIDI gate, velocity, key, bend, wheel,
        // aftertouch and sustain.
        std::array<float, 10> watched;
    } sampleInputs[] {
        { "within 0..1", 0.5f, -0.25f, { 0.38f, 0.62f, 0.375f, 1.0f, 0.56f, 0.68f, 0.0f, 0.74f, 0.8f, 0.86f } },
        { "beyond 0..1", 1.5f, -2.5f, { 1.7f, 3.0f, 2.0f, 1.0f, -0.3f, 1.25f, 0.0f, 2.0f, -1.0f, 1.5f } },
        { "not finite", nan, 0.5f, { 0.38f, 0.62f, nan, 1.0f, nan, inf, 0.0f, -inf, nan, inf } },
        { "infinite level", -inf, 0.5f, { 0.38f, 0.62f, inf, 1.0f, 0.56f, 0.68f, 0.0f, 0.74f, 0.8f, 0.86f } },
    };
    const struct Case
    {
        int signal;
        const char* parameter;   // a control set to `value` on 0..1; null: the sample's watched[input]
        float value;
        int input;
    } cases[] {
        { 0, "cutoff", 0.11f, -1 }, { 1, "resonance", 0.17f, -1 }, { 2, "drive", 0.23f, -1 }, { 3, "mix", 0.29f, -1 },
        { 4, "morph", 0.35f, -1 }, { 5, "morphY", 0.41f, -1 }, { 6, "morphZ", 0.47f, -1 }, { 7, "track", 0.53f, -1 },
        { 8, "transform", 0.59f, -1 }, { 9, "character", 0.65f, -1 }, { 10, "outputTrim", 0.71f, -1 },
        { 17, nullptr, 0.0f, 0 },   // the follower
        { 21, nullptr, 0.0f, 1 },   // the sidechain level
        { 29, nullptr, 0.0f, 2 },   // the main level
        { 30, nullptr, 0.0f, 3 }, { 31, nullptr, 0.0f, 4 }, { 32, nullptr, 0.0f, 5 }, { 34, nullptr, 0.0f, 7 },
        { 35, nullptr, 0.0f, 8 }, { 36, nullptr, 0.0f, 9 },   // MIDI gate, velocity, key, wheel, aftertouch, sustain
        { 37, "macro1", 0.14f, -1 }, { 38, "macro2", 0.2f, -1 }, { 39, "macro3", 0.26f, -1 }, { 40, "macro4", 0.32f, -1 },
        { 41, "morphIntensity", 0.77f, -1 }, { 42, "morphTimeMs", 0.83f, -1 },
        { 50, nullptr, 0.0f, -1 },    // time/pitch
    };
    const auto bitsOf = [] (float v) { uint32_t b; std::memcpy (&b, &v, sizeof b); return b; };
    // Every single-value input at v: what the shared watch signals form from v, whichever input a
    // signal reads.
    const auto formedFrom = [] (float v, int signal)
    {
        TriggerWatchInputs w;
        for (auto* field : { &w.cutoff, &w.resonance, &w.drive, &w.mix, &w.morphX, &w.morphY, &w.morphZ, &w.track, &w.transform,
                             &w.character, &w.outputTrim, &w.follower, &w.sidechainLevel, &w.mainLevel, &w.midi.gate,
                             &w.midi.velocity, &w.midi.key, &w.midi.modWheel, &w.midi.aftertouch, &w.midi.sustain,
                             &w.morphIntensity, &w.morphTime })
            *field = v;
        w.macro.fill (v);
        return triggerWatchSignal (w, signal);
    };
    constexpr int block = 4;
    constexpr size_t numTriggers = 8;
    for (const auto& inputs : sampleInputs)
    {
        SCOPED_TRACE (inputs.name);
        // Gate, velocity, key, bend, wheel, aftertouch, sustain, note-on.
        std::array<std::array<float, block>, 8> midi {};
        for (size_t s = 0; s < 7; ++s)
            midi[s].fill (inputs.watched[3 + s]);

        for (size_t first = 0; first < std::size (cases); first += numTriggers)
        {
            FrameRig rig;
            for (const auto& c : cases)
                if (c.parameter != nullptr)
                    rig.processor.getParameterState().getParameter (c.parameter)->setValueNotifyingHost (c.value);
            const size_t count = std::min (numTriggers, std::size (cases) - first);
            for (size_t t = 0; t < count; ++t)
                rig.setPlain (("modTriggerSource" + juce::String ((int) t + 1)).toRawUTF8(), (float) cases[first + t].signal);
            rig.frame->reinitialise (rate, &rig.processor.movementModulator);

            ModulationBlockInputs in;
            in.cache = &rig.processor.getRealtimeParameterCache();
            in.tables = &rig.processor.getParameterPointerTables();
            in.movement = &rig.processor.movementModulator;
            in.numSamples = block;
            for (size_t s = 0; s < midi.size(); ++s)
                in.midi.signals[s] = midi[s].data();
            in.midi.count = block;
            rig.frame->beginBlock (in);
            ModulationSampleInputs sample { inputs.left, inputs.right };
            sample.follower = inputs.watched[0];
            sample.level = inputs.watched[1];
            const auto glided = rig.glided();
            for (int i = 0; i < block; ++i)
                rig.frame->process (i, glided, sample);
            rig.frame->endBlock (block, rig.meters);

            for (size_t t = 0; t < count; ++t)
            {
                // A control's value as its parameter holds it (snapped to its steps).
                const auto& c = cases[first + t];
                const float input = c.parameter != nullptr ? rig.processor.getParameterState().getParameter (c.parameter)->getValue()
                                                           : (c.input >= 0 ? inputs.watched[(size_t) c.input] : 0.0f);
                const float level = rig.meters.triggerWatchLevels[t].get();
                EXPECT_EQ (bitsOf (level), bitsOf (formedFrom (input, c.signal))) << "signal " << c.signal << ": " << level;
            }
        }
    }
}

// The LFOs keep a routed rate and delay while their final values repeat, and take the depth and
// start as they come. A frame doing so must hand its LFOs, sample by sample, the bits a frame that
// converts and hands every routed setting afresh gives them: phase, delay, rates, output and the
// controls the routes move, with the routes' sources holding for stretches and jumping (stepped and
// sample-and-hold LFOs, an envelope), with restarts on main-level hits, across blocks of several
// lengths, a base value moved, a route switched off and on again between blocks and a rate change.
TEST (ModulationFrame, RoutedLfoSettingsKeptWhileTheirFinalsRepeatMatchSettingsHandedAfresh)
{
    struct Route
    {
        int source, destination;
        float amount;
    };
    const struct Case
    {
        const char* name;
        std::vector<Route> routes;
        std::vector<PlainSetting> settings;
    } cases[] {
        { "the rate alone", { { ModulationSource::lfo2, 42, 0.4f } }, {} },
        { "the delay alone", { { ModulationSource::lfo3, 136, 0.01f } }, {} },
        { "a synced LFO's rate and the free LFO 3's delay",
          { { ModulationSource::lfo2, 42, 0.3f }, { ModulationSource::lfo2, 138, 0.02f } }, { { "lfoSync", 1.0f } } },
        { "rate, delay, depth and start together",
          { { ModulationSource::lfo2, 42, 0.4f }, { ModulationSource::lfo3, 136, 0.01f }, { ModulationSource::env1, 45, 0.5f },
            { ModulationSource::lfo3, 48, 0.3f }, { ModulationSource::env1, 43, 0.2f }, { ModulationSource::lfo2, 137, 0.02f } },
          {} },
        // Small amounts of a gliding envelope: the finals move on most samples, the snapped plain
        // rate (steps of a thousandth of a hertz) and delay (steps of a millisecond) on fewer.
        { "rate and delay gliding within their steps",
          { { ModulationSource::env1, 42, 0.002f }, { ModulationSource::env2, 137, 0.01f } }, {} },
        { "the same on the rate and delay of one LFO",
          { { ModulationSource::env1, 43, 0.002f }, { ModulationSource::env1, 137, 0.01f } }, {} },
        // LFO 3's rate stands and is taken once; LFO 1's moves and is taken on every sample.
        { "two synced LFOs, one rate routed", { { ModulationSource::env1, 42, 0.3f } }, { { "lfoSync", 1.0f }, { "lfo3Sync", 1.0f } } },
    };
    const std::array<int, 5> blockLengths { 512, 97, 1024, 300, 640 };
    const auto bitsOf = [] (auto v)
    {
        std::conditional_t<sizeof v == 8, uint64_t, uint32_t> b;
        std::memcpy (&b, &v, sizeof b);
        return b;
    };

    // A frame reads the switch when it is reinitialised: the afresh rig has it off at each of its
    // reinitialises, the rate change's too, and every other frame keeps the memos.
    const auto reinitialise = [] (FrameRig& rig, double renderRate, bool memos)
    {
        allowLfoSettingMemosForTesting (memos);
        rig.frame->reinitialise (renderRate, &rig.processor.movementModulator);
        allowLfoSettingMemosForTesting (true);
    };

    for (const auto& c : cases)
    {
        FrameRig kept, afresh;
        for (auto* rig : { &kept, &afresh })
        {
            // LFO 2 steps and LFO 3 samples and holds: their routes' finals stand for stretches.
            rig->setPlain ("lfo2Shape", 14.0f);   // "Step 4"
            rig->setPlain ("lfo2Rate", 30.0f);
            rig->setPlain ("lfo2Depth", 1.0f);
            rig->setPlain ("lfo3Shape", 12.0f);   // "Sample Hold"
            rig->setPlain ("lfo3Rate", 40.0f);
            rig->setPlain ("lfo3Depth", 1.0f);
            rig->setPlain ("lfoDepth", 0.8f);
            rig->setPlain ("lfoDelay", 4.0f);
            rig->setPlain ("lfo3Delay", 2.0f);
            rig->setPlain ("lfoDelayTriggerMode", 4.0f);    // main-level hits restart LFO 1 and 3
            rig->setPlain ("lfo3DelayTriggerMode", 4.0f);
            rig->setPlain ("envTriggerSource", 0.0f);
            for (const auto& setting : c.settings)
                rig->setPlain (setting.id, setting.plain);
            for (size_t r = 0; r < c.routes.size(); ++r)
                rig->route ((int) r + 1, c.routes[r].source, c.routes[r].destination, c.routes[r].amount, 2);
            reinitialise (*rig, rate, rig == &kept);
        }

        uint32_t noise = 0x13579BDFu;
        for (size_t b = 0; b < blockLengths.size(); ++b)
        {
            // Between blocks: a base moves, the first route goes off and comes back, the rate changes.
            for (auto* rig : { &kept, &afresh })
            {
                if (b == 1)
                    rig->setPlain ("lfoRate", 7.0f);
                if (b == 2 || b == 3)
                    rig->setPlain ("modOn1", b == 2 ? 0.0f : 1.0f);
                if (b == 4)
                    reinitialise (*rig, 2.0 * rate, rig == &kept);
            }
            const int n = blockLengths[b];
            const auto glided = kept.glided();
            for (auto* rig : { &kept, &afresh })
                rig->begin (nullptr, b % 2 == 0 ? n : -1);
            for (int i = 0; i < n; ++i)
            {
                noise = noise * 1664525u + 1013904223u;
                const bool hit = (i % 200) < 3;
                const float hiss = 0.05f * (float) (noise >> 8) / 16777216.0f;
                const ModulationSampleInputs in { hit ? 0.9f : hiss, hit ? -0.9f : -hiss };
                const auto& k = kept.frame->process (i, glided, in);
                const auto& a = afresh.frame->process (i, glided, in);
                for (size_t j = 0; j < (size_t) numBaseControls; ++j)
                    ASSERT_EQ (bitsOf (k.values[j]), bitsOf (a.values[j])) << c.name << ", block " << b << ", sample " << i;
                for (int l = 0; l < ModulationFrame::numLfos; ++l)
                {
                    const auto& x = kept.frame->lfo (l);
                    const auto& y = afresh.frame->lfo (l);
                    ASSERT_EQ (bitsOf (x.getPhase()), bitsOf (y.getPhase())) << c.name << ", LFO " << l << ", block " << b << ", sample " << i;
                    ASSERT_EQ (x.getDelayRemaining(), y.getDelayRemaining()) << c.name << ", LFO " << l << ", block " << b << ", sample " << i;
                    ASSERT_EQ (x.getDelayLength(), y.getDelayLength()) << c.name << ", LFO " << l << ", block " << b << ", sample " << i;
                    ASSERT_EQ (bitsOf (x.getFreeRate()), bitsOf (y.getFreeRate())) << c.name << ", LFO " << l << ", block " << b << ", sample " << i;
                    ASSERT_EQ (bitsOf (x.getSyncedRate()), bitsOf (y.getSyncedRate())) << c.name << ", LFO " << l << ", block " << b << ", sample " << i;
                    ASSERT_EQ (bitsOf (x.getOutput()), bitsOf (y.getOutput())) << c.name << ", LFO " << l << ", block " << b << ", sample " << i;
                }
            }
            kept.frame->endBlock (n, kept.meters);
            afresh.frame->endBlock (n, afresh.meters);
        }
    }
}

// MIDI signals handed over as steady (one value each over the block, no note-on) are read once for
// the block. Every reader of the MIDI values must then see what a frame that reads them sample by
// sample sees: a route on the key and velocity, an LFO synced with key tracking, an envelope
// gated by MIDI. Steady blocks with values away from the defaults take turns with moving ones,
// at twice the host rate.
TEST (ModulationFrame, SteadyMidiSignalsReadOnceGiveTheControlsOfSignalsReadEachSample)
{
    const struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, float>> settings;
        int source;
    } cases[] {
        { "a route on the key", {}, ModulationSource::midiKey },
        { "a route on the velocity", {}, ModulationSource::midiVelocity },
        { "a synced LFO tracking the key", { { "lfoSync", 1.0f }, { "lfoKeyTrackAmount", 1.0f }, { "lfoDepth", 1.0f } }, ModulationSource::lfo1 },
        { "an envelope gated by MIDI", { { "env1TriggerMode", 2.0f }, { "env1Attack", 3.0f } }, ModulationSource::env1 },
    };
    constexpr int factor = 2, hostLength = 96;
    const auto bitsOf = [] (float v) { uint32_t b; std::memcpy (&b, &v, sizeof b); return b; };

    for (const auto& c : cases)
    {
        FrameRig marked, unmarked;
        for (auto* rig : { &marked, &unmarked })
        {
            for (const auto& [id, value] : c.settings)
                rig->setPlain (id, value);
            rig->route (1, c.source, 4, 0.5f, 2);   // onto the cutoff
            rig->frame->reinitialise (rate * factor, &rig->processor.movementModulator);
        }

        int moves = 0;
        uint32_t before = 0;
        for (int b = 0; b < 8; ++b)
        {
            // Gate, velocity, key, bend, wheel, aftertouch, sustain and note-on: odd blocks move
            // (a note-on at their start), even ones hold values that differ from block to block.
            const bool steady = b % 2 == 0;
            std::array<std::vector<float>, 8> midi;
            for (int i = 0; i < hostLength; ++i)
            {
                const float t = steady ? (float) b : (float) (b * hostLength + i);
                const std::array<float, 8> v { b % 4 == 0 ? 1.0f : 0.0f, std::fmod (0.13f * t, 1.0f) + 0.05f, std::fmod (0.29f * t, 1.0f),
                                               std::fmod (0.11f * t, 2.0f) - 1.0f, 0.4f, 0.3f, 0.6f,
                                               ! steady && i == 0 ? 1.0f : 0.0f };
                for (size_t s = 0; s < midi.size(); ++s)
                    midi[s].push_back (v[s]);
            }
            for (auto* rig : { &marked, &unmarked })
            {
                ModulationBlockInputs in;
                in.cache = &rig->processor.getRealtimeParameterCache();
                in.tables = &rig->processor.getParameterPointerTables();
                in.movement = &rig->processor.movementModulator;
                in.oversamplingFactor = factor;
                in.numSamples = hostLength * factor;
                for (size_t s = 0; s < midi.size(); ++s)
                    in.midi.signals[s] = midi[s].data();
                in.midi.count = hostLength;
                in.midi.steady = rig == &marked && steady;
                rig->frame->beginBlock (in);
            }

            const auto glided = marked.glided();
            for (int i = 0; i < hostLength * factor; ++i)
            {
                const ModulationSampleInputs sample { 0.2f, -0.2f };
                const auto& m = marked.frame->process (i, glided, sample);
                const auto& u = unmarked.frame->process (i, glided, sample);
                for (size_t k = 0; k < (size_t) numBaseControls; ++k)
                    ASSERT_EQ (bitsOf (m.values[k]), bitsOf (u.values[k])) << c.name << ", block " << b << ", sample " << i << ", control " << k;
                const uint32_t now = bitsOf (m[BaseControl::cutoff]);
                moves += steady && now != before ? 1 : 0;
                before = now;
            }
            marked.frame->endBlock (hostLength * factor, marked.meters);
            unmarked.frame->endBlock (hostLength * factor, unmarked.meters);
            for (int s = 0; s < ModulationSource::count; ++s)
                ASSERT_EQ (bitsOf (marked.frame->snapshot().sourceValue (s)), bitsOf (unmarked.frame->snapshot().sourceValue (s)))
                    << c.name << ", block " << b << ", source " << s;
        }
        // The route did move the cutoff in the steady blocks.
        EXPECT_GT (moves, 0) << c.name;
    }
}

// A route resting on a held source reuses its sum only while the bases stand: a ranged route's sum
// is limited against the base it was formed with. A scene morph gliding the cutoff, and a latch
// taking a new track value at each envelope start, move a targeted slot's base within the block
// while the glided values stand. The reference frame is handed an output trim that moves every
// sample (no route reads it), so its bases never stand; every other control must match it bit for bit.
TEST (ModulationFrame, ScenesAndLatchesMovingATargetedBaseGiveTheControlsOfBasesThatNeverStand)
{
    const struct Case
    {
        const char* name;
        std::vector<PlainSetting> settings;
        int destination;
        BaseControl control;
        const char* movedBetweenBlocks;
        std::array<float, 5> movedTo;   // normalised, one per block
        bool hits;                      // a main-level hit in each block starts the envelopes
    } cases[] {
        { "a scene morph glides the cutoff",
          { { "sceneEnable", 1.0f }, { "sceneACutoff", 19000.0f }, { "sceneBCutoff", 25.0f }, { "sceneCCutoff", 2000.0f },
            { "sceneMorphSmoothingMs", 30.0f } },
          4, BaseControl::cutoff, "sceneMorph", { 0.0f, 0.5f, 1.0f, 0.25f, 0.0f }, false },
        { "a latch takes the track at each envelope start",
          { { "mode", 0.0f }, { "latchTrack", 1.0f }, { "envTriggerSource", 0.0f }, { "envRelease", 10.0f } },
          8, BaseControl::track, "track", { 0.97f, 0.03f, 0.5f, 0.95f, 0.2f }, true },
    };
    const std::array<int, 5> blockLengths { 512, 700, 1024, 2048, 333 };
    const auto bitsOf = [] (float v) { uint32_t b; std::memcpy (&b, &v, sizeof b); return b; };
    constexpr auto trimControl = (size_t) BaseControl::outputTrim;

    for (const auto& c : cases)
    {
        FrameRig standing, moving;
        for (auto* rig : { &standing, &moving })
        {
            for (const auto& s : c.settings)
                rig->setPlain (s.id, s.plain);
            rig->setPlain ("macro1", 0.5f);
            rig->route (1, ModulationSource::macro1, c.destination, 0.5f, 0);
            rig->setPlain ("modMin1", 0.1f);
            rig->setPlain ("modMax1", 0.9f);
            rig->frame->reinitialise (rate, &rig->processor.movementModulator);
        }
        auto* trim = moving.processor.getParameterState().getParameter ("outputTrim");
        const std::array<float, 2> trims { trim->convertFrom0to1 (0.4f), trim->convertFrom0to1 (0.6f) };

        uint32_t noise = 0x0F1E2D3Cu;
        int movesWithinBlocks = 0;
        for (size_t b = 0; b < blockLengths.size(); ++b)
        {
            const int n = blockLengths[b];
            for (auto* rig : { &standing, &moving })
            {
                rig->processor.getParameterState().getParameter (c.movedBetweenBlocks)->setValueNotifyingHost (c.movedTo[b]);
                rig->begin (nullptr, n);
            }
            const auto glided = standing.glided();
            auto trimmed = glided;
            float before = 0.0f;
            for (int i = 0; i < n; ++i)
            {
                noise = noise * 1664525u + 1013904223u;
                const bool hit = c.hits && i >= 100 && i < 124;
                const float hiss = 0.05f * (float) (noise >> 8) / 16777216.0f;
                const ModulationSampleInputs in { hit ? 0.9f : hiss, hit ? -0.9f : -hiss };
                trimmed.values[trimControl] = trims[(size_t) (i % 2)];
                const auto& s = standing.frame->process (i, glided, in);
                const auto& m = moving.frame->process (i, trimmed, in);
                for (size_t k = 0; k < (size_t) numBaseControls; ++k)
                    if (k != trimControl)
                        ASSERT_EQ (bitsOf (s.values[k]), bitsOf (m.values[k])) << c.name << ", block " << b << ", sample " << i << ", control " << k;
                const float now = s[c.control];
                movesWithinBlocks += i > 0 && bitsOf (now) != bitsOf (before) ? 1 : 0;
                before = now;
            }
            standing.frame->endBlock (n, standing.meters);
            moving.frame->endBlock (n, moving.meters);
        }
        // The base did move while the glided values stood.
        EXPECT_GT (movesWithinBlocks, 0) << c.name;
    }
}

// While the bases hold, the matrix triggers on signals that stand with them are left out once
// settled, and only the triggers on moving signals run. Every trigger output, the envelope and
// LFO they restart (through the largest output) and the controls must match a frame that runs
// every trigger on every sample: with standing triggers that fire when a base jumps or glides
// (a pulse still counting, a gate, a held value), a macro that moves between blocks, the cutoff
// watched while a route moves it in some blocks and not in others, main-level hits, a transport
// start and a rate change. The triggers on moving signals watch one value each (the main level),
// or also signals formed from several inputs (an LFO, the stereo balance), which only the full
// run forms.
TEST (ModulationFrame, TriggersOnStandingSignalsLeftOutGiveTheOutputsOfEveryTriggerRun)
{
    struct Trigger
    {
        float source, condition, threshold, output, holdMs;
    };
    // Watch choices: cutoff 0, mix 3, morph X 4, LFO 1 11, stereo balance 25, main level 29,
    // macro 1 37. Conditions: above 0, crosses up 2, crosses down 3, inside range 4. Outputs:
    // gate 0, pulse 1, envelope 2, toggle 3, sample and hold 4.
    const struct Setup
    {
        const char* name;
        std::array<Trigger, 5> triggers;
    } setups[] {
        { "one-value moving signals",
          { { { 29.0f, 2.0f, 0.3f, 2.0f, 5.0f },      // moves on its own
              { 3.0f, 0.0f, 0.5f, 1.0f, 2.0f },       // a pulse that outlasts a few samples
              { 37.0f, 0.0f, 0.4f, 0.0f, 1.0f },      // above one half while the macro is, beside the moving one
              { 0.0f, 3.0f, 0.45f, 3.0f, 80.0f },     // the cutoff's final, routed in some blocks
              { 4.0f, 4.0f, 0.3f, 4.0f, 1.0f } } } }, // holds the morph it last entered at
        { "an LFO and the stereo balance beside standing signals",
          { { { 11.0f, 2.0f, 0.6f, 2.0f, 5.0f },      // LFO 1, restarted by the triggers
              { 3.0f, 0.0f, 0.5f, 1.0f, 2.0f },
              { 25.0f, 0.0f, 0.45f, 4.0f, 1.0f },     // holds the balance of the noise
              { 0.0f, 3.0f, 0.45f, 3.0f, 80.0f },
              { 4.0f, 4.0f, 0.3f, 4.0f, 1.0f } } } },
    };
    struct Block
    {
        int length;
        float macro;          // normalised
        bool cutoffRouted;    // LFO 1 moves the cutoff
        bool playing;         // the host transport
        bool doubleRate;      // reinitialised at twice the rate before the block
    };
    const std::array<Block, 7> blocks { {
        { 512, 0.2f, false, false, false },
        { 700, 0.9f, true, false, false },
        { 1024, 0.9f, false, false, false },
        { 333, 0.1f, false, true, false },
        { 2048, 0.6f, true, true, false },
        { 900, 0.6f, false, true, true },
        { 640, 0.3f, false, false, false },
    } };
    const auto bitsOf = [] (auto v)
    {
        std::conditional_t<sizeof v == 8, uint64_t, uint32_t> b;
        std::memcpy (&b, &v, sizeof b);
        return b;
    };
    // A frame reads the switch when it is reinitialised.
    const auto reinitialise = [] (FrameRig& rig, double renderRate, bool skip)
    {
        allowStandingTriggerSkipForTesting (skip);
        rig.frame->reinitialise (renderRate, &rig.processor.movementModulator);
        allowStandingTriggerSkipForTesting (true);
    };

    for (const auto& setup : setups)
    {
        FrameRig skipping, full;
        for (auto* rig : { &skipping, &full })
        {
            for (size_t t = 0; t < setup.triggers.size(); ++t)
            {
                const auto n = juce::String ((int) t + 1);
                const auto& s = setup.triggers[t];
                rig->setPlain (("modTriggerSource" + n).toRawUTF8(), s.source);
                rig->setPlain (("modTriggerCondition" + n).toRawUTF8(), s.condition);
                rig->setPlain (("modTriggerThreshold" + n).toRawUTF8(), s.threshold);
                rig->setPlain (("modTriggerOutput" + n).toRawUTF8(), s.output);
                rig->setPlain (("modTriggerHoldMs" + n).toRawUTF8(), s.holdMs);
                rig->setPlain (("modTriggerAttackMs" + n).toRawUTF8(), 1.0f);
                rig->setPlain (("modTriggerReleaseMs" + n).toRawUTF8(), 20.0f);
            }
            // Triggers 1 and 2 move the morph; the envelope and LFO 1 restart on a trigger above one half.
            rig->route (1, ModulationSource::trigger1, 3, 0.3f, 0);
            rig->route (2, ModulationSource::trigger1 + 1, 2, 0.2f, 0);
            rig->route (3, ModulationSource::lfo1, 4, 0.3f, 2);
            rig->setPlain ("env1TriggerMode", 5.0f);
            rig->setPlain ("lfoDelayTriggerMode", 5.0f);
            rig->setPlain ("lfoRate", 3.0f);
            rig->setPlain ("lfoDepth", 1.0f);
            reinitialise (*rig, rate, rig == &skipping);
        }
        auto* mix = full.processor.getParameterState().getParameter ("mix");
        auto* morph = full.processor.getParameterState().getParameter ("morph");

        uint32_t noise = 0x2468ACE1u;
        double renderRate = rate, ppq = 0.0;
        int standingFirings = 0;
        for (size_t b = 0; b < blocks.size(); ++b)
        {
            const auto& block = blocks[b];
            juce::AudioPlayHead::PositionInfo position;
            position.setBpm (120.0);
            position.setIsPlaying (block.playing);
            position.setPpqPosition (ppq);
            for (auto* rig : { &skipping, &full })
            {
                rig->setPlain ("macro1", block.macro);
                rig->setPlain ("modOn3", block.cutoffRouted ? 1.0f : 0.0f);
                if (block.doubleRate)
                    reinitialise (*rig, 2.0 * rate, rig == &skipping);
                rig->begin (&position, b % 2 == 0 ? block.length : -1);
            }
            renderRate = block.doubleRate ? 2.0 * rate : renderRate;
            ppq += block.length * 2.0 / renderRate;

            auto glided = full.glided();
            for (int i = 0; i < block.length; ++i)
            {
                // The mix jumps across the pulse's threshold and back, then glides across it; the
                // morph jumps in and out of the held range. Between those the bases stand for long runs.
                const int phase = i % 400;
                const float mixNormalised = phase < 150 ? 0.3f : phase < 250 ? 0.7f : phase < 300 ? 0.3f + 0.008f * (float) (phase - 250) : 0.2f;
                glided.values[(size_t) BaseControl::mix] = mix->convertFrom0to1 (mixNormalised);
                glided.values[(size_t) BaseControl::morph] = morph->convertFrom0to1 ((i / 250) % 2 == 0 ? 0.5f : 0.1f);

                noise = noise * 1664525u + 1013904223u;
                const bool hit = (i % 300) < 4;
                const float hiss = 0.2f * (float) (noise >> 8) / 16777216.0f;
                const ModulationSampleInputs in { hit ? 0.9f : hiss, hit ? -0.9f : -hiss };
                const auto& s = skipping.frame->process (i, glided, in);
                const auto& f = full.frame->process (i, glided, in);
                const auto where = [&] { return std::string (setup.name) + ", block " + std::to_string (b) + ", sample " + std::to_string (i); };
                for (size_t k = 0; k < (size_t) numBaseControls; ++k)
                    ASSERT_EQ (bitsOf (s.values[k]), bitsOf (f.values[k])) << where() << ", control " << k;
                for (int t = 0; t < ModulationFrame::numTriggers; ++t)
                    ASSERT_EQ (bitsOf (skipping.frame->sourceValues()[(size_t) (ModulationSource::trigger1 + t)]),
                               bitsOf (full.frame->sourceValues()[(size_t) (ModulationSource::trigger1 + t)]))
                        << where() << ", trigger " << t + 1;
                ASSERT_EQ (bitsOf (skipping.frame->envelope (0).getLevel()), bitsOf (full.frame->envelope (0).getLevel())) << where();
                ASSERT_EQ (bitsOf (skipping.frame->lfo (0).getPhase()), bitsOf (full.frame->lfo (0).getPhase())) << where();
                standingFirings += phase == 150 && full.frame->sourceValues()[(size_t) ModulationSource::trigger1 + 1] > 0.5f ? 1 : 0;
            }
            skipping.frame->endBlock (block.length, skipping.meters);
            full.frame->endBlock (block.length, full.meters);
            for (int t = 0; t < ModulationFrame::numTriggers; ++t)
                ASSERT_EQ (bitsOf (skipping.meters.triggerWatchLevels[(size_t) t].get()), bitsOf (full.meters.triggerWatchLevels[(size_t) t].get()))
                    << setup.name << ", block " << b << ", trigger " << t + 1;
        }
        // The standing pulse did fire when the mix jumped.
        EXPECT_GT (standingFirings, 0) << setup.name;
    }
}
