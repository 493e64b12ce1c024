/*
 * Turns live parameter values into the short texts that readouts show. formatControlValue is the
 * main path: it branches on the parameter's type, and a plain float goes on to a rule table that
 * picks the unit from the spelling of the identifier. Smaller functions map identifiers to slot,
 * scene and field labels, and appendMatrixUsage walks the routes and prints those that feed one
 * destination. Only constant tables are kept between calls, so each text reflects the state at
 * that moment.
 */
#include "ui/editor/readouts/ValueTexts.h"

#include "ui/editor/NumberTexts.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteFields.h"
#include "ui/editor/modulation/RouteTexts.h"
#include "ui/kelo/ModulationNameTables.h"

#include <cmath>
#include <vector>

namespace tavo::ui
{
namespace
{
    enum class ValueForm
    {
        hertz,
        milliseconds,
        decibels,
        ratio,
        plainQ,
        pan,
        width,
        intensity,
        percentField,
        bandAmount,
        signedAmount,
        unitPercent
    };

    // Matched against the identifier in lower case; the first rule with any hit wins, and a
    // float without a hit reads as a plain number with three decimals. `except` names identifiers
    // whose hit is only an accident of spelling ("morphz" ends in "hz", "threshold" holds "hold"),
    // so they fall through to the rule that fits them.
    struct ValueRule
    {
        ValueForm form;
        std::vector<const char*> endsWith, contains, equals, startsWith, except;
    };

    // Built once on first use. Row order decides between overlapping hits: "modamount3" and
    // "sidechaincomplowamount" both contain "amount" as well, so their rows must stand before
    // unitPercent, whose list is the broadest.
    const std::vector<ValueRule>& valueRules()
    {
        static const std::vector<ValueRule> rules {
            { ValueForm::hertz, { "hz" }, { "cutoff" }, { "sidechainhp", "sidechainlp" }, {}, { "morphz" } },
            { ValueForm::milliseconds, { "ms" }, { "attack", "decay", "release", "hold", "lag", "slew", "delay", "smoothing" }, {}, {}, { "threshold" } },
            { ValueForm::decibels, { "db", "drive" }, { "trim", "amountdb", "depthdb" }, {}, {}, {} },
            { ValueForm::ratio, {}, { "ratio" }, {}, {}, {} },
            { ValueForm::plainQ, { "q" }, {}, {}, {}, {} },
            { ValueForm::pan, {}, { "pan", "rotation", "asymmetry" }, {}, {}, {} },
            { ValueForm::width, {}, { "width" }, {}, {}, {} },
            { ValueForm::intensity, {}, { "intensity" }, {}, {}, {} },
            { ValueForm::percentField, { "pct" }, {}, {}, {}, {} },
            { ValueForm::bandAmount, {}, {}, { "sidechaincomplowamount", "sidechaincomphighamount" }, {}, {} },
            // Route amounts and depths swing -1..+1, so they read signed rather than clamped.
            { ValueForm::signedAmount, {}, {}, {}, { "modamount", "moddepth" }, {} },
            { ValueForm::unitPercent, {}, { "morph", "resonance", "mix", "track", "transform", "character", "depth", "sustain",
                                            "sensitivity", "amount", "step", "point", "start" }, {}, { "macro" }, {} },
        };
        return rules;
    }

    // Tests `except` first, since one hit there rules the row out whatever the other lists say.
    // After that a single hit in one list is enough, and an empty list never matches. Comparisons
    // are case-sensitive, so id must already be in lower case.
    bool matchesRule (const ValueRule& rule, const juce::String& id)
    {
        for (auto* s : rule.except)
            if (id.contains (s))
                return false;
        for (auto* s : rule.endsWith)
            if (id.endsWith (s))
                return true;
        for (auto* s : rule.contains)
            if (id.contains (s))
                return true;
        for (auto* s : rule.equals)
            if (id == s)
                return true;
        for (auto* s : rule.startsWith)
            if (id.startsWith (s))
                return true;
        return false;
    }

    // Returns from the switch at the first matching rule, so a new ValueForm needs its own case
    // here or the loop would go on to later rules. Example: "morphz" is refused by the hertz row,
    // misses the rows between and ends at unitPercent through "morph".
    juce::String formatFloatValue (const juce::String& lowerId, double v)
    {
        for (const auto& rule : valueRules())
        {
            if (! matchesRule (rule, lowerId))
                continue;

            switch (rule.form)
            {
                case ValueForm::hertz: return formatHertz (v);
                case ValueForm::milliseconds: return formatMilliseconds (v);
                case ValueForm::decibels: return fixedDecimals (v, 1) + (lowerId.contains ("ceiling") ? " dBFS" : " dB");
                case ValueForm::ratio: return fixedDecimals (v, 2) + ":1";
                case ValueForm::plainQ: return fixedDecimals (v, 2);
                case ValueForm::pan:
                    // The value is taken as percent already, not as a fraction: -30 gives "L 30%".
                    // The letter carries the side, so the number is printed without its sign.
                    if (std::abs (v) < 0.05)
                        return "Centre";
                    return juce::String (v < 0.0 ? "L " : "R ") + juce::String (roundHalfAwayFromZero (std::abs (v))) + "%";
                case ValueForm::width:
                    // Width is a factor, so 1.2 is scaled to 120 percent. Only identifiers
                    // containing "tamer" read "Mono" at the bottom end; others show the number.
                    if (v <= 0.01 && lowerId.contains ("tamer"))
                        return "Mono";
                    return formatGeneralNumber (v * 100.0) + "%";
                case ValueForm::intensity: return fixedDecimals (v, 2) + "x";
                case ValueForm::percentField: return (v < 10.0 ? fixedDecimals (v, 1) : formatGeneralNumber (v)) + "%";
                case ValueForm::bandAmount: return formatGeneralNumber (v * 100.0) + "%";
                case ValueForm::signedAmount: return formatSignedPercent (v);
                case ValueForm::unitPercent: return formatUnitPercent (v);
            }
        }
        return fixedDecimals (v, 3);
    }

    juce::String sourceName (int source)
    {
        return kelo::ui::nameAt (kelo::ui::modulationSourceNames, juce::jmin (source, lastSource));
    }
} // namespace

float getParameterRealValue (const juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, float fallback)
{
    return readPlainValue (state, parameterId, fallback);
}

juce::String currentChoiceText (const juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
{
    auto* choice = dynamic_cast<juce::AudioParameterChoice*> (state.getParameter (parameterId));
    // The cast gives null both for a missing parameter and for one of another type. An empty list
    // has to leave here too, because the clamp below would get an upper limit of -1.
    if (choice == nullptr || choice->choices.isEmpty())
        return {};

    // The plain value is a float index, so it is rounded before use, and the clamp keeps a value
    // outside the list on its first or last entry.
    const auto index = roundHalfAwayFromZero (getParameterRealValue (state, parameterId, 0.0f));
    return choice->choices[juce::jlimit (0, choice->choices.size() - 1, index)];
}

juce::String switchStateText (const juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
{
    auto* parameter = state.getParameter (parameterId);
    if (parameter == nullptr)
        return "Off";

    // A boolean's normalised value is its value; it counts as on from the middle up, as the
    // parameter itself does.
    if (dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr)
        return parameter->getValue() >= 0.5f ? "On" : "Off";

    return getParameterRealValue (state, parameterId, 0.0f) > 0.5f ? "On" : "Off";
}

juce::String formatControlValue (const juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
{
    // Choice and boolean are tested before the float path, because their identifiers could also
    // hit a spelling rule. A missing parameter makes both casts null and is formatted as 0.0, so
    // an unknown "cutoff" reads "0.0 Hz".
    auto* parameter = state.getParameter (parameterId);

    if (dynamic_cast<juce::AudioParameterChoice*> (parameter) != nullptr)
        return currentChoiceText (state, parameterId);

    if (dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr)
        return switchStateText (state, parameterId);

    return formatFloatValue (parameterId.toLowerCase(), getParameterRealValue (state, parameterId, 0.0f));
}

juce::String formatHertz (double hz)
{
    // The unit is chosen before rounding, so 999.96 still reads "1000.0 Hz" while 1000 becomes
    // "1.00 kHz".
    if (hz >= 1000.0)
        return fixedDecimals (hz / 1000.0, 2) + " kHz";
    return fixedDecimals (hz, 1) + " Hz";
}

juce::String formatSignedPercent (double amount)
{
    // Rounding comes before the sign is chosen, so 0.004 becomes 0 and reads "0%" rather than
    // "+0%"; 1.7 is clamped first and reads "+100%".
    const auto percent = roundHalfAwayFromZero (juce::jlimit (-1.0, 1.0, amount) * 100.0);
    return (percent > 0 ? "+" : "") + juce::String (percent) + "%";
}

juce::String formatMilliseconds (double ms)
{
    return fixedDecimals (ms, 1) + " ms";
}

juce::String destinationDisplayName (int destination)
{
    return kelo::ui::nameAt (kelo::ui::modulationDestinationNames, juce::jlimit (0, lastDestination, destination));
}

juce::String filterSlotLabel (const juce::String& parameterId)
{
    // The three digits after "model" are X, Y and Z, and the slot is 1 + X + 2Y + 4Z: "model011"
    // gives 1 + 0 + 2 + 4 = 7. Matching is exact and case-sensitive.
    static const struct
    {
        const char *id, *label;
    } slots[] {
        { "model000", "Slot 1 / X0 Y0 Z0" }, { "model100", "Slot 2 / X1 Y0 Z0" }, { "model010", "Slot 3 / X0 Y1 Z0" },
        { "model110", "Slot 4 / X1 Y1 Z0" }, { "model001", "Slot 5 / X0 Y0 Z1" }, { "model101", "Slot 6 / X1 Y0 Z1" },
        { "model011", "Slot 7 / X0 Y1 Z1" }, { "model111", "Slot 8 / X1 Y1 Z1" }, { "filterA", "legacy Filter A" },
        { "filterB", "legacy Filter B" },
    };
    for (const auto& s : slots)
        if (parameterId == s.id)
            return s.label;
    return {};
}

juce::String sceneLetterOfParameter (const juce::String& parameterId)
{
    // Builds the prefix through scenePrefixOfLetter, so both directions share one spelling;
    // "sceneBCutoff" gives "B".
    for (auto* letter : { "A", "B", "C" })
        if (parameterId.startsWith (scenePrefixOfLetter (letter)))
            return letter;
    return {};
}

juce::String scenePrefixOfLetter (const juce::String& letter)
{
    if (letter == "A" || letter == "B" || letter == "C")
        return "scene" + letter;
    return {};
}

juce::String sceneFieldLabel (const juce::String& parameterId)
{
    // Only the ending is compared, so the scene plays no part: "sceneAMix" and "sceneCMix" both
    // give "Mix". No ending is the tail of another, so the order of the rows is free.
    static const struct
    {
        const char *ending, *label;
    } fields[] {
        { "MorphX", "Morph X" }, { "MorphY", "Morph Y" }, { "MorphZ", "Morph Z" }, { "Cutoff", "Cutoff" },
        { "Resonance", "Resonance" }, { "Drive", "Drive" }, { "Mix", "Mix" }, { "Track", "Track" },
        { "Transform", "Transform" }, { "Character", "Character" },
    };
    for (const auto& f : fields)
        if (parameterId.endsWith (f.ending))
            return f.label;
    return {};
}

juce::String triggerOutputDescription (int outputMode)
{
    // The same sentences and fallback stand in triggerOutputHelp, so a change of wording has to be
    // made in both to keep them alike.
    static const char* const descriptions[] {
        "Gate stays high while the condition is true. Use it to hold a modulation route open.",
        "Pulse emits a timed hit each time the condition fires. Use it for rhythmic stabs, flips, or short modulation accents.",
        "Envelope turns the trigger into a shaped attack/release contour. Use it for plucks, swells, and softened trigger movement.",
        "Toggle flips state on each event. Use it for A/B-style changes that alternate each time the trigger fires.",
        "Sample & Hold grabs the watched value when the trigger fires and holds it until the next event.",
    };
    // The mode is an unsigned index: a negative one is as far out of the table as a large one.
    if (outputMode < 0 || outputMode >= (int) std::size (descriptions))
        return "Choose the shape of the signal sent from this trigger into the modulation matrix.";
    return descriptions[outputMode];
}

void appendMatrixUsage (const juce::AudioProcessorValueTreeState& state, juce::StringArray& lines, int destination)
{
    lines.add ({});
    lines.add ("Matrix usage:");

    if (destination <= 0)
    {
        lines.add ("  This control is not a direct Matrix destination.");
        return;
    }

    // Taken after the heading lines, so the comparison at the end sees only whether routes were
    // added.
    const auto before = lines.size();

    for (int route = 1; route <= numRoutes; ++route)
    {
        const auto onId = routeFieldId ("modOn", route), dstId = routeFieldId ("modDst", route);
        const auto amountId = routeFieldId ("modAmount", route), slewId = routeFieldId ("modSlew", route);

        // A route lacking one of its four parameters is left out whole; reading on would print the
        // 0.0 fallbacks as if they were settings.
        if (state.getParameter (onId) == nullptr || state.getParameter (dstId) == nullptr
            || state.getParameter (amountId) == nullptr || state.getParameter (slewId) == nullptr)
            continue;

        if (getParameterRealValue (state, onId, 0.0f) <= 0.5f
            || (int) getParameterRealValue (state, dstId, 0.0f) != destination)
            continue;

        // Routes count from 1 in identifiers and text, but getRouteSourceIndex takes them from 0,
        // hence route - 1. Its last argument picks the main source (false) or the via source
        // (true).
        auto line = "  Route " + juce::String (route) + ": " + sourceName (getRouteSourceIndex (state, route - 1, false))
                    + " -> " + destinationDisplayName (destination)
                    + "  |  Amount " + formatSignedPercent (getParameterRealValue (state, amountId, 0.0f))
                    + "  |  Slew " + fixedDecimals (getParameterRealValue (state, slewId, 0.0f), 1) + " ms";

        if (const auto via = getRouteSourceIndex (state, route - 1, true); via != 0)
            line << "  |  Via " << sourceName (via);

        lines.add (line);
    }

    if (lines.size() == before)
        lines.add ("  No active routes yet. Drag a source here or choose it as a Matrix destination.");
}
} // namespace tavo::ui
