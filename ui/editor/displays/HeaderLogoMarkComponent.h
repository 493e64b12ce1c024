#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// The logo mark in the header: draws its image scaled to fit and centred in its bounds.
class HeaderLogoMarkComponent : public juce::Component
{
public:
    HeaderLogoMarkComponent() = default;

    void paint (juce::Graphics&) override;

    juce::Image image;
    // The alert tint the level alert sets; least form: not drawn yet.
    juce::Colour tintColour;
    bool tintEnabled = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeaderLogoMarkComponent)
};
} // namespace tavo::ui
