#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelo::ui
{
// The column of shortcut knobs for the macros and the morph. An empty placeholder for now: its
// knobs and buttons are still to come.
class MacroShortcutColumnComponent : public juce::Component
{
public:
    MacroShortcutColumnComponent() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MacroShortcutColumnComponent)
};
} // namespace kelo::ui
