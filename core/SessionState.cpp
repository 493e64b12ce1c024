#include "core/TAVOAudioProcessor.h"

#include "core/FactoryProgramMapping.h"
#include "presets/TAVOFactoryPresetBank.h"
#include "core/LegacyStateMigration.h"
#include "core/StateKeys.h"

// The session state is the state tree as single-line XML inside the framework's binary wrapper:
// magic, length L, L bytes of text, a NUL.
void TAVOAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (const auto xml = parameters.copyState().createXml())
        copyXmlToBinary (*xml, destData);
}

void TAVOAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = getXmlFromBinary (data, sizeInBytes);
    const auto rootType = parameters.state.getType();
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (rootType.toString()))
        return;

    auto restored = juce::ValueTree::fromXml (*xml);
    if (! restored.isValid())
        return;

    // A root accepted only by ignoring case is rebuilt under the proper type, so the next save
    // writes "PARAMS" again.
    if (restored.getType() != rootType)
    {
        juce::ValueTree rebuilt (rootType);
        rebuilt.copyPropertiesAndChildrenFrom (restored, nullptr);
        restored = rebuilt;
    }

    migrateLegacyState (restored);

    std::span<const juce::String> names, categories;
    if (factoryBank != nullptr)
    {
        names = factoryBank->names;
        categories = factoryBank->categories;
    }
    currentProgramIndex = FactoryProgramMapping::findProgramIndex (
        restored.getProperty (StateKeys::factoryPresetStableId).toString(), names, categories);

    parameters.replaceState (restored);
    applyNonParameterState();
    // The replace only announces the parameters whose value it changed; one that already read
    // the saved value may still show the host whatever in-between value the host wrote to it
    // (a switch left at 0.36 reads off). Announcing every value makes the host's view match the
    // restored state exactly.
    for (auto* parameter : getParameters())
        parameter->sendValueChangedMessageToListeners (parameter->getValue());

    noteStateReplaced();
}
