#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "core/TAVOAudioProcessor.h"
#include "ui/editor/EditorClock.h"
#include "ui/editor/HeaderButtons.h"
#include "ui/editor/modulation/RouteCells.h"
#include "ui/editor/readouts/LedMessages.h"
#include "ui/editor/readouts/LiveFeedTexts.h"

void tavo::ui::TimerParameterLookups::bind (const juce::AudioProcessorValueTreeState& parameters)
{
    state = &parameters;
    clipEnable = parameters.getRawParameterValue ("clipEnable");
    movementPolarity = parameters.getRawParameterValue ("movementPolarity");
    movementBars = parameters.getRawParameterValue ("movementBars");
}

const tavo::ui::TimerParameterLookups& TAVOAudioProcessorEditor::timerValues()
{
    if (timerLookups.state != &parameterState)
        timerLookups.bind (parameterState);
    return timerLookups;
}

// The editor's one periodic routine, 33 ms for the editor's whole life. Its steps run in a fixed
// order; what runs is chosen by the page shown and by the tick's place in the 2-, 4- and 8-tick
// cadences, so the costly refreshes are spread out and limited to the page that shows them.
void TAVOAudioProcessorEditor::timerCallback()
{
    checkHostStateReplacement();
    ledTextWaitsForStartup = ! ledStartupDone;

    const auto page = getCurrentPage();
    const auto cadence = tavo::ui::TickCadence::of (timerTickCount, page != lastShownTabIndex);

    // 1. Page change.
    if (cadence.pageChanged)
        applyPageChange (page);

    // 2, 3. The dock on MATRIX, the filter page's own widgets.
    followMatrixRowInDock (page);
    applyPageVisibility (page);

    // 4. The inline amount editor closes itself once idle past its deadline.
    dismissInlineAssignmentWhenDue();

    // 5. Tick counter; unsigned, so it wraps without harm.
    ++timerTickCount;
    if (cadence.odd)
    {
        syncLfoShapeAndSyncControls();
        feedMovementPreviews();
        feedPhraseGridLiveDisplay();
    }

    // 6. MODULATORS dock.
    if (page == modulatorsPageIndex && ! rackExpanded && cadence.slow && dockSourceIndex >= 1)
        showSourceTargetsInDock (dockSourceIndex, {}, false, false);

    // 7. Undo and live state; FILTER / MORPH follows every tick.
    if (cadence.quarter)
    {
        pushEditorUndoSnapshot();
        refreshLiveControlState();
    }
    else if (cadence.pageChanged || page == filterMorphPageIndex)
    {
        refreshLiveControlState();
    }

    // 8. Route summaries.
    if (page == matrixPageIndex || page == macrosPageIndex || cadence.slow)
        refreshActiveRoutesSummary();
    if (page == matrixPageIndex && cadence.slow && modulationViewMode == 1)
        refreshSignalFlowSummary();

    // 9. Inspector.
    if (cadence.slow && (page == modulatorsPageIndex || page == matrixPageIndex || page == macrosPageIndex))
        refreshModulationInspector();

    // 10. Triggers.
    if (cadence.odd)
    {
        if (dock.editedTriggerIndex >= 0 && dock.triggerViewport.isVisible())
            refreshTriggerEditorPanel();
        refreshTriggerInfoPreviews();
    }

    // 11. Source usage.
    if (page == matrixPageIndex ? (cadence.odd || cadence.pageChanged) : cadence.eighth)
        refreshSourceUsageSummary();

    // 12. Macro rows and the LFO rate texts, which follow the sync settings.
    if (page == macrosPageIndex && (cadence.odd || cadence.pageChanged))
        refreshMacroTargetRows();
    if ((page == modulatorsPageIndex || page == macrosPageIndex) && cadence.odd)
        refreshLfoRateTexts();

    // 13. Sidechain target bands.
    if (cadence.slow)
        syncSidechainTargetBandControls();

    // 14. Level meters and the output alert.
    const auto outputPeak = processorRef.getEngineMeters().outputPeakMono.get();
    feedLevelMeters();
    applyLevelAlertAccent (outputPeak);
    refreshOutputClipButton();

    // 15. Section dependencies, with the pump readouts and the compressor meter in between.
    applyClipDependencies();
    applyStereoWidthDependencies();
    applyPumpCardDependencies();
    applyBassBoostDependencies();
    applyTimePitchDependencies();
    feedPumpReadouts();
    applyCompressorDependencies();
    feedCompressorMeter();

    // 16 to 22.
    feedSpectra();
    feedWaveScopes (page);
    feedStereoImageMeter();
    feedPerformanceReadouts();
    updateLedAlertGlow (outputPeak);
    feedVectorscope (page);
    feedLimiterReadouts();

    // 23, 24.
    updateLedSettingsFlag (page);
    runLedStartupSequence();
}

void TAVOAudioProcessorEditor::applyPageChange (int page)
{
    if (page != macrosPageIndex)
        macroTargetViewActive = false;

    const auto buttons = headerPageButtons();
    for (size_t i = 0; i < buttons.size(); ++i)
        applyTabButtonColours (page, *buttons[i], tavo::ui::headerButtonTable[i].pageHighlighted);

    lastShownTabIndex = page;

    if (page == macrosPageIndex)
        showMacroTargetInDock (lastMacroIndex, lastMacroTargetSlot);

    if (page == modulatorsPageIndex || page == matrixPageIndex)
    {
        if (rackExpanded)
        {
            rackExpanded = false;
            popupOverlay.setVisible (false);
            routeEditorCloseButton.setVisible (false);
            if (appliedExpandedLayout)
            {
                appliedExpandedLayout = false;
                modRack.modulatorsPanel.setExpandedLayout (false);
                modRack.matrixPanel.setExpandedLayout (false);
                modRack.resized();
            }
            resized();
        }
        if (rackNeedsLayout)
        {
            rackNeedsLayout = false;
            modRack.resized();
        }
        modRack.rackTabs.setCurrentTabIndex (0, true);
        if (modRack.rackTabs.onTabChanged)
            modRack.rackTabs.onTabChanged (0);
    }

    resized();
}

// While MATRIX shows with the rack docked, the dock follows the selected matrix row and its
// destination. A row without a destination leaves the dock on its own list, so such a row is
// followed once and then left alone instead of being shown again on every tick.
void TAVOAudioProcessorEditor::followMatrixRowInDock (int page)
{
    if (page != matrixPageIndex || rackExpanded)
    {
        dockFollowedMatrixRow = -1;
        dockFollowedDestination = -1;
        return;
    }

    const auto row = matrixPage.matrixPanel.getSelectedRoute();
    const tavo::ui::RouteCells routes { processorRef.getParameterPointerTables() };
    const auto destination = (int) routes.value (tavo::ui::routeDestinationField, row + 1, -1.0f);

    const auto sameTarget = row == dockFollowedMatrixRow && destination == dockFollowedDestination;
    const auto matches = destination >= 1 ? (dockDestinations.size() == 1 && dockDestinations.front() == destination)
                                          : (dockDestinations.empty() || sameTarget);
    if (sameTarget && matches)
        return;

    showMatrixRowInDock (row);
    dockFollowedMatrixRow = row;
    dockFollowedDestination = destination;
}

void TAVOAudioProcessorEditor::applyPageVisibility (int page)
{
    auto& slotStrip = filterMorphPage.slotStrip;
    const auto stripShown = page == filterMorphPageIndex && ! rackExpanded;
    if (slotStrip.isVisible() != stripShown)
        slotStrip.setVisible (stripShown);

    const auto engineShown = page == filterMorphPageIndex;
    if (topBar.morphEngineBox.isVisible() != engineShown)
        topBar.morphEngineBox.setVisible (engineShown);
    if (topBar.zPlaneButton.isVisible() != engineShown)
        topBar.zPlaneButton.setVisible (engineShown);
    if (topBar.zPlaneStatusLabel.isVisible())
        topBar.zPlaneStatusLabel.setVisible (false);
}

// The rate texts depend on the sync settings as well as the value, so they are re-formatted from
// the current value; a rate the panel has not registered is skipped.
void TAVOAudioProcessorEditor::refreshLfoRateTexts()
{
    for (const auto& card : lfoCards().cards)
        if (auto* slider = card.rateKnob)
            slider->updateText();
}

void TAVOAudioProcessorEditor::updateLedAlertGlow (float outputPeak)
{
    auto& led = retroLedDisplay;
    led.alertLevel = tavo::ui::nextLedGlow (led.alertLevel, outputPeak);
    if (tavo::ui::ledGlowNeedsRepaint (led.alertLevel, led.lastPaintedAlert))
        led.repaint();
}

void TAVOAudioProcessorEditor::updateLedSettingsFlag (int page)
{
    const auto onSettings = page == settingsPageIndex;
    if (retroLedDisplay.settingsPageShown != onSettings)
    {
        retroLedDisplay.settingsPageShown = onSettings;
        retroLedDisplay.repaint();
    }
}

void TAVOAudioProcessorEditor::runLedStartupSequence()
{
    // The live text this tick held back: shown only if the sequence has nothing to show over it.
    ledTextWaitsForStartup = false;
    auto pending = std::exchange (pendingLedText, std::nullopt);
    if (ledStartupDone)
        return;

    auto& led = retroLedDisplay;
    const auto now = tavo::ui::EditorClock::nowMs();
    const auto setLogo = [&led] (bool show)
    {
        if (led.showLogo != show)
        {
            led.showLogo = show;
            led.repaint();
        }
    };

    const auto message = tavo::ui::LedMessageSlot { ledMessageText, ledMessageUntilMs }.activeText (now);
    if (message.isNotEmpty())
    {
        setLogo (false);
        led.setReadoutText (message, false, true, false);
        return;
    }

    const auto stage = tavo::ui::ledStartupStage (juce::jmax (now - ledStartTime, 0.0), led.logoImage.isValid());
    if (stage.finished)
    {
        setLogo (false);
        ledStartupDone = true;
        if (pending)
            led.setReadoutText (pending->text, pending->flagA, pending->flagB, pending->scrollStatus);
        return;
    }

    setLogo (stage.logo);
    led.setReadoutText (stage.text, false, true, stage.scrollStatus);
}
