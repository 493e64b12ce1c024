#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <set>

class TAVOAudioProcessor;

namespace kelo::ui
{
// The bar across the top of the window: the current preset's name and the preset menu, program
// stepping, the snapshot and history buttons, the output readouts and switches. Apart from the
// preset menu and "<" / ">", every control's action is bound by the editor.
class TopBarComponent : public juce::Component
{
public:
    explicit TopBarComponent (TAVOAudioProcessor&);
    ~TopBarComponent() override;

    // The preset button's text and tooltip from the loaded user preset or the current program.
    void refreshPresetNameButton();
    void setFavouritePresetIds (const std::set<int>& ids);
    const std::set<int>& getFavouritePresetIds() const { return favouritePresetIds; }
    // Opens the preset menu under the preset button.
    void showPresetMenu();

    juce::TextButton spareButton;
    juce::ComboBox modeBox;

    // Set once by the editor; the bar calls them and does nothing more when one is unset.
    std::function<void()> onPreviousPreset;
    std::function<void()> onNextPreset;
    std::function<void (int)> onFactoryPresetChosen;
    std::function<void (const juce::String&)> onUserPresetLoaded;
    std::function<void (bool advanced)> onOpenSoundWizard;
    // Called just before a user preset file replaces the state, so the editor can settle what is
    // open over the state being left.
    std::function<void()> onBeforeStateReplaced;

    juce::TextButton presetNameButton;
    juce::TextButton previousPresetButton { "<" };
    juce::TextButton nextPresetButton { ">" };
    juce::TextButton snapshotAButton { "A" };
    juce::TextButton snapshotBButton { "B" };
    juce::TextButton recallButton { "Recall" };
    juce::TextButton compareButton { "Compare" };
    juce::TextButton copyButton { "Copy" };
    juce::TextButton moreButton { "..." };
    juce::TextButton pasteButton { "Paste" };
    // The editor's history: enabled while there is a step to go to.
    juce::TextButton undoButton { "Undo" };
    juce::TextButton redoButton { "Redo" };
    juce::Label cpuLabel;
    juce::Label alphaModeLabel;
    // Shown outside the bar: the routing box in the slot strip's header, the morph engine box and
    // the Z-plane button in the morph axis panel of FILTER / MORPH.
    juce::ComboBox routingModeBox;
    juce::ComboBox morphEngineBox;
    juce::TextButton zPlaneButton { "Enable Z-Plane" };
    juce::Label zModeStatusLabel;   // why Z Mode runs or falls back; filled with the bar's status
    juce::Label zPlaneStatusLabel { {}, "Z-PLANE READY" };   // kept hidden by the editor's tick
    juce::Label outputLevelLabel;
    juce::TextButton limiterButton { "Limiter" };
    juce::Label limiterStatusLabel { {}, "LIMITER 0.0 dB" };
    juce::TextButton outputClipButton { "Output Clip Off" };
    juce::TextButton bypassButton { "Plugin Bypass" };
    juce::TextButton loudnessMatchButton { "Loudness Match" };

    // The user preset loaded or saved last; empty whenever a factory program is current.
    juce::String loadedUserPresetName;

private:
    [[maybe_unused]] TAVOAudioProcessor& processor;   // read once the preset menu arrives
    std::set<int> favouritePresetIds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TopBarComponent)
};
} // namespace kelo::ui
