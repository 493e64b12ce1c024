/*
 * Builds the editor window and takes it down again. The constructor stacks the child components
 * and installs the overlay and LED callbacks; runStartupSequence then builds the pages, binds
 * their controls, loads the stored state, sets the size and only then starts the timer and the
 * global mouse listener. The destructor stops those two before it closes open edits. The remaining
 * functions fill the slot strip's model list, follow the tooltip switch and answer the close
 * button.
 */
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "core/FilterModelCatalogue.h"
#include "core/TAVOAudioProcessor.h"
#include "ui/editor/EditorClock.h"
#include "ui/editor/EditorImages.h"

namespace
{
constexpr int initialWidth = 1200, initialHeight = 800;
// Both limits share the ratio of fixedAspectRatio (1200 / 800 and 2250 / 1500 are 1.5), so change
// them together.
constexpr int maximumWidth = 2250, maximumHeight = 1500;
constexpr double fixedAspectRatio = 1.5;
constexpr int tooltipDelayMs = 420;
constexpr int editorTimerIntervalMs = 33;
} // namespace

TAVOAudioProcessorEditor::TAVOAudioProcessorEditor (TAVOAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      processorRef (p),
      parameterState (p.getParameterState()),
      topBar (p),
      mainVisualizer (p, parameterState),
      filterPageVisualizer (p, parameterState),
      retroLedDisplay (p, parameterState),
      performPage (p),
      filterMorphPage (p)
{
    setLookAndFeel (&modernLookAndFeel);

    // The order is the stacking order, later children in front: the popup overlay covers the
    // inline overlay, and the close button stays reachable above the popup.
    addAndMakeVisible (topBar);
    addAndMakeVisible (mainContent);
    addAndMakeVisible (filterMorphPage.slotStrip);
    addAndMakeVisible (modMapWorkspace);
    addAndMakeVisible (routeEditorPanel);
    addAndMakeVisible (modRack);
    addAndMakeVisible (settingsPage.settingsCards[6]);
    addAndMakeVisible (gainStagePage.gainOverlayCard);
    addAndMakeVisible (retroLedDisplay);
    addAndMakeVisible (inlineAssignmentOverlay);
    addAndMakeVisible (popupOverlay);
    addAndMakeVisible (routeEditorCloseButton);

    // addAndMakeVisible has just shown it, so it is hidden again until an amount edit needs it.
    inlineAssignmentOverlay.setVisible (false);
    installConstructorCallbacks();
    popupOverlay.setVisible (false);
    routeEditorCloseButton.setVisible (false);
    routeEditorCloseButton.onClick = [this] { closeRouteEditorOrPhrasePopup(); };

    runStartupSequence();
}

TAVOAudioProcessorEditor::~TAVOAudioProcessorEditor()
{
    // Goes first so that no mouse event or timer tick reaches the editor while the steps below
    // take it apart.
    juce::Desktop::getInstance().removeGlobalMouseListener (this);
    stopTimer();
    // JUCE expects no component to still use a look and feel when that object is destroyed, and
    // this one is a member of the editor.
    setLookAndFeel (nullptr);

    // What the user was doing ends properly before anything goes: an open amount gesture is
    // closed for the host, an open phrase edit is kept, and nothing outside the editor is left
    // calling into it.
    dismissInlineAssignment();
    closeMovementPhraseEditor (true);
    dismissFilterCurveCallOut();
    cancelSoundWizardSession();
}

void TAVOAudioProcessorEditor::installConstructorCallbacks()
{
    inlineAssignmentOverlay.onMouseDown = [this] (const juce::MouseEvent& e) { beginInlineAmountGesture (e); };
    inlineAssignmentOverlay.onMouseDrag = [this] (const juce::MouseEvent& e) { dragInlineAmount (e); };
    inlineAssignmentOverlay.onMouseUp = [this] (const juce::MouseEvent&) { endInlineAmountGesture(); };

    retroLedDisplay.onRouteModeChosen = [this] (int mode) { setEditedRoutePolarity (mode); };
    retroLedDisplay.onCurveStep = [this] (int direction) { stepEditedRouteCurve (direction); };
    retroLedDisplay.onRangePreset = [this] (int preset) { applyEditedRouteRangePreset (preset); };
    retroLedDisplay.onRoutePageChanged = [this] { extendInlineEditDeadline(); };
}

void TAVOAudioProcessorEditor::runStartupSequence()
{
    // The builders set up the controls before buildAttachments binds them and buildCallbacks
    // installs their handlers; resolvePreviewKnobs needs the finished pages.
    buildMainLayout();
    buildFilterMorphTab();
    completeModulatorsPage();
    buildModDestinationDock();
    completeMatrixPage();
    buildMacrosTab();
    buildSonicControlTab();
    completeLiveActivityView();
    buildGainStageTab();
    buildSignalFlowTab();
    refreshSignalFlowSummary();
    buildSettingsTab();
    buildAttachments();
    buildCallbacks();
    resolvePreviewKnobs();

    bindEditorUiState();
    loadFavouritePresets();
    initialiseEditorState();
    pushSlotStripModelChoices();
    customFilterCurve = processorRef.getCustomFilterCurve (0);
    filterMorphPage.slotStrip.setCustomFilterCurve (customFilterCurve);
    refreshSlotModelSelections();
    refreshSlotStrip();
    refreshModelChoiceLists (false, true);
    refreshLiveControlState();
    syncSidechainTargetBandControls();

    static const juce::Image lightLogo = loadLightLogoImage();   // once per process
    retroLedDisplay.setLogoImage (lightLogo);
    retroLedDisplay.repaint();

    ledStartTime = tavo::ui::EditorClock::nowMs();
    ledStartupDone = false;

    mainVisualizer.setMode (1);
    filterPageVisualizer.setMode (0);

    applyDefaultTooltips();
    applyTooltipWindowSetting();

    applyLevelAlertAccent (0.0f);
    topBar.setFavouritePresetIds (favouritePresetIds);
    performPage.setCurrentPresetFavourite (favouritePresetIds.count (processorRef.getCurrentProgram()) > 0);
    // Comes after the state set-up above, so undo history and snapshots start from the finished
    // state.
    clearEditorUndoHistory();
    resetAbSnapshots();

    // setSize calls resized() at once, so the first layout runs here and needs the pages built.
    setSize (initialWidth, initialHeight);
    setResizable (true, true);
    // The starting size is also the minimum, so the window can only grow from it.
    setResizeLimits (initialWidth, initialHeight, maximumWidth, maximumHeight);
    if (auto* boundsConstrainer = getConstrainer())
        boundsConstrainer->setFixedAspectRatio (fixedAspectRatio);

    watchSpectrumDisplays();
    startTimer (editorTimerIntervalMs);
    juce::Desktop::getInstance().addGlobalMouseListener (this);
}

// The model list of the slot strip: every catalogue entry's path text, and its index as the id.
void TAVOAudioProcessorEditor::pushSlotStripModelChoices()
{
    // Names and ids run in parallel and ids start at 0, so reordering the catalogue changes which
    // model an id stands for.
    const auto& catalogue = getModelCatalogue();
    juce::StringArray names;
    juce::Array<int> ids;
    for (int i = 0; i < (int) catalogue.size(); ++i)
    {
        names.add (juce::String (catalogue[(size_t) i].path));
        ids.add (i);
    }
    filterMorphPage.slotStrip.setModelChoices (names, ids);
}

void TAVOAudioProcessorEditor::applyTooltipWindowSetting()
{
    // Can be called repeatedly: switched on, it keeps an existing window; switched off, it
    // destroys it, which ends the tips.
    if (tooltipsToggle.getToggleState())
    {
        if (tooltipWindow == nullptr)
            tooltipWindow = std::make_unique<juce::TooltipWindow> (this, tooltipDelayMs);
    }
    else
    {
        tooltipWindow.reset();
    }
}

// The close button ends the phrase edit when the phrase popup is open, else the route editor.
void TAVOAudioProcessorEditor::closeRouteEditorOrPhrasePopup()
{
    // One click closes one thing: with the phrase popup open, its edit is committed and the route
    // editor's state is left alone.
    if (movementPhrasePopup != nullptr)
    {
        closeMovementPhraseEditor (true);
    }
    else
    {
        rackExpanded = false;
        popupOverlay.setVisible (false);
        routeEditorCloseButton.setVisible (false);
        if (appliedExpandedLayout)
        {
            // The panels keep the wide layout: MODULATORS shows it, FILTER / MORPH sets its own
            // and the other pages hide the rack.
            appliedExpandedLayout = false;
            // Setting the flag moves nothing by itself, and JUCE does not call resized() when a
            // component's size stays the same, so the rack is laid out by hand.
            modRack.expandedLayout = false;
            modRack.resized();
        }
    }
    resized();
}
