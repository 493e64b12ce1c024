#include "engine/modulation/SceneMorph.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr size_t cutoffControl = (size_t) SceneControl::cutoff;
constexpr size_t track = (size_t) SceneControl::track;

SceneParameters scenesWithCutoffs (float a, float b, float c, float morph, float curve)
{
    SceneParameters p;
    p.enable = 1.0f;
    p.morph = morph;
    p.smoothingMs = 0.0f;
    p.curve = curve;
    p.scenes[0][cutoffControl] = a;
    p.scenes[1][cutoffControl] = b;
    p.scenes[2][cutoffControl] = c;
    return p;
}

float cutoffAfterOneSample (const SceneParameters& p, float base = 500.0f)
{
    SceneMorph morph;
    morph.prepare (48000.0);
    morph.setParameters (p);
    SceneControlValues values {};
    values[cutoffControl] = base;
    morph.process (values);
    return values[cutoffControl];
}
} // namespace

TEST (ModulationScenes, MorphPositionsGiveTheScenesAndTheirBlends)
{
    struct Case { float morph, curve, expected; };
    const Case cases[] {
        { 0.0f, 1.0f, 200.0f }, { 0.5f, 1.0f, 2000.0f }, { 1.0f, 1.0f, 8000.0f },
        { 0.25f, 0.0f, 1100.0f }, { 0.25f, 2.0f, 1100.0f }, { 0.25f, 1.0f, 1100.0f },
        { 0.125f, 2.0f, 200.0f + 0.15625f * 1800.0f },
        { 0.75f, 0.0f, 5000.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (cutoffAfterOneSample (scenesWithCutoffs (200.0f, 2000.0f, 8000.0f, c.morph, c.curve)), c.expected, 0.01f)
            << "morph " << c.morph << " curve " << c.curve;
}

TEST (ModulationScenes, ALockedControlKeepsItsOwnValue)
{
    auto p = scenesWithCutoffs (200.0f, 2000.0f, 8000.0f, 0.5f, 0.0f);
    p.locks[cutoffControl] = 1.0f;
    EXPECT_EQ (cutoffAfterOneSample (p, 777.0f), 777.0f);
}

TEST (ModulationScenes, SceneCutoffBelowTwentyHertzIsUsedAsTwenty)
{
    EXPECT_EQ (cutoffAfterOneSample (scenesWithCutoffs (10.0f, 2000.0f, 8000.0f, 0.0f, 0.0f)), 20.0f);
}

TEST (ModulationScenes, ScenesOffLeaveTheControls)
{
    auto p = scenesWithCutoffs (200.0f, 2000.0f, 8000.0f, 0.5f, 0.0f);
    p.enable = 0.0f;
    EXPECT_EQ (cutoffAfterOneSample (p, 321.0f), 321.0f);
}

TEST (ModulationScenes, SmoothingGlidesButTurningScenesOnJumps)
{
    SceneMorph morph;
    morph.prepare (1000.0);
    auto p = scenesWithCutoffs (0.0f, 1000.0f, 2000.0f, 0.5f, 0.0f);
    p.smoothingMs = 10.0f;
    morph.setParameters (p);
    SceneControlValues values {};
    morph.process (values);
    EXPECT_NEAR (values[cutoffControl], 1000.0f, 0.01f);   // the first sample jumps

    p.morph = 1.0f;
    morph.setParameters (p);
    for (int i = 0; i < 10; ++i)
        morph.process (values);
    // Ten samples of a 10 ms one-pole: 1 - 1/e of the way from 0.5 to 1.
    EXPECT_NEAR (morph.morphPosition(), 1.0f - 0.5f * std::exp (-1.0f), 1.0e-4f);
}

TEST (ModulationScenes, ClassicLatchesHoldTrackUntilAnEnvelopeStart)
{
    ControlLatches latches;
    latches.setParameters ({ 0.0f, 1.0f, 0.0f, 0.3f, 0.6f });
    SceneControlValues values {};
    values[track] = 0.9f;
    latches.process (values, false);
    EXPECT_FLOAT_EQ (values[track], 0.3f);   // loaded at the mode's first block
    values[track] = 0.8f;
    latches.process (values, true);
    EXPECT_FLOAT_EQ (values[track], 0.8f);
    values[track] = 0.1f;
    latches.process (values, false);
    EXPECT_FLOAT_EQ (values[track], 0.8f);

    latches.setParameters ({ 1.0f, 1.0f, 0.0f, 0.3f, 0.6f });   // "Modern" ignores the latches
    values[track] = 0.1f;
    latches.process (values, true);
    EXPECT_FLOAT_EQ (values[track], 0.1f);
}
