#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/EditorClock.h"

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
