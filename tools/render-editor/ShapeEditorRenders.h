#pragma once

#include <juce_core/juce_core.h>

class TAVOAudioProcessorEditor;

namespace tavo::tools
{
// PNGs of the three shape call-outs as the editor opens them: the custom filter curve (from the
// slot strip's "Custom Filter" button), the custom LFO shape and the automation curve (from the
// modulators panel). Each box is closed again afterwards. Returns the failures.
int renderShapeCallOuts (TAVOAudioProcessorEditor&, const juce::File& folder);
} // namespace tavo::tools
