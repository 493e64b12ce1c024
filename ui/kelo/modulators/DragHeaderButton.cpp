#include "ui/kelo/modulators/DragHeaderButton.h"

#include <cmath>

namespace kelo::ui
{
void DragHeaderButton::mouseEnter (const juce::MouseEvent& e)
{
    if (onHover)
        onHover (sourceId, title);

    juce::TextButton::mouseEnter (e);
}

void DragHeaderButton::mouseDown (const juce::MouseEvent& e)
{
    dragStarted = false;

    if (onHover)
        onHover (sourceId, title);

    // A source's context menu replaces the press, so the card neither folds nor gets selected.
    if (e.mods.isPopupMenu() && onContextMenu && sourceId >= 1)
    {
        onContextMenu (sourceId, title, *this);
        return;
    }

    juce::TextButton::mouseDown (e);
}

void DragHeaderButton::mouseDrag (const juce::MouseEvent& e)
{
    juce::TextButton::mouseDrag (e);

    if (dragStarted || sourceId < 1)
        return;

    // Rounded half to even, so 7.5 px already counts as 8.
    const auto travel = std::nearbyint (e.position.getDistanceFrom (e.mouseDownPosition));
    if (travel < (float) dragStartDistance)
        return;

    dragStarted = true;
    if (onDragStart)
        onDragStart (sourceId, title, *this);
}

void DragHeaderButton::mouseUp (const juce::MouseEvent& e)
{
    dragStarted = false;
    juce::TextButton::mouseUp (e);
}
} // namespace kelo::ui
