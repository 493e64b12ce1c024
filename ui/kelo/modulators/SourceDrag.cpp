/*
 * Begins a drag-and-drop of a numbered source from a card header, with the header's picture as the
 * drag image.
 */
#include "ui/kelo/modulators/SourceDrag.h"

namespace kelo::ui
{
// Source 3 titled "LFO 1" gives "modsrc:3|LFO 1"; the number ends at the first "|".
juce::String sourceDragDescription (int sourceId, const juce::String& title)
{
    return "modsrc:" + juce::String (sourceId) + "|" + title;
}

bool startSourceDrag (juce::DragAndDropContainer& container, int sourceId, const juce::String& title,
                      juce::Component& header)
{
    if (sourceId < 1)
        return false;

    const auto snapshot = header.createComponentSnapshot (header.getLocalBounds(), true, 1.0f);
    container.startDragging (sourceDragDescription (sourceId, title), &header, juce::ScaledImage (snapshot, 1.0), true);
    return container.isDragAndDropActive();
}
} // namespace kelo::ui
