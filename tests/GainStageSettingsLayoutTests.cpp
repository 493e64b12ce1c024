// The GAIN STAGE page, the MATRIX page's signal-flow cards and the SETTINGS page as pure
// arithmetic: reference rectangles at the smallest and the largest window, and their edges.
#include <gtest/gtest.h>

#include "support/EditorPages.h"
#include "support/RectanglePrinting.h"
#include "support/RectangleShorthand.h"
#include "ui/editor/layout/GainStageSettingsLayout.h"

using namespace tavo::layout;

namespace
{
using tavo::test::r;

using tavo::test::smallPageW, tavo::test::smallPageH, tavo::test::largePageW, tavo::test::largePageH;
} // namespace

TEST (GainStageLayout, HeaderAndChannelStripsMatchTheReferences)
{
    // Three 377-px buttons and two 8-px gaps take 1147 of the 1148 px between 10 and 1158, so the
    // spare pixel falls on the left and the first starts at 11. The strips share the same span:
    // (1148 - 10) / 2 = 569 each.
    const auto small = computeGainStageHeaderLayout (smallPageW, smallPageH);
    EXPECT_EQ (small.subPageButtons[0], r (11, 0, 377, 28));
    EXPECT_EQ (small.subPageButtons[1], r (396, 0, 377, 28));
    EXPECT_EQ (small.subPageButtons[2], r (781, 0, 377, 28));
    EXPECT_EQ (small.inputStrip, r (10, 38, 569, 483));
    EXPECT_EQ (small.outputStrip, r (589, 38, 569, 483));

    // The arguments are the strip size found above, written out again, so a change to the header's
    // references has to be carried over here. The rectangles count from the strip's own corner: 18
    // px inside each edge leaves 533, which the columns fill as 149 + 16 + 117 + 16 + 235.
    const auto strip = computeChannelStripLayout (569, 483);
    EXPECT_EQ (strip.title, r (18, 14, 533, 18));
    EXPECT_EQ (strip.meterHead, r (18, 42, 149, 16));
    EXPECT_EQ (strip.faderHead, r (183, 42, 117, 16));
    EXPECT_EQ (strip.panHead, r (316, 42, 235, 16));
    EXPECT_EQ (strip.meter, r (18, 68, 149, 399));
    EXPECT_EQ (strip.fader, r (183, 68, 117, 399));
    EXPECT_EQ (strip.panKnob, r (381, 184, 104, 124));
    EXPECT_EQ (strip.stereoButton, r (320, 438, 227, 30));

    const auto large = computeGainStageHeaderLayout (largePageW, largePageH);
    EXPECT_EQ (large.inputStrip, r (10, 38, 1081, 1095));
    EXPECT_EQ (large.outputStrip, r (1101, 38, 1081, 1095));
    // With 1045 px inside, the meter and the fader have hardly grown, to 150 and 136; the pan
    // column takes what is left, 1045 - 150 - 136 - 2 * 16 = 727.
    const auto largeStrip = computeChannelStripLayout (1081, 1095);
    EXPECT_EQ (largeStrip.meterHead, r (18, 42, 150, 16));
    EXPECT_EQ (largeStrip.faderHead, r (184, 42, 136, 16));
    EXPECT_EQ (largeStrip.panHead, r (336, 42, 727, 16));
}

TEST (GainStageLayout, NarrowStripsGiveTheirColumnsTheMinimumInOrder)
{
    // A 200-px row: each card 95 wide, 59 inside; the meter column takes all of it.
    const auto header = computeGainStageHeaderLayout (220, smallPageH);
    EXPECT_EQ (header.inputStrip.getWidth(), 95);
    EXPECT_EQ (header.outputStrip.getWidth(), 95);

    // The 59 px inside are less than the 92 the meter asks for, so nothing is left and the later
    // columns, with the stereo button in the pan column, must come out at width 0, not negative.
    const auto strip = computeChannelStripLayout (95, 483);
    EXPECT_EQ (strip.meterHead.getWidth(), 59);
    EXPECT_EQ (strip.faderHead.getWidth(), 0);
    EXPECT_EQ (strip.panHead.getWidth(), 0);
    EXPECT_EQ (strip.stereoButton.getWidth(), 0);

    // Wider: the meter gets its 92, the fader the rest.
    const auto wider = computeChannelStripLayout (36 + 92 + 16 + 50, 483);
    EXPECT_EQ (wider.meterHead.getWidth(), 92);
    EXPECT_EQ (wider.faderHead.getWidth(), 50);
    EXPECT_EQ (wider.panHead.getWidth(), 0);
}

TEST (GainStageLayout, LimiterCardMatchesTheReferences)
{
    // Across the card the columns and their gaps add up to the 1112 px inside its 18-px edges:
    // meter 122, 24, threshold 133, 30, ceiling 133, 24, release 189 (484 to 673), 18, history
    // 439.
    const auto l = computeLimiterCardLayout (1148, 483);
    EXPECT_EQ (l.title, r (18, 12, 160, 20));
    EXPECT_EQ (l.readout, r (524, 12, 260, 20));
    EXPECT_EQ (l.enableLabel, r (18, 40, 150, 30));
    EXPECT_EQ (l.enableToggle, r (176, 40, 92, 30));
    EXPECT_EQ (l.matchLabel, r (843, 40, 187, 30));
    EXPECT_EQ (l.matchToggle, r (1038, 40, 92, 30));
    EXPECT_EQ (l.meter, r (18, 106, 122, 363));
    EXPECT_EQ (l.threshold, r (164, 104, 133, 367));
    EXPECT_EQ (l.ceiling, r (327, 104, 133, 367));
    EXPECT_EQ (l.releaseKnob, r (514, 191, 128, 152));
    EXPECT_EQ (l.autoReleaseLabel, r (484, 437, 89, 34));
    EXPECT_EQ (l.autoReleaseToggle, r (581, 437, 92, 34));
    EXPECT_EQ (l.history, r (691, 84, 439, 383));
    // withHeight keeps the corner and the width, so the overlay covers the threshold fader except
    // for its lowest 28 px: 367 - 28 = 339 high.
    EXPECT_EQ (l.thresholdOverlay, l.threshold.withHeight (l.threshold.getHeight() - 28));

    const auto large = computeLimiterCardLayout (2172, 1095);
    EXPECT_EQ (large.meter.getWidth(), 138);
    EXPECT_EQ (large.thresholdCaption.getWidth(), 168);
    EXPECT_EQ (large.ceilingCaption.getWidth(), 168);
    EXPECT_EQ (large.releaseCaption.getWidth(), 238);
}

TEST (GainStageLayout, MonitorCardMatchesTheReferences)
{
    const auto l = computeMonitorCardLayout (1148, 483);
    EXPECT_EQ (l.title, r (10, 10, 908, 24));
    EXPECT_EQ (l.sourceBox, r (928, 10, 210, 24));
    EXPECT_EQ (l.meters[0], r (57, 66, 143, 182));
    EXPECT_EQ (l.meters[1], r (57, 286, 143, 182));
    EXPECT_EQ (l.scopeLabel, r (261, 44, 525, 18));
    EXPECT_EQ (l.scope, r (261, 68, 525, 405));
    // The three buttons span the analyzer's 338 px. Less two 8-px gaps that is 322, which does not
    // divide by three, and here the last button takes the spare pixel: 107, 107, 108.
    EXPECT_EQ (l.viewButtons[0], r (800, 44, 107, 28));
    EXPECT_EQ (l.viewButtons[1], r (915, 44, 107, 28));
    EXPECT_EQ (l.viewButtons[2], r (1030, 44, 108, 28));
    EXPECT_EQ (l.analyzer, r (800, 104, 338, 269));
    EXPECT_EQ (l.imageMeter, r (804, 385, 330, 84));

    const auto large = computeMonitorCardLayout (2172, 1095);
    EXPECT_EQ (large.title, r (10, 10, 1932, 24));
    EXPECT_EQ (large.meters[0], r (76, 66, 198, 488));
    EXPECT_EQ (large.scope, r (354, 68, 1334, 1017));
    EXPECT_EQ (large.analyzer, r (1702, 104, 460, 861));
    // The image meter hangs on the analyzer at both sizes, 4 px in from each side and 12 px below
    // it: 104 + 861 + 12 = 977.
    EXPECT_EQ (large.imageMeter, r (1706, 977, 452, 104));
}

TEST (SignalFlowCardsLayout, MatchesTheReferences)
{
    const auto l = computeSignalFlowCardsLayout (smallPageW, smallPageH, 11);
    EXPECT_EQ (l.pathCard, r (6, 44, 1156, 301));
    EXPECT_EQ (l.detailCard, r (6, 355, 1156, 160));
    EXPECT_EQ (l.pathTitle, r (16, 14, 1124, 20));
    EXPECT_EQ (l.pathHelp, r (16, 38, 1124, 34));
    EXPECT_EQ (l.stageTitle, r (16, 12, 1124, 20));
    EXPECT_EQ (l.stageDetail, r (16, 38, 1124, 110));
    // Stages run row by row in fives, 8 px apart: stage 7 is column 2 of row 1, at x = 16 + 452 =
    // 468 and y = 82 + 70 = 152. The last, stage 10, stands alone in the third row, which ends at
    // 284 inside the 301-px card.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ (l.stageButtons[(size_t) i], r (16 + 226 * (i % 5), 82 + 70 * (i / 5), 218, 62)) << i;

    const auto large = computeSignalFlowCardsLayout (largePageW, largePageH, 11);
    EXPECT_EQ (large.pathCard, r (6, 44, 2180, 693));
    EXPECT_EQ (large.detailCard, r (6, 747, 2180, 380));
    EXPECT_EQ (large.stageDetail, r (16, 38, 2148, 330));
    // Width grows with the card, (2148 - 4 * 8) / 5 = 423 rounded down, while the height stays at
    // 62 despite the taller card.
    EXPECT_EQ (large.stageButtons[0].getWidth(), 423);
    EXPECT_EQ (large.stageButtons[0].getHeight(), 62);
    EXPECT_EQ (large.stageButtons[1].getX() - large.stageButtons[0].getX(), 431);
    EXPECT_EQ (large.stageButtons[5].getY() - large.stageButtons[0].getY(), 70);
}

TEST (SignalFlowCardsLayout, StageGridIsFiveByThreeAtEverySize)
{
    for (int w = 1200; w <= 2250; w += 15)
    {
        // Steps of 15 in width make steps of exactly 10 in height, from 800 at 1200 to 1500 at
        // 2250, so both ends of the range are tried.
        const auto h = (int) std::lround (w / 1.5);
        // The page content grows with the window as the frame gives it.
        const auto pageW = smallPageW + (w - 1200) * (largePageW - smallPageW) / 1050;
        // Multiplying before dividing matters in whole numbers: (h - 800) / 700 alone would be 0
        // until the very last size. Midway, w = 1725 gives h = 1150 and adds half the difference
        // on both axes.
        const auto pageH = smallPageH + (h - 800) * (largePageH - smallPageH) / 700;
        const auto l = computeSignalFlowCardsLayout (pageW, pageH, 11);
        // These two stop the test at the first wrong size, because the checks below take buttons 5
        // and 10 as the first of the second and third rows, which holds only with five columns.
        ASSERT_EQ (l.columns, 5) << w;
        ASSERT_EQ (l.rows, 3) << w;
        EXPECT_EQ (l.placed, 11);
        EXPECT_LE (l.stageButtons[0].getHeight(), 62);
        EXPECT_EQ (l.stageButtons[10].getY(), l.stageButtons[5].getY() + l.stageButtons[0].getHeight() + 8);
    }
}

TEST (SettingsLayout, MatchesTheReferences)
{
    // The last argument picks the tab. Cards are placed in the scrolled content, so they start at
    // (0, 0) and not at the viewport's corner; the content is 14 px narrower than the viewport,
    // and 718 + 12 + 404 fills its 1134.
    const auto l = computeSettingsLayout (smallPageW, smallPageH, 0);
    EXPECT_EQ (l.generalTab, r (10, 10, 377, 28));
    EXPECT_EQ (l.versionTab, r (395, 10, 377, 28));
    EXPECT_EQ (l.viewport, r (10, 44, 1148, 467));
    EXPECT_EQ (l.displayCard, r (0, 0, 718, 286));
    EXPECT_EQ (l.monitorCard, r (730, 0, 404, 286));
    EXPECT_EQ (l.rowCaptions[0], r (18, 60, 335, 14));
    EXPECT_EQ (l.rowControls[0], r (18, 78, 52, 28));
    EXPECT_EQ (l.rowCaptions[1], r (365, 60, 335, 14));
    EXPECT_EQ (l.rowControls[1], r (365, 78, 335, 28));
    EXPECT_EQ (l.monitorCaptions[0], r (16, 58, 194, 42));
    EXPECT_EQ (l.monitorValues[0], r (220, 58, 168, 42));
    // The taller of the side-by-side cards plus 10 px below it: 286 + 10.
    EXPECT_EQ (l.contentHeight, 296);
    EXPECT_FALSE (l.stacked);

    const auto version = computeSettingsLayout (smallPageW, smallPageH, 1);
    EXPECT_EQ (version.versionCard, r (0, 0, 1134, 340));
    // Only the chosen tab's cards get a place; the other tab's card is left empty.
    EXPECT_TRUE (version.displayCard.isEmpty());
}

TEST (SettingsLayout, NarrowContentStacksTheCards)
{
    const auto l = computeSettingsLayout (900, 521, 0);
    EXPECT_TRUE (l.stacked);
    // 900 less the 10-px margins and the 14 px kept beside the content: 900 - 20 - 14.
    EXPECT_EQ (l.contentWidth, 866);
    EXPECT_EQ (l.displayCard, r (0, 0, 866, 332));
    EXPECT_EQ (l.monitorCard, r (0, 342, 866, 176));
    // Both cards, the 10 px between them and 10 px below: 528, more than the 467-px viewport a
    // page 521 high has, so stacked content has to scroll.
    EXPECT_EQ (l.contentHeight, 332 + 176 + 20);
    // Stacked rows are tighter than the 42 px they have side by side.
    EXPECT_EQ (l.monitorCaptions[0].getHeight(), 34);
}
