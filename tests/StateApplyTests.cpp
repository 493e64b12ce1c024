/*
 * Tests how the processor keeps shapes, markers and parameters consistent when its session state
 * is edited or replaced. A change takes two steps: the setters or applyNonParameterState update
 * the stored shapes and the state tree, and the audio side later picks up the new versions,
 * through takeNonParameterStateAtBlockStart or a model's takeCustomCurve. The helpers build bare
 * trees, run both steps, and compare the stored values, their text in the tree and the copies used
 * for playing. Version counters show whether a shape was published at all, even when its values
 * are unchanged.
 */
#include "core/StateKeys.h"
#include "core/TAVOAudioProcessor.h"
#include "support/ParameterAccess.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using CustomCurve = TAVOAudioProcessor::CustomCurve;
using ShapeTable = TAVOAudioProcessor::ShapeTable;

// A reference to the live tree, so setting a property through it edits the processor's own session
// state.
juce::ValueTree& stateOf (TAVOAudioProcessor& p) { return p.getParameterState().state; }

// A missing property reads as an empty string, so tests that must tell missing from empty also ask
// hasProperty.
juce::String textOf (TAVOAudioProcessor& p, const juce::Identifier& key) { return stateOf (p)[key].toString(); }

CustomCurve filledCurve (float v)
{
    CustomCurve c;
    c.fill (v);
    return c;
}

ShapeTable filledShape (float v)
{
    ShapeTable s;
    s.fill (v);
    return s;
}

using tavo::test::setPlain;

float processorPlainOf (TAVOAudioProcessor& p, const juce::String& id)
{
    // The raw value is in the parameter's plain range, not normalised. The id has to exist,
    // because the lookup gives a null pointer otherwise.
    return p.getParameterState().getRawParameterValue (id)->load();
}

// What a host-driven replacement of the state does, then the audio thread's next block start.
void applyTree (TAVOAudioProcessor& p, const juce::ValueTree& tree)
{
    // The order matters: the new tree must be in place before applyNonParameterState reads it, and
    // the block start comes last because it picks up what that call published.
    p.getParameterState().replaceState (tree);
    p.applyNonParameterState();
    p.takeNonParameterStateAtBlockStart();
}

// The current state with its "PARAM" children only.
juce::ValueTree bareTree (TAVOAudioProcessor& p)
{
    // Works on a copy, so the processor's state is untouched until the tree is applied.
    auto tree = p.getParameterState().copyState();
    tree.removeAllProperties (nullptr);
    // Runs backwards because removing a child moves the later ones down, and a forward loop would
    // skip the one after it.
    for (int i = tree.getNumChildren(); --i >= 0;)
        if (tree.getChild (i).getType() != StateKeys::parameterType)
            tree.removeChild (i, nullptr);
    return tree;
}

// Flattens 8 slots with 2 models each into one array: slot 3, model 1 is at index 7.
std::array<int32_t, 16> curveVersions (const TAVOAudioProcessor& p)
{
    std::array<int32_t, 16> v {};
    for (size_t slot = 0; slot < 8; ++slot)
        for (size_t m = 0; m < 2; ++m)
            v[slot * 2 + m] = p.filterSlots[slot].models[m].pendingCurve.getVersion();
    return v;
}

// Every filter-model instance takes its newest curve, as the audio thread does between blocks.
void takeSlotCurves (TAVOAudioProcessor& p)
{
    for (auto& slot : p.filterSlots)
        for (auto& model : slot.models)
            model.takeCustomCurve();
}

void expectCurveEverywhere (TAVOAudioProcessor& p, float expected)
{
    // Comes first, because activeCurve keeps the older curve until a model takes the pending one.
    takeSlotCurves (p);
    for (int index : { 0, 1 })
        for (auto v : p.getCustomFilterCurve (index))
            ASSERT_FLOAT_EQ (v, expected) << "curve " << index;

    const auto text = ShapeText::format (filledCurve (expected));
    EXPECT_EQ (textOf (p, StateKeys::customCurveA), text);
    EXPECT_EQ (textOf (p, StateKeys::customCurveB), text);

    for (auto& slot : p.filterSlots)
        for (auto& model : slot.models)
            for (auto v : model.activeCurve)
                ASSERT_FLOAT_EQ (v, expected);
}
} // namespace

//==============================================================================
TEST (ShapeSetters, CurveSetterFeedsOnlyItsHalfOfTheSlots)
{
    // Index 0 means curve A and the other indices tested, including 7 and -1, mean curve B.
    const struct { int index; bool isA; } cases[] { { 0, true }, { 1, false }, { 7, false }, { -1, false } };

    for (const auto& c : cases)
    {
        TAVOAudioProcessor p;
        // Takes what construction published, so that models left unfed below show the default 0.5.
        takeSlotCurves (p);
        const auto versionsBefore = curveVersions (p);
        const auto otherTextBefore = textOf (p, c.isA ? StateKeys::customCurveB : StateKeys::customCurveA);
        const auto otherCurveBefore = p.getCustomFilterCurve (c.isA ? 1 : 0);

        // Two values lie outside 0..1 and one is not a number. The stored curve and its text keep
        // 1.3 and -0.2, the models get them limited to 1 and 0, and the NaN is already 0 when it
        // is stored.
        auto curve = filledCurve (0.25f);
        curve[5] = 1.3f;
        curve[6] = -0.2f;
        curve[7] = NAN;   // never reaches the audio or the session
        p.setCustomFilterCurve (curve, c.index);

        SCOPED_TRACE (c.index);
        const auto& stored = p.getCustomFilterCurve (c.index);
        EXPECT_EQ (stored[5], 1.3f);
        EXPECT_EQ (stored[6], -0.2f);
        EXPECT_EQ (stored[7], 0.0f);
        EXPECT_EQ (stored[0], 0.25f);
        EXPECT_EQ (p.getCustomFilterCurve (c.isA ? 1 : 0), otherCurveBefore);

        const auto tokens = juce::StringArray::fromTokens (textOf (p, c.isA ? StateKeys::customCurveA : StateKeys::customCurveB), ",", {});
        // One number for each of the curve's 64 points, written with six decimals.
        ASSERT_EQ (tokens.size(), 64);
        EXPECT_EQ (tokens[0], "0.250000");
        EXPECT_EQ (tokens[5], "1.300000");
        EXPECT_EQ (tokens[6], "-0.200000");
        EXPECT_EQ (tokens[7], "0.000000");
        EXPECT_EQ (textOf (p, c.isA ? StateKeys::customCurveB : StateKeys::customCurveA), otherTextBefore);

        const auto versionsAfter = curveVersions (p);
        takeSlotCurves (p);
        for (size_t slot = 0; slot < 8; ++slot)
        {
            // Curve A feeds slots 0 to 3 and curve B slots 4 to 7. With index 1, slot 5 gives
            // false == false and counts as fed.
            const bool fed = (slot < 4) == c.isA;
            for (size_t m = 0; m < 2; ++m)
            {
                const auto& model = p.filterSlots[slot].models[m];
                // Exactly one new version for a fed model: a second publication in the same call
                // would fail as well.
                EXPECT_EQ (versionsAfter[slot * 2 + m], versionsBefore[slot * 2 + m] + (fed ? 1 : 0)) << slot;
                EXPECT_EQ (model.activeCurve[5], fed ? 1.0f : 0.5f) << slot;
                EXPECT_EQ (model.activeCurve[6], fed ? 0.0f : 0.5f) << slot;
                EXPECT_EQ (model.activeCurve[7], fed ? 0.0f : 0.5f) << slot;
                EXPECT_EQ (model.activeCurve[0], fed ? 0.25f : 0.5f) << slot;
            }
        }
    }
}

// Unlike the filter curves, the phrase is limited to 0..1 when it is stored, so the values and
// their text agree.
TEST (ShapeSetters, MovementSetterLimitsThePhraseAndMarksTheState)
{
    TAVOAudioProcessor p;
    const auto versionBefore = p.movementShape.getVersion();

    auto phrase = filledShape (0.5f);
    phrase[3] = -0.2f;
    phrase[4] = 1.5f;
    phrase[5] = NAN;
    p.setMovementShape (phrase);

    EXPECT_EQ (p.movementShape.values()[3], 0.0f);
    EXPECT_EQ (p.movementShape.values()[4], 1.0f);
    EXPECT_EQ (p.movementShape.values()[5], 0.0f);
    EXPECT_EQ (p.movementShape.getVersion(), versionBefore + 1);

    const auto tokens = juce::StringArray::fromTokens (textOf (p, StateKeys::movementShapeV1), ",", {});
    ASSERT_EQ (tokens.size(), 1025);
    EXPECT_EQ (tokens[3], "0.000000");
    EXPECT_EQ (tokens[4], "1.000000");
    EXPECT_EQ (tokens[5], "0.000000");
    EXPECT_EQ (tokens[6], "0.500000");

    // Setting the phrase a second time must leave the marker at 1, stored as an integer and not as
    // text.
    p.setMovementShape (phrase);
    EXPECT_TRUE (stateOf (p)[StateKeys::movementStateVersion].isInt());
    EXPECT_EQ ((int) stateOf (p)[StateKeys::movementStateVersion], 1);
}

TEST (ShapeSetters, SignalFlowOrderIsAlwaysTheFixedOne)
{
    TAVOAudioProcessor p;
    // Plants a different order first, since the tree already holds the fixed one after
    // construction and the reset would otherwise prove nothing.
    stateOf (p).setProperty (StateKeys::postFilterSignalFlowOrder, "4,3,2,1,0", nullptr);
    p.resetPostFilterSignalFlowOrder();
    EXPECT_EQ (textOf (p, StateKeys::postFilterSignalFlowOrder), "0,2,1,3,4");
}

TEST (ShapeSetters, LfoIsSyncedToSpecialOnlyWithSyncOnAndTheSpecialDivision)
{
    // Note 10 is the special division, and it counts only while sync is on: 9 and 2 with sync on
    // give false, as does 10 with sync off.
    const struct { float sync; float note; bool special; } cases[] {
        { 1.0f, 9.0f, false }, { 1.0f, 10.0f, true }, { 0.0f, 10.0f, false }, { 1.0f, 2.0f, false },
    };
    for (const auto& prefix : { "lfo", "lfo2", "lfo3" })
    {
        for (const auto& c : cases)
        {
            TAVOAudioProcessor p;
            setPlain (p, juce::String (prefix) + "Sync", c.sync);
            setPlain (p, juce::String (prefix) + "SyncNote", c.note);
            EXPECT_EQ (p.isLfoSyncedToSpecial (prefix), c.special) << prefix << " " << c.sync << " " << c.note;
        }
    }

    TAVOAudioProcessor p;
    // An unknown prefix has no parameters to read and must give false.
    EXPECT_FALSE (p.isLfoSyncedToSpecial ("lfo9"));
}

//==============================================================================
TEST (StateApply, ConstructionLeavesTheDefaultShapesAndMarkers)
{
    TAVOAudioProcessor p;
    // The first factory preset may carry its own shape; the default is one sine cycle.
    const auto lfo = TAVOAudioProcessor::makeDefaultCustomLfoShape();
    // The table has 1025 points, so index 1024 closes the cycle on the value of index 0. A quarter
    // of the way, at 256, lies the peak of 1, and at 768 the low point of 0. The crossings are
    // compared with a tolerance because the sine is not exactly zero in floating point.
    EXPECT_NEAR (lfo[0], 0.5f, 1.0e-6f);
    EXPECT_NEAR (lfo[512], 0.5f, 1.0e-6f);
    EXPECT_NEAR (lfo[1024], 0.5f, 1.0e-6f);
    EXPECT_EQ (lfo[256], 1.0f);
    EXPECT_EQ (lfo[768], 0.0f);

    for (auto v : p.movementShape.values())
        ASSERT_EQ (v, 0.0f);

    for (int index : { 0, 1 })
        for (auto v : p.getCustomFilterCurve (index))
            ASSERT_EQ (v, 0.5f);

    auto& tree = stateOf (p);
    // The key names are written out, so a changed text behind a StateKeys constant would be
    // noticed; stored sessions depend on these names.
    for (const auto* key : { "customCurveA", "customCurveB", "movementShapeV1", "movementStateVersion",
                             "lfoShapeExtensionStateVersion", "postFilterSignalFlowOrder" })
        EXPECT_TRUE (tree.hasProperty (key)) << key;
}

TEST (StateApply, BareTreeGetsDefaultsAndMarkersAndKeepsCurvesAndLfoShape)
{
    // The two rounds differ in whether LFO2 is synced to the special division, which decides what
    // the missing phrase is filled with.
    for (const bool lfo2SyncedToSpecial : { false, true })
    {
        TAVOAudioProcessor p;
        const auto curveA = filledCurve (0.6f);
        p.setCustomFilterCurve (curveA, 0);
        p.setCustomFilterCurve (curveA, 1);
        auto lfo = filledShape (0.3f);
        // One differing end point, so that a flat table of 0.3 cannot pass for this shape.
        lfo[1024] = 0.9f;
        p.customLfoShape.set (lfo);
        const auto lfoVersion = p.customLfoShape.getVersion();
        // Without its marker in the tree, the extension value 3 is not trusted, and the three
        // parameters must return to 0.
        for (const auto* id : { "lfoShapeExtension", "lfo2ShapeExtension", "lfo3ShapeExtension" })
            setPlain (p, id, 3.0f);
        if (lfo2SyncedToSpecial)
        {
            setPlain (p, "lfo2Sync", 1.0f);
            setPlain (p, "lfo2SyncNote", 10.0f);
        }

        applyTree (p, bareTree (p));

        SCOPED_TRACE (lfo2SyncedToSpecial);
        expectCurveEverywhere (p, 0.6f);
        EXPECT_EQ (p.customLfoShape.values(), lfo);
        // The tree brings no LFO shape, so the shape must not even be published again.
        EXPECT_EQ (p.customLfoShape.getVersion(), lfoVersion);

        // With LFO2 synced to the special division the phrase takes over the custom LFO shape;
        // otherwise it becomes silent. The same table must arrive in the stored phrase, in the
        // modulator that plays it and in the text.
        const auto expectedPhrase = lfo2SyncedToSpecial ? lfo : filledShape (0.0f);
        EXPECT_EQ (p.movementShape.values(), expectedPhrase);
        EXPECT_EQ (p.movementModulator.shape, expectedPhrase);
        EXPECT_EQ (textOf (p, StateKeys::movementShapeV1), ShapeText::format (expectedPhrase));
        EXPECT_EQ ((int) stateOf (p)[StateKeys::movementStateVersion], 1);
        EXPECT_EQ ((int) stateOf (p)[StateKeys::lfoShapeExtensionStateVersion], 1);
        EXPECT_EQ (textOf (p, StateKeys::postFilterSignalFlowOrder), "0,2,1,3,4");
        for (const auto* id : { "lfoShapeExtension", "lfo2ShapeExtension", "lfo3ShapeExtension" })
            EXPECT_EQ (processorPlainOf (p, id), 0.0f) << id;
    }
}

TEST (StateApply, TreeWithTheExtensionMarkerKeepsItsExtensions)
{
    TAVOAudioProcessor p;
    setPlain (p, "lfo2ShapeExtension", 2.0f);
    auto tree = bareTree (p);
    // The marker is the one difference from the bare tree, so it alone decides that the value 2
    // survives.
    tree.setProperty (StateKeys::lfoShapeExtensionStateVersion, 1, nullptr);
    applyTree (p, tree);
    EXPECT_EQ (processorPlainOf (p, "lfo2ShapeExtension"), 2.0f);
}

TEST (StateApply, BothCurvesComeFromTheFirstCurveTextPresent)
{
    // Curve A is preferred, then B, then the older single curve, and the chosen text fills both
    // curves, so "0.1" and "0.2" together give 0.1 twice. One number is enough for a whole flat
    // curve. The text "nan" counts as present and gives 0.
    const struct { const char* a; const char* b; const char* legacy; float expected; } cases[] {
        { nullptr, "0.2", nullptr, 0.2f },
        { "0.1", "0.2", nullptr, 0.1f },
        { nullptr, nullptr, "0.3", 0.3f },
        { "0.1", nullptr, "0.3", 0.1f },
        { nullptr, "0.2", "0.3", 0.2f },
        { "", "", "0.3", 0.3f },      // empty texts count as missing
        { "nan", nullptr, nullptr, 0.0f },
    };
    for (const auto& c : cases)
    {
        TAVOAudioProcessor p;
        auto tree = bareTree (p);
        // A null text leaves the property out, whereas "" stores an empty property; the table
        // needs both forms.
        for (const auto& [key, text] : { std::pair { StateKeys::customCurveA, c.a },
                                         std::pair { StateKeys::customCurveB, c.b },
                                         std::pair { StateKeys::customCurve, c.legacy } })
            if (text != nullptr)
                tree.setProperty (key, text, nullptr);

        applyTree (p, tree);
        SCOPED_TRACE (testing::Message() << (c.a ? c.a : "-") << " " << (c.b ? c.b : "-") << " " << (c.legacy ? c.legacy : "-"));
        expectCurveEverywhere (p, c.expected);
    }
}

TEST (StateApply, TreeWithoutCurvesKeepsBothCurvesAsTheyAre)
{
    TAVOAudioProcessor p;
    // Two different values, so that copying one curve over the other would show.
    p.setCustomFilterCurve (filledCurve (0.6f), 0);
    p.setCustomFilterCurve (filledCurve (0.7f), 1);

    applyTree (p, bareTree (p));

    EXPECT_EQ (p.getCustomFilterCurve (0), filledCurve (0.6f));
    EXPECT_EQ (p.getCustomFilterCurve (1), filledCurve (0.7f));
    // The bare tree had no curve texts, so they must be written back from the curves that were
    // kept.
    EXPECT_EQ (textOf (p, StateKeys::customCurveA), ShapeText::format (filledCurve (0.6f)));
    EXPECT_EQ (textOf (p, StateKeys::customCurveB), ShapeText::format (filledCurve (0.7f)));
}

TEST (StateApply, StoredSignalFlowOrderIsReplacedByTheFixedOne)
{
    TAVOAudioProcessor p;
    auto tree = bareTree (p);
    tree.setProperty (StateKeys::postFilterSignalFlowOrder, "4,3,2,1,0", nullptr);
    applyTree (p, tree);
    EXPECT_EQ (textOf (p, StateKeys::postFilterSignalFlowOrder), "0,2,1,3,4");
}

TEST (StateApply, CustomLfoShapeIsTakenFromTheTreeWhenPresent)
{
    TAVOAudioProcessor p;
    const auto versionBefore = p.customLfoShape.getVersion();
    auto tree = bareTree (p);
    tree.setProperty (StateKeys::customLfoShape, "0,1", nullptr);
    applyTree (p, tree);

    EXPECT_EQ (p.customLfoShape.getVersion(), versionBefore + 1);
    // Two points are stretched linearly over the 1025: index 512 gets 512 / 1024 = 0.5, and the
    // last index exactly 1.
    for (int i = 0; i < 1025; ++i)
        ASSERT_EQ (p.customLfoShape.values()[(size_t) i], (float) i / 1024.0f);
    EXPECT_EQ (textOf (p, StateKeys::customLfoShape), "0,1");   // kept as it came
}

TEST (StateApply, MovementPhraseFollowsItsMarker)
{
    auto canonical = filledShape (0.0f);
    // Multiples of 1/8 up to 0.75 are exact in binary and fit into six decimals, so going through
    // text does not change them.
    for (size_t i = 0; i < canonical.size(); ++i)
        canonical[i] = (float) (i % 7) / 8.0f;
    const auto canonicalText = ShapeText::format (canonical);

    // Not the writer's form, so a rewrite would show.
    juce::StringArray looseTokens;
    // Writes 0.125 in the short form, while ShapeText::format pads it to "0.125000". The values
    // are equal but the texts differ.
    for (auto v : canonical)
        looseTokens.add (juce::String (v));
    const auto looseText = looseTokens.joinIntoString (",");

    // The marker decides whether the state is rewritten. With it, the tree is taken as it stands,
    // even if the phrase is missing; without it, the phrase is written in full form, silent if
    // there was none.
    struct Case
    {
        const char* name;
        bool marker;
        juce::String phraseText;   // empty: no property
        ShapeTable expected;
        bool expectPropertyPresent;
        juce::String expectedText;
    };

    // The expected result of stretching a 64-point phrase to the full table, made with the parser
    // itself.
    ShapeTable ramp64;
    parseCommaFloatList (ShapeText::format (std::span<const float> (canonical.data(), 64)), ramp64);

    const Case cases[] {
        { "marker and phrase: taken, not rewritten", true, looseText, canonical, true, looseText },
        { "marker without phrase: silent, phrase stays absent", true, {}, filledShape (0.0f), false, {} },
        { "no marker: phrase written in canonical form", false, looseText, canonical, true, canonicalText },
        { "no marker, 64 points: stretched", false, ShapeText::format (std::span<const float> (canonical.data(), 64)),
          ramp64, true, ShapeText::format (ramp64) },
        { "no marker, no phrase: silent phrase written", false, {}, filledShape (0.0f), true, ShapeText::format (filledShape (0.0f)) },
    };

    for (const auto& c : cases)
    {
        TAVOAudioProcessor p;
        // A phrase of 0.9 beforehand makes it visible if the old phrase survives where silence is
        // expected.
        p.setMovementShape (filledShape (0.9f));
        auto tree = bareTree (p);
        if (c.marker)
            tree.setProperty (StateKeys::movementStateVersion, 1, nullptr);
        if (c.phraseText.isNotEmpty())
            tree.setProperty (StateKeys::movementShapeV1, c.phraseText, nullptr);

        applyTree (p, tree);

        SCOPED_TRACE (c.name);
        for (size_t i = 0; i < c.expected.size(); ++i)
            ASSERT_NEAR (p.movementShape.values()[i], c.expected[i], 1.0e-6f) << i;
        // The modulator's own copy must match exactly, as it is taken from the stored phrase and
        // not parsed again.
        EXPECT_EQ (p.movementModulator.shape, p.movementShape.values());
        EXPECT_EQ (stateOf (p).hasProperty (StateKeys::movementShapeV1), c.expectPropertyPresent);
        EXPECT_EQ (textOf (p, StateKeys::movementShapeV1), c.expectedText);
        EXPECT_EQ ((int) stateOf (p)[StateKeys::movementStateVersion], 1);
    }
}

TEST (StateApply, MovementRestartLandsAtTheNextBlockStart)
{
    TAVOAudioProcessor p;
    auto tree = bareTree (p);
    // Starts at 0.4 and not at 0, so a restarted output can be told from one that was just
    // cleared.
    tree.setProperty (StateKeys::movementShapeV1, "0.4,1", nullptr);

    // The engine's own state, as a running block left it.
    p.takeNonParameterStateAtBlockStart();
    auto& m = p.movementModulator;
    // Puts values into the playback and detector state that a restart must overwrite; the depth of
    // 0.8 stays and scales the output checked below.
    m.phase = 0.7;
    m.anchorPosition = 3.0;
    m.anchorValid = false;
    m.smootherPrimed = false;
    m.start = 0.0f;
    m.depth = 0.8f;
    p.movementModulator.resetDetectors.previousLevels[0] = 0.5f;
    p.movementModulator.resetDetectors.previousLevels[1] = 0.25f;
    p.movementModulator.resetDetectors.lastTransportPosition = 7.0;
    p.movementModulator.resetDetectors.lastTransportPositionValid = true;
    p.refreshModulationRoutes();

    // applyTree is not used here because the state between its last two steps has to be examined.
    p.getParameterState().replaceState (tree);
    p.applyNonParameterState();

    // The message thread has not touched what the audio thread plays.
    EXPECT_EQ (m.phase, 0.7);
    EXPECT_TRUE (p.isModulationRouteTableValid());

    p.takeNonParameterStateAtBlockStart();

    EXPECT_NEAR (m.shape[0], 0.4f, 1.0e-6f);
    EXPECT_EQ (m.shape[1024], 1.0f);
    EXPECT_EQ (m.phase, 0.0);
    EXPECT_EQ (m.anchorPosition, 0.0);
    EXPECT_TRUE (m.anchorValid);
    EXPECT_TRUE (m.running);
    EXPECT_TRUE (m.smootherPrimed);
    // All three stages of the output jump to the phrase's first value times the depth, 0.4 * 0.8 =
    // 0.32, so smoothing does not glide in from the old output.
    for (auto v : { m.output, m.smoothedOutput, m.finalOutput })
        EXPECT_NEAR (v, 0.8f * m.shape[0], 1.0e-6f);
    EXPECT_EQ (p.movementModulator.resetDetectors.previousLevels[0], 0.0f);
    EXPECT_EQ (p.movementModulator.resetDetectors.previousLevels[1], 0.0f);
    EXPECT_EQ (p.movementModulator.resetDetectors.lastTransportPosition, 0.0);
    EXPECT_FALSE (p.movementModulator.resetDetectors.lastTransportPositionValid);
    // The routes were refreshed before the replacement, so an invalid table here is the work of
    // this block start.
    EXPECT_FALSE (p.isModulationRouteTableValid());
    EXPECT_EQ (p.movementShapeAppliedVersion, p.movementShape.getVersion());

    // Nothing further is asked for: the next block leaves the playback alone.
    m.phase = 0.3;
    p.refreshModulationRoutes();
    p.takeNonParameterStateAtBlockStart();
    EXPECT_EQ (m.phase, 0.3);
    EXPECT_TRUE (p.isModulationRouteTableValid());
}

TEST (StateApply, EditorPhraseChangesReachTheEngineWithoutARestart)
{
    TAVOAudioProcessor p;
    p.takeNonParameterStateAtBlockStart();
    p.movementModulator.phase = 0.3;

    // Writes the shape directly, which raises its version without asking for a restart, so the new
    // phrase arrives while the phase stays at 0.3.
    p.movementShape.set (filledShape (0.75f));   // the phrase editor's live write
    p.takeNonParameterStateAtBlockStart();

    EXPECT_EQ (p.movementModulator.shape, filledShape (0.75f));
    EXPECT_EQ (p.movementModulator.phase, 0.3);
}

TEST (StateApply, ApplyingTheSameTreeTwiceOnlyRaisesTheVersions)
{
    TAVOAudioProcessor p;
    auto tree = bareTree (p);
    tree.setProperty (StateKeys::customCurveA, "0.1,0.9", nullptr);
    tree.setProperty (StateKeys::customLfoShape, "0.2,0.8", nullptr);
    // Values with one decimal come back unchanged from text with six decimals, which lets the
    // phrase be compared exactly after a second pass.
    ShapeTable phraseAt6Decimals;
    for (size_t i = 0; i < phraseAt6Decimals.size(); ++i)
        phraseAt6Decimals[i] = (float) (i % 10) / 10.0f;
    tree.setProperty (StateKeys::movementShapeV1, ShapeText::format (phraseAt6Decimals), nullptr);
    applyTree (p, tree);

    // Taken after the first pass, when the missing texts and markers have been filled in; a second
    // pass should find nothing left to add.
    const auto first = p.getParameterState().copyState();
    const auto curveA = p.getCustomFilterCurve (0);
    const auto lfo = p.customLfoShape.values();
    const auto phrase = p.movementShape.values();
    const auto versions = curveVersions (p);
    const auto lfoVersion = p.customLfoShape.getVersion();
    const auto phraseVersion = p.movementShape.getVersion();

    // Applies a separate copy, because a ValueTree shares its data: handing over first itself
    // would let the processor change the tree it is compared with.
    applyTree (p, first.createCopy());

    EXPECT_TRUE (p.getParameterState().copyState().isEquivalentTo (first));
    EXPECT_EQ (p.getCustomFilterCurve (0), curveA);
    EXPECT_EQ (p.customLfoShape.values(), lfo);
    EXPECT_EQ (p.movementShape.values(), phrase);
    // The versions must still rise, since the shapes are in the tree and are published again even
    // when their values are equal.
    EXPECT_GT (p.customLfoShape.getVersion(), lfoVersion);
    EXPECT_GT (p.movementShape.getVersion(), phraseVersion);
    const auto versionsAfter = curveVersions (p);
    for (size_t i = 0; i < versions.size(); ++i)
        EXPECT_GT (versionsAfter[i], versions[i]);
}
