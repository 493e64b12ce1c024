#pragma once

#include <array>

#include "ui/editor/layout/LayoutArithmetic.h"

// The MATRIX page's view toggles and matrix panel, and the MACROS page, in page-content
// coordinates unless a card is named.
namespace tavo::layout
{
struct MatrixPageLayout
{
    Rect matrixViewToggle, signalFlowViewToggle;
    Rect matrixPanel;   // the routing view
};

MatrixPageLayout computeMatrixPageLayout (int pageWidth, int pageHeight) noexcept;

struct MacrosPageLayout
{
    static constexpr int numMacros = 4, numTargets = 4;

    struct TargetRow
    {
        Rect label, box, amountSlider, minSlider, maxSlider;
    };

    struct KnobColumn
    {
        Rect label, knob;   // knob height includes its 24-px value box
    };

    std::array<Rect, numMacros> selectors {};
    Rect targetCard;                                   // the selected macro's card
    Rect cardTitle;                                    // in the card
    std::array<TargetRow, numTargets> targetRows {};   // in the card
    Rect knobCard;
    std::array<KnobColumn, numMacros> knobColumns {};  // in the knob card
};

MacrosPageLayout computeMacrosPageLayout (int pageWidth, int pageHeight) noexcept;
} // namespace tavo::layout
