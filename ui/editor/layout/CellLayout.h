#pragma once

#include "ui/editor/layout/LayoutArithmetic.h"

// The small cells that place a caption with its control, and the drive scope column. Each is a
// pure function of the cell's rectangle; an empty result rectangle means the widget is hidden.
namespace tavo::layout
{
// Below these sizes a cell gives its widgets nothing.
struct CellThresholds
{
    int knobCellMinWidth = 58, knobCellMinHeight = 34;
    int knobMinSize = 40;                                // a knob of 39 px or less keeps only its label
    int toggleCellMinWidth = 90, toggleCellMinHeight = 48;
    int centredCellMinWidth = 110, centredCellMinHeight = 100;
    int scopeColumnMinWidth = 240, scopeColumnMinHeight = 180;
};

inline constexpr CellThresholds cellThresholds {};

struct CellLayout
{
    Rect label, control;
    bool labelShown = false, controlShown = false;
};

// A caption across the top and a knob (with an 18-px value box) centred below it.
CellLayout layoutKnobCell (Rect area) noexcept;

// A centred caption and a toggle centred in the area under it.
CellLayout layoutToggleCell (Rect area) noexcept;

// A centred caption and a large knob (with a 28-px value box) centred under it.
CellLayout layoutCentredKnobCell (Rect area) noexcept;

struct DriveScopeColumnLayout
{
    bool shown = false;
    Rect channelLabel, channelBox, beforeLabel, beforeScope, afterLabel, afterScope;
};

DriveScopeColumnLayout layoutDriveScopeColumn (Rect area) noexcept;
} // namespace tavo::layout
