/*
 * Connects the editor's controls to its member functions by assigning their callbacks. The
 * callbacks hold the editor as a raw pointer, and the knob callbacks also hold a reference to
 * their knob, so these objects must stay where they are while a callback can run. Assigning again
 * replaces the earlier callback rather than adding a second one.
 */
#include "ui/editor/TAVOAudioProcessorEditor.h"

// Slot models, morph views, Z Mode, workspace views, preferences and Output Clip.

void TAVOAudioProcessorEditor::wireOutputClipButton()
{
    topBar.outputClipButton.onClick = [this] { toggleOutputClip(); };
    // The callback runs only on a click, so the button's first look has to be set here.
    refreshOutputClipButton();
}

void TAVOAudioProcessorEditor::wireViewsAndPreferences()
{
    visualizerModeBox.onChange = [this] { applyVisualizerModeChoice(); };
    // The numbers are the ones showMorphSubPage compares with: 0 lights the filter button, 1 the
    // waveform button.
    filterMorphPage.filterViewButton.onClick = [this] { showMorphSubPage (0); };
    filterMorphPage.waveformViewButton.onClick = [this] { showMorphSubPage (1); };
    tooltipsToggle.onClick = [this] { applyTooltipsToggle(); };
    settingsPage.ledHelpLevelBox.onChange = [this] { storeLedHelpLevel(); };
    clearMorphTrailButton.onClick = [this] { clearMorphTrails(); };
    matrixPage.openMatrixEditorButton.onClick = [this]
    {
        expandModulationWorkspace();
        showRackMatrixPane();
    };
    modulatorsPage.openModulatorsButton.onClick = [this]
    {
        expandModulationWorkspace();
        showRackModulatorCards();
    };
}

void TAVOAudioProcessorEditor::wireMorphEngineControls()
{
    // The casts give the braced list one element type, which the loop needs to deduce it from
    // buttons of different classes.
    for (auto* button : { static_cast<juce::Button*> (&topBar.zPlaneButton), static_cast<juce::Button*> (&gainStagePage.legacyButton),
                          static_cast<juce::Button*> (&macroShortcutColumn.engineButton) })
        button->onClick = [this] { toggleZMode(); };
    topBar.morphEngineBox.onChange = [this] { applyEngineRule(); };
    // Index 0 changes nothing; a user's choice of index 1 or higher sets "morphEngine" to 0 and
    // switches "zPlaneMorphEnable" off.
    filterCountBox.onChange = [this] { applyFilterCountRule(); };
}

void TAVOAudioProcessorEditor::wireMorphControls()
{
    filterMorphPage.modelBrowser.onModelSelected = [this] (int model) { chooseBrowserModel (model); };
    filterMorphPage.morphSpace.onSlotSelected = [this] (int slot) { selectSlotFromMorphSpace (slot); };
    filterMorphPage.morphSpace.onPositionChanged = [this] (float x, float y) { morphPointDragged (x, y); };

    for (auto& slider : filterMorphPage.morphAreaSliders)
        slider.onValueChange = [this] { syncMorphViews(); };

    for (int axis = 0; axis < 3; ++axis)
    {
        auto& knob = morphKnobRow.slots[(size_t) axis].knob;
        // The knob is captured by reference and outlives the loop; the axis is copied, because the
        // counter is gone when the callback runs.
        knob.onValueChange = [this, &knob, axis] { followMorphControl (knob, axis); };
    }

    // The quick knobs drive whichever axis they are set to when they move.
    auto& mainKnob = macroKnobRow.getSlot (kelo::ui::MacroKnobRowComponent::morphSlot).knob;
    mainKnob.onValueChange = [this, &mainKnob] { followMorphControl (mainKnob, quickMorphAxes[0]); };
    for (int k = 0; k < 2; ++k)
    {
        auto& knob = macroShortcutColumn.axisSlots[(size_t) k].knob;
        // Entry 0 of quickMorphAxes belongs to the main knob, so k = 0 reads entry 1 and k = 1
        // reads entry 2.
        knob.onValueChange = [this, &knob, k] { followMorphControl (knob, quickMorphAxes[(size_t) k + 1]); };
    }
}

void TAVOAudioProcessorEditor::wireSlotStripModelActions()
{
    auto& strip = filterMorphPage.slotStrip;
    strip.onSlotSelected = [this] (int slot) { selectSlotFromStrip (slot); };
    strip.onSlotModelChosen = [this] (int slot, int model) { chooseSlotModel (slot, model); };
    strip.onSlotAssign = [this] (int slot) { assignBrowserModelToSlot (slot); };
    strip.onSlotClear = [this] (int slot) { clearSlotModel (slot); };
    strip.onSlotCopy = [this] (int slot) { copySlotModel (slot); };
    strip.onSlotPaste = [this] (int slot) { pasteSlotModel (slot); };
    strip.onBankAction = [this] (const juce::String& command)
    {
        // A fresh generator per command, so two runs are unrelated.
        juce::Random random;
        random.setSeedRandomly();
        runSlotBankCommand (command, random);
    };
}

// The modulators panel's macros card has no "Edit" button to wire: the panel builds none.
void TAVOAudioProcessorEditor::wireMacrosCardEditButton() {}
