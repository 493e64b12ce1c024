#pragma once

#include "engine/frame/BaseValueRamps.h"
#include "engine/frame/EngineMeters.h"
#include "engine/frame/ModulationParameters.h"
#include "engine/matrix/ModulationDestinations.h"
#include "engine/matrix/ModulationMatrix.h"
#include "engine/matrix/ModulationSnapshot.h"
#include "engine/modulation/EnvelopeGenerator.h"
#include "engine/modulation/EnvelopeTriggers.h"
#include "engine/modulation/ModulationSourceTable.h"
#include "engine/modulation/TransportState.h"
#include "engine/modulation/TriggerWatchSignals.h"

// The destination slots of the controls the stages read per sample.
namespace ModulationSlot
{
enum : int
{
    morphX = 0, morphY = 1, morphZ = 2, cutoff = 3, resonance = 4, drive = 5, mix = 6, track = 7, transform = 8,
    lfoRate = 9, lfoDepth = 12, lfoStart = 15, character = 18, outputTrim = 19,
    driveLowAmount = 20, driveLowFreq, driveHighAmount, driveHighFreq, bassFreq, bassAmount,
    stereoImageWidth = 26, stereoImageRotation, stereoImageAsymmetry, stereoWidthLow, stereoWidthHigh, stereoWidthSplit,
    stereoWidthMax, lowEndFreq, lowEndAmount, lowEndQ, lowEndWidth, lowEndLowPass,
    sidechainThreshold = 38, sidechainRatio, sidechainKnee, sidechainRange, sidechainMix, sidechainLowBandMax,
    sidechainHighBandMin, sidechainCrossover, sidechainOverlap, sidechainLowAmount, sidechainHighAmount,
    sidechainAutoDuckDepth, sidechainAutoDuckQ,
    targetBandFirst = 51,        // low, high of bands 1 to 3
    targetLocationFirst = 57,    // bands 1 to 3
    driveType = 60, bassEnable, stereoEnable, stereoAuto, lowEndEnable, sidechainEnable, sidechainMode,
    sidechainResponse,
    targetEnableFirst = 75,      // bands 1 to 3
    sidechainSlope = 78, sidechainAutoDuckEnable = 79, sidechainTargetMode = 83,
    morphIntensity = 101, morphTime = 102, lfoDelay = 103, envelopeFirst = 106,   // attack, decay, sustain, release × 3
    postDriveDb = 118, postDriveType, clipDriveDb, clipCeilingDb, clipType, clipEnable
};
} // namespace ModulationSlot

// For tests: whether frames reinitialised from now on keep the LFOs' routed rates and delays while
// their final values repeat, keep the synced rates while their inputs repeat and look at the
// restarts only when an event fired (the default), or hand the settings and synced rates afresh
// and look at every restart on every sample. Both ways give the same bits; the product never
// changes it.
void allowLfoSettingMemosForTesting (bool allowed) noexcept;
// For tests: whether frames reinitialised from now on leave out the matrix triggers on signals that
// stand with held bases once they settled (the default), or run every trigger's signal and check
// on each sample that runs them. Both ways give the same bits; the product never changes it.
void allowStandingTriggerSkipForTesting (bool allowed) noexcept;

// The slot of each base-value control, in BaseControl order.
extern const std::array<int, numBaseControls> baseControlSlots;

// What the render hands the modulation at the start of a block.
struct ModulationBlockInputs
{
    const RealtimeParameterCache* cache = nullptr;
    const ParameterPointerTables* tables = nullptr;
    const juce::AudioPlayHead::PositionInfo* position = nullptr;   // null: no play head or no position
    MidiBlockSignals midi;
    bool midiHeld = true;
    MidiRenderValues heldMidi;
    const std::array<float, lfoCustomTableSize>* customLfoShape = nullptr;   // non-null when it changed
    MovementModulatorState* movement = nullptr;
    int oversamplingFactor = 1;
    int numSamples = -1;   // render samples in the block; negative: not known
};

// What one render sample hands the modulation: the input after the input stage and the host-rate
// signals at this sample (negative: absent).
struct ModulationSampleInputs
{
    float inputLeft = 0.0f, inputRight = 0.0f;
    float follower = -1.0f;
    float level = -1.0f;
    float detectorFull = -1.0f, detectorLow = -1.0f, detectorHigh = -1.0f;
};

// The modulation side of the render: the sources (LFOs, envelopes and their triggers, follower,
// matrix triggers, step sequencer, automation lane, movement, MIDI, macros), the scenes and latches,
// and the matrix with its destinations. The render calls `beginBlock` once, `process` once per
// sample before its audio stages, then `endBlock`; the stages read the modulated controls and the
// destinations' plain values of the sample.
class ModulationFrame
{
public:
    static constexpr int numLfos = 3;
    static constexpr int numEnvelopes = 3;
    static constexpr int numTriggers = ParameterPointerTables::numTriggers;

    // The movement phrase the processor owns; the frame plays it.
    void setMovementState (MovementModulatorState* state) noexcept { movementState = state; }

    // New render rate: every source, the matrix and the snapshot start over. A null movement state
    // keeps the one set before.
    void reinitialise (double renderRate, MovementModulatorState* = nullptr) noexcept;

    // Before the sample loop: transport (and its start), parameters, macros, coefficients, routes.
    void beginBlock (const ModulationBlockInputs&) noexcept;

    // One sample: glided holds the base-value ramps' values of the sample. Returns the 13 controls
    // after latches, scenes and matrix, in their plain units.
    const BaseValues& process (int renderSample, const BaseValues& glided, const ModulationSampleInputs&) noexcept;

    // A run of render samples from `first` whose glided values all equal `glided`: takes the
    // longest start of it that process would take on its quiet path, with the same steps in the
    // same order, writes each taken sample's low-end key (the follower entry) and returns how
    // many it took (0: none; process then takes each sample). The stages read quietControls()
    // for the samples taken.
    int processQuietRun (int first, int numSamples, const BaseValues& glided, const ModulationSampleInputs*,
                         float* followerValues) noexcept;
    // The controls a quiet sample hands the stages: those of the sample before.
    const BaseValues& quietControls() const noexcept { return controls; }

    // The controls of the last sample after latches and scenes, before the matrix.
    const BaseValues& baseControls() const noexcept { return unmodulated; }

    // After the sample loop: the snapshot (valid from here on) and the modulation meters.
    void endBlock (int numSamples, EngineMeters&) noexcept;

    // The plain value a stage uses for a slot this sample (its block value when no route moves it).
    forcedinline float plain (int slot) noexcept { return destinations.plainValue (slot); }
    bool isModulated (int slot) const noexcept { return destinations.isTargeted (slot); }
    // The slot's final value on 0..1 this sample (its base when no route moves it).
    float finalNormalised (int slot) const noexcept { return destinations.finalNormalised (slot); }

    // Any thread (state apply): the route table is re-resolved at the next block.
    void invalidateRoutes() noexcept { matrix.invalidateTable(); }
    // Audio thread: resolves the route table now.
    void refreshRoutes (const ParameterPointerTables& tables) noexcept { matrix.refresh (tables); }

    ModulationSnapshot& snapshot() noexcept { return published; }
    const ModulationSnapshot& snapshot() const noexcept { return published; }
    const ModulationMatrix& modulationMatrix() const noexcept { return matrix; }
    const TransportState& transportState() const noexcept { return transport; }
    const ModulationSourceValues& sourceValues() const noexcept { return sources; }
    // Up to date between blocks, and within one for an LFO that something reads every sample.
    const LfoOscillator& lfo (int k) const noexcept { return lfos[(size_t) k]; }
    const EnvelopeGenerator& envelope (int k) const noexcept { return envelopes[(size_t) k]; }
    float macroValue (int m) const noexcept { return macros[(size_t) m]; }

private:
    void restartForTransport() noexcept;
    void resetEnvelopesAndTriggers() noexcept;
    // What a sample's host-rate inputs give the sources: its MIDI values, levels and follower, and
    // the events of the envelope and LFO restart triggers.
    struct HeardSample
    {
        MidiRenderValues midi;
        float mainLevel = 0.0f, sidechainLevel = 0.0f, follower = 0.0f;
        TriggerEventInputs events;
    };
    HeardSample hear (int renderSample, const ModulationSampleInputs&) noexcept;
    // The envelope trigger, the gates and the envelopes on the sample's events.
    void stepEnvelopesAndTriggers (int renderSample, TriggerEventInputs&) noexcept;
    // What a quiet sample does after those (see process).
    void stepQuietSample (int renderSample, const HeardSample&) noexcept;
    void stepLfos (int renderSample, const TriggerEventInputs&) noexcept;
    void stepLfosOfSample (int renderSample, const TriggerEventInputs&) noexcept;
    // The step sequencer's, the automation lane's and the movement's values of the sample (those
    // nothing reads are only counted, up to the block's last sample).
    struct SequencedValues
    {
        float step = 0.0f, lane = 0.0f, movement = 0.0f;
    };
    SequencedValues stepSequencesAndMovement (int renderSample, bool last, float mainLevel, float sidechainLevel,
                                              bool noteOn) noexcept;
    void runMatrixTriggers (const ModulationSampleInputs&, float mainLevel, float followerValue, float sidechainLevel,
                            const MidiRenderValues&, float left, float right) noexcept;
    // The same with the bases held, once the sets on standing signals settled: only the sets on
    // moving signals, each of them one value, run.
    void runMovingTriggers (float mainLevel, float followerValue, float sidechainLevel, const MidiRenderValues&) noexcept;
    // A watch signal that is one value taken onto 0..1: its value of the sample (false for the others).
    bool oneValueWatched (int signal, float mainLevel, float followerValue, float sidechainLevel, const MidiRenderValues&,
                          float& value) const noexcept;
    // One set's first trigger shown its signal's value (index k of watched) and its outputs; notes
    // in standingLeftUnsettled a set on a standing signal that it ran and left unsettled.
    float runTriggerSet (int d, const float* watched, const bool* watchedRepeats, bool& standingLeftUnsettled) noexcept;

    double rate = 44100.0;
    int factor = 1;
    bool movementPrepared = false;
    MovementModulatorState* movementState = nullptr;

    ModulationParameters parameters;
    TransportState transport;
    ModulationSourceValues sources {};
    MidiBlockSignals midi;
    bool midiHeld = true;
    MidiRenderValues heldMidi;
    int midiHostSample = -1;              // the host sample midiOfHostSample was read for; -1: none yet
    MidiRenderValues midiOfHostSample;

    std::array<LfoOscillator, numLfos> lfos { LfoOscillator (0x1234ABCD330EULL), LfoOscillator (0x5A17C0DE0001ULL),
                                             LfoOscillator (0x0BADF00D1357ULL) };
    // One set of restart events serves the three LFOs; each listens to its own mode's.
    LfoRestartEvents lfoRestartEvents;
    std::array<EnvelopeTriggerMode, numLfos> lfoRestartModes {};
    std::array<LfoRateMemo, numLfos> lfoRateMemos {};
    std::array<double, numLfos> lfoClockLength {};
    LfoPhrase phrase;
    double phraseRate = 1.0;
    int phraseStep = -1;
    bool anySpecial = false, anySynced = false;
    std::array<float, numLfos> lfoUnmodulatedRateNormalised {};
    std::array<int32_t, numLfos> lfoBlockDelay {};   // the delay length while no route moves it
    // The LFOs whose output something reads each sample this block; the others' shapes are
    // evaluated only for the block's last sample, which the snapshot reports.
    std::array<bool, numLfos> lfoReadEachSample {};
    // The LFOs whose depth, rate, start or delay a route moves: they take them every sample.
    std::array<bool, numLfos> lfoSettingsEachSample {};
    // Which of them: the others hold after the block's first sample, and setting them again
    // with the same value changes nothing.
    std::array<bool, numLfos> lfoDepthRouted {}, lfoRateRouted {}, lfoStartRouted {}, lfoDelayRouted {};
    // Unread LFOs whose settings hold for the block (free-running, no route on them, no host lock):
    // their steps are counted and taken in one go before anything looks at them or restarts them.
    std::array<bool, numLfos> lfoStepsDeferred {};
    std::array<int32_t, numLfos> lfoDeferredSteps {};
    void takeDeferredLfoSteps() noexcept;
    bool lfoSettingsPending = true;
    // A synced LFO with no route on its rate, a key that holds and no phrase: its rate's inputs
    // stand for the block, so once taken its rate is what the memo would hand back each sample.
    std::array<bool, numLfos> lfoSyncedRateStands {};
    // The synced LFOs whose rates are still to be taken in this block, in order.
    std::array<int, numLfos> syncedToTake {};
    int numSyncedToTake = 0;
    // A synced LFO's rate inputs that can move within a block (its rate slot's final value, the MIDI
    // key's source value, the phrase's rate) as its rate was last taken: the others hold for the
    // block, so while these repeat the memo would hand back the rate the LFO already has.
    struct SyncedRateSeen
    {
        bool known = false;
        uint32_t finalBits = 0, keyBits = 0;
        uint64_t phraseBits = 0;
    };
    std::array<SyncedRateSeen, numLfos> syncedRateSeen {};
    // Some synced LFO's rate is still to be taken in this block.
    bool syncedRatesPending = false;
    // The final value (its bits, with bit 32 set; 0: none) each routed rate and delay was last
    // handed from, and the delay a restart takes: while a final repeats, so does what it gives.
    struct LfoSettingMemo
    {
        uint64_t rateKey = 0, delayKey = 0;
        int32_t delay = 0;
    };
    std::array<LfoSettingMemo, numLfos> lfoSettingMemos {};
    bool lfoSettingMemosOn = true;
    // The LFOs whose settings a route moves, in order.
    std::array<int, numLfos> lfosRouted {};
    int numLfosRouted = 0;
    // The restarts are looked at on every sample (some LFO restarts on the clock, or the memos
    // are off for tests), not only on those whose restart events fired; some LFO may lock to the host.
    bool lfoRestartsEachSample = true, anyLfoMayLock = false;
    void takeEveryLfoSetting() noexcept;
    void takeRoutedLfoSettings (size_t k) noexcept;
    // Every LFO's steps are deferred and none restarts on the clock.
    bool lfosOnlyCount = false;
    // Synced to a division while the host plays with a tempo: locked to the host's bar grid
    // whenever the delay is at most half a millisecond.
    std::array<bool, numLfos> lfoMayLock {};
    // Likewise the movement, the step sequencer and the automation lane.
    bool movementReadEachSample = true, stepReadEachSample = true, laneReadEachSample = true;
    // The movement is unread and its unread samples only move the playback on (all but the last).
    bool movementOnlyAdvances = false;
    // Unread and unsmoothed, the step sequencer and the automation lane only move their cycles on.
    bool stepCycleOnly = false, laneCycleOnly = false;
    // The samples of those and of the movement's playback not yet taken: they are counted and
    // taken in one go before the block's last sample reads them, and at the block's end.
    int32_t deferredCycleSteps = 0, deferredMovementSteps = 0;
    void takeDeferredCycleAndMovementSteps() noexcept;
    // Whether a route or a processor reads a source that is not always 0: without one the source
    // array is formed in full only on the block's last sample, which the snapshot publishes, and
    // on the others takes only what is read every sample (follower, key, macros).
    bool sourcesReadEachSample = true;
    // Which groups of entries a route or processor reads: on the samples before the last, a
    // sample that forms the array forms only those (and what is read every sample).
    bool envelopeSourcesRead = true, tapSourcesRead = true, midiSourcesRead = true, triggerSourcesRead = true;
    // Whether something reads the MIDI values of every sample; without, the samples before the
    // last keep the held ones, which no reader then looks at.
    bool midiReadEachSample = true;
    int lastSample = -1;

    std::array<EnvelopeGenerator, numEnvelopes> envelopes {};
    std::array<EnvelopeModeGate, numEnvelopes> envelopeGates {};
    std::array<double, numEnvelopes> envelopeClockLength {};
    EnvelopeTrigger envelopeTrigger;
    EnvelopeFollower follower;
    bool anyEnvelopeStart = false;
    // The envelopes whose times a route moves this block (the targeted slots hold for the block).
    std::array<bool, numEnvelopes> envelopeTimesRouted {};
    bool anyEnvelopeTimesRouted = false;
    // Every gate follows the global trigger this block.
    bool envelopeGatesAllGlobal = false;
    // Every gate's memory is clear and every envelope idle: nothing but a start moves them, and
    // resets and new times only keep them there.
    bool envelopesAtRest = false;

    std::array<ModulationTrigger, numTriggers> triggers {};
    // A trigger that matches an earlier one at the block's start (settings and state, bit for bit)
    // is shown the same values, so it stays that one's twin for the block: only the first of each
    // set runs, and the others take its state before anything outside the samples reads them.
    static_assert (numTriggers == 8);
    std::array<int, numTriggers> triggerTwinOf { 0, 1, 2, 3, 4, 5, 6, 7 };
    std::array<int, numTriggers> distinctTriggers { 0, 1, 2, 3, 4, 5, 6, 7 };
    int numDistinctTriggers = numTriggers;
    // Each set's triggers, the sets one after another: set d spans twinSetStart[d] up to
    // twinSetStart[d + 1].
    std::array<int, numTriggers> twinSetMembers { 0, 1, 2, 3, 4, 5, 6, 7 };
    std::array<int, numTriggers + 1> twinSetStart { 0, 1, 2, 3, 4, 5, 6, 7, 8 };
    // Every trigger's output, written whenever its set's first runs a sample.
    std::array<float, numTriggers> triggerOutputs {};
    void catchUpTriggerTwins() noexcept;
    bool watchingMidi = false;
    // The distinct signals the triggers watch this block, each formed once per sample.
    std::array<int, numTriggers> watchedSignals {}, watchedSignalOfTrigger {};
    int numWatchedSignals = 0;
    float largestTriggerOutput = 0.0f;
    // The watched values of the last sample, bit for bit: settled triggers shown them again give
    // the same outputs and stay as they are.
    std::array<uint32_t, numTriggers> lastWatchedBits {};
    bool triggerConditionBefore = false;
    // Every watched signal holds while the bases stand; the last evaluation found the watched
    // values repeating with every trigger settled; no base moved in the previous sample.
    bool watchedStandWithBases = false, triggersRepeated = false, basesStoodBefore = false;
    // The same split signal by signal: the watched signals that move on their own, and the sets
    // (by position in distinctTriggers) watching them and those watching signals that stand.
    std::array<int, numTriggers> movingSignals {}, movingSets {}, standingSets {};
    std::array<bool, numTriggers> setStands {};   // by position in distinctTriggers
    int numMovingSignals = 0, numMovingSets = 0, numStandingSets = 0;
    bool movingSignalsOneValue = false;
    // The sets on standing signals may be left out in this block: the skip is on and every moving
    // signal is one value.
    bool standingSkipUsable = false, standingSkipOn = true;
    // known: since the last sample that ran every set, with bases that held until now, the sets
    // on standing signals have been shown what they saw then: settled there, they stay as they
    // are, and the largest of their outputs stands. pending: that sample left them settled, and
    // their largest output is yet to be formed from the states it left (which hold until a set
    // runs again); formed only where it is looked at. Unknown at a block's start.
    enum class StandingSets : uint8_t { unknown, pending, known };
    StandingSets standingState = StandingSets::unknown;
    float largestStandingOutput = 0.0f;
    void noteStandingSets() noexcept;

    StepSequencer stepSequencer;
    AutomationLane automationLane;
    MovementModulator movement;

    SceneMorph scenes;
    ControlLatches latches;

    std::array<float, 4> macros {};

    ModulationMatrix matrix;
    ModulationDestinations destinations;
    ModulationSnapshot published;

    // The per-sample inputs of the trigger watch, kept between samples so the sample loop fills the
    // fields it uses instead of building them afresh; cleared per block.
    TriggerWatchInputs watchInputs;

    BaseValues controls, unmodulated;
    bool basesFormed = false;   // the block's slots took this block's controls once
    // The base controls an active route moves this block.
    std::array<int, numBaseControls> targetedControls {};
    int numTargetedControls = 0;
    std::array<float, 2> previousFinalCutoffResonance {};
    std::array<float, 9> offsetSums {};
    // The offsets last added were all ±0.
    bool offsetsZero = false;
    // This block lets samples take the quiet path, and the last sample left it open.
    bool quietBlock = false, quietSettled = false;
};
