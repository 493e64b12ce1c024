/*
 * Session blocks are saved from one processor state and restored into another, and the result is
 * compared as values, as tree content and as bytes. The helpers build, read and damage blocks by
 * hand, so a case can set the header and the text independently. changeEverything gives a
 * processor a state derived from a seed, and different seeds tell a real restore from leftovers.
 * Curves and the phrase reach the audio side in a second step, so cases that inspect the engine
 * call the take functions after restoring.
 */
#include "core/StateKeys.h"
#include "core/TAVOAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>

namespace
{
using CustomCurve = TAVOAudioProcessor::CustomCurve;
using ShapeTable = TAVOAudioProcessor::ShapeTable;

// Written little-endian, the low byte 0x56 comes first, which puts the characters in reading order
// in the block.
constexpr uint32_t stateMagic = 0x21324356;   // "VC2!"

juce::MemoryBlock save (TAVOAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

void restore (TAVOAudioProcessor& p, const juce::MemoryBlock& block)
{
    p.setStateInformation (block.getData(), (int) block.getSize());
}

// The offset counts bytes and the block must hold four from there on; the result is the same on
// hosts of either byte order.
uint32_t readUint32 (const juce::MemoryBlock& block, size_t offset)
{
    return juce::ByteOrder::littleEndianInt (static_cast<const char*> (block.getData()) + offset);
}

void writeUint32 (juce::MemoryBlock& block, size_t offset, uint32_t value)
{
    const auto le = juce::ByteOrder::swapIfBigEndian (value);
    std::memcpy (static_cast<char*> (block.getData()) + offset, &le, 4);
}

// Skips the eight header bytes and takes the length from the field at offset 4, so it suits only
// blocks whose length field is true.
juce::String xmlTextOf (const juce::MemoryBlock& block)
{
    return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) readUint32 (block, 4));
}

// A block with the wrapper's header around text: magic, length field, the text and, optionally, a NUL.
juce::MemoryBlock wrap (const juce::String& text, uint32_t lengthField, bool withNul = true, uint32_t magic = stateMagic)
{
    juce::MemoryOutputStream out;
    out.writeInt ((int) magic);
    out.writeInt ((int) lengthField);
    // The length field is written as given, whatever the text's real size, which lets cases claim
    // too much, too little or a negative length.
    out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    if (withNul)
        out.writeByte (0);
    return out.getMemoryBlock();
}

// Uses JUCE's own writer, so an edited tree arrives in the form a host would hand back.
juce::MemoryBlock blockFromTree (const juce::ValueTree& tree)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*tree.createXml(), block);
    return block;
}

// What every parameter means: its plain value (a switch left at 0.25 is simply off).
std::vector<float> plainValues (TAVOAudioProcessor& p)
{
    std::vector<float> values;
    for (auto* parameter : p.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        // Converting applies the parameter's range and steps, so two raw positions that mean the
        // same setting compare equal.
        values.push_back (ranged->convertFrom0to1 (ranged->getValue()));
    }
    return values;
}

// Moves every parameter, both curves, the custom LFO shape, the phrase and the editor's own state to
// values derived from seed, as host automation and the editor would.
void changeEverything (TAVOAudioProcessor& p, int seed)
{
    const auto& parameters = p.getParameters();
    // 101 is prime and the remainder runs from 0 to 100, so values cover 0 to 1. With seed 1,
    // parameter 2 gets (74 + 11) % 101 = 85, that is 0.85. Another seed shifts the remainder by
    // 11, so each parameter moves between seeds 1 and 2.
    for (int i = 0; i < parameters.size(); ++i)
        parameters[i]->setValueNotifyingHost ((float) ((i * 37 + seed * 11) % 101) / 100.0f);

    CustomCurve curve;
    // Multiples of 1/64 have at most six decimals (1/64 is 0.015625) and are exact as floats, so
    // the curves survive six-decimal text unchanged and can be compared for equality.
    for (size_t i = 0; i < curve.size(); ++i)
        curve[i] = (float) ((i * 5 + (size_t) seed) % 64) / 64.0f;
    p.setCustomFilterCurve (curve, 0);
    p.setCustomFilterCurve (curve, 1);

    ShapeTable lfo, phrase;
    for (size_t i = 0; i < lfo.size(); ++i)
    {
        lfo[i] = (float) ((i * 3 + (size_t) seed) % 1000) / 1000.0f;
        phrase[i] = (float) ((i * 7 + (size_t) seed) % 500) / 500.0f;
    }
    p.customLfoShape.set (lfo);
    // Setting the shape object doesn't stand in for the tree property here, so both are given the
    // same table; a save would otherwise carry a different text.
    p.getParameterState().state.setProperty (StateKeys::customLfoShape, ShapeText::format (lfo), nullptr);
    p.setMovementShape (phrase);

    auto& tree = p.getParameterState().state;
    // The old child goes first, so the tree holds one editor child however many times this runs.
    tree.removeChild (tree.getChildWithName (StateKeys::editorUI), nullptr);
    juce::ValueTree editor (StateKeys::editorUI);
    editor.setProperty ("visualMode", seed, nullptr);
    editor.setProperty ("favoritePresets", "Pads::Warm|Bass::Sub" + juce::String (seed), nullptr);
    // The property name depends on the seed: 1 writes slotModel1 = 41 and 2 writes slotModel2 =
    // 42. A restore that merged into the current child instead of replacing it would leave
    // slotModel2 behind.
    editor.setProperty ("slotModel" + juce::String (seed % 8), seed + 40, nullptr);
    tree.appendChild (editor, nullptr);
}

// Holds copies, including a detached copy of the tree, so later changes to the processor can't
// alter what is expected.
struct Snapshot
{
    std::vector<float> parameters;
    CustomCurve curveA, curveB;
    ShapeTable lfo, phrase;
    juce::ValueTree tree;
};

Snapshot snapshotOf (TAVOAudioProcessor& p)
{
    // The initialiser is positional and must follow the order of Snapshot's members.
    return { plainValues (p), p.getCustomFilterCurve (0), p.getCustomFilterCurve (1),
             p.customLfoShape.values(), p.movementShape.values(), p.getParameterState().copyState() };
}

void expectNearTables (const auto& actual, const auto& expected, const char* what)
{
    ASSERT_EQ (actual.size(), expected.size());
    // The tolerance is half a unit in the sixth decimal, the most that rounding to six-decimal
    // text can move a point.
    for (size_t i = 0; i < actual.size(); ++i)
        ASSERT_NEAR (actual[i], expected[i], 0.5e-6f) << what << " point " << i;
}
} // namespace

//==============================================================================
TEST (SessionState, BlockIsTheWrappedSingleLineXmlWithItsNul)
{
    TAVOAudioProcessor p;
    const auto block = save (p);
    ASSERT_GT (block.getSize(), 9u);

    const auto length = readUint32 (block, 4);
    EXPECT_EQ (readUint32 (block, 0), stateMagic);
    EXPECT_EQ (std::memcmp (block.getData(), "VC2!", 4), 0);
    // Eight header bytes and the closing NUL add nine to the text length, and the length field
    // leaves the NUL out.
    EXPECT_EQ (block.getSize(), (size_t) length + 9);
    EXPECT_EQ (block[8 + length], 0);

    const auto text = xmlTextOf (block);
    EXPECT_EQ (text.getNumBytesAsUTF8(), length);
    // A space, not a line break, separates the declaration from the root element; that is what
    // keeps the text on one line.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMS")) << text.substring (0, 80);
    EXPECT_TRUE (text.endsWith ("</PARAMS>"));
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
}

TEST (SessionState, RestoreBringsEverythingBackAndSavesTheSameBytes)
{
    TAVOAudioProcessor p;
    changeEverything (p, 1);
    const auto saved = save (p);
    const auto expected = snapshotOf (p);

    changeEverything (p, 2);
    // Guards the case itself: if both seeds gave the same values, a restore that did nothing would
    // pass.
    ASSERT_NE (plainValues (p), expected.parameters);

    restore (p, saved);

    EXPECT_EQ (plainValues (p), expected.parameters);
    EXPECT_EQ (p.getCustomFilterCurve (0), expected.curveA);
    EXPECT_EQ (p.getCustomFilterCurve (1), expected.curveB);
    expectNearTables (p.customLfoShape.values(), expected.lfo, "custom LFO shape");
    expectNearTables (p.movementShape.values(), expected.phrase, "movement phrase");

    const auto restored = p.getParameterState().copyState();
    EXPECT_TRUE (restored.getChildWithName (StateKeys::editorUI).isEquivalentTo (expected.tree.getChildWithName (StateKeys::editorUI)));
    for (int i = 0; i < expected.tree.getNumProperties(); ++i)
    {
        const auto key = expected.tree.getPropertyName (i);
        // Properties read from XML come back as strings, so numbers are compared in their text
        // form.
        EXPECT_EQ (restored[key].toString(), expected.tree[key].toString()) << key.toString();
    }
    // Equal counts rule out extra properties, which the loop over the expected ones can't notice.
    EXPECT_EQ (restored.getNumProperties(), expected.tree.getNumProperties());

    const auto savedAgain = save (p);
    // Byte equality means repeated saving and loading doesn't let the session drift.
    EXPECT_EQ (savedAgain, saved) << "sizes " << savedAgain.getSize() << " and " << saved.getSize();

    // The engine side follows: slot tables and the played phrase.
    for (auto& slot : p.filterSlots)
        for (auto& model : slot.models)
        {
            // A model goes on using its previous curve until it takes the new one, so this must
            // come before reading activeCurve. Both curves were given the same table, so curveA
            // serves for every slot.
            model.takeCustomCurve();
            EXPECT_EQ (model.activeCurve, expected.curveA);
        }
    // No audio block runs here, so the hand-over that normally opens a block is called directly.
    p.takeNonParameterStateAtBlockStart();
    expectNearTables (p.movementModulator.shape, expected.phrase, "played phrase");
}

TEST (SessionState, StateWithoutEditorChildDropsTheCurrentOne)
{
    TAVOAudioProcessor p;
    // A fresh processor has no editor child, so its saved state can show that restoring removes
    // the present one rather than keeping it.
    const auto withoutEditor = save (p);
    changeEverything (p, 3);
    ASSERT_TRUE (p.getParameterState().state.getChildWithName (StateKeys::editorUI).isValid());

    restore (p, withoutEditor);
    EXPECT_FALSE (p.getParameterState().state.getChildWithName (StateKeys::editorUI).isValid());
}

TEST (SessionState, UnusableBlocksChangeNothing)
{
    TAVOAudioProcessor p;
    ASSERT_GT (p.getNumPrograms(), 3);
    // The program is chosen first and everything is then moved away from it, so both the program
    // number and the edited values have something to lose.
    p.setCurrentProgram (3);
    changeEverything (p, 4);
    const auto goodText = xmlTextOf (save (p));

    // The damaged blocks carry a different state from p's, so wrongly accepting one would show up
    // in p's next save.
    TAVOAudioProcessor other;
    changeEverything (other, 5);
    const auto otherText = xmlTextOf (save (other));
    auto wrongMagic = wrap (otherText, (uint32_t) otherText.getNumBytesAsUTF8());
    // Only the fourth byte differs from a valid block, so the magic alone must be the reason for
    // refusal.
    static_cast<char*> (wrongMagic.getData())[3] = '?';

    // "8 bytes" is a bare header that promises five more bytes. 0x80000000 turns negative as a
    // signed int. The cut XML has a truthful length, so the parser has to reject it, and PARAMSX
    // shows that the root name is compared whole, not by its beginning.
    const struct { const char* name; juce::MemoryBlock block; } cases[] {
        { "empty", juce::MemoryBlock() },
        { "8 bytes", wrap ({}, 5, false) },
        { "length 0", wrap (otherText, 0) },
        { "negative length", wrap (otherText, 0x80000000u) },
        { "wrong magic", wrongMagic },
        { "not XML", wrap ("hello, host", 11) },
        { "cut XML", wrap (otherText.substring (0, 200), 200) },
        { "wrong root", wrap ("<OTHER a=\"1\"/>", 14) },
        { "root with a longer name", wrap ("<PARAMSX/>", 10) },
    };

    const auto before = save (p);
    const auto programBefore = p.getCurrentProgram();
    ASSERT_EQ (programBefore, 3);
    // Saving twice gives the same text, so a difference found in the loop can come only from the
    // block under test.
    ASSERT_EQ (xmlTextOf (before), goodText);

    for (const auto& c : cases)
    {
        p.setStateInformation (c.block.getData(), (int) c.block.getSize());
        // Comparing whole saves covers parameters, tree properties and the editor child at once.
        EXPECT_EQ (save (p), before) << c.name;
        EXPECT_EQ (p.getCurrentProgram(), programBefore) << c.name;
    }
}

TEST (SessionState, LengthFieldBeyondTheDataReadsTheBytesPresent)
{
    TAVOAudioProcessor source;
    changeEverything (source, 6);
    const auto expected = save (source);
    const auto text = xmlTextOf (expected);

    // One block claims the largest positive int, the other 1000 bytes too many with no NUL behind
    // the text. Both must be read up to the end of the data and give the full session.
    for (const auto& block : { wrap (text, 0x7fffffffu), wrap (text, (uint32_t) text.getNumBytesAsUTF8() + 1000, false) })
    {
        TAVOAudioProcessor p;
        restore (p, block);
        EXPECT_EQ (plainValues (p), plainValues (source));
        EXPECT_EQ (save (p), expected);
    }
}

TEST (SessionState, RootNameIsAcceptedInAnyCaseAndSavedAsPARAMS)
{
    TAVOAudioProcessor source;
    changeEverything (source, 7);
    const auto expected = save (source);
    // The space after the name keeps the replacement to the root tag; the single-parameter
    // children have a shorter name and don't match.
    const auto lowerCase = xmlTextOf (expected).replace ("<PARAMS ", "<params ").replace ("</PARAMS>", "</params>");
    ASSERT_TRUE (lowerCase.contains ("<params "));

    TAVOAudioProcessor p;
    restore (p, wrap (lowerCase, (uint32_t) lowerCase.getNumBytesAsUTF8()));

    EXPECT_EQ (plainValues (p), plainValues (source));
    // The live tree takes the standard root name again, which is why the next save equals the
    // upper-case one byte for byte.
    EXPECT_EQ (p.getParameterState().state.getType(), StateKeys::rootType);
    EXPECT_EQ (save (p), expected);
}

TEST (SessionState, NonFiniteShapeTextLoadsAsZero)
{
    TAVOAudioProcessor p;
    auto tree = p.getParameterState().copyState();
    tree.setProperty (StateKeys::customCurveA, "nan,0.25", nullptr);
    tree.setProperty (StateKeys::customCurveB, "inf", nullptr);
    tree.setProperty (StateKeys::customLfoShape, "nan,inf,-inf,0.5", nullptr);
    tree.setProperty (StateKeys::movementShapeV1, "0.5,NaN", nullptr);
    // The marker goes with the phrase text above; a tree without it counts as an older session and
    // is upgraded on loading.
    tree.setProperty (StateKeys::movementStateVersion, 1, nullptr);

    restore (p, blockFromTree (tree));
    // The engine copies are checked for finite values too, so the pending phrase and curves are
    // taken over first.
    p.takeNonParameterStateAtBlockStart();
    for (auto& slot : p.filterSlots)
        for (auto& model : slot.models)
            model.takeCustomCurve();

    EXPECT_EQ (p.getCustomFilterCurve (0)[0], 0.0f);
    // Curve 1 reads 0.25, the second value in customCurveA's text, although customCurveB held only
    // "inf".
    EXPECT_EQ (p.getCustomFilterCurve (1)[1], 0.25f);
    EXPECT_TRUE (p.getParameterState().state[StateKeys::customCurveA].toString().startsWith ("0.000000,0.250000,"));
    EXPECT_EQ (p.customLfoShape.values()[0], 0.0f);
    // In the shape tables index 1024 takes the last value of the text: 0.5 out of four for the
    // LFO, and 0 from the NaN that ends the phrase's two. Curve points instead follow the text
    // position by position.
    EXPECT_EQ (p.customLfoShape.values()[1024], 0.5f);
    EXPECT_EQ (p.movementShape.values()[0], 0.5f);
    EXPECT_EQ (p.movementShape.values()[1024], 0.0f);

    const auto allFinite = [] (const auto& table) {
        return std::all_of (table.begin(), table.end(), [] (float v) { return std::isfinite (v); });
    };
    EXPECT_TRUE (allFinite (p.getCustomFilterCurve (0)));
    EXPECT_TRUE (allFinite (p.getCustomFilterCurve (1)));
    EXPECT_TRUE (allFinite (p.customLfoShape.values()));
    EXPECT_TRUE (allFinite (p.movementShape.values()));
    EXPECT_TRUE (allFinite (p.movementModulator.shape));
    EXPECT_TRUE (std::isfinite (p.movementModulator.finalOutput));
    for (auto& slot : p.filterSlots)
        for (auto& model : slot.models)
            EXPECT_TRUE (allFinite (model.activeCurve));
}

TEST (SessionState, OldZModeSessionOpensWithTheMorphEngineChoice)
{
    for (const auto& [zMode, morphEngine] : { std::pair { 1.0f, 1.0f }, std::pair { 0.0f, 0.0f } })
    {
        TAVOAudioProcessor p;
        auto tree = p.getParameterState().copyState();
        // Without its own child the engine choice has to be derived from the old switch.
        tree.removeChild (findParamChildById (tree, "morphEngine"), nullptr);
        findParamChildById (tree, "zPlaneMorphEnable").setProperty (StateKeys::parameterValue, zMode, nullptr);

        auto* choice = p.getParameterState().getParameter ("morphEngine");
        // The parameter starts at the opposite value, so the expected one can come only from the
        // restore. The tree was copied earlier and doesn't see this change.
        choice->setValueNotifyingHost (choice->convertTo0to1 (1.0f - morphEngine));

        restore (p, blockFromTree (tree));
        EXPECT_EQ (p.getParameterState().getRawParameterValue ("morphEngine")->load(), morphEngine) << zMode;
        // The old switch is read, not consumed: its child stays in the tree.
        EXPECT_TRUE (findParamChildById (p.getParameterState().state, "zPlaneMorphEnable").isValid());
    }
}

TEST (SessionState, OlderSessionIsUpgradedOnceAndSavedWithItsMarkers)
{
    TAVOAudioProcessor p;
    auto tree = p.getParameterState().copyState();
    // The absence of these markers is what makes the tree look like an older session.
    for (const auto* key : { "lfoShapeExtensionStateVersion", "movementStateVersion", "movementShapeV1" })
        tree.removeProperty (key, nullptr);
    findParamChildById (tree, "lfoShapeExtension").setProperty (StateKeys::parameterValue, 2.0, nullptr);

    restore (p, blockFromTree (tree));
    // The stored extension of 2 is discarded by the upgrade and becomes 0.
    EXPECT_EQ (p.getParameterState().getRawParameterValue ("lfoShapeExtension")->load(), 0.0f);

    const auto upgraded = save (p);
    const auto text = xmlTextOf (upgraded);
    for (const auto* key : { "lfoShapeExtensionStateVersion=\"1\"", "movementStateVersion=\"1\"", "movementShapeV1=\"" })
        EXPECT_TRUE (text.contains (key)) << key;

    // Loaded again, it is not upgraded again: the extension chosen since stays.
    TAVOAudioProcessor q;
    restore (q, upgraded);
    auto* extension = q.getParameterState().getParameter ("lfoShapeExtension");
    // If the upgrade ran a second time it would put this 3 back to 0, just as it did with the 2
    // above.
    extension->setValueNotifyingHost (extension->convertTo0to1 (3.0f));
    restore (q, save (q));
    EXPECT_EQ (q.getParameterState().getRawParameterValue ("lfoShapeExtension")->load(), 3.0f);
}

TEST (SessionState, RestoredSessionNamesTheFactoryProgramItCameFrom)
{
    TAVOAudioProcessor source;
    const int count = source.getNumPrograms();
    ASSERT_GT (count, 2);

    for (const int program : { count - 1, 1, 0 })
    {
        source.setCurrentProgram (program);
        const auto saved = save (source);

        TAVOAudioProcessor p;
        // Starting at program 2 means that 1 and 0 can come only from the saved id.
        p.setCurrentProgram (2);
        restore (p, saved);
        EXPECT_EQ (p.getCurrentProgram(), program);
    }

    // An id that names no entry, or differs only in letter case, gives program 0.
    source.setCurrentProgram (count - 1);
    auto tree = source.getParameterState().copyState();
    const auto stableId = tree[StateKeys::factoryPresetStableId].toString();
    ASSERT_TRUE (stableId.contains ("::"));

    // The last id is empty, and it ends at program 0 like an unknown one.
    for (const auto& id : { stableId.toUpperCase(), juce::String ("Nowhere::Nothing"), juce::String() })
    {
        tree.setProperty (StateKeys::factoryPresetStableId, id, nullptr);
        TAVOAudioProcessor p;
        p.setCurrentProgram (2);
        restore (p, blockFromTree (tree));
        EXPECT_EQ (p.getCurrentProgram(), 0) << id;
    }
}

// A host keeps its own copy of each value; the restore announces every parameter, changed or not,
// so a copy the replace did not touch (a switch the host set to 0.36, which reads off) is
// corrected as well.
TEST (SessionState, RestoreAnnouncesEveryParameterWithItsRestoredValue)
{
    // The map keeps the latest value for each index, so its size counts distinct parameters
    // however often one is announced.
    struct Announcements final : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { values[index] = value; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        std::map<int, float> values;
    };

    TAVOAudioProcessor p;
    // Restoring the state just saved changes nothing, so an announcement that follows was sent
    // regardless of change.
    const auto saved = save (p);

    Announcements heard;
    p.addListener (&heard);
    restore (p, saved);
    // The listener is destroyed before the processor at the end of the scope, so it has to be
    // removed first.
    p.removeListener (&heard);

    const auto& parameters = p.getParameters();
    ASSERT_EQ (heard.values.size(), (size_t) parameters.size());
    // Hosts receive normalised values, so the comparison is with getValue and not with the plain
    // value.
    for (const auto& [index, value] : heard.values)
        EXPECT_EQ (value, parameters[index]->getValue()) << parameters[index]->getName (64);
}
