/*
 * Reads modulation routes and LFO rates for the editor from the parameter state and the
 * processor's latest modulation snapshot. Route helpers take a row or a route number and build the
 * field identifiers from it; a source is read through getRouteSourceIndex, which puts the movement
 * flag ahead of the stored choice. The LFO helpers find parameters by number, convert sync
 * divisions to Hz, and prefer the live rate while the snapshot is recent. Some come in two forms,
 * one looking parameters up by name and one taking pointers already found.
 */
#include "ui/editor/modulation/RouteAccess.h"

#include "core/TAVOAudioProcessor.h"
#include "engine/matrix/ModulationSnapshot.h"
#include "parameters/ModulationChoiceLists.h"
#include "parameters/SyncDivisions.h"
#include "ui/editor/NumberTexts.h"
#include "ui/editor/modulation/RouteFields.h"
#include "ui/kelo/ModulationNameTables.h"

#include <array>
#include <cmath>

namespace tavo::ui
{
namespace
{

    int routeNumberOfRow (int row) noexcept
    {
        // Rows count from 0 and routes from 1: row 0 is route 1, and a row outside the range gives
        // the nearest valid route.
        return juce::jlimit (0, numRoutes - 1, row) + 1;
    }
} // namespace

// The view keeps a pointer to the processor's snapshot, not a copy, so it must not outlive the
// processor. nowMs has to come from the same clock as the last render time, since the two are
// subtracted later.
LiveProcessorView LiveProcessorView::of (const TAVOAudioProcessor& processor, double nowMs)
{
    LiveProcessorView view;
    view.hostBpm = processor.getEngineMeters().hostBpm;
    view.snapshot = &processor.getModulationSnapshot();
    view.snapshotTimeMs = processor.getEngineMeters().lastRenderTimeMs;
    view.nowMs = nowMs;
    return view;
}

float readPlainValue (const juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, float fallback)
{
    if (auto* value = state.getRawParameterValue (parameterId))
        return value->load();
    return fallback;
}

int getRouteSourceIndex (const juce::AudioProcessorValueTreeState& state, int row, bool via)
{
    const auto route = routeNumberOfRow (row);

    // The movement flag is checked first and wins, whatever choice the source or via parameter
    // still holds.
    if (readPlainValue (state, routeFieldId (via ? "modViaMovement" : "modSrcMovement", route)) > 0.5f)
        return movementModulationSource;

    const auto choice = readPlainValue (state, routeFieldId (via ? "modVia" : "modSrc", route));
    return juce::jlimit (0, numModulationSourceChoices - 1, roundHalfAwayFromZero (choice));
}

// Searches upwards, so the lowest route that is switched off is returned, or -1 when every route
// is on.
int findFreeModRoute (const juce::AudioProcessorValueTreeState& state)
{
    for (int route = 1; route <= numRoutes; ++route)
        if (readPlainValue (state, routeFieldId ("modOn", route)) <= 0.5f)
            return route;
    return -1;
}

int findRouteForDestination (const juce::AudioProcessorValueTreeState& state, int destination, int source)
{
    // Gives the shared search its route fields by looking parameters up by name. Its methods take
    // route numbers from 1, so source passes route - 1 as the row.
    struct ByName
    {
        const juce::AudioProcessorValueTreeState& state;
        float read (const char* stem, int route) const { return readPlainValue (state, routeFieldId (stem, route)); }
        bool on (int route) const { return read ("modOn", route) > 0.5f; }
        int destination (int route) const { return (int) read ("modDst", route); }
        int source (int route) const { return getRouteSourceIndex (state, route - 1, false); }
        float amount (int route) const { return read ("modAmount", route); }
    };
    return findRouteForDestinationIn (ByName { state }, destination, source);
}

int lfoIndexOfDestination (int destination)
{
    const auto name = kelo::ui::nameAt (kelo::ui::modulationDestinationNames,
                                        juce::jlimit (0, numModulationDestinations - 1, destination));

    // The space after the digit is part of the match, so "LFO1 " would not match a name starting
    // with "LFO10". 0 means the destination belongs to none of the three LFOs.
    for (int lfo = 1; lfo <= 3; ++lfo)
        if (name.startsWith ("LFO" + juce::String (lfo) + " "))
            return lfo;

    return 0;
}

namespace
{
    // The values are the column numbers of the identifier table below, so both must keep the same
    // order.
    enum LfoField { rateField = 0, syncField, syncNoteField };

    // Built once and shared: the editor's ticks look these up, and a name built on each call
    // would allocate.
    juce::String lfoParameterId (int lfo, LfoField field)
    {
        static const std::array<std::array<juce::String, 3>, 3> ids { { { "lfoRate", "lfoSync", "lfoSyncNote" },
                                                                         { "lfo2Rate", "lfo2Sync", "lfo2SyncNote" },
                                                                         { "lfo3Rate", "lfo3Sync", "lfo3SyncNote" } } };
        const auto index = lfo == 1 ? 0 : (lfo <= 2 ? 1 : 2);
        return ids[(size_t) index][(size_t) field];
    }
} // namespace

juce::String lfoRateParameterId (int lfo) { return lfoParameterId (lfo, rateField); }
juce::String lfoSyncParameterId (int lfo) { return lfoParameterId (lfo, syncField); }
juce::String lfoSyncNoteParameterId (int lfo) { return lfoParameterId (lfo, syncNoteField); }

float syncDivisionRateHz (const juce::AudioProcessorValueTreeState& state, float hostBpm, int division)
{
    return syncDivisionRateHz (state.getRawParameterValue ("syncSpecialStep1"), hostBpm, division);
}

// At 120 BPM there are 2 beats per second, so a division of 4 beats per cycle gives 0.5 Hz.
float syncDivisionRateHz (const std::atomic<float>* specialStep, float hostBpm, int division)
{
    int index = defaultSyncDivision;

    // Both values mean that the division comes from the special step parameter; without that
    // parameter the default division stays in force.
    if (division == syncDivisionSpecialIndex || division == -1)
    {
        if (specialStep != nullptr)
            index = juce::jlimit (0, numSyncDivisions - 1, roundHalfAwayFromZero (specialStep->load()));
    }
    else
    {
        index = juce::jlimit (0, numSyncDivisions - 1, division);
    }

    const auto beatsPerCycle = syncDivisionBeats[(size_t) index];
    // Tempo is held to 20..300 BPM. A host tempo of 0 therefore counts as 20 BPM, or 1/3 beat per
    // second, and the rate never becomes zero.
    const auto beatsPerSecond = hostBpm < 20.0f ? 1.0 / 3.0 : std::min ((double) hostBpm, 300.0) / 60.0;
    return (float) (beatsPerSecond / beatsPerCycle);
}

float liveLfoRateNormalised (const juce::AudioProcessorValueTreeState& state, const LiveProcessorView& view, int lfo)
{
    auto* rate = state.getParameter (lfoRateParameterId (lfo));
    // The raw value is only looked up when the parameter exists, because its identifier is read
    // from it.
    return liveLfoRateNormalised (rate, rate != nullptr ? state.getRawParameterValue (rate->paramID) : nullptr, view, lfo);
}

float liveLfoRateNormalised (const juce::RangedAudioParameter* rate, const std::atomic<float>* rateValue,
                             const LiveProcessorView& view, int lfo)
{
    if (rate == nullptr)
        return 0.0f;

    // The raw value is in the parameter's own units, so it is converted to 0..1 to match what the
    // live branch returns.
    const auto base = juce::jlimit (0.0f, 1.0f, rate->convertTo0to1 (rateValue != nullptr ? rateValue->load() : 0.0f));

    // A snapshot older than the limit, or one that is missing or invalid, is ignored and the
    // knob's own value is returned.
    const auto fresh = view.snapshot != nullptr && view.snapshot->isValid()
                       && view.nowMs - view.snapshotTimeMs <= liveLfoRateMaxAgeMs;
    if (! fresh)
        return base;

    // LFOs 1, 2 and 3 read snapshot slots 9, 10 and 11.
    const int slot = lfo == 1 ? 9 : (lfo == 2 ? 10 : 11);
    return juce::jlimit (0.0f, 1.0f, view.snapshot->slotValue (slot));
}

float plainValueForNormalised (const juce::AudioProcessorValueTreeState& state, const juce::String& parameterId,
                               float normalised, float fallback)
{
    // The input is clamped before conversion, so 1.2 gives the same plain value as 1.0.
    if (auto* parameter = state.getParameter (parameterId))
        return parameter->convertFrom0to1 (juce::jlimit (0.0f, 1.0f, normalised));
    return fallback;
}
} // namespace tavo::ui
