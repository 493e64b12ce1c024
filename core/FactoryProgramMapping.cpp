#include "core/FactoryProgramMapping.h"

juce::String FactoryProgramMapping::stableIdOf (const juce::String& category, const juce::String& name)
{
    return category + "::" + name;
}

int FactoryProgramMapping::findProgramIndex (const juce::String& stableId, const juce::StringArray& names,
                                             const juce::StringArray& categories)
{
    if (stableId.isEmpty() || names.isEmpty() || stableId == initPatchStableId)
        return 0;

    // Entry 0 is only ever named by the init-patch id.
    for (int i = 1; i < names.size(); ++i)
        if (stableIdOf (categories[i], names[i]) == stableId)
            return i;

    return 0;
}
