/*
 * Builds the preset menu and the button text from a list of factory programs. Each program's
 * category path is split into three levels, the names on each level are sorted by fixed rank
 * tables, and the nested menus are assembled from the innermost level outwards. Choosing a program
 * is told by its item id alone, while the other enabled items built here put a callback into an
 * action map under their id. One counter, passed by reference through the helpers and the user
 * tree builder, hands out those ids, so every step that uses it must advance it.
 */
#include "ui/kelo/presets/PresetMenuBuilder.h"

#include "ui/kelo/presets/PresetVariation.h"

#include <algorithm>
#include <map>

namespace kelo::ui::presets
{
namespace
{
// Lies above every listed rank, the highest being 8, so unlisted names sort after the listed ones
// and then alphabetically among themselves. New ranks have to stay below it.
constexpr int unrankedName = 20;

struct Rank
{
    const char* name;
    int rank;
};

constexpr Rank categoryRanks[] {
    { "Bass", 0 }, { "Drums", 1 }, { "Synths", 2 }, { "Vocals", 3 }, { "Strings & Pads", 4 },
    { "Style Based", 5 }, { "Feel Based", 6 }, { "Mix & Utility", 7 },
};

constexpr Rank instrumentSubcategoryRanks[] { { "Basic", 0 }, { "Complex", 1 } };
constexpr Rank styleSubcategoryRanks[] {
    { "Drum & Bass / Jungle", 0 }, { "Electro", 1 }, { "House", 2 }, { "EDM", 3 }, { "Hip-Hop / Boom Bap", 4 },
    { "Reggae / Dancehall", 5 }, { "UK Garage / 2-Step", 6 }, { "Techno", 7 }, { "Afrobeats / Amapiano", 8 },
};
constexpr Rank feelSubcategoryRanks[] { { "Movement Based", 0 }, { "Saturation & Drive", 1 }, { "Stereo Width Driven", 2 } };
constexpr Rank mixSubcategoryRanks[] {
    { "Low-End Control", 0 }, { "Dynamics & Glue", 1 }, { "Sidechain & Pump", 2 }, { "Output Safety", 3 },
};

struct SubcategoryTable
{
    // Rows naming fewer than five categories leave the remaining slots null, and
    // factorySubcategoryRank skips those.
    const char* categories[5];
    const Rank* ranks;
    size_t count;
};

const SubcategoryTable subcategoryTables[] {
    { { "Bass", "Drums", "Synths", "Vocals", "Strings & Pads" }, instrumentSubcategoryRanks, std::size (instrumentSubcategoryRanks) },
    { { "Style Based" }, styleSubcategoryRanks, std::size (styleSubcategoryRanks) },
    { { "Feel Based" }, feelSubcategoryRanks, std::size (feelSubcategoryRanks) },
    { { "Mix & Utility" }, mixSubcategoryRanks, std::size (mixSubcategoryRanks) },
};

// Two sets of names share these ranks, so "Basic" and "Bass" are both 0. Should both occur in one
// subcategory, the name decides and "Basic" comes first.
constexpr Rank groupRanks[] {
    { "Basic", 0 }, { "Complex", 1 }, { "Bass", 0 }, { "Drums", 1 }, { "Vocals", 2 }, { "Synths", 3 }, { "Strings & Pads", 4 },
};

int rankIn (const Rank* ranks, size_t count, const juce::String& name)
{
    for (size_t i = 0; i < count; ++i)
        if (name.equalsIgnoreCase (ranks[i].name))
            return ranks[i].rank;
    return unrankedName;
}

struct QuickPick
{
    const char* label;
    // Searched for as part of a program name, ignoring case, and not shown; the label is what the
    // user sees.
    const char* programName;
};

constexpr QuickPick quickPicks[] {
    { "Bass: Sub Foundation", "Sub Foundation" },
    { "Drums: Kick Chest & Click", "Kick Chest & Click" },
    { "Synths: Z-Plane Prism", "Z-Plane Prism" },
    { "Vocals: Air Without Sibilance", "Air Without Sibilance" },
    { "Pads: Cinematic Evolution", "Cinematic Evolution" },
    { "Style: Amen Pressure", "Amen Pressure" },
    { "Movement: Breakbeat Swing Engine", "Breakbeat Swing Engine" },
    { "Drive: Crunchy Break Box", "Crunchy Break Box" },
    { "Safety: Wide Mix Guard", "Wide Mix Guard" },
};

constexpr juce::uint32 standardWizardColour = 0xff9bdcf0;
constexpr juce::uint32 advancedWizardColour = 0xffc0a2ff;

void addColouredMenuAction (int& counter, MenuActionMap& map, juce::PopupMenu& menu, const juce::String& text,
                            juce::uint32 colour, std::function<void()> action)
{
    // The same id goes to the item and the map key; this pairing is what lets a chosen item find
    // its action.
    const auto id = counter++;
    juce::PopupMenu::Item item (text);
    item.itemID = id;
    item.colour = juce::Colour (colour);
    menu.addItem (std::move (item));
    map[id] = std::move (action);
}

// The index must be a valid position in names, as it is not checked here. An empty label means the
// program's own name.
void addFactoryProgramItem (const FactoryProgramList& programs, juce::PopupMenu& menu, int index, const juce::String& label)
{
    auto text = label.isNotEmpty() ? label : programs.names[(size_t) index];
    if (programs.favourites.count (index) > 0)
        text = "* " + text;
    // Adding 1 keeps program 0 away from id 0, which JUCE returns when a menu is dismissed;
    // program 4 gets id 5. Program ids stay clear of the action ids only while there are fewer
    // than 10000 programs.
    menu.addItem (index + 1, text, true, index == programs.current);
}

bool addQuickPick (const FactoryProgramList& programs, juce::PopupMenu& menu, const juce::String& label, const juce::String& name)
{
    const auto wanted = name.trim().toLowerCase();
    for (size_t i = 0; i < programs.names.size(); ++i)
    {
        // The first match in list order wins, so a pick for "Sub Foundation" would also take an
        // earlier "Deep Sub Foundation".
        if (programs.names[i].toLowerCase().contains (wanted))
        {
            addFactoryProgramItem (programs, menu, (int) i, label);
            return true;
        }
    }
    return false;
}

// Names in first-appearance order, then stably by rank and by name ignoring case.
template <typename RankOf>
void sortNames (std::vector<juce::String>& names, RankOf rankOf)
{
    std::stable_sort (names.begin(), names.end(), [&] (const juce::String& a, const juce::String& b)
    {
        const auto ra = rankOf (a), rb = rankOf (b);
        if (ra != rb)
            return ra < rb;
        return a.compareIgnoreCase (b) < 0;
    });
}

// Compares exactly, unlike the rank lookup: "Bass" and "bass" would become two entries with equal
// rank.
void appendOnce (std::vector<juce::String>& names, const juce::String& name)
{
    if (std::find (names.begin(), names.end(), name) == names.end())
        names.push_back (name);
}

struct Placement
{
    juce::String category, subcategory, group;
};

// Splits a path into the three menu levels. "Bass > Basic > Synths" gives those three; "Bass >
// Basic" gets the group "Factory"; a lone "Pads" becomes "Other", "Pads", "Factory". Levels after
// the third are ignored.
Placement classify (const juce::String& categoryPath)
{
    auto path = categoryPath.trim();
    if (path.isEmpty())
        path = "Factory";

    juce::StringArray parts;
    parts.addTokens (path, ">", {});
    for (auto& part : parts)
        part = part.trim();
    // Empty levels are dropped before counting, so "Bass > > Basic" still reads as two levels.
    parts.removeEmptyStrings (true);

    if (parts.size() >= 2)
        return { parts[0], parts[1], parts.size() >= 3 ? parts[2] : juce::String ("Factory") };
    return { "Other", path, "Factory" };
}
} // namespace

juce::String presetButtonText (const juce::String& loadedUserPresetName, const FactoryProgramList& programs)
{
    juce::String text;
    if (loadedUserPresetName.isNotEmpty())
    {
        text = "User / " + loadedUserPresetName;
    }
    else
    {
        const auto count = (int) programs.names.size();
        // With 5 programs and a current of 9 the index becomes 4. With none, the inner jmax keeps
        // the upper limit at 0 instead of -1, and the next line then avoids reading the empty
        // list.
        const auto index = juce::jlimit (0, juce::jmax (count - 1, 0), programs.current);
        text = index < count ? programs.names[(size_t) index] : juce::String();
        if (programs.favourites.count (index) > 0)
            text = "* " + text;
    }
    return text.isEmpty() ? juce::String ("Preset") : text;
}

int factoryCategoryRank (const juce::String& category)
{
    return rankIn (categoryRanks, std::size (categoryRanks), category);
}

int factorySubcategoryRank (const juce::String& category, const juce::String& subcategory)
{
    for (const auto& table : subcategoryTables)
        for (const auto* name : table.categories)
            if (name != nullptr && category.equalsIgnoreCase (name))
                return rankIn (table.ranks, table.count, subcategory);
    // Reached for a category no table lists; its subcategories all rank equal and so sort by name.
    return unrankedName;
}

int factoryGroupRank (const juce::String& group)
{
    return rankIn (groupRanks, std::size (groupRanks), group);
}

// Works in two passes: the first files every program under its category, subcategory and group,
// the second sorts the names and nests the finished menus. Programs inside a group keep their list
// order.
juce::PopupMenu buildFactoryLibraryMenu (const FactoryProgramList& programs, int& initPatchIndex)
{
    using Key2 = std::pair<juce::String, juce::String>;
    std::vector<juce::String> categories;
    std::map<juce::String, std::vector<juce::String>> subcategories;
    std::map<Key2, std::vector<juce::String>> groups;
    std::map<Key2, int> counts;
    std::map<std::pair<Key2, juce::String>, juce::PopupMenu> groupMenus;

    initPatchIndex = -1;
    for (size_t i = 0; i < programs.names.size(); ++i)
    {
        const auto index = (int) i;
        // The first "Init Patch" is left out of the tree and reported through initPatchIndex,
        // which stays -1 if there is none. A later one with the same name is listed like any other
        // program.
        if (initPatchIndex < 0 && programs.names[i].equalsIgnoreCase ("Init Patch"))
        {
            initPatchIndex = index;
            continue;
        }

        // The categories list may be shorter than the names; programs past its end get the default
        // path.
        auto path = i < programs.categories.size() ? programs.categories[i] : juce::String();
        if (path.isEmpty())
            path = "Factory";
        const auto place = classify (path);

        appendOnce (categories, place.category);
        appendOnce (subcategories[place.category], place.subcategory);
        const Key2 key { place.category, place.subcategory };
        appendOnce (groups[key], place.group);
        ++counts[key];
        // The key holds all three levels, so equal group names in different subcategories keep
        // separate menus.
        addFactoryProgramItem (programs, groupMenus[{ key, place.group }], index, {});
    }

    sortNames (categories, [] (const juce::String& c) { return factoryCategoryRank (c); });

    juce::PopupMenu library;
    for (const auto& category : categories)
    {
        auto& subs = subcategories[category];
        sortNames (subs, [&category] (const juce::String& s) { return factorySubcategoryRank (category, s); });

        juce::PopupMenu categoryMenu;
        for (const auto& sub : subs)
        {
            const Key2 key { category, sub };
            auto& groupNames = groups[key];
            sortNames (groupNames, [] (const juce::String& g) { return factoryGroupRank (g); });

            juce::PopupMenu subMenu;
            // A lone "Factory" group is flattened, so its programs sit directly under the
            // subcategory. Beside other groups it appears as a submenu of its own.
            if (groupNames.size() == 1 && groupNames.front() == "Factory")
                subMenu = groupMenus[{ key, "Factory" }];
            else
                for (const auto& group : groupNames)
                    subMenu.addSubMenu (group, groupMenus[{ key, group }]);

            categoryMenu.addSubMenu (sub + " (" + juce::String (counts[key]) + ")", subMenu);
        }
        library.addSubMenu (category, categoryMenu);
    }
    return library;
}

PresetMenu buildPresetMenu (const FactoryProgramList& programs, const PresetMenuParts& parts)
{
    // The map is shared because userTree receives the pointer too and the returned menu must keep
    // the actions alive.
    PresetMenu result { {}, std::make_shared<MenuActionMap>() };
    auto& map = *result.actions;
    auto counter = firstMenuActionId;

    // Ids go out in building order: the tools first, the user trees, the placeholder, the wizards.
    juce::PopupMenu management;
    // Callbacks are copied into the actions, so they do not depend on parts outliving this call.
    // An unset callback leaves an item that does nothing.
    addMenuAction (counter, map, management, "Open Presets Folder", [open = parts.openPresetsFolder] { if (open) open(); });
    management.addSeparator();
    juce::PopupMenu variations;
    for (const auto& strength : variationStrengths)
        addMenuAction (counter, map, variations, strength.menuText,
                       [vary = parts.createVariation, s = strength.strength] { if (vary) vary (s); });
    management.addSubMenu ("Create Preset Variation", variations);

    juce::PopupMenu userPresets, importedPacks;
    if (parts.userTree)
    {
        userPresets = parts.userTree (true, result.actions, counter);
        importedPacks = parts.userTree (false, result.actions, counter);
    }

    auto initPatch = -1;
    // Built ahead of the main menu because it also finds the init patch, which is placed higher up
    // than the library.
    const auto library = buildFactoryLibraryMenu (programs, initPatch);

    juce::PopupMenu picks;
    auto anyPick = false;
    for (const auto& pick : quickPicks)
        anyPick = addQuickPick (programs, picks, pick.label, pick.programName) || anyPick;
    if (! anyPick)
        picks.addItem (counter++, "No quick picks found", false);

    juce::PopupMenu favourites;
    auto anyFavourite = false;
    // The set yields ascending indices, so favourites appear in program order. Indices outside the
    // current list are skipped, which addFactoryProgramItem relies on.
    for (const auto index : programs.favourites)
    {
        if (index < 0 || index >= (int) programs.names.size())
            continue;
        addFactoryProgramItem (programs, favourites, index, {});
        anyFavourite = true;
    }

    // PopupMenu holds its submenus by value, so each one has to be complete before it is added
    // here; later changes to the local menus would not show.
    auto& menu = result.menu;
    menu.addSectionHeader ("SOUND WIZARDS");
    addColouredMenuAction (counter, map, menu, "Standard Wizard  |  Guided Setup...", standardWizardColour,
                           [open = parts.openWizard] { if (open) open (false); });
    addColouredMenuAction (counter, map, menu, "Advanced Wizard  |  Full Control...", advancedWizardColour,
                           [open = parts.openWizard] { if (open) open (true); });
    menu.addSeparator();
    menu.addSectionHeader ("STARTING POINTS");
    if (initPatch >= 0)
        addFactoryProgramItem (programs, menu, initPatch, "Init Patch");
    menu.addSubMenu ("Quick Picks", picks);
    if (anyFavourite)
        menu.addSubMenu ("Favorites", favourites);
    // Counts the init patch too: 200 programs including one init patch show as 200 here, while the
    // subcategory counts add up to 199.
    menu.addSubMenu ("Factory Library (" + juce::String ((int) programs.names.size()) + ")", library);
    menu.addSeparator();
    menu.addSectionHeader ("YOUR PRESETS");
    menu.addSubMenu ("User Presets", userPresets);
    menu.addSubMenu ("Imported Packs", importedPacks);
    menu.addSeparator();
    menu.addSectionHeader ("PRESET TOOLS");
    menu.addSubMenu ("Management & Variations", management);
    return result;
}
} // namespace kelo::ui::presets
