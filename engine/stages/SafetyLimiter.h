#pragma once

#include "engine/stages/StereoSample.h"

#include <array>

struct SafetyLimiterSettings
{
    bool enabled = false;
    float thresholdDb = 0.0f;   // -60 .. 0; lowers the point where limiting starts by driving the input
    float ceilingDb = -1.0f;    // -60 .. 0; at -59.9 dB or below the output is muted
    float releaseMs = 80.0f;    // 5 .. 400
    bool adaptiveRelease = false;

    // Applies each control's range; a value that is not a number takes its default.
    SafetyLimiterSettings clamped() const noexcept;

    float drive() const noexcept;     // 10^(-threshold / 20)
    float ceiling() const noexcept;   // 10^(ceiling / 20), or 0 at -59.9 dB and below
};

// Stereo-linked peak limiter with 1 ms of look-ahead at the render rate, an inter-sample estimate,
// instant attack, a release that can shorten with the depth of the reduction, and a hard ceiling
// after the gain.
class SafetyLimiter
{
public:
    static constexpr int ringCapacity = 2048;

    // The look-ahead in samples at a rate: 1 ms rounded half to even in single precision, 1 .. 2047.
    // The frame reports the same figure (at the host rate) as latency.
    static int lookAheadSamples (double rate) noexcept;

    // Clears rings and running state; the next block re-derives its length.
    void reset() noexcept;

    // Before the sample loop. Returns true when the look-ahead length changed, which clears the
    // rings and the published reduction.
    bool beginBlock (double renderRate, const SafetyLimiterSettings&) noexcept;

    StereoSample process (float left, float right) noexcept;

    // A run of samples in place, each as process() takes it.
    void processRun (float* left, float* right, int numSamples) noexcept;

    // Largest reduction of the block so far, in dB (positive); then starts a new block's figure.
    float blockReductionDb() const noexcept;
    void startBlockReduction() noexcept { smallestBlockGain = 1.0f; mutedThisBlock = false; }

    bool isActive() const noexcept { return active; }
    int length() const noexcept { return ringLength; }
    float currentGain() const noexcept { return gain; }

    bool recoverIfNonFinite() noexcept;

private:
    // The running state of the active path, held in locals across a run.
    struct Running
    {
        float gain, previousLeft, previousRight, smallestBlockGain;
        int writeIndex;
    };
    Running running() const noexcept { return { gain, previousLeft, previousRight, smallestBlockGain, writeIndex }; }
    void keep (const Running& r) noexcept
    {
        gain = r.gain;
        previousLeft = r.previousLeft;
        previousRight = r.previousRight;
        smallestBlockGain = r.smallestBlockGain;
        writeIndex = r.writeIndex;
    }
    StereoSample stepActive (Running&, float left, float right) noexcept;
    StereoSample stepInactive (float left, float right) noexcept;

    // For a gain outside the span: forms the coefficient and moves or widens the span.
    float adaptiveReleaseCoefficient (float gainNow) noexcept;
    float adaptiveCoefficientAt (float gainNow) const noexcept;
    void forgetSpan() noexcept { spanLow = 1.0f; spanHigh = 0.0f; }
    void clearRings() noexcept;

    void advanceWriteIndex() noexcept
    {
        if (++writeIndex >= ringLength)
            writeIndex = 0;
    }

    std::array<float, ringCapacity> ringLeft {}, ringRight {};
    int writeIndex = 0;
    int ringLength = 0;
    float previousLeft = 0.0f, previousRight = 0.0f;
    bool active = false;
    float gain = 1.0f;

    // The block's settings.
    bool enabled = false;
    float drive = 1.0f;
    float ceiling = 0.0f;
    float releaseMs = 80.0f;
    bool adaptive = false;
    float rate = 44100.0f;
    float releaseCoefficient = 0.0f;   // fixed release, also the adaptive one with no reduction

    // A span of gains that all give one adaptive coefficient, for the release time and rate it was
    // found at. Empty while spanLow > spanHigh.
    float spanLow = 1.0f, spanHigh = 0.0f, spanCoefficient = 0.0f;
    float spanReleaseMs = -1.0f, spanRate = -1.0f;
    float probeStep = 1.0f / 4096.0f;   // how far above the span the next look ahead tries
    bool spansWiden = false;            // the block's release time and rate lie where spans may grow

    float smallestBlockGain = 1.0f;
    bool mutedThisBlock = false;
};
