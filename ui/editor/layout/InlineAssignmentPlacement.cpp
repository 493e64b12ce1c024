// Keeps the inline assignment overlay next to the control whose parameter it edits.
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "engine/matrix/ModulationDestinationTable.h"

// Repositions the overlay for the edit in progress, or dismisses it when there is nowhere to put
// it. Without a route number above zero and a parameter id it does nothing.
void TAVOAudioProcessorEditor::placeInlineAssignmentOverlay()
{
    if (inlineEdit.inlineRouteNumber <= 0 || inlineEdit.inlineParameterId.isEmpty())
        return;

    juce::Rectangle<int> controlBounds;
    juce::String displayName;
    if (! findParameterControlBounds (inlineEdit.inlineParameterId, controlBounds, displayName))
    {
        // With no control found, the modulation destination table supplies the name instead; an
        // index of zero or below ends the edit.
        const auto destination = destinationIndexForParameter (inlineEdit.inlineParameterId);
        if (destination <= 0)
        {
            dismissInlineAssignment();
            return;
        }
        // Caps the index at the table's last row: with 10 rows, destination 12 reads row 9.
        const auto row = juce::jmin (destination, numModulationDestinationRows - 1);
        displayName = modulationDestinationTable[(size_t) row].name;
    }

    const auto bounds = inlineAssignmentBounds (controlBounds);
    if (bounds.isEmpty())
    {
        dismissInlineAssignment();
        return;
    }

    if (inlineEdit.inlineDestinationName != displayName)
        inlineEdit.inlineDestinationName = displayName;
    inlineAssignmentOverlay.setBounds (bounds);
    inlineAssignmentOverlay.toFront (false);
}
