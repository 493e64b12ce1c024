#pragma once

#include <juce_core/juce_core.h>

class TAVOAudioProcessorEditor;

namespace tavo::tools
{
// PNGs of the editor's LED readout in each of its views and looks, at the size the editor gives it
// now; the name tells the editor size. Leaves the readout as it found it. Returns the failures.
int renderLedPanelStates (TAVOAudioProcessorEditor&, const juce::File& folder, const juce::String& sizeName);

// PNGs of the small editor widgets and the trigger range display in its modes, at page and small
// sizes. Returns the number of failures.
int renderSmallWidgets (const juce::File& folder);
} // namespace tavo::tools
