/*
 * Turns route fields, parameter values and the engine's last published values into the sentences
 * and captions shown for one modulation destination. The route's fields are first read from the
 * parameter cells into a RouteFieldValues, with the choice fields limited to their tables. The
 * caller puts that in an input struct with its clock value and formatting callbacks, and the
 * builders derive text from the struct alone. Nothing is kept between calls, so the same inputs
 * give the same text. The captions and morph text depend on the destination's display name, so
 * renaming one changes which branch it takes.
 */
#include "ui/editor/modulation/DestinationReadout.h"

#include "engine/matrix/ModulationRoute.h"
#include "parameters/SyncDivisions.h"
#include "ui/editor/NumberTexts.h"
#include "ui/editor/modulation/ClampedName.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteCells.h"
#include "ui/editor/modulation/RouteFields.h"
#include "ui/editor/modulation/RouteTexts.h"
#include "ui/kelo/ModulationNameTables.h"

#include <cmath>
#include <limits>

namespace tavo::ui
{
namespace
{
    // Changes up to and including this size count as no movement, both for the direction word and
    // for deciding whether a route moves an LFO rate.
    constexpr float stillChange = 1.0e-4f;

    const std::array<const char*, 3> modeWords { "adds", "subtracts", "moves bipolar" };
    const std::array<const char*, 2> depthModeNames { "Depth (Norm)", "Amount (Abs)" };
    const std::array<const char*, 8> curveNames { "Linear", "Exp", "Log", "S-Curve", "Rectify", "Quantize", "Clamp", "Invert" };

    constexpr const char* noDestinationText = "Choose a destination to see base value, live modulation, and route effect.";
    constexpr const char* triggerActionLine =
        "\nTrigger action: Amount is the fired move, Mode chooses up/down, Slew smooths the return, and Min/Max clamp the result.";

    juce::String directionWord (float change)
    {
        return change < -stillChange ? "decreases" : (change > stillChange ? "increases" : "stays");
    }

    // The special index is tested before the clamp, which would otherwise give it the name of an
    // ordinary division.
    juce::String divisionName (int division)
    {
        return division == syncDivisionSpecialIndex ? juce::String ("Legacy")
                                                    : syncDivisionNames[juce::jlimit (0, numSyncDivisions - 1, division)];
    }

    // Rounds before limiting, so a stored 1.6 picks choice 2 where a plain cast would pick 1.
    int roundedChoice (float plain, int last) { return juce::jlimit (0, last, roundHalfAwayFromZero (plain)); }
} // namespace

float RouteFieldValues::signedAmount() const noexcept
{
    // The stored sign is dropped for the two one-way modes: an amount of -0.4 gives 0.4 in mode 0
    // and -0.4 in mode 1, and only mode 2 lets it through.
    if (mode == 1)
        return -std::abs (amount);
    if (mode == 0)
        return std::abs (amount);
    return amount;
}

RouteFieldValues readRouteFieldValues (const RouteCells& cells, int route)
{
    // The field positions are resolved at compile time, so a read needs only the position and the
    // route number.
    constexpr auto depth = RouteCells::field ("modDepth"), mode = RouteCells::field ("modMode"),
                   slew = RouteCells::field ("modSlew"), curve = RouteCells::field ("modCurve"),
                   curveAmount = RouteCells::field ("modCurveParam");
    RouteFieldValues v;
    const auto read = [&] (size_t field) { return cells.value (field, route); };
    v.on = read (routeOnField) > 0.5f;
    v.source = cells.sourceIndex (route, false);
    v.via = cells.sourceIndex (route, true);
    v.destination = (int) read (routeDestinationField);
    v.mode = roundedChoice (read (mode), 2);
    v.curve = roundedChoice (read (curve), 7);
    v.depthMode = juce::jlimit (0, 1, (int) read (depth));
    v.amount = read (routeAmountField);
    v.slew = read (slew);
    v.curveAmount = read (curveAmount);
    v.minimum = read (routeMinimumField);
    v.maximum = read (routeMaximumField);
    return v;
}

bool isReadoutLive (const DestinationReadoutInputs& in) noexcept
{
    // The limit is inclusive: an entry 350 ms old is still live, one 351 ms old is not.
    return in.hasSnapshotEntry && in.snapshotValid && in.nowMs - in.snapshotTimeMs <= liveReadoutMaxAgeMs;
}

juce::String buildDestinationReadoutText (const DestinationReadoutInputs& in)
{
    if (in.destination < 1)
        return noDestinationText;

    // An empty std::function throws when called, so valueText must be set whenever a base value,
    // live values or a route are to be shown.
    const auto& V = in.valueText;
    const auto name = clampedName (kelo::ui::modulationDestinationNames, in.destination);
    const auto live = isReadoutLive (in);

    auto text = name;
    if (const auto group = modDestinationCategoryName (in.destination); group.isNotEmpty())
        text << " / " << group;

    const auto liveLines = [&] (const char* nowPrefix)
    {
        return nowPrefix + V (in.final) + "\nMod range: " + V (in.low) + " -> " + V (in.high);
    };
    if (in.hasDirectValue)
    {
        text << "\nBase: " << V (in.baseValue);
        if (live)
            text << liveLines ("   Now: ");
    }
    else
    {
        text << (live ? liveLines ("\nNow: ") : juce::String ("\nNo direct knob value for this matrix target."));
    }
    // Tells an outdated or invalid entry apart from a destination that has no entry at all, which
    // gets no waiting line.
    if (in.hasSnapshotEntry && ! live)
        text << "\nWaiting for audio to refresh live modulation.";

    if (in.route < 1)
        return text + "\nNo route is assigned to this destination yet.";

    const auto& r = in.values;
    // Mode, curve and depth mode are limited again here because the inputs may be filled without
    // readRouteFieldValues, and each one indexes a fixed array.
    text << "\nRoute #" << in.route << (r.on ? " active: " : " bypassed: ") << clampedName (kelo::ui::modulationSourceNames, r.source)
         << " " << modeWords[(size_t) juce::jlimit (0, 2, r.mode)] << " " << formatRouteAmount (in.destination, r.signedAmount())
         << " into " << name << ".";
    if (r.via != 0)
        text << " Via " << clampedName (kelo::ui::modulationSourceNames, r.via) << ".";
    text << "\nClamp " << V (r.minimum) << " -> " << V (r.maximum) << ", " << curveNames[(size_t) juce::jlimit (0, 7, r.curve)] << " "
         << roundHalfAwayFromZero (r.curveAmount * 100.0) << "%, " << depthModeNames[(size_t) juce::jlimit (0, 1, r.depthMode)]
         << ", slew " << juce::String (r.slew, 1) << " ms.";
    if (isTriggerSource (r.source))
        text << triggerActionLine;
    return text;
}

juce::String routeAmountCaption (const juce::String& name, int source)
{
    const auto morph = name.startsWith ("Morph ");
    // The trigger test comes first, so "Cutoff" driven by a trigger source reads "Trigger Move",
    // not "Cutoff Amt".
    if (isTriggerSource (source))
        return morph ? "Morph Move" : "Trigger Move";
    if (morph)
        return name + " Amt";
    if (name == "Cutoff")
        return "Cutoff Amt";
    if (name.startsWith ("LFO") && name.contains ("Rate"))
        return "Rate Shift";
    return "Amount";
}

int lfoOfRateDestination (const juce::String& name)
{
    for (int lfo = 1; lfo <= 3; ++lfo)
        if (name == "LFO" + juce::String (lfo) + " Rate")
            return lfo;
    return 0;
}

LfoRateTarget computeLfoRateTarget (const LfoRateTargetInputs& in)
{
    LfoRateTarget out;
    auto synced = in.synced;
    auto base = juce::jlimit (0, syncDivisionSpecialIndex, in.syncNote);
    auto rateHz = in.rateHz;
    const auto& r = in.values;
    auto fromMacro = false;

    // Without a rate parameter the sync and rate inputs are ignored: the text shows a free 1 Hz
    // base and the default division as target.
    if (! in.rateExists)
    {
        synced = false;
        base = defaultSyncDivision;
        rateHz = 1.0f;
        out.target = defaultSyncDivision;
    }
    else if (! in.hasRoute)
    {
        out.target = base;
    }
    else
    {
        // A trigger source moves up in every mode but 1. With amount -0.3 in mode 2 it gives +0.3,
        // where signedAmount would give -0.3.
        out.change = isTriggerSource (r.source) ? (r.mode == 1 ? -std::abs (r.amount) : std::abs (r.amount)) : r.signedAmount();
        out.moving = std::abs (out.change) > stillChange;
        fromMacro = r.source >= firstMacroSource && r.source <= lastMacroSource;
        // Kept when the route doesn't move the rate, so an idle route targets the base division.
        out.target = base;
        if (out.moving)
        {
            // The change is added on the normalised scale and held at its ends: 0.8 plus 0.5 gives
            // 1.0. The result is then converted to Hz, or used as it is when no converter is set.
            // The 0.01 floor keeps the division and logarithm below finite.
            const auto moved = juce::jlimit (0.0f, 1.0f, juce::jlimit (0.0f, 1.0f, in.rateNormalised) + juce::jlimit (-1.0f, 1.0f, out.change));
            const auto targetHz = std::max (in.rateFromNormalised != nullptr ? in.rateFromNormalised (moved) : moved, 0.01f);
            // The division nearest on a log scale, the first on a tie.
            auto bestDistance = std::numeric_limits<double>::max();
            for (int d = 0; d < (int) in.divisionRatesHz.size(); ++d)
            {
                // Compares ratios, not differences. For a 3 Hz target, 2 Hz is 0.405 away and 4 Hz
                // is 0.288 away, so 4 Hz wins although both differ by 1 Hz.
                const auto distance = std::abs (std::log ((double) std::max (in.divisionRatesHz[(size_t) d], 0.01f) / targetHz));
                if (distance < bestDistance)
                {
                    bestDistance = distance;
                    out.target = d;
                }
            }
        }
    }

    // While the user adjusts the control, the text follows the knob, rounded to a named division;
    // target still holds the route's own result.
    out.shown = in.userAdjusting ? juce::jlimit (0, numSyncDivisions - 1, roundHalfAwayFromZero (in.adjustedValue)) : out.target;

    const auto baseText = synced ? "Base: " + divisionName (base) : "Base: Free " + formatRateHz (rateHz);
    // Without a route the change stays 0, so this sentence reports "stays"; the idle wordings
    // below are for a route that doesn't move the rate.
    if (out.moving || ! in.hasRoute)
        out.text = baseText + ". Current: " + in.currentReadout + ". Target: " + divisionName (out.shown) + ". Direction: "
                   + directionWord (out.change) + ". Clamp: " + in.minText + " -> " + in.maxText + ".";
    else if (fromMacro)
        out.text = baseText + ". Macro target amount is 0%, so LFO rate is not changed.";
    else
        out.text = baseText + ". Route amount is 0%, so the target rate is idle.";
    return out;
}

juce::String morphPositionText (const juce::String& name, float axisValue, float morphCount)
{
    if (name != "Morph X" && name != "Morph Y" && name != "Morph Z")
        return {};

    // Rounding to whole percent comes before the end checks, so 0.996 already reads "Filter 2" and
    // 0.254 gives "F1 75% / F2 25%".
    const auto q = roundHalfAwayFromZero (juce::jlimit (0.0f, 1.0f, axisValue) * 100.0);
    if (name == "Morph X" && morphCount < 1.0f)
    {
        if (q <= 0)
            return "Filter 1";
        if (q >= 100)
            return "Filter 2";
        return "F1 " + juce::String (100 - q) + "% / F2 " + juce::String (q) + "%";
    }
    // Keeps only the axis letter after the last space, so "Morph Y" at 0.5 reads "Y 50%".
    return name.fromLastOccurrenceOf (" ", false, false) + " " + juce::String (q) + "%";
}
} // namespace tavo::ui
