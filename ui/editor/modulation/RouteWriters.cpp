/*
 * Writes parameters on the editor's behalf, each as a host gesture of its own made by
 * writeNormalised. The public setters look a parameter up by identifier, check that it exists and
 * is of the right kind, then clamp or convert the value to a normalised number. The route
 * functions build on them with numbered field identifiers; rows count from 0 while those
 * identifiers count from 1.
 */
#include "ui/editor/modulation/RouteWriters.h"

#include "ui/editor/modulation/RouteFields.h"

#include "parameters/ModulationChoiceLists.h"

#include <cmath>

namespace tavo::ui
{
namespace
{

    // The value must already be normalised. The host learns from begin and end which writes belong
    // to one edit, so both calls stay around the set.
    void writeNormalised (juce::RangedAudioParameter& parameter, float normalised)
    {
        parameter.beginChangeGesture();
        parameter.setValueNotifyingHost (normalised);
        parameter.endChangeGesture();
    }

    // A route's continuous field, written whatever it holds now.
    void writeRouteReal (juce::AudioProcessorValueTreeState& state, const char* stem, int route, float value)
    {
        if (auto* parameter = state.getParameter (routeFieldId (stem, route)))
            writeNormalised (*parameter, parameter->convertTo0to1 (value));
    }
} // namespace

void setChoiceParameterIndex (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, int index)
{
    auto* choice = dynamic_cast<juce::AudioParameterChoice*> (state.getParameter (parameterId));
    // An empty list has to leave here, since its upper limit below would be -1.
    if (choice == nullptr || choice->choices.isEmpty())
        return;

    const auto clamped = juce::jlimit (0, choice->choices.size() - 1, index);
    // The index becomes a position along the list: index 3 of seven choices gives 3 / 6 = 0.5.
    writeNormalised (*choice, choice->convertTo0to1 ((float) clamped));
}

void setBoolParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, bool on)
{
    auto* toggle = dynamic_cast<juce::AudioParameterBool*> (state.getParameter (parameterId));
    if (toggle == nullptr)
        return;

    const auto current = toggle->get() ? 1.0f : 0.0f;
    const auto wanted = on ? 1.0f : 0.0f;
    if (std::abs (current - wanted) < 1.0e-4f)
        return;

    writeNormalised (*toggle, wanted);
}

void setParameterRealValue (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, float value)
{
    auto* parameter = state.getParameter (parameterId);
    if (parameter == nullptr)
        return;

    // Comparing after the conversion means a value that snaps to the present setting writes
    // nothing.
    const auto normalised = parameter->convertTo0to1 (value);
    if (std::abs (parameter->getValue() - normalised) < 1.0e-4f)
        return;

    writeNormalised (*parameter, normalised);
}

void setRouteSourceIndex (juce::AudioProcessorValueTreeState& state, int row, bool via, int source)
{
    const auto route = juce::jlimit (0, numRoutes - 1, row) + 1;
    const auto isMovement = source == movementModulationSource;
    // Movement has no entry in the choice list, so it is stored as choice 0 plus its flag. Setting
    // the flag in both cases is what takes a route off Movement when another source is picked.
    const auto choice = (source < 0 || isMovement) ? 0 : std::min (source, numModulationSourceChoices - 1);

    setChoiceParameterIndex (state, routeFieldId (via ? "modVia" : "modSrc", route), choice);
    setBoolParameter (state, routeFieldId (via ? "modViaMovement" : "modSrcMovement", route), isMovement);
}

void clearRoute (juce::AudioProcessorValueTreeState& state, int row)
{
    const auto clampedRow = juce::jlimit (0, numRoutes - 1, row);
    const auto route = clampedRow + 1;

    // Off first and unconditionally, so nothing of the half-cleared route is ever heard.
    if (auto* on = dynamic_cast<juce::AudioParameterBool*> (state.getParameter (routeFieldId ("modOn", route))))
        writeNormalised (*on, 0.0f);

    // Source and via go through the full setter so that a Movement flag left on is dropped too.
    setRouteSourceIndex (state, clampedRow, false, 0);
    setRouteSourceIndex (state, clampedRow, true, 0);
    setChoiceParameterIndex (state, routeFieldId ("modDst", route), 0);
    setChoiceParameterIndex (state, routeFieldId ("modMode", route), bipolarRouteMode);
    setChoiceParameterIndex (state, routeFieldId ("modCurve", route), 0);
    writeRouteReal (state, "modAmount", route, 0.0f);
    writeRouteReal (state, "modDepth", route, 0.0f);
    writeRouteReal (state, "modSlew", route, 0.0f);
    writeRouteReal (state, "modCurveParam", route, 0.5f);
    writeRouteReal (state, "modMin", route, 0.0f);
    writeRouteReal (state, "modMax", route, 1.0f);
}
} // namespace tavo::ui
