#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "ui/editor/modulation/RouteFields.h"

#include <cmath>

class ModulationSnapshot;
class TAVOAudioProcessor;

namespace tavo::ui
{
// What the route vocabulary reads of the processor besides its parameters: the host tempo and
// the matrix's last published block with the time it was published. The clock is passed in so a
// reader decides what "now" is (the editor's timer, a test).
struct LiveProcessorView
{
    float hostBpm = 120.0f;
    const ModulationSnapshot* snapshot = nullptr;
    double snapshotTimeMs = 0.0;   // juce::Time::getMillisecondCounterHiRes() scale
    double nowMs = 0.0;

    static LiveProcessorView of (const TAVOAudioProcessor&, double nowMs);
};

// The live LFO rate counts while the last block is at most this old; older means audio stopped.
constexpr double liveLfoRateMaxAgeMs = 250.0;

// The source (or via) of matrix route row + 1, rows clamped to 0..47: 58 while its Movement flag
// is on, else the source choice rounded and clamped to 0..57; a missing parameter reads 0.
int getRouteSourceIndex (const juce::AudioProcessorValueTreeState&, int row, bool via);

// The route (1..48) that already moves the destination: among enabled routes with a source, the
// first from the given source, or with no source given (0 or less) the one of the largest
// amount, the lower route on a tie; -1 when none.
int findRouteForDestination (const juce::AudioProcessorValueTreeState&, int destination, int source);

// The same search over any reader of route n's fields (1..48): on (n), destination (n),
// source (n) as getRouteSourceIndex gives it, and amount (n).
template <typename Fields>
int findRouteForDestinationIn (const Fields& fields, int destination, int source)
{
    if (destination <= 0)
        return -1;

    int best = -1;
    float bestMagnitude = -1.0f;
    for (int route = 1; route <= numRoutes; ++route)
    {
        if (! fields.on (route) || fields.destination (route) != destination)
            continue;
        const auto routeSource = fields.source (route);
        if (routeSource == 0)
            continue;

        if (source > 0)
        {
            if (routeSource == source)
                return route;
            continue;
        }

        // Strictly greater, so the lower route keeps an equal amount.
        const auto magnitude = std::abs (fields.amount (route));
        if (magnitude > bestMagnitude)
        {
            bestMagnitude = magnitude;
            best = route;
        }
    }
    return best;
}

// The first route (1..48) that is not switched on, or -1 when all 48 are.
int findFreeModRoute (const juce::AudioProcessorValueTreeState&);

// 1, 2 or 3 when the destination belongs to that LFO (rate, depth, start, delay), else 0.
int lfoIndexOfDestination (int destination);

// LFO 1 has no number in its identifiers; 2 or less names LFO 2, 3 or more LFO 3.
juce::String lfoRateParameterId (int lfo);
juce::String lfoSyncParameterId (int lfo);
juce::String lfoSyncNoteParameterId (int lfo);

// The tempo division a missing or unreadable sync setting stands for: "1/4".
inline constexpr int defaultSyncDivision = 2;

// Cycles per second of a tempo division at the host tempo. Division 10 ("SPECIAL") or -1 take
// the division of "syncSpecialStep1"; the tempo counts as at least 20 and at most 300 bpm.
float syncDivisionRateHz (const juce::AudioProcessorValueTreeState&, float hostBpm, int division);
// The same with the special division's first step read from its value cell (null: "1/4").
float syncDivisionRateHz (const std::atomic<float>* specialStep, float hostBpm, int division);

// The LFO's rate as the engine plays it, normalised: the published modulated rate while the
// snapshot is valid and young, else the rate parameter's own value; 0 without the parameter.
float liveLfoRateNormalised (const juce::AudioProcessorValueTreeState&, const LiveProcessorView&, int lfo);
// The same from the rate parameter and its value cell, found beforehand (null rate: 0).
float liveLfoRateNormalised (const juce::RangedAudioParameter* rate, const std::atomic<float>* rateValue,
                             const LiveProcessorView&, int lfo);

// The parameter's real value at a normalised position (clamped to 0..1), or the fallback when the
// state has no such parameter.
float plainValueForNormalised (const juce::AudioProcessorValueTreeState&, const juce::String& parameterId,
                               float normalised, float fallback);

// The current plain value of a parameter, or the fallback when it is missing.
float readPlainValue (const juce::AudioProcessorValueTreeState&, const juce::String& parameterId, float fallback = 0.0f);
} // namespace tavo::ui
