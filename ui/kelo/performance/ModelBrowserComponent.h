#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelo::ui
{
// The list for choosing a filter model. An empty placeholder for now: the list and the callback
// that reports the chosen model are still to come.
class ModelBrowserComponent : public juce::Component
{
public:
    ModelBrowserComponent() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModelBrowserComponent)
};
} // namespace kelo::ui
