/*
 * Runs one wizard session against the open editor. The sound is copied when the session starts,
 * the wizard's choices are then written straight into the live parameters as a preview, and the
 * end of the run either keeps them or puts the copy back. The calls go in the order start,
 * createComponent, installHooks, launch, since each needs what the one before it made. The hooks
 * return early once the editor is gone, and a shared ended flag lets just one of apply, cancel and
 * endWithEditor settle the sound.
 */
#include "ui/wizard/SoundWizardSession.h"

#include "core/FilterModelCatalogue.h"
#include "core/TAVOAudioProcessor.h"
#include "ui/editor/EditorNameTables.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/modulation/RouteWriters.h"
#include "ui/kelo/HiddenByWindow.h"
#include "ui/wizard/SoundWizardComponent.h"

#include <cmath>

namespace tavo::ui
{
namespace
{
constexpr size_t maxUndoSteps = 20;
constexpr int ledMessageMs = 4200;

// copyState first flushes the current parameter values into the tree, and the result shares no
// nodes with the live state, so later edits cannot alter a snapshot.
juce::ValueTree copyOfState (juce::AudioProcessorValueTreeState& state)
{
    return state.copyState().createCopy();
}

// The value of a parameter in its own units, or nothing when the layout lacks it.
std::optional<float> rawValue (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
{
    // The raw value is not normalised: a choice reads as its index and a switch as 0 or 1, which
    // is why callers cast to int or compare with 0.5.
    if (auto* value = state.getRawParameterValue (parameterId))
        return value->load();
    return std::nullopt;
}
} // namespace

std::shared_ptr<SoundWizardSession> SoundWizardSession::start (TAVOAudioProcessorEditor& ed)
{
    std::shared_ptr<SoundWizardSession> session (new SoundWizardSession());
    session->editor = &ed;
    ed.pushEditorUndoSnapshot();
    session->preWizardState = copyOfState (ed.parameterState);
    session->userPresetNameAtOpen = ed.topBar.loadedUserPresetName;
    // Stays set for the whole run. Apply, cancel and endWithEditor each clear it, so any new way
    // of ending the session has to do the same.
    ed.suspendUndoRecording = true;
    return session;
}

// The editor must still exist here. The component gets its starting values while its hooks are
// empty, so filling it in writes nothing back to the plug-in.
std::unique_ptr<SoundWizardComponent> SoundWizardSession::createComponent (bool advanced) const
{
    auto* ed = editor.getComponent();
    jassert (ed != nullptr);
    auto wizard = std::make_unique<SoundWizardComponent> (ed->processorRef, advanced);

    const auto& catalogue = getModelCatalogue();
    for (size_t i = 0; i < catalogue.size(); ++i)
    {
        // An entry without a path still adds an empty name, which keeps the names and the indices
        // in step: item i of both lists is catalogue model i.
        wizard->modelChoiceNames.add (catalogue[i].path != nullptr ? juce::String (catalogue[i].path) : juce::String());
        wizard->modelChoiceIds.push_back ((int) i);
    }
    wizard->rebuildModelChoices();
    wizard->refreshSlotCards();

    auto& state = ed->parameterState;
    if (const auto count = rawValue (state, "morphCount"))
    {
        // The parameter is a choice index, not a count: 0 gives 2 filters, 1 gives 4, and 2 or
        // more gives 8.
        const int whole = (int) *count;
        wizard->filterCount = whole < 1 ? 2 : (whole == 1 ? 4 : 8);
    }
    else
    {
        wizard->filterCount = 2;
    }
    const auto engine = rawValue (state, "morphEngine");
    const auto zPlane = rawValue (state, "zPlaneMorphEnable");
    // Either parameter alone turns Z mode on. When the layout has neither, the result is false,
    // which replaces the component's default of true.
    wizard->zModeOn = (engine && (int) *engine == 1) || (zPlane && *zPlane > 0.5f);

    for (size_t slot = 0; slot < 8; ++slot)
        wizard->slotModels[slot] = ed->slotModelSelections[slot];

    // The fallbacks equal the component's own field defaults, so a missing parameter leaves these
    // as they were constructed.
    wizard->savedLfoRate = rawValue (state, "lfoRate").value_or (0.38f);
    wizard->savedLfoDepth = rawValue (state, "lfoDepth").value_or (0.0f);
    wizard->savedLfo2Rate = rawValue (state, "lfo2Rate").value_or (0.07f);
    wizard->savedLfo2Depth = rawValue (state, "lfo2Depth").value_or (0.0f);
    wizard->savedLfoSync = rawValue (state, "lfoSync").value_or (0.0f) > 0.5f;
    // Rounded rather than truncated, so an index stored as 2.9999 reads as 3 and not 2.
    wizard->savedLfoSyncNote = (int) std::lround (rawValue (state, "lfoSyncNote").value_or (2.0f));
    // The movement controls start from the sound's own LFO 1 sync; a division outside the wizard's
    // ten leaves the box on its default.
    wizard->lfoSyncOn = wizard->savedLfoSync;
    // Accepts 0 to 9. A sound with division 12 keeps 12 in savedLfoSyncNote while syncDivision
    // stays at 2.
    if (juce::isPositiveAndBelow (wizard->savedLfoSyncNote, 10))
        wizard->syncDivision = wizard->savedLfoSyncNote;

    // The fields above were assigned directly, so the cards and texts are refreshed once more now
    // that the slot models, filter count and Z mode are in place.
    wizard->rebuildModelChoices();
    wizard->refreshSlotCards();
    wizard->updateWizardStatusLine();
    wizard->updateWizardExplanation();
    return wizard;
}

// Each hook holds a share of the session, which keeps it alive for as long as the component
// exists, even if its other owners let go. The session must already be owned by a shared_ptr, as
// the one from start is, or shared_from_this throws.
void SoundWizardSession::installHooks (SoundWizardComponent& wizard)
{
    auto self = shared_from_this();
    wizard.onSetChoiceParameter = [self] (const juce::String& id, int index) { self->setChoice (id, index); };
    wizard.onSetFloatParameter = [self] (const juce::String& id, float value) { self->setFloat (id, value); };
    wizard.onSetBoolParameter = [self] (const juce::String& id, bool on) { self->setBool (id, on); };
    wizard.onSetSlotModel = [self] (int slot, int model) { self->setSlotModel (slot, model); };
    wizard.onRoutesChanged = [self] { self->routesChanged(); };
    wizard.onEditorRefresh = [self] { self->refreshEditor(); };
    wizard.onApply = [self] { self->apply(); };
    wizard.onCancel = [self] { self->cancel(); };
    wizard.onHearOriginal = [self] (bool on) { self->hearOriginal (on); };
}

void SoundWizardSession::launch (std::unique_ptr<SoundWizardComponent> wizard, bool advanced)
{
    juce::DialogWindow::LaunchOptions launchOptions;
    launchOptions.dialogTitle = advanced ? "Advanced Sound Wizard" : "Standard Sound Wizard";
    launchOptions.dialogBackgroundColour = juce::Colour (0xffd3d3d3);
    // Ownership passes to the dialog, which deletes the component along with itself.
    launchOptions.content.setOwned (wizard.release());
    launchOptions.componentToCentreAround = editor.getComponent();
    launchOptions.escapeKeyTriggersCloseButton = true;
    launchOptions.useNativeTitleBar = false;
    launchOptions.resizable = false;
    launchOptions.useBottomRightCornerResizer = false;
    // Returns at once instead of waiting for the dialog to close. The dialog deletes itself when
    // dismissed, so the pointer is checked for null before each use.
    window = launchOptions.launchAsync();
    if (auto* w = window.getComponent())
    {
        w->setAlwaysOnTop (true);
        // What of the editor the dialog hides is not painted until the dialog moves or goes.
        if (auto* ed = editor.getComponent())
            kelo::ui::HiddenByWindow::install (*ed, *w);
    }
}

// For an editor that goes away while the wizard may still be open. An unfinished run is undone as
// in cancel, but without refreshing the editor's displays. The restore has to come before the
// editor pointer is cleared, because restoreState does nothing without an editor.
void SoundWizardSession::endWithEditor()
{
    if (! ended)
    {
        ended = true;
        if (auto* ed = editor.getComponent())
        {
            restoreState (preWizardState);
            ed->suspendUndoRecording = false;
        }
    }
    // Cleared before the window is deleted, so a hook that fires during the teardown finds no
    // editor and returns.
    editor = nullptr;

    if (auto* w = window.getComponent())
    {
        if (auto* wizard = dynamic_cast<SoundWizardComponent*> (w->getContentComponent()))
            wizard->finished = true;
        // This destroys the wizard and with it the hooks' shares of this session. Unless the
        // caller holds a share of its own, the session may end here, so no member should be used
        // after it.
        delete w;
    }
}

//==============================================================================
void SoundWizardSession::forgetUserPresetName()
{
    if (auto* ed = editor.getComponent())
    {
        // A wizard edit moves the sound away from the loaded user preset, so its name is dropped.
        // Hearing the original and cancelling put back the name kept at the start.
        ed->topBar.loadedUserPresetName.clear();
        ed->topBar.refreshPresetNameButton();
    }
}

void SoundWizardSession::restoreState (const juce::ValueTree& tree)
{
    auto* ed = editor.getComponent();
    if (ed == nullptr || ! tree.isValid())
        return;
    // A ValueTree is a handle to shared data, so the state gets its own copy. Otherwise later
    // parameter edits would change the snapshot, which can be restored more than once, for
    // instance by hearing the original and then cancelling.
    ed->parameterState.replaceState (tree.createCopy());
    // The shapes and the rest of the tree that no parameter carries follow the replaced tree.
    ed->processorRef.applyNonParameterState();
}

void SoundWizardSession::setChoice (const juce::String& parameterId, int index)
{
    auto* ed = editor.getComponent();
    if (ed == nullptr)
        return;
    forgetUserPresetName();
    setChoiceParameterIndex (ed->parameterState, parameterId, index);
    // The property is set only with this parameter, and the null undo manager makes it a plain
    // write with no undo entry.
    if (parameterId == "lfoShapeExtension")
        ed->parameterState.state.setProperty ("lfoShapeExtensionStateVersion", 1, nullptr);
}

void SoundWizardSession::setFloat (const juce::String& parameterId, float value)
{
    auto* ed = editor.getComponent();
    if (ed == nullptr)
        return;
    forgetUserPresetName();
    setParameterRealValue (ed->parameterState, parameterId, value);
}

void SoundWizardSession::setBool (const juce::String& parameterId, bool on)
{
    auto* ed = editor.getComponent();
    if (ed == nullptr)
        return;
    forgetUserPresetName();
    setBoolParameter (ed->parameterState, parameterId, on);
}

void SoundWizardSession::setSlotModel (int slot, int model)
{
    auto* ed = editor.getComponent();
    if (ed == nullptr)
        return;
    forgetUserPresetName();
    const int clampedSlot = juce::jlimit (0, 7, slot);
    // With an empty catalogue the size minus 1 would be -1, below the lower limit of the clamp
    // that follows, so it is raised to 0.
    const int lastModel = juce::jmax ((int) getModelCatalogue().size() - 1, 0);
    const int clampedModel = juce::jlimit (0, lastModel, model);
    // The choice is kept both in the editor's selection array and in the slot's corner parameter,
    // and both take the clamped values so that they agree. Slot 9 would be written as slot 7.
    ed->slotModelSelections[(size_t) clampedSlot] = clampedModel;
    setChoiceParameterIndex (ed->parameterState, morphCornerIds[(size_t) clampedSlot], clampedModel);
    ed->storeSlotSelectionState();
    ed->refreshSlotStrip();
    ed->mainVisualizer.repaint();
    ed->filterMorphPage.morphSpace.repaint();
    ed->repaint();
}

// Narrows the modulators panel to the sources in use, collected without duplicates from the routes
// that are switched on.
void SoundWizardSession::routesChanged()
{
    auto* ed = editor.getComponent();
    if (ed == nullptr)
        return;
    juce::Array<int> sources;
    for (int route = 1; route <= 48; ++route)
    {
        const auto on = rawValue (ed->parameterState, "modOn" + juce::String (route));
        if (! on || *on <= 0.5f)
            continue;
        for (const bool via : { false, true })
        {
            // Parameter names count routes from 1 and the editor's lookup from 0, so modOn1 goes
            // with route 0. The main source and the via source both count, and 0 means none is
            // set.
            const int source = ed->getRouteSourceIndex (route - 1, via);
            if (source != 0)
                sources.addIfNotAlreadyThere (source);
        }
    }
    // With no source in use the panel keeps the cards it was showing.
    if (sources.isEmpty())
        return;

    auto& panel = ed->modRack.modulatorsPanel;
    panel.showOnlySourceCards (sources);
    if (sources.contains (1))
        panel.selectCardForSource (1);
    // Has the rate sliders write their text again even where the value itself has not moved.
    for (const auto* rateId : { "lfoRate", "lfo2Rate", "lfo3Rate" })
        if (auto* slider = panel.findSlider (rateId))
            slider->updateText();
    panel.repaint();
}

void SoundWizardSession::refreshEditor()
{
    auto* ed = editor.getComponent();
    if (ed == nullptr)
        return;
    ed->refreshSlotStrip();
    ed->refreshLiveControlState();
    ed->refreshMacroTargetRows();
    ed->refreshActiveRoutesSummary();
    // Called directly because setting unchanged bounds would not run the layout again.
    ed->resized();
}

void SoundWizardSession::hearOriginal (bool on)
{
    auto* ed = editor.getComponent();
    if (ed == nullptr)
        return;
    juce::String line, status;
    if (on)
    {
        // The preview has to be copied before the original replaces it, as this copy is the only
        // way back to the wizard's edits.
        previewState = copyOfState (ed->parameterState);
        restoreState (preWizardState);
        ed->topBar.loadedUserPresetName = userPresetNameAtOpen;
        ed->topBar.refreshPresetNameButton();
        line = "Hearing Original";
        status = "Return to Preview to edit or apply";
    }
    else
    {
        // Without an earlier switch to the original there is no preview copy, and the current
        // sound is left alone.
        if (previewState.isValid())
        {
            restoreState (previewState);
            forgetUserPresetName();
        }
        line = "Preview Restored";
        status = "Continue shaping the wizard patch";
    }
    ed->refreshFromProcessorState (false);
    ed->showLedMessage ("Sound Wizard", line, status, ledMessageMs);
}

void SoundWizardSession::apply()
{
    auto* ed = editor.getComponent();
    if (ed == nullptr || ended)
        return;
    ended = true;
    const auto current = copyOfState (ed->parameterState);
    ed->suspendUndoRecording = false;
    // isEquivalentTo compares the contents, so a wizard that changed nothing adds no undo step and
    // leaves the redo history intact.
    if (current.isValid() && preWizardState.isValid() && current != preWizardState
        && ! current.isEquivalentTo (preWizardState))
    {
        ed->undoSnapshots.push_back (preWizardState.createCopy());
        // Drops the oldest steps first: a 21st entry pushes out the first.
        while (ed->undoSnapshots.size() > maxUndoSteps)
            ed->undoSnapshots.pop_front();
        ed->redoSnapshots.clear();
    }
    ed->refreshFromProcessorState (false);
    // Taken after the refresh, so that the change count and the snapshot describe the same, final
    // sound as the new starting point for undo.
    ed->lastUndoSnapshotChangeCount = ed->soundChangeCount.current();
    ed->lastUndoSnapshot = copyOfState (ed->parameterState);
    ed->updateUndoRedoButtons();
    ed->showLedMessage ("Sound Wizard", "Patch Applied", "Undo restores the previous sound", ledMessageMs);
}

void SoundWizardSession::cancel()
{
    auto* ed = editor.getComponent();
    if (ed == nullptr || ended)
        return;
    ended = true;
    // Restored while undo recording is still suspended, and before the refresh below, which shows
    // the sound that is then in place.
    restoreState (preWizardState);
    ed->suspendUndoRecording = false;
    ed->topBar.loadedUserPresetName = userPresetNameAtOpen;
    ed->topBar.refreshPresetNameButton();
    ed->refreshFromProcessorState (false);
    ed->lastUndoSnapshotChangeCount = ed->soundChangeCount.current();
    ed->lastUndoSnapshot = copyOfState (ed->parameterState);
    ed->updateUndoRedoButtons();
    ed->showLedMessage ("Sound Wizard", "Preview Cancelled", "Original sound restored", ledMessageMs);
}
} // namespace tavo::ui
