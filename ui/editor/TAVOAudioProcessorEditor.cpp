#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "core/TAVOAudioProcessor.h"

TAVOAudioProcessorEditor::TAVOAudioProcessorEditor (TAVOAudioProcessor& p)
    : juce::AudioProcessorEditor (p), audioProcessor (p)
{
    setSize (1200, 800);
}

TAVOAudioProcessorEditor::~TAVOAudioProcessorEditor() = default;

void TAVOAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff101218));
}
