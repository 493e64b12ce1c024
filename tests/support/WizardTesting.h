#pragma once

// What the Sound Wizard tests share: a real editor over a hosted processor and a wizard whose
// hooks the editor's session has set, without the window; the state as bytes; the LED text.

#include "support/BindingTesting.h"
#include "support/EditorTestSupport.h"
#include "support/LedTextTesting.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/readouts/LedMessages.h"
#include "ui/wizard/SoundWizardComponent.h"
#include "ui/wizard/SoundWizardSession.h"

#include <memory>

namespace tavo::test
{
struct WizardFixture
{
    using I = EditorTestAccess;

    WizardFixture()
    {
        resetToLayoutDefaults (host.processor());
        open = std::make_unique<OpenEditor> (host.processor());
        // The editor's baseline is the state as it is now, so only later edits are unrecorded.
        I::pushEditorUndoSnapshot (editor());
    }

    ~WizardFixture()
    {
        wizard.reset();
        session.reset();
        open.reset();
    }

    TAVOAudioProcessorEditor& editor() { return open->editor(); }
    TAVOAudioProcessor& processor() { return host.processor(); }
    HostNotificationRecorder& recorder() { return host.notifications(); }
    float value (const juce::String& id) { return plain (processor(), id); }

    // The wizard in one mode with the session's hooks set, as the editor opens it but unshown.
    tavo::ui::SoundWizardComponent& startWizard (bool advanced)
    {
        session = tavo::ui::SoundWizardSession::start (editor());
        wizard = session->createComponent (advanced);
        session->installHooks (*wizard);
        return *wizard;
    }

    juce::MemoryBlock stateBytes()
    {
        juce::MemoryBlock bytes;
        processor().getStateInformation (bytes);
        return bytes;
    }

    juce::ValueTree stateTree() { return I::parameterState (editor()).copyState().createCopy(); }

    OfflineHost host;
    std::unique_ptr<OpenEditor> open;
    std::shared_ptr<tavo::ui::SoundWizardSession> session;
    std::unique_ptr<tavo::ui::SoundWizardComponent> wizard;
};

inline int parameterIndexOf (TAVOAudioProcessor& p, const juce::String& id)
{
    return parameterOf (p, id).getParameterIndex();
}
} // namespace tavo::test
