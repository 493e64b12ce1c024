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

// Ends the inline edit: an open amount gesture is closed first so the host never keeps it open,
// then the state goes back to idle, the overlay hides and the LED readout leaves its route view.
// The overlay keeps its texts; the next opening overwrites them.
void TAVOAudioProcessorEditor::dismissInlineAssignment()
{
    if (inlineEdit.inlineAmountGestureActive && inlineEdit.inlineRouteNumber > 0)
        if (auto* amount = parameterState.getParameter ("modAmount" + juce::String (inlineEdit.inlineRouteNumber)))
            amount->endChangeGesture();

    inlineEdit.inlineAmountGestureActive = false;
    inlineEdit.inlineRouteNumber = -1;
    inlineEdit.inlineRouteSource = 0;
    inlineEdit.inlineParameterId = {};
    inlineEdit.inlineDestinationName = {};
    inlineEdit.inlineAmount = 0.0f;
    inlineEdit.inlineEditDeadlineMs = 0.0;
    inlineEdit.inlineKnobDragActive = false;

    inlineAssignmentOverlay.setVisible (false);

    retroLedDisplay.routeViewActive = false;
    retroLedDisplay.routeMode = 2;
    retroLedDisplay.routeNumber = -1;
    retroLedDisplay.updateModeButtons();
    retroLedDisplay.resized();
    retroLedDisplay.repaint();

    clearModulationPreview();
}

// The LED readout's route buttons act on the edited route; they come with the route panel's issue.
void TAVOAudioProcessorEditor::setEditedRoutePolarity (int) {}
void TAVOAudioProcessorEditor::stepEditedRouteCurve (int) {}
void TAVOAudioProcessorEditor::applyEditedRouteRangePreset (int) {}
