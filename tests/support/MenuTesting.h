#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <vector>

namespace tavo::test
{
// One line of a menu, with the titles of the submenus that hold it.
struct MenuLine
{
    juce::String path, text;
    int id = 0;
    bool enabled = true, ticked = false, separator = false, header = false, submenu = false;
};

inline void flattenMenu (const juce::PopupMenu& menu, const juce::String& path, std::vector<MenuLine>& lines)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        lines.push_back ({ path, item.text, item.itemID, item.isEnabled, item.isTicked, item.isSeparator, item.isSectionHeader,
                           item.subMenu != nullptr });
        if (item.subMenu != nullptr)
            flattenMenu (*item.subMenu, path + "/" + item.text, lines);
    }
}

// Every line of a menu and its submenus, in the order the menu shows them.
inline std::vector<MenuLine> linesOf (const juce::PopupMenu& menu)
{
    std::vector<MenuLine> lines;
    flattenMenu (menu, {}, lines);
    return lines;
}

// The line of a menu item (not a submenu) with this id, or nullptr.
inline const MenuLine* findLine (const std::vector<MenuLine>& lines, int id)
{
    const auto it = std::find_if (lines.begin(), lines.end(), [id] (const MenuLine& l) { return l.id == id && ! l.submenu; });
    return it == lines.end() ? nullptr : &*it;
}

// The texts of the lines under one submenu path, separators as "---".
inline juce::StringArray textsAt (const std::vector<MenuLine>& lines, const juce::String& path)
{
    juce::StringArray texts;
    for (const auto& line : lines)
        if (line.path == path)
            texts.add (line.separator ? "---" : line.text);
    return texts;
}
} // namespace tavo::test
