#pragma once

#include <juce_core/juce_core.h>

namespace tavo::ui
{
// What a trigger output mode (0 Gate .. 4 Sample & Hold) sends into the matrix, as advice; a
// general sentence for any other index.
juce::String triggerOutputHelp (int outputMode);
} // namespace tavo::ui
