#include "ui/editor/EditorNameTables.h"

#include "engine/filters/FilterSlotBank.h"
#include "parameters/ModulationChoiceLists.h"

namespace tavo::ui
{
namespace
{
    // The parameter choice lists are the source of the trigger names, so the two never differ.
    const ModulationChoiceLists& choiceLists()
    {
        static const auto lists = buildModulationChoiceLists();
        return lists;
    }

    std::array<juce::String, 8> slotModelIdentifiers()
    {
        std::array<juce::String, 8> ids;
        for (size_t k = 0; k < ids.size(); ++k)
            ids[k] = filterSlotModelIdentifiers[k];
        return ids;
    }
} // namespace

const juce::StringArray triggerSourceNames = choiceLists().triggerWatch;
const juce::StringArray triggerConditionNames = choiceLists().triggerConditions;
const juce::StringArray triggerModeNames = choiceLists().triggerOutputs;
const juce::StringArray barCountNames { "1 Bar", "2 Bars", "4 Bars", "8 Bars", "16 Bars" };
const std::array<juce::String, 8> morphCornerIds = slotModelIdentifiers();
} // namespace tavo::ui
