#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class TAVOAudioProcessorEditor;

// Parameter and route set-up shared by the render tool's views that show modulation.
namespace tavo::tools
{
juce::AudioProcessorValueTreeState& parameters (TAVOAudioProcessorEditor& editor);

// Writes a plain (unnormalised) value, as a host would.
void setPlain (TAVOAudioProcessorEditor& editor, const juce::String& id, float value);

void clearRoutes (TAVOAudioProcessorEditor& editor);

// Switches route n on from source to destination over the full range.
void setRoute (TAVOAudioProcessorEditor& editor, int n, int source, int destination, float amount, int mode);
} // namespace tavo::tools
