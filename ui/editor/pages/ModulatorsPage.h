#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kelo/WrappingTextBox.h"

namespace tavo::ui
{
// Page 1: says where the modulators are; their cards live in the modulation rack.
struct ModulatorsPage : juce::Component
{
    juce::Label heading;
    kelo::ui::WrappingTextBox helpBox;
    juce::TextButton openModulatorsButton { "Open Modulators" };
};
} // namespace tavo::ui
