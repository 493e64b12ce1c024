/*
 * Derives whose targets the dock shows from the layout, page and source passed in, reading no
 * editor state, so it can be recomputed at will.
 */
#include "ui/editor/modulation/DockState.h"

namespace tavo::ui
{
namespace
{
}

DockContext dockContextOf (bool expandedLayout, int currentPage, int dockSource) noexcept
{
    DockContext c;
    if (expandedLayout)
        return c;

    // On page 3, source 9 sets macro, source and contextSource 9; source 12 there sets nothing.
    c.macro = currentPage == macrosPageNumber && isMacroSourceNumber (dockSource);
    c.source = dockSource >= 1 && (currentPage == modulatorsPageNumber || c.macro);
    c.contextSource = c.source ? dockSource : -1;
    return c;
}
} // namespace tavo::ui
