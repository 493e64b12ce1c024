#include "ui/kelo/matrix/MatrixPanel.h"

// Still to come: the route rows, selecting and editing them, and the two layouts themselves.
namespace kelo::ui
{
void MatrixPanel::setExpandedLayout (bool shouldExpand)
{
    if (shouldExpand == expandedLayout)
        return;

    expandedLayout = shouldExpand;
    resized();
    repaint();
}
} // namespace kelo::ui
