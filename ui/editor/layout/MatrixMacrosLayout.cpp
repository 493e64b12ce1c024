/*
 * Turns a page width and height into the rectangles of the MATRIX and MACROS pages, using the two
 * arguments alone and touching no component. Space is mostly spent as a budget: a piece takes the
 * smaller of its nominal size and what is left, then the remainder passes on. When the page is
 * small, the pieces computed later are therefore the first to shrink.
 */
#include "ui/editor/layout/MatrixMacrosLayout.h"

#include <algorithm>

namespace tavo::layout
{
using std::max;
using std::min;

MatrixPageLayout computeMatrixPageLayout (int pageWidth, int pageHeight) noexcept
{
    MatrixPageLayout m;
    const auto aw = max (0, pageWidth - 12), ah = max (0, pageHeight - 12);
    // Two equal toggles share the width less an 8 px gap: for pageWidth 612, aw is 600, BW is 296
    // and the second toggle starts at 310.
    const auto BW = max (118, (aw - 8) / 2);
    const auto BH = min (ah, 30);
    const auto first = min (aw, BW);
    m.matrixViewToggle = rect (6, 6, first, BH);
    m.signalFlowViewToggle = rect (6 + first + min (aw - first, 8), 6, min (aw - first - 8, BW), BH);
    const auto g = min (ah - BH, 8);
    m.matrixPanel = rect (6, BH + g + 6, aw, ah - BH - g);
    return m;
}

MacrosPageLayout computeMacrosPageLayout (int pageWidth, int pageHeight) noexcept
{
    MacrosPageLayout m;
    const auto pw = max (0, pageWidth - 20);

    // Vertical split: selector row, the selected macro's card, the knob card.
    auto v = max (0, pageHeight - 4);
    // The knob card is reserved first, so the selectors and the target card get what remains. For
    // pageHeight 504, v is 500 and KH 120; v drops to 380, w1 to 370, and the target card is 332
    // high.
    const auto KH = min (v, clampInt (roundProduct (v * 0.24), 92, 132));
    v -= KH;
    const auto w1 = v - min (v, 10);
    const auto SR = min (w1, 30);
    const auto SG = min (w1 - SR, 8);

    // Four selectors in one centred row.
    const auto BW = max (76, (pw - 24) / 4);
    const auto rowWidth = 4 * BW + 24;
    auto x = pw / 2 - rowWidth / 2 + 10;
    auto remaining = rowWidth;
    for (int k = 0; k < MacrosPageLayout::numMacros; ++k)
    {
        if (k > 0)
        {
            const auto g = max (0, min (remaining, 8));
            x += g;
            remaining -= g;
        }
        const auto w = max (0, min (remaining, BW));
        m.selectors[(size_t) k] = rect (x, SR / 2 - 13, w, 30);
        x += w;
        remaining -= w;
    }

    // The selected macro's card with its four target rows.
    m.targetCard = rect (10, SR + SG + 2, pw, w1 - SR - SG);
    const auto cw = m.targetCard.getWidth() - 24, ch = m.targetCard.getHeight() - 20;
    m.cardTitle = rect (12, 10, cw, min (ch, 16));
    const auto rowsArea = ch - 16 - 8;
    auto rowTop = 10 + 16 + min (max (0, ch - 16), 8);
    auto left = max (0, 10 + ch - rowTop);
    // 246 is four 54 px rows plus three 10 px gaps, so the two cases meet there. With less, rows
    // stay nominally 54 and the last ones are cut by left.
    const auto nominalRow = rowsArea < 246 ? 54 : min ((rowsArea - 30) / 4, 76);
    const auto LB = min (cw, max (122, roundProduct (cw * 0.3)));
    const auto g2 = min (cw - LB, 8);
    const auto SX = min (cw, max (76, (cw - 12) / 3));

    for (int r = 0; r < MacrosPageLayout::numTargets; ++r)
    {
        if (r > 0)
        {
            const auto g = min (left, 10);
            rowTop += g;
            left -= g;
        }
        const auto RH = max (0, min (nominalRow, left));
        auto& row = m.targetRows[(size_t) r];
        const auto LH = min (RH, 26);
        row.label = rect (12, rowTop, LB, LH);
        row.box = rect (12 + LB + g2, rowTop + LH / 2 - 13, cw - LB - g2, 26);

        const auto g3 = min (RH - LH, 4);
        const auto sliderY = rowTop + LH + g3 + (RH - LH - g3) / 2 - 10;
        auto sliderRest = cw;
        row.amountSlider = rect (12, sliderY, SX, 20);
        sliderRest -= SX + 6;
        const auto minW = max (0, min (sliderRest, max (76, (cw - 12) / 3)));
        row.minSlider = rect (12 + SX + 6, sliderY, minW, 20);
        sliderRest -= minW + 6;
        // The third slider takes what the first two leave, so division remainders land here: cw
        // 476 gives 154, 154 and 156.
        row.maxSlider = rect (12 + SX + 6 + minW + 6, sliderY, sliderRest, 20);

        rowTop += RH;
        left -= RH;
    }

    // The knob card: four columns of caption and knob.
    m.knobCard = rect (10, v + 2, pw, KH);
    const auto iw = m.knobCard.getWidth() - 28;
    const auto knobCardInner = m.knobCard.getHeight() - 20;
    const auto columnNominal = max (72, (iw - 36) / 4);
    auto columnX = 14;
    auto columnsLeft = iw;
    for (int k = 0; k < MacrosPageLayout::numMacros; ++k)
    {
        if (k > 0)
        {
            const auto g = max (0, min (columnsLeft, 12));
            columnX += g;
            columnsLeft -= g;
        }
        const auto column = max (0, min (columnsLeft, columnNominal));
        const auto labelH = max (0, min (knobCardInner, 16));
        // The 54 px floor wins over the room in a short card. For a KH of 120 and wide columns, KZ
        // is 100 - 16 - 3 - 10 = 71.
        const auto KZ = clampInt (min (knobCardInner - labelH - 3 - 10, column), 54, 78);
        auto& c = m.knobColumns[(size_t) k];
        c.label = rect (columnX, 10, column, labelH);
        c.knob = rect (columnX + column / 2 - KZ / 2,
                       labelH + 3 + (knobCardInner - labelH - 3) / 2 - (KZ + 24) / 2 + 10, KZ, KZ + 24);
        columnX += column;
        columnsLeft -= column;
    }
    return m;
}
} // namespace tavo::layout
