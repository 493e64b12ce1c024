/*
 * Sets up the four macros with their matrix routes, and gives the range categories their models
 * and graded values. The purpose recipe picks each route's destination from the descriptor's
 * target, kind, recipe, category and name, with the first matching rule deciding route 4. The
 * range recipe looks up the category in a model table and a value table, then scales values by the
 * ordinal held to 0 to 5, so later presets of a category go further than earlier ones. Both write
 * straight into the preset through the shared writers and overwrite what earlier rules left in the
 * same parameters.
 */
#include "presets/generator/PurposeRangeRecipes.h"

#include "presets/generator/PresetWriters.h"

#include <algorithm>
#include <cmath>

namespace
{
//==============================================================================
// Purpose recipe

struct PurposeMacroRow
{
    unsigned int macro;
    float value;
    float maximum;
};

// Each start value lies inside its macro's 0 to maximum range, so setPresetMacroRange stores all
// of them unchanged.
constexpr PurposeMacroRow purposeMacros[] = {
    { 1, 0.12f, 0.82f },
    { 2, 0.08f, 0.76f },
    { 3, 0.10f, 0.72f },
    { 4, 0.08f, 0.74f },
};

// Matrix numbers the purpose routes use.
namespace PurposeSource { constexpr unsigned int macro1 = 8, macro2 = 9, macro3 = 10, macro4 = 11; }
namespace Destination
{
    // These numbers are stored as they are in "modDst", so a changed value sends the route to
    // another destination.
    constexpr unsigned int morphX = 1, morphY = 2, morphZ = 3, cutoff = 4, drive = 6, mix = 7, transform = 9,
                           lfo1Rate = 42, character = 51, outputTrim = 52, stereoWidthHigh = 63,
                           lowEndTamerAmount = 67, sidechainRange = 74;
}
namespace Mode { constexpr unsigned int add = 0, bipolar = 2; }

struct PurposeRoute
{
    unsigned int destination;
    unsigned int mode;
    float amount;
    float minimum;
    float maximum;
};

// Used for whole names, so case does not matter there. The contains and == tests in the rules
// below are case-sensitive.
bool equalsIgnoringCase (const juce::String& a, const char* b)   { return a.equalsIgnoreCase (b); }

// Route 4, the purpose control: the first rule whose condition holds.
PurposeRoute choosePurposeRoute (const FactoryPresetDescriptor& d)
{
    using namespace Destination;
    using namespace FactoryKind;

    // The order of the rules matters, because several conditions overlap. Rule 10 takes every
    // basic, saturation and utility preset that is left, so rules 3 to 9 must stay above it. A
    // basic preset with recipe 16 in "Bass > 808 Range" meets rules 8 and 9 and gets the stereo
    // width. Rule 11 is left for kinds other than basic, saturation, utility and width.
    const int kind = d.kind;

    if (equalsIgnoringCase (d.name, "Z-Plane Prism"))
        return { kind == width ? stereoWidthHigh : character, Mode::bipolar, 0.12f, 0.08f, 0.86f };               // 1
    if (kind == width)
        return { stereoWidthHigh, Mode::bipolar, 0.12f, 0.08f, 0.86f };                                           // 2
    if (kind == utility && d.recipe == 9)
        return { sidechainRange, Mode::add, 0.14f, 0.08f, 0.86f };                                                // 3
    if (kind == utility && equalsIgnoringCase (d.name, "Low-Mid Mud Resolver"))
        return { cutoff, Mode::bipolar, 0.10f, 0.08f, 0.86f };                                                    // 4
    if (kind == utility && d.category.contains ("Low-End Control"))
        return { lowEndTamerAmount, Mode::add, 0.14f, 0.08f, 0.86f };                                             // 5
    // The amount is negative, so raising macro 4 lowers the output trim.
    if (kind == utility && (d.category.contains ("Output Safety") || equalsIgnoringCase (d.name, "Peak Tamer")))
        return { outputTrim, Mode::add, -0.12f, 0.10f, 0.62f };                                                   // 6
    if (kind == saturation && d.name.contains ("Safe"))
        return { outputTrim, Mode::add, -0.12f, 0.10f, 0.62f };                                                   // 7
    if (kind == basic && d.recipe == 16)
        return { stereoWidthHigh, Mode::bipolar, 0.12f, 0.08f, 0.86f };                                           // 8
    if (d.category == "Bass > 808 Range" && (kind == basic || kind == saturation))
        return { character, Mode::bipolar, 0.12f, 0.08f, 0.86f };                                                 // 9
    if (kind == basic || kind == saturation || kind == utility)
        return { mix, Mode::bipolar, 0.14f, 0.08f, 1.0f };                                                        // 10
    return { morphZ, Mode::bipolar, 0.14f, 0.08f, 0.86f };                                                        // 11
}

//==============================================================================
// Range recipe

enum class RangeRow { lead, eightOhEight, reese };

struct RangeModels
{
    // Must equal the descriptor's category exactly, including case and the spaces around ">".
    const char* category;
    RangeRow row;
    ModelReference models[6];   // M1 to M6
    int narrowLayout[8];        // model numbers 1..6 per slot, for the first two presets
    int fullLayout[8];          // and for the others
};

// The narrow layouts alternate between two models. The full ones use all six and repeat two: in
// the Reese row, slot 0 is model 2 "LP Deep", slot 3 is model 6 "Notch Wide", and models 3 and 4
// come twice.
constexpr RangeModels rangeModelRows[] = {
    { "Synths > Lead Range", RangeRow::lead,
      { { "LP Gentle", 36 }, { "Transistor Ladder", 53 }, { "Presence Trim", 67 }, { "Hybrid Punch", 22 }, { "Peaking Bell", 49 }, { "Formant", 24 } },
      { 1, 2, 1, 2, 1, 2, 1, 2 }, { 1, 2, 3, 4, 5, 6, 2, 3 } },
    { "Bass > 808 Range", RangeRow::eightOhEight,
      { { "LP Smooth 4P", 1 }, { "Bass Tight", 73 }, { "Low Shelf", 50 }, { "Hybrid Punch", 22 }, { "Bass Growl", 75 }, { "Moving Tone Blend", 65 } },
      { 1, 2, 1, 2, 1, 2, 1, 2 }, { 1, 2, 3, 4, 1, 5, 2, 6 } },
    { "Bass > Reese Range", RangeRow::reese,
      { { "LP Smooth 4P", 1 }, { "LP Deep", 39 }, { "Moving Tone Blend", 65 }, { "Bass Growl", 75 }, { "Formant", 24 }, { "Notch Wide", 12 } },
      { 2, 3, 2, 3, 2, 3, 2, 3 }, { 2, 3, 4, 6, 1, 5, 3, 4 } },
};

// value = base + perStep * t, t = clamp (ordinal, 0, 5).
struct Scaled
{
    float base;
    float perStep;
    float at (float t) const noexcept { return base + perStep * t; }
};

// Lead at t = 3 gives cutoff 2400 + 520 * 3 = 3960 and resonance 0.14 + 0.03 * 3 = 0.23.
struct RangeValues
{
    Scaled cutoff, resonance, track, transform, character, drive, mixSquared;
    float splitHz;
};

// Columns Lead, 808, Reese; "mix" is the square root of the clamped mixSquared (808: 1).
constexpr RangeValues rangeValueRows[] = {
    { { 2400.0f, 520.0f }, { 0.14f, 0.03f },  { 0.58f, 0.025f }, { 0.38f, 0.04f },  { 0.12f, 0.052f }, { 0.55f, 0.62f }, { 0.66f, 0.055f }, 720.0f },
    { {   95.0f,  42.0f }, { 0.09f, 0.018f }, { 0.7f, 0.0f },    { 0.34f, 0.03f },  { 0.10f, 0.045f }, { 0.35f, 0.68f }, { 1.0f, 0.0f },    125.0f },
    { {  360.0f, 105.0f }, { 0.15f, 0.025f }, { 0.54f, 0.025f }, { 0.38f, 0.035f }, { 0.16f, 0.05f },  { 0.8f, 0.72f },  { 0.72f, 0.045f }, 150.0f },
};

// Adds low-end settings to the 808 and Reese rows; the lead row gets nothing here. It takes the
// raw ordinal as well as t, because the bass boost belongs to one exact preset and t would merge
// ordinals outside 0 to 5.
void writeRangeExtras (PresetState& preset, RangeRow row, int ordinal, float t, bool narrow)
{
    if (row == RangeRow::eightOhEight)
    {
        preset.set ("stereoWidthEnabled", 1.0f);
        preset.set ("stereoWidthSplitHz", 145.0f);
        preset.set ("stereoWidthLow", 0.0f);
        preset.set ("stereoWidthHigh", 1.0f + 0.035f * t);
        preset.set ("stereoImageWidth", 1.0f);
        // The first two presets have the tamer switched off but still receive its frequency,
        // amount and width.
        preset.set ("lowEndTamerEnable", narrow ? 0.0f : 1.0f);
        preset.set ("lowEndTamerFreqHz", 58.0f);
        preset.set ("lowEndTamerAmountDb", 1.5f + 0.4f * t);
        preset.set ("lowEndTamerWidth", 0.08f);
        preset.set ("bassBoostEnable", ordinal == 1 ? 1.0f : 0.0f);
        preset.set ("bassBoostFreqHz", 64.0f);
        preset.set ("bassBoostAmountDb", ordinal == 1 ? 1.6f : 0.0f);
    }
    else if (row == RangeRow::reese)
    {
        // The enable switch is not written here, so the Reese presets keep whatever state an
        // earlier rule or the baseline gave it. The amount runs from 2 dB at t = 0 to 4.75 dB at t
        // = 5.
        preset.set ("lowEndTamerFreqHz", 74.0f);
        preset.set ("lowEndTamerAmountDb", 2.0f + 0.55f * t);
        preset.set ("lowEndTamerWidth", 0.12f);
    }
}
} // namespace

void applyPurposeRecipe (PresetState& preset, const FactoryPresetDescriptor& d, int flag)
{
    using namespace Destination;
    using namespace FactoryKind;

    for (const auto& m : purposeMacros)
        setPresetMacroRange (preset, m.macro, m.value, m.maximum);

    // Everything except basic and utility counts as moving, which includes saturation and width.
    const bool moving = d.kind != basic && d.kind != utility;
    // A non-zero flag overrides all else and sends macro 2 to the LFO rate. Otherwise moving
    // presets get morphY, except the one named here, which is treated like a static one. For drums
    // the fallback is cutoff, because route 1 already drives transform there; so routes 1 and 2
    // never share a destination.
    const unsigned int route2Destination = flag != 0 ? lfo1Rate
                                         : (moving && ! equalsIgnoringCase (d.name, "Z-Plane Prism")) ? morphY
                                         : (d.target == FactoryTarget::drums ? cutoff : transform);

    const auto purpose = choosePurposeRoute (d);
    const bool voiceLike = d.target == FactoryTarget::vocals || d.target == FactoryTarget::stringsAndPads;

    setPresetMatrixRoute (preset, 1, PurposeSource::macro1,
                          d.target == FactoryTarget::bass ? cutoff : (d.target == FactoryTarget::drums ? transform : morphX),
                          Mode::bipolar, d.target == FactoryTarget::bass ? 0.18f : 0.14f, 45.0f, 0.08f, 0.88f);
    setPresetMatrixRoute (preset, 2, PurposeSource::macro2, route2Destination, Mode::add,
                          flag != 0 ? 0.22f : 0.14f, 80.0f, 0.04f, 0.82f);
    setPresetMatrixRoute (preset, 3, PurposeSource::macro3, drive, Mode::add, voiceLike ? 0.10f : 0.15f, 55.0f, 0.02f, 0.72f);
    setPresetMatrixRoute (preset, 4, PurposeSource::macro4, purpose.destination, purpose.mode, purpose.amount, 90.0f,
                          purpose.minimum, purpose.maximum);
}

void applyRangeRecipe (PresetState& preset, const FactoryPresetDescriptor& d)
{
    const float t = static_cast<float> (std::clamp (d.ordinal, 0, 5));
    // Tests the raw ordinal, so a negative one counts as narrow as well.
    const bool narrow = d.ordinal < 2;

    const auto* models = std::find_if (std::begin (rangeModelRows), std::end (rangeModelRows),
                                       [&] (const RangeModels& r) { return d.category == r.category; });

    if (models != std::end (rangeModelRows))
    {
        // All six models are resolved even though a narrow layout uses only two of them.
        std::int32_t resolved[6];

        for (int m = 0; m < 6; ++m)
            resolved[m] = resolveRecipeModel (models->models[m]);

        const int* layout = narrow ? models->narrowLayout : models->fullLayout;
        SlotModelArray slots {};

        // Layout numbers count from 1, hence the -1. The slots are not rotated by the ordinal,
        // unlike those of buildPresetModelRecipe.
        for (size_t k = 0; k < 8; ++k)
            slots[k] = resolved[layout[k] - 1];

        setPresetParamList (preset, slots);

        const auto& v = rangeValueRows[static_cast<int> (models->row)];
        preset.set ("cutoff", v.cutoff.at (t));
        preset.set ("resonance", v.resonance.at (t));
        preset.set ("track", v.track.at (t));
        preset.set ("transform", v.transform.at (t));
        preset.set ("character", v.character.at (t));
        preset.set ("drive", v.drive.at (t));
        // The table holds the square of the mix. Lead runs from sqrt (0.66), about 0.81, to sqrt
        // (0.935), about 0.97. The clamp keeps the root's argument from going negative and the mix
        // from passing 1.
        preset.set ("mix", std::sqrt (std::clamp (v.mixSquared.at (t), 0.0f, 1.0f)));
        preset.set ("routingSplitHz", v.splitHz);

        writeRangeExtras (preset, models->row, d.ordinal, t, narrow);
    }

    // A separate test from the table lookup: a category that ends in "Range" but has no model row
    // still gets the morph and movement values.
    if (d.category.endsWith ("Range"))
    {
        // Maps the steps to 0 to 1. Ordinal 3 gives u = 0.6, so the intensity is 1.168, the morph
        // time 180 ms and the movement amount 0.756.
        const float u = t / 5.0f;
        preset.set ("morphIntensity", narrow ? 0.9f : 1.0f + 0.28f * u);
        preset.set ("morphTimeMs", 90.0f + 150.0f * u);

        if (d.ordinal > 2)
        {
            preset.set ("movementAmount", 0.54f + 0.36f * u);

            // Ordinal 3 gets the movement amount but keeps its LFO depths from earlier rules.
            // Ordinal 4, with u = 0.8, gets 0.36 and 0.26.
            if (d.ordinal != 3)
            {
                preset.set ("lfoDepth", 0.28f + 0.1f * u);
                preset.set ("lfo2Depth", 0.18f + 0.1f * u);
            }
        }
    }
}

void setPresetFourModelSlots (PresetState& preset, const ModelReference& model1, const ModelReference& model2,
                              const ModelReference& model3, const ModelReference& model4)
{
    const auto m1 = resolveRecipeModel (model1);
    const auto m2 = resolveRecipeModel (model2);
    const auto m3 = resolveRecipeModel (model3);
    const auto m4 = resolveRecipeModel (model4);

    // Each model fills two corners. The second four are the first four moved left by one, so slots
    // k and k + 4, which differ only in the last digit of their corner name, hold different
    // arguments: "model000" has model 1 and "model001" has model 2.
    setPresetParamList (preset, { m1, m2, m3, m4, m2, m3, m4, m1 });
}
