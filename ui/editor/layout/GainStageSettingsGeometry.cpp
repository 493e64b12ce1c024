/*
 * Works out the rectangles of the gain stage, signal flow and settings pages and of the cards on
 * them. The six functions are independent of one another: they take a size, start at that
 * component's own origin and return a fresh result, so nothing is shared between calls. Inside
 * them a running remainder is spent along a row or column, with wishes cut to what is left and the
 * last part often taking the rounding pixels. Widths that scale have a fixed floor, chosen so that
 * the size does not jump where scaling begins.
 */
#include "ui/editor/layout/GainStageSettingsLayout.h"

#include <algorithm>

namespace tavo::layout
{
GainStageHeaderLayout computeGainStageHeaderLayout (int pageWidth, int pageHeight) noexcept
{
    GainStageHeaderLayout layout;
    const auto gw = atLeastZero (pageWidth - 20);
    // Three buttons and two gaps of 8 fill the width: gw 616 gives 200 per button and a row
    // starting at x 10.
    const auto bw = std::max (110, (gw - 16) / 3);
    const auto rowHeight = std::min (pageHeight, 28);
    auto x = gw / 2 - (3 * bw + 16) / 2 + 10;
    auto remaining = gw;
    for (auto& button : layout.subPageButtons)
    {
        // The remainder goes below zero once the row is full, so it is clamped before use and
        // later buttons get width 0.
        const auto w = std::min (atLeastZero (remaining), bw);
        button = rect (x, rowHeight / 2 - 14, w, 28);
        x += w + 8;
        remaining -= w + 8;
    }

    const auto top = rowHeight + std::min (pageHeight - rowHeight, 10);
    layout.content = rect (10, top, gw, pageHeight - top);

    // The strips share the area of content. An odd pixel goes to the output strip: gw 617 gives
    // 303, a gap of 10 and 304.
    const auto r = std::min (gw, (gw - 10) / 2);
    const auto gap = std::min (gw - r, 10);
    layout.inputStrip = rect (10, top, r, pageHeight - top);
    layout.outputStrip = rect (r + gap + 10, top, gw - r - gap, pageHeight - top);
    return layout;
}

ChannelStripLayout computeChannelStripLayout (int w, int h) noexcept
{
    ChannelStripLayout layout;
    const auto iw = atLeastZero (w - 36), ih = atLeastZero (h - 28);
    const auto titleH = std::min (ih, 18);
    layout.title = rect (18, 14, iw, titleH);
    auto rest = ih - titleH;
    const auto gap = std::min (rest, 10);
    rest -= gap;

    const auto mw = clampInt (roundProduct (iw * 0.28), 92, 150);
    const auto fw = clampInt (roundProduct (iw * 0.22), 86, 136);
    const auto hh = std::min (rest, 16);
    const auto headY = 14 + titleH + gap;

    // Meter, fader and pan take their widths from left to right, so the pan column is the first to
    // shrink. With iw 500 they are 140, 110 and 218, with two gaps of 16.
    auto across = iw;
    const auto meterW = std::min (across, mw);
    across -= meterW;
    const auto faderGap = std::min (across, 16);
    across -= faderGap;
    const auto faderW = std::min (across, fw);
    across -= faderW;
    const auto panGap = std::min (across, 16);
    across -= panGap;
    const auto panW = std::min (across, iw - mw - fw < 143 ? 110 : iw - mw - fw - 32);

    const auto meterX = 18, faderX = meterX + meterW + faderGap, panX = faderX + faderW + panGap;
    layout.meterHead = rect (meterX, headY, meterW, hh);
    layout.faderHead = rect (faderX, headY, faderW, hh);
    layout.panHead = rect (panX, headY, panW, hh);

    rest -= hh;
    const auto rowGap = std::min (rest, 8);
    rest -= rowGap;
    // The rows keep 2 px free above and below; under 5 px of rest they collapse to 0.
    const auto rh = rest >= 5 ? rest - 4 : 0;
    const auto rowsY = headY + hh + rowGap + 2;
    layout.meter = rect (meterX, rowsY, meterW, rh);
    layout.fader = rect (faderX, rowsY, faderW, rh);

    // The pan column: the stereo button at the bottom, the knob centred above it.
    const auto buttonH = atLeastZero (std::min (rh, 32) - 2);
    const auto buttonY = rowsY + rh + 1 - buttonH;
    layout.stereoButton = rect (panX + 4, buttonY, panW < 9 ? 0 : panW - 8, buttonH);
    // The knob follows the smaller of column height and width, but is held between 72 and 104.
    const auto pk = clampInt (std::min ({ rh - 10 - 10, panW - 8, 104 }), 72, 104);
    const auto knobTop = headY + hh, knobSpace = buttonY - 4 - knobTop;
    // The bounds are 20 px taller than wide and centred between the headings and the button. With
    // h 428 and a wide column the space is 321, the knob 104 x 124 and its top 156.
    layout.panKnob = rect (panX + (panW - pk) / 2, knobTop + (knobSpace - (pk + 20)) / 2, pk, pk + 20);
    return layout;
}

MonitorCardLayout computeMonitorCardLayout (int w, int h) noexcept
{
    MonitorCardLayout layout;
    const auto W = atLeastZero (w - 20), Hn = atLeastZero (h - 20);
    // The box takes a fifth of the width from 750 px on, where that equals the 150 used below it,
    // and stops at 210.
    const auto sb = W < 750 ? 150 : std::min (W / 5, 210);
    const auto tw = std::min (W, W - sb < 191 ? 180 : W - sb - 10);
    const auto rowH = std::min (Hn, 24);
    layout.title = rect (10, 10, tw, rowH);
    // Cut to what the title leaves and placed from the right edge, so the box stays right-aligned
    // when it shrinks.
    const auto sb2 = std::min (sb, W - tw - std::min (W - tw, 10));
    layout.sourceBox = rect (10 + W - sb2, 10, sb2, rowH);

    const auto bodyGap = std::min (Hn - 24, 10);
    const auto bt = 10 + 24 + bodyGap;
    const auto bh = atLeastZero (Hn - 24 - bodyGap);

    const auto mc = std::min (W, clampInt (roundProduct (W * 0.21), 220, 330));
    const auto mi = std::max (18, mc / 5);
    // Half the body less a 12 px gap and two 18 px labels, with the label added back. A body of
    // 400 gives two rows of 194; low bodies use 138, and the second row is cut to what remains.
    const auto rs = (bh - 48) / 2 < 121 ? 138 : (bh - 48) / 2 + 18;
    auto placeMeterRow = [&] (size_t i, int top, int rowHeight)
    {
        const auto labelH = std::min (rowHeight, 18);
        layout.meterLabels[i] = rect (10, top, mc, labelH);
        // Below the 18 px label, 4 px stay free above and below the meter, so a row of 194 holds a
        // meter of 168.
        layout.meters[i] = rect (10 + mi, top + labelH + 4, mc - 2 * mi, rowHeight - labelH - 8);
    };
    const auto r1 = std::min (bh, rs);
    placeMeterRow (0, bt, r1);
    const auto rowGap = std::min (bh - r1, 12);
    placeMeterRow (1, bt + r1 + rowGap, std::min (bh - r1 - rowGap, rs));

    const auto columnGap = std::min (W - mc, 14);
    const auto rc = std::min (W - mc - columnGap, clampInt (roundProduct (W * 0.3), 300, 460));
    const auto rx = 10 + W - rc;

    // The scope gets what the outer columns and two gaps of 14 leave: W 900 gives 900 - 220 - 300
    // - 28 = 352.
    const auto sw = W - mc - 14 - rc - 14;
    layout.scopeLabel = rect (mc + 14 + 10, bt, sw, std::min (bh, 18));
    layout.scope = rect (mc + 14 + 10, bt + 18 + 6, sw, bh - 24);

    const auto bb = std::min (bh, 28);
    // The third button takes the rest, rounding included: rc 300 gives 94, 94 and 96.
    const auto first = std::min (rc, std::max (78, (rc - 16) / 3));
    const auto second = std::min (atLeastZero (rc - first - 8), first);
    layout.viewButtons[0] = rect (rx, bt, first, bb);
    layout.viewButtons[1] = rect (rx + first + 8, bt, second, bb);
    layout.viewButtons[2] = rect (rx + first + second + 16, bt, rc - first - second - 16, bb);

    auto rest = bh - bb;
    const auto labelGap = std::min (rest, 8);
    rest -= labelGap;
    const auto labelH = std::min (rest, 18);
    rest -= labelH;
    const auto labelY = bt + bb + labelGap;
    layout.analyzerLabel = rect (rx, labelY, rc, labelH);
    const auto gap = std::min (rest, 6);
    const auto d = rest - gap;
    // A quarter of the height goes to the image meter, from 74 to 112 px; 296 / 4 and 448 / 4 meet
    // those limits. For d 340 it is 85, and the analyser keeps 247 after an 8 px gap.
    const auto im = std::min (d, d < 296 ? 74 : d < 448 ? d / 4 : 112);
    layout.analyzer = rect (rx, labelY + labelH + gap, rc, d - im - std::min (d - im, 8));
    const auto imageW = rc - 8, imageH = im - 8;
    // Below 9 px in either direction imageMeter keeps its default rectangle.
    if (imageW >= 9 && imageH >= 9)
        layout.imageMeter = rect (rx + 4, Hn - im + 14, imageW, imageH);
    return layout;
}

LimiterCardLayout computeLimiterCardLayout (int w, int h) noexcept
{
    LimiterCardLayout layout;
    const auto S = atLeastZero (w - 36), U = atLeastZero (h - 24);
    const auto titleW = std::min (S, 160), titleH = std::min (U, 20);
    layout.title = rect (18, 12, titleW, titleH);
    // The readout has a fixed width of 260 and is centred in the space right of the title. For S
    // 864 it starts at 18 + 160 + 222 = 400.
    layout.readout = rect (18 + titleW + (S - titleW - 260) / 2, 12, 260, titleH);

    const auto optionGap = std::min (U - 20, 8);
    const auto optionY = 12 + 20 + optionGap;
    const auto oh = std::min (U - 20 - optionGap, 30);
    // A group is a label, an 8 px gap and a 92 px toggle, so the label gets the group less 100. It
    // keeps 88 in narrow groups, where the toggle shrinks instead.
    auto labelWidth = [] (int group) { return group < 189 ? 88 : group - 100; };

    const auto lg = S < 760 ? 190 : std::min (S / 4, 250);
    const auto enableW = std::min (lg, labelWidth (lg));
    layout.enableLabel = rect (18, optionY, enableW, oh);
    const auto enableGap = std::min (lg - enableW, 8);
    layout.enableToggle = rect (18 + enableW + enableGap, optionY, std::min (lg - enableW - enableGap, 92), oh);

    const auto rg = std::min (S - lg, S - lg < 720 ? 240 : std::min ((S - lg) / 3, 340));
    const auto matchW = std::min (rg, labelWidth (rg));
    // Placed from the right edge, so the match group stays right-aligned while the enable group
    // starts at the left.
    const auto matchX = 18 + S - rg;
    layout.matchLabel = rect (matchX, optionY, matchW, oh);
    layout.matchToggle = rect (matchX + matchW + 8, optionY, std::min (rg - matchW - 8, 92), oh);

    const auto columnsY = optionY + oh + std::min (U - 20 - optionGap - oh, 10);
    const auto bottom = 12 + U;
    const auto columnsH = atLeastZero (bottom - columnsY);
    const auto bodyY = columnsY + 16 + 8, bodyH = atLeastZero (bottom - bodyY);

    // x and across must move together by the column width plus 18. The remainder can turn
    // negative, so the later columns clamp it first.
    auto across = S;
    auto x = 18;
    const auto ic = std::min (across, clampInt (roundProduct (S * 0.11), 96, 138));
    layout.meterCaption = rect (x, columnsY, ic, 16);
    layout.meter = rect (x, bodyY + 2, ic, bodyH - 4);
    x += ic + 18;
    across -= ic + 18;

    const auto tc = std::min (atLeastZero (across), clampInt (roundProduct (S * 0.13), 112, 168));
    layout.thresholdCaption = rect (x, columnsY, tc, 16);
    layout.threshold = rect (x + 6, bodyY, tc - 12, bodyH);
    // Same corner and width as the threshold control, but ending 28 px higher.
    layout.thresholdOverlay = rect (x + 6, bodyY, tc - 12, bodyH - 28);
    x += tc + 18;
    across -= tc + 18;

    // Uses the threshold's width as its wish so that the two controls match, and narrows only when
    // room runs out.
    const auto cc = std::min (atLeastZero (across), tc);
    layout.ceilingCaption = rect (x, columnsY, cc, 16);
    layout.ceiling = rect (x + 6, bodyY, cc - 12, bodyH);
    x += cc + 18;
    across -= cc + 18;

    const auto rc = std::min (atLeastZero (across), clampInt (roundProduct (S * 0.17), 150, 238));
    layout.releaseCaption = rect (x, columnsY, rc, 16);
    const auto rowH = std::min (bodyH, 34);
    // The auto-release row is fixed to the bottom first; the knob is then centred in what remains
    // above it, less 6 px.
    const auto rowY = bottom - rowH;
    const auto autoW = std::min (rc, labelWidth (rc));
    layout.autoReleaseLabel = rect (x, rowY, autoW, rowH);
    const auto autoGap = std::min (rc - autoW, 8);
    layout.autoReleaseToggle = rect (x + autoW + autoGap, rowY, std::min (rc - autoW - autoGap, 92), rowH);
    const auto knobSpace = rowY - 6 - bodyY;
    const auto rk = clampInt (std::min (knobSpace, rc), 82, 128);
    layout.releaseKnob = rect (x + (rc - rk) / 2, bodyY + (knobSpace - (rk + 24)) / 2, rk, rk + 24);
    x += rc + 18;

    // The history takes the rest up to the right inset. For S 864 the columns are 96, 112, 112 and
    // 150, so it starts at 560 and is 322 wide.
    layout.history = rect (x, columnsY + 4, 18 + S - x, columnsH - 8);
    return layout;
}

SignalFlowCardsLayout computeSignalFlowCardsLayout (int pageWidth, int pageHeight, int numStages) noexcept
{
    SignalFlowCardsLayout layout;
    const auto aw = atLeastZero (pageWidth - 12), ah = atLeastZero (pageHeight - 12);
    const auto t = std::min (ah, 38);
    const auto a = ah - t;
    const auto rounded = roundProduct (a * 0.64);
    // The path card takes 64% of the height but at least 230, and leaves 130 for the gap and the
    // detail card. The 360 keeps that limit from falling below 230. A height of 500 gives 320, a
    // gap of 10 and 170.
    const auto ph = std::min (a, rounded < 230 ? 230 : std::min (std::max (a, 360) - 130, rounded));
    layout.pathCard = rect (6, t + 6, aw, ph);
    const auto g = std::min (a - ph, 10);
    layout.detailCard = rect (6, t + 6 + ph + g, aw, a - ph - g);

    const auto w = layout.pathCard.getWidth(), h = layout.pathCard.getHeight();
    const auto cw = atLeastZero (w - 32), ch = atLeastZero (h - 28);
    const auto th = std::min (ch, 20);
    const auto g1 = std::min (ch - th, 4);
    const auto hh = std::min (ch - th - g1, 34);
    const auto r = ch - th - g1 - hh;
    const auto g2 = std::min (r, 10);
    layout.pathTitle = rect (16, 14, cw, th);
    layout.pathHelp = rect (16, 14 + th + g1, cw, hh);

    const auto n = std::max (0, numStages);
    layout.columns = w - 32 > 859 ? 5 : 3;
    // Division rounded up: 12 stages in 5 columns need 3 rows. At least 1 row is kept, since the
    // button height below divides by it.
    layout.rows = std::max (1, (n + layout.columns - 1) / layout.columns);
    const auto bw = std::max (112, (cw - 8 * layout.columns + 8) / layout.columns);
    const auto bh = clampInt ((r - g2 - 8 * layout.rows + 8) / layout.rows, 42, 62);
    const auto gridY = 14 + th + g1 + hh + g2;
    // Stages beyond the size of the button array get no rectangle, though they still count towards
    // the rows. Callers can read placed to see how many are valid.
    layout.placed = std::min (n, (int) layout.stageButtons.size());
    // Filled row by row in the path card's coordinates: with 5 columns, index 7 lands in column 2
    // of row 1.
    for (int i = 0; i < layout.placed; ++i)
        layout.stageButtons[(size_t) i] = rect (16 + (i % layout.columns) * (bw + 8), gridY + (i / layout.columns) * (bh + 8), bw, bh);

    const auto dw = atLeastZero (layout.detailCard.getWidth() - 32), dh = atLeastZero (layout.detailCard.getHeight() - 24);
    const auto titleH = std::min (dh, 20);
    const auto detailGap = std::min (dh - titleH, 6);
    layout.stageTitle = rect (16, 12, dw, titleH);
    layout.stageDetail = rect (16, 12 + titleH + detailGap, dw, dh - titleH - detailGap);
    return layout;
}

SettingsLayout computeSettingsLayout (int pageWidth, int pageHeight, int settingsSubPage) noexcept
{
    SettingsLayout layout;
    const auto pw = atLeastZero (pageWidth - 20);
    const auto trh = std::min (atLeastZero (pageHeight - 20), 28);
    // The width is a third of the row although two tabs are placed. For pw 616 it is 200, and the
    // second tab starts at 218.
    const auto tabW = std::max (104, (pw - 16) / 3);
    layout.generalTab = rect (10, 10, std::min (pw, tabW), trh);
    layout.versionTab = rect (10 + tabW + 8, 10, std::min (atLeastZero (pw - tabW - 8), tabW), trh);

    const auto below = atLeastZero (pageHeight - 20) - trh;
    const auto gap = std::min (below, 6);
    layout.viewport = rect (10, trh + gap + 10, pw, below - gap);
    const auto vh = layout.viewport.getHeight();
    // The content is 14 px narrower than the viewport but never below 760, so in a narrow viewport
    // it is wider than the view.
    const auto cws = std::max (774, layout.viewport.getWidth()) - 14;
    layout.contentWidth = cws;

    // A card's title and subtitle; the rows start 8 px under the subtitle.
    auto titled = [] (int inset, int innerWidth, Rect& title, Rect& subtitle)
    {
        // Returns the y of the first row: an inset of 18 gives 60, one of 16 gives 58.
        title = rect (inset, inset, innerWidth, 19);
        subtitle = rect (inset, inset + 20, innerWidth, 14);
        return inset + 20 + 14 + 8;
    };

    if (settingsSubPage == 1)
    {
        layout.versionCard = rect (0, 0, cws, std::max (340, roundProduct (vh * 0.54)));
        const auto iw = cws - 36;
        auto y = titled (18, iw, layout.versionTitle, layout.versionSubtitle);
        for (size_t i = 0; i < 2; ++i, y += 34 + 6)
        {
            layout.versionCaptions[i] = rect (18, y, std::min (iw, 240), 34);
            layout.versionValues[i] = rect (18 + 240, y, iw - 240, 34);
        }
        layout.contentHeight = layout.versionCard.getHeight();
        // Returns early, so the rectangles of the general cards stay at their defaults on this
        // sub-page.
        return layout;
    }

    layout.stacked = cws < 1040;
    if (! layout.stacked)
    {
        // Adding 14 restores the viewport width before the 26 px are taken off. For cws 1186 the
        // display card is 751 wide and the monitor card 423.
        const auto dw = std::max (560, roundProduct ((cws + 14 - 26) * 0.64));
        const auto dh = std::max (286, roundProduct (vh * 0.34));
        const auto mw = cws - dw < 233 ? 220 : cws - dw - 12;
        layout.displayCard = rect (0, 0, dw, dh);
        layout.monitorCard = rect (dw + 12, 0, mw, dh);
        layout.contentHeight = dh + 10;
    }
    else
    {
        const auto rounded = roundProduct (vh * 0.34);
        // The stacked card is 34 px higher than the rounded share and has a floor of 332; both
        // height sums include 10 px below the last card.
        const auto dh = rounded < 299 ? 332 : rounded + 34;
        const auto mh = std::max (176, roundProduct (vh * 0.21));
        layout.displayCard = rect (0, 0, cws, dh);
        layout.monitorCard = rect (0, dh + 10, cws, mh);
        layout.contentHeight = dh + mh + 20;
    }

    const auto iw = layout.displayCard.getWidth() - 36;
    auto y = titled (18, iw, layout.displayTitle, layout.displaySubtitle);
    const auto lc = std::min (iw, (iw - 12) / 2);
    constexpr bool narrowControl[] { true, false, true, false, false, true };   // the toggles are 52 wide
    // A row is a 14 px caption, 4 px of space and a 28 px control, and 12 px follow it. From 60, y
    // ends at 234 after three rows.
    for (size_t row = 0; row < 3; ++row, y += 46 + 12)
        for (size_t col = 0; col < 2; ++col)
        {
            const auto i = row * 2 + col;
            const auto x = col == 0 ? 18 : 18 + lc + 12;
            const auto w = col == 0 ? lc : iw - lc - 12;
            layout.rowCaptions[i] = rect (x, y, w, 14);
            layout.rowControls[i] = rect (x, y + 18, narrowControl[i] ? std::min (w, 52) : w, 28);
        }
    // The loop has already added 12 px of spacing, so it is taken back and added again only as far
    // as the card reaches. A card of 286 leaves 52 px for this row, and a button 36 high.
    const auto lastY = y - 12 + std::min (layout.displayCard.getHeight() - (y - 12), 12);
    const auto lastH = std::min (layout.displayCard.getHeight() - lastY, 56);
    const auto clearW = std::min (iw, iw < 409 ? 220 : iw - 188);
    layout.clearCaption = rect (18, lastY, clearW, lastH);
    layout.clearButton = rect (18 + clearW + 12, lastY + 8, std::min (iw - clearW - 12, 176), lastH - 16);

    const auto mi = layout.monitorCard.getWidth() - 32;
    y = titled (16, mi, layout.monitorTitle, layout.monitorSubtitle);
    const auto vw = mi < 204 ? 102 : std::min (mi / 2, 168);
    // Leaves 10 px and the value column beside the caption: mi 391 gives a value width of 168 and
    // a caption of 213.
    const auto capW = std::min (mi, mi - vw < 107 ? 96 : mi - vw - 10);
    const auto rowH = layout.stacked ? 34 : 42;
    for (size_t i = 0; i < 3; ++i, y += rowH + 10)
    {
        layout.monitorCaptions[i] = rect (16, y, capW, rowH);
        const auto valueGap = std::min (mi - capW, 10);
        layout.monitorValues[i] = rect (16 + capW + valueGap, y, std::min (mi - capW - valueGap, vw), rowH);
    }

    // The link row uses what is left above a 12 px bottom margin, up to 32, and is dropped under
    // 24. Side by side, a card of 286 leaves 60 and shows it; stacked, a card of 176 has no room,
    // and the three rectangles keep their defaults.
    const auto linkH = std::min (32, layout.monitorCard.getHeight() - 12 - y);
    if (linkH >= 24)
    {
        const auto buttonW = std::min (atLeastZero (mi - linkH - 10), 240);
        layout.makerImage = rect (16, y, linkH, linkH);
        layout.makerButton = rect (16 + linkH + 10, y, buttonW, linkH);
        layout.makerCaption = rect (16 + linkH + 10 + buttonW + 10, y, atLeastZero (mi - linkH - buttonW - 20), linkH);
    }
    return layout;
}
} // namespace tavo::layout
