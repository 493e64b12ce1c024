/*
 * Blends three stored sets of control values by one gliding position, and holds two of the
 * controls between envelope starts. Block set-up clamps the scene parameters; the two process
 * methods then overwrite the caller's values in place, sample by sample. The latches go first, so
 * a locked control passes on its latched value. SceneMorph::prepare must come before
 * setParameters, because the smoothing factor is computed there from the rate.
 */
#include "engine/modulation/SceneMorph.h"

#include "engine/frame/ValueGuards.h"

#include <algorithm>
#include <cmath>
#include <cstring>

const std::array<const char*, numSceneControls> sceneControlIdentifierParts {
    "MorphX", "MorphY", "MorphZ", "Cutoff", "Resonance", "Drive", "Mix", "Track", "Transform", "Character"
};

namespace
{
struct Range { float low, high; };

// The clamp of each control's scene values, in its own units.
constexpr std::array<Range, numSceneControls> sceneValueRanges { {
    { 0.0f, 1.0f }, { 0.0f, 1.0f }, { 0.0f, 1.0f }, { 20.0f, 20000.0f }, { 0.0f, 1.0f },
    { 0.0f, 24.0f }, { 0.0f, 1.0f }, { 0.0f, 1.0f }, { 0.0f, 1.0f }, { 0.0f, 1.0f }
} };

// The controls whose scene output is kept within 0 to 1: morph X, Y, Z, track and transform.
constexpr std::array<bool, numSceneControls> spansUnit { true, true, true, false, false, false, false, true, true, false };

using tavo::engine::finiteOr;
} // namespace

void SceneMorph::setParameters (const SceneParameters& p) noexcept
{
    enabled = p.enable > 0.5f;
    target = std::clamp (finiteOr (p.morph, 0.0f), 0.0f, 1.0f);
    const float s = std::clamp (finiteOr (p.smoothingMs, 80.0f), 0.0f, 1000.0f) * 0.001f;
    // One-pole factor per sample, e^(-1 / (seconds x rate)): 80 ms at 48000 gives about 0.99974. A
    // zero time or rate gives 0, on which process jumps to the target.
    coefficient = (s > 0.0f && rate > 0.0) ? (float) std::exp (-1.0 / ((double) s * rate)) : 0.0f;
    curve = (SceneMorphCurve) std::clamp ((int) std::lround (finiteOr (p.curve, 1.0f)), 0, 2);

    for (size_t scene = 0; scene < scenes.size(); ++scene)
        for (size_t c = 0; c < (size_t) numSceneControls; ++c)
            scenes[scene][c] = std::clamp (finiteOr (p.scenes[scene][c], 0.0f), sceneValueRanges[c].low, sceneValueRanges[c].high);

    for (size_t c = 0; c < (size_t) numSceneControls; ++c)
        locked[c] = p.locks[c] > 0.5f;

    // When scenes come back on, the position begins at the target instead of gliding from where it
    // stopped.
    if (! enabled)
        smootherReady = false;
    // New scenes or a new curve change the blend even at an unchanged position, which the bit
    // comparison in process can't see.
    blendKnown = false;
}

float SceneMorph::weight (SceneMorphCurve c, float t) noexcept
{
    switch (c)
    {
        case SceneMorphCurve::linear:     return t;
        case SceneMorphCurve::equalPower: return 0.5f - 0.5f * std::cos (3.14159265358979323846f * t);
        case SceneMorphCurve::sCurve:     return t * t * (3.0f - 2.0f * t);
    }
    return t;
}

void SceneMorph::process (SceneControlValues& values) noexcept
{
    if (! enabled)
        return;

    if (smootherReady && coefficient > 0.0f)
        smoothed = coefficient * smoothed + (1.0f - coefficient) * target;
    else
    {
        smoothed = target;
        smootherReady = true;
    }

    uint32_t bits;
    std::memcpy (&bits, &smoothed, sizeof bits);
    if (! blendKnown || bits != blendedPositionBits)
    {
        blendAt (smoothed);
        blendedPositionBits = bits;
        blendKnown = true;
    }

    // A locked control keeps its own value, clamped like the blend where it spans 0 to 1.
    for (size_t c = 0; c < (size_t) numSceneControls; ++c)
        values[c] = ! locked[c] ? blended[c] : (spansUnit[c] ? std::clamp (values[c], 0.0f, 1.0f) : values[c]);
}

void SceneMorph::blendAt (float position) noexcept
{
    const float m = std::clamp (position, 0.0f, 1.0f);
    // Position 0.75 gives t = 0.5 between B and C. Exactly 0.5 is the end of the first half with
    // weight 1, so both halves meet on B.
    const bool firstHalf = m <= 0.5f;
    const float t = std::clamp (firstHalf ? 2.0f * m : 2.0f * (m - 0.5f), 0.0f, 1.0f);
    const auto& first = scenes[firstHalf ? 0 : 1];
    const auto& second = scenes[firstHalf ? 1 : 2];
    const float w = weight (curve, t);

    for (size_t c = 0; c < (size_t) numSceneControls; ++c)
    {
        const float v = first[c] + w * (second[c] - first[c]);
        blended[c] = spansUnit[c] ? std::clamp (v, 0.0f, 1.0f) : v;
    }
}

void ControlLatches::setParameters (const Parameters& p) noexcept
{
    // A rounded mode other than 1 counts as classic, 2 included.
    classic = std::lround (finiteOr (p.mode, 0.0f)) != 1;
    latchTrackOn = p.latchTrack > 0.5f;
    latchTransformOn = p.latchTransform > 0.5f;

    // Loads the plain values on the first call and on a mode change, so a latch doesn't replay
    // what it held in the mode before.
    if (! modeKnown || classic != lastClassic)
    {
        track = p.trackValue;
        transform = p.transformValue;
        lastClassic = classic;
        modeKnown = true;
    }
}

void ControlLatches::process (SceneControlValues& values, bool anyEnvelopeStart) noexcept
{
    if (! classic)
        return;

    auto& trackValue = values[(size_t) SceneControl::track];
    auto& transformValue = values[(size_t) SceneControl::transform];

    // Sampling comes before the write-back, so on a start sample the live value passes through
    // unchanged.
    if (anyEnvelopeStart)
    {
        if (latchTrackOn)
            track = trackValue;
        if (latchTransformOn)
            transform = transformValue;
    }

    if (latchTrackOn)
        trackValue = track;
    if (latchTransformOn)
        transformValue = transform;
}
