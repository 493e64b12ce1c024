/*
 * Forwards to the editor's fields and methods through static functions that take the editor as
 * their first argument, and keeps no state of its own. Writing a number, flag or text through a
 * returned plain reference changes that field and nothing else, so a test that wants the widgets
 * to follow runs the matching refresh or sync function afterwards. Functions named after an action
 * run the editor's own method. Some do more: they work out arguments from the editor's present
 * state, or set up a situation by hand. References and pointers to members stay the editor's and
 * must not be used after it is gone.
 */
#pragma once

#include "ui/editor/SignalFlowChain.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/actions/ModulationMenus.h"
#include "ui/editor/layout/ModMapLayout.h"

#include <algorithm>

// Tests and tools look at the editor's members through this view; the product code never uses it.
struct EditorTestAccess
{
    using Editor = TAVOAudioProcessorEditor;

    static juce::TabbedComponent& mainTabs (Editor& e) { return e.mainTabs; }
    // Returned by value, so a test can read the index but not set it; changing pages goes through
    // selectPage or the tabs.
    static int lastShownTabIndex (Editor& e) { return e.lastShownTabIndex; }
    // Writing here stores an index and shows nothing by itself; the field takes effect when editor
    // code next reads it.
    static int& settingsSubPage (Editor& e) { return e.settingsSubPage; }
    static int modulationViewMode (Editor& e) { return e.modulationViewMode; }
    static void selectPage (Editor& e, int page) { e.selectPage (page); }

    static const juce::Image& headerMarkImage (Editor& e) { return e.headerLogoMark.markImage; }
    // A juce::Image is a handle to shared pixels, so this copy is cheap and still compares equal
    // to processHeaderLogoImage() once ensureHeaderLogoImages has set it.
    static juce::Image headerLogoPicture (Editor& e) { return e.headerLogoImage.getImage(); }
    static const juce::Image& ledLogoImage (Editor& e) { return e.retroLedDisplay.logoImage; }

    static kelo::ui::PerformPageComponent& performPage (Editor& e) { return e.performPage; }
    static tavo::ui::ModulatorsPage& modulatorsPage (Editor& e) { return e.modulatorsPage; }
    static tavo::ui::LiveActivityView& liveActivityView (Editor& e) { return e.modulationViewArea; }
    static juce::Component& inlineAssignmentOverlay (Editor& e) { return e.inlineAssignmentOverlay; }
    static juce::Component& popupOverlay (Editor& e) { return e.popupOverlay; }
    static juce::Component& routeEditorCloseButton (Editor& e) { return e.routeEditorCloseButton; }
    // Null while the editor holds no tooltip window. The editor's smart pointer keeps the
    // ownership, so the result must not be deleted or kept for long.
    static juce::TooltipWindow* tooltipWindow (Editor& e) { return e.tooltipWindow.get(); }

    // A read-only view of the state that inlineEditState further down hands out for writing.
    static const tavo::ui::InlineEditState& inlineEdit (Editor& e) { return e.inlineEdit; }
    static int activeSnapshot (Editor& e) { return e.activeSnapshot; }
    // A default-built ValueTree is invalid, so false means the slot holds no tree at all, not that
    // its contents are bad.
    static bool snapshotAValid (Editor& e) { return e.snapshotA.isValid(); }
    static bool snapshotBValid (Editor& e) { return e.snapshotB.isValid(); }
    // Counts the entries waiting in the undo deque. The tree in lastUndoSnapshot is a separate
    // field and is not part of the number.
    static size_t undoDepth (Editor& e) { return e.undoSnapshots.size(); }
    static size_t redoDepth (Editor& e) { return e.redoSnapshots.size(); }
    static const std::array<int, 3>& quickMorphAxes (Editor& e) { return e.quickMorphAxes; }
    // Tells whether the popup object exists, not whether it is showing.
    static bool hasMovementPhrasePopup (Editor& e) { return e.movementPhrasePopup != nullptr; }
    static const std::array<float, 64>& customFilterCurve (Editor& e) { return e.customFilterCurve; }
    static bool rackExpanded (Editor& e) { return e.rackExpanded; }
    static bool isTimerRunning (Editor& e) { return e.isTimerRunning(); }
    static double hostTempoBpm (Editor& e) { return e.hostTempoBpm(); }

    // Preferences, favourites and snapshots.
    static const juce::ValueTree& editorUiState (Editor& e) { return e.editorUiState; }
    static const std::set<int>& favouritePresetIds (Editor& e) { return e.favouritePresetIds; }
    static const std::array<int, 9>& slotModelSelections (Editor& e) { return e.slotModelSelections; }
    static juce::ToggleButton& tooltipsToggle (Editor& e) { return e.tooltipsToggle; }
    static juce::ComboBox& visualizerModeBox (Editor& e) { return e.visualizerModeBox; }
    static tavo::ui::FilterMorphPage& filterMorphPage (Editor& e) { return e.filterMorphPage; }
    static tavo::ui::SettingsPage& settingsPage (Editor& e) { return e.settingsPage; }
    static kelo::ui::TopBarComponent& topBar (Editor& e) { return e.topBar; }
    static void applyStoredSelectedSlot (Editor& e) { e.applyStoredSelectedSlot(); }
    static void installFamilySelectorAction (Editor& e) { e.installFamilySelectorAction(); }
    static void setQuickMorphAxis (Editor& e, int axis, bool persist) { e.setQuickMorphAxis (axis, persist); }
    static bool hasPendingMorphRebind (Editor& e) { return e.quickMorphDragDeferral.hasPendingAction(); }

    // The live control refresh.
    static void refreshLiveControlState (Editor& e) { e.refreshLiveControlState(); }
    static void refreshSlotStrip (Editor& e) { e.refreshSlotStrip(); }
    // The two flags share a type, so swapping them compiles without a word: zModeOnly comes first,
    // then force.
    static void refreshModelChoiceLists (Editor& e, bool zModeOnly, bool force) { e.refreshModelChoiceLists (zModeOnly, force); }
    static const std::array<double, 3>& lfoAnimationPhases (Editor& e) { return e.lfoAnimationPhases; }
    static juce::Label& outputReadoutLabel (Editor& e) { return e.outputReadoutLabel; }
    // Writes just the remembered selection; unlike commitSlotModel, it runs none of the editor's
    // code. The entry is not checked and must be 0 to 8, since the array holds nine.
    static void setSlotModelSelection (Editor& e, size_t entry, int value) { e.slotModelSelections[entry] = value; }
    static juce::Slider* findModulatableKnob (Editor& e, const tavo::ui::ModulatableKnob& row) { return e.findModulatableKnob (row); }
    static int destinationIndexForParameter (Editor& e, const juce::String& id) { return e.destinationIndexForParameter (id); }
    static std::vector<int> visibleModRingRoutes (Editor& e, const juce::String& id, const std::vector<int>& candidates)
    {
        // The route numbers come back in a vector of the caller's own, so it does not follow later
        // changes to the routes; ask again after one.
        return e.getVisibleModRingRoutes (id, candidates);
    }
    static void setSnapshots (Editor& e, juce::ValueTree a, juce::ValueTree b, int active)
    {
        // Fills both slots and the active index before the buttons are refreshed, so that the
        // refresh sees the new values together. ValueTree is a handle to shared data: a test that
        // keeps its own handle and edits it edits the slot too, unless it passes createCopy(). An
        // invalid tree makes a slot that snapshotAValid or snapshotBValid reports as empty.
        e.snapshotA = std::move (a);
        e.snapshotB = std::move (b);
        e.activeSnapshot = active;
        e.refreshSnapshotButtons();
    }
    // In milliseconds; JUCE gives 0 while the timer is stopped, so 0 here agrees with
    // isTimerRunning being false.
    static int timerInterval (Editor& e) { return e.getTimerInterval(); }
    static double ledStartTime (Editor& e) { return e.ledStartTime; }
    static juce::Component& mainContent (Editor& e) { return e.mainContent; }
    static kelo::ui::VisualizerComponent& mainVisualizer (Editor& e) { return e.mainVisualizer; }
    static kelo::ui::VisualizerComponent& filterPageVisualizer (Editor& e) { return e.filterPageVisualizer; }
    static kelo::ui::MorphKnobRowComponent& morphKnobRow (Editor& e) { return e.morphKnobRow; }
    static kelo::ui::MacroKnobRowComponent& macroKnobRow (Editor& e) { return e.macroKnobRow; }
    static kelo::ui::MacroShortcutColumnComponent& macroShortcutColumn (Editor& e) { return e.macroShortcutColumn; }
    static juce::Component& headerLogoMark (Editor& e) { return e.headerLogoMark; }
    static juce::Component& headerLogoImage (Editor& e) { return e.headerLogoImage; }
    static juce::ComboBox& filterCountBox (Editor& e) { return e.filterCountBox; }
    static juce::TextButton& retroButton (Editor& e) { return e.retroButton; }
    static juce::ToggleButton& visualsToggle (Editor& e) { return e.visualsToggle; }
    static juce::ToggleButton& ultraLowLatencyToggle (Editor& e) { return e.ultraLowLatencyToggle; }
    static juce::TextButton& clearMorphTrailButton (Editor& e) { return e.clearMorphTrailButton; }

    // Puts the editor in the middle of a user's work, as the later editing features will.
    static void startInlineEdit (Editor& e, int route) { e.inlineEdit.inlineRouteNumber = route; e.inlineAssignmentOverlay.setVisible (true); }
    static void openPhrasePopup (Editor& e, std::function<void()> onCommit)
    {
        // Assigning a new popup deletes an earlier one, and a deleted JUCE component leaves its
        // parent by itself. The callback is set before the popup becomes visible, so it is in
        // place before any input can reach it.
        e.movementPhrasePopup = std::make_unique<tavo::ui::PhraseTimelineEditorPopup>();
        e.movementPhrasePopup->onCommit = std::move (onCommit);
        e.addAndMakeVisible (*e.movementPhrasePopup);
        // addAndMakeVisible gives no bounds and a new component has size 0 x 0, so the editor's
        // layout is run by hand once the popup is in place.
        e.resized();
    }
    // Stores the pointer without showing the box or taking ownership; the test has to keep the box
    // alive and delete it.
    static void setFilterCurveCallOut (Editor& e, juce::CallOutBox* box) { e.filterCurveCallOut = box; }

    // Layout: the frame's widgets and the state the layout reads.
    static juce::Component& retroLedDisplay (Editor& e) { return e.retroLedDisplay; }
    static tavo::ui::RetroLedDisplay& ledPanel (Editor& e) { return e.retroLedDisplay; }
    static juce::TextButton& modMatrixViewButton (Editor& e) { return e.modMatrixViewButton; }
    static juce::TextButton& signalFlowViewButton (Editor& e) { return e.signalFlowViewButton; }
    static juce::TextButton& signalFlowTabButton (Editor& e) { return e.signalFlowTabButton; }
    static tavo::ui::MatrixPage& matrixPage (Editor& e) { return e.matrixPage; }
    static tavo::ui::MacrosPage& macrosPage (Editor& e) { return e.macrosPage; }
    static tavo::ui::RouteEditorDock& dock (Editor& e) { return e.dock; }
    static kelo::ui::ModRackComponent& modRack (Editor& e) { return e.modRack; }
    // Whether one of the editor's own bindings holds the control.
    static bool bindsControl (Editor& e, const juce::Component& control)
    {
        // Compares addresses, so only the very same widget counts, not one with an equal name or
        // id. The list entries are dereferenced without a test, so none of them may be null. The
        // lambda is generic because the three lists hold different attachment types, each with its
        // own getter for the control.
        auto holds = [&control] (const auto& bindings, auto controlOf)
        {
            return std::any_of (bindings.begin(), bindings.end(), [&] (const auto& b) { return &controlOf (*b) == &control; });
        };
        // The getters return the common base type so that sliders, combo boxes and buttons can be
        // compared with one address, and the search ends at the first list that holds it.
        // lfoRateAttachments and quickMorphAttachments are not searched: a control bound only
        // there gives false.
        return holds (e.sliderAttachments, [] (auto& b) -> juce::Component& { return b.getSlider(); })
               || holds (e.comboBoxAttachments, [] (auto& b) -> juce::Component& { return b.getComboBox(); })
               || holds (e.buttonAttachments, [] (auto& b) -> juce::Component& { return b.getButton(); });
    }
    // The builder's bindings in the order made, and its registry lookups that found nothing.
    static const tavo::ui::SliderBindings& sliderBindings (Editor& e) { return e.sliderAttachments; }
    static const tavo::ui::ComboBindings& comboBindings (Editor& e) { return e.comboBoxAttachments; }
    static const tavo::ui::ButtonBindings& buttonBindings (Editor& e) { return e.buttonAttachments; }
    static int attachmentLookupMisses (Editor& e) { return e.attachmentLookupMisses; }
    static juce::Slider* lfoRateBoundSlider (Editor& e, size_t lfoIndex)
    {
        // Null means that this LFO has no binding at the moment. Otherwise the slider comes from
        // the attachment itself, so after bindLfoRateKnob it shows what is really bound. The index
        // is not checked.
        return e.lfoRateAttachments[lfoIndex] != nullptr ? &e.lfoRateAttachments[lfoIndex]->getSlider() : nullptr;
    }
    static void bindLfoRateKnob (Editor& e, int lfo, bool synced) { e.bindLfoRateKnob (lfo, synced); }
    static juce::Slider* morphAxisBoundSlider (Editor& e, size_t i)
    {
        // The pointer is tested first because asking an empty attachment for its slider would
        // dereference null. Ask again after a rebind, since the attachment may be a different one
        // by then.
        return e.quickMorphAttachments[i] != nullptr ? &e.quickMorphAttachments[i]->getSlider() : nullptr;
    }
    // The card is picked by its position, index 6. Adding, removing or moving a card before it
    // makes this return a different card, so the number has to change with the order.
    static juce::Component& settingsCardOnEditor (Editor& e) { return e.settingsPage.settingsCards[6]; }
    static juce::Component& gainOverlayCard (Editor& e) { return e.gainStagePage.gainOverlayCard; }
    // Null while no popup is open. phrasePopup returns the same object with its real type.
    static juce::Component* movementPhrasePopup (Editor& e) { return e.movementPhrasePopup.get(); }

    // The flag that rackExpanded reads, here open to writing. Setting it does not lay anything
    // out, and appliedExpandedLayout is a field of its own that stays as it was.
    static bool& rackExpandedFlag (Editor& e) { return e.rackExpanded; }
    static bool& destinationDockOpen (Editor& e) { return e.destinationDockOpen; }
    // The writable counterpart of modulationViewMode; both reach the same field.
    static int& modulationViewModeValue (Editor& e) { return e.modulationViewMode; }
    static int& lastMacroIndex (Editor& e) { return e.lastMacroIndex; }
    static int& morphViewSelection (Editor& e) { return e.morphViewSelection; }
    static int& sonicSubPage (Editor& e) { return e.sonicSubPage; }
    static int& sonicSidechainMode (Editor& e) { return e.sonicSidechainMode; }
    static int& clipBandView (Editor& e) { return e.clipBandView; }
    static int& timePitchView (Editor& e) { return e.timePitchView; }
    static bool isSyncingClipBands (Editor& e) { return e.isSyncingClipBands; }
    static bool isSyncingSonicControls (Editor& e) { return e.isSyncingSonicControls; }
    static void syncSidechainTargetBandControls (Editor& e) { e.syncSidechainTargetBandControls(); }
    static void configureSonicSidechainUiForMode (Editor& e, int mode)
    {
        // The number is cast to the editor's enum without a check, which lets tests step through
        // the modes by number; it must match one of the enumerators.
        e.configureSonicSidechainUiForMode (static_cast<Editor::SonicSidechainRangeMode> (mode));
    }
    static void applySidechainCompControls (Editor& e, bool resetDetail) { e.applySidechainCompControls (resetDetail); }
    static void selectSonicSubPage (Editor& e, int page) { e.selectSonicSubPage (page); }
    static int& gainSubPage (Editor& e) { return e.gainSubPage; }
    // chooseSignalFlowMenuItem takes its stage name from this list by index, so a change to the
    // list also changes which row of the chain it finds.
    static juce::StringArray& signalFlowStages (Editor& e) { return e.signalFlowStages; }
    static tavo::ui::SonicControlPage& sonicControlPage (Editor& e) { return e.sonicControlPage; }
    static tavo::ui::GainStagePage& gainStagePage (Editor& e) { return e.gainStagePage; }
    static void buildGainStageTab (Editor& e) { e.buildGainStageTab(); }
    // The level is handed in directly, so no audio has to run to try a value.
    static void applyLevelAlertAccent (Editor& e, float level) { e.applyLevelAlertAccent (level); }
    static void refreshOutputClipButton (Editor& e) { e.refreshOutputClipButton(); }
    static void feedMovementPreviews (Editor& e) { e.feedMovementPreviews(); }
    static tavo::ui::HeaderLogoMarkComponent& headerLogoMarkWidget (Editor& e) { return e.headerLogoMark; }
    static int& stereoImageView (Editor& e) { return e.stereoImageView; }
    static int& scopeView (Editor& e) { return e.scopeView; }
    // Handed out by reference: no samples are copied, and a test can write its own signal into the
    // buffers.
    static std::array<juce::AudioBuffer<float>, 3>& monitorSnapshotBuffers (Editor& e) { return e.monitorSnapshotBuffers; }
    static std::array<juce::AudioBuffer<float>, 2>& driveScopeBuffers (Editor& e) { return e.driveScopeBuffers; }
    static tavo::ui::SignalFlowPage& signalFlowPage (Editor& e) { return e.signalFlowPage; }
    static int& selectedSignalFlowStage (Editor& e) { return e.selectedSignalFlowStage; }
    static int& signalFlowView (Editor& e) { return e.signalFlowView; }
    static void buildFilterMorphTab (Editor& e) { e.buildFilterMorphTab(); }
    static void buildSettingsTab (Editor& e) { e.buildSettingsTab(); }
    static bool appliedExpandedLayout (Editor& e) { return e.appliedExpandedLayout; }
    static bool rackDocked (Editor& e) { return e.rackDocked; }
    // Writable so that a test can clear the flag, run an action and see whether the action raised
    // it again.
    static bool& rackNeedsLayout (Editor& e) { return e.rackNeedsLayout; }

    // The Mod Map workspace's dock state.
    static juce::Component& modMapWorkspace (Editor& e) { return e.modMapWorkspace; }
    // The dock's source, destinations, selected destination and selected route are separate
    // fields. Writing one leaves the others as they were, so a test sets a matching combination or
    // goes through showSourceTargetsInDock.
    static int& dockSourceIndex (Editor& e) { return e.dockSourceIndex; }
    static std::vector<int>& dockDestinations (Editor& e) { return e.dockDestinations; }
    static int& dockSelectedDestination (Editor& e) { return e.dockSelectedDestination; }
    static int& dockSelectedRoute (Editor& e) { return e.dockSelectedRoute; }
    static int& dockTab (Editor& e) { return e.dockTab; }
    static juce::String& dockInfoText (Editor& e) { return e.dockInfoText; }
    static juce::String& focusedRouteFieldKey (Editor& e) { return e.focusedRouteFieldKey; }
    static bool& dockTriggerCompact (Editor& e) { return e.dockTriggerCompact; }
    static juce::String& dockInfoTitle (Editor& e) { return e.dockInfoTitle; }
    static int& lastMacroTargetSlot (Editor& e) { return e.lastMacroTargetSlot; }
    // Both indices run from 0 to 3, and std::array does not check them in operator[].
    static std::array<std::array<int, 4>, 4>& macroTargetRoutes (Editor& e) { return e.macroTargetRoutes; }
    // A value written by hand stays until the test or the editor writes the flag again, so put it
    // back before the next step.
    static bool& routeEditorSyncing (Editor& e) { return e.routeEditorSyncing; }

    // The focused control, the destination rows and the route editor.
    static void setFocusedControl (Editor& e, const juce::String& name, const juce::String& id) { e.setFocusedControl (name, id); }
    static const juce::String& focusedControlName (Editor& e) { return e.focusedControlName; }
    static const juce::String& focusedControlId (Editor& e) { return e.focusedControlId; }
    // The inspector in the rack. matrixInspector belongs to the live activity view and is a
    // different panel, so text found in one says nothing about the other.
    static kelo::ui::InspectorPanel& rackInspector (Editor& e) { return e.modRack.inspectorPanel; }
    static kelo::ui::InspectorPanel& matrixInspector (Editor& e) { return e.modulationViewArea.matrixInspector; }
    static void rebuildModDestinationRows (Editor& e) { e.rebuildModDestinationRows(); }
    static void rebuildModDestinationFilter (Editor& e) { e.rebuildModDestinationFilter(); }
    // The callback goes through the editor's own runner instead of being called here, so a test
    // also exercises what the runner does around it.
    static void runRowCallback (Editor& e, const std::function<void()>& callback) { e.runRowCallback (callback); }
    static bool isActiveRouteOfSource (Editor& e, int route, int source) { return e.isActiveRouteOfSource (route, source); }
    static void commitRouteEditorFields (Editor& e) { e.commitRouteEditorFields(); }
    static void focusRouteEditorField (Editor& e, const juce::String& key) { e.focusRouteEditorField (key); }

    // The dock's refreshers and views, the summaries, the MACROS rows and the LFO readouts.
    static void refreshModulationInspector (Editor& e) { e.refreshModulationInspector(); }
    static bool refreshDockTabButtons (Editor& e) { return e.refreshDockTabButtons(); }
    static void refreshActiveRoutesSummary (Editor& e) { e.refreshActiveRoutesSummary(); }
    static void refreshSourceUsageSummary (Editor& e) { e.refreshSourceUsageSummary(); }
    static void showMatrixRowInDock (Editor& e, int row) { e.showMatrixRowInDock (row); }
    static void showSourceTargetsInDock (Editor& e, int source, const juce::String& name, bool focus, bool reset)
    {
        e.showSourceTargetsInDock (source, name, focus, reset);
    }
    static void showMacroTargetInDock (Editor& e, int macro, int slot) { e.showMacroTargetInDock (macro, slot); }
    static void refreshMacroTargetRows (Editor& e) { e.refreshMacroTargetRows(); }
    static bool macroTargetViewActive (Editor& e) { return e.macroTargetViewActive; }
    static void syncLfoShapeAndSyncControls (Editor& e) { e.syncLfoShapeAndSyncControls(); }
    static juce::String formatLfoRateReadout (Editor& e, int lfo) { return e.formatLfoRateReadout (lfo); }

    // The phrase window as the user opens it: a child of the editor, owned by it.
    static void openMovementPhrasePopup (Editor& e) { e.openPhraseTimelineEditor(); }
    // The argument is fixed to false, so this covers one of the two ways the editor's method can
    // be called.
    static void closeMovementPhrasePopup (Editor& e) { e.closeMovementPhraseEditor (false); }
    static void feedPhraseGridLiveDisplay (Editor& e) { e.feedPhraseGridLiveDisplay(); }

    // Info texts as the editor builds them over its own processor and widgets.
    static juce::String controlInfoText (Editor& e, const juce::String& name, const juce::String& id) { return e.buildControlInfoText (name, id); }
    static juce::String sourceInfoText (Editor& e, int source, const juce::String& name) { return e.buildSourceInfoText (source, name); }
    static juce::String selectorDisplayText (Editor& e, const juce::String& id) { return e.selectorDisplayText (id); }

    // Inline amount editing, the drop preview, the LED status and the trigger editor.
    static tavo::ui::InlineEditState& inlineEditState (Editor& e) { return e.inlineEdit; }
    static tavo::ui::DropPreviewState& dropPreview (Editor& e) { return e.dropPreview; }
    static tavo::ui::InlineAssignmentOverlay& inlineOverlay (Editor& e) { return e.inlineAssignmentOverlay; }
    // A reference to the live list of raw pointers. Its contents can change with the preview, so
    // read it again after updateModulationPreview or clearModulationPreview.
    static const std::vector<juce::Component*>& previewKnobs (Editor& e) { return e.previewKnobs; }
    static void dismissInlineAssignment (Editor& e) { e.dismissInlineAssignment(); }
    static void clearModulationPreview (Editor& e) { e.clearModulationPreview(); }
    static juce::String composeLedStatus (Editor& e, float morphX, float intensity, float lagMs)
    {
        // The first two flags are fixed to false, so a test varies the three numbers and sees the
        // text for that one case.
        return e.composeLedStatus (false, false, morphX, intensity, lagMs);
    }
    static juce::String formatParameterReadout (Editor& e, const juce::String& id)
    {
        // The parameter is looked up from the same id, so the two arguments cannot disagree. For
        // an unknown id, getParameter gives null, and that null is passed on to the editor's
        // method.
        return e.formatParameterReadout (id, e.parameterState.getParameter (id));
    }
    static bool refreshModTriggerEditorAttachments (Editor& e, int trigger) { return e.refreshModTriggerEditorAttachments (trigger); }
    static void refreshTriggerEditorPanel (Editor& e) { e.refreshTriggerEditorPanel(); }
    static void refreshTriggerInfoPreviews (Editor& e) { e.refreshTriggerInfoPreviews(); }
    static void showTriggerEditorControls (Editor& e, bool show) { e.showTriggerEditorControls (show); }
    static juce::String& ledMessageText (Editor& e) { return e.ledMessageText; }
    static double& ledMessageUntilMs (Editor& e) { return e.ledMessageUntilMs; }
    // Writes the id without the work of setFocusedControl. The name is a field of its own, so set
    // focusedControlNameValue too when the pair has to match.
    static juce::String& focusedControlIdValue (Editor& e) { return e.focusedControlId; }
    static juce::String& focusedControlNameValue (Editor& e) { return e.focusedControlName; }
    // Modulation on the controls: the hit test, the drop's route, the inline editor, the knob menu.
    static juce::String findModulatableControlAt (Editor& e, juce::Point<int> p, juce::Rectangle<int>& bounds, juce::String& name,
                                                  const juce::Component* within = nullptr)
    {
        // The answer has three parts: the returned string, plus bounds and name, which are
        // references and so must be variables of the caller.
        return e.findModulatableControlAt (p, bounds, name, within);
    }
    static juce::Component* quickMorphKnob (Editor& e, int which) { return e.quickMorphKnob (which); }
    static tavo::ui::ModulationDropTarget findModulationDropTarget (Editor& e, const juce::DragAndDropTarget::SourceDetails& d)
    {
        return e.findModulationDropTarget (d);
    }
    static void assignModulationRoute (Editor& e, int source, const juce::String& id, bool hasAmount, bool openInline, float amount)
    {
        // The amount is passed on even when hasAmount is false; what becomes of it then is up to
        // the editor's method.
        e.assignModulationRoute (source, id, hasAmount, openInline, amount);
    }
    static void showInlineAmountEditor (Editor& e, int route, const juce::String& id, int source) { e.showInlineAmountEditor (route, id, source); }
    static void dragRouteAmount (Editor& e, float x) { e.dragRouteAmount (x); }
    static void updateModulationPreview (Editor& e, const juce::String& id, bool show, float amount) { e.updateModulationPreview (id, show, amount); }
    // Lets a test make the check at a moment it chooses, with the clock moved through
    // EditorClock::setSourceForTesting, instead of waiting for the timer.
    static void dismissInlineAssignmentWhenDue (Editor& e) { e.dismissInlineAssignmentWhenDue(); }
    static bool findParameterControlBounds (Editor& e, const juce::String& id, juce::Rectangle<int>& bounds, juce::String& name)
    {
        return e.findParameterControlBounds (id, bounds, name);
    }
    static juce::Rectangle<int> inlineAssignmentBounds (Editor& e, juce::Rectangle<int> anchor) { return e.inlineAssignmentBounds (anchor); }
    static std::vector<tavo::ui::ParameterRouteEntry> collectRoutesForParameter (Editor& e, const juce::String& id)
    {
        return e.collectRoutesForParameter (id);
    }
    static juce::PopupMenu buildKnobModulationMenu (Editor& e, const juce::String& id, const juce::String& name, juce::Point<int> click)
    {
        // The routes are collected at the call, so the menu describes this moment. It is returned,
        // not opened; showKnobModulationMenu is the call for that.
        return e.buildKnobModulationMenu (id, name, click, e.collectRoutesForParameter (id));
    }
    static void chooseKnobMenuItem (Editor& e, int item, const juce::String& id)
    {
        // Acts as if the item had been picked, with no menu on screen. The destination and the
        // routes are worked out afresh, so the item id fits a menu from buildKnobModulationMenu
        // only if no route has changed since it was built.
        e.handleKnobModulationMenuResult (item, id, e.destinationIndexForParameter (id), e.collectRoutesForParameter (id));
    }
    static bool openInlineEditorOnControl (Editor& e, const juce::String& id) { return e.openInlineEditorOnControl (id); }
    static void showKnobModulationMenu (Editor& e, const juce::String& id, const juce::String& name, juce::Point<int> click)
    {
        e.showKnobModulationMenu (id, name, click);
    }
    static kelo::ui::MatrixPanel& matrixPanel (Editor& e) { return e.matrixPage.matrixPanel; }
    static kelo::ui::ModulatorsPanel& modulatorsPanel (Editor& e) { return e.modRack.modulatorsPanel; }
    static juce::Button& routeEditorCloseButtonWidget (Editor& e) { return e.routeEditorCloseButton; }

    // The timer hub and its feeds.
    static juce::uint32& timerTickCount (Editor& e) { return e.timerTickCount; }
    static double& ledStartTimeValue (Editor& e) { return e.ledStartTime; }
    static bool ledStartupDone (Editor& e) { return e.ledStartupDone; }
    static bool& macroTargetViewFlag (Editor& e) { return e.macroTargetViewActive; }
    static bool& appliedExpandedLayoutFlag (Editor& e) { return e.appliedExpandedLayout; }
    static int dockFollowedMatrixRow (Editor& e) { return e.dockFollowedMatrixRow; }
    static float displayedCpuLoad (Editor& e) { return e.displayedCpuLoad; }
    static double memoryFootprintMb (Editor& e) { return e.memoryFootprintMb; }
    static bool levelAlertActive (Editor& e) { return e.levelAlertActive; }

    // The modulators panel's and the MACROS page's actions.
    static bool& macroRowsUpdating (Editor& e) { return e.macroRowsUpdating; }
    static bool& lfoControlsUpdating (Editor& e) { return e.lfoControlsUpdating; }
    // The value comes before its limits, unlike juce::jlimit, which takes the two limits first.
    static float clampModulationOffset (Editor& e, int d, float offset, float lo, float hi) { return e.clampModulationOffset (d, offset, lo, hi); }
    static void chooseDestinationMenuItem (Editor& e, int item, const juce::String& id, const std::vector<tavo::ui::DestinationMenuRoute>& routes)
    {
        // The destination index is derived from the id, but the route list is the caller's, unlike
        // in chooseKnobMenuItem. It must be the list the item id was counted against.
        e.handleDestinationMenuResult (item, id, e.destinationIndexForParameter (id), routes);
    }
    static void chooseSourceMenuItem (Editor& e, int item, int source, const std::vector<tavo::ui::SourceMenuRoute>& routes)
    {
        e.handleSourceMenuResult (item, source, routes);
    }
    static tavo::ui::PhraseTimelineEditorPopup* phrasePopup (Editor& e) { return e.movementPhrasePopup.get(); }
    // Gives null once the box has been deleted, which a call-out launched asynchronously does by
    // itself when dismissed, so test the result before use.
    static juce::CallOutBox* filterCurveCallOut (Editor& e) { return e.filterCurveCallOut.getComponent(); }
    // The same array as customFilterCurve returns.
    static const std::array<float, 64>& customFilterCurveCache (Editor& e) { return e.customFilterCurve; }
    // Focus tracking and the matrix route actions.
    static size_t focusHookCount (Editor& e) { return e.focusHookedWidgets.size(); }
    // The lookup is by address, so it answers for this one widget, whatever its name or id.
    static bool hasFocusHook (Editor& e, const juce::Component& c) { return e.focusHookedWidgets.count (&c) > 0; }
    static void focusMatrixRouteField (Editor& e, int row, const juce::String& key) { e.focusMatrixRouteField (row, key); }
    static void applyLfoCutoffRouteDefaults (Editor& e, int row) { e.applyLfoCutoffRouteDefaults (row); }
    static void installButtonFocusHook (Editor& e, juce::Button& b, const juce::String& name, const juce::String& id)
    {
        e.installButtonFocusHook (b, name, id);
    }
    // The entry just after the field labels: with n of them at 0 to n - 1, the route line sits at
    // index n. The label array therefore needs at least n + 1 entries.
    static juce::Label& routeLineLabel (Editor& e) { return e.dock.fieldLabels[tavo::layout::ModMapLayout::numFieldLabels]; }
    static juce::Slider& routeAmountSlider (Editor& e) { return e.dock.fieldSliders[tavo::layout::ModMapLayout::amountKnob]; }
    // The undo history, the signal-flow view and menu, the drop overlay and the editor's own mouse
    // handling.
    static void pushEditorUndoSnapshot (Editor& e) { e.pushEditorUndoSnapshot(); }
    static void undoEditorState (Editor& e) { e.undoEditorState(); }
    static void redoEditorState (Editor& e) { e.redoEditorState(); }
    static bool& snapshotCompareActive (Editor& e) { return e.snapshotCompareActive; }
    // While a test holds this at a value of its own, the editor's recording goes by that value, so
    // restore it before checking the undo depth.
    static bool& suspendUndoRecording (Editor& e) { return e.suspendUndoRecording; }
    static void refreshSignalFlowSummary (Editor& e) { e.refreshSignalFlowSummary(); }
    static juce::PopupMenu buildSignalFlowModuleMenu (Editor& e, int stage) { return e.buildSignalFlowModuleMenu (stage); }
    static void chooseSignalFlowMenuItem (Editor& e, int stage, int item)
    {
        // The stage number gives the name, and the name finds the row in the chain table.
        // juce::StringArray returns an empty string for an index outside the list.
        const auto name = e.signalFlowStages[stage];
        juce::String enableParameter;
        // A row without an enable parameter holds null and is passed over, so the text stays
        // empty, as it does when no name matches. The loop does not stop at a match: of two
        // matching rows with a parameter, the later would win.
        for (const auto& row : tavo::ui::signalFlowChain)
            if (name == row.name && row.enableParameter != nullptr)
                enableParameter = row.enableParameter;
        e.handleSignalFlowModuleMenuResult (item, name, enableParameter);
    }
    // The stage number and its button come from the same index, so the two arguments always belong
    // together.
    static void showSignalFlowModuleMenu (Editor& e, int stage) { e.showSignalFlowModuleMenu (stage, e.signalFlowPage.signalFlowStageButtons[stage]); }
    static juce::TextButton& signalFlowStageButton (Editor& e, int stage) { return e.signalFlowPage.signalFlowStageButtons[stage]; }
    static void beginEditorAmountDrag (Editor& e, juce::Point<int> point) { e.beginEditorAmountDrag (point); }
    static juce::String findUncoveredControlAt (Editor& e, juce::Point<int> point)
    {
        // The editor's method needs places to write the bounds and the name; both are dropped here
        // and only its returned string is passed on.
        juce::Rectangle<int> bounds;
        juce::String name;
        return e.findUncoveredControlAt (point, bounds, name);
    }
    // Slot, morph and view actions.
    static void commitSlotModel (Editor& e, int slot, int model) { e.commitSlotModel (slot, model); }
    // The generator is the test's own: a juce::Random with a fixed seed gives the same sequence in
    // every run, so whatever the command draws from it can be repeated.
    static void runSlotBankCommand (Editor& e, const juce::String& command, juce::Random& random) { e.runSlotBankCommand (command, random); }
    static int copiedSlotModel (Editor& e) { return e.copiedSlotModel; }
    // Picked by position, so the label has to stay first in settingsLabels.
    static juce::Label& selectedSlotLabel (Editor& e) { return e.filterMorphPage.settingsLabels[0]; }
    static kelo::ui::ModelBrowserComponent& modelBrowser (Editor& e) { return e.filterMorphPage.modelBrowser; }
    static kelo::ui::MorphSpaceComponent& morphSpace (Editor& e) { return e.filterMorphPage.morphSpace; }
    static juce::Slider& morphAxisSlider (Editor& e, int axis) { return e.morphAxisSlider (axis); }
    // Reaches the knob through the row's named slot constant, so it still finds it if the slots
    // are renumbered. morphAxisSlider is the accessor for a slider chosen by axis.
    static juce::Slider& mainMorphKnob (Editor& e) { return e.macroKnobRow.getSlot (kelo::ui::MacroKnobRowComponent::morphSlot).knob; }
    static void syncMorphViews (Editor& e) { e.syncMorphViews(); }
    static juce::ComboBox& morphEngineBox (Editor& e) { return e.topBar.morphEngineBox; }
    static juce::Button& gainStageEngineButton (Editor& e) { return e.gainStagePage.legacyButton; }
    static juce::Button& openMatrixEditorButton (Editor& e) { return e.matrixPage.openMatrixEditorButton; }
    static juce::Button& openModulatorsButton (Editor& e) { return e.modulatorsPage.openModulatorsButton; }
    static juce::ComboBox& ledHelpLevelBox (Editor& e) { return e.settingsPage.ledHelpLevelBox; }

    // Sound Wizard session and the undo history it hands its result to.
    static std::shared_ptr<tavo::ui::SoundWizardSession>& soundWizardSession (Editor& e) { return e.soundWizardSession; }
    static void openSoundWizard (Editor& e, bool advanced) { e.openSoundWizard (advanced); }
    // Editing the deque directly skips the editor's own recording; pushEditorUndoSnapshot goes
    // through it. undoDepth counts these same entries.
    static std::deque<juce::ValueTree>& undoSnapshots (Editor& e) { return e.undoSnapshots; }
    static std::deque<juce::ValueTree>& redoSnapshots (Editor& e) { return e.redoSnapshots; }
    static juce::ValueTree& lastUndoSnapshot (Editor& e) { return e.lastUndoSnapshot; }
    static juce::AudioProcessorValueTreeState& parameterState (Editor& e) { return e.parameterState; }

    // Whole-state actions: the snapshot slots, the compare source and its backup, the menus as
    // they would open now, the resync and the host replacement check.
    static const juce::ValueTree& snapshotA (Editor& e) { return e.snapshotA; }
    static const juce::ValueTree& snapshotB (Editor& e) { return e.snapshotB; }
    static const juce::ValueTree& copiedSnapshot (Editor& e) { return e.copiedSnapshot; }
    static const juce::ValueTree& compareReturnSnapshot (Editor& e) { return e.compareReturnSnapshot; }
    static bool hasCopiedSnapshot (Editor& e) { return e.hasCopiedSnapshot; }
    // The context is taken at the call, so the menu does not follow later changes; build it again
    // after each action. snapshotMenu uses the same builder with a different table of rows.
    static juce::PopupMenu recallMenu (Editor& e) { return tavo::ui::buildSnapshotMenu (tavo::ui::recallMenuRows, e.snapshotMenuContext()); }
    static juce::PopupMenu snapshotMenu (Editor& e) { return tavo::ui::buildSnapshotMenu (tavo::ui::snapshotMenuRows, e.snapshotMenuContext()); }
    // Runs the action straight away, without building a menu or asking whether its row could be
    // picked at the moment.
    static void runSnapshotMenuAction (Editor& e, tavo::ui::SnapshotMenuAction a) { e.runSnapshotMenuAction (a); }
    static void toggleFavouritePreset (Editor& e) { e.toggleFavouritePreset(); }
    static void stepFavouritePreset (Editor& e, int direction) { e.stepFavouritePreset (direction); }
    static void refreshFromProcessorState (Editor& e, bool reset) { e.refreshFromProcessorState (reset); }
    static void checkHostStateReplacement (Editor& e) { e.checkHostStateReplacement(); }
    static juce::TextEditor& controlInfoBox (Editor& e) { return e.dock.controlInfoBox; }
    // The same panel as matrixInspector returns.
    static kelo::ui::InspectorPanel& activityViewDetails (Editor& e) { return e.modulationViewArea.matrixInspector; }
    // Replaces the whole set, and an empty one clears it. Nothing is written to editorUiState and
    // no widget is refreshed here.
    static void setFavourites (Editor& e, std::set<int> ids) { e.favouritePresetIds = std::move (ids); }
    // Read it before and after checkHostStateReplacement to see whether the editor noted a new
    // count.
    static uint32_t notedStateReplacementCount (Editor& e) { return e.notedStateReplacementCount; }
};
