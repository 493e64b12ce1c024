#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <vector>

struct ParameterPointerTables;

namespace tavo::ui
{
constexpr int numMatrixRoutes = 48;
constexpr int numRingSources = 59;   // "None" (0) to Movement (58)

// One matrix route as a refresh reads it: every field once, through the pointer tables. A route
// whose parameters are missing reads as switched off.
struct RouteRow
{
    bool on = false;
    int source = 0;        // 58 while the movement flag is on
    int via = 0;
    int destination = 0;   // truncated
    bool hasDestination = false;
    int mode = 2;          // 0 "+", 1 "-", 2 "+/-"
    int curve = 0;
    float curveParameter = 0.0f;
    float amount = 0.0f;
    float minimum = 0.0f, maximum = 1.0f;

    // On, with a source, and moving this destination.
    bool moves (int dest) const noexcept { return on && source != 0 && destination == dest; }
};

using RouteTable = std::array<RouteRow, numMatrixRoutes>;

RouteTable readRouteTable (const ParameterPointerTables&);

// True when some route moves the destination.
bool isDestinationModulated (const RouteTable&, int destination);

// The ring colour of each modulation source 1 to 58, in source order.
extern const std::array<juce::uint32, numRingSources - 1> modulationSourceRingColours;
juce::uint32 ringColourOfSource (int source);

// What one refresh knows of the sources, shared by every knob it refreshes.
struct RingSources
{
    std::array<float, numRingSources> outputs {};   // the processor's published source values
    std::array<float, 4> macros {};                  // the macro parameters, 0..1
    std::array<float, 3> lfoStart {};
    std::array<bool, 3> lfoInvert {};
    std::array<double, 3> lfoPhase {};               // the editor's animation phases
    std::array<bool, numRingSources> unipolar {};
    bool idle = true;                                // no audio block for more than 180 ms
    std::array<float, 3> liveMorph {};               // the modulated morph X, Y, Z of the newest block
};

// An LFO rate knob (destinations 42 to 44) shows divisions while its LFO is in tempo sync.
struct LfoRateSync
{
    bool isRateKnob = false;
    bool syncOn = false;
    int division = 0;       // 0..10; 10 is the step timeline
    float ownRate = 0.0f;   // the rate parameter's normalised value
};

// Everything the ring arithmetic of one knob reads; a pure input, so tables can test it.
struct RingContext
{
    const RouteTable* routes = nullptr;
    const RingSources* sources = nullptr;
    int destination = 0;
    const juce::RangedAudioParameter* parameter = nullptr;   // null when the identifier is no parameter
    double baseValue = 0.0;                                   // normalised, 0..1
    double knobValue = 0.0;                                   // the knob's own value, used without a parameter
    int dominantSource = 0;
    LfoRateSync lfoRate;
    std::function<double (double)> valueToProportion;         // the knob's own map
};

struct RingArc
{
    double minProp = 0.0, maxProp = 0.0;
    juce::uint32 argb = 0;
    double amount = 0.0;
};

// What a knob shows: nothing, or the ring with up to four route arcs.
struct KnobRing
{
    static constexpr int maxArcs = 4;

    bool present = false;
    double finalProp = 0.0, minProp = 0.0, maxProp = 0.0;
    juce::uint32 sourceArgb = 0;
    std::array<RingArc, maxArcs> arcs {};
    int arcCount = 0;
};

// The source of the route with the largest |amount| among those that move the destination, the
// earlier route on a tie; the first such route's source when all amounts are 0; 0 when none.
int dominantRingSource (const RouteTable&, int destination);

// The editor's estimate of a source's value; override source 0 overrides nothing.
float modulationSourceValue (const RingContext&, int source, int overrideSource, float overrideValue);

// The destination's normalised value under the macro routes, under the dominant source's routes,
// or under the dominant LFO's routes with the LFO at the given value.
double evaluateMacroRoutes (const RingContext&, int overrideSource, float overrideValue);
double evaluateSourceRoutes (const RingContext&, int overrideSource, float overrideValue);
double evaluateLfoRoutes (const RingContext&, float lfoValue);

// The knob proportion of a normalised destination value.
double knobProportion (const RingContext&, double normalised);

// The routes whose arcs a knob shows: every candidate up to four; beyond four, those the stored
// list ("1,5,7" or "none") names, in its order, at most four, or the first four without a list.
std::vector<int> visibleRingRoutes (const juce::ValueTree& stateTree, const juce::String& parameterId,
                                    const std::vector<int>& candidates);

// The ring of one knob; context.dominantSource is filled in here.
KnobRing computeKnobRing (RingContext& context, const juce::ValueTree& stateTree, const juce::String& parameterId);

// Removes the per-route properties (arcs 0 to 7), then the arc count.
void clearRouteRingProperties (juce::Component& knob);

// Writes the ring onto the knob, leaving out arcs past its count, and repaints the knob when any
// property changed; a ring-less knob loses every ring property and repaints only when it had one.
// Returns whether the knob was repainted.
bool publishKnobRing (juce::Component& knob, const KnobRing&);
} // namespace tavo::ui
