/*
 * Gives the editor its own name for the lookup from parameter to destination.
 */
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/modulation/DestinationIds.h"

int TAVOAudioProcessorEditor::destinationIndexForParameter (const juce::String& parameterId) const
{
    return tavo::ui::destinationIndexForParameter (parameterId);
}
