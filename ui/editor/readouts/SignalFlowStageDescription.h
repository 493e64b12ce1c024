#pragma once

#include <juce_core/juce_core.h>

namespace tavo::ui
{
// The one-sentence description of a stage of the audio chain by its exact display name;
// "Signal-flow module." for any other name.
juce::String signalFlowStageDescription (const juce::String& stageName);
} // namespace tavo::ui
