/*
 * Checks how a processor presents the factory bank as its programs. Most tests build a real
 * processor, select a program and compare the live parameters with the tree decoded from the same
 * bank entry. The last two call FactoryPrograms directly, with no bank and with a small handmade
 * one, to reach entries that cannot be decoded. Throughout, a selection that fails must leave
 * nothing changed, and one that succeeds must keep the current editor state.
 */
#include "core/FactoryPrograms.h"
#include "core/TAVOAudioProcessor.h"
#include "presets/FactoryBankCache.h"
#include "presets/TAVOFactoryPresetBank.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Callers hold the returned pointer while they decode from the bank, which keeps it alive for that
// time.
std::shared_ptr<const TAVOFactoryPresetBank> sharedBank (TAVOAudioProcessor& p)
{
    return loadFactoryPresetBank (p.getParameterState());
}

// Every "PARAM" child of the tree against the processor's current plain values.
void expectParametersMatch (TAVOAudioProcessor& p, const juce::ValueTree& tree)
{
    // Counts the comparisons made, so a tree without usable children cannot pass by comparing
    // nothing.
    int compared = 0;
    for (const auto& child : tree)
    {
        if (! child.hasType ("PARAM"))
            continue;
        auto* parameter = p.getParameterState().getParameter (child["id"].toString());
        if (parameter == nullptr)
            continue;
        // The stored value goes to 0..1 and back just as the live value does, so rounding to the
        // parameter's step does not count as a difference.
        const float expected = parameter->convertFrom0to1 (parameter->convertTo0to1 ((float) child["value"]));
        // The tolerance grows with the value: 0.0001 at 0, about 0.1 at 1000. A failure leaves
        // this helper at once, before the count below, but the calling test carries on.
        ASSERT_NEAR (parameter->convertFrom0to1 (parameter->getValue()), expected, 1.0e-4f * (1.0f + std::abs (expected)))
            << child["id"].toString();
        ++compared;
    }
    // Children with an unknown id were skipped, so this fails when the tree leaves a parameter of
    // the processor without a value.
    EXPECT_EQ (compared, p.getParameters().size());
}
} // namespace

TEST (FactoryPrograms, ANewInstanceStartsOnTheFirstPreset)
{
    TAVOAudioProcessor p;
    const auto bank = sharedBank (p);
    ASSERT_NE (bank, nullptr);

    EXPECT_EQ (p.getNumPrograms(), 386);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (0), "Init Patch");
    expectParametersMatch (p, decodeFactoryPresetState (bank.get(), 0));
}

TEST (FactoryPrograms, SelectingAProgramAppliesItsStateAndKeepsTheEditorState)
{
    TAVOAudioProcessor p;
    const auto bank = sharedBank (p);

    // Stands for what an open editor stores beside the parameters; selecting a program must carry
    // it over.
    juce::ValueTree editorState ("EditorUI");
    editorState.setProperty ("page", "matrix", nullptr);
    p.getParameterState().state.appendChild (editorState, nullptr);

    p.setCurrentProgram (1);
    EXPECT_EQ (p.getCurrentProgram(), 1);
    expectParametersMatch (p, decodeFactoryPresetState (bank.get(), 1));

    const auto& state = p.getParameterState().state;
    // On a tree without children the index is -1, for which getChild gives an invalid tree, so the
    // check below fails instead of crashing.
    const auto last = state.getChild (state.getNumChildren() - 1);
    EXPECT_TRUE (last.hasType ("EditorUI"));
    EXPECT_EQ (last["page"].toString(), "matrix");
    int editorChildren = 0;
    // A second EditorUI child would mean the preset's own had been kept beside the current one.
    for (const auto& child : state)
        editorChildren += child.hasType ("EditorUI") ? 1 : 0;
    EXPECT_EQ (editorChildren, 1);
}

TEST (FactoryPrograms, OutOfRangeSelectionsAndRenamesChangeNothing)
{
    TAVOAudioProcessor p;
    // Starts away from program 0, so that a bad index falling back to the first program would be
    // noticed.
    p.setCurrentProgram (3);
    // Text of a copy, so later changes to the live state cannot reach it.
    const auto before = p.getParameterState().copyState().toXmlString();

    // Just below the range, the first index past its end, and far beyond.
    for (int index : { -1, p.getNumPrograms(), 100000 })
    {
        p.setCurrentProgram (index);
        EXPECT_EQ (p.getCurrentProgram(), 3) << index;
        EXPECT_EQ (p.getParameterState().copyState().toXmlString(), before) << index;
    }

    const auto name = p.getProgramName (0);
    p.changeProgramName (0, "Renamed");
    EXPECT_EQ (p.getProgramName (0), name);
    EXPECT_TRUE (p.getProgramName (-1).isEmpty());
    EXPECT_TRUE (p.getProgramName (p.getNumPrograms()).isEmpty());
}

TEST (FactoryPrograms, InstancesShareOneBank)
{
    TAVOAudioProcessor first;
    TAVOAudioProcessor second;
    // Both temporary pointers live until the comparison is done, so equal addresses mean one bank
    // and not reused memory.
    EXPECT_EQ (sharedBank (first).get(), sharedBank (second).get());
}

TEST (FactoryPrograms, ConstructionSetsUpTheAnalysisWindowAndTheDefaultShapes)
{
    TAVOAudioProcessor p;

    const auto& window = p.getSidechainTargetAnalysis().analysisWindow();
    // Summed in double so that rounding over many floats does not use up the tolerance.
    double sum = 0.0;
    for (float w : window)
        sum += w;
    EXPECT_NEAR (sum, 1024.0, 1.0e-2);

    // What the shape is until a state (the first preset's among them) carries one: a sine cycle
    // from 0.5 to 0.5.
    const auto lfo = TAVOAudioProcessor::makeDefaultCustomLfoShape();
    // Index 1024 repeats the value at 0, so the shape needs at least 1025 points; the peak lies a
    // quarter of the way in and the trough at three quarters.
    for (const auto& [index, expected] : { std::pair { 0, 0.5f }, { 256, 1.0f }, { 512, 0.5f }, { 768, 0.0f }, { 1024, 0.5f } })
        EXPECT_NEAR (lfo[(size_t) index], expected, 1.0e-6f) << index;
    EXPECT_EQ (*std::max_element (lfo.begin(), lfo.end()), lfo[256]);
    EXPECT_EQ (*std::min_element (lfo.begin(), lfo.end()), lfo[768]);
}

TEST (FactoryPrograms, AMissingBankHasNoProgramsAndSelectsNothing)
{
    EXPECT_EQ (FactoryPrograms::count (nullptr), 0);
    EXPECT_TRUE (FactoryPrograms::name (nullptr, 0).isEmpty());
    EXPECT_FALSE (FactoryPrograms::stateForSelection (nullptr, 0, juce::ValueTree ("PARAMS")).isValid());
}

TEST (FactoryPrograms, AnEntryThatDoesNotDecodeSelectsNothing)
{
    juce::ValueTree preset ("PARAMS");
    // The preset brings an editor page of its own, placed first, to show below that it is dropped
    // in favour of the current one.
    preset.appendChild (juce::ValueTree ("EditorUI").setProperty ("page", "preset", nullptr), nullptr);
    preset.appendChild (juce::ValueTree ("PARAM").setProperty ("id", "mix", nullptr).setProperty ("value", 0.5f, nullptr), nullptr);

    static const std::uint8_t garbage[] { 0x78, 0x9c, 0xde, 0xad, 0xbe, 0xef };
    TAVOFactoryPresetBank bank;
    bank.entries.resize (3);
    bank.entries[0].generatedData = compressPresetTree (preset);
    // An entry's bytes are set in one of two ways here: held in generatedData, or pointed to with
    // a separate size, as in the next entry.
    bank.entries[1].embeddedData = garbage;
    bank.entries[1].embeddedSize = sizeof (garbage);
    // entries[2] has no bytes at all
    bank.names = { "Good", "Damaged" };

    juce::ValueTree current ("PARAMS");
    current.appendChild (juce::ValueTree ("EditorUI").setProperty ("page", "matrix", nullptr), nullptr);

    // The count follows the entries, not the names: 3 entries with 2 names make 3 programs, the
    // last with an empty name.
    EXPECT_EQ (FactoryPrograms::count (&bank), 3);
    EXPECT_EQ (FactoryPrograms::name (&bank, 1), "Damaged");
    EXPECT_TRUE (FactoryPrograms::name (&bank, 2).isEmpty()) << "names are bounded by their own list";

    EXPECT_FALSE (FactoryPrograms::stateForSelection (&bank, 1, current).isValid());
    EXPECT_FALSE (FactoryPrograms::stateForSelection (&bank, 2, current).isValid());

    const auto selected = FactoryPrograms::stateForSelection (&bank, 0, current);
    ASSERT_TRUE (selected.isValid());
    // One PARAM from the preset and one EditorUI from the current state, appended after it. The
    // page reads "matrix", not the preset's "preset".
    EXPECT_EQ (selected.getNumChildren(), 2);
    EXPECT_TRUE (selected.getChild (0).hasType ("PARAM"));
    EXPECT_EQ (selected.getChild (1)["page"].toString(), "matrix");
}
