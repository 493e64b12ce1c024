/*
 * Two editor methods that hand their work on: one reveals a source's card in the rack, the other
 * builds a source's info text.
 */
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/actions/EditorCardReveal.h"
#include "ui/editor/readouts/InfoTextContext.h"
#include "ui/editor/readouts/SourceInfoText.h"

void TAVOAudioProcessorEditor::revealModulatorCard (int source)
{
    // Held to the end of the method, so it spans the reveal call.
    const tavo::editor::EditorCardReveal revealing;
    modRack.revealSourceCard (source);
}

juce::String TAVOAudioProcessorEditor::buildSourceInfoText (int sourceNumber, const juce::String& sourceName) const
{
    return tavo::ui::buildSourceInfoText (infoTextContext(), sourceNumber, sourceName);
}
