#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/wizard/SoundWizardComponent.h"
#include "ui/wizard/SoundWizardSession.h"

// Ends an open Sound Wizard session as Cancel on the processor alone and deletes its window now:
// the window is not the editor's child, and its timer and painting read the processor, so it must
// not outlive the editor.
void TAVOAudioProcessorEditor::cancelSoundWizardSession()
{
    if (auto session = std::move (soundWizardSession))
        session->endWithEditor();
}

void TAVOAudioProcessorEditor::openSoundWizard (bool advanced)
{
    // One wizard at a time; the modal window keeps the user away from the editor meanwhile.
    if (soundWizardSession != nullptr && soundWizardSession->getWindow() != nullptr)
        return;

    // An open phrase edit is committed first, so the sound the wizard starts from plays that phrase.
    closeMovementPhraseEditor (true);

    auto session = tavo::ui::SoundWizardSession::start (*this);
    auto wizard = session->createComponent (advanced);
    session->installHooks (*wizard);
    session->launch (std::move (wizard), advanced);
    soundWizardSession = std::move (session);
}
