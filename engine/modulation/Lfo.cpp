/*
 * Steps low-frequency oscillators through their start delay and phase, and works out the rates of
 * the synced ones. A step only moves the phase and marks the shape as pending; the value is
 * computed when getOutput asks, so samples that nobody reads cost little. Synced rates come from a
 * division table, shifted by modulation and key tracking, or from a phrase rate passed in by the
 * caller, and the last result is kept until an input changes.
 */
#include "engine/modulation/Lfo.h"

#include "engine/filters/MemoKeys.h"
#include "engine/modulation/PhaseSteps.h"
#include "parameters/SyncDivisions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr uint64_t mask48 = (1ULL << 48) - 1ULL;

int roundHalfAway (double v) noexcept { return (int) std::lround (v); }
} // namespace

float Lcg48::nextBipolar() noexcept
{
    state = (state * 25214903917ULL + 11ULL) & mask48;
    // The upper 32 of the 48 bits form the value. Without the cap, 4294967295 / 4294967296 would
    // end as exactly 1 after the float cast; with it the largest result is about 0.9999998.
    const double u = std::min ((double) (uint32_t) (state >> 16) / 4294967296.0, 0.99999988);
    return (float) (2.0 * u - 1.0);
}

LfoOscillator::LfoOscillator (uint64_t randomSeed) noexcept
{
    random.state = randomSeed & mask48;
    drawRandomPair();
}

void LfoOscillator::prepare (double renderRate) noexcept
{
    sampleRate = renderRate;
    phase = 0.0;
    output = 0.0f;
    shapePending = false;
    incrementKnown = false;
    delayRemaining = delayLength;
    // Makes the next setDelaySamples take its length whole, with no time counted as waited.
    delayReloadPending = true;
    drawRandomPair();
}

void LfoOscillator::restart (int32_t delaySamples) noexcept
{
    phase = 0.0;
    output = 0.0f;
    shapePending = false;
    delayRemaining = std::max (0, delaySamples);
    delayReloadPending = false;
    drawRandomPair();
}

int32_t LfoOscillator::delaySamplesFor (float delayMs, double renderRate) noexcept
{
    const double d = (double) delayMs * 0.001 * renderRate;
    // The cap keeps long delays inside int32_t before the cast.
    return std::isfinite (d) ? std::max (0, (int32_t) std::lround (std::min (d, 2.0e9))) : 0;
}

void LfoOscillator::setDelaySamples (int32_t d) noexcept
{
    d = std::max (0, d);
    if (delayReloadPending)
    {
        delayLength = delayRemaining = d;
        delayReloadPending = false;
        return;
    }

    if (d != delayLength)
    {
        // With length 1000, 400 remaining and a new length of 800, 600 samples have been waited
        // and 200 remain. A delay that has run out is not started again by a longer length.
        if (delayRemaining >= 1)
            delayRemaining = std::max (0, d - std::max (0, delayLength - delayRemaining));
        delayLength = d;
    }
}


void LfoOscillator::setCustomShape (const std::array<float, lfoCustomTableSize>& unitShape) noexcept
{
    // The pending sample belongs to the old table, so it is evaluated before the table is
    // overwritten.
    settle();
    for (size_t i = 0; i < unitShape.size(); ++i)
    {
        const float v = 2.0f * unitShape[i] - 1.0f;
        customTable[i] = std::isfinite (v) ? std::clamp (v, -1.0f, 1.0f) : 0.0f;
    }
}

void LfoOscillator::lockToHost (double positionBeats, double tempo) noexcept
{
    if (syncedRate <= 0.0f || tempo <= 0.0)
        return;
    settle();

    // At 120 BPM and 0.5 Hz a cycle lasts 4 beats, so position 5 gives 1.25 cycles and a phase of
    // a quarter turn.
    const double beatsPerCycle = std::max (tempo / 60.0 / (double) syncedRate, 0.000001);
    const double x = positionBeats / beatsPerCycle;
    float f = (float) (x - std::floor (x));
    if (f < 0.0f)
        f += 1.0f;
    // The cast to float can round a fraction just below 1 up to 1; this brings it back to 0.
    f -= std::floor (f);
    phase = juce::MathConstants<double>::twoPi * (double) f;
}

void LfoOscillator::drawRandomPair() noexcept
{
    randomPrevious = random.nextBipolar();
    randomNext = random.nextBipolar();
}

float LfoOscillator::processSample() noexcept
{
    advance();
    return getOutput();
}

void LfoOscillator::advanceBy (int32_t count) noexcept
{
    if (count <= 0)
        return;
    // The delay's samples come first; each leaves the output at 0.
    if (delayRemaining >= 1)
    {
        const int32_t waited = std::min (count, delayRemaining);
        delayRemaining -= waited;
        output = 0.0f;
        shapePending = false;
        count -= waited;
        if (count == 0)
            return;
    }

    refreshIncrement();
    constexpr double twoPi = juce::MathConstants<double>::twoPi;
    // The first lambda negates the end-of-cycle test of advance, so both ways of stepping agree on
    // where a cycle ends. completeCycle also draws a random value, so a wrap missed or counted
    // twice would shift the random sequence.
    phase = addPhaseSteps (phase, (double) increment, count, [] (double p) { return ! (p >= twoPi); },
                           [this] (double p) { return completeCycle (p); });
    leaveShapePending();
}

void LfoOscillator::evaluatePendingShape() const noexcept
{
    // Start phase and depth are copies taken at the step, so their setters need no settle; shape,
    // inversion and table are read live, so theirs do. Start phase 0.75 with the phase at half a
    // turn gives 1.25, which wraps to 0.25.
    const double fraction = (double) pendingStartPhase + phase / juce::MathConstants<double>::twoPi;
    float p = (float) (fraction - std::floor (fraction));
    if (p >= 1.0f)
        p = 0.0f;

    const auto in = makeLfoShapeInput (p, phase, randomPrevious, randomNext, customTable.data());
    const float v = evaluateLfoShape (shape, in);
    output = pendingDepth * (invert ? -v : v);
    shapePending = false;
}

double lfoDivisionBeats (int divisionIndex) noexcept
{
    return (divisionIndex >= 0 && divisionIndex < numSyncDivisions) ? syncDivisionBeats[(size_t) divisionIndex] : 1.0;
}

int lfoOffsetDivision (int syncNote, float modulatedNormalisedRate, float unmodulatedNormalisedRate) noexcept
{
    const float difference = std::clamp (modulatedNormalisedRate - unmodulatedNormalisedRate, -1.0f, 1.0f);
    // A difference of 0.25 gives 2.25, rounded to 2, so division 2 becomes 4.
    const int offset = roundHalfAway ((double) difference * 9.0);
    return std::clamp (syncNote + offset, 0, numSyncDivisions - 1);
}

float computeModulatedLfoRate (const LfoRateInputs& in) noexcept
{
    if (! in.synced)
        return 0.0f;

    if (in.syncNote == lfoSpecialDivision)
    {
        // Only the ratio of the two rates matters: 3 Hz against an unmodulated 2 Hz plays the
        // phrase 1.5 times as fast, within three octaves either way.
        const float ratio = std::clamp (in.modulatedRateHz / std::max (in.unmodulatedRateHz, 0.05f), 0.125f, 8.0f);
        return (float) (in.phraseRate * (double) ratio);
    }

    int index = lfoOffsetDivision (in.syncNote, in.modulatedNormalisedRate, in.unmodulatedNormalisedRate);

    const float amount = std::clamp (in.keyTrackAmount, 0.0f, 1.0f);
    // A clamp below one semitone switches tracking off.
    const bool tracking = amount > 0.0001f && in.keyTrackClamp >= 1.0f;
    const float limit = std::min (in.keyTrackClamp, 48.0f);
    const float distance = std::clamp ((float) (std::clamp (in.key, 0, 127) - std::clamp (in.centreKey, 0, 127)), -limit, limit);
    // Twelve semitones above the centre key double the rate at amount 1 and multiply it by about
    // 1.41 at amount 0.5.
    const double ratio = std::pow (2.0, (double) (amount * distance) / 12.0);

    const auto divisionRate = [&] (int i) { return in.tempo > 0.0 ? in.tempo / 60.0 / lfoDivisionBeats (i) : 1.0; };

    if (in.keyTrackMode == LfoKeyTrackMode::quantized)
    {
        if (tracking)
        {
            // A faster rate means fewer beats per cycle, hence the division: one beat at ratio 2
            // looks for the division nearest to 0.5 beats.
            const double target = lfoDivisionBeats (index) / std::max (ratio, 1.0 / 32.0);
            const double wanted = std::log (std::max (target, 0.0001));
            int best = 0;
            // Distances are taken between logarithms, so half and double the length count as
            // equally far. On a tie the lower index stays.
            double bestDistance = std::abs (std::log (lfoDivisionBeats (0)) - wanted);
            for (int i = 1; i < numSyncDivisions; ++i)
            {
                const double d = std::abs (std::log (lfoDivisionBeats (i)) - wanted);
                if (d < bestDistance)
                {
                    best = i;
                    bestDistance = d;
                }
            }
            index = best;
        }
        return (float) divisionRate (index);
    }

    return (float) (divisionRate (index) * (tracking ? std::clamp (ratio, 1.0 / 32.0, 32.0) : 1.0));
}

float LfoRateMemo::rateFor (const LfoRateInputs& in) noexcept
{
    const auto bits = [] (float v) { return tavo::engine::memo::bitsOf (v); };
    uint64_t phraseBits, tempoBits;
    std::memcpy (&phraseBits, &in.phraseRate, sizeof phraseBits);
    std::memcpy (&tempoBits, &in.tempo, sizeof tempoBits);
    // Has to hold every field that computeModulatedLfoRate reads, or a change in the one left out
    // would return the old rate. The two doubles take two words each.
    const std::array<uint32_t, 15> next {
        (uint32_t) in.synced, (uint32_t) in.syncNote, (uint32_t) in.centreKey, bits (in.keyTrackClamp),
        bits (in.keyTrackAmount), bits (in.modulatedNormalisedRate), bits (in.unmodulatedNormalisedRate),
        bits (in.modulatedRateHz), bits (in.unmodulatedRateHz), (uint32_t) phraseBits, (uint32_t) (phraseBits >> 32),
        (uint32_t) in.keyTrackMode, (uint32_t) in.key, (uint32_t) tempoBits, (uint32_t) (tempoBits >> 32),
    };
    if (known && tavo::engine::memo::sameBits (next, key))
        return rate;
    rate = computeModulatedLfoRate (in);
    key = next;
    known = true;
    return rate;
}

void LfoPhrase::set (float barsChoice, const std::array<float, numSteps>& stepChoices) noexcept
{
    // Written as a negation so that NaN takes this branch along with negative choices.
    if (! (barsChoice >= 0.0f))
        length = 4.0;
    else
    {
        const int c = (int) std::lround (std::min (barsChoice, 100.0f));
        length = c <= 0 ? 4.0 : c == 1 ? 8.0 : c == 2 ? 16.0 : c == 3 ? 32.0 : 64.0;
    }

    for (size_t k = 0; k < stepChoices.size(); ++k)
    {
        const float v = stepChoices[k];
        stepBeats[k] = (v < 0.0f || ! std::isfinite (v)) ? 4.0
                                                         : lfoDivisionBeats (std::min ((int) std::lround (v), 9));
    }
}

int LfoPhrase::stepAt (double positionBeats) const noexcept
{
    if (! std::isfinite (positionBeats))
        return 0;
    double r = std::fmod (positionBeats, length);
    // fmod keeps the sign of the position: beat -1 of a 16-beat phrase becomes 15.
    if (r < 0.0)
        r += length;
    // A tiny negative remainder plus length can round to length itself, which the clamp turns into
    // the last step.
    return std::clamp ((int) std::floor (r), 0, (int) length - 1);
}

double LfoPhrase::rateAt (int step, double tempo) const noexcept
{
    const double beats = stepBeats[(size_t) std::clamp (step, 0, numSteps - 1)];
    // The inner floor avoids a division by 0 for steps that set has not filled yet; the outer one
    // keeps the rate at 0.01 Hz when the tempo is 0.
    return std::max (tempo / 60.0 / std::max (beats, 0.0001), 0.01);
}
