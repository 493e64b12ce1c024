#pragma once

#include "ui/kelo/presets/UserPresetFolders.h"

#include <set>
#include <vector>

// The preset menu of the top bar, built afresh for every showing: wizard launchers, the init
// patch, quick picks, favourites, the factory library tree, the user preset trees and the preset
// tools. Program items carry the program index + 1 as id; every other action takes the next id
// from 10000 on and keeps its action in the menu's map.
namespace kelo::ui::presets
{
inline constexpr int firstMenuActionId = 10000;

// The factory programs as the menu shows them.
struct FactoryProgramList
{
    std::vector<juce::String> names;
    std::vector<juce::String> categories;   // the bank's category path per program, levels joined by " > "
    int current = 0;
    std::set<int> favourites;
};

// What the menu's items do beyond choosing a program.
struct PresetMenuParts
{
    std::function<void (bool advanced)> openWizard;
    std::function<void()> openPresetsFolder;
    std::function<void (float strength)> createVariation;
    // "User Presets" (true) or "Imported Packs" (false), taking ids from the shared counter.
    std::function<juce::PopupMenu (bool userRoot, const MenuActionMapPtr&, int& counter)> userTree;
};

PresetMenu buildPresetMenu (const FactoryProgramList&, const PresetMenuParts&);

// The preset button's text: "User / " and the loaded user preset's name; else the program's name
// (index clamped into the list), "* " in front for a favourite; "Preset" when that is empty.
juce::String presetButtonText (const juce::String& loadedUserPresetName, const FactoryProgramList&);

// Orders of the factory library's three levels; names compare ignoring case, unknown names rank 20.
int factoryCategoryRank (const juce::String& category);
int factorySubcategoryRank (const juce::String& category, const juce::String& subcategory);
int factoryGroupRank (const juce::String& group);

// The library tree's submenu: categories, subcategories with their counts, groups.
juce::PopupMenu buildFactoryLibraryMenu (const FactoryProgramList&, int& initPatchIndex);
} // namespace kelo::ui::presets
