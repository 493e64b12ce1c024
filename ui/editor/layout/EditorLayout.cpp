// The editor's layout pass: the frame every page shares, in the order the pages rely on. Every
// rectangle comes from the current size; nothing is cached between calls.
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/layout/FrameLayout.h"

using tavo::layout::FrameInputs;
using tavo::layout::FrameLayout;
using tavo::layout::hide;
using tavo::layout::show;
using tavo::layout::zero;

tavo::layout::FrameInputs TAVOAudioProcessorEditor::currentFrameInputs() const
{
    FrameInputs in;
    in.width = getWidth();
    in.height = getHeight();
    in.page = mainTabs.getCurrentTabIndex();
    in.rackExpanded = rackExpanded;
    in.modulationViewMode = modulationViewMode;
    in.destinationDockOpen = destinationDockOpen;
    in.phrasePopupOpen = movementPhrasePopup != nullptr;
    return in;
}

void TAVOAudioProcessorEditor::resized()
{
    const auto frame = computeFrameLayout (currentFrameInputs());

    layoutHeaderAndTopBar (frame);

    if (frame.filterFrame)
    {
        layoutFilterMorphFrame (frame);
        return;
    }

    layoutCommonFrame (frame);

    layoutFilterMorphPageFull();
    layoutModulatorsPage();
    layoutMatrixPage();
    layoutMacrosPage();
    layoutGainStagePage();
    layoutSignalFlowPage();
    layoutSettingsPage();
    layoutMatrixSignalFlowCards();
    layoutSonicControlPage();

    if (frame.modulatorsFrame)
        layoutModulatorsFrame (frame);
    else
        layoutSideColumn (frame);

    if (getCurrentPage() == gainStagePageIndex)
        layoutMonitorScopeCard();

    layoutRackBookkeeping();
    layoutRackOverlayAndPopup (frame);
    layoutInlineAssignmentInFrame();
}

void TAVOAudioProcessorEditor::layoutHeaderAndTopBar (const FrameLayout& frame)
{
    headerLogoMark.setBounds (frame.headerLogoMark);
    headerLogoImage.setBounds (frame.headerLogoImage);

    // The seven page buttons in member order; the SIGNAL FLOW view lives on the MATRIX page.
    size_t next = 0;
    for (auto* button : headerPageButtons())
    {
        if (button == &signalFlowTabButton)
            continue;
        show (*button, frame.pageButtons[next++]);
    }
    hide (signalFlowTabButton);

    show (topBar, frame.topBar);
    show (mainContent, frame.mainContent);
}

// The LED readout is the editor's own child, laid over the area the macro knob row leaves for it.
void TAVOAudioProcessorEditor::placeLedReadout()
{
    const auto area = macroKnobRow.getCentreArea() + macroKnobRow.getPosition() + mainContent.getPosition();
    show (retroLedDisplay, area);
    retroLedDisplay.toFront (false);
}

void TAVOAudioProcessorEditor::setRackDocked (bool docked)
{
    if (docked == rackDocked)
        return;

    rackDocked = docked;
    modRack.showOverlay (false);
    if (docked)
    {
        honourRackLayoutRequests();
        modRack.rackTabs.setCurrentTabIndex (0, true);
    }
}

void TAVOAudioProcessorEditor::honourRackLayoutRequests()
{
    if (rackNeedsLayout || rackNeedsLayoutAgain)
    {
        rackNeedsLayout = false;
        rackNeedsLayoutAgain = false;
        modRack.resized();
    }
}

// Step 8 of the frame: slot strip, tabs with the top visualiser, shortcut column, docked rack.
void TAVOAudioProcessorEditor::layoutFilterMorphFrame (const FrameLayout& frame)
{
    hide (gainStagePage.gainOverlayCard);
    hide (modMapWorkspace);
    hide (routeEditorPanel);
    hide (settingsPage.settingsCards[6]);
    hide (morphKnobRow);

    mainTabs.setBounds (frame.mainTabs);
    show (macroKnobRow, frame.macroKnobRow);
    placeLedReadout();

    auto& slotStrip = filterMorphPage.slotStrip;
    show (slotStrip, frame.slotStrip);
    auto placeInStripHeader = [&slotStrip] (juce::Component& box, juce::Rectangle<int> area)
    {
        auto* parent = box.getParentComponent();
        show (box, parent == nullptr || parent == &slotStrip ? area : parent->getLocalArea (&slotStrip, area));
    };
    placeInStripHeader (topBar.routingModeBox, slotStrip.getRoutingBoxArea());
    placeInStripHeader (filterCountBox, slotStrip.getCountBoxArea());

    show (modRack, frame.filterRack);
    setRackDocked (true);
    modRack.rackTabs.setCurrentTabIndex (0, true);
    honourRackLayoutRequests();
    modRack.modulatorsPanel.setExpandedLayout (false);
    modRack.matrixPanel.setExpandedLayout (false);

    if (frame.shortcutColumnShown)
        show (macroShortcutColumn, frame.shortcutColumn);
    else
        hide (macroShortcutColumn);

    show (mainVisualizer, frame.mainVisualizer);

    layoutFilterMorphPageCompact (frame.slotStripWidth);

    hideFilterMorphLegacyRow();
    hide (filterMorphPage.modelBrowser);
    hideSonicDriveControlsBehindFilterFrame();
    hide (dock.routeEditorTabButton);
    hide (routeEditorPanel);
    hide (dock.dockCloseButton);

    popupOverlay.setBounds (getLocalBounds());
    popupOverlay.setVisible (false);
    hide (routeEditorCloseButton);

    if (inlineAssignmentOverlay.isVisible())
    {
        placeInlineAssignmentOverlay();
        inlineAssignmentOverlay.toFront (false);
    }
}

// Step 5 of the frame: the page area with the macro knob row below it.
void TAVOAudioProcessorEditor::layoutCommonFrame (const FrameLayout& frame)
{
    hide (macroShortcutColumn);
    hide (morphKnobRow);
    hide (mainVisualizer);
    hide (filterMorphPage.slotStrip);
    hide (topBar.routingModeBox);
    hide (filterCountBox);

    // Shown only by the pages that own them, later in the call.
    hide (gainStagePage.gainOverlayCard);
    hide (settingsPage.settingsCards[6]);

    mainTabs.setBounds (frame.mainTabs);
    show (macroKnobRow, frame.macroKnobRow);
    placeLedReadout();

    if (! frame.modulatorsFrame && ! rackExpanded)
        hide (modRack);
    if (! frame.modulatorsFrame)
    {
        hide (routeEditorPanel);
        hide (dock.routeEditorTabButton);
    }

    setRackDocked (! rackExpanded);
}

// Step 6: the Mod Map workspace as the side column of MACROS and of MATRIX in its routing view.
void TAVOAudioProcessorEditor::layoutSideColumn (const FrameLayout& frame)
{
    if (! frame.sideColumnShown)
    {
        hide (modMapWorkspace);
        return;
    }

    show (modMapWorkspace, frame.sideColumn);
    layoutModMapWorkspace (frame.sideColumn);
}

// Step 7: MODULATORS: the rack under its route strip, the workspace over its right while the
// destination dock is open.
void TAVOAudioProcessorEditor::layoutModulatorsFrame (const FrameLayout& frame)
{
    show (routeEditorPanel, frame.routeStripCard);

    zero (filterMorphPage.slotStrip);
    show (modRack, frame.modulatorsRack);
    modRack.rackTabs.setCurrentTabIndex (0, true);
    honourRackLayoutRequests();

    if (destinationDockOpen)
    {
        hide (dock.routeEditorTabButton);
        show (modMapWorkspace, frame.dockWorkspace);
        layoutModMapWorkspace (frame.dockWorkspace);
        modMapWorkspace.toFront (false);
    }
    else
    {
        hide (modMapWorkspace);
        hide (dock.dockCloseButton);
        show (dock.routeEditorTabButton, frame.routeEditorButton);
        dock.routeEditorTabButton.toFront (false);
    }
}

// Outside the overlay the rack's panels take the wide layout only on MODULATORS.
void TAVOAudioProcessorEditor::layoutRackBookkeeping()
{
    // The panels go straight to their final layout: a detour through the overlay's layout would
    // restyle every slider twice. Here the rack shows only in the overlay or on MODULATORS, both
    // wide; elsewhere it is hidden and keeps the layout it was last shown with, as a switch would
    // restyle sliders nobody sees.
    const auto rackShown = rackExpanded || getCurrentPage() == modulatorsPageIndex;
    if (rackExpanded != appliedExpandedLayout)
    {
        appliedExpandedLayout = rackExpanded;
        modRack.expandedLayout = rackExpanded;
        if (rackShown)
        {
            modRack.modulatorsPanel.setExpandedLayout (true);
            modRack.matrixPanel.setExpandedLayout (true);
        }
        modRack.resized();
    }

    if (rackShown)
    {
        modRack.modulatorsPanel.setExpandedLayout (true);
        modRack.matrixPanel.setExpandedLayout (true);
    }
}

// Steps 9 and 10: the rack over the whole editor, and the centred phrase popup.
void TAVOAudioProcessorEditor::layoutRackOverlayAndPopup (const FrameLayout& frame)
{
    popupOverlay.setBounds (frame.popupOverlay);

    if (rackExpanded)
    {
        popupOverlay.setVisible (true);
        popupOverlay.toFront (false);
        if (frame.overlayCloseShown)
        {
            show (routeEditorCloseButton, frame.overlayClose);
            routeEditorCloseButton.toFront (false);
        }
        show (modRack, frame.overlayRack);
        modRack.toFront (false);
    }

    if (movementPhrasePopup != nullptr)
    {
        popupOverlay.setVisible (true);
        popupOverlay.toFront (false);
        show (*movementPhrasePopup, frame.phrasePopup);
        movementPhrasePopup->toFront (false);
        hide (routeEditorCloseButton);
    }
    else if (rackExpanded)
    {
        routeEditorCloseButton.setVisible (true);
        routeEditorCloseButton.toFront (false);
    }
    else
    {
        popupOverlay.setVisible (false);
        hide (routeEditorCloseButton);
    }
}

// Step 11: the inline assignment follows its control, and ends while the overlay covers it.
void TAVOAudioProcessorEditor::layoutInlineAssignmentInFrame()
{
    if (! inlineAssignmentOverlay.isVisible())
        return;

    placeInlineAssignmentOverlay();
    if (! inlineAssignmentOverlay.isVisible())
        return;

    if (rackExpanded)
        dismissInlineAssignment();
    else
        inlineAssignmentOverlay.toFront (false);
}
