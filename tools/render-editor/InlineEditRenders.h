#pragma once

#include <juce_core/juce_core.h>

class TAVOAudioProcessorEditor;

namespace tavo::tools
{
// PNGs of the inline amount overlay in its amount states, and of the editor's LED readout showing
// the status composed for a drop preview, an inline edit, a macro's targets and the idle summary,
// at the size the editor gives the readout now. Leaves the editor's state as it found it.
// Returns the failures.
int renderInlineEditing (TAVOAudioProcessorEditor&, const juce::File& folder, const juce::String& sizeName);
} // namespace tavo::tools
