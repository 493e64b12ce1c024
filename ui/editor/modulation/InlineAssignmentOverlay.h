#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tavo::ui
{
// The layer over a control that edits a modulation assignment in place. So far it only hands
// its mouse presses, drags and releases to the editor; its drawing and its own editing are still
// to come.
class InlineAssignmentOverlay : public juce::Component
{
public:
    InlineAssignmentOverlay() = default;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    std::function<void (const juce::MouseEvent&)> onMouseDown, onMouseDrag, onMouseUp;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InlineAssignmentOverlay)
};
} // namespace tavo::ui
