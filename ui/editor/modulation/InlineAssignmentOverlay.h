#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tavo::ui
{
// The small card over a destination control while a route's amount is edited in place: the
// route's name, its amount and number, and the amount as a bar. It hands its mouse presses,
// drags and releases to the editor, which owns the editing; the editor fills the four fields.
class InlineAssignmentOverlay : public juce::Component
{
public:
    InlineAssignmentOverlay() = default;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    std::function<void (const juce::MouseEvent&)> onMouseDown, onMouseDrag, onMouseUp;

    juce::String title;    // source " -> " destination
    juce::String detail;   // "Drag L/R   |   Amount …   |   Route #…"
    float amount = 0.0f;   // -1 .. 1, signed by the mode
    int mode = 2;          // 0 "+", 1 "-", 2 "+/-"

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InlineAssignmentOverlay)
};
} // namespace tavo::ui
