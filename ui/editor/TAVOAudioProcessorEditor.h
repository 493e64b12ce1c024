#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <array>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "ui/kelo/CachedLayer.h"
#include "ui/kelo/ModernLookAndFeel.h"
#include "ui/kelo/TopBarComponent.h"
#include "ui/kelo/matrix/ParameterDetailsPanel.h"
#include "ui/kelo/matrix/MatrixPanel.h"
#include "ui/kelo/performance/MacroKnobRowComponent.h"
#include "ui/kelo/performance/MacroShortcutColumnComponent.h"
#include "ui/kelo/performance/MorphKnobRowComponent.h"
#include "ui/kelo/performance/PerformPageComponent.h"
#include "ui/kelo/performance/VisualizerComponent.h"
#include "ui/kelo/rack/ModRackComponent.h"
#include "ui/editor/EditorWidgets.h"
#include "ui/editor/TimerLookups.h"
#include "ui/editor/actions/SnapshotCompare.h"
#include "ui/editor/actions/StateChangeCount.h"
#include "ui/editor/attachments/ControlBinding.h"
#include "ui/editor/modulation/DropPreviewState.h"
#include "ui/editor/modulation/InlineAssignmentOverlay.h"
#include "ui/editor/modulation/InlineEditState.h"
#include "ui/editor/modulation/KnobModulationMenu.h"
#include "ui/editor/modulation/KnobModulationRings.h"
#include "ui/editor/modulation/MacroTargetRows.h"
#include "ui/editor/modulation/ModulationDropTargets.h"
#include "ui/editor/modulation/QuickMorphAxis.h"
#include "ui/editor/modulation/RefreshKeys.h"
#include "ui/editor/pages/FilterMorphPage.h"
#include "ui/editor/pages/GainStagePage.h"
#include "ui/editor/pages/LiveActivityView.h"
#include "ui/editor/pages/MacrosPage.h"
#include "ui/editor/pages/MatrixPage.h"
#include "ui/editor/pages/ModulatorsPage.h"
#include "ui/editor/pages/RouteEditorDock.h"
#include "ui/editor/pages/SettingsPage.h"
#include "ui/editor/pages/SignalFlowPage.h"
#include "ui/editor/pages/SonicControlPage.h"
#include "ui/editor/readouts/LedStatusComposer.h"
#include "ui/editor/readouts/LiveControlRefresh.h"
#include "ui/editors/PhraseTimelineEditorPopup.h"

class TAVOAudioProcessor;
namespace tavo::ui
{
class SoundWizardSession;
}

namespace tavo::ui
{
struct DestinationMenuRoute;
struct SourceMenuRoute;
struct InfoTextContext;
struct DockContext;
struct InspectorFields;
struct RouteFieldValues;
struct DestinationReadoutInputs;
struct LfoRateCells;
} // namespace tavo::ui

namespace tavo::layout
{
struct FrameInputs;
struct FrameLayout;
struct TriggerEditorLayout;
struct ModMapInputs;
struct DriveScopeColumnLayout;
} // namespace tavo::layout

// The plug-in's one editor window. It owns every page, panel and widget it ever shows as
// by-value members, built once and in declaration order: the look and feel first (destroyed
// last), attachments after the widgets they bind, editor state after every component.
class TAVOAudioProcessorEditor : public juce::AudioProcessorEditor,
                                 public juce::DragAndDropContainer,
                                 public juce::DragAndDropTarget,
                                 public juce::Timer
{
public:
    // The widget classes the editor nests, by the names the rest of the editor uses.
    using RetroLedDisplay = tavo::ui::RetroLedDisplay;
    using SettingsSectionCard = tavo::ui::SettingsSectionCard;
    using ToneSectionPanel = tavo::ui::ToneSectionPanel;
    using HeaderLogoMarkComponent = tavo::ui::HeaderLogoMarkComponent;
    using ClickableImageComponent = tavo::ui::ClickableImageComponent;
    using MeterBar = tavo::ui::MeterBar;
    using ReductionHistoryDisplay = tavo::ui::ReductionHistoryDisplay;
    using TrimFaderSlider = tavo::ui::TrimFaderSlider;
    using ThresholdMeterOverlay = tavo::ui::ThresholdMeterOverlay;
    using ScopeMiniDisplay = tavo::ui::ScopeMiniDisplay;
    using StereoAnalyzerDisplay = tavo::ui::StereoAnalyzerDisplay;
    using StereoImageMeter = tavo::ui::StereoImageMeter;
    using WaveScopeDisplay = tavo::ui::WaveScopeDisplay;
    using FrequencyClampEditor = tavo::ui::FrequencyClampEditor;
    using SidechainSpectrumDisplay = tavo::ui::SidechainSpectrumDisplay;
    using CompressionTransferDisplay = tavo::ui::CompressionTransferDisplay;
    using MorphAxisPanel = tavo::ui::MorphAxisPanel;
    using ModTriggerRangeDisplay = tavo::ui::ModTriggerRangeDisplay;
    using PopupOverlay = tavo::ui::PopupOverlay;
    using InlineAssignmentOverlay = tavo::ui::InlineAssignmentOverlay;
    using ModDestinationRow = tavo::ui::ModDestinationRow;

    explicit TAVOAudioProcessorEditor (TAVOAudioProcessor&);
    ~TAVOAudioProcessorEditor() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragMove (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    void timerCallback() override;

    //==============================================================================
    // Pages, in tab order: the tab index of mainTabs is the page number everywhere.
    enum Page
    {
        filterMorphPageIndex = 0,
        modulatorsPageIndex = 1,
        matrixPageIndex = 2,
        macrosPageIndex = 3,
        sonicControlPageIndex = 4,
        gainStagePageIndex = 5,
        signalFlowPageIndex = 6,
        settingsPageIndex = 7,
        performPageIndex = 8
    };
    static constexpr int numPages = 9;
    static constexpr int numHeaderButtons = 8;

    int getCurrentPage() const { return mainTabs.getCurrentTabIndex(); }

    // Reads the current page and gives every header button its colours.
    void refreshHeaderButtonColours();

    // The header's page buttons in member order (PERFORM … SETTINGS); tools and tests drive them.
    juce::TextButton& headerPageButton (int index) noexcept { return *headerPageButtons()[(size_t) index]; }

private:
    friend struct EditorTestAccess;   // read-only view of the members for tests and tools
    friend class tavo::ui::SoundWizardSession;   // the wizard's hooks act on the editor (ui/wizard/)

    std::array<juce::TextButton*, numHeaderButtons> headerPageButtons() noexcept;

    // Start-up: the constructor body after the member phase.
    void installConstructorCallbacks();
    void runStartupSequence();
    void selectPage (int pageIndex);

    // Page builders and the header (each in the file of the page it builds).
    void buildMainLayout();
    void installHeaderButtonActions();
    void buildFilterMorphTab();
    void completeModulatorsPage();
    void buildModDestinationDock();
    void rebuildModDestinationRows();

    // The focused control (ui/editor/modulation/FocusedControl.cpp): every touched control
    // reports itself here. The dock's own reports (a route commit, a row, the Value slider)
    // store the focus and fill the inspectors but leave the dock where it is.
    void setFocusedControl (const juce::String& displayName, const juce::String& parameterId);
    void reportDockFocus (const juce::String& displayName, const juce::String& parameterId);
    void storeFocusedControl (const juce::String& displayName, const juce::String& parameterId, bool mayMoveDock);

    // The dock's destination rows and picker (ui/editor/modulation/ModDestinationRows.cpp).
    void rebuildModDestinationFilter();
    void recreateModDestinationRows (const std::vector<int>& destinations, int rowWidth);
    void placeRowsContainer (int rowWidth, int rowsHeight);
    void selectDestinationRow (int destination);
    void removeDestinationRow (int destination);
    void runRowCallback (const std::function<void()>& callback);
    bool isActiveRouteOfSource (int routeNumber, int source) const;

    // The route editor of the dock (ui/editor/modulation/RouteEditorDock.cpp) and its commit
    // (RouteEditorCommit.cpp).
    void buildDockWidgets();
    void installDockCallbacks();
    void openRouteEditor();
    void closeRouteEditor();
    void selectDockTab (int tab);
    void writeDestinationValue();
    void clearDockRoute();
    void addPickedDestination();
    void commitRouteEditorFields();
    void focusRouteEditorField (const juce::String& fieldKey);
    int findFreeModRoute() const;
    int selectedDockDestinationOfCombo() const;
    tavo::ui::DockContext currentDockContext() const;

    // The dock's tab and target-slot buttons (ui/editor/modulation/DockTabButtons.cpp); true
    // while the dock shows a macro's targets.
    bool refreshDockTabButtons();
    // The dock's three views (DockViews.cpp) and the MACROS page's target rows (MacroTargetRows.cpp).
    void showSourceTargetsInDock (int source, const juce::String& name, bool focus, bool resetSelection);
    void showMacroTargetInDock (int macro, int slot);
    void showMatrixRowInDock (int row);
    void refreshMacroTargetRows();
    // LFO rate texts and the LFO cards' mirrored controls (LfoReadouts.cpp).
    tavo::ui::LfoRateCells lfoRateCells (int lfo) const;
    juce::String formatLfoRateReadout (int lfo) const;
    void syncLfoShapeAndSyncControls();
    const tavo::ui::LfoCardLookups& lfoCards();   // found on first use, again for another state or panel
    // Shows the modulators panel's first card of a source; wired to the panel's card list.
    void revealModulatorCard (int source);
    // The route editor's inspector (ui/editor/modulation/ModulationInspector.cpp): picks its
    // view, fills its widgets without change messages and shows those of the current tab.
    void refreshModulationInspector();
    bool writeModulationInspector();   // true when the editor must be laid out again
    void colourDockRows (int selectedDestination);
    bool showInspectorFields (const tavo::ui::InspectorFields&);
    struct DestinationReadouts
    {
        juce::String text, positionText;
        bool directValue = false, lfoRate = false;
    };
    DestinationReadouts writeDestinationReadouts (int destination, int route, const tavo::ui::RouteFieldValues&, int source);
    void readLiveEntry (int destination, tavo::ui::DestinationReadoutInputs&) const;
    void writeLfoRateTarget (int lfo, int route, const tavo::ui::RouteFieldValues&,
                             const std::function<juce::String (float)>& valueText);

    // The dock's trigger editor and the trigger cards (ui/editor/modulation/TriggerEditorRefresh.cpp).
    // Binds the editor's ten widgets to trigger 0..7 (any other index unbinds); true when the
    // binding changed. Binding writes no parameter.
    bool refreshModTriggerEditorAttachments (int triggerIndex);
    void releaseTriggerEditorBindings();
    void refreshTriggerEditorPanel();
    void refreshTriggerInfoPreviews();
    void showTriggerEditorControls (bool show);
    // The trigger panel's widgets and callbacks (ui/editor/modulation/DockTriggerPanel.cpp). Only a
    // user's change acts; a binding's push refreshes the panel's texts and nothing else.
    void buildDockTriggerPanel();
    void installDockTriggerPanelCallbacks();
    // Threshold texts in the watched signal's units, stability and times in theirs; bound or not.
    void installTriggerValueTexts();
    void triggerWatchChanged();
    void triggerRuleChanged();
    void triggerOutputChanged();
    void triggerSliderChanged (const juce::String& label, const juce::String& baseParameterId);
    void focusTriggerEditorControl (const juce::String& label, const juce::String& baseParameterId);
    // The tempo-division target of an LFO rate route (ui/editor/modulation/LfoRateTargets.cpp).
    void installLfoRateTargetCallbacks();
    void syncLfoRateTargetControls();
    void targetSyncClicked();
    void targetDivisionChosen();
    void targetRateKnobMoved();
    int lfoOfEditedDestination() const;   // 1..3 while the Destination combo names an LFO rate, else 0
    juce::String buildSourceInfoText (int sourceNumber, const juce::String& sourceName) const;
    void completeMatrixPage();
    void buildModViewTab();
    void buildMacrosTab();
    void buildSonicControlTab();
    // The SONIC CONTROL builder's section shares, each run once per build phase (1 to 11).
    void buildSonicDrivePhase (int phase);
    void buildSonicClipPhase (int phase);
    void buildSonicDuckingPhase (int phase);
    // The ducking card's range mode, the index of its hidden target-mode box.
    enum SonicSidechainRangeMode : int { bottomEndRange = 0, midBandRange = 1, overallFocusRange = 2 };
    void configureSonicSidechainUiForMode (SonicSidechainRangeMode mode);
    void applySidechainCompControls (bool resetDetail);
    void applySidechainCompSource();
    void setSidechainPumpBandRange (int band, bool updateLocation, float lowHz, float highHz);
    void moveSidechainPumpBandLocation (int band);
    void switchSidechainPumpBand (int band);
    void writeSidechainPumpBandFromEditor (int band, float lowHz, float highHz);
    void detectorWindowSliderChanged();
    void buildSonicCompressorPhase (int phase);
    void buildSonicTimePitchPhase (int phase);
    void buildSonicStereoPhase (int phase);
    void selectSonicSubPage (int page);
    void selectClipBandView (int view);
    void selectDriveScopeChannel();
    void syncClipBandDisplay (int band);
    void writeClipBandRange (int band, float lowHz, float highHz);
    void soloClipBandExclusively (int band);
    void completeLiveActivityView();
    void buildGainStageTab();
    void fillMonitorCard();
    void selectGainStageView (int view);
    void buildSignalFlowTab();
    void buildSettingsTab();
    void buildAttachments();
    void buildCallbacks();

    // The wiring's steps, in the order buildCallbacks runs them (ui/editor/actions/). Each installs
    // the handlers of one group of controls; the focus hooks come last because they wrap what the
    // earlier steps installed.
    void wirePresetNavigation();        // top bar preset hooks
    void wirePerformPage();
    void wireCustomFilterButton();
    void wireStateButtons();            // Copy, A, B, Recall, Paste, Compare, Undo, Redo, "..."
    void wireOutputClipButton();
    void wireViewsAndPreferences();
    void wireMorphEngineControls();
    void wireMorphControls();
    void wireSlotStripModelActions();
    void wireSlotStripLaunchers();
    void wireSlotStripViews();
    void wireMatrixPanel();
    void wireMacrosCardEditButton();
    void wireModulatorsPanel();
    void installFocusHooks();
    void wireMacroTargetSlots();

    // The modulators panel's and the MACROS page's actions (ui/editor/actions/).
    // A MACROS target slot's change and focus (MacroTargetAssignment.cpp); each slot widget runs both.
    void commitMacroTargetSlot (int macro, int slot);
    void focusMacroTargetSlot (int macro, int slot);
    // The change an offset really makes to a destination's value inside a range, by the matrix's rule.
    float clampModulationOffset (int destination, float offset, float minimum, float maximum) const;
    // Moves a destination's own value against a change of modulation, in its own gesture.
    void compensateDestinationBase (int destination, float delta);
    // The right-click menus of a registered control and of a card header (ModulationMenus.cpp).
    void showDestinationModulationMenu (const juce::String& parameterId, const juce::String& displayName, juce::Component& target);
    void showSourceModulationMenu (int source, const juce::String& title, juce::Component& target);
    void handleDestinationMenuResult (int item, const juce::String& parameterId, int destination,
                                      const std::vector<tavo::ui::DestinationMenuRoute>& routes);
    void handleSourceMenuResult (int item, int source, const std::vector<tavo::ui::SourceMenuRoute>& routes);
    void setRoutePolarity (int route, int mode);
    void removeRouteFromMenu (int route);
    void selectMatrixRow (int row);   // on the MATRIX page's panel
    // Card headers and macro knobs as sources (SourceActions.cpp).
    void focusModulationSource (int source, const juce::String& title);
    void clearSourceRoutes (int source);
    void startSourceDrag (int source, const juce::String& title, juce::Component& header);
    void macroKnobDragStarted (int macro, juce::Slider& knob);
    // Starts a drag of Macro macro + 1 only while Option or Command (Ctrl off macOS) is held.
    void startMacroSourceDrag (int macro, juce::Component& source);
    // The LFO cards' sync switches and division boxes (LfoSyncActions.cpp).
    void applyTempoSyncedLfoRate (const juce::String& syncId, const juce::String& syncNoteId, const juce::String& rateId);
    void lfoSyncToggled (int lfo);
    void lfoDivisionChosen (int lfo);
    // The custom LFO shape and the editors' launchers (ShapeCommitAndLaunchers.cpp).
    void commitCustomLfoShape (const std::array<float, 1025>& values);
    std::array<float, 1025> currentCustomLfoShape() const;
    void openPhraseTimelineEditor();
    void openCustomFilterShapeEditor (juce::Component& anchor);
    void applyCustomFilterCurve (const std::array<float, 64>& curve);
    // The phrase window's grid follows the engine's playhead, output and polarity (CurveEditorHosting.cpp).
    void feedPhraseGridLiveDisplay();

    // Focus tracking (ui/editor/actions/FocusHooks.cpp, the widgets in FocusTable.cpp). A hook keeps
    // the member's earlier handler and runs it first. No widget carries two focus hooks: the
    // install operations skip a widget that already has one.
    void installSliderFocusHook (juce::Slider&, const juce::String& displayName, const juce::String& parameterId);
    void installComboBoxFocusHook (juce::ComboBox&, const juce::String& displayName, const juce::String& parameterId);
    void installButtonFocusHook (juce::Button&, const juce::String& displayName, const juce::String& parameterId);
    // knobIndex: negative the main morph knob, 0 the first and positive the second secondary one.
    void installMorphKnobFocusHook (juce::Slider&, int knobIndex);
    void installMonoStereoCaption (juce::TextButton&);
    void installStereoWidthRelayoutHook (juce::Button&);
    // Route row r (0..47) of the MATRIX page: writes the route and moves the dock (user changes only write).
    void installRouteRowComboBoxHook (juce::ComboBox&, int row, const juce::String& key);
    void installRouteRowSliderHook (juce::Slider&, int row, const juce::String& key);
    void installEditorFocusHooks();
    void installModulatorFocusHooks();
    void installRouteRowHooks();
    bool claimFocusHook (const juce::Component&);   // false when the widget already carries one
    void routeRowSliderChanged (juce::Slider&, int row, const juce::String& key, const std::function<void()>& previous);
    void routeRowComboBoxChanged (juce::ComboBox&, int row, const juce::String& key);
    void revealFirstCardOfSource (int source);
    // Shows route row + 1 in the dock on the field's tab and focuses the field; only on the MATRIX
    // page outside the expanded view.
    void focusMatrixRouteField (int row, const juce::String& key);
    // An LFO 1..3 on the cutoff gets an audible depth and amount when they are near zero.
    void applyLfoCutoffRouteDefaults (int row);

    // The matrix panel's, the details panels' and the slot strip's route and view actions
    // (ui/editor/actions/MatrixRouteActions.cpp).
    void addLfoRouteToParameter (const juce::String& parameterId);
    void showMatrixRowSelection (int row);
    void swapRouteOrders (int row, int step);
    void clearMatrixRoute (int row);
    void focusMatrixRouteStage (int row, int stage);
    bool revealRouteStageSource (int row, int stage);
    void slotStripDockTabChanged();
    void openModulatorsFromSlotStrip();
    // Slot models (ui/editor/actions/SlotModelActions.cpp): every model change is one commit,
    // which writes the slot's model parameter, keeps the selection in the editor state and
    // refreshes the slot views. Slots are clamped to 0..7.
    void commitSlotModel (int slot, int model);
    void storeSlotSelectionState();
    void focusSelectedSlot();
    void showSelectedSlotLabel();
    void selectMorphSpaceSlot();
    void runSlotBankCommand (const juce::String& command, juce::Random&);
    void selectSlotFromStrip (int slot);
    void selectSlotFromMorphSpace (int slot);
    void chooseSlotModel (int slot, int model);
    void chooseBrowserModel (int model);
    void assignBrowserModelToSlot (int slot);
    void clearSlotModel (int slot);
    void copySlotModel (int slot);
    void pasteSlotModel (int slot);
    int copiedSlotModel = -1;   // the slot clipboard; -1 while empty
    // Views and preferences (ViewToggles.cpp).
    void writeEditorUiIfChanged (const juce::Identifier& key, const juce::var& value);
    void expandModulationWorkspace();
    void showRackModulatorCards();
    void showRackMatrixPane();
    void clearMorphTrails();
    void applyTooltipsToggle();
    void storeLedHelpLevel();
    void applyVisualizerModeChoice();
    void showMorphSubPage (int subPage);   // 0 filter, 1 waveform
    void toggleOutputClip();
    // The morph position's controls and views (MorphViewSync.cpp) and the Z Mode rules (ZModeRules.cpp).
    juce::Slider& morphAxisSlider (int axis);
    void syncMorphViews();
    void followMorphControl (const juce::Slider& moved, int axis);
    void morphPointDragged (float x, float y);
    void appendMorphTrails (float x, float y);
    void applyFilterCountRule();
    void applyEngineRule();
    void toggleZMode();
    void disableZMode();
    void enableZMode();

    // The attachment builder's blocks, in the order it runs them (ui/editor/attachments/).
    void bindPageSlidersFirstGroup();
    void installStereoTexts();
    void bindPageSlidersSecondGroup();
    void bindPageButtons();
    void bindPageMenusAndMorphKnobs();
    void bindEnvelopeAndLfoControls();
    void bindMovementControls();
    void installDelayAndPanTexts();
    void bindKeyTrackSequencerAndAutomationControls();
    void bindFollowerMacroAndSceneControls();
    void bindBusProcessorTriggerAndRouteControls();
    void finishAttachments();
    // LFO lfo's (1..3, above 3 taken as 3) rate knob: bound to the rate in Hz while free, a 0..9
    // tempo-division selector without a binding while synced (ui/editor/attachments/LfoRateBinding.cpp).
    void bindLfoRateKnob (int lfo, bool synced);
    // The MATRIX page's rows flagged and the first route in use selected, from the route parameters.
    void startMatrixPageFromRoutes();
    // The modulators panel's registry, through which the builder finds the panel's controls.
    tavo::ui::ControlLookup modulatorControlLookup();
    // The host's tempo as the audio thread last published it; tempo-synced texts read it each time.
    double hostTempoBpm() const;
    void ensureHeaderLogoImages();

    // Persistent editor state.
    void bindEditorUiState();
    juce::ValueTree& editorUiForWriting();
    void loadFavouritePresets();
    void initialiseEditorState();
    void applyStoredSelectedSlot();
    void showModelFamily (int familyIndex);
    void installFamilySelectorAction();
    void setQuickMorphAxis (int axis, bool persist);
    void rebindMorphAxisAttachments();
    void refreshSlotModelSelections();
    void applyDefaultTooltips();
    void resetAbSnapshots();
    void refreshSnapshotButtons();
    void pushSlotStripModelChoices();

    // Refreshers.
    void refreshSignalFlowSummary();
    // The pop-up of one stage of the signal flow, anchored at the component clicked.
    void showSignalFlowModuleMenu (int stage, juce::Component& anchor);
    // The stage menu as it would open now, and what a chosen item does (SignalFlowSummary.cpp).
    juce::PopupMenu buildSignalFlowModuleMenu (int stage) const;
    void handleSignalFlowModuleMenuResult (int item, const juce::String& stageName, const juce::String& enableParameterId);
    void refreshSlotStrip();
    void refreshModelChoiceLists (bool zModeCompatibleOnly, bool forceRebuild);
    void refreshLiveControlState();
    // The live refresh's steps (ui/editor/readouts/LiveControlRefresh.cpp).
    void advanceLfoAnimation (bool idle, double dtSeconds);
    void refreshMorphAxisControls (int slotCount, bool retro);
    void refreshEngineButtons (bool retro, bool zMode);
    void showMorphKnobValues (int slotCount);
    void syncChangedSlotModel();
    void refreshOutputReadout();
    void refreshMatrixRows (int slotCount);
    void refreshKnobModulationRings (bool idle);
    bool isDestinationModulated (int destination) const;
    // The routes whose arcs a knob shows (at most four).
    std::vector<int> getVisibleModRingRoutes (const juce::String& parameterId, const std::vector<int>& candidates) const;
    // One knob's ring from this refresh's route table and sources.
    void updateKnobModulationRing (juce::Slider& knob, int destination, const juce::String& parameterId,
                                   juce::RangedAudioParameter* parameter);
    // Binds the live refresh's look-ups to this parameter state and modulators panel when new.
    tavo::ui::LiveControlLookups& liveControlLookups();
    // The knob a row of the modulatable knob table stands for; null when it is not there.
    juce::Slider* findModulatableKnob (const tavo::ui::ModulatableKnob&);
    void syncSidechainTargetBandControls();
    const tavo::ui::TimerParameterLookups& timerValues();   // found on first use, again for another state
    void applyLevelAlertAccent (float level);
    void refreshOutputClipButton();
    void clearEditorUndoHistory();
    // One step back or forward through the recorded states; the whole tree comes back, drawn shapes
    // included, and the engine plays it (UndoHistory.cpp).
    void undoEditorState();
    void redoEditorState();
    void restoreEditorState (const juce::ValueTree& target);
    void updateUndoRedoButtons();
    // Brings every control, panel and cache into line with a replaced state tree; with the reset
    // flag it also starts a new undo history.
    void refreshFromProcessorState (bool resetUndoHistory);
    // Records an undo step when the tree has moved on from the baseline (UndoHistory.cpp).
    void pushEditorUndoSnapshot();
    // Notices a whole-state replacement by the host and brings the editor in line with it.
    void checkHostStateReplacement();
    // Whole-state changes (ui/editor/actions/): how a running Compare ends before the state is
    // replaced, the one path a snapshot recall, Compare and Paste replace the state through, and
    // the Sound Wizard's launcher (standard or advanced).
    enum class CompareEnding { keep, restoreLive, dropLive };
    void prepareForStateReplacement (CompareEnding);
    void replaceEditorState (const juce::ValueTree& tree);
    void openSoundWizard (bool advanced);
    // The top bar's state buttons and menus (ui/editor/actions/SnapshotCompare.cpp): slot 0 or
    // less is A, above 0 is B. Each ends a running Compare first where the action needs it.
    void storeSnapshot (int slot);
    void copySnapshot (int from, int to);
    void swapSnapshots();
    void recallSnapshot (int slot);
    void copyToCompareSource();
    void compareButtonClicked();
    void pasteCompareSource();
    void showRecallMenu();
    void showSnapshotMenu();
    void runSnapshotMenuAction (tavo::ui::SnapshotMenuAction);
    tavo::ui::SnapshotMenuContext snapshotMenuContext();
    tavo::ui::SnapshotCompare snapshotModel();
    void finishSnapshotAction (const tavo::ui::SnapshotCompare::Outcome&);
    void undoFromButton();   // ends a running Compare, returning to the live state, then steps
    void redoFromButton();
    // Favourite factory programs (FavouritePresets.cpp); direction 0 or less is previous.
    void toggleFavouritePreset();
    void stepFavouritePreset (int direction);
    // Program stepping and choice, a loaded user preset, page jumps (PresetBrowsing.cpp).
    void stepFactoryProgram (int direction);
    void chooseFactoryProgram (int programIndex);
    void takeOverUserPreset (const juce::String& name);
    void jumpToPage (int page);
    // The processor's replacement count is the editor's own again after a replacement it made.
    void noteOwnStateReplacement();
    void applyTooltipWindowSetting();

    // Route edits the LED readout's mode buttons ask for while a route is being edited inline.
    void setEditedRoutePolarity (int mode);
    void stepEditedRouteCurve (int direction);
    void applyEditedRouteRangePreset (int preset);
    // The matrix's route list and usage counts as text (ui/editor/modulation/RouteSummaries.cpp).
    void refreshActiveRoutesSummary();
    void refreshSourceUsageSummary();
    void beginInlineAmountGesture (const juce::MouseEvent&);
    void dragInlineAmount (const juce::MouseEvent&);
    void endInlineAmountGesture();
    void extendInlineEditDeadline();

    // Modulation on the controls (ui/editor/modulation/). The hit test over every modulatable
    // control, the quick-morph knobs and the dock rows; what a dragged source would land on.
    // With a layer given, only the controls inside it count.
    juce::String findModulatableControlAt (juce::Point<int> point, juce::Rectangle<int>& bounds, juce::String& displayName,
                                           const juce::Component* within = nullptr);
    juce::Component* modulatableControlOfRow (int row);   // null when the row's control is not there
    juce::String modulatableControlParameter (int row, juce::String* displayName = nullptr);
    juce::Component* quickMorphKnob (int which);          // 0 the bottom morph knob, 1 and 2 the axis knobs
    tavo::ui::ModulationDropTarget findModulationDropTarget (const SourceDetails&);
    // Creates the route from a source to a control's parameter, or rewrites the one that joins them.
    void assignModulationRoute (int source, const juce::String& parameterId, bool hasAmount, bool openInlineEditor, float amount);
    // The inline amount editor: the overlay beside the control, its drag and the knob preview.
    void showInlineAmountEditor (int route, const juce::String& parameterId, int source);
    void beginInlineAmountDrag (int route, const juce::String& parameterId, int source);
    void dragRouteAmount (float x);
    void updateModulationPreview (const juce::String& parameterId, bool show, float amount);
    void showInlineRouteTexts (int route, int mode);
    void showRouteInLedPanel (int route, int mode);
    // Closes the inline editor once its deadline has passed and no amount drag is open.
    void dismissInlineAssignmentWhenDue();
    // The drop preview of a source dragged over the editor (SourceDrop.cpp).
    void updateDropPreview (const SourceDetails&);
    tavo::ui::ModulationDropTarget uncoveredDropTarget (tavo::ui::ModulationDropTarget);
    // The editor's own mouse handling (ModulationMouse.cpp): which of the events it hears are its
    // own, whether a control under a point is covered by a layer in front of it, and the
    // editor-level amount drag.
    bool isOwnMouseEvent (const juce::MouseEvent&) const;
    // The layer in front of the pages (popup overlay, rack overlay, phrase popup, inline overlay,
    // call-out) that holds the topmost component at a point; null when none does.
    const juce::Component* frontLayerAt (juce::Point<int> point);
    // The modulatable control under a point that is not covered by a layer in front of it: inside a
    // front layer only the layer's own controls count.
    juce::String findUncoveredControlAt (juce::Point<int> point, juce::Rectangle<int>& bounds, juce::String& displayName);
    int signalFlowStageButtonIndex (const juce::Component*) const;
    void beginEditorAmountDrag (juce::Point<int> point);
    // The knob's modulation menu and its double-click (KnobModulationMenu.cpp).
    std::vector<tavo::ui::ParameterRouteEntry> collectRoutesForParameter (const juce::String& parameterId) const;
    bool routeTargetsDestination (int route, int destination, int& source, float& magnitude) const;
    juce::PopupMenu buildKnobModulationMenu (const juce::String& parameterId, const juce::String& displayName,
                                             juce::Point<int> click, const std::vector<tavo::ui::ParameterRouteEntry>& routes);
    void handleKnobModulationMenuResult (int item, const juce::String& parameterId, int destination,
                                         const std::vector<tavo::ui::ParameterRouteEntry>& routes);
    // Builds the menu for the control under a click and shows it asynchronously at the click.
    void showKnobModulationMenu (const juce::String& parameterId, const juce::String& displayName, juce::Point<int> click);
    // Opens the inline editor on the control's most relevant route; false when it has none.
    bool openInlineEditorOnControl (const juce::String& parameterId);

    // Closing: what must not outlive the editor.
    // Ends the inline amount edit (an open amount gesture first), hides the overlay, takes the LED
    // readout out of its route view and clears the drop preview; harmless when nothing is open.
    void dismissInlineAssignment();
    // Takes the drop preview off every preview knob and forgets the drop-preview state.
    void clearModulationPreview();
    // Finds the preview knobs once the pages are built.
    void resolvePreviewKnobs();
    void closeMovementPhraseEditor (bool commit);
    void dismissFilterCurveCallOut();
    void cancelSoundWizardSession();
    void closeRouteEditorOrPhrasePopup();

    // Layout (ui/editor/layout/): the frame, then every page's contents.
    tavo::layout::FrameInputs currentFrameInputs() const;
    void layoutHeaderAndTopBar (const tavo::layout::FrameLayout&);
    void layoutFilterMorphFrame (const tavo::layout::FrameLayout&);
    void layoutCommonFrame (const tavo::layout::FrameLayout&);
    void layoutModulatorsFrame (const tavo::layout::FrameLayout&);
    void layoutSideColumn (const tavo::layout::FrameLayout&);
    void layoutRackBookkeeping();
    void layoutRackOverlayAndPopup (const tavo::layout::FrameLayout&);
    void layoutInlineAssignmentInFrame();
    void placeLedReadout();
    void setRackDocked (bool docked);
    void honourRackLayoutRequests();
    void layoutFilterMorphPageFull();
    void layoutFilterMorphPageCompact (int slotStripWidth);
    void hideFilterMorphLegacyRow();
    void layoutModulatorsPage();
    void layoutMatrixPage();
    void layoutMacrosPage();
    void layoutGainStagePage();
    void layoutSignalFlowPage();
    void layoutSettingsPage();
    void layoutMatrixSignalFlowCards();
    void layoutSonicControlPage();
    void layoutMonitorScopeCard();
    void hideSonicDriveControlsBehindFilterFrame();
    void hideSonicSections();
    void showStyledSonicPanel (int panel, juce::Rectangle<int> bounds);
    void layoutFilterDriveSection (int containerWidth, int containerHeight);
    void layoutOverdriveSection (int containerWidth, int containerHeight);
    void layoutClipSection (int containerWidth, int containerHeight);
    void layoutSidechainSection (int containerWidth, int containerHeight);
    void layoutStereoSection (int containerWidth, int containerHeight);
    void applyDriveScopeColumn (const tavo::layout::DriveScopeColumnLayout&);
    void hideDriveScopeColumn();
    void hideSidechainDuckBandEditors();
    void hideMonitorOnlyWidgets();
    void hideStereoOnlyWidgets();
    void layoutChannelStripCard (juce::Rectangle<int> area, bool output);
    void layoutLimiterCard (juce::Rectangle<int> area);
    void layoutModMapWorkspace (juce::Rectangle<int> area);
    void placeModMapWorkspace (juce::Rectangle<int> area);
    void readCardFieldInputs (tavo::layout::ModMapInputs&) const;
    int followSelectedMatrixRow();
    void showModMapInfoText (bool infoTextMode, bool dockSourceCounts);
    void applyTriggerEditorLayout (const tavo::layout::TriggerEditorLayout&);
    void placeInlineAssignmentOverlay();
    bool findParameterControlBounds (const juce::String& parameterId, juce::Rectangle<int>& bounds, juce::String& displayName);
    juce::Rectangle<int> inlineAssignmentBounds (juce::Rectangle<int> anchor) const;
    int destinationIndexForParameter (const juce::String& parameterId) const;

    // The LED readout's status (ui/editor/readouts/LedStatusComposer.cpp): the composer's inputs for
    // the editor's current state, the three lines composed from them, the value text of a parameter
    // and of an editor control.
    tavo::ui::LedStatusInputs ledStatusInputs (bool retroActive, bool twoFilterMode, float morphX, float morphIntensity,
                                               float morphLagMs) const;
    juce::String composeLedStatus (bool retroActive, bool twoFilterMode, float morphX, float morphIntensity,
                                   float morphLagMs) const;
    juce::String formatParameterReadout (const juce::String& parameterId, juce::AudioProcessorParameter* parameter) const;
    juce::String editorControlValueText (const juce::String& controlId) const;
    int ledHelpLevel() const;

    // The timer hub's steps (EditorTimer.cpp) and what they feed: meters, scopes and read-outs
    // (DisplayFeed.cpp), the controls that follow a section toggle (DependentControls.cpp).
    void applyPageChange (int page);
    void followMatrixRowInDock (int page);
    void applyPageVisibility (int page);
    void refreshLfoRateTexts();
    void updateLedAlertGlow (float outputPeak);
    void updateLedSettingsFlag (int page);
    void runLedStartupSequence();
    void feedLevelMeters();
    void feedPumpReadouts();
    void feedCompressorMeter();
    void feedSpectra();
    bool spectrumDisplaysInView() const;
    void feedSpectraComingIntoView();
    void watchSpectrumDisplays();
    void feedWaveScopes (int page);
    void feedStereoImageMeter();
    void feedPerformanceReadouts();
    void feedVectorscope (int page);
    void clearVectorscope();
    void feedLimiterReadouts();
    void feedMovementPreviews();
    void applyClipDependencies();
    void applyStereoWidthDependencies();
    void applyPumpCardDependencies();
    void applyBassBoostDependencies();
    void applyTimePitchDependencies();
    void applyCompressorDependencies();
    void applyOversamplingDependencies();

    // Puts a three-line message on the LED readout for durationMs from now.
    void showLedMessage (const juce::String& title, const juce::String& line, const juce::String& status,
                         juce::uint32 durationMs);

    // Route and destination vocabulary (ui/editor/modulation/) over this editor's processor.
    int getRouteSourceIndex (int row, bool via) const;
    void setRouteSourceIndex (int row, bool via, int source);
    void clearRoute (int row);
    int findRouteForDestination (int destination, int source) const;
    float syncDivisionRateHz (int division) const;
    float liveLfoRateNormalised (int lfo) const;
    juce::String formatDestinationValue (int destination, float normalised) const;
    juce::String formatSidechainTargetBandRange (const juce::String& watchName) const;
    juce::String formatTriggerWatchValue (const juce::String& watchName, double normalised) const;

    // Info texts (ui/editor/readouts/) over this editor's parameters, selectors and panels.
    tavo::ui::InfoTextContext infoTextContext() const;
    juce::String buildControlInfoText (const juce::String& displayName, const juce::String& parameterId) const;
    juce::String selectorDisplayText (const juce::String& parameterId) const;
    void appendMatrixUsage (juce::StringArray& lines, int destination) const;

    //==============================================================================
    // References and look and feel.
    TAVOAudioProcessor& processorRef;
    juce::AudioProcessorValueTreeState& parameterState;
    tavo::ui::StateChangeCount soundChangeCount { parameterState };
    kelo::ui::ModernLookAndFeel modernLookAndFeel;

    // Header and main area.
    kelo::ui::TopBarComponent topBar;
    juce::Component mainContent;
    kelo::ui::VisualizerComponent mainVisualizer;
    kelo::ui::VisualizerComponent filterPageVisualizer;
    juce::ToggleButton visualsToggle { "On" };
    juce::ComboBox visualizerModeBox;
    juce::ComboBox filterCountBox;
    juce::TextButton retroButton { "RETRO" };
    RetroLedDisplay retroLedDisplay;
    juce::Label outputReadoutLabel;   // "Output" and the output trim in dB; no page shows it yet
    juce::TextButton clearMorphTrailButton { "Reset" };
    juce::ToggleButton tooltipsToggle { "Tooltips" };
    juce::ToggleButton ultraLowLatencyToggle { "Ultra Low Latency" };
    std::unique_ptr<juce::TooltipWindow> tooltipWindow;
    kelo::ui::MorphKnobRowComponent morphKnobRow;
    kelo::ui::MacroKnobRowComponent macroKnobRow;
    kelo::ui::MacroShortcutColumnComponent macroShortcutColumn;
    HeaderLogoMarkComponent headerLogoMark;
    juce::ImageComponent headerLogoImage;
    juce::TextButton performTabButton { "FILTER / MORPH" };
    juce::TextButton filterTabButton { "MODULATORS" };
    juce::TextButton modulateTabButton { "MATRIX" };
    juce::TextButton matrixTabButton { "MACROS" };
    juce::TextButton toneTabButton { "SONIC CONTROL" };
    juce::TextButton outputTabButton { "GAIN STAGE" };
    juce::TextButton signalFlowTabButton { "SIGNAL FLOW" };
    juce::TextButton settingsTabButton { "SETTINGS" };
    juce::TabbedComponent mainTabs { juce::TabbedButtonBar::TabsAtTop };
    kelo::ui::PerformPageComponent performPage;

    // Pages. The MATRIX page's view buttons and the live-activity view sit between the first
    // pages and the rest; each page class holds the widgets of its own page.
    tavo::ui::ModulatorsPage modulatorsPage;
    juce::TextButton modMatrixViewButton { "MOD MATRIX" };
    juce::TextButton signalFlowViewButton { "SIGNAL FLOW" };
    int modulationViewMode = 0;
    tavo::ui::LiveActivityView modulationViewArea;   // filled at start-up, never added to the tree
    tavo::ui::SettingsPage settingsPage;
    tavo::ui::MacrosPage macrosPage;
    tavo::ui::GainStagePage gainStagePage;
    tavo::ui::SignalFlowPage signalFlowPage;
    tavo::ui::SonicControlPage sonicControlPage;
    tavo::ui::FilterMorphPage filterMorphPage;
    tavo::ui::MatrixPage matrixPage;

    // Mod Map workspace, destination dock and route editor (direct children of the editor).
    tavo::ui::RouteEditorDock dock;
    SettingsSectionCard& modMapWorkspace = dock.modMapWorkspace;
    SettingsSectionCard& routeEditorPanel = dock.routeEditorPanel;

    // Modulation rack and overlays.
    kelo::ui::ModRackComponent modRack;
    PopupOverlay popupOverlay;
    InlineAssignmentOverlay inlineAssignmentOverlay;
    juce::TextButton routeEditorCloseButton { "Close" };

    //==============================================================================
    // Editor state.
    bool rackExpanded = false;   // the rack is shown as the overlay over the whole editor
    tavo::ui::SliderBindings sliderAttachments;
    tavo::ui::ComboBindings comboBoxAttachments;
    tavo::ui::ButtonBindings buttonAttachments;
    int attachmentLookupMisses = 0;   // registry lookups of the attachment builder that found nothing
    std::array<std::function<void()>, 3> savedLfoRateHandlers;
    bool lfoRateHandlersWrapped = false;
    std::array<std::unique_ptr<tavo::ui::SliderBinding>, 3> lfoRateAttachments;   // empty while that LFO is synced
    bool lfoControlsUpdating = false;   // the editor itself is moving the LFO shape, sync-note or rate controls
    std::array<std::unique_ptr<tavo::ui::SliderBinding>, 3> quickMorphAttachments;
    tavo::ui::KnobDragDeferral quickMorphDragDeferral;   // holds a rebind back while one of the three is dragged
    std::array<int, 3> quickMorphAxes { 0, 1, 2 };   // the main morph knob's axis, then the two others
    std::array<int, 9> slotModelSelections {};      // model per filter slot, then the selected slot
    juce::ValueTree editorUiState;
    bool editorUiDetached = false;   // editorUiState is the child opening kept aside for the first write
    juce::ValueTree copiedSnapshot, compareReturnSnapshot;
    juce::ValueTree snapshotA, snapshotB;
    juce::ValueTree lastUndoSnapshot;
    // The sound's change count when lastUndoSnapshot was copied: an unchanged count means an
    // unchanged tree, so the timer's recording has nothing to copy or compare.
    std::uint32_t lastUndoSnapshotChangeCount = 0;
    bool hasCopiedSnapshot = false;
    bool snapshotCompareActive = false;
    bool suspendUndoRecording = false;
    int activeSnapshot = 0;   // 0 = A
    std::set<int> favouritePresetIds;
    juce::String ledStatusHint;
    double ledStatusHintUntilMs = 0.0;
    juce::String ledMessageText;      // the timed LED message slot (readouts/LedMessages.h)
    double ledMessageUntilMs = 0.0;
    std::deque<juce::ValueTree> undoSnapshots, redoSnapshots;
    tavo::ui::DropPreviewState dropPreview;
    tavo::ui::InlineEditState inlineEdit;
    std::vector<juce::Component*> previewKnobs;   // the knobs a drop preview can mark, found once
    std::vector<int> previewKnobRows;             // each one's row in the preview knob table
    int lastShownTabIndex = 0;
    juce::uint32 timerTickCount = 0;   // unsigned: it wraps without harm, the cadences hold across

    // Output level alert: whether an accent was applied yet, and whether it was the alert one.
    bool levelAlertApplied = false;
    bool levelAlertActive = false;

    // Display buffers the timer fills, two channels of 512 samples each from the build on: the
    // monitor card's snapshot buffers and the drive scopes' pair.
    std::array<juce::AudioBuffer<float>, 3> monitorSnapshotBuffers;
    std::array<juce::AudioBuffer<float>, 2> driveScopeBuffers;
    // The version of the drive snapshot the drive scopes show; none while they show nothing.
    std::optional<std::uint32_t> shownDriveSnapshotVersion;

    // Live control refresh and dock state.
    std::array<float, 64> liveControlScratch {};
    double lfoAnimationClockMs = 0.0;
    std::array<double, 3> lfoAnimationPhases {};
    tavo::ui::RouteTable liveRoutes {};            // read once per refresh
    tavo::ui::RingSources liveSources {};
    tavo::ui::LiveSourceCopy liveSourceCopy;       // the last consistent block of source values
    tavo::ui::LiveControlLookups liveLookups;
    tavo::ui::SidechainCardLookups sidechainLookups;
    tavo::ui::LfoCardLookups lfoCardLookups;
    tavo::ui::TimerParameterLookups timerLookups;
    tavo::ui::LedStatusCache ledStatusCache;       // the live refresh's LED text
    bool modelListsValid = false;
    bool modelListsZModeOnly = false;
    bool macroTargetViewActive = false;
    int lastMacroIndex = 0;
    int lastMacroTargetSlot = 0;
    int dockSourceIndex = -1;
    std::vector<int>& dockDestinations = dock.listedDestinations;
    int dockSelectedDestination = -1;
    int dockSelectedRoute = -1;
    int dockTab = 0;   // 0 SOURCE, 1 DEST, 2 CURVE, 3 RANGE, 4 INFO
    juce::String dockInfoTitle;
    juce::String dockInfoText;
    bool routeEditorSyncing = false;   // the dock's widgets are being filled; its callbacks return at once
    bool modMapLayoutRunning = false;   // the Mod Map workspace is being laid out
    bool macroRowsUpdating = false;   // the MACROS page's target rows are being filled from the routes
    std::array<std::array<int, 4>, 4> macroTargetRoutes { { { -1, -1, -1, -1 }, { -1, -1, -1, -1 },
                                                            { -1, -1, -1, -1 }, { -1, -1, -1, -1 } } };
    std::array<std::array<tavo::ui::KeptMacroTargetRow, 4>, 4> macroTargetRowsShown;
    juce::String focusedControlName, focusedControlId;
    int rowCallbackDepth = 0;         // a destination row's click handler is running
    bool rowRebuildPending = false;   // a row rebuild waits for that handler to return
    juce::String focusedRouteFieldKey;
    bool dockTriggerCompact = false;   // the trigger editor shows only its range display and Watch
    int dockFollowedMatrixRow = -1;
    int dockFollowedDestination = -1;
    bool appliedExpandedLayout = false;
    bool destinationDockOpen = false;   // the Mod Map workspace over the rack on MODULATORS

    // Focus tracking: the widgets that carry a focus hook, and the Stereo Width Enable state the
    // editor was last laid out for.
    std::set<const juce::Component*> focusHookedWidgets;
    bool stereoWidthLayoutState = false;

    // Layout bookkeeping of the rack.
    bool rackNeedsLayout = false, rackNeedsLayoutAgain = false;
    bool rackDocked = false;

    // Page-local selections the layout reads.
    int settingsSubPage = 0;
    int gainSubPage = 0;
    int sonicSubPage = 0;
    int sonicSidechainMode = 0;
    int clipBandView = 0;
    int timePitchView = 0;
    bool isSyncingClipBands = false;   // set while the page moves the clip band editors itself
    bool isSyncingSonicControls = false;   // set while the ducking card moves its own widgets
    int stereoImageView = 0;
    int scopeView = 0;
    int morphViewSelection = 0;
    int signalFlowView = 0;
    juce::StringArray signalFlowStages, signalFlowStagesWorking;
    int selectedSignalFlowStage = 0;

    // Read-outs and the LED start-up sequence.
    int memoryPollCount = 0;
    double memoryFootprintMb = 0.0;
    float displayedCpuLoad = 0.0f;
    juce::String ledComposedTitle, ledComposedStatus;
    double ledStartTime = 0.0;
    bool ledStartupDone = false;
    // While the start-up sequence runs, a timer tick's live LED text waits for the sequence's own
    // step, which either shows its text over it or, once finished, lets it through: written and
    // overwritten in one tick, it only repainted the LED.
    struct PendingLedText
    {
        juce::String text;
        bool flagA = false, flagB = false, scrollStatus = false;
    };
    std::optional<PendingLedText> pendingLedText;
    bool ledTextWaitsForStartup = false;
    std::uint32_t monitorAudioLastSeen = 0;   // the vectorscope's place in the newest-audio reader
    // The figures the read-out texts were last built for; a text is built only when its figure moves.
    int shownPumpTenths = std::numeric_limits<int>::min(), shownCompressorTenths = std::numeric_limits<int>::min();
    int shownCpuTenths = std::numeric_limits<int>::min(), shownMemoryTenths = std::numeric_limits<int>::min();
    int shownLatencySamples = std::numeric_limits<int>::min();
    // The states the pump badge's and the engine buttons' colours were last set for (-1: none yet);
    // nothing else sets those colours once the pages are built.
    int shownPumpBadgeState = -1, shownEngineButtonMode = -1;
    double shownLatencyRate = -1.0;
    int shownLimiterTenths = std::numeric_limits<int>::min();
    bool shownLimiterOn = false;
    bool headerLogoImagesEnsured = false;   // the SETTINGS visit has checked the header images

    // What keeps an editor at rest cheap: the backdrop drawn once per size, and what the periodic
    // refreshers last built their texts from.
    kelo::ui::CachedLayer backdropLayer;
    tavo::ui::RefreshKeys refreshKeys;

    std::array<float, 64> customFilterCurve {};
    juce::Component::SafePointer<juce::CallOutBox> filterCurveCallOut;
    std::unique_ptr<tavo::ui::PhraseTimelineEditorPopup> movementPhrasePopup;

    // The open Sound Wizard's session, shared with the wizard's hooks (ui/editor/WizardHosting.cpp).
    std::shared_ptr<tavo::ui::SoundWizardSession> soundWizardSession;
    // The processor's replacement count as the editor last saw it; a change it did not make itself
    // is a replacement by the host.
    uint32_t notedStateReplacementCount = 0;
    // Mouse handling: the last press acted on (the editor hears some presses twice, as a listener
    // of the component and of the desktop) and whether a stage menu is open.
    struct HandledMouseEvent
    {
        int kind = -1;   // press, drag or release
        const juce::Component* component = nullptr;
        juce::int64 timeMs = 0;
        juce::Point<float> screenPosition;
        int modifiers = 0, clicks = 0;
        bool operator== (const HandledMouseEvent&) const = default;
    };
    HandledMouseEvent lastHandledMouseEvent;
    bool signalFlowMenuOpen = false;

    // The sidechain spectra are fed only while one of their displays can be seen: whether the
    // last feed found one in view, and whether a tick has fed them yet.
    bool spectraInView = false, spectraTicked = false;
    // Feeds the spectra the moment one of their displays comes into view between two ticks (a
    // click on a page, sub-page or view shows it at once). Declared after every component, so it
    // stops listening before any of them goes.
    struct SpectrumViewWatcher final : juce::ComponentListener
    {
        explicit SpectrumViewWatcher (TAVOAudioProcessorEditor& owner) : editor (owner) {}
        ~SpectrumViewWatcher() override;
        void watch (juce::Component&);
        void componentVisibilityChanged (juce::Component&) override;
        void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

        TAVOAudioProcessorEditor& editor;
        std::array<juce::Component*, 16> watched {};
        size_t watchedCount = 0;
    };
    SpectrumViewWatcher spectrumViewWatcher { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TAVOAudioProcessorEditor)
};
