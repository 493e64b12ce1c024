#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// What the editor shows while a modulation source is dragged over a control: the control it
// would land on, the amount it would get and whether it would make a new route. Drawing the
// preview is still to come.
struct DropPreviewState
{
    DropPreviewState() = default;

    juce::String previewParameterId, previewDestinationName;
    juce::Rectangle<int> previewBounds;
    float previewAmount = 0.0f;
    bool previewHasAmount = false;
    int previewSourceIndex = 0;
    juce::String previewSourceName;
    int previewRouteNumber = -1;
    bool previewIsNewRoute = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DropPreviewState)
};
} // namespace tavo::ui
