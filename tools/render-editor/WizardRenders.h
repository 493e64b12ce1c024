#pragma once

#include <juce_core/juce_core.h>

class TAVOAudioProcessorEditor;

namespace tavo::tools
{
// A PNG of every step of the Sound Wizard in both modes, at the wizard's own size, with the
// editor's session hooks set: once with a test signal running through the processor (meters,
// frequency displays, live panel and lanes show live values) and once in silence. The session
// is cancelled afterwards, so the sound is as before. Returns the failures.
int renderSoundWizardSteps (TAVOAudioProcessorEditor&, const juce::File& folder);
} // namespace tavo::tools
