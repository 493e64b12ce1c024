/*
 * Turns the modulation pages' raw numbers into display strings, and also supplies dock headings,
 * trigger indices and help sentences. Nothing is stored between calls. The route amount,
 * destination value and heading functions first turn a destination number into a name through
 * routeDestinationName and then decide by how that name is spelled, so renaming a table entry can
 * change a unit, a heading or the path taken here. A destination past the end of the table is read
 * as its last entry, and an unknown help key gives an empty string instead of an error.
 */
#include "ui/editor/modulation/RouteTexts.h"

#include "parameters/ModulationChoiceLists.h"
#include "parameters/SyncDivisions.h"
#include "ui/editor/NumberTexts.h"
#include "ui/editor/modulation/DestinationIds.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteFields.h"
#include "ui/kelo/ModulationNameTables.h"

#include <array>
#include <cmath>
#include <limits>

namespace tavo::ui
{
namespace
{
    // A negative number reads as entry 0 and one past the end as the last entry, so a caller that
    // treats numbers below 1 specially must test before asking.
    juce::String routeDestinationName (int destination)
    {
        return kelo::ui::nameAt (kelo::ui::modulationDestinationNames,
                                 juce::jlimit (0, numModulationDestinations - 1, destination));
    }

    // Only a positive number needs a sign added, since a negative one prints its own minus: 25
    // gives "+25%", -25 gives "-25%" and 0 stays "0%".
    juce::String signedPercent (int percent)
    {
        return (percent > 0 ? "+" : "") + juce::String (percent) + "%";
    }

    // A name that begins with prefix sorts under category; the first matching rule in a table
    // wins.
    struct CategoryRule
    {
        const char* prefix;
        const char* category;
    };

    // Tested in order before the Time/Pitch and filter checks.
    constexpr std::array<CategoryRule, 5> leadingCategories {{
        { "LFO",           "LFO" },
        { "Drive",         "Drive" },
        { "Stereo",        "Stereo" },
        { "Low End Tamer", "Low End" },
        { "Sidechain",     "Sidechain" },
    }};

    // Compared as whole names, unlike the prefix tables, so a longer name that merely begins with
    // Mix or Track is not taken for a filter destination.
    constexpr std::array<const char*, 7> filterNames { "Cutoff", "Resonance", "Mix", "Track", "Transform", "Character", "Output Trim" };

    // Tested in order after the filter check; anything left is "Other".
    constexpr std::array<CategoryRule, 3> trailingCategories {{
        { "Macro", "Macros" },
        { "BUS",   "Buses" },
        { "Route", "Matrix Routes" },
    }};

    // Destinations whose amount needs no unit after the percent.
    constexpr std::array<const char*, 6> plainAmountNames { "Morph X", "Morph Y", "Morph Z", "Cutoff", "Resonance", "Drive" };

    struct HelpText
    {
        const char* key;
        const char* text;
    };

    // The size is written by hand: one entry too many fails to compile, while a size larger than
    // the list leaves null keys at the end for the search to compare against. The texts stay plain
    // ASCII, which juce::String expects of a const char*.
    constexpr std::array<HelpText, 20> routeEditorHelpTexts {{
        { "sourceTab",      "SOURCE tab: choose the main modulator and optional Via controller for this matrix route." },
        { "destinationTab", "DESTINATION tab: choose the target, set how far this row moves it, choose polarity, smooth the movement, and clamp the final destination range." },
        { "curveTab",       "CURVE tab: shape the route response, amount, smoothing, and curve intensity." },
        { "rangeTab",       "RANGE tab: clamp the final movement so a route stays inside a musical sweet spot." },
        { "infoTab",        "INFO tab: explains the focused source, destination, or matrix control and gives practical patching use cases." },
        { "source",         "Source is the main motion signal for the row. Use LFOs for cyclic movement, ENVs for note shape, Macros for performance, and PROC/BUS for combined control." },
        { "via",            "Via is an optional depth controller. It scales or gates the Source before it reaches the destination, so ENV can open an LFO, Macro can ride intensity, or sidechain can make movement react to audio." },
        { "destination",    "Destination is what this row moves. Pick tonal targets like Cutoff/Drive/Morph, modulation targets like LFO Rate/Depth/Start, or Route Depth targets when you want one matrix row to scale another row's strength." },
        { "mode",           "Mode sets route polarity. + pushes upward, - pulls downward, and +/- keeps bipolar motion for sources that swing around the centre." },
        { "depth",          "Depth Mode controls how the amount is interpreted. Depth (Norm) is the normal musical route depth; legacy modes keep older preset behaviour intact." },
        { "lfoSync",        "Target Sync makes the route use a tempo division as its rate-change amount. Use Mode + or - to decide whether the active trigger speeds up or slows down the LFO." },
        { "lfoSyncNote",    "Target Rate sets how much rate movement the route can apply while the source or trigger is active. Min Rate and Max Rate clamp the final LFO speed." },
        { "curve",          "Curve changes the feel of the modulation before it hits the target. Linear is direct, Exp is punchier, Log is gentler, S-Curve is smoother, and stepped/quantized curves make rhythmic jumps." },
        { "amount",         "Amount is what the source does to the destination. With triggers it is the fired move amount; with LFOs and envelopes it is modulation depth; with macros it is performance travel." },
        { "slew",           "Slew smooths the row after the curve stage. Use it to soften fast LFO edges, tame stepped sources, or make macro movement feel less twitchy." },
        { "curveAmount",    "Curve Amount adjusts the selected curve's strength. Depending on the curve it controls bend, threshold, step density, or how strongly the shaping is applied." },
        { "range",          "Range shows Min and Max together. It is the clamp node that keeps the destination movement inside a chosen zone." },
        { "min",            "Min is the lower clamp after modulation. For LFO Rate destinations it is the slowest allowed rate while the trigger or source is active." },
        { "max",            "Max is the upper clamp after modulation. For LFO Rate destinations it is the fastest allowed rate while the trigger or source is active." },
        { "clearRoute",     "Clear Route removes the focused matrix lane so it no longer contributes modulation." },
    }};
} // namespace

juce::String formatRateHz (float hz)
{
    const auto h = (double) std::max (hz, 0.001f);
    const int decimals = h >= 10.0 ? 1 : (h >= 1.0 ? 2 : 3);
    return juce::String (h, decimals) + " Hz";
}

juce::String formatFrequency (double hz)
{
    // Input outside the limits prints the nearest one: 5 reads "20 Hz" and 30000 reads "20.0 kHz".
    const auto clamped = juce::jlimit (20.0, 20000.0, hz);
    if (clamped >= 1000.0)
    {
        const auto kilohertz = clamped / 1000.0;
        return juce::String (kilohertz, kilohertz < 10.0 ? 2 : 1) + " kHz";
    }
    return juce::String (roundHalfAwayFromZero (clamped)) + " Hz";
}

juce::String formatUnitPercent (double x)
{
    return juce::String (roundHalfAwayFromZero (juce::jlimit (0.0, 1.0, x) * 100.0)) + "%";
}

juce::String formatMacroAmountRange (float amount)
{
    // The amount is used unclamped, and a negative one sweeps downward: -0.25 reads "0% -> -25%".
    return "0% -> " + signedPercent (roundHalfAwayFromZero ((double) amount * 100.0));
}

juce::String formatDestinationValue (const juce::AudioProcessorValueTreeState& state, float hostBpm,
                                     int destination, float normalised)
{
    const auto index = juce::jlimit (0, numModulationDestinations - 1, destination);
    const auto x = juce::jlimit (0.0f, 1.0f, normalised);
    const auto name = routeDestinationName (index);

    // Buses are bipolar, so the normalised middle is zero: 0.5 reads "0%", 0.75 reads "+50%" and 0
    // reads "-100%".
    if (name.startsWith ("BUS"))
        return signedPercent (roundHalfAwayFromZero ((2.0 * x - 1.0) * 100.0));

    for (int lfo = 1; lfo <= 3; ++lfo)
    {
        if (name != "LFO" + juce::String (lfo) + " Rate")
            continue;

        if (auto* rate = state.getParameter (lfoRateParameterId (lfo)))
        {
            const auto hz = std::max (rate->convertFrom0to1 (x), 0.001f);
            // The printed rate may go down to 0.001 Hz, but the compared one stops at 0.01 Hz, as
            // the division rates do, which keeps the logarithm below away from zero.
            const auto target = std::max (hz, 0.01f);

            int nearest = 0;
            double nearestDistance = std::numeric_limits<double>::infinity();
            for (int division = 0; division < numSyncDivisions; ++division)
            {
                const auto divisionHz = std::max (syncDivisionRateHz (state, hostBpm, division), 0.01f);
                // Distance is a ratio, not a difference in Hz: for a target of 1 Hz, both 0.5 Hz
                // and 2 Hz lie about 0.693 away. On a tie the earlier division stays.
                const auto distance = std::abs (std::log ((double) divisionHz / (double) target));
                if (distance < nearestDistance)
                {
                    nearestDistance = distance;
                    nearest = division;
                }
            }

            return syncDivisionNames[nearest] + " (" + formatRateHz (hz) + ")";
        }
    }

    // An LFO rate whose parameter was not found above also ends up here. The text is asked for
    // position x, not for the parameter's present value, and an empty answer falls through to the
    // plain percent.
    if (auto* parameter = state.getParameter (destinationParameterId (index)))
    {
        const auto text = parameter->getText (x, 64);
        if (text.isNotEmpty())
            return text;
    }

    return juce::String (roundHalfAwayFromZero ((double) x * 100.0)) + "%";
}

juce::String formatRouteAmount (int destination, double amount)
{
    const auto name = routeDestinationName (destination);
    if (name == "None")
        return "0%";

    const auto text = signedPercent (roundHalfAwayFromZero (juce::jlimit (-1.0, 1.0, amount) * 100.0));

    for (auto* plain : plainAmountNames)
        if (name == plain)
            return text;

    if (name.startsWith ("Drive "))
        return text;
    // Both tests are needed: "LFO2 Rate" at 0.25 reads "+25% rate", while an LFO name without Rate
    // keeps the bare percent.
    if (name.startsWith ("LFO") && name.contains ("Rate"))
        return text + " rate";
    if (name.startsWith ("Stereo"))
        return text + " width";
    return text;
}

juce::String modDestinationCategoryName (int destination)
{
    // Must come before the name lookup, which would clamp a negative number to entry 0 and sort it
    // like any other name.
    if (destination < 1)
        return {};

    const auto name = routeDestinationName (destination);

    for (const auto& rule : leadingCategories)
        if (name.startsWith (rule.prefix))
            return rule.category;

    // Placed after the leading prefixes, so a name that fits both keeps its heading, and before
    // the rest, so a Time/Pitch name is never filed under Filter or Other.
    if (isTimePitchName (name))
        return {};

    if (name.startsWith ("Morph"))
        return "Filter";
    for (auto* filterName : filterNames)
        if (name == filterName)
            return "Filter";

    for (const auto& rule : trailingCategories)
        if (name.startsWith (rule.prefix))
            return rule.category;

    return "Other";
}

int triggerIndexOfSource (int source)
{
    if (source < 1)
        return -1;

    const auto name = kelo::ui::nameAt (kelo::ui::modulationSourceNames, std::min (source, movementModulationSource));
    if (! name.startsWith ("Trigger "))
        return -1;

    // The digits start after the eight characters of "Trigger ", so "Trigger 3" parses as 3 and
    // returns 2. A tail without digits parses as 0 and fails the range test.
    const auto trigger = name.substring (8).getIntValue();
    return trigger >= 1 && trigger <= numTriggers ? trigger - 1 : -1;
}

juce::String routeEditorHelpText (const juce::String& key)
{
    for (const auto& help : routeEditorHelpTexts)
        if (key == help.key)
            return help.text;
    return {};
}
} // namespace tavo::ui
