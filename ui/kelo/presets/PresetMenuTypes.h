#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <memory>

// The few types the top bar's header shares with the preset units.
namespace kelo::ui::presets
{
// The actions of one showing of the preset menu, by item id.
using MenuActionMap = std::map<int, std::function<void()>>;
using MenuActionMapPtr = std::shared_ptr<MenuActionMap>;

struct PresetMenu
{
    juce::PopupMenu menu;
    MenuActionMapPtr actions;
};

// What a user folder's menu items ask the top bar to do.
enum class UserPresetAction
{
    saveHere,
    newFolder,
    importHere,
    exportFolder,
    renameItem,
    duplicateItem,
    deleteItem,
    load,
    exportFile
};

// Moves an item to the trash; false when it was refused.
using TrashFunction = std::function<bool (const juce::File&)>;

// The texts of a name dialog or a confirmation.
struct PresetDialogText
{
    const char* title;
    const char* message;
    const char* fieldName;
    const char* fieldLabel;
    const char* confirmButton;
};
} // namespace kelo::ui::presets
