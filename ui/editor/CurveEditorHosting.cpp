#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "core/TAVOAudioProcessor.h"

// Closes the movement phrase popup; with commit, the popup first hands its phrase over.
void TAVOAudioProcessorEditor::closeMovementPhraseEditor (bool commit)
{
    if (movementPhrasePopup == nullptr)
        return;

    if (commit)
        movementPhrasePopup->commit();
    removeChildComponent (movementPhrasePopup.get());
    movementPhrasePopup.reset();
}

// A call-out box that outlives the editor would call into a dead component.
void TAVOAudioProcessorEditor::dismissFilterCurveCallOut()
{
    if (auto* box = filterCurveCallOut.getComponent())
        delete box;
}
