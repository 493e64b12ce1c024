#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/editor/displays/SettingsSectionCard.h"

namespace tavo::ui
{
// Page 7: every plug-in behaviour option in one scrolling list of cards. The seventh card is a
// direct child of the editor.
struct SettingsPage : juce::Component
{
    juce::Viewport settingsViewport;
    juce::Component settingsContent;
    SettingsSectionCard settingsCards[7];
    juce::Label pageLabels[2];                  // "Settings", its subtitle
    juce::TextButton generalTabButton { "General" };
    juce::TextButton versionTabButton { "Version" };
    juce::Label cardLabels[21];                 // card texts, performance monitor, version card
    juce::ComboBox ledHelpLevelBox;
    juce::Label rowLabels[17];
};
} // namespace tavo::ui
