#include "support/AudioTestSignals.h"
#include "support/OfflineHost.h"

#include "engine/frame/ModulationFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace
{
using tavo::test::rate;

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

    void begin (const juce::AudioPlayHead::PositionInfo* position = nullptr)
    {
        ModulationBlockInputs in;
        in.cache = &processor.getRealtimeParameterCache();
        in.tables = &processor.getParameterPointerTables();
        in.position = position;
        in.movement = &processor.movementModulator;
        frame->beginBlock (in);
    }

    TAVOAudioProcessor processor;
    std::unique_ptr<ModulationFrame> frame = std::make_unique<ModulationFrame>();
    EngineMeters meters;
};
} // namespace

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
