#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// The dimming layer shown behind the expanded modulation rack. Draws nothing yet: the dimming
// is still to come.
class PopupOverlay : public juce::Component
{
public:
    PopupOverlay() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupOverlay)
};
} // namespace tavo::ui
