#include "core/TAVOAudioProcessor.h"
#include "presets/FactoryBankCache.h"
#include "presets/TAVOFactoryPresetBank.h"

#include <gtest/gtest.h>

namespace
{
std::shared_ptr<const TAVOFactoryPresetBank> sharedBank (TAVOAudioProcessor& p)
{
    return loadFactoryPresetBank (p.getParameterState());
}

// Every "PARAM" child of the tree against the processor's current plain values.
void expectParametersMatch (TAVOAudioProcessor& p, const juce::ValueTree& tree)
{
    int compared = 0;
    for (const auto& child : tree)
    {
        if (! child.hasType ("PARAM"))
            continue;
        auto* parameter = p.getParameterState().getParameter (child["id"].toString());
        if (parameter == nullptr)
            continue;
        const float expected = parameter->convertFrom0to1 (parameter->convertTo0to1 ((float) child["value"]));
        ASSERT_NEAR (parameter->convertFrom0to1 (parameter->getValue()), expected, 1.0e-4f * (1.0f + std::abs (expected)))
            << child["id"].toString();
        ++compared;
    }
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

    juce::ValueTree editorState ("EditorUI");
    editorState.setProperty ("page", "matrix", nullptr);
    p.getParameterState().state.appendChild (editorState, nullptr);

    p.setCurrentProgram (1);
    EXPECT_EQ (p.getCurrentProgram(), 1);
    expectParametersMatch (p, decodeFactoryPresetState (bank.get(), 1));

    const auto& state = p.getParameterState().state;
    const auto last = state.getChild (state.getNumChildren() - 1);
    EXPECT_TRUE (last.hasType ("EditorUI"));
    EXPECT_EQ (last["page"].toString(), "matrix");
    int editorChildren = 0;
    for (const auto& child : state)
        editorChildren += child.hasType ("EditorUI") ? 1 : 0;
    EXPECT_EQ (editorChildren, 1);
}

TEST (FactoryPrograms, OutOfRangeSelectionsAndRenamesChangeNothing)
{
    TAVOAudioProcessor p;
    p.setCurrentProgram (3);
    const auto before = p.getParameterState().copyState().toXmlString();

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
    EXPECT_EQ (sharedBank (first).get(), sharedBank (second).get());
}
