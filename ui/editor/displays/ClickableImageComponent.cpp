/*
 * Draws the component's image through its own placement rule and passes undragged mouse releases
 * to a callback.
 */
#include "ui/editor/displays/ClickableImageComponent.h"

namespace tavo::ui
{
juce::Rectangle<float> ClickableImageComponent::placement (juce::Rectangle<float> bounds, int imageWidth, int imageHeight)
{
    const auto iw = (float) imageWidth, ih = (float) imageHeight;
    // The 1.0 stops enlargement. A 400 x 200 image in 100 x 100 bounds gets 0.25 and lands at 100
    // x 50, 25 pixels down.
    const auto s = juce::jmin (bounds.getHeight() / ih, bounds.getWidth() / iw, 1.0f);
    return { bounds.getX() + (bounds.getWidth() - iw * s) * 0.5f, bounds.getY() + (bounds.getHeight() - ih * s) * 0.5f,
             iw * s, ih * s };
}

void ClickableImageComponent::mouseUp (const juce::MouseEvent& e)
{
    if (e.mouseWasDraggedSinceMouseDown())
        return;
    if (onClick)
        onClick();
}

void ClickableImageComponent::paint (juce::Graphics& g)
{
    const auto picture = getImage();
    // Placement divides by the image's width and height, so empty images must stop here.
    if (! picture.isValid() || picture.getWidth() <= 0 || picture.getHeight() <= 0)
        return;

    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (picture, placement (getLocalBounds().toFloat(), picture.getWidth(), picture.getHeight()));
}
} // namespace tavo::ui
