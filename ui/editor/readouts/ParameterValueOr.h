#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace tavo::ui
{
// The parameter's current plain value, or the fallback when the tree has no such parameter.
float parameterValueOr (const juce::AudioProcessorValueTreeState&, const juce::String& parameterId, float fallback);
} // namespace tavo::ui
