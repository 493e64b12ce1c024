/*
 * Plays a drawn phrase as a modulation value, one render sample at a time. The settings live in
 * the modulator, while phase, anchor and smoother live in the state passed to each call. process
 * first looks for a reset, then takes one of two routes: following the host, it computes the phase
 * from the distance to the anchor and evaluates it; otherwise it evaluates the current phase and
 * then moves it by a step derived from the tempo. setParameters belongs before a block's samples,
 * as it also restarts the phrase on a transport start.
 */
#include "engine/modulation/MovementModulator.h"

#include "engine/modulation/PhaseSteps.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
int rounded (float v) noexcept { return std::isfinite (v) ? (int) std::lround (std::clamp (v, -1000.0f, 1000.0f)) : 0; }
} // namespace

void MovementModulator::prepare (double renderRate, MovementModulatorState& state) noexcept
{
    if (renderRate >= 1.0 && std::isfinite (renderRate))
        sampleRate = renderRate;
    smoothingCoeff = smoothingMs > 0.0f ? (float) std::exp (-1.0 / ((double) smoothingMs * 0.001 * sampleRate)) : 0.0f;
    state.resetDetectors.lastTransportPositionValid = false;
    // The cached step depends on the sample rate but is checked against the tempo alone, so a new
    // rate has to drop it here.
    phaseStepKnown = false;
}

void MovementModulator::setParameters (const MovementParameters& p, const TransportState& transport,
                                       MovementModulatorState& state) noexcept
{
    state.depth = std::isfinite (p.amount) ? std::clamp (p.amount, 0.0f, 1.0f) : 1.0f;
    state.polarity = rounded (p.polarity) != 0 ? MovementModulatorState::bipolar : MovementModulatorState::unipolar;
    state.playback = std::clamp (rounded (p.playback), 0, 2);
    resetSource = (MovementResetSource) std::clamp (rounded (p.resetSource), 0, 5);
    state.start = std::isfinite (p.start) ? std::clamp (p.start, 0.0f, 1.0f) : 0.0f;
    const int scale = rounded (p.rateScale);
    speed = scale <= 0 ? 0.5f : (scale == 1 ? 1.0f : 2.0f);
    state.invert = p.invert > 0.5f;
    smoothingMs = std::isfinite (p.smoothingMs) ? std::clamp (p.smoothingMs, 0.0f, 2000.0f) : 0.0f;
    const int b = rounded (p.bars);
    bars = b <= 0 ? 1 : b == 1 ? 2 : b == 2 ? 4 : b == 3 ? 8 : 16;
    state.interpolation = rounded (p.interpolation) != 0 ? MovementModulatorState::hardSteps : MovementModulatorState::glide;

    beatsPerBar = std::clamp (transport.beatsPerBar, 0.25, 32.0);
    phaseStepKnown = false;
    smoothingCoeff = (smoothingMs > 0.0f && sampleRate >= 1.0)
                         ? (float) std::exp (-1.0 / ((double) smoothingMs * 0.001 * sampleRate)) : 0.0f;

    // A phrase that neither plays nor has ended waits at its start, so a changed start moves it at
    // once. A playing one is not pulled back by the change.
    if (! state.running && ! state.ended)
        state.phase = state.start;

    // Comes after start and playback are stored, because restart reads them. Anchoring at the
    // block position lets the phrase begin at its start wherever the song does: when playback
    // starts at beat 8, position 8 is a distance of 0.
    if (resetSource == MovementResetSource::dawTransport && transport.transportStarted)
    {
        restart (state);
        state.anchorPosition = transport.positionValid ? transport.blockPosition : 0.0;
        state.anchorValid = true;
    }
}

void MovementModulator::restart (MovementModulatorState& state) noexcept
{
    resetMovementPlayback (state);
    // Goes with the tracked position that the reset clears, so the steps that follow are not
    // judged against the pace from before it.
    meanStep = 0.0;
}

namespace
{
// mappedValueAt's body, inline where the output is evaluated every sample.
forcedinline float mappedPhraseValue (const MovementModulatorState& state, double q, float& raw) noexcept
{
    constexpr int last = MovementModulatorState::shapeSize - 1;
    // Scales the phase to 0 to 1024: q = 0.25 lands on point 256, and x = 512.5 gives the midpoint
    // of points 512 and 513 when gliding, or point 512 with hard steps.
    const double x = (std::isfinite (q) ? std::clamp (q, 0.0, 1.0) : 0.0) * (double) last;
    const int i = std::clamp ((int) std::floor (x), 0, last);
    if (state.interpolation == MovementModulatorState::hardSteps || i == last)
        raw = state.shape[(size_t) i];
    else
        raw = state.shape[(size_t) i] + (state.shape[(size_t) i + 1] - state.shape[(size_t) i]) * (float) (x - (double) i);

    const float v = std::isfinite (raw) ? std::clamp (raw, 0.0f, 1.0f) : 0.0f;
    const bool bipolar = state.polarity == MovementModulatorState::bipolar;
    // For v = 0.75 this gives 0.75 unipolar and 0.5 bipolar, or 0.25 and -0.5 when inverted.
    const float u = bipolar ? (state.invert ? 1.0f - 2.0f * v : 2.0f * v - 1.0f) : (state.invert ? 1.0f - v : v);
    return state.depth * u;
}
} // namespace

float MovementModulator::mappedValueAt (const MovementModulatorState& state, double q, float& raw) noexcept
{
    return mappedPhraseValue (state, q, raw);
}

forcedinline float MovementModulator::evaluateOutputInPlace (MovementModulatorState& state, bool resetSmoothing) noexcept
{
    float m = 0.0f;
    float raw = 0.0f;
    // Only hold keeps the phrase's last point after the end; the other playbacks leave both values
    // at 0.
    if (state.ended)
    {
        if (state.playback == MovementModulatorState::hold)
            m = mappedPhraseValue (state, 1.0, raw);
    }
    else if (state.running)
        m = mappedPhraseValue (state, state.phase, raw);

    state.rawValue = raw;
    state.output = m;

    // An unprimed smoother or a requested reset takes the new value directly; filtering there
    // would glide in from a stale one.
    if (smoothingMs <= 0.0f || ! state.smootherPrimed || resetSmoothing)
    {
        state.smoothedOutput = m;
        state.smootherPrimed = true;
    }
    else
        state.smoothedOutput = smoothingCoeff * state.smoothedOutput + (1.0f - smoothingCoeff) * m;

    state.finalOutput = std::isfinite (state.smoothedOutput) ? state.smoothedOutput : 0.0f;
    return state.finalOutput;
}

float MovementModulator::evaluateOutput (MovementModulatorState& state, bool resetSmoothing) noexcept
{
    return evaluateOutputInPlace (state, resetSmoothing);
}

forcedinline void MovementModulator::advanceFreelyInPlace (const TransportState& transport, MovementModulatorState& state,
                                                          int32_t count) noexcept
{
    if (count <= 0 || ! (state.running && std::isfinite (transport.tempo) && transport.tempo > 0.0 && sampleRate >= 1.0))
        return;

    const double cycleBeats = beatsPerBar * (double) bars;
    uint64_t tempoBits;
    std::memcpy (&tempoBits, &transport.tempo, sizeof tempoBits);
    if (! phaseStepKnown || tempoBits != phaseStepTempoBits)
    {
        // Beats per sample, scaled by speed and divided by the phrase length in beats. At tempo
        // 120, 48000 Hz, speed 1 and one bar of 4 beats, that is 1/24000 beat or 1/96000 of the
        // phrase per sample, so it lasts two seconds.
        phaseStep = transport.tempo / (sampleRate * 60.0) * (double) speed / cycleBeats;
        phaseStepTempoBits = tempoBits;
        phaseStepKnown = true;
    }

    const double step = phaseStep;
    double phase = state.phase;
    if (state.playback == MovementModulatorState::loop)
    {
        // Inside [0, 1) the floor is +0 and taking it away, like the floor at 0, leaves the phase as it is.
        phase = addPhaseSteps (phase, step, count, [] (double p) { return p >= 0.0 && p < 1.0; },
                               [] (double p) { return std::max (p - std::floor (p), 0.0); });
    }
    else
    {
        // Once the phrase ends the playback stands.
        for (; count > 0; --count)
        {
            phase += step;
            if (phase >= 1.0)
            {
                phase = 1.0;
                state.running = false;
                state.ended = true;
                break;
            }
            phase = std::max (phase, 0.0);
        }
    }
    state.phase = phase;
}

void MovementModulator::advanceFreely (const TransportState& transport, MovementModulatorState& state, int32_t count) noexcept
{
    advanceFreelyInPlace (transport, state, count);
}

float MovementModulator::process (const TransportState& transport, int renderSample, const MovementSampleInputs& in,
                                  MovementModulatorState& state, bool outputRead) noexcept
{
    // Off the host's position and with no reset by level or note, this sample's levels and
    // position only become the memories the next one starts from: a sample that reads the output
    // leaves them as every sample would have, and until then the phrase just moves on.
    if (! outputRead && unreadSamplesOnlyAdvance (transport))
    {
        advanceUnread (transport, state);
        return state.finalOutput;
    }

    // The smoother carries its value from sample to sample, so with smoothing on it has to run
    // even when nobody reads the output.
    const bool evaluated = outputRead || smoothingMs > 0.0f;
    // An outside reset (state apply) forgets the tracked position; the mean step goes with it.
    if (! state.lastTransportPositionValid)
        meanStep = 0.0;

    const bool followed = transport.followingHost();

    // The gain of 8 puts the main threshold at a level of 0.0625, while the sidechain level is
    // compared with 0.5 as it comes. Both memories are updated whichever reset source is chosen,
    // so selecting one later does not fire on a level that was already high.
    const float mainTrigger = std::clamp (in.mainLevel * 8.0f, 0.0f, 1.0f);
    auto& detectors = state.resetDetectors;
    const bool mainFires = mainTrigger >= 0.5f && detectors.previousLevels[0] < 0.5f;
    detectors.previousLevels[0] = mainTrigger;
    const bool sidechainFires = in.sidechainLevel >= 0.5f && detectors.previousLevels[1] < 0.5f;
    detectors.previousLevels[1] = in.sidechainLevel;

    const double position = transport.positionAt (renderSample);

    bool barLine = false;
    if (followed && beatsPerBar > 0.0)
    {
        if (detectors.lastTransportPositionValid)
        {
            const double previousPosition = detectors.lastTransportPosition;
            barLine = std::floor (previousPosition / beatsPerBar) < std::floor (position / beatsPerBar)
                      || std::floor (previousPosition / beatsPerBar) > std::floor (position / beatsPerBar);
        }
        else
        {
            // With no earlier position to compare, a bar line counts if the sample lies within 1.5
            // samples after one. fmod keeps the sign, so position -1 in a bar of 4 first gives -1
            // and is moved to 3.
            double r = std::fmod (position, beatsPerBar);
            if (r < 0.0)
                r += beatsPerBar;
            barLine = r <= std::max (1.5 * transport.beatsPerSample, 0.00000001);
        }
    }
    // These memories are separate from the state's own tracked position, which a restart clears:
    // bar detection therefore carries on across restarts.
    detectors.lastTransportPositionValid = followed;
    detectors.lastTransportPosition = position;

    const auto resetWithAnchor = [&] (double anchor)
    {
        restart (state);
        state.anchorPosition = anchor;
        state.anchorValid = true;
    };

    switch (resetSource)
    {
        case MovementResetSource::bar:
            if (barLine)
                resetWithAnchor (position);
            break;
        case MovementResetSource::midiNote:
            if (in.noteOn)
                resetWithAnchor (0.0);
            break;
        case MovementResetSource::mainTrigger:
            if (mainFires)
                resetWithAnchor (0.0);
            break;
        case MovementResetSource::sidechainTrigger:
            if (sidechainFires)
                resetWithAnchor (0.0);
            break;
        case MovementResetSource::free:
        case MovementResetSource::dawTransport:
            break;
    }

    // The other reset sources play freely at the tempo even while the host runs, and do not read
    // the anchor.
    const bool hostMode = followed && std::isfinite (position)
                          && (resetSource == MovementResetSource::dawTransport || resetSource == MovementResetSource::bar);
    const double cycleBeats = beatsPerBar * (double) bars;

    if (hostMode)
    {
        if (! state.anchorValid)
        {
            state.anchorPosition = 0.0;
            state.anchorValid = true;
        }

        // A first tracked sample, a step backwards or one over 8 times the mean step is a jump:
        // with a mean of 0.0001 beats, anything above about 0.0008. Jumps stay out of the mean,
        // which otherwise takes 1% of each new step. The phase follows the position either way; a
        // jump only makes the output skip the smoothing.
        bool jump = ! state.lastTransportPositionValid;
        if (! jump)
        {
            const double step = position - state.lastTransportPosition;
            if (step < -0.0000000001 || (meanStep > 0.0 && step > 8.0 * meanStep + 0.0000000001))
                jump = true;
            else
                meanStep = meanStep > 0.0 ? 0.99 * meanStep + 0.01 * step : step;
        }
        state.lastTransportPosition = position;
        state.lastTransportPositionValid = true;

        if (state.running || state.ended)
        {
            // Computed afresh from the position, so rounding does not build up. With start 0.25,
            // anchor 8, position 9, speed 1 and a phrase of 4 beats, the target is 0.25 + 1/4 =
            // 0.5.
            const double target = (double) state.start + (position - state.anchorPosition) * (double) speed / cycleBeats;
            if (state.playback == MovementModulatorState::loop)
            {
                const double f = target - std::floor (target);
                state.phase = std::isfinite (f) ? f : 0.0;
            }
            else if (target >= 1.0)
            {
                state.phase = 1.0;
                state.ended = true;
                state.running = false;
            }
            else
            {
                // Also revives an ended phrase when the host moves back before its end; positions
                // ahead of the anchor stay at the start.
                state.phase = std::clamp (target, (double) state.start, 1.0);
                state.running = true;
                state.ended = false;
            }
        }
        return evaluated ? evaluateOutputInPlace (state, jump) : state.finalOutput;
    }

    // Evaluated before the advance, so the sample that resets the phrase plays the start phase
    // itself, not one step past it.
    const float out = evaluated ? evaluateOutputInPlace (state, false) : state.finalOutput;
    advanceFreelyInPlace (transport, state, 1);
    return out;
}
