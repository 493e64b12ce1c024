#pragma once

#include <juce_core/juce_core.h>

class TAVOAudioProcessorEditor;

namespace tavo::tools
{
// A PNG of every step of the Sound Wizard in both modes, at the wizard's own size, with the
// editor's session hooks set; the session is cancelled afterwards, so the sound is as before.
// Returns the failures.
int renderSoundWizardSteps (TAVOAudioProcessorEditor&, const juce::File& folder);
} // namespace tavo::tools
