/*
 * Decodes the editor's embedded pictures, trims and shrinks them, and paints the backdrop. A
 * picture goes from decode through the crop to the fit or the white tint, and an invalid image
 * comes out of each of these steps as an invalid image. The background and the two header images
 * end up in function-local statics that every editor in the process reads. The editor's own
 * methods here put the header images into their widgets and give the backdrop painter to a cached
 * layer.
 */
#include "ui/editor/EditorImages.h"

#include "presets/EmbeddedResources.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"

namespace
{
// A pixel counts as visible from this alpha up.
constexpr int visibleAlpha = 7;

constexpr int lightLogoMaxWidth = 768, lightLogoMaxHeight = 512;
constexpr int headerMarkMaxWidth = 256, headerMarkMaxHeight = 240;

constexpr float backgroundOpacity = 0.055f;

juce::Image decode (const char* data, int size)
{
    // A resource that was not found arrives as null or with size 0 and becomes an invalid image,
    // which the fallbacks further down test for.
    if (data == nullptr || size <= 0)
        return {};
    return juce::ImageFileFormat::loadFrom (data, static_cast<size_t> (size));
}

// The alpha of one pixel: an RGB pixel is opaque, a single-channel pixel's value is its alpha, and
// a pixel of an unknown format is taken as transparent.
int alphaAt (const juce::Image::BitmapData& pixels, int x, int y)
{
    switch (pixels.pixelFormat)
    {
        case juce::Image::RGB:           return 255;
        // PixelARGB holds colours premultiplied by alpha, but the alpha itself is stored
        // unchanged, so it can be read directly.
        case juce::Image::ARGB:          return reinterpret_cast<const juce::PixelARGB*> (pixels.getPixelPointer (x, y))->getAlpha();
        case juce::Image::SingleChannel: return *pixels.getPixelPointer (x, y);
        case juce::Image::UnknownFormat:
        default:                         return 0;
    }
}
} // namespace

juce::Image cropImageToOpaqueBounds (const juce::Image& source)
{
    if (! source.isValid())
        return {};

    const auto width = source.getWidth(), height = source.getHeight();
    // The box starts inside out, so the first visible pixel sets all four sides. If maxX is still
    // -1 after the scan, no pixel was visible.
    int minX = width, minY = height, maxX = -1, maxY = -1;

    // Every RGB pixel is opaque, so the scan could only find the full area; the bounds are set
    // without it.
    if (source.getFormat() == juce::Image::RGB)
    {
        minX = minY = 0;
        maxX = width - 1;
        maxY = height - 1;
    }
    else
    {
        const juce::Image::BitmapData pixels (source, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (alphaAt (pixels, x, y) >= visibleAlpha)
                {
                    minX = std::min (minX, x);
                    maxX = std::max (maxX, x);
                    minY = std::min (minY, y);
                    maxY = std::max (maxY, y);
                }
    }

    // Nothing visible, or nothing to cut away: the source itself, shared.
    if (maxX < 0 || (minX == 0 && minY == 0 && maxX == width - 1 && maxY == height - 1))
        return source;

    const auto format = source.getFormat() == juce::Image::RGB ? juce::Image::ARGB : source.getFormat();
    // The bounds are inclusive, hence the + 1: visible columns 10 to 29 give a width of 20, and
    // drawing the source at x = -10 puts column 10 at 0.
    juce::Image cropped (format, maxX - minX + 1, maxY - minY + 1, true);
    juce::Graphics g (cropped);
    g.drawImageAt (source, -minX, -minY);
    return cropped;
}

juce::Image downscaleImageToFit (const juce::Image& source, int maxWidth, int maxHeight)
{
    if (! source.isValid())
        return {};

    const auto width = source.getWidth(), height = source.getHeight();
    if (width <= maxWidth && height <= maxHeight)
        return source;

    // The smaller ratio wins so that both limits hold: 1536 x 512 into 768 x 512 gives 1.0 and
    // 0.5, so the result is 768 x 256.
    const auto scale = std::min (static_cast<float> (maxHeight) / static_cast<float> (height),
                                 static_cast<float> (maxWidth) / static_cast<float> (width));
    // A very flat picture could round to nothing: 4000 x 2 into 256 x 240 has scale 0.064, and the
    // height 0.128 rounds to 0 and is raised to 1.
    const auto newWidth = std::max (juce::roundToInt (static_cast<float> (width) * scale), 1);
    const auto newHeight = std::max (juce::roundToInt (static_cast<float> (height) * scale), 1);
    return source.rescaled (newWidth, newHeight, juce::Graphics::highResamplingQuality);
}

juce::Image loadBackgroundImage()
{
    return decode (BinaryData::background_png, BinaryData::background_pngSize);
}

const juce::Image& editorBackgroundImage()
{
    // A failed decode is kept as well: the static is filled once and never retried, so users must
    // test isValid().
    static const juce::Image image = loadBackgroundImage();
    return image;
}

juce::AffineTransform backgroundImageTransform (int areaWidth, int areaHeight, const juce::Image& picture)
{
    if (picture.getWidth() <= 0 || picture.getHeight() <= 0)
        return juce::AffineTransform::scale (1.0f, 1.0f);

    // The axes scale separately, so proportions are not kept: 500 x 500 over 1000 x 250 gives 2.0
    // and 0.5.
    return juce::AffineTransform::scale (static_cast<float> (areaWidth) / static_cast<float> (picture.getWidth()),
                                         static_cast<float> (areaHeight) / static_cast<float> (picture.getHeight()));
}

juce::Image loadLightLogoImage()
{
    const auto decoded = decode (BinaryData::logo_light_png, BinaryData::logo_light_pngSize);
    if (! decoded.isValid())
        return {};
    return downscaleImageToFit (cropImageToOpaqueBounds (decoded), lightLogoMaxWidth, lightLogoMaxHeight);
}

juce::Image makeHeaderMarkImage (const juce::Image& decodedMark)
{
    return downscaleImageToFit (cropImageToOpaqueBounds (decodedMark), headerMarkMaxWidth, headerMarkMaxHeight);
}

juce::Image loadHeaderMarkImage()
{
    auto decoded = decode (BinaryData::morvek_mark_png, BinaryData::morvek_mark_pngSize);
    if (! decoded.isValid())
        decoded = decode (BinaryData::logonew_png, BinaryData::logonew_pngSize);
    return makeHeaderMarkImage (decoded);
}

juce::Image tintImageWhite (const juce::Image& source)
{
    if (! source.isValid())
        return {};

    juce::Image white (juce::Image::ARGB, source.getWidth(), source.getHeight(), true);
    const juce::Image::BitmapData from (source, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData to (white, juce::Image::BitmapData::readWrite);

    // Pixels of alpha 0 can be skipped because the new image starts cleared. The cast to uint8
    // picks the withAlpha overload that takes 0 to 255, not the float one for 0 to 1.
    for (int y = 0; y < from.height; ++y)
        for (int x = 0; x < from.width; ++x)
            if (const auto alpha = alphaAt (from, x, y); alpha > 0)
                to.setPixelColour (x, y, juce::Colours::white.withAlpha (static_cast<juce::uint8> (alpha)));

    return white;
}

juce::Image makeTintedHeaderLogoImage (const juce::Image& decodedProductLogo,
                                       const std::function<juce::Image()>& decodeLightLogo)
{
    if (decodedProductLogo.isValid())
        return tintImageWhite (cropImageToOpaqueBounds (decodedProductLogo));

    return cropImageToOpaqueBounds (decodeLightLogo());
}

juce::Image loadTintedHeaderLogoImage()
{
    int size = 0;
    // Looked up by name at run time, so a missing resource still compiles: the lookup gives null,
    // decode an invalid image, and the light logo steps in.
    const auto* data = BinaryData::getNamedResource ("tavologo_2_png", size);
    return makeTintedHeaderLogoImage (decode (data, size), []
    {
        return decode (BinaryData::logo_light_png, BinaryData::logo_light_pngSize);
    });
}

const juce::Image& processHeaderMarkImage()
{
    static const juce::Image image = loadHeaderMarkImage();
    return image;
}

const juce::Image& processHeaderLogoImage()
{
    static const juce::Image image = loadTintedHeaderLogoImage();
    return image;
}

// The SETTINGS page's visit: the header shows the process's two images, and nothing else (the
// workspace logo never goes to the header).
void TAVOAudioProcessorEditor::ensureHeaderLogoImages()
{
    if (headerLogoImagesEnsured)
        return;
    headerLogoImagesEnsured = true;

    // juce::Image compares the shared pixel data, not the pixels, so a widget that already holds
    // the process's image is left alone.
    if (headerLogoMark.markImage != processHeaderMarkImage())
    {
        headerLogoMark.markImage = processHeaderMarkImage();
        headerLogoMark.repaint();
    }

    if (headerLogoImage.getImage() != processHeaderLogoImage())
        headerLogoImage.setImage (processHeaderLogoImage());   // keeps the placement buildMainLayout set
}

void paintEditorBackdrop (juce::Graphics& g, int areaWidth, int areaHeight)
{
    const auto width = static_cast<float> (areaWidth), height = static_cast<float> (areaHeight);

    juce::ColourGradient gradient { juce::Colour (0xff090d11), 0.0f, 0.0f, juce::Colour (0xff111820), width / 2.0f, height, false };
    gradient.addColour (0.48, juce::Colour (0xff0d1319));
    g.setGradientFill (gradient);
    g.fillRect (juce::Rectangle<float> { 0.0f, 0.0f, width, height });

    const auto& background = editorBackgroundImage();
    if (background.isValid())
    {
        // Set after the gradient is filled, so that only the picture is faint, and put back to 1
        // for whatever is drawn next.
        g.setOpacity (backgroundOpacity);
        g.drawImageTransformed (background, backgroundImageTransform (areaWidth, areaHeight, background));
        g.setOpacity (1.0f);
    }
}

// The backdrop (gradient and faint picture) is drawn once per size and copied on every paint, so
// the displays that repaint at the timer's rate never scale the picture again.
void TAVOAudioProcessorEditor::paint (juce::Graphics& g)
{
    backdropLayer.draw (g, getWidth(), getHeight(), 0, true, [this] (juce::Graphics& layer) { paintEditorBackdrop (layer, getWidth(), getHeight()); });
}
