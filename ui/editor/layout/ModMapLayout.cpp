/*
 * Computes the placement of everything in the mod map view from one ModMapInputs value, without
 * touching components. computeModMapLayout splits the height between the close strip, the route
 * card and the header with its list; layoutCard then stacks title, macro slots and tabs, and hands
 * the remaining page to the function for the current tab. Rectangles are relative to their
 * container: the card, the scrolled page or the trigger editor's content. Heights are handed down
 * as a remainder that each row reduces, so a row must never take more than is left.
 */
#include "ui/editor/layout/ModMapLayout.h"

#include <algorithm>

namespace tavo::layout
{
namespace
{
using std::max;
using std::min;

// A floor that knobSizeFor applies even when the room is smaller, so a knob in a cramped cell can
// extend beyond it.
constexpr int minimumKnob = 56;
// Added to the knob's height in knobInCell and taken off the room in knobBand; both must use the
// same value for a knob to fit its band.
constexpr int knobTextBox = 24;
constexpr int unsizedCardKnob = 88;

//==============================================================================
// The full trigger editor's fixed rows. Widths come from the whole line, the left column or the
// right column; a row shows only for the output modes in its mask.
enum class RowWidth { line, left, right };
enum class RowColumn { left, right };

// Bits 0 to 4, one for each output mode; computeTriggerEditorLayout tests a row against 1u <<
// outputMode.
constexpr unsigned everyMode = 0x1f;
constexpr unsigned pulseOnly = 1u << 1;
constexpr unsigned envelopeOnly = 1u << 2;

// One line of the table below. y and height are final pixels, while column and width are resolved
// to pixels only when the content width is known.
struct TriggerRow
{
    TriggerEditorLayout::Widget widget;
    RowColumn column;
    int y;
    RowWidth width;
    int height;
    unsigned modes;
};

// Hold shares y 492 and 511 with Attack and Release, which works because their masks have no bit
// in common. A label is followed by its control 19 px lower: 16 px of text and a 3 px gap. A
// change to the last rows also affects the fixed content heights in computeTriggerEditorLayout.
constexpr TriggerRow fullTriggerRows[] {
    { TriggerEditorLayout::rangeDisplay,    RowColumn::left,  24,  RowWidth::line,  224, everyMode },
    { TriggerEditorLayout::watchLabel,      RowColumn::left,  256, RowWidth::line,  16,  everyMode },
    { TriggerEditorLayout::watchBox,        RowColumn::left,  275, RowWidth::line,  25,  everyMode },
    { TriggerEditorLayout::whenLabel,       RowColumn::left,  308, RowWidth::left,  16,  everyMode },
    { TriggerEditorLayout::whenBox,         RowColumn::left,  327, RowWidth::left,  25,  everyMode },
    { TriggerEditorLayout::outputLabel,     RowColumn::right, 308, RowWidth::right, 16,  everyMode },
    { TriggerEditorLayout::outputBox,       RowColumn::right, 327, RowWidth::right, 25,  everyMode },
    { TriggerEditorLayout::thresholdLabel,  RowColumn::left,  360, RowWidth::left,  16,  everyMode },
    { TriggerEditorLayout::thresholdSlider, RowColumn::left,  379, RowWidth::left,  24,  everyMode },
    { TriggerEditorLayout::rangeEndLabel,   RowColumn::right, 360, RowWidth::right, 16,  everyMode },
    { TriggerEditorLayout::rangeEndSlider,  RowColumn::right, 379, RowWidth::right, 24,  everyMode },
    { TriggerEditorLayout::shapeLabel,      RowColumn::left,  417, RowWidth::line,  18,  everyMode },
    { TriggerEditorLayout::stabilityLabel,  RowColumn::left,  440, RowWidth::left,  16,  everyMode },
    { TriggerEditorLayout::stabilitySlider, RowColumn::left,  459, RowWidth::left,  24,  everyMode },
    { TriggerEditorLayout::invertToggle,    RowColumn::right, 447, RowWidth::right, 24,  everyMode },
    { TriggerEditorLayout::holdLabel,       RowColumn::left,  492, RowWidth::line,  16,  pulseOnly },
    { TriggerEditorLayout::holdSlider,      RowColumn::left,  511, RowWidth::line,  24,  pulseOnly },
    { TriggerEditorLayout::attackLabel,     RowColumn::left,  492, RowWidth::left,  16,  envelopeOnly },
    { TriggerEditorLayout::attackSlider,    RowColumn::left,  511, RowWidth::left,  24,  envelopeOnly },
    { TriggerEditorLayout::releaseLabel,    RowColumn::right, 492, RowWidth::right, 16,  envelopeOnly },
    { TriggerEditorLayout::releaseSlider,   RowColumn::right, 511, RowWidth::right, 24,  envelopeOnly },
};

// These must match the bit positions in pulseOnly and envelopeOnly, since the masks choose the
// rows and these choose the taller content.
constexpr int pulseMode = 1, envelopeMode = 2;

//==============================================================================
// A row of two knob columns under their labels: Amount and Slew, Min and Max.
void knobPair (ModMapLayout& out, ModMapLayout::FieldLabel leftLabel, ModMapLayout::Knob leftKnob,
               ModMapLayout::FieldLabel rightLabel, ModMapLayout::Knob rightKnob,
               int pageWidth, int y, int rowHeight, int cardKnob)
{
    // The right column takes the remainder, so an odd pixel goes there: pageWidth 301 gives 144 on
    // the left, a 12 px gap and 145 on the right.
    const auto column = min (pageWidth, (pageWidth - 12) / 2);
    const auto labelHeight = min (rowHeight, 16);
    // Both knobs use one band, so they share a centre line. A 118 px row has a 102 px band: the
    // room is 102 - 4 - 24 = 74, and a 74 px knob with its text box ends exactly at the row's
    // bottom.
    const auto band = knobBand (y, labelHeight, rowHeight - labelHeight);
    const auto rightX = column + min (pageWidth - column, 12);
    const auto rightWidth = pageWidth - rightX;

    out.fieldLabels[(size_t) leftLabel] = Placement::placed (rect (0, y, column, labelHeight));
    out.knobs[(size_t) leftKnob] = Placement::placed (knobInCell (0, column, band.room, band.centreY, cardKnob));
    out.fieldLabels[(size_t) rightLabel] = Placement::placed (rect (rightX, y, rightWidth, labelHeight));
    out.knobs[(size_t) rightKnob] = Placement::placed (knobInCell (rightX, rightWidth, band.room, band.centreY, cardKnob));
}

void hidePair (ModMapLayout& out, ModMapLayout::FieldLabel a, ModMapLayout::Knob ka,
               ModMapLayout::FieldLabel b, ModMapLayout::Knob kb)
{
    out.fieldLabels[(size_t) a] = Placement::hidden();
    out.fieldLabels[(size_t) b] = Placement::hidden();
    out.knobs[(size_t) ka] = Placement::hidden();
    out.knobs[(size_t) kb] = Placement::hidden();
}

// Shared by the INFO page and by destinations without an LFO rate, so a new rate control added to
// this list is hidden in both cases.
void hideRateTarget (ModMapLayout& out)
{
    for (auto* p : { &out.rateReadout, &out.targetSyncLabel, &out.targetSyncToggle,
                     &out.targetRateLabel, &out.targetRateBox, &out.targetRateKnob })
        *p = Placement::hidden();
}

// A label at the top of a row and its box under it.
void labelledBox (ModMapLayout& out, ModMapLayout::FieldLabel label, ModMapLayout::FieldBox box,
                  int y, int rowHeight, int labelHeight, int width)
{
    out.fieldLabels[(size_t) label] = Placement::placed (rect (0, y, width, labelHeight));
    out.fieldBoxes[(size_t) box] = Placement::placed (boxUnderLabel (y, rowHeight, labelHeight, width));
}

//==============================================================================
void layoutInfoPage (ModMapLayout& out, int pageWidth, int pageHeight)
{
    // INFO gives the whole page to routeInfo, so the fields of the other tabs are hidden one by
    // one. The tip and the clear button are hidden here too, because layoutCard returns before it
    // would place them.
    for (auto& p : out.fieldLabels)
        p = Placement::hidden();
    for (auto& p : out.fieldBoxes)
        p = Placement::hidden();
    for (auto& p : out.knobs)
        p = Placement::hidden();
    hideRateTarget (out);
    out.destinationInfo = Placement::hidden();
    out.triggerViewport = Placement::hidden();
    out.routeInfo = Placement::shown (rect (0, 0, pageWidth, pageHeight));
    out.tipLabel = Placement::hidden();
    out.clearButton = Placement::hidden();
}

// Puts the source box on top and gives the rest either to the via row or to the trigger editor.
// Fields belonging to other tabs are not written here and keep their default-constructed state.
void layoutSourcePage (ModMapLayout& out, const ModMapInputs& in, int pageWidth, int usable)
{
    const auto labelHeight = min (usable, 16);
    // 43 is exactly a 16 px label, a 3 px gap and a 24 px box, the split made by boxUnderLabel.
    const auto rowHeight = min (usable, 43);
    labelledBox (out, ModMapLayout::sourceLabel, ModMapLayout::sourceBox, 0, rowHeight, labelHeight, pageWidth);
    const auto rest = usable - rowHeight;

    if (! in.hasTrigger)
    {
        out.triggerViewport = Placement::hidden();
        const auto viaLabelHeight = min (rest, 16);
        labelledBox (out, ModMapLayout::viaLabel, ModMapLayout::viaBox, rowHeight, min (rest, 72), viaLabelHeight, pageWidth);
        return;
    }

    out.triggerViewport = Placement::placed (rect (0, rowHeight, pageWidth, rest));
    // The editor's content can be taller than its viewport: a 510 px page leaves 433 px here,
    // while the full editor needs at least 492. The viewport's height is passed as rest so that
    // the content also fills a taller one.
    out.trigger = computeTriggerEditorLayout (pageWidth, rest, in.sourceView, in.triggerOutputMode);
}

// Stacks optional rows from top to bottom, and y + rest stays equal to usable throughout. With
// every row shown and an LFO rate destination, an 850 px page has 816 usable: the rate rows start
// at 414, the value row at 587, and the info box runs from 689 to 809. Making a row taller
// therefore means checking the minimum heights in pageHeightFor.
void layoutDestinationPage (ModMapLayout& out, const ModMapInputs& in, int pageWidth, int usable)
{
    const auto labelHeight = min (usable, 16);
    const auto firstRow = min (usable, 46);
    labelledBox (out, ModMapLayout::destinationLabel, ModMapLayout::destinationBox, 0, firstRow, labelHeight, pageWidth);
    auto y = firstRow + min (usable - firstRow, 6);
    auto rest = usable - y;

    // Advances past a row and the gap after it, both taken from what is left.
    auto advance = [&] (int rowHeight, int maxGap)
    {
        // rowHeight must already be capped at rest, as the callers do; otherwise the gap would
        // turn negative and y would no longer match the row.
        const auto gap = min (rest - rowHeight, maxGap);
        y += rowHeight + gap;
        rest -= rowHeight + gap;
    };

    // The two knobs share a row, so either flag places both; one flag alone does not hide its own
    // knob.
    if (in.amountVisible || in.slewVisible)
    {
        const auto rowHeight = min (rest, 118);
        knobPair (out, ModMapLayout::amountLabel, ModMapLayout::amountKnob, ModMapLayout::slewLabel,
                  ModMapLayout::slewKnob, pageWidth, y, rowHeight, in.cardKnob);
        advance (rowHeight, 6);
    }
    else
    {
        hidePair (out, ModMapLayout::amountLabel, ModMapLayout::amountKnob, ModMapLayout::slewLabel, ModMapLayout::slewKnob);
    }

    const auto modeRow = min (rest, 54);
    labelledBox (out, ModMapLayout::modeLabel, ModMapLayout::modeBox, y, modeRow, min (rest, 16), pageWidth);
    // No gap is added after this row because its 54 px already leave 11 px under the box.
    rest -= modeRow;
    y += modeRow;
    const auto depthRow = min (rest, 54);
    labelledBox (out, ModMapLayout::depthModeLabel, ModMapLayout::depthModeBox, y, depthRow, min (rest, 16), pageWidth);
    advance (depthRow, 6);

    if (in.minVisible || in.maxVisible)
    {
        const auto rowHeight = min (rest, 118);
        knobPair (out, ModMapLayout::minLabel, ModMapLayout::minKnob, ModMapLayout::maxLabel,
                  ModMapLayout::maxKnob, pageWidth, y, rowHeight, in.cardKnob);
        advance (rowHeight, 6);
    }
    else
    {
        hidePair (out, ModMapLayout::minLabel, ModMapLayout::minKnob, ModMapLayout::maxLabel, ModMapLayout::maxKnob);
    }

    if (in.lfoRateDestination)
    {
        const auto readoutHeight = min (rest, 40);
        out.rateReadout = Placement::placed (rect (0, y, pageWidth, readoutHeight));
        advance (readoutHeight, 6);

        // The sync label and toggle take the left half and the rate label and knob the right. The
        // toggle hangs from the top of its half, while the knob is centred in the full band.
        const auto left = min (pageWidth, (pageWidth - 10) / 2);
        const auto lh = min (rest, 16);
        const auto group = min (rest, 122);
        const auto band = group - lh;
        const auto m = min (band, 3);
        out.targetSyncLabel = Placement::placed (rect (0, y, left, lh));
        out.targetSyncToggle = Placement::placed (rect (0, y + lh + m, min (left, 56), min (band - m, 24)));
        // The box is hidden even while the rate controls show; the rate is placed as a knob.
        out.targetRateBox = Placement::hidden();
        const auto rightX = left + min (pageWidth - left, 10);
        const auto rightWidth = pageWidth - rightX;
        out.targetRateLabel = Placement::placed (rect (rightX, y, rightWidth, lh));
        const auto knob = knobBand (y, lh, band);
        out.targetRateKnob = Placement::placed (knobInCell (rightX, rightWidth, knob.room, knob.centreY, in.cardKnob));
        advance (group, 5);
    }
    else
    {
        hideRateTarget (out);
    }

    if (in.valueVisible)
    {
        // The shorter row makes space for the rate controls above. Its room is 96 - 16 - 28 = 52,
        // which knobSizeFor raises to 56; the 108 px row gives 64.
        const auto rowHeight = min (rest, in.lfoRateDestination ? 96 : 108);
        const auto lh = min (rowHeight, 16);
        out.fieldLabels[ModMapLayout::valueLabel] = Placement::placed (rect (0, y, pageWidth, lh));
        const auto band = knobBand (y, lh, rowHeight - lh);
        out.knobs[ModMapLayout::valueKnob] = Placement::placed (knobInCell (0, pageWidth, band.room, band.centreY, in.cardKnob));
        advance (rowHeight, 6);
    }
    else
    {
        out.fieldLabels[ModMapLayout::valueLabel] = Placement::hidden();
        out.knobs[ModMapLayout::valueKnob] = Placement::hidden();
    }

    out.destinationInfo = in.destinationInfoVisible
                              ? Placement::placed (rect (0, y, pageWidth, min (rest, in.lfoRateDestination ? 120 : 132)))
                              : Placement::hidden();
}

void layoutCurvePage (ModMapLayout& out, const ModMapInputs& in, int pageWidth, int usable)
{
    const auto labelHeight = min (usable, 16);
    const auto firstRow = min (usable, 62);
    labelledBox (out, ModMapLayout::curveLabel, ModMapLayout::curveBox, 0, firstRow, labelHeight, pageWidth);

    // Three columns with two 10 px gaps. The last one is given the width that remains instead of
    // the rounded third, so pageWidth 345 gives 108, 108 and 109.
    const auto column = min (pageWidth, max (70, (pageWidth - 20) / 3));
    const auto y = firstRow + min (usable - firstRow, 6);
    const auto rest = usable - y;
    const auto lh = min (rest, 16);
    // The minimum page of 245 px has 211 usable. The knob row starts at 68, takes its full 136 px
    // and ends at 204.
    const auto band = knobBand (y, lh, min (rest, 136) - lh);

    constexpr ModMapLayout::FieldLabel labels[] { ModMapLayout::amountLabel, ModMapLayout::slewLabel, ModMapLayout::curveAmountLabel };
    constexpr ModMapLayout::Knob knobs[] { ModMapLayout::amountKnob, ModMapLayout::slewKnob, ModMapLayout::curveAmountKnob };
    for (int i = 0; i < 3; ++i)
    {
        const auto x = i * (column + 10);
        const auto width = i < 2 ? column : pageWidth - x;
        out.fieldLabels[(size_t) labels[i]] = Placement::placed (rect (x, y, width, lh));
        out.knobs[(size_t) knobs[i]] = Placement::placed (knobInCell (x, width, band.room, band.centreY, in.cardKnob));
    }
}

void layoutRangePage (ModMapLayout& out, const ModMapInputs& in, int pageWidth, int usable)
{
    const auto column = min (pageWidth, (pageWidth - 10) / 2);
    const auto lh = min (usable, 16);
    // A full 156 px row leaves 140 - 28 = 112 px of room, so a smaller cell width or cardKnob
    // decides the knob size instead.
    const auto band = knobBand (0, lh, min (usable, 156) - lh);
    const auto rightX = column + min (pageWidth - column, 10);
    const auto rightWidth = pageWidth - rightX;

    out.fieldLabels[ModMapLayout::minLabel] = Placement::placed (rect (0, 0, column, lh));
    out.knobs[ModMapLayout::minKnob] = Placement::placed (knobInCell (0, column, band.room, band.centreY, in.cardKnob));
    out.fieldLabels[ModMapLayout::maxLabel] = Placement::placed (rect (rightX, 0, rightWidth, lh));
    out.knobs[ModMapLayout::maxKnob] = Placement::placed (knobInCell (rightX, rightWidth, band.room, band.centreY, in.cardKnob));
}

// Gives each tab a minimum content height, raised to the viewport's height when that is larger, so
// a page never ends above the viewport's bottom. INFO has no minimum and fits the viewport
// exactly. Tab values outside 1 to 4 count as the source page, matching the default case in
// layoutCard.
int pageHeightFor (const ModMapInputs& in, int rest) noexcept
{
    switch (in.tab)
    {
        case 1:  return max (rest, in.lfoRateDestination ? 850 : 760);
        case 2:  return max (rest, 245);
        case 3:  return max (rest, 220);
        case 4:  return rest;
        default: break;
    }
    if (! in.hasTrigger)
        return max (rest, 220);
    return max (rest, in.sourceView ? 260 : 510);
}

// Takes each block off rest from top to bottom. For a 312 px card with macro slots, rest starts at
// 294 and is 254 below the title, 221 below the slots and 182 below the tabs; that last figure is
// the viewport's height, which ends 9 px above the card's bottom.
void layoutCard (ModMapLayout& out, const ModMapInputs& in, int cardWidth, int cardHeight)
{
    const auto innerWidth = max (0, cardWidth - 20);
    auto rest = max (0, cardHeight - 18);

    const auto titleHeight = min (rest, 17);
    const auto titleBlock = min (rest, 34);
    const auto titleGap = min (titleBlock - titleHeight, 2);
    out.cardTitle = rect (10, 9, innerWidth, titleHeight);
    // The 34 px title block holds 17 px of title, a 2 px gap and 13 px of subtitle, with 2 px
    // spare. In a lower block the subtitle shrinks first, down to nothing.
    out.cardSubtitle = rect (10, titleHeight + titleGap + 9, innerWidth, min (titleBlock - titleHeight - titleGap, 13));
    rest -= titleBlock;
    const auto afterTitle = min (rest, 6);
    auto y = titleBlock + afterTitle + 9;
    rest -= afterTitle;

    if (in.macroSlotsShown)
    {
        // Four equal buttons with three 7 px gaps, centred. Below an innerWidth of 189 the 42 px
        // floor applies and the row overhangs on both sides.
        const auto buttonWidth = max (42, (innerWidth - 21) / 4);
        const auto x0 = innerWidth / 2 - (4 * buttonWidth + 21) / 2 + 10;
        const auto rowHeight = min (rest, 26);
        const auto buttonY = y + rowHeight / 2 - 13;
        for (int i = 0; i < 4; ++i)
            out.macroSlots[(size_t) i] = Placement::shown (rect (x0 + i * (buttonWidth + 7), buttonY, buttonWidth, 26));
        const auto used = rowHeight + min (rest - rowHeight, 7);
        y += used;
        rest -= used;
    }
    else
    {
        for (auto& slot : out.macroSlots)
            slot = Placement::hidden();
    }

    const auto tabHeight = min (rest, 30);
    out.tabs = tabRow (innerWidth, y, tabHeight);
    rest -= tabHeight;
    const auto tabGap = min (rest, 9);
    rest -= tabGap;

    const auto pageHeight = pageHeightFor (in, rest);
    // y still marks the top of the tabs, so their height and the gap are added here.
    out.cardViewport = rect (10, y + tabHeight + tabGap, innerWidth, rest);
    // The page is 10 px narrower than its viewport, which leaves that strip free at the right
    // edge.
    out.pageWidth = max (0, innerWidth - 10);
    out.pageHeight = max (0, pageHeight);
    const auto pw = out.pageWidth, ph = out.pageHeight;
    // Reserves 34 px for the tip row. The cases meet at 242, where both give 208; from there down
    // to 208 the page keeps 208 and the tip row shrinks instead. A 220 px page leaves 12 px, which
    // become a 6 px gap and a 6 px row.
    const auto usable = ph <= 242 ? min (ph, 208) : ph - 34;
    out.usableHeight = usable;

    // INFO is left out because layoutInfoPage places this box itself.
    if (in.tab != 4)
        out.routeInfo = Placement::hidden();

    switch (in.tab)
    {
        case 4:  layoutInfoPage (out, pw, ph); return;
        case 1:  layoutDestinationPage (out, in, pw, usable); break;
        case 2:  layoutCurvePage (out, in, pw, usable); break;
        case 3:  layoutRangePage (out, in, pw, usable); break;
        default: layoutSourcePage (out, in, pw, usable); break;
    }

    // The tip and "Clear Route" row under every page but INFO.
    const auto gap = min (ph - usable, 6);
    const auto rowHeight = min (ph - usable - gap, 22);
    // Keeps 96 px for the button and 8 px for the gap, so pw 344 gives a 240 px tip. Below a pw of
    // 244 the tip holds at 140 while the button narrows: at 200 it has 52 px.
    const auto tipWidth = min (pw, max (pw, 244) - 104);
    const auto clearX = tipWidth + min (pw - tipWidth, 8);
    out.tipLabel = Placement::placed (rect (0, usable + gap, tipWidth, rowHeight));
    out.clearButton = Placement::placed (rect (clearX, usable + gap, min (pw - clearX, 96), rowHeight));
}
} // namespace

//==============================================================================
bool namesLfoRate (const juce::String& destinationName)
{
    // The comparison is exact and case-sensitive, so a destination that is renamed or added has to
    // be changed here as well.
    return destinationName == "LFO1 Rate" || destinationName == "LFO2 Rate" || destinationName == "LFO3 Rate";
}

// Bounds the knob to 82 to 104 px, after taking 22 px off the source height: 120 by 110 gives 88.
// A source without a size yet gets the fixed fallback, also 88.
int cardKnobSize (int sourceWidth, int sourceHeight) noexcept
{
    if (sourceWidth < 1 || sourceHeight < 1)
        return unsizedCardKnob;
    return max (82, min (104, min (sourceHeight - 22, sourceWidth)));
}

int knobSizeFor (int room, int cellWidth, int cardKnob) noexcept
{
    const auto candidate = min (room, cellWidth);
    // The floor is tested before the cap, so a candidate of 52 becomes 56 whatever cardKnob is,
    // while one of 74 becomes 74 or cardKnob, whichever is smaller.
    return candidate < minimumKnob ? minimumKnob : min (candidate, cardKnob);
}

Rect knobInCell (int cellX, int cellWidth, int room, int centreY, int cardKnob) noexcept
{
    const auto k = knobSizeFor (room, cellWidth, cardKnob);
    // Knob and text box are centred vertically as one block, so the dial itself sits 12 px above
    // centreY.
    return rect (cellX + cellWidth / 2 - k / 2, centreY - (k + knobTextBox) / 2, k, k + knobTextBox);
}

// Keeps up to 4 px free under the label, then returns the largest knob that fits with its text box
// and the centre of what is left. With no band at all the room is -24, and knobSizeFor still
// answers 56.
KnobBand knobBand (int y0, int labelHeight, int bandHeight) noexcept
{
    const auto q = min (bandHeight, 4);
    return { bandHeight - q - knobTextBox, y0 + labelHeight + q + (bandHeight - q) / 2 };
}

Rect boxUnderLabel (int y0, int rowHeight, int labelHeight, int width) noexcept
{
    // rowHeight must be at least labelHeight. As a row shrinks, the box loses height first and
    // then the gap, so a row no taller than its label gives an empty box.
    const auto m = min (rowHeight - labelHeight, 3);
    return rect (0, y0 + labelHeight + m, width, min (rowHeight - labelHeight - m, 24));
}

std::array<Rect, 5> tabRow (int innerWidth, int y, int height) noexcept
{
    // The 28 px are the four 7 px gaps. At a span of 368 the tabs are 82, 70, 76, 76 and 64 wide;
    // below that the first four scale down to their floors, and above it the last tab takes all
    // the extra width.
    const auto span = max (0, innerWidth - 28);
    const auto scale = span < 368 ? (double) span / 368.0 : 1.0;
    const auto source = max (58, roundProduct (82.0 * scale));
    const auto dest = max (54, roundProduct (70.0 * scale));
    const auto curve = max (58, roundProduct (76.0 * scale));
    const auto info = max (52, span - (source + dest + 2 * curve));
    const int widths[5] { source, dest, curve, curve, info };

    std::array<Rect, 5> tabs {};
    auto x = 10;
    auto rest = innerWidth;
    for (size_t i = 0; i < 5; ++i)
    {
        if (i > 0)
        {
            const auto gap = min (rest, 7);
            x += gap;
            rest -= gap;
        }
        // The floors can add up to more than innerWidth, so the last tabs are cut to what remains
        // and the row stays inside the card.
        const auto width = min (rest, widths[i]);
        tabs[i] = rect (x, y, width, height);
        x += width;
        rest -= width;
    }
    return tabs;
}

// Places the trigger widgets in content coordinates, either as the compact set or from the row
// table. outputMode is used as a shift count, so it must not be negative; a mode above 4 matches
// no row.
TriggerEditorLayout computeTriggerEditorLayout (int pageWidth, int rest, bool compact, int outputMode) noexcept
{
    TriggerEditorLayout out;
    // A page narrower than 231 px still gets content for 231. The smallest line is then 218 px,
    // which splits into two 104 px columns and a 10 px gap.
    const auto totalWidth = max (231, pageWidth);
    const auto lineWidth = totalWidth - 13;
    out.titleLabel = rect (1, 0, lineWidth, 18);
    out.contentWidth = totalWidth - 11;

    // Everything starts hidden, so the code below writes only the widgets it shows, and rows
    // masked out for the current mode need no handling.
    for (auto& w : out.widgets)
        w = Placement::hidden();

    if (compact)
    {
        // The display takes up spare height between two limits, and the cases join: 206 - 88 is
        // 118 and 248 - 88 is 160. For a rest of 230 it is 142 px high.
        const auto display = rest < 206 ? 118 : (rest < 248 ? rest - 88 : 160);
        out.widgets[TriggerEditorLayout::rangeDisplay] = Placement::shown (rect (1, 24, lineWidth, display));
        out.widgets[TriggerEditorLayout::watchLabel] = Placement::shown (rect (1, display + 32, lineWidth, 16));
        out.widgets[TriggerEditorLayout::watchBox] = Placement::shown (rect (1, display + 51, lineWidth, 25));
        out.contentHeight = max (display + 84, rest);
        return out;
    }

    const auto left = min (lineWidth, (totalWidth - 23) / 2);
    const auto gap = min (lineWidth - left, 10);
    const auto rightX = left + gap + 1;
    const auto rightWidth = lineWidth - left - gap;
    const auto modeBit = 1u << (unsigned) outputMode;

    for (const auto& row : fullTriggerRows)
    {
        if ((row.modes & modeBit) == 0)
            continue;
        const auto x = row.column == RowColumn::left ? 1 : rightX;
        const auto width = row.width == RowWidth::line ? lineWidth : (row.width == RowWidth::left ? left : rightWidth);
        out.widgets[(size_t) row.widget] = Placement::shown (rect (x, row.y, width, row.height));
    }

    const auto tall = outputMode == pulseMode || outputMode == envelopeMode;
    // The last row ends at 483, or at 535 with the pulse or envelope rows; both heights add 9 px
    // below it.
    out.contentHeight = max (tall ? 544 : 492, rest);
    return out;
}

// Lays out title, count, group filter and add button on one line, with the destination list below.
// For a workspace of 420, inner is 400: the title takes 118 and the button 54, and 216 remain for
// a 102 px count, a 6 px gap and a 108 px filter.
ModMapHeaderLayout computeModMapHeaderLayout (int workspaceWidth, int top, int height) noexcept
{
    ModMapHeaderLayout out;
    const auto inner = max (0, workspaceWidth - 20);
    const auto headerHeight = min (height, 28);

    // The cases meet at 216, a third of which is 72; the title stops growing at 118.
    const auto titleWidth = min (workspaceWidth - 20 < 216 ? 72 : min (inner / 3, 118), inner);
    out.title = rect (10, top, titleWidth, headerHeight);

    const auto gap = min (inner - titleWidth, 6);
    const auto addWidth = min (inner - titleWidth - gap, 54);
    auto rest = inner - titleWidth - gap - addWidth;
    // Holds back the 6 px gap before the add button.
    if (rest > 6)
        rest -= 6;

    const auto countX = titleWidth + gap + 10;
    auto countWidth = rest;
    out.groupFilterShown = rest > 189;
    if (out.groupFilterShown)
    {
        // Half the space from 208 on, where half is 104, the fixed width used below that; the
        // filter never exceeds 154.
        const auto filterWidth = rest < 208 ? 104 : min (rest / 2, 154);
        out.groupFilter = rect (countX + rest - filterWidth, top, filterWidth, headerHeight);
        countWidth = rest - filterWidth - 6;
    }

    // A shown filter always leaves enough for the count: the smallest rest of 190 gives 190 - 104
    // - 6 = 80. The count can therefore disappear only after the filter has gone.
    out.countLabelShown = countWidth > 69;
    if (out.countLabelShown)
        out.countLabel = rect (countX, top, countWidth, headerHeight);

    out.addButton = rect (inner - addWidth + 10, top, addWidth, headerHeight);
    const auto listGap = min (height - headerHeight, 7);
    out.destinationList = rect (10, top + headerHeight + listGap, inner, height - headerHeight - listGap);
    return out;
}

// Entry point for the whole view. For a height of 600 with the close button, the strip takes 30
// and 550 remain from y 40: the card runs to 352, and after a 9 px gap the header and list get 229
// px from 361.
ModMapLayout computeModMapLayout (const ModMapInputs& in) noexcept
{
    ModMapLayout out;
    const auto w = in.width, h = in.height;

    out.closeButton = in.closeButtonShown ? Placement::shown (rect (w - 42, 8, 30, 28)) : Placement::hidden();
    out.closeStrip = in.closeButtonShown ? min (max (0, h - 20), 30) : 0;

    const auto inner = max (0, w - 20);
    const auto available = max (0, h - 20) - out.closeStrip;
    const auto top = out.closeStrip + 10;

    auto cardShown = in.cardShown;
    auto cardHeight = 0, headerTop = top, headerHeight = available;
    if (cardShown && in.fullHeightCard)
    {
        // The card takes everything and the header is left with zero height below it. With no
        // height available the card counts as hidden, which skips layoutCard.
        cardHeight = available;
        headerTop = top + available;
        headerHeight = 0;
        cardShown = available > 0;
    }
    else if (cardShown)
    {
        cardHeight = min (available, 312);
        const auto gap = min (available - cardHeight, 9);
        headerTop = top + cardHeight + gap;
        headerHeight = available - cardHeight - gap;
    }

    if (cardShown)
    {
        out.routeCard = Placement::shown (rect (10, top, inner, cardHeight));
        layoutCard (out, in, inner, cardHeight);
    }
    else
    {
        out.routeCard = Placement::hidden();
        // These two are hidden explicitly because layoutCard, which otherwise sets up the card's
        // contents, does not run here.
        out.destinationInfo = Placement::hidden();
        out.routeInfo = Placement::hidden();
    }

    // While a row is followed, out.header stays default-constructed, so headerShown has to be
    // checked before its rectangles are used.
    out.headerShown = ! in.rowFollowing;
    if (out.headerShown)
        out.header = computeModMapHeaderLayout (w, headerTop, headerHeight);
    return out;
}
} // namespace tavo::layout
