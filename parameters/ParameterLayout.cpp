// The host parameters: every section is a table of rows in host order, the numbered families are
// loops over their member number. The order of creation is the host's parameter order and the
// identifiers are the keys of sessions and presets, so rows are only ever appended at the end.

#include "core/FilterModelCatalogue.h"
#include "core/TAVOAudioProcessor.h"
#include "parameters/ModulationChoiceLists.h"
#include "parameters/ParameterRules.h"
#include "parameters/SwitchParameter.h"
#include "parameters/SyncDivisions.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <utility>

namespace
{
//==============================================================================
// Rows

enum class ParameterClass { floating, choice, toggle, integer };

// Choice lists that several parameters share; resolved to texts while the layout is built.
enum class SharedList
{
    // The row carries its own texts or is no choice at all. For a choice row, choicesOf() then
    // reads the inline list.
    none,
    // Holds the model catalogue in catalogue order. The rows that use it have defaults 0 to 7, so
    // the first eight catalogue entries are the initial models. In the "model" identifiers the
    // three digits form that default with the first digit lowest: 110 is 1 + 2 = 3, and 011 is 2 +
    // 4 = 6.
    filterModels,
    // Used by the 64 sync-special cells, which start at index 2.
    syncDivisions,
    // Used by the sync note of each LFO. The sync-special cells use the plain list instead, so the
    // two kinds of choice are looked up in different lists.
    syncDivisionsWithSpecial,
    // This list and the next serve the envelopes and the LFO delays alike, so an index means the
    // same text in both sections, and an edit to the texts reaches both.
    triggerModes,
    triggerClocks,
    lfoShapes,
    lfoShapeExtensions,
    // From here to the end of the enum the texts come from buildModulationChoiceLists(). They can
    // be resolved only after LayoutBuilder::buildModulationLists() has run.
    modulationSources,
    modulationDestinations,
    routeModes,
    routeCurves,
    processorTypes,
    triggerWatch,
    triggerConditions,
    triggerOutputs
};

// Size of the array that each row carries whether it uses it or not, so a larger number makes
// every table bigger. The longest inline lists, the filter drive and overdrive types, have nine
// texts; the fifty LFO shapes go through SharedList instead.
constexpr int maxInlineChoices = 12;

// Choice texts written on the row itself.
struct ChoiceTexts
{
    // Holds pointers only. The slots from count onwards stay null and must not be read as texts.
    std::array<const char*, maxInlineChoices> items {};
    // Marks the end of the texts, which the array's fixed size cannot tell.
    int count = 0;
};

// Packs the texts in the order given, which is the order of their choice indices: choices ("2",
// "4", "8") yields count 3 and nine null slots. The pointers are stored as they are, so the
// arguments have to outlive the row, as string literals do.
template <typename... Texts>
constexpr ChoiceTexts choices (Texts... texts)
{
    // A thirteenth text stops the build here. A list of that length belongs in SharedList.
    static_assert (sizeof... (texts) <= maxInlineChoices);
    return { { texts... }, static_cast<int> (sizeof... (texts)) };
}

using MemberDefault = float (*) (int member);

// One parameter. In a family table the identifier and name hold the pieces the family's loop
// joins with the member number, and memberDefault (when set) gives the default per member.
struct ParameterRow
{
    // A complete key in a plain table. In a family table it is a stem such as "modSrc", or for the
    // clip bands the tail, such as "LowHz".
    const char* id = nullptr;
    // In a family table the space is part of the text: "Mod Source " ends with one because the
    // number follows it, " Type" begins with one because the number comes before it.
    const char* name = nullptr;
    // Decides which of the other fields LayoutBuilder::add() reads. A toggle takes nothing but its
    // default, and a choice ignores start, end, interval and skew.
    ParameterClass kind = ParameterClass::floating;
    // Integer bounds are stored as float as well and rounded back in add(); values as small as the
    // ones in these tables survive that exactly.
    float start = 0.0f;      // float: range; int: minimum
    float end = 1.0f;        // float: range; int: maximum
    // The step to which values snap. With 0 the parameter is continuous, as the cutoff is.
    float interval = 0.0f;
    // A skew of 1 is linear; below 1 the low part of the range gets more of the control's travel.
    float skew = 1.0f;
    float defaultValue = 0.0f;   // plain value, choice index, 0/1 or integer
    // addFamily() prefers this over defaultValue, while addRows() reads defaultValue alone. A row
    // that sets it therefore belongs in a family table.
    MemberDefault memberDefault = nullptr;
    // Any value but none makes choicesOf() ignore the inline texts.
    SharedList list = SharedList::none;
    ChoiceTexts texts {};
    // When set, add() takes the range from makeOutputTrimRange() and leaves start, end, interval
    // and skew unread.
    bool outputTrimCurve = false;
};

// The four range values come in the order that juce::NormalisableRange takes them. The default is
// a plain value, not a 0 to 1 position: the cutoff passes 1000.0f for 1000 Hz. The fields not
// named here keep their initialisers, so the row has no choice list and no member default.
constexpr ParameterRow floatParam (const char* id, const char* name,
                                   float start, float end, float interval, float skew, float def)
{
    return { id, name, ParameterClass::floating, start, end, interval, skew, def };
}

// For families whose members start from different values. The type of the last argument selects
// the overload: a float literal takes the one above, the name of a function this one. With
// clipBandLowDefault, band 2 starts at 250 Hz.
constexpr ParameterRow floatParam (const char* id, const char* name,
                                   float start, float end, float interval, float skew, MemberDefault def)
{
    // defaultValue stays 0 in this row and goes unused, because addFamily() asks memberDefault
    // first.
    ParameterRow row { id, name, ParameterClass::floating, start, end, interval, skew };
    row.memberDefault = def;
    return row;
}

// The -24 and 12 state the range for the reader of the row but do not reach the parameter, because
// the flag makes add() call makeOutputTrimRange(). Editing them here alone leaves the host's range
// as it was. The default does reach it.
constexpr ParameterRow outputTrimParam (const char* id, const char* name, float def)
{
    ParameterRow row { id, name, ParameterClass::floating, -24.0f, 12.0f, 0.0f, 1.0f, def };
    row.outputTrimCurve = true;
    return row;
}

// The default is an index into the row's own texts and has to be below their count. Oversampling
// passes 1 and so starts at "2x".
constexpr ParameterRow choiceParam (const char* id, const char* name, ChoiceTexts texts, int def)
{
    ParameterRow row { id, name, ParameterClass::choice };
    row.texts = texts;
    row.defaultValue = static_cast<float> (def);
    return row;
}

// The row carries just a tag for the list, because a constexpr row cannot hold the
// juce::StringArray that a shared list becomes at run time. The default is an index into that
// list, so it has to be checked against the list's order whenever either changes.
constexpr ParameterRow choiceParam (const char* id, const char* name, SharedList list, int def)
{
    ParameterRow row { id, name, ParameterClass::choice };
    row.list = list;
    row.defaultValue = static_cast<float> (def);
    return row;
}

// Stores the default as 1 or 0, so that all kinds share one float field; add() turns it back into
// a bool at 0.5.
constexpr ParameterRow boolParam (const char* id, const char* name, bool def)
{
    ParameterRow row { id, name, ParameterClass::toggle };
    row.defaultValue = def ? 1.0f : 0.0f;
    return row;
}

// Both bounds are included: 0, 127, 60 gives 128 possible values and starts at 60.
constexpr ParameterRow intParam (const char* id, const char* name, int min, int max, int def)
{
    ParameterRow row { id, name, ParameterClass::integer, static_cast<float> (min), static_cast<float> (max) };
    row.defaultValue = static_cast<float> (def);
    return row;
}

// Serves the route order, where each route has a default of its own. A literal 0 as the last
// argument still picks the overload above, since int is the exact match and the function pointer
// would need a conversion.
constexpr ParameterRow intParam (const char* id, const char* name, int min, int max, MemberDefault def)
{
    ParameterRow row { id, name, ParameterClass::integer, static_cast<float> (min), static_cast<float> (max) };
    row.memberDefault = def;
    return row;
}

// Skews that put a chosen value at mid-travel: log(0.5) / log((centre - start) / (end - start)).
constexpr float cutoffSkew = 0.22990455f;          // 1000 Hz in 20…20000 Hz
// Here the formula gives log(0.5) / log(200 / 5940), about 0.2044. Both ends of the range enter
// into it, so a new range needs a new skew. Hosts keep automation as 0 to 1 positions, so a
// changed skew would move existing automation to other frequencies.
constexpr float stereoSplitSkew = 0.20439903f;     // 260 Hz in 60…6000 Hz
// Here the formula gives log(0.5) / log(50 / 190), about 0.519. It is closer to 1 than the two
// above because 80 Hz already lies about a quarter of the way up its range.
constexpr float bassBoostSkew = 0.519211f;         // 80 Hz in 30…220 Hz
// Unlike the others, this is a round number and not the result for a chosen centre. Mid-travel is
// 60 + 7940 * 0.5^(1 / 0.35), about 1156 Hz, so the default of 900 Hz sits a little below the
// middle.
constexpr float routingSplitSkew = 0.35f;          // spreads the low end of 60…8000 Hz

//==============================================================================
// Choice lists written as constants and shared by several rows

constexpr const char* triggerModeTexts[] = { "Global", "Clock Sync", "MIDI", "Sidechain", "Main", "Modulation" };

// "Bar" followed by the ten tempo divisions.
constexpr const char* triggerClockTexts[] = { "Bar", "1/1", "1/2", "1/4", "1/8", "1/16", "1/32",
                                              "1/8T", "1/16T", "1/8D", "1/16D" };

// The trailing comments give the stored index of each shape; all three LFOs start at 0, "Sine". An
// insertion would turn each stored shape behind it into its neighbour. Even an appended shape
// widens the range from 0 to 49 to 0 to 50, after which the top host position, 1.0, selects the
// new entry and no longer "Decrescendo Steps".
constexpr const char* lfoShapeTexts[] = {
    "Sine", "Triangle", "Saw Up", "Saw Down", "Square", "Pulse 25%", "Pulse 10%", "Ramp",          // 0–7
    "Exp Up", "Exp Down", "Log Up", "Log Down", "Sample Hold", "Random Smooth",                    // 8–13
    "Step 4", "Step 8", "Step 16", "Half Sine", "Rectified", "Inverted Sine", "Trapezoid",         // 14–20
    "Bounce", "Custom", "Stair Up", "Stair Down", "Sine Fold", "Jitter", "Chaos", "Wobble",       // 21–28
    "Double Sine", "Triple Sine", "Sine Rise", "Sine Dip", "Gate 8", "Gate 16", "Swing Step",      // 29–35
    "Euclid 5", "Euclid 7", "Downbeat Pulse", "Offbeat Pulse", "Sidechain Pump", "Pluck Decay",   // 36–41
    "Reverse Pluck", "Hold Drop", "Riser", "Fall", "Heartbeat", "Flutter", "Crescendo Steps",     // 42–48
    "Decrescendo Steps"                                                                           // 49
};

// A separate choice beside the shape, with a parameter of its own for each LFO. Index 0, "Legacy",
// is the default of all three.
constexpr const char* lfoShapeExtensionTexts[] = { "Legacy", "Soft Square", "Shark Fin", "Damped Bounce", "Triplet Pulse" };

//==============================================================================
// Host positions 1–12: filter slot models, morph size, retro mode

constexpr ParameterRow filterSlotRows[] = {
    choiceParam ("filterA",     "Filter A",    SharedList::filterModels, 0),
    choiceParam ("filterB",     "Filter B",    SharedList::filterModels, 1),
    choiceParam ("model000",    "Model 000",   SharedList::filterModels, 0),
    choiceParam ("model100",    "Model 100",   SharedList::filterModels, 1),
    choiceParam ("model010",    "Model 010",   SharedList::filterModels, 2),
    choiceParam ("model110",    "Model 110",   SharedList::filterModels, 3),
    choiceParam ("model001",    "Model 001",   SharedList::filterModels, 4),
    choiceParam ("model101",    "Model 101",   SharedList::filterModels, 5),
    choiceParam ("model011",    "Model 011",   SharedList::filterModels, 6),
    choiceParam ("model111",    "Model 111",   SharedList::filterModels, 7),
    choiceParam ("morphCount",  "Morph Count", choices ("2", "4", "8"), 0),
    boolParam   ("ultra2Frame", "Retro Mode",  false),
};

// Host positions 13–39: input, morph position, routing, filter controls, filter drive,
// overdrive and the final clipper
constexpr ParameterRow inputMorphFilterDriveRows[] = {
    floatParam  ("inputTrim",         "Input Trim",          -24.0f,    24.0f, 0.01f,   1.0f,  0.0f),
    floatParam  ("morph",             "Morph X",               0.0f,     1.0f, 0.0001f, 1.0f,  0.0f),
    floatParam  ("morphY",            "Morph Y",               0.0f,     1.0f, 0.0001f, 1.0f,  0.0f),
    floatParam  ("morphZ",            "Morph Z",               0.0f,     1.0f, 0.0001f, 1.0f,  0.0f),
    floatParam  ("morphIntensity",    "Morph Intensity",       0.0f,     2.0f, 0.0001f, 1.0f,  1.0f),
    floatParam  ("morphTimeMs",       "Morph Time (ms)",       0.0f,   800.0f, 0.1f,    1.0f,  180.0f),
    choiceParam ("routingMode",       "Routing Mode",        choices ("Parallel", "Serial", "Split", "Mid/Side"), 0),
    choiceParam ("morphEngine",       "Morph Engine",        choices ("Legacy", "Z Mode"), 1),
    boolParam   ("zPlaneMorphEnable", "Z Mode Enable",       true),
    floatParam  ("routingSplitHz",    "Routing Split (Hz)",   60.0f,  8000.0f, 1.0f,    routingSplitSkew, 900.0f),
    boolParam   ("loudnessMatch",     "Loudness Match",      true),
    floatParam  ("inputPan",          "Input Pan",          -100.0f,   100.0f, 0.1f,    1.0f,  0.0f),
    boolParam   ("inputMono",         "Input Mono",          false),
    floatParam  ("track",             "Track",                 0.0f,     1.0f, 0.0001f, 1.0f,  0.5f),
    floatParam  ("transform",         "Transform",             0.0f,     1.0f, 0.0001f, 1.0f,  0.5f),
    choiceParam ("mode",              "Mode",                choices ("Classic", "Modern"), 1),
    boolParam   ("latchTrack",        "Latch Track",         false),
    boolParam   ("latchTransform",    "Latch Transform",     false),
    floatParam  ("cutoff",            "Cutoff",               20.0f, 20000.0f, 0.0f,    cutoffSkew, 1000.0f),
    floatParam  ("resonance",         "Resonance",             0.0f,     1.0f, 0.0001f, 1.0f,  0.2f),
    floatParam  ("drive",             "Filter Drive",          0.0f,    24.0f, 0.01f,   1.0f,  0.0f),
    choiceParam ("driveType",         "Filter Drive Type",   choices ("Warm Core", "Smooth Core", "Edge Core", "Tube Core", "Console Core",
                                                                      "Hybrid Core", "Tape Core", "Diode Core", "Transformer Core"), 0),
    floatParam  ("postDriveDb",       "Overdrive Drive",       0.0f,    24.0f, 0.01f,   1.0f,  0.0f),
    choiceParam ("postDriveType",     "Overdrive Type",      choices ("Soft Clip", "Tanh", "Clip Distortion", "Tube", "Console",
                                                                      "Hybrid", "Tape", "Diode", "Transformer"), 0),
    floatParam  ("clipDriveDb",       "Clip Drive",            0.0f,    24.0f, 0.01f,   1.0f,  0.0f),
    choiceParam ("clipType",          "Clip Type",           choices ("Soft Clip", "Clip Distortion", "Diode Clip", "Digital Hard", "Hybrid Clip"), 0),
    floatParam  ("clipCeilingDb",     "Clip Ceiling (dBFS)", -24.0f,     0.0f, 0.1f,    1.0f,  0.0f),
};

// Host positions 40–54: clip bands, band by band. Identifier "clipBand" + n + stem, display
// name "Clip Band " + letter + suffix.
float clipBandLowDefault (int band)  { constexpr float edges[] = { 20.0f, 250.0f, 2500.0f };   return edges[band - 1]; }
// Each upper edge equals the lower edge of the next band, so the defaults cover the range without
// a gap: 20 to 250, 250 to 2500 and 2500 to 20000 Hz. The band number counts from 1, hence the -
// 1; any number outside 1 to 3 would read past the table.
float clipBandHighDefault (int band) { constexpr float edges[] = { 250.0f, 2500.0f, 20000.0f }; return edges[band - 1]; }

// Tied to the two edge tables above, which hold one entry per band. A fourth band would need a
// fourth entry in both, and its five fields would push every parameter behind position 54 back by
// five.
constexpr int numClipBands = 3;

// Band n starts at host position 40 + 5 * (n - 1) and keeps the field order given here, so
// "clipBand2LowHz" is 47. The two edges share the range and skew of the main cutoff and take their
// defaults from the functions above, while the amount starts at 0 for each band.
constexpr ParameterRow clipBandFields[] = {
    boolParam  ("Enable",   " Enable", false),
    boolParam  ("Solo",     " Solo",   false),
    floatParam ("LowHz",    " Low",    20.0f, 20000.0f, 1.0f,  cutoffSkew, clipBandLowDefault),
    floatParam ("HighHz",   " High",   20.0f, 20000.0f, 1.0f,  cutoffSkew, clipBandHighDefault),
    floatParam ("AmountDb", " Amount",  0.0f,    24.0f, 0.01f, 1.0f,       0.0f),
};

// Host positions 55–62: mix, output, oversampling, morph curve, character
constexpr ParameterRow mixOutputRows[] = {
    floatParam      ("mix",             "Mix",                 0.0f,   1.0f, 0.0001f, 1.0f, 1.0f),
    outputTrimParam ("outputTrim",      "Output Trim",                                      0.0f),
    floatParam      ("outputPan",       "Output Pan",       -100.0f, 100.0f, 0.1f,    1.0f, 0.0f),
    boolParam       ("outputMono",      "Output Mono",       false),
    choiceParam     ("oversampling",    "Oversampling",      choices ("Off", "2x", "4x"), 1),
    boolParam       ("ultraLowLatency", "Ultra Low Latency", false),
    choiceParam     ("morphCurve",      "Morph Curve",       choices ("Linear", "EqualPower", "SCurve"), 1),
    floatParam      ("character",       "Character",           0.0f,   1.0f, 0.0001f, 1.0f, 0.2f),
};

// Host positions 63–88: trigger detection, shared envelope settings, envelopes 1 to 3
constexpr ParameterRow envelopeRows[] = {
    floatParam  ("trigThreshold",    "Trigger Threshold",   0.0f,    1.0f, 0.0001f, 1.0f, 0.2f),
    floatParam  ("trigHysteresis",   "Trigger Hysteresis",  0.0f,    1.0f, 0.0001f, 1.0f, 0.05f),
    floatParam  ("trigHold",         "Trigger Hold (ms)",   0.0f,  500.0f, 0.1f,    1.0f, 0.0f),
    boolParam   ("trigRetrigger",    "Trigger Retrigger",   false),
    choiceParam ("envTriggerSource", "Env Trigger Source",  choices ("Main", "Sidechain", "Main+Sidechain", "MIDI", "Main+MIDI",
                                                                     "Sidechain+MIDI", "Main+Sidechain+MIDI", "Modulation"), 0),
    floatParam  ("envAttack",        "Env Attack (ms)",     1.0f,  200.0f, 0.1f,    1.0f, 20.0f),
    floatParam  ("envRelease",       "Env Release (ms)",   10.0f, 1000.0f, 1.0f,    1.0f, 200.0f),
    floatParam  ("envSensitivity",   "Env Sensitivity",     0.1f,    4.0f, 0.01f,   1.0f, 1.0f),

    choiceParam ("env1TriggerMode",  "Env1 Trigger Mode",   SharedList::triggerModes, 0),
    choiceParam ("env1TriggerSync",  "Env1 Trigger Sync",   SharedList::triggerClocks, 0),
    floatParam  ("env1Attack",       "Env1 Attack (ms)",    0.0f, 5000.0f, 0.1f,    1.0f, 10.0f),
    floatParam  ("env1Decay",        "Env1 Decay (ms)",     1.0f, 5000.0f, 0.1f,    1.0f, 120.0f),
    floatParam  ("env1Sustain",      "Env1 Sustain",        0.0f,    1.0f, 0.0001f, 1.0f, 0.7f),
    floatParam  ("env1Release",      "Env1 Release (ms)",   1.0f, 8000.0f, 0.1f,    1.0f, 250.0f),

    choiceParam ("env2TriggerMode",  "Env2 Trigger Mode",   SharedList::triggerModes, 0),
    choiceParam ("env2TriggerSync",  "Env2 Trigger Sync",   SharedList::triggerClocks, 0),
    floatParam  ("env2Attack",       "Env2 Attack (ms)",    0.0f, 5000.0f, 0.1f,    1.0f, 10.0f),
    floatParam  ("env2Decay",        "Env2 Decay (ms)",     1.0f, 5000.0f, 0.1f,    1.0f, 120.0f),
    floatParam  ("env2Sustain",      "Env2 Sustain",        0.0f,    1.0f, 0.0001f, 1.0f, 0.7f),
    floatParam  ("env2Release",      "Env2 Release (ms)",   1.0f, 8000.0f, 0.1f,    1.0f, 250.0f),

    choiceParam ("env3TriggerMode",  "Env3 Trigger Mode",   SharedList::triggerModes, 0),
    choiceParam ("env3TriggerSync",  "Env3 Trigger Sync",   SharedList::triggerClocks, 0),
    floatParam  ("env3Attack",       "Env3 Attack (ms)",    0.0f, 5000.0f, 0.1f,    1.0f, 10.0f),
    floatParam  ("env3Decay",        "Env3 Decay (ms)",     1.0f, 5000.0f, 0.1f,    1.0f, 120.0f),
    floatParam  ("env3Sustain",      "Env3 Sustain",        0.0f,    1.0f, 0.0001f, 1.0f, 0.7f),
    floatParam  ("env3Release",      "Env3 Release (ms)",   1.0f, 8000.0f, 0.1f,    1.0f, 250.0f),
};

// Host positions 89–153: the sync-special timeline's length, then its 64 timing cells
constexpr ParameterRow syncSpecialRows[] = {
    choiceParam ("syncSpecialBars", "Sync Special Bars", choices ("1 Bar", "2 Bars", "4 Bars", "8 Bars", "16 Bars"), 0),
};

// Cell n sits at host position 89 + n, from 90 to 153.
constexpr int numSyncSpecialSteps = 64;
// A family with a single field: the loop makes "syncSpecialStep1" to "syncSpecialStep64" from it.
// The display name ends in a space because stemThenNumber() joins the number directly. Without a
// member default, all cells start at the same division, index 2.
constexpr ParameterRow syncSpecialStepField = choiceParam ("syncSpecialStep", "Sync Special Step ", SharedList::syncDivisions, 2);

// Host positions 154–198: LFO 1 (with the key settings all three share), LFO 2, LFO 3
constexpr ParameterRow lfoRows[] = {
    floatParam  ("lfoRate",              "LFO Rate",                  0.05f,   20.0f, 0.001f,  1.0f, 1.0f),
    floatParam  ("lfoDepth",             "LFO Depth",                 0.0f,     1.0f, 0.0001f, 1.0f, 0.0f),
    choiceParam ("lfoKeySource",         "LFO Key Source",            choices ("MIDI", "Manual"), 0),
    choiceParam ("lfoKeyTrackMode",      "LFO Key Track Speed Mode",  choices ("Quantized", "Smooth"), 0),
    intParam    ("lfoManualKey",         "LFO Manual Key",            0, 127, 60),
    choiceParam ("lfoShape",             "LFO Shape",                 SharedList::lfoShapes, 0),
    choiceParam ("lfoShapeExtension",    "LFO Shape Extension",       SharedList::lfoShapeExtensions, 0),
    boolParam   ("lfoSync",              "LFO Sync",                  false),
    choiceParam ("lfoSyncNote",          "LFO Sync Note",             SharedList::syncDivisionsWithSpecial, 2),
    floatParam  ("lfoKeyTrackAmount",    "LFO Key Track Amount",      0.0f,     1.0f, 0.0001f, 1.0f, 0.0f),
    intParam    ("lfoCenterKey",         "LFO Center Key",            0, 127, 60),
    intParam    ("lfoKeyTrackClamp",     "LFO Key Track Clamp",       0, 48, 24),
    floatParam  ("lfoDelay",             "LFO Delay (ms)",            0.0f,  2000.0f, 1.0f,    1.0f, 0.0f),
    choiceParam ("lfoDelayTriggerMode",  "LFO Delay Trigger",         SharedList::triggerModes, 0),
    choiceParam ("lfoDelayTriggerSync",  "LFO Delay Clock",           SharedList::triggerClocks, 0),
    floatParam  ("lfoStart",             "LFO Start",                 0.0f,     1.0f, 0.0001f, 1.0f, 0.0f),
    boolParam   ("lfoInvert",            "LFO Invert",                false),

    floatParam  ("lfo2Rate",             "LFO2 Rate",                 0.05f,   20.0f, 0.001f,  1.0f, 0.5f),
    floatParam  ("lfo2Depth",            "LFO2 Depth",                0.0f,     1.0f, 0.0001f, 1.0f, 0.0f),
    choiceParam ("lfo2Shape",            "LFO2 Shape",                SharedList::lfoShapes, 0),
    choiceParam ("lfo2ShapeExtension",   "LFO2 Shape Extension",      SharedList::lfoShapeExtensions, 0),
    boolParam   ("lfo2Sync",             "LFO2 Sync",                 false),
    choiceParam ("lfo2SyncNote",         "LFO2 Sync Note",            SharedList::syncDivisionsWithSpecial, 2),
    floatParam  ("lfo2KeyTrackAmount",   "LFO2 Key Track Amount",     0.0f,     1.0f, 0.0001f, 1.0f, 0.0f),
    intParam    ("lfo2CenterKey",        "LFO2 Center Key",           0, 127, 60),
    intParam    ("lfo2KeyTrackClamp",    "LFO2 Key Track Clamp",      0, 48, 24),
    floatParam  ("lfo2Delay",            "LFO2 Delay (ms)",           0.0f,  2000.0f, 1.0f,    1.0f, 0.0f),
    choiceParam ("lfo2DelayTriggerMode", "LFO2 Delay Trigger",        SharedList::triggerModes, 0),
    choiceParam ("lfo2DelayTriggerSync", "LFO2 Delay Clock",          SharedList::triggerClocks, 0),
    floatParam  ("lfo2Start",            "LFO2 Start",                0.0f,     1.0f, 0.0001f, 1.0f, 0.0f),
    boolParam   ("lfo2Invert",           "LFO2 Invert",               false),

    floatParam  ("lfo3Rate",             "LFO3 Rate",                 0.05f,   20.0f, 0.001f,  1.0f, 0.5f),
    floatParam  ("lfo3Depth",            "LFO3 Depth",                0.0f,     1.0f, 0.0001f, 1.0f, 0.0f),
    choiceParam ("lfo3Shape",            "LFO3 Shape",                SharedList::lfoShapes, 0),
    choiceParam ("lfo3ShapeExtension",   "LFO3 Shape Extension",      SharedList::lfoShapeExtensions, 0),
    boolParam   ("lfo3Sync",             "LFO3 Sync",                 false),
    choiceParam ("lfo3SyncNote",         "LFO3 Sync Note",            SharedList::syncDivisionsWithSpecial, 2),
    floatParam  ("lfo3KeyTrackAmount",   "LFO3 Key Track Amount",     0.0f,     1.0f, 0.0001f, 1.0f, 0.0f),
    intParam    ("lfo3CenterKey",        "LFO3 Center Key",           0, 127, 60),
    intParam    ("lfo3KeyTrackClamp",    "LFO3 Key Track Clamp",      0, 48, 24),
    floatParam  ("lfo3Delay",            "LFO3 Delay (ms)",           0.0f,  2000.0f, 1.0f,    1.0f, 0.0f),
    choiceParam ("lfo3DelayTriggerMode", "LFO3 Delay Trigger",        SharedList::triggerModes, 0),
    choiceParam ("lfo3DelayTriggerSync", "LFO3 Delay Clock",          SharedList::triggerClocks, 0),
    floatParam  ("lfo3Start",            "LFO3 Start",                0.0f,     1.0f, 0.0001f, 1.0f, 0.0f),
    boolParam   ("lfo3Invert",           "LFO3 Invert",               false),
};

// Host positions 199–328: step sequencer length and smoothing, then its 128 steps
constexpr ParameterRow stepSequencerRows[] = {
    choiceParam ("stepSeqBars",     "Step Sequencer Bars",           choices ("1 Bar", "2 Bars", "4 Bars", "8 Bars"), 0),
    floatParam  ("stepSeqSmoothMs", "Step Sequencer Smoothing (ms)", 0.0f, 500.0f, 0.1f, 1.0f, 0.0f),
};

// Step n sits at host position 200 + n, so the last one is 328. The count is also the highest
// number passed to stepSequencerStepDefault.
constexpr int numStepSequencerSteps = 128;
// The initial pattern cannot be read from this row: a function gives each step's default from its
// number, called once per step while the layout is built. What it returns has to lie in the row's
// range, 0 to 1.
constexpr ParameterRow stepSequencerStepField =
    floatParam ("stepSeqStep", "Step Sequencer Step ", 0.0f, 1.0f, 0.0001f, 1.0f, stepSequencerStepDefault);

// Host positions 329–587: automation lane length, snap and smoothing, then its 256 points
constexpr ParameterRow automationRows[] = {
    choiceParam ("automationBars",     "Automation Bars",           choices ("1 Bar", "2 Bars", "4 Bars", "8 Bars"), 0),
    choiceParam ("automationSnap",     "Automation Snap",           choices ("Off", "1/4", "1/8", "1/16", "1/32"), 2),
    floatParam  ("automationSmoothMs", "Automation Smoothing (ms)", 0.0f, 1000.0f, 0.1f, 1.0f, 40.0f),
};

// Point n sits at host position 331 + n, from 332 to 587.
constexpr int numAutomationPoints = 256;
// Built like the sequencer steps: the initial curve comes from a function of the point number, 1
// to 256, and its results have to stay within 0 to 1.
constexpr ParameterRow automationPointField =
    floatParam ("automationPoint", "Automation Point ", 0.0f, 1.0f, 0.0001f, 1.0f, automationPointDefault);

// Host positions 588–649: scene morph, scenes A to C, scene locks, macros, MIDI learn.
// A scene field has exactly the range of its main parameter.
constexpr ParameterRow scenesMacrosMidiLearnRows[] = {
    boolParam   ("sceneEnable",           "Scene Enable",               false),
    floatParam  ("sceneMorph",            "Scene Morph",                0.0f,    1.0f, 0.0001f, 1.0f, 0.0f),
    floatParam  ("sceneMorphSmoothingMs", "Scene Morph Smoothing (ms)", 0.0f, 1000.0f, 0.1f,    1.0f, 80.0f),
    choiceParam ("sceneMorphCurve",       "Scene Morph Curve",          choices ("Linear", "EqualPower", "SCurve"), 1),

    floatParam  ("sceneAMorphX",      "Scene A Morph X",       0.0f,     1.0f, 0.0001f, 1.0f,       0.0f),
    floatParam  ("sceneAMorphY",      "Scene A Morph Y",       0.0f,     1.0f, 0.0001f, 1.0f,       0.0f),
    floatParam  ("sceneAMorphZ",      "Scene A Morph Z",       0.0f,     1.0f, 0.0001f, 1.0f,       0.0f),
    floatParam  ("sceneACutoff",      "Scene A Cutoff",       20.0f, 20000.0f, 0.0f,    cutoffSkew, 1000.0f),
    floatParam  ("sceneAResonance",   "Scene A Resonance",     0.0f,     1.0f, 0.0001f, 1.0f,       0.2f),
    floatParam  ("sceneADrive",       "Scene A Drive",         0.0f,    24.0f, 0.01f,   1.0f,       0.0f),
    floatParam  ("sceneAMix",         "Scene A Mix",           0.0f,     1.0f, 0.0001f, 1.0f,       1.0f),
    floatParam  ("sceneATrack",       "Scene A Track",         0.0f,     1.0f, 0.0001f, 1.0f,       0.5f),
    floatParam  ("sceneATransform",   "Scene A Transform",     0.0f,     1.0f, 0.0001f, 1.0f,       0.5f),
    floatParam  ("sceneACharacter",   "Scene A Character",     0.0f,     1.0f, 0.0001f, 1.0f,       0.2f),

    floatParam  ("sceneBMorphX",      "Scene B Morph X",       0.0f,     1.0f, 0.0001f, 1.0f,       0.5f),
    floatParam  ("sceneBMorphY",      "Scene B Morph Y",       0.0f,     1.0f, 0.0001f, 1.0f,       0.0f),
    floatParam  ("sceneBMorphZ",      "Scene B Morph Z",       0.0f,     1.0f, 0.0001f, 1.0f,       0.0f),
    floatParam  ("sceneBCutoff",      "Scene B Cutoff",       20.0f, 20000.0f, 0.0f,    cutoffSkew, 1000.0f),
    floatParam  ("sceneBResonance",   "Scene B Resonance",     0.0f,     1.0f, 0.0001f, 1.0f,       0.2f),
    floatParam  ("sceneBDrive",       "Scene B Drive",         0.0f,    24.0f, 0.01f,   1.0f,       0.0f),
    floatParam  ("sceneBMix",         "Scene B Mix",           0.0f,     1.0f, 0.0001f, 1.0f,       1.0f),
    floatParam  ("sceneBTrack",       "Scene B Track",         0.0f,     1.0f, 0.0001f, 1.0f,       0.5f),
    floatParam  ("sceneBTransform",   "Scene B Transform",     0.0f,     1.0f, 0.0001f, 1.0f,       0.5f),
    floatParam  ("sceneBCharacter",   "Scene B Character",     0.0f,     1.0f, 0.0001f, 1.0f,       0.2f),

    floatParam  ("sceneCMorphX",      "Scene C Morph X",       0.0f,     1.0f, 0.0001f, 1.0f,       1.0f),
    floatParam  ("sceneCMorphY",      "Scene C Morph Y",       0.0f,     1.0f, 0.0001f, 1.0f,       0.0f),
    floatParam  ("sceneCMorphZ",      "Scene C Morph Z",       0.0f,     1.0f, 0.0001f, 1.0f,       0.0f),
    floatParam  ("sceneCCutoff",      "Scene C Cutoff",       20.0f, 20000.0f, 0.0f,    cutoffSkew, 1000.0f),
    floatParam  ("sceneCResonance",   "Scene C Resonance",     0.0f,     1.0f, 0.0001f, 1.0f,       0.2f),
    floatParam  ("sceneCDrive",       "Scene C Drive",         0.0f,    24.0f, 0.01f,   1.0f,       0.0f),
    floatParam  ("sceneCMix",         "Scene C Mix",           0.0f,     1.0f, 0.0001f, 1.0f,       1.0f),
    floatParam  ("sceneCTrack",       "Scene C Track",         0.0f,     1.0f, 0.0001f, 1.0f,       0.5f),
    floatParam  ("sceneCTransform",   "Scene C Transform",     0.0f,     1.0f, 0.0001f, 1.0f,       0.5f),
    floatParam  ("sceneCCharacter",   "Scene C Character",     0.0f,     1.0f, 0.0001f, 1.0f,       0.2f),

    boolParam   ("sceneLockMorphX",     "Scene Lock Morph X",     false),
    boolParam   ("sceneLockMorphY",     "Scene Lock Morph Y",     false),
    boolParam   ("sceneLockMorphZ",     "Scene Lock Morph Z",     false),
    boolParam   ("sceneLockCutoff",     "Scene Lock Cutoff",      false),
    boolParam   ("sceneLockResonance",  "Scene Lock Resonance",   false),
    boolParam   ("sceneLockDrive",      "Scene Lock Drive",       false),
    boolParam   ("sceneLockMix",        "Scene Lock Mix",         false),
    boolParam   ("sceneLockTrack",      "Scene Lock Track",       false),
    boolParam   ("sceneLockTransform",  "Scene Lock Transform",   false),
    boolParam   ("sceneLockCharacter",  "Scene Lock Character",   false),

    floatParam  ("macro1",            "Macro 1",               0.0f,     1.0f, 0.0001f, 1.0f,       0.0f),
    floatParam  ("macro2",            "Macro 2",               0.0f,     1.0f, 0.0001f, 1.0f,       0.0f),
    floatParam  ("macro3",            "Macro 3",               0.0f,     1.0f, 0.0001f, 1.0f,       0.0f),
    floatParam  ("macro4",            "Macro 4",               0.0f,     1.0f, 0.0001f, 1.0f,       0.0f),
    floatParam  ("macro1Min",         "Macro 1 Min",           0.0f,     1.0f, 0.0001f, 1.0f,       0.0f),
    floatParam  ("macro1Max",         "Macro 1 Max",           0.0f,     1.0f, 0.0001f, 1.0f,       1.0f),
    floatParam  ("macro2Min",         "Macro 2 Min",           0.0f,     1.0f, 0.0001f, 1.0f,       0.0f),
    floatParam  ("macro2Max",         "Macro 2 Max",           0.0f,     1.0f, 0.0001f, 1.0f,       1.0f),
    floatParam  ("macro3Min",         "Macro 3 Min",           0.0f,     1.0f, 0.0001f, 1.0f,       0.0f),
    floatParam  ("macro3Max",         "Macro 3 Max",           0.0f,     1.0f, 0.0001f, 1.0f,       1.0f),
    floatParam  ("macro4Min",         "Macro 4 Min",           0.0f,     1.0f, 0.0001f, 1.0f,       0.0f),
    floatParam  ("macro4Max",         "Macro 4 Max",           0.0f,     1.0f, 0.0001f, 1.0f,       1.0f),

    boolParam   ("midiLearnEnable",   "MIDI Learn Enable",     false),
    choiceParam ("midiLearnTarget",   "MIDI Learn Target",     choices ("None", "Macro 1", "Macro 2", "Macro 3", "Macro 4"), 0),
    intParam    ("midiLearnMacro1CC", "MIDI Learn Macro 1 CC", 0, 128, 0),
    intParam    ("midiLearnMacro2CC", "MIDI Learn Macro 2 CC", 0, 128, 0),
    intParam    ("midiLearnMacro3CC", "MIDI Learn Macro 3 CC", 0, 128, 0),
    intParam    ("midiLearnMacro4CC", "MIDI Learn Macro 4 CC", 0, 128, 0),
};

// Host positions 650–688: sidechain follower detector, display switches, output safety,
// output clip, bypass, auto level, stereo imaging, scope, low-end tamer, sidechain target,
// bass enhancer, drive emphasis bands
constexpr ParameterRow sidechainOutputStereoLowEndRows[] = {
    floatParam  ("sidechainAttack",          "Sidechain Attack (ms)",          1.0f,   200.0f, 0.1f,    1.0f, 20.0f),
    floatParam  ("sidechainRelease",         "Sidechain Release (ms)",        10.0f,  1000.0f, 1.0f,    1.0f, 180.0f),
    boolParam   ("sidechainPeak",            "Sidechain Peak",                false),
    floatParam  ("sidechainHP",              "Sidechain HP (Hz)",             20.0f,  4000.0f, 1.0f,    1.0f, 20.0f),
    floatParam  ("sidechainLP",              "Sidechain LP (Hz)",            200.0f, 20000.0f, 1.0f,    1.0f, 20000.0f),
    boolParam   ("visualsOn",                "Visuals On",                    true),
    choiceParam ("sidechainSource",          "Sidechain Source",              choices ("Main", "Sidechain"), 1),

    boolParam   ("emergencyLimiter",         "Emergency Limiter",             true),
    floatParam  ("safeThresholdDb",          "SAFE Threshold (dB)",          -60.0f,     0.0f, 0.1f,    1.0f, 0.0f),
    floatParam  ("safeCeilingDb",            "SAFE Ceiling (dBFS)",          -60.0f,     0.0f, 0.1f,    1.0f, -1.0f),
    floatParam  ("safeReleaseMs",            "SAFE Release (ms)",              5.0f,   400.0f, 0.1f,    1.0f, 80.0f),
    boolParam   ("safeArcEnabled",           "SAFE ARC",                      true),
    boolParam   ("clipEnable",               "Output Clip",                   false),
    boolParam   ("pluginBypass",             "Plugin Bypass",                 false),
    boolParam   ("autoComp",                 "Auto Level",                    false),

    floatParam  ("stereoImageWidth",         "Stereo Image Width",             0.0f,     2.0f, 0.0001f, 1.0f, 1.0f),
    floatParam  ("stereoImageRotation",      "Stereo Image Rotation",       -100.0f,   100.0f, 0.1f,    1.0f, 0.0f),
    floatParam  ("stereoImageAsymmetry",     "Stereo Image Asymmetry",      -100.0f,   100.0f, 0.1f,    1.0f, 0.0f),
    floatParam  ("stereoWidthLow",           "Stereo Width Low",               0.0f,     2.0f, 0.0001f, 1.0f, 1.0f),
    floatParam  ("stereoWidthHigh",          "Stereo Width High",              0.0f,     2.0f, 0.0001f, 1.0f, 1.0f),
    floatParam  ("stereoWidthSplitHz",       "Stereo Width Split (Hz)",       60.0f,  6000.0f, 1.0f,    stereoSplitSkew, 260.0f),
    boolParam   ("stereoWidthEnabled",       "Stereo Width Enabled",          false),
    boolParam   ("stereoWidthAuto",          "Stereo Width Auto Limit",       false),
    floatParam  ("stereoWidthMax",           "Auto Narrow Width",              0.2f,     2.0f, 0.0001f, 1.0f, 1.2f),
    choiceParam ("scopeSource",              "Scope Source",                  choices ("Off", "Input Field", "Output Field", "Delta Field"), 2),

    boolParam   ("lowEndTamerEnable",        "Low End Tamer Enable",          false),
    floatParam  ("lowEndTamerFreqHz",        "Low End Tamer Freq (Hz)",       20.0f,   400.0f, 1.0f,    1.0f, 90.0f),
    floatParam  ("lowEndTamerAmountDb",      "Low End Tamer Amount (dB)",      0.0f,    24.0f, 0.01f,   1.0f, 8.0f),
    floatParam  ("lowEndTamerQ",             "Low End Tamer Q",                0.3f,     4.0f, 0.0001f, 1.0f, 1.4f),
    floatParam  ("lowEndTamerWidth",         "Low End Tamer Width",            0.0f,     1.5f, 0.0001f, 1.0f, 0.0f),
    floatParam  ("lowEndTamerLowPassHz",     "Low End Tamer Low Pass (Hz)",   20.0f,   400.0f, 1.0f,    1.0f, 180.0f),
    choiceParam ("sonicSidechainTargetMode", "Sonic Sidechain Target Mode",   choices ("Bottom End", "Mid Band", "Overall Focus"), 0),
    boolParam   ("bassBoostEnable",          "Bass Boost Enable",             false),
    floatParam  ("bassBoostFreqHz",          "Bass Boost Frequency (Hz)",     30.0f,   220.0f, 1.0f,    bassBoostSkew, 80.0f),
    floatParam  ("bassBoostAmountDb",        "Bass Boost Amount (dB)",         0.0f,    18.0f, 0.01f,   1.0f, 0.0f),

    floatParam  ("driveBandLowAmountDb",     "Drive Band Low Amount (dB)",       0.0f,   24.0f, 0.01f, 1.0f, 0.0f),
    floatParam  ("driveBandLowFreqHz",       "Drive Band Low Freq (Hz)",        20.0f,  400.0f, 1.0f,  1.0f, 120.0f),
    floatParam  ("driveBandHighAmountDb",    "Drive Band Mid/High Amount (dB)",  0.0f,   24.0f, 0.01f, 1.0f, 0.0f),
    floatParam  ("driveBandHighFreqHz",      "Drive Band Mid/High Freq (Hz)",  400.0f, 8000.0f, 1.0f,  1.0f, 1800.0f),
};

// Host positions 689–731: sidechain compressor, pump target bands, split-band settings, auto duck.
// The target bands run Enable/Low/High band by band, then the three locations, then the three depths.
constexpr ParameterRow sidechainCompressorRows[] = {
    boolParam   ("sidechainCompEnable",         "Sidechain Compressor Enable",         false),
    choiceParam ("sidechainCompMode",           "Sidechain Compressor Mode",           choices ("Full", "Split"), 0),
    choiceParam ("sidechainCompResponseMode",   "Sidechain Movement Response",         choices ("Clean", "Punch", "Smooth", "Bounce", "Glue"), 0),
    choiceParam ("sidechainCompSourceFull",     "Sidechain Compressor Full Source",    choices ("Main Sum", "Main Left", "Main Right", "Sidechain Sum", "Sidechain Left", "Sidechain Right"), 3),
    choiceParam ("sidechainCompSourceLow",      "Sidechain Compressor Low Source",     choices ("Main Sum", "Main Left", "Main Right", "Sidechain Sum", "Sidechain Left", "Sidechain Right"), 3),
    choiceParam ("sidechainCompSourceHigh",     "Sidechain Compressor High Source",    choices ("Main Sum", "Main Left", "Main Right", "Sidechain Sum", "Sidechain Left", "Sidechain Right"), 3),
    floatParam  ("sidechainCompThresholdDb",    "Sidechain Compressor Threshold (dB)", -60.0f,     0.0f, 0.01f,   1.0f, -24.0f),
    floatParam  ("sidechainCompRatio",          "Sidechain Compressor Ratio",            1.0f,    20.0f, 0.01f,   1.0f, 4.0f),
    floatParam  ("sidechainCompAttackMs",       "Sidechain Compressor Attack (ms)",      0.1f,   100.0f, 0.01f,   1.0f, 8.0f),
    floatParam  ("sidechainCompReleaseMs",      "Sidechain Compressor Release (ms)",    10.0f,  1000.0f, 0.1f,    1.0f, 180.0f),
    floatParam  ("sidechainCompKneeDb",         "Sidechain Compressor Knee (dB)",        0.0f,    24.0f, 0.01f,   1.0f, 6.0f),
    floatParam  ("sidechainCompRangeDb",        "Sidechain Compressor Range (dB)",       0.0f,    36.0f, 0.01f,   1.0f, 12.0f),
    floatParam  ("sidechainCompMix",            "Sidechain Compressor Mix",              0.0f,     1.0f, 0.0001f, 1.0f, 1.0f),
    floatParam  ("sidechainCompDetectorLowHz",  "Sidechain Pump Detector Low (Hz)",     20.0f, 20000.0f, 1.0f,    1.0f, 20.0f),
    floatParam  ("sidechainCompDetectorHighHz", "Sidechain Pump Detector High (Hz)",    20.0f, 20000.0f, 1.0f,    1.0f, 300.0f),

    boolParam   ("sidechainPumpTargetBand1Enable",     "Sidechain Pump Target Band 1 Enable",         true),
    floatParam  ("sidechainPumpTargetBand1LowHz",      "Sidechain Pump Target Band 1 Low (Hz)",       20.0f, 20000.0f, 1.0f, 1.0f, 20.0f),
    floatParam  ("sidechainPumpTargetBand1HighHz",     "Sidechain Pump Target Band 1 High (Hz)",      20.0f, 20000.0f, 1.0f, 1.0f, 300.0f),
    boolParam   ("sidechainPumpTargetBand2Enable",     "Sidechain Pump Target Band 2 Enable",         false),
    floatParam  ("sidechainPumpTargetBand2LowHz",      "Sidechain Pump Target Band 2 Low (Hz)",       20.0f, 20000.0f, 1.0f, 1.0f, 250.0f),
    floatParam  ("sidechainPumpTargetBand2HighHz",     "Sidechain Pump Target Band 2 High (Hz)",      20.0f, 20000.0f, 1.0f, 1.0f, 1200.0f),
    boolParam   ("sidechainPumpTargetBand3Enable",     "Sidechain Pump Target Band 3 Enable",         false),
    floatParam  ("sidechainPumpTargetBand3LowHz",      "Sidechain Pump Target Band 3 Low (Hz)",       20.0f, 20000.0f, 1.0f, 1.0f, 2000.0f),
    floatParam  ("sidechainPumpTargetBand3HighHz",     "Sidechain Pump Target Band 3 High (Hz)",      20.0f, 20000.0f, 1.0f, 1.0f, 8000.0f),
    floatParam  ("sidechainPumpTargetBand1LocationHz", "Sidechain Pump Target Band 1 Location (Hz)",  20.0f, 20000.0f, 1.0f, 1.0f, 77.0f),
    floatParam  ("sidechainPumpTargetBand2LocationHz", "Sidechain Pump Target Band 2 Location (Hz)",  20.0f, 20000.0f, 1.0f, 1.0f, 548.0f),
    floatParam  ("sidechainPumpTargetBand3LocationHz", "Sidechain Pump Target Band 3 Location (Hz)",  20.0f, 20000.0f, 1.0f, 1.0f, 4000.0f),
    floatParam  ("sidechainPumpTargetBand1DepthDb",    "Sidechain Pump Target Band 1 Depth (dB)",      0.0f,    36.0f, 0.1f, 1.0f, 12.0f),
    floatParam  ("sidechainPumpTargetBand2DepthDb",    "Sidechain Pump Target Band 2 Depth (dB)",      0.0f,    36.0f, 0.1f, 1.0f, 12.0f),
    floatParam  ("sidechainPumpTargetBand3DepthDb",    "Sidechain Pump Target Band 3 Depth (dB)",      0.0f,    36.0f, 0.1f, 1.0f, 12.0f),

    floatParam  ("sidechainCompLowBandMaxHz",   "Sidechain Compressor Low Band Max (Hz)",   20.0f, 20000.0f, 1.0f,    1.0f, 160.0f),
    floatParam  ("sidechainCompHighBandMinHz",  "Sidechain Compressor Mid/High Min (Hz)",   20.0f, 20000.0f, 1.0f,    1.0f, 800.0f),
    floatParam  ("sidechainCompCrossoverHz",    "Sidechain Compressor Crossover (Hz)",      40.0f,  2000.0f, 1.0f,    1.0f, 160.0f),
    choiceParam ("sidechainCompSlope",          "Sidechain Compressor Slope",               choices ("12 dB/oct", "24 dB/oct", "36 dB/oct", "48 dB/oct"), 1),
    floatParam  ("sidechainCompOverlapPct",     "Sidechain Compressor Overlap (%)",          0.0f,    50.0f, 0.1f,    1.0f, 10.0f),
    floatParam  ("sidechainCompLowAmount",      "Sidechain Compressor Low Amount",           0.0f,     2.0f, 0.0001f, 1.0f, 1.0f),
    floatParam  ("sidechainCompHighAmount",     "Sidechain Compressor Mid/High Amount",      0.0f,     2.0f, 0.0001f, 1.0f, 1.0f),

    boolParam   ("sidechainCompAutoDuckEnable",      "Sidechain Compressor Auto Duck",              false),
    floatParam  ("sidechainCompAutoDuckSensitivity", "Sidechain Compressor Auto Duck Sensitivity",  0.0f,   1.0f, 0.0001f, 1.0f, 0.55f),
    intParam    ("sidechainCompAutoDuckMaxPeaks",    "Sidechain Compressor Auto Duck Max Peaks",    1, 4, 2),
    floatParam  ("sidechainCompAutoDuckDepthDb",     "Sidechain Compressor Auto Duck Depth (dB)",   0.0f,  18.0f, 0.01f,   1.0f, 6.0f),
    floatParam  ("sidechainCompAutoDuckQ",           "Sidechain Compressor Auto Duck Q",            0.5f,   8.0f, 0.0001f, 1.0f, 1.4f),
    floatParam  ("sidechainCompAutoDuckHoldMs",      "Sidechain Compressor Auto Duck Hold (ms)",    0.0f, 300.0f, 0.1f,    1.0f, 60.0f),
};

// Host positions 732–748: time/pitch. Hosts do not automate these (they are meta parameters);
// sessions still store them.
constexpr ParameterRow timePitchRows[] = {
    boolParam   ("timePitchEnable",        "Time/Pitch Enable",              false),
    choiceParam ("timePitchStyle",         "Time/Pitch Style",               choices ("Cyclic Break", "Break Grid", "Elastic Phrase", "Harmonizer Pull",
                                                                                      "Clocked Sampler", "Freeze Scan"), 0),
    floatParam  ("timePitchPitchSemis",    "Time/Pitch Pitch (semitones)",  -24.0f,  24.0f, 0.01f, 1.0f, 0.0f),
    floatParam  ("timePitchStretchPct",    "Time/Pitch Stretch (%)",       -100.0f, 100.0f, 0.01f, 1.0f, 0.0f),
    floatParam  ("timePitchGrainMs",       "Time/Pitch Grain (ms)",          20.0f, 250.0f, 0.01f, 1.0f, 72.0f),
    floatParam  ("timePitchCrossfadePct",  "Time/Pitch Crossfade (%)",        0.0f, 100.0f, 0.01f, 1.0f, 50.0f),
    floatParam  ("timePitchSnapPct",       "Time/Pitch Snap (%)",             0.0f, 100.0f, 0.01f, 1.0f, 0.0f),
    floatParam  ("timePitchJitterPct",     "Time/Pitch Jitter (%)",           0.0f, 100.0f, 0.01f, 1.0f, 0.0f),
    floatParam  ("timePitchDriftPct",      "Time/Pitch Drift (%)",            0.0f, 100.0f, 0.01f, 1.0f, 0.0f),
    floatParam  ("timePitchSmearPct",      "Time/Pitch Smear (%)",            0.0f, 100.0f, 0.01f, 1.0f, 0.0f),
    floatParam  ("timePitchFormantPct",    "Time/Pitch Formant (%)",       -100.0f, 100.0f, 0.01f, 1.0f, 0.0f),
    floatParam  ("timePitchFeedbackPct",   "Time/Pitch Feedback (%)",         0.0f,  95.0f, 0.01f, 1.0f, 0.0f),
    choiceParam ("timePitchSync",          "Time/Pitch Sync",                choices ("Free", "1/4", "1/8", "1/16", "1/32", "1/8T", "1/16T"), 0),
    boolParam   ("timePitchLinkPitchTime", "Time/Pitch Link Pitch-Time",     false),
    boolParam   ("timePitchFreeze",        "Time/Pitch Freeze",              false),
    boolParam   ("timePitchReverse",       "Time/Pitch Reverse",             false),
    floatParam  ("timePitchMixPct",        "Time/Pitch Mix (%)",              0.0f, 100.0f, 0.01f, 1.0f, 0.0f),
};

// Host positions 749–762: movement modulator, modulation bus lags
constexpr ParameterRow movementBusRows[] = {
    choiceParam ("movementBars",          "Movement Length",         choices ("1 Bar", "2 Bars", "4 Bars", "8 Bars", "16 Bars"), 0),
    floatParam  ("movementAmount",        "Movement Amount",         0.0f,    1.0f, 0.0001f, 1.0f, 1.0f),
    choiceParam ("movementPolarity",      "Movement Polarity",       choices ("Unipolar", "Bipolar"), 0),
    choiceParam ("movementPlayback",      "Movement Playback",       choices ("Loop", "One Shot", "Hold"), 0),
    choiceParam ("movementResetSource",   "Movement Reset Source",   choices ("Free", "DAW Transport", "Bar", "MIDI Note", "Main Trigger", "Sidechain Trigger"), 1),
    floatParam  ("movementStart",         "Movement Start Position", 0.0f,    1.0f, 0.0001f, 1.0f, 0.0f),
    choiceParam ("movementRateScale",     "Movement Sync Speed",     choices ("0.5x Half-time", "1x Host", "2x Double-time"), 1),
    boolParam   ("movementInvert",        "Movement Invert",         false),
    floatParam  ("movementSmoothingMs",   "Movement Smoothing",      0.0f, 2000.0f, 0.1f,    1.0f, 0.0f),
    choiceParam ("movementInterpolation", "Movement Interpolation",  choices ("Glide", "Hard Steps"), 0),

    floatParam  ("modBus1Lag",            "BUS1 Lag (ms)",           0.0f,  500.0f, 0.1f,    1.0f, 0.0f),
    floatParam  ("modBus2Lag",            "BUS2 Lag (ms)",           0.0f,  500.0f, 0.1f,    1.0f, 0.0f),
    floatParam  ("modBus3Lag",            "BUS3 Lag (ms)",           0.0f,  500.0f, 0.1f,    1.0f, 0.0f),
    floatParam  ("modBus4Lag",            "BUS4 Lag (ms)",           0.0f,  500.0f, 0.1f,    1.0f, 0.0f),
};

// Host positions 763–778: modulation processors, processor by processor.
// Identifier stem + n, display name "Mod Proc " + n + suffix.
constexpr int numProcessorRows = 4;

// Processor n starts at host position 763 + 4 * (n - 1), so "modProcParam3" is 774. These are the
// first rows that need the modulation lists. By default a processor is of type 1, "Sum", with both
// inputs at 0, "None".
constexpr ParameterRow modulationProcessorFields[] = {
    choiceParam ("modProcType",  " Type",    SharedList::processorTypes, 1),
    choiceParam ("modProcInA",   " Input A", SharedList::modulationSources, 0),
    choiceParam ("modProcInB",   " Input B", SharedList::modulationSources, 0),
    floatParam  ("modProcParam", " Param",   0.0f, 1.0f, 0.0001f, 1.0f, 0.5f),
};

// Host positions 779–858: triggers, trigger by trigger.
// Identifier stem + n, display name "Trigger " + n + suffix.
constexpr int numTriggers = 8;

// Trigger n starts at host position 779 + 10 * (n - 1), so "modTriggerThreshold3" is 801. By
// default a trigger watches index 0, "Cutoff", with condition 2, "Crosses Up", and output 0,
// "Gate". Some display names differ from their identifiers: "modTriggerThresholdB" appears as
// "Range End" and "modTriggerHysteresis" as "Stability".
constexpr ParameterRow triggerFields[] = {
    choiceParam ("modTriggerSource",     " Watch",     SharedList::triggerWatch, 0),
    choiceParam ("modTriggerCondition",  " Condition", SharedList::triggerConditions, 2),
    floatParam  ("modTriggerThreshold",  " Threshold", 0.0f,    1.0f,  0.0001f, 1.0f, 0.5f),
    floatParam  ("modTriggerThresholdB", " Range End", 0.0f,    1.0f,  0.0001f, 1.0f, 0.75f),
    floatParam  ("modTriggerHysteresis", " Stability", 0.0f,    0.25f, 0.0001f, 1.0f, 0.025f),
    choiceParam ("modTriggerOutput",     " Output",    SharedList::triggerOutputs, 0),
    floatParam  ("modTriggerHoldMs",     " Hold",      0.0f, 2000.0f,  0.1f,    1.0f, 80.0f),
    floatParam  ("modTriggerAttackMs",   " Attack",    0.0f, 1000.0f,  0.1f,    1.0f, 0.0f),
    floatParam  ("modTriggerReleaseMs",  " Release",   0.0f, 5000.0f,  0.1f,    1.0f, 120.0f),
    boolParam   ("modTriggerInvert",     " Invert",    false),
};

// Host positions 859–1578: matrix routes, route by route. Identifier stem + n, display name
// literal + n. With the default orders the routes are evaluated in route order.
constexpr int numMatrixRoutes = 48;

// Route 7 gets order 7, so no two routes share a default. The results run from 1 to
// numMatrixRoutes, exactly the range of the order parameter. More routes would therefore widen
// that range too, and with it change what an existing 0 to 1 host position means.
float routeOrderDefault (int route) { return static_cast<float> (route); }

// Route n starts at host position 859 + 15 * (n - 1), so "modDst2" is 879 and "modOrder48" is
// 1578, the last of all. By default a route is off, has "None" as source, via and destination, and
// has amount and depth 0. Each movement flag belongs to the choice before it: routeSourceNumber()
// returns the movement modulator when the flag is above 0.5, whatever the choice says.
constexpr ParameterRow matrixRouteFields[] = {
    boolParam   ("modOn",          "Mod On ",              false),
    choiceParam ("modSrc",         "Mod Source ",          SharedList::modulationSources, 0),
    boolParam   ("modSrcMovement", "Mod Source Movement ", false),
    choiceParam ("modVia",         "Mod Via ",             SharedList::modulationSources, 0),
    boolParam   ("modViaMovement", "Mod Via Movement ",    false),
    choiceParam ("modDst",         "Mod Dest ",            SharedList::modulationDestinations, 0),
    floatParam  ("modAmount",      "Mod Amount ",         -1.0f,   1.0f, 0.0001f, 1.0f, 0.0f),
    floatParam  ("modDepth",       "Mod Depth ",          -1.0f,   1.0f, 0.0001f, 1.0f, 0.0f),
    choiceParam ("modMode",        "Mod Mode ",            SharedList::routeModes, 2),
    floatParam  ("modSlew",        "Mod Slew ",            0.0f, 500.0f, 0.1f,    1.0f, 0.0f),
    choiceParam ("modCurve",       "Mod Curve ",           SharedList::routeCurves, 0),
    floatParam  ("modCurveParam",  "Mod Curve Param ",     0.0f,   1.0f, 0.0001f, 1.0f, 0.5f),
    floatParam  ("modMin",         "Mod Min ",             0.0f,   1.0f, 0.0001f, 1.0f, 0.0f),
    floatParam  ("modMax",         "Mod Max ",             0.0f,   1.0f, 0.0001f, 1.0f, 1.0f),
    intParam    ("modOrder",       "Mod Order ",           1, numMatrixRoutes, routeOrderDefault),
};

//==============================================================================
// Building

juce::StringArray toStringArray (std::span<const char* const> texts)
{
    // The span lets the constant arrays above and the used part of a row's inline texts share this
    // function. The order is kept, because the position in the list becomes the choice index.
    juce::StringArray list;
    for (auto* text : texts)
        list.add (text);
    return list;
}

// Turns the catalogue into choice texts one for one, so a choice index is also a position in the
// catalogue. Its order is thereby bound to stored sessions in the same way as the lists written
// above.
juce::StringArray buildFilterModelList()
{
    juce::StringArray list;
    // A model without a path still gets an entry, an empty text. Skipping it would move each model
    // behind it to a lower index.
    for (const auto& model : getModelCatalogue())
        list.add (model.path != nullptr ? juce::String (model.path) : juce::String());
    return list;
}

// Appends parameter objects to the layout, resolving shared choice lists as it goes.
class LayoutBuilder
{
public:
    // With metaOnly, add() attaches the attributes that take a parameter out of host automation
    // and mark it as a meta parameter; host keeps JUCE's default attributes.
    enum class Automation { host, metaOnly };

    // Resolves the lists that do not depend on the modulation texts, so rows using them can be
    // added at once. The members are const and are initialised in the order of their declaration,
    // which this list follows. The modulation lists remain unset.
    LayoutBuilder()
        : filterModels (buildFilterModelList()),
          triggerModes (toStringArray (triggerModeTexts)),
          triggerClocks (toStringArray (triggerClockTexts)),
          lfoShapes (toStringArray (lfoShapeTexts)),
          lfoShapeExtensions (toStringArray (lfoShapeExtensionTexts))
    {
    }

    // Has to run before the first row whose list is one of the modulation lists. A second call
    // would replace the lists with equal ones and leave the parameters already added alone.
    void buildModulationLists() { modulation = buildModulationChoiceLists(); }

    // Adds a plain table row by row, in table order, taking identifier, name and default straight
    // from the row. Sections are open to host automation unless the caller passes metaOnly.
    void addRows (std::span<const ParameterRow> rows, Automation automation = Automation::host)
    {
        for (const auto& row : rows)
            add (row, row.id, row.name, row.defaultValue, automation);
    }

    // One member after the other, all fields of member n before member n + 1.
    template <typename MakeIdAndName>
    void addFamily (std::span<const ParameterRow> fields, int members, MakeIdAndName makeIdAndName)
    {
        // Counts from 1, because n is the number that appears in the identifiers and the one the
        // default functions expect.
        for (int n = 1; n <= members; ++n)
        {
            // With the fields in the inner loop, the parameters of one member lie side by side.
            // Swapping the loops would keep the identifiers but change host positions: 41 would be
            // "clipBand2Enable" instead of "clipBand1Solo".
            for (const auto& field : fields)
            {
                // The callable gets the row and the member number and returns both finished texts,
                // so each family decides for itself where the number goes.
                const auto [id, name] = makeIdAndName (field, n);
                // "modOrder" has a function and yields 12 for route 12; "modSlew" has none and
                // yields its 0 for each route.
                const auto def = field.memberDefault != nullptr ? field.memberDefault (n) : field.defaultValue;
                add (field, id, name, def, Automation::host);
            }
        }
    }

    // Hands over the finished layout by move, since it owns the parameter objects. Call it once,
    // as the last step: the builder's own layout is left moved-from.
    juce::AudioProcessorValueTreeState::ParameterLayout takeLayout() { return std::move (layout); }

private:
    // Rows and families both end here, so a change to this method reaches all parameters.
    // Identifier, name and default arrive finished, because a family row holds just the pieces of
    // them; the row itself supplies kind, range and choice texts. Each call appends one object and
    // thereby takes the next host position.
    void add (const ParameterRow& row, const juce::String& id, const juce::String& name, float def, Automation automation)
    {
        // The second value is JUCE's version hint. It is 0 for all parameters, so it does not tell
        // earlier ones from later ones.
        const juce::ParameterID parameterId { id, 0 };
        const bool metaOnly = automation == Automation::metaOnly;

        // Picks the parameter class and converts the float default to what that class expects: a
        // plain value, an index, a bool or an int.
        switch (row.kind)
        {
            case ParameterClass::floating:
            {
                // The output trim brings a ready range, while other floating rows build theirs
                // from the four row values. Both branches have the same type, so the creation
                // below need not tell them apart.
                auto range = row.outputTrimCurve ? makeOutputTrimRange()
                                                 : juce::NormalisableRange<float> (row.start, row.end, row.interval, row.skew);
                // The default goes in as a plain value and has to lie inside the range, which for
                // the output trim is the one from makeOutputTrimRange().
                layout.add (std::make_unique<juce::AudioParameterFloat> (parameterId, name, std::move (range), def,
                                                                         metaOnly ? timePitchFloatAttributes
                                                                                  : juce::AudioParameterFloatAttributes()));
                break;
            }

            case ParameterClass::choice:
                // The index went through a float, so it is rounded back and not truncated. The
                // number of texts sets the range of the choice, which is why the list has to be
                // complete at this point.
                layout.add (std::make_unique<juce::AudioParameterChoice> (parameterId, name, choicesOf (row), juce::roundToInt (def),
                                                                          metaOnly ? timePitchChoiceAttributes
                                                                                   : juce::AudioParameterChoiceAttributes()));
                break;

            case ParameterClass::toggle:
                // Toggles use SwitchParameter in place of JUCE's own bool parameter, but take
                // JUCE's bool attributes. boolParam() stores 1 or 0, which fall clearly on either
                // side of 0.5.
                layout.add (std::make_unique<SwitchParameter> (parameterId, name, def >= 0.5f,
                                                               metaOnly ? timePitchBoolAttributes
                                                                        : juce::AudioParameterBoolAttributes()));
                break;

            case ParameterClass::integer:
                // The time/pitch section has no integer parameters.
                jassert (! metaOnly);
                // No attributes are passed here, so an integer parameter has JUCE's defaults
                // whichever section it comes from. An integer row in a metaOnly section would need
                // attributes of its own first, which is what the assertion above guards.
                layout.add (std::make_unique<juce::AudioParameterInt> (parameterId, name,
                                                                       juce::roundToInt (row.start), juce::roundToInt (row.end),
                                                                       juce::roundToInt (def)));
                break;
        }
    }

    // Returns a copy for each parameter, so the stored lists stay whole for later rows: the
    // destination list alone is asked for 48 times, once per route.
    juce::StringArray choicesOf (const ParameterRow& row) const
    {
        switch (row.list)
        {
            // Passes on the first count slots, three for "Morph Count", so the null slots behind
            // them do not become texts.
            case SharedList::none:                     return toStringArray (std::span (row.texts.items.data(), static_cast<size_t> (row.texts.count)));
            case SharedList::filterModels:             return filterModels;
            // This list and the next exist ready-made outside the builder, so it keeps no member
            // for them.
            case SharedList::syncDivisions:            return syncDivisionNames;
            case SharedList::syncDivisionsWithSpecial: return syncDivisionNamesWithSpecial;
            case SharedList::triggerModes:             return triggerModes;
            case SharedList::triggerClocks:            return triggerClocks;
            case SharedList::lfoShapes:                return lfoShapes;
            case SharedList::lfoShapeExtensions:       return lfoShapeExtensions;
            // Serves the two inputs of 4 processors and the source and via of 48 routes, 104
            // parameters that share one numbering.
            case SharedList::modulationSources:        return modulationLists().sources;
            // Used by the route destination. Since the list contains the route depths, a route can
            // aim at the depth of a route: index 14 is "Route 1 Depth".
            case SharedList::modulationDestinations:   return modulationLists().destinations;
            case SharedList::routeModes:               return modulationLists().routeModes;
            case SharedList::routeCurves:              return modulationLists().routeCurves;
            case SharedList::processorTypes:           return modulationLists().processorTypes;
            case SharedList::triggerWatch:             return modulationLists().triggerWatch;
            case SharedList::triggerConditions:        return modulationLists().triggerConditions;
            case SharedList::triggerOutputs:           return modulationLists().triggerOutputs;
        }

        // Reached when a SharedList value has no case above. A new enumerator needs its case in
        // this switch, or its parameters end up here with an empty choice list.
        jassertfalse;
        return {};
    }

    const ModulationChoiceLists& modulationLists() const
    {
        // The modulation lists are built before the first section that uses them.
        jassert (modulation.has_value());
        // jassert does nothing in a release build, so the order of calls has to hold by itself:
        // reading an optional that was not filled is undefined behaviour.
        return *modulation;
    }

    // Owns the parameters created so far, in host order, until takeLayout() gives them away.
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    // Built once in the constructor and copied for each row that names them. Keep the declaration
    // order in step with the constructor's initialiser list.
    const juce::StringArray filterModels, triggerModes, triggerClocks, lfoShapes, lfoShapeExtensions;
    // Optional, so that lists not built yet can be told from built ones; modulationLists() asserts
    // on exactly that.
    std::optional<ModulationChoiceLists> modulation;

    // JUCE has a distinct attribute type for each parameter class, so the same two settings appear
    // three times. They have to be kept alike, or the time/pitch section would treat its floats,
    // choices and toggles differently.
    const juce::AudioParameterFloatAttributes timePitchFloatAttributes =
        juce::AudioParameterFloatAttributes().withAutomatable (false).withMeta (true);
    const juce::AudioParameterChoiceAttributes timePitchChoiceAttributes =
        juce::AudioParameterChoiceAttributes().withAutomatable (false).withMeta (true);
    const juce::AudioParameterBoolAttributes timePitchBoolAttributes =
        juce::AudioParameterBoolAttributes().withAutomatable (false).withMeta (true);
};

// For families whose number ends both texts: "modSrc" and "Mod Source " with n = 7 become
// "modSrc7" and "Mod Source 7". The number is not padded, so the fifth step is "stepSeqStep5" and
// a sort by text does not give step order.
std::pair<juce::String, juce::String> stemThenNumber (const ParameterRow& field, int n)
{
    // The juce::String around n is needed: adding an int to the const char* stem would advance the
    // pointer instead of appending digits.
    return { field.id + juce::String (n), field.name + juce::String (n) };
}

// Puts the number inside the identifier and a letter into the display name: band 2 with the
// "LowHz" field becomes "clipBand2LowHz" and "Clip Band B Low".
std::pair<juce::String, juce::String> clipBandIdAndName (const ParameterRow& field, int band)
{
    // Bands count from 1, so band 1 is 'A' and band 3 is 'A' + 2, which is 'C'. The sum is an int,
    // hence the cast to JUCE's character type.
    const auto letter = juce::String::charToString (static_cast<juce::juce_wchar> ('A' + band - 1));
    return { "clipBand" + juce::String (band) + field.id, "Clip Band " + letter + field.name };
}

// The number ends the identifier but stands inside the display name: "modProcInA" and " Input A"
// with n = 2 become "modProcInA2" and "Mod Proc 2 Input A".
std::pair<juce::String, juce::String> modulationProcessorIdAndName (const ParameterRow& field, int n)
{
    return { field.id + juce::String (n), "Mod Proc " + juce::String (n) + field.name };
}

// Same pattern as for the processors with another prefix: "modTriggerHoldMs" and " Hold" with n =
// 5 become "modTriggerHoldMs5" and "Trigger 5 Hold". No trigger stem ends in a digit, so the
// number can be read back from the identifier without doubt.
std::pair<juce::String, juce::String> triggerIdAndName (const ParameterRow& field, int n)
{
    return { field.id + juce::String (n), "Trigger " + juce::String (n) + field.name };
}
} // namespace

// Creates the 1578 parameters. Each call continues at the host position where the one before it
// stopped, so the calls have to stay in the order of the position ranges noted at the tables. The
// builder lives for this call alone; each choice parameter has its own copy of its texts, so
// nothing refers to the builder's lists afterwards.
juce::AudioProcessorValueTreeState::ParameterLayout TAVOAudioProcessor::createParameterLayout()
{
    LayoutBuilder builder;

    builder.addRows (filterSlotRows);
    builder.addRows (inputMorphFilterDriveRows);
    // Three bands of five fields give 15 parameters, positions 40 to 54. The bands stand between
    // two plain tables, so their count affects everything below.
    builder.addFamily (clipBandFields, numClipBands, clipBandIdAndName);
    builder.addRows (mixOutputRows);
    builder.addRows (envelopeRows);
    builder.addRows (syncSpecialRows);
    // A span of length 1 over the single row lets addFamily() treat it as a table. The cells
    // follow directly on the length parameter from the call before, which holds position 89.
    builder.addFamily (std::span (&syncSpecialStepField, 1), numSyncSpecialSteps, stemThenNumber);
    builder.addRows (lfoRows);
    builder.addRows (stepSequencerRows);
    // The 128 steps follow the two sequencer settings, which hold positions 199 and 200.
    builder.addFamily (std::span (&stepSequencerStepField, 1), numStepSequencerSteps, stemThenNumber);
    builder.addRows (automationRows);
    // The 256 points follow the three automation settings, which hold positions 329 to 331.
    builder.addFamily (std::span (&automationPointField, 1), numAutomationPoints, stemThenNumber);
    builder.addRows (scenesMacrosMidiLearnRows);
    builder.addRows (sidechainOutputStereoLowEndRows);
    builder.addRows (sidechainCompressorRows);
    // The one section passed as metaOnly. Its 17 parameters are withheld from host automation but
    // still take up host positions 732 to 748, so those after them are numbered as if it were an
    // ordinary section.
    builder.addRows (timePitchRows, LayoutBuilder::Automation::metaOnly);
    // Has to come before the processor family, the first to name a modulation list. The tables
    // above do not need these lists, and neither does the movement table that follows.
    builder.buildModulationLists();
    builder.addRows (movementBusRows);
    builder.addFamily (modulationProcessorFields, numProcessorRows, modulationProcessorIdAndName);
    builder.addFamily (triggerFields, numTriggers, triggerIdAndName);
    // 48 routes of 15 fields make 720 parameters, positions 859 to 1578. New parameters go in a
    // call after this one: a field added to matrixRouteFields would shift the routes from the
    // second on, by one position for route 2 and by 47 for route 48.
    builder.addFamily (matrixRouteFields, numMatrixRoutes, stemThenNumber);

    return builder.takeLayout();
}
