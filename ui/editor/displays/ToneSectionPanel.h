#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// A plain backdrop panel behind a group of controls. It holds its title and accent colour but
// does not paint them yet.
class ToneSectionPanel : public juce::Component
{
public:
    ToneSectionPanel() = default;

    juce::String title;
    juce::uint32 accentArgb = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToneSectionPanel)
};
} // namespace tavo::ui
