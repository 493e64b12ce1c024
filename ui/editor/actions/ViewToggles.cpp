// The editor's buttons and boxes that change what the editor shows rather than the sound: the
// expanded modulation workspace and its panes, the morph trails, the settings page's preferences,
// the FILTER / MORPH page's views; and the top bar's Output Clip button.
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "core/StateKeys.h"
#include "ui/editor/EditorUiState.h"

namespace
{
constexpr int firstVisualizerMode = 1, secondVisualizerMode = 0;
constexpr int filterSubPage = 0, waveformSubPage = 1;
} // namespace

// A kept value is written only when it changes, so the state gains the "EditorUI" child only
// through a real change and its listeners hear nothing else.
void TAVOAudioProcessorEditor::writeEditorUiIfChanged (const juce::Identifier& key, const juce::var& value)
{
    // Compared with the child a write would go to: after the host replaced the state, that is the
    // new state's child, not the one the editor opened with.
    auto target = editorUiState;
    const auto& state = parameterState.state;
    if (state.isValid() && editorUiState.getParent() != state)
    {
        target = state.getChildWithName (StateKeys::editorUI);
        if (! target.isValid() && editorUiDetached)
            target = editorUiState;
    }
    if (target.isValid() && target.hasProperty (key) && target.getProperty (key) == value)
        return;

    auto& editorUi = editorUiForWriting();
    if (editorUi.isValid())
        editorUi.setProperty (key, value, nullptr);
}

// Both "Open" buttons end inline editing, raise the rack over the editor and lay it out large,
// every time they are clicked; the panels' layouts switch only on the first.
void TAVOAudioProcessorEditor::expandModulationWorkspace()
{
    rackExpanded = true;
    dismissInlineAssignment();
    popupOverlay.setVisible (true);
    routeEditorCloseButton.setVisible (true);

    if (rackExpanded != appliedExpandedLayout)
    {
        appliedExpandedLayout = rackExpanded;
        modRack.expandedLayout = rackExpanded;
        modRack.modulatorsPanel.setExpandedLayout (rackExpanded);
        modRack.matrixPanel.setExpandedLayout (rackExpanded);
        modRack.resized();
    }

    if (rackExpanded)
        modRack.toFront (true);
    resized();
}

void TAVOAudioProcessorEditor::showRackModulatorCards()
{
    modRack.showOverlay (0);
}

void TAVOAudioProcessorEditor::showRackMatrixPane()
{
    modRack.showOverlay (1);
}

// The second visualizer's trail is not the morph trail the user watches; it stays.
void TAVOAudioProcessorEditor::clearMorphTrails()
{
    mainVisualizer.clearMorphTrail();
    filterMorphPage.morphSpace.clearTrail();
}

void TAVOAudioProcessorEditor::applyTooltipsToggle()
{
    const auto on = tooltipsToggle.getToggleState();
    writeEditorUiIfChanged (tavo::ui::editorUiKeyName (tavo::ui::EditorUiKey::tooltipsEnabled), on);
    applyDefaultTooltips();
    applyTooltipWindowSetting();   // one window while on, none while off
}

void TAVOAudioProcessorEditor::storeLedHelpLevel()
{
    writeEditorUiIfChanged (tavo::ui::editorUiKeyName (tavo::ui::EditorUiKey::ledHelpLevel),
                            settingsPage.ledHelpLevelBox.getSelectedItemIndex());
}

// Whatever is chosen, the visualizers keep their fixed views: the first the filter shape, the
// second the waveform.
void TAVOAudioProcessorEditor::applyVisualizerModeChoice()
{
    writeEditorUiIfChanged (tavo::ui::editorUiKeyName (tavo::ui::EditorUiKey::visualMode),
                            visualizerModeBox.getSelectedItemIndex());
    mainVisualizer.setMode (firstVisualizerMode);
    filterPageVisualizer.setMode (secondVisualizerMode);
}

void TAVOAudioProcessorEditor::showMorphSubPage (int subPage)
{
    const auto changed = subPage != morphViewSelection;
    morphViewSelection = subPage;
    filterMorphPage.filterViewButton.setToggleState (morphViewSelection == filterSubPage, juce::dontSendNotification);
    filterMorphPage.waveformViewButton.setToggleState (morphViewSelection == waveformSubPage, juce::dontSendNotification);
    if (changed)
        resized();
}

// Each click switches the final clip over from what the parameter held, whatever state the click
// gave the button; the button then shows the parameter.
void TAVOAudioProcessorEditor::toggleOutputClip()
{
    if (auto* parameter = parameterState.getParameter ("clipEnable"))
    {
        const auto wasOn = parameter->getValue() >= 0.5f;
        const auto target = parameter->convertTo0to1 (wasOn ? 0.0f : 1.0f);
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (target);
        parameter->endChangeGesture();
    }
    refreshOutputClipButton();
}
