// The factory presets of the shared bank as the host's programs.

#include "core/TAVOAudioProcessor.h"

#include "presets/TAVOFactoryPresetBank.h"

int TAVOAudioProcessor::getNumPrograms()
{
    return factoryBank != nullptr ? factoryBank->size() : 0;
}

int TAVOAudioProcessor::getCurrentProgram()
{
    return currentProgramIndex;
}

void TAVOAudioProcessor::setCurrentProgram (int index)
{
    if (factoryBank == nullptr || index < 0 || index >= factoryBank->size())
        return;

    auto tree = decodeFactoryPresetState (factoryBank.get(), index);

    // The index only moves with a preset that actually plays, so the host never shows a
    // program that is not the one sounding.
    if (! tree.isValid())
        return;

    currentProgramIndex = index;

    // The editor's own state survives a program change.
    const auto currentEditorState = parameters.state.getChildWithName ("EditorUI");
    if (currentEditorState.isValid())
    {
        const auto presetEditorState = tree.getChildWithName ("EditorUI");
        if (presetEditorState.isValid())
            tree.removeChild (presetEditorState, nullptr);
        tree.appendChild (currentEditorState.createCopy(), nullptr);
    }

    parameters.replaceState (tree);
    applyNonParameterState();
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
    if (factoryBank == nullptr || index < 0 || (size_t) index >= factoryBank->names.size())
        return {};
    return factoryBank->names[(size_t) index];
}

void TAVOAudioProcessor::changeProgramName (int, const juce::String&)
{
    // Factory program names never change.
}
