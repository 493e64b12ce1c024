#pragma once

#include "ui/editor/layout/LayoutArithmetic.h"

// The FILTER / MORPH page in its two forms, in page-content coordinates: the full form (another
// page is current, or the rack overlay is open) with the morph axis panel, and the compact form
// beside the slot strip of the three-column frame.
namespace tavo::layout
{
struct MorphAxisInputs
{
    bool yKnobVisible = false, zKnobVisible = false;
    bool zPlaneMorphOn = false;
};

// Inside the morph axis panel, in the panel's coordinates.
struct MorphAxisLayout
{
    Rect titleLabel, engineBox, zPlaneButton;
    Rect xLabel, yLabel, zLabel;   // zero when unused
    Rect xKnob, yKnob, zKnob;      // zero when unused
    bool retroShown = false;
    Rect retroButton;
};

MorphAxisLayout computeMorphAxisLayout (int panelWidth, int panelHeight, const MorphAxisInputs&) noexcept;

struct FilterMorphInputs
{
    int morphCountIndex = 0;      // 0: 2 filters, 1: 4, 2: 8
    int morphViewSelection = 0;   // with 8 filters: 0 morph space, 1 waveform
    MorphAxisInputs axis;
};

struct FilterMorphLayout
{
    Rect morphAxisPanel;              // full form only
    MorphAxisLayout axis;             // full form only
    bool morphSpaceShown = false, visualizerShown = false, boxesShown = false;
    Rect morphSpace, visualizer, qualityBox, waveOverlayBox;
};

FilterMorphLayout computeFilterMorphFullLayout (int pageWidth, int pageHeight, const FilterMorphInputs&) noexcept;

// slotStripWidth is the width the frame gives the slot strip over the left of the page.
FilterMorphLayout computeFilterMorphCompactLayout (int pageWidth, int pageHeight, int slotStripWidth) noexcept;
} // namespace tavo::layout
