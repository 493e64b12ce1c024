/*
 * Forwards the editor's calls to the free functions of the same names in tavo::ui, handing over
 * the parameter state plus, where a result needs them, the host tempo or a live view of the
 * processor. These methods store nothing, so two calls can differ once a parameter or the tempo
 * has changed. Rows count from 0 here, while findRouteForDestination hands back a route number
 * that its caller lowers by one to get a row.
 */
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "core/TAVOAudioProcessor.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteTexts.h"
#include "ui/editor/modulation/RouteWriters.h"
#include "ui/editor/modulation/TriggerTexts.h"

// The editor's names for the route vocabulary: each reads this processor's parameter state, its
// host tempo and its published modulation block at the time of the call.

int TAVOAudioProcessorEditor::getRouteSourceIndex (int row, bool via) const
{
    return tavo::ui::getRouteSourceIndex (parameterState, row, via);
}

void TAVOAudioProcessorEditor::setRouteSourceIndex (int row, bool via, int source)
{
    tavo::ui::setRouteSourceIndex (parameterState, row, via, source);
}

void TAVOAudioProcessorEditor::clearRoute (int row)
{
    tavo::ui::clearRoute (parameterState, row);
}

int TAVOAudioProcessorEditor::findRouteForDestination (int destination, int source) const
{
    return tavo::ui::findRouteForDestination (parameterState, destination, source);
}

float TAVOAudioProcessorEditor::syncDivisionRateHz (int division) const
{
    return tavo::ui::syncDivisionRateHz (parameterState, processorRef.getEngineMeters().hostBpm, division);
}

float TAVOAudioProcessorEditor::liveLfoRateNormalised (int lfo) const
{
    // The view is built anew for this call from the processor and the present millisecond count,
    // so it serves this one reading and is not kept.
    const auto view = tavo::ui::LiveProcessorView::of (processorRef, juce::Time::getMillisecondCounterHiRes());
    return tavo::ui::liveLfoRateNormalised (parameterState, view, lfo);
}

juce::String TAVOAudioProcessorEditor::formatDestinationValue (int destination, float normalised) const
{
    return tavo::ui::formatDestinationValue (parameterState, processorRef.getEngineMeters().hostBpm, destination, normalised);
}

juce::String TAVOAudioProcessorEditor::formatSidechainTargetBandRange (const juce::String& watchName) const
{
    return tavo::ui::formatSidechainTargetBandRange (parameterState, watchName);
}

juce::String TAVOAudioProcessorEditor::formatTriggerWatchValue (const juce::String& watchName, double normalised) const
{
    return tavo::ui::formatTriggerWatchValue (parameterState, watchName, normalised);
}
