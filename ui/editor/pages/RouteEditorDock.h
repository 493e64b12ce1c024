#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

#include "ui/editor/attachments/ParameterBindings.h"
#include "ui/editor/displays/ModTriggerRangeDisplay.h"
#include "ui/editor/displays/SettingsSectionCard.h"
#include "ui/editor/modulation/ModDestinationRows.h"
#include "ui/kelo/WrappingTextBox.h"

namespace tavo::ui
{
// The Mod Map workspace card, the destination dock with its route editor and the trigger editor.
// Both cards are direct children of the editor.
struct RouteEditorDock
{
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ComboBoxAttachment = juce::AudioProcessorValueTreeState::ComboBoxAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    SettingsSectionCard modMapWorkspace;
    SettingsSectionCard routeEditorPanel;

    // Dock header.
    juce::Label dockTitle;
    juce::TextButton routeEditorTabButton { "ROUTE EDITOR" };
    juce::TextButton dockCloseButton { "X" };
    juce::Label dockHeaderLabels[2];
    juce::ComboBox destinationGroupBox;
    juce::TextButton addDestinationButton { "+ Add" };

    // Destination list.
    juce::Viewport destinationViewport;
    juce::Component destinationContent;
    std::vector<int> listedDestinations;
    std::vector<std::unique_ptr<ModDestinationRow>> destinationRows;
    SettingsSectionCard routeCard;
    juce::Viewport routeViewport;
    juce::Component routeContent;

    // Tabs and macro target slots.
    juce::Label tabLabels[2];
    juce::TextButton sourceTabButton { "SOURCE" }, destTabButton { "DEST" }, curveTabButton { "CURVE" },
        rangeTabButton { "RANGE" }, infoTabButton { "INFO" };
    juce::TextButton macroSlotButtons[4];

    // Route editor fields.
    juce::Label fieldLabels[13];
    kelo::ui::WrappingTextBox destinationInfoBox, controlInfoBox;
    juce::ComboBox fieldBoxes[6];
    juce::Label rateTargetLabel;
    juce::ToggleButton targetSyncToggle;
    juce::Label targetDivisionLabel;
    juce::ComboBox targetDivisionBox;
    juce::Slider targetDivisionSlider;
    juce::Label destinationValueLabel;
    juce::Slider fieldSliders[6];

    // Trigger editor.
    juce::Viewport triggerViewport;
    juce::Component triggerContent;
    ModTriggerRangeDisplay triggerRangeDisplay;
    juce::Label triggerLabels[11];
    juce::ComboBox triggerBoxes[3];
    juce::Slider triggerSliders[6];
    juce::ToggleButton triggerInvertToggle;
    // The trigger editor's bindings, empty while no trigger is bound: Watch, When, Output; Range
    // Start, Range End, Stability, Hold, Attack, Release; Invert.
    std::unique_ptr<ComboBinding> triggerBoxAttachments[3];
    std::unique_ptr<SliderBinding> triggerSliderAttachments[6];
    std::unique_ptr<ButtonBinding> triggerInvertAttachment;

    juce::TextButton clearRouteButton { "Clear Route" };

    // Trigger editor state.
    int editedTriggerRoute = -1;
    int editedTriggerWatchIndex = -1;
    int triggerEditorPage = 0;
    int editedTriggerIndex = -1;   // -1 none
    int boundTriggerIndex = -1;
    bool triggerEditorShown = false;
    juce::String triggerTexts[3];
    bool triggerAttachmentsStale = false;
};
} // namespace tavo::ui
