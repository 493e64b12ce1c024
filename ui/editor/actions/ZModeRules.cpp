// Which settings follow when the user switches the morph engine, the filter count or Z Mode.
// The rules act on the user's change only: a combo box also reports the host's automation, a
// program load or undo through its binding, and those must reach the editor without the editor
// writing anything back (a preset holding 4 filters in Z Mode keeps what it holds).
#include "ui/editor/actions/ZModeRules.h"

#include "core/FilterModelCatalogue.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/actions/CallbackWiring.h"
#include "ui/editor/modulation/RouteWriters.h"
#include "ui/editor/readouts/ModelChoiceLists.h"

namespace tavo::ui
{
void setBoolParameterIfChanged (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, bool on)
{
    // The route writers' switch writer already leaves a switch alone that reads as wanted.
    setBoolParameter (state, parameterId, on);
}

void setChoiceIfDifferent (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, int index)
{
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (state.getParameter (parameterId)))
        if (! choice->choices.isEmpty() && choice->getIndex() == juce::jlimit (0, choice->choices.size() - 1, index))
            return;

    setChoiceParameterIndex (state, parameterId, index);
}

int preferredZModeModel (const std::vector<FilterModelDescriptor>& catalogue, int slot)
{
    const auto& order = zModeFamilyOrder[slot == 0 ? 0 : 1];
    for (const auto family : order)
        for (size_t i = 0; i < catalogue.size(); ++i)
            if (catalogue[i].family == family)
                return (int) i;

    for (size_t i = 0; i < catalogue.size(); ++i)
        if (isZModeModel (catalogue[i]))
            return (int) i;
    return 0;
}
} // namespace tavo::ui

using tavo::ui::isZModeModel;
using tavo::ui::preferredZModeModel;
using tavo::ui::setBoolParameterIfChanged;
using tavo::ui::setChoiceIfDifferent;

namespace
{
constexpr int zModeEngine = 1, legacyEngine = 0;
constexpr int twoFilters = 0, parallelRouting = 0;

// The highest model index a slot can take: 0 for a catalogue of fewer than two entries.
int maxModelOf (const std::vector<FilterModelDescriptor>& catalogue)
{
    return juce::jmax (0, (int) catalogue.size() - 1);
}
} // namespace

// 4 or 8 filters leave Z Mode; 2 filters turn nothing on.
void TAVOAudioProcessorEditor::applyFilterCountRule()
{
    if (! tavo::editor::isUserWidgetChange() || filterCountBox.getSelectedItemIndex() < 1)
        return;

    setChoiceIfDifferent (parameterState, "morphEngine", legacyEngine);
    setBoolParameterIfChanged (parameterState, "zPlaneMorphEnable", false);
}

void TAVOAudioProcessorEditor::applyEngineRule()
{
    if (! tavo::editor::isUserWidgetChange())
        return;

    setBoolParameterIfChanged (parameterState, "zPlaneMorphEnable", topBar.morphEngineBox.getSelectedItemIndex() == zModeEngine);
}

// The engine box decides, so the buttons switch what the user sees. A box that shows no choice
// (the top bar has not filled its list) says nothing; the parameter decides then, or the buttons
// could only ever switch Z Mode on.
void TAVOAudioProcessorEditor::toggleZMode()
{
    if (! tavo::editor::isUserWidgetChange())
        return;

    auto shown = topBar.morphEngineBox.getSelectedItemIndex();
    if (shown < 0)
        if (const auto* engine = parameterState.getRawParameterValue ("morphEngine"))
            shown = juce::roundToInt (engine->load());

    if (shown == zModeEngine)
        disableZMode();
    else
        enableZMode();
}

void TAVOAudioProcessorEditor::disableZMode()
{
    setChoiceIfDifferent (parameterState, "morphEngine", legacyEngine);
    setBoolParameterIfChanged (parameterState, "zPlaneMorphEnable", false);
    refreshLiveControlState();
}

// Z Mode morphs two compatible filters in parallel: the settings it needs follow, and the first
// two slots get compatible models where they hold none. The other six slots keep theirs.
void TAVOAudioProcessorEditor::enableZMode()
{
    setChoiceIfDifferent (parameterState, "morphEngine", zModeEngine);
    setBoolParameterIfChanged (parameterState, "zPlaneMorphEnable", true);
    setChoiceIfDifferent (parameterState, "morphCount", twoFilters);
    setChoiceIfDifferent (parameterState, "routingMode", parallelRouting);
    setBoolParameterIfChanged (parameterState, "ultra2Frame", false);

    const auto& catalogue = getModelCatalogue();
    const auto maxModel = maxModelOf (catalogue);
    auto compatible = [&catalogue, maxModel, this] (int slot)
    {
        return ! catalogue.empty()
               && isZModeModel (catalogue[(size_t) juce::jlimit (0, maxModel, slotModelSelections[(size_t) slot])]);
    };

    for (const auto slot : { 0, 1 })
        if (! compatible (slot))
            commitSlotModel (slot, juce::jlimit (0, maxModel, preferredZModeModel (catalogue, slot)));

    refreshSlotStrip();
    refreshLiveControlState();
}
