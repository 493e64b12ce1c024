/*
 * Draws the mark over the component's whole area: the image stretched to the bounds when there is
 * a valid one, otherwise a stroked outline whose points are fractions of the width and height. An
 * enabled tint is laid over the image in the image's own shape, or takes the place of the
 * outline's white.
 */
#include "ui/editor/displays/HeaderLogoMarkComponent.h"

namespace tavo::ui
{
juce::Path HeaderLogoMarkComponent::outlineFor (float w, float h)
{
    juce::Path p;
    p.startNewSubPath (0.03f * w, 0.54f * h);
    p.cubicTo (0.26f * w, 0.28f * h, 0.39f * w, 0.02f * h, 0.5f * w, 0.06f * h);
    p.cubicTo (0.66f * w, 0.12f * h, 0.66f * w, 0.82f * h, 0.5f * w, 0.88f * h);
    p.cubicTo (0.32f * w, 0.95f * h, 0.28f * w, 0.44f * h, 0.03f * w, 0.54f * h);
    p.closeSubPath();
    return p;
}

void HeaderLogoMarkComponent::paint (juce::Graphics& g)
{
    // Below 3 by 3 pixels the mark would be an unreadable smudge.
    if (getWidth() < 3 || getHeight() < 3)
        return;

    const auto bounds = getLocalBounds().toFloat();
    if (markImage.isValid())
    {
        g.drawImage (markImage, bounds, juce::RectanglePlacement::stretchToFit);
        if (tintEnabled)
        {
            juce::Graphics::ScopedSaveState save (g);
            // The clip mask is in image pixels, so it needs the same stretch as the drawn image:
            // 100 pixels shown across 50 gives 0.5.
            const auto scale = juce::AffineTransform::scale (bounds.getWidth() / (float) markImage.getWidth(),
                                                             bounds.getHeight() / (float) markImage.getHeight());
            g.reduceClipRegion (markImage, scale);
            g.setColour (tintColour.withAlpha ((juce::uint8) 0xc7));
            g.fillRect (bounds);
        }
        return;
    }

    g.setColour ((tintEnabled ? tintColour : juce::Colours::white).withAlpha ((juce::uint8) 0xeb));
    g.strokePath (outlineFor (bounds.getWidth(), bounds.getHeight()),
                  juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace tavo::ui
