#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TAVOAudioProcessor;

namespace tavo::tools
{
// The top bar on its own at the editor's smallest and largest widths, once with a user preset
// loaded and once with the current program marked as a favourite. Returns the number of failures.
int renderTopBarViews (TAVOAudioProcessor&, const juce::File& folder);
} // namespace tavo::tools
