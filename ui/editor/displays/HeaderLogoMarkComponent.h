#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// The logo mark in the header: its image stretched over the bounds, optionally tinted through the
// image's alpha; without an image, a stroked outline of the mark.
class HeaderLogoMarkComponent : public juce::Component
{
public:
    HeaderLogoMarkComponent() = default;

    void paint (juce::Graphics&) override;

    // The outline drawn when there is no image, for a size.
    static juce::Path outlineFor (float width, float height);

    juce::Image markImage;
    juce::Colour tintColour;
    bool tintEnabled = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeaderLogoMarkComponent)
};
} // namespace tavo::ui
