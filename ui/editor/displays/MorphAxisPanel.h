#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// The card behind the morph axis controls, which the page adds to it as children. Draws
// nothing yet: the rounded card itself is still to be painted.
class MorphAxisPanel : public juce::Component
{
public:
    MorphAxisPanel() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MorphAxisPanel)
};
} // namespace tavo::ui
