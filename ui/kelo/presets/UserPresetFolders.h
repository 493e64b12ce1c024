#pragma once

#include "ui/kelo/presets/PresetMenuTypes.h"

// The user's own preset trees ("User" and "Imported" under the presets folder): names, free
// destinations, the folder copy, the work behind every menu operation and the menu of a folder.
// Message thread only. Nothing here reports to the user: the top bar's dialogs gather input and
// call these.
namespace kelo::ui::presets
{
inline constexpr const char* presetFileExtension = ".tavopreset";

// Deepest folder level the menu walk and the folder copy descend to below their start.
inline constexpr int maximumFolderDepth = 32;

// A typed name made safe for one file name: trimmed, without the characters " # @ , ; : < > * ^ |
// ? \ / and without control characters, cut to 128 characters as juce::File's legal file name
// does, the fallback when nothing is left. An empty result means the name is refused: only dots
// and blanks (a path step), or a device name of Windows (CON, PRN, AUX, NUL, COM1-9, LPT1-9, in
// any case and with any extension).
juce::String cleanPresetItemName (const juce::String& typed, const juce::String& fallback);

// The wanted file when nothing is there, else "base 2" ... "base 999", then "base Copy",
// "base Copy(2)", ... beside it (the extension kept after the number).
juce::File uniquePresetDestination (const juce::File& wanted);

// Recursive copy of a folder's whole tree; files go through a temporary beside their target.
// Refuses a destination inside the source, does not enter folder links and stops below
// maximumFolderDepth levels. Stops at the first failure, keeping what was copied.
bool copyPresetFolder (const juce::File& source, const juce::File& destination);

// True for a regular file whose name ends in ".tavopreset", in any letter case.
bool isPresetFile (const juce::File&);

// The file with ".tavopreset" as its extension: unchanged when it has it (any case), else the part
// from the last dot replaced, or the extension appended.
juce::File withPresetExtension (const juce::File&);

// A file is written through a temporary named after it; for a name starting with "~" that
// temporary would not land beside it, so such a file is never written.
bool canBeWrittenSafely (const juce::File& target);

// Whether folder is the User or Imported root or lies inside one of them, comparing resolved paths.
bool isInsidePresetRoots (const juce::File& folder);
// Whether target's parent is exactly intendedParent and that lies inside the preset roots.
bool isTargetInFolder (const juce::File& target, const juce::File& intendedParent);

//==============================================================================
// Work of each operation, given what its dialog gathered. Each returns what it made (an invalid
// file when it did nothing).
juce::File createUserPresetFolder (const juce::File& parent, const juce::String& typedName);
juce::File renameUserPresetItem (const juce::File& item, const juce::String& typedName);
juce::File duplicateUserPresetItem (const juce::File& item);
void importUserPresetItems (const juce::File& targetFolder, const juce::Array<juce::File>& chosen);
juce::File exportUserPresetFolderTo (const juce::File& folder, const juce::File& location);
bool exportUserPresetFileTo (const juce::File& presetFile, const juce::File& destination);

enum class TrashOutcome
{
    nothingThere,
    movedToTrash,
    trashRefused   // the item is still there: only a second confirmation deletes it for good
};
// juce::File::moveToTrash.
TrashFunction systemTrash();
TrashOutcome moveUserPresetItemToTrash (const juce::File& item, const TrashFunction&);
bool deleteUserPresetItemForGood (const juce::File& item);

//==============================================================================
using UserPresetActionRunner = std::function<void (UserPresetAction, const juce::File&)>;

// Adds an enabled item with the counter's id and keeps its action under that id.
void addMenuAction (int& counter, MenuActionMap&, juce::PopupMenu&, const juce::String& text, std::function<void()> action);

// The prefix of a preset file's menu label from the opening tag of its root: "[SAMPLER] ",
// "[FX] ", or nothing when no opening tag is found in the file's first 64 KB.
juce::String presetFileLabelPrefix (const juce::File&);

// A folder's actions (not for the two roots), its subfolders (depth first) and its preset files.
void addUserPresetFolderToMenu (juce::PopupMenu&, const juce::File& folder, const MenuActionMapPtr&, int& counter,
                                const UserPresetActionRunner&);

// "User Presets" or "Imported Packs": the root items, a separator and the root folder's tree.
juce::PopupMenu buildUserPresetRootMenu (bool userRoot, const juce::File& root, const MenuActionMapPtr&, int& counter,
                                         const UserPresetActionRunner&);

//==============================================================================
// The texts of the name dialogs and confirmations.
inline constexpr PresetDialogText newFolderDialog { "New User Folder", "Create a folder inside the User preset section.",
                                                    "folderName", "Folder name", "Create" };
inline constexpr PresetDialogText renamePresetDialog { "Rename User Preset", "Enter the new name.", "name", "Name", "Rename" };
inline constexpr PresetDialogText renameFolderDialog { "Rename User Folder", "Enter the new name.", "name", "Name", "Rename" };
inline constexpr PresetDialogText deleteDialog { "Delete User Preset", nullptr, nullptr, nullptr, "Delete" };
inline constexpr PresetDialogText deleteForGoodDialog { "Delete Permanently", nullptr, nullptr, nullptr, "Delete" };
inline constexpr PresetDialogText replaceFileDialog { "Replace Preset File", nullptr, nullptr, nullptr, "Replace" };

// "Delete "<name>" from the User section?"
juce::String deleteMessageFor (const juce::File& item);
// Asked when the trash refused the item.
juce::String deleteForGoodMessageFor (const juce::File& item);
// Asked when the extension rule lands on another file that exists.
juce::String replaceMessageFor (const juce::File& target);
} // namespace kelo::ui::presets
