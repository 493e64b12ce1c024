#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class TAVOAudioProcessorEditor;

namespace tavo::ui
{
class SoundWizardComponent;

// The editor's side of one opened Sound Wizard: what the wizard started from and the nine hooks
// through which the wizard changes the sound. The editor and the hooks share it; every hook first
// checks that the editor still exists and does nothing otherwise. Message thread only.
class SoundWizardSession : public std::enable_shared_from_this<SoundWizardSession>
{
public:
    // Records the editor's pending edits as an undo step, keeps the current sound and the loaded
    // user preset's name, and suspends the editor's undo recording.
    static std::shared_ptr<SoundWizardSession> start (TAVOAudioProcessorEditor&);

    // Builds the wizard in the chosen mode, seeded from the current parameters and slot models.
    std::unique_ptr<SoundWizardComponent> createComponent (bool advanced) const;
    // Assigns the nine hooks; each holds this session.
    void installHooks (SoundWizardComponent&);
    // Shows the wizard in its modal, always-on-top dialog window, which owns it.
    void launch (std::unique_ptr<SoundWizardComponent>, bool advanced);

    // The editor is going away: an unfinished session ends as Cancel on the processor alone (the
    // sound from before the wizard comes back, nothing of the editor is touched) and the window is
    // deleted now, so nothing of it outlives the editor or the processor.
    void endWithEditor();

    bool hasEnded() const noexcept { return ended; }
    juce::DialogWindow* getWindow() const noexcept { return window.getComponent(); }

    // The hooks' bodies.
    void setChoice (const juce::String& parameterId, int index);
    void setFloat (const juce::String& parameterId, float value);
    void setBool (const juce::String& parameterId, bool on);
    void setSlotModel (int slot, int model);
    void routesChanged();
    void refreshEditor();
    void apply();
    void cancel();
    void hearOriginal (bool on);

    juce::ValueTree preWizardState;
    juce::ValueTree previewState;
    juce::String userPresetNameAtOpen;
    juce::Component::SafePointer<TAVOAudioProcessorEditor> editor;
    juce::Component::SafePointer<juce::DialogWindow> window;

private:
    SoundWizardSession() = default;
    void forgetUserPresetName();
    void restoreState (const juce::ValueTree&);

    bool ended = false;
};
} // namespace tavo::ui
