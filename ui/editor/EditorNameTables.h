#pragma once

#include <juce_core/juce_core.h>

#include <array>

#include "parameters/SyncDivisions.h"
#include "ui/kelo/ModulationNameTables.h"

namespace tavo::ui
{
// The editor's own name lists, read by its pages, the route and trigger editors, the phrase
// editor and the wizard. An entry's index is its meaning; a combo box filled from a list uses
// index + 1 as the item id. Built once when the plug-in is loaded; never changed.
extern const juce::StringArray triggerSourceNames;      // 60 signals a trigger watches, "Cutoff" first, no "None"
extern const juce::StringArray triggerConditionNames;   // 6
extern const juce::StringArray triggerModeNames;        // 5 trigger output modes
using ::syncDivisionNames;                              // 10 tempo divisions
extern const juce::StringArray barCountNames;           // 5 phrase lengths
extern const std::array<juce::String, 8> morphCornerIds; // slot k's model parameter: "model" + the bits of k from X

// Readers that may hold an index outside a list take the empty string through this.
using kelo::ui::nameAt;
} // namespace tavo::ui
