#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// Page 1: a pointer to the modulators rack, whose cards live in the rack itself.
struct ModulatorsPage : juce::Component
{
    juce::Label heading;
    juce::TextEditor helpBox;
    juce::TextButton openModulatorsButton { "Open Modulators" };
};
} // namespace tavo::ui
