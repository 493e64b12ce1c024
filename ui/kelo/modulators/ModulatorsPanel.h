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

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModulatorsPanel)
};
} // namespace kelo::ui
