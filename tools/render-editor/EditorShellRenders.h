#pragma once

#include <juce_core/juce_core.h>

class TAVOAudioProcessorEditor;

namespace tavo::tools
{
// PNGs of the editor shell's own overlays at the editor's current size: the MATRIX page's
// signal-flow view with the Clip stage bypassed, a source dragged over the cutoff knob with its
// label and range preview, and the inline amount editor open on the cutoff knob. Leaves the
// parameters, page and view as it found them. Returns the failures.
int renderEditorShellOverlays (TAVOAudioProcessorEditor&, const juce::File& folder, const juce::String& sizeName);
} // namespace tavo::tools
