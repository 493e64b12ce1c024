#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// What the editor remembers while a modulation amount is edited in place on a control.
// The overlay's own working fields (int dragStartX = 0, dragStartY = 0, dragRow = 0;
// juce::String workingText;) come with the overlay.
struct InlineEditState
{
    InlineEditState() = default;

    int inlineRouteNumber = -1;
    int inlineRouteSource = 0;
    juce::String inlineParameterId;
    juce::String inlineDestinationName;
    float inlineAmount = 0.0f;
    bool inlineAmountGestureActive = false;
    bool inlineKnobDragActive = false;
    double inlineEditDeadlineMs = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InlineEditState)
};
} // namespace tavo::ui
