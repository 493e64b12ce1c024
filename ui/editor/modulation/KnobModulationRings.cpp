/*
 * Works out the modulation ring drawn around a knob and stores it as properties on the component.
 * A snapshot of the route table feeds a simulation of the routes at one destination, which gives
 * the modulated position, the span it can reach and one arc per shown route. The simulation finds
 * its routes, sources and base value through a RingContext; computing a ring also writes the
 * dominant source into that context, and the non-macro evaluations read it from there. Publishing
 * compares each new property with the stored one, so an unchanged ring causes no repaint.
 */
#include "ui/editor/modulation/KnobModulationRings.h"

#include "engine/filters/MemoKeys.h"
#include "parameters/ModulationChoiceLists.h"
#include "parameters/ParameterPointerTables.h"
#include "ui/editor/NumberTexts.h"
#include "ui/editor/modulation/RouteCells.h"
#include "ui/kelo/KnobModulationProperties.h"

#include <algorithm>
#include <cmath>

namespace tavo::ui
{
namespace props = kelo::ui::knobprops;

namespace
{
    // Positions of the route parameters within one row of cells, resolved at compile time so that
    // readRouteTable does no name lookup.
    constexpr auto onField = RouteCells::field ("modOn"), sourceField = RouteCells::field ("modSrc"),
                   sourceMovementField = RouteCells::field ("modSrcMovement"), viaField = RouteCells::field ("modVia"),
                   viaMovementField = RouteCells::field ("modViaMovement"), destinationField = RouteCells::field ("modDst"),
                   amountField = RouteCells::field ("modAmount"), modeField = RouteCells::field ("modMode"),
                   curveField = RouteCells::field ("modCurve"), curveParameterField = RouteCells::field ("modCurveParam"),
                   minimumField = RouteCells::field ("modMin"), maximumField = RouteCells::field ("modMax");

    static_assert (maximumField < ParameterPointerTables::routeStems.size());

    // Doubles as the smallest amount and the smallest arc length worth drawing: a route at 0.0005
    // or below gets no arc.
    constexpr double minimumSpan = 0.0005;
    // Synced rates use divisions 0 to 9; a division equal to this count makes computeKnobRing
    // return no ring.
    constexpr int numTempoDivisions = 10;

    // A null cell yields the fallback. The relaxed load orders nothing between cells, so values
    // read in a row may come from either side of a concurrent change.
    float cellValueOr (const ParameterPointerTables::RawValue cell, float fallback)
    {
        return cell != nullptr ? cell->load (std::memory_order_relaxed) : fallback;
    }

    // The choice is rounded and held inside the choice list before routeSourceNumber combines it
    // with the movement cell, so a stray cell value cannot pass on an index outside the list.
    int sourceOf (const std::array<ParameterPointerTables::RawValue, ParameterPointerTables::routeStems.size()>& cells,
                  size_t choice, size_t movement)
    {
        const auto sourceChoice = juce::jlimit (0, numModulationSourceChoices - 1,
                                                roundHalfAwayFromZero (cellValueOr (cells[choice], 0.0f)));
        return routeSourceNumber (cellValueOr (cells[movement], 0.0f), sourceChoice);
    }

    // These ranges are tied to the source numbering: modulationSourceValue subtracts 8 to index
    // the macros, and the LFO helpers subtract 1.
    bool isMacro (int source) noexcept { return source >= 8 && source <= 11; }
    bool isLfo (int source) noexcept { return source >= 1 && source <= 3; }
    bool isTrigger (int source) noexcept { return source >= 31 && source <= 38; }

    // A number outside the table counts as bipolar, which also keeps the lookup inside the array.
    bool isUnipolar (const RingSources& sources, int source)
    {
        return juce::isPositiveAndBelow (source, numRingSources) && sources.unipolar[(size_t) source];
    }

    double unit (double v) { return juce::jlimit (0.0, 1.0, v); }

    // Expects q within 0..1; shapedRouteValue clips it first. An unknown curve number acts as the
    // linear curve 0.
    double applyCurve (int curve, double u, double q)
    {
        switch (curve)
        {
            case 0: return u;
            case 1: return u * u;
            case 2: return std::sqrt (u);
            case 3: return u * u * (3.0 - 2.0 * u);
            case 4: return std::abs (2.0 * u - 1.0);
            case 5:
            {
                // q sets the number of steps from 1 to 15. With q = 0.5 there are 8, so u = 0.3
                // becomes round(2.4) / 8 = 0.25.
                const auto steps = (double) (juce::jmax (roundHalfAwayFromZero (14.0 * q), 0) + 1);
                return std::round (u * steps) / steps;
            }
            case 6:
            {
                // q narrows the passed band from 0.2..0.8 at q = 0 to the single value 0.5 at q =
                // 1. A q above 1 would make the lower limit pass the upper one.
                const auto c = 0.2 + 0.3 * q;
                return juce::jlimit (c, 1.0 - c, u);
            }
            case 7: return 1.0 - u;
            default: return u;
        }
    }

    // A route's source value shaped by its mode and curve (before via and amount).
    double shapedRouteValue (const RingSources& sources, const RouteRow& route, double x)
    {
        const auto q = unit (route.curveParameter);
        const auto s = route.source;

        // Macros and triggers are clipped to 0..1 whatever their unipolar flag says. Mode 2
        // spreads the curved value over -1..1 for a macro but leaves a trigger one-sided: with the
        // linear curve, 0.25 gives -0.5 for a macro and 0.25 for a trigger.
        if (isMacro (s) || isTrigger (s))
        {
            const auto p = unit (applyCurve (route.curve, unit (x), q));
            if (route.mode == 1)
                return -p;
            if (route.mode == 2 && isMacro (s))
                return juce::jlimit (-1.0, 1.0, 2.0 * p - 1.0);
            return p;
        }

        if (route.mode == 2)
        {
            // The curves work on 0..1, so the value is first brought to -1..1, then mapped to
            // 0..1, curved and mapped back. An LFO at -0.5 with curve 1 goes to 0.25, then 0.0625,
            // and returns as -0.875.
            const auto y = juce::jlimit (-1.0, 1.0, isUnipolar (sources, s) ? 2.0 * x - 1.0 : x);
            const auto u = unit ((y + 1.0) / 2.0);
            return juce::jlimit (-1.0, 1.0, 2.0 * applyCurve (route.curve, u, q) - 1.0);
        }

        // In the one-sided modes a bipolar source contributes just one half of its swing: mode 0
        // takes the positive half and mode 1 the negative half. With the linear curve, -0.6 gives
        // 0 in mode 0 and -0.6 in mode 1.
        const auto u = isUnipolar (sources, s) ? unit (x) : juce::jmax (route.mode == 1 ? -x : x, 0.0);
        const auto p = unit (applyCurve (route.curve, u, q));
        return route.mode == 1 ? -p : p;
    }

    enum class RouteSet { macros, dominantSource };

    // Adds up the offsets of the selected routes in table order and returns the base plus that
    // sum, clipped to 0..1. Order matters, because a route's range window limits the running total
    // and not just its own share.
    double evaluateRoutes (const RingContext& context, RouteSet set, int overrideSource, float overrideValue)
    {
        const auto b = context.baseValue;
        auto e = 0.0;

        for (const auto& route : *context.routes)
        {
            if (! route.on || route.destination != context.destination)
                continue;
            // The dominantSource set compares against the context, so context.dominantSource has
            // to be filled in before such a call.
            if (set == RouteSet::macros ? ! isMacro (route.source) : route.source != context.dominantSource)
                continue;

            const auto x = (double) modulationSourceValue (context, route.source, overrideSource, overrideValue);
            auto r = shapedRouteValue (*context.sources, route, x);

            // The via source scales the route by 0..1. A bipolar one is shifted first, so a via
            // LFO at its centre, 0, halves the route. An override applies here too when the via is
            // the overridden source.
            if (route.via != 0)
            {
                auto s = (double) modulationSourceValue (context, route.via, overrideSource, overrideValue);
                if (! isUnipolar (*context.sources, route.via))
                    s = (s + 1.0) / 2.0;
                r *= unit (s);
            }

            e += juce::jlimit (-1.0f, 1.0f, route.amount) * r;

            // Sorting the two ends lets the minimum and maximum be stored in either order.
            const auto lo = std::min (unit (route.minimum), unit (route.maximum));
            const auto hi = std::max (unit (route.minimum), unit (route.maximum));
            if (lo > 0.0 || hi < 1.0)
            {
                // The window can shorten the movement away from the base but cannot push the value
                // across it. With b = 0.5, e = 0.4 and a window of 0.2..0.7, t drops from 0.9 to
                // 0.7 and e becomes 0.2. With b = 0.8, already above that window, an upward move
                // ends at 0.8 and e becomes 0.
                auto t = unit (b + e);
                if (t > b)
                    t = std::max (b, std::min (hi, t));
                else if (t < b)
                    t = std::min (b, std::max (lo, t));
                e = t - b;
            }
        }

        return unit (b + e);
    }

    // The LFO is modelled as a sine, negated when its invert flag is set. The lfo argument counts
    // from 1.
    double lfoSample (const RingSources& sources, int lfo, double angle)
    {
        const auto value = std::sin (angle);
        return sources.lfoInvert[(size_t) lfo - 1] ? -value : value;
    }

    double lfoValueNow (const RingSources& sources, int lfo)
    {
        const auto index = (size_t) lfo - 1;
        // The start is a fraction of a cycle and is turned into radians, while the running phase
        // is added as radians already.
        return lfoSample (sources, lfo, unit (sources.lfoStart[index]) * juce::MathConstants<double>::twoPi + sources.lfoPhase[index]);
    }

    // One end of an arc held inside the route's range window, on its own side of the value.
    double limitToWindow (double p, double z, double lo, double hi)
    {
        // This mirrors the window rule in evaluateRoutes, so arcs and computed values stop at the
        // same limits. With z = 0.5 and hi = 0.7, an end at 0.9 moves to 0.7; with z = 0.8 it
        // falls back to 0.8 and that side has no length.
        if (p > z)
            return std::max (z, std::min (hi, p));
        if (p < z)
            return std::min (z, std::max (lo, p));
        return z;
    }

    // The order of this list is a contract: publishKnobRing and clearRouteRingProperties address
    // the names by position, and the route count has to stay last, at index 5.
    const juce::Identifier& ringProperty (int which)
    {
        static const juce::Identifier names[] { props::modFinal, props::modMin, props::modMax,
                                                props::modSourceArgb, props::modReflectValue, props::modRouteCount };
        return names[which];
    }

    // Has to match the length of the list in ringProperty, since the loops in publishKnobRing
    // index it up to this count.
    constexpr int numRingProperties = 6;
    // Arc slots whose properties are written or removed on each publication. It must not be
    // smaller than KnobRing::maxArcs, or the published count could include arcs that were not
    // written.
    constexpr int clearedArcs = 8;

    // The per-arc property names, built once: a refresh rewrites them on every ring knob.
    struct ArcPropertyNames
    {
        juce::Identifier minimum, maximum, argb, amount;
    };

    const std::array<ArcPropertyNames, clearedArcs>& arcPropertyNames()
    {
        static const auto names = []
        {
            std::array<ArcPropertyNames, clearedArcs> n;
            for (int k = 0; k < clearedArcs; ++k)
                n[(size_t) k] = { props::modRouteMin (k), props::modRouteMax (k), props::modRouteSourceArgb (k),
                                  props::modRouteAmount (k) };
            return n;
        }();
        return names;
    }

    // Sets a property unless it already holds exactly this value (same type, same bits): the
    // set's own comparison lets doubles within an epsilon pass as equal, which would keep a
    // slightly different value than a fresh publication writes.
    bool setExactly (juce::NamedValueSet& properties, const juce::Identifier& name, const juce::var& value)
    {
        // A missing property is added through set; an existing one is overwritten in place through
        // this pointer, which bypasses the set's tolerant comparison.
        auto* current = properties.getVarPointer (name);
        if (current == nullptr)
            return properties.set (name, value);

        using tavo::engine::memo::bitsOf;
        // The type is checked first, so an int 1 does not pass for a bool true. Comparing doubles
        // by bits also lets a repeated NaN count as unchanged, where == would report a change each
        // time.
        const auto same = current->hasSameTypeAs (value)
                          && (value.isDouble() ? bitsOf ((double) *current) == bitsOf ((double) value)
                                               : current->equalsWithSameType (value));
        if (same)
            return false;
        *current = value;
        return true;
    }
} // namespace

// Row i holds route i + 1. Missing cells read as 0, so a route without an "on" cell is off.
// Destination, mode and curve are truncated to int, while the source choices are rounded in
// sourceOf.
RouteTable readRouteTable (const ParameterPointerTables& tables)
{
    RouteTable table;
    for (size_t i = 0; i < table.size(); ++i)
    {
        const auto& cells = tables.routeParameterValues[i];
        auto& row = table[i];
        row.on = cellValueOr (cells[onField], 0.0f) > 0.5f;
        row.source = sourceOf (cells, sourceField, sourceMovementField);
        row.via = sourceOf (cells, viaField, viaMovementField);
        row.destination = (int) cellValueOr (cells[destinationField], 0.0f);
        // Recorded separately because a missing cell and a stored destination of 0 both read as 0.
        row.hasDestination = cells[destinationField] != nullptr;
        row.mode = (int) cellValueOr (cells[modeField], 0.0f);
        row.curve = (int) cellValueOr (cells[curveField], 0.0f);
        row.curveParameter = cellValueOr (cells[curveParameterField], 0.0f);
        row.amount = cellValueOr (cells[amountField], 0.0f);
        row.minimum = cellValueOr (cells[minimumField], 0.0f);
        row.maximum = cellValueOr (cells[maximumField], 0.0f);
    }
    return table;
}

bool isDestinationModulated (const RouteTable& routes, int destination)
{
    for (const auto& route : routes)
        if (route.moves (destination))
            return true;
    return false;
}

// Sources 1 to 58: LFOs, envelopes, follower, macros, buses, the filter taps, processors, MIDI,
// triggers, sequencer, automation, the time/pitch taps and Movement.
const std::array<juce::uint32, numRingSources - 1> modulationSourceRingColours {
    0xff2ed6ff, 0xff5f8dff, 0xff9c73ff,                                                   // 1..3
    0xff39ea82, 0xff67e05d, 0xff2ad9a3,                                                   // 4..6
    0xffffa64f,                                                                           // 7
    0xffffd75d, 0xffffc448, 0xffffb03e, 0xffff9d36,                                       // 8..11
    0xfff06bff, 0xffda66ff, 0xffc460ff, 0xffac5aff,                                       // 12..15
    0xff8fd8ff, 0xff8fd8ff, 0xff8fd8ff, 0xff8fd8ff,                                       // 16..19
    0xffff6d94, 0xffff6d94, 0xffff6d94, 0xffff6d94,                                       // 20..23
    0xffff6fd2, 0xffff6fd2, 0xffff6fd2, 0xffff6fd2, 0xffff6fd2, 0xffff6fd2, 0xffff6fd2,   // 24..30
    0xff9ed8ff, 0xff9ed8ff, 0xff9ed8ff, 0xff9ed8ff, 0xff9ed8ff, 0xff9ed8ff, 0xff9ed8ff, 0xff9ed8ff,   // 31..38
    0xff8de0a6,                                                                           // 39
    0xffffc36f,                                                                           // 40
    0xff65d1c4, 0xff65d1c4, 0xff65d1c4, 0xff65d1c4, 0xff65d1c4, 0xff65d1c4, 0xff65d1c4,   // 41..47
    0xff65d1c4, 0xff65d1c4, 0xff65d1c4, 0xff65d1c4, 0xff65d1c4, 0xff65d1c4, 0xff65d1c4,   // 48..54
    0xff65d1c4, 0xff65d1c4, 0xff65d1c4,                                                   // 55..57
    0xff67d7ff,                                                                           // 58
};

// The table starts at source 1, hence the shift by one. Numbers below 1 get a fixed colour, and
// numbers past the end share the last entry.
juce::uint32 ringColourOfSource (int source)
{
    if (source < 1)
        return 0xffb867ff;
    return modulationSourceRingColours[(size_t) juce::jmin (source, numRingSources - 1) - 1];
}

// Picks the source of the moving route with the largest absolute amount. The strict comparison
// gives a tie to the lower route: amounts 0.2, -0.6 and 0.6 select the second. If the amounts are
// all 0 the first moving route's source is used, and 0 means that no route moves the destination.
int dominantRingSource (const RouteTable& routes, int destination)
{
    int first = 0, dominant = 0;
    float largest = 0.0f;
    for (const auto& route : routes)
    {
        if (! route.moves (destination))
            continue;
        if (first == 0)
            first = route.source;
        const auto magnitude = std::abs (route.amount);
        if (magnitude > largest)
        {
            largest = magnitude;
            dominant = route.source;
        }
    }
    return dominant != 0 ? dominant : first;
}

// The order of the tests matters. Source 0 returns before the override test, so an overrideSource
// of 0 means no override. An override is returned as passed, without the limits applied to live
// macros and LFOs.
float modulationSourceValue (const RingContext& context, int source, int overrideSource, float overrideValue)
{
    const auto& sources = *context.sources;
    if (source < 1)
        return 0.0f;
    if (source == overrideSource)
        return overrideValue;
    if (isMacro (source))
        return juce::jlimit (0.0f, 1.0f, sources.macros[(size_t) source - 8]);
    if (isLfo (source))
        return (float) juce::jlimit (-1.0, 1.0, lfoValueNow (sources, source));
    // Tested ahead of the cut below, so that the cut cannot turn this source's output into 0.
    if (source == movementModulationSource)
        return juce::jlimit (-1.0f, 1.0f, sources.outputs[(size_t) movementModulationSource]);
    if (source >= 41)
        return 0.0f;
    return sources.outputs[(size_t) source];
}

double evaluateMacroRoutes (const RingContext& context, int overrideSource, float overrideValue)
{
    return evaluateRoutes (context, RouteSet::macros, overrideSource, overrideValue);
}

double evaluateSourceRoutes (const RingContext& context, int overrideSource, float overrideValue)
{
    return evaluateRoutes (context, RouteSet::dominantSource, overrideSource, overrideValue);
}

// The given value stands in for the dominant source, so context.dominantSource must already name
// the LFO being sampled. Routes that use the same LFO as their via see that value as well.
double evaluateLfoRoutes (const RingContext& context, float lfoValue)
{
    return evaluateRoutes (context, RouteSet::dominantSource, context.dominantSource, juce::jlimit (-1.0f, 1.0f, lfoValue));
}

// Converts a normalised parameter value to a position on the knob, going through the parameter's
// real value because the knob may have a different scale. Without a parameter the input itself is
// taken as the value.
double knobProportion (const RingContext& context, double normalised)
{
    const auto e = unit (normalised);
    auto value = e;
    if (context.parameter != nullptr)
    {
        const auto& sync = context.lfoRate;
        if (sync.isRateKnob && sync.syncOn)
        {
            // A synced rate knob shows tempo divisions, so the offset from its own rate becomes
            // whole steps. With ownRate 0.5, e = 0.75 and division 3, 0.25 * 9 = 2.25 rounds to 2
            // and the value is 5.
            const auto step = roundHalfAwayFromZero (juce::jlimit (-1.0, 1.0, e - (double) sync.ownRate) * (numTempoDivisions - 1));
            value = (double) juce::jlimit (0, numTempoDivisions - 1, sync.division + step);
        }
        else
        {
            value = (double) context.parameter->convertFrom0to1 ((float) e);
        }
    }
    return unit (context.valueToProportion ? context.valueToProportion (value) : value);
}

// Few enough candidates are returned untouched. Otherwise the stored comma-separated list decides,
// in its own order, and without one the first candidates are taken. For candidates 1, 2, 3, 5, 9
// the text "9,x,9,4,2" gives 9, 2. The result can be shorter than the limit, even empty.
std::vector<int> visibleRingRoutes (const juce::ValueTree& stateTree, const juce::String& parameterId,
                                    const std::vector<int>& candidates)
{
    constexpr size_t shown = KnobRing::maxArcs;
    if (candidates.size() <= shown)
        return candidates;

    const auto stored = stateTree.getProperty ("visibleModRings_" + parameterId).toString();
    if (stored.isEmpty())
        return { candidates.begin(), candidates.begin() + (long) shown };

    std::vector<int> chosen;
    for (const auto& piece : juce::StringArray::fromTokens (stored, ",", {}))
    {
        // A piece that does not start with a digit becomes 0 and is dropped below. The cap is
        // applied before narrowing to int, so a huge number turns into one past the last route,
        // which matches no candidate, and does not wrap round to a valid one.
        const auto number = juce::CharacterFunctions::isDigit (piece[0])
                                ? (int) juce::jmin (piece.getLargeIntValue(), (juce::int64) numMatrixRoutes + 1)
                                : 0;
        const auto isCandidate = std::find (candidates.begin(), candidates.end(), number) != candidates.end();
        const auto taken = std::find (chosen.begin(), chosen.end(), number) != chosen.end();
        if (number > 0 && isCandidate && ! taken)
            chosen.push_back (number);
        if (chosen.size() == shown)
            break;
    }
    return chosen;
}

// Builds the whole ring without touching the component; publishKnobRing does that. A default ring
// is returned when nothing moves the destination or when the synced division is numTempoDivisions.
KnobRing computeKnobRing (RingContext& context, const juce::ValueTree& stateTree, const juce::String& parameterId)
{
    const auto& routes = *context.routes;
    const auto& sources = *context.sources;
    const auto destination = context.destination;

    const auto s = dominantRingSource (routes, destination);
    // Must be set before the evaluations below, which select their routes by it.
    context.dominantSource = s;
    const auto& sync = context.lfoRate;
    if (s == 0 || (sync.isRateKnob && sync.syncOn && sync.division == numTempoDivisions))
        return {};

    double f, lo, hi;
    if (isLfo (s))
    {
        f = evaluateLfoRoutes (context, (float) lfoValueNow (sources, s));
        lo = hi = f;
        // The cycle is sampled because a curve such as 4 can put an extreme between the sine's own
        // ends. The 64 steps land exactly on the peaks, at j = 16 and j = 48.
        constexpr int samples = 64;
        for (int j = 0; j <= samples; ++j)
        {
            const auto v = evaluateLfoRoutes (context, (float) lfoSample (sources, s, j * juce::MathConstants<double>::twoPi / samples));
            lo = std::min (lo, v);
            hi = std::max (hi, v);
        }
    }
    else
    {
        // A dominant macro is evaluated together with the other macros on this destination, while
        // another source is evaluated alone. The span comes from forcing the dominant source to 0
        // and 1, with the other macros left at their current values.
        const auto evaluate = isMacro (s) ? evaluateMacroRoutes : evaluateSourceRoutes;
        f = evaluate (context, 0, 0.0f);
        const auto a = evaluate (context, s, 0.0f);
        const auto b = evaluate (context, s, 1.0f);
        lo = std::min (a, b);
        hi = std::max (a, b);
    }

    // While the sources run, destinations 1 to 3 take their position from the live morph values.
    // That value need not lie inside the computed span, so the span is widened to contain it.
    if (! sources.idle)
    {
        if (destination >= 1 && destination <= 3)
            f = unit (sources.liveMorph[(size_t) destination - 1]);
        lo = std::min (lo, f);
        hi = std::max (hi, f);
    }

    KnobRing ring;
    ring.present = true;
    ring.finalProp = knobProportion (context, f);
    ring.minProp = knobProportion (context, lo);
    ring.maxProp = knobProportion (context, hi);
    ring.sourceArgb = ringColourOfSource (s);

    // The candidates live on the stack; only a knob with more than four of them reads the stored
    // choice, which needs a list.
    std::array<int, numMatrixRoutes> candidates {};
    size_t candidateCount = 0;
    for (int r = 1; r <= numMatrixRoutes; ++r)
    {
        const auto& route = routes[(size_t) r - 1];
        // Candidates hold route numbers counted from 1, the form in which the stored choice names
        // them.
        if (route.moves (destination) && std::abs (route.amount) > minimumSpan)
            candidates[candidateCount++] = r;
    }

    std::array<int, KnobRing::maxArcs> shown {};
    size_t shownCount = 0;
    if (candidateCount <= shown.size())
    {
        std::copy_n (candidates.begin(), candidateCount, shown.begin());
        shownCount = candidateCount;
    }
    else
    {
        for (const auto r : visibleRingRoutes (stateTree, parameterId, { candidates.begin(), candidates.begin() + (long) candidateCount }))
            if (shownCount < shown.size())
                shown[shownCount++] = r;
    }

    // Arcs start from the unmodulated position, so they show each route's reach and do not follow
    // the source's current value.
    const auto z = context.parameter != nullptr ? unit (context.baseValue) : unit (context.knobValue);
    for (size_t k = 0; k < shownCount; ++k)
    {
        const auto r = shown[k];
        if (! juce::isPositiveAndNotGreaterThan (r, numMatrixRoutes) || ring.arcCount == KnobRing::maxArcs)
            continue;
        const auto& route = routes[(size_t) r - 1];
        if (! route.moves (destination))
            continue;

        const auto m = std::min ((double) std::abs (route.amount), 1.0);
        if (m <= minimumSpan)
            continue;

        const auto windowLo = std::min (unit (route.minimum), unit (route.maximum));
        const auto windowHi = std::max (unit (route.minimum), unit (route.maximum));
        // Triggers are left out because shapedRouteValue keeps them one-sided even in mode 2.
        const auto bipolar = route.mode == 2 && ! isTrigger (route.source);
        const auto d = route.mode == 1 ? -m : m;
        // One end stays at z unless the route is bipolar. With z = 0.3, an amount of 0.5 and a
        // full window, mode 0 spans 0.3..0.8, mode 1 spans 0..0.3 and mode 2 spans 0..0.8.
        const auto down = limitToWindow (unit (bipolar ? z - m : std::min (z + d, z)), z, windowLo, windowHi);
        const auto up = limitToWindow (unit (bipolar ? z + m : std::max (z + d, z)), z, windowLo, windowHi);
        // A route with no room to move, such as mode 0 with z already at 1, takes up no arc slot.
        if (std::abs (up - down) <= minimumSpan)
            continue;

        auto& arc = ring.arcs[(size_t) ring.arcCount++];
        arc.minProp = knobProportion (context, std::min (down, up));
        arc.maxProp = knobProportion (context, std::max (down, up));
        arc.argb = ringColourOfSource (route.source);
        arc.amount = bipolar ? juce::jlimit (-1.0, 1.0, (double) route.amount) : d;
    }

    return ring;
}

// Removes the arc properties and the route count but leaves the other ring properties, and leaves
// repainting to the caller.
void clearRouteRingProperties (juce::Component& knob)
{
    auto& properties = knob.getProperties();
    for (const auto& names : arcPropertyNames())
    {
        properties.remove (names.minimum);
        properties.remove (names.maximum);
        properties.remove (names.argb);
        properties.remove (names.amount);
    }
    properties.remove (ringProperty (5));
}

// Returns whether any property changed. An absent ring removes what an earlier one left behind,
// and does nothing if no ring property is there.
bool publishKnobRing (juce::Component& knob, const KnobRing& ring)
{
    auto& properties = knob.getProperties();
    if (! ring.present)
    {
        bool hadRing = false;
        for (int i = 0; i < numRingProperties; ++i)
            hadRing = hadRing || properties.contains (ringProperty (i));
        if (! hadRing)
            return false;

        // Stops one short because clearRouteRingProperties removes the last property, the route
        // count.
        for (int i = 0; i < numRingProperties - 1; ++i)
            properties.remove (ringProperty (i));
        clearRouteRingProperties (knob);
        knob.repaint();
        return true;
    }

    // Only what differs is written, and the knob repaints only then: a ring whose routes and
    // sources stand still costs no paint.
    auto changed = false;
    const auto put = [&properties, &changed] (const juce::Identifier& name, const juce::var& value)
    {
        // The call stands left of the || so that it still runs once changed is true; the other way
        // round, everything after the first difference would go unwritten.
        changed = setExactly (properties, name, value) || changed;
    };
    put (ringProperty (0), ring.finalProp);
    put (ringProperty (1), ring.minProp);
    put (ringProperty (2), ring.maxProp);
    put (ringProperty (4), true);
    // The colour is stored as a signed int, so an opaque one is held as a negative number:
    // 0xff2ed6ff becomes -13707521. Readers have to convert it back to unsigned.
    put (ringProperty (3), (int) ring.sourceArgb);

    const auto& arcNames = arcPropertyNames();
    for (int k = 0; k < clearedArcs; ++k)
    {
        const auto& names = arcNames[(size_t) k];
        if (k < ring.arcCount)
        {
            const auto& arc = ring.arcs[(size_t) k];
            put (names.minimum, arc.minProp);
            put (names.maximum, arc.maxProp);
            put (names.argb, (int) arc.argb);
            put (names.amount, arc.amount);
        }
        else
        {
            // Slots beyond the current count are emptied, so a ring that shrinks from four arcs to
            // two leaves no old arcs behind. As in put, the removal stands before the || so that
            // it runs each time.
            for (const auto* name : { &names.minimum, &names.maximum, &names.argb, &names.amount })
                changed = properties.remove (*name) || changed;
        }
    }
    put (ringProperty (5), ring.arcCount);

    if (changed)
        knob.repaint();
    return changed;
}
} // namespace tavo::ui
