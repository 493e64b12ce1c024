/*
 * Maps the modulation destination numbers 0 to 192 to what they move, and gives the host
 * parameters among them a second, gap-free numbering of slots 0 to 135. One constexpr table holds
 * a row per number, saying how the base value is formed and in which form the modulated value is
 * read. Two small functions convert between destination and slot by fixed offsets, without reading
 * the table, so those offsets and the rows' index column have to agree. From the same table the
 * compiler builds arrays indexed by slot, holding each slot's row and its parameter cache key. All
 * of it is constant data, so nothing has to be called first.
 */
#pragma once

#include "parameters/RealtimeParameterCache.h"

#include <array>
#include <cstdint>

// What a destination number moves.
enum class ModulationDestinationKind : std::uint8_t
{
    // Being the first enumerator it has the value 0, which is also what a value-initialised row
    // holds. In the table it belongs to destination 0 alone, so a route left at number 0 finds a
    // row that names no target.
    none,
    // These rows carry a parameter identifier, a base and a reach; the other kinds leave all three
    // empty. They fill destinations 1 to 9 and 42 to 168, and that gap is why the slot differs
    // from the number: Cutoff is destination 4 and slot 3, while Output Trim is destination 52 and
    // slot 19.
    parameter,    // one host parameter, through its slot (index = slot 0 to 135)
    // Destinations 10 to 13, so the bus index is the number minus 10. A bus has no host parameter
    // behind it, hence no slot, no base and no cache key.
    bus,          // BUS1 to BUS4 input sum (index = bus 0 to 3)
    // The 48 depths lie in two separate runs: routes 0 to 23 are destinations 14 to 37, and routes
    // 24 to 47 are destinations 169 to 192. The offset is therefore 14 for the first run and 145
    // for the second, for example 24 + 145 = 169. Reading the index from the row avoids having to
    // know about the split.
    routeDepth,   // the amount of another route (index = route 0 to 47)
    // Destinations 38 to 41, directly after the first run of route depths. The rows carry no
    // parameter identifier, so a macro reached this way has no slot in the arrays below.
    macro         // a macro as a modulation source (index = macro 0 to 3)
};

// How a slot's base value (its unmodulated value on 0..1) is formed.
enum class ModulationSlotBase : std::uint8_t
{
    // Used by the rows that are not parameters: they have no slot, so there is no unmodulated
    // value to form.
    none,
    // Six destinations use this: the three morph axes, Track, Transform and Character. As the
    // value is already on 0..1, no parameter range is involved, and these same six leave the
    // matrix in normalised form too.
    sceneNormalised,   // the scene system's per-sample value, already on 0..1
    // Cutoff, Resonance, Drive and Mix. Their base arrives in the parameter's own units, so it has
    // to go through the range before routes can be added on 0..1; the matching reach is plain,
    // which takes the result back through the range.
    scenePlain,        // the scene system's per-sample plain value, normalised through the range
    // The depths and starts of the three LFOs, destinations 45 to 50. For a parameter whose plain
    // range is already 0..1 the plain and normalised values are the same number, so a clamp
    // replaces the range conversion. Giving this base to a parameter in other units, such as one
    // in Hz, would pin nearly everything at 1.
    blockClamped,      // the block's plain value, which spans 0..1, clamped
    // The usual case, used by 108 of the 136 slots: the three LFO rates and destinations 52 to
    // 156. The base comes from the block's value rather than from a per-sample one, unlike the two
    // scene forms.
    blockNormalised,   // the block's plain value normalised through the range
    // The twelve clip band destinations, 157 to 168. With no base in the sum, the slot's value
    // does not reflect where the host parameter stands. It differs from the none entry above in
    // that the slot exists and still collects routes.
    zero               // no base: the slot shows only the routes' sum
};

// In which form the modulated value leaves the matrix.
enum class ModulationSlotReach : std::uint8_t
{
    // Goes with the rows that have no slot. How a bus, a route depth or a macro is applied is told
    // by the row's kind, not by this column.
    none,
    // Twelve destinations: the six with a normalised scene base and the six LFO depths and starts.
    // Base and reach go together here, since neither end of the path needs the parameter's range.
    normalised,           // the final value itself (the parameter spans 0..1)
    // Destinations 42 to 44. Their base is normalised through the range, and because both forms
    // are wanted, the plain one has to be worked out in addition to, not in place of, the value on
    // 0..1.
    normalisedAndPlain,   // both, for the LFO rates
    // The most common reach, with 82 slots. It also covers switches and choices such as Clip
    // Enable and Drive Type, so for those, too, the routes act on a 0..1 value that is then turned
    // back into the parameter's own units.
    plain,                // converted back through the parameter's range
    // Seven sidechain settings, destinations 101 to 107: the three source selections, attack,
    // release and the two detector limits. A route's effect on them arrives one block after the
    // block that computed it, so moving one of them to the plain reach is a change of timing and
    // not just of format.
    nextBlock,            // read from the snapshot by the next block's entry
    // Auto duck sensitivity, maximum peaks and hold, destinations 113 to 115. The neighbouring
    // auto duck enable, depth and Q are not in this group; they leave in plain form.
    analysis,             // read from the snapshot by the target-band analysis only
    // The seventeen time/pitch destinations, 117 to 133, and the twelve clip bands, 157 to 168. A
    // route to one of them is still summed into its slot, but this alone changes no sound. Giving
    // such a destination a reader in the engine means changing its reach here as well.
    snapshot              // no reader in the engine; shown in the snapshot only
};

// One line of the table. It is a plain aggregate without default values, so the rows are filled by
// position and the order of the fields below is the order of the columns: swapping number and
// index, both int, would still compile and would misdirect every row.
struct ModulationDestinationRow
{
    // Equal to the row's position in the array, so a destination number can be used directly as a
    // subscript. A new row has to keep this true; inserting one in the middle shifts the numbers
    // after it and with them the offsets in the two conversion functions.
    int number;
    // Counts from 1 where the index counts from 0: "Route 1 Depth" has index 0 and "Macro 4" has
    // index 3. The text is a string literal, so the pointer stays valid for the whole run and
    // nobody has to free it.
    const char* name;
    // Set exactly in the rows whose kind is parameter. The cache key is computed from this text,
    // so a changed identifier changes the key, and it has to match the identifier under which the
    // parameter is known elsewhere, letter for letter.
    const char* parameterId;   // null when no host parameter moves
    // Has to be read before the index, because it decides what the index counts. It also tells
    // whether the identifier may be used, as the loop that fills the slot arrays does.
    ModulationDestinationKind kind;
    // Unique only within one kind: index 0 stands for Morph X, BUS1, Route 1 Depth and Macro 1
    // alike. For a parameter it must equal modulationSlotOfDestination (number); Character, for
    // instance, is number 51 and index 51 - 33 = 18.
    int index;
    // Describes the way into the slot, before the routes are added; the next field describes the
    // way out. The two are chosen separately: Output Trim and Sidechain Attack share a normalised
    // block base but are read in different ways.
    ModulationSlotBase base;
    // Describes where and in which form the result is picked up, and so also how soon a route
    // takes effect. It is none exactly where base is none, in the 57 rows without a slot.
    ModulationSlotReach reach;
};

// Made up of 1 empty row, 9 parameters, 4 buses, 24 route depths, 4 macros, 127 more parameters
// and 24 more route depths. As the size of the array it catches a surplus row at compile time. Too
// few rows would still compile, with the tail value-initialised: number 0, null name and kind
// none.
inline constexpr int numModulationDestinationRows = 193;   // "None" (0) to "Route 48 Depth" (192)
// The parameter rows alone, 9 + 127, with slots running from 0 to 135. It sizes the slot arrays,
// so a further parameter destination needs this raised together with the row count and the upper
// limit in modulationSlotOfDestination.
inline constexpr int numModulationSlots = 136;

namespace ModulationDestinationTableRows
{
using Kind = ModulationDestinationKind;
using Base = ModulationSlotBase;
using Reach = ModulationSlotReach;

// One row per destination number, in number order.
inline constexpr std::array<ModulationDestinationRow, numModulationDestinationRows> rows {{
    {   0, "None",                            nullptr,                               Kind::none,         0, Base::none,            Reach::none },
    {   1, "Morph X",                         "morph",                               Kind::parameter,    0, Base::sceneNormalised, Reach::normalised },
    {   2, "Morph Y",                         "morphY",                              Kind::parameter,    1, Base::sceneNormalised, Reach::normalised },
    {   3, "Morph Z",                         "morphZ",                              Kind::parameter,    2, Base::sceneNormalised, Reach::normalised },
    {   4, "Cutoff",                          "cutoff",                              Kind::parameter,    3, Base::scenePlain,      Reach::plain },
    {   5, "Resonance",                       "resonance",                           Kind::parameter,    4, Base::scenePlain,      Reach::plain },
    {   6, "Drive",                           "drive",                               Kind::parameter,    5, Base::scenePlain,      Reach::plain },
    {   7, "Mix",                             "mix",                                 Kind::parameter,    6, Base::scenePlain,      Reach::plain },
    {   8, "Track",                           "track",                               Kind::parameter,    7, Base::sceneNormalised, Reach::normalised },
    {   9, "Transform",                       "transform",                           Kind::parameter,    8, Base::sceneNormalised, Reach::normalised },
    {  10, "BUS1",                            nullptr,                               Kind::bus,          0, Base::none,            Reach::none },
    {  11, "BUS2",                            nullptr,                               Kind::bus,          1, Base::none,            Reach::none },
    {  12, "BUS3",                            nullptr,                               Kind::bus,          2, Base::none,            Reach::none },
    {  13, "BUS4",                            nullptr,                               Kind::bus,          3, Base::none,            Reach::none },
    {  14, "Route 1 Depth",                   nullptr,                               Kind::routeDepth,   0, Base::none,            Reach::none },
    {  15, "Route 2 Depth",                   nullptr,                               Kind::routeDepth,   1, Base::none,            Reach::none },
    {  16, "Route 3 Depth",                   nullptr,                               Kind::routeDepth,   2, Base::none,            Reach::none },
    {  17, "Route 4 Depth",                   nullptr,                               Kind::routeDepth,   3, Base::none,            Reach::none },
    {  18, "Route 5 Depth",                   nullptr,                               Kind::routeDepth,   4, Base::none,            Reach::none },
    {  19, "Route 6 Depth",                   nullptr,                               Kind::routeDepth,   5, Base::none,            Reach::none },
    {  20, "Route 7 Depth",                   nullptr,                               Kind::routeDepth,   6, Base::none,            Reach::none },
    {  21, "Route 8 Depth",                   nullptr,                               Kind::routeDepth,   7, Base::none,            Reach::none },
    {  22, "Route 9 Depth",                   nullptr,                               Kind::routeDepth,   8, Base::none,            Reach::none },
    {  23, "Route 10 Depth",                  nullptr,                               Kind::routeDepth,   9, Base::none,            Reach::none },
    {  24, "Route 11 Depth",                  nullptr,                               Kind::routeDepth,  10, Base::none,            Reach::none },
    {  25, "Route 12 Depth",                  nullptr,                               Kind::routeDepth,  11, Base::none,            Reach::none },
    {  26, "Route 13 Depth",                  nullptr,                               Kind::routeDepth,  12, Base::none,            Reach::none },
    {  27, "Route 14 Depth",                  nullptr,                               Kind::routeDepth,  13, Base::none,            Reach::none },
    {  28, "Route 15 Depth",                  nullptr,                               Kind::routeDepth,  14, Base::none,            Reach::none },
    {  29, "Route 16 Depth",                  nullptr,                               Kind::routeDepth,  15, Base::none,            Reach::none },
    {  30, "Route 17 Depth",                  nullptr,                               Kind::routeDepth,  16, Base::none,            Reach::none },
    {  31, "Route 18 Depth",                  nullptr,                               Kind::routeDepth,  17, Base::none,            Reach::none },
    {  32, "Route 19 Depth",                  nullptr,                               Kind::routeDepth,  18, Base::none,            Reach::none },
    {  33, "Route 20 Depth",                  nullptr,                               Kind::routeDepth,  19, Base::none,            Reach::none },
    {  34, "Route 21 Depth",                  nullptr,                               Kind::routeDepth,  20, Base::none,            Reach::none },
    {  35, "Route 22 Depth",                  nullptr,                               Kind::routeDepth,  21, Base::none,            Reach::none },
    {  36, "Route 23 Depth",                  nullptr,                               Kind::routeDepth,  22, Base::none,            Reach::none },
    {  37, "Route 24 Depth",                  nullptr,                               Kind::routeDepth,  23, Base::none,            Reach::none },
    {  38, "Macro 1",                         nullptr,                               Kind::macro,        0, Base::none,            Reach::none },
    {  39, "Macro 2",                         nullptr,                               Kind::macro,        1, Base::none,            Reach::none },
    {  40, "Macro 3",                         nullptr,                               Kind::macro,        2, Base::none,            Reach::none },
    {  41, "Macro 4",                         nullptr,                               Kind::macro,        3, Base::none,            Reach::none },
    {  42, "LFO1 Rate",                       "lfoRate",                             Kind::parameter,    9, Base::blockNormalised, Reach::normalisedAndPlain },
    {  43, "LFO2 Rate",                       "lfo2Rate",                            Kind::parameter,   10, Base::blockNormalised, Reach::normalisedAndPlain },
    {  44, "LFO3 Rate",                       "lfo3Rate",                            Kind::parameter,   11, Base::blockNormalised, Reach::normalisedAndPlain },
    {  45, "LFO1 Depth",                      "lfoDepth",                            Kind::parameter,   12, Base::blockClamped,    Reach::normalised },
    {  46, "LFO2 Depth",                      "lfo2Depth",                           Kind::parameter,   13, Base::blockClamped,    Reach::normalised },
    {  47, "LFO3 Depth",                      "lfo3Depth",                           Kind::parameter,   14, Base::blockClamped,    Reach::normalised },
    {  48, "LFO1 Start",                      "lfoStart",                            Kind::parameter,   15, Base::blockClamped,    Reach::normalised },
    {  49, "LFO2 Start",                      "lfo2Start",                           Kind::parameter,   16, Base::blockClamped,    Reach::normalised },
    {  50, "LFO3 Start",                      "lfo3Start",                           Kind::parameter,   17, Base::blockClamped,    Reach::normalised },
    {  51, "Character",                       "character",                           Kind::parameter,   18, Base::sceneNormalised, Reach::normalised },
    {  52, "Output Trim",                     "outputTrim",                          Kind::parameter,   19, Base::blockNormalised, Reach::plain },
    {  53, "Drive Low Amount",                "driveBandLowAmountDb",                Kind::parameter,   20, Base::blockNormalised, Reach::plain },
    {  54, "Drive Low Freq",                  "driveBandLowFreqHz",                  Kind::parameter,   21, Base::blockNormalised, Reach::plain },
    {  55, "Drive Mid/High Amount",           "driveBandHighAmountDb",               Kind::parameter,   22, Base::blockNormalised, Reach::plain },
    {  56, "Drive Mid/High Freq",             "driveBandHighFreqHz",                 Kind::parameter,   23, Base::blockNormalised, Reach::plain },
    {  57, "Drive Bass Freq",                 "bassBoostFreqHz",                     Kind::parameter,   24, Base::blockNormalised, Reach::plain },
    {  58, "Drive Bass Amount",               "bassBoostAmountDb",                   Kind::parameter,   25, Base::blockNormalised, Reach::plain },
    {  59, "Stereo Image Width",              "stereoImageWidth",                    Kind::parameter,   26, Base::blockNormalised, Reach::plain },
    {  60, "Stereo Image Rotation",           "stereoImageRotation",                 Kind::parameter,   27, Base::blockNormalised, Reach::plain },
    {  61, "Stereo Image Asymmetry",          "stereoImageAsymmetry",                Kind::parameter,   28, Base::blockNormalised, Reach::plain },
    {  62, "Stereo Width Low",                "stereoWidthLow",                      Kind::parameter,   29, Base::blockNormalised, Reach::plain },
    {  63, "Stereo Width High",               "stereoWidthHigh",                     Kind::parameter,   30, Base::blockNormalised, Reach::plain },
    {  64, "Stereo Width Split",              "stereoWidthSplitHz",                  Kind::parameter,   31, Base::blockNormalised, Reach::plain },
    {  65, "Stereo Width Max",                "stereoWidthMax",                      Kind::parameter,   32, Base::blockNormalised, Reach::plain },
    {  66, "Low End Tamer Freq",              "lowEndTamerFreqHz",                   Kind::parameter,   33, Base::blockNormalised, Reach::plain },
    {  67, "Low End Tamer Amount",            "lowEndTamerAmountDb",                 Kind::parameter,   34, Base::blockNormalised, Reach::plain },
    {  68, "Low End Tamer Q",                 "lowEndTamerQ",                        Kind::parameter,   35, Base::blockNormalised, Reach::plain },
    {  69, "Low End Tamer Width",             "lowEndTamerWidth",                    Kind::parameter,   36, Base::blockNormalised, Reach::plain },
    {  70, "Low End Tamer Low Pass",          "lowEndTamerLowPassHz",                Kind::parameter,   37, Base::blockNormalised, Reach::plain },
    {  71, "Sidechain Threshold",             "sidechainCompThresholdDb",            Kind::parameter,   38, Base::blockNormalised, Reach::plain },
    {  72, "Sidechain Ratio",                 "sidechainCompRatio",                  Kind::parameter,   39, Base::blockNormalised, Reach::plain },
    {  73, "Sidechain Knee",                  "sidechainCompKneeDb",                 Kind::parameter,   40, Base::blockNormalised, Reach::plain },
    {  74, "Sidechain Range",                 "sidechainCompRangeDb",                Kind::parameter,   41, Base::blockNormalised, Reach::plain },
    {  75, "Sidechain Mix",                   "sidechainCompMix",                    Kind::parameter,   42, Base::blockNormalised, Reach::plain },
    {  76, "Sidechain Low Band Max",          "sidechainCompLowBandMaxHz",           Kind::parameter,   43, Base::blockNormalised, Reach::plain },
    {  77, "Sidechain High Band Min",         "sidechainCompHighBandMinHz",          Kind::parameter,   44, Base::blockNormalised, Reach::plain },
    {  78, "Sidechain Crossover",             "sidechainCompCrossoverHz",            Kind::parameter,   45, Base::blockNormalised, Reach::plain },
    {  79, "Sidechain Overlap",               "sidechainCompOverlapPct",             Kind::parameter,   46, Base::blockNormalised, Reach::plain },
    {  80, "Sidechain Low Amount",            "sidechainCompLowAmount",              Kind::parameter,   47, Base::blockNormalised, Reach::plain },
    {  81, "Sidechain Mid/High Amount",       "sidechainCompHighAmount",             Kind::parameter,   48, Base::blockNormalised, Reach::plain },
    {  82, "Sidechain Auto Duck Depth",       "sidechainCompAutoDuckDepthDb",        Kind::parameter,   49, Base::blockNormalised, Reach::plain },
    {  83, "Sidechain Auto Duck Q",           "sidechainCompAutoDuckQ",              Kind::parameter,   50, Base::blockNormalised, Reach::plain },
    {  84, "Sidechain Target 1 Low",          "sidechainPumpTargetBand1LowHz",       Kind::parameter,   51, Base::blockNormalised, Reach::plain },
    {  85, "Sidechain Target 1 High",         "sidechainPumpTargetBand1HighHz",      Kind::parameter,   52, Base::blockNormalised, Reach::plain },
    {  86, "Sidechain Target 2 Low",          "sidechainPumpTargetBand2LowHz",       Kind::parameter,   53, Base::blockNormalised, Reach::plain },
    {  87, "Sidechain Target 2 High",         "sidechainPumpTargetBand2HighHz",      Kind::parameter,   54, Base::blockNormalised, Reach::plain },
    {  88, "Sidechain Target 3 Low",          "sidechainPumpTargetBand3LowHz",       Kind::parameter,   55, Base::blockNormalised, Reach::plain },
    {  89, "Sidechain Target 3 High",         "sidechainPumpTargetBand3HighHz",      Kind::parameter,   56, Base::blockNormalised, Reach::plain },
    {  90, "Sidechain Target 1 Location",     "sidechainPumpTargetBand1LocationHz",  Kind::parameter,   57, Base::blockNormalised, Reach::plain },
    {  91, "Sidechain Target 2 Location",     "sidechainPumpTargetBand2LocationHz",  Kind::parameter,   58, Base::blockNormalised, Reach::plain },
    {  92, "Sidechain Target 3 Location",     "sidechainPumpTargetBand3LocationHz",  Kind::parameter,   59, Base::blockNormalised, Reach::plain },
    {  93, "Drive Type",                      "driveType",                           Kind::parameter,   60, Base::blockNormalised, Reach::plain },
    {  94, "Drive Bass Enable",               "bassBoostEnable",                     Kind::parameter,   61, Base::blockNormalised, Reach::plain },
    {  95, "Stereo Processing",               "stereoWidthEnabled",                  Kind::parameter,   62, Base::blockNormalised, Reach::plain },
    {  96, "Stereo Auto Narrow",              "stereoWidthAuto",                     Kind::parameter,   63, Base::blockNormalised, Reach::plain },
    {  97, "Low End Tamer Enable",            "lowEndTamerEnable",                   Kind::parameter,   64, Base::blockNormalised, Reach::plain },
    {  98, "Sidechain Enable",                "sidechainCompEnable",                 Kind::parameter,   65, Base::blockNormalised, Reach::plain },
    {  99, "Sidechain Mode",                  "sidechainCompMode",                   Kind::parameter,   66, Base::blockNormalised, Reach::plain },
    { 100, "Sidechain Response",              "sidechainCompResponseMode",           Kind::parameter,   67, Base::blockNormalised, Reach::plain },
    { 101, "Sidechain Full Source",           "sidechainCompSourceFull",             Kind::parameter,   68, Base::blockNormalised, Reach::nextBlock },
    { 102, "Sidechain Low Source",            "sidechainCompSourceLow",              Kind::parameter,   69, Base::blockNormalised, Reach::nextBlock },
    { 103, "Sidechain High Source",           "sidechainCompSourceHigh",             Kind::parameter,   70, Base::blockNormalised, Reach::nextBlock },
    { 104, "Sidechain Attack",                "sidechainCompAttackMs",               Kind::parameter,   71, Base::blockNormalised, Reach::nextBlock },
    { 105, "Sidechain Release",               "sidechainCompReleaseMs",              Kind::parameter,   72, Base::blockNormalised, Reach::nextBlock },
    { 106, "Sidechain Detector Low",          "sidechainCompDetectorLowHz",          Kind::parameter,   73, Base::blockNormalised, Reach::nextBlock },
    { 107, "Sidechain Detector High",         "sidechainCompDetectorHighHz",         Kind::parameter,   74, Base::blockNormalised, Reach::nextBlock },
    { 108, "Sidechain Target 1 Enable",       "sidechainPumpTargetBand1Enable",      Kind::parameter,   75, Base::blockNormalised, Reach::plain },
    { 109, "Sidechain Target 2 Enable",       "sidechainPumpTargetBand2Enable",      Kind::parameter,   76, Base::blockNormalised, Reach::plain },
    { 110, "Sidechain Target 3 Enable",       "sidechainPumpTargetBand3Enable",      Kind::parameter,   77, Base::blockNormalised, Reach::plain },
    { 111, "Sidechain Slope",                 "sidechainCompSlope",                  Kind::parameter,   78, Base::blockNormalised, Reach::plain },
    { 112, "Sidechain Auto Duck Enable",      "sidechainCompAutoDuckEnable",         Kind::parameter,   79, Base::blockNormalised, Reach::plain },
    { 113, "Sidechain Auto Duck Sensitivity", "sidechainCompAutoDuckSensitivity",    Kind::parameter,   80, Base::blockNormalised, Reach::analysis },
    { 114, "Sidechain Auto Duck Max Peaks",   "sidechainCompAutoDuckMaxPeaks",       Kind::parameter,   81, Base::blockNormalised, Reach::analysis },
    { 115, "Sidechain Auto Duck Hold",        "sidechainCompAutoDuckHoldMs",         Kind::parameter,   82, Base::blockNormalised, Reach::analysis },
    { 116, "Sidechain Target Mode",           "sonicSidechainTargetMode",            Kind::parameter,   83, Base::blockNormalised, Reach::plain },
    { 117, "Time/Pitch Pitch",                "timePitchPitchSemis",                 Kind::parameter,   84, Base::blockNormalised, Reach::snapshot },
    { 118, "Time/Pitch Stretch",              "timePitchStretchPct",                 Kind::parameter,   85, Base::blockNormalised, Reach::snapshot },
    { 119, "Time/Pitch Grain",                "timePitchGrainMs",                    Kind::parameter,   86, Base::blockNormalised, Reach::snapshot },
    { 120, "Time/Pitch Crossfade",            "timePitchCrossfadePct",               Kind::parameter,   87, Base::blockNormalised, Reach::snapshot },
    { 121, "Time/Pitch Snap",                 "timePitchSnapPct",                    Kind::parameter,   88, Base::blockNormalised, Reach::snapshot },
    { 122, "Time/Pitch Jitter",               "timePitchJitterPct",                  Kind::parameter,   89, Base::blockNormalised, Reach::snapshot },
    { 123, "Time/Pitch Drift",                "timePitchDriftPct",                   Kind::parameter,   90, Base::blockNormalised, Reach::snapshot },
    { 124, "Time/Pitch Smear",                "timePitchSmearPct",                   Kind::parameter,   91, Base::blockNormalised, Reach::snapshot },
    { 125, "Time/Pitch Formant",              "timePitchFormantPct",                 Kind::parameter,   92, Base::blockNormalised, Reach::snapshot },
    { 126, "Time/Pitch Feedback",             "timePitchFeedbackPct",                Kind::parameter,   93, Base::blockNormalised, Reach::snapshot },
    { 127, "Time/Pitch Mix",                  "timePitchMixPct",                     Kind::parameter,   94, Base::blockNormalised, Reach::snapshot },
    { 128, "Time/Pitch Enable",               "timePitchEnable",                     Kind::parameter,   95, Base::blockNormalised, Reach::snapshot },
    { 129, "Time/Pitch Style",                "timePitchStyle",                      Kind::parameter,   96, Base::blockNormalised, Reach::snapshot },
    { 130, "Time/Pitch Sync",                 "timePitchSync",                       Kind::parameter,   97, Base::blockNormalised, Reach::snapshot },
    { 131, "Time/Pitch Link",                 "timePitchLinkPitchTime",              Kind::parameter,   98, Base::blockNormalised, Reach::snapshot },
    { 132, "Time/Pitch Freeze",               "timePitchFreeze",                     Kind::parameter,   99, Base::blockNormalised, Reach::snapshot },
    { 133, "Time/Pitch Reverse",              "timePitchReverse",                    Kind::parameter,  100, Base::blockNormalised, Reach::snapshot },
    { 134, "Morph Intensity",                 "morphIntensity",                      Kind::parameter,  101, Base::blockNormalised, Reach::plain },
    { 135, "Morph Time",                      "morphTimeMs",                         Kind::parameter,  102, Base::blockNormalised, Reach::plain },
    { 136, "LFO1 Delay",                      "lfoDelay",                            Kind::parameter,  103, Base::blockNormalised, Reach::plain },
    { 137, "LFO2 Delay",                      "lfo2Delay",                           Kind::parameter,  104, Base::blockNormalised, Reach::plain },
    { 138, "LFO3 Delay",                      "lfo3Delay",                           Kind::parameter,  105, Base::blockNormalised, Reach::plain },
    { 139, "ENV1 Attack",                     "env1Attack",                          Kind::parameter,  106, Base::blockNormalised, Reach::plain },
    { 140, "ENV1 Decay",                      "env1Decay",                           Kind::parameter,  107, Base::blockNormalised, Reach::plain },
    { 141, "ENV1 Sustain",                    "env1Sustain",                         Kind::parameter,  108, Base::blockNormalised, Reach::plain },
    { 142, "ENV1 Release",                    "env1Release",                         Kind::parameter,  109, Base::blockNormalised, Reach::plain },
    { 143, "ENV2 Attack",                     "env2Attack",                          Kind::parameter,  110, Base::blockNormalised, Reach::plain },
    { 144, "ENV2 Decay",                      "env2Decay",                           Kind::parameter,  111, Base::blockNormalised, Reach::plain },
    { 145, "ENV2 Sustain",                    "env2Sustain",                         Kind::parameter,  112, Base::blockNormalised, Reach::plain },
    { 146, "ENV2 Release",                    "env2Release",                         Kind::parameter,  113, Base::blockNormalised, Reach::plain },
    { 147, "ENV3 Attack",                     "env3Attack",                          Kind::parameter,  114, Base::blockNormalised, Reach::plain },
    { 148, "ENV3 Decay",                      "env3Decay",                           Kind::parameter,  115, Base::blockNormalised, Reach::plain },
    { 149, "ENV3 Sustain",                    "env3Sustain",                         Kind::parameter,  116, Base::blockNormalised, Reach::plain },
    { 150, "ENV3 Release",                    "env3Release",                         Kind::parameter,  117, Base::blockNormalised, Reach::plain },
    { 151, "Overdrive Amount",                "postDriveDb",                         Kind::parameter,  118, Base::blockNormalised, Reach::plain },
    { 152, "Overdrive Type",                  "postDriveType",                       Kind::parameter,  119, Base::blockNormalised, Reach::plain },
    { 153, "Final Clip Amount",               "clipDriveDb",                         Kind::parameter,  120, Base::blockNormalised, Reach::plain },
    { 154, "Final Clip Ceiling",              "clipCeilingDb",                       Kind::parameter,  121, Base::blockNormalised, Reach::plain },
    { 155, "Final Clip Type",                 "clipType",                            Kind::parameter,  122, Base::blockNormalised, Reach::plain },
    { 156, "Clip Enable",                     "clipEnable",                          Kind::parameter,  123, Base::blockNormalised, Reach::plain },
    { 157, "Clip Band A Amount",              "clipBand1AmountDb",                   Kind::parameter,  124, Base::zero,            Reach::snapshot },
    { 158, "Clip Band A Low",                 "clipBand1LowHz",                      Kind::parameter,  125, Base::zero,            Reach::snapshot },
    { 159, "Clip Band A High",                "clipBand1HighHz",                     Kind::parameter,  126, Base::zero,            Reach::snapshot },
    { 160, "Clip Band A Enable",              "clipBand1Enable",                     Kind::parameter,  127, Base::zero,            Reach::snapshot },
    { 161, "Clip Band B Amount",              "clipBand2AmountDb",                   Kind::parameter,  128, Base::zero,            Reach::snapshot },
    { 162, "Clip Band B Low",                 "clipBand2LowHz",                      Kind::parameter,  129, Base::zero,            Reach::snapshot },
    { 163, "Clip Band B High",                "clipBand2HighHz",                     Kind::parameter,  130, Base::zero,            Reach::snapshot },
    { 164, "Clip Band B Enable",              "clipBand2Enable",                     Kind::parameter,  131, Base::zero,            Reach::snapshot },
    { 165, "Clip Band C Amount",              "clipBand3AmountDb",                   Kind::parameter,  132, Base::zero,            Reach::snapshot },
    { 166, "Clip Band C Low",                 "clipBand3LowHz",                      Kind::parameter,  133, Base::zero,            Reach::snapshot },
    { 167, "Clip Band C High",                "clipBand3HighHz",                     Kind::parameter,  134, Base::zero,            Reach::snapshot },
    { 168, "Clip Band C Enable",              "clipBand3Enable",                     Kind::parameter,  135, Base::zero,            Reach::snapshot },
    { 169, "Route 25 Depth",                  nullptr,                               Kind::routeDepth,  24, Base::none,            Reach::none },
    { 170, "Route 26 Depth",                  nullptr,                               Kind::routeDepth,  25, Base::none,            Reach::none },
    { 171, "Route 27 Depth",                  nullptr,                               Kind::routeDepth,  26, Base::none,            Reach::none },
    { 172, "Route 28 Depth",                  nullptr,                               Kind::routeDepth,  27, Base::none,            Reach::none },
    { 173, "Route 29 Depth",                  nullptr,                               Kind::routeDepth,  28, Base::none,            Reach::none },
    { 174, "Route 30 Depth",                  nullptr,                               Kind::routeDepth,  29, Base::none,            Reach::none },
    { 175, "Route 31 Depth",                  nullptr,                               Kind::routeDepth,  30, Base::none,            Reach::none },
    { 176, "Route 32 Depth",                  nullptr,                               Kind::routeDepth,  31, Base::none,            Reach::none },
    { 177, "Route 33 Depth",                  nullptr,                               Kind::routeDepth,  32, Base::none,            Reach::none },
    { 178, "Route 34 Depth",                  nullptr,                               Kind::routeDepth,  33, Base::none,            Reach::none },
    { 179, "Route 35 Depth",                  nullptr,                               Kind::routeDepth,  34, Base::none,            Reach::none },
    { 180, "Route 36 Depth",                  nullptr,                               Kind::routeDepth,  35, Base::none,            Reach::none },
    { 181, "Route 37 Depth",                  nullptr,                               Kind::routeDepth,  36, Base::none,            Reach::none },
    { 182, "Route 38 Depth",                  nullptr,                               Kind::routeDepth,  37, Base::none,            Reach::none },
    { 183, "Route 39 Depth",                  nullptr,                               Kind::routeDepth,  38, Base::none,            Reach::none },
    { 184, "Route 40 Depth",                  nullptr,                               Kind::routeDepth,  39, Base::none,            Reach::none },
    { 185, "Route 41 Depth",                  nullptr,                               Kind::routeDepth,  40, Base::none,            Reach::none },
    { 186, "Route 42 Depth",                  nullptr,                               Kind::routeDepth,  41, Base::none,            Reach::none },
    { 187, "Route 43 Depth",                  nullptr,                               Kind::routeDepth,  42, Base::none,            Reach::none },
    { 188, "Route 44 Depth",                  nullptr,                               Kind::routeDepth,  43, Base::none,            Reach::none },
    { 189, "Route 45 Depth",                  nullptr,                               Kind::routeDepth,  44, Base::none,            Reach::none },
    { 190, "Route 46 Depth",                  nullptr,                               Kind::routeDepth,  45, Base::none,            Reach::none },
    { 191, "Route 47 Depth",                  nullptr,                               Kind::routeDepth,  46, Base::none,            Reach::none },
    { 192, "Route 48 Depth",                  nullptr,                               Kind::routeDepth,  47, Base::none,            Reach::none },
}};
} // namespace ModulationDestinationTableRows

// A reference and not a copy: addresses taken through this name are those of the one array in the
// namespace above. The slot arrays below rely on that, as they keep pointers to its rows.
inline constexpr const auto& modulationDestinationTable = ModulationDestinationTableRows::rows;

// Slot of a parameter destination, or -1.
constexpr int modulationSlotOfDestination (int destination) noexcept
{
    // The first run starts at destination 1, since 0 is the empty row, so the slot is one less:
    // Morph X 1 gives 0 and Transform 9 gives 8.
    if (destination >= 1 && destination <= 9)
        return destination - 1;
    // Between the runs lie the 32 numbers 10 to 41 for buses, route depths and macros, which take
    // no slot. The offset grows from 1 to 1 + 32 = 33, so slots continue without a gap: 42 gives
    // 9, right after 8, and the last parameter, 168, gives 135.
    if (destination >= 42 && destination <= 168)
        return destination - 33;
    // Reached for 0, for 10 to 41, for 169 to 192 and for numbers outside the table, negative ones
    // included. The caller has to test for it before using the result as a subscript.
    return -1;
}

// Destination number of a slot.
constexpr int modulationDestinationOfSlot (int slot) noexcept
{
    // The inverse of the function above: slot 8 gives 9, slot 9 gives 42 and slot 135 gives 168.
    // The argument has to be a real slot from 0 to 135, as there is no range check: -1 gives 0,
    // the empty destination, and 136 gives 169, which is a route depth and not a parameter.
    return slot < 9 ? slot + 1 : slot + 33;
}

// The table row of each slot, and the realtime-cache key of its parameter, worked out by the
// compiler so the audio thread never hashes an identifier.
struct ModulationSlotRows
{
    // Points into the constant table and owns nothing. From a slot this leads straight to the
    // identifier, base and reach, without going through the destination number. A slot that no
    // parameter row claims would keep the null it starts with.
    std::array<const ModulationDestinationRow*, numModulationSlots> row {};
    // Shares its subscript with the array above, so key[s] belongs to the parameter named in
    // row[s]. The value comes from the identifier text and not from the slot, so renumbering slots
    // moves a key but does not change it.
    std::array<std::uint64_t, numModulationSlots> key {};
};

// The lambda is called on the spot, and constexpr forces the call to finish during compilation.
// That requires realtimeParameterKey to be usable in a constant expression and the table to be
// defined before this point. With inline, the files that include this header share one object,
// ready before any dynamic initialisation runs.
inline constexpr ModulationSlotRows modulationSlotRows = [] {
    // The braces start the pointers at null and the keys at 0, so the result is well defined even
    // for a slot the loop does not reach.
    ModulationSlotRows s {};
    // Taken by reference on purpose: the address stored below has to be that of the table's own
    // row. A copy would be local to the loop, and a pointer to it could not be part of a constant
    // result.
    for (const auto& r : modulationDestinationTable)
        if (r.kind == ModulationDestinationKind::parameter)
        {
            // Placed by the row's index and not by the order of the loop, so the arrays follow the
            // index column even if rows are moved. An index outside 0 to 135 is an out-of-bounds
            // access, which a constant expression does not allow, so it stops the build. Two rows
            // with the same index would compile: the later one wins, and the slot left out stays
            // null.
            s.row[(size_t) r.index] = &r;
            // Reached only for parameter rows, and those are the ones whose identifier is not
            // null. The kind test above is therefore what keeps a null pointer out of this call.
            s.key[(size_t) r.index] = realtimeParameterKey (r.parameterId);
        }
    // By now the 136 parameter rows have filled the 136 slots once each: 9 from the first run, 127
    // from the second.
    return s;
}();
