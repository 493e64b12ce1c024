/*
 * Splits a cell's rectangle into places for its caption and control, using integer arithmetic on
 * the given area alone. Each function starts from an empty result and returns it as it is when the
 * area is too small, so callers can read the shown flags without checking sizes themselves.
 */
#include "ui/editor/layout/CellLayout.h"

#include <algorithm>

namespace tavo::layout
{
CellLayout layoutKnobCell (Rect area) noexcept
{
    CellLayout cell;
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    if (w < cellThresholds.knobCellMinWidth || h < cellThresholds.knobCellMinHeight)
        return cell;

    cell.labelShown = true;
    cell.label = rect (x, y, w, 16);

    // The 40 px are 22 above the knob and 18 for its value box. A 100 by 120 cell gives min(80,
    // 88) = 80, placed at x + 10, y + 22 and ending at the cell's bottom.
    const auto s = std::min (std::max (0, h - 40), w - 12);
    if (s >= cellThresholds.knobMinSize)
    {
        const auto size = std::min (s, 220);
        cell.controlShown = true;
        cell.control = rect (x + (w - 12) / 2 - size / 2 + 6, y + (h - 22) / 2 - (size + 18) / 2 + 22, size, size + 18);
    }
    return cell;
}

CellLayout layoutToggleCell (Rect area) noexcept
{
    CellLayout cell;
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    if (w < cellThresholds.toggleCellMinWidth || h < cellThresholds.toggleCellMinHeight)
        return cell;

    cell.labelShown = cell.controlShown = true;
    cell.label = rect (x, y, w, 18);
    const auto tw = std::min (w, 92), th = std::min (h - 26, 30);
    // A 120 by 80 cell gives a 92 by 30 toggle at x + 14, y + 38.
    cell.control = rect (x + (w - tw) / 2, y + 26 + (h - 26 - th) / 2, tw, th);
    return cell;
}

CellLayout layoutCentredKnobCell (Rect area) noexcept
{
    CellLayout cell;
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    if (w < cellThresholds.centredCellMinWidth || h < cellThresholds.centredCellMinHeight)
        return cell;

    const auto c = h - 58;
    // A height of 161 or less hides the caption too, unlike layoutKnobCell, which can keep it
    // alone.
    if (c <= 103)
        return cell;

    const auto s = std::min ({ c, w, 220 });
    cell.labelShown = cell.controlShown = true;
    cell.label = rect (x, y, w, 18);
    cell.control = rect (x + w / 2 - s / 2, y + (h - 28) / 2 - (s + 28) / 2 + 28, s, s + 28);
    return cell;
}

DriveScopeColumnLayout layoutDriveScopeColumn (Rect area) noexcept
{
    DriveScopeColumnLayout column;
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    if (w < cellThresholds.scopeColumnMinWidth || h < cellThresholds.scopeColumnMinHeight)
        return column;

    column.shown = true;
    const auto boxWidth = clampInt (roundProduct (w * 0.42), 96, 132);
    const auto labelWidth = std::min (w, w - boxWidth - 8);
    column.channelLabel = rect (x, y, labelWidth, 24);
    auto rest = w - labelWidth;
    const auto boxGap = std::min (rest, 8);
    column.channelBox = rect (x + labelWidth + boxGap, y, std::min (rest - boxGap, boxWidth), 24);

    column.beforeLabel = rect (x, y + 36, w, 16);
    const auto g = h - 36;
    // The 72 px floor wins below a height of 196. At 180 the first scope gets 50 px and the second
    // 34; at 300 both get 102.
    const auto beforeHeight = std::min (g, std::max (72, (h - 52) / 2));
    column.beforeScope = rect (x, y + 58, w, beforeHeight - 22);

    rest = g - beforeHeight;
    // Each gap takes no more than what is left, so the last scope's height cannot go negative.
    const auto labelGap = std::min (rest, 16);
    rest -= labelGap;
    const auto afterLabelHeight = std::min (rest, 16);
    rest -= afterLabelHeight;
    const auto scopeGap = std::min (rest, 6);
    rest -= scopeGap;
    const auto afterTop = y + 36 + beforeHeight + labelGap;
    column.afterLabel = rect (x, afterTop, w, afterLabelHeight);
    column.afterScope = rect (x, afterTop + afterLabelHeight + scopeGap, w, rest);
    return column;
}
} // namespace tavo::layout
