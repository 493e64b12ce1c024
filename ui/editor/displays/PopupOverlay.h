#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// The dimming layer shown behind the popup panels: a translucent dark blue-black over everything.
class PopupOverlay : public juce::Component
{
public:
    PopupOverlay() = default;

    void paint (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupOverlay)
};
} // namespace tavo::ui
