#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The processor's parameter state; its tree ("PARAMS") is the session's state tree.
class TAVORealtimeParameterState : public juce::AudioProcessorValueTreeState
{
public:
    using juce::AudioProcessorValueTreeState::AudioProcessorValueTreeState;
};
