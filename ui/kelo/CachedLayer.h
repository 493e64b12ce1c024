#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

namespace kelo::ui
{
// Draws an image with its top-left corner at (x, y), giving what drawImageAt gives; only the part
// inside the clip's bounds is handed to the renderer, which otherwise cuts the whole image down to
// the clip, row by row, on every draw. The pixels are drawImageAt's only where the context maps
// one image pixel to one device pixel and (x, y) to a whole device pixel: call it only there
// (asserted for the scale; a fractional origin cannot be seen from the context, so keep the
// context's transform a whole-pixel translation).
void drawImageAtWithinClip (juce::Graphics&, const juce::Image&, int x, int y);

// The part of a display's picture that only changes with its size (frames, grids, scales, the
// editor's backdrop), drawn once into an image and then copied on every paint, so a display that
// repaints at the timer's rate only draws what moves. The image is kept at the context's physical
// pixel scale; a new size, scale or key draws it again.
class CachedLayer
{
public:
    // Draws the layer at the context's origin, painting it first when needed. `key` names anything
    // besides the size the picture depends on (a colour, a mode); `opaque` says the painter covers
    // every pixel, so the image needs no alpha.
    template <typename Painter>
    void draw (juce::Graphics& g, int width, int height, std::uint64_t key, bool opaque, Painter&& paintLayer)
    {
        const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        if (width <= 0 || height <= 0)
            return;
        if (needsPainting (width, height, scale, key))
        {
            prepare (width, height, scale, key, opaque);
            juce::Graphics ig (image);
            ig.addTransform (juce::AffineTransform::scale (imageScale));
            paintLayer (ig);
        }
        blit (g);
    }

    // Forgets the picture; the next draw paints it again.
    void invalidate() noexcept { image = {}; }

    // True once a picture is kept (for tests).
    bool holdsPicture() const noexcept { return image.isValid(); }

private:
    bool needsPainting (int width, int height, float scale, std::uint64_t key) const noexcept;
    void prepare (int width, int height, float scale, std::uint64_t key, bool opaque);
    void blit (juce::Graphics&) const;

    juce::Image image;
    int layerWidth = 0, layerHeight = 0;
    float imageScale = 1.0f;
    std::uint64_t layerKey = 0;
};
} // namespace kelo::ui
