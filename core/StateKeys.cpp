/*
 * Linear search through a state tree's direct children by their id property.
 */
#include "core/StateKeys.h"

juce::ValueTree findParamChildById (const juce::ValueTree& tree, const juce::String& id)
{
    for (const auto& child : tree)
        if (child.getProperty (StateKeys::parameterId).toString() == id)
            return child;

    return {};
}
