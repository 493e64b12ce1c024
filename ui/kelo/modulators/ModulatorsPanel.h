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

    // Nothing when unchanged; otherwise stores the flag and lays the panel out again. The cards
    // it restyles come with them.
    void setExpandedLayout (bool shouldBeExpanded)
    {
        if (shouldBeExpanded == expandedLayout)
            return;
        expandedLayout = shouldBeExpanded;
        resized();
    }

    bool isExpandedLayout() const noexcept { return expandedLayout; }

private:
    bool expandedLayout = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModulatorsPanel)
};
} // namespace kelo::ui
