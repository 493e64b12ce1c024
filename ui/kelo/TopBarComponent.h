#pragma once

#include "ui/kelo/presets/PresetMenuTypes.h"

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

    void paint (juce::Graphics&) override;
    void resized() override;

    // The preset button's text and tooltip from the loaded user preset or the current program.
    void refreshPresetNameButton();
    void setFavouritePresetIds (const std::set<int>& ids);
    const std::set<int>& getFavouritePresetIds() const { return favouritePresetIds; }
    // Opens the preset menu under the preset button.
    void showPresetMenu();
    // The menu showPresetMenu shows, built afresh from the programs, the favourites and the disk,
    // and what a chosen id does with it (0 or less: nothing).
    kelo::ui::presets::PresetMenu buildPresetMenu();
    void handlePresetMenuResult (int result, const kelo::ui::presets::MenuActionMapPtr& actions);

    // User preset files and folders (menu actions; message thread).
    void addUserPresetFolderToMenu (juce::PopupMenu&, const juce::File& folder, const kelo::ui::presets::MenuActionMapPtr&,
                                    int& counter);
    void showUserPresetFolderDialog (const juce::File& parent);
    void showUserPresetImportDialog (const juce::File& targetFolder);
    void exportUserPresetFolder (const juce::File& folder);
    void exportUserPresetFile (const juce::File& presetFile);
    void duplicateUserPresetItem (const juce::File& item);
    void showUserPresetRenameDialog (const juce::File& item);
    void showUserPresetDeleteDialog (const juce::File& item);

    // Preset files: the save chooser, the writer and the loader (false when the file was not taken).
    void showUserPresetSaveDialog (const juce::File& folder);
    bool writeUserPresetFile (const juce::File& chosen);
    bool loadUserPresetFile (const juce::File& presetFile);

    // Nudges thirteen sound parameters at random (a randomly seeded generator, or the one given).
    void createPresetVariation (float strength);
    void createPresetVariation (float strength, juce::Random&);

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
    friend struct TopBarTestAccess;

    void runUserPresetAction (kelo::ui::presets::UserPresetAction, const juce::File&);
    void launchChooser (std::unique_ptr<juce::FileChooser>, int chooserFlags, std::function<void (const juce::FileChooser&)>);
    void openNameDialog (const kelo::ui::presets::PresetDialogText&, const juce::String& initialText,
                         std::function<void (const juce::String& typed)> onConfirm);
    void askOkCancel (const kelo::ui::presets::PresetDialogText&, const juce::String& message, juce::Component* owner,
                      std::function<void()> onConfirm);
    void confirmReplacementThen (const juce::File& chosen, const juce::File& target, std::function<void()> write);
    // What the save and file export choosers do with the file the user confirmed.
    void saveToChosenFile (const juce::File& chosen);
    void exportPresetFileToChosen (const juce::File& presetFile, const juce::File& chosen);
    void deleteAfterConfirmation (const juce::File& item);

    TAVOAudioProcessor& processor;
    std::set<int> favouritePresetIds;
    std::unique_ptr<juce::FileChooser> fileChooser;
    // The name dialog open now, and the confirmation box: both close with the bar.
    std::unique_ptr<juce::AlertWindow> nameDialog;
    juce::ScopedMessageBox confirmationBox;
    kelo::ui::presets::TrashFunction moveToTrash;   // the system's trash unless a test puts another

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TopBarComponent)
};
} // namespace kelo::ui
