#pragma once

#include "tools/editor-host/EditorViews.h"

namespace tavo::tools
{
// The knobs' modulation rings with a set of routes: an LFO on the cutoff, an envelope on the mix,
// a macro on the resonance and five routes on the filter drive, on the filter and morph page and
// on SONIC CONTROL's filter drive section.
extern const std::array<EditorView, 2> modulationRingViews;

// The bottom knob row alone, with the same routes; returns the number of failures.
int renderRingKnobRow (TAVOAudioProcessorEditor&, const juce::File& folder);

// Lets go of the bindings the ring views made; before the editor closes.
void releaseRingBindings();
} // namespace tavo::tools
