#pragma once

#include <juce_core/juce_core.h>

class TAVOAudioProcessorEditor;

namespace tavo::tools
{
// PNGs of a route edited on its control: the inline amount overlay over the cutoff knob with the
// LED readout's route panel on each of its pages, and a knob carrying a drop's range preview, at
// the editor's current size. Leaves the editor's routes and state as it found them. Returns the
// failures.
int renderControlModulation (TAVOAudioProcessorEditor&, const juce::File& folder, const juce::String& sizeName);
} // namespace tavo::tools
