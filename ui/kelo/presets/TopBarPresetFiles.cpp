// The top bar's user preset operations: the dialogs and choosers that gather what each needs, the
// preset file writer and loader. The work itself is in UserPresetFolders and PresetFile.
#include "ui/kelo/TopBarComponent.h"

#include "core/StateKeys.h"
#include "core/TAVOAudioProcessor.h"
#include "ui/kelo/presets/PresetFile.h"
#include "ui/kelo/presets/UserPresetFolders.h"

namespace kelo::ui
{
namespace
{
constexpr const char* presetFilePattern = "*.tavopreset";
using Safe = juce::Component::SafePointer<TopBarComponent>;
} // namespace

// The item is the file or folder whose menu row was picked. saveHere, newFolder and importHere
// take it as the place to put something, exportFolder and exportFile as the source, while rename,
// duplicate and delete accept either a preset file or a folder.
void TopBarComponent::runUserPresetAction (presets::UserPresetAction action, const juce::File& item)
{
    using A = presets::UserPresetAction;
    switch (action)
    {
        case A::saveHere:      showUserPresetSaveDialog (item); break;
        case A::newFolder:     showUserPresetFolderDialog (item); break;
        case A::importHere:    showUserPresetImportDialog (item); break;
        case A::exportFolder:  exportUserPresetFolder (item); break;
        case A::renameItem:    showUserPresetRenameDialog (item); break;
        case A::duplicateItem: duplicateUserPresetItem (item); break;
        case A::deleteItem:    showUserPresetDeleteDialog (item); break;
        case A::load:          loadUserPresetFile (item); break;
        case A::exportFile:    exportUserPresetFile (item); break;
    }
}

void TopBarComponent::addUserPresetFolderToMenu (juce::PopupMenu& menu, const juce::File& folder,
                                                 const presets::MenuActionMapPtr& actions, int& counter)
{
    // The actions stored in the map can be run after this call has returned, so they hold a
    // SafePointer and a late pick does nothing once the bar is gone.
    const Safe safe (this);
    presets::addUserPresetFolderToMenu (menu, folder, actions, counter,
                                        [safe] (presets::UserPresetAction action, const juce::File& item)
                                        {
                                            if (safe != nullptr)
                                                safe->runUserPresetAction (action, item);
                                        });
}

//==============================================================================
void TopBarComponent::launchChooser (std::unique_ptr<juce::FileChooser> chooser, int chooserFlags,
                                     std::function<void (const juce::FileChooser&)> done)
{
    // launchAsync returns at once, so the chooser has to live in a member until its callback
    // comes. Launching another one replaces the member and destroys the chooser held before.
    fileChooser = std::move (chooser);
    const Safe safe (this);
    fileChooser->launchAsync (chooserFlags, [safe, done] (const juce::FileChooser& finished)
    {
        if (safe == nullptr)
            return;
        done (finished);
        // done may have destroyed the bar or launched another chooser, so both are tested again
        // here. The chooser is released only if it is still the one that has just finished.
        if (safe != nullptr && safe->fileChooser.get() == &finished)
            safe->fileChooser.reset();
    });
}

void TopBarComponent::openNameDialog (const presets::PresetDialogText& text, const juce::String& initialText,
                                      std::function<void (const juce::String&)> onConfirm)
{
    // The dialog lives in nameDialog, so opening a second one destroys the first. onConfirm runs
    // only for the button that returns 1; Cancel returns 0.
    nameDialog = std::make_unique<juce::AlertWindow> (text.title, text.message, juce::MessageBoxIconType::NoIcon);
    nameDialog->addTextEditor (text.fieldName, initialText, text.fieldLabel);
    nameDialog->addButton (text.confirmButton, 1);
    nameDialog->addButton ("Cancel", 0);

    const Safe safe (this);
    const juce::Component::SafePointer<juce::AlertWindow> window (nameDialog.get());
    // The final false tells JUCE not to delete the window on dismissal, because nameDialog already
    // owns it. The field name is captured as a String of its own, so the callback does not depend
    // on the caller's text object.
    nameDialog->enterModalState (true, juce::ModalCallbackFunction::create (
                                           [safe, window, field = juce::String (text.fieldName), onConfirm] (int result)
                                           {
                                               // The window pointer is null when the dialog was
                                               // destroyed before its callback came, for example
                                               // because another name dialog took its place. There
                                               // is no text to read then.
                                               if (safe == nullptr || window == nullptr)
                                                   return;
                                               const auto typed = window->getTextEditorContents (field);
                                               // The window goes once this call is over.
                                               std::unique_ptr<juce::AlertWindow> closing;
                                               // Emptying the member before onConfirm lets
                                               // onConfirm open another name dialog without
                                               // destroying this window in the middle of its own
                                               // callback. The comparison leaves a newer dialog
                                               // alone.
                                               if (safe->nameDialog.get() == window.getComponent())
                                                   closing = std::move (safe->nameDialog);
                                               if (result == 1)
                                                   onConfirm (typed);
                                           }),
                                 false);
}

void TopBarComponent::askOkCancel (const presets::PresetDialogText& text, const juce::String& message, juce::Component* owner,
                                   std::function<void()> onConfirm)
{
    const auto options = juce::MessageBoxOptions::makeOptionsOkCancel (juce::MessageBoxIconType::WarningIcon, text.title, message,
                                                                       text.confirmButton, "Cancel", owner);
    const Safe safe (this);
    // The returned handle keeps the box open; destroying or replacing confirmationBox closes it. A
    // result of 1 is the confirm button, and anything else drops onConfirm.
    confirmationBox = juce::AlertWindow::showScopedAsync (options, [safe, onConfirm] (int result)
    {
        if (safe != nullptr && result == 1)
            onConfirm();
    });
}

// The extension rule may land on another file than the one the chooser confirmed; that one is
// named before it is replaced.
void TopBarComponent::confirmReplacementThen (const juce::File& chosen, const juce::File& target, std::function<void()> write)
{
    // If the user chose "Bass" and the extension rule adds an ending, the chooser's own overwrite
    // warning looked at "Bass" and not at the file that will be replaced. When both paths are
    // equal the chooser has already asked. The write therefore runs before this returns, or later
    // after OK, or not at all after Cancel.
    if (target != chosen && target.exists())
        askOkCancel (presets::replaceFileDialog, presets::replaceMessageFor (target), &presetNameButton, std::move (write));
    else
        write();
}

//==============================================================================
void TopBarComponent::showUserPresetFolderDialog (const juce::File& parent)
{
    // The raw this relies on openNameDialog calling onConfirm only while the bar exists.
    // launchChooser and askOkCancel keep the same rule for their callbacks, so a change to those
    // checks affects the dialogs below too.
    openNameDialog (presets::newFolderDialog, "New Folder", [this, parent] (const juce::String& typed)
    {
        presets::createUserPresetFolder (parent, typed);
        refreshPresetNameButton();
    });
}

void TopBarComponent::showUserPresetImportDialog (const juce::File& targetFolder)
{
    // Created beforehand so that the chooser has an existing folder to open in.
    targetFolder.createDirectory();
    launchChooser (std::make_unique<juce::FileChooser> ("Import User Preset Or Bank", targetFolder, presetFilePattern, true),
                   juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles
                       | juce::FileBrowserComponent::canSelectDirectories | juce::FileBrowserComponent::canSelectMultipleItems,
                   [this, targetFolder] (const juce::FileChooser& chooser)
                   {
                       // A cancelled chooser gives an empty list, for which the import copies
                       // nothing.
                       presets::importUserPresetItems (targetFolder, chooser.getResults());
                       refreshPresetNameButton();
                   });
}

void TopBarComponent::exportUserPresetFolder (const juce::File& folder)
{
    launchChooser (std::make_unique<juce::FileChooser> ("Choose Export Location", folder.getParentDirectory(), "*", true),
                   juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                   [folder] (const juce::FileChooser& chooser)
                   {
                       // Cancelling yields a File with an empty path, which
                       // exportUserPresetFolderTo turns away. No refresh follows, since an export
                       // leaves the bar's own preset as it was.
                       presets::exportUserPresetFolderTo (folder, chooser.getResult());
                   });
}

void TopBarComponent::exportUserPresetFile (const juce::File& presetFile)
{
    launchChooser (std::make_unique<juce::FileChooser> ("Export User Preset", presetFile, presetFilePattern, true),
                   juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                       | juce::FileBrowserComponent::warnAboutOverwriting,
                   [this, presetFile] (const juce::FileChooser& chooser) { exportPresetFileToChosen (presetFile, chooser.getResult()); });
}

void TopBarComponent::exportPresetFileToChosen (const juce::File& presetFile, const juce::File& chosen)
{
    // An empty path is what the chooser returns when it is cancelled.
    if (chosen.getFullPathName().isEmpty())
        return;
    // The extension is settled before the question is asked, so the file named in the question is
    // the one that gets written.
    const auto destination = presets::withPresetExtension (chosen);
    confirmReplacementThen (chosen, destination, [presetFile, destination] { presets::exportUserPresetFileTo (presetFile, destination); });
}

void TopBarComponent::duplicateUserPresetItem (const juce::File& item)
{
    presets::duplicateUserPresetItem (item);
    refreshPresetNameButton();
}

void TopBarComponent::showUserPresetRenameDialog (const juce::File& item)
{
    // For a preset the dialog starts with the name without its extension. renameUserPresetItem
    // compares the typed text with that same form to notice an unchanged name, so the two must
    // stay in step.
    const auto isFile = item.existsAsFile();
    openNameDialog (isFile ? presets::renamePresetDialog : presets::renameFolderDialog,
                    isFile ? item.getFileNameWithoutExtension() : item.getFileName(),
                    [this, item] (const juce::String& typed)
                    {
                        presets::renameUserPresetItem (item, typed);
                        refreshPresetNameButton();
                    });
}

void TopBarComponent::showUserPresetDeleteDialog (const juce::File& item)
{
    // This is the first of two possible questions: OK here tries the trash, and a permanent delete
    // needs a second OK in deleteAfterConfirmation.
    askOkCancel (presets::deleteDialog, presets::deleteMessageFor (item), &presetNameButton,
                 [this, item] { deleteAfterConfirmation (item); });
}

// A trash that refuses the item never turns the delete into a permanent one unasked.
void TopBarComponent::deleteAfterConfirmation (const juce::File& item)
{
    // Only trashRefused leads to the second question. With nothingThere or movedToTrash the bar is
    // just refreshed.
    if (presets::moveUserPresetItemToTrash (item, moveToTrash) == presets::TrashOutcome::trashRefused)
    {
        const Safe safe (this);
        // This method runs inside the callback of the first question, whose handle confirmationBox
        // still holds. Posting the second question lets that callback finish before askOkCancel
        // replaces the handle.
        juce::MessageManager::callAsync ([safe, item]
        {
            if (safe != nullptr)
                safe->askOkCancel (presets::deleteForGoodDialog, presets::deleteForGoodMessageFor (item), &safe->presetNameButton,
                                   [bar = safe.getComponent(), item]
                                   {
                                       // The raw bar pointer is used only after askOkCancel has
                                       // found the bar alive.
                                       presets::deleteUserPresetItemForGood (item);
                                       bar->refreshPresetNameButton();
                                   });
        });
    }
    // This refresh does not wait for the second question, which is still to come when the trash
    // has refused; its OK branch refreshes again.
    refreshPresetNameButton();
}

//==============================================================================
void TopBarComponent::showUserPresetSaveDialog (const juce::File& folder)
{
    folder.createDirectory();
    launchChooser (std::make_unique<juce::FileChooser> ("Save User Preset",
                                                        folder.getChildFile (juce::String ("New TAVO Preset")
                                                                             + presets::presetFileExtension),
                                                        presetFilePattern, true),
                   juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                       | juce::FileBrowserComponent::warnAboutOverwriting,
                   [this] (const juce::FileChooser& chooser) { saveToChosenFile (chooser.getResult()); });
}

void TopBarComponent::saveToChosenFile (const juce::File& chosen)
{
    if (chosen.getFullPathName().isEmpty())
        return;
    const Safe safe (this);
    // The lambda passes on the chosen file, and writeUserPresetFile applies the extension rule
    // again. Both calls arrive at the same target because the rule leaves a name that already has
    // the extension unchanged.
    confirmReplacementThen (chosen, presets::withPresetExtension (chosen), [safe, chosen]
    {
        if (safe != nullptr)
            safe->writeUserPresetFile (chosen);
    });
}

// Returns true only after the file has been written. The loaded name changes after the write, so a
// refused or failed save leaves the old name on the button.
bool TopBarComponent::writeUserPresetFile (const juce::File& chosen)
{
    const auto target = presets::withPresetExtension (chosen);
    if (! presets::canBeWrittenSafely (target))
        return false;
    target.getParentDirectory().createDirectory();
    // copyState gives the writer a separate copy of the tree, so later parameter moves do not
    // reach what is being written.
    if (! presets::writePresetFile (target, processor.getParameterState().copyState()))
        return false;

    loadedUserPresetName = target.getFileNameWithoutExtension();
    refreshPresetNameButton();
    return true;
}

// Reads and checks the file first, so one that cannot be used returns false before the open state
// or the shown name is touched. After that come the editor hook, the swap of the state, the
// non-parameter part, the name and the callback, in this order.
bool TopBarComponent::loadUserPresetFile (const juce::File& presetFile)
{
    auto& state = processor.getParameterState();
    // The lambda lets the reader ask whether this processor has a parameter with a given id.
    const auto source = presets::readPresetFileSource (presetFile, [&state] (const juce::String& id)
                                                       { return state.getParameter (id) != nullptr; });
    if (! source.isValid())
        return false;

    // The editor settles what is open over the state first (an open phrase commits into it), so
    // the merge starts from what the editor leaves.
    if (onBeforeStateReplaced)
        onBeforeStateReplaced();

    // copyState and the editorUI child are both taken here, after onBeforeStateReplaced, because
    // that call may still change the state. Fetching either one earlier would merge with outdated
    // content.
    state.replaceState (presets::mergePresetSourceIntoState (source, state.copyState(),
                                                             state.state.getChildWithName (StateKeys::editorUI)));
    processor.applyNonParameterState();

    loadedUserPresetName = presetFile.getFileNameWithoutExtension();
    refreshPresetNameButton();
    // The callback gets a temporary copy, so its text holds even if the callback changes
    // loadedUserPresetName.
    if (onUserPresetLoaded)
        onUserPresetLoaded (juce::String (loadedUserPresetName));
    return true;
}
} // namespace kelo::ui
