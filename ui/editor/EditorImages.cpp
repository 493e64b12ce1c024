#include "ui/editor/EditorImages.h"

#include "ui/editor/TAVOAudioProcessorEditor.h"

juce::Image loadHeaderMarkImage() { return {}; }
juce::Image loadTintedHeaderLogoImage() { return {}; }
juce::Image loadLightLogoImage() { return {}; }

void TAVOAudioProcessorEditor::ensureHeaderLogoImages() {}

void TAVOAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff0c1117));
}
