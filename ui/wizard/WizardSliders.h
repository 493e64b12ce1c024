#pragma once

#include <juce_core/juce_core.h>

class TAVOAudioProcessor;

namespace tavo::ui
{
// The current value of a parameter in its own units (a choice as its index), or the fallback when
// the processor's parameter state has no such identifier.
float readParameterValue (TAVOAudioProcessor&, const juce::String& parameterId, float fallback);
} // namespace tavo::ui
