/*
 * Checks SceneMorph, which blends three sets of control values, and ControlLatches, which can hold
 * a control between envelope starts. The morph position runs from scene A at 0 through B at 0.5 to
 * C at 1, with a curve shaping the weight inside each half. Both classes take their settings
 * through setParameters and then rewrite a SceneControlValues array in place on each process call.
 * What the caller puts into the array therefore matters where scenes are off, a control is locked
 * or the latches are bypassed.
 */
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
    // Without smoothing the position is at the requested morph from the first sample, so one
    // process call is enough to read a blend.
    p.smoothingMs = 0.0f;
    p.curve = curve;
    p.scenes[0][cutoffControl] = a;
    p.scenes[1][cutoffControl] = b;
    p.scenes[2][cutoffControl] = c;
    return p;
}

// The base value stands for the control's own setting. Its default of 500 is no scene's cutoff in
// these tests, so a morph that did nothing would be noticed.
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
    // Curve 0 is linear, 1 equal power and 2 the S-curve. At morph 0.25 the weight is one half on
    // each of them, hence 1100 three times. At 0.125 the way to B is t = 0.25, and the S-curve
    // gives 3t² - 2t³ = 0.1875 - 0.03125 = 0.15625. At 0.75 the blend is halfway from B to C: 2000
    // + 0.5 * 6000 = 5000.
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
    // At morph 0.5 an unlocked cutoff would become scene B's 2000, so 777 can only be the caller's
    // value.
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
    // At 1000 Hz one sample is 1 ms, so the 10 ms smoothing time is ten samples.
    morph.prepare (1000.0);
    auto p = scenesWithCutoffs (0.0f, 1000.0f, 2000.0f, 0.5f, 0.0f);
    p.smoothingMs = 10.0f;
    morph.setParameters (p);
    SceneControlValues values {};
    morph.process (values);
    EXPECT_NEAR (values[cutoffControl], 1000.0f, 0.01f);   // the first sample jumps

    p.morph = 1.0f;
    // New parameters on a running morph only move the target; the position starts from the 0.5 it
    // had reached. After ten samples it is at about 0.816.
    morph.setParameters (p);
    for (int i = 0; i < 10; ++i)
        morph.process (values);
    // Ten samples of a 10 ms one-pole: 1 - 1/e of the way from 0.5 to 1.
    EXPECT_NEAR (morph.morphPosition(), 1.0f - 0.5f * std::exp (-1.0f), 1.0e-4f);
}

TEST (ModulationScenes, ClassicLatchesHoldTrackUntilAnEnvelopeStart)
{
    ControlLatches latches;
    // The first value selects the mode, with 0 for the classic latches, and 0.3 is the stored
    // track value that the first block loads.
    latches.setParameters ({ 0.0f, 1.0f, 0.0f, 0.3f, 0.6f });
    SceneControlValues values {};
    values[track] = 0.9f;
    latches.process (values, false);
    EXPECT_FLOAT_EQ (values[track], 0.3f);   // loaded at the mode's first block
    // process writes the latched value back into the array, so the control has to be set again
    // before each call. The 0.8 is taken because this block has an envelope start; the 0.1 after
    // it is replaced by the held 0.8.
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

// A morph that rests at one position (no smoothing) takes up new scene values, a new curve and new
// locks from the next block; a locked control is kept within 0 to 1 where the blend would be, and
// left as it is elsewhere.
TEST (ModulationScenes, AMorphAtRestTakesUpNewScenesCurvesAndLocks)
{
    constexpr size_t morphX = (size_t) SceneControl::morphX;
    SceneMorph morph;
    morph.prepare (48000.0);
    auto p = scenesWithCutoffs (200.0f, 2000.0f, 8000.0f, 0.125f, 0.0f);   // a quarter of the way to B
    p.scenes[1][track] = 0.8f;

    // The curves' weights a quarter of the way: linear, S-curve and equal power.
    const float sWeight = 0.15625f, powerWeight = 0.5f - 0.5f * std::cos (0.25f * 3.14159265358979323846f);
    struct Step { const char* change; void (*apply) (SceneParameters&); float cutoff, track, morphX; };
    // Each change is made to the same parameters, so the steps add up and their order matters. At
    // first the cutoff is 200 + 0.25 * 1800 = 650 and track 0.25 * 0.8 = 0.2; with B at 4000 and
    // 0.6 they become 1150 and 0.15. The equal power weight is about 0.146.
    const Step steps[] {
        { "first block", [] (SceneParameters&) {}, 650.0f, 0.2f, 0.0f },
        { "scene B moved", [] (SceneParameters& q) { q.scenes[1][cutoffControl] = 4000.0f; q.scenes[1][track] = 0.6f; },
          1150.0f, 0.15f, 0.0f },
        { "S-curve", [] (SceneParameters& q) { q.curve = 2.0f; }, 200.0f + sWeight * 3800.0f, sWeight * 0.6f, 0.0f },
        { "equal power", [] (SceneParameters& q) { q.curve = 1.0f; }, 200.0f + powerWeight * 3800.0f, powerWeight * 0.6f, 0.0f },
        { "cutoff and morph X locked", [] (SceneParameters& q) { q.locks[cutoffControl] = 1.0f; q.locks[morphX] = 1.0f; },
          30000.0f, powerWeight * 0.6f, 1.0f },
        { "locks off", [] (SceneParameters& q) { q.locks = {}; }, 200.0f + powerWeight * 3800.0f, powerWeight * 0.6f, 0.0f },
    };
    for (const auto& step : steps)
    {
        step.apply (p);
        morph.setParameters (p);
        // Several samples are run because the position no longer moves: the later ones must match
        // the first after the change.
        for (int i = 0; i < 3; ++i)
        {
            SceneControlValues values {};
            // Both inputs are out of the ordinary on purpose of the lock step: a locked cutoff
            // passes 30000 unchanged, while a locked morph X of 1.5 is cut to 1. They are set
            // again for each sample since process overwrites them.
            values[cutoffControl] = 30000.0f;
            values[morphX] = 1.5f;
            morph.process (values);
            EXPECT_NEAR (values[cutoffControl], step.cutoff, 0.05f) << step.change << " sample " << i;
            EXPECT_NEAR (values[track], step.track, 1.0e-5f) << step.change << " sample " << i;
            EXPECT_EQ (values[morphX], step.morphX) << step.change << " sample " << i;
        }
    }
}

// While the smoothed position glides from A to C, each sample's controls are the blend at that
// sample's position, through both halves and the curve.
TEST (ModulationScenes, AGlidingMorphBlendsAtEachSamplesPosition)
{
    constexpr size_t morphX = (size_t) SceneControl::morphX;
    SceneMorph morph;
    morph.prepare (1000.0);
    auto p = scenesWithCutoffs (200.0f, 2000.0f, 8000.0f, 0.0f, 1.0f);
    p.smoothingMs = 10.0f;
    p.scenes[0][morphX] = 0.1f;
    p.scenes[1][morphX] = 0.9f;
    p.scenes[2][morphX] = 0.3f;
    morph.setParameters (p);
    SceneControlValues values {};
    // The first sample jumps to its target, so it is spent at position 0; the glide to C then
    // starts from A.
    morph.process (values);

    p.morph = 1.0f;
    morph.setParameters (p);
    float lastPosition = morph.morphPosition();
    // Sixty samples are six time constants, which leaves exp(-6), about 0.0025, of the way. The
    // position passes 0.5 after about seven samples, so both halves are covered.
    for (int i = 0; i < 60; ++i)
    {
        morph.process (values);
        const float m = morph.morphPosition();
        ASSERT_GT (m, lastPosition) << "sample " << i;
        lastPosition = m;
        const bool firstHalf = m <= 0.5f;
        // Each half is stretched to 0..1 before the curve is applied: position 0.7 is 0.4 of the
        // way from B to C.
        const float w = SceneMorph::weight (SceneMorphCurve::equalPower, firstHalf ? 2.0f * m : 2.0f * (m - 0.5f));
        const auto& from = p.scenes[firstHalf ? 0 : 1];
        const auto& to = p.scenes[firstHalf ? 1 : 2];
        for (const size_t c : { cutoffControl, morphX })
            EXPECT_NEAR (values[c], from[c] + w * (to[c] - from[c]), 1.0e-5f * std::abs (to[c] - from[c]) + 1.0e-6f)
                << "control " << c << " sample " << i << " position " << m;
    }
    EXPECT_GT (lastPosition, 0.99f);
}
