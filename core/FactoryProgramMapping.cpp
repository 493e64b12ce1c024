/*
 * Resolves a stored preset id to a program index by rebuilding each entry's id from its category
 * and name and comparing whole strings.
 */
#include "core/FactoryProgramMapping.h"

juce::String FactoryProgramMapping::stableIdOf (const juce::String& category, const juce::String& name)
{
    return category + "::" + name;
}

int FactoryProgramMapping::findProgramIndex (const juce::String& stableId, std::span<const juce::String> names,
                                             std::span<const juce::String> categories)
{
    // Index 0 is also the fallback for an unknown id, so the result alone does not tell the two
    // apart.
    if (stableId.isEmpty() || names.empty() || stableId == initPatchStableId)
        return 0;

    // Entry 0 is only ever named by the init-patch id.
    for (size_t i = 1; i < names.size(); ++i)
        if (stableIdOf (i < categories.size() ? categories[i] : juce::String(), names[i]) == stableId)
            return (int) i;

    return 0;
}
