// Dropping a source on a control: the route that joins them is reused, or the first free one is
// taken, and written field by field, each field its own change gesture.
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "engine/matrix/ModulationRoute.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteFields.h"
#include "ui/editor/modulation/RouteWriters.h"
#include "ui/editor/modulation/SourcePolarity.h"

#include <cmath>

namespace
{
using tavo::ui::numRoutes;
constexpr int numSourceNames = 59;
constexpr float deadAmount = 0.14f;   // an amount this small means "the default"

using tavo::ui::routeFieldId;

// One continuous write in its own gesture, whatever the parameter holds now.
void writeReal (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, float value)
{
    if (auto* parameter = state.getParameter (parameterId))
    {
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
        parameter->endChangeGesture();
    }
}

// The amount a drop asks for: the default without one, the default (with its sign) for one too
// small to mean anything, else the amount within -1..1.
float resolveDropAmount (bool hasAmount, float amount, float defaultAmount)
{
    if (! hasAmount)
        return defaultAmount;
    if (amount < -1.0f)
        return -1.0f;
    if (amount > 1.0f)
        return 1.0f;
    if (std::abs (amount) < deadAmount)
        return amount < 0.0f ? -defaultAmount : defaultAmount;
    return amount;
}
} // namespace

void TAVOAudioProcessorEditor::assignModulationRoute (int source, const juce::String& parameterId, bool hasAmount,
                                                      bool openInlineEditor, float amount)
{
    auto& state = parameterState;
    const auto destination = destinationIndexForParameter (parameterId);
    if (source <= 0 || destination <= 0)
        return;

    const auto isLfo = source >= 1 && source <= 3;
    const auto cutoffLfo = parameterId == "cutoff" && isLfo;
    const auto defaultAmount = cutoffLfo ? 0.15f : 0.5f;

    const auto isOn = [&state] (int n) { return tavo::ui::readPlainValue (state, routeFieldId ("modOn", n)) > 0.5f; };

    // The enabled route that already joins the two, else the first switched-off one.
    int route = 0;
    for (int n = 1; n <= numRoutes && route == 0; ++n)
        if (isOn (n) && getRouteSourceIndex (n - 1, false) == source
            && (int) tavo::ui::readPlainValue (state, routeFieldId ("modDst", n)) == destination)
            route = n;
    const auto isNew = route == 0;
    for (int n = 1; n <= numRoutes && route == 0; ++n)
        if (! isOn (n))
            route = n;
    if (route == 0)
        return;

    setRouteSourceIndex (route - 1, false, source);
    tavo::ui::setChoiceParameterIndex (state, routeFieldId ("modDst", route), destination);

    if (isLfo)
    {
        const auto depthId = source == 1 ? juce::String ("lfoDepth") : "lfo" + juce::String (source) + "Depth";
        if (state.getParameter (depthId) != nullptr && tavo::ui::readPlainValue (state, depthId) <= 0.001f)
            writeReal (state, depthId, cutoffLfo ? 0.5f : 1.0f);
    }

    if (source < numSourceNames)
        revealModulatorCard (source);
    if (const auto lfo = tavo::ui::lfoIndexOfDestination (destination); lfo > 0)
        revealModulatorCard (lfo);

    const auto h = resolveDropAmount (hasAmount, amount, defaultAmount);
    const auto unipolar = tavo::ui::isUnipolarSource (state, source);
    const auto written = unipolar ? std::abs (h) : h;

    if (isNew)
    {
        tavo::ui::setChoiceParameterIndex (state, routeFieldId ("modMode", route), unipolar ? (h < 0.0f ? 1 : 0) : 2);
        tavo::ui::setChoiceParameterIndex (state, routeFieldId ("modCurve", route), 0);
        writeReal (state, routeFieldId ("modAmount", route), written);
        writeReal (state, routeFieldId ("modMin", route), 0.0f);
        writeReal (state, routeFieldId ("modMax", route), 1.0f);
        // Switched on only now, so a route that was off never sounds with its old fields.
        if (auto* on = state.getParameter (routeFieldId ("modOn", route)))
        {
            on->beginChangeGesture();
            on->setValueNotifyingHost (1.0f);
            on->endChangeGesture();
        }
    }
    else
    {
        const auto mode = (int) tavo::ui::readPlainValue (state, routeFieldId ("modMode", route));
        const auto modeId = routeFieldId ("modMode", route);
        if (hasAmount && unipolar)
            tavo::ui::setChoiceParameterIndex (state, modeId, h < 0.0f ? 1 : 0);
        else if (isTriggerSource (source) && mode == 2)
            tavo::ui::setChoiceParameterIndex (state, modeId, 0);
        else if (unipolar && mode == 2)
            tavo::ui::setChoiceParameterIndex (state, modeId, 0);
        else if (! unipolar)
            tavo::ui::setChoiceParameterIndex (state, modeId, 2);

        if (hasAmount)
            writeReal (state, routeFieldId ("modAmount", route), written);
        else if (std::abs (tavo::ui::readPlainValue (state, routeFieldId ("modAmount", route))) < 0.0001f)
            writeReal (state, routeFieldId ("modAmount", route), defaultAmount);
    }

    for (auto* panel : { &matrixPage.matrixPanel, &modRack.matrixPanel })
    {
        panel->revealedRoutes[(size_t) (route - 1)] = true;
        panel->updateAddRouteButton();
        panel->refreshRouteViews();
        panel->selectRoute (route - 1);
    }

    if (openInlineEditor)
        showInlineAmountEditor (route, parameterId, source);
    else
        dismissInlineAssignment();

    refreshActiveRoutesSummary();
    rebuildModDestinationRows();
    rebuildModDestinationFilter();
    refreshModulationInspector();
}
