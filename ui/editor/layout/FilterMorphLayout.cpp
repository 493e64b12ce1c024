/*
 * Turns a page size and a few view flags into rectangles, with no component access and no state
 * kept between calls. The full form cuts a 31% column off the right for the axis panel, has the
 * axis function fill it in the panel's own coordinates, and stacks the rest by morph count. The
 * compact form starts to the right of the slot strip and uses the same box-row helper. Heights are
 * spent from top to bottom: a gap or row takes the smaller of its wish and what remains, so a
 * short page loses its lowest parts first.
 */
#include "ui/editor/layout/FilterMorphLayout.h"

#include <algorithm>

namespace tavo::layout
{
namespace
{
using std::max;
using std::min;

// The quality box and the waveform overlay box on one row: the second right-aligned at
// rightEdge, the first from left to 10 px before it. Returns false when no room is left.
bool placeBoxRow (FilterMorphLayout& f, int left, int width, int rightEdge, int top, int height)
{
    if (height < 1 || width < 1)
        return false;

    // The overlay box takes a third of the row between 132 and 170 px. The switch at 396 is
    // seamless because 396 / 3 is 132. A width of 480 gives 160 and leaves 310 for the quality box
    // after the 10 px gap.
    const auto BX = min (width, width < 396 ? 132 : min (width / 3, 170));
    const auto overlayX = rightEdge - BX;
    f.waveOverlayBox = rect (overlayX, top, BX, height);
    f.qualityBox = rect (left, top, overlayX - left - min (overlayX - left, 10), height);
    return true;
}

// The box row below the visualiser: gap min (rest, 8), top 2 px below it, height min (rest, 30) - 4.
void placeBoxRowBelow (FilterMorphLayout& f, int left, int width, int rightEdge, int visualizerBottom, int rest)
{
    // A negative rest gives no gap and then fails the rest >= 1 test, so placeBoxRow is not
    // called. With 38 px left, the gap is 8, the row gets 30 and the boxes are 26 high. Fewer than
    // 5 px after the gap make the height 0, and placeBoxRow returns false.
    const auto g = min (max (0, rest), 8);
    rest -= g;
    f.boxesShown = rest >= 1 && width >= 1
                   && placeBoxRow (f, left, width, rightEdge, visualizerBottom + g + 2, max (0, min (rest, 30) - 4));
}
} // namespace

MorphAxisLayout computeMorphAxisLayout (int panelWidth, int panelHeight, const MorphAxisInputs& in) noexcept
{
    MorphAxisLayout a;
    const auto pw = max (0, panelWidth - 20), ph = max (0, panelHeight - 20);
    const auto bottom = 10 + ph;

    a.titleLabel = rect (10, 10, pw, min (ph, 18));

    // Engine row: the morph engine box and the Z-plane button.
    const auto rowY = 10 + 18 + 4 + 3;
    auto rest = max (0, bottom - rowY);
    const auto rowH = min (rest, 24);
    // The button takes half the row between 96 and 146 px and the engine box gets the rest less 8.
    // For pw 300 both are 146 wide.
    const auto e2 = pw < 192 ? 96 : min (pw / 2, 146);
    const auto e1 = min (pw, pw - e2 < 97 ? 88 : pw - e2 - 8);
    a.engineBox = rect (10, rowY, e1, rowH);
    a.zPlaneButton = rect (10 + e1 + min (pw - e1, 8), rowY, min (pw - e1 - 8, e2), rowH);
    rest -= rowH;
    const auto gap1 = min (rest, 8);
    const auto gap2 = min (rest - gap1, 8);
    const auto axisTop = rowY + rowH + gap1 + gap2;

    // Two rows of axis knobs, each a label above a square knob.
    const auto AH = max (0, bottom - axisTop);
    const auto RH = max (0, min (AH, (AH - 10) / 2));
    const auto LH = min (RH, 14);
    // The knob is as large as its half column and the row less 20 px allow, but is held at 58 or
    // more even when the row is smaller.
    const auto KS = clampInt (min ({ (pw - 10) / 2, RH - 20, 90 }), 58, 90);
    const auto rowGap = min (AH - RH, 10);
    const auto columnW = min (pw, (pw - 10) / 2);

    // Centres the knob between the label and the row's end with 4 px kept at both sides. For RH
    // 120, a 14 px label and KS 90 the top is 14 + 4 + 4 = 22, so the knob ends at 112.
    auto knobTop = [&] (int rowTop, int labelH) { return rowTop + labelH + (RH - labelH - 8 - KS) / 2 + 4; };
    auto centredKnob = [&] (int columnX, int width, int rowTop, int labelH)
    { return rect (columnX + width / 2 - KS / 2, knobTop (rowTop, labelH), KS, KS); };

    // The Z flag is tested first and decides alone: Y and Z share the upper row and X is centred
    // below, whatever the Y flag says.
    if (in.zKnobVisible)
    {
        a.yLabel = rect (10, axisTop, columnW, LH);
        a.yKnob = centredKnob (10, columnW, axisTop, LH);
        a.zLabel = rect (10 + columnW + 10, axisTop, columnW, LH);
        a.zKnob = centredKnob (10 + columnW + 10, columnW, axisTop, LH);

        const auto secondTop = axisTop + RH + rowGap;
        const auto secondLabelH = min (max (0, bottom - secondTop), 14);
        a.xLabel = rect (10, secondTop, pw, secondLabelH);
        a.xKnob = centredKnob (10, pw, secondTop, secondLabelH);
    }
    else if (in.yKnobVisible)
    {
        a.xLabel = rect (10, axisTop, columnW, LH);
        a.xKnob = centredKnob (10, columnW, axisTop, LH);
        a.yLabel = rect (10 + columnW + 10, axisTop, columnW, LH);
        a.yKnob = centredKnob (10 + columnW + 10, columnW, axisTop, LH);
    }
    else
    {
        a.xLabel = rect (10, axisTop, pw, LH);
        a.xKnob = centredKnob (10, pw, axisTop, LH);
        a.retroShown = ! in.zPlaneMorphOn;
        if (a.retroShown)
        {
            const auto retroW = pw < 120 ? 110 : (pw < 180 ? pw - 10 : 170);
            a.retroButton = rect (10 + pw / 2 - retroW / 2, axisTop + RH + rowGap + 2, retroW, 28);
        }
    }
    return a;
}

FilterMorphLayout computeFilterMorphFullLayout (int pageWidth, int pageHeight, const FilterMorphInputs& in) noexcept
{
    FilterMorphLayout f;
    const auto aw = max (0, pageWidth - 12), ah = max (0, pageHeight - 12);
    // For aw 1000 the column is 310 and LW 690. Its first 8 px are the gap, so the panel starts at
    // 704 and is 302 wide.
    const auto AC = min (aw, roundProduct (aw * 0.31));
    const auto LW = aw - AC;

    f.morphAxisPanel = rect (aw + min (AC, 8) - AC + 6, 6, AC - min (AC, 8), ah);
    f.axis = computeMorphAxisLayout (f.morphAxisPanel.getWidth(), f.morphAxisPanel.getHeight(), in.axis);

    if (in.morphCountIndex < 2)
    {
        // The 46 px held back are two 8 px gaps and the 30 px box row. For ah 346, usable is 300:
        // morph space 200, visualiser 100, and the 38 px left go to placeBoxRowBelow.
        const auto usable = max (0, ah - 46);
        const auto MS = min (ah, 2 * usable / 3);
        f.morphSpaceShown = f.visualizerShown = true;
        f.morphSpace = rect (6, 6, LW, MS);
        const auto g1 = min (ah - MS, 8);
        const auto VH = min (ah - MS - g1, usable - 2 * usable / 3);
        f.visualizer = rect (6, MS + g1 + 6, LW, VH);
        placeBoxRowBelow (f, 6, LW, LW + 6, f.visualizer.getBottom(), ah - MS - g1 - VH);
    }
    else if (in.morphViewSelection == 0)
    {
        const auto BR = min (ah - 8, 30);
        f.morphSpaceShown = true;
        f.morphSpace = rect (6, 6, LW, ah - 8 - BR);
        f.boxesShown = placeBoxRow (f, 6, LW, LW + 6, ah - BR, BR - 4);
    }
    else
    {
        f.visualizerShown = true;
        f.visualizer = rect (6, 6, LW, ah);
    }

    // Keeps the rule that both box rectangles are empty whenever boxesShown is false.
    if (! f.boxesShown)
        f.qualityBox = f.waveOverlayBox = {};
    return f;
}

FilterMorphLayout computeFilterMorphCompactLayout (int pageWidth, int pageHeight, int slotStripWidth) noexcept
{
    FilterMorphLayout f;
    // The strip's width plus 8 px is skipped, but no more than the page has. A page of 900 beside
    // a strip of 300 gives x0 314 and CW 580.
    const auto lead = min (pageWidth - 12, slotStripWidth + 8);
    const auto x0 = lead + 6;
    const auto CW = max (0, pageWidth - 12 - lead);
    const auto ah = max (0, pageHeight - 12);
    // Both views get the same height here, unlike the 2:1 split of the full form.
    const auto HS = max (0, ah - 46) / 2;

    f.morphSpaceShown = f.visualizerShown = true;
    f.morphSpace = rect (x0, 6, CW, min (ah, HS));
    auto rest = ah - f.morphSpace.getHeight();
    const auto g = min (rest, 8);
    rest -= g;
    f.visualizer = rect (x0, f.morphSpace.getBottom() + g, CW, min (rest, HS));
    rest -= f.visualizer.getHeight();
    placeBoxRowBelow (f, x0, CW, pageWidth - 12 + 6, f.visualizer.getBottom(), rest);

    if (! f.boxesShown)
        f.qualityBox = f.waveOverlayBox = {};
    return f;
}
} // namespace tavo::layout
