// The window frame and the FILTER / MORPH, MATRIX and MACROS page layouts as pure arithmetic:
// reference rectangles at the smallest and the largest window, and the rules at their edges.
#include <gtest/gtest.h>

#include "support/EditorPages.h"
#include "support/RectanglePrinting.h"
#include "support/RectangleShorthand.h"
#include "ui/editor/layout/FilterMorphLayout.h"
#include "ui/editor/layout/FrameLayout.h"
#include "ui/editor/layout/MatrixMacrosLayout.h"

using namespace tavo::layout;

namespace
{
// Page 8 gives the plain frame: tabs at full width, no side column and no filter frame. The tests
// take it where the page itself must not change the result.
constexpr int filterPage = 0, performPage = 8;
using tavo::test::modulatorsPage, tavo::test::matrixPage, tavo::test::macrosPage;

using tavo::test::r;

// Leaves modulationViewMode and destinationDockOpen at their defaults, so a test that needs either
// one fills in its own FrameInputs.
FrameLayout frameAt (int w, int h, int page, bool overlay = false, bool popup = false)
{
    FrameInputs in;
    in.width = w;
    in.height = h;
    in.page = page;
    in.rackExpanded = overlay;
    in.phrasePopupOpen = popup;
    return computeFrameLayout (in);
}

// Expected rectangles for one window size, in more than one coordinate space. The tabs, macro row,
// shortcut column and visualizer count from the corner of the content; the slot strip, rack, strip
// card, overlay and popup count from the window. At 1200 x 800 the content starts at y 137 and the
// tabs at 11 inside it, which puts the slot strip beside them at 148.
struct FrameReference
{
    int w, h;
    int margin, header, topBar;
    Rect mark, logo, firstButton, lastButton, topBarBounds, content, tabsFull, tabsSide, macroRow;
    Rect slotStrip, rack, filterTabs, shortcut, visualizer;
    Rect stripCard, modulatorsRack, overlayClose, overlayRack, popup;
};

constexpr int numSizes = 2;
// The values are matched to the fields by position alone. Nearly all are Rects, so a field added
// or moved in the struct without the same change in both rows still compiles and compares the
// wrong rectangles. Row 0 must stay the 1200 x 800 window, because later tests use it by index.
const FrameReference frameReferences[numSizes] {
    { 1200, 800, 11, 59, 46,
      r (30, 18, 51, 44), r (91, 18, 182, 44), r (290, 29, 122, 23), r (1064, 29, 122, 23),
      r (11, 77, 1178, 46), r (11, 137, 1178, 652), r (4, 11, 1170, 522), r (4, 11, 791, 522), r (16, 540, 1146, 108),
      r (15, 148, 392, 522), r (793, 148, 392, 522), r (4, 139, 675, 394), r (687, 11, 87, 522), r (410, 11, 261, 121),
      r (21, 154, 1158, 34), r (21, 194, 1158, 470), r (1064, 48, 88, 28), r (48, 76, 1104, 676), r (36, 40, 1128, 720) },
    { 2250, 1500, 21, 70, 52,
      r (50, 34, 59, 44), r (119, 34, 365, 44), r (518, 42, 220, 28), r (1916, 42, 220, 28),
      r (21, 104, 2208, 52), r (21, 183, 2208, 1296), r (7, 20, 2194, 1134), r (7, 20, 1483, 1134), r (20, 1167, 2168, 122),
      r (28, 203, 520, 1134), r (1702, 203, 520, 1134), r (7, 274, 1375, 880), r (1390, 20, 283, 1134), r (541, 20, 833, 241),
      r (34, 209, 2182, 40), r (34, 255, 2182, 1076), r (2072, 90, 88, 28), r (90, 118, 2070, 1292), r (505, 390, 1240, 720) },
};
} // namespace

// Builds one frame per page or state at each size and compares the parts that state changes. A
// failure in one part does not stop the others, since the checks are EXPECT and not ASSERT.
TEST (EditorFrameLayout, ReproducesTheReferenceFrameAtBothEndsOfTheSizeRange)
{
    for (const auto& ref : frameReferences)
    {
        SCOPED_TRACE (juce::String (ref.w) + " x " + juce::String (ref.h));

        // The margin, header, top bar and content are compared on this frame alone; the frames
        // below check what their own page adds or moves.
        const auto perform = frameAt (ref.w, ref.h, performPage);
        EXPECT_EQ (perform.margin, ref.margin);
        EXPECT_EQ (perform.headerHeight, ref.header);
        EXPECT_EQ (perform.topBarHeight, ref.topBar);
        EXPECT_EQ (perform.headerLogoMark, ref.mark);
        EXPECT_EQ (perform.headerLogoImage, ref.logo);
        // The two ends fix where the button row starts and stops; the widths and gaps between them
        // are checked at 900 px in the next test.
        EXPECT_EQ (perform.pageButtons.front(), ref.firstButton);
        EXPECT_EQ (perform.pageButtons.back(), ref.lastButton);
        EXPECT_EQ (perform.topBar, ref.topBarBounds);
        EXPECT_EQ (perform.mainContent, ref.content);
        EXPECT_EQ (perform.mainTabs, ref.tabsFull);
        EXPECT_EQ (perform.macroKnobRow, ref.macroRow);
        EXPECT_FALSE (perform.sideColumnShown);
        EXPECT_FALSE (perform.filterFrame);

        const auto matrix = frameAt (ref.w, ref.h, matrixPage);
        // The side column costs the tabs width but no height: 1170 becomes 791 at the small size,
        // with 522 kept.
        EXPECT_EQ (matrix.mainTabs, ref.tabsSide);
        EXPECT_TRUE (matrix.sideColumnShown);

        const auto filter = frameAt (ref.w, ref.h, filterPage);
        EXPECT_TRUE (filter.filterFrame);
        EXPECT_EQ (filter.slotStrip, ref.slotStrip);
        EXPECT_EQ (filter.filterRack, ref.rack);
        // The filter tabs begin below the visualizer instead of at the top: 11 + 121 ends at 132,
        // and the tabs start at 139. Their right edge, 4 + 675 = 679, stays 8 px short of the
        // shortcut column at 687.
        EXPECT_EQ (filter.mainTabs, ref.filterTabs);
        EXPECT_TRUE (filter.shortcutColumnShown);
        EXPECT_EQ (filter.shortcutColumn, ref.shortcut);
        EXPECT_EQ (filter.mainVisualizer, ref.visualizer);

        const auto modulators = frameAt (ref.w, ref.h, modulatorsPage);
        EXPECT_TRUE (modulators.modulatorsFrame);
        EXPECT_EQ (modulators.routeStripCard, ref.stripCard);
        EXPECT_EQ (modulators.modulatorsRack, ref.modulatorsRack);

        const auto overlay = frameAt (ref.w, ref.h, performPage, true);
        EXPECT_TRUE (overlay.overlayCloseShown);
        // The close button sits directly on top of the overlay rack and shares its right edge: 48
        // + 28 = 76 is the rack's top, and 1064 + 88 = 48 + 1104 = 1152.
        EXPECT_EQ (overlay.overlayClose, ref.overlayClose);
        EXPECT_EQ (overlay.overlayRack, ref.overlayRack);
        EXPECT_EQ (overlay.popupOverlay, r (0, 0, ref.w, ref.h));

        const auto popup = frameAt (ref.w, ref.h, performPage, false, true);
        // The popup is centred at both sizes, but its width does not grow with the window: 1128 of
        // 1200 leaves 36 px a side, while 1240 of 2250 leaves 505. The height is 720 in both.
        EXPECT_EQ (popup.phrasePopup, ref.popup);
        EXPECT_FALSE (popup.overlayCloseShown);
    }
}

TEST (EditorFrameLayout, PageButtonsKeepTheirNominalWidthAndTheLastOnesShrinkWhenShort)
{
    const auto frame = frameAt (900, 600, performPage);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ (frame.pageButtons[i].getWidth(), 90) << i;
    // Six buttons of 90 px and the six gaps of 6 px after them use 576 px, which leaves the
    // seventh 63 instead of 90.
    EXPECT_EQ (frame.pageButtons[6].getWidth(), 63);
    for (size_t i = 1; i < 7; ++i)
        EXPECT_EQ (frame.pageButtons[i].getX() - frame.pageButtons[i - 1].getRight(), 6) << i;

    // Narrower still, the last buttons vanish instead of going negative.
    const auto narrow = frameAt (640, 600, performPage);
    EXPECT_EQ (narrow.pageButtons[6].getWidth(), 0);
    for (const auto& button : narrow.pageButtons)
        EXPECT_GE (button.getWidth(), 0);
}

// The bottom edge must match the other side-column pages, so the tabs gain height by starting
// higher and do not slide up as a whole.
TEST (EditorFrameLayout, MacrosPageStartsItsTabsAtTheInsetWithoutTheTopGap)
{
    for (const auto& ref : frameReferences)
    {
        const auto macros = frameAt (ref.w, ref.h, macrosPage);
        EXPECT_EQ (macros.mainTabs.getY(), macros.contentInset);
        EXPECT_EQ (macros.mainTabs.getWidth(), ref.tabsSide.getWidth());
        EXPECT_EQ (macros.mainTabs.getBottom(), ref.tabsSide.getBottom());
        EXPECT_TRUE (macros.sideColumnShown);
    }
}

TEST (EditorFrameLayout, SideColumnFollowsTheMatrixViewAndNeverShowsUnderTheOverlay)
{
    // The view mode is left at its default here, which has to be the routing view for the first
    // check to hold.
    FrameInputs in;
    in.width = 1200;
    in.height = 800;
    in.page = matrixPage;

    const auto routing = computeFrameLayout (in);
    EXPECT_TRUE (routing.sideColumnShown);
    // Counted from the window: 828 + 357 = 1185 is also where the full-width tabs end (11 + 4 +
    // 1170), so the column fills the right part of the space the tabs give up.
    EXPECT_EQ (routing.sideColumn, r (828, 148, 357, 522));

    in.modulationViewMode = 1;
    const auto flow = computeFrameLayout (in);
    EXPECT_FALSE (flow.sideColumnShown);
    EXPECT_EQ (flow.mainTabs, frameReferences[0].tabsFull);

    // Back to the view that shows the column, so that the overlay is the one thing left that can
    // hide it.
    in.modulationViewMode = 0;
    in.rackExpanded = true;
    EXPECT_FALSE (computeFrameLayout (in).sideColumnShown);
}

// With the overlay open, the filter page falls back to the plain frame behind it, the same
// full-width tabs that page 8 has.
TEST (EditorFrameLayout, OverlayTakesOverTheFilterFrameAndThePopupHidesItsCloseButton)
{
    const auto behind = frameAt (1200, 800, filterPage, true);
    EXPECT_FALSE (behind.filterFrame);
    EXPECT_EQ (behind.mainTabs, frameReferences[0].tabsFull);
    EXPECT_FALSE (behind.shortcutColumnShown);

    for (const auto& ref : frameReferences)
    {
        const auto withPopup = frameAt (ref.w, ref.h, modulatorsPage, true, true);
        EXPECT_FALSE (withPopup.overlayCloseShown);
        // Without the close button the rack moves up into its place and grows by the button's 28
        // px, so the bottom edge stays put: 76 + 676 and 48 + 704 both end at 752.
        EXPECT_EQ (withPopup.overlayRack.getPosition(), ref.overlayRack.getPosition().withY (ref.overlayClose.getY()));
        EXPECT_EQ (withPopup.overlayRack.getHeight(), ref.overlayRack.getHeight() + 28);
        EXPECT_EQ (withPopup.phrasePopup, ref.popup);
    }
}

// The dock has the rack's own top and height, 194 and 470, and ends at 1177, 2 px inside the
// rack's right edge at 1179.
TEST (EditorFrameLayout, DestinationDockCoversTheRightOfTheModulatorsRack)
{
    FrameInputs in;
    in.width = 1200;
    in.height = 800;
    in.page = modulatorsPage;
    in.destinationDockOpen = true;
    const auto frame = computeFrameLayout (in);
    EXPECT_EQ (frame.dockWorkspace, r (764, 194, 413, 470));
    // The button and label count from the strip card, which is 1158 x 34. The button ends 12 px
    // before the card's right edge (982 + 164 = 1146), and the label fills the space from 12 up to
    // the button.
    EXPECT_EQ (frame.routeEditorButton, r (982, 5, 164, 24));
    EXPECT_EQ (frame.routeStripLabel, r (12, 5, 970, 24));
}

TEST (EditorFrameLayout, ShortcutColumnShowsOnlyWhenItIsWideAndTallEnough)
{
    // The column is what the tabs and the rack leave between them; short windows squeeze its
    // height to 119 or less.
    struct Case { int w, h; bool shown; };
    // Heights 371 and 372 lie on either side of the limit, so a single pixel more or less in the
    // space above or below the column fails one of them.
    for (const auto c : { Case { 1200, 800, true }, Case { 2250, 1500, true }, Case { 1200, 300, false },
                          Case { 1200, 371, false }, Case { 1200, 372, true } })
    {
        const auto frame = frameAt (c.w, c.h, filterPage);
        const auto& column = frame.shortcutColumn;
        EXPECT_EQ (frame.shortcutColumnShown, c.shown) << c.w << " x " << c.h;
        // A hidden column must also have an empty rectangle, so code that reads the bounds without
        // the flag gets no area.
        if (! c.shown)
            EXPECT_TRUE (column.isEmpty());
    }
}

namespace
{
// With count left at 0 both views are shown together and view has no part in these tests; the
// cases with count 2 use view to pick one of the two.
FilterMorphInputs axes (bool y, bool z, bool zPlane = false, int count = 0, int view = 0)
{
    FilterMorphInputs in;
    in.axis.yKnobVisible = y;
    in.axis.zKnobVisible = z;
    in.axis.zPlaneMorphOn = zPlane;
    in.morphCountIndex = count;
    in.morphViewSelection = view;
    return in;
}
} // namespace

TEST (EditorPageLayout, FilterMorphFullFormMatchesTheReferenceAtTheSmallestWindow)
{
    // 1168 x 521 is the 1170 x 522 of the full-width tabs less 2 and 1 px. The axis rectangles
    // count from the axis panel, not from the page.
    const auto xOnly = computeFilterMorphFullLayout (1168, 521, axes (false, false));
    EXPECT_EQ (xOnly.morphAxisPanel, r (812, 6, 350, 509));
    EXPECT_EQ (xOnly.axis.engineBox, r (10, 35, 176, 24));
    EXPECT_EQ (xOnly.axis.zPlaneButton, r (194, 35, 146, 24));
    EXPECT_EQ (xOnly.axis.xLabel, r (10, 75, 330, 14));
    // Centred in the 350 px panel: 130 + 45 = 175.
    EXPECT_EQ (xOnly.axis.xKnob, r (130, 140, 90, 90));
    EXPECT_TRUE (xOnly.axis.retroShown);
    EXPECT_EQ (xOnly.axis.retroButton, r (90, 294, 170, 28));
    EXPECT_TRUE (xOnly.axis.yKnob.isEmpty() && xOnly.axis.zKnob.isEmpty());

    const auto xy = computeFilterMorphFullLayout (1168, 521, axes (true, false));
    // Two knobs share the row, centred at 90 and 260, each 85 px from the panel's middle at 175.
    EXPECT_EQ (xy.axis.xKnob, r (45, 140, 90, 90));
    EXPECT_EQ (xy.axis.yKnob, r (215, 140, 90, 90));
    EXPECT_TRUE (xy.axis.zKnob.isEmpty() && xy.axis.zLabel.isEmpty());
    EXPECT_FALSE (xy.axis.retroShown);

    const auto xyz = computeFilterMorphFullLayout (1168, 521, axes (true, true));
    // With three axes Y and Z take the upper row, in the places X and Y had, and X moves to the
    // middle below them.
    EXPECT_EQ (xyz.axis.yKnob, r (45, 140, 90, 90));
    EXPECT_EQ (xyz.axis.zKnob, r (215, 140, 90, 90));
    EXPECT_EQ (xyz.axis.xLabel, r (10, 292, 330, 14));
    EXPECT_EQ (xyz.axis.xKnob, r (130, 357, 90, 90));
    EXPECT_FALSE (xyz.axis.retroShown);

    EXPECT_TRUE (xOnly.morphSpaceShown && xOnly.visualizerShown && xOnly.boxesShown);
    // The two views share 463 px of height, about two thirds to the morph space (308) and the rest
    // to the visualizer (155), with 8 px between them.
    EXPECT_EQ (xOnly.morphSpace, r (6, 6, 798, 308));
    EXPECT_EQ (xOnly.visualizer, r (6, 322, 798, 155));
    EXPECT_EQ (xOnly.qualityBox, r (6, 487, 618, 26));
    EXPECT_EQ (xOnly.waveOverlayBox, r (634, 487, 170, 26));
}

TEST (EditorPageLayout, FilterMorphFullFormMatchesTheReferenceAtTheLargestWindow)
{
    const auto full = computeFilterMorphFullLayout (2192, 1133, axes (false, false));
    EXPECT_EQ (full.morphAxisPanel, r (1518, 6, 668, 1121));
    // Knob and button keep their size in a larger window and are just centred again: 289 + 45 and
    // 249 + 85 both give 334, half of 668.
    EXPECT_EQ (full.axis.xKnob, r (289, 293, 90, 90));
    EXPECT_EQ (full.axis.retroButton, r (249, 600, 170, 28));
    EXPECT_EQ (full.morphSpace, r (6, 6, 1504, 716));
    EXPECT_EQ (full.visualizer, r (6, 730, 1504, 359));
    // The wave overlay box stays 170 px wide and the quality box takes what remains: 1504 - 10 -
    // 170 = 1324.
    EXPECT_EQ (full.qualityBox, r (6, 1099, 1324, 26));
    EXPECT_EQ (full.waveOverlayBox, r (1340, 1099, 170, 26));
}

TEST (EditorPageLayout, FilterMorphCompactFormSitsBesideTheSlotStrip)
{
    // 392 is the slot strip's width in the small reference frame; the views start 14 px to its
    // right, at 406. Here they split the height evenly, 167 each, unlike the full form.
    const auto compact = computeFilterMorphCompactLayout (673, 393, 392);
    EXPECT_EQ (compact.morphSpace, r (406, 6, 261, 167));
    EXPECT_EQ (compact.visualizer, r (406, 181, 261, 167));
    EXPECT_TRUE (compact.boxesShown);
    EXPECT_EQ (compact.qualityBox, r (406, 358, 119, 26));
    EXPECT_EQ (compact.waveOverlayBox, r (535, 358, 132, 26));
}

TEST (EditorPageLayout, EightFiltersShowOneViewAndTheWaveformViewDropsTheBoxes)
{
    // Count index 2 with view 1: the visualizer gets the whole height, 521 less 6 px at the top
    // and bottom, because no boxes need room below it.
    const auto waveform = computeFilterMorphFullLayout (1168, 521, axes (true, true, false, 2, 1));
    EXPECT_FALSE (waveform.morphSpaceShown);
    EXPECT_TRUE (waveform.visualizerShown);
    EXPECT_EQ (waveform.visualizer, r (6, 6, 798, 509));
    EXPECT_FALSE (waveform.boxesShown);
    EXPECT_TRUE (waveform.qualityBox.isEmpty() && waveform.waveOverlayBox.isEmpty());

    const auto space = computeFilterMorphFullLayout (1168, 521, axes (true, true, false, 2, 0));
    EXPECT_TRUE (space.morphSpaceShown);
    EXPECT_FALSE (space.visualizerShown);
    EXPECT_EQ (space.morphSpace, r (6, 6, 798, 471));
    EXPECT_TRUE (space.boxesShown);
    // The boxes follow a single view after 8 px (6 + 471 + 8 = 485 less the 6 px inset they start
    // from is 479).
    EXPECT_EQ (space.qualityBox, r (6, 479, 618, 26));
    EXPECT_EQ (space.waveOverlayBox, r (634, 479, 170, 26));
}

// The same inputs as the X-only case apart from the Z-plane flag, so a knob that moves as well as
// the button going would show here.
TEST (EditorPageLayout, ZPlaneMorphHidesRetroWithTheXKnobAlone)
{
    const auto layout = computeFilterMorphFullLayout (1168, 521, axes (false, false, true));
    EXPECT_FALSE (layout.axis.retroShown);
    EXPECT_TRUE (layout.axis.retroButton.isEmpty());
    EXPECT_EQ (layout.axis.xKnob, r (130, 140, 90, 90));
}

TEST (EditorPageLayout, NarrowAxisPanelGivesTheZPlaneButtonItsMinimum)
{
    // Below 192 px the button's nominal width is 96 and the box takes 88 (the rest is under 97);
    // at 170 the button only gets what the box and the gap leave.
    const auto axis = computeMorphAxisLayout (190, 400, {});
    EXPECT_EQ (axis.engineBox.getWidth(), 88);
    // The panel loses 10 px on each side, so 170 remain: 88 for the box, 8 for the gap and 74 for
    // the button.
    EXPECT_EQ (axis.zPlaneButton.getWidth(), 74);
    const auto wider = computeMorphAxisLayout (212, 400, {});   // pw = 192
    EXPECT_EQ (wider.engineBox.getWidth(), 88);
    EXPECT_EQ (wider.zPlaneButton.getWidth(), 96);
}

TEST (EditorPageLayout, MatrixTogglesSplitTheWidthAboveThePanel)
{
    const auto matrix = computeMatrixPageLayout (1168, 521);
    // Two halves with 8 px between them: 6 + 574 + 8 = 588, and the second ends at 1162, 6 px from
    // the right edge.
    EXPECT_EQ (matrix.matrixViewToggle, r (6, 6, 574, 30));
    EXPECT_EQ (matrix.signalFlowViewToggle, r (588, 6, 574, 30));
    EXPECT_EQ (matrix.matrixPanel, r (6, 44, 1156, 471));
}

TEST (EditorPageLayout, MacrosPageMatchesTheReference)
{
    const auto macros = computeMacrosPageLayout (1168, 521);
    const Rect selectors[] { r (10, 2, 281, 30), r (299, 2, 281, 30), r (588, 2, 281, 30), r (877, 2, 281, 30) };
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ (macros.selectors[i], selectors[i]) << i;

    EXPECT_EQ (macros.targetCard, r (10, 40, 1148, 345));
    EXPECT_EQ (macros.cardTitle, r (12, 10, 1124, 16));
    for (int row = 0; row < 4; ++row)
    {
        // A row is 67 px high with 10 px after it: the 345 px card less 20 of inset, 24 for the
        // title and 30 for three gaps leaves 271, a quarter of which rounds down to 67.
        const auto dy = 77 * row;
        const auto& t = macros.targetRows[(size_t) row];
        EXPECT_EQ (t.label, r (12, 34 + dy, 337, 26)) << row;
        EXPECT_EQ (t.box, r (357, 34 + dy, 779, 26)) << row;
        EXPECT_EQ (t.amountSlider, r (12, 72 + dy, 370, 20)) << row;
        EXPECT_EQ (t.minSlider, r (388, 72 + dy, 370, 20)) << row;
        // The three sliders share 1124 px less two gaps of 6. A third of 1112 rounds down to 370,
        // and the last slider takes the 2 px left over so that it ends level with the box at 1136.
        EXPECT_EQ (t.maxSlider, r (764, 72 + dy, 372, 20)) << row;
    }

    EXPECT_EQ (macros.knobCard, r (10, 395, 1148, 124));
    for (int column = 0; column < 4; ++column)
    {
        const auto dx = 283 * column;
        EXPECT_EQ (macros.knobColumns[(size_t) column].label, r (14 + dx, 10, 271, 16)) << column;
        // Each knob is centred under its label: 112 + 75 / 2 and 14 + 271 / 2 both give 149.5.
        EXPECT_EQ (macros.knobColumns[(size_t) column].knob, r (112 + dx, 22, 75, 99)) << column;
    }
}

TEST (EditorPageLayout, ShortTargetAreaGivesFiftyFourPixelRows)
{
    // A page whose card leaves under 246 px for the rows.
    const auto macros = computeMacrosPageLayout (1168, 380);
    const auto cardInner = macros.targetCard.getHeight() - 20;
    // Four rows of 54 px and three gaps of 10 make 246. The assert stops the test if the card ever
    // grows past that, since the checks below would then be about the other case.
    ASSERT_LT (cardInner - 16 - 8, 246);
    const auto& rows = macros.targetRows;
    // 54 px of row and the 10 px gap.
    EXPECT_EQ (rows[1].label.getY() - rows[0].label.getY(), 64);
    // The slider, 20 px high, is centred in what the row has left under the 26 px label and a 4 px
    // gap: 34 + 30 + 12 - 10 = 66.
    EXPECT_EQ (rows[0].amountSlider.getY(), 34 + 26 + 4 + (54 - 26 - 4) / 2 - 10);
}
