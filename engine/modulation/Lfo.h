#pragma once

#include "engine/modulation/LfoShapes.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

// The 48-bit linear congruential generator of the drand48 family, giving bipolar values.
struct Lcg48
{
    uint64_t state = 0x1234ABCD330EULL;

    // -1 to just below 1.
    float nextBipolar() noexcept;
};

// One low-frequency oscillator: phase, start delay, shape, depth and inversion. Rates are set per
// sample by the caller (free in hertz, or synced from computeModulatedLfoRate).
class LfoOscillator
{
public:
    explicit LfoOscillator (uint64_t randomSeed = 0x1234ABCD330EULL) noexcept;

    // Render-rate change: phase and output 0, the full delay reloaded at the next delay set-up.
    void prepare (double renderRate) noexcept;

    // Trigger restart: phase and output 0, delayRemaining = delaySamples, new random pair.
    void restart (int32_t delaySamples) noexcept;
    // Transport start: as restart, with the last computed delay length.
    void restartWithCurrentDelay() noexcept { restart (delayLength); }

    // The delay in samples for this sample; the time already waited still counts when it changes.
    void setDelaySamples (int32_t samples) noexcept;
    static int32_t delaySamplesFor (float delayMs, double renderRate) noexcept;

    void setFreeRate (float hz) noexcept { freeRate = std::max (hz, 0.01f); }
    void setSyncedRate (float hz) noexcept { syncedRate = std::max (hz, 0.01f); }
    void setSynced (bool shouldSync) noexcept { synced = shouldSync; }
    void setDepth (float d) noexcept { depth = std::clamp (d, 0.0f, 1.0f); }
    void setStartPhase (float start) noexcept { startPhase = std::clamp (start, 0.0f, 1.0f); }
    void setInvert (bool shouldInvert) noexcept { settle(); invert = shouldInvert; }
    void setShape (int32_t shapeIndex) noexcept { settle(); shape = shapeIndex; }

    // Takes the drawn shape (values 0 to 1) in bipolar form.
    void setCustomShape (const std::array<float, lfoCustomTableSize>& unitShape) noexcept;

    // Aligns the phase to the host's bar grid: position in beats, tempo in BPM.
    void lockToHost (double positionBeats, double tempo) noexcept;

    // One sample: advances and returns the new output.
    float processSample() noexcept;

    // One sample like processSample, with the shape left unevaluated until getOutput asks for it
    // (most samples nothing reads an LFO that no route, processor or trigger uses). The single
    // step of advanceBy, inline: the frame steps every LFO it reads on every sample.
    void advance() noexcept
    {
        if (delayRemaining >= 1)
        {
            --delayRemaining;
            output = 0.0f;
            shapePending = false;
            return;
        }
        refreshIncrement();
        phase += (double) increment;
        if (phase >= juce::MathConstants<double>::twoPi)
            phase = completeCycle (phase);
        leaveShapePending();
    }

    // count samples of advance in one go, for a caller that changed none of the settings between them.
    void advanceBy (int32_t count) noexcept;

    float getOutput() const noexcept
    {
        if (shapePending)
            evaluatePendingShape();
        return output;
    }
    double getPhase() const noexcept { return phase; }
    int32_t getDelayRemaining() const noexcept { return delayRemaining; }
    int32_t getDelayLength() const noexcept { return delayLength; }
    float getSyncedRate() const noexcept { return syncedRate; }
    float getFreeRate() const noexcept { return freeRate; }
    float getRandomPrevious() const noexcept { return randomPrevious; }
    float getRandomNext() const noexcept { return randomNext; }

private:
    void drawRandomPair() noexcept;
    // The phase step of the playing rate, kept with the rate's bits it came from.
    void refreshIncrement() noexcept
    {
        const float rate = synced ? syncedRate : freeRate;
        uint32_t rateBits;
        std::memcpy (&rateBits, &rate, sizeof rateBits);
        if (! incrementKnown || rateBits != incrementRateBits)
        {
            increment = (float) ((double) rate * juce::MathConstants<double>::twoPi / sampleRate);
            incrementRateBits = rateBits;
            incrementKnown = true;
        }
    }
    // Past a cycle's end: the next random value is drawn and the phase comes round.
    double completeCycle (double p) noexcept
    {
        randomPrevious = randomNext;
        randomNext = random.nextBipolar();
        return p - juce::MathConstants<double>::twoPi;
    }
    // The shape is evaluated when getOutput asks, with this step's start phase and depth.
    void leaveShapePending() noexcept
    {
        pendingStartPhase = startPhase;
        pendingDepth = depth;
        shapePending = true;
    }
    void evaluatePendingShape() const noexcept;
    // Evaluates a pending shape before one of its inputs changes.
    void settle() const noexcept { getOutput(); }

    double sampleRate = 44100.0;
    double phase = 0.0;
    float freeRate = 1.0f;
    float syncedRate = 1.0f;
    bool synced = false;
    int32_t delayLength = 0;
    int32_t delayRemaining = 0;
    bool delayReloadPending = true;
    float depth = 1.0f;
    float startPhase = 0.0f;
    bool invert = false;
    int32_t shape = 0;
    // The output, or, while shapePending, the inputs it is evaluated from: the phase fraction and
    // the depth of the sample that advanced last (phase and random pair stand until the next one).
    mutable float output = 0.0f;
    mutable bool shapePending = false;
    float pendingStartPhase = 0.0f, pendingDepth = 1.0f;
    // The phase increment of the last rate (the rate rarely moves between samples).
    uint32_t incrementRateBits = 0;
    bool incrementKnown = false;
    float increment = 0.0f;
    std::array<float, lfoCustomTableSize> customTable {};
    Lcg48 random;
    float randomPrevious = 0.0f;
    float randomNext = 0.0f;
};

// Beats per LFO cycle of a division index; outside 0 to 9 one beat.
double lfoDivisionBeats (int divisionIndex) noexcept;

// The choice that selects the tempo-synced phrase instead of a division.
constexpr int lfoSpecialDivision = 10;

enum class LfoKeyTrackMode : int { quantized = 0, smooth = 1 };

struct LfoRateInputs
{
    bool synced = false;
    int syncNote = 2;                       // division index, or lfoSpecialDivision
    int centreKey = 60;
    float keyTrackClamp = 0.0f;             // semitones
    float keyTrackAmount = 0.0f;
    float modulatedNormalisedRate = 0.0f;
    float unmodulatedNormalisedRate = 0.0f;
    float modulatedRateHz = 1.0f;
    float unmodulatedRateHz = 1.0f;
    // Shared by the three LFOs.
    double phraseRate = 1.0;
    LfoKeyTrackMode keyTrackMode = LfoKeyTrackMode::quantized;
    int key = 60;
    double tempo = 120.0;
};

// The synced rate in hertz of one LFO for this sample (0 when sync is off: the free rate drives).
float computeModulatedLfoRate (const LfoRateInputs&) noexcept;

// computeModulatedLfoRate kept with the exact inputs it was computed from: the inputs rarely move
// between two samples, and a key-tracked rate costs a power and a search of the divisions.
class LfoRateMemo
{
public:
    float rateFor (const LfoRateInputs&) noexcept;
    void forget() noexcept { known = false; }

private:
    std::array<uint32_t, 15> key {};
    bool known = false;
    float rate = 0.0f;
};

// The division index a synced LFO plays after a rate route's offset (before key tracking).
int lfoOffsetDivision (int syncNote, float modulatedNormalisedRate, float unmodulatedNormalisedRate) noexcept;

// The tempo-synced phrase of "SPECIAL": a division per beat, over 4 to 64 beats.
class LfoPhrase
{
public:
    static constexpr int numSteps = 64;

    // Bars choice as stored (missing parameter: pass 2, sixteen beats); each step the stored
    // division (missing: pass 2, one beat).
    void set (float barsChoice, const std::array<float, numSteps>& stepChoices) noexcept;

    double lengthInBeats() const noexcept { return length; }
    int stepAt (double positionBeats) const noexcept;
    double rateAt (int step, double tempo) const noexcept;

private:
    double length = 16.0;
    std::array<double, numSteps> stepBeats {};
};
