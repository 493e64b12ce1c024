#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kelo/modulators/CardBody.h"

#include <functional>

namespace kelo::ui
{
// A card's header: shows the title, selects and folds the card, and is the drag source of the
// card's modulation source. The header carries its card: the close button and the body are its
// members but children of the panel, so deleting the header deletes the whole card.
class DragHeaderButton : public juce::TextButton
{
public:
    using SourceCallback = std::function<void (int sourceId, const juce::String& title, juce::Component& header)>;

    DragHeaderButton() = default;
    ~DragHeaderButton() override = default;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    // The press travel, in whole pixels, from which a drag starts.
    static constexpr int dragStartDistance = 8;

    int sourceId = 0;
    juce::String title;
    SourceCallback onDragStart;
    SourceCallback onContextMenu;
    std::function<void (int sourceId, const juce::String& title)> onHover;
    bool dragStarted = false;
    juce::TextButton closeButton { "x" };
    CardBody body;
    int cardHeight = 120;
    bool expanded = true;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DragHeaderButton)
};
} // namespace kelo::ui
