/*
 * Exercises six small drawn widgets one by one, with no editor or processor around them. A widget
 * is built on the stack and given a size, since its drawing and its answer to the mouse depend on
 * that. It is then rendered into an image whose pixels are sampled, or handed mouse events built
 * here while its callbacks are recorded. Conversions between pixels and values sit in static
 * functions that are checked through tables of cases. Fields set directly stand for changes from
 * outside and must not call back.
 */
#include "support/ComponentImages.h"
#include "ui/editor/displays/ClickableImageComponent.h"
#include "ui/editor/displays/FrequencyClampEditor.h"
#include "ui/editor/displays/HeaderLogoMarkComponent.h"
#include "ui/editor/displays/SettingsSectionCard.h"
#include "ui/editor/displays/ThresholdMeterOverlay.h"
#include "ui/editor/displays/ToneSectionPanel.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tavo::ui;

namespace
{
using tavo::test::render;
using tavo::test::anyPixel;
// Finds the pixel least affected by smoothed edges, so a drawn colour can be compared with an
// exact value. The default colour is transparent, so a blank image gives alpha 0, and on equal
// alpha the first pixel in row order wins.
juce::Colour mostOpaque (const juce::Image& image)
{
    juce::Colour best;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > best.getAlpha())
                best = image.getPixelAt (x, y);
    return best;
}

// The event carries the press position as well as the current one, so a drag can be measured from
// where it began. The dragged flag is set by the caller and not worked out from the two points.
juce::MouseEvent mouse (juce::Component& c, juce::Point<float> at, juce::Point<float> down, bool dragged)
{
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c,
                             juce::Time(), down, juce::Time(), 1, dragged);
}

juce::MouseEvent clickEvent (juce::Component& c, float x, float y, bool dragged = false)
{
    return mouse (c, { x, y }, { x, y }, dragged);
}
} // namespace

TEST (HeaderLogoMark, DrawsTheImageOrAStrokedMarkFromThreePixels)
{
    HeaderLogoMarkComponent mark;
    mark.setSize (2, 40);
    EXPECT_FALSE (anyPixel (render (mark)));

    mark.setSize (40, 40);
    const auto stroked = mostOpaque (render (mark));
    EXPECT_EQ (stroked.getAlpha(), 0xeb);
    EXPECT_GE (juce::jmin (stroked.getRed(), stroked.getGreen(), stroked.getBlue()), 0xfa) << "white";

    mark.tintEnabled = true;
    mark.tintColour = juce::Colour (0xff00ff00);
    const auto tinted = mostOpaque (render (mark));
    EXPECT_GE (tinted.getGreen(), 0xfa);
    EXPECT_EQ (tinted.getRed(), 0);

    // An image is stretched over the whole bounds, then tinted through its alpha.
    juce::Image picture (juce::Image::ARGB, 10, 20, true);
    // The top half of the picture is red and the lower half empty. Stretched from 10 x 20 to 40 x
    // 40, the edge between them lies at y = 20, so y = 5 is red and y = 35 is clear. Keeping the
    // aspect would cover just x = 10 to 30, so red at x = 38 proves the stretch.
    picture.clear ({ 0, 0, 10, 10 }, juce::Colours::red);
    mark.markImage = picture;
    mark.tintEnabled = false;
    mark.setSize (40, 40);
    const auto drawn = render (mark);
    EXPECT_EQ (drawn.getPixelAt (38, 5), juce::Colours::red);
    EXPECT_EQ (drawn.getPixelAt (20, 35).getAlpha(), 0);

    mark.tintEnabled = true;
    const auto tintedImage = render (mark);
    const auto top = tintedImage.getPixelAt (20, 5);
    EXPECT_GT (top.getGreen(), 150) << "tint at alpha 0xc7 over red";
    EXPECT_EQ (tintedImage.getPixelAt (20, 35).getAlpha(), 0) << "clipped to the image's alpha";
}

TEST (ClickableImage, ClicksThatWereNoDragCallBackAndImagesAreNeverEnlarged)
{
    ClickableImageComponent image;
    image.setSize (100, 60);
    int clicks = 0;
    image.onClick = [&] { ++clicks; };
    image.mouseUp (clickEvent (image, 10, 10));
    image.mouseUp (clickEvent (image, 10, 10, true));
    EXPECT_EQ (clicks, 1);

    // A small picture keeps its size and is centred: 20 x 10 in 100 x 60 starts at (40, 25). A
    // larger one shrinks by one factor for both sides: 200 x 60 halves to 100 x 30 and starts at y
    // = 15.
    const struct
    {
        juce::Rectangle<float> bounds;
        int w, h;
        juce::Rectangle<float> expected;
    } cases[] {
        { { 0, 0, 100, 60 }, 20, 10, { 40, 25, 20, 10 } },
        { { 0, 0, 100, 60 }, 200, 60, { 0, 15, 100, 30 } },
        { { 10, 10, 40, 40 }, 80, 40, { 10, 20, 40, 20 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ClickableImageComponent::placement (c.bounds, c.w, c.h), c.expected);

    juce::Image picture (juce::Image::ARGB, 20, 10, true);
    picture.clear (picture.getBounds(), juce::Colours::blue);
    image.setImage (picture);
    const auto drawn = render (image);
    EXPECT_EQ (drawn.getPixelAt (50, 30), juce::Colours::blue);
    EXPECT_EQ (drawn.getPixelAt (30, 30).getAlpha(), 0);
}

TEST (ThresholdMeterOverlay, DragsMapTheStripToDecibels)
{
    // The strip leaves 4 px free at the top and bottom, so a height of 100 gives 92 px from 4 to
    // 96. For y = 27 that is 23 / 92, a quarter of the way down, or -15 dB. Positions outside the
    // strip take the value of the nearer end.
    const struct
    {
        float y;
        int height;
        float db;
    } cases[] { { -20, 100, 0.0f }, { 4, 100, 0.0f }, { 500, 100, -60.0f }, { 96, 100, -60.0f }, { 50, 100, -30.0f },
                { 27, 100, -15.0f } };
    for (const auto& c : cases)
        EXPECT_NEAR (ThresholdMeterOverlay::thresholdForY (c.y, c.height), c.db, 1e-4f) << c.y;

    ThresholdMeterOverlay overlay;
    std::vector<float> reported;
    overlay.onThresholdChanged = [&] (float db) { reported.push_back (db); };
    overlay.setSize (60, 100);
    overlay.mouseDown (clickEvent (overlay, 30, 500));
    overlay.mouseDrag (clickEvent (overlay, 30, -40));
    EXPECT_EQ (reported, (std::vector<float> { -60.0f, 0.0f }));

    overlay.thresholdDb = -12.0f;   // set from outside: nothing calls back
    EXPECT_EQ (reported.size(), 2u);

    for (int h : { 4, 8 })
    {
        overlay.setSize (60, h);
        overlay.mouseDrag (clickEvent (overlay, 30, 2));
    }
    EXPECT_EQ (reported.size(), 2u) << "a strip of 8 px or less ignores drags";

    // At 9 px one pixel of strip is left after the two margins of 4, enough for a drag to count.
    overlay.setSize (60, 9);
    overlay.mouseDrag (clickEvent (overlay, 30, 0));
    EXPECT_EQ (reported.size(), 3u);
}

TEST (ThresholdMeterOverlay, LineAndTagFollowTheThreshold)
{
    ThresholdMeterOverlay overlay;
    overlay.setSize (80, 126);   // strip 4 .. 122
    // The line stays 1.5 px inside the ends of the strip, at 5.5 and 120.5, and a threshold below
    // -60 is drawn at the bottom.
    EXPECT_FLOAT_EQ (ThresholdMeterOverlay::lineYFor (0.0f, 126), 5.5f);
    EXPECT_FLOAT_EQ (ThresholdMeterOverlay::lineYFor (-60.0f, 126), 120.5f);
    EXPECT_FLOAT_EQ (ThresholdMeterOverlay::lineYFor (-90.0f, 126), 120.5f);

    overlay.thresholdDb = -30.0f;
    const auto drawn = render (overlay);
    const auto y = juce::roundToInt (ThresholdMeterOverlay::lineYFor (-30.0f, 126));
    const auto line = drawn.getPixelAt (8, y);
    EXPECT_GT (line.getAlpha(), 0xc0);
    EXPECT_GT (line.getRed(), 0xf0);
    EXPECT_EQ (drawn.getPixelAt (8, y + 20).getAlpha(), 0);

    overlay.active = false;
    EXPECT_LT (render (overlay).getPixelAt (8, y).getAlpha(), 0x80);

    overlay.setSize (12, 126);
    EXPECT_TRUE (anyPixel (render (overlay))) << "the meter width never drops below 22";
    overlay.setSize (80, 8);
    EXPECT_FALSE (anyPixel (render (overlay)));
}

TEST (ToneSectionPanel, DrawsThePlateAccentAndTitle)
{
    ToneSectionPanel panel;
    panel.setSize (200, 80);
    panel.accentColour = juce::Colour (0xffff0000);
    panel.title = "DRIVE";
    const auto drawn = render (panel);
    const auto bar = drawn.getPixelAt (20, 1);
    EXPECT_GT (bar.getAlpha(), 0xc6);
    EXPECT_GT (bar.getRed(), 0xe0);
    EXPECT_LT (bar.getGreen(), 0x30);
    EXPECT_EQ (drawn.getPixelAt (100, 1).getAlpha(), 0x32) << "the bar is at most 64 px wide";
    EXPECT_LT (drawn.getPixelAt (100, 1).getRed(), 0x40);
    EXPECT_GT (drawn.getPixelAt (100, 79).getAlpha(), drawn.getPixelAt (5, 79).getAlpha() + 0x10) << "the hairline";
}

TEST (FrequencyClampEditor, PressesGrabAnEdgeWithin10PixelsOrTheBand)
{
    // With edges at 100 and 200, x = 110 still grabs the low edge (1) and 111 the band between
    // them (3). Outside the band the distance does not matter: 50 gives the low edge and 300 the
    // high one (2).
    const struct
    {
        float x;
        int mode;
    } cases[] { { 105, 1 }, { 110, 1 }, { 111, 3 }, { 189, 3 }, { 191, 2 }, { 50, 1 }, { 300, 2 }, { 155, 3 } };
    for (const auto& c : cases)
        EXPECT_EQ (FrequencyClampEditor::dragModeFor (c.x, 100.0f, 200.0f), c.mode) << c.x;
    EXPECT_EQ (FrequencyClampEditor::dragModeFor (104.0f, 100.0f, 108.0f), 1) << "the low edge wins when both are in reach";
}

TEST (FrequencyClampEditor, DragsKeepTheBandInsideTheAxis)
{
    const auto plot = FrequencyClampEditor::plotFor (324, 200);
    EXPECT_FLOAT_EQ (plot.margin, 12.0f);
    EXPECT_FLOAT_EQ (plot.width, 300.0f);
    EXPECT_FLOAT_EQ (plot.height, 156.0f);
    const auto compact = FrequencyClampEditor::plotFor (110, 60);
    EXPECT_FLOAT_EQ (compact.margin, 5.0f);
    EXPECT_FLOAT_EQ (compact.width, 100.0f);
    EXPECT_FLOAT_EQ (compact.height, 40.0f);

    using F = FrequencyClampEditor;
    // An edge stops 10 Hz short of the other, so the low one ends at 790 below 800. Moving the
    // band keeps the ratio of its ends: 200 to 2000 stops at 2000 to 20000 on the right and at 20
    // to 200 on the left. A band that fills the axis cannot move.
    const struct
    {
        int mode;
        float startLow, startHigh, startX, x, low, high;
    } cases[] {
        { F::highEdge, 160, 800, 0, 12, 160, 170 },        // never narrower than 10 Hz
        { F::highEdge, 160, 800, 0, 1000, 160, 20000 },
        { F::lowEdge, 160, 800, 0, -50, 20, 800 },
        { F::lowEdge, 160, 800, 0, 1000, 790, 800 },
        { F::wholeBand, 200, 2000, 100, 1000, 2000, 20000 },   // a decade wide at the top
        { F::wholeBand, 200, 2000, 100, -1000, 20, 200 },
        { F::wholeBand, 20, 20000, 100, 150, 20, 20000 },
        { F::none, 160, 800, 0, 150, 160, 800 },
    };
    for (const auto& c : cases)
    {
        const auto [low, high] = F::draggedBand (c.mode, c.startLow, c.startHigh, c.startX, c.x, plot, c.startLow, c.startHigh);
        EXPECT_NEAR (low, c.low, c.low * 1e-4f) << c.mode << " " << c.x;
        EXPECT_NEAR (high, c.high, c.high * 1e-4f) << c.mode << " " << c.x;
    }
}

TEST (FrequencyClampEditor, OnlyTheUsersMovesCallBack)
{
    FrequencyClampEditor editor;
    editor.setSize (324, 200);
    std::vector<std::pair<float, float>> calls;
    editor.onRangeChanged = [&] (float l, float h) { calls.push_back ({ l, h }); };

    const auto plot = FrequencyClampEditor::plotFor (324, 200);
    const auto xh = plot.xFor (800.0f);
    editor.mouseDown (clickEvent (editor, xh, 50));   // grabs the high edge where it is: no move
    EXPECT_TRUE (calls.empty());
    EXPECT_EQ (editor.dragMode, 2);
    editor.mouseDrag (mouse (editor, { xh + 0.00001f, 50 }, { xh, 50 }, true));
    EXPECT_TRUE (calls.empty()) << "moves under 0.01 Hz are silent";
    editor.mouseDrag (mouse (editor, { plot.xFor (1000.0f), 50 }, { xh, 50 }, true));
    ASSERT_EQ (calls.size(), 1u);
    EXPECT_NEAR (calls[0].second, 1000.0f, 0.1f);
    editor.mouseUp (clickEvent (editor, 0, 0));
    EXPECT_EQ (editor.dragMode, 0);

    editor.lowHz = 300.0f;   // from outside: nothing calls back
    editor.highHz = 600.0f;
    EXPECT_EQ (calls.size(), 1u);

    editor.primaryCurve.fill (0.5f);
    // Disabling also empties the curve, and from then on the editor neither answers the mouse nor
    // draws until it is enabled again.
    editor.setEnabledFlag (false);
    EXPECT_FLOAT_EQ (editor.primaryCurve[10], 0.0f);
    editor.mouseDown (clickEvent (editor, plot.xFor (300.0f), 50));
    editor.mouseDrag (clickEvent (editor, 10, 50));
    EXPECT_EQ (calls.size(), 1u);
    EXPECT_FALSE (anyPixel (render (editor)));
    editor.setEnabledFlag (true);
    EXPECT_TRUE (anyPixel (render (editor)));
}

TEST (FrequencyClampEditor, LabelsReadHertzOrKilohertz)
{
    // One unit serves both ends if both are under 1000 Hz; otherwise each end names its own.
    // Kilohertz take two decimals at 1.50 and one at 12.0. The unit is chosen before rounding, so
    // 999.5 reads 1000 Hz and not 1.00 kHz.
    const struct
    {
        float low, high;
        const char* text;
    } cases[] { { 300, 600, "300 - 600 Hz" }, { 800, 2000, "800 Hz - 2.00 kHz" }, { 1500, 12000, "1.50 kHz - 12.0 kHz" },
                { 20.4f, 999.5f, "20 - 1000 Hz" }, { 300.5f, 600.5f, "301 - 601 Hz" } };
    for (const auto& c : cases)
        EXPECT_EQ (FrequencyClampEditor::sharedLabel (c.low, c.high), c.text);
    // Halves round away from zero, as every number text does.
    EXPECT_EQ (FrequencyClampEditor::hzText (500.5f), "501 Hz");
}

TEST (SettingsSectionCard, AccentTintsTheCardAndImageClicksStayInTheirBounds)
{
    SettingsSectionCard card;
    card.setSize (200, 100);
    EXPECT_EQ (card.bodyColour(), juce::Colour (0xff10151b));
    const auto plain = render (card);
    EXPECT_EQ (plain.getPixelAt (100, 50), juce::Colour (0xff10151b));

    card.accentColour = juce::Colour (0xffff0000);
    // The body moves 2.5 percent of the way to the accent, so red rises from 16 to a little over
    // 20, and the pixel check below asks just for an increase.
    EXPECT_EQ (card.bodyColour(), juce::Colour (0xff10151b).interpolatedWith (juce::Colour (0xffff0000), 0.025f));
    const auto accented = render (card);
    EXPECT_GT (accented.getPixelAt (100, 50).getRed(), plain.getPixelAt (100, 50).getRed());
    EXPECT_GT (accented.getPixelAt (20, 1).getRed(), 0xc0) << "the accent bar";

    int cardClicks = 0, imageClicks = 0;
    card.onClick = [&] { ++cardClicks; };
    card.onImageClick = [&] { ++imageClicks; };
    card.imageBounds = { 10, 10, 40, 40 };
    card.mouseUp (clickEvent (card, 20, 20));
    EXPECT_EQ (cardClicks, 1) << "no image: the card's click";

    // With an image set, a click inside its bounds goes to the image alone, one beside it goes to
    // the card, and a drag goes to neither. The card's total of 2 includes the click made before
    // there was an image.
    card.image = juce::Image (juce::Image::ARGB, 8, 8, true);
    card.mouseUp (clickEvent (card, 20, 20));
    card.mouseUp (clickEvent (card, 120, 20));
    card.mouseUp (clickEvent (card, 20, 20, true));
    EXPECT_EQ (imageClicks, 1);
    EXPECT_EQ (cardClicks, 2);
}
