#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// The rounded card behind the morph axis controls, which the page adds to it as children.
class MorphAxisPanel : public juce::Component
{
public:
    MorphAxisPanel() = default;

    void paint (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MorphAxisPanel)
};
} // namespace tavo::ui
