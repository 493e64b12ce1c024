// The factory presets of the shared bank as the host's programs.

#include "core/FactoryPrograms.h"
#include "core/TAVOAudioProcessor.h"

#include "presets/TAVOFactoryPresetBank.h"

namespace FactoryPrograms
{
int count (const TAVOFactoryPresetBank* bank) noexcept
{
    return bank != nullptr ? bank->size() : 0;
}

juce::String name (const TAVOFactoryPresetBank* bank, int index)
{
    if (bank == nullptr || index < 0 || (size_t) index >= bank->names.size())
        return {};
    return bank->names[(size_t) index];
}

juce::ValueTree stateForSelection (const TAVOFactoryPresetBank* bank, int index, const juce::ValueTree& currentState)
{
    if (bank == nullptr || index < 0 || index >= bank->size())
        return {};

    auto tree = decodeFactoryPresetState (bank, index);
    if (! tree.isValid())
        return {};

    // The editor's own state survives a program change.
    const auto currentEditorState = currentState.getChildWithName ("EditorUI");
    if (currentEditorState.isValid())
    {
        const auto presetEditorState = tree.getChildWithName ("EditorUI");
        if (presetEditorState.isValid())
            tree.removeChild (presetEditorState, nullptr);
        tree.appendChild (currentEditorState.createCopy(), nullptr);
    }
    return tree;
}
} // namespace FactoryPrograms

//==============================================================================
int TAVOAudioProcessor::getNumPrograms()
{
    return FactoryPrograms::count (factoryBank.get());
}

int TAVOAudioProcessor::getCurrentProgram()
{
    return currentProgramIndex;
}

void TAVOAudioProcessor::setCurrentProgram (int index)
{
    auto tree = FactoryPrograms::stateForSelection (factoryBank.get(), index, parameters.state);

    // The index only moves with a preset that actually plays, so the host never shows a
    // program that is not the one sounding.
    if (! tree.isValid())
        return;

    currentProgramIndex = index;
    parameters.replaceState (tree);
    applyNonParameterState();
    noteStateReplaced();
}

void TAVOAudioProcessor::applyInitialFactoryPreset()
{
    if (factoryBank == nullptr || factoryBank->size() == 0)
        return;

    const int index = juce::jlimit (0, factoryBank->size() - 1, currentProgramIndex);
    if (auto tree = decodeFactoryPresetState (factoryBank.get(), index); tree.isValid())
        parameters.replaceState (tree);
}

const juce::String TAVOAudioProcessor::getProgramName (int index)
{
    return FactoryPrograms::name (factoryBank.get(), index);
}

void TAVOAudioProcessor::changeProgramName (int, const juce::String&)
{
    // Factory program names never change.
}
