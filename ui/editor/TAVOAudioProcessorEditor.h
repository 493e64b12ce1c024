#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class TAVOAudioProcessor;

// The main editor window.
class TAVOAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit TAVOAudioProcessorEditor (TAVOAudioProcessor&);
    ~TAVOAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;

private:
    TAVOAudioProcessor& audioProcessor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TAVOAudioProcessorEditor)
};
