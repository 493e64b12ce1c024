/*
 * Builds the menu that offers the cards not shown at present, grouped under headings, and reveals
 * the chosen one. The item id carries the card's index from buildAddMenu to the result handler, so
 * both must use the same offset of one.
 */
#include "ui/kelo/modulators/ModulatorsPanel.h"

namespace kelo::ui
{
namespace
{
    // A menu group takes cards by source number range, by exact title, or by title prefix.
    struct GroupRule
    {
        // The defaults match no card, so the unused places in a group's three rules have no
        // effect.
        int firstSource = -1, lastSource = -1;
        const char* exactTitle = nullptr;
        const char* titlePrefix = nullptr;
    };

    struct MenuGroup
    {
        const char* heading;
        GroupRule rules[3];
    };

    // Table order is menu order. A card that fits two groups would be listed under both, so the
    // number ranges do not overlap.
    constexpr MenuGroup menuGroups[] {
        { "ENV", { { 4, 6 } } },
        { "LFO", { { 1, 3 }, { -1, -1, "LFO KEY TRACK" } } },
        { "Follow / Trigger", { { 7, 7 } } },
        { "Sequencers", { { 39, 40 }, { 58, 58 } } },
        { "Macros", { { 8, 11 }, { -1, -1, "MACRO RANGE + MIDI LEARN" } } },
        { "Buses", { { 12, 15 } } },
        { "Processors", { { 20, 23 } } },
        { "Scenes", { { -1, -1, nullptr, "SCENE " } } },
        { "Parameter Sources", { { 16, 19 } } },
        { "MIDI", { { 24, 30 } } },
        { "Triggers", { { 31, 38 } } },
    };

    bool takes (const MenuGroup& group, const DragHeaderButton& header)
    {
        for (const auto& rule : group.rules)
        {
            if (rule.firstSource >= 0 && header.sourceId >= rule.firstSource && header.sourceId <= rule.lastSource)
                return true;
            if (rule.exactTitle != nullptr && header.title == rule.exactTitle)
                return true;
            if (rule.titlePrefix != nullptr && header.title.startsWith (rule.titlePrefix))
                return true;
        }
        return false;
    }
} // namespace

juce::PopupMenu ModulatorsPanel::buildAddMenu() const
{
    juce::PopupMenu menu;
    bool hasItems = false;

    for (const auto& group : menuGroups)
    {
        bool headed = false;
        for (int i = 0; i < cards.size(); ++i)
        {
            // Filtering before the heading is added means a group with nothing to offer leaves no
            // heading or separator.
            if (cardShown[(size_t) i] || ! takes (group, *cards[i]))
                continue;

            if (! headed)
            {
                if (hasItems)
                    menu.addSeparator();
                menu.addSectionHeader (group.heading);
                headed = true;
            }

            // The menu returns 0 when it is dismissed, so card 0 needs id 1; the handler takes the
            // one off again.
            menu.addItem (i + 1, cards[i]->getButtonText(), true, false);
            hasItems = true;
        }
    }

    return menu;
}

std::function<void (int)> ModulatorsPanel::addMenuResultHandler()
{
    // The menu is asynchronous and the panel may be deleted while it is open; the SafePointer then
    // reads as null and the result is dropped.
    return [safeThis = juce::Component::SafePointer<ModulatorsPanel> (this)] (int result)
    {
        if (safeThis != nullptr && result > 0)
            safeThis->revealCard (result - 1);
    };
}

void ModulatorsPanel::showAddMenu()
{
    buildAddMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&addModulatorButton), addMenuResultHandler());
}
} // namespace kelo::ui
