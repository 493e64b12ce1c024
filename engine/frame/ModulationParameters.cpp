/*
 * Reads a block's modulation and MIDI control parameters into plain records, with a fallback for
 * whatever the cache or the pointer tables lack. Each parameter read by name has an identifier in
 * id and a slot number in named, and the identifiers table joins the two at compile time.
 * ModulationParameters::fetch first resolves the slots to cells, then fills its records from them,
 * taking the numbered families through load. The MIDI fetch works apart from this: it looks its
 * identifiers up in the cache on each call and keeps the pointers beside the values.
 */
#include "engine/frame/ModulationParameters.h"

#include "parameters/RealtimeParameterCache.h"

#include <algorithm>
#include <cmath>

namespace
{
// Keys computed by the compiler; the audio thread never hashes these names.
namespace id
{
// Columns of the lfo table below, in the order its rows list the strings. numLfoColumns must stay
// last: it counts the 14 columns and is the stride from one LFO's slots to the next.
enum LfoColumn { rate, sync, syncNote, depth, start, shape, shapeExtension, invert, delay, delayTriggerMode,
                  delayTriggerSync, keyTrackAmount, centerKey, keyTrackClamp, numLfoColumns };

constexpr RealtimeParameterId lfo[3][numLfoColumns] {
    { "lfoRate", "lfoSync", "lfoSyncNote", "lfoDepth", "lfoStart", "lfoShape", "lfoShapeExtension", "lfoInvert", "lfoDelay", "lfoDelayTriggerMode", "lfoDelayTriggerSync", "lfoKeyTrackAmount", "lfoCenterKey", "lfoKeyTrackClamp" },
    { "lfo2Rate", "lfo2Sync", "lfo2SyncNote", "lfo2Depth", "lfo2Start", "lfo2Shape", "lfo2ShapeExtension", "lfo2Invert", "lfo2Delay", "lfo2DelayTriggerMode", "lfo2DelayTriggerSync", "lfo2KeyTrackAmount", "lfo2CenterKey", "lfo2KeyTrackClamp" },
    { "lfo3Rate", "lfo3Sync", "lfo3SyncNote", "lfo3Depth", "lfo3Start", "lfo3Shape", "lfo3ShapeExtension", "lfo3Invert", "lfo3Delay", "lfo3DelayTriggerMode", "lfo3DelayTriggerSync", "lfo3KeyTrackAmount", "lfo3CenterKey", "lfo3KeyTrackClamp" },
};
constexpr RealtimeParameterId lfoKeySource ("lfoKeySource");
constexpr RealtimeParameterId lfoKeyTrackMode ("lfoKeyTrackMode");
constexpr RealtimeParameterId lfoManualKey ("lfoManualKey");

constexpr RealtimeParameterId envelope[3][2] {
    { "env1TriggerMode", "env1TriggerSync" },
    { "env2TriggerMode", "env2TriggerSync" },
    { "env3TriggerMode", "env3TriggerSync" },
};
constexpr RealtimeParameterId envTriggerSource ("envTriggerSource");
constexpr RealtimeParameterId trigThreshold ("trigThreshold");
constexpr RealtimeParameterId trigHysteresis ("trigHysteresis");
constexpr RealtimeParameterId trigHold ("trigHold");
constexpr RealtimeParameterId trigRetrigger ("trigRetrigger");
constexpr RealtimeParameterId envAttack ("envAttack");
constexpr RealtimeParameterId envRelease ("envRelease");
constexpr RealtimeParameterId envSensitivity ("envSensitivity");
constexpr RealtimeParameterId sidechainSourceChoice ("sidechainSource");

constexpr RealtimeParameterId stepSeqBars ("stepSeqBars");
constexpr RealtimeParameterId stepSeqSmoothMs ("stepSeqSmoothMs");
constexpr RealtimeParameterId automationBars ("automationBars");
constexpr RealtimeParameterId automationSmoothMs ("automationSmoothMs");

constexpr RealtimeParameterId sceneEnable ("sceneEnable");
constexpr RealtimeParameterId sceneMorph ("sceneMorph");
constexpr RealtimeParameterId sceneMorphSmoothingMs ("sceneMorphSmoothingMs");
constexpr RealtimeParameterId sceneMorphCurve ("sceneMorphCurve");
// The column is the control's index, which fetch carries straight into scenes.scenes[s][c] and
// scenes.locks[c], so these rows and sceneLock must list the controls in the same order.
constexpr RealtimeParameterId scene[numScenes][numSceneControls] {
    { "sceneAMorphX", "sceneAMorphY", "sceneAMorphZ", "sceneACutoff", "sceneAResonance", "sceneADrive", "sceneAMix", "sceneATrack", "sceneATransform", "sceneACharacter" },
    { "sceneBMorphX", "sceneBMorphY", "sceneBMorphZ", "sceneBCutoff", "sceneBResonance", "sceneBDrive", "sceneBMix", "sceneBTrack", "sceneBTransform", "sceneBCharacter" },
    { "sceneCMorphX", "sceneCMorphY", "sceneCMorphZ", "sceneCCutoff", "sceneCResonance", "sceneCDrive", "sceneCMix", "sceneCTrack", "sceneCTransform", "sceneCCharacter" },
};
constexpr RealtimeParameterId sceneLock[numSceneControls] {
    "sceneLockMorphX", "sceneLockMorphY", "sceneLockMorphZ", "sceneLockCutoff", "sceneLockResonance", "sceneLockDrive", "sceneLockMix", "sceneLockTrack", "sceneLockTransform", "sceneLockCharacter",
};
constexpr RealtimeParameterId mode ("mode");
constexpr RealtimeParameterId latchTrack ("latchTrack");
constexpr RealtimeParameterId latchTransform ("latchTransform");
constexpr RealtimeParameterId track ("track");
constexpr RealtimeParameterId transform ("transform");

// Columns are value, minimum and maximum. The value identifiers appear again in midiControl, so
// both fetches read the same four parameters.
constexpr RealtimeParameterId macro[4][3] {
    { "macro1", "macro1Min", "macro1Max" },
    { "macro2", "macro2Min", "macro2Max" },
    { "macro3", "macro3Min", "macro3Max" },
    { "macro4", "macro4Min", "macro4Max" },
};

// In MidiControlParameter order.
constexpr RealtimeParameterId midiControl[numMidiControlParameters] {
    "macro1", "macro2", "macro3", "macro4", "midiLearnEnable", "midiLearnTarget",
    "midiLearnMacro1CC", "midiLearnMacro2CC", "midiLearnMacro3CC", "midiLearnMacro4CC",
};
} // namespace id

// Every identifier fetch reads by name, in one list, so their value cells are found once.
namespace named
{
// Slots run without gaps, each group starting where the one before ends. With 3 LFOs of 14
// columns, lfoKeySource is 42, envelopeFirst 45, envTriggerSource 51, stepSeqBars 60 and
// sceneEnable 64.
constexpr int lfoFirst = 0;
constexpr int lfoKeySource = lfoFirst + 3 * id::numLfoColumns, lfoKeyTrackMode = lfoKeySource + 1, lfoManualKey = lfoKeySource + 2;
constexpr int envelopeFirst = lfoManualKey + 1;
constexpr int envTriggerSource = envelopeFirst + 6, trigThreshold = envTriggerSource + 1, trigHysteresis = envTriggerSource + 2,
              trigHold = envTriggerSource + 3, trigRetrigger = envTriggerSource + 4, envAttack = envTriggerSource + 5,
              envRelease = envTriggerSource + 6, envSensitivity = envTriggerSource + 7, sidechainSourceChoice = envTriggerSource + 8;
constexpr int stepSeqBars = sidechainSourceChoice + 1, stepSeqSmoothMs = stepSeqBars + 1, automationBars = stepSeqBars + 2,
              automationSmoothMs = stepSeqBars + 3;
constexpr int sceneEnable = automationSmoothMs + 1, sceneMorph = sceneEnable + 1, sceneMorphSmoothingMs = sceneEnable + 2,
              sceneMorphCurve = sceneEnable + 3;
constexpr int sceneFirst = sceneMorphCurve + 1;
constexpr int sceneLockFirst = sceneFirst + numScenes * numSceneControls;
constexpr int mode = sceneLockFirst + numSceneControls, latchTrack = mode + 1, latchTransform = mode + 2, track = mode + 3,
              transform = mode + 4;
constexpr int macroFirst = transform + 1;
constexpr int count = macroFirst + 4 * 3;
// The header sizes namedCells from its own sum of the groups, so a new parameter has to be counted
// there too. This compares totals only; it cannot tell whether each slot got the right identifier.
static_assert (count == ModulationParameters::numNamedParameters);

// These turn a row and column into a slot: lfo (1, id::depth) is 14 + 3 = 17, and envelope (2, 1)
// is 45 + 4 + 1 = 50, the last slot before envTriggerSource.
constexpr size_t lfo (size_t k, int column) noexcept { return (size_t) (lfoFirst + (int) k * id::numLfoColumns + column); }
constexpr size_t envelope (size_t e, int column) noexcept { return (size_t) (envelopeFirst + (int) e * 2 + column); }
constexpr size_t scene (size_t s, size_t c) noexcept { return (size_t) (sceneFirst + (int) s * numSceneControls + (int) c); }
constexpr size_t sceneLock (size_t c) noexcept { return (size_t) (sceneLockFirst + (int) c); }
constexpr size_t macro (size_t m, int column) noexcept { return (size_t) (macroFirst + (int) m * 3 + column); }

// Filled by a lambda run at compile time. The addresses can be constants because the id objects
// have static storage, which also keeps them valid for the whole run. Every slot starts out null,
// so each one needs an assignment here.
constexpr std::array<const RealtimeParameterId*, count> identifiers = [] {
    std::array<const RealtimeParameterId*, count> t {};
    for (size_t k = 0; k < 3; ++k)
        for (int c = 0; c < id::numLfoColumns; ++c)
            t[lfo (k, c)] = &id::lfo[k][c];
    // Within named the bare name is the slot number, and id:: picks the identifier. Both sides
    // must name the same parameter, or fetch would put one parameter's value into another's field.
    t[(size_t) lfoKeySource] = &id::lfoKeySource;
    t[(size_t) lfoKeyTrackMode] = &id::lfoKeyTrackMode;
    t[(size_t) lfoManualKey] = &id::lfoManualKey;
    for (size_t e = 0; e < 3; ++e)
        for (int c = 0; c < 2; ++c)
            t[envelope (e, c)] = &id::envelope[e][c];
    t[(size_t) envTriggerSource] = &id::envTriggerSource;
    t[(size_t) trigThreshold] = &id::trigThreshold;
    t[(size_t) trigHysteresis] = &id::trigHysteresis;
    t[(size_t) trigHold] = &id::trigHold;
    t[(size_t) trigRetrigger] = &id::trigRetrigger;
    t[(size_t) envAttack] = &id::envAttack;
    t[(size_t) envRelease] = &id::envRelease;
    t[(size_t) envSensitivity] = &id::envSensitivity;
    t[(size_t) sidechainSourceChoice] = &id::sidechainSourceChoice;
    t[(size_t) stepSeqBars] = &id::stepSeqBars;
    t[(size_t) stepSeqSmoothMs] = &id::stepSeqSmoothMs;
    t[(size_t) automationBars] = &id::automationBars;
    t[(size_t) automationSmoothMs] = &id::automationSmoothMs;
    t[(size_t) sceneEnable] = &id::sceneEnable;
    t[(size_t) sceneMorph] = &id::sceneMorph;
    t[(size_t) sceneMorphSmoothingMs] = &id::sceneMorphSmoothingMs;
    t[(size_t) sceneMorphCurve] = &id::sceneMorphCurve;
    for (size_t sc = 0; sc < (size_t) numScenes; ++sc)
        for (size_t c = 0; c < (size_t) numSceneControls; ++c)
            t[scene (sc, c)] = &id::scene[sc][c];
    for (size_t c = 0; c < (size_t) numSceneControls; ++c)
        t[sceneLock (c)] = &id::sceneLock[c];
    t[(size_t) mode] = &id::mode;
    t[(size_t) latchTrack] = &id::latchTrack;
    t[(size_t) latchTransform] = &id::latchTransform;
    t[(size_t) track] = &id::track;
    t[(size_t) transform] = &id::transform;
    for (size_t m = 0; m < 4; ++m)
        for (int c = 0; c < 3; ++c)
            t[macro (m, c)] = &id::macro[m][c];
    return t;
}();
} // namespace named

// Reads one value through the pointer tables. A null pointer gives the fallback, and so does a
// stored NaN or infinity, so the result is finite whenever the fallback is.
float load (const std::atomic<float>* raw, float fallback) noexcept
{
    if (raw == nullptr)
        return fallback;
    // Relaxed order suits values that each stand alone; two loads in a row may see different
    // moments of a change.
    const float v = raw->load (std::memory_order_relaxed);
    return std::isfinite (v) ? v : fallback;
}
} // namespace

void ModulationParameters::fetch (const RealtimeParameterCache& cache, const ParameterPointerTables& tables) noexcept
{
    // Has to come before the first read, since read is only another name for namedCells. The table
    // is in slot order, which lets the slot numbers index the cells.
    namedCells.resolve (cache, named::identifiers);
    const auto& read = namedCells;

    for (size_t k = 0; k < (size_t) numLfos; ++k)
    {
        auto& l = lfos[k];
        // Rate and delay pass without limits here, while depth, start and key-track amount are
        // held to 0..1.
        l.rate = read.value (named::lfo (k, id::rate), 1.0f);
        l.synced = read.flag (named::lfo (k, id::sync), false);
        // After the slot come the fallback, the lowest and the highest choice: a missing sync note
        // gives 2.
        l.syncNote = read.roundedChoice (named::lfo (k, id::syncNote), 2, 0, lfoSpecialDivision);
        l.depth = std::clamp (read.value (named::lfo (k, id::depth), 1.0f), 0.0f, 1.0f);
        l.start = std::clamp (read.value (named::lfo (k, id::start), 0.0f), 0.0f, 1.0f);
        // A non-zero extension overrides the base shape. Base choices cover 0 to 49, and
        // extensions 1 to 4 carry on at 50 to 53, capped at the last shape there is.
        const int extension = read.roundedChoice (named::lfo (k, id::shapeExtension), 0, 0, 4);
        l.shape = extension > 0 ? std::min (49 + extension, numLfoShapes - 1) : read.roundedChoice (named::lfo (k, id::shape), 0, 0, 49);
        l.invert = read.flag (named::lfo (k, id::invert), false);
        l.delayMs = read.value (named::lfo (k, id::delay), 0.0f);
        l.delayTriggerMode = read.roundedChoice (named::lfo (k, id::delayTriggerMode), 0, 0, 5);
        l.delayTriggerSync = read.roundedChoice (named::lfo (k, id::delayTriggerSync), 0, 0, 10);
        l.keyTrackAmount = std::clamp (read.value (named::lfo (k, id::keyTrackAmount), 0.0f), 0.0f, 1.0f);
        l.centreKey = read.roundedChoice (named::lfo (k, id::centerKey), 60, 0, 127);
        // Only the upper end is limited: 60 becomes 48, while 12 stays 12.
        l.keyTrackClamp = std::min (read.value (named::lfo (k, id::keyTrackClamp), 0.0f), 48.0f);
    }
    lfoManualKeySource = read.roundedChoice (named::lfoKeySource, 0, 0, 1) == 1;
    lfoKeyTrackMode = read.roundedChoice (named::lfoKeyTrackMode, 0, 0, 1) == 1 ? LfoKeyTrackMode::smooth : LfoKeyTrackMode::quantized;
    lfoManualKey = read.roundedChoice (named::lfoManualKey, 60, 0, 127);
    // These come through the pointer tables. A missing step becomes 2, not the 0 that
    // syncSpecialSteps holds before the first fetch.
    syncSpecialBars = load (tables.syncSpecialBarsValue, 2.0f);
    for (size_t s = 0; s < syncSpecialSteps.size(); ++s)
        syncSpecialSteps[s] = load (tables.syncSpecialStepValues[s], 2.0f);

    for (size_t e = 0; e < (size_t) numEnvelopes; ++e)
    {
        envelopes[e].triggerMode = read.roundedChoice (named::envelope (e, 0), 0, 0, 5);
        envelopes[e].triggerSync = read.roundedChoice (named::envelope (e, 1), 0, 0, 10);
    }
    envelopeTriggerSource = read.roundedChoice (named::envTriggerSource, 0, 0, 7);
    triggerThreshold = read.value (named::trigThreshold, 0.5f);
    triggerHysteresis = read.value (named::trigHysteresis, 0.0f);
    triggerHoldMs = read.value (named::trigHold, 0.0f);
    triggerRetrigger = read.flag (named::trigRetrigger, false);
    followerAttackMs = read.value (named::envAttack, 10.0f);
    followerReleaseMs = read.value (named::envRelease, 100.0f);
    followerSensitivity = read.value (named::envSensitivity, 1.0f);
    // Only whether a source was chosen is kept: any choice from 1 up gives true, and a missing
    // parameter gives false.
    sidechainSourceChosen = read.roundedChoice (named::sidechainSourceChoice, 0, 0, 1000) > 0;

    for (size_t t = 0; t < triggers.size(); ++t)
    {
        const auto& row = tables.triggerParameterValues[t];
        // A default-constructed record supplies the fallbacks, so they are stated once, in
        // ModulationTriggerParameters. The row indices below must follow the column order of the
        // pointer table.
        const ModulationTriggerParameters defaults;
        auto& p = triggers[t];
        p.source = load (row[0], defaults.source);
        p.condition = load (row[1], defaults.condition);
        p.thresholdA = load (row[2], defaults.thresholdA);
        p.thresholdB = load (row[3], defaults.thresholdB);
        p.hysteresis = load (row[4], defaults.hysteresis);
        p.output = load (row[5], defaults.output);
        p.holdMs = load (row[6], defaults.holdMs);
        p.attackMs = load (row[7], defaults.attackMs);
        p.releaseMs = load (row[8], defaults.releaseMs);
        p.invert = load (row[9], defaults.invert);
    }

    for (size_t s = 0; s < stepSequencer.steps.size(); ++s)
        stepSequencer.steps[s] = load (tables.stepSequencerStepValues[s], 0.0f);
    stepSequencer.barsChoice = read.value (named::stepSeqBars, 0.0f);
    stepSequencer.smoothMs = read.value (named::stepSeqSmoothMs, 0.0f);
    // The fallback is asked for point by point, as AutomationLane works it out from the index.
    for (size_t k = 0; k < automation.points.size(); ++k)
        automation.points[k] = load (tables.automationPointValues[k], AutomationLane::missingPointValue ((int) k));
    automation.barsChoice = read.value (named::automationBars, 0.0f);
    automation.smoothMs = read.value (named::automationSmoothMs, 40.0f);

    {
        // The braces fill the record by position, so the order of the table's columns and that of
        // the record have to agree.
        const MovementParameters d;
        const auto& m = tables.movementParameterValues;
        movement = { load (m[0], d.amount), load (m[1], d.polarity), load (m[2], d.playback), load (m[3], d.resetSource),
                     load (m[4], d.start), load (m[5], d.rateScale), load (m[6], d.invert), load (m[7], d.smoothingMs),
                     load (m[8], d.bars), load (m[9], d.interpolation) };
    }

    scenes.enable = read.value (named::sceneEnable, 0.0f);
    scenes.morph = read.value (named::sceneMorph, 0.0f);
    scenes.smoothingMs = read.value (named::sceneMorphSmoothingMs, 80.0f);
    scenes.curve = read.value (named::sceneMorphCurve, 1.0f);
    for (size_t s = 0; s < (size_t) numScenes; ++s)
        for (size_t c = 0; c < (size_t) numSceneControls; ++c)
            scenes.scenes[s][c] = read.value (named::scene (s, c), 0.0f);
    for (size_t c = 0; c < (size_t) numSceneControls; ++c)
        scenes.locks[c] = read.value (named::sceneLock (c), 0.0f);

    // Mode, latch flags and the current track and transform values go over together as plain
    // floats, with no rounding here.
    latches.mode = read.value (named::mode, 0.0f);
    latches.latchTrack = read.value (named::latchTrack, 0.0f);
    latches.latchTransform = read.value (named::latchTransform, 0.0f);
    latches.trackValue = read.value (named::track, 0.0f);
    latches.transformValue = read.value (named::transform, 0.0f);

    for (size_t m = 0; m < (size_t) numMacros; ++m)
    {
        auto& r = macros[m];
        // With value, low and high all held to 0..1, scaled() stays within 0..1 too.
        r.value = std::clamp (read.value (named::macro (m, 0), 0.0f), 0.0f, 1.0f);
        r.low = std::clamp (read.value (named::macro (m, 1), 0.0f), 0.0f, 1.0f);
        r.high = std::clamp (read.value (named::macro (m, 2), 1.0f), 0.0f, 1.0f);
        // A reversed span is turned round, so a rising value never lowers the result: minimum 0.8
        // and maximum 0.2 become 0.2..0.8, and value 0.25 then gives 0.2 + 0.25 * 0.6 = 0.35.
        // Without a cell for the maximum, high is 1 and the clamped low cannot exceed it.
        if (r.low > r.high && namedCells.cell (named::macro (m, 2)) != nullptr)
            std::swap (r.low, r.high);
    }
}

// Unlike the named cells, these lookups are made anew on every call, so the pointers belong to the
// cache passed in.
void MidiControlParameters::fetch (const RealtimeParameterCache& cache) noexcept
{
    for (size_t p = 0; p < (size_t) numMidiControlParameters; ++p)
    {
        rawValues[p] = cache.findRawValue (id::midiControl[p]);
        parameters[p] = cache.findParameter (id::midiControl[p]);
        values.present[p] = rawValues[p] != nullptr;
        // A missing parameter reads 0, as a stored 0 does; present tells them apart. Macro values
        // arrive as stored, before the 0..1 limit that ModulationParameters applies.
        values.values[p] = rawValues[p] != nullptr ? rawValues[p]->load (std::memory_order_relaxed) : 0.0f;
    }
}
