#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// Gives every control below a component (the component first, then its children in order) that
// has no tooltip yet a plain one built from its caption or name; a tooltip already set stays.
void applyDefaultTooltips (juce::Component& root);

// A caption as a tooltip shows it: outer whitespace trimmed, runs of spaces made single.
juce::String normaliseTooltipLabel (juce::String text);
} // namespace tavo::ui
