// The tempo-division target of a route to an LFO's rate. The division is not stored anywhere: it
// becomes the route's amount, mode and range at the host tempo, and the inspector reads it back
// from them. The LFO's own rate and sync settings stay as they are.
#include "ui/editor/modulation/LfoRateTargets.h"

#include "parameters/SyncDivisions.h"
#include "ui/editor/NumberTexts.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/layout/ModMapLayout.h"
#include "ui/editor/modulation/DestinationReadout.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteFields.h"
#include "ui/editor/modulation/RouteWriters.h"
#include "ui/editor/readouts/DestinationName.h"

#include <algorithm>
#include <cmath>

namespace tavo::ui
{
namespace
{
    constexpr int lastDivision = 9;
    constexpr float stillAmount = 1.0e-4f;
} // namespace

LfoRateTargetWrite planLfoRateTargetWrite (float current, float target, int shownMode, float currentMinimum,
                                           float currentMaximum) noexcept
{
    LfoRateTargetWrite w;
    const auto change = juce::jlimit (-1.0f, 1.0f, target - current);
    w.amount = std::abs (change);
    if (w.amount > stillAmount)
        w.mode = change < 0.0f ? 1 : 0;
    else
        w.mode = juce::jlimit (0, 2, shownMode);
    w.low = std::min (target, current);
    w.high = std::max (target, current);
    // The range only ever widens: an existing edge beyond the two points stays.
    w.minimum = juce::jlimit (0.0f, 1.0f, std::min (w.low, currentMinimum));
    w.maximum = juce::jlimit (0.0f, 1.0f, std::max (w.high, currentMaximum));
    return w;
}

int divisionOfComboId (int comboId) noexcept
{
    return comboId < 2 ? 0 : std::min (comboId - 1, lastDivision);
}

int comboIdOfKnobValue (double knobValue) noexcept
{
    const auto division = roundHalfAwayFromZero (knobValue);
    return division < 0 ? 1 : std::min (division, lastDivision) + 1;
}
} // namespace tavo::ui

namespace
{
using Layout = tavo::layout::ModMapLayout;

using tavo::ui::routeFieldId;
} // namespace

void TAVOAudioProcessorEditor::installLfoRateTargetCallbacks()
{
    auto& d = dock;
    // A click that toggles, not every change of the button's look: hovering must write nothing.
    d.targetSyncToggle.onClick = [this] { targetSyncClicked(); };
    d.targetDivisionBox.onChange = [this] { targetDivisionChosen(); };
    d.targetDivisionSlider.onValueChange = [this] { targetRateKnobMoved(); };
}

int TAVOAudioProcessorEditor::lfoOfEditedDestination() const
{
    return tavo::ui::lfoOfRateDestination (tavo::ui::destinationName (selectedDockDestinationOfCombo()));
}

void TAVOAudioProcessorEditor::targetSyncClicked()
{
    if (routeEditorSyncing || lfoOfEditedDestination() == 0)
        return;
    // Turning the target off writes nothing: the refresh shows it on again while the route moves
    // the rate.
    if (dock.targetSyncToggle.getToggleState())
        syncLfoRateTargetControls();
    focusRouteEditorField ("lfoSync");
    refreshModulationInspector();
    resized();
}

void TAVOAudioProcessorEditor::targetDivisionChosen()
{
    if (routeEditorSyncing || lfoOfEditedDestination() == 0)
        return;
    dock.targetDivisionSlider.setValue (tavo::ui::divisionOfComboId (dock.targetDivisionBox.getSelectedId()), juce::dontSendNotification);
    syncLfoRateTargetControls();
    focusRouteEditorField ("lfoSyncNote");
    refreshModulationInspector();
}

void TAVOAudioProcessorEditor::targetRateKnobMoved()
{
    if (routeEditorSyncing || lfoOfEditedDestination() == 0)
        return;
    dock.targetDivisionBox.setSelectedId (tavo::ui::comboIdOfKnobValue (dock.targetDivisionSlider.getValue()), juce::dontSendNotification);
    syncLfoRateTargetControls();
    focusRouteEditorField ("lfoSyncNote");
    refreshModulationInspector();
}

void TAVOAudioProcessorEditor::syncLfoRateTargetControls()
{
    if (routeEditorSyncing)
        return;
    const auto lfo = lfoOfEditedDestination();
    if (lfo == 0)
        return;

    auto& d = dock;
    // The division is read before the commit: the commit refreshes the dock, which aims the knob
    // at the division the route reaches so far.
    const auto division = juce::jlimit (0, numSyncDivisions - 1, tavo::ui::roundHalfAwayFromZero (d.targetDivisionSlider.getValue()));

    commitRouteEditorFields();

    auto* rate = parameterState.getParameter (tavo::ui::lfoRateParameterId (lfo));
    if (rate == nullptr)
        return;

    const auto current = juce::jlimit (0.0f, 1.0f, rate->getValue());
    const auto target = juce::jlimit (0.0f, 1.0f, rate->convertTo0to1 (syncDivisionRateHz (division)));
    const auto modeId = d.fieldBoxes[Layout::modeBox].getSelectedId();
    const auto route = dockSelectedRoute;
    const auto routed = route >= 1 && route <= 48;
    const auto minimum = routed ? tavo::ui::readPlainValue (parameterState, routeFieldId ("modMin", route), 0.0f) : 0.0f;
    const auto maximum = routed ? tavo::ui::readPlainValue (parameterState, routeFieldId ("modMax", route), 1.0f) : 1.0f;
    const auto plan = tavo::ui::planLfoRateTargetWrite (current, target, modeId < 1 ? 0 : modeId - 1, minimum, maximum);

    if (routed)
    {
        tavo::ui::setChoiceParameterIndex (parameterState, routeFieldId ("modMode", route), plan.mode);
        tavo::ui::setParameterRealValue (parameterState, routeFieldId ("modAmount", route), plan.amount);
        tavo::ui::setParameterRealValue (parameterState, routeFieldId ("modMin", route), plan.minimum);
        tavo::ui::setParameterRealValue (parameterState, routeFieldId ("modMax", route), plan.maximum);
    }

    const auto wasSyncing = routeEditorSyncing;
    routeEditorSyncing = true;
    const auto quiet = juce::dontSendNotification;
    d.fieldBoxes[Layout::modeBox].setSelectedId (plan.mode + 1, quiet);
    auto& amount = d.fieldSliders[Layout::amountKnob];
    amount.setValue (plan.mode == 1 ? -plan.amount : plan.amount, quiet);
    d.targetSyncToggle.setToggleState (true, quiet);
    d.targetDivisionBox.setSelectedId (division + 1, quiet);
    d.targetDivisionSlider.setValue (division, quiet);
    auto& low = d.fieldSliders[Layout::minKnob];
    low.setValue (std::min (low.getValue(), (double) plan.low), quiet);
    auto& high = d.fieldSliders[Layout::maxKnob];
    high.setValue (std::max (high.getValue(), (double) plan.high), quiet);
    amount.updateText();
    d.targetDivisionSlider.updateText();
    routeEditorSyncing = wasSyncing;
}
