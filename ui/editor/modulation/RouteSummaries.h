#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace tavo::ui
{
// The matrix as text: the list of active routes and the usage counts per source and destination.
// A route counts when it is on and has a destination; one that is on without a destination
// appears nowhere. Message thread only.
struct ActiveRoute
{
    int route = 0;         // 1..48
    int source = 0, via = 0;
    int destination = 0;   // 1..192
    float amount = 0.0f;
};

// One scan of the 48 routes, in route order.
std::vector<ActiveRoute> scanActiveRoutes (const juce::AudioProcessorValueTreeState&);

// "Active routes: N / 48", a blank line, then "#3  LFO1 -> Cutoff    Amount: 0.500    Via: Macro1"
// per route, or the two lines that say there are none.
juce::String buildActiveRoutesText (const std::vector<ActiveRoute>&);

// The route count, the average |amount|, then per source "SRC n  |  VIA m" and per destination "xN".
juce::String buildSourceUsageText (const std::vector<ActiveRoute>&);
} // namespace tavo::ui
