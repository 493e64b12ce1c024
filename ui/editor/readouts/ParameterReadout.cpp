/*
 * Chooses how a parameter's value reads as text, working from its identifier.
 * formatParameterReadout answers the Z Mode identifiers first, then tries the exact table, the
 * prefix table and the decibel list, and hands what is left to genericText, which guesses a unit
 * from words in the identifier. A table hit yields a Form, and formatAs turns that Form and the
 * plain value into text. The first match wins, so the order of these stages decides the unit. Some
 * forms also read other parameters through the context, such as the filter count or a trigger's
 * source.
 */
#include "ui/editor/readouts/ParameterReadout.h"

#include "core/FilterModelCatalogue.h"
#include "ui/editor/EditorNameTables.h"
#include "ui/editor/NumberTexts.h"
#include "ui/editor/modulation/RouteTexts.h"
#include "ui/editor/modulation/TriggerTexts.h"
#include "ui/editor/readouts/ReadoutTexts.h"
#include "ui/editor/readouts/ValueTexts.h"

#include <charconv>

namespace tavo::ui
{
namespace
{
// How a value reads; each identifier or rule below names one.
enum class Form
{
    // A digit at the end of a name is the number of decimals shown. unitPercent clamps to 0..1
    // first, whereas hundredfoldPercent lets values above 1 read as more than 100%.
    frequency, morphPosition, unitPercent, hundredfoldPercent, plainPercent, generalMs, tamerCut, decibels1,
    milliseconds1, ratio, twoDecimals, tamerWidth, percent1, routeAmount, triggerWatch, decibels2
};

// Serves both tables below: in exactRules the id is a whole, case-sensitive identifier, in
// prefixRules just its beginning.
struct ExactRule
{
    const char* id;
    Form form;
};

constexpr ExactRule exactRules[] {
    { "cutoff", Form::frequency },
    { "morph", Form::morphPosition },
    { "mix", Form::unitPercent },
    { "resonance", Form::unitPercent },
    { "stereoImageWidth", Form::hundredfoldPercent },
    { "stereoWidthLow", Form::hundredfoldPercent },
    { "stereoWidthHigh", Form::hundredfoldPercent },
    { "stereoWidthMax", Form::hundredfoldPercent },
    { "stereoImageRotation", Form::plainPercent },
    { "stereoImageAsymmetry", Form::plainPercent },
    { "stereoWidthSplitHz", Form::frequency },
    { "safeReleaseMs", Form::generalMs },
    { "lowEndTamerFreqHz", Form::frequency },
    { "lowEndTamerLowPassHz", Form::frequency },
    { "sidechainCompDetectorLowHz", Form::frequency },
    { "sidechainCompDetectorHighHz", Form::frequency },
    { "sidechainCompLowBandMaxHz", Form::frequency },
    { "sidechainCompHighBandMinHz", Form::frequency },
    { "sidechainCompCrossoverHz", Form::frequency },
    { "driveBandLowFreqHz", Form::frequency },
    { "driveBandHighFreqHz", Form::frequency },
    { "bassBoostFreqHz", Form::frequency },
    { "lowEndTamerAmountDb", Form::tamerCut },
    { "sidechainCompThresholdDb", Form::decibels1 },
    { "sidechainCompKneeDb", Form::decibels1 },
    { "sidechainCompRangeDb", Form::decibels1 },
    { "sidechainCompAutoDuckDepthDb", Form::decibels1 },
    { "driveBandLowAmountDb", Form::decibels1 },
    { "driveBandHighAmountDb", Form::decibels1 },
    { "bassBoostAmountDb", Form::decibels1 },
    { "sidechainCompAttackMs", Form::milliseconds1 },
    { "sidechainCompReleaseMs", Form::milliseconds1 },
    { "sidechainCompAutoDuckHoldMs", Form::milliseconds1 },
    { "sidechainCompRatio", Form::ratio },
    { "lowEndTamerQ", Form::twoDecimals },
    { "sidechainCompAutoDuckQ", Form::twoDecimals },
    { "lowEndTamerWidth", Form::tamerWidth },
    { "sidechainCompMix", Form::hundredfoldPercent },
    { "sidechainCompLowAmount", Form::hundredfoldPercent },
    { "sidechainCompHighAmount", Form::hundredfoldPercent },
    { "sidechainCompAutoDuckSensitivity", Form::hundredfoldPercent },
    { "sidechainCompOverlapPct", Form::percent1 },
};

// Compared without regard to case, in this order.
constexpr ExactRule prefixRules[] {
    { "modAmount", Form::routeAmount },
    { "modDepth", Form::routeAmount },
    { "modSlew", Form::milliseconds1 },
    { "modCurveParam", Form::unitPercent },
    { "modMin", Form::unitPercent },
    { "modMax", Form::unitPercent },
    { "modTriggerThreshold", Form::triggerWatch },
    { "modTriggerHysteresis", Form::unitPercent },
    { "modTriggerHoldMs", Form::milliseconds1 },
    { "modTriggerAttackMs", Form::milliseconds1 },
    { "modTriggerReleaseMs", Form::milliseconds1 },
};

// Matched whole and shown with two decimals. They are tested before genericText, whose word rules
// would give these identifiers one decimal.
constexpr const char* decibelIds[] { "drive", "outputTrim", "inputTrim", "safeCeilingDb" };

// The families the Z Mode engine can morph between: LP, HP, BP, NOTCH and EQ.
constexpr unsigned zModeFamilyMask = 0x8fu;

// A parameter's float as the decimal it reads as (its shortest exact form), so a stored 0.005
// rounds as 0.005 does rather than as the binary value just below it.
double asWritten (float value)
{
    // The shortest text that reads back as the same float is parsed again as a double, which drops
    // the digits a direct widening would expose. If the conversion to text fails, the widened
    // float is kept.
    char buffer[32];
    const auto written = std::to_chars (buffer, buffer + sizeof (buffer), value);
    double result = value;
    if (written.ec == std::errc())
        std::from_chars (buffer, written.ptr, result);
    return result;
}
juce::String general (double v) { return formatGeneralNumber (v); }

bool containsAny (const juce::String& text, std::initializer_list<const char*> words)
{
    for (auto* w : words)
        if (text.contains (w))
            return true;
    return false;
}

float stateValue (const juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    return getParameterRealValue (state, id, 0.0f);
}

// Reports the first condition that fails, so the order of the returns at the end decides which
// reason is shown when several apply.
juce::String zModeAvailability (const ParameterReadoutContext& c)
{
    const auto engine = (int) stateValue (c.parameters, "morphEngine");
    const auto count = (int) stateValue (c.parameters, "morphCount");
    // Either setting is enough: ultra2Frame switched on counts as parallel whatever routingMode
    // holds.
    const auto parallel = stateValue (c.parameters, "ultra2Frame") > 0.5f || (int) stateValue (c.parameters, "routingMode") == 0;

    auto supported = c.catalogue != nullptr && ! c.catalogue->empty();
    if (supported)
    {
        // Slots 0 and 1 are the pair being morphed, so both need a supported family; the other
        // slots are not looked at.
        for (auto slot : { 0, 1 })
        {
            const auto index = juce::jlimit (0, (int) c.catalogue->size() - 1, c.slotModels[(size_t) slot]);
            const auto family = (*c.catalogue)[(size_t) index].family;
            // The range test comes before the shift, because shifting by a negative or too large
            // family number is undefined. The mask has bits 0, 1, 2, 3 and 7 set, so family 7
            // passes and family 4 does not.
            supported = supported && family >= 0 && family <= 10 && ((zModeFamilyMask >> family) & 1u) != 0;
        }
    }

    if (engine != 1)
        return "Disabled (Legacy Engine)";
    // morphCount is a choice index, not a number of filters: 0 stands for two, so 1 and above mean
    // more slots than the pair.
    if (count >= 1)
        return "Disabled (Needs 2 slots)";
    if (! parallel)
        return "Disabled (Needs Parallel routing)";
    if (! supported)
        return "Disabled (Unsupported Models)";
    return "Enabled";
}

juce::String triggerWatchText (const ParameterReadoutContext& c, const juce::String& id, double v)
{
    // The digits link a threshold to its own source parameter: "modTriggerThreshold3" leads to
    // "modTriggerSource3". Without digits the edited trigger is used, counted from 0, so index 4
    // reads "modTriggerSource5" and -1 falls back to trigger 1.
    auto digits = id.retainCharacters ("0123456789");
    if (digits.isEmpty())
        digits = juce::String (juce::jmax (c.editedTriggerIndex, 0) + 1);
    // Clamped so that an unexpected stored value still indexes a valid source name.
    const auto source = juce::jlimit (0, triggerSourceNames.size() - 1,
                                      roundHalfAwayFromZero (getParameterRealValue (c.parameters, "modTriggerSource" + digits, 0.0f)));
    return formatTriggerWatchValue (c.parameters, triggerSourceNames[source], v);
}

// A new Form needs a case here as well as a table entry; a value without a case ends in the empty
// string after the switch.
juce::String formatAs (Form form, const ParameterReadoutContext& c, const juce::String& id, double v)
{
    switch (form)
    {
        case Form::frequency:          return formatFrequency (v);
        case Form::morphPosition:
        {
            const auto count = (int) stateValue (c.parameters, "morphCount");
            return formatMorphXText (count < 1 ? 2 : (count == 1 ? 4 : 8), v);
        }
        case Form::unitPercent:        return formatPercentText (juce::jlimit (0.0, 1.0, v));
        case Form::hundredfoldPercent: return general (v * 100.0) + "%";
        case Form::plainPercent:       return general (v) + "%";
        case Form::generalMs:          return general (v) + " ms";
        // The minus sign is added to the text, so an amount of 6 reads "-6.0 dB".
        case Form::tamerCut:           return "-" + fixedDecimals (v, 1) + " dB";
        case Form::decibels1:          return fixedDecimals (v, 1) + " dB";
        case Form::milliseconds1:      return fixedDecimals (v, 1) + " ms";
        case Form::ratio:              return fixedDecimals (v, 2) + ":1";
        case Form::twoDecimals:        return fixedDecimals (v, 2);
        case Form::tamerWidth:         return v <= 0.01 ? juce::String ("Mono") : general (v * 100.0) + "%";
        case Form::percent1:           return fixedDecimals (v, 1) + "%";
        case Form::routeAmount:
        {
            // Limits the amount to -100..100 before rounding: 0.256 reads "+26%", -3 reads
            // "-100%", and 0 gets no sign.
            const auto p = roundHalfAwayFromZero (v < -1.0 ? -100.0 : juce::jmin (v, 1.0) * 100.0);
            return (p > 0 ? "+" : "") + juce::String (p) + "%";
        }
        case Form::triggerWatch:       return triggerWatchText (c, id, v);
        case Form::decibels2:          return fixedDecimals (v, 2) + " dB";
    }
    return {};
}

// The tests run from specific to loose, so reordering them changes units: an identifier ending in
// "AmountDb" must meet the decibel test before the word "amount" would turn it into a percentage.
juce::String genericText (juce::RangedAudioParameter& parameter, const juce::String& id, double v)
{
    const auto low = id.toLowerCase();

    if (low.endsWith ("hz") || low.contains ("cutoff") || low == "sidechainhp" || low == "sidechainlp")
        return formatFrequency (v);
    if (low.endsWith ("ms") || containsAny (low, { "attack", "decay", "release", "hold", "lag", "slew", "delay", "smoothing" }))
        return v < 100.0 ? fixedDecimals (v, 1) + " ms" : general (v) + " ms";
    if (low.endsWith ("db") || low.contains ("trim") || low == "drive" || low.contains ("amountdb") || low.contains ("depthdb"))
        return fixedDecimals (v, 1) + (low.contains ("ceiling") ? " dBFS" : " dB");
    if (low.contains ("ratio"))
        return fixedDecimals (v, 2) + ":1";
    if (low.endsWith ("q"))
        return fixedDecimals (v, 2);
    if (containsAny (low, { "pan", "rotation", "asymmetry" }))
    {
        // These values are already in percent and are not scaled: -30 reads "L 30%", and anything
        // closer to zero than 0.05 counts as centred.
        if (std::abs (v) < 0.05)
            return "Centre";
        return juce::String (v < 0.0 ? "L " : "R ") + juce::String (roundHalfAwayFromZero (std::abs (v))) + "%";
    }
    if (low.contains ("width"))
        return v <= 0.01 && low.contains ("tamer") ? juce::String ("Mono") : general (v * 100.0) + "%";
    if (low.contains ("intensity"))
        return fixedDecimals (v, 2) + "x";
    if (low.startsWith ("macro")
        || containsAny (low, { "morph", "resonance", "mix", "track", "transform", "character", "depth", "sustain",
                               "sensitivity", "amount", "overlap", "step", "point", "start" }))
    {
        // Overlap is already a percentage, while the others are fractions: 0.05 becomes 5 and
        // reads "5.0%". Values from 10 up use the general number format.
        const auto w = low.contains ("overlap") ? v : v * 100.0;
        return w < 10.0 ? fixedDecimals (w, 1) + "%" : general (w) + "%";
    }

    // getText expects the normalised value, not v. The substring enforces the length even if a
    // parameter's own text function ignores the limit it is given.
    const auto own = parameter.getText (parameter.getValue(), 20).substring (0, 20);
    return own.isNotEmpty() ? own : fixedDecimals (v, 3);
}
} // namespace

juce::String formatParameterReadout (const ParameterReadoutContext& c, const juce::String& id,
                                     juce::AudioProcessorParameter* parameter)
{
    if (parameter == nullptr)
        return {};
    // Decided before the cast, because this text describes the state of the engine and does not
    // use the parameter's own value.
    if (id == "zPlaneMorphEnable" || id == "morphEngine")
        return zModeAvailability (c);

    auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
    // Without a range there is no plain value to convert to, so the normalised 0..1 value is
    // shown.
    if (ranged == nullptr)
        return fixedDecimals (parameter->getValue(), 3);

    const auto v = asWritten (ranged->convertFrom0to1 (ranged->getValue()));

    for (const auto& rule : exactRules)
        if (id == rule.id)
            return formatAs (rule.form, c, id, v);
    if (id.startsWith ("sidechainPumpTargetBand") && id.endsWith ("Hz"))
        return formatFrequency (v);

    // Prefixes cover the numbered route and trigger parameters: "modSlew12" matches "modSlew" and
    // reads in milliseconds.
    for (const auto& rule : prefixRules)
        if (id.startsWithIgnoreCase (rule.id))
            return formatAs (rule.form, c, id, v);

    for (auto* decibelId : decibelIds)
        if (id == decibelId)
            return formatAs (Form::decibels2, c, id, v);

    return genericText (*ranged, id, v);
}
} // namespace tavo::ui
