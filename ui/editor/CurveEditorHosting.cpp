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

// The call-out box owns itself and goes once dismissed; it must not wait for a click that the
// closed editor can no longer receive.
void TAVOAudioProcessorEditor::dismissFilterCurveCallOut()
{
    if (auto* box = filterCurveCallOut.getComponent())
        box->dismiss();
}
