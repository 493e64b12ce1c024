/*
 * Turns what the route editor's widgets show into the fields of one matrix route. The widget
 * values become plain fields, planRouteCommit picks the route and settles source, mode and amount
 * while only reading the parameters, and writeRouteCommit then writes them.
 * commitRouteEditorFields runs these steps in that order and afterwards moves the dock's
 * selection, the macro slots and the route views to the result. The plan must be complete before
 * the first write, because it depends on the route's old destination, source and on-flag.
 */
#include "ui/editor/modulation/RouteEditorCommit.h"

#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/layout/ModMapLayout.h"
#include "ui/editor/modulation/DestinationIds.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteFields.h"
#include "ui/editor/modulation/RouteWriters.h"
#include "ui/editor/modulation/SourcePolarity.h"
#include "ui/editor/readouts/DestinationName.h"

#include <cmath>

namespace tavo::ui
{
namespace
{
    constexpr int upwardMode = 0;
    constexpr float unipolarDefaultAmount = 0.5f;

    // Combo id 1 is the "none" entry and 0 means nothing is selected, so both give 0; id 8 gives
    // index 7.
    int indexOfId (int id) noexcept { return id < 2 ? 0 : id - 1; }

    // For combos without a "none" entry: id 1 is choice 0, nothing selected also reads as 0, and
    // an id past the end gives the last choice.
    int clampedChoice (int id, int last) noexcept { return id < 1 ? 0 : juce::jlimit (0, last, id - 1); }

    bool routeIsOn (const juce::AudioProcessorValueTreeState& state, int route)
    {
        return readPlainValue (state, routeFieldId ("modOn", route)) > 0.5f;
    }

    // Tells whether the commit may edit the selected route in place. The route must still move the
    // chosen destination, so picking another destination in the combo sends the commit to a
    // different route and leaves this one as it was. The source is compared only in a source
    // context; elsewhere a new source is written over the old one in the same route.
    bool routeQualifies (const juce::AudioProcessorValueTreeState& state, int route, int destination, const DockContext& context)
    {
        if (route < 1 || route > numRoutes)
            return false;
        if ((int) readPlainValue (state, routeFieldId ("modDst", route)) != destination)
            return false;
        return ! context.source || getRouteSourceIndex (state, route - 1, false) == context.contextSource;
    }

    // Fits the amount to the source and mode. With a unipolar source the sign is dropped: -0.3
    // gives 0.3, -1.2 gives 1, and 0 gives 0.5 on a route that was off but stays 0 on one that was
    // on. With other sources the sign survives only in the "+/-" mode; in "+" or "-" an amount of
    // -0.4 is written as 0.4.
    float amountToWrite (const juce::AudioProcessorValueTreeState& state, const RouteEditorFields& f, int source,
                         int mode, bool routeWasOn)
    {
        const auto magnitude = std::abs (f.rawAmount);
        if (isUnipolarSource (state, source))
        {
            if (magnitude > 1.0f)
                return 1.0f;
            // A new route gets an audible default; a route already playing may be set to zero.
            if (magnitude < silentRouteAmount && ! routeWasOn)
                return unipolarDefaultAmount;
            return magnitude;
        }
        return mode == bipolarRouteMode ? f.signedAmount : std::min (magnitude, 1.0f);
    }

    void writeDepthMode (juce::AudioProcessorValueTreeState& state, int route, int depthMode)
    {
        const auto id = routeFieldId ("modDepth", route);
        if (state.getParameter (id) == nullptr)
            return;
        // The stored value is truncated and clamped before the comparison, so a stored 3 counts as
        // 1 and is left alone when the combo also says 1.
        const auto stored = juce::jlimit (0, 1, (int) readPlainValue (state, id));
        if (stored != depthMode)
            writeParameterValue (state, id, (float) depthMode);
    }

    // Every field but the on-flag, in the route's own order.
    void writeRouteFields (juce::AudioProcessorValueTreeState& state, int route, const RouteEditorFields& f,
                           int source, int mode, float amount)
    {
        // The source writer takes rows from 0, the identifiers below take route numbers from 1.
        setRouteSourceIndex (state, route - 1, false, source);
        setRouteSourceIndex (state, route - 1, true, f.via);
        setChoiceParameterIndex (state, routeFieldId ("modDst", route), f.destination);
        setChoiceParameterIndex (state, routeFieldId ("modMode", route), mode);
        setChoiceParameterIndex (state, routeFieldId ("modCurve", route), f.curve);
        writeDepthMode (state, route, f.depthMode);
        writeParameterValue (state, routeFieldId ("modAmount", route), amount);
        writeParameterValue (state, routeFieldId ("modSlew", route), f.slew);
        writeParameterValue (state, routeFieldId ("modCurveParam", route), f.curveAmount);
        writeParameterValue (state, routeFieldId ("modMin", route), f.low);
        writeParameterValue (state, routeFieldId ("modMax", route), f.high);
    }
} // namespace

void writeParameterValue (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, float value)
{
    auto* parameter = state.getParameter (parameterId);
    if (parameter == nullptr)
        return;

    // The gesture pair tells the host where one edit starts and ends; the host is given the
    // normalised value, hence the conversion from the real one.
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    parameter->endChangeGesture();
}

RouteEditorFields deriveRouteEditorFields (const RouteEditorWidgetValues& w) noexcept
{
    RouteEditorFields f;
    f.destination = indexOfId (w.destinationId);
    f.source = indexOfId (w.sourceId);
    f.via = indexOfId (w.viaId);
    f.mode = clampedChoice (w.modeId, 2);
    f.curve = clampedChoice (w.curveId, 7);
    f.depthMode = clampedChoice (w.depthModeId, 1);
    // Left unclamped, as amountToWrite takes the magnitude and limits it itself.
    f.rawAmount = (float) w.amount;
    f.signedAmount = (float) juce::jlimit (-1.0, 1.0, w.amount);
    f.slew = (float) juce::jlimit (0.0, 500.0, w.slew);
    f.curveAmount = (float) juce::jlimit (0.0, 1.0, w.curveAmount);
    f.low = (float) juce::jlimit (0.0, 1.0, w.minimum);
    // A maximum below the minimum is raised to it: minimum 0.7 with maximum 0.4 gives 0.7 for
    // both.
    f.high = std::max (f.low, (float) juce::jlimit (0.0, 1.0, w.maximum));
    return f;
}

// Decides in three steps: settle source and mode, handle a missing source or destination, then
// find a target route and fit the amount to it. Returning early leaves the action at refreshOnly
// unless it was set before.
RouteCommitPlan planRouteCommit (const juce::AudioProcessorValueTreeState& state, const RouteEditorFields& f,
                                 const DockContext& context, int selectedRoute)
{
    RouteCommitPlan plan;
    plan.source = context.source ? context.contextSource : f.source;
    plan.mode = f.mode;
    // Trigger sources are never planned with "+/-"; they fall back to "+".
    if (plan.source >= firstTriggerSource && plan.source <= lastTriggerSource && plan.mode == bipolarRouteMode)
        plan.mode = upwardMode;

    const auto qualifies = routeQualifies (state, selectedRoute, f.destination, context);

    if (plan.source < 1 || f.destination == 0)
    {
        // There is no complete route to write. Without a fitting selected route nothing is written
        // either, and the caller just refreshes the dock.
        if (! qualifies)
            return plan;
        plan.action = RouteCommitPlan::Action::writeOff;
        plan.route = selectedRoute;
        plan.routeWasOn = routeIsOn (state, selectedRoute);
        // Switching off keeps the clamped, signed amount; the audible default is meant for routes
        // being switched on.
        plan.amount = f.signedAmount;
        return plan;
    }

    // The edited route, else a free one, else this source's own route to the destination. A
    // full matrix never takes over another source's route.
    auto target = qualifies ? selectedRoute : findFreeModRoute (state);
    // Reached when the selected route does not fit and all 48 routes are on. The search is limited
    // to plan.source, which is at least 1 here.
    if (target < 1)
        target = findRouteForDestination (state, f.destination, plan.source);
    if (target < 1)
    {
        plan.action = RouteCommitPlan::Action::nothing;
        return plan;
    }

    plan.action = RouteCommitPlan::Action::writeOn;
    plan.route = target;
    plan.routeWasOn = routeIsOn (state, target);
    // A route that was off starts a unipolar source in "+", while one already on keeps its "+/-".
    // This has to come before the amount, which depends on both the mode and the old on-flag.
    if (! plan.routeWasOn && plan.mode == bipolarRouteMode && isUnipolarSource (state, plan.source))
        plan.mode = upwardMode;
    plan.amount = amountToWrite (state, f, plan.source, plan.mode, plan.routeWasOn);
    return plan;
}

void writeRouteCommit (juce::AudioProcessorValueTreeState& state, const RouteCommitPlan& plan, const RouteEditorFields& f)
{
    const auto route = plan.route;
    // Plans that write nothing carry route -1 and end here.
    if (route < 1 || route > numRoutes)
        return;

    if (plan.action == RouteCommitPlan::Action::writeOn)
    {
        writeRouteFields (state, route, f, plan.source, plan.mode, plan.amount);
        writeParameterValue (state, routeFieldId ("modOn", route), 1.0f);
    }
    else if (plan.action == RouteCommitPlan::Action::writeOff)
    {
        writeParameterValue (state, routeFieldId ("modOn", route), 0.0f);
        writeRouteFields (state, route, f, plan.source, plan.mode, plan.amount);
    }
}
} // namespace tavo::ui

//==============================================================================
// The editor's side of the commit: read the widgets, write, then bring the dock and the route
// views up to date.

void TAVOAudioProcessorEditor::commitRouteEditorFields()
{
    using MapLayout = tavo::layout::ModMapLayout;
    using Action = tavo::ui::RouteCommitPlan::Action;

    // While the inspector fills the widgets they may still hold parts of another route, and on the
    // info tab (4) no field is edited, so neither case may write.
    if (routeEditorSyncing || dockTab == 4)
        return;

    const auto context = currentDockContext();
    const auto& boxes = dock.fieldBoxes;
    auto& sliders = dock.fieldSliders;

    tavo::ui::RouteEditorWidgetValues widgets;
    widgets.destinationId = boxes[MapLayout::destinationBox].getSelectedId();
    widgets.sourceId = boxes[MapLayout::sourceBox].getSelectedId();
    widgets.viaId = boxes[MapLayout::viaBox].getSelectedId();
    widgets.modeId = boxes[MapLayout::modeBox].getSelectedId();
    widgets.curveId = boxes[MapLayout::curveBox].getSelectedId();
    widgets.depthModeId = boxes[MapLayout::depthModeBox].getSelectedId();
    widgets.amount = sliders[MapLayout::amountKnob].getValue();
    widgets.slew = sliders[MapLayout::slewKnob].getValue();
    widgets.curveAmount = sliders[MapLayout::curveAmountKnob].getValue();
    widgets.minimum = sliders[MapLayout::minKnob].getValue();
    widgets.maximum = sliders[MapLayout::maxKnob].getValue();
    const auto fields = tavo::ui::deriveRouteEditorFields (widgets);

    // With nothing selected yet, the destination picked in the combo becomes the selection; if
    // that is empty too, there is no route to describe.
    if (dockSelectedDestination < 1)
    {
        if (fields.destination == 0)
            return;
        dockSelectedDestination = fields.destination;
    }

    // The range never inverts: a minimum above the maximum carries the Max knob along.
    auto& maxSlider = sliders[MapLayout::maxKnob];
    // fields.high already holds the raised maximum, so Min 0.8 with Max 0.5 moves the Max knob to
    // 0.8. The margin of 0.0001 absorbs rounding between float and double. No notification is
    // sent, or the knob's own callback would start this commit again from inside itself.
    if (fields.high > juce::jlimit (0.0, 1.0, maxSlider.getValue()) + 0.0001)
        maxSlider.setValue (fields.high, juce::dontSendNotification);

    const auto plan = tavo::ui::planRouteCommit (parameterState, fields, context, dockSelectedRoute);
    if (plan.action == Action::nothing)
        return;

    tavo::ui::writeRouteCommit (parameterState, plan, fields);

    // Shared by both endings below. The LFO number 1 to 3 that a destination belongs to is passed
    // on as a source number.
    const auto revealCards = [this, &plan, &fields]
    {
        if (plan.source >= 1 && plan.source <= 58)
            revealModulatorCard (plan.source);
        if (fields.via >= 1)
            revealModulatorCard (fields.via);
        if (const auto lfo = tavo::ui::lfoIndexOfDestination (fields.destination); lfo != 0)
            revealModulatorCard (lfo);
    };
    // Context sources 8 to 11 stand for macro slots rows 0 to 3, so 10 gives 2. Outside a macro
    // context the number can be anything; the clamp keeps it a valid index.
    const auto macro = juce::jlimit (0, 3, context.contextSource - 8);
    const auto slot = juce::jlimit (0, 3, lastMacroTargetSlot);

    // The dock shows the context it was opened in: the macro's slots, the source's targets or
    // the inspector.
    const auto showDockContext = [this, &context, macro, slot]
    {
        if (context.macro)
        {
            refreshMacroTargetRows();
            showMacroTargetInDock (macro, slot);
        }
        else if (context.source)
        {
            showSourceTargetsInDock (context.contextSource, {}, false, false);
        }
        else
        {
            refreshModulationInspector();
        }
    };

    if (plan.action == Action::writeOn)
    {
        // The plan may have taken another route than the one selected. The selection moves to the
        // route written, so that the next change of a field edits it again instead of claiming one
        // more free route.
        const auto route = plan.route;
        dockSelectedDestination = fields.destination;
        dockSelectedRoute = route;
        revealCards();

        // Two matrix panels show the same routes, one on the matrix page and one in the rack, and
        // both must reveal the row just written.
        for (auto* panel : { &matrixPage.matrixPanel, &modRack.matrixPanel })
        {
            panel->revealedRoutes[(size_t) std::min (route - 1, 47)] = true;
            panel->updateAddRouteButton();
            panel->refreshRouteViews();
        }
        refreshActiveRoutesSummary();

        if (context.macro)
        {
            auto& slots = macroTargetRoutes[(size_t) macro];
            // A route may sit in only one slot of a macro, so another slot that still holds this
            // route is emptied (-1) before the current slot takes it.
            for (size_t j = 0; j < slots.size(); ++j)
                if ((int) j != lastMacroTargetSlot && slots[j] == route)
                    slots[j] = -1;
            slots[(size_t) slot] = route;
        }
        showDockContext();

        const auto destination = std::min (fields.destination, 192);
        reportDockFocus (tavo::ui::destinationName (destination), tavo::ui::destinationParameterId (destination));
        return;
    }

    // Written off, or nothing to write: the dock follows what the parameters now say.
    revealCards();
    // No route stands behind this slot now, so it is marked empty before the dock is shown again.
    if (context.macro)
        macroTargetRoutes[(size_t) macro][(size_t) slot] = -1;
    showDockContext();
    refreshActiveRoutesSummary();
}
