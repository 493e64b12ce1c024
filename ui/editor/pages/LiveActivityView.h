#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/editor/displays/SettingsSectionCard.h"
#include "ui/kelo/WrappingTextBox.h"
#include "ui/kelo/matrix/ParameterDetailsPanel.h"

namespace tavo::ui
{
// The live route analysis view: the inspector and two read-only cards in a scrolling column.
// The editor fills it but never shows it.
struct LiveActivityView : juce::Component
{
    juce::Label heading, subtitle;
    juce::Viewport viewport;
    juce::Component content;
    kelo::ui::InspectorPanel matrixInspector;
    SettingsSectionCard cards[2];
    juce::Label cardTitles[2];
    kelo::ui::WrappingTextBox infoBoxes[2];
};
} // namespace tavo::ui
