#include "ui/editor/modulation/ModulationPreviewKnobs.h"

#include "ui/editor/TAVOAudioProcessorEditor.h"

namespace tavo::ui
{
void clearKnobPreviewProperties (juce::Component& knob)
{
    auto& properties = knob.getProperties();
    for (const char* name : modulationPreviewProperties)
        properties.remove (name);
    knob.repaint();
}
} // namespace tavo::ui

void TAVOAudioProcessorEditor::resolvePreviewKnobs() {}

void TAVOAudioProcessorEditor::clearModulationPreview()
{
    for (auto* knob : previewKnobs)
        tavo::ui::clearKnobPreviewProperties (*knob);
}
