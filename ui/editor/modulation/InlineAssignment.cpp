#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/EditorClock.h"

namespace
{
constexpr double inlineEditKeepAliveMs = 15000.0;
}

// The inline amount editor: a press on the overlay opens a gesture on the edited route's amount,
// the release closes it. Placing the amount from the mouse comes with the overlay's own issue.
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
    inlineEdit.inlineEditDeadlineMs = tavo::ui::EditorClock::nowMs() + inlineEditKeepAliveMs;
}

void TAVOAudioProcessorEditor::extendInlineEditDeadline()
{
    if (inlineEdit.inlineRouteNumber >= 1)
        inlineEdit.inlineEditDeadlineMs = tavo::ui::EditorClock::nowMs() + inlineEditKeepAliveMs;
}

// Ends the inline edit: an open amount gesture is closed so the host never keeps it open.
void TAVOAudioProcessorEditor::dismissInlineAssignment()
{
    if (inlineEdit.inlineAmountGestureActive)
    {
        if (auto* amount = parameterState.getParameter ("modAmount" + juce::String (inlineEdit.inlineRouteNumber)))
            amount->endChangeGesture();
        inlineEdit.inlineAmountGestureActive = false;
    }
    inlineEdit.inlineRouteNumber = -1;
    inlineEdit.inlineKnobDragActive = false;
    inlineEdit.inlineParameterId = {};
    inlineEdit.inlineDestinationName = {};
    inlineEdit.inlineEditDeadlineMs = 0.0;
    inlineAssignmentOverlay.setVisible (false);
}

// The LED readout's route buttons act on the edited route; they come with the route panel's issue.
void TAVOAudioProcessorEditor::setEditedRoutePolarity (int) {}
void TAVOAudioProcessorEditor::stepEditedRouteCurve (int) {}
void TAVOAudioProcessorEditor::applyEditedRouteRangePreset (int) {}
