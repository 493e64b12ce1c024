/*
 * Checks the trigger range control on three levels: the geometry that turns pixels into values
 * from 0 to 1, the functions that compute LFO and envelope preview curves, and the display
 * component, driven by made-up mouse events and rendered to an image. Many expectations rest on
 * one size, 326 by 190, where the plot runs from x = 13 to x = 313, so a layout change shifts
 * numbers in several tests at once. The component tests share a fixture that records what the
 * callbacks report and turns values into mouse positions through the display's own geometry.
 */
#include "support/ComponentImages.h"
#include "ui/editor/displays/ModTriggerRangeDisplay.h"
#include "ui/editor/displays/TriggerRangeGeometry.h"
#include "ui/kelo/KeloFonts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace tavo::ui;
using G = TriggerRangeGeometry;

namespace
{
using tavo::test::render;
// The mouse-down position handed over is p again, so an event reports no distance from its press.
// A move built this way carries no trace of where the drag began, and a band drag therefore
// depends on what the component kept from mouseDown.
juce::MouseEvent rangeMouseAt (juce::Component& c, juce::Point<float> p)
{
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c,
                             juce::Time(), p, juce::Time(), 1, false);
}
} // namespace

namespace triggerrangedisplaytest
{
// GoogleTest builds a new fixture for each TEST_F, so the display starts from its defaults and
// both vectors start empty. Within one test they keep growing until they are cleared.
struct Display : ::testing::Test
{
    ModTriggerRangeDisplay display;
    std::vector<float> starts, ends;

    void SetUp() override
    {
        // The size has to be set before any drag or render: an unsized component is 0 by 0 and
        // would leave no plot to press in.
        display.setSize (326, 190);
        display.onStartChanged = [this] (float v) { starts.push_back (v); };
        display.onEndChanged = [this] (float v) { ends.push_back (v); };
    }

    // Plays a press, one move and a release, given as values rather than pixels. Mode and size
    // must be set beforehand, because the geometry is read once and serves all three events.
    void drag (float fromValue, float toValue)
    {
        const auto g = display.geometry();
        // Only the axis that carries the value varies. In horizontal mode 0.3 becomes x = 13 + 90
        // = 103 with y fixed 10 px under the plot top; in vertical mode 0.7 becomes y = 37 + 18 =
        // 55 with x fixed at 100.
        auto point = [&] (float v) { return g.vertical ? juce::Point<float> (100.0f, g.yFor (v)) : juce::Point<float> (g.xFor (v), g.plotTop + 10.0f); };
        display.mouseDown (rangeMouseAt (display, point (fromValue)));
        display.mouseDrag (rangeMouseAt (display, point (toValue)));
        display.mouseUp (rangeMouseAt (display, point (toValue)));
    }
};
} // namespace triggerrangedisplaytest

TEST (TriggerRangeGeometry, PlotFollowsTheModeAndSize)
{
    // The width loses 26 px in total, so 326 gives 300 and 100 gives 74, while 20 would give -6
    // and is held at 0. The height stops at 0 as well, as the 100 by 40 case shows.
    const struct
    {
        int w, h, mode;
        float plotTop, plotHeight, plotWidth;
    } cases[] {
        { 326, 190, 0, 42, 42, 300 }, { 326, 190, 1, 37, 60, 300 }, { 326, 190, 2, 37, 60, 300 },
        { 326, 190, 4, 42, 42, 300 }, { 20, 30, 0, 28, 0, 0 }, { 100, 40, 1, 33, 0, 74 },
    };
    for (const auto& c : cases)
    {
        const auto g = G::forSize (c.w, c.h, c.mode);
        EXPECT_FLOAT_EQ (g.plotTop, c.plotTop) << c.w << "x" << c.h << " mode " << c.mode;
        EXPECT_FLOAT_EQ (g.plotHeight, c.plotHeight) << c.w << "x" << c.h << " mode " << c.mode;
        EXPECT_FLOAT_EQ (g.plotWidth, c.plotWidth) << c.w << "x" << c.h << " mode " << c.mode;
    }

    // x = 163 is 150 px into a plot of 300, hence 0.5. Both directions clamp: a point left of the
    // plot reads as 0, and the value 1.5 is placed on the right edge at 313.
    const auto h = G::forSize (326, 190, 0);
    EXPECT_FLOAT_EQ (h.valueAt ({ 163, 0 }), 0.5f);
    EXPECT_FLOAT_EQ (h.valueAt ({ -40, 0 }), 0.0f);
    EXPECT_FLOAT_EQ (h.xFor (1.5f), 313.0f);
    // The vertical scale runs against the pixel direction: 1.0 lies at the plot top, y = 37, and y
    // = 67 is half of the 60 px height below it.
    const auto v = G::forSize (326, 190, 1);
    EXPECT_FLOAT_EQ (v.valueAt ({ 0, 67 }), 0.5f);
    EXPECT_FLOAT_EQ (v.yFor (1.0f), 37.0f);
    EXPECT_FLOAT_EQ (G::forSize (20, 30, 0).valueAt ({ 200, 10 }), 0.0f) << "an empty plot maps everything to 0";
}

TEST (TriggerRangeGeometry, DragStepsKeepStartBelowEnd)
{
    // Start and end stay at least 0.002 apart, so a start pushed to 0.8 against an end of 0.5
    // stops at 0.498. A band drag moves by the distance from the press instead: 0.9 - 0.4 shifts
    // 0.3..0.5 to 0.8..1.0. A shift of -0.4 would give -0.1..0.1, so the band stops at 0.0..0.2
    // with its width kept.
    const struct
    {
        int target;
        float value, pressValue, lo, hi, start, end;
    } cases[] {
        { G::startHandle, 0.8f, 0.3f, 0.3f, 0.5f, 0.498f, 0.5f },
        { G::startHandle, -2.0f, 0.3f, 0.3f, 0.5f, 0.0f, 0.5f },
        { G::endHandle, 0.1f, 0.5f, 0.3f, 0.5f, 0.3f, 0.302f },
        { G::endHandle, 3.0f, 0.5f, 0.3f, 0.5f, 0.3f, 1.0f },
        { G::band, 0.9f, 0.4f, 0.3f, 0.5f, 0.8f, 1.0f },
        { G::band, 0.0f, 0.4f, 0.3f, 0.5f, 0.0f, 0.2f },
        { G::band, 0.5f, 0.4f, 0.3f, 0.5f, 0.4f, 0.6f },
        { G::band, 0.5f, 0.5f, 0.4f, 0.4f, 0.4f, 0.402f },
        { G::startHandle, 0.2f, 0.6f, 0.7f, 0.4f, 0.2f, 0.7f },   // start above end at the press
    };
    for (const auto& c : cases)
    {
        // The limits may arrive crossed. Start 0.7 and end 0.4 are treated as the range 0.4..0.7,
        // so dragging the start to 0.2 leaves 0.7 as the end. A range of no width, 0.4..0.4, comes
        // back opened to 0.402.
        const auto [start, end] = triggerDragStep (c.target, c.value, c.pressValue, { c.lo, c.hi });
        EXPECT_NEAR (start, c.start, 1e-6f) << c.target << " " << c.value;
        EXPECT_NEAR (end, c.end, 1e-6f) << c.target << " " << c.value;
        EXPECT_NEAR (end - start, c.end - c.start, 1e-6f);
    }
}

TEST (TriggerRangeGeometry, HitTestPrefersHandlesThenTheBand)
{
    const auto h = G::forSize (326, 190, 0);   // plot 13 .. 313, top 42, height 42
    const auto y = h.plotTop + 20.0f;
    // 0.3 lies at x = 103 and 0.5 at x = 163. A press 8 px inside either line still takes that
    // line, the point 30 px from both takes the band, and presses beyond the band take the handle
    // on their side. With 0.5 and 0.52 the lines are at 163 and 169, so x = 166 is a tie at 3 px.
    const struct
    {
        int condition;
        float start, end;
        juce::Point<float> p;
        int target;
    } cases[] {
        { 2, 0.3f, 0.5f, { 250, y }, G::startHandle },        // one threshold: always START
        { 4, 0.3f, 0.5f, { -20, y }, G::none },               // outside the active area
        { 4, 0.3f, 0.5f, { 13 + 90 + 8, y }, G::startHandle },
        { 4, 0.3f, 0.5f, { 13 + 150 - 8, y }, G::endHandle },
        { 4, 0.3f, 0.5f, { 13 + 120, y }, G::band },
        { 4, 0.3f, 0.5f, { 40, y }, G::startHandle },
        { 4, 0.3f, 0.5f, { 280, y }, G::endHandle },
        { 4, 0.5f, 0.52f, { 13 + 153, y }, G::startHandle },  // both in reach, equally near: START
        { 4, 0.25f, 0.75f, { 163, h.plotTop + 60 }, G::endHandle },   // below the band, equally far: END
        { 5, 0.7f, 0.2f, { 13 + 60 + 3, y }, G::startHandle },  // start above end: the lower line is START
    };
    for (const auto& c : cases)
        EXPECT_EQ (h.hitTest (c.p, c.condition, c.start, c.end, "50%", "75%"), c.target)
            << c.condition << " (" << c.start << ", " << c.end << ") at " << c.p.x << "," << c.p.y;

    // Here 0.3 lies at y = 79 and 0.7 at y = 55, so the start is the lower line on screen. The
    // first two presses are 3 px outside their line; y = 67 is 12 px from both and falls to the
    // band.
    const auto v = G::forSize (326, 190, 1);   // plot top 37, height 60
    EXPECT_EQ (v.hitTest ({ 100, v.yFor (0.3f) + 3 }, 4, 0.3f, 0.7f, "30%", "70%"), G::startHandle);
    EXPECT_EQ (v.hitTest ({ 100, v.yFor (0.7f) - 3 }, 4, 0.3f, 0.7f, "30%", "70%"), G::endHandle);
    EXPECT_EQ (v.hitTest ({ 30, v.yFor (0.5f) }, 4, 0.3f, 0.7f, "30%", "70%"), G::band);
}

TEST (TriggerRangeGeometry, CaptionBoxesStayInside)
{
    const auto h = G::forSize (326, 190, 0);
    // The line for 0 is at x = 13, yet its box starts at 5, and the box for 1 ends at 321, so both
    // keep 5 px to the component's edge. The width follows the character count: 8 * 5.8 + 18 =
    // 64.4, within 44 to 112, plus 6.
    const auto left = h.labelBox ("START 0%", 0.0f);
    EXPECT_FLOAT_EQ (left.getX(), 5.0f);
    EXPECT_FLOAT_EQ (left.getY(), h.plotTop - 23.5f);
    EXPECT_FLOAT_EQ (left.getHeight(), 25.0f);
    EXPECT_FLOAT_EQ (left.getWidth(), juce::jlimit (44.0f, 112.0f, 8 * 5.8f + 18.0f) + 6.0f);
    const auto right = h.labelBox ("END 100%", 1.0f);
    EXPECT_NEAR (right.getRight(), 326.0f - 8.0f - 3.0f + 6.0f, 1e-3f);

    const auto v = G::forSize (326, 190, 1);
    const auto top = v.labelBox ("END 100%", 1.0f);
    EXPECT_FLOAT_EQ (top.getY(), v.yFor (1.0f) - 8.5f - 4.0f);
    EXPECT_NEAR (top.getWidth(), 8 * 5.6f + 18.0f + 6.0f, 1e-3f);
    // Six characters give 6 * 5.6 + 18 = 51.6, just under the vertical minimum of 52, so this case
    // shows the lower limit at work.
    EXPECT_FLOAT_EQ (v.labelBox ("END 1%", 0.5f).getWidth(), 52.0f + 6.0f);
}

TEST (LfoPreview, AllShapesStayInRangeAndFollowTheirTable)
{
    // 1025 entries make 1024 intervals, with the last entry standing for phase 1. On this ramp
    // shape 22 returns twice the entry minus 1, so phase 0.75 gives 0.5.
    std::array<float, 1025> custom {};
    for (size_t i = 0; i < custom.size(); ++i)
        custom[i] = (float) i / 1024.0f;

    // Dividing by 999 samples both 0 and exactly 1, the phases where a table index is most likely
    // to run over. ASSERT ends the test at the first bad sample instead of reporting thousands.
    for (int shape = 0; shape < 54; ++shape)
        for (int i = 0; i < 1000; ++i)
        {
            const auto x = (float) i / 999.0f;
            const auto y = lfoPreviewValue (shape, x, 0.0f, false, custom);
            ASSERT_TRUE (y >= -1.0f && y <= 1.0f) << "shape " << shape << " at " << x << ": " << y;
            ASSERT_FLOAT_EQ (lfoPreviewValue (shape, x, 0.0f, true, custom), -y) << shape;
        }

    // Sampling at (k + 0.5) / 8 lands in the middle of a step, so rounding at a boundary cannot
    // pick the neighbour.
    const float steps[] = { -0.75f, 0.15f, -0.35f, 0.95f, -0.6f, 0.45f, -0.05f, 0.72f };
    for (int k = 0; k < 8; ++k)
        EXPECT_FLOAT_EQ (lfoPreviewValue (35, (k + 0.5f) / 8.0f, 0.0f, false, custom), steps[k]) << k;

    // Shape 23 at 0.25 sits on level 2 of 0 to 7, which is -1 + 4/7, about -0.43. Shape 60 lies
    // past the range looped over above and must still return a value, here the same 1.0 as shape
    // 53.
    const struct
    {
        int shape;
        float x, y;
    } cases[] {
        { 0, 0.25f, 1.0f }, { 2, 0.75f, 0.5f }, { 3, 0.75f, -0.5f }, { 4, 0.4f, 1.0f }, { 4, 0.6f, -1.0f },
        { 7, 0.5f, -0.5f }, { 14, 0.3f, -1.0f / 3.0f }, { 19, 0.25f, -1.0f }, { 20, 0.1f, 0.0f }, { 22, 0.5f, 0.0f },
        { 22, 0.75f, 0.5f }, { 36, 3.5f / 16.0f, 1.0f }, { 36, 4.5f / 16.0f, -1.0f }, { 39, 0.5f, 1.0f },
        { 51, 0.08f, 0.0f }, { 53, 0.05f, 1.0f }, { 53, 0.2f, -1.0f }, { 60, 0.05f, 1.0f }, { 23, 0.25f, -1.0f + 2.0f * 2.0f / 7.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (lfoPreviewValue (c.shape, c.x, 0.0f, false, custom), c.y, 1e-5f) << "shape " << c.shape << " at " << c.x;

    // Shape 22 reads the custom table right up to its last entry.
    custom[1024] = 1.0f;
    // The phase is halfway between the last two entries, so interpolation gives 0.5 and the result
    // is 0. Reading entry 1023 alone would give -1.
    custom[1023] = 0.0f;
    EXPECT_NEAR (lfoPreviewValue (22, 1023.5f / 1024.0f, 0.0f, false, custom), 0.0f, 1e-3f);

    // A start phase of 0.3 leaves the last 30 % of the cycle at phase 0.
    for (auto x : { 0.75f, 0.8f, 0.95f, 1.0f })
        EXPECT_FLOAT_EQ (lfoPreviewValue (2, x, 0.3f, false, custom), -1.0f) << x;
    // Phase 0.2 + 0.3 = 0.5 is the middle of the ramp. The phase is not wrapped: at x = 0.75 a
    // wrapped phase of 0.05 would have given -0.9 instead of the -1 above.
    EXPECT_NEAR (lfoPreviewValue (2, 0.2f, 0.3f, false, custom), 0.0f, 1e-6f);
}

TEST (EnvelopePreview, StagesShareThePlotWidth)
{
    const auto g = G::forSize (326, 190, 2);   // width 300
    // With zero times only the attack has no width; decay keeps 36 px and release 42 px. The
    // points are the corners between the stages, so p[3] - p[2] is the sustain, and the last one
    // lies on the right edge of the plot.
    const auto p = envelopePreviewPoints (0.0f, 0.0f, 1.0f, 0.0f, g);
    EXPECT_FLOAT_EQ (p[1].x - p[0].x, 0.0f) << "a vertical rise";
    EXPECT_FLOAT_EQ (p[1].y, g.plotTop);
    EXPECT_NEAR (p[2].x - p[1].x, 0.12f * 300.0f, 1e-3f);
    EXPECT_NEAR (p[4].x - p[3].x, 0.14f * 300.0f, 1e-3f);
    EXPECT_FLOAT_EQ (p[2].y, g.plotTop);
    EXPECT_FLOAT_EQ (p[4].x, 313.0f);

    // Long attack and decay give back the overflow in proportion; the sustain keeps a tenth of the width.
    const auto full = envelopePreviewPoints (1.0f, 1.0f, 0.5f, 1.0f, g);
    // The stages ask for 336 px, 36 too many. The three that shrink add up to 306 px, so attack
    // and decay each lose 36 * 96 / 306, about 11.3, and end at 84.7, while the release takes its
    // share of the loss too.
    const auto over = 96.0f + 96.0f + 30.0f + 114.0f - 300.0f;
    const auto attack = 96.0f - over * 96.0f / 306.0f;
    EXPECT_NEAR (full[1].x - full[0].x, attack, 1e-3f);
    EXPECT_NEAR (full[2].x - full[1].x, attack, 1e-3f);
    EXPECT_NEAR (full[3].x - full[2].x, 30.0f, 1e-3f);
    EXPECT_NEAR (full[4].x - full[3].x, 300.0f - 2.0f * attack - 30.0f, 1e-3f);
    EXPECT_FLOAT_EQ (full[2].y, g.plotTop + 30.0f);
}

namespace triggerrangedisplaytest
{
TEST_F (Display, AStartDragStopsBelowTheEndAndReportsBoth)
{
    display.condition = 0;
    display.rangeStart = 0.3f;
    display.rangeEnd = 0.5f;
    drag (0.3f, 0.8f);
    // Ends the test before back() could be called on an empty vector, which is undefined.
    ASSERT_FALSE (starts.empty());
    EXPECT_NEAR (starts.back(), 0.498f, 1e-6f);
    EXPECT_NEAR (ends.back(), 0.5f, 1e-6f);
    // Equal counts mean that both callbacks fire together, even though only the start moved.
    EXPECT_EQ (starts.size(), ends.size());
    EXPECT_EQ (display.dragTarget, 0);
}

TEST_F (Display, RangeDragsMoveTheGrabbedPart)
{
    display.condition = 4;
    const struct
    {
        int mode;
        float start, end, from, to, expectedStart, expectedEnd;
    } cases[] {
        { 0, 0.3f, 0.5f, 0.5f, 0.1f, 0.3f, 0.302f },
        { 0, 0.3f, 0.5f, 0.4f, 0.95f, 0.8f, 1.0f },
        { 0, 0.3f, 0.5f, 0.4f, 0.0f, 0.0f, 0.2f },
        { 1, 0.3f, 0.7f, 0.7f, 0.9f, 0.3f, 0.9f },
        { 0, 0.6f, 0.2f, 0.2f, 0.1f, 0.1f, 0.6f },
    };
    for (const auto& c : cases)
    {
        // The mode comes first because drag() picks its axis from the geometry of the current
        // mode.
        display.displayMode = c.mode;
        display.rangeStart = c.start;
        display.rangeEnd = c.end;
        // Without clearing, values left from the case before would satisfy the check for an empty
        // list.
        starts.clear();
        ends.clear();
        drag (c.from, c.to);
        ASSERT_FALSE (starts.empty()) << c.from;
        EXPECT_NEAR (starts.back(), c.expectedStart, 1e-3f) << c.from << " -> " << c.to;
        EXPECT_NEAR (ends.back(), c.expectedEnd, 1e-3f) << c.from << " -> " << c.to;
        // The last case begins crossed, with 0.6 and 0.2, so this holds only if the drag writes
        // ordered values back into the display's own fields.
        EXPECT_LE (display.rangeStart, display.rangeEnd);
    }

    // Fields set from outside call nothing.
    starts.clear();
    display.rangeStart = 0.1f;
    display.nowValue = 0.4f;
    display.startText = "10%";
    display.repaint();
    EXPECT_TRUE (starts.empty());

    // A press outside the active area grabs nothing.
    display.mouseDown (rangeMouseAt (display, { -30.0f, 0.0f }));
    // No mouseUp follows the press, so dragTarget still shows what the press itself chose.
    EXPECT_EQ (display.dragTarget, 0);
    EXPECT_TRUE (starts.empty());
}

TEST_F (Display, PaintsTheHandlesNowMarkerAndLevel)
{
    display.condition = 4;
    display.rangeStart = 0.25f;
    display.rangeEnd = 0.75f;
    display.nowValue = 0.5f;
    display.liveLevel = 1.0f;
    const auto g = display.geometry();
    const auto image = render (display);

    // Compares channel by channel with a tolerance, since lines at rounded pixel positions may be
    // blended with their background. Alpha is ignored.
    auto near = [] (juce::Colour c, juce::uint32 argb, int tolerance)
    {
        const juce::Colour e (argb);
        return std::abs (c.getRed() - e.getRed()) <= tolerance && std::abs (c.getGreen() - e.getGreen()) <= tolerance
               && std::abs (c.getBlue() - e.getBlue()) <= tolerance;
    };
    const auto startX = juce::roundToInt (g.xFor (0.25f)), endX = juce::roundToInt (g.xFor (0.75f));
    const auto lineY = juce::roundToInt (g.plotTop + g.plotHeight - 3.0f);
    EXPECT_TRUE (near (image.getPixelAt (startX, lineY), 0xffb18cff, 40)) << image.getPixelAt (startX, lineY).toString();
    EXPECT_TRUE (near (image.getPixelAt (endX, lineY), 0xff91f0c3, 40)) << image.getPixelAt (endX, lineY).toString();
    const auto nowX = juce::roundToInt (g.xFor (0.5f));
    EXPECT_TRUE (near (image.getPixelAt (nowX, juce::roundToInt (g.plotTop + g.plotHeight * 0.5f)), 0xffffc96a, 10));
    EXPECT_TRUE (near (image.getPixelAt (300, juce::roundToInt (g.bottom() + 8.0f)), 0xff9cf0d0, 60)) << "the level bar";

    display.liveLevel = 0.0f;
    // The same pixel at level 0 must lose the colour, which ties the bar to liveLevel and not to a
    // fixed decoration.
    EXPECT_FALSE (near (render (display).getPixelAt (300, juce::roundToInt (g.bottom() + 8.0f)), 0xff9cf0d0, 60));

    // Every mode paints without leaving its plot empty.
    for (int mode = 0; mode <= 4; ++mode)
    {
        display.displayMode = mode;
        const auto m = display.geometry();
        const auto drawn = render (display);
        int lit = 0;
        // Samples a coarse grid, 2 px clear of the plot's top and bottom; in mode 0 that is 70
        // columns by 13 rows. More than five bright samples are needed, so a few stray pixels do
        // not pass.
        for (int x = 20; x < 300; x += 4)
            for (int y = juce::roundToInt (m.plotTop) + 2; y < juce::roundToInt (m.bottom()) - 2; y += 3)
                lit += drawn.getPixelAt (x, y).getBrightness() > 0.45f ? 1 : 0;
        EXPECT_GT (lit, 5) << "mode " << mode;
    }
}

TEST_F (Display, ALongTitleIsSqueezedIntoTheHeaderRatherThanCut)
{
    // A title a quarter wider than its line: cut off, it would lose its last letters whichever they
    // are, so dropping one more letter would change nothing; squeezed, every letter shows.
    const auto font = kelo::ui::makeFont ("Avenir Next", 12.5f, juce::Font::bold);
    // The line is 326 - 24 = 302 px, so letters are added until the title reaches 377.5 px. The
    // font above has to match the one the title is painted in, or this width says nothing about
    // the display.
    const auto line = (float) (display.getWidth() - 24);
    juce::String title = "Watch range ";
    for (int i = 0; juce::GlyphArrangement::getStringWidth (font, title) < line * 1.25f; ++i)
        title << juce::String::charToString ((juce::juce_wchar) ('a' + i % 26));
    // A precondition: squeezed to 70 % of its width, the title must fit the line.
    ASSERT_LT (juce::GlyphArrangement::getStringWidth (font, title) * 0.7f, line);

    display.title = title;
    const auto whole = render (display);
    display.title = title.dropLastCharacters (1);
    const auto shorter = render (display);

    int differing = 0;
    const auto headerBottom = juce::roundToInt (9.0f + display.geometry().headerH);
    // Only the title differs between the two renders, so one changed pixel in the header is
    // enough.
    for (int y = 9; y < headerBottom; ++y)
        for (int x = 12; x < display.getWidth() - 12; ++x)
            differing += whole.getPixelAt (x, y) != shorter.getPixelAt (x, y) ? 1 : 0;
    EXPECT_GT (differing, 0);
}
} // namespace triggerrangedisplaytest
