/*
 * Builds a factory preset by writing parameter values into a PresetState, in passes where a later
 * write replaces an earlier one. A descriptor's target picks a row of base values, its recipe
 * bends them, and its ordinal and intensity spread neighbouring presets apart. Slot models, core
 * values, kind, range and genre rules follow, then limits that read back what those passes left.
 * The order therefore matters: the authored caps work out resonance from the slot models and
 * modulation routes already stored in the preset, and the final checks look at the drive left
 * after capping.
 */
#include "presets/generator/FactoryPresetRules.h"

#include "core/FilterModelCatalogue.h"
#include "presets/generator/ModelRecipes.h"
#include "presets/generator/PresetWriters.h"
#include "presets/generator/PurposeRangeRecipes.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace
{
namespace presetRules
{
using FactoryKind::basic;
using FactoryKind::saturation;
using FactoryKind::width;
using FactoryPresetRuleValues::isStatic;
using FactoryPresetRuleValues::mod;
using FactoryTarget::bass;
using FactoryTarget::drums;
using FactoryTarget::mixBus;
using FactoryTarget::stringsAndPads;
using FactoryTarget::vocals;

//==============================================================================
// Base values by target

struct TargetBase
{
    // Starting points before the recipe adjustment, which may scale, shift or replace resonance,
    // transform, character, cutoff, drive and mix base. The split frequency and track are passed
    // on unadjusted.
    float resonance, transform, character;
    float cutoffHz, cutoffStepHz;
    int cutoffPeriod;              // cutoff = cutoffHz + cutoffStepHz * (ordinal mod cutoffPeriod)
    float drive, splitHz, mixBase, track;
};

// Indexed directly by the descriptor's target, so row order is part of the contract. For bass with
// ordinal 6, 6 mod 4 is 2 and the cutoff starts at 210 + 48 * 2 = 306 Hz.
constexpr TargetBase targetBases[] = {
    //  res    transf  char   cutoff  step  period drive  split   mix    track
    { 0.24f, 0.42f, 0.24f,  210.0f,  48.0f, 4, 2.0f, 190.0f, 0.68f, 0.58f },   // 0 bass
    { 0.22f, 0.58f, 0.28f, 2350.0f, 420.0f, 4, 2.2f, 310.0f, 0.68f, 0.46f },   // 1 drums
    { 0.34f, 0.58f, 0.32f, 1050.0f, 310.0f, 4, 2.0f, 740.0f, 0.68f, 0.60f },   // 2 synths
    { 0.24f, 0.54f, 0.22f, 1750.0f, 460.0f, 4, 1.1f, 520.0f, 0.68f, 0.44f },   // 3 vocals
    { 0.22f, 0.46f, 0.20f, 1450.0f, 360.0f, 4, 0.9f, 380.0f, 0.62f, 0.52f },   // 4 strings and pads
    { 0.14f, 0.48f, 0.14f, 2800.0f, 300.0f, 3, 0.7f, 280.0f, 0.48f, 0.50f },   // 5 mix bus
};

// Serves a target outside the table. Its zero step keeps the cutoff at 1200 Hz for every ordinal.
constexpr TargetBase otherTargetBase { 0.28f, 0.48f, 0.24f, 1200.0f, 0.0f, 1, 1.4f, 900.0f, 0.68f, 0.50f };

//==============================================================================
// Recipe adjustments: keep, add, multiply by or replace with constant + perIntensity * i.

enum class Op { keep, add, multiply, replace };

// One table cell: an operation plus an operand that can grow with intensity. A default-constructed
// cell leaves its value alone.
struct Adjust
{
    Op op = Op::keep;
    float constant = 0.0f;
    float perIntensity = 0.0f;

    // The operand is worked out first and then combined with the value. A bass drive of 2.0 under
    // plus (0.0f, 1.2f) at intensity 0.5 becomes 2.0 + 0.6 = 2.6, while equals (0.48f, 0.08f)
    // gives 0.52 whatever the target's base was.
    float apply (float value, float i) const noexcept
    {
        const float operand = constant + perIntensity * i;

        switch (op)
        {
            case Op::add:       return value + operand;
            case Op::multiply:  return value * operand;
            case Op::replace:   return operand;
            case Op::keep:      break;
        }

        return value;
    }
};

// Short builders that keep the table below readable; leaving out perI makes the adjustment
// independent of intensity.
constexpr Adjust keep {};
constexpr Adjust plus (float c, float perI = 0.0f) { return { Op::add, c, perI }; }
constexpr Adjust times (float c) { return { Op::multiply, c, 0.0f }; }
constexpr Adjust equals (float c, float perI = 0.0f) { return { Op::replace, c, perI }; }

struct RecipeAdjustment
{
    Adjust resonance, transform, character, cutoff, drive, mixBase;
};

// Indexed directly by the descriptor's recipe, so inserting or moving a row changes every recipe
// after it. The results are not limited here; applyCoreValues clamps them when it writes them.
constexpr RecipeAdjustment recipeAdjustments[] = {
    //  resonance             transform             character             cutoff         drive               mix base
    { times (0.72f),        keep,                 times (0.65f),        keep,          times (0.45f),      plus (-0.08f) },   // 0
    { keep,                 plus (0.06f),         plus (0.08f),         times (0.78f), plus (0.0f, 1.2f),  keep },            // 1
    { times (0.82f),        plus (-0.06f),        plus (0.04f),         times (0.56f), keep,               keep },            // 2
    { plus (0.05f),         plus (0.12f),         plus (0.08f),         times (1.08f), plus (0.0f, 1.8f),  keep },            // 3
    { times (0.70f),        plus (0.04f),         plus (-0.04f),        times (1.65f), times (0.68f),      keep },            // 4
    { equals (0.48f, 0.08f), plus (0.12f),        plus (0.12f),         times (0.86f), plus (0.0f, 2.4f),  keep },            // 5
    { equals (0.34f, 0.08f), equals (0.64f, 0.12f), equals (0.38f, 0.12f), times (1.05f), keep,            keep },            // 6
    { keep,                 keep,                 plus (0.12f),         times (0.90f), plus (0.0f, 2.8f),  plus (-0.04f) },   // 7
    { times (0.72f),        plus (0.05f),         plus (0.04f),         keep,          plus (0.0f, 0.8f),  plus (-0.08f) },   // 8
    { times (0.80f),        plus (0.05f),         keep,                 times (0.92f), keep,               keep },            // 9
    { times (0.78f),        plus (0.10f),         plus (0.04f),         times (1.08f), keep,               keep },            // 10
    { times (0.84f),        keep,                 plus (0.12f),         times (0.72f), plus (0.0f, 1.4f),  plus (-0.06f) },   // 11
    { plus (0.04f),         plus (0.14f),         plus (0.16f),         times (0.88f), plus (0.0f, 4.0f),  keep },            // 12
    { times (0.68f),        plus (0.08f),         plus (-0.02f),        times (1.42f), times (0.60f),      keep },            // 13
    { times (0.72f),        plus (0.08f),         keep,                 times (0.92f), keep,               plus (-0.06f) },   // 14
    { times (0.75f),        keep,                 plus (0.14f),         times (0.68f), plus (0.0f, 1.8f),  plus (-0.10f) },   // 15
    { times (0.72f),        keep,                 plus (-0.02f),        keep,          keep,               keep },            // 16
    { keep,                 plus (0.08f),         plus (0.06f),         keep,          keep,               keep },            // 17
};

//==============================================================================
// Named pair overrides of authored basic presets: slots A, B, A, B, A, B, A, B.

struct NamedPair
{
    // Compared with the descriptor's whole name, so renaming a preset without changing this table
    // drops its override and leaves the recipe's own models in the slots.
    const char* name;
    ModelReference a;
    ModelReference b;
};

constexpr NamedPair namedPairs[] = {
    { "Sub Translation Guard",     { "Bass Tight", 73 },         { "Bass Growl", 75 } },
    { "Kick-Safe Bass Pocket",     { "Bass Tight", 73 },         { "LP Deep", 39 } },
    { "Dub Bass Roundness",        { "LP Smooth 4P", 1 },        { "Low Shelf", 50 } },
    { "Reese Midrange Tidy",       { "LP Deep", 39 },            { "Moving Tone Blend", 65 } },
    { "Bass Pluck Definition",     { "Hybrid Punch", 22 },       { "Bass Tight", 73 } },
    { "Clean Low-End Settle",      { "LP Smooth 4P", 1 },        { "Bass Tight", 73 } },
    { "Kick Weight Control",       { "Hybrid Punch", 22 },       { "LP Tight", 38 } },
    { "Pluck Body Focus",          { "Hybrid Punch", 22 },       { "LP Tight", 38 } },
    { "Snare Crack Balance",       { "Presence Trim", 67 },      { "Peaking Bell", 49 } },
    { "Tom Body Polish",           { "Tilt EQ", 52 },            { "LP Gentle", 36 } },
    { "Percussion Clarity",        { "Presence Trim", 67 },      { "Tilt EQ", 52 } },
    { "Cymbal Edge Softener",      { "LP Gentle", 36 },          { "High Cleanup Shelf", 69 } },
    { "Drum Bus Tightener",        { "LP Tight", 38 },           { "Punch Sweep Blend", 66 } },
    { "Soft Lead Polish",          { "LP Gentle", 36 },          { "Transistor Ladder", 53 } },
    { "Chord Warmth Control",      { "Pad Warm", 79 },           { "LP Gentle", 36 } },
    { "Digital Edge Softener",     { "LP Gentle", 36 },          { "Diode Ladder", 54 } },
    { "Bright Pad-Lead Balance",   { "Pad Air", 81 },            { "High Shelf", 51 } },
    { "Mono-Friendly Synth Width", { "Moving Tone Blend", 65 },  { "LP Gentle", 36 } },
    { "Lead Vocal Clarity",        { "Vocal Focus", 72 },        { "Presence Trim", 67 } },
    { "De-Ess Air Balance",        { "Vocal De-ess Notch", 74 }, { "Vocal Air", 73 } },
    { "Rap Vocal Weight",          { "Vocal Focus", 72 },        { "Low Shelf", 50 } },
    { "Vocal Harshness Softener",  { "Vocal De-ess Notch", 74 }, { "LP Gentle", 36 } },
    { "Doubles Separation",        { "Vocal Focus", 72 },        { "Vocal Air", 73 } },
    { "Spoken Word Focus",         { "Vocal Focus", 72 },        { "Presence Trim", 67 } },
    { "Pad Low-Mid Space",         { "Tilt Cleanup", 70 },       { "Notch Wide", 12 } },
    { "String Warmth Bed",         { "Pad Warm", 79 },           { "LP Gentle", 36 } },
    { "Pad Brightness Guard",      { "Pad Warm", 79 },           { "LP Gentle", 36 } },
    { "Soft Shimmer Control",      { "Pad Air", 81 },            { "High Shelf", 51 } },
    { "Mono-Compatible Pad Width", { "Pad Warm", 79 },           { "Pad Air", 81 } },
    { "Arrangement Pocket",        { "Low Cleanup Shelf", 68 },  { "LP Gentle", 36 } },
};

// Kept out of namedPairs because this preset also needs morph settings of its own, and its name is
// tested without regard to kind or description.
constexpr NamedPair zPlanePrismPair { "Z-Plane Prism", { "LP Gentle", 36 }, { "LP Deep", 39 } };

// Resolves each reference once and fills all eight slots, so nothing of an earlier model choice
// remains.
void writeAlternatingPair (PresetState& preset, const ModelReference& a, const ModelReference& b)
{
    const auto ia = resolveRecipeModel (a);
    const auto ib = resolveRecipeModel (b);
    setPresetParamList (preset, { ia, ib, ia, ib, ia, ib, ia, ib });
}

//==============================================================================
// Genre Toolkit groups, by the group the category ends with; the last row serves any other group.

struct GenreGroupRule
{
    // Matched against the end of the category text. It is null in the last row, which must
    // therefore not reach the comparison.
    const char* group;
    ModelReference models[4];
    float cutoffHz, cutoffStepHz;   // cutoff = cutoffHz + cutoffStepHz * (ordinal mod 6)
    float splitHz;
    // An empty optional means the parameter keeps whatever an earlier pass wrote, rather than
    // being reset.
    std::optional<float> track;
    std::optional<float> lowEndTamerFreqHz;
    std::optional<float> lowEndTamerWidth;
};

// The first matching row wins and the fallback has to stay last, because the search treats the
// final element specially.
const GenreGroupRule genreGroupRules[] = {
    { "Bass",   { { "LP Deep", 39 },           { "Bass Tight", 73 },        { "Bass Growl", 75 },         { "Moving Tone Blend", 65 } },  175.0f,  95.0f, 155.0f, std::nullopt, 72.0f, 0.12f },
    { "Drums",  { { "Hybrid Punch", 22 },      { "Presence Trim", 67 },     { "LP Tight", 38 },           { "Punch Sweep Blend", 66 } }, 1450.0f, 720.0f, 310.0f, std::nullopt, std::nullopt, std::nullopt },
    { "Vocals", { { "Vocal Focus", 72 },       { "Vocal Air", 73 },         { "Vocal De-ess Notch", 74 }, { "Presence Trim", 67 } },     1550.0f, 560.0f, 520.0f, std::nullopt, std::nullopt, std::nullopt },
    { "Leads",  { { "Transistor Ladder", 53 }, { "Presence Trim", 67 },     { "Hybrid Punch", 22 },       { "Formant", 24 } },           1850.0f, 760.0f, 720.0f, std::nullopt, std::nullopt, std::nullopt },
    { "Pianos", { { "Pad Warm", 79 },          { "Hybrid Punch", 22 },      { "Tilt EQ", 52 },            { "Presence Trim", 67 } },      980.0f, 610.0f, 430.0f, 0.66f, std::nullopt, std::nullopt },
    { "Horns",  { { "Vocal Focus", 72 },       { "Peaking Bell", 49 },      { "Transistor Ladder", 53 },  { "Formant", 24 } },            760.0f, 470.0f, 390.0f, 0.62f, std::nullopt, std::nullopt },
    { nullptr,  { { "LP Gentle", 36 },         { "Moving Tone Blend", 65 }, { "Peaking Bell", 49 },       { "Pad Air", 81 } },           1150.0f, 850.0f, 580.0f, 0.64f, std::nullopt, std::nullopt },
};

constexpr const char* genreToolkitPrefix = "Genre Toolkit > ";

// Replaces the slot models, cutoff, split frequency, resonance, character and morph time from the
// earlier passes, so it has to run after them and before the caps.
void applyGenreToolkitRules (PresetState& preset, const FactoryPresetDescriptor& d)
{
    const int k6 = mod (d.ordinal, 6);

    // The search stops one row short of the end. When no group matches, find_if returns that end
    // position, which is the fallback row itself, so the result can be dereferenced without a
    // check and the null group is not compared.
    const auto* rule = std::find_if (std::begin (genreGroupRules), std::end (genreGroupRules) - 1,
                                     [&] (const GenreGroupRule& r) { return d.category.endsWith (r.group); });

    setPresetFourModelSlots (preset, rule->models[0], rule->models[1], rule->models[2], rule->models[3]);
    // In the Bass row the six steps run from 175 Hz to 175 + 95 * 5 = 650 Hz.
    preset.set ("cutoff", rule->cutoffHz + rule->cutoffStepHz * static_cast<float> (k6));

    if (rule->track)
        preset.set ("track", *rule->track);

    preset.set ("routingSplitHz", rule->splitHz);

    if (rule->lowEndTamerFreqHz)
        preset.set ("lowEndTamerFreqHz", *rule->lowEndTamerFreqHz);

    if (rule->lowEndTamerWidth)
        preset.set ("lowEndTamerWidth", *rule->lowEndTamerWidth);

    // Over the six steps this runs from 0.13 to 0.255, inside the clamp and below the resonance
    // limits applied later.
    preset.set ("resonance", clampValue (0.13f + 0.025f * static_cast<float> (k6), 0.1f, 0.3f));
    // The ordinal contributes up to 0.2 and intensity up to 0.08 at full scale, so step 5 at
    // intensity 1 gives 0.12 + 0.2 + 0.08 = 0.40.
    preset.set ("character", clampValue (0.12f + 0.2f * (static_cast<float> (k6) / 5.0f) + 0.08f * d.intensity, 0.08f, 0.42f));
    preset.set ("morphTimeMs", 90.0f + 170.0f * d.intensity);
}

//==============================================================================

bool voiceOrPads (int target) { return target == vocals || target == stringsAndPads; }

// Clamps the adjusted values and writes them with the morph, routing and output settings that go
// with them. It also switches the Z-plane engine off, so anything that wants it on must write
// after this call.
void applyCoreValues (PresetState& preset, const FactoryPresetDescriptor& d, const TargetBase& base,
                      float resonance, float transform, float character, float cutoff, float drive, float mixBase)
{
    const bool still = isStatic (d.kind);
    const bool moving = ! still;
    const float i = d.intensity;
    const int ordinal = d.ordinal;

    // Static kinds get no morph, saturation gets one and the other moving kinds get two.
    preset.set ("morphCount", still ? 0.0f : (d.kind == saturation ? 1.0f : 2.0f));
    preset.set ("morphEngine", 0.0f);
    preset.set ("zPlaneMorphEnable", 0.0f);

    // The two routing cases cannot both hold, since mid-side needs pads or the mix bus and split
    // needs bass or drums. Anything else falls back to mode 0.
    const bool midSide = (d.target == stringsAndPads || d.target == mixBus) && d.kind == width;
    const bool split = moving && (d.target == bass || d.target == drums);
    preset.set ("routingMode", midSide ? 3.0f : (split ? 2.0f : 0.0f));

    preset.set ("routingSplitHz", base.splitHz);
    preset.set ("morphCurve", 2.0f);
    // The three morph positions step through four values each, with the ordinal offset by 0, 1 and
    // 2 so they do not wrap together. Ordinal 0 gives 0.28, 0.46 and 0.50; ordinal 3 gives 0.61,
    // 0.38 and 0.41.
    preset.set ("morph", clampValue (0.28f + 0.11f * static_cast<float> (mod (ordinal, 4)), 0.12f, 0.82f));
    preset.set ("morphY", clampValue (0.38f + 0.08f * static_cast<float> (mod (ordinal + 1, 4)), 0.16f, 0.82f));
    preset.set ("morphZ", clampValue (0.32f + 0.09f * static_cast<float> (mod (ordinal + 2, 4)), 0.18f, 0.80f));
    preset.set ("morphIntensity", still ? 0.92f : 1.02f + 0.24f * i);
    preset.set ("morphTimeMs", still ? 95.0f : 130.0f + 170.0f * i);
    preset.set ("cutoff", clampValue (cutoff, 55.0f, 10500.0f));
    // Recipe 5 sets resonance to 0.48 + 0.08 * i, which is 0.56 at full intensity. The ordinary
    // limit of 0.48 would flatten that rise, hence the wider one.
    preset.set ("resonance", clampValue (resonance, 0.08f, d.recipe == 5 ? 0.58f : 0.48f));
    preset.set ("track", base.track);
    preset.set ("transform", clampValue (transform, 0.18f, 0.82f));
    preset.set ("character", clampValue (character, 0.04f, 0.56f));
    preset.set ("drive", clampValue (drive, 0.0f, voiceOrPads (d.target) ? 5.5f : 8.0f));
    // Recipe 11 is shifted by two places, so it gets a different drive type from other recipes
    // with the same ordinal.
    preset.set ("driveType", static_cast<float> (mod (d.recipe == 11 ? ordinal + 2 : ordinal, 4)));
    // The clamp applies before the square root, so the stored mix lies between about 0.55 and
    // 0.94. A mix base of 0.68 at intensity 0.5 gives sqrt (0.73), about 0.85.
    preset.set ("mix", std::sqrt (clampValue (mixBase + 0.1f * i, 0.30f, 0.88f)));
    // Reads back the clamped drive, so it must follow the drive write. A drive of 2.0 gives -0.35
    // - 0.32 = -0.67. Later drive changes do not recompute it, though applyAuthoredCaps may lower
    // it.
    preset.set ("outputTrim", -0.35f - 0.16f * preset.get ("drive", 0.0f));
    preset.set ("oversampling", d.kind == saturation ? 2.0f : 1.0f);
    preset.set ("mode", 1.0f);
}

// Written after the kind, range and genre passes so that these values replace any they set. The
// limiter release depends on the target: shortest for drums, longest for strings and pads.
void applySafetyValues (PresetState& preset, const FactoryPresetDescriptor& d)
{
    preset.set ("emergencyLimiter", 1.0f);
    preset.set ("safeThresholdDb", 0.0f);
    preset.set ("safeCeilingDb", -1.0f);
    preset.set ("safeReleaseMs", d.target == drums ? 62.0f : (d.target == stringsAndPads ? 120.0f : 85.0f));
    preset.set ("safeArcEnabled", 1.0f);
    preset.set ("loudnessMatch", 0.0f);
    preset.set ("autoComp", 0.0f);
    preset.set ("timePitchEnable", 0.0f);
    preset.set ("timePitchMixPct", 0.0f);
}

// Limits resonance and drive again because passes after applyCoreValues may have changed them.
// Recipe 5 is tested before bass, so a bass preset with that recipe keeps the 0.58 limit instead
// of 0.36.
void applyCaps (PresetState& preset, const FactoryPresetDescriptor& d)
{
    const float resonanceCap = d.recipe == 5 ? 0.58f : (d.target == bass ? 0.36f : 0.48f);
    preset.set ("resonance", clampValue (preset.get ("resonance", 0.2f), 0.0f, resonanceCap));
    preset.set ("drive", clampValue (preset.get ("drive", 0.0f), 0.0f, voiceOrPads (d.target) ? 5.5f : 9.0f));
}

// Must see the final drive, so it runs after all capping. Below the threshold on both drives, the
// oversampling already stored stays as it is.
void applyFinalChecks (PresetState& preset, const FactoryPresetDescriptor& d)
{
    if (preset.get ("drive", 0.0f) >= 1.0f || preset.get ("postDriveDb", 0.0f) >= 1.0f)
        preset.set ("oversampling", d.kind == saturation ? 2.0f : 1.0f);

    // Parameters are stored as floats, so an on/off switch is read by comparing with 0.5. The
    // width limit is only brought into range when widening is on.
    if (preset.get ("stereoWidthEnabled", 0.0f) > 0.5f)
    {
        preset.set ("stereoWidthAuto", 1.0f);
        preset.set ("stereoWidthMax", clampValue (preset.get ("stereoWidthMax", 1.1f), 0.72f, 1.24f));
    }
}

//==============================================================================
// Authored caps

constexpr int transformDestination = 9;
// The largest total shift that modulation may put on the transform, taken as the sum of absolute
// route amounts.
constexpr float transformRouteBudget = 0.08f;

// The catalogue entries of the eight slot models; null for a value that is no catalogue index.
std::array<const FilterModelDescriptor*, 8> readSlotModels (const PresetState& preset)
{
    // The returned pointers refer to entries in the catalogue and own nothing, so they are valid
    // only as long as the catalogue's storage is.
    const auto& catalogue = getModelCatalogue();
    std::array<const FilterModelDescriptor*, 8> models {};

    for (size_t k = 0; k < 8; ++k)
    {
        // The fallback of -1 fails the range test below, so an unset slot ends up null.
        const float value = preset.get (slotModelIds[k], -1.0f);

        // This has to come before the rounding, because lround has no defined result for NaN or
        // infinity.
        if (! std::isfinite (value))
            continue;

        const long index = std::lround (value);

        if (index >= 0 && index < static_cast<long> (catalogue.size()))
            models[k] = &catalogue[static_cast<size_t> (index)];
    }

    return models;
}
} // namespace presetRules
} // namespace

// Narrows an already filled preset, then uses the routes and slot models to bound resonance over
// the whole range the transform can be modulated to. The steps depend on each other: the route
// budget must be settled before the transform, and the transform before the resonance.
void applyAuthoredCaps (PresetState& preset, const FactoryPresetDescriptor& d)
{
    using namespace presetRules;

    // 1. Tighter core ranges.
    const float resonanceCap = d.target == bass ? 0.3f : (d.recipe == 6 ? 0.32f : 0.34f);
    // Recipe 6 starts from a transform of at least 0.64, so it lands on this lower cap, short of
    // the 0.6 allowed elsewhere.
    const float transformCap = d.recipe == 6 ? 0.56f : 0.6f;

    preset.set ("resonance", clampValue (preset.get ("resonance", 0.2f), 0.0f, resonanceCap));
    preset.set ("transform", clampValue (preset.get ("transform", 0.48f), 0.18f, transformCap));
    preset.set ("character", clampValue (preset.get ("character", 0.2f), 0.04f, 0.44f));
    preset.set ("drive", clampValue (preset.get ("drive", 0.0f), 0.0f, voiceOrPads (d.target) ? 3.5f : 5.0f));
    preset.set ("lfoDepth", clampValue (preset.get ("lfoDepth", 0.0f), 0.0f, 0.4f));
    preset.set ("lfo2Depth", clampValue (preset.get ("lfo2Depth", 0.0f), 0.0f, 0.3f));
    preset.set ("lfo3Depth", clampValue (preset.get ("lfo3Depth", 0.0f), 0.0f, 0.24f));

    // 2. The routes onto the transform share one budget.
    float budget = 0.0f;
    std::vector<int> transformRoutes;

    for (int n = 1; n <= 48; ++n)
    {
        const auto suffix = juce::String (n);

        // Only routes that are switched on count. The destination is a float too, so it is rounded
        // before comparing.
        if (preset.get ("modOn" + suffix, 0.0f) > 0.5f
            && std::lround (preset.get ("modDst" + suffix, 0.0f)) == transformDestination)
        {
            transformRoutes.push_back (n);
            // Absolute amounts are added so that routes of opposite sign do not cancel; the sum is
            // the furthest they can push together.
            budget += std::abs (preset.get ("modAmount" + suffix, 0.0f));
        }
    }

    if (budget > transformRouteBudget)
    {
        // One common factor keeps the routes' proportions and signs. Amounts of 0.10 and -0.06 sum
        // to 0.16, so the factor is 0.5 and they become 0.05 and -0.03. The division is sound
        // because the sum is above 0.08 here.
        const float scale = transformRouteBudget / budget;

        for (const int n : transformRoutes)
        {
            const auto suffix = juce::String (n);
            const float scaled = preset.get ("modAmount" + suffix, 0.0f) * scale;
            preset.set ("modAmount" + suffix, scaled);
            // Depth is written with the same scaled value so the two parameters agree for each
            // reduced route.
            preset.set ("modDepth" + suffix, scaled);
        }

        // From here on this variable is the greatest distance modulation can move the transform in
        // either direction, which the later steps rely on.
        budget = transformRouteBudget;
    }

    // 3. A formant slot keeps the transform below what the budget leaves.
    const auto models = readSlotModels (preset);
    const bool hasFormantSlot = std::any_of (models.begin(), models.end(),
                                             [] (const FilterModelDescriptor* m) { return m != nullptr && m->family == FilterFamily::formant; });

    // With the full budget of 0.08 the transform may reach 0.47, so its modulated peak stays at
    // 0.55 or below.
    if (hasFormantSlot)
        preset.set ("transform", clampValue (std::min (preset.get ("transform", 0.48f), 0.55f - budget), 0.18f, 0.6f));

    // 4. Resonance ceiling: no non-formant slot's effective resonance may pass 0.64 anywhere in the
    //    transform's modulated span.
    const float t = preset.get ("transform", 0.48f);
    // These are the ends of the modulated span. The transform is read back first because the
    // formant step may have lowered it.
    const float hi = clampValue (budget + t, 0.0f, 1.0f);
    const float lo = clampValue (t - budget, 0.0f, 1.0f);

    float r = preset.get ("resonance", 0.2f);

    for (const auto* m : models)
    {
        // Models with a scale near zero are skipped because the limit divides by it, and their
        // resonance hardly depends on the value being solved for.
        if (m == nullptr || m->family == FilterFamily::formant || m->resonanceScale <= 0.00001f)
            continue;

        const float p1 = m->resonanceScale;
        const float p3 = m->resonanceOffsetWeight;
        // Effective resonance is r * p1 + (transform - 0.5) * p3, which is linear in the
        // transform, so its peak is at one end of the span; both are tried because p3 may have
        // either sign. With p1 = 2, p3 = 0.5 and a span of 0.52 to 0.68, the larger offset is 0.09
        // and r may be at most (0.64 - 0.09) / 2 = 0.275. The tightest slot decides.
        r = std::min (r, (0.64f - std::max ((lo - 0.5f) * p3, (hi - 0.5f) * p3)) / p1);
    }

    // If a model's offset alone exceeds 0.64, the solved value is negative and becomes zero here.
    preset.set ("resonance", clampValue (r, 0.0f, resonanceCap));

    // 5. The highest effective resonance left.
    float ceiling = hasFormantSlot ? 0.2f + 0.8f * hi : 0.0f;
    const float resonance = preset.get ("resonance", 0.0f);

    for (const auto* m : models)
    {
        // Models with a near-zero scale are included this time, since nothing is divided and their
        // offset can still set the peak.
        if (m == nullptr || m->family == FilterFamily::formant)
            continue;

        const float p1 = m->resonanceScale;
        const float p3 = m->resonanceOffsetWeight;
        ceiling = std::max (ceiling, clampValue (std::max (resonance * p1 + (lo - 0.5f) * p3,
                                                           resonance * p1 + (hi - 0.5f) * p3), 0.0f, 1.0f));
    }

    // 6.
    preset.tree.setProperty ("factoryPresetTransformRouteBudget", static_cast<double> (budget), nullptr);
    // Both figures go straight onto the tree as properties. The null argument means no undo
    // manager records the change.
    preset.tree.setProperty ("factoryPresetEffectiveResonanceCeiling", static_cast<double> (ceiling), nullptr);

    // 7.
    const float trimBound = -0.5f - 0.12f * preset.get ("drive", 0.0f);
    preset.set ("outputTrim", std::min (preset.get ("outputTrim", trimBound), trimBound));
}

// Runs the whole sequence for one descriptor. The adjusted base values stay in locals until
// applyCoreValues writes them, so the model steps before it cannot disturb them.
void applyFactoryPresetRules (PresetState& preset, const FactoryPresetDescriptor& d)
{
    using namespace presetRules;

    const float i = d.intensity;

    // 1. Base values and recipe adjustments.
    const auto& base = d.target >= 0 && d.target < static_cast<int> (std::size (targetBases)) ? targetBases[d.target]
                                                                                              : otherTargetBase;
    float resonance = base.resonance;
    float transform = base.transform;
    float character = base.character;
    float cutoff = base.cutoffHz + base.cutoffStepHz * static_cast<float> (mod (d.ordinal, base.cutoffPeriod));
    float drive = base.drive;
    float mixBase = base.mixBase;

    // A recipe outside the table leaves the target's base values unadjusted, though it is still
    // passed on to the model recipe.
    if (d.recipe >= 0 && d.recipe < static_cast<int> (std::size (recipeAdjustments)))
    {
        const auto& adjust = recipeAdjustments[d.recipe];
        resonance = adjust.resonance.apply (resonance, i);
        transform = adjust.transform.apply (transform, i);
        character = adjust.character.apply (character, i);
        cutoff = adjust.cutoff.apply (cutoff, i);
        drive = adjust.drive.apply (drive, i);
        mixBase = adjust.mixBase.apply (mixBase, i);
    }

    // 2. Slot models.
    setPresetParamList (preset, buildPresetModelRecipe (d.target, d.recipe, d.ordinal));

    // 3. Named pair override.
    if (d.description.isNotEmpty() && d.kind == basic)
        for (const auto& pair : namedPairs)
            if (d.name == pair.name)
                writeAlternatingPair (preset, pair.a, pair.b);

    // 4. Core values.
    applyCoreValues (preset, d, base, resonance, transform, character, cutoff, drive, mixBase);

    // 5. The Z-plane showcase.
    if (d.name == zPlanePrismPair.name)
    {
        // This follows the core values because they reset the morph engine, the Z-plane switch and
        // the morph position written here. The kind and range rules still run afterwards and can
        // change the result.
        writeAlternatingPair (preset, zPlanePrismPair.a, zPlanePrismPair.b);
        preset.set ("morphCount", 0.0f);
        preset.set ("routingMode", 0.0f);
        preset.set ("morphEngine", 1.0f);
        preset.set ("zPlaneMorphEnable", 1.0f);
        preset.set ("morph", 0.46f);
    }

    // 6. to 8.
    applyKindRules (preset, d);
    // Must come before the genre rules and the caps, so that a genre group can replace its values
    // and the limits apply to whatever remains.
    applyRangeRecipe (preset, d);

    if (d.category.startsWith (genreToolkitPrefix))
        applyGenreToolkitRules (preset, d);

    // 9. to 12.
    applySafetyValues (preset, d);
    // Applies to every preset. Those with a description are narrowed further below, for instance
    // from a drive limit of 9.0 to 5.0, or from 5.5 to 3.5 for vocals and pads.
    applyCaps (preset, d);

    if (d.description.isNotEmpty())
        applyAuthoredCaps (preset, d);

    applyFinalChecks (preset, d);
}
