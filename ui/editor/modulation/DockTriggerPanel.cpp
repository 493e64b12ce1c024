#include "ui/editor/modulation/DockTriggerPanel.h"

#include "ui/editor/TAVOAudioProcessorEditor.h"

namespace tavo::ui
{
void styleTriggerSlider (juce::Slider&, double, double) {}
juce::String triggerWatchSection (const juce::String&) { return {}; }
void fillTriggerWatchCombo (juce::ComboBox&) {}
const std::array<const char*, 5> triggerOutputHelpTexts { "", "", "", "", "" };
} // namespace tavo::ui

void TAVOAudioProcessorEditor::buildDockTriggerPanel() {}
void TAVOAudioProcessorEditor::installDockTriggerPanelCallbacks() {}
void TAVOAudioProcessorEditor::triggerWatchChanged() {}
void TAVOAudioProcessorEditor::triggerRuleChanged() {}
void TAVOAudioProcessorEditor::triggerOutputChanged() {}
void TAVOAudioProcessorEditor::triggerSliderChanged (const juce::String&, const juce::String&) {}
void TAVOAudioProcessorEditor::focusTriggerEditorControl (const juce::String&, const juce::String&) {}
