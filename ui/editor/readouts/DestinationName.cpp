/*
 * Reads destination names from the kelo table; index -1, for one, gives the first.
 */
#include "ui/editor/readouts/DestinationName.h"

#include "ui/kelo/ModulationNameTables.h"

namespace tavo::ui
{
juce::String destinationName (int destination)
{
    const auto& names = kelo::ui::modulationDestinationNames;
    return names[juce::jlimit (0, names.size() - 1, destination)];
}
} // namespace tavo::ui
