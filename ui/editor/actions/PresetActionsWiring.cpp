#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "core/TAVOAudioProcessor.h"

// Preset navigation, the perform page, the custom filter button and the top bar's state buttons.
void TAVOAudioProcessorEditor::wirePresetNavigation()
{
    // Replacements made before the editor opened are already what it shows.
    noteOwnStateReplacement();

    topBar.onPreviousPreset = [this] { stepFactoryProgram (-1); };
    topBar.onNextPreset = [this] { stepFactoryProgram (1); };
    topBar.onFactoryPresetChosen = [this] (int programIndex) { chooseFactoryProgram (programIndex); };
    topBar.onBeforeStateReplaced = [this] { prepareForStateReplacement (CompareEnding::dropLive); };
    topBar.onUserPresetLoaded = [this] (const juce::String& name) { takeOverUserPreset (name); };
    topBar.onOpenSoundWizard = [this] (bool advanced)
    {
        prepareForStateReplacement (CompareEnding::restoreLive);
        openSoundWizard (advanced);
    };
}

void TAVOAudioProcessorEditor::wirePerformPage()
{
    auto& page = performPage;
    // The perform page asks the top bar, then both show the program now current.
    const auto thenRefresh = [this] (const std::function<void()>& request)
    {
        request();
        topBar.refreshPresetNameButton();
        performPage.refreshPresetInfo();
    };

    page.onPreviousPreset = [this, thenRefresh]
    {
        thenRefresh ([this] { if (topBar.onPreviousPreset) topBar.onPreviousPreset(); });
    };
    page.onNextPreset = [this, thenRefresh]
    {
        thenRefresh ([this] { if (topBar.onNextPreset) topBar.onNextPreset(); });
    };
    page.onLoadPreset = [this, thenRefresh] (int programIndex)
    {
        thenRefresh ([this, programIndex] { if (topBar.onFactoryPresetChosen) topBar.onFactoryPresetChosen (programIndex); });
    };
    page.onToggleFavourite = [this]
    {
        toggleFavouritePreset();
        performPage.refreshPresetInfo();
    };
    page.isPresetFavourite = [this] (int programIndex) { return favouritePresetIds.count (programIndex) > 0; };
    // The click is delivered later, as the button's own command message.
    page.onUserPresets = [this] { topBar.presetNameButton.triggerClick(); };
    page.onOpenSoundWizard = [this]
    {
        prepareForStateReplacement (CompareEnding::restoreLive);
        openSoundWizard (false);
    };
    page.onOpenFilterLab = [this] { jumpToPage (filterMorphPageIndex); };
    page.onEditMacroRouting = [this] { jumpToPage (macrosPageIndex); };
    page.onOpenTone = [this] { jumpToPage (sonicControlPageIndex); };
    page.onOpenOutput = [this] { jumpToPage (gainStagePageIndex); };
}

// With no anchor of its own the curve editor anchors at this button; a second click closes it.
void TAVOAudioProcessorEditor::wireCustomFilterButton()
{
    auto& button = filterMorphPage.customCurveButton;
    button.onClick = [this] { openCustomFilterShapeEditor (filterMorphPage.customCurveButton); };
}

void TAVOAudioProcessorEditor::wireStateButtons()
{
    topBar.copyButton.onClick = [this] { copyToCompareSource(); };
    topBar.snapshotAButton.onClick = [this] { recallSnapshot (0); };
    topBar.snapshotBButton.onClick = [this] { recallSnapshot (1); };
    topBar.recallButton.onClick = [this] { showRecallMenu(); };
    topBar.pasteButton.onClick = [this] { pasteCompareSource(); };
    // Compare is a switch: its click flips it before the action reads it.
    topBar.compareButton.setClickingTogglesState (true);
    topBar.compareButton.onClick = [this] { compareButtonClicked(); };
    topBar.undoButton.onClick = [this] { undoFromButton(); };
    topBar.redoButton.onClick = [this] { redoFromButton(); };
    topBar.moreButton.onClick = [this] { showSnapshotMenu(); };
}
