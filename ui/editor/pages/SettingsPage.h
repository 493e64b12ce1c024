#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/editor/displays/ClickableImageComponent.h"
#include "ui/editor/displays/SettingsSectionCard.h"

// The settings page's label styles; all but the value style set the text without notification,
// the value style sets "--".
void styleSettingsCardTitle (juce::Label&, const juce::String& text);
void styleSettingsCardSubtitle (juce::Label&, const juce::String& text);
void styleSettingsNote (juce::Label&, const juce::String& text);
void styleSettingsRowCaption (juce::Label&, const juce::String& text);
void styleSettingsRowValue (juce::Label&);
void styleSettingsOptionCaption (juce::Label&, const juce::String& text);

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
    // The maker's web page, from the performance card; its caption is cardLabels[makerLinkCaption].
    ClickableImageComponent makerLinkImage;
    juce::TextButton makerLinkButton { "OPEN MORVEK AUDIO WEBSITE" };
};
} // namespace tavo::ui
