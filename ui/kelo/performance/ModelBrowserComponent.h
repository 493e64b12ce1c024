#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelo::ui
{
// The list for choosing a filter model. So far it holds the four family toggles the editor sets;
// the list, the search, the other filters and the callback that reports the chosen model are
// still to come.
class ModelBrowserComponent : public juce::Component
{
public:
    ModelBrowserComponent();

    // Rebuilds the visible models from the filters; nothing to rebuild until the list exists.
    void applyFilter() {}

    juce::ToggleButton lpToggle { "LP" };
    juce::ToggleButton bpToggle { "BP" };
    juce::ToggleButton hpToggle { "HP" };
    juce::ToggleButton allToggle { "All" };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModelBrowserComponent)
};

inline ModelBrowserComponent::ModelBrowserComponent()
{
    allToggle.setToggleState (true, juce::dontSendNotification);
    for (auto* toggle : { &lpToggle, &bpToggle, &hpToggle, &allToggle })
        addAndMakeVisible (*toggle);
}
} // namespace kelo::ui
