// The generator's building blocks on the baseline tree: baseline, writers, model, purpose and range
// recipes, authored caps and the descriptor table.

#include "FactoryBankTestSupport.h"

#include "presets/generator/BaselinePresetState.h"
#include "presets/generator/FactoryPresetDescriptors.h"
#include "presets/generator/FactoryPresetRules.h"
#include "presets/generator/ModelRecipes.h"
#include "presets/generator/PresetWriters.h"
#include "presets/generator/PurposeRangeRecipes.h"

#include <clocale>
#include <map>
#include <set>

using factorybanktest::ParameterHost, factorybanktest::Expected, factorybanktest::sharedHost, factorybanktest::storedValue, factorybanktest::parameter;

namespace
{
// Holds the identifier index and the baseline tree built from the shared host. Building them once
// keeps the tests cheap, and they serve as the reference that writers are compared with.
struct BaselineFixture
{
    BaselineFixture()
        : index (sharedHost().state.copyState()),
          baseline (buildBaselinePresetState (sharedHost().state, index))
    {
    }

    // Must stay declared before the baseline: members are initialised in declaration order, and
    // building the baseline reads the index.
    PresetIdentifierIndex index;
    juce::ValueTree baseline;
};

// Built on first use and kept until the program ends, so the index outlives the presets made from
// it. Tests share this one object and must not write to its tree; const does not prevent that,
// since copies of a ValueTree refer to the same data.
const BaselineFixture& fixture()
{
    static const BaselineFixture f;
    return f;
}

PresetState freshPreset()
{
    // createCopy is essential. A plain ValueTree copy would share its data with the fixture, and
    // the first write would alter the baseline for the tests that follow.
    return { fixture().index, fixture().baseline.createCopy() };
}

// Narrows the stored number to float so that it can be compared with the float literals of the
// expectations.
float valueOf (const PresetState& preset, const juce::String& id)
{
    return static_cast<float> (storedValue (preset.tree, id));
}

// Builds a descriptor by hand, so a recipe can be tested with combinations the table lacks. The
// style keeps its default. An empty description stands for a preset without authored text.
FactoryPresetDescriptor descriptor (const char* name, const char* category, int target, int kind, int recipe,
                                    int ordinal = 0, float intensity = 0.5f, const char* description = "")
{
    FactoryPresetDescriptor d;
    d.name = name;
    d.category = category;
    d.target = target;
    d.kind = kind;
    d.recipe = recipe;
    d.ordinal = ordinal;
    d.intensity = intensity;
    d.description = description;
    return d;
}

// Looks up a row by name alone and returns the first match, although uniqueness is only guaranteed
// for category and name together. The reference points into the table itself.
const FactoryPresetDescriptor& tableRow (const juce::String& name)
{
    for (const auto& d : getFactoryPresetDescriptors())
        if (d.name == name)
            return d;

    // Throwing ends the calling test with the missing name in the message, where returning a dummy
    // row would produce misleading value failures.
    throw std::runtime_error ("no descriptor " + name.toStdString());
}

// Joins count copies with commas and no trailing comma: "0.5" three times gives "0.5,0.5,0.5". The
// number is passed as text, so the expected digits do not depend on the formatting code under
// test.
juce::String repeatedNumber (const char* number, int count)
{
    juce::StringArray parts;

    for (int i = 0; i < count; ++i)
        parts.add (number);

    return parts.joinIntoString (",");
}

// Filled by position in the tests: { 2, 9, 0, 0.14f, 0.04f, 0.82f } means route 2 to destination 9
// in mode 0, amount 0.14, limited to 0.04 up to 0.82.
struct RouteExpectation
{
    int route;
    float destination;
    float mode;
    float amount;
    float minimum;
    float maximum;
};

// Requires the route to be switched on as well as to carry the given values. The source is not
// part of the expectation, so a test that cares about it checks modSrc itself.
void expectPresetRoute (const PresetState& preset, const RouteExpectation& r)
{
    const auto n = juce::String (r.route);
    EXPECT_FLOAT_EQ (valueOf (preset, "modOn" + n), 1.0f) << "route " << r.route;
    EXPECT_FLOAT_EQ (valueOf (preset, "modDst" + n), r.destination) << "route " << r.route;
    EXPECT_FLOAT_EQ (valueOf (preset, "modMode" + n), r.mode) << "route " << r.route;
    EXPECT_FLOAT_EQ (valueOf (preset, "modAmount" + n), r.amount) << "route " << r.route;
    EXPECT_FLOAT_EQ (valueOf (preset, "modMin" + n), r.minimum) << "route " << r.route;
    EXPECT_FLOAT_EQ (valueOf (preset, "modMax" + n), r.maximum) << "route " << r.route;
}
} // namespace

//==============================================================================
// Baseline

TEST (FactoryBankBaseline, RootCarriesExactlyTheSixShapeAndOrderProperties)
{
    const auto& baseline = fixture().baseline;
    const char* expected[] = { "customCurveA", "customCurveB", "customLfoShape", "movementShapeV1",
                               "movementStateVersion", "postFilterSignalFlowOrder" };

    // The exact count and the position check below together fix the set and the order of the
    // properties. Order matters because the generated bank is compared byte for byte elsewhere.
    ASSERT_EQ (baseline.getNumProperties(), 6);

    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (baseline.getPropertyName (i).toString(), expected[i]);

    EXPECT_TRUE (baseline.getProperty ("movementStateVersion").isInt());
    EXPECT_EQ (static_cast<int> (baseline.getProperty ("movementStateVersion")), 1);
    // The two custom curves have 64 points, while the LFO and movement shapes have 1025. Both
    // curves and the LFO rest at the middle, 0.5, but the movement shape rests at 0.
    EXPECT_EQ (baseline.getProperty ("customCurveA").toString(), repeatedNumber ("0.500000", 64));
    EXPECT_EQ (baseline.getProperty ("customCurveB").toString(), repeatedNumber ("0.500000", 64));
    EXPECT_EQ (baseline.getProperty ("customLfoShape").toString(), repeatedNumber ("0.500000", 1025));
    EXPECT_EQ (baseline.getProperty ("movementShapeV1").toString(), repeatedNumber ("0.000000", 1025));
    EXPECT_EQ (baseline.getProperty ("postFilterSignalFlowOrder").toString(), "0,2,1,3,4");
}

TEST (FactoryBankBaseline, ParametersHoldDefaultsExceptTheOverrides)
{
    const auto& baseline = fixture().baseline;
    ASSERT_EQ (baseline.getNumChildren(), sharedHost().getParameters().size());

    // Two parameters that are not overridden. getDefaultValue is normalised to 0..1, so it has to
    // go through convertFrom0to1 before it can be compared with the stored value.
    for (const char* id : { "stereoWidthSplitHz", "sidechainCompThresholdDb" })
    {
        auto& p = parameter (id);
        EXPECT_FLOAT_EQ (static_cast<float> (storedValue (baseline, id)), p.convertFrom0to1 (p.getDefaultValue())) << id;
    }

    // A sample of the overrides, with high numbers from the numbered families such as modMode48,
    // syncSpecialStep64 and automationPoint256, so a loop that stops too early is noticed. The
    // limiter is off here, although finished presets switch it on.
    const Expected overrides[] = {
        { "cutoff", 20000.0f }, { "mix", 1.0f }, { "morphCurve", 1.0f }, { "filterA", 0.0f }, { "filterB", 1.0f },
        { "model110", 1.0f }, { "trigThreshold", 1.0f }, { "env2Release", 1.0f }, { "syncSpecialStep64", 2.0f },
        { "stepSeqStep128", 0.0f }, { "automationPoint256", 0.0f }, { "macro4Max", 1.0f }, { "modMode48", 2.0f },
        { "modCurveParam7", 0.5f }, { "modOrder12", 12.0f }, { "modProcType3", 1.0f }, { "modTriggerThresholdB8", 0.75f },
        { "modTriggerHoldMs1", 80.0f }, { "movementRateScale", 1.0f }, { "stereoWidthMax", 1.2f },
        { "sidechainCompRatio", 1.0f }, { "emergencyLimiter", 0.0f }, { "timePitchMixPct", 0.0f },
    };

    for (const auto& o : overrides)
        EXPECT_FLOAT_EQ (static_cast<float> (storedValue (baseline, o.id)), o.value) << o.id;
}

TEST (FactoryBankBaseline, DropsEditorStateDrawnShapesAndFavourites)
{
    // A separate host, since the test deliberately dirties its state with things a user session
    // could leave there: a drawn LFO shape, favourites, an editor child and a parameter entry with
    // an unknown identifier.
    ParameterHost host;
    host.state.state.setProperty ("customLfoShape", "0.1,0.2", nullptr);
    host.state.state.setProperty ("favourites", "Bass > Basic::Sub Foundation", nullptr);
    host.state.state.appendChild (juce::ValueTree ("EditorUI"), nullptr);
    host.state.state.appendChild (juce::ValueTree ("PARAM").setProperty ("id", "noSuchParameter", nullptr), nullptr);

    // The index is taken after the state was dirtied, so the stray children are in its input too.
    // The builder must cope with them instead of relying on a clean index.
    const PresetIdentifierIndex index (host.state.copyState());
    const auto baseline = buildBaselinePresetState (host.state, index);

    EXPECT_FALSE (baseline.getChildWithName ("EditorUI").isValid());
    EXPECT_FALSE (baseline.hasProperty ("favourites"));
    EXPECT_EQ (baseline.getNumProperties(), 6);
    EXPECT_EQ (baseline.getProperty ("customLfoShape").toString(), repeatedNumber ("0.500000", 1025));
    EXPECT_EQ (baseline.getNumChildren(), host.getParameters().size());
    // The strongest check of the test: the result equals the baseline of an untouched host, so
    // nothing from the caller's session reaches the presets.
    EXPECT_TRUE (baseline.isEquivalentTo (fixture().baseline));
}

TEST (FactoryBankBaseline, ShapeTextsUseAPointWhateverTheLocale)
{
    const char* previous = std::setlocale (LC_NUMERIC, nullptr);
    // Copied at once because setlocale returns a pointer into storage that a later call may
    // overwrite, and the loop makes such calls.
    const std::string saved = previous != nullptr ? previous : "C";

    for (const char* locale : { "de_DE.UTF-8", "fr_FR.UTF-8", "C" })
    {
        // If a locale is not installed, setlocale returns null and keeps the current one. The pass
        // then repeats an earlier check and the test still succeeds.
        std::setlocale (LC_NUMERIC, locale);
        EXPECT_EQ (buildUniformShapeText (3, 0.25f), "0.250000,0.250000,0.250000") << locale;
        EXPECT_EQ (buildUniformShapeText (2, 0.0f), "0.000000,0.000000") << locale;
        // A tiny value must come out in fixed notation with six decimals, not as an exponent such
        // as 1e-07.
        EXPECT_EQ (buildUniformShapeText (2, 1.0e-7f), "0.000000,0.000000") << locale;
    }

    // The locale belongs to the whole process, so leaving it changed would affect number
    // formatting in later tests. The checks above are EXPECTs, so a failed one still reaches this
    // line.
    std::setlocale (LC_NUMERIC, saved.c_str());
}

TEST (FactoryBankBaseline, AWriteToAMissingIdentifierChangesNothing)
{
    // Writers build identifiers from numbers, and a number out of range gives a name that does not
    // exist. modOn0 is such a case, since routes count from 1. The write must be ignored without
    // adding a child, and a read must return the caller's fallback.
    auto preset = freshPreset();
    preset.set ("noSuchParameter", 3.0f);
    preset.set ("modOn0", 1.0f);
    EXPECT_TRUE (preset.tree.isEquivalentTo (fixture().baseline));
    EXPECT_FLOAT_EQ (preset.get ("noSuchParameter", -7.0f), -7.0f);
}

//==============================================================================
// Writers

TEST (FactoryBankWriters, MatrixRouteClampsAndStoresTheMovementSourceAsAFlag)
{
    // Feeds values beyond the limits. The amount 1.5 becomes 1 and the depth follows it, the slew
    // 800 becomes 500, and the maximum 0.3 is raised to the minimum 0.5 so that the range never
    // turns round. Source 58 is stored as source 0 with the movement flag set.
    auto preset = freshPreset();
    setPresetMatrixRoute (preset, 12, 58, 9, 1, 1.5f, 800.0f, 0.5f, 0.3f);

    EXPECT_FLOAT_EQ (valueOf (preset, "modOn12"), 1.0f);
    EXPECT_FLOAT_EQ (valueOf (preset, "modSrc12"), 0.0f);
    EXPECT_FLOAT_EQ (valueOf (preset, "modSrcMovement12"), 1.0f);
    EXPECT_FLOAT_EQ (valueOf (preset, "modDst12"), 9.0f);
    EXPECT_FLOAT_EQ (valueOf (preset, "modAmount12"), 1.0f);
    EXPECT_FLOAT_EQ (valueOf (preset, "modDepth12"), 1.0f);
    EXPECT_FLOAT_EQ (valueOf (preset, "modSlew12"), 500.0f);
    EXPECT_FLOAT_EQ (valueOf (preset, "modCurve12"), 3.0f);
    EXPECT_FLOAT_EQ (valueOf (preset, "modMin12"), 0.5f);
    EXPECT_FLOAT_EQ (valueOf (preset, "modMax12"), 0.5f);
    EXPECT_FLOAT_EQ (valueOf (preset, "modOrder12"), 12.0f);

    // An ordinary source is stored as it is with the movement flag cleared. A negative amount
    // keeps its sign, and the maximum 2 is limited to 1.
    setPresetMatrixRoute (preset, 3, 7, 4, 2, -0.25f, 10.0f, 0.0f, 2.0f);
    EXPECT_FLOAT_EQ (valueOf (preset, "modSrc3"), 7.0f);
    EXPECT_FLOAT_EQ (valueOf (preset, "modSrcMovement3"), 0.0f);
    EXPECT_FLOAT_EQ (valueOf (preset, "modAmount3"), -0.25f);
    EXPECT_FLOAT_EQ (valueOf (preset, "modMax3"), 1.0f);
}

TEST (FactoryBankWriters, TriggerNumbersAboveEightWriteTriggerEightAndZeroWritesNothing)
{
    // Trigger 9 lands on trigger 8. Source 70 is limited to 58, condition 9 to 5, and the
    // thresholds 1.4 and -0.2 to 1 and 0. Hysteresis and output are not arguments here, so their
    // values come from the writer.
    auto preset = freshPreset();
    setPresetTrigger (preset, 9, 70, 9, 1.4f, -0.2f, 110.0f, 5.0f, 190.0f);

    EXPECT_FLOAT_EQ (valueOf (preset, "modTriggerSource8"), 58.0f);
    EXPECT_FLOAT_EQ (valueOf (preset, "modTriggerCondition8"), 5.0f);
    EXPECT_FLOAT_EQ (valueOf (preset, "modTriggerThreshold8"), 1.0f);
    EXPECT_FLOAT_EQ (valueOf (preset, "modTriggerThresholdB8"), 0.0f);
    EXPECT_FLOAT_EQ (valueOf (preset, "modTriggerHysteresis8"), 0.035f);
    EXPECT_FLOAT_EQ (valueOf (preset, "modTriggerOutput8"), 2.0f);
    EXPECT_FLOAT_EQ (valueOf (preset, "modTriggerHoldMs8"), 110.0f);
    EXPECT_FLOAT_EQ (valueOf (preset, "modTriggerReleaseMs8"), 190.0f);

    // Zero is not raised to trigger 1: the call is dropped, and the tree must still equal the
    // baseline. The limits at the two ends of the numbering therefore work differently.
    auto untouched = freshPreset();
    setPresetTrigger (untouched, 0, 29, 2, 0.4f, 0.7f, 110.0f, 5.0f, 190.0f);
    EXPECT_TRUE (untouched.tree.isEquivalentTo (fixture().baseline));
}

TEST (FactoryBankWriters, MacroRangeLimitsNumberValueAndMaximum)
{
    // The maximum is limited to 1 and the value to 0 up to that maximum. In the first case macro 6
    // becomes macro 4 and 0.9 drops to 0.82; in the second -0.2 rises to 0; in the third the
    // maximum 1.5 becomes 1 while the value 0.12 stays.
    struct Case { unsigned int macro; float value; float maximum; const char* id; float wantValue; float wantMax; };
    const Case cases[] = {
        { 6, 0.9f, 0.82f, "macro4", 0.82f, 0.82f },
        { 2, -0.2f, 0.76f, "macro2", 0.0f, 0.76f },
        { 1, 0.12f, 1.5f, "macro1", 0.12f, 1.0f },
    };

    for (const auto& c : cases)
    {
        auto preset = freshPreset();
        setPresetMacroRange (preset, c.macro, c.value, c.maximum);
        EXPECT_FLOAT_EQ (valueOf (preset, c.id), c.wantValue) << c.id;
        EXPECT_FLOAT_EQ (valueOf (preset, juce::String (c.id) + "Min"), 0.0f) << c.id;
        EXPECT_FLOAT_EQ (valueOf (preset, juce::String (c.id) + "Max"), c.wantMax) << c.id;
    }

    // As with triggers, number zero writes nothing at all.
    auto untouched = freshPreset();
    setPresetMacroRange (untouched, 0, 0.5f, 0.8f);
    EXPECT_TRUE (untouched.tree.isEquivalentTo (fixture().baseline));
}

TEST (FactoryBankWriters, LfoIsAlwaysSyncedWithItsSyncNoteAndStartLimited)
{
    // The arguments after the LFO number are shape, sync note, rate, depth and start. Note 12 is
    // limited to 9 and note -3 to 0, and the starts 1.3 and -0.5 become 1 and 0.
    auto preset = freshPreset();
    setPresetLfo (preset, 1, 14, 12, 0.75f, 0.4f, 1.3f);
    setPresetLfo (preset, 2, 12, -3, 0.32f, 0.2f, -0.5f);

    // The first LFO has no number in its identifiers, while the second uses the prefix "lfo2".
    // Sync is not an argument: the writer turns it on itself.
    EXPECT_FLOAT_EQ (valueOf (preset, "lfoSyncNote"), 9.0f);
    EXPECT_FLOAT_EQ (valueOf (preset, "lfoSync"), 1.0f);
    EXPECT_FLOAT_EQ (valueOf (preset, "lfoShape"), 14.0f);
    EXPECT_FLOAT_EQ (valueOf (preset, "lfoRate"), 0.75f);
    EXPECT_FLOAT_EQ (valueOf (preset, "lfoDepth"), 0.4f);
    EXPECT_FLOAT_EQ (valueOf (preset, "lfoStart"), 1.0f);
    EXPECT_FLOAT_EQ (valueOf (preset, "lfo2SyncNote"), 0.0f);
    EXPECT_FLOAT_EQ (valueOf (preset, "lfo2Shape"), 12.0f);
    EXPECT_FLOAT_EQ (valueOf (preset, "lfo2Start"), 0.0f);
    EXPECT_FLOAT_EQ (valueOf (preset, "lfo2Invert"), 0.0f);
}

TEST (FactoryBankWriters, StereoDefaultsCapTheWidthsUnlessUncapped)
{
    // The first two cases differ only in the amount: the image width grows from 1.02 to 1.06,
    // while the high width stays at its cap of 1.15. Uncapped, the high width goes beyond that, to
    // 1.30 in the third case. Target 9 is not a descriptor target and shows the fallback split and
    // widths.
    struct Case { unsigned int target; int uncapped; float amount; float high; float image; float split; float low; float maximum; };
    const Case cases[] = {
        { 2, 0, 0.0f, 1.15f, 1.02f, 420.0f, 0.92f, 1.14f },
        { 2, 0, 0.5f, 1.15f, 1.06f, 420.0f, 0.92f, 1.14f },
        { 0, 1, 0.5f, 1.30f, 1.08f, 170.0f, 0.72f, 0.92f },
        { 9, 1, 0.0f, 1.18f, 1.02f, 320.0f, 0.94f, 1.12f },
    };

    for (const auto& c : cases)
    {
        auto preset = freshPreset();
        // The baseline already has a mix of 1, so it is lowered first. Otherwise the last check
        // would pass even if the writer never touched the mix.
        preset.set ("mix", 0.5f);
        setPresetStereoDefaults (preset, c.target, c.uncapped, c.amount);
        EXPECT_FLOAT_EQ (valueOf (preset, "stereoWidthHigh"), c.high) << c.target;
        EXPECT_FLOAT_EQ (valueOf (preset, "stereoImageWidth"), c.image) << c.target;
        EXPECT_FLOAT_EQ (valueOf (preset, "stereoWidthSplitHz"), c.split) << c.target;
        EXPECT_FLOAT_EQ (valueOf (preset, "stereoWidthLow"), c.low) << c.target;
        EXPECT_FLOAT_EQ (valueOf (preset, "stereoWidthMax"), c.maximum) << c.target;
        EXPECT_FLOAT_EQ (valueOf (preset, "stereoWidthEnabled"), 1.0f);
        EXPECT_FLOAT_EQ (valueOf (preset, "stereoWidthAuto"), 1.0f);
        EXPECT_FLOAT_EQ (valueOf (preset, "mix"), 1.0f);
    }
}

TEST (FactoryBankWriters, SidechainDefaultsForAFastFullRangeTarget)
{
    auto preset = freshPreset();
    // The full-range case: the detector listens from 20 Hz to 8000 Hz and the separate low band
    // stays off. The crossover equals the low band's upper edge, 420 Hz, and the high band begins
    // 10 Hz above it. Range and band depth carry the same 6.5 dB.
    setPresetSidechainDefaults (preset, 1, 4, 0.5f);

    const Expected expected[] = {
        { "sidechainCompEnable", 1.0f }, { "sidechainCompResponseMode", 3.0f }, { "sidechainCompThresholdDb", -24.0f },
        { "sidechainCompRatio", 4.0f }, { "sidechainCompAttackMs", 1.5f }, { "sidechainCompReleaseMs", 145.0f },
        { "sidechainCompRangeDb", 6.5f }, { "sidechainPumpTargetBand1DepthDb", 6.5f }, { "sidechainCompLowBandMaxHz", 420.0f },
        { "sidechainCompHighBandMinHz", 430.0f }, { "sidechainCompCrossoverHz", 420.0f }, { "sidechainCompDetectorLowHz", 20.0f },
        { "sidechainCompDetectorHighHz", 8000.0f }, { "sidechainPumpTargetBand1Enable", 0.0f }, { "sonicSidechainTargetMode", 0.0f },
        { "sidechainCompMix", 0.78f }, { "mix", 1.0f },
    };

    for (const auto& e : expected)
        EXPECT_FLOAT_EQ (valueOf (preset, e.id), e.value) << e.id;

    // The low-end case narrows the detector to 220 Hz and the low band to 180 Hz, and it enables
    // band 1, which the case above leaves off. The attack is slower, 4 ms against 1.5 ms.
    auto kick = freshPreset();
    setPresetSidechainDefaults (kick, 0, 1, 0.5f);
    EXPECT_FLOAT_EQ (valueOf (kick, "sidechainCompDetectorHighHz"), 220.0f);
    EXPECT_FLOAT_EQ (valueOf (kick, "sidechainCompLowBandMaxHz"), 180.0f);
    EXPECT_FLOAT_EQ (valueOf (kick, "sidechainPumpTargetBand1Enable"), 1.0f);
    EXPECT_FLOAT_EQ (valueOf (kick, "sidechainCompAttackMs"), 4.0f);

    // A third combination, with the slowest attack of the three, 12 ms, the band centred at 1000
    // Hz and the other target mode.
    auto vocal = freshPreset();
    setPresetSidechainDefaults (vocal, 3, 3, 0.5f);
    EXPECT_FLOAT_EQ (valueOf (vocal, "sidechainCompAttackMs"), 12.0f);
    EXPECT_FLOAT_EQ (valueOf (vocal, "sidechainPumpTargetBand1LocationHz"), 1000.0f);
    EXPECT_FLOAT_EQ (valueOf (vocal, "sonicSidechainTargetMode"), 1.0f);
}

//==============================================================================
// Model recipes

TEST (FactoryBankModelRecipes, TargetRecipeAndOrdinalGiveTheSlotModels)
{
    struct Case { int target; int recipe; int ordinal; SlotModelArray slots; };
    // The ordinal rotates the list to the left, modulo 8: ordinal 1 starts at the second model,
    // and 9 gives the same result as 1. Ordinal -1 must wrap to 7 and start at the last model,
    // although the % operator of C++ would give -1. Recipe 3 gives the same models for targets 1
    // and 7, recipe 6 for 3 and 5, while recipe 0 depends on the target.
    const Case cases[] = {
        { 0, 0, 0,  { 1, 54, 78, 50, 80, 40, 22, 67 } },
        { 0, 0, 1,  { 54, 78, 50, 80, 40, 22, 67, 1 } },
        { 0, 0, 9,  { 54, 78, 50, 80, 40, 22, 67, 1 } },
        { 1, 3, 0,  { 22, 68, 49, 69, 2, 74, 16, 18 } },
        { 2, 5, 4,  { 54, 63, 2, 17, 58, 55, 3, 64 } },
        { 3, 6, 0,  { 61, 65, 32, 33, 34, 35, 80, 75 } },
        { 5, 6, 0,  { 61, 65, 32, 33, 34, 35, 80, 75 } },
        { 7, 0, 0,  { 0, 0, 0, 0, 0, 0, 0, 0 } },
        { 7, 3, 0,  { 22, 68, 49, 69, 2, 74, 16, 18 } },
        { 0, 0, -1, { 67, 1, 54, 78, 50, 80, 40, 22 } },
        { 1, 0, 0,  { 22, 68, 49, 58, 2, 69, 52, 62 } },
        { 2, 0, 0,  { 54, 58, 53, 61, 64, 62, 63, 55 } },
        { 3, 0, 0,  { 75, 76, 77, 61, 65, 51, 13, 69 } },
        { 4, 0, 0,  { 83, 84, 85, 86, 37, 48, 67, 51 } },
        { 5, 0, 0,  { 72, 69, 70, 71, 37, 12, 74, 67 } },
    };

    // The arrays are compared whole, so a wrong order fails just as a wrong model does.
    for (const auto& c : cases)
        EXPECT_EQ (buildPresetModelRecipe (c.target, c.recipe, c.ordinal), c.slots)
            << "target " << c.target << " recipe " << c.recipe << " ordinal " << c.ordinal;
}

TEST (FactoryBankModelRecipes, NamesResolveByTheFirstPathThatContainsThem)
{
    struct Case { const char* name; std::int32_t fallback; std::int32_t index; };
    // The catalogue is searched for the name as part of a path, and the first hit wins over the
    // fallback: "LP Tight" gives 2 and not 38. The search is case-sensitive, so "lp tight" finds
    // nothing and falls back to 38. A fallback past the end is limited, 500 to 97, while 5 is
    // kept.
    const Case cases[] = {
        { "LP Tight", 38, 2 }, { "Notch Narrow", 45, 13 }, { "All-pass", 47, 48 }, { "Twin-peak", 64, 64 },
        { "Formant", 24, 32 }, { "LP Gentle", 36, 37 }, { "Bass Growl", 78, 80 }, { "Vocal Focus", 72, 75 },
        { "lp tight", 38, 38 }, { "No Such Model", 500, 97 }, { "No Such Model", 5, 5 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (resolveRecipeModel (c.name, c.fallback), c.index) << c.name;
}

//==============================================================================
// Purpose and range recipes

TEST (FactoryBankPurposeRecipes, RouteFourIsThePurposeControl)
{
    using namespace FactoryTarget;
    using namespace FactoryKind;

    struct Case { FactoryPresetDescriptor d; int flag; RouteExpectation route2; RouteExpectation route4; };
    // Route 4 is chosen from the name, category, target and kind. The second row shows that letter
    // case in the name is ignored. Destination 52 goes with a negative amount and a narrower
    // range, 0.10 to 0.62, and destination 7 may reach 1. The repeated Reese Orbit row differs
    // only in the flag, which sends route 2 to 42 with amount 0.22 and leaves route 4 alone.
    const Case cases[] = {
        { descriptor ("Z-Plane Prism", "Synths > Complex", synths, complex, 13), 0,
          { 2, 9, 0, 0.14f, 0.04f, 0.82f }, { 4, 51, 2, 0.12f, 0.08f, 0.86f } },
        { descriptor ("z-plane PRISM", "Synths > Complex", synths, complex, 13), 0,
          { 2, 9, 0, 0.14f, 0.04f, 0.82f }, { 4, 51, 2, 0.12f, 0.08f, 0.86f } },
        { descriptor ("Peak Tamer", "Mix & Utility > Dynamics & Glue", mixBus, utility, 14), 0,
          { 2, 9, 0, 0.14f, 0.04f, 0.82f }, { 4, 52, 0, -0.12f, 0.10f, 0.62f } },
        { descriptor ("Kick-Bass Space Maker", "Mix & Utility > Low-End Control", mixBus, utility, 9), 0,
          { 2, 9, 0, 0.14f, 0.04f, 0.82f }, { 4, 74, 0, 0.14f, 0.08f, 0.86f } },
        { descriptor ("Sub Mono Guard", "Mix & Utility > Low-End Control", bass, utility, 14), 0,
          { 2, 9, 0, 0.14f, 0.04f, 0.82f }, { 4, 67, 0, 0.14f, 0.08f, 0.86f } },
        { descriptor ("Low-Mid Mud Resolver", "Mix & Utility > Low-End Control", mixBus, utility, 0), 0,
          { 2, 9, 0, 0.14f, 0.04f, 0.82f }, { 4, 4, 2, 0.10f, 0.08f, 0.86f } },
        { descriptor ("Bass Rage Safe", "Feel Based > Saturation & Drive > Bass", bass, saturation, 12), 0,
          { 2, 2, 0, 0.14f, 0.04f, 0.82f }, { 4, 52, 0, -0.12f, 0.10f, 0.62f } },
        { descriptor ("Reese Iron", "Feel Based > Saturation & Drive > Bass", bass, saturation, 7), 0,
          { 2, 2, 0, 0.14f, 0.04f, 0.82f }, { 4, 7, 2, 0.14f, 0.08f, 1.0f } },
        { descriptor ("Reese Orbit", "Bass > Complex", bass, complex, 17), 0,
          { 2, 2, 0, 0.14f, 0.04f, 0.82f }, { 4, 3, 2, 0.14f, 0.08f, 0.86f } },
        { descriptor ("Reese Orbit", "Bass > Complex", bass, complex, 17), 1,
          { 2, 42, 0, 0.22f, 0.04f, 0.82f }, { 4, 3, 2, 0.14f, 0.08f, 0.86f } },
        { descriptor ("Hat Silk", "Drums > Basic", drums, basic, 0), 0,
          { 2, 4, 0, 0.14f, 0.04f, 0.82f }, { 4, 7, 2, 0.14f, 0.08f, 1.0f } },
        { descriptor ("808 1 - Pure Sub", "Bass > 808 Range", bass, basic, 0), 0,
          { 2, 9, 0, 0.14f, 0.04f, 0.82f }, { 4, 51, 2, 0.12f, 0.08f, 0.86f } },
        { descriptor ("Backing Vocal Space", "Vocals > Basic", vocals, basic, 16), 0,
          { 2, 9, 0, 0.14f, 0.04f, 0.82f }, { 4, 63, 2, 0.12f, 0.08f, 0.86f } },
        { descriptor ("Lead Centre Halo", "Feel Based > Stereo Width Driven > Vocals", vocals, width, 16), 0,
          { 2, 2, 0, 0.14f, 0.04f, 0.82f }, { 4, 63, 2, 0.12f, 0.08f, 0.86f } },
    };

    for (const auto& c : cases)
    {
        // A new preset for each case, since routes written by one recipe would otherwise remain
        // for the next.
        auto preset = freshPreset();
        applyPurposeRecipe (preset, c.d, c.flag);
        // Adds the preset name to failures raised inside expectPresetRoute, which reports only the
        // route number.
        SCOPED_TRACE (c.d.name.toStdString());
        expectPresetRoute (preset, c.route2);
        expectPresetRoute (preset, c.route4);
        // Source 11 and the two macro values are the same for all the cases; only the destination,
        // mode, amount and range of the route depend on the purpose.
        EXPECT_FLOAT_EQ (valueOf (preset, "modSrc4"), 11.0f);
        EXPECT_FLOAT_EQ (valueOf (preset, "macro1"), 0.12f);
        EXPECT_FLOAT_EQ (valueOf (preset, "macro4Max"), 0.74f);
    }
}

TEST (FactoryBankPurposeRecipes, MacroOneDrivesCutoffOnBassAndTransformOnDrums)
{
    using namespace FactoryTarget;

    // Route 1 follows the target: bass goes to destination 4 with amount 0.18, drums to 9 and
    // vocals to 1, both with 0.14. The minimum and maximum are shared.
    auto bassPreset = freshPreset();
    applyPurposeRecipe (bassPreset, descriptor ("Sub Foundation", "Bass > Basic", bass, FactoryKind::basic, 0), 0);
    expectPresetRoute (bassPreset, { 1, 4, 2, 0.18f, 0.08f, 0.88f });

    auto drumsPreset = freshPreset();
    applyPurposeRecipe (drumsPreset, descriptor ("Hat Silk", "Drums > Basic", drums, FactoryKind::basic, 0), 0);
    expectPresetRoute (drumsPreset, { 1, 9, 2, 0.14f, 0.08f, 0.88f });
    // Route 3 keeps its destination and range for drums and vocals; only the amount differs, 0.15
    // here against 0.10 for the vocal preset below.
    expectPresetRoute (drumsPreset, { 3, 6, 0, 0.15f, 0.02f, 0.72f });

    auto vocalPreset = freshPreset();
    applyPurposeRecipe (vocalPreset, descriptor ("Vocal Focus", "Vocals > Basic", vocals, FactoryKind::basic, 0), 0);
    expectPresetRoute (vocalPreset, { 1, 1, 2, 0.14f, 0.08f, 0.88f });
    expectPresetRoute (vocalPreset, { 3, 6, 0, 0.10f, 0.02f, 0.72f });
}

TEST (FactoryBankRangeRecipes, RowsScaleWithTheOrdinalAndTheTailFollowsAnyRangeCategory)
{
    using namespace FactoryTarget;
    using namespace FactoryKind;

    {
        // Ordinal 0 gives the fraction 0, so the row's starting values appear unscaled. The basic
        // kind gets no movement and no LFO depth.
        auto preset = freshPreset();
        applyRangeRecipe (preset, descriptor ("Lead 1 - Clean Focus", "Synths > Lead Range", synths, basic, 0, 0));
        // Slots whose first digit is 0 take the first model, the others the second, and filterA
        // and filterB follow the same split.
        for (const char* id : { "model000", "model010", "model001", "model011", "filterA" })
            EXPECT_FLOAT_EQ (valueOf (preset, id), 37.0f) << id;
        for (const char* id : { "model100", "model110", "model101", "model111", "filterB" })
            EXPECT_FLOAT_EQ (valueOf (preset, id), 54.0f) << id;
        EXPECT_FLOAT_EQ (valueOf (preset, "cutoff"), 2400.0f);
        EXPECT_FLOAT_EQ (valueOf (preset, "drive"), 0.55f);
        EXPECT_NEAR (valueOf (preset, "mix"), 0.8124f, 1.0e-4f);
        EXPECT_FLOAT_EQ (valueOf (preset, "routingSplitHz"), 720.0f);
        EXPECT_FLOAT_EQ (valueOf (preset, "morphIntensity"), 0.9f);
        EXPECT_FLOAT_EQ (valueOf (preset, "morphTimeMs"), 90.0f);
        EXPECT_FLOAT_EQ (valueOf (preset, "movementAmount"), 0.0f);
        EXPECT_FLOAT_EQ (valueOf (preset, "lfoDepth"), 0.0f);
    }

    // The fraction is the ordinal divided by 5 and stops at 1, so ordinal 7 must give the same
    // values as ordinal 5. The bare name "Reese" shows that the category, not the name, selects
    // the row.
    for (const int ordinal : { 5, 7 })
    {
        auto preset = freshPreset();
        applyRangeRecipe (preset, descriptor ("Reese", "Bass > Reese Range", bass, complex, 12, ordinal));
        EXPECT_FLOAT_EQ (valueOf (preset, "cutoff"), 885.0f) << ordinal;
        EXPECT_FLOAT_EQ (valueOf (preset, "resonance"), 0.275f) << ordinal;
        EXPECT_FLOAT_EQ (valueOf (preset, "drive"), 4.4f) << ordinal;
        // Compared with a tolerance because the mix is a square root and the literal is rounded to
        // four decimals.
        EXPECT_NEAR (valueOf (preset, "mix"), 0.9721f, 1.0e-4f) << ordinal;
        EXPECT_FLOAT_EQ (valueOf (preset, "morphIntensity"), 1.28f) << ordinal;
        EXPECT_FLOAT_EQ (valueOf (preset, "morphTimeMs"), 240.0f) << ordinal;
        EXPECT_FLOAT_EQ (valueOf (preset, "movementAmount"), 0.9f) << ordinal;
        EXPECT_FLOAT_EQ (valueOf (preset, "lfoDepth"), 0.38f) << ordinal;
        EXPECT_FLOAT_EQ (valueOf (preset, "lfo2Depth"), 0.28f) << ordinal;
        EXPECT_FLOAT_EQ (valueOf (preset, "lowEndTamerAmountDb"), 4.75f) << ordinal;
    }

    {
        auto preset = freshPreset();
        applyRangeRecipe (preset, descriptor ("808", "Bass > 808 Range", bass, basic, 1, 1));
        EXPECT_FLOAT_EQ (valueOf (preset, "model100"), 78.0f);
        // At ordinal 1 the 808 row uses the bass boost and leaves the low-end tamer off. The block
        // below, at ordinal 3, expects the reverse, so the two are exclusive in these rows.
        EXPECT_FLOAT_EQ (valueOf (preset, "bassBoostEnable"), 1.0f);
        EXPECT_FLOAT_EQ (valueOf (preset, "bassBoostFreqHz"), 64.0f);
        EXPECT_FLOAT_EQ (valueOf (preset, "bassBoostAmountDb"), 1.6f);
        EXPECT_FLOAT_EQ (valueOf (preset, "lowEndTamerEnable"), 0.0f);
    }

    {
        auto preset = freshPreset();
        applyRangeRecipe (preset, descriptor ("808", "Bass > 808 Range", bass, movement, 14, 3));
        // The fraction is 3 / 5 = 0.6, which gives 0.756. The movement kind has movement but no
        // LFO depth, unlike the complex kind above, which has both.
        EXPECT_FLOAT_EQ (valueOf (preset, "movementAmount"), 0.54f + 0.36f * 0.6f);
        EXPECT_FLOAT_EQ (valueOf (preset, "lfoDepth"), 0.0f);
        EXPECT_FLOAT_EQ (valueOf (preset, "bassBoostEnable"), 0.0f);
        EXPECT_FLOAT_EQ (valueOf (preset, "lowEndTamerEnable"), 1.0f);
    }

    {
        auto preset = freshPreset();
        // A range category without a row of its own. The cutoff stays at the baseline's 20000, but
        // the common tail still runs with the fraction 4 / 5 = 0.8, giving a morph intensity of
        // 1.224 and a second LFO depth of 0.26.
        applyRangeRecipe (preset, descriptor ("Other", "Pads > Shimmer Range", stringsAndPads, complex, 13, 4));
        EXPECT_FLOAT_EQ (valueOf (preset, "cutoff"), 20000.0f);
        EXPECT_FLOAT_EQ (valueOf (preset, "morphIntensity"), 1.0f + 0.28f * 0.8f);
        EXPECT_FLOAT_EQ (valueOf (preset, "lfo2Depth"), 0.18f + 0.1f * 0.8f);
    }

    {
        // A category that is not a range must leave the preset exactly as it was, so the recipe
        // can be called without checking the category first.
        auto preset = freshPreset();
        applyRangeRecipe (preset, descriptor ("Sub Foundation", "Bass > Basic", bass, basic, 0, 0));
        EXPECT_TRUE (preset.tree.isEquivalentTo (fixture().baseline));
    }
}

TEST (FactoryBankRangeRecipes, FourModelSlotsFollowThePatternOneTwoThreeFourTwoThreeFourOne)
{
    auto preset = freshPreset();
    // The number beside each name is the fallback, and each differs from the expected index: "LP
    // Deep" resolves to 40, not 39. A failed name lookup would therefore show up in the slots.
    setPresetFourModelSlots (preset, { "LP Deep", 39 }, { "Bass Tight", 73 }, { "Bass Growl", 75 }, { "Moving Tone Blend", 65 });

    // Follows the slot order with the first digit fastest. The second half is the first half moved
    // on by one, so the last slot returns to the first model; the filters take the first two
    // models.
    const std::pair<const char*, float> expected[] = {
        { "model000", 40 }, { "model100", 78 }, { "model010", 80 }, { "model110", 67 }, { "model001", 78 },
        { "model101", 80 }, { "model011", 67 }, { "model111", 40 }, { "filterA", 40 }, { "filterB", 78 },
    };

    for (const auto& [id, value] : expected)
        EXPECT_FLOAT_EQ (valueOf (preset, id), value) << id;
}

//==============================================================================
// Authored caps

TEST (FactoryBankAuthoredCaps, RoutesOntoTheTransformShareABudgetOf008)
{
    auto preset = freshPreset();

    // Three routes of 0.06 add up to 0.18, above the budget of 0.08. They are scaled by 0.08 /
    // 0.18, so each ends at about 0.02667 and their proportions are kept.
    for (const int route : { 5, 6, 9 })
        setPresetMatrixRoute (preset, route, 1, 9, 2, 0.06f, 50.0f, 0.0f, 1.0f);

    setPresetMatrixRoute (preset, 7, 1, 4, 2, 0.5f, 50.0f, 0.0f, 1.0f);   // another destination: untouched
    preset.set ("modDst8", 9.0f);                                         // switched off: untouched
    preset.set ("modAmount8", 0.7f);

    // The descriptor has a description, which marks it as authored.
    applyAuthoredCaps (preset, descriptor ("Budget", "Synths > Basic", FactoryTarget::synths, FactoryKind::basic, 0, 0, 0.3f, "Authored."));

    for (const int route : { 5, 6, 9 })
    {
        EXPECT_NEAR (valueOf (preset, "modAmount" + juce::String (route)), 0.02667f, 1.0e-5f) << route;
        // The depth has to be scaled along with the amount, because the route writer stores both.
        EXPECT_NEAR (valueOf (preset, "modDepth" + juce::String (route)), 0.02667f, 1.0e-5f) << route;
    }

    EXPECT_FLOAT_EQ (valueOf (preset, "modAmount7"), 0.5f);
    EXPECT_FLOAT_EQ (valueOf (preset, "modAmount8"), 0.7f);
    // The property records the total after scaling, 0.08, not the 0.18 that was asked for.
    EXPECT_NEAR (static_cast<double> (preset.tree.getProperty ("factoryPresetTransformRouteBudget")), 0.08, 1.0e-7);
    EXPECT_TRUE (preset.tree.hasProperty ("factoryPresetEffectiveResonanceCeiling"));
}

TEST (FactoryBankAuthoredCaps, ABudgetWithinTheLimitIsKept)
{
    auto preset = freshPreset();
    // The budget counts magnitudes: an amount of -0.05 uses 0.05 of it. That is below 0.08, so
    // nothing is scaled and the sign stays.
    setPresetMatrixRoute (preset, 5, 1, 9, 2, -0.05f, 50.0f, 0.0f, 1.0f);

    applyAuthoredCaps (preset, descriptor ("Budget", "Synths > Basic", FactoryTarget::synths, FactoryKind::basic, 0, 0, 0.3f, "Authored."));

    EXPECT_FLOAT_EQ (valueOf (preset, "modAmount5"), -0.05f);
    EXPECT_NEAR (static_cast<double> (preset.tree.getProperty ("factoryPresetTransformRouteBudget")), 0.05, 1.0e-7);
}

//==============================================================================
// Descriptor table

TEST (FactoryBankDescriptors, TableHas385RowsWithValidFieldsAndUniqueStableIds)
{
    const auto& rows = getFactoryPresetDescriptors();
    ASSERT_EQ (rows.size(), 385u);

    // Category and name together form the stable identifier stored in a preset, so a duplicate
    // would make two presets indistinguishable. Insert reports false for a repeated key.
    std::set<juce::String> stableIds;
    std::map<juce::String, int> perCategory;

    for (size_t n = 0; n < rows.size(); ++n)
    {
        const auto& d = rows[n];
        SCOPED_TRACE (d.name.toStdString());

        EXPECT_TRUE (stableIds.insert (d.category + "::" + d.name).second);
        EXPECT_GE (d.target, 0);
        EXPECT_LE (d.target, 5);
        EXPECT_GE (d.kind, 0);
        EXPECT_LE (d.kind, 6);
        EXPECT_GE (d.recipe, 0);
        EXPECT_LE (d.recipe, 17);
        EXPECT_GE (d.style, 0);
        EXPECT_LE (d.style, 9);
        EXPECT_GE (d.intensity, 0.2f);
        EXPECT_LE (d.intensity, 0.92f);
        // The map starts a new category at 0, so ordinals must count 0, 1, 2 and so on within each
        // category in table order, even when its rows are not adjacent. Range recipes scale by
        // this number, so inserting a row shifts the ones after it.
        EXPECT_EQ (d.ordinal, perCategory[d.category]++);
        // The first 139 rows have no text and the rest have one. Since the text decides whether a
        // preset counts as authored, a row must be added on the proper side of this boundary.
        EXPECT_EQ (d.description.isEmpty(), n < 139);
    }

    // Fixed rows at the block boundaries. Row 139 has ordinal 4 because it continues a category
    // begun earlier. Bank entries are these positions plus one, so a moved row changes the
    // numbering of the bank.
    EXPECT_EQ (rows[0].name, "Sub Foundation");
    EXPECT_EQ (rows[139].name, "Sub Translation Guard");
    EXPECT_EQ (rows[139].ordinal, 4);
    EXPECT_EQ (rows[139].description, "Adds restrained upper weight so deep subs translate on small speakers without loosening the fundamental.");
    EXPECT_EQ (tableRow ("Kick Weight Control").ordinal, 4);
    EXPECT_EQ (rows[216].name, "Lead 6 - Prism Mutation");
    EXPECT_EQ (rows[217].name, "Bass - D&B Pressure");
    EXPECT_EQ (rows[384].name, "Tonal - Experimental Mutation");
    // Horns have no target of their own and share the one for strings and pads.
    EXPECT_EQ (tableRow ("Horns - Jungle Roll").target, FactoryTarget::stringsAndPads);
    EXPECT_EQ (tableRow ("Pianos - Jungle Roll").description,
               "Draws a smoothed multi-bar phrase through filter colour for pianos in a jungle roll production context.");
}
