/*
 * Divides the window into its frame from top to bottom: margin, header, top bar, then a content
 * holder whose inside depends on the page. The entry function stores the shared measures in the
 * result first, because the placing helpers read margin, insets and gaps back from it. It then
 * runs either the three-column helper or the common frame followed by the overlays. Two coordinate
 * systems are in use: rectangles inside the content holder start at the content inset, while those
 * in editor coordinates also add the margin and the holder's top.
 */
#include "ui/editor/layout/FrameLayout.h"

#include <algorithm>

namespace tavo::layout
{
namespace
{
using std::max;
using std::min;

constexpr int filterMorphPage = 0, modulatorsPage = 1, matrixPage = 2, macrosPage = 3;
constexpr int tabOutline = 1;   // the page holder draws a 1-px outline left, right and bottom

void placeHeader (FrameLayout& f, int innerWidth, int headerInset, int headerInnerHeight, int unscaledHeaderHeight,
                  int verticalUnit)
{
    const auto M = f.margin;

    // Logo mark and logo image.
    const auto logoArea = min (innerWidth, clampInt (roundProduct (innerWidth * 0.225), 230, 470));
    const auto markInset = min (logoArea / 8, M + 8);
    const auto t = max (1, roundFloatProduct ((float) headerInnerHeight * 0.74f));
    auto markHeight = roundFloatProduct ((float) t * 0.92f);
    // The floor of 44 may exceed t. In the call below the inner header height is at most 62, so t
    // is at most 46 and 92% of it is about 42; the floor then decides the height.
    markHeight = markHeight < 44 ? 44 : min (t, markHeight);
    const auto markY = M + headerInset + headerInnerHeight / 2 - markHeight / 2;
    auto room = max (0, max (0, logoArea - markInset) - M / 3);
    const auto markWidth = min (room, clampInt (roundFloatProduct ((float) t * 1.34f), 46, 108));
    f.headerLogoMark = rect (M + markInset, markY, markWidth, markHeight);
    room -= markWidth;
    const auto logoGap = min (room, 10);
    // The image keeps a width of at least 1 even when the mark has used up the room.
    f.headerLogoImage = rect (M + markInset + markWidth + logoGap, markY, max (1, room - logoGap), markHeight);

    // Page buttons: a nominal width that shrinks, then vanishes, from the right.
    const auto leadGap = min (innerWidth - logoArea, max (8, verticalUnit));
    const auto buttonGap = max (max (8, verticalUnit) / 2, 6);
    // Taken from the header height before it was cut to the window, so the inset stays the same
    // when a low window squeezes the header.
    const auto topInset = min (unscaledHeaderHeight / 4, 16);
    const auto rowY = M + headerInset + topInset;
    const auto rowHeight = max (0, headerInnerHeight - 2 * topInset);
    const auto available = innerWidth - logoArea - leadGap;
    // Seven buttons share what six gaps leave, from 90 to 220 px; 630 / 7 is 90, so the switch is
    // seamless. With 1200 available and gaps of 9 a button is 163 wide.
    const auto nominal = available - 6 * buttonGap < 630 ? 90 : min ((available - 6 * buttonGap) / 7, 220);

    auto x = M + logoArea + leadGap;
    auto remaining = available;
    // Gaps and buttons draw on the same remainder. With 400 px and gaps of 8, four buttons get 90,
    // the fifth 8 and the last two 0.
    for (int i = 0; i < FrameLayout::numPageButtons; ++i)
    {
        if (i > 0)
        {
            const auto g = max (0, min (remaining, buttonGap));
            x += g;
            remaining -= g;
        }
        const auto w = max (0, min (remaining, nominal));
        f.pageButtons[(size_t) i] = rect (x, rowY, w, rowHeight);
        x += w;
        remaining -= w;
    }
}

// Step 8: the three columns of FILTER / MORPH.
void placeFilterFrame (FrameLayout& f, int innerWidth, int contentY, int contentHeight)
{
    const auto M = f.margin, P = f.contentInset, PG = f.pageGap, G = f.gap;
    const auto CW = innerWidth - 2 * P;

    // U is the height still to be given out. Top gap, visualiser, gap and macro row are taken in
    // that order, and the page area gets the remainder less the gap above the macro row.
    auto U = max (0, contentHeight - 2 * P);
    const auto TG = min (U, PG);
    U -= TG;
    const auto VH = min (U, max (110, roundProduct (U * 0.19)));
    const auto V = min (U - VH, PG);
    U -= VH + V;
    const auto MR = min (U, f.macroRowHeight);
    const auto tabTop = P + TG + VH + V;
    U -= MR;
    const auto TH = U - min (U, PG);

    // X0, d and Z0 only serve to find the page width TW. For CW 1400 and G 18 they are 308, 18 and
    // 268, and TW is 1400 - 308 - 18 - 268 = 806.
    const auto X0 = min (CW, clampInt (roundProduct (CW * 0.22), 238, 332));
    const auto d = min (CW - X0, G);
    const auto Y0 = CW - X0 - d;
    const auto Z0 = clampInt (roundProduct (max (0, Y0 - clampInt (roundProduct (Y0 * 0.3), 214, 340) - 8) * 0.36), 160, 460);
    const auto TW = Z0 < Y0 ? Y0 - Z0 : Y0;

    const auto middle = min (CW - 16, 220);
    // The cap keeps at least 220 px between strip and rack plus an 8 px gap on both sides. For CW
    // 1400 the wish of 469 is below the cap of 582 and stands.
    auto S = min (clampInt (roundProduct (CW * 0.335), 260, 520), max (0, (CW - 16 - 220) / 2));
    if (CW - 16 - 2 * S < middle)
        S = max (0, (CW - 16 - middle) / 2);
    auto rackWidth = min (S, max (0, CW - S - 16 - middle));
    // Reached when CW is 237 or less, since S is then 0. X0 equals CW in that case, so the rack
    // takes the full inner width.
    if (rackWidth <= 0)
        rackWidth = X0 + d + Z0 <= CW ? X0 + d + Z0 : X0;

    f.slotStripWidth = S;
    f.mainTabs = rect (P, tabTop, TW, TH);
    f.macroKnobRow = rect (P + f.knobRowInset, contentHeight - P - MR, innerWidth - 2 * P - 2 * f.knobRowInset, MR);

    // Strip and rack run from the visualiser's top to the bottom of the page area, hence the
    // height VH + V + TH.
    const auto columnTop = contentY + P + TG;
    const auto columnHeight = VH + V + TH;
    f.slotStrip = rect (M + P, columnTop, S, columnHeight);
    f.filterRack = rect (M + P + CW - rackWidth, columnTop, rackWidth, columnHeight);

    // The rack is in editor coordinates, so the margin is taken off before it is compared with the
    // page area.
    const auto rackLeft = f.filterRack.getX() - M;   // in content-holder coordinates
    const auto shortcutX = P + TW + 8;
    f.shortcutColumn = rect (shortcutX, P + TG, rackLeft - shortcutX - 8, columnHeight);
    // The column needs at least 56 x 120 px. With CW 1400, P 4 and TW 806 it runs from 818 to 8 px
    // before the rack at 935, so it is 109 wide and shown.
    f.shortcutColumnShown = rackLeft - shortcutX - 8 > 55 && columnHeight > 119;
    if (! f.shortcutColumnShown)
        f.shortcutColumn = {};

    const auto pageW = max (0, TW - 2 * tabOutline);
    // The same formula as in computeFilterMorphCompactLayout, so that visualiser and page contents
    // begin at the same inset; change both together.
    const auto lead = min (pageW - 12, S + 8);
    f.mainVisualizer = rect (P + lead + 6, P + TG, max (260, pageW - 12 - lead), VH);
}

// Step 5: the frame of every other page (and of FILTER / MORPH behind the overlay).
void placeCommonFrame (FrameLayout& f, const FrameInputs& in, int innerWidth, int contentY, int contentHeight)
{
    const auto M = f.margin, P = f.contentInset, PG = f.pageGap, G = f.gap;

    const auto U = max (0, contentHeight - 2 * P);
    const auto TG = in.page == macrosPage ? 0 : min (U, PG);
    const auto MR = min (U - TG, f.macroRowHeight);
    const auto TH = (U - TG - MR) - min (U - TG - MR, PG);
    auto TW = max (0, innerWidth - 2 * P);

    f.sideColumnShown = ! in.rackExpanded
                        && (in.page == macrosPage || (in.page == matrixPage && in.modulationViewMode == 0));
    const auto lo = clampInt (roundProduct (innerWidth * 0.28), 250, 340);
    // The inner max keeps the upper bound from falling below lo. An inner width of 600 gives
    // bounds 250 and 280 and a column of 250; 1400 gives 434.
    const auto SW = min (innerWidth, clampInt (roundProduct (innerWidth * 0.31), lo, max (lo, innerWidth - 320)));
    // The column takes its width from the page area but leaves it 260 px, and takes nothing from
    // one already narrower.
    if (f.sideColumnShown)
        TW -= min (max (0, TW - 260), G + SW);

    f.mainTabs = rect (P, P + TG, TW, TH);
    f.macroKnobRow = rect (P + f.knobRowInset, contentHeight - P - MR, innerWidth - 2 * P - 2 * f.knobRowInset, MR);

    if (f.sideColumnShown)
    {
        const auto tabsTop = contentY + f.mainTabs.getY();
        // Follows the page area's height, or uses the whole content height when the page area is
        // lower than 40 px.
        f.sideColumn = f.mainTabs.getHeight() >= 40 ? rect (M + P + innerWidth - SW, tabsTop, SW - 2 * P, f.mainTabs.getHeight())
                                                      : rect (M + P + innerWidth - SW, contentY + P, SW - 2 * P, contentHeight - 2 * P);
    }

    // Step 7: the rack under its route strip.
    f.modulatorsFrame = in.page == modulatorsPage && ! in.rackExpanded;
    if (f.modulatorsFrame)
    {
        // Moved from content-holder to editor coordinates, which the strip card, the rack and the
        // dock use.
        const auto area = f.mainTabs.translated (M, contentY);
        const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
        const auto avail = h < 13 ? 0 : h - 12;
        // SH includes the 6 px gap to the rack. At 40 the card is 34 high and its label 24, with 5
        // px above and below.
        auto SH = avail < 600 ? 40 : min (avail / 15, 46);
        SH = min (avail, SH);

        const auto stripWidth = w - 12;
        const auto FM = max (0, stripWidth - 24);
        const auto BW2 = min (FM, stripWidth < 882 ? 126 : min (stripWidth / 7, 164));
        f.routeStripCard = rect (x + 6, y + 6, stripWidth, SH - 6);
        f.routeStripLabel = rect (12, 5, FM - BW2, SH - 16);
        f.routeEditorButton = rect (FM - BW2 + 12, 5, BW2, SH - 16);
        f.modulatorsRack = rect (x + 6, y + 6 + SH, stripWidth, avail - SH);

        if (in.destinationDockOpen)
        {
            // The dock lies over the right part of the rack at the same top and height, 36% of the
            // strip wide within 390 to 520.
            const auto FO = min (stripWidth, clampInt (roundProduct (stripWidth * 0.36), 390, 520));
            f.dockWorkspace = rect (x + w - 4 - FO, y + 6 + SH, FO - 4, avail - SH);
        }
    }
}

// Steps 9 and 10.
void placeOverlays (FrameLayout& f, const FrameInputs& in)
{
    const auto W = in.width, H = in.height;
    f.popupOverlay = rect (0, 0, W, H);

    if (in.rackExpanded)
    {
        const auto OM = max (30, roundProduct (min (W, H) * 0.06));
        const auto OW = max (0, W - 2 * OM), OH = max (0, H - 2 * OM);
        // With the popup open there is no close button, so the rack also takes the 28 px row that
        // would hold it.
        if (in.phrasePopupOpen)
        {
            f.overlayRack = rect (OM, OM, OW, OH);
        }
        else
        {
            f.overlayClose = rect (OM + OW - min (OW, 88), OM, min (OW, 88), min (OH, 28));
            f.overlayRack = rect (OM, OM + 28, OW, OH - 28);
        }
    }

    f.overlayCloseShown = in.rackExpanded && ! in.phrasePopupOpen;

    if (in.phrasePopupOpen)
    {
        // The popup is centred and capped at 1240 x 720. In a 1600 x 1000 window the margin is 45
        // and the popup starts at 180, 140.
        const auto PM = max (24, roundProduct (min (W, H) * 0.045));
        const auto boxW = W - 2 * PM, boxH = H - 2 * PM;
        const auto w = max (0, min (boxW, 1240)), h = max (0, min (boxH, 720));
        f.phrasePopup = rect (PM + (boxW - w) / 2, PM + (boxH - h) / 2, w, h);
    }
}
} // namespace

FrameLayout computeFrameLayout (const FrameInputs& in) noexcept
{
    FrameLayout f;
    const auto W = max (0, in.width), H = max (0, in.height);

    // Step 1: common values.
    const auto M = max (10, roundProduct (min (W, H) * 0.014));
    const auto IW = max (0, W - 2 * M), IH = max (0, H - 2 * M);
    const auto g = roundProduct (H * 0.018);
    const auto HH0 = clampInt (roundProduct (H * 0.074), 54, 70);
    const auto HH = min (IH, HH0);
    const auto HP = max (M / 4, 4);
    const auto HIH = max (0, HH - 2 * HP);
    f.margin = M;
    f.headerHeight = HH;

    // Steps 2 and 3.
    placeHeader (f, IW, HP, HIH, HH0, g);

    // Step 4: top bar and content holder.
    const auto G = max (6, g);
    const auto half = G / 2;
    // D is the height left under the header. For 1600 x 1000: margin 14, header 70, gap 9, top bar
    // 52 and gap 18 put the content at 163 with height 823, ending 14 px above the window's
    // bottom.
    auto D = IH - HH;
    const auto d = min (D, half);
    const auto TB = atLeastZero (min (D - d, max (44, min (roundProduct (H * 0.057), 52))));
    f.topBarHeight = TB;
    f.topBar = rect (M, M + HH + d, IW, TB);
    D -= d + TB;
    const auto e = min (D, G);
    const auto CH = max (0, D - e);
    const auto CY = M + HH + d + TB + e;
    f.mainContent = rect (M, CY, IW, CH);

    // These must be set before the placing helpers below, which read them from f.
    f.gap = G;
    f.contentInset = max (4, M / 3);
    f.pageGap = max (half, 6);
    f.macroRowHeight = clampInt (roundProduct (max (0, CH - f.pageGap - 2 * f.contentInset) * 0.17), 104, 122);
    f.knobRowInset = max (half, 12);

    f.filterFrame = in.page == filterMorphPage && ! in.rackExpanded;
    // Returns before placeCommonFrame and placeOverlays, so their rectangles and flags keep the
    // defaults.
    if (f.filterFrame)
    {
        placeFilterFrame (f, IW, CY, CH);
        return f;
    }

    placeCommonFrame (f, in, IW, CY, CH);
    placeOverlays (f, in);
    return f;
}
} // namespace tavo::layout
