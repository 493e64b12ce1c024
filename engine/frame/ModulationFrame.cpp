#include "engine/frame/ModulationFrame.h"

#include "engine/dynamics/TargetBandGeometry.h"
#include "engine/filters/MemoKeys.h"
#include "engine/frame/ValueGuards.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

// In BaseControl order: morph, morphY, morphZ, cutoff, resonance, track, transform, drive,
// postDriveDb, clipDriveDb, mix, outputTrim, character.
const std::array<int, numBaseControls> baseControlSlots {
    ModulationSlot::morphX, ModulationSlot::morphY, ModulationSlot::morphZ, ModulationSlot::cutoff,
    ModulationSlot::resonance, ModulationSlot::track, ModulationSlot::transform, ModulationSlot::drive,
    ModulationSlot::postDriveDb, ModulationSlot::clipDriveDb, ModulationSlot::mix, ModulationSlot::outputTrim,
    ModulationSlot::character,
};

namespace
{
using tavo::engine::clamp01;

// The controls whose destination hands back the final value itself (they span 0..1), in
// BaseControl order; the others go back through their parameter's range.
constexpr std::array<bool, numBaseControls> handsBackNormalised {
    true, true, true, false, false, true, true, false, false, false, false, false, true,
};

// Scene control order against BaseControl.
constexpr std::array<BaseControl, numSceneControls> sceneControls {
    BaseControl::morph, BaseControl::morphY, BaseControl::morphZ, BaseControl::cutoff, BaseControl::resonance,
    BaseControl::drive, BaseControl::mix, BaseControl::track, BaseControl::transform, BaseControl::character,
};

// Whether two sets of controls differ in any bit (a NaN repeated bit for bit does not differ).
bool controlsDifferInBits (const BaseValues& a, const BaseValues& b) noexcept
{
#if defined (__SSE2__)
    static_assert (numBaseControls == 13);
    const auto* x = a.values.data();
    const auto* y = b.values.data();
    const auto load = [] (const float* f) noexcept { return _mm_loadu_si128 (reinterpret_cast<const __m128i*> (f)); };
    const __m128i d = _mm_or_si128 (_mm_or_si128 (_mm_xor_si128 (load (x), load (y)), _mm_xor_si128 (load (x + 4), load (y + 4))),
                                    _mm_xor_si128 (load (x + 8), load (y + 8)));
    return _mm_movemask_epi8 (_mm_cmpeq_epi32 (d, _mm_setzero_si128())) != 0xffff
           || tavo::engine::memo::bitsOf (x[12]) != tavo::engine::memo::bitsOf (y[12]);
#else
    uint32_t bits = 0;
    for (size_t c = 0; c < (size_t) numBaseControls; ++c)
        bits |= tavo::engine::memo::bitsOf (a.values[c]) ^ tavo::engine::memo::bitsOf (b.values[c]);
    return bits != 0;
#endif
}

constexpr int lfoFirstWatchSignal = 11;   // the triggers' watch signals of LFO 1 to 3
constexpr int firstMidiWatchSignal = 30, lastMidiWatchSignal = 36;

std::atomic<bool> lfoSettingMemosAllowed { true }, standingTriggerSkipAllowed { true };

// The memo key of a final value: its bits with bit 32 set, so no value's key is 0.
uint64_t settingKey (float finalValue) noexcept
{
    return (uint64_t { 1 } << 32) | tavo::engine::memo::bitsOf (finalValue);
}
} // namespace

void allowLfoSettingMemosForTesting (bool allowed) noexcept
{
    lfoSettingMemosAllowed.store (allowed, std::memory_order_relaxed);
}

void allowStandingTriggerSkipForTesting (bool allowed) noexcept
{
    standingTriggerSkipAllowed.store (allowed, std::memory_order_relaxed);
}

void ModulationFrame::reinitialise (double renderRate, MovementModulatorState* movementToPlay) noexcept
{
    takeDeferredCycleAndMovementSteps();
    rate = renderRate;
    lfoSettingMemosOn = lfoSettingMemosAllowed.load (std::memory_order_relaxed);
    standingSkipOn = standingTriggerSkipAllowed.load (std::memory_order_relaxed);
    for (auto& l : lfos)
        l.prepare (renderRate);
    lfoDeferredSteps.fill (0);
    lfoRestartEvents.reset();

    if (movementToPlay != nullptr)
        movementState = movementToPlay;
    if (movementState != nullptr)
    {
        movement.prepare (renderRate, *movementState);
        if (! movementPrepared)
        {
            movementState->anchorPosition = 0.0;
            movementState->anchorValid = true;
            resetMovementPlayback (*movementState);
            movementPrepared = true;
        }
    }

    for (auto& e : envelopes)
        e.prepare (renderRate);
    resetEnvelopesAndTriggers();

    stepSequencer.prepare (renderRate);
    automationLane.prepare (renderRate);
    scenes.prepare (renderRate);

    matrix.resetForNewRate (renderRate, published);
    std::bitset<numModulationSlots> perSampleBases;
    for (const int slot : baseControlSlots)
        perSampleBases.set ((size_t) slot);
    matrix.setPerSampleBaseSlots (perSampleBases);
    previousFinalCutoffResonance = {};
}

void ModulationFrame::resetEnvelopesAndTriggers() noexcept
{
    for (auto& e : envelopes)
        e.reset();
    for (auto& g : envelopeGates)
        g.reset();
    envelopeTrigger.reset();
    follower.reset();
    for (auto& t : triggers)
        t.reset();
    triggerOutputs.fill (0.0f);
    largestTriggerOutput = 0.0f;
    triggerConditionBefore = false;
}

void ModulationFrame::restartForTransport() noexcept
{
    for (auto& l : lfos)
        l.restartWithCurrentDelay();
    resetEnvelopesAndTriggers();
    scenes.restartSmoothing();
    matrix.resetForTransportStart (published);
}

void ModulationFrame::beginBlock (const ModulationBlockInputs& in) noexcept
{
    factor = std::max (in.oversamplingFactor, 1);
    midi = in.midi;
    // Without host-rate MIDI signals, or with signals that hold one value all block, every sample
    // reads the held values.
    midiHeld = midi.count < 1 || midi.steady;
    heldMidi = midi.at (0, factor);
    midiHostSample = -1;
    if (in.movement != nullptr)
        movementState = in.movement;

    takeDeferredLfoSteps();
    takeDeferredCycleAndMovementSteps();
    catchUpTriggerTwins();
    transport.beginBlock (in.position, rate);
    if (transport.transportStarted)
        restartForTransport();

    parameters.fetch (*in.cache, *in.tables);
    const auto& p = parameters;

    for (size_t m = 0; m < macros.size(); ++m)
        macros[m] = clamp01 (p.macros[m].scaled());

    // LFOs.
    anySpecial = anySynced = false;
    for (size_t k = 0; k < (size_t) numLfos; ++k)
    {
        auto& l = lfos[k];
        const auto& lp = p.lfos[k];
        if (in.customLfoShape != nullptr)
            l.setCustomShape (*in.customLfoShape);
        l.setShape (lp.shape);
        l.setInvert (lp.invert);
        l.setSynced (lp.synced);
        lfoRestartModes[k] = LfoRestartEvents::modeOf (lp.delayTriggerMode);
        lfoClockLength[k] = clockLengthInBeats (lp.delayTriggerSync, transport.beatsPerBar);
        anySpecial = anySpecial || (lp.synced && lp.syncNote == lfoSpecialDivision);
        anySynced = anySynced || lp.synced;
    }
    lfoRestartEvents.setSettings (p.triggerThreshold, p.triggerHysteresis);
    phrase.set (p.syncSpecialBars, p.syncSpecialSteps);
    phraseStep = transport.positionValid ? phrase.stepAt (transport.blockPosition) : 0;
    phraseRate = phrase.rateAt (phraseStep, transport.tempo);

    // Envelopes, their triggers and the follower.
    const auto detector = ThresholdDetectorSettings::from (p.triggerThreshold, p.triggerHysteresis, p.triggerHoldMs,
                                                           p.triggerRetrigger, rate);
    envelopeTrigger.setSettings (p.envelopeTriggerSource, detector);
    for (size_t e = 0; e < (size_t) numEnvelopes; ++e)
    {
        envelopeGates[e].setSettings (p.envelopes[e].triggerMode, detector);
        envelopeClockLength[e] = clockLengthInBeats (p.envelopes[e].triggerSync, transport.beatsPerBar);
    }
    follower.setSettings (p.followerAttackMs, p.followerReleaseMs, p.followerSensitivity, rate);
    envelopeGatesAllGlobal = true;
    for (const auto& g : envelopeGates)
        envelopeGatesAllGlobal = envelopeGatesAllGlobal && g.getMode() == EnvelopeTriggerMode::global;

    watchingMidi = false;
    numWatchedSignals = 0;
    for (size_t t = 0; t < triggers.size(); ++t)
    {
        triggers[t].setParameters (p.triggers[t], rate);
        const int watched = triggers[t].watchedSignal();
        watchingMidi = watchingMidi || (watched >= firstMidiWatchSignal && watched <= lastMidiWatchSignal);
        int n = 0;
        while (n < numWatchedSignals && watchedSignals[(size_t) n] != watched)
            ++n;
        if (n == numWatchedSignals)
            watchedSignals[(size_t) numWatchedSignals++] = watched;
        watchedSignalOfTrigger[t] = n;
    }
    numDistinctTriggers = 0;
    for (size_t t = 0; t < triggers.size(); ++t)
    {
        int twin = 0;
        while (twin < numDistinctTriggers && ! triggers[t].matches (triggers[(size_t) distinctTriggers[(size_t) twin]]))
            ++twin;
        if (twin == numDistinctTriggers)
            distinctTriggers[(size_t) numDistinctTriggers++] = (int) t;
        triggerTwinOf[t] = distinctTriggers[(size_t) twin];
        triggerOutputs[t] = triggers[t].getOutput();
    }
    int member = 0;
    for (int d = 0; d < numDistinctTriggers; ++d)
    {
        twinSetStart[(size_t) d] = member;
        for (size_t t = 0; t < triggers.size(); ++t)
            if (triggerTwinOf[t] == distinctTriggers[(size_t) d])
                twinSetMembers[(size_t) member++] = (int) t;
    }
    twinSetStart[(size_t) numDistinctTriggers] = member;

    stepSequencer.setParameters (p.stepSequencer);
    automationLane.setParameters (p.automation);
    if (movementState != nullptr)
        movement.setParameters (p.movement, transport, *movementState);

    scenes.setParameters (p.scenes);
    latches.setParameters (p.latches);

    // Routes, then every slot's block value.
    matrix.refresh (*in.tables);
    matrix.beginBlock();
    destinations.beginBlock (*in.cache, matrix.targetedSlots());

    numTargetedControls = 0;
    for (int c = 0; c < numBaseControls; ++c)
        if (destinations.isTargeted (baseControlSlots[(size_t) c]))
            targetedControls[(size_t) numTargetedControls++] = c;

    for (size_t k = 0; k < (size_t) numLfos; ++k)
        lfoBlockDelay[k] = LfoOscillator::delaySamplesFor (destinations.plainValue (ModulationSlot::lfoDelay + (int) k), rate);

    lastSample = in.numSamples - 1;
    for (size_t k = 0; k < (size_t) numLfos; ++k)
    {
        bool watched = false;
        for (int n = 0; n < numWatchedSignals; ++n)
            watched = watched || watchedSignals[(size_t) n] == lfoFirstWatchSignal + (int) k;
        lfoReadEachSample[k] = in.numSamples < 0 || watched || matrix.readsSource (ModulationSource::lfo1 + (int) k);
    }
    movementReadEachSample = in.numSamples < 0 || matrix.readsSource (ModulationSource::movement);
    movementOnlyAdvances = movementState != nullptr && ! movementReadEachSample && movement.unreadSamplesOnlyAdvance (transport);
    stepReadEachSample = in.numSamples < 0 || matrix.readsSource (ModulationSource::stepSequencer);
    laneReadEachSample = in.numSamples < 0 || matrix.readsSource (ModulationSource::automation);
    stepCycleOnly = ! stepReadEachSample && ! stepSequencer.isSmoothed();
    laneCycleOnly = ! laneReadEachSample && ! automationLane.isSmoothed();
    sourcesReadEachSample = in.numSamples < 0;
    for (int source = ModulationSource::none + 1; source < ModulationSource::count; ++source)
        if (source < ModulationSource::timePitchFirst || source > ModulationSource::timePitchLast)
            sourcesReadEachSample = sourcesReadEachSample || matrix.readsSource (source);
    const auto readsAnyOf = [this, &in] (int first, int last)
    {
        bool reads = in.numSamples < 0;
        for (int source = first; source <= last; ++source)
            reads = reads || matrix.readsSource (source);
        return reads;
    };
    envelopeSourcesRead = readsAnyOf (ModulationSource::env1, ModulationSource::env3);
    tapSourcesRead = readsAnyOf (ModulationSource::cutoffPre, ModulationSource::resonancePost);
    midiSourcesRead = readsAnyOf (ModulationSource::midiGate, ModulationSource::midiSustain);
    triggerSourcesRead = readsAnyOf (ModulationSource::trigger1, ModulationSource::trigger1 + numTriggers - 1);

    // The MIDI values of a sample are read by a route on a MIDI source, a trigger watching them, a synced
    // LFO following the MIDI key, the envelope trigger, an envelope or LFO gated or restarted by
    // MIDI and the movement reset by notes. Without any of them they are read on the block's last
    // sample only, for the snapshot and the restarts' MIDI memory.
    midiReadEachSample = midiSourcesRead || watchingMidi || (anySynced && ! p.lfoManualKeySource)
                         || envelopeTrigger.readsMidi()
                         || (movementState != nullptr && movement.getResetSource() == MovementResetSource::midiNote);
    for (const auto& g : envelopeGates)
        midiReadEachSample = midiReadEachSample || g.getMode() == EnvelopeTriggerMode::midi;
    for (const auto mode : lfoRestartModes)
        midiReadEachSample = midiReadEachSample || mode == EnvelopeTriggerMode::midi;

    anyEnvelopeTimesRouted = false;
    for (size_t e = 0; e < (size_t) numEnvelopes; ++e)
    {
        const int s = ModulationSlot::envelopeFirst + 4 * (int) e;
        envelopes[e].setTimes ({ destinations.plainValue (s), destinations.plainValue (s + 1), destinations.plainValue (s + 2),
                                 destinations.plainValue (s + 3) });
        envelopeTimesRouted[e] = destinations.isTargeted (s) || destinations.isTargeted (s + 1) || destinations.isTargeted (s + 2)
                                 || destinations.isTargeted (s + 3);
        anyEnvelopeTimesRouted = anyEnvelopeTimesRouted || envelopeTimesRouted[e];
    }

    // An LFO whose depth, rate, start and delay no route moves takes them once, on the block's
    // first sample: they hold for the block, and a setter repeated with the same value changes nothing.
    for (size_t k = 0; k < (size_t) numLfos; ++k)
    {
        const int n = (int) k;
        lfoDepthRouted[k] = destinations.isTargeted (ModulationSlot::lfoDepth + n);
        lfoRateRouted[k] = destinations.isTargeted (ModulationSlot::lfoRate + n);
        lfoStartRouted[k] = destinations.isTargeted (ModulationSlot::lfoStart + n);
        lfoDelayRouted[k] = destinations.isTargeted (ModulationSlot::lfoDelay + n);
        lfoSettingsEachSample[k] = lfoDepthRouted[k] || lfoRateRouted[k] || lfoStartRouted[k] || lfoDelayRouted[k];
        const auto& lp = p.lfos[k];
        lfoMayLock[k] = lp.synced && lp.syncNote != lfoSpecialDivision && transport.followingHost() && transport.tempo > 0.0;
        lfoStepsDeferred[k] = ! lfoReadEachSample[k] && ! lfoSettingsEachSample[k] && ! lfoMayLock[k] && ! lp.synced;
        lfoSyncedRateStands[k] = lfoSettingMemosOn && lp.synced && ! anySpecial && (p.lfoManualKeySource || midiHeld)
                                 && ! destinations.isTargeted (ModulationSlot::lfoRate + n);
        syncedRateSeen[k].known = false;
    }
    lfoSettingsPending = true;
    numSyncedToTake = 0;
    for (size_t k = 0; k < (size_t) numLfos; ++k)
        if (p.lfos[k].synced)
            syncedToTake[(size_t) numSyncedToTake++] = (int) k;
    syncedRatesPending = numSyncedToTake > 0;
    lfosOnlyCount = true;
    numLfosRouted = 0;
    lfoRestartsEachSample = ! lfoSettingMemosOn;
    anyLfoMayLock = false;
    for (size_t k = 0; k < (size_t) numLfos; ++k)
    {
        lfosOnlyCount = lfosOnlyCount && lfoStepsDeferred[k] && lfoRestartModes[k] != EnvelopeTriggerMode::clockSync;
        if (lfoSettingsEachSample[k])
            lfosRouted[(size_t) numLfosRouted++] = (int) k;
        lfoRestartsEachSample = lfoRestartsEachSample || lfoRestartModes[k] == EnvelopeTriggerMode::clockSync;
        anyLfoMayLock = anyLfoMayLock || lfoMayLock[k];
    }

    // Watch signals that hold while the bases stand: the controls (cutoff, resonance and morph
    // through their finals, so only while no route moves them), the macros, the morph timing and
    // the time/pitch entries.
    watchedStandWithBases = true;
    std::array<bool, numTriggers> signalStands {};
    numMovingSignals = 0;
    movingSignalsOneValue = true;
    for (int n = 0; n < numWatchedSignals; ++n)
    {
        const int signal = watchedSignals[(size_t) n];
        bool stands = signal >= 37 || (signal >= 2 && signal <= 3) || (signal >= 7 && signal <= 10);
        if (signal == 0 || signal == 1 || (signal >= 4 && signal <= 6))
        {
            constexpr std::array<int, 7> finalsRead { ModulationSlot::cutoff, ModulationSlot::resonance, -1, -1,
                                                      ModulationSlot::morphX, ModulationSlot::morphY, ModulationSlot::morphZ };
            stands = ! destinations.isTargeted (finalsRead[(size_t) signal]);
        }
        watchedStandWithBases = watchedStandWithBases && stands;
        signalStands[(size_t) n] = stands;
        if (! stands)
            movingSignals[(size_t) numMovingSignals++] = n;
        float unused;
        movingSignalsOneValue = movingSignalsOneValue && (stands || oneValueWatched (signal, 0.0f, 0.0f, 0.0f, {}, unused));
    }
    numMovingSets = numStandingSets = 0;
    for (int d = 0; d < numDistinctTriggers; ++d)
    {
        setStands[(size_t) d] = signalStands[(size_t) watchedSignalOfTrigger[(size_t) distinctTriggers[(size_t) d]]];
        if (setStands[(size_t) d])
            standingSets[(size_t) numStandingSets++] = d;
        else
            movingSets[(size_t) numMovingSets++] = d;
    }
    standingSkipUsable = standingSkipOn && movingSignalsOneValue;   // with the skip off for tests, never known
    standingState = StandingSets::unknown;
    triggersRepeated = basesStoodBefore = false;

    // A quiet block: once the samples before it left the rest settled, a sample runs only the
    // sources that keep state (see process). No route or processor reads a source before the last
    // sample, no route, scene or latch moves a control, and the triggers watch values that stand
    // with the bases.
    quietBlock = lastSample >= 0 && ! sourcesReadEachSample && ! scenes.isEnabled() && ! latches.latchesAny()
                 && numTargetedControls == 0 && matrix.activeRouteCount() == 0 && watchedStandWithBases;
    quietSettled = false;

    offsetSums.fill (0.0f);
    offsetsZero = false;   // the block's finals start as its bases: the first sample takes them
    basesFormed = false;
    watchInputs = {};
}

forcedinline ModulationFrame::SequencedValues ModulationFrame::stepSequencesAndMovement (int i, bool last, float mainLevel,
                                                                                    float sidechainLevel, bool noteOn) noexcept
{
    if (last)
        takeDeferredCycleAndMovementSteps();
    SequencedValues v;
    if (stepCycleOnly && ! last)
        v.step = stepSequencer.getOutput();
    else
        v.step = stepSequencer.process (transport, i, stepReadEachSample || last);
    if (laneCycleOnly && ! last)
        v.lane = automationLane.getOutput();
    else
        v.lane = automationLane.process (transport, i, laneReadEachSample || last);
    deferredCycleSteps += (stepCycleOnly || laneCycleOnly) && ! last ? 1 : 0;
    if (movementState != nullptr)
    {
        if (movementOnlyAdvances && ! last)
        {
            ++deferredMovementSteps;
            v.movement = movementState->finalOutput;
        }
        else
            v.movement = movement.process (transport, i, { mainLevel, sidechainLevel, noteOn }, *movementState,
                                           movementReadEachSample || last);
    }
    return v;
}

forcedinline void ModulationFrame::stepLfosOfSample (int i, const TriggerEventInputs& events) noexcept
{
    // The LFOs step last: the routes of the next sample see these outputs. When each only counts
    // its steps, none restarts on the clock and their settings are taken, a sample that leaves the
    // restart events as they are only counts.
    if (lfosOnlyCount && ! lfoSettingsPending && lfoRestartEvents.staysAsItIs (events, envelopeTrigger))
        for (auto& steps : lfoDeferredSteps)
            ++steps;
    else
        stepLfos (i, events);
}

forcedinline ModulationFrame::HeardSample ModulationFrame::hear (int i, const ModulationSampleInputs& in) noexcept
{
    HeardSample h;
    h.midi = heldMidi;
    if (! midiHeld && (midiReadEachSample || i == lastSample))
    {
        // The render samples of one host sample read the same values; only the first of them
        // carries its note-on.
        const int hostSample = i / factor;
        if (hostSample != midiHostSample)
        {
            midiOfHostSample = midi.at (hostSample * factor, factor);
            midiHostSample = hostSample;
        }
        h.midi = midiOfHostSample;
        h.midi.noteOn = h.midi.noteOn && i == hostSample * factor;
    }
    h.mainLevel = (std::abs (in.inputLeft) + std::abs (in.inputRight)) * 0.5f;
    h.sidechainLevel = in.level >= 0.0f ? clamp01 (in.level) : 0.0f;
    follower.process (h.mainLevel);
    h.follower = in.follower >= 0.0f ? clamp01 (in.follower) : (parameters.sidechainSourceChosen ? 0.0f : follower.value());

    const bool someTriggerAbove = largestTriggerOutput > 0.5f;
    auto& events = h.events;
    events.mainLevel = h.mainLevel;
    events.sidechainLevel = h.sidechainLevel;
    events.noteOn = h.midi.noteOn;
    events.midiGate = h.midi.gate;
    events.someTriggerAbove = someTriggerAbove;
    events.someTriggerTurnedOn = someTriggerAbove && ! triggerConditionBefore;
    triggerConditionBefore = someTriggerAbove;
    return h;
}

forcedinline void ModulationFrame::stepEnvelopesAndTriggers (int i, TriggerEventInputs& events) noexcept
{
    envelopeTrigger.process (events);
    anyEnvelopeStart = false;
    // Gates that follow the global trigger while it neither fires nor holds, with their memories
    // clear and their envelopes idle, start, release and move nothing.
    const bool envelopesStayAtRest = envelopeGatesAllGlobal && envelopesAtRest && ! envelopeTrigger.fired()
                                     && ! envelopeTrigger.isHeld();
    for (size_t e = 0; e < (envelopesStayAtRest ? 0 : (size_t) numEnvelopes); ++e)
    {
        // Only the clock mode reads the clock event.
        events.clockEvent = envelopeGates[e].getMode() == EnvelopeTriggerMode::clockSync
                            && clockEventAt (transport, i, envelopeClockLength[e]);
        const auto d = envelopeGates[e].process (events, envelopeTrigger);
        if (d.start)
            envelopes[e].start();
        if (d.release)
            envelopes[e].releaseGate();
        anyEnvelopeStart = anyEnvelopeStart || d.startFlag;
        envelopes[e].process();
    }
    if (! envelopesStayAtRest)
    {
        envelopesAtRest = true;
        for (size_t e = 0; e < (size_t) numEnvelopes; ++e)
            envelopesAtRest = envelopesAtRest && envelopeGates[e].isClear()
                              && envelopes[e].getStage() == EnvelopeGenerator::idle;
    }
    events.clockEvent = false;
}

forcedinline void ModulationFrame::stepQuietSample (int i, const HeardSample& h) noexcept
{
    if (stepCycleOnly && laneCycleOnly && movementOnlyAdvances && lfosOnlyCount)
    {
        // Unread and unsmoothed sequencer and lane, an unread movement and LFOs that only count:
        // what stepSequencesAndMovement and stepLfosOfSample do then, without their checks. Each
        // counts a step, the LFOs while the restart events stay as they are (a quiet sample
        // finds their settings taken).
        ++deferredCycleSteps;
        ++deferredMovementSteps;
        sources[ModulationSource::sidechainFollower] = h.follower;
        sources[ModulationSource::midiKey] = h.midi.key;
        for (size_t k = 0; k < macros.size(); ++k)
            sources[(size_t) ModulationSource::macro1 + k] = macros[k];
        if (lfoRestartEvents.staysAsItIs (h.events, envelopeTrigger))
            for (auto& steps : lfoDeferredSteps)
                ++steps;
        else
            stepLfos (i, h.events);
        return;
    }
    stepSequencesAndMovement (i, false, h.mainLevel, h.sidechainLevel, h.midi.noteOn);
    sources[ModulationSource::sidechainFollower] = h.follower;
    sources[ModulationSource::midiKey] = h.midi.key;
    for (size_t k = 0; k < macros.size(); ++k)
        sources[(size_t) ModulationSource::macro1 + k] = macros[k];
    stepLfosOfSample (i, h.events);
}

int ModulationFrame::processQuietRun (int first, int n, const BaseValues& glided, const ModulationSampleInputs* in,
                                      float* followerValues) noexcept
{
    // Nothing a quiet sample does changes what lets it be quiet: when the run's first sample
    // qualifies, so does every one up to the block's last, which never is.
    const int count = std::min (n, lastSample - first);
    if (count <= 0 || ! quietSettled || ! matrix.restsIdle() || controlsDifferInBits (glided, unmodulated))
        return 0;

    if (! (stepCycleOnly && laneCycleOnly && movementOnlyAdvances && lfosOnlyCount))
    {
        for (int k = 0; k < count; ++k)
        {
            const int i = first + k;
            auto h = hear (i, in[k]);
            stepEnvelopesAndTriggers (i, h.events);
            stepQuietSample (i, h);
            followerValues[k] = h.follower;
        }
        return count;
    }

    // Samples that only count (see stepQuietSample): the sequencers' and the movement's counts
    // take the run at once, and the LFOs' wait in one count while the restart events stay as they
    // are. No LFO is synced then, so none reads the source entries; they are written as the last
    // sample leaves them, and before any LFO step.
    deferredCycleSteps += count;
    deferredMovementSteps += count;
    int32_t lfoSteps = 0;
    const auto writeSources = [this] (float followerValue, float key) noexcept
    {
        sources[ModulationSource::sidechainFollower] = followerValue;
        sources[ModulationSource::midiKey] = key;
        for (size_t k = 0; k < macros.size(); ++k)
            sources[(size_t) ModulationSource::macro1 + k] = macros[k];
    };
    float lastFollower = 0.0f, lastKey = 0.0f;
    for (int k = 0; k < count; ++k)
    {
        const int i = first + k;
        auto h = hear (i, in[k]);
        stepEnvelopesAndTriggers (i, h.events);
        followerValues[k] = lastFollower = h.follower;
        lastKey = h.midi.key;
        if (lfoRestartEvents.staysAsItIs (h.events, envelopeTrigger))
        {
            ++lfoSteps;
            continue;
        }
        for (auto& steps : lfoDeferredSteps)
            steps += lfoSteps;
        lfoSteps = 0;
        writeSources (h.follower, h.midi.key);
        stepLfos (i, h.events);
    }
    for (auto& steps : lfoDeferredSteps)
        steps += lfoSteps;
    writeSources (lastFollower, lastKey);
    return count;
}

const BaseValues& ModulationFrame::process (int i, const BaseValues& glided, const ModulationSampleInputs& in) noexcept
{
    //==============================================================================
    // Host-rate inputs of the sample, then the event sources.
    auto h = hear (i, in);
    stepEnvelopesAndTriggers (i, h.events);
    const MidiRenderValues& m = h.midi;
    const float mainLevel = h.mainLevel, sidechainLevel = h.sidechainLevel, followerValue = h.follower;
    const TriggerEventInputs& events = h.events;

    // A quiet sample: what follows would find the controls repeating and the triggers, the idle
    // matrix and the offsets settled, so it only moves the sequencers and the movement on, hands
    // the low-end key its follower value and moves the LFOs on.
    if (quietSettled && i != lastSample && matrix.restsIdle()
        && ! controlsDifferInBits (glided, unmodulated))
    {
        stepQuietSample (i, h);
        return controls;
    }

    const bool last = i == lastSample;
    const auto sequenced = stepSequencesAndMovement (i, last, mainLevel, sidechainLevel, m.noteOn);

    //==============================================================================
    // Latches and scenes turn the glided values into the controls' base values. Each slot's plain
    // value holds the previous sample's control bit for bit: controls that all repeat leave every
    // base standing.
    const bool firstOfBlock = ! basesFormed;
    uint32_t controlsDiffer = firstOfBlock ? 1u : 0u;
    // Without scenes and with no latch on, both pass the values on untouched.
    if (scenes.isEnabled() || latches.latchesAny())
    {
        controls = glided;
        SceneControlValues sceneValues;
        for (size_t c = 0; c < (size_t) numSceneControls; ++c)
            sceneValues[c] = glided[sceneControls[c]];
        latches.process (sceneValues, anyEnvelopeStart);
        scenes.process (sceneValues);
        for (size_t c = 0; c < (size_t) numSceneControls; ++c)
            controls.values[(size_t) sceneControls[c]] = sceneValues[c];
        controlsDiffer |= controlsDifferInBits (controls, unmodulated) ? 1u : 0u;
    }
    else
    {
        // The controls no route moves hold the previous sample's values (unmodulated), and the
        // ones a route moves are written again below: repeated values need no copy.
        controlsDiffer |= controlsDifferInBits (glided, unmodulated) ? 1u : 0u;
        if (controlsDiffer != 0)
            controls = glided;
    }

    bool basesStand = true;
    if (controlsDiffer != 0)
    {
        for (size_t c = 0; c < (size_t) numBaseControls; ++c)
        {
            const bool moved = destinations.setSamplePlain (baseControlSlots[c], controls.values[c]);
            basesStand = basesStand && ! moved;
        }
        unmodulated = controls;
    }
    basesFormed = true;

    // The matrix triggers watch this sample's values before the routes run. When they all watch
    // values that only a moving base changes, the previous sample found them repeating and settled,
    // and no base moved in that sample (the finals read here come from it) or in this one, they
    // repeat again.
    // With the bases held the triggers on standing signals may be left out (see runMovingTriggers).
    const bool basesHeld = basesStand && basesStoodBefore;
    if (! (watchedStandWithBases && triggersRepeated && basesHeld))
    {
        if (basesHeld && standingState != StandingSets::unknown)
        {
            if (standingState == StandingSets::pending)
                noteStandingSets();
            runMovingTriggers (mainLevel, followerValue, sidechainLevel, m);
        }
        else
            runMatrixTriggers (in, mainLevel, followerValue, sidechainLevel, m, in.inputLeft, in.inputRight);
    }
    // The block's first sample counts as moved: its slots were formed afresh from the block's values.
    basesStoodBefore = basesStand && ! firstOfBlock;

    //==============================================================================
    // Sources, then the matrix.
    if (i == lastSample)
        takeDeferredLfoSteps();
    const bool sourcesFormed = sourcesReadEachSample || i == lastSample;
    if (sourcesFormed)
    {
        // The entries that move, written in place: "None" and the time/pitch entries hold 0 from
        // the start and nothing writes them, and the matrix sets the buses and processors before
        // anything reads them. An LFO no route reads gives 0 until the block's last sample; a
        // group of entries no route or processor reads is left as it stands until then, as the
        // routes are listed once per block.
        namespace S = ModulationSource;
        const bool all = i == lastSample;
        for (size_t k = 0; k < 3; ++k)
            sources[S::lfo1 + k] = lfoReadEachSample[k] || all ? lfos[k].getOutput() : 0.0f;
        if (all || envelopeSourcesRead)
            for (size_t k = 0; k < 3; ++k)
                sources[S::env1 + k] = envelopes[k].getLevel();
        sources[S::sidechainFollower] = followerValue;
        for (size_t k = 0; k < macros.size(); ++k)
            sources[S::macro1 + k] = macros[k];
        if (all || tapSourcesRead)
        {
            sources[S::cutoffPre] = modulationTap (destinations.baseValue (ModulationSlot::cutoff));
            sources[S::cutoffPost] = modulationTap (previousFinalCutoffResonance[0]);
            sources[S::resonancePre] = modulationTap (destinations.baseValue (ModulationSlot::resonance));
            sources[S::resonancePost] = modulationTap (previousFinalCutoffResonance[1]);
        }
        sources[S::midiKey] = m.key;
        if (all || midiSourcesRead)
        {
            sources[S::midiGate] = m.gate;
            sources[S::midiVelocity] = m.velocity;
            sources[S::midiPitchBend] = m.pitchBend;
            sources[S::midiModWheel] = m.modWheel;
            sources[S::midiAftertouch] = m.aftertouch;
            sources[S::midiSustain] = m.sustain;
        }
        if (all || triggerSourcesRead)
            for (size_t t = 0; t < triggerOutputs.size(); ++t)
                sources[S::trigger1 + t] = triggerOutputs[t];
        sources[S::stepSequencer] = sequenced.step;
        sources[S::automation] = sequenced.lane;
        sources[S::movement] = sequenced.movement;
    }
    else
    {
        // The follower is the low-end key, the key tracks a synced LFO, the macros are the
        // matrix's macro values; the entries the matrix forms itself (buses, processors) it writes.
        sources[ModulationSource::sidechainFollower] = followerValue;
        sources[ModulationSource::midiKey] = m.key;
        for (size_t k = 0; k < macros.size(); ++k)
            sources[(size_t) ModulationSource::macro1 + k] = macros[k];
    }

    // The follower and key written above are read by no route of an idle matrix, and the macros
    // repeat for the block.
    const bool evaluated = sourcesFormed || ! basesStand || ! matrix.restsIdle();
    if (evaluated)
    {
        matrix.evaluate (sources, destinations.bases(), destinations.finals(), basesStand);
        destinations.convertTargetedLanes();
    }

    // Only an evaluation writes the finals, and it runs whenever a base moves: between two, the
    // finals and bases of the offset slots repeat, and so do their differences. Offsets that are
    // all zero leave the sums as they are: the sums start at +0, and adding ±0 to a sum that
    // started there changes no bit.
    const auto& finals = destinations.finals();
    if (evaluated || ! offsetsZero)
    {
        previousFinalCutoffResonance = { finals[ModulationSlot::cutoff], finals[ModulationSlot::resonance] };
        uint32_t magnitudes = 0;
        for (size_t k = 0; k < offsetSums.size(); ++k)
        {
            const float offset = finals[k] - destinations.baseValue ((int) k);
            offsetSums[k] += offset;
            magnitudes |= tavo::engine::memo::bitsOf (offset) & 0x7fffffffu;
        }
        offsetsZero = magnitudes == 0;
    }

    // The stages read the modulated controls; an untouched control keeps its value exactly.
    for (int j = 0; j < numTargetedControls; ++j)
    {
        const auto c = (size_t) targetedControls[(size_t) j];
        const int slot = baseControlSlots[c];
        // A targeted slot: its plain value is its final value through the range.
        controls.values[c] = handsBackNormalised[c] ? finals[(size_t) slot] : destinations.toPlain (slot, finals[(size_t) slot]);
    }

    // Envelope times moved by routes apply from the next sample.
    if (anyEnvelopeTimesRouted && matrix.activeRouteCount() > 0)
        for (size_t e = 0; e < (size_t) numEnvelopes; ++e)
        {
            const int first = ModulationSlot::envelopeFirst + 4 * (int) e;
            if (envelopeTimesRouted[e])
                envelopes[e].setTimes ({ destinations.plainValue (first), destinations.plainValue (first + 1),
                                         destinations.plainValue (first + 2), destinations.plainValue (first + 3) });
        }

    stepLfosOfSample (i, events);

    // A quiet block's next sample may take the quiet path once this one left everything settled;
    // a quiet sample changes none of these.
    quietSettled = quietBlock && basesStoodBefore && triggersRepeated && offsetsZero && ! lfoSettingsPending;
    return controls;
}

void ModulationFrame::takeEveryLfoSetting() noexcept
{
    for (size_t k = 0; k < (size_t) numLfos; ++k)
    {
        auto& l = lfos[k];
        auto& memo = lfoSettingMemos[k];
        const int rateSlot = ModulationSlot::lfoRate + (int) k, delaySlot = ModulationSlot::lfoDelay + (int) k;
        l.setDepth (destinations.finalNormalised (ModulationSlot::lfoDepth + (int) k));
        l.setFreeRate (destinations.plainValue (rateSlot));
        memo.delay = lfoBlockDelay[k];
        if (destinations.isTargeted (delaySlot))
            memo.delay = LfoOscillator::delaySamplesFor (destinations.plainValue (delaySlot), rate);
        l.setDelaySamples (memo.delay);
        l.setStartPhase (destinations.finalNormalised (ModulationSlot::lfoStart + (int) k));
        if (! parameters.lfos[k].synced)
            l.setSyncedRate (1.0f);
        // A routed slot's plain value is a function of its final value alone.
        memo.rateKey = lfoSettingMemosOn && lfoRateRouted[k] ? settingKey (destinations.finalNormalised (rateSlot)) : 0;
        memo.delayKey = lfoSettingMemosOn && lfoDelayRouted[k] ? settingKey (destinations.finalNormalised (delaySlot)) : 0;
    }
}

forcedinline void ModulationFrame::takeRoutedLfoSettings (size_t k) noexcept
{
    // The depth and start are only clamped; the rate and delay are converted, and handed again
    // only when their final values moved: the LFO holds what the same final gave it last
    // (a delay handed again unchanged leaves it as it is once the block's first sample set it).
    auto& l = lfos[k];
    auto& memo = lfoSettingMemos[k];
    if (lfoDepthRouted[k])
        l.setDepth (destinations.finalNormalised (ModulationSlot::lfoDepth + (int) k));
    if (lfoRateRouted[k])
    {
        const int slot = ModulationSlot::lfoRate + (int) k;
        const float finalValue = destinations.finalNormalised (slot);
        const auto key = settingKey (finalValue);
        if (key != memo.rateKey)
        {
            memo.rateKey = lfoSettingMemosOn ? key : 0;
            // The slot is targeted: its plain value is its final value converted.
            l.setFreeRate (lfoSettingMemosOn ? destinations.toPlainAfresh (slot, finalValue) : destinations.plainValue (slot));
        }
    }
    if (lfoDelayRouted[k])
    {
        const int slot = ModulationSlot::lfoDelay + (int) k;
        const float finalValue = destinations.finalNormalised (slot);
        const auto key = settingKey (finalValue);
        if (key != memo.delayKey)
        {
            memo.delayKey = lfoSettingMemosOn ? key : 0;
            const float delayMs = lfoSettingMemosOn ? destinations.toPlainAfresh (slot, finalValue) : destinations.plainValue (slot);
            memo.delay = LfoOscillator::delaySamplesFor (delayMs, rate);
            l.setDelaySamples (memo.delay);
        }
    }
    if (lfoStartRouted[k])
        l.setStartPhase (destinations.finalNormalised (ModulationSlot::lfoStart + (int) k));
}

void ModulationFrame::stepLfos (int i, const TriggerEventInputs& events) noexcept
{
    const auto& p = parameters;
    const double tempo = transport.tempo;

    if (anySpecial && transport.positionValid)
    {
        const int now = phrase.stepAt (transport.positionAt (i));
        if (now != phraseStep)
        {
            phraseStep = now;
            phraseRate = phrase.rateAt (now, tempo);
        }
    }

    // Without sync the free rate drives and the synced rate is not read; only a synced rate reads the key.
    if (syncedRatesPending)
    {
        // The key is the manual one or a function of the MIDI key's source value.
        using tavo::engine::memo::bitsOf;
        const uint32_t keyBits = p.lfoManualKeySource ? 0u : bitsOf (sources[ModulationSource::midiKey]);
        uint64_t phraseBits;
        std::memcpy (&phraseBits, &phraseRate, sizeof phraseBits);
        int key = 0;
        bool keyFormed = false;

        // In LFO order; one whose rate stands leaves the list once taken.
        int kept = 0;
        for (int n = 0; n < numSyncedToTake; ++n)
        {
            const auto k = (size_t) syncedToTake[(size_t) n];
            const auto& lp = p.lfos[k];
            if (! lfoSyncedRateStands[k])
                syncedToTake[(size_t) kept++] = (int) k;
            const int slot = ModulationSlot::lfoRate + (int) k;
            auto& seen = syncedRateSeen[k];
            const uint32_t finalBits = bitsOf (destinations.finalNormalised (slot));
            if (seen.known && seen.finalBits == finalBits && seen.keyBits == keyBits && seen.phraseBits == phraseBits)
                continue;
            // With the memos off for tests the inputs are never known: the rate is handed every sample.
            seen = { lfoSettingMemosOn, finalBits, keyBits, phraseBits };
            if (! keyFormed)
                key = p.lfoManualKeySource ? p.lfoManualKey
                                           : std::clamp ((int) std::lround (sources[ModulationSource::midiKey] * 127.0f), 0, 127);
            keyFormed = true;
            LfoRateInputs r;
            r.synced = lp.synced;
            r.syncNote = lp.syncNote;
            r.centreKey = lp.centreKey;
            r.keyTrackClamp = lp.keyTrackClamp;
            r.keyTrackAmount = lp.keyTrackAmount;
            r.modulatedNormalisedRate = destinations.finalNormalised (slot);
            r.unmodulatedNormalisedRate = destinations.baseValue (slot);
            r.modulatedRateHz = destinations.plainValue (slot);
            r.unmodulatedRateHz = lp.rate;
            r.phraseRate = phraseRate;
            r.keyTrackMode = p.lfoKeyTrackMode;
            r.key = key;
            r.tempo = tempo;
            lfos[k].setSyncedRate (lfoRateMemos[k].rateFor (r));
        }
        numSyncedToTake = kept;
        syncedRatesPending = kept > 0;
    }

    // Restart events that stay as they are would come out of process unchanged.
    if (! lfoRestartEvents.staysAsItIs (events, envelopeTrigger))
        lfoRestartEvents.process (events, envelopeTrigger);

    if (lfoSettingsPending)
    {
        lfoSettingsPending = false;
        takeEveryLfoSetting();
    }
    else
    {
        // After the block's first sample only a routed setting can move: the others' final and
        // plain values and the block's delay hold.
        for (int n = 0; n < numLfosRouted; ++n)
            takeRoutedLfoSettings ((size_t) lfosRouted[(size_t) n]);
    }

    // Only the clock or a restart event that fired restarts an LFO; each LFO's restart and lock
    // touch that LFO alone.
    if (lfoRestartsEachSample || ! lfoRestartEvents.firedNothing())
        for (size_t k = 0; k < (size_t) numLfos; ++k)
        {
            const auto mode = lfoRestartModes[k];
            const bool restart = mode == EnvelopeTriggerMode::clockSync ? clockEventAt (transport, i, lfoClockLength[k])
                                                                        : lfoRestartEvents.fired (mode);
            if (restart)
            {
                // The steps still owed draw from the random sequence before the restart does.
                lfos[k].advanceBy (lfoDeferredSteps[k]);
                lfoDeferredSteps[k] = 0;
                lfos[k].restart (lfoSettingMemos[k].delay);
            }
        }

    if (anyLfoMayLock)
        for (size_t k = 0; k < (size_t) numLfos; ++k)
            if (lfoMayLock[k] && destinations.plainValue (ModulationSlot::lfoDelay + (int) k) <= 0.5f)
                lfos[k].lockToHost (transport.positionAt (i), tempo);

    for (size_t k = 0; k < (size_t) numLfos; ++k)
    {
        if (lfoStepsDeferred[k])
            ++lfoDeferredSteps[k];
        else
            lfos[k].advance();
    }
}

void ModulationFrame::takeDeferredLfoSteps() noexcept
{
    for (size_t k = 0; k < (size_t) numLfos; ++k)
    {
        lfos[k].advanceBy (lfoDeferredSteps[k]);
        lfoDeferredSteps[k] = 0;
    }
}

void ModulationFrame::takeDeferredCycleAndMovementSteps() noexcept
{
    if (stepCycleOnly)
        stepSequencer.skipUnread (transport, deferredCycleSteps);
    if (laneCycleOnly)
        automationLane.skipUnread (transport, deferredCycleSteps);
    deferredCycleSteps = 0;
    if (movementState != nullptr)
        movement.advanceUnread (transport, *movementState, deferredMovementSteps);
    deferredMovementSteps = 0;
}

forcedinline bool ModulationFrame::oneValueWatched (int signal, float mainLevel, float followerValue, float sidechainLevel,
                                                   const MidiRenderValues& m, float& value) const noexcept
{
    namespace S = ModulationSlot;
    using tavo::engine::unitOrZero;
    const auto& finals = destinations.finals();
    switch (signal)
    {
        // Cutoff, resonance and morph as applied in the previous sample (finals still hold them).
        case 0: value = unitOrZero (finals[S::cutoff]); return true;
        case 1: value = unitOrZero (finals[S::resonance]); return true;
        case 2: value = unitOrZero (destinations.baseValue (S::drive)); return true;
        case 3: value = unitOrZero (destinations.baseValue (S::mix)); return true;
        case 4: value = unitOrZero (finals[S::morphX]); return true;
        case 5: value = unitOrZero (finals[S::morphY]); return true;
        case 6: value = unitOrZero (finals[S::morphZ]); return true;
        case 7: value = unitOrZero (destinations.baseValue (S::track)); return true;
        case 8: value = unitOrZero (destinations.baseValue (S::transform)); return true;
        case 9: value = unitOrZero (destinations.baseValue (S::character)); return true;
        case 10: value = unitOrZero (destinations.baseValue (S::outputTrim)); return true;
        case 14: case 15: case 16: value = unitOrZero (envelopes[(size_t) (signal - 14)].getLevel()); return true;
        case 17: value = unitOrZero (followerValue); return true;
        case 21: value = unitOrZero (sidechainLevel); return true;
        case 29: value = unitOrZero (mainLevel); return true;
        case 30: value = unitOrZero (m.gate); return true;
        case 31: value = unitOrZero (m.velocity); return true;
        case 32: value = unitOrZero (m.key); return true;
        case 34: value = unitOrZero (m.modWheel); return true;
        case 35: value = unitOrZero (m.aftertouch); return true;
        case 36: value = unitOrZero (m.sustain); return true;
        case 37: case 38: case 39: case 40: value = unitOrZero (macros[(size_t) (signal - 37)]); return true;
        case 41: value = unitOrZero (destinations.baseValue (S::morphIntensity)); return true;
        case 42: value = unitOrZero (destinations.baseValue (S::morphTime)); return true;
        default: return false;
    }
}

forcedinline float ModulationFrame::runTriggerSet (int d, const float* watched, const bool* watchedRepeats,
                                                   bool& standingLeftUnsettled) noexcept
{
    // A settled trigger shown the value it saw last returns its output and changes nothing (a
    // trigger's settings or reset unsettle it, and its block's first evaluation is never settled,
    // so the last value is the one it saw). The set's outputs all hold the first's: an output that
    // repeats leaves them as they are.
    const auto t = (size_t) distinctTriggers[(size_t) d];
    auto& trigger = triggers[t];
    const auto k = (size_t) watchedSignalOfTrigger[t];
    if (watchedRepeats[k] && trigger.isSettled())
        return trigger.getOutput();
    const float output = trigger.process (watched[k]);
    standingLeftUnsettled = standingLeftUnsettled || (setStands[(size_t) d] && ! trigger.isSettled());
    if (tavo::engine::memo::bitsOf (output) != tavo::engine::memo::bitsOf (triggerOutputs[t]))
        for (int n = twinSetStart[(size_t) d]; n < twinSetStart[(size_t) d + 1]; ++n)
            triggerOutputs[(size_t) twinSetMembers[(size_t) n]] = output;
    return output;
}

void ModulationFrame::runMovingTriggers (float mainLevel, float followerValue, float sidechainLevel,
                                         const MidiRenderValues& m) noexcept
{
    // What runMatrixTriggers does when the bases held since the last sample that ran every set: a
    // signal that stands with them shows its sets what it showed them then (its last bits), and
    // settled there they stay as they are, so they and their signals are left out. The moving
    // signals are one value each, formed as there. The largest output (never NaN; the events only
    // compare it with one half) is the maximum of the same outputs.
    std::array<float, numTriggers> watched;
    std::array<bool, numTriggers> watchedRepeats;
    bool repeated = true;
    for (int j = 0; j < numMovingSignals; ++j)
    {
        const auto k = (size_t) movingSignals[(size_t) j];
        oneValueWatched (watchedSignals[k], mainLevel, followerValue, sidechainLevel, m, watched[k]);
        const auto bits = tavo::engine::memo::bitsOf (watched[k]);
        watchedRepeats[k] = bits == lastWatchedBits[k];
        repeated = repeated && watchedRepeats[k];
        lastWatchedBits[k] = bits;
    }
    for (int j = 0; j < numMovingSets; ++j)
        repeated = repeated && triggers[(size_t) distinctTriggers[(size_t) movingSets[(size_t) j]]].isSettled();
    triggersRepeated = repeated;
    if (repeated)
        return;
    float largest = largestStandingOutput;
    bool unused = false;
    for (int j = 0; j < numMovingSets; ++j)
        largest = std::max (largest, runTriggerSet (movingSets[(size_t) j], watched.data(), watchedRepeats.data(), unused));
    largestTriggerOutput = largest;
}

void ModulationFrame::runMatrixTriggers (const ModulationSampleInputs& in, float mainLevel, float followerValue,
                                         float sidechainLevel, const MidiRenderValues& m, float left, float right) noexcept
{
    namespace S = ModulationSlot;
    const auto& finals = destinations.finals();
    auto& w = watchInputs;

    // Each watched signal's inputs are formed for it alone; the fields no watched signal reads
    // keep whatever they held.
    float full = 0.0f, low = 0.0f, high = 0.0f;
    bool stereoFormed = false;
    const auto formInputsOf = [&] (int signal)
    {
        switch (signal)
        {
            // Cutoff, resonance and morph as applied in the previous sample (finals still hold them).
            case 0: w.cutoff = finals[S::cutoff]; return;
            case 1: w.resonance = finals[S::resonance]; return;
            case 2: w.drive = destinations.baseValue (S::drive); return;
            case 3: w.mix = destinations.baseValue (S::mix); return;
            case 4: w.morphX = finals[S::morphX]; return;
            case 5: w.morphY = finals[S::morphY]; return;
            case 6: w.morphZ = finals[S::morphZ]; return;
            case 7: w.track = destinations.baseValue (S::track); return;
            case 8: w.transform = destinations.baseValue (S::transform); return;
            case 9: w.character = destinations.baseValue (S::character); return;
            case 10: w.outputTrim = destinations.baseValue (S::outputTrim); return;
            case 11: case 12: case 13:
                w.lfo[(size_t) (signal - 11)] = lfos[(size_t) (signal - 11)].getOutput();
                return;
            case 14: case 15: case 16:
                w.envelope[(size_t) (signal - 14)] = envelopes[(size_t) (signal - 14)].getLevel();
                return;
            case 17: w.follower = followerValue; return;
            case 18: case 19: case 20: case 22: case 23: case 24:
            {
                // The detectors fall back on one another and on the follower. Their values live in
                // this frame only: the pointers are formed whenever they are read.
                w.follower = followerValue;
                full = in.detectorFull >= 0.0f ? clamp01 (in.detectorFull) : 0.0f;
                low = in.detectorLow >= 0.0f ? clamp01 (in.detectorLow) : 0.0f;
                high = in.detectorHigh >= 0.0f ? clamp01 (in.detectorHigh) : 0.0f;
                w.detectorFull = in.detectorFull >= 0.0f ? &full : nullptr;
                w.detectorLow = in.detectorLow >= 0.0f ? &low : nullptr;
                w.detectorHigh = in.detectorHigh >= 0.0f ? &high : nullptr;
                if (signal >= 22)
                {
                    const int b = signal - 22;
                    auto& band = w.targetBands[(size_t) b];
                    band.enabled = destinations.plainValue (S::targetEnableFirst + b) > 0.5f;
                    // The edges the dynamics use: the band's width placed on its location.
                    const auto edges = TargetBandEdges::of (destinations.plainValue (S::targetBandFirst + 2 * b),
                                                            destinations.plainValue (S::targetBandFirst + 2 * b + 1),
                                                            destinations.plainValue (S::targetLocationFirst + b));
                    band.lowHz = edges.low;
                    band.highHz = edges.high;
                    w.lowBandMaxHz = destinations.plainValue (S::sidechainLowBandMax);
                    w.highBandMinHz = destinations.plainValue (S::sidechainHighBandMin);
                }
                return;
            }
            case 21: w.sidechainLevel = sidechainLevel; return;
            case 25: case 26: case 27: case 28:
                if (! stereoFormed)
                    w.stereo = StereoAnalysis::of (left, right);
                stereoFormed = true;
                return;
            case 29: w.mainLevel = mainLevel; return;
            case 30: case 31: case 32: case 33: case 34: case 35: case 36: w.midi = m; return;
            case 37: case 38: case 39: case 40: w.macro[(size_t) (signal - 37)] = macros[(size_t) (signal - 37)]; return;
            case 41: w.morphIntensity = destinations.baseValue (S::morphIntensity); return;
            case 42: w.morphTime = destinations.baseValue (S::morphTime); return;
            default: return;   // time/pitch: always 0
        }
    };

    // A signal that is one value taken onto 0..1 is formed at once; the others (the LFOs, the
    // detectors and bands, the stereo analysis, the bend) go through their inputs.
    const auto watchedValueOf = [&] (int signal)
    {
        float value;
        if (oneValueWatched (signal, mainLevel, followerValue, sidechainLevel, m, value))
            return value;
        formInputsOf (signal);
        return triggerWatchSignal (w, signal);
    };

    std::array<float, numTriggers> watched;
    std::array<bool, numTriggers> watchedRepeats;
    bool repeated = true;
    for (int n = 0; n < numWatchedSignals; ++n)
    {
        const auto k = (size_t) n;
        watched[k] = watchedValueOf (watchedSignals[k]);
        const auto bits = tavo::engine::memo::bitsOf (watched[k]);
        watchedRepeats[k] = bits == lastWatchedBits[k];
        repeated = repeated && watchedRepeats[k];
        lastWatchedBits[k] = bits;
    }
    // A settled trigger shown the value it saw last returns its output and changes nothing (a
    // trigger's settings or reset unsettle it, and its block's first evaluation is never settled,
    // so the last value is the one it saw): the largest output stands.
    for (int d = 0; d < numDistinctTriggers; ++d)
        repeated = repeated && triggers[(size_t) distinctTriggers[(size_t) d]].isSettled();
    triggersRepeated = repeated;
    bool standingLeftUnsettled = false;
    if (! repeated)
    {
        // Likewise for each trigger on its own: a settled one whose signal repeats keeps its output.
        // A twin's output is its first's, which leaves the largest as it is.
        float largest = 0.0f;
        for (int d = 0; d < numDistinctTriggers; ++d)
            largest = std::max (largest, runTriggerSet (d, watched.data(), watchedRepeats.data(), standingLeftUnsettled));
        largestTriggerOutput = largest;
    }

    // Left settled, the sets on standing signals may be left out from the next sample with held
    // bases on; their largest output is formed when that sample looks at it.
    standingState = standingSkipUsable && ! standingLeftUnsettled ? StandingSets::pending : StandingSets::unknown;
}

void ModulationFrame::noteStandingSets() noexcept
{
    standingState = StandingSets::known;
    float largestStanding = 0.0f;
    for (int j = 0; j < numStandingSets; ++j)
        largestStanding = std::max (largestStanding, triggers[(size_t) distinctTriggers[(size_t) standingSets[(size_t) j]]].getOutput());
    largestStandingOutput = largestStanding;
}

void ModulationFrame::catchUpTriggerTwins() noexcept
{
    for (size_t t = 0; t < triggers.size(); ++t)
        if (triggerTwinOf[t] != (int) t)
            triggers[t] = triggers[(size_t) triggerTwinOf[t]];
}

void ModulationFrame::endBlock (int numSamples, EngineMeters& meters) noexcept
{
    takeDeferredLfoSteps();
    catchUpTriggerTwins();
    takeDeferredCycleAndMovementSteps();
    matrix.endBlock (numSamples, published, sources);

    for (size_t k = 0; k < (size_t) numLfos; ++k)
    {
        meters.lfoOutput[k] = lfos[k].getOutput();
        meters.lfoPhase[k] = (float) (lfos[k].getPhase() / juce::MathConstants<double>::twoPi);
    }
    meters.hostBpm = (float) transport.tempo;
    meters.movementPlayhead = movementState != nullptr ? (float) movementState->phase : 0.0f;
    for (size_t t = 0; t < triggers.size(); ++t)
        meters.triggerWatchLevels[t] = triggers[t].getWatchedValue();
    if (numSamples > 0)
        for (size_t k = 0; k < offsetSums.size(); ++k)
            meters.meanModulationOffset[k] = offsetSums[k] / (float) numSamples;

    transport.endBlock();
}
