/*
 * Turns the editor's current state into text by way of the free functions in tavo::ui.
 * ledStatusInputs fills one struct with the caller's morph state and the editor's own members, and
 * composeLedStatus hands that struct on; the live refresh gives the same struct to its cache
 * instead. The readout methods pass a smaller context or a callback in the same manner. The
 * methods are const, so they read the editor and leave its state as it was.
 */
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "core/FilterModelCatalogue.h"
#include "core/TAVOAudioProcessor.h"
#include "ui/editor/EditorClock.h"
#include "ui/editor/readouts/LedStatusComposer.h"
#include "ui/editor/readouts/ParameterReadout.h"
#include "ui/editor/readouts/ValueTexts.h"

// The LED status over this editor: the composer's inputs gathered from the editor's members, the
// processor's learn result (relaxed loads) and the clocks at the moment of the call.

namespace
{
// Takes the first eight of the nine entries, the ones syncChangedSlotModel fills with a model per
// slot. The last entry is left behind because the receivers take one model for each of eight
// slots.
std::array<int, 8> slotModelsOf (const std::array<int, 9>& selections)
{
    std::array<int, 8> models {};
    std::copy_n (selections.begin(), models.size(), models.begin());
    return models;
}
} // namespace

tavo::ui::LedStatusInputs TAVOAudioProcessorEditor::ledStatusInputs (bool retroActive, bool twoFilterMode, float morphX,
                                                                      float morphIntensity, float morphLagMs) const
{
    const auto& meters = processorRef.getEngineMeters();

    tavo::ui::LedStatusInputs in { parameterState };
    in.parameterChangeCount = processorRef.getParameterState().parameterChangeCount();
    in.nowMs = tavo::ui::EditorClock::nowMs();
    in.nowCounterMs = juce::Time::getMillisecondCounter();
    in.helpLevel = ledHelpLevel();
    in.retroActive = retroActive;
    in.twoFilterMode = twoFilterMode;
    in.morphX = morphX;
    in.morphIntensity = morphIntensity;
    in.morphLagMs = morphLagMs;
    in.timedMessage = ledMessageText;
    in.timedMessageUntilMs = ledMessageUntilMs;
    in.learnedMacro = meters.lastLearnedMacro.get();
    in.learnedController = meters.lastLearnedController.get();
    in.learnTimeMs = meters.lastLearnTimeMs.get();
    // These are addresses of editor members, as is the catalogue below, so the struct must not be
    // used after the editor is gone.
    in.dropPreview = &dropPreview;
    in.inlineEdit = &inlineEdit;
    in.inlineOverlayVisible = inlineAssignmentOverlay.isVisible();
    in.focusedControlName = focusedControlName;
    in.focusedControlId = focusedControlId;
    in.slotModels = slotModelsOf (slotModelSelections);
    in.catalogue = &getModelCatalogue();
    // The live refresh's kept cell when it is bound to this state, else found by name.
    in.engineModeIndex = (int) (liveLookups.state == &parameterState
                                    ? tavo::ui::valueOr (liveLookups.morphEngine, 0.0f)
                                    : tavo::ui::getParameterRealValue (parameterState, "morphEngine", 0.0f));
    in.filterFamilyIndex = filterMorphPage.filterFamilyBox.getSelectedItemIndex();
    in.editedTriggerIndex = dock.editedTriggerIndex;
    // A processor that has not been prepared may report a rate of 0; the substitute keeps the rate
    // handed on above zero.
    in.sampleRate = processorRef.getSampleRate() > 0.0 ? processorRef.getSampleRate() : 44100.0;
    // The callback captures this, so it too is valid only while the editor lives.
    in.editorControlValue = [this] (const juce::String& id) { return editorControlValueText (id); };
    return in;
}

juce::String TAVOAudioProcessorEditor::composeLedStatus (bool retroActive, bool twoFilterMode, float morphX,
                                                         float morphIntensity, float morphLagMs) const
{
    // The qualified name is needed: written bare, the call would find this member function and not
    // the free one.
    return tavo::ui::composeLedStatus (ledStatusInputs (retroActive, twoFilterMode, morphX, morphIntensity, morphLagMs));
}

juce::String TAVOAudioProcessorEditor::formatParameterReadout (const juce::String& parameterId,
                                                               juce::AudioProcessorParameter* parameter) const
{
    const tavo::ui::ParameterReadoutContext context { parameterState, slotModelsOf (slotModelSelections),
                                                      dock.editedTriggerIndex, &getModelCatalogue() };
    return tavo::ui::formatParameterReadout (context, parameterId, parameter);
}

juce::String TAVOAudioProcessorEditor::editorControlValueText (const juce::String& controlId) const
{
    return tavo::ui::editorControlValueText (
        controlId, [this] (const juce::String& id) { return selectorDisplayText (id); }, tooltipsToggle.getToggleState());
}

int TAVOAudioProcessorEditor::ledHelpLevel() const
{
    // A combo box with nothing selected reports index -1, which counts here as level 0.
    return juce::jmax (0, settingsPage.ledHelpLevelBox.getSelectedItemIndex());
}
