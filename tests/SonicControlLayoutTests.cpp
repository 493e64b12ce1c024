// The SONIC CONTROL page as pure arithmetic: the cell helpers at their thresholds, and every
// section's reference rectangles at the smallest and the largest window.
#include <gtest/gtest.h>

#include "support/EditorPages.h"
#include "support/RectanglePrinting.h"
#include "support/RectangleShorthand.h"
#include "ui/editor/layout/SonicControlLayout.h"

using namespace tavo::layout;

namespace
{
using tavo::test::r;

// Page content and section container at the two window sizes on the aspect line.
using tavo::test::smallPageW, tavo::test::smallPageH, tavo::test::largePageW, tavo::test::largePageH;
// These sizes are what computeSonicHeaderLayout returns for the two page sizes, as
// HeaderAndContainerMatchTheReferences checks. The section tests pass them straight in, so a
// change to the header's height or margins has to be carried over here too.
constexpr int smallCW = 1148, smallCH = 488;
constexpr int largeCW = 2172, largeCH = 1100;
} // namespace

// The rows that are one pixel too small keep the other dimension generous, so a failing row points
// to the one limit it names.
TEST (SonicCellLayout, HidesCellsBelowTheirThresholds)
{
    struct Case
    {
        const char* what;
        // The cell helpers share one signature, so a plain function pointer lets a single table
        // drive them.
        CellLayout (*layout) (Rect);
        Rect area;
        // Two flags, because a knob cell can keep its label after its knob has gone, while the
        // toggle and centred rows expect both parts or neither.
        bool labelShown, controlShown;
    };
    // The knob's own size decides the later rows: a knob cell spends 40 px of height around the
    // knob, so 80 leaves 40 and 79 leaves 39. A centred cell spends 58 px, so 162 leaves 104 and
    // 161 leaves 103.
    const Case cases[] {
        { "knob cell 57 wide", layoutKnobCell, r (0, 0, 57, 200), false, false },
        { "knob cell 33 high", layoutKnobCell, r (0, 0, 200, 33), false, false },
        { "knob cell at its minimum", layoutKnobCell, r (0, 0, 58, 34), true, false },
        { "knob of 39 px keeps its label", layoutKnobCell, r (0, 0, 200, 79), true, false },
        { "knob of 40 px shows", layoutKnobCell, r (0, 0, 200, 80), true, true },
        { "toggle cell 89 wide", layoutToggleCell, r (0, 0, 89, 100), false, false },
        { "toggle cell 47 high", layoutToggleCell, r (0, 0, 200, 47), false, false },
        { "toggle cell 90 x 48", layoutToggleCell, r (0, 0, 90, 48), true, true },
        { "centred cell 109 wide", layoutCentredKnobCell, r (0, 0, 109, 400), false, false },
        { "centred cell 99 high", layoutCentredKnobCell, r (0, 0, 400, 99), false, false },
        { "centred cell whose knob would be 103", layoutCentredKnobCell, r (0, 0, 400, 161), false, false },
        { "centred cell whose knob is 104", layoutCentredKnobCell, r (0, 0, 400, 162), true, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto cell = c.layout (c.area);
        EXPECT_EQ (cell.labelShown, c.labelShown);
        EXPECT_EQ (cell.controlShown, c.controlShown);
        // A hidden part must have empty bounds as well as a cleared flag, so that a widget placed
        // from the rectangle alone takes up no room.
        if (! cell.labelShown)
            EXPECT_TRUE (cell.label.isEmpty());
        if (! cell.controlShown)
            EXPECT_TRUE (cell.control.isEmpty());
    }
}

// Knobs stop growing at 220 px wide, with 18 px of extra height in a plain cell and 28 px in a
// centred one. The toggle keeps 92 x 30 and is centred: x = 100 + (200 - 92) / 2 = 154, and below
// the 26 px label zone y gains (74 - 30) / 2 = 22.
TEST (SonicCellLayout, CapsKnobsAndCentresToggles)
{
    const auto big = layoutKnobCell (r (0, 0, 600, 600));
    EXPECT_EQ (big.control.getWidth(), 220);
    EXPECT_EQ (big.control.getHeight(), 238);

    const auto toggle = layoutToggleCell (r (100, 50, 200, 100));
    EXPECT_EQ (toggle.label, r (100, 50, 200, 18));
    EXPECT_EQ (toggle.control, r (154, 50 + 26 + 22, 92, 30));

    const auto centred = layoutCentredKnobCell (r (0, 0, 500, 500));
    EXPECT_EQ (centred.control.getWidth(), 220);
    EXPECT_EQ (centred.control.getHeight(), 248);
}

// One area is a pixel too narrow and the other a pixel too low, so either shortfall alone must
// clear all six rectangles. The exact 240 x 180 area is the first that shows the column.
TEST (SonicCellLayout, ScopeColumnZeroesItsWidgetsBelow240By180)
{
    for (auto area : { r (0, 0, 239, 400), r (0, 0, 400, 179) })
    {
        const auto column = layoutDriveScopeColumn (area);
        EXPECT_FALSE (column.shown);
        for (auto b : { column.channelLabel, column.channelBox, column.beforeLabel, column.beforeScope, column.afterLabel, column.afterScope })
            EXPECT_TRUE (b.isEmpty());
    }
    EXPECT_TRUE (layoutDriveScopeColumn (r (0, 0, 240, 180)).shown);
}

// Five buttons of 223 px with 8 px gaps fill 1147 of the container's 1148 px. The spare pixel lies
// on the left, which is why the row starts at 11 and not at 10, yet still ends at 1158 with the
// container.
TEST (SonicControlLayout, HeaderAndContainerMatchTheReferences)
{
    const auto small = computeSonicHeaderLayout (smallPageW, smallPageH);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (small.subPageButtons[(size_t) i], r (11 + 231 * i, 0, 223, 28)) << i;
    EXPECT_EQ (small.container, r (10, 33, 1148, 488));

    const auto large = computeSonicHeaderLayout (largePageW, largePageH);
    EXPECT_EQ (large.container, r (10, 33, largeCW, largeCH));
}

// The monitor panel keeps 460 px at both sizes and the core panel takes the rest: 1148 - 28 - 28 -
// 460 = 632, and 2172 - 28 - 28 - 460 = 1656. When the two scopes share an odd height, the lower
// one gets the extra pixel, hence 150 and 151.
TEST (SonicControlLayout, FilterDriveMatchesTheReferences)
{
    const auto l = computeFilterDriveLayout (smallCW, smallCH);
    EXPECT_EQ (l.sectionLabel, r (14, 12, 1120, 19));
    EXPECT_EQ (l.corePanel, r (14, 41, 632, 435));
    EXPECT_EQ (l.monitorPanel, r (674, 41, 460, 435));
    EXPECT_EQ (l.typeLabel, r (70, 69, 520, 18));
    EXPECT_EQ (l.typeBox, r (70, 95, 520, 36));
    EXPECT_EQ (l.knob.label, r (70, 163, 520, 16));
    EXPECT_EQ (l.knob.control, r (220, 205, 220, 238));
    EXPECT_EQ (l.scopes.channelLabel, r (686, 69, 296, 24));
    EXPECT_EQ (l.scopes.channelBox, r (990, 69, 132, 24));
    EXPECT_EQ (l.scopes.beforeLabel, r (686, 105, 436, 16));
    EXPECT_EQ (l.scopes.beforeScope, r (686, 127, 436, 150));
    EXPECT_EQ (l.scopes.afterLabel, r (686, 293, 436, 16));
    EXPECT_EQ (l.scopes.afterScope, r (686, 315, 436, 151));

    const auto large = computeFilterDriveLayout (largeCW, largeCH);
    EXPECT_EQ (large.corePanel, r (14, 41, 1656, 1047));
    EXPECT_EQ (large.monitorPanel, r (1698, 41, 460, 1047));
}

// The shaper takes three fifths of the 435 px height, 261, and the bass panel what is left after a
// 12 px gap, 162; at the large size 1047 splits into 628 and 407. The lower row of band knobs is
// one pixel larger than the upper, again from an odd height.
TEST (SonicControlLayout, OverdriveMatchesTheReferences)
{
    const auto l = computeOverdriveLayout (smallCW, smallCH);
    EXPECT_EQ (l.shaperPanel, r (14, 41, 811, 261));
    EXPECT_EQ (l.bassPanel, r (14, 314, 811, 162));
    EXPECT_EQ (l.monitorPanel, r (843, 41, 291, 435));
    EXPECT_EQ (l.typeLabel, r (26, 69, 268, 18));
    EXPECT_EQ (l.typeBox, r (26, 95, 268, 36));
    EXPECT_EQ (l.postDrive.control, r (112, 177, 97, 115));
    EXPECT_EQ (l.bandKnobs[0].control, r (403, 91, 62, 80));
    EXPECT_EQ (l.bandKnobs[1].control, r (659, 91, 62, 80));
    EXPECT_EQ (l.bandKnobs[2].control, r (403, 211, 63, 81));
    EXPECT_EQ (l.bandKnobs[3].control, r (659, 211, 63, 81));
    EXPECT_EQ (l.bassLabel, r (26, 340, 691, 28));
    EXPECT_EQ (l.bassToggle, r (729, 340, 84, 28));
    EXPECT_EQ (l.bassKnobs[0].control, r (193, 398, 52, 70));
    EXPECT_EQ (l.bassKnobs[1].control, r (593, 398, 52, 70));

    const auto large = computeOverdriveLayout (largeCW, largeCH);
    EXPECT_EQ (large.shaperPanel, r (14, 41, 1766, 628));
    EXPECT_EQ (large.bassPanel, r (14, 681, 1766, 407));
    EXPECT_EQ (large.monitorPanel, r (1798, 41, 360, 1047));
}

TEST (SonicControlLayout, NarrowContainersDropTheLevelMonitor)
{
    // Without its 28 px of side margins this container is 819 px wide, one short of the 820 at
    // which the monitor panel appears. The last check adds that pixel back.
    constexpr int narrow = 820 + 28 - 1;
    const auto drive = computeFilterDriveLayout (narrow, smallCH);
    EXPECT_TRUE (drive.monitorPanel.isEmpty());
    // The main panel must take over the whole inner width, so that no gap stays where the monitor
    // was.
    EXPECT_EQ (drive.corePanel.getWidth(), narrow - 28);
    EXPECT_FALSE (drive.scopes.shown);

    const auto over = computeOverdriveLayout (narrow, smallCH);
    EXPECT_TRUE (over.monitorPanel.isEmpty());
    EXPECT_EQ (over.shaperPanel.getWidth(), narrow - 28);
    EXPECT_FALSE (over.scopes.shown);

    EXPECT_FALSE (computeFilterDriveLayout (narrow + 1, smallCH).monitorPanel.isEmpty());
}

// The last argument picks the view. View 0 places the output toggle and final knobs and leaves the
// range editor empty; view 2 places the range editor, band toggles and band knob, and hides the
// final knobs. The four view buttons fill the panel inside 14 px margins: 4 x 255 + 3 x 8 = 1044 =
// 1072 - 28.
TEST (SonicControlLayout, ClipMatchesTheReferences)
{
    const auto l = computeClipLayout (smallCW, smallCH, 0);
    EXPECT_EQ (l.panel, r (38, 45, 1072, 427));
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (l.viewButtons[(size_t) k], r (52 + 263 * k, 73, 255, 32)) << k;
    EXPECT_EQ (l.typeBox, r (117, 139, 720, 36));
    EXPECT_EQ (l.outputToggle.control, r (899, 147, 92, 30));
    EXPECT_EQ (l.finalKnobs[0].control, r (254, 218, 207, 235));
    EXPECT_EQ (l.finalKnobs[1].control, r (688, 218, 207, 235));
    EXPECT_TRUE (l.rangeEditor.isEmpty());

    const auto band = computeClipLayout (smallCW, smallCH, 2);
    EXPECT_EQ (band.rangeEditor, r (52, 197, 781, 165));
    EXPECT_EQ (band.bandToggles[0].control, r (196, 416, 92, 30));
    EXPECT_EQ (band.bandToggles[1].control, r (596, 416, 92, 30));
    EXPECT_EQ (band.bandKnob.control, r (870, 226, 207, 235));
    EXPECT_FALSE (band.finalKnobs[0].controlShown);

    EXPECT_EQ (computeClipLayout (largeCW, largeCH, 0).panel, r (38, 45, 2096, 1039));
}

// The last argument is the view, and the split between the panels depends on it: 844 and 258 px
// with an 18 px gap in view 0, 680 and 426 with 14 px in view 1, no response panel in view 2. At
// the large size the mode buttons share 404 px as 134, 135 and 135, so the row still ends at 2158
// with the panel below.
TEST (SonicControlLayout, SidechainMatchesTheReferences)
{
    const auto l = computeSidechainLayout (smallCW, smallCH, 0);
    EXPECT_EQ (l.sectionLabel, r (14, 8, 180, 22));
    EXPECT_EQ (l.stateLabel, r (202, 10, 86, 18));
    EXPECT_EQ (l.modeButtons[0], r (731, 8, 129, 22));
    EXPECT_EQ (l.modeButtons[1], r (868, 8, 129, 22));
    EXPECT_EQ (l.modeButtons[2], r (1005, 8, 129, 22));
    EXPECT_EQ (l.enableLabel, r (14, 35, 74, 28));
    EXPECT_EQ (l.enableToggle, r (96, 35, 84, 28));
    EXPECT_EQ (l.sourceLabel, r (198, 35, 132, 28));
    EXPECT_EQ (l.sourceBox, r (338, 35, 248, 28));
    EXPECT_EQ (l.leftPanel, r (14, 68, 844, 412));
    EXPECT_EQ (l.responsePanel, r (876, 68, 258, 412));
    EXPECT_EQ (l.listeningEditor, r (26, 120, 820, 350));

    const auto duck = computeSidechainLayout (smallCW, smallCH, 1);
    EXPECT_EQ (duck.leftPanel, r (14, 68, 680, 412));
    EXPECT_EQ (duck.responsePanel, r (708, 68, 426, 412));
    EXPECT_EQ (duck.bandButtons[0], r (26, 158, 108, 34));
    EXPECT_EQ (duck.gridKnobs[0][0], r (725, 112, 80, 100));

    const auto detail = computeSidechainLayout (smallCW, smallCH, 2);
    EXPECT_EQ (detail.transferDisplay, r (26, 104, 1096, 154));
    EXPECT_TRUE (detail.responsePanel.isEmpty());
    EXPECT_EQ (detail.detailKnobs[0].control, r (131, 326, 90, 112));
    EXPECT_EQ (detail.detailKnobs[1].control, r (447, 326, 90, 112));
    EXPECT_EQ (detail.detailKnobs[2].control, r (763, 326, 90, 112));

    const auto large0 = computeSidechainLayout (largeCW, largeCH, 0);
    EXPECT_EQ (large0.leftPanel, r (14, 68, 1806, 1024));
    EXPECT_EQ (large0.responsePanel, r (1838, 68, 320, 1024));
    const auto large1 = computeSidechainLayout (largeCW, largeCH, 1);
    EXPECT_EQ (large1.leftPanel, r (14, 68, 1610, 1024));
    EXPECT_EQ (large1.responsePanel, r (1638, 68, 520, 1024));
    EXPECT_EQ (large1.modeButtons[0], r (1738, 8, 134, 22));
    EXPECT_EQ (large1.modeButtons[1], r (1880, 8, 135, 22));
    EXPECT_EQ (large1.modeButtons[2], r (2023, 8, 135, 22));
}

// The controls panel goes from 314 px to 360 px while the field panel takes the remaining width:
// 2172 - 28 - 14 - 360 = 1770. The knobs wrap after two, so the third returns to x = 846 one row
// down.
TEST (SonicControlLayout, StereoMatchesTheReferences)
{
    const auto l = computeStereoLayout (smallCW, smallCH);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (l.scopeButtons[(size_t) i], r (14 + 286 * i, 10, 278, 30)) << i;
    EXPECT_EQ (l.sourceBox, r (874, 10, 260, 30));
    EXPECT_EQ (l.engageLabel, r (14, 48, 64, 28));
    EXPECT_EQ (l.engageToggle, r (86, 48, 80, 28));
    EXPECT_EQ (l.fieldPanel, r (14, 84, 792, 394));
    EXPECT_EQ (l.controlsPanel, r (820, 84, 314, 394));
    EXPECT_EQ (l.analyzer, r (26, 147, 768, 322));
    EXPECT_EQ (l.knobs[0].control, r (846, 132, 113, 135));
    EXPECT_EQ (l.knobs[1].control, r (996, 132, 113, 135));
    EXPECT_EQ (l.knobs[2].control, r (846, 297, 113, 135));

    const auto large = computeStereoLayout (largeCW, largeCH);
    EXPECT_EQ (large.fieldPanel, r (14, 84, 1770, 1006));
    EXPECT_EQ (large.controlsPanel, r (1798, 84, 360, 1006));
}
