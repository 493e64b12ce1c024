#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelo::ui
{
// What a card header's drag carries: "modsrc:", the source number, "|" and the card title.
juce::String sourceDragDescription (int sourceId, const juce::String& title);

// Starts the drag of a card header's source through the editor's container, with a snapshot of the
// header as the image. Nothing starts for a card without a source; returns whether a drag began.
bool startSourceDrag (juce::DragAndDropContainer& container, int sourceId, const juce::String& title,
                      juce::Component& header);
} // namespace kelo::ui
