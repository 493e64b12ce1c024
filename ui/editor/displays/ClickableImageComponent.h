#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tavo::ui
{
// An image that is never enlarged, centred in its bounds, and reports a click that was no drag.
class ClickableImageComponent : public juce::ImageComponent
{
public:
    ClickableImageComponent() = default;

    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    // Where an image of a size goes in bounds of a size: scaled down to fit, never up, centred.
    static juce::Rectangle<float> placement (juce::Rectangle<float> bounds, int imageWidth, int imageHeight);

    std::function<void()> onClick;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClickableImageComponent)
};
} // namespace tavo::ui
