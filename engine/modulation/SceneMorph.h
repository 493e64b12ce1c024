#pragma once

#include <array>
#include <cstdint>

// The ten performance controls that scenes drive, in their stored order.
enum class SceneControl : int { morphX = 0, morphY, morphZ, cutoff, resonance, drive, mix, track, transform, character };
constexpr int numSceneControls = 10;
constexpr int numScenes = 3;

// The identifier part of each control in "sceneA…", "sceneLock…".
extern const std::array<const char*, numSceneControls> sceneControlIdentifierParts;

using SceneControlValues = std::array<float, numSceneControls>;

enum class SceneMorphCurve : int { linear = 0, equalPower = 1, sCurve = 2 };

// The scene parameters of a block as read; the initialisers are what a missing parameter gives.
struct SceneParameters
{
    float enable = 0.0f;
    float morph = 0.0f;
    float smoothingMs = 80.0f;
    float curve = 1.0f;
    std::array<SceneControlValues, numScenes> scenes {};   // A, B, C in each control's own units
    SceneControlValues locks {};
};

// Scenes A, B and C blended by one smoothed morph position: A at 0, B at 0.5, C at 1.
class SceneMorph
{
public:
    void prepare (double renderRate) noexcept { rate = renderRate; restartSmoothing(); }
    void restartSmoothing() noexcept { smootherReady = false; }

    // Block set-up: clamps the scene values, computes the smoothing; scenes off restart the smoother.
    void setParameters (const SceneParameters&) noexcept;

    // One sample: replaces the unlocked controls of values by the blend (nothing when off).
    void process (SceneControlValues& values) noexcept;

    bool isEnabled() const noexcept { return enabled; }
    float morphPosition() const noexcept { return smoothed; }

    // The weight of the second scene of the pair for a pair position t (0 to 1).
    static float weight (SceneMorphCurve, float t) noexcept;

private:
    double rate = 44100.0;
    bool enabled = false;
    float target = 0.0f;
    float coefficient = 0.0f;
    SceneMorphCurve curve = SceneMorphCurve::equalPower;
    std::array<SceneControlValues, numScenes> scenes {};
    std::array<bool, numSceneControls> locked {};
    float smoothed = 0.0f;
    bool smootherReady = false;
    // Each control's blended (and, where it spans 0 to 1, clamped) value at the smoothed position
    // of these bits: once the smoother rests on its target the blend repeats every sample.
    SceneControlValues blended {};
    uint32_t blendedPositionBits = 0;
    bool blendKnown = false;
    void blendAt (float position) noexcept;
};

// "Classic" mode latches of Track and Transform: sampled at every envelope start flag, held until
// the next one.
class ControlLatches
{
public:
    struct Parameters
    {
        float mode = 0.0f;             // 0 "Classic", 1 "Modern"
        float latchTrack = 0.0f;
        float latchTransform = 0.0f;
        float trackValue = 0.0f;       // the plain parameters, reloaded on a mode change
        float transformValue = 0.0f;
    };

    void setParameters (const Parameters&) noexcept;

    // One sample, before the scenes.
    void process (SceneControlValues& values, bool anyEnvelopeStart) noexcept;

    // Whether process can change a value (Classic with a latch on); otherwise it does nothing.
    bool latchesAny() const noexcept { return classic && (latchTrackOn || latchTransformOn); }

    float latchedTrack() const noexcept { return track; }
    float latchedTransform() const noexcept { return transform; }

private:
    bool classic = true, latchTrackOn = false, latchTransformOn = false;
    bool modeKnown = false, lastClassic = true;
    float track = 0.0f, transform = 0.0f;
};
