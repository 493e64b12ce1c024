#pragma once

#include "ui/kelo/ModulationNameTables.h"

#include <algorithm>

namespace tavo::ui
{
// The entry of a name list at the index: indices past the end name the last entry, a negative one
// names nothing.
inline juce::String clampedName (const juce::StringArray& names, int index)
{
    return kelo::ui::nameAt (names, std::min (index, names.size() - 1));
}
} // namespace tavo::ui
