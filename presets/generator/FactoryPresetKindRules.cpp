/*
 * Writes the parameter values that depend on a preset's kind, using one function per kind picked
 * by a switch on the descriptor. The functions keep no state; they overwrite parameters, LFOs,
 * triggers and matrix routes in the preset they are given, scaled by the row's intensity and
 * varied by its target, recipe, style, ordinal or name. A later write to a parameter replaces an
 * earlier one, so the position of the shared recipe call and of the name-based overrides is part
 * of the result. Matrix routes set here are numbered from 5 upwards. The movement kind also stores
 * a sampled curve as text.
 */
#include "presets/generator/FactoryPresetRules.h"

#include "presets/generator/PresetWriters.h"
#include "presets/generator/PurposeRangeRecipes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
namespace kindRules
{
using FactoryKind::basic;
using FactoryKind::complex;
using FactoryKind::saturation;
using FactoryKind::style;
using FactoryKind::utility;
using FactoryKind::width;
using FactoryPresetRuleValues::isPadLike;
using FactoryPresetRuleValues::isPercussive;
using FactoryPresetRuleValues::mod;
using FactoryTarget::bass;
using FactoryTarget::drums;
using FactoryTarget::stringsAndPads;
using FactoryTarget::synths;
using FactoryTarget::vocals;

// Matrix numbers used below (sources, destinations).
namespace Source { constexpr unsigned int lfo1 = 1, lfo2 = 2, env1 = 4, macro3 = 10, trigger1 = 31, trigger2 = 32, movement = 58; }

//==============================================================================
// Basic

void applyBasicRules (PresetState& preset, const FactoryPresetDescriptor& d)
{
    const float i = d.intensity;

    // Runs first, so the values below replace anything the recipe wrote to the same parameters.
    applyPurposeRecipe (preset, d, 0);

    if (d.recipe == 16)
        setPresetStereoDefaults (preset, static_cast<unsigned int> (d.target), 1, i);

    // Bass rows get the tamer whatever their recipe; other targets need recipe 14. At intensity
    // 0.5 the amount is 3 + 2 * 0.5 = 4 dB.
    if (d.target == bass || d.recipe == 14)
    {
        preset.set ("lowEndTamerEnable", 1.0f);
        preset.set ("lowEndTamerFreqHz", d.target == bass ? 88.0f : 120.0f);
        preset.set ("lowEndTamerAmountDb", 3.0f + 2.0f * i);
        preset.set ("lowEndTamerQ", 1.2f);
        preset.set ("lowEndTamerWidth", d.target == bass ? 0.22f : 0.7f);
        preset.set ("lowEndTamerLowPassHz", 180.0f);
    }

    // Adds to the tamer rather than replacing it, since a bass row has already passed the test
    // above.
    if (d.target == bass && d.recipe == 1)
    {
        preset.set ("bassBoostEnable", 1.0f);
        preset.set ("bassBoostFreqHz", 72.0f);
        preset.set ("bassBoostAmountDb", 2.2f);
    }

    // Matched by exact name and kept last: it replaces the recipe's eight models with two
    // alternating ones and switches the tamer off even if it was enabled above. Renaming the row
    // in the table would silently drop this override.
    if (d.name == "Low-Mid Clearing")
    {
        const auto a = resolveRecipeModel ("Low Cleanup Shelf", 68);
        const auto b = resolveRecipeModel ("Notch Wide", 12);
        setPresetParamList (preset, { a, b, a, b, a, b, a, b });
        preset.set ("cutoff", 340.0f);
        preset.set ("resonance", 0.14f);
        preset.set ("transform", 0.46f);
        preset.set ("mix", 0.7615773f);   // the square root of 0.58
        preset.set ("lowEndTamerEnable", 0.0f);
    }
}

//==============================================================================
// Complex

void applyComplexRules (PresetState& preset, const FactoryPresetDescriptor& d)
{
    const float i = d.intensity;
    const bool percussive = isPercussive (d);
    const bool padLike = isPadLike (d);
    const bool prism = d.name == "Z-Plane Prism";

    // Ordinal varies neighbouring rows of a category: odd ones take shape 14, even ones shape 1,
    // and the start steps through 0, 0.08 and 0.16. Ordinal 5 gets shape 14 and start 0.16; the
    // combination repeats after six rows. Where a row counts as both percussive and pad-like,
    // percussive wins.
    setPresetLfo (preset, 1, mod (d.ordinal, 2) == 1 ? 14u : 1u,
                  percussive ? 3 : (padLike ? 0 : 2),
                  percussive ? 2.0f : (padLike ? 0.18f : 0.75f),
                  0.3f + 0.22f * i,
                  0.08f * static_cast<float> (mod (d.ordinal, 3)));
    setPresetLfo (preset, 2, padLike ? 0u : 12u, padLike ? 1 : 4, padLike ? 0.09f : 0.32f, 0.2f + 0.18f * i, 0.25f);

    const float attack = percussive ? 2.0f : (padLike ? 180.0f : 18.0f);
    const float decay = percussive ? 105.0f : (padLike ? 620.0f : 230.0f);
    const float release = percussive ? 140.0f : (padLike ? 1300.0f : 420.0f);
    preset.set ("env1Attack", attack);
    preset.set ("env1Decay", decay);
    // Sustain asks about pads alone, so percussive rows and those in between share 0.3, although
    // their times differ.
    preset.set ("env1Sustain", padLike ? 0.62f : 0.3f);
    preset.set ("env1Release", release);
    preset.set ("env1TriggerMode", 4.0f);
    preset.set ("envTriggerSource", 0.0f);

    // Chosen by target alone, whereas the lag below follows the pad-like test.
    preset.set ("trigThreshold", d.target == drums ? 0.16f : (d.target == vocals ? 0.12f : (d.target == stringsAndPads ? 0.1f : 0.18f)));
    preset.set ("trigHysteresis", 0.035f);
    preset.set ("modBus1Lag", padLike ? 190.0f : 70.0f);

    // The last argument is 1 here and in the tempo-synced style rules, and 0 for the other kinds.
    applyPurposeRecipe (preset, d, 1);

    setPresetMatrixRoute (preset, 5, Source::lfo1, d.target == bass ? 4u : 1u, 2, d.target == bass ? 0.1f : 0.15f,
                          padLike ? 140.0f : 55.0f, 0.0f, 1.0f);
    // The "Z-Plane Prism" row sends LFO 2 to destinations 4 and 51 here and in route 9. In route 9
    // its name is tested before the target, so it keeps 51 even on strings and pads.
    setPresetMatrixRoute (preset, 6, Source::lfo2, prism ? 4u : 2u, 2, 0.1f + 0.07f * i, padLike ? 190.0f : 80.0f, 0.0f, 1.0f);
    setPresetMatrixRoute (preset, 7, Source::env1, percussive ? 6u : 51u, 0, percussive ? 0.08f : 0.06f, 40.0f, 0.02f,
                          percussive ? 0.58f : 0.52f);
    // LFO 1 drives a second destination besides route 5, so changing its shape or rate affects
    // both. At intensity 0.5 the amount is 0.08 + 0.03 = 0.11.
    setPresetMatrixRoute (preset, 8, Source::lfo1, 9, 2, 0.08f + 0.06f * i, padLike ? 160.0f : 70.0f, 0.0f, 1.0f);
    setPresetMatrixRoute (preset, 9, Source::lfo2, prism ? 51u : (d.target == stringsAndPads ? 63u : 3u), 2, 0.08f,
                          padLike ? 210.0f : 85.0f, 0.0f, 1.0f);
    // Trigger 1 is the source of route 10 below, so the two belong together. Route 10 picks its
    // destination by the drums target, while route 7 goes by the percussive test.
    setPresetTrigger (preset, 1, 29, 2, 0.42f, 0.72f, 110.0f, 5.0f, 190.0f);
    setPresetMatrixRoute (preset, 10, Source::trigger1, d.target == drums ? 6u : 51u, 0, 0.06f, 35.0f, 0.02f, 0.56f);

    if (d.target == stringsAndPads || d.recipe == 13)
        setPresetStereoDefaults (preset, static_cast<unsigned int> (d.target), 1, i);
}

//==============================================================================
// Tempo-synced style

// LFO 1 shape and sync note by target (bass, drums, synths, vocals, strings and pads, mix bus,
// any other), LFO 2 sync note and the route factor, per style.
struct StyleRow
{
    // Columns follow the FactoryTarget numbers 0 to 5, and column 6 serves any other target;
    // renumbering the targets would need the columns moved too.
    int shape[7];
    int syncNote[7];
    int lfo2SyncNote;
    // Scales the amount of matrix route 5 and nothing else.
    float factor;
};

// The row's position is the style number, so a row inserted in the middle would give every later
// style its neighbour's settings.
constexpr StyleRow styleRows[] = {
    //   LFO 1 shape by target            LFO 1 sync note by target   LFO 2 factor
    { { 1, 1, 1, 1, 1, 1, 1 },          { 3, 3, 3, 3, 3, 3, 3 },      1, 1.0f },    // any other style (0)
    { { 28, 35, 35, 35, 29, 35, 35 },   { 0, 0, 0, 0, 0, 0, 0 },      2, 1.0f },    // 1
    { { 28, 36, 33, 47, 29, 29, 29 },   { 0, 0, 0, 0, 0, 0, 0 },      2, 1.0f },    // 2
    { { 17, 17, 39, 17, 31, 17, 17 },   { 2, 2, 2, 2, 2, 2, 2 },      1, 1.0f },    // 3
    { { 28, 31, 31, 42, 31, 31, 31 },   { 1, 1, 1, 1, 1, 1, 1 },      2, 1.0f },    // 4
    { { 41, 35, 32, 47, 32, 32, 32 },   { 0, 0, 0, 0, 0, 0, 0 },      2, 0.72f },   // 5
    { { 0, 0, 39, 32, 0, 0, 0 },        { 1, 1, 2, 1, 1, 1, 1 },      2, 0.78f },   // 6
    { { 28, 35, 39, 47, 39, 39, 39 },   { 1, 0, 1, 1, 1, 1, 1 },      3, 1.0f },    // 7
    { { 28, 38, 34, 46, 46, 46, 46 },   { 1, 2, 1, 1, 1, 1, 1 },      1, 1.0f },    // 8
    { { 41, 37, 35, 35, 35, 35, 35 },   { 2, 0, 0, 0, 0, 0, 0 },      3, 0.82f },   // 9
};

// Recipe 9 (pump) instead: shape 40 with these sync notes and starts, indexed by style 0 to 9.
constexpr int pumpShape = 40;
constexpr int pumpSyncNotes[10] = { 2, 3, 2, 2, 2, 2, 0, 1, 2, 1 };
constexpr float pumpStarts[10] = { 0, 0, 0, 0, 0, 0, 0.5f, 0, 0, 0.5f };

// An exact-name exception to the shape and sync note in the table; the start is not part of it.
struct NamedLfo
{
    const char* name;
    int shape;
    int syncNote;
};

constexpr NamedLfo namedStyleLfos[] = {
    { "Build Tension", 44, 0 },
    { "Drop Contrast", 43, 1 },
};

void applyStyleRules (PresetState& preset, const FactoryPresetDescriptor& d)
{
    const float i = d.intensity;
    // Styles outside 1 to 9 fall back to row 0, which keeps the lookup inside the table.
    const auto& row = styleRows[d.style >= 1 && d.style <= 9 ? d.style : 0];
    const int column = d.target >= 0 && d.target < 6 ? d.target : 6;

    // For style 5 at intensity 0.5: (0.12 + 0.04) * 0.72 = 0.1152.
    const float routeAmount = (0.12f + 0.08f * i) * row.factor;
    int shape = row.shape[column];
    int syncNote = row.syncNote[column];
    // Steps through 0, 0.06, 0.12 and 0.18, so ordinal 5 starts at 0.06 again.
    float start = 0.06f * static_cast<float> (mod (d.ordinal, 4));

    for (const auto& named : namedStyleLfos)
    {
        if (d.name == named.name)
        {
            shape = named.shape;
            syncNote = named.syncNote;
        }
    }

    // Checked last, so the pump overrides both the style table and the named exceptions, start
    // included. LFO 2 and the route factor still come from the style row.
    if (d.recipe == 9)
    {
        // Style 0 has its own pump entry, with sync note 2 where the style table gives 3;
        // out-of-range styles share it.
        const int s = d.style >= 0 && d.style <= 9 ? d.style : 0;
        shape = pumpShape;
        syncNote = pumpSyncNotes[s];
        start = pumpStarts[s];
    }

    setPresetLfo (preset, 1, static_cast<unsigned int> (shape), syncNote, 1.0f, 0.28f + 0.18f * i, start);
    setPresetLfo (preset, 2, 0, row.lfo2SyncNote, 0.24f, 0.18f + 0.1f * i, 0.25f);

    // Follows the LFO setup but precedes the routes, drive, tamer and stereo writes, which
    // therefore have the last word over the recipe.
    applyPurposeRecipe (preset, d, 1);

    setPresetMatrixRoute (preset, 5, Source::lfo1, d.target == drums ? 9u : (d.target == bass ? 4u : 1u), 2, routeAmount,
                          d.target == drums ? 28.0f : 65.0f, 0.0f, 1.0f);
    setPresetMatrixRoute (preset, 6, Source::lfo2, 2, 2, 0.08f + 0.06f * i, 110.0f, 0.0f, 1.0f);

    if (d.recipe == 9)
    {
        // "Kick-Bass Pocket" is handled as bass (0) here, whatever its own target; the rest of
        // this function still uses d.target.
        setPresetSidechainDefaults (preset, d.name == "Kick-Bass Pocket" ? 0 : d.target, static_cast<unsigned int> (d.style), i);
        setPresetMatrixRoute (preset, 7, Source::lfo1, 52, 1, 0.1f, 18.0f, 0.42f, 0.72f);
    }

    // The conditions overlap but the block runs once, so a style 5 row with recipe 11 gets type 6
    // and a single trim step. At intensity 0.5 the drive is 1.4 + 1.5 = 2.9 dB.
    if (d.style == 2 || d.style == 5 || d.recipe == 11 || d.recipe == 15)
    {
        preset.set ("postDriveDb", 1.4f + 3.0f * i);
        preset.set ("postDriveType", d.style == 5 ? 6.0f : 4.0f);
        // Relative to the trim in force at this point, so it must stay after the recipe: -1.0
        // would become -1.7.
        preset.set ("outputTrim", preset.get ("outputTrim", -1.0f) - 0.7f);
    }

    // Styles 1, 8 and 9 get the tamer on any target; the target changes only its width, 0.18 for
    // bass against 0.66. At intensity 0.5 the amount is 4.5 dB.
    if (d.style == 1 || d.style == 8 || d.style == 9)
    {
        preset.set ("lowEndTamerEnable", 1.0f);
        preset.set ("lowEndTamerFreqHz", d.style == 9 ? 105.0f : 88.0f);
        preset.set ("lowEndTamerAmountDb", 3.5f + 2.0f * i);
        preset.set ("lowEndTamerQ", 1.25f);
        preset.set ("lowEndTamerWidth", d.target == bass ? 0.18f : 0.66f);
    }

    // Style 6 is not in the tamer group above, so these rules add the boost to it without a tamer.
    if (d.style == 6 && d.target == bass)
    {
        preset.set ("bassBoostEnable", 1.0f);
        preset.set ("bassBoostFreqHz", 68.0f);
        preset.set ("bassBoostAmountDb", 3.0f);
    }

    if (d.recipe == 16 || d.recipe == 13)
        setPresetStereoDefaults (preset, static_cast<unsigned int> (d.target), 1, i);
}

//==============================================================================
// Movement phrase

// The drums phrase: sixteen levels joined by smoothstep.
constexpr double drumPhraseLevels[16] = { 0.92, 0.18, 0.34, 0.12, 0.76, 0.22, 0.52, 0.16,
                                          0.88, 0.14, 0.42, 0.20, 0.70, 0.26, 0.58, 0.12 };

// Returns the curve's level at x, where x runs from 0 to 1 over the whole phrase. Ordinal matters
// only for bass and synths; the other targets give the same curve for every row. The caller clamps
// the result.
double movementPhraseValue (int target, int ordinal, double x)
{
    switch (target)
    {
        case bass:
        {
            // The first row swings twice per phrase, later ones four times, with a smaller
            // eight-cycle ripple on top. The level stays between 0.08 and 0.92.
            const double m = ordinal == 0 ? 2.0 : 4.0;
            return 0.5 + 0.3 * std::sin (juce::MathConstants<double>::twoPi * m * x) + 0.12 * std::sin (juce::MathConstants<double>::twoPi * 8.0 * x + 0.7);
        }

        case drums:
        {
            const double u = 16.0 * x;
            // x = 1 gives u = 16, one past the last entry, so the clamp keeps the read inside the
            // table.
            const int k = std::clamp (static_cast<int> (std::floor (u)), 0, 15);
            const double f = u - std::floor (u);
            // Smoothstep flattens the curve at each level, avoiding corners. At x = 1/32, u is
            // 0.5, k is 0 and s is 0.5, halfway between 0.92 and 0.18, so the level is 0.55.
            const double s = f * f * (3.0 - 2.0 * f);
            return drumPhraseLevels[k] + (drumPhraseLevels[(k + 1) % 16] - drumPhraseLevels[k]) * s;
        }

        case synths:
        {
            // Rising ramps, ordinal + 2 of them per phrase, mixed with a four-cycle sine and
            // scaled into 0.2 to 0.84. For ordinal 0 at x = 0.25 both parts are 0.5, giving 0.2 +
            // 0.64 * 0.5 = 0.52.
            const double steps = x * static_cast<double> (ordinal + 2);
            const double frac = steps - std::floor (steps);
            return 0.2 + 0.64 * (0.42 * (0.5 + 0.5 * std::sin (juce::MathConstants<double>::twoPi * 4.0 * x)) + 0.58 * frac);
        }

        case vocals:
            // Whole cycle counts, 2 and 5, make the curve end at the level where it began, so it
            // can repeat without a jump.
            return 0.45 + 0.24 * std::sin (juce::MathConstants<double>::twoPi * 2.0 * x + 0.3) + 0.13 * std::sin (juce::MathConstants<double>::twoPi * 5.0 * x + 1.1);

        // Serves strings and pads, the mix bus and any unknown target with the slowest curve, one
        // cycle plus a three-cycle ripple, between 0.10 and 0.86.
        default:
            return 0.48 + 0.26 * std::sin (juce::MathConstants<double>::twoPi * x + 0.4) + 0.12 * std::sin (juce::MathConstants<double>::twoPi * 3.0 * x + 1.2);
    }
}

void applyMovementRules (PresetState& preset, const FactoryPresetDescriptor& d)
{
    const float i = d.intensity;

    // The curve is text, so it goes on the tree as a property instead of through the float setter.
    // Legalising visits only the tree's children and leaves it alone.
    preset.tree.setProperty ("movementShapeV1", buildMovementShapeText (d.target, d.ordinal), nullptr);
    preset.tree.setProperty ("movementStateVersion", 1, nullptr);

    // Rows beyond the fifth share the top value: ordinal 7 still gives 4.
    preset.set ("movementBars", static_cast<float> (std::clamp (d.ordinal, 0, 4)));
    preset.set ("movementAmount", 0.58f + 0.34f * i);
    preset.set ("movementPolarity", 1.0f);
    preset.set ("movementPlayback", 0.0f);
    preset.set ("movementResetSource", 1.0f);
    preset.set ("movementStart", 0.0f);
    preset.set ("movementRateScale", 1.0f);
    preset.set ("movementSmoothingMs", d.target == drums ? 18.0f : (d.target == stringsAndPads ? 190.0f : 65.0f));
    preset.set ("movementInterpolation", d.target == drums ? 1.0f : 0.0f);

    applyPurposeRecipe (preset, d, 0);

    // Routes 5 to 8 share the movement source, so one curve drives four destinations together; the
    // target decides where most of them land and how strongly.
    setPresetMatrixRoute (preset, 5, Source::movement, d.target == bass ? 4u : 1u, 2, d.target == bass ? 0.12f : 0.18f,
                          d.target == drums ? 24.0f : 90.0f, 0.0f, 1.0f);
    setPresetMatrixRoute (preset, 6, Source::movement, 2, 2, 0.12f + 0.06f * i, d.target == stringsAndPads ? 180.0f : 75.0f, 0.0f, 1.0f);
    setPresetMatrixRoute (preset, 7, Source::movement, d.target == drums ? 6u : 9u, 2, d.target == drums ? 0.07f : 0.1f, 70.0f, 0.0f, 1.0f);
    setPresetMatrixRoute (preset, 8, Source::movement, d.target == stringsAndPads ? 63u : 51u, 2, 0.07f, 120.0f, 0.0f, 1.0f);
    setPresetTrigger (preset, 1, 29, 2, d.target == stringsAndPads ? 0.24f : 0.32f, 0.72f, 130.0f, 10.0f, 240.0f);
    setPresetMatrixRoute (preset, 9, Source::trigger1, 3, 0, 0.06f, 80.0f, 0.0f, 1.0f);

    // The literal 4 is the value of stringsAndPads, the only target that reaches this call.
    if (d.target == stringsAndPads)
        setPresetStereoDefaults (preset, 4, 1, i);

    // Leaves the tamer's Q and low-pass as they stand, unlike the basic rules.
    if (d.target == bass)
    {
        preset.set ("lowEndTamerEnable", 1.0f);
        preset.set ("lowEndTamerFreqHz", 90.0f);
        preset.set ("lowEndTamerAmountDb", 4.5f);
        preset.set ("lowEndTamerWidth", 0.2f);
    }
}

//==============================================================================
// Saturation and drive

void applySaturationRules (PresetState& preset, const FactoryPresetDescriptor& d)
{
    const float i = d.intensity;
    const bool tape = d.recipe == 11 || d.name.contains ("Tape");
    const bool iron = d.name.contains ("Iron");

    // Apart from tape and iron rows, the second stage stays one type ahead in a cycle of nine, so
    // the two stages always differ: ordinal 0 gives 3 and 4, ordinal 5 gives 8 and 0.
    int driveType = tape ? 6 : mod (d.ordinal + 3, 9);
    int postDriveType = tape ? 6 : mod (d.ordinal + 4, 9);

    // Comes after the tape choice, so a row that matches both ends up with type 8 in both stages.
    if (iron)
        driveType = postDriveType = 8;

    // The upper limit takes effect once intensity passes 1.16; at 0.5 the drive is 5.7.
    preset.set ("drive", clampValue (3.2f + 5.0f * i, 2.0f, 9.0f));
    preset.set ("driveType", static_cast<float> (driveType));
    preset.set ("postDriveDb", 1.2f + 4.6f * i);
    preset.set ("postDriveType", static_cast<float> (postDriveType));

    // Low-band drive grows with intensity for bass and drums only, and high-band drive grows more
    // gently for vocals and pads. At 0.5, bass gets 2.5 low and 2.6 high, vocals 0.6 and 1.4.
    const bool lowHeavy = d.target == bass || d.target == drums;
    const bool voiceOrPads = d.target == vocals || d.target == stringsAndPads;
    preset.set ("driveBandLowAmountDb", lowHeavy ? 1.2f + 2.6f * i : 0.6f);
    preset.set ("driveBandLowFreqHz", d.target == bass ? 105.0f : 145.0f);
    preset.set ("driveBandHighAmountDb", voiceOrPads ? 0.8f + 1.2f * i : 1.2f + 2.8f * i);
    preset.set ("driveBandHighFreqHz", d.target == vocals ? 2800.0f : 1450.0f);

    preset.set ("oversampling", 2.0f);
    preset.set ("autoComp", 0.0f);
    preset.set ("loudnessMatch", 0.0f);
    // Both compensation settings above are off, so the trim itself falls as intensity rises: -2.9
    // at 0.5.
    preset.set ("outputTrim", -1.4f - 3.0f * i);

    if (d.name.contains ("Safe"))
        preset.set ("mix", 1.0f);

    // The third and later rows of a category get the clipper, as does recipe 12 at any position.
    if (d.ordinal >= 2 || d.recipe == 12)
    {
        preset.set ("clipEnable", 1.0f);
        preset.set ("clipDriveDb", 1.0f + 2.0f * i);
        preset.set ("clipType", 1.0f);
        preset.set ("clipCeilingDb", -1.0f);
    }

    // Comes after the values above, so for any parameter both write, the recipe's value stands.
    // Moving this call up would reverse that.
    applyPurposeRecipe (preset, d, 0);
    setPresetTrigger (preset, 1, 29, 0, 0.66f, 0.82f, 90.0f, 5.0f, 180.0f);
    setPresetMatrixRoute (preset, 5, Source::trigger1, 6, 1, 0.1f, 40.0f, 0.04f, 0.88f);
    setPresetMatrixRoute (preset, 6, Source::macro3, 151, 0, 0.14f, 60.0f, 0.02f, 0.72f);

    if (d.target == bass)
    {
        preset.set ("lowEndTamerEnable", 1.0f);
        preset.set ("lowEndTamerFreqHz", 92.0f);
        preset.set ("lowEndTamerAmountDb", 4.0f + 2.0f * i);
        preset.set ("lowEndTamerWidth", 0.18f);
    }
}

//==============================================================================
// Stereo width

void applyWidthRules (PresetState& preset, const FactoryPresetDescriptor& d)
{
    const float i = d.intensity;
    const bool monoSubWideTop = d.name == "Mono Sub Wide Top";

    // Here the stereo defaults come before the recipe, while the other kinds that use them apply
    // them after it; the recipe can therefore replace them.
    setPresetStereoDefaults (preset, static_cast<unsigned int> (d.target), 1, i);
    applyPurposeRecipe (preset, d, 0);

    // Placed after both calls above so that these values hold for this one named row.
    if (monoSubWideTop)
    {
        preset.set ("stereoWidthSplitHz", 220.0f);
        preset.set ("stereoWidthLow", 0.0f);
        preset.set ("stereoImageWidth", 1.0f);
        preset.set ("stereoWidthMax", 0.88f);
    }

    // Intensity lowers one value in each trigger while raising the amount of the route it feeds:
    // at 0.5, trigger 1 uses 0.57 and route 5 uses 0.19.
    setPresetTrigger (preset, 1, 26, 0, 0.6f - 0.06f * i, 0.78f, 120.0f, 8.0f, 260.0f);
    setPresetTrigger (preset, 2, 28, 0, 0.54f - 0.05f * i, 0.76f, 150.0f, 12.0f, 320.0f);
    setPresetMatrixRoute (preset, 5, Source::trigger1, 59, 1, 0.16f + 0.06f * i, 65.0f, 0.22f, 0.86f);
    setPresetMatrixRoute (preset, 6, Source::trigger2, 63, 1, 0.14f + 0.06f * i, 85.0f, 0.2f, 0.88f);
    // Depends on LFO 2, which is set up on the next line; its amount is fixed and does not follow
    // intensity.
    setPresetMatrixRoute (preset, 7, Source::lfo2, 60, 2, 0.035f, 150.0f, 0.42f, 0.58f);
    setPresetLfo (preset, 2, 0, 1, 0.1f, 0.2f, 0.25f);

    if (d.target == bass)
    {
        preset.set ("lowEndTamerEnable", 1.0f);
        preset.set ("lowEndTamerFreqHz", 115.0f);
        preset.set ("lowEndTamerAmountDb", 5.0f);
        preset.set ("lowEndTamerWidth", 0.0f);
        preset.set ("lowEndTamerLowPassHz", 180.0f);

        // Moves the tamer from 115 to 155 Hz for this row, so it must follow the general bass
        // values.
        if (monoSubWideTop)
        {
            preset.set ("lowEndTamerFreqHz", 155.0f);
            preset.set ("lowEndTamerAmountDb", 5.0f);
            preset.set ("lowEndTamerWidth", 0.0f);
        }
    }
}

//==============================================================================
// Mix and utility

void applyUtilityRules (PresetState& preset, const FactoryPresetDescriptor& d)
{
    const float i = d.intensity;

    applyPurposeRecipe (preset, d, 0);
    // "Kick-Bass Space Maker" counts as bass for the sidechain and tamer below, while the recipe
    // above and the stereo defaults keep its real target.
    const int t = d.name == "Kick-Bass Space Maker" ? 0 : d.target;

    if (d.category.contains ("Low-End Control") || d.category.contains ("Output Safety"))
        preset.set ("mix", 1.0f);

    if (d.recipe == 9)
    {
        setPresetSidechainDefaults (preset, t, static_cast<unsigned int> (d.style), i);
        // Style 1 takes sync note 3 and the others 2; the per-style pump tables of the style rules
        // are not used here.
        setPresetLfo (preset, 1, 40, d.style == 1 ? 3 : 2, 1.0f, 0.64f, 0.0f);
        setPresetMatrixRoute (preset, 5, Source::lfo1, 52, 1, 0.1f, 18.0f, 0.42f, 0.72f);
        setPresetMatrixRoute (preset, 6, 11, 45, 0, 0.18f, 55.0f, 0.12f, 0.92f);
    }

    if (d.recipe == 16)
        setPresetStereoDefaults (preset, static_cast<unsigned int> (d.target), 0, i);

    const bool peakTamer = d.name == "Peak Tamer";

    // Recipe 14 alone does not enable the tamer for "Peak Tamer". The category test still could,
    // which is why the block below switches it off again. This test needs the full category, while
    // the mix test above accepts any category containing the words.
    if ((d.recipe == 14 && ! peakTamer) || d.category == "Mix & Utility > Low-End Control")
    {
        preset.set ("lowEndTamerEnable", 1.0f);
        preset.set ("lowEndTamerFreqHz", t == 0 ? 105.0f : 145.0f);
        preset.set ("lowEndTamerAmountDb", 3.5f + 2.5f * i);
        preset.set ("lowEndTamerQ", 1.25f);
        preset.set ("lowEndTamerWidth", t == 0 ? 0.0f : 0.72f);
        preset.set ("lowEndTamerLowPassHz", 190.0f);
    }

    if (peakTamer)
    {
        preset.set ("mix", 1.0f);
        preset.set ("lowEndTamerEnable", 0.0f);
        preset.set ("clipEnable", 1.0f);
        preset.set ("clipDriveDb", 0.5f);
        preset.set ("clipType", 1.0f);
        preset.set ("clipCeilingDb", -1.0f);
        preset.set ("outputTrim", -0.5f);
    }

    // Recipes 8 and 12 cannot both apply, so their trims never compete, but both come after the
    // "Peak Tamer" block and would replace its trim of -0.5.
    if (d.recipe == 8)
    {
        preset.set ("postDriveDb", 1.1f);
        preset.set ("postDriveType", 4.0f);
        preset.set ("outputTrim", -0.8f);
    }

    if (d.recipe == 12)
    {
        preset.set ("clipEnable", 1.0f);
        preset.set ("clipDriveDb", 1.2f);
        preset.set ("clipCeilingDb", -1.0f);
        preset.set ("outputTrim", -1.5f);
    }

    // Last, so its models, filter values and full mix win over everything above. It also disables
    // the tamer that its category or recipe may just have enabled.
    if (d.name == "Low-Mid Mud Resolver")
    {
        const auto a = resolveRecipeModel ("Low Cleanup Shelf", 68);
        const auto b = resolveRecipeModel ("Notch Wide", 12);
        setPresetParamList (preset, { a, b, a, b, a, b, a, b });
        preset.set ("cutoff", 315.0f);
        preset.set ("resonance", 0.12f);
        preset.set ("transform", 0.48f);
        preset.set ("mix", 1.0f);
        preset.set ("lowEndTamerEnable", 0.0f);
    }
}
} // namespace kindRules
} // namespace

juce::String buildMovementShapeText (int target, int ordinal)
{
    // 1025 points are 1024 steps plus the end point, so x reaches both 0 and 1 exactly and point
    // 512 is x = 0.5.
    std::array<double, 1025> points {};

    for (size_t n = 0; n < points.size(); ++n)
    {
        const double x = static_cast<double> (n) / 1024.0;
        // The present formulas stay within 0.08 to 0.92, so the clamp only acts if a curve is
        // changed to reach further.
        points[n] = std::clamp (kindRules::movementPhraseValue (target, ordinal, x), 0.03, 0.97);
    }

    return buildShapeText (points);
}

// Dispatches on the kind alone; a kind outside the list leaves the preset exactly as it was passed
// in.
void applyKindRules (PresetState& preset, const FactoryPresetDescriptor& d)
{
    using namespace FactoryKind;
    using namespace kindRules;

    switch (d.kind)
    {
        case basic:       applyBasicRules (preset, d); break;
        case complex:     applyComplexRules (preset, d); break;
        case style:       applyStyleRules (preset, d); break;
        case movement:    applyMovementRules (preset, d); break;
        case saturation:  applySaturationRules (preset, d); break;
        case width:       applyWidthRules (preset, d); break;
        case utility:     applyUtilityRules (preset, d); break;
        default:          break;
    }
}
