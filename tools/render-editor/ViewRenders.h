#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TAVOAudioProcessor;

namespace tavo::tools
{
// PNGs of the performance views on their own (morph space, slot strip, model browser,
// visualizer) in their states and sizes, over a processor that has rendered audio. Returns the
// number of failures.
int renderPerformanceViews (TAVOAudioProcessor&, const juce::File& folder);
} // namespace tavo::tools
