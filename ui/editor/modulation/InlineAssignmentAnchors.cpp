#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/modulation/DestinationIds.h"

// Finding the control of a parameter and the overlay's place beside it come with the inline
// amount editor; until then no control is found and nothing has a place, so an open assignment
// ends at the next layout.
bool TAVOAudioProcessorEditor::findParameterControlBounds (const juce::String&, juce::Rectangle<int>&, juce::String&)
{
    return false;
}

juce::Rectangle<int> TAVOAudioProcessorEditor::inlineAssignmentBounds (juce::Rectangle<int>) const { return {}; }

int TAVOAudioProcessorEditor::destinationIndexForParameter (const juce::String& parameterId) const
{
    return tavo::ui::destinationIndexForParameter (parameterId);
}
