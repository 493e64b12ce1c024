/*
 * Turns widths and heights into the rectangles of a sub-page header and of five pages: filter
 * drive, overdrive, clip, sidechain and stereo. The functions share no state and touch no
 * component; each fills a fresh struct from its arguments, so they can be called in any order. The
 * pages work from z, the width inside two 14 px margins, divide it into panels and hand finished
 * cells to the layoutKnobCell family. Filter drive, overdrive and two of the sidechain modes add a
 * second panel only when z is large enough; otherwise that panel's parts keep their initial
 * values.
 */
#include "ui/editor/layout/SonicControlLayout.h"

#include <algorithm>

namespace tavo::layout
{
namespace
{
// A panel's inner area under its title.
Rect panelInner (Rect panel) noexcept
{
    // Leaves 12 px at each side, 28 on top and 10 below: a 300 by 200 panel at 14, 41 gives 276 by
    // 162 at 26, 69.
    return rect (panel.getX() + 12, panel.getY() + 28, panel.getWidth() - 24, panel.getHeight() - 38);
}

// Ten pixels under the section label, which ends at 31. With the height of ch - 53 used by filter
// drive and overdrive, a full panel ends 12 px above the bottom.
constexpr int panelTop = 41;
// Compared with z and not with the page width, so the monitor first appears at a width of 848.
constexpr int monitorMinInnerWidth = 820;
} // namespace

SonicHeaderLayout computeSonicHeaderLayout (int pageWidth, int pageHeight) noexcept
{
    SonicHeaderLayout layout;
    const auto pw = atLeastZero (pageWidth - 20);
    // Four gaps of 8 make the 32. At a page width of 1000, pw is 980, a button gets 189, and the
    // row of 977 starts at x 12.
    const auto bw = std::max (84, (pw - 32) / 5);
    const auto rowHeight = std::min (pageHeight, 28);
    auto x = pw / 2 - (5 * bw + 32) / 2 + 10;
    auto remaining = pw;
    for (auto& button : layout.subPageButtons)
    {
        // The budget in remaining cuts the end of the row: at pw 400 four buttons keep the minimum
        // of 84 and the fifth gets 32.
        const auto w = std::min (atLeastZero (remaining), bw);
        button = rect (x, rowHeight / 2 - 14, w, 28);
        x += w + 8;
        remaining -= w + 8;
    }

    // The gap gives way before the container's height can turn negative: a page 600 high gives the
    // container 567 from y 33, one 20 high gives it 0 from y 20.
    const auto gap = std::min (pageHeight - rowHeight, 5);
    const auto top = rowHeight + gap;
    layout.container = rect (10, top, pw, pageHeight - top);
    return layout;
}

FilterDriveLayout computeFilterDriveLayout (int cw, int ch) noexcept
{
    FilterDriveLayout layout;
    const auto z = cw - 28;
    const auto h = ch - 53;
    layout.sectionLabel = rect (14, 12, z, 19);

    auto coreWidth = z;
    if (z >= monitorMinInnerWidth)
    {
        // At z 1000 the monitor takes 420, from x 594 to the right margin, and the core panel
        // keeps 552, with 28 px between them.
        const auto mw = clampInt (roundProduct (z * 0.42), 320, 460);
        layout.monitorPanel = rect (z - mw + 14, panelTop, mw, h);
        coreWidth = z - mw - 28;
    }
    layout.corePanel = rect (14, panelTop, coreWidth, h);

    const auto w = layout.corePanel.getWidth();
    // Both cases meet at a panel width of 348, where w - 28 is 320 as well. A 552 px panel reaches
    // the cap of 520, and x centres that column at 30.
    const auto da = w < 348 ? 320 : std::min (w - 28, 520);
    const auto x = 28 + (w - 28) / 2 - da / 2;
    // The height under the title, h - 38, is shared out in order: up to 76 for the type block, up
    // to 18 for the gap, up to 300 for the knob. With h 400 that is 76, 18 and 268.
    const auto dd = std::min (h - 38, 76);
    // At 44 px the box is 18 high, no taller than its label; with less room neither is placed.
    if (! (h - 38 < 44 || da < 119))
    {
        layout.typeLabel = rect (x, panelTop + 28, da, 18);
        layout.typeBox = rect (x, panelTop + 54, da, std::min (dd - 26, 36));
    }
    const auto g = std::min (h - 38 - dd, 18);
    layout.knob = layoutKnobCell (rect (x, panelTop + 28 + dd + g, da, std::min (h - 38 - dd - g, 300)));

    if (! layout.monitorPanel.isEmpty())
        layout.scopes = layoutDriveScopeColumn (panelInner (layout.monitorPanel));
    return layout;
}

OverdriveLayout computeOverdriveLayout (int cw, int ch) noexcept
{
    OverdriveLayout layout;
    const auto z = cw - 28;
    const auto h = ch - 53;
    layout.sectionLabel = rect (14, 12, z, 19);

    auto left = z;
    if (z >= monitorMinInnerWidth)
    {
        const auto mw = clampInt (roundProduct (z * 0.26), 250, 360);
        layout.monitorPanel = rect (z - mw + 14, panelTop, mw, h);
        left = z - mw - 18;
    }

    // The shaper gets 60 percent of the height, at least 200 but never more than h. With h 500 it
    // takes 300, the gap 12 and the bass panel 188. Below h 282 less than 70 would remain, and the
    // bass panel is left out.
    const auto ds = std::min (h, std::max (200, roundProduct (h * 0.6)));
    layout.shaperPanel = rect (14, panelTop, left, ds);
    const auto gap = std::min (h - ds, 12);
    if (h - ds - gap >= 70)
        layout.bassPanel = rect (14, panelTop + ds + gap, left, h - ds - gap);

    // Drive shaper: type and post drive on the left, the band grid on the right.
    const auto inner = panelInner (layout.shaperPanel);
    const auto lw = roundProduct (inner.getWidth() * 0.34);
    layout.typeLabel = rect (inner.getX(), inner.getY(), lw, 18);
    layout.typeBox = rect (inner.getX(), inner.getY() + 26, lw, 36);
    const auto postTop = inner.getY() + 26 + 36 + 24;
    layout.postDrive = layoutKnobCell (rect (inner.getX(), postTop, lw, inner.getBottom() - postTop));

    const auto gx = inner.getX() + lw + 18;
    const auto gw = inner.getRight() - gx;
    // Halves are rounded down and the second column and row take the remainder: a grid 401 wide
    // splits into 194 and 195 around the 12 px gap.
    const auto colW = (gw - 12) / 2, rowH = (inner.getHeight() - 18) / 2;
    for (int i = 0; i < 4; ++i)
    {
        const auto col = i % 2, row = i / 2;
        const auto y = inner.getY() + row * (rowH + 18);
        const auto cellH = row == 0 ? rowH : inner.getHeight() - rowH - 18;
        layout.bandKnobs[(size_t) i] = layoutKnobCell (rect (gx + col * (colW + 12), y, col == 0 ? colW : gw - colW - 12, cellH));
    }

    // Bass enhance: header row, then two knob cells.
    if (! layout.bassPanel.isEmpty())
    {
        const auto& p = layout.bassPanel;
        const auto iw = p.getWidth() - 24, x = p.getX() + 12, headerY = p.getY() + 26;
        // The toggle holds 84 px at the right end, so only the label shrinks with the panel.
        layout.bassLabel = rect (x, headerY, iw - 84 - 12, 28);
        layout.bassToggle = rect (x + iw - 84, headerY, 84, 28);
        const auto top = headerY + 28 + 8;
        const auto cellH = p.getBottom() - 8 - top;
        const auto bw = (iw - 14) / 2;
        layout.bassKnobs[0] = layoutKnobCell (rect (x, top, bw, cellH));
        layout.bassKnobs[1] = layoutKnobCell (rect (x + bw + 14, top, iw - bw - 14, cellH));
    }

    if (! layout.monitorPanel.isEmpty())
        layout.scopes = layoutDriveScopeColumn (panelInner (layout.monitorPanel));
    return layout;
}

ClipLayout computeClipLayout (int cw, int ch, int clipBandView) noexcept
{
    ClipLayout layout;
    const auto z = cw - 28;
    const auto h = ch - 53;
    layout.sectionLabel = rect (14, 12, z, 19);
    layout.panel = rect (38, 45, z - 48, h - 8);

    const auto& p = layout.panel;
    const auto ix = p.getX() + 14, iw = atLeastZero (p.getWidth() - 28);
    // The last button absorbs the remainder of the division: with iw 877 three are 213 wide and
    // the fourth is 214.
    const auto buttonW = (iw - 24) / 4;
    for (int k = 0; k < 4; ++k)
        layout.viewButtons[(size_t) k] = rect (ix + k * (buttonW + 8), p.getY() + 28, k < 3 ? buttonW : iw - 3 * (buttonW + 8), 32);

    // Type and output toggle in a centred row.
    const auto rowTop = p.getY() + 28 + 32 + 10, rowH = 68;
    const auto rowW = std::min (iw, roundProduct (iw * 0.875));
    const auto rowX = ix + (iw - rowW) / 2;
    // The 194 held back is the 22 px gap plus 172 for the toggle. At iw 800 the row is 700 and the
    // box 506; once the row passes 914 the box stays at 720 and the toggle's cell grows instead.
    const auto boxW = std::min (720, rowW - 194);
    layout.typeLabel = rect (rowX, rowTop, boxW, 18);
    layout.typeBox = rect (rowX, rowTop + 24, boxW, 36);
    const auto toggleX = rowX + boxW + 22;
    layout.outputToggle = layoutToggleCell (rect (toggleX, rowTop, rowX + rowW - toggleX, rowH));

    const auto cellsTop = rowTop + rowH + 6;
    const auto cellsH = p.getBottom() - 18 - cellsTop;
    // View 0 gets the two final knobs, and any other value the range editor with its toggles and
    // knob. The rectangles of the view not chosen keep their initial values.
    if (clipBandView == 0)
    {
        const auto regionW = std::min (iw, 850);
        const auto regionX = ix + (iw - regionW) / 2;
        const auto cellW = (regionW - 18) / 2;
        layout.finalKnobs[0] = layoutCentredKnobCell (rect (regionX, cellsTop, cellW, cellsH));
        layout.finalKnobs[1] = layoutCentredKnobCell (rect (regionX + cellW + 18, cellsTop, regionW - cellW - 18, cellsH));
    }
    else
    {
        // This view starts 8 px lower but keeps the height cellsH, so it ends 10 px above the
        // panel's bottom where the final knobs end 18 px above it.
        const auto bandTop = cellsTop + 8;
        const auto rightW = roundProduct (iw * 0.235);
        const auto leftW = iw - rightW - 18;
        const auto toggleH = 88;
        // The toggles keep their 88 px and the editor absorbs any change in height: cellsH 300
        // leaves it 200.
        const auto editorH = cellsH - 12 - toggleH;
        layout.rangeEditor = rect (ix, bandTop, leftW, editorH);
        const auto toggleW = (leftW - 20) / 2;
        const auto toggleY = bandTop + editorH + 12;
        layout.bandToggles[0] = layoutToggleCell (rect (ix, toggleY, toggleW, toggleH));
        layout.bandToggles[1] = layoutToggleCell (rect (ix + toggleW + 20, toggleY, leftW - toggleW - 20, toggleH));
        layout.bandKnob = layoutCentredKnobCell (rect (ix + leftW + 18, bandTop, rightW, cellsH));
    }
    return layout;
}

// Lays out two header rows common to the modes, then one of three bodies: mode 2 a single panel,
// mode 0 an editor beside a response panel, and other values three band rows beside a knob grid.
SidechainLayout computeSidechainLayout (int cw, int ch, int mode) noexcept
{
    SidechainLayout layout;
    const auto z = cw - 28;
    const auto hr = std::min (ch - 16, 22);
    // The mode buttons claim their width before the labels get theirs: at z 1000 they take 360,
    // the section label 180 and the state label its limit of 86.
    const auto mb = std::min (z, clampInt (roundProduct (z * 0.36), 320, 420));
    const auto labelW = std::min (z - mb, 180);
    layout.sectionLabel = rect (14, 8, labelW, hr);
    auto rest = z - mb - labelW;
    const auto stateGap = std::min (rest, 8);
    layout.stateLabel = rect (14 + labelW + stateGap, 10, std::min (rest - stateGap, 86), hr - 4);

    const auto modeX = z + 14 - mb;
    // Each division works on what the one before it left, so the three buttons fill mb exactly:
    // 360 gives 114, 115 and 115 with two gaps of 8.
    const auto first = (mb - 16) / 3;
    const auto second = (mb - first - 16) / 2;
    layout.modeButtons[0] = rect (modeX, 8, first, hr);
    layout.modeButtons[1] = rect (modeX + first + 8, 8, second, hr);
    layout.modeButtons[2] = rect (modeX + first + second + 16, 8, mb - first - second - 16, hr);

    const auto rowY = hr + std::min (ch - hr, 5) + 8;
    const auto rr = std::min (ch - rowY, 28);
    const auto enableW = std::min (z, 74);
    layout.enableLabel = rect (14, rowY, enableW, rr);
    rest = z - enableW;
    // From here each gap and width is capped by what is left, so on a narrow page the later items
    // shrink to nothing instead of getting negative widths.
    auto gap = std::min (rest, 8);
    const auto toggleW = std::min (rest - gap, 84);
    layout.enableToggle = rect (14 + enableW + gap, rowY, toggleW, rr);
    auto x = 14 + enableW + gap + toggleW;
    rest -= gap + toggleW;
    // Both percentages below refer to this width, before the gap and the label come off it. At z
    // 1000 it is 834, so the label is held at 132 and the box at 248.
    const auto sizingRest = rest;
    gap = std::min (rest, 18);
    rest -= gap;
    const auto sourceLabelW = std::min (rest, clampInt (roundProduct (sizingRest * 0.18), 96, 132));
    layout.sourceLabel = rect (x + gap, rowY, sourceLabelW, rr);
    x += gap + sourceLabelW;
    rest -= sourceLabelW;
    gap = std::min (rest, 8);
    rest -= gap;
    layout.sourceBox = rect (x + gap, rowY, std::min (rest, clampInt (roundProduct (sizingRest * 0.3), 160, 248)), rr);

    const auto panelY = rowY + rr + 5;
    const auto panelH = atLeastZero (ch - panelY - 8);
    if (mode == 2)
    {
        layout.leftPanel = rect (14, panelY, z, panelH);
        const auto inner = panelInner (layout.leftPanel);
        const auto displayTop = panelY + 36;
        const auto displayH = roundProduct ((layout.leftPanel.getBottom() - 10 - displayTop) * 0.42);
        layout.transferDisplay = rect (inner.getX(), displayTop, inner.getWidth(), displayH);
        // One row of knob cells under the display; their value boxes are 22 px here.
        const auto cellTop = displayTop + displayH + 46;
        const auto cellH = std::min (130, layout.leftPanel.getBottom() - 10 - cellTop);
        const auto cellW = std::min (roundProduct (inner.getWidth() * 0.274), (inner.getWidth() - 48) / 4 + 48);
        for (int i = 0; i < 4; ++i)
        {
            const auto cx = inner.getX() + i * (cellW + 16);
            const auto w = i < 3 ? cellW : inner.getRight() - cx;
            auto& cell = layout.detailKnobs[(size_t) i];
            cell = layoutKnobCell (rect (cx, cellTop, w, cellH));
            if (cell.controlShown)
                cell.control.setHeight (cell.control.getHeight() + 4);
        }
        return layout;
    }

    const auto split = z >= 620;
    if (split)
    {
        // The cap of z - 360 protects the left panel near the split width: at z 620 in mode 1 the
        // clamp gives 420, but the response panel gets 260 and the left one 346.
        const auto rw = mode == 0 ? std::min (z - 360, clampInt (roundProduct (z * 0.23), 250, 320))
                                  : std::min (z - 360, clampInt (roundProduct (z * 0.38), 420, 520));
        layout.responsePanel = rect (z + 14 - rw, panelY, rw, panelH);
        layout.leftPanel = rect (14, panelY, z - rw - (mode == 0 ? 18 : 14), panelH);
    }
    else
    {
        layout.leftPanel = rect (14, panelY, z, panelH);
    }

    const auto& lp = layout.leftPanel;
    layout.bandCaption = rect (lp.getX() + 12, lp.getY() + 28, lp.getWidth() - 24, 16);
    const auto bodyTop = lp.getY() + 52;
    const auto body = rect (lp.getX() + 12, bodyTop, lp.getWidth() - 24, lp.getBottom() - 10 - bodyTop);

    if (mode == 0)
    {
        layout.listeningEditor = body;
        if (split)
        {
            const auto inner = panelInner (layout.responsePanel);
            // The readout takes what the fixed shares leave: an inner height of 300 gives 135 to
            // the big knob, 90 to the small ones, 18 to the caption and 37 to the readout.
            const auto big = roundProduct (inner.getHeight() * 0.45);
            const auto small = roundProduct (inner.getHeight() * 0.3);
            layout.duckAmount = layoutKnobCell (rect (inner.getX(), inner.getY(), inner.getWidth(), big));
            const auto half = (inner.getWidth() - 12) / 2;
            const auto y = inner.getY() + big + 8;
            layout.attack = layoutKnobCell (rect (inner.getX(), y, half, small));
            layout.release = layoutKnobCell (rect (inner.getX() + half + 12, y, inner.getWidth() - half - 12, small));
            const auto captionY = y + small + 8;
            layout.reductionCaption = rect (inner.getX(), captionY, inner.getWidth(), 18);
            layout.reductionReadout = rect (inner.getX(), captionY + 22, inner.getWidth(), inner.getBottom() - captionY - 22);
        }
        return layout;
    }

    // Mode 1: three band rows and the grid of band knobs.
    const auto rowH = (body.getHeight() - 16) / 3;
    // A body 316 high gives rows of 100 at offsets 0, 108 and 216.
    for (int b = 0; b < 3; ++b)
    {
        const auto y = body.getY() + b * (rowH + 8);
        layout.bandButtons[(size_t) b] = rect (body.getX(), y + (rowH - 34) / 2, 108, 34);
        layout.bandEditors[(size_t) b] = rect (body.getX() + 116, y, body.getWidth() - 116, rowH);
    }
    if (split)
    {
        const auto inner = panelInner (layout.responsePanel);
        const auto cellW = (inner.getWidth() - 36) / 4;
        const auto gridRowH = (inner.getHeight() - 16) / 3;
        for (int b = 0; b < 3; ++b)
            for (int k = 0; k < 4; ++k)
            {
                const auto cx = inner.getX() + k * (cellW + 12), cy = inner.getY() + b * (gridRowH + 8);
                layout.gridLabels[(size_t) b][(size_t) k] = rect (cx, cy, cellW, 14);
                // The 16 px are the label's 14 and a gap of 2. Knobs stop growing at 80 by 100 and
                // are centred across the cell but held to its top: a cell 110 wide puts an 80 px
                // knob 15 px in.
                const auto kw = std::min (80, cellW), kh = std::min (100, gridRowH - 16);
                layout.gridKnobs[(size_t) b][(size_t) k] = rect (cx + (cellW - kw) / 2, cy + 16, kw, kh);
            }
    }
    return layout;
}

StereoLayout computeStereoLayout (int cw, int ch) noexcept
{
    StereoLayout layout;
    const auto z = cw - 28;
    const auto sourceW = std::min (z, 260);
    layout.sourceBox = rect (z + 14 - sourceW, 10, sourceW, 30);
    // At z 1000 the source box takes 260 at the right and each button gets 238, the last ending 10
    // px before the box.
    const auto buttonW = (z - sourceW - 10 - 16) / 3;
    for (int i = 0; i < 3; ++i)
        layout.scopeButtons[(size_t) i] = rect (14 + i * (buttonW + 8), 10, buttonW, 30);
    layout.engageLabel = rect (14, 48, 64, 28);
    layout.engageToggle = rect (86, 48, 80, 28);

    const auto panelH = ch - 84 - 10;
    // Both panels are placed at any width here. At z 1000 the controls take 280 and the field 706,
    // with 14 px between them.
    const auto controlsW = clampInt (roundProduct (z * 0.28), 270, 360);
    layout.controlsPanel = rect (z + 14 - controlsW, 84, controlsW, panelH);
    layout.fieldPanel = rect (14, 84, z - controlsW - 14, panelH);

    const auto& f = layout.fieldPanel;
    const auto viewW = std::min ((f.getWidth() - 32) / 2, 160);
    layout.imageViewButtons[0] = rect (f.getX() + 12, f.getY() + 27, viewW, 28);
    layout.imageViewButtons[1] = rect (f.getX() + 12 + viewW + 8, f.getY() + 27, viewW, 28);
    layout.analyzer = rect (f.getX() + 12, f.getY() + 63, f.getWidth() - 24, f.getHeight() - 72);

    // Width and rotation side by side, asymmetry under width; the value boxes are 22 px here.
    const auto& c = layout.controlsPanel;
    const auto iw = c.getWidth() - 24, top = c.getY() + 26;
    const auto cellW = (iw - 10) / 2;
    // The 88 is 26 above the first row, 12 between the rows and 50 left free below: a panel 406
    // high gives cells of 159.
    const auto cellH = (c.getHeight() - 88) / 2;
    const Rect cells[] { rect (c.getX() + 12, top, cellW, cellH), rect (c.getX() + 12 + cellW + 10, top, iw - cellW - 10, cellH),
                         rect (c.getX() + 12, top + cellH + 12, cellW, cellH) };
    for (size_t i = 0; i < 3; ++i)
    {
        layout.knobs[i] = layoutKnobCell (cells[i]);
        if (layout.knobs[i].controlShown)
            layout.knobs[i].control.setHeight (layout.knobs[i].control.getHeight() + 4);
    }
    return layout;
}
} // namespace tavo::layout
