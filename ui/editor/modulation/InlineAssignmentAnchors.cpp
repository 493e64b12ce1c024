#include "ui/editor/TAVOAudioProcessorEditor.h"

// Finding the control of a parameter, the overlay's place beside it and a parameter's
// destination come with the inline amount editor and the route vocabulary; until then no control
// is found and nothing has a place, so an open assignment ends at the next layout.
bool TAVOAudioProcessorEditor::findParameterControlBounds (const juce::String&, juce::Rectangle<int>&, juce::String&)
{
    return false;
}

juce::Rectangle<int> TAVOAudioProcessorEditor::inlineAssignmentBounds (juce::Rectangle<int>) const { return {}; }

int TAVOAudioProcessorEditor::destinationIndexForParameter (const juce::String&) const { return 0; }
