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
}

void TAVOAudioProcessorEditor::wireSlotStripViews() {}
void TAVOAudioProcessorEditor::wireMatrixPanel() {}
void TAVOAudioProcessorEditor::installFocusHooks() {}
