#include "ui/editor/modulation/InlineAssignmentOverlay.h"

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

void InlineAssignmentOverlay::paint (juce::Graphics&) {}
} // namespace tavo::ui
