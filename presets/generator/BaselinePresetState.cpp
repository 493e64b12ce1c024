/*
 * Builds a complete parameter state with known values, whatever the processor holds at the moment.
 * buildBaselinePresetState copies the live tree for its structure, drops what is not a parameter
 * and resets the rest to their defaults. writeOverrides then sets the fixed values in the tables
 * below, expanding numbered families in loops, and the shape texts and remaining settings are
 * attached to the root last. A parameter that writeOverrides does not touch keeps its default.
 */
#include "presets/generator/BaselinePresetState.h"

#include "presets/generator/PresetWriters.h"

#include <iterator>

namespace
{
// A full identifier, or the stem of a numbered family, with a value in the parameter's own units:
// cutoff is given as 20000, not as a position from 0 to 1.
struct Override
{
    const char* identifier;
    float value;
};

// Zero list 1: the core.
constexpr const char* coreZeroIds[] = {
    "morphCount", "ultra2Frame", "morph", "morphY", "morphZ", "morphIntensity", "morphTimeMs", "routingMode",
    "morphEngine", "zPlaneMorphEnable", "inputTrim", "inputPan", "inputMono", "track", "transform", "resonance",
    "drive", "driveType", "postDriveDb", "postDriveType", "clipDriveDb", "clipType", "outputTrim", "outputPan",
    "outputMono", "oversampling", "ultraLowLatency", "character",
};

// An entry added to or lost from the list stops the build until this number is changed as well, so
// an accidental edit cannot silently leave a parameter at its default.
static_assert (std::size (coreZeroIds) == 28);

constexpr Override filterAndMixOverrides[] = {
    { "cutoff",        20000.0f },
    { "mix",           1.0f },
    { "clipCeilingDb", 0.0f },
    { "mode",          1.0f },
    { "morphCurve",    1.0f },
    { "loudnessMatch", 0.0f },
};

// Three fields for each of three bands give nine writes, such as "clipBand2Solo".
constexpr const char* clipBandZeroFields[] = { "Enable", "Solo", "AmountDb" };   // "clipBand" n field, n = 1..3

// Zero list 2: the modulators.
constexpr const char* modulatorZeroIds[] = {
    "trigHold", "trigRetrigger", "envTriggerSource", "env1TriggerMode", "env1TriggerSync", "env1Attack", "env1Sustain",
    "env2TriggerMode", "env2TriggerSync", "env2Attack", "env2Sustain", "env3TriggerMode", "env3TriggerSync",
    "env3Attack", "env3Sustain", "lfoDepth", "lfoKeyTrackAmount", "lfoDelay", "lfoDelayTriggerMode",
    "lfoDelayTriggerSync", "lfoStart", "lfoInvert", "lfoSync", "lfo2Depth", "lfo2KeyTrackAmount", "lfo2Delay",
    "lfo2DelayTriggerMode", "lfo2DelayTriggerSync", "lfo2Start", "lfo2Invert", "lfo2Sync", "lfo3Depth",
    "lfo3KeyTrackAmount", "lfo3Delay", "lfo3DelayTriggerMode", "lfo3DelayTriggerSync", "lfo3Start", "lfo3Invert",
    "lfo3Sync",
};

// The first LFO's identifiers carry no number ("lfoDepth") while the others do ("lfo2Depth"), so
// one loop over a numbered stem would miss the first.
static_assert (std::size (modulatorZeroIds) == 39);

// Together with the zeros in modulatorZeroIds, each of the three envelopes ends up with attack 0,
// decay 1, sustain 0 and release 1.
constexpr Override triggerBasicsAndEnvelopeTimeOverrides[] = {
    { "trigThreshold",  1.0f },
    { "trigHysteresis", 0.0f },
    { "env1Decay",      1.0f },
    { "env1Release",    1.0f },
    { "env2Decay",      1.0f },
    { "env2Release",    1.0f },
    { "env3Decay",      1.0f },
    { "env3Release",    1.0f },
};

// A lane: its plain settings, then its numbered family (family + n for n = 1..count).
struct LaneOverride
{
    // Slots from numSettings on have a null identifier, so a loop over this array has to stop at
    // numSettings.
    Override settings[3];
    int numSettings;
    const char* family;
    int count;
    float value;
};

// The first row becomes "syncSpecialBars" and "syncSpecialStep1" to "syncSpecialStep64", 65
// writes; the three rows together make 65 + 130 + 259 = 454.
constexpr LaneOverride laneOverrides[] = {
    { { { "syncSpecialBars", 0.0f } },                                                                   1, "syncSpecialStep",  64, 2.0f },
    { { { "stepSeqBars", 0.0f }, { "stepSeqSmoothMs", 0.0f } },                                          2, "stepSeqStep",     128, 0.0f },
    { { { "automationBars", 0.0f }, { "automationSnap", 0.0f }, { "automationSmoothMs", 0.0f } },        3, "automationPoint", 256, 0.0f },
};

// Macros n = 1..4: "macro" n, "macro" n "Min", "macro" n "Max".
constexpr float macroValue = 0.0f;
// The range is the full 0 to 1, with the macro's own value resting at its lower end.
constexpr float macroMinimum = 0.0f;
constexpr float macroMaximum = 1.0f;

// Routes n = 1..48; "modOrder" n is set to n.
constexpr Override routeOverrides[] = {
    { "modOn", 0.0f }, { "modSrc", 0.0f }, { "modSrcMovement", 0.0f }, { "modVia", 0.0f }, { "modViaMovement", 0.0f },
    { "modDst", 0.0f }, { "modAmount", 0.0f }, { "modDepth", 0.0f }, { "modSlew", 0.0f }, { "modCurve", 0.0f },
    { "modMin", 0.0f }, { "modMode", 2.0f }, { "modCurveParam", 0.5f }, { "modMax", 1.0f },
};

// Processors n = 1..4.
constexpr Override processorOverrides[] = {
    { "modProcType", 1.0f }, { "modProcInA", 0.0f }, { "modProcInB", 0.0f }, { "modProcParam", 0.5f },
};

// Triggers n = 1..8.
constexpr Override triggerOverrides[] = {
    { "modTriggerSource", 0.0f }, { "modTriggerOutput", 0.0f }, { "modTriggerAttackMs", 0.0f },
    { "modTriggerInvert", 0.0f }, { "modTriggerCondition", 2.0f }, { "modTriggerThreshold", 0.5f },
    { "modTriggerThresholdB", 0.75f }, { "modTriggerHysteresis", 0.025f }, { "modTriggerHoldMs", 80.0f },
    { "modTriggerReleaseMs", 120.0f },
};

// The digits in these names belong to the identifiers; nothing is appended, unlike in the route,
// processor and trigger tables.
constexpr Override midiBusMovementOverrides[] = {
    { "midiLearnEnable", 0.0f }, { "midiLearnTarget", 0.0f }, { "midiLearnMacro1CC", 0.0f },
    { "midiLearnMacro2CC", 0.0f }, { "midiLearnMacro3CC", 0.0f }, { "midiLearnMacro4CC", 0.0f },
    { "modBus1Lag", 0.0f }, { "modBus2Lag", 0.0f }, { "modBus3Lag", 0.0f }, { "modBus4Lag", 0.0f },
    { "movementBars", 0.0f }, { "movementAmount", 0.0f }, { "movementPolarity", 0.0f }, { "movementPlayback", 0.0f },
    { "movementResetSource", 0.0f }, { "movementStart", 0.0f }, { "movementInvert", 0.0f },
    { "movementSmoothingMs", 0.0f }, { "movementInterpolation", 0.0f }, { "movementRateScale", 1.0f },
};

// Zero list 3: the outer stages.
constexpr const char* outerStageZeroIds[] = {
    "emergencyLimiter", "safeThresholdDb", "safeCeilingDb", "safeArcEnabled", "clipEnable", "autoComp",
    "stereoImageRotation", "stereoImageAsymmetry", "stereoWidthEnabled", "stereoWidthAuto", "lowEndTamerEnable",
    "lowEndTamerAmountDb", "lowEndTamerWidth", "bassBoostEnable", "bassBoostAmountDb", "driveBandLowAmountDb",
    "driveBandHighAmountDb", "sidechainPeak", "sidechainSource", "sidechainCompEnable", "sidechainCompMode",
    "sidechainCompResponseMode", "sidechainCompSourceFull", "sidechainCompSourceLow", "sidechainCompSourceHigh",
    "sidechainCompKneeDb", "sidechainCompRangeDb", "sidechainCompMix", "sidechainPumpTargetBand1Enable",
    "sidechainPumpTargetBand2Enable", "sidechainPumpTargetBand3Enable", "sidechainPumpTargetBand1DepthDb",
    "sidechainPumpTargetBand2DepthDb", "sidechainPumpTargetBand3DepthDb", "sidechainCompOverlapPct",
    "sidechainCompLowAmount", "sidechainCompHighAmount", "sidechainCompAutoDuckEnable",
    "sidechainCompAutoDuckSensitivity", "sidechainCompAutoDuckDepthDb", "sidechainCompAutoDuckHoldMs",
    "sonicSidechainTargetMode", "timePitchEnable", "timePitchPitchSemis", "timePitchStretchPct", "timePitchSnapPct",
    "timePitchJitterPct", "timePitchDriftPct", "timePitchSmearPct", "timePitchFormantPct", "timePitchFeedbackPct",
    "timePitchSync", "timePitchLinkPitchTime", "timePitchFreeze", "timePitchReverse", "timePitchMixPct", "scopeSource",
};

static_assert (std::size (outerStageZeroIds) == 57);

// No name here is also in outerStageZeroIds. If one were put in both, the value here would stand,
// because this table is written last.
constexpr Override outerStageOverrides[] = {
    { "stereoImageWidth",   1.0f },
    { "stereoWidthLow",     1.0f },
    { "stereoWidthHigh",    1.0f },
    { "stereoWidthMax",     1.2f },
    { "sidechainCompRatio", 1.0f },
    { "pluginBypass",       0.0f },
    { "visualsOn",          1.0f },
};

// Eight entries alternating between 0 and 1, handed to setPresetParamList.
constexpr SlotModelArray baselineSlotModels { 0, 1, 0, 1, 0, 1, 0, 1 };

constexpr int curvePoints = 64;
// 1025 points span 1024 intervals, the last point closing the final one.
constexpr int shapePoints = 1025;

void writeOverrides (PresetState& preset)
{
    // Comes before the tables, so where both set the same parameter the table's value stands.
    setPresetParamList (preset, baselineSlotModels);

    for (const auto* id : coreZeroIds)
        preset.set (id, 0.0f);

    for (const auto& o : filterAndMixOverrides)
        preset.set (o.identifier, o.value);

    for (int band = 1; band <= 3; ++band)
        for (const auto* field : clipBandZeroFields)
            preset.set ("clipBand" + juce::String (band) + field, 0.0f);

    for (const auto* id : modulatorZeroIds)
        preset.set (id, 0.0f);

    for (const auto& o : triggerBasicsAndEnvelopeTimeOverrides)
        preset.set (o.identifier, o.value);

    for (const auto& lane : laneOverrides)
    {
        for (int i = 0; i < lane.numSettings; ++i)
            preset.set (lane.settings[i].identifier, lane.settings[i].value);

        // Wrapping n in a juce::String makes this a text concatenation; adding the bare int to the
        // char pointer would move the pointer instead.
        for (int n = 1; n <= lane.count; ++n)
            preset.set (lane.family + juce::String (n), lane.value);
    }

    for (int n = 1; n <= 4; ++n)
    {
        // For n = 2 this writes "macro2", "macro2Min" and "macro2Max".
        const auto macro = "macro" + juce::String (n);
        preset.set (macro, macroValue);
        preset.set (macro + "Min", macroMinimum);
        preset.set (macro + "Max", macroMaximum);
    }

    // Fourteen fields and one order per route make 15 x 48 = 720 writes.
    for (int n = 1; n <= 48; ++n)
    {
        for (const auto& o : routeOverrides)
            preset.set (o.identifier + juce::String (n), o.value);

        // The one route value that depends on n: route 7 gets order 7, so no two routes share a
        // place.
        preset.set ("modOrder" + juce::String (n), static_cast<float> (n));
    }

    for (int n = 1; n <= 4; ++n)
        for (const auto& o : processorOverrides)
            preset.set (o.identifier + juce::String (n), o.value);

    // The number follows the whole stem, so "modTriggerThreshold3" and "modTriggerThresholdB3" are
    // separate parameters of trigger 3.
    for (int n = 1; n <= 8; ++n)
        for (const auto& o : triggerOverrides)
            preset.set (o.identifier + juce::String (n), o.value);

    for (const auto& o : midiBusMovementOverrides)
        preset.set (o.identifier, o.value);

    for (const auto* id : outerStageZeroIds)
        preset.set (id, 0.0f);

    for (const auto& o : outerStageOverrides)
        preset.set (o.identifier, o.value);
}
} // namespace

// The result has a child only for parameters that the live tree already lists; none are added for
// missing ones. Each edit made here passes a null undo manager, so these steps leave no undo
// history.
juce::ValueTree buildBaselinePresetState (juce::AudioProcessorValueTreeState& parameterState,
                                          const PresetIdentifierIndex& index)
{
    // copyState returns an independent copy, so the edits below do not reach the processor's live
    // state.
    auto tree = parameterState.copyState();

    // Root properties of the current session, such as its curve texts, must not leak into the
    // baseline. Going from the end keeps the remaining indices valid, since a removal shifts only
    // the later ones.
    for (int i = tree.getNumProperties(); --i >= 0;)
        tree.removeProperty (tree.getPropertyName (i), nullptr);

    for (int i = tree.getNumChildren(); --i >= 0;)
    {
        // A ValueTree is a handle to shared data, so setting a property on child changes tree
        // itself.
        auto child = tree.getChild (i);
        auto* parameter = parameterState.getParameter (child.getProperty (PresetTreeIds::id).toString());

        // A child whose id matches no parameter, or that has no id at all, is not part of a preset
        // and is dropped.
        if (parameter == nullptr)
        {
            tree.removeChild (i, nullptr);
            continue;
        }

        // getDefaultValue is normalised while the tree stores plain values: on a linear range of 0
        // to 10, a default of 0.5 is stored as 5.
        const float defaultPlain = parameter->convertFrom0to1 (parameter->getDefaultValue());
        child.setProperty (PresetTreeIds::value, static_cast<double> (defaultPlain), nullptr);
    }

    // Has to follow the loop above, which would otherwise put the defaults back over the table
    // values.
    PresetState baseline { index, tree };
    writeOverrides (baseline);

    // One text serves both curves: 64 points at 0.5.
    const auto halfCurve = buildUniformShapeText (curvePoints, 0.5f);
    tree.setProperty ("customCurveA", halfCurve, nullptr);
    tree.setProperty ("customCurveB", halfCurve, nullptr);
    // The LFO shape is level at 0.5 but the movement shape below at 0, both with 1025 points.
    tree.setProperty ("customLfoShape", buildUniformShapeText (shapePoints, 0.5f), nullptr);
    tree.setProperty ("movementShapeV1", buildUniformShapeText (shapePoints, 0.0f), nullptr);
    tree.setProperty ("movementStateVersion", 1, nullptr);
    // Each index from 0 to 4 appears once, with 2 placed ahead of 1; it is stored as text, not as
    // a number or an array.
    tree.setProperty ("postFilterSignalFlowOrder", "0,2,1,3,4", nullptr);

    return tree;
}
