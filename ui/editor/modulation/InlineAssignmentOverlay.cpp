#include "ui/editor/modulation/InlineAssignmentOverlay.h"

// Still to come: the overlay's drawing and its own editing.
namespace tavo::ui
{
void InlineAssignmentOverlay::mouseDown (const juce::MouseEvent& e)
{
    if (onMouseDown)
        onMouseDown (e);
}

void InlineAssignmentOverlay::mouseDrag (const juce::MouseEvent& e)
{
    if (onMouseDrag)
        onMouseDrag (e);
}

void InlineAssignmentOverlay::mouseUp (const juce::MouseEvent& e)
{
    if (onMouseUp)
        onMouseUp (e);
}
} // namespace tavo::ui
