// The Mod Map workspace's arithmetic: reference rectangles for the dock over the modulators
// rack, the MATRIX and MACROS side column, every card page and the trigger editor, with the
// card knob unsized (88).
#include <gtest/gtest.h>

#include "support/RectanglePrinting.h"
#include "support/RectangleShorthand.h"
#include "ui/editor/EditorNameTables.h"
#include "ui/editor/layout/ModMapLayout.h"

using namespace tavo::layout;
using L = ModMapLayout;
using T = TriggerEditorLayout;

namespace
{
using tavo::test::r;

// The dock over the rack at 1200 x 800: 413 x 470 under its close button.
ModMapInputs dockAtSmallestWindow()
{
    // Fields not named here keep their ModMapInputs defaults, and the tests lean on that: without
    // further settings there is no trigger, no macro slot row and no visible route control.
    // Changing a default changes what the tests below describe.
    ModMapInputs in;
    in.width = 413;
    in.height = 470;
    in.closeButtonShown = true;
    in.fullHeightCard = true;
    return in;
}

// The card starts at y 40, under a close button that ends at y 36, and keeps a 10-px margin on the
// other sides. Tabs count from 0 in the order SOURCE, DEST, CURVE, RANGE, INFO.
ModMapInputs cardOnTab (int tab)
{
    auto in = dockAtSmallestWindow();
    in.cardShown = true;
    in.tab = tab;
    return in;
}

// The side column of MATRIX and MACROS at 1200 x 800.
ModMapInputs sideColumn()
{
    // fullHeightCard stays unset, so the card shares the column with the list unless a test sets
    // it.
    ModMapInputs in;
    in.width = 357;
    in.height = 522;
    in.cardShown = true;
    return in;
}

// Checks the action and hands back the bounds in one expression. It has to use EXPECT, since a
// GoogleTest ASSERT can't be used in a function that returns a value; on a wrong action the
// caller's comparison of the bounds still runs.
Rect placed (const Placement& p)
{
    EXPECT_EQ (p.action, Placement::Action::place);
    return p.bounds;
}
} // namespace

TEST (ModMapLayout, DockWithNothingSelectedShowsTheHeaderAndTheList)
{
    const auto layout = computeModMapLayout (dockAtSmallestWindow());
    EXPECT_EQ (layout.closeButton.action, Placement::Action::show);
    EXPECT_EQ (layout.closeButton.bounds, r (371, 8, 30, 28));
    EXPECT_TRUE (layout.routeCard.isHidden());
    EXPECT_TRUE (layout.destinationInfo.isHidden());
    EXPECT_TRUE (layout.routeInfo.isHidden());

    // An ASSERT, since the header rectangles below are only worth comparing when the header is
    // shown.
    ASSERT_TRUE (layout.headerShown);
    const auto& h = layout.header;
    // The four header pieces fill the 393 px between the margins: 118 + 99 + 104 + 54 plus three
    // 6-px gaps. Widening one takes the room from another.
    EXPECT_EQ (h.title, r (10, 40, 118, 28));
    EXPECT_TRUE (h.countLabelShown);
    EXPECT_EQ (h.countLabel, r (134, 40, 99, 28));
    EXPECT_TRUE (h.groupFilterShown);
    EXPECT_EQ (h.groupFilter, r (239, 40, 104, 28));
    EXPECT_EQ (h.addButton, r (349, 40, 54, 28));
    // The list starts 7 px under the header (40 + 28 + 7 = 75) and ends at 75 + 385 = 460, 10 px
    // above the bottom of the workspace.
    EXPECT_EQ (h.destinationList, r (10, 75, 393, 385));
}

TEST (ModMapLayout, SelectedDestinationFillsTheDockWithTheRouteCard)
{
    const auto layout = computeModMapLayout (cardOnTab (0));
    EXPECT_EQ (layout.routeCard.action, Placement::Action::show);
    // The card is in workspace coordinates, but the titles, tabs and viewport that follow are
    // relative to the card. Their width is therefore 393 - 2 * 10 = 373.
    EXPECT_EQ (layout.routeCard.bounds, r (10, 40, 393, 420));
    EXPECT_EQ (layout.cardTitle, r (10, 9, 373, 17));
    EXPECT_EQ (layout.cardSubtitle, r (10, 28, 373, 13));

    // The widths differ from tab to tab, but with four 7-px gaps they fill the row exactly: 77 +
    // 66 + 71 + 71 + 60 + 28 = 373.
    const Rect tabs[] { r (10, 49, 77, 30), r (94, 49, 66, 30), r (167, 49, 71, 30), r (245, 49, 71, 30), r (323, 49, 60, 30) };
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ (layout.tabs[i], tabs[i]) << "tab " << i;

    // The viewport begins 9 px under the tabs (49 + 30 + 9 = 88) and ends at 411, 9 px above the
    // card's bottom. The page is 10 px narrower than the viewport.
    EXPECT_EQ (layout.cardViewport, r (10, 88, 373, 323));
    EXPECT_EQ (layout.pageWidth, 363);
    for (const auto& slot : layout.macroSlots)
        EXPECT_TRUE (slot.isHidden());

    // The header and the list collapse to nothing under the card.
    EXPECT_EQ (layout.header.title, r (10, 460, 118, 0));
    // The height must stop at zero: the card already reaches y 460, so the header and the 7-px gap
    // leave less than nothing for the list.
    EXPECT_EQ (layout.header.destinationList.getHeight(), 0);
}

// The CURVE page places the Amount and Slew knobs although amountVisible and slewVisible are not
// set; those flags matter on the DEST page.
TEST (ModMapLayout, CurvePagePutsThreeKnobsUnderTheCurveBox)
{
    const auto layout = computeModMapLayout (cardOnTab (2));
    EXPECT_EQ (placed (layout.fieldLabels[L::curveLabel]), r (0, 0, 363, 16));
    EXPECT_EQ (placed (layout.fieldBoxes[L::curveBox]), r (0, 19, 363, 24));
    // Three columns with 10-px gaps share 363 px. The 343 px left don't divide by three, so the
    // last column takes the spare pixel: 114 + 114 + 115.
    EXPECT_EQ (placed (layout.fieldLabels[L::amountLabel]), r (0, 68, 114, 16));
    EXPECT_EQ (placed (layout.fieldLabels[L::slewLabel]), r (124, 68, 114, 16));
    EXPECT_EQ (placed (layout.fieldLabels[L::curveAmountLabel]), r (248, 68, 115, 16));
    // Each knob is centred in its column, rounding down: (114 - 88) / 2 = 13, and in the 115-px
    // column 248 + 13 = 261. The height is the knob size plus 24 px.
    EXPECT_EQ (placed (layout.knobs[L::amountKnob]), r (13, 90, 88, 112));
    EXPECT_EQ (placed (layout.knobs[L::slewKnob]), r (137, 90, 88, 112));
    EXPECT_EQ (placed (layout.knobs[L::curveAmountKnob]), r (261, 90, 88, 112));
    // The foot row hangs from the bottom of the page, 28 px above it: 323 - 28 = 295. The tip
    // gives way to the 96-px button and an 8-px gap, 363 - 96 - 8 = 259.
    EXPECT_EQ (placed (layout.tipLabel), r (0, 295, 259, 22));
    EXPECT_EQ (placed (layout.clearButton), r (267, 295, 96, 22));
    EXPECT_TRUE (layout.routeInfo.isHidden());
}

TEST (ModMapLayout, DestinationPageWithoutRouteControlsKeepsItsModeRows)
{
    const auto layout = computeModMapLayout (cardOnTab (1));
    // The page is taller than the 323-px viewport and has a height of its own, so the foot row
    // lands at 760 - 28 = 732 however few rows are shown.
    EXPECT_EQ (layout.pageHeight, 760);
    EXPECT_EQ (placed (layout.fieldLabels[L::destinationLabel]), r (0, 0, 363, 16));
    EXPECT_EQ (placed (layout.fieldBoxes[L::destinationBox]), r (0, 19, 363, 24));
    EXPECT_EQ (placed (layout.fieldLabels[L::modeLabel]), r (0, 52, 363, 16));
    EXPECT_EQ (placed (layout.fieldBoxes[L::modeBox]), r (0, 71, 363, 24));
    EXPECT_EQ (placed (layout.fieldLabels[L::depthModeLabel]), r (0, 106, 363, 16));
    EXPECT_EQ (placed (layout.fieldBoxes[L::depthModeBox]), r (0, 125, 363, 24));
    EXPECT_EQ (placed (layout.tipLabel).getY(), 732);
    EXPECT_EQ (placed (layout.clearButton).getY(), 732);

    // Hidden controls take no room: the mode label sits at y 52, right after the destination box,
    // and moves down only when the Amount and Slew row appears.
    for (const auto knob : { L::amountKnob, L::slewKnob, L::minKnob, L::maxKnob, L::valueKnob })
        EXPECT_TRUE (layout.knobs[(size_t) knob].isHidden()) << knob;
    for (const auto label : { L::amountLabel, L::slewLabel, L::minLabel, L::maxLabel, L::valueLabel })
        EXPECT_TRUE (layout.fieldLabels[(size_t) label].isHidden()) << label;
    EXPECT_TRUE (layout.destinationInfo.isHidden());
    EXPECT_TRUE (layout.targetSyncToggle.isHidden());
    EXPECT_TRUE (layout.rateReadout.isHidden());
}

TEST (ModMapLayout, DestinationPageWithEveryRouteControlStacksTheRows)
{
    auto in = cardOnTab (1);
    in.amountVisible = in.slewVisible = in.minVisible = in.maxVisible = in.valueVisible = true;
    in.destinationInfoVisible = true;
    const auto layout = computeModMapLayout (in);

    // Showing Amount and Slew pushes the mode rows down by 124 px, from 52 to 176 and from 106 to
    // 230. Min and Max then take 124 px as well, which puts Value at 290 + 124 = 414.
    const struct { L::FieldLabel label; Rect labelBounds; } labels[] {
        { L::amountLabel, r (0, 52, 175, 16) }, { L::slewLabel, r (187, 52, 176, 16) },
        { L::modeLabel, r (0, 176, 363, 16) },  { L::depthModeLabel, r (0, 230, 363, 16) },
        { L::minLabel, r (0, 290, 175, 16) },   { L::maxLabel, r (187, 290, 176, 16) },
        { L::valueLabel, r (0, 414, 363, 16) },
    };
    for (const auto& e : labels)
        EXPECT_EQ (placed (layout.fieldLabels[(size_t) e.label]), e.labelBounds) << e.label;

    // The paired knobs stay at 74 px and the Value knob at 64, both below the 88-px card knob
    // size. Each is centred in its cell, for example 187 + (176 - 74) / 2 = 238.
    const struct { L::Knob knob; Rect bounds; } knobs[] {
        { L::amountKnob, r (50, 72, 74, 98) }, { L::slewKnob, r (238, 72, 74, 98) },
        { L::minKnob, r (50, 310, 74, 98) },   { L::maxKnob, r (238, 310, 74, 98) },
        { L::valueKnob, r (149, 434, 64, 88) },
    };
    for (const auto& e : knobs)
        EXPECT_EQ (placed (layout.knobs[(size_t) e.knob]), e.bounds) << e.knob;

    EXPECT_EQ (placed (layout.fieldBoxes[L::modeBox]), r (0, 195, 363, 24));
    EXPECT_EQ (placed (layout.fieldBoxes[L::depthModeBox]), r (0, 249, 363, 24));
    // The info text starts 6 px under the Value knob, 434 + 88 + 6 = 528, so it moves with the
    // rows above it.
    EXPECT_EQ (placed (layout.destinationInfo), r (0, 528, 363, 132));
    EXPECT_TRUE (layout.targetRateKnob.isHidden());
}

TEST (ModMapLayout, LfoRateDestinationAddsTheRateTargetAndALongerPage)
{
    auto in = cardOnTab (1);
    in.lfoRateDestination = true;
    in.valueVisible = in.destinationInfoVisible = true;
    const auto layout = computeModMapLayout (in);

    // The rate group needs more room than the plain page, which is 760 px high.
    EXPECT_EQ (layout.pageHeight, 850);
    // The mode rows end at 160; the read-out follows a 6-px gap, the sync and rate group under
    // it, then the shorter Value row and the shorter info text.
    EXPECT_EQ (placed (layout.rateReadout), r (0, 166, 363, 40));
    // Sync and rate stand side by side with a 10-px gap: 176 + 10 + 177 = 363. The toggle sits 3
    // px under its label, like the field boxes.
    EXPECT_EQ (placed (layout.targetSyncLabel), r (0, 212, 176, 16));
    EXPECT_EQ (placed (layout.targetSyncToggle), r (0, 231, 56, 24));
    EXPECT_EQ (placed (layout.targetRateLabel), r (186, 212, 177, 16));
    EXPECT_TRUE (layout.targetRateBox.isHidden());
    // The knob takes the place of the rate box; the two are alternatives in the same column. It
    // ends at 232 + 102 = 334, and the Value label follows 5 px lower.
    EXPECT_EQ (placed (layout.targetRateKnob), r (235, 232, 78, 102));
    EXPECT_EQ (placed (layout.fieldLabels[L::valueLabel]), r (0, 339, 363, 16));
    EXPECT_EQ (placed (layout.knobs[L::valueKnob]), r (153, 357, 56, 80));
    EXPECT_EQ (placed (layout.destinationInfo), r (0, 441, 363, 120));
}

TEST (ModMapLayout, RangeAndInfoPages)
{
    const auto range = computeModMapLayout (cardOnTab (3));
    // Two columns with a 10-px gap, the odd pixel going to the right one. As on the CURVE page,
    // the knobs are placed without minVisible or maxVisible being set.
    EXPECT_EQ (placed (range.fieldLabels[L::minLabel]), r (0, 0, 176, 16));
    EXPECT_EQ (placed (range.knobs[L::minKnob]), r (44, 32, 88, 112));
    EXPECT_EQ (placed (range.fieldLabels[L::maxLabel]), r (186, 0, 177, 16));
    EXPECT_EQ (placed (range.knobs[L::maxKnob]), r (230, 32, 88, 112));

    const auto info = computeModMapLayout (cardOnTab (4));
    EXPECT_EQ (info.routeInfo.action, Placement::Action::show);
    EXPECT_EQ (info.routeInfo.bounds, r (0, 0, 363, 323));
    // The INFO page has nothing but its text, so controls belonging to the other pages must come
    // back hidden rather than keep an earlier place.
    for (const auto& p : info.fieldLabels)
        EXPECT_TRUE (p.isHidden());
    for (const auto& p : info.fieldBoxes)
        EXPECT_TRUE (p.isHidden());
    for (const auto& p : info.knobs)
        EXPECT_TRUE (p.isHidden());
    for (const auto* p : { &info.destinationInfo, &info.triggerViewport, &info.tipLabel, &info.clearButton,
                           &info.targetSyncToggle, &info.targetRateKnob, &info.rateReadout })
        EXPECT_TRUE (p->isHidden());
}

TEST (ModMapLayout, SourcePageWithoutATriggerShowsTheViaRow)
{
    const auto layout = computeModMapLayout (cardOnTab (0));
    EXPECT_EQ (layout.pageHeight, 323);
    EXPECT_EQ (placed (layout.fieldLabels[L::sourceLabel]), r (0, 0, 363, 16));
    EXPECT_EQ (placed (layout.fieldBoxes[L::sourceBox]), r (0, 19, 363, 24));
    // The Via label follows the Source box with no gap, at 19 + 24 = 43. That is also the y at
    // which the trigger editor starts when there is a trigger.
    EXPECT_EQ (placed (layout.fieldLabels[L::viaLabel]), r (0, 43, 363, 16));
    EXPECT_EQ (placed (layout.fieldBoxes[L::viaBox]), r (0, 62, 363, 24));
    EXPECT_TRUE (layout.triggerViewport.isHidden());
}

TEST (ModMapLayout, MatrixColumnFollowingARowGivesTheCardTheWholeColumn)
{
    auto in = sideColumn();
    in.rowFollowing = true;
    in.fullHeightCard = true;
    const auto layout = computeModMapLayout (in);

    EXPECT_TRUE (layout.closeButton.isHidden());
    // Without a close button the card starts at the 10-px margin, and 522 - 2 * 10 = 502 gives it
    // the full height.
    EXPECT_EQ (layout.routeCard.bounds, r (10, 10, 337, 502));
    // The same five tabs shrink to the narrower card, keeping their 7-px gaps: 64 + 55 + 60 + 60 +
    // 50 + 28 = 317, which is 337 - 20.
    const int xs[] { 10, 81, 143, 210, 277 }, widths[] { 64, 55, 60, 60, 50 };
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ (layout.tabs[i].getX(), xs[i]) << "tab " << i;
        EXPECT_EQ (layout.tabs[i].getWidth(), widths[i]) << "tab " << i;
    }
    EXPECT_FALSE (layout.headerShown);
}

TEST (ModMapLayout, MatrixColumnWithoutARowSharesTheColumnWithTheList)
{
    const auto layout = computeModMapLayout (sideColumn());
    // The column divides into a card of 312 px, a 9-px gap, the header at y 331 and the list,
    // which ends at 366 + 146 = 512.
    EXPECT_EQ (layout.routeCard.bounds, r (10, 10, 337, 312));
    ASSERT_TRUE (layout.headerShown);
    EXPECT_EQ (layout.header.title, r (10, 331, 112, 28));
    EXPECT_TRUE (layout.header.countLabelShown);
    // With the group filter gone, the count takes the rest of the row: 337 - 112 - 54 - 2 * 6 =
    // 159.
    EXPECT_EQ (layout.header.countLabel, r (128, 331, 159, 28));
    EXPECT_FALSE (layout.header.groupFilterShown);
    EXPECT_EQ (layout.header.addButton, r (293, 331, 54, 28));
    EXPECT_EQ (layout.header.destinationList, r (10, 366, 337, 146));
}

TEST (ModMapLayout, MacroSourceAddsTheSlotButtonsAboveTheTabs)
{
    auto in = sideColumn();
    in.fullHeightCard = true;
    in.macroSlotsShown = true;
    const auto layout = computeModMapLayout (in);
    // Four 74-px buttons and three 7-px gaps fill the same 317 px as the tabs.
    const int xs[] { 10, 91, 172, 253 };
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ (layout.macroSlots[i].action, Placement::Action::show);
        EXPECT_EQ (layout.macroSlots[i].bounds, r (xs[i], 49, 74, 26)) << "slot " << i;
    }
    // The tabs move from y 49 to 82, the 26-px button height plus a 7-px gap.
    for (const auto& tab : layout.tabs)
        EXPECT_EQ (tab.getY(), 82);
}

TEST (ModMapLayout, CompactTriggerEditorShowsTheRangeAndWatchOnly)
{
    auto in = cardOnTab (0);
    in.sourceView = true;
    in.hasTrigger = true;
    const auto layout = computeModMapLayout (in);

    // The viewport reaches from y 43 to 289, which leaves 34 px for the foot of the 323-px page.
    EXPECT_EQ (placed (layout.triggerViewport), r (0, 43, 363, 246));
    const auto& t = layout.trigger;
    EXPECT_EQ (t.titleLabel, r (1, 0, 350, 18));
    EXPECT_EQ (t.widgets[T::rangeDisplay].bounds, r (1, 24, 350, 158));
    EXPECT_EQ (t.widgets[T::watchLabel].bounds, r (1, 190, 350, 16));
    EXPECT_EQ (t.widgets[T::watchBox].bounds, r (1, 209, 350, 25));
    // The content is 11 px narrower than the page, and the widgets keep 1 px free on either side:
    // 352 - 2 = 350.
    EXPECT_EQ (t.contentWidth, 352);
    EXPECT_EQ (t.contentHeight, 246);
    // The loop relies on the order of the widget enum: what the compact form shows comes before
    // whenLabel, and a widget added after it is expected to be hidden here.
    for (int w = T::whenLabel; w < T::numWidgets; ++w)
        EXPECT_TRUE (t.widgets[(size_t) w].isHidden()) << w;
}

TEST (ModMapLayout, CompactRangeDisplayFollowsTheRoomLeft)
{
    // The display gets the room minus 88 px, held between 118 and 160: 247 gives 159, while 205
    // would give 117 and is raised to 118. The content is at least the room offered; with 150 it
    // grows to 118 + 84 = 202 and so has to scroll.
    const struct { int rest, display, content; } cases[] {
        { 150, 118, 202 }, { 205, 118, 205 }, { 206, 118, 206 }, { 247, 159, 247 }, { 248, 160, 248 }, { 400, 160, 400 },
    };
    for (const auto& c : cases)
    {
        const auto t = computeTriggerEditorLayout (363, c.rest, true, 0);
        EXPECT_EQ (t.widgets[T::rangeDisplay].bounds.getHeight(), c.display) << c.rest;
        EXPECT_EQ (t.contentHeight, c.content) << c.rest;
    }
}

TEST (ModMapLayout, FullTriggerEditorShowsTheRowsOfItsOutputMode)
{
    // Gate, Pulse, Envelope, Toggle, Sample & Hold on a 307-wide page.
    const struct { int mode; bool hold, envelope; int height; } modes[] {
        { 0, false, false, 492 }, { 1, true, false, 544 }, { 2, false, true, 544 }, { 3, false, false, 492 }, { 4, false, false, 492 },
    };
    // An ASSERT, because the loop indexes the names by mode, and the table above has one entry for
    // each of the five.
    ASSERT_EQ (tavo::ui::triggerModeNames.size(), 5);

    for (const auto& m : modes)
    {
        // The 200 px of room are less than any mode needs, so the content height shows the rows
        // themselves: 492 without extra rows, 52 more for Hold or for Attack and Release.
        const auto t = computeTriggerEditorLayout (307, 200, false, m.mode);
        SCOPED_TRACE (tavo::ui::triggerModeNames[m.mode]);
        EXPECT_EQ (t.titleLabel, r (1, 0, 294, 18));
        EXPECT_EQ (t.contentWidth, 296);
        EXPECT_EQ (t.contentHeight, m.height);
        EXPECT_EQ (t.widgets[T::rangeDisplay].bounds, r (1, 24, 294, 224));
        EXPECT_EQ (t.widgets[T::watchBox].bounds, r (1, 275, 294, 25));
        EXPECT_EQ (t.widgets[T::whenBox].bounds, r (1, 327, 142, 25));
        EXPECT_EQ (t.widgets[T::outputBox].bounds, r (153, 327, 142, 25));
        EXPECT_EQ (t.widgets[T::rangeEndSlider].bounds, r (153, 379, 142, 24));
        EXPECT_EQ (t.widgets[T::shapeLabel].bounds, r (1, 417, 294, 18));
        EXPECT_EQ (t.widgets[T::invertToggle].bounds, r (153, 447, 142, 24));
        // Hold and Attack/Release share the same strip at y 492, so showing both at once would
        // make them overlap.
        EXPECT_EQ (t.widgets[T::holdSlider].isHidden(), ! m.hold);
        EXPECT_EQ (t.widgets[T::holdLabel].isHidden(), ! m.hold);
        EXPECT_EQ (t.widgets[T::attackSlider].isHidden(), ! m.envelope);
        EXPECT_EQ (t.widgets[T::releaseSlider].isHidden(), ! m.envelope);
        if (m.hold)
            EXPECT_EQ (t.widgets[T::holdSlider].bounds, r (1, 511, 294, 24));
        if (m.envelope)
        {
            EXPECT_EQ (t.widgets[T::attackLabel].bounds, r (1, 492, 142, 16));
            EXPECT_EQ (t.widgets[T::releaseSlider].bounds, r (153, 511, 142, 24));
        }
    }
    // A taller viewport stretches the content to fill it.
    EXPECT_EQ (computeTriggerEditorLayout (307, 600, false, 1).contentHeight, 600);
}

TEST (ModMapLayout, FullTriggerEditorOnTheDockPageKeepsTheLongSourcePage)
{
    auto in = cardOnTab (0);
    in.hasTrigger = true;
    const auto layout = computeModMapLayout (in);
    // A trigger raises the page from 323 to 510 px. The viewport ends at 43 + 433 = 476, again 34
    // px above the bottom, and its 492-px content scrolls inside it.
    EXPECT_EQ (layout.pageHeight, 510);
    EXPECT_EQ (placed (layout.triggerViewport), r (0, 43, 363, 433));
    EXPECT_EQ (layout.trigger.contentHeight, 492);
}

TEST (ModMapLayout, NarrowHeadersKeepTheirTitleAndDropTheCount)
{
    // Below 236 px the title keeps 72 px; the count shows only from 70 px.
    const struct { int width; int title; bool count; int countWidth; } cases[] {
        { 240, 73, true, 81 }, { 236, 72, true, 78 }, { 235, 72, true, 77 }, { 228, 72, true, 70 }, { 227, 72, false, 0 },
        { 200, 72, false, 0 }, { 60, 40, false, 0 },
    };
    for (const auto& c : cases)
    {
        // Outside the 10-px margins, a 240-px header has 220 px: the title takes a third, 73, and
        // the count the rest, 220 - 73 - 54 - 12 = 81. At 227 px that rest is 69, one short of the
        // limit. At 60 px even the title is cut to the 40 px there are.
        const auto h = computeModMapHeaderLayout (c.width, 10, 200);
        SCOPED_TRACE (c.width);
        EXPECT_EQ (h.title.getWidth(), c.title);
        EXPECT_FALSE (h.groupFilterShown);
        EXPECT_EQ (h.countLabelShown, c.count);
        if (c.count)
            EXPECT_EQ (h.countLabel.getWidth(), c.countWidth);
        EXPECT_GE (h.addButton.getWidth(), 0);
        EXPECT_GE (h.destinationList.getWidth(), 0);
    }
}

TEST (ModMapLayout, CardKnobsFollowTheMacroKnobWithinTheirLimits)
{
    // The size is the smaller of the width and the height minus 22, held between 82 and 104: 90 x
    // 130 gives 90, 90 x 100 gives 78 and so 82. If either side is 0 the macro knob counts as
    // unsized and 88 is used.
    const struct { int w, h, size; } cases[] {
        { 0, 0, 88 }, { 90, 0, 88 }, { 0, 120, 88 }, { 90, 130, 90 }, { 90, 100, 82 }, { 60, 200, 82 }, { 140, 140, 104 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (cardKnobSize (c.w, c.h), c.size) << c.w << " x " << c.h;

    // A knob never goes below 56 px, so a narrow cell lets it overlap rather than vanish.
    EXPECT_EQ (knobSizeFor (20, 300, 88), 56);
    EXPECT_EQ (knobSizeFor (200, 40, 88), 56);
    EXPECT_EQ (knobSizeFor (200, 300, 104), 104);
    // The 56-px minimum makes the knob stick out to the left, at x -8, still centred on x 20. Its
    // height is 56 + 24 = 80.
    EXPECT_EQ (knobInCell (0, 40, 20, 100, 88), r (-8, 60, 56, 80));
}

TEST (ModMapLayout, OnlyTheThreeLfoRatesCountAsRateDestinations)
{
    EXPECT_TRUE (namesLfoRate ("LFO1 Rate"));
    EXPECT_TRUE (namesLfoRate ("LFO2 Rate"));
    EXPECT_TRUE (namesLfoRate ("LFO3 Rate"));
    // A near match or an empty name must not count, since a match switches the DEST page to its
    // longer form.
    EXPECT_FALSE (namesLfoRate ("LFO4 Rate"));
    EXPECT_FALSE (namesLfoRate ("Cutoff"));
    EXPECT_FALSE (namesLfoRate (""));
}

TEST (ModMapLayout, TinyWorkspacesGiveNoNegativeSizes)
{
    // Steps of 7 from 0 to 119 give 18 sizes each way, with five tabs and two card forms: 3240
    // layouts, many smaller than the margins alone.
    for (int w = 0; w <= 120; w += 7)
        for (int h = 0; h <= 120; h += 7)
            for (int tab = 0; tab <= 4; ++tab)
                for (const auto full : { false, true })
                {
                    ModMapInputs in;
                    in.width = w;
                    in.height = h;
                    in.closeButtonShown = full;
                    in.fullHeightCard = full;
                    in.cardShown = true;
                    in.tab = tab;
                    in.hasTrigger = true;
                    in.amountVisible = in.minVisible = in.valueVisible = in.destinationInfoVisible = true;
                    // Set for the DEST tab alone, where the rate group adds the most rows.
                    in.lfoRateDestination = tab == 1;
                    const auto layout = computeModMapLayout (in);
                    // Hidden placements are checked too, so their bounds must not be negative
                    // either. The message names the size and tab, as the loops give no other
                    // trace.
                    auto check = [&] (Rect b) { EXPECT_TRUE (b.getWidth() >= 0 && b.getHeight() >= 0) << w << " x " << h << " tab " << tab; };
                    for (const auto& p : layout.fieldLabels) check (p.bounds);
                    for (const auto& p : layout.fieldBoxes) check (p.bounds);
                    for (const auto& p : layout.knobs) check (p.bounds);
                    for (const auto& t : layout.tabs) check (t);
                    check (layout.cardViewport);
                    check (layout.tipLabel.bounds);
                    check (layout.clearButton.bounds);
                    check (layout.header.destinationList);
                    check (layout.header.countLabel);
                }
}
