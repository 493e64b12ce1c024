/*
 * Composes the pictures from filled vector paths and gradients. The builders return outlines about
 * one unit in size, and the drawing functions choose a canvas and a fill, then hand each outline
 * and a target rectangle to one fitting helper. Strokes are turned into outlines before scaling,
 * so their thickness grows with the shape. The drawing functions share only constants, so they can
 * run in any order.
 */
#include "ProductPictures.h"

namespace
{
const juce::Colour backgroundTop (0xff12151d);
const juce::Colour backgroundBottom (0xff07080b);
const juce::Colour accent (0xfff5c542);
const juce::Colour lightTone (0xfff2efe6);
const juce::Colour lightShade (0xffc9c4b6);

// The shapes are laid out in unit boxes; strokes are flattened this much finer than the default
// (which assumes pixel units) so that curves stay round once scaled up.
constexpr float strokeAccuracy = 1000.0f;

// The four letters of the wordmark as one outline, in a box one unit high.
juce::Path makeWordmark()
{
    constexpr float stroke = 0.17f;
    constexpr float gap = 0.16f;
    // Bevelled joints keep the points of A and V short. A mitred tip on the A would reach about
    // 0.16 above the box, and since the word is later fitted by its bounds, that would shrink all
    // the letters.
    const juce::PathStrokeType pen (stroke, juce::PathStrokeType::beveled, juce::PathStrokeType::butt);

    juce::Path word;
    // Left edge of the next letter. Each letter but the last moves it on by its width plus the
    // gap: T starts at 0, A at 0.94, V at 1.96 and O at 2.98, so the word ends at 3.94.
    float x = 0.0f;

    auto addStroked = [&] (const juce::Path& centreLine)
    {
        juce::Path outline;
        pen.createStrokedPath (outline, centreLine, {}, strokeAccuracy);
        word.addPath (outline);
    };

    // T
    {
        const float w = 0.78f;
        word.addRectangle (x, 0.0f, w, stroke);
        // The stem is centred under the bar: (0.78 - 0.17) / 2 puts it 0.305 from the letter's
        // left edge.
        word.addRectangle (x + (w - stroke) * 0.5f, 0.0f, stroke, 1.0f);
        x += w + gap;
    }

    // A: two legs meeting at the top, and a crossbar
    {
        const float w = 0.86f;
        juce::Path legs;
        legs.startNewSubPath (x + stroke * 0.5f, 1.0f);
        legs.lineTo (x + w * 0.5f, stroke * 0.5f);
        legs.lineTo (x + w - stroke * 0.5f, 1.0f);
        addStroked (legs);
        // The bar runs from a quarter to three quarters of the width, so both ends lie inside the
        // legs and no gap shows.
        word.addRectangle (x + w * 0.25f, 0.62f, w * 0.5f, stroke * 0.8f);
        x += w + gap;
    }

    // V
    {
        const float w = 0.86f;
        juce::Path legs;
        legs.startNewSubPath (x + stroke * 0.5f, 0.0f);
        legs.lineTo (x + w * 0.5f, 1.0f - stroke * 0.5f);
        legs.lineTo (x + w - stroke * 0.5f, 0.0f);
        addStroked (legs);
        x += w + gap;
    }

    // O
    {
        const float w = 0.96f;
        juce::Path ring;
        // Inset by half a stroke, so the stroke's outer edge touches the letter's box.
        ring.addEllipse (x + stroke * 0.5f, stroke * 0.5f, w - stroke, 1.0f - stroke);
        addStroked (ring);
    }

    // Parts overlap, such as the T's bar and stem; under the even-odd rule those overlaps would
    // become holes.
    word.setUsingNonZeroWinding (true);
    return word;
}

// A ring around a tilted square and its diagonals: the eight filter corners seen edge-on.
juce::Path makeEmblem()
{
    juce::Path emblem;
    const juce::PathStrokeType ringPen (0.07f);
    const juce::PathStrokeType linePen (0.045f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded);

    juce::Path ring;
    // The inset of 0.035 is half the pen's 0.07, so the ring's outer edge just fills the unit box.
    ring.addEllipse (0.035f, 0.035f, 0.93f, 0.93f);
    juce::Path outline;
    ringPen.createStrokedPath (outline, ring, {}, strokeAccuracy);
    emblem.addPath (outline);

    juce::Path diamond;
    // The first corner points straight up, which puts the corners at 0.19 and 0.81 on each axis.
    // The diagonals below repeat those numbers and must change with the radius.
    diamond.addPolygon ({ 0.5f, 0.5f }, 4, 0.31f, 0.0f);
    diamond.startNewSubPath (0.5f, 0.19f);
    diamond.lineTo (0.5f, 0.81f);
    diamond.startNewSubPath (0.19f, 0.5f);
    diamond.lineTo (0.81f, 0.5f);
    juce::Path lines;
    linePen.createStrokedPath (lines, diamond, {}, strokeAccuracy);
    emblem.addPath (lines);

    emblem.addEllipse (0.44f, 0.44f, 0.12f, 0.12f);
    emblem.setUsingNonZeroWinding (true);
    return emblem;
}

// The maker's mark: a hexagon outline around an "M".
juce::Path makeMakersMark()
{
    juce::Path mark;

    juce::Path hexagon;
    // A corner points up, at y = 0.04. The mitred stroke extends it by about 0.035, which still
    // stays inside the unit box.
    hexagon.addPolygon ({ 0.5f, 0.5f }, 6, 0.46f, 0.0f);
    juce::Path outline;
    juce::PathStrokeType (0.06f, juce::PathStrokeType::mitered).createStrokedPath (outline, hexagon, {}, strokeAccuracy);
    mark.addPath (outline);

    juce::Path letter;
    letter.startNewSubPath (0.28f, 0.70f);
    letter.lineTo (0.28f, 0.32f);
    letter.lineTo (0.50f, 0.56f);
    letter.lineTo (0.72f, 0.32f);
    letter.lineTo (0.72f, 0.70f);
    juce::Path strokes;
    juce::PathStrokeType (0.085f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (strokes, letter, {}, strokeAccuracy);
    mark.addPath (strokes);

    mark.setUsingNonZeroWinding (true);
    return mark;
}

// Scales by the shape's real bounds, not its unit box, keeping its proportions and centring it.
// The tighter side decides: the 3.94 wide wordmark in a 680 x 200 area is limited by width, to a
// scale of about 173.
void fillFitted (juce::Graphics& g, const juce::Path& shape, juce::Rectangle<float> area)
{
    g.fillPath (shape, shape.getTransformToScaleToFit (area, true, juce::Justification::centred));
}

juce::Image makeTransparent (int width, int height)
{
    // The clear flag makes untouched pixels start transparent instead of undefined, and the
    // software image type avoids the platform's own image format.
    return juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
}
} // namespace

namespace ProductPictures
{
juce::Image drawBackground()
{
    juce::Image image (juce::Image::RGB, 1536, 1024, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    const auto bounds = image.getBounds().toFloat();

    g.setGradientFill (juce::ColourGradient (backgroundTop, 0.0f, 0.0f, backgroundBottom, 0.0f, bounds.getBottom(), false));
    g.fillAll();

    // A faint warm glow behind the header and the centre of the workspace.
    juce::ColourGradient glow (accent.withAlpha (0.10f), bounds.getCentreX(), 300.0f,
                               accent.withAlpha (0.0f), bounds.getCentreX(), 900.0f, true);
    // The glow is radial: strongest at (768, 300) and gone 600 pixels away, so it never reaches
    // the left, right or bottom edge.
    g.setGradientFill (glow);
    g.fillRect (bounds);

    // A quiet grid.
    g.setColour (juce::Colours::white.withAlpha (0.028f));

    // Starting at 48 leaves the picture's edge without a line. Where lines cross, the translucent
    // white is blended twice and is slightly brighter.
    for (int x = 48; x < image.getWidth(); x += 48)
        g.fillRect (x, 0, 1, image.getHeight());

    for (int y = 48; y < image.getHeight(); y += 48)
        g.fillRect (0, y, image.getWidth(), 1);

    // Darker edges.
    juce::ColourGradient vignette (juce::Colours::transparentBlack, bounds.getCentreX(), bounds.getCentreY(),
                                   juce::Colours::black.withAlpha (0.55f), 0.0f, 0.0f, true);
    // The radius runs from the centre to a corner, about 923 pixels, so only the corners get the
    // full 0.55; the middle of the top edge gets about 0.3. Painted last, it dims the grid and
    // glow too.
    g.setGradientFill (vignette);
    g.fillRect (bounds);

    return image;
}

juce::Image drawHeaderLogo()
{
    auto image = makeTransparent (946, 294);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    fillFitted (g, makeWordmark(), image.getBounds().toFloat().reduced (24.0f, 22.0f));
    return image;
}

juce::Image drawWorkspaceLogo()
{
    auto image = makeTransparent (1280, 720);
    juce::Graphics g (image);

    g.setColour (accent);
    // Both areas are centred on x = 640, half the canvas width; moving one alone breaks the
    // alignment.
    fillFitted (g, makeEmblem(), { 490.0f, 70.0f, 300.0f, 300.0f });

    g.setColour (lightTone);
    fillFitted (g, makeWordmark(), { 300.0f, 430.0f, 680.0f, 200.0f });
    return image;
}

juce::Image drawMakersMark()
{
    auto image = makeTransparent (510, 480);
    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient (lightTone, 0.0f, 0.0f, lightShade, 0.0f, 480.0f, false));
    fillFitted (g, makeMakersMark(), image.getBounds().toFloat().reduced (20.0f));
    return image;
}

juce::Image drawLightLogo()
{
    auto image = makeTransparent (1536, 1024);
    juce::Graphics g (image);

    // One gradient in canvas coordinates covers both shapes, so the wordmark continues the
    // emblem's shading instead of starting again from the light tone.
    g.setGradientFill (juce::ColourGradient (lightTone, 0.0f, 180.0f, lightShade, 0.0f, 860.0f, false));
    fillFitted (g, makeEmblem(), { 568.0f, 130.0f, 400.0f, 400.0f });
    fillFitted (g, makeWordmark(), { 318.0f, 600.0f, 900.0f, 260.0f });
    return image;
}
} // namespace ProductPictures
