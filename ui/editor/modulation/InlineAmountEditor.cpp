#include "ui/editor/modulation/InlineAmountEditor.h"

#include "ui/editor/TAVOAudioProcessorEditor.h"

namespace tavo::ui
{
juce::Rectangle<int> inlineOverlayRectangle (juce::Rectangle<int>, juce::Rectangle<int>, int, int) { return {}; }
InlineDragAmount inlineDragAmount (float, int) { return {}; }
float signedRouteAmount (float, int) { return 0.0f; }
juce::String polaritySymbol (int) { return {}; }
juce::String inlineAmountLine (int, float, int) { return {}; }
} // namespace tavo::ui

bool TAVOAudioProcessorEditor::findParameterControlBounds (const juce::String&, juce::Rectangle<int>&, juce::String&)
{
    return false;
}

juce::Rectangle<int> TAVOAudioProcessorEditor::inlineAssignmentBounds (juce::Rectangle<int>) const { return {}; }
void TAVOAudioProcessorEditor::showInlineAmountEditor (int, const juce::String&, int) {}
void TAVOAudioProcessorEditor::beginInlineAmountDrag (int, const juce::String&, int) {}
void TAVOAudioProcessorEditor::dragRouteAmount (float) {}
void TAVOAudioProcessorEditor::updateModulationPreview (const juce::String&, bool, float) {}
void TAVOAudioProcessorEditor::showInlineRouteTexts (int, int) {}
void TAVOAudioProcessorEditor::showRouteInLedPanel (int, int) {}
void TAVOAudioProcessorEditor::dismissInlineAssignmentWhenDue() {}
