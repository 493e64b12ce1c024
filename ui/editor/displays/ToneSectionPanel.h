#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// The plate behind a group of tone controls: a faint fill, an accent bar, a hairline and a title.
class ToneSectionPanel : public juce::Component
{
public:
    ToneSectionPanel() = default;

    void paint (juce::Graphics&) override;

    juce::String title;
    juce::Colour accentColour;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToneSectionPanel)
};
} // namespace tavo::ui
