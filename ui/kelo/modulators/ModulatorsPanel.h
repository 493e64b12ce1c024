#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelo::ui
{
// The panel that holds the modulator cards in the modulation rack. Empty for now: the cards
// and their layout are still to come.
class ModulatorsPanel : public juce::Component
{
public:
    ModulatorsPanel() = default;

    // The wide layout of the expanded rack; nothing happens when the choice is unchanged.
    void setExpandedLayout (bool shouldExpand)
    {
        if (shouldExpand == expandedLayout)
            return;

        expandedLayout = shouldExpand;
        resized();
        repaint();
    }
    bool isExpandedLayout() const { return expandedLayout; }

private:
    bool expandedLayout = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModulatorsPanel)
};
} // namespace kelo::ui
