#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// The card that holds one section's widgets as children. It holds its accent colour but does
// not paint the card or the accent yet.
class SettingsSectionCard : public juce::Component
{
public:
    SettingsSectionCard() = default;

    juce::Colour accentColour;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsSectionCard)
};
} // namespace tavo::ui
