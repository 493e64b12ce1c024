#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/EditorClock.h"
#include "ui/editor/modulation/InlineAmountEditor.h"

// The two surfaces that act on the inline route: the overlay's amount drag and the LED readout's
// route buttons. Each touch pushes the inline editor's close back by the keep-alive time.
void TAVOAudioProcessorEditor::beginInlineAmountGesture (const juce::MouseEvent&)
{
    if (inlineEdit.inlineRouteNumber < 1)
        return;

    if (auto* amount = parameterState.getParameter ("modAmount" + juce::String (inlineEdit.inlineRouteNumber)))
    {
        amount->beginChangeGesture();
        inlineEdit.inlineAmountGestureActive = true;
    }
}
void TAVOAudioProcessorEditor::dragInlineAmount (const juce::MouseEvent&) {}

void TAVOAudioProcessorEditor::endInlineAmountGesture()
{
    if (inlineEdit.inlineAmountGestureActive)
    {
        if (auto* amount = parameterState.getParameter ("modAmount" + juce::String (inlineEdit.inlineRouteNumber)))
            amount->endChangeGesture();
        inlineEdit.inlineAmountGestureActive = false;
    }
    inlineEdit.inlineEditDeadlineMs = tavo::ui::EditorClock::nowMs() + tavo::ui::inlineEditKeepAliveMs;
}

void TAVOAudioProcessorEditor::extendInlineEditDeadline()
{
    if (inlineEdit.inlineRouteNumber >= 1)
        inlineEdit.inlineEditDeadlineMs = tavo::ui::EditorClock::nowMs() + tavo::ui::inlineEditKeepAliveMs;
}
void TAVOAudioProcessorEditor::setEditedRoutePolarity (int) {}
void TAVOAudioProcessorEditor::stepEditedRouteCurve (int) {}
void TAVOAudioProcessorEditor::applyEditedRouteRangePreset (int) {}
