#include "ui/kelo/CachedLayer.h"

#include <cmath>

namespace kelo::ui
{
bool CachedLayer::needsPainting (int width, int height, float scale, std::uint64_t key) const noexcept
{
    return ! image.isValid() || width != layerWidth || height != layerHeight || ! juce::exactlyEqual (scale, imageScale)
           || key != layerKey;
}

void CachedLayer::prepare (int width, int height, float scale, std::uint64_t key, bool opaque)
{
    layerWidth = width;
    layerHeight = height;
    imageScale = scale > 0.0f ? scale : 1.0f;
    layerKey = key;
    const auto pixelWidth = juce::jmax (1, (int) std::ceil ((float) width * imageScale));
    const auto pixelHeight = juce::jmax (1, (int) std::ceil ((float) height * imageScale));
    // An opaque picture is copied without blending.
    image = juce::Image (opaque ? juce::Image::RGB : juce::Image::ARGB, pixelWidth, pixelHeight, true, juce::SoftwareImageType());
}

void drawImageAtWithinClip (juce::Graphics& g, const juce::Image& image, int x, int y)
{
    // Cutting the image to the clip lands on the same pixels only where each image pixel is one
    // device pixel; a scaled context resamples the part differently from the whole.
    jassert (juce::exactlyEqual (g.getInternalContext().getPhysicalPixelScaleFactor(), 1.0f));
    const auto whole = image.getBounds() + juce::Point<int> (x, y);
    const auto shown = g.getClipBounds().getIntersection (whole);
    if (shown.isEmpty())
        return;
    if (shown == whole)
        g.drawImageAt (image, x, y);
    else
        g.drawImageAt (image.getClippedImage (shown - whole.getPosition()), shown.getX(), shown.getY());
}

void CachedLayer::blit (juce::Graphics& g) const
{
    if (juce::exactlyEqual (imageScale, 1.0f))
        drawImageAtWithinClip (g, image, 0, 0);
    else
        g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / imageScale));
}
} // namespace kelo::ui
