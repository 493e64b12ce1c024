#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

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
} // namespace tavo::test
