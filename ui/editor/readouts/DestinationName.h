#pragma once

#include <juce_core/juce_core.h>

namespace tavo::ui
{
// The display name of a modulation destination, the index clamped to the name list.
juce::String destinationName (int destination);
} // namespace tavo::ui
