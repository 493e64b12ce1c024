// The Sound Wizard's option cards (stripe, badge, the three brightnesses) and the Gain step's
// meter bars (zones, scale, columns, smoothing and holds).
#include "support/ComponentImages.h"
#include "tests/support/WizardTesting.h"
#include "ui/wizard/WizardWidgetFaces.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
using namespace tavo::test;
using tavo::ui::SoundWizardComponent;
using FloatBox = juce::Rectangle<float>;

// Accent handed to the layout function in the tests that call it directly; the painted-card test
// compares with the wizard's own accentColour instead.
constexpr juce::uint32 accent = 0xff63dfff;

// Each of red, green and blue becomes 255 - (255 - c) / (1 + a), truncated.
juce::Colour brightened (juce::uint32 argb, float a)
{
    const auto c = juce::Colour (argb);
    // With a = 0.1 a red of 0x14 (20) becomes 255 - 235 / 1.1 = 41.36, cut to 41. With a = 0 each
    // channel comes back unchanged, which is why the resting cases can go through the same helper.
    auto up = [a] (juce::uint8 v) { return (juce::uint8) (255.0f - (255.0f - (float) v) / (1.0f + a)); };
    return juce::Colour (up (c.getRed()), up (c.getGreen()), up (c.getBlue()), c.getAlpha());
}

using tavo::test::brightness;

// Checks each coordinate with EXPECT rather than ASSERT, so one failure reports every coordinate
// that is off, labelled with the name of the box.
void expectBox (const FloatBox& actual, const FloatBox& expected, const char* what)
{
    EXPECT_NEAR (actual.getX(), expected.getX(), 1.0e-4f) << what;
    EXPECT_NEAR (actual.getY(), expected.getY(), 1.0e-4f) << what;
    EXPECT_NEAR (actual.getWidth(), expected.getWidth(), 1.0e-4f) << what;
    EXPECT_NEAR (actual.getHeight(), expected.getHeight(), 1.0e-4f) << what;
}

//==============================================================================
TEST (OptionCardFace, ASelectedCardShowsItsBadgeAndANarrowerTextBox)
{
    // The widths exercise the half-pixel rounding and the zero floor: 200 gives a title of 170,
    // 271 gives 242, and 37 gives 8, too little to give up the badge's 14 pixels.
    for (const int width : { 200, 271, 37 })
    {
        SCOPED_TRACE (width);
        // The card's box is inset by 0.75 on each side, so its width is 1.5 less than the
        // component's and its right edge stands at w + 0.75.
        const float w = (float) width - 1.5f;
        const auto plain = tavo::ui::optionCardFace (width, 80, accent, false, false, false, false);
        const auto selected = tavo::ui::optionCardFace (width, 80, accent, true, false, false, false);

        EXPECT_FALSE (plain.hasBadge);
        ASSERT_TRUE (selected.hasBadge);
        // The badge keeps 9 pixels from the top and right edges of the inset box: at width 200 it
        // spans 180.25 to 190.25, and the box ends at 199.25.
        expectBox (selected.badge, { w - 18.25f, 9.75f, 10.0f, 10.0f }, "badge");
        // The three points run down to the low corner of the tick and then up to the right.
        // Relative to the badge's corner they are (2.5, 5), (4.5, 7.5) and (8, 2.4).
        EXPECT_EQ (selected.check[0], juce::Point<float> (w - 15.75f, 14.75f));
        EXPECT_EQ (selected.check[1], juce::Point<float> (w - 13.75f, 17.25f));
        EXPECT_EQ (selected.check[2], juce::Point<float> (w - 10.25f, 12.15f));

        const float plainWidth = plain.title.getWidth();
        // roundToInt takes halves to the even neighbour: 198.5 becomes 198, but 269.5 becomes 270.
        // Rounding halves upwards would make the 200-pixel card's title one pixel wider than the
        // 170 expected below.
        EXPECT_EQ (plainWidth, (float) juce::jmax (juce::roundToInt (w) - 28, 0));
        // A selected card gives up 14 pixels of text for the badge, but never goes below zero: at
        // width 37 the plain title has 8 pixels and the selected one none.
        EXPECT_EQ (selected.title.getWidth(), plainWidth >= 14.0f ? plainWidth - 14.0f : 0.0f);
        EXPECT_EQ (selected.description.getWidth(), selected.title.getWidth());
        EXPECT_EQ (plain.title.getPosition(), juce::Point<float> (15.0f, 10.0f));

        EXPECT_EQ (selected.border, juce::Colour (accent).withAlpha ((juce::uint8) 0xf2));
        EXPECT_EQ (selected.borderWidth, 1.5f);
        EXPECT_EQ (plain.borderWidth, 1.0f);
        EXPECT_EQ (selected.titleColour.getARGB(), 0xfff6fbffu);
        EXPECT_EQ (plain.descriptionColour.getARGB(), 0xe094a3aeu);
    }

    // Title and description share the text box: a title row of at most 22 pixels, the rest below.
    const auto tall = tavo::ui::optionCardFace (200, 80, accent, false, false, false, false);
    // The rows meet at 10 + 22 = 32, and the description ends at 70, which leaves 10 pixels under
    // the text, as above it.
    expectBox (tall.title, { 15.0f, 10.0f, 170.0f, 22.0f }, "title");
    expectBox (tall.description, { 15.0f, 32.0f, 170.0f, 38.0f }, "description");
}

TEST (OptionCardFace, ARecommendedCardHasAFourPixelStripeSelectedOrNot)
{
    for (const bool selected : { false, true })
        for (const bool recommended : { false, true })
        {
            const auto f = tavo::ui::optionCardFace (180, 72, accent, selected, recommended, false, false);
            // Only hasStripe tells whether the stripe applies. The box and colour below are filled
            // in for cards that are not recommended too, so a painter has to test the flag and not
            // the box.
            EXPECT_EQ (f.hasStripe, recommended);
            expectBox (f.stripe, { 0.75f, 0.75f, 4.0f, 70.5f }, "stripe");
            // Selection changes only the stripe's opacity, from 0xad to 0xf2, the same alpha that
            // a selected card's border has.
            EXPECT_EQ (f.stripeColour, juce::Colour (accent).withAlpha ((juce::uint8) (selected ? 0xf2 : 0xad)));
        }
}

TEST (OptionCardFace, PressedIsBrighterThanHoveredWhichIsBrighterThanResting)
{
    for (const bool selected : { false, true })
    {
        const juce::uint32 base = selected ? 0xff243d4b : 0xff14212a;
        const auto resting = tavo::ui::optionCardFace (200, 80, accent, selected, true, false, false);
        const auto hovered = tavo::ui::optionCardFace (200, 80, accent, selected, true, true, false);
        // Hovered and pressed are both set here, as when the mouse button is held over a card, so
        // this also proves that pressed wins and that the two brightenings do not add up.
        const auto pressed = tavo::ui::optionCardFace (200, 80, accent, selected, true, true, true);
        EXPECT_EQ (resting.fill, juce::Colour (base));
        EXPECT_EQ (hovered.fill, brightened (base, 0.055f));
        EXPECT_EQ (pressed.fill, brightened (base, 0.1f));
        EXPECT_GT (brightness (pressed.fill), brightness (hovered.fill));
        EXPECT_GT (brightness (hovered.fill), brightness (resting.fill));
        if (! selected)
        {
            // An unselected border keeps its RGB under the mouse and only becomes more opaque,
            // from 0xc7 to 0xf5.
            EXPECT_EQ (resting.border.getARGB(), 0xc7314653u);
            EXPECT_EQ (hovered.border.getARGB(), 0xf5314653u);
        }
    }
}

// Joins gtest's test object with WizardFixture; gtest builds a new one for each TEST_F, so no
// wizard state carries over between tests.
struct OptionButtonTest : ::testing::Test, WizardFixture
{
};

TEST_F (OptionButtonTest, TheWizardsCardsPaintTheirFillStripeAndBadge)
{
    auto& w = startWizard (false);
    // The cards get their bounds from the wizard's layout, so the size is set before any card is
    // measured. The ASSERTs below stop the test if the card is missing or too small to sample.
    w.setSize (1160, 740);
    w.goToStep (0);
    ASSERT_GE (w.optionButtons.size(), 2u);
    auto& button = *w.optionButtons[1];
    const int width = button.getWidth(), height = button.getHeight();
    ASSERT_GT (width, 60);
    ASSERT_GT (height, 30);
    // The same offset as the badge box in the layout test, with the 1.5 inset taken off first: a
    // card 200 wide has its badge at 180.25.
    const float badgeLeft = (float) width - 1.5f - 18.25f;

    struct Case
    {
        const char* name;
        bool selected, recommended;
        juce::Button::ButtonState state;
        // The amount given to brightened() for the expected fill; 0 means the base colour itself.
        float brighten;
    };
    const Case cases[] {
        { "resting", false, false, juce::Button::buttonNormal, 0.0f },
        { "hovered", false, true, juce::Button::buttonOver, 0.055f },
        { "pressed", false, false, juce::Button::buttonDown, 0.1f },
        { "selected, resting", true, true, juce::Button::buttonNormal, 0.0f },
        { "selected, pressed", true, false, juce::Button::buttonDown, 0.1f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The flags and the button state are set directly, without mouse events, and must be in
        // place before render() paints the card.
        button.selected = c.selected;
        button.recommended = c.recommended;
        button.setState (c.state);
        const auto image = render (button);
        const auto fill = brightened (c.selected ? 0xff243d4b : 0xff14212a, c.brighten);
        // Below the text, clear of the border.
        EXPECT_EQ (image.getPixelAt (width / 2, height - 4), fill);
        // The stripe at the left edge.
        EXPECT_EQ (image.getPixelAt (2, height / 2) != fill, c.recommended);
        // Inside the badge, clear of its check mark.
        const auto inBadge = image.getPixelAt ((int) (badgeLeft + 4.0f), 12);
        if (c.selected)
            EXPECT_EQ (inBadge, juce::Colour (w.accentColour.getARGB()));
    }
    // The last case leaves the card held down, so it is released before the wizard goes away.
    button.setState (juce::Button::buttonNormal);
}

//==============================================================================
TEST (MeterBarLayout, BelowFiftyFourPixelsInsideThereIsNoScaleColumn)
{
    struct Case
    {
        int width;
        bool scale;
        float barX, barWidth;
    };
    // The bar takes 0.92 of the free width, held between 22 and 54, and is centred there. Free
    // width is the meter's width less 10, and less another 25 once the scale shows: 64 leaves 29,
    // so 26.68. At 108 the 73 free pixels would give 67.16, hence the cap. At 20 the minimum wins
    // and the bar overhangs the meter, from -1 to 21.
    const Case cases[] {
        { 63, false, 5.0f + (53.0f - 48.76f) / 2.0f, 48.76f },       // inner width 53
        { 64, true, 30.0f + (29.0f - 26.68f) / 2.0f, 26.68f },       // inner width 54: scale, margin 3
        { 108, true, 30.0f + (73.0f - 54.0f) / 2.0f, 54.0f },        // the wizard's meters: bar capped at 54
        { 20, false, 5.0f + (10.0f - 22.0f) / 2.0f, 22.0f },         // the bar keeps 22 pixels
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        const auto l = tavo::ui::meterBarLayout (c.width, 210);
        EXPECT_EQ (l.hasScale, c.scale);
        expectBox (l.frame, { 1.0f, 1.0f, (float) c.width - 2.0f, 208.0f }, "frame");
        expectBox (l.bar, { c.barX, 4.0f, c.barWidth, 202.0f }, "bar");
    }

    // Two columns inside the bar: 3 pixels in, a gap of 0.12 of the bar (2 to 4), 2 pixels down.
    const auto l = tavo::ui::meterBarLayout (108, 210);
    // The bar starts at 39.5. Its inner width is 48, and the gap of 0.12 * 54 = 6.48 is cut to 4,
    // so each column gets (48 - 4) / 2 = 22 pixels.
    expectBox (l.leftColumn, { 42.5f, 6.0f, 22.0f, 198.0f }, "left column");
    expectBox (l.rightColumn, { 68.5f, 6.0f, 22.0f, 198.0f }, "right column");
    const auto narrow = tavo::ui::meterBarLayout (30, 100);   // bar 22: inner 16, gap 2.64
    // Here the gap is within its limits: 0.12 * 22 = 2.64, and (16 - 2.64) / 2 = 6.68 for each
    // column.
    expectBox (narrow.leftColumn, { narrow.bar.getX() + 3.0f, 6.0f, 6.68f, 88.0f }, "narrow left");
    expectBox (narrow.rightColumn, { narrow.bar.getX() + 3.0f + 6.68f + 2.64f, 6.0f, 6.68f, 88.0f }, "narrow right");

    // The scale runs from 1.5 pixels above the bar's foot (-72 dB) to 1.5 below its top (+6 dB).
    EXPECT_NEAR (tavo::ui::meterScaleY (l.bar, -72.0f), 204.5f, 1.0e-4f);
    EXPECT_NEAR (tavo::ui::meterScaleY (l.bar, 6.0f), 5.5f, 1.0e-4f);
    // The scale is linear in decibels: 0 dB lies 72 of the 78 dB up from the foot, at about y
    // 20.8.
    EXPECT_NEAR (tavo::ui::meterScaleY (l.bar, 0.0f), 204.5f - 199.0f * 72.0f / 78.0f, 1.0e-3f);
}

TEST (MeterBarLayout, OnlyAMeterWithTheScaleColumnDrawsNumbers)
{
    // Pixels of neither the frame nor the bar where the numbers would stand, ticks left out.
    auto markedPixels = [] (int width)
    {
        SoundWizardComponent::WizardMeterBar meter;
        meter.setSize (width, 210);
        const auto image = render (meter);
        const auto layout = tavo::ui::meterBarLayout (width, 210);
        int marked = 0;
        for (const float db : tavo::ui::meterScaleDb)
        {
            const float y = tavo::ui::meterScaleY (layout.bar, db);
            // Looks 5 pixels either side of each mark and skips rows whose centre is within 1.5 of
            // it, where the tick is. For a mark at 20.8 that means rows 15 to 25 without 19, 20
            // and 21.
            for (int row = (int) (y - 5.0f); row <= (int) (y + 5.0f); ++row)
                if (std::abs ((float) row + 0.5f - y) > 1.5f)
                    for (int x = 9; x < 27; ++x)
                    {
                        const auto argb = image.getPixelAt (x, row).getARGB();
                        // Both backgrounds have to be excluded: without a scale the bar moves
                        // left, to about x 7 at width 63, and so lies under the sampled columns.
                        if (argb != 0xff070b12 && argb != 0xff040a12)
                            ++marked;
                    }
        }
        return marked;
    };
    EXPECT_EQ (markedPixels (63), 0);
    // The count above zero also shows that the sampled area really covers the numbers, so the zero
    // for width 63 means something.
    EXPECT_GT (markedPixels (64), 0);
}

TEST (MeterBarLayout, AChannelFillsFromItsFootAndShowsNothingAtTheFloor)
{
    struct Case
    {
        const char* name;
        float level, fast, peak;
        FloatBox fill;
        float peakY;
    };
    // The column runs from y 20 to 120. A value v lies at 118.5 - 97 * v, and the fill goes from
    // there down to 120, using the larger of level and fast hold: 0.5 gives a top of 70 and a
    // height of 50. Zero gives an empty fill rather than a 1.5-pixel sliver, while the peak line
    // still rests at 118.5.
    const Case cases[] {
        { "silence", 0.0f, 0.0f, 0.0f, {}, 118.5f },
        { "full scale", 1.0f, 0.0f, 1.0f, { 10.0f, 21.5f, 8.0f, 98.5f }, 21.5f },
        { "the fast hold raises the fill", 0.3f, 0.5f, 0.9f, { 10.0f, 70.0f, 8.0f, 50.0f }, 118.5f - 97.0f * 0.9f },
        { "clamped", 2.0f, 0.0f, -1.0f, { 10.0f, 21.5f, 8.0f, 98.5f }, 118.5f },
    };
    for (const auto& c : cases)
    {
        const auto face = tavo::ui::meterChannelFace (10.0f, 20.0f, 8.0f, 100.0f, c.level, c.fast, c.peak);
        expectBox (face.fill, c.fill, c.name);
        EXPECT_NEAR (face.peakY, c.peakY, 1.0e-4f) << c.name;
    }
}

struct MeterTest : ::testing::Test, WizardFixture
{
};

TEST_F (MeterTest, EachPaintSmoothsTheLevelAndDropsThePeakLineSixAndTheFastHoldTenPercent)
{
    auto& w = startWizard (false);
    w.setSize (1160, 740);
    w.goToStep (2);
    // Ties the step index to its name, so a reordered wizard fails here and not in the pixel
    // checks further down.
    ASSERT_EQ (w.currentStepName(), "Gain");
    auto& meter = w.inputMeter;
    ASSERT_TRUE (meter.isVisible());
    ASSERT_GT (meter.getHeight(), 60);
    const auto layout = tavo::ui::meterBarLayout (meter.getWidth(), meter.getHeight());
    EXPECT_TRUE (layout.hasScale);

    // Silence draws no fill: the column shows the bar's own colour just above its foot.
    const int columnX = (int) layout.leftColumn.getCentreX();
    const int nearFoot = (int) layout.leftColumn.getBottom() - 5;
    // Painting advances the ballistics, so each render() in this test counts as one step. This one
    // runs on silence and leaves the values at zero for the sums below.
    auto image = render (meter);
    EXPECT_EQ (image.getPixelAt (columnX, nearFoot), juce::Colour (0xff040a12));

    meter.setLevels (0.5f, 0.8f, 0.25f, 0.6f);
    render (meter);
    // One paint moves the level 0.18 of the way to its target: 0.5 * 0.18 = 0.09 and 0.25 * 0.18 =
    // 0.045. The holds jump to a higher peak at once.
    EXPECT_FLOAT_EQ (meter.leftSmoothed, 0.09f);
    EXPECT_FLOAT_EQ (meter.rightSmoothed, 0.045f);
    EXPECT_FLOAT_EQ (meter.leftHold, 0.8f);
    EXPECT_FLOAT_EQ (meter.leftFastHold, 0.8f);
    EXPECT_FLOAT_EQ (meter.rightHold, 0.6f);

    meter.setLevels (0.0f, 0.0f, 0.0f, 0.0f);
    // These repeat the decay step by step from the values just checked. After three paints the
    // slow hold is about 0.664, the fast hold 0.583 and the smoothed level 0.050.
    float hold = 0.8f, fast = 0.8f, smoothed = 0.09f;
    for (int paint = 1; paint <= 3; ++paint)
    {
        SCOPED_TRACE (paint);
        image = render (meter);
        hold *= 0.94f;
        fast *= 0.9f;
        smoothed *= 0.82f;
        EXPECT_NEAR (meter.leftHold, hold, 1.0e-6f);
        EXPECT_NEAR (meter.leftFastHold, fast, 1.0e-6f);
        EXPECT_NEAR (meter.leftSmoothed, smoothed, 1.0e-6f);
        EXPECT_NEAR (meter.rightHold, 0.6f * std::pow (0.94f, (float) paint), 1.0e-6f);
        EXPECT_NEAR (meter.rightFastHold, 0.6f * std::pow (0.9f, (float) paint), 1.0e-6f);
    }

    // The fill follows the fast hold: red at its head, green at its foot.
    const auto face = tavo::ui::meterChannelFace (layout.leftColumn.getX(), layout.leftColumn.getY(),
                                                  layout.leftColumn.getWidth(), layout.leftColumn.getHeight(),
                                                  meter.leftSmoothed, meter.leftFastHold, meter.leftHold);
    // The sampling positions below come from this box, so an empty fill has to end the test here.
    ASSERT_FALSE (face.fill.isEmpty());
    EXPECT_LT (face.peakY, face.fill.getY());   // the slow line stands above the fill
    const auto head = image.getPixelAt (columnX, (int) face.fill.getY() + 2);
    const auto foot = image.getPixelAt (columnX, (int) face.fill.getBottom() - 3);
    EXPECT_GT (head.getRed(), head.getGreen());
    EXPECT_GT (foot.getGreen(), foot.getRed());
    // The slow hold is about 0.08 of the scale above the fast one by now, which keeps the peak
    // line clear of this pixel.
    EXPECT_EQ (image.getPixelAt (columnX, (int) face.fill.getY() - 1), juce::Colour (0xff040a12)) << "above the fill";
}
} // namespace

TEST (WizardMeterRepaints, ATickRepaintsABarOnlyWhenItsPictureMovesAndKeepsOneBallisticsStepPerTick)
{
    // Two bars fed alike: one painted on every tick, one ticked by stepOrRepaint and painted only
    // when it asks. What each shows, and its ballistics, must stay the same.
    SoundWizardComponent::WizardMeterBar everyTick, onRequest;
    for (auto* m : { &everyTick, &onRequest })
    {
        m->setSize (108, 210);
        m->setVisible (true);   // a hidden component asks for no repaint
    }
    // The component takes ownership of the counter, so there is no delete here, and the pointer is
    // valid only until the cached image is replaced.
    auto* requests = new RepaintRequestCounter();
    onRequest.setCachedComponentImage (requests);

    auto shown = paintedAlone (onRequest);
    // The picture is not needed, but the paint is: it is a ballistics step, and both bars must
    // have taken the same number before the loop.
    paintedAlone (everyTick);
    const std::array<float, 4> burst[] { { 0.5f, 0.8f, 0.25f, 0.6f }, { 0.7f, 0.9f, 0.3f, 0.5f }, { 0.2f, 0.95f, 0.6f, 0.7f } };
    int quietTicks = 0, lastRequestTick = -1;
    for (int tick = 0; tick < 420; ++tick)
    {
        SCOPED_TRACE (tick);
        // Twelve loud ticks run through the burst four times; the other 408 are silent, so that
        // the holds can decay until nothing visible moves.
        const auto levels = tick < 12 ? burst[tick % 3] : std::array<float, 4> {};
        everyTick.setLevels (levels[0], levels[1], levels[2], levels[3]);
        const auto expected = paintedAlone (everyTick);

        onRequest.setLevels (levels[0], levels[1], levels[2], levels[3]);
        // Read after setLevels, so that only a request made by stepOrRepaint is counted.
        const auto before = requests->count;
        onRequest.stepOrRepaint();
        if (requests->count > before)
        {
            // When a repaint is requested, this paint makes the tick's ballistics step; on a quiet
            // tick stepOrRepaint has to make it itself. Two steps or none would separate the
            // values compared below.
            shown = paintedAlone (onRequest);
            lastRequestTick = tick;
        }
        else
        {
            ++quietTicks;
        }
        // On a quiet tick the image may be many ticks old and must still match a fresh paint
        // exactly. ASSERT ends the test at the first tick that differs.
        ASSERT_EQ (firstPixelDifference (shown, expected), juce::String());
        // Exact equality is intended: both bars must go through the same float operations in the
        // same order, whichever path makes the step.
        ASSERT_EQ (onRequest.leftSmoothed, everyTick.leftSmoothed);
        ASSERT_EQ (onRequest.rightHold, everyTick.rightHold);
        ASSERT_EQ (onRequest.leftFastHold, everyTick.leftFastHold);
    }
    // The burst repaints each tick; long after it, silence asks for nothing.
    EXPECT_GT (quietTicks, 0);
    // Leaves at least the last 50 ticks, 370 to 419, without a request. The starting value of -1
    // cannot hide a bar that never asks, since its stale picture would fail the comparison during
    // the burst.
    EXPECT_LT (lastRequestTick, 370);
    // Removing the cached image deletes the counter, so requests must not be used after this.
    onRequest.setCachedComponentImage (nullptr);
}
