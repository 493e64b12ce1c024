#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/editor/displays/SettingsSectionCard.h"

namespace tavo::ui
{
// Page 6: the processing order and its stages. Never made current: the MATRIX page's
// signal-flow view shows these widgets.
struct SignalFlowPage : juce::Component
{
    static constexpr int numStages = 11;

    juce::Label title, subtitle;
    juce::TextButton currentFlowButton { "Current Flow" }, editOrderButton { "Edit Order" };
    SettingsSectionCard currentPathCard, moduleDetailsCard, canonicalPathCard;
    juce::Label currentPathHeading, currentPathNote, moduleDetailsHeading, signalFlowStageDetail,
        canonicalPathHeading, canonicalPathNote;
    juce::TextButton resetButton { "Reset" }, loadButton { "Load" }, saveButton { "Save" },
        earlierButton { "< Earlier" }, laterButton { "Later >" };
    juce::TextButton signalFlowStageButtons[numStages];
};
} // namespace tavo::ui
