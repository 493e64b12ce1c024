#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::tools
{
// PNGs of the modulators panel with every card shown (compact and expanded, some cards folded)
// and of the modulation rack with and without its matrix pane, then each card family (compact and
// expanded) bound to a processor of its own and showing representative values. Returns the number
// of failures.
int renderModulatorViews (const juce::File& folder);
} // namespace tavo::tools
