#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>

namespace tavo::ui
{
// What the route editor says about its chosen destination: base value, live value and range, what
// the shown route does to it, the amount caption, the tempo-division target of an LFO rate and
// the morph position. Built from plain inputs and a clock value so every rule can be checked
// without a running engine. Message thread only.

// One route's fields as the inspector shows them; a destination without a route uses these
// defaults.
struct RouteFieldValues
{
    bool on = false;
    int source = 0, via = 0, destination = 0;
    int mode = 2;        // 0 "+", 1 "-", 2 "+/-"
    int curve = 0;       // 0..7
    int depthMode = 0;   // 0 "Depth (Norm)", 1 "Amount (Abs)"
    float amount = 0.0f, slew = 0.0f, curveAmount = 0.5f, minimum = 0.0f, maximum = 1.0f;

    // The amount as the route applies it: -|a| for "-", |a| for "+", a itself for "+/-".
    float signedAmount() const noexcept;
};

class RouteCells;

// Route n's (1..48) fields as the parameters hold them, read through the processor's kept cells;
// a missing parameter reads 0.
RouteFieldValues readRouteFieldValues (const RouteCells&, int route);

// Readouts count as live for this long after the engine last published its block.
inline constexpr double liveReadoutMaxAgeMs = 350.0;

struct DestinationReadoutInputs
{
    int destination = 0;                // K
    bool hasDirectValue = false;
    float baseValue = 0.0f;             // B, normalised
    bool hasSnapshotEntry = false;
    bool snapshotValid = false;
    float final = 0.0f, low = 0.0f, high = 0.0f;   // the entry's published values
    double snapshotTimeMs = 0.0, nowMs = 0.0;
    int route = -1;                     // E, 1..48 or none
    RouteFieldValues values;
    std::function<juce::String (float)> valueText;   // V(x) in the destination's units
};

bool isReadoutLive (const DestinationReadoutInputs&) noexcept;
juce::String buildDestinationReadoutText (const DestinationReadoutInputs&);

// "Morph X Amt", "Cutoff Amt", "Rate Shift", "Amount", or for a trigger source "Morph Move" and
// "Trigger Move".
juce::String routeAmountCaption (const juce::String& destinationName, int source);

// 1, 2 or 3 for "LFO1 Rate".."LFO3 Rate", else 0.
int lfoOfRateDestination (const juce::String& destinationName);

// The tempo-division target of an LFO rate destination.
struct LfoRateTargetInputs
{
    bool rateExists = false;
    float rateHz = 1.0f;               // the rate parameter's plain value
    float rateNormalised = 0.0f;       // its normalised value
    std::function<float (float)> rateFromNormalised;
    bool synced = false;
    int syncNote = 2;                  // 0..10, 10 "Legacy"
    std::array<float, 10> divisionRatesHz {};
    bool hasRoute = false;
    RouteFieldValues values;
    juce::String currentReadout;       // the LFO's rate readout
    juce::String minText, maxText;     // V(min), V(max)
    bool userAdjusting = false;        // the mouse or keyboard focus is on the target controls
    double adjustedValue = 0.0;        // the target knob's value while adjusting
};

struct LfoRateTarget
{
    int target = 2;          // t: the division the route steers toward
    int shown = 2;           // T: the division the text names
    bool moving = false;
    float change = 0.0f;
    juce::String text;
};

LfoRateTarget computeLfoRateTarget (const LfoRateTargetInputs&);

// The morph axis position for "Morph X", "Morph Y" and "Morph Z" ("F1 75% / F2 25%" on X with two
// filters, else "X 25%"); empty for every other destination. morphCount < 1 means two filters.
juce::String morphPositionText (const juce::String& destinationName, float axisValue, float morphCount);
} // namespace tavo::ui
