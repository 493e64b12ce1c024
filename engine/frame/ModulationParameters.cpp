#include "engine/frame/ModulationParameters.h"

#include "parameters/BlockParameterReader.h"

#include <algorithm>
#include <cmath>

namespace
{
// Keys computed by the compiler; the audio thread never hashes these names.
namespace id
{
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

float load (const std::atomic<float>* raw, float fallback) noexcept
{
    if (raw == nullptr)
        return fallback;
    const float v = raw->load (std::memory_order_relaxed);
    return std::isfinite (v) ? v : fallback;
}
} // namespace

void ModulationParameters::fetch (const RealtimeParameterCache& cache, const ParameterPointerTables& tables) noexcept
{
    const BlockParameterReader read { cache };

    for (size_t k = 0; k < (size_t) numLfos; ++k)
    {
        const auto* ids = id::lfo[k];
        auto& l = lfos[k];
        l.rate = read.value (ids[id::rate], 1.0f);
        l.synced = read.flag (ids[id::sync], false);
        l.syncNote = read.roundedChoice (ids[id::syncNote], 2, 0, lfoSpecialDivision);
        l.depth = std::clamp (read.value (ids[id::depth], 1.0f), 0.0f, 1.0f);
        l.start = std::clamp (read.value (ids[id::start], 0.0f), 0.0f, 1.0f);
        const int extension = read.roundedChoice (ids[id::shapeExtension], 0, 0, 4);
        l.shape = extension > 0 ? std::min (49 + extension, numLfoShapes - 1) : read.roundedChoice (ids[id::shape], 0, 0, 49);
        l.invert = read.flag (ids[id::invert], false);
        l.delayMs = read.value (ids[id::delay], 0.0f);
        l.delayTriggerMode = read.roundedChoice (ids[id::delayTriggerMode], 0, 0, 5);
        l.delayTriggerSync = read.roundedChoice (ids[id::delayTriggerSync], 0, 0, 10);
        l.keyTrackAmount = std::clamp (read.value (ids[id::keyTrackAmount], 0.0f), 0.0f, 1.0f);
        l.centreKey = read.roundedChoice (ids[id::centerKey], 60, 0, 127);
        l.keyTrackClamp = std::min (read.value (ids[id::keyTrackClamp], 0.0f), 48.0f);
    }
    lfoManualKeySource = read.roundedChoice (id::lfoKeySource, 0, 0, 1) == 1;
    lfoKeyTrackMode = read.roundedChoice (id::lfoKeyTrackMode, 0, 0, 1) == 1 ? LfoKeyTrackMode::smooth : LfoKeyTrackMode::quantized;
    lfoManualKey = read.roundedChoice (id::lfoManualKey, 60, 0, 127);
    syncSpecialBars = load (tables.syncSpecialBarsValue, 2.0f);
    for (size_t s = 0; s < syncSpecialSteps.size(); ++s)
        syncSpecialSteps[s] = load (tables.syncSpecialStepValues[s], 2.0f);

    for (size_t e = 0; e < (size_t) numEnvelopes; ++e)
    {
        envelopes[e].triggerMode = read.roundedChoice (id::envelope[e][0], 0, 0, 5);
        envelopes[e].triggerSync = read.roundedChoice (id::envelope[e][1], 0, 0, 10);
    }
    envelopeTriggerSource = read.roundedChoice (id::envTriggerSource, 0, 0, 7);
    triggerThreshold = read.value (id::trigThreshold, 0.5f);
    triggerHysteresis = read.value (id::trigHysteresis, 0.0f);
    triggerHoldMs = read.value (id::trigHold, 0.0f);
    triggerRetrigger = read.flag (id::trigRetrigger, false);
    followerAttackMs = read.value (id::envAttack, 10.0f);
    followerReleaseMs = read.value (id::envRelease, 100.0f);
    followerSensitivity = read.value (id::envSensitivity, 1.0f);
    sidechainSourceChosen = read.roundedChoice (id::sidechainSourceChoice, 0, 0, 1000) > 0;

    for (size_t t = 0; t < triggers.size(); ++t)
    {
        const auto& row = tables.triggerParameterValues[t];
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
    stepSequencer.barsChoice = read.value (id::stepSeqBars, 0.0f);
    stepSequencer.smoothMs = read.value (id::stepSeqSmoothMs, 0.0f);
    for (size_t k = 0; k < automation.points.size(); ++k)
        automation.points[k] = load (tables.automationPointValues[k], AutomationLane::missingPointValue ((int) k));
    automation.barsChoice = read.value (id::automationBars, 0.0f);
    automation.smoothMs = read.value (id::automationSmoothMs, 40.0f);

    {
        const MovementParameters d;
        const auto& m = tables.movementParameterValues;
        movement = { load (m[0], d.amount), load (m[1], d.polarity), load (m[2], d.playback), load (m[3], d.resetSource),
                     load (m[4], d.start), load (m[5], d.rateScale), load (m[6], d.invert), load (m[7], d.smoothingMs),
                     load (m[8], d.bars), load (m[9], d.interpolation) };
    }

    scenes.enable = read.value (id::sceneEnable, 0.0f);
    scenes.morph = read.value (id::sceneMorph, 0.0f);
    scenes.smoothingMs = read.value (id::sceneMorphSmoothingMs, 80.0f);
    scenes.curve = read.value (id::sceneMorphCurve, 1.0f);
    for (size_t s = 0; s < (size_t) numScenes; ++s)
        for (size_t c = 0; c < (size_t) numSceneControls; ++c)
            scenes.scenes[s][c] = read.value (id::scene[s][c], 0.0f);
    for (size_t c = 0; c < (size_t) numSceneControls; ++c)
        scenes.locks[c] = read.value (id::sceneLock[c], 0.0f);

    latches.mode = read.value (id::mode, 0.0f);
    latches.latchTrack = read.value (id::latchTrack, 0.0f);
    latches.latchTransform = read.value (id::latchTransform, 0.0f);
    latches.trackValue = read.value (id::track, 0.0f);
    latches.transformValue = read.value (id::transform, 0.0f);

    for (size_t m = 0; m < (size_t) numMacros; ++m)
    {
        auto& r = macros[m];
        r.value = std::clamp (read.value (id::macro[m][0], 0.0f), 0.0f, 1.0f);
        r.low = std::clamp (read.value (id::macro[m][1], 0.0f), 0.0f, 1.0f);
        r.high = std::clamp (read.value (id::macro[m][2], 1.0f), 0.0f, 1.0f);
        if (r.low > r.high && cache.findRawValue (id::macro[m][2]) != nullptr)
            std::swap (r.low, r.high);
    }
}

void MidiControlParameters::fetch (const RealtimeParameterCache& cache) noexcept
{
    for (size_t p = 0; p < (size_t) numMidiControlParameters; ++p)
    {
        rawValues[p] = cache.findRawValue (id::midiControl[p]);
        parameters[p] = cache.findParameter (id::midiControl[p]);
        values.present[p] = rawValues[p] != nullptr;
        values.values[p] = rawValues[p] != nullptr ? rawValues[p]->load (std::memory_order_relaxed) : 0.0f;
    }
}
