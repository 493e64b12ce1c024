#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tavo::ui
{
// The pop-up editor of the movement phrase. For now it can only report a commit; the phrase
// drawing and its editing come later.
class SpecialSyncTimelineEditorPopup : public juce::Component
{
public:
    SpecialSyncTimelineEditorPopup() = default;

    // Hands the edited phrase back through onCommit.
    void commit();

    std::function<void()> onCommit;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpecialSyncTimelineEditorPopup)
};
} // namespace tavo::ui
