// The editor's pictures: cropping and fitting, the header's mark and white logo, the background's
// stretch, and that every editor of the process shares the decoded pixels.
#include <gtest/gtest.h>

#include "support/EditorTestSupport.h"
#include "ui/editor/EditorImages.h"
#include "ui/editor/EditorTestAccess.h"

using tavo::test::OpenEditor;
using I = EditorTestAccess;

namespace
{
// Every call makes its own pixel storage, so a test can tell a function that hands back its source
// from one that returns an equal-looking copy.
juce::Image filled (juce::Image::PixelFormat format, int width, int height, juce::Colour colour)
{
    juce::Image image (format, width, height, true);
    image.clear (image.getBounds(), colour);
    return image;
}

// A pixel stored exactly as white with the alpha is (premultiplied, as JUCE keeps ARGB pixels).
bool isWhiteWithAlpha (const juce::Image& image, int x, int y, int alpha)
{
    // The raw stored pixel is compared because getPixelAt would first undo the premultiplication,
    // which rounds badly at low alpha. White at alpha 3 is stored with 3 in all four channels. The
    // cast to PixelARGB is only valid for ARGB images, so check the format before passing another
    // kind.
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    const auto& p = *reinterpret_cast<const juce::PixelARGB*> (pixels.getPixelPointer (x, y));
    return p.getNativeARGB() == juce::Colours::white.withAlpha ((juce::uint8) alpha).getPixelARGB().getNativeARGB();
}

bool sameObject (const juce::Image& a, const juce::Image& b)
{
    // juce::Image is a handle to shared pixel data, so equal pointers mean that nothing was
    // copied. The validity check keeps two null images, whose pointers are both null, from
    // counting as the same.
    return a.isValid() && a.getPixelData() == b.getPixelData();
}
} // namespace

// Crops a series of small images whose visible area is known. Where nothing needs cutting, the
// test asks for the source's own pixel data back rather than an equal copy; elsewhere it checks
// the size, the format and the surviving pixels.
TEST (EditorImages, CropKeepsOnlyVisiblePixels)
{
    EXPECT_FALSE (cropImageToOpaqueBounds ({}).isValid());

    // Alpha 6 is not visible: nothing to crop to, the source comes back.
    auto faint = filled (juce::Image::ARGB, 10, 8, juce::Colours::transparentBlack);
    faint.setPixelAt (3, 4, juce::Colours::red.withAlpha ((juce::uint8) 6));
    EXPECT_TRUE (sameObject (cropImageToOpaqueBounds (faint), faint));

    // One pixel of alpha 7 is enough.
    auto one = filled (juce::Image::ARGB, 10, 8, juce::Colours::transparentBlack);
    one.setPixelAt (3, 4, juce::Colours::red.withAlpha ((juce::uint8) 7));
    const auto single = cropImageToOpaqueBounds (one);
    // The cropped image has its own origin: the pixel that was at (3, 4) is now at (0, 0).
    EXPECT_EQ (single.getBounds(), juce::Rectangle<int> (0, 0, 1, 1));
    EXPECT_EQ (single.getFormat(), juce::Image::ARGB);
    EXPECT_EQ (single.getPixelAt (0, 0).getAlpha(), 7);

    // Visible pixels on all four edges: the very same image.
    auto edges = filled (juce::Image::ARGB, 10, 8, juce::Colours::transparentBlack);
    // Each of the four points touches one edge: x = 0, x = 9 (width - 1), y = 0 and y = 7 (height
    // - 1). Together they span the whole 10 x 8 image, although no corner is visible.
    for (const auto p : { juce::Point<int> { 0, 3 }, { 9, 5 }, { 4, 0 }, { 6, 7 } })
        edges.setPixelAt (p.x, p.y, juce::Colours::white);
    EXPECT_TRUE (sameObject (cropImageToOpaqueBounds (edges), edges));

    // RGB has no transparency: never cropped.
    const auto rgb = filled (juce::Image::RGB, 10, 8, juce::Colours::black);
    EXPECT_TRUE (sameObject (cropImageToOpaqueBounds (rgb), rgb));

    // Single-channel images are cropped by their value and stay single-channel.
    auto mask = filled (juce::Image::SingleChannel, 12, 9, juce::Colours::transparentBlack);
    // The bytes are written directly, giving each pixel a different value: 107 at (5, 2) up to 110
    // at (6, 4). The 6 at (0, 0) is just too faint to count; if it did count, the crop would start
    // there and be 7 x 5 instead of 2 x 3.
    juce::Image::BitmapData maskPixels (mask, juce::Image::BitmapData::readWrite);
    for (int y = 2; y < 5; ++y)
        for (int x = 5; x < 7; ++x)
            *maskPixels.getPixelPointer (x, y) = (juce::uint8) (100 + x + y);
    *maskPixels.getPixelPointer (0, 0) = 6;
    const auto croppedMask = cropImageToOpaqueBounds (mask);
    EXPECT_EQ (croppedMask.getFormat(), juce::Image::SingleChannel);
    ASSERT_EQ (croppedMask.getBounds(), juce::Rectangle<int> (0, 0, 2, 3));
    const juce::Image::BitmapData cropped (croppedMask, juce::Image::BitmapData::readOnly);
    // Adding the crop's offset (5, 2) gives back the source position, so a crop of the right size
    // taken from the wrong place fails here.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ (*cropped.getPixelPointer (x, y), 100 + (x + 5) + (y + 2));

    // A cropped ARGB image keeps the pixels it cut around.
    auto block = filled (juce::Image::ARGB, 20, 20, juce::Colours::transparentBlack);
    block.clear ({ 4, 6, 5, 3 }, juce::Colour (0x80ff8000));
    const auto croppedBlock = cropImageToOpaqueBounds (block);
    EXPECT_EQ (croppedBlock.getBounds(), juce::Rectangle<int> (0, 0, 5, 3));
    // The block starts at (4, 6), so (2, 1) in the crop is (6, 7) in the source. Both sides are
    // read through getPixelAt, so any rounding of the half-transparent colour is the same on each.
    EXPECT_EQ (croppedBlock.getPixelAt (2, 1), block.getPixelAt (6, 7));
}

TEST (EditorImages, FitOnlyEverScalesDown)
{
    struct Case { int width, height, maxWidth, maxHeight, expectedWidth, expectedHeight; bool same; };
    // The smaller of the two ratios scales both sides. For 769 x 512 it is 768 / 769, and 512
    // becomes 511.3, rounded to 511. For 510 x 480 the height decides: 240 / 480 = 0.5 gives 255 x
    // 240. For 4000 x 2 the height would be 0.38, and it is held at one pixel so that the image
    // stays valid.
    const Case cases[] {
        { 768, 512, 768, 512, 768, 512, true },
        { 769, 512, 768, 512, 768, 511, false },
        { 100, 50, 768, 512, 100, 50, true },
        { 4000, 2, 768, 512, 768, 1, false },
        { 2, 4000, 768, 512, 1, 512, false },
        { 600, 300, 256, 240, 256, 128, false },
        { 510, 480, 256, 240, 255, 240, false },
    };

    for (const auto& c : cases)
    {
        // Names the failing source size, since all cases share the same expectations.
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        const auto source = filled (juce::Image::ARGB, c.width, c.height, juce::Colours::white);
        const auto fitted = downscaleImageToFit (source, c.maxWidth, c.maxHeight);
        EXPECT_EQ (fitted.getWidth(), c.expectedWidth);
        EXPECT_EQ (fitted.getHeight(), c.expectedHeight);
        // A picture that already fits, exactly or with room to spare, must come back as the source
        // itself, without resampling.
        EXPECT_EQ (sameObject (fitted, source), c.same);
    }
    EXPECT_FALSE (downscaleImageToFit ({}, 10, 10).isValid());
}

TEST (EditorImages, HeaderMarkIsCroppedAndFitted)
{
    EXPECT_EQ (makeHeaderMarkImage (filled (juce::Image::ARGB, 600, 300, juce::Colours::white)).getBounds(),
               juce::Rectangle<int> (0, 0, 256, 128));
    const auto small = filled (juce::Image::ARGB, 100, 50, juce::Colours::white);
    // Fully opaque and smaller than the box, so neither the crop nor the fit has a reason to make
    // a new image.
    EXPECT_TRUE (sameObject (makeHeaderMarkImage (small), small));

    // Transparent margins go before the fit.
    auto framed = filled (juce::Image::ARGB, 700, 700, juce::Colours::transparentBlack);
    // The order shows in the size. Cropping first leaves 600 x 300, which fits as 256 x 128.
    // Fitting the 700 x 700 frame first would shrink it to 240 x 240 and leave a mark only about
    // 206 pixels wide.
    framed.clear ({ 50, 200, 600, 300 }, juce::Colours::white);
    EXPECT_EQ (makeHeaderMarkImage (framed).getBounds(), juce::Rectangle<int> (0, 0, 256, 128));

    EXPECT_FALSE (makeHeaderMarkImage ({}).isValid());
}

TEST (EditorImages, HeaderLogoIsAWhiteSilhouetteOrTheLightLogoUntinted)
{
    auto logo = filled (juce::Image::ARGB, 5, 3, juce::Colours::transparentBlack);
    logo.setPixelAt (0, 1, juce::Colours::red.withAlpha ((juce::uint8) 200));
    logo.setPixelAt (3, 1, juce::Colours::blue);
    // Alpha 3 is too faint to widen the crop, but this pixel lies between the visible columns 0
    // and 3. It therefore stays inside the 4 x 1 result and must keep its alpha.
    logo.setPixelAt (2, 1, juce::Colours::green.withAlpha ((juce::uint8) 3));

    bool lightLogoDecoded = false;
    // The light logo is passed as a function so that it is decoded only when needed; the flag
    // proves that a valid product logo leaves it uncalled.
    const auto tinted = makeTintedHeaderLogoImage (logo, [&lightLogoDecoded] { lightLogoDecoded = true; return juce::Image(); });
    EXPECT_FALSE (lightLogoDecoded);
    ASSERT_EQ (tinted.getBounds(), juce::Rectangle<int> (0, 0, 4, 1));
    EXPECT_EQ (tinted.getFormat(), juce::Image::ARGB);
    EXPECT_TRUE (isWhiteWithAlpha (tinted, 0, 0, 200));
    EXPECT_TRUE (isWhiteWithAlpha (tinted, 1, 0, 0));
    EXPECT_TRUE (isWhiteWithAlpha (tinted, 2, 0, 3));
    EXPECT_TRUE (isWhiteWithAlpha (tinted, 3, 0, 255));

    // RGB counts as opaque; a single channel's value is the alpha.
    EXPECT_TRUE (isWhiteWithAlpha (tintImageWhite (filled (juce::Image::RGB, 2, 2, juce::Colours::darkred)), 1, 1, 255));
    // A single-channel image stores only the alpha of the colour it is filled with, here 0x5a.
    EXPECT_TRUE (isWhiteWithAlpha (tintImageWhite (filled (juce::Image::SingleChannel, 2, 2, juce::Colour (0x5a000000))), 1, 1, 0x5a));

    // Without the product logo: the light logo, cropped, in its own colours.
    auto light = filled (juce::Image::ARGB, 6, 6, juce::Colours::transparentBlack);
    light.clear ({ 1, 2, 3, 2 }, juce::Colours::orange);
    const auto fallback = makeTintedHeaderLogoImage ({}, [&light] { return light; });
    EXPECT_EQ (fallback.getBounds(), juce::Rectangle<int> (0, 0, 3, 2));
    EXPECT_EQ (fallback.getPixelAt (1, 1), juce::Colours::orange);

    // With neither logo available the result is a null image, not an empty picture of some size.
    EXPECT_FALSE (makeTintedHeaderLogoImage ({}, [] { return juce::Image(); }).isValid());
}

TEST (EditorImages, BackgroundIsStretchedOverTheEditor)
{
    const auto picture = filled (juce::Image::RGB, 1536, 1024, juce::Colours::black);

    // Each axis has its own factor, editor size over picture size: 1200 / 1536 = 0.78125 and 800 /
    // 1024 = 0.78125. The 1536 x 512 case shows that the proportions are not kept: the width stays
    // and the height is halved.
    struct Case { int width, height; float scaleX, scaleY; };
    for (const auto c : { Case { 1200, 800, 0.78125f, 0.78125f }, { 2250, 1500, 1.46484375f, 1.46484375f },
                          { 1536, 512, 1.0f, 0.5f } })
    {
        const auto t = backgroundImageTransform (c.width, c.height, picture);
        EXPECT_FLOAT_EQ (t.mat00, c.scaleX);
        EXPECT_FLOAT_EQ (t.mat11, c.scaleY);
        EXPECT_FLOAT_EQ (t.mat01, 0.0f);
        EXPECT_FLOAT_EQ (t.mat02, 0.0f);
        EXPECT_FLOAT_EQ (t.mat10, 0.0f);
        EXPECT_FLOAT_EQ (t.mat12, 0.0f);
    }
    // A null picture has no size to divide by, so the transform leaves everything in place.
    EXPECT_TRUE (backgroundImageTransform (1200, 800, {}).isIdentity());
}

TEST (EditorImages, EveryEditorSharesTheDecodedPictures)
{
    OpenEditor first;
    auto& a = first.editor();
    // These handles keep the pixel data alive for the whole test, so a later pointer match cannot
    // come from a new picture allocated at a freed address.
    const auto mark = I::headerMarkImage (a);
    const auto logo = I::headerLogoPicture (a);
    const auto ledLogo = I::ledLogoImage (a);

    // The product's own pictures decode: the mark fits its box, the logo is white, the light logo
    // fits 768 x 512 and the background is the full picture.
    ASSERT_TRUE (mark.isValid());
    EXPECT_LE (mark.getWidth(), 256);
    EXPECT_LE (mark.getHeight(), 240);
    ASSERT_TRUE (logo.isValid());
    // Counts the samples that were really checked; without it, a logo with no fully opaque pixel
    // among them would pass the colour check unseen.
    int opaqueLogoPixels = 0;
    for (int y = 0; y < logo.getHeight(); y += 3)
        for (int x = 0; x < logo.getWidth(); x += 3)
            if (const auto c = logo.getPixelAt (x, y); c.getAlpha() == 255)
            {
                EXPECT_EQ (c, juce::Colours::white);
                ++opaqueLogoPixels;
            }
    EXPECT_GT (opaqueLogoPixels, 0);
    ASSERT_TRUE (ledLogo.isValid());
    EXPECT_LE (ledLogo.getWidth(), 768);
    EXPECT_LE (ledLogo.getHeight(), 512);

    const auto snapshot = a.createComponentSnapshot (a.getLocalBounds());
    const auto background = editorBackgroundImage();
    ASSERT_TRUE (background.isValid());
    EXPECT_EQ (background.getBounds(), juce::Rectangle<int> (0, 0, 1536, 1024));

    OpenEditor second;
    auto& b = second.editor();
    // Makes the second editor paint while the first is still open; the background fetched
    // afterwards must still be the first one's pixels.
    b.createComponentSnapshot (b.getLocalBounds());
    EXPECT_TRUE (sameObject (I::headerMarkImage (b), mark));
    EXPECT_TRUE (sameObject (I::headerLogoPicture (b), logo));
    EXPECT_TRUE (sameObject (I::ledLogoImage (b), ledLogo));
    EXPECT_TRUE (sameObject (editorBackgroundImage(), background));

    // Visiting SETTINGS leaves the header's pictures as they were.
    a.headerPageButton (7).onClick();
    // Confirms that the click really changed the page, so that the comparisons below say something
    // about the visit.
    EXPECT_EQ (a.getCurrentPage(), TAVOAudioProcessorEditor::settingsPageIndex);
    EXPECT_TRUE (sameObject (I::headerMarkImage (a), mark));
    EXPECT_TRUE (sameObject (I::headerLogoPicture (a), logo));
    EXPECT_EQ (I::headerLogoPicture (a).getBounds(), logo.getBounds());
}

TEST (EditorImages, EditorPaintsTheFaintPictureOverTheGradient)
{
    OpenEditor open;
    auto& editor = open.editor();

    juce::Image painted (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    {
        juce::Graphics g (painted);
        // Calling paint directly draws the editor's own surface without its child components,
        // which would otherwise cover the background. The enclosing block ends the Graphics before
        // the pixels are read.
        editor.paint (g);
    }

    // The gradient alone, from its three stops.
    juce::Image gradientOnly (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    {
        juce::Graphics g (gradientOnly);
        // A linear gradient from the top left corner to the middle of the bottom edge. The
        // colours, points and the stop at 0.48 must match what the editor paints, or the
        // differences below would measure the gradient instead of the picture.
        juce::ColourGradient gradient { juce::Colour (0xff090d11), 0.0f, 0.0f, juce::Colour (0xff111820),
                                        (float) editor.getWidth() / 2.0f, (float) editor.getHeight(), false };
        gradient.addColour (0.48, juce::Colour (0xff0d1319));
        g.setGradientFill (gradient);
        g.fillAll();
    }

    // The picture lies over it at 0.055 opacity: it shows nearly everywhere, by at most 0.055 of
    // the full range.
    int touched = 0, pixels = 0, largest = 0;
    // Every fourth pixel in each direction is enough to judge the coverage and keeps the test
    // quick.
    for (int y = 0; y < painted.getHeight(); y += 4)
        for (int x = 0; x < painted.getWidth(); x += 4)
        {
            const auto a = painted.getPixelAt (x, y), b = gradientOnly.getPixelAt (x, y);
            EXPECT_EQ (a.getAlpha(), 255);
            // The channel that moved furthest stands for the pixel, so a shift in a single colour
            // still counts.
            const auto difference = std::max ({ std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                                                std::abs (a.getBlue() - b.getBlue()) });
            largest = std::max (largest, difference);
            touched += difference > 0 ? 1 : 0;
            ++pixels;
        }
    EXPECT_GT (touched, pixels / 2);
    // 0.055 x 255 is about 14.03, so 15 leaves one level for rounding.
    EXPECT_LE (largest, 15);
}
