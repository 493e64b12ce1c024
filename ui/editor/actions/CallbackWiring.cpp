#include "ui/editor/TAVOAudioProcessorEditor.h"

// Connects the widgets and the panels' callback members to the editor's actions, once, from the
// constructor. Every action handler is in place before the focus hooks wrap them.
void TAVOAudioProcessorEditor::buildCallbacks()
{
    wirePresetNavigation();
    wirePerformPage();
    wireCustomFilterButton();
    wireStateButtons();
    wireOutputClipButton();
    wireViewsAndPreferences();
    wireMorphEngineControls();
    wireMorphControls();
    wireSlotStripModelActions();
    wireSlotStripLaunchers();
    wireSlotStripViews();
    wireMatrixPanel();
    wireMacrosCardEditButton();
    wireModulatorsPanel();
    installFocusHooks();
    wireMacroTargetSlots();
    refreshMacroTargetRows();   // the target slots show the routes from the start
}

void TAVOAudioProcessorEditor::wireSlotStripViews()
{
    auto& strip = filterMorphPage.slotStrip;
    strip.onOpenModulators = [this] { openModulatorsFromSlotStrip(); };
    strip.onDockTabChanged = [this] (kelo::ui::SlotStripComponent::DockTab) { slotStripDockTabChanged(); };
}

void TAVOAudioProcessorEditor::wireMatrixPanel()
{
    auto& panel = matrixPage.matrixPanel;
    panel.onRouteSelected = [this] (int row) { showMatrixRowSelection (row); };
    panel.onMoveRoute = [this] (int row, int step) { swapRouteOrders (row, step); };
    panel.onClearRoute = [this] (int row) { clearMatrixRoute (row); };
    panel.onFocusRouteField = [this] (int row, int stage) { focusMatrixRouteStage (row, stage); };
    panel.onRevealRouteSource = [this] (int row, int stage) { return revealRouteStageSource (row, stage); };

    for (auto* details : { &modRack.inspectorPanel, &modulationViewArea.matrixInspector })
        details->onAddToMatrix = [this] (const juce::String& parameterId) { addLfoRouteToParameter (parameterId); };
}

// After every action handler: each hook wraps what its member holds by now.
void TAVOAudioProcessorEditor::installFocusHooks()
{
    installEditorFocusHooks();
    installModulatorFocusHooks();
    installRouteRowHooks();

    installMonoStereoCaption (gainStagePage.inputMonoButton);
    installMonoStereoCaption (gainStagePage.outputMonoButton);
    installStereoWidthRelayoutHook (gainStagePage.stereoWidthEnabledToggle);
}
