/*
 * Turns a watched signal's name, a normalised value or a rule index into the English texts shown
 * for a trigger, and colours dock tab buttons. Two constant tables do most of the work: one holds
 * headings, scale labels and help, the other says how a value is printed. Both are searched from
 * the top and the first row that accepts the name wins, so row order is part of their meaning.
 * Live numbers come from the parameter state passed in, with built-in fallbacks for absent
 * parameters. Out-of-range rules, bands and selections give a generic sentence, an empty text or
 * the nearest list entry.
 */
#include "ui/editor/modulation/TriggerTexts.h"

#include "ui/editor/EditorNameTables.h"
#include "ui/editor/NumberTexts.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteTexts.h"

#include <array>
#include <cmath>

namespace tavo::ui
{
namespace
{
    // A row matches a name equal to one of its names, or beginning with its prefix when it has
    // one; rows are tried from the top, so a later prefix row never takes an earlier exact name.
    struct NameMatch
    {
        // Unused slots stay null and are skipped by matches, so a row may give anything from no
        // exact name to four.
        std::array<const char*, 4> names {};
        // Null means the row accepts exact names only. A row may also set both, as the value row
        // for "MIDI Pitch Bend" and "LFO" does.
        const char* prefix = nullptr;

        // Exact names are tried before the prefix, and both comparisons are case-sensitive, so a
        // watch name must be spelled just as in the tables.
        bool matches (const juce::String& name) const
        {
            for (auto* candidate : names)
                if (candidate != nullptr && name == candidate)
                    return true;
            return prefix != nullptr && name.startsWith (prefix);
        }
    };

    // Builds an exact-only match. The null prefix matters: "Time/Pitch Pitch" must not also take
    // longer names that merely start with it.
    NameMatch is (const char* a, const char* b = nullptr, const char* c = nullptr, const char* d = nullptr)
    {
        return { { a, b, c, d }, nullptr };
    }

    // Builds a prefix-only match. Such a row has to stand below the rows for more specific names
    // with the same beginning, otherwise it would hide them.
    NameMatch beginsWith (const char* prefix) { return { {}, prefix }; }

    //==============================================================================
    // A range heading is either fixed or the watch name followed by a suffix; a null signal
    // label means the watch name itself.
    struct WatchRow
    {
        NameMatch match;
        // Each row sets either this or titleSuffix, and describeTriggerWatchSignal looks at the
        // suffix only when this is null.
        const char* title;         // null: name + titleSuffix
        const char* titleSuffix;
        // The three labels name the low end, the middle and the high end of the signal's scale, in
        // that order. They are fixed texts and do not follow the parameter's actual range.
        const char* start;
        const char* mid;
        const char* end;
        // Set where the wording in a sentence differs from the watch name: "Track" reads as
        // "Tracking" and "Stereo Balance" as "Balance".
        const char* signal;        // null: the name
        const char* help;
    };

    // The array size is written out by hand. One row too many does not compile, while one too few
    // leaves a trailing empty row that matches nothing, so change the number together with the
    // rows.
    const std::array<WatchRow, 32>& watchRows()
    {
        // Keep specific rows above general ones: "Morph Time" stands before the "Morph " prefix,
        // and "Sidechain Target Band" before "Sidechain". A name without an exact row falls
        // through to its family, so "Time/Pitch Formant" gets the heading "Time/Pitch Formant
        // range" with Low, Middle and High. The texts become juce::String from plain char
        // pointers, so they must stay ASCII.
        static const std::array<WatchRow, 32> rows {{
            { is ("Cutoff"),              "Cutoff range",             nullptr,            "20 Hz",    "1 kHz",     "20 kHz",      "Cutoff",             "Set where the cutoff movement should open, fire, or enter a range." },
            { is ("Resonance"),           "Resonance range",          nullptr,            "0%",       "50%",       "100%",        "Resonance",          "Set how much resonance must build before this trigger reacts." },
            { is ("Drive"),               "Drive range",              nullptr,            "0 dB",     "12 dB",     "24 dB",       "Drive",              "React when drive amount gets into a chosen saturation zone." },
            { is ("Mix"),                 "Mix range",                nullptr,            "Dry 0%",   "Blend 50%", "Wet 100%",    "Mix",                "React when the effect balance moves past a dry/wet point." },
            { is ("Morph Intensity"),     "Morph intensity range",    nullptr,            "0.00x",    "1.00x",     "2.00x",       "Morph Intensity",    "React when the morph engine amount moves into a chosen intensity zone." },
            { is ("Morph Time"),          "Morph time range",         nullptr,            "0 ms",     "400 ms",    "800 ms",      "Morph Time",         "React when morph smoothing time becomes short, medium, or long." },
            { beginsWith ("Morph "),      nullptr,                    " range",           "Filter 1", "Filter 2",  "Filter 3",    nullptr,              "Use the morph position as a trigger so zones in the morph space can fire routes." },
            { is ("Time/Pitch Pitch"),    "Time/Pitch pitch range",   nullptr,            "-24 st",   "0 st",      "+24 st",      "Time/Pitch Pitch",   "React when the pitch pull moves into a chosen transposition zone." },
            { is ("Time/Pitch Stretch"),  "Time/Pitch stretch range", nullptr,            "Rush",     "Neutral",   "Pull",        "Time/Pitch Stretch", "React when the time stretch moves between rushed, neutral, or dragged motion." },
            { is ("Time/Pitch Grain"),    "Time/Pitch grain range",   nullptr,            "Tight",    "Medium",    "Wide",        "Time/Pitch Grain",   "React to grain window size for tighter or smeared buffer movement." },
            { is ("Time/Pitch Enable", "Time/Pitch Link", "Time/Pitch Freeze", "Time/Pitch Reverse"),
                                          nullptr,                    " switch range",    "Off",      "Switch",    "On",          nullptr,              "Use this Time/Pitch switch state as a trigger source." },
            { is ("Time/Pitch Style"),    "Time/Pitch style range",   nullptr,            "Break",    "Elastic",   "Freeze",      nullptr,              "React to the selected Time/Pitch character family." },
            { is ("Time/Pitch Sync"),     "Time/Pitch sync range",    nullptr,            "Free",     "1/16",      "1/16T",       nullptr,              "React to the selected Time/Pitch clock division." },
            { beginsWith ("Time/Pitch"),  nullptr,                    " range",           "Low",      "Middle",    "High",        nullptr,              "Use this Time/Pitch control position as the trigger watch signal." },
            { is ("Track"),               "Key tracking range",       nullptr,            "0%",       "50%",       "100%",        "Tracking",           "React when keyboard tracking becomes low, medium, or strong." },
            { is ("Output Trim"),         "Output trim range",        nullptr,            "-24 dB",   "0 dB",      "+12 dB",      nullptr,              "Use the output trim position as the trigger watch signal." },
            { is ("Transform", "Character"),
                                          nullptr,                    " range",           "Low",      "Medium",    "High",        nullptr,              "Use this control's position as the trigger watch signal." },
            { beginsWith ("LFO"),         nullptr,                    " wave range",      "Negative", "Zero",      "Positive",    nullptr,              "The LFO is bipolar: 0% is the negative trough, 50% is the zero crossing, and 100% is the positive peak." },
            { beginsWith ("ENV"),         nullptr,                    " envelope range",  "Idle",     "Body",      "Peak",        nullptr,              "React to envelope level, useful for attack-only or sustain-zone routing." },
            { beginsWith ("Sidechain Target Band"),
                                          nullptr,                    " signal range",    "Silent",   "Present",   "Strong",      nullptr,              "React to energy inside this duck target band. Use Below when no signal should trigger." },
            { beginsWith ("Sidechain"),   nullptr,                    " energy range",    "Quiet",    "Groove",    "Peak",        nullptr,              "Set the energy level or band range that should open this trigger." },
            { is ("Stereo Balance"),      "Stereo balance range",     nullptr,            "Left",     "Centre",    "Right",       "Balance",            "React when the image leans left, right, or crosses centre." },
            { is ("Stereo Width"),        "Stereo width range",       nullptr,            "Mono",     "100%",      "200%",        "Width",              "React when the stereo field narrows or widens into a chosen zone." },
            { is ("Stereo Mid Energy"),   "Mid energy range",         nullptr,            "Low mid",  "Balanced",  "Strong mid",  "Mid energy",         "React to the centre image energy of the stereo field." },
            { is ("Stereo Side Energy"),  "Side energy range",        nullptr,            "Low side", "Balanced",  "Strong side", "Side energy",        "React to the side image energy of the stereo field." },
            { is ("Input Level"),         "Input level range",        nullptr,            "Quiet",    "Nominal",   "Peak",        "Input level",        "Use input loudness as a trigger source before it reaches the matrix route." },
            { is ("MIDI Key"),            nullptr,                    " range",           "C-1",      "E4",        "G9",          nullptr,              "Use incoming MIDI note position as a threshold trigger." },
            { is ("MIDI Pitch Bend"),     nullptr,                    " range",           "-100%",    "Centre",    "+100%",       nullptr,              "Use incoming pitch-bend position as a threshold trigger." },
            { is ("MIDI Gate", "MIDI Sustain"),
                                          nullptr,                    " range",           "Off",      "Switch",    "On",          nullptr,              "Use incoming MIDI switch state as a threshold trigger." },
            { beginsWith ("MIDI"),        nullptr,                    " range",           "0%",       "50%",       "100%",        nullptr,              "Use incoming MIDI performance data as a threshold trigger." },
            { beginsWith ("Macro"),       nullptr,                    " range",           "Minimum",  "Middle",    "Maximum",     nullptr,              "Let a macro position become a switch, gate, pulse, or sample-and-hold source." },
            { beginsWith (""),            nullptr,                    " range",           "0%",       "50%",       "100%",        nullptr,              "Set the watched signal point or range that should drive this trigger." },
        }};
        return rows;
    }

    //==============================================================================
    constexpr std::array<const char*, 6> ruleSentences[] {
        { "Output is active while ", "Output is active while ", "Fires when ", "Fires when ", "Output is active only while ", "Output is active when " },
        { " is above the threshold.", " is below the threshold.", " moves upward across the threshold.", " moves downward across the threshold.",
          " sits inside the selected range.", " is outside the selected range." },
    };

    // Same layout as ruleSentences: the first list opens the tip and the second ends it, with the
    // signal label between them. A null ending marks a tip that is already a whole sentence.
    constexpr std::array<const char*, 6> ruleTips[] {
        { "Use Above for opens, boosts, or gates that should stay active once ",
          "Use Below for inverse gates, quiet-zone effects, or failsafe movement when ",
          "Use Crosses Up for one-shot hits when ",
          "Use Crosses Down for release hits, drop-outs, or transitions when ",
          "Use Inside Range when only the middle zone should count, for example morph-space sweet spots or a sidechain band window.",
          "Use Outside Range when the centre should be ignored and only low/high extremes should trigger." },
        { " gets strong.",
          " drops away.",
          " rises past the point, like firing a pulse into Drive or Mix.",
          " falls below the point.",
          nullptr,   // tips 4 and 5 name no signal
          nullptr },
    };

    // Both bounds checks rely on this matching the width of the lists above. A new rule needs an
    // entry in all four lists as well as a higher count here, since a higher count alone would let
    // the lookups read past their ends.
    constexpr int numRules = 6;

    //==============================================================================
    // The real value a row prints: the parameter's own mapping of v, or scale * v + offset
    // without the parameter; rows without an identifier print from v itself.
    struct ValueRow
    {
        NameMatch match;
        // Null for signals that are printed straight from the normalised value; scale and offset
        // are then not read.
        const char* parameterId;
        float scale, offset;
        // Receives the real value and the normalised v. Rows with an identifier print the first,
        // rows without one print from the second. The lambdas capture nothing, which is what lets
        // them convert to a plain function pointer.
        juce::String (*format) (double value, float v);
    };

    // Returns only a plus sign or nothing, because a negative number already prints its own minus.
    // The flag decides about exact zero: pitch shows "+0.0 st", while output trim shows "0.0 dB".
    juce::String sign (double value, bool zeroIsPositive)
    {
        return (value > 0.0 || (zeroIsPositive && juce::exactlyEqual (value, 0.0))) ? "+" : "";
    }

    // The halfway point counts as on, so exactly 0.5 reads "On".
    juce::String onOff (float v) { return v >= 0.5f ? "On" : "Off"; }

    // Prints a 0..1 position as a distance from the middle, with a caller-supplied text for each
    // side.
    juce::String bipolarText (float v, const char* centre, const char* negative, const char* positive)
    {
        // Maps 0..1 to -1..1, so v = 0.25 becomes -0.5 and balance prints "L 50%".
        const auto b = 2.0 * (double) v - 1.0;
        // Positions within one percent of the middle show the centre text. Without this band a
        // tiny offset would round to a signed "0%".
        if (std::abs (b) < 0.01)
            return centre;
        return (b < 0.0 ? negative : positive) + juce::String (roundHalfAwayFromZero (std::abs (b) * 100.0)) + "%";
    }

    // The position in this list is the parameter's value, so the order must not change on its own.
    // Six entries cover values 0 to 5, which is why the style row's fallback scale is 5.
    const juce::StringArray& timePitchStyleNames()
    {
        static const juce::StringArray names { "Cyclic", "Grid", "Elastic", "Harmonizer", "Clocked", "Freeze" };
        return names;
    }

    // Also indexed by parameter value. Seven entries go with the sync row's fallback scale of 6: v
    // = 0.5 gives 3, which is "1/16".
    const juce::StringArray& timePitchSyncNames()
    {
        static const juce::StringArray names { "Free", "1/4", "1/8", "1/16", "1/32", "1/8T", "1/16T" };
        return names;
    }

    // Rounds to the nearest entry and then limits the index, so a value below 0 shows the first
    // name and one past the end shows the last. The list must not be empty, as the upper limit
    // would then be -1.
    juce::String entryOf (const juce::StringArray& list, double value)
    {
        return list[juce::jlimit (0, list.size() - 1, roundHalfAwayFromZero (value))];
    }

    // One octave starting at C, indexed by note number modulo 12.
    constexpr std::array<const char*, 12> noteNames { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

    // As with watchRows, the hand-written size has to follow the number of rows.
    const std::array<ValueRow, 21>& valueRows()
    {
        // Names without a row here, such as "Resonance" or "Mix", reach the last row and print as
        // a percentage. The "Time/Pitch" prefix row must stay below the exact Time/Pitch rows, or
        // their units and names would be lost. One row joins an exact name with a prefix, so pitch
        // bend and every LFO share the signed format around zero.
        static const std::array<ValueRow, 21> rows {{
            { is ("Cutoff"), "cutoff", 19980.0f, 20.0f, [] (double value, float)
              {
                  // Keeps a mapping that yields a negative number from printing a negative
                  // frequency.
                  const auto x = std::max (value, 0.0);
                  // From 1000 Hz up the text switches to kHz, with two decimals below 10 kHz and
                  // one from there on: 440 gives "440 Hz", 2350 gives "2.35 kHz" and 12500 gives
                  // "12.5 kHz".
                  if (x >= 1000.0)
                      return juce::String (x / 1000.0, x / 1000.0 < 10.0 ? 2 : 1) + " kHz";
                  return juce::String (roundHalfAwayFromZero (x)) + " Hz";
              } },
            { is ("Drive"), "drive", 24.0f, 0.0f, [] (double value, float) { return juce::String (value, 1) + " dB"; } },
            { is ("Output Trim"), "outputTrim", 36.0f, -24.0f, [] (double value, float) { return sign (value, false) + juce::String (value, 1) + " dB"; } },
            { is ("Morph Intensity"), "morphIntensity", 2.0f, 0.0f, [] (double value, float) { return juce::String (value, 2) + "x"; } },
            { is ("Morph Time"), "morphTimeMs", 800.0f, 0.0f, [] (double value, float) { return juce::String (roundHalfAwayFromZero (value)) + " ms"; } },
            { is ("Time/Pitch Pitch"), "timePitchPitchSemis", 48.0f, -24.0f, [] (double value, float) { return sign (value, true) + juce::String (value, 1) + " st"; } },
            { is ("Time/Pitch Stretch"), "timePitchStretchPct", 200.0f, -100.0f, [] (double value, float) { return sign (value, true) + formatGeneralNumber (value) + "%"; } },
            { is ("Time/Pitch Grain"), "timePitchGrainMs", 230.0f, 20.0f, [] (double value, float) { return juce::String (roundHalfAwayFromZero (value)) + " ms"; } },
            { is ("Time/Pitch Formant"), "timePitchFormantPct", 200.0f, -100.0f, [] (double value, float) { return sign (value, true) + formatGeneralNumber (value) + "%"; } },
            { is ("Time/Pitch Feedback"), "timePitchFeedbackPct", 95.0f, 0.0f, [] (double value, float) { return formatGeneralNumber (value) + "%"; } },
            { is ("Time/Pitch Style"), "timePitchStyle", 5.0f, 0.0f, [] (double value, float) { return entryOf (timePitchStyleNames(), value); } },
            { is ("Time/Pitch Sync"), "timePitchSync", 6.0f, 0.0f, [] (double value, float) { return entryOf (timePitchSyncNames(), value); } },
            { is ("Time/Pitch Enable", "Time/Pitch Link", "Time/Pitch Freeze", "Time/Pitch Reverse"), nullptr, 1.0f, 0.0f, [] (double, float v) { return onOff (v); } },
            { beginsWith ("Time/Pitch"), nullptr, 1.0f, 0.0f, [] (double, float v) { return formatUnitPercent (v); } },
            { is ("Morph X", "Morph Y", "Morph Z"), nullptr, 1.0f, 0.0f, [] (double, float v)
              {
                  // Names the nearest of three evenly spaced points at 0, 0.5 and 1. The borders
                  // lie at 0.25 and 0.75: v = 0.2 gives 0.4, rounds to 0 and shows Filter 1, while
                  // v = 0.25 gives 0.5, rounds up to 1 and shows Filter 2.
                  const auto filter = juce::jlimit (0, 2, roundHalfAwayFromZero (2.0 * (double) v)) + 1;
                  return "Filter " + juce::String (filter) + " (" + formatUnitPercent (v) + ")";
              } },
            { is ("MIDI Key"), nullptr, 1.0f, 0.0f, [] (double, float v)
              {
                  // Spreads 0..1 over the 128 MIDI notes: v = 0.5 gives 63.5, which rounds to note
                  // 64.
                  const auto note = juce::jlimit (0, 127, roundHalfAwayFromZero (127.0 * (double) v));
                  // Octaves are numbered so that note 0 is C-1. Note 64 has 64 % 12 = 4, an E, and
                  // 64 / 12 - 1 = 4, so it prints "E4 (64)", in line with the middle label in the
                  // "MIDI Key" watch row.
                  return juce::String (noteNames[(size_t) (note % 12)]) + juce::String (note / 12 - 1) + " (" + juce::String (note) + ")";
              } },
            { is ("MIDI Gate", "MIDI Sustain"), nullptr, 1.0f, 0.0f, [] (double, float v) { return onOff (v); } },
            { is ("Stereo Width"), nullptr, 1.0f, 0.0f, [] (double, float v) { return juce::String (roundHalfAwayFromZero (200.0 * (double) v)) + "%"; } },
            { is ("Stereo Balance"), nullptr, 1.0f, 0.0f, [] (double, float v) { return bipolarText (v, "Centre", "L ", "R "); } },
            { { { "MIDI Pitch Bend" }, "LFO" }, nullptr, 1.0f, 0.0f, [] (double, float v) { return bipolarText (v, "0", "-", "+"); } },
            { beginsWith (""), nullptr, 1.0f, 0.0f, [] (double, float v) { return formatUnitPercent (v); } },
        }};
        return rows;
    }

    //==============================================================================
    struct BandDefaults
    {
        // Both edges are in hertz.
        float lowHz, highHz;
    };

    // The band edges the parameter layout starts from, for a state without the band parameters.
    constexpr std::array<BandDefaults, 3> targetBandDefaults {{ { 20.0f, 300.0f }, { 250.0f, 1200.0f }, { 2000.0f, 8000.0f } }};

    // Used both to recognise a band's name and to cut the number out of it. The watchRows entry
    // spells the same text separately, so the two have to change together.
    constexpr const char* targetBandPrefix = "Sidechain Target Band";
} // namespace

// Copies the first matching row into an info object and fills in the watch name where the row
// leaves the title or signal null. "LFO 1", for example, gets the heading "LFO 1 wave range" and
// the signal label "LFO 1".
TriggerWatchInfo describeTriggerWatchSignal (const juce::String& watchName)
{
    for (const auto& row : watchRows())
    {
        if (! row.match.matches (watchName))
            continue;

        TriggerWatchInfo info;
        info.rangeTitle = row.title != nullptr ? juce::String (row.title) : watchName + row.titleSuffix;
        info.startLabel = row.start;
        info.midLabel = row.mid;
        info.endLabel = row.end;
        info.signalLabel = row.signal != nullptr ? juce::String (row.signal) : watchName;
        info.helpText = row.help;
        return info;
    }

    jassertfalse;   // the last row takes every name
    return {};
}

// Gives the band's low and high edge as one text, or an empty string when the name is not a target
// band or its number is not 1 to 3. A caller can use the empty result to tell that no span
// applies.
juce::String formatSidechainTargetBandRange (const juce::AudioProcessorValueTreeState& state, const juce::String& watchName)
{
    if (! watchName.startsWith (targetBandPrefix))
        return {};

    // Takes what follows the prefix, so "Sidechain Target Band 2" yields 2. Text without a leading
    // number yields 0, which the next check rejects.
    const auto band = watchName.fromFirstOccurrenceOf (targetBandPrefix, false, false).trim().getIntValue();
    if (band < 1 || band > (int) targetBandDefaults.size())
        return {};

    // Parameter identifiers carry the same one-based number as the name: band 2 reads
    // sidechainPumpTargetBand2LowHz and sidechainPumpTargetBand2HighHz. Only the defaults array
    // counts from zero.
    const auto stem = juce::String ("sidechainPumpTargetBand") + juce::String (band);
    const auto& defaults = targetBandDefaults[(size_t) band - 1];
    const auto low = (double) readPlainValue (state, stem + "LowHz", defaults.lowHz);
    const auto high = (double) readPlainValue (state, stem + "HighHz", defaults.highHz);

    // The two edges are separate parameters and may cross, so the upper one is shown at least 10
    // Hz above the lower: low 500 with high 300 is shown as 500 to 510.
    return formatFrequency (low) + "-" + formatFrequency (std::max (high, low + 10.0));
}

// Puts the label between the two halves of the rule's sentence: rule 0 with "Cutoff" reads "Output
// is active while Cutoff is above the threshold."
juce::String describeTriggerRule (const juce::String& signalLabel, int rule)
{
    // This check has to come before the lookup, because a negative rule cast to size_t would
    // become a huge index.
    if (rule < 0 || rule >= numRules)
        return "Set the threshold rule for this trigger.";
    return ruleSentences[0][(size_t) rule] + signalLabel + ruleSentences[1][(size_t) rule];
}

// Works like describeTriggerRule but gives advice on when to choose the rule. The label is left
// out for the two range rules.
juce::String triggerRuleTip (const juce::String& signalLabel, int rule)
{
    if (rule < 0 || rule >= numRules)
        return "Choose how the watched signal becomes an on/off or event signal.";

    const auto* ending = ruleTips[1][(size_t) rule];
    // Joining must be skipped here, otherwise the label would be appended after the full stop of a
    // finished sentence.
    if (ending == nullptr)
        return ruleTips[0][(size_t) rule];
    return ruleTips[0][(size_t) rule] + signalLabel + ending;
}

// Finds the row for the name, turns the normalised position into a real value where the row has a
// parameter, and lets the row's formatter write the text.
juce::String formatTriggerWatchValue (const juce::AudioProcessorValueTreeState& state, const juce::String& watchName,
                                      double normalised)
{
    // Limiting first keeps the fallback line and the formatters inside their ranges, so 1.2 prints
    // the same text as 1.0.
    const auto v = juce::jlimit (0.0f, 1.0f, (float) normalised);

    for (const auto& row : valueRows())
    {
        if (! row.match.matches (watchName))
            continue;

        // The fallback is worked out up front and passed along for a state that lacks the
        // parameter: "Morph Time" at 0.25 then gives 800 * 0.25 = 200, shown as "200 ms".
        const auto value = row.parameterId != nullptr
                               ? plainValueForNormalised (state, row.parameterId, v, row.scale * v + row.offset)
                               : v;
        return row.format ((double) value, v);
    }

    jassertfalse;   // the last row takes every name
    return {};
}

// Takes the watch box's selected id rather than a name, and expects the threshold as a normalised
// value.
juce::String triggerThresholdText (const juce::AudioProcessorValueTreeState& state, int watchComboSelectedId, double value)
{
    // Ids start at 1, and a juce::ComboBox reports 0 when nothing is selected, which falls back to
    // the first source. An id past the list uses the last source.
    const auto index = watchComboSelectedId < 1 ? 0 : std::min (watchComboSelectedId - 1, triggerSourceNames.size() - 1);
    return formatTriggerWatchValue (state, nameAt (triggerSourceNames, index), value);
}

// Expects a fraction, so 0.35 gives "35%". Nothing is limited here, and 1.2 would print "120%".
juce::String triggerStabilityText (double value)
{
    return juce::String (roundHalfAwayFromZero (value * 100.0)) + "%";
}

// Short times keep one decimal and longer ones are rounded to whole milliseconds: 12.34 gives
// "12.3 ms" and 250.4 gives "250 ms".
juce::String triggerTimeText (double value)
{
    // juce::String (value, 0) would print every digit of a fractional value.
    if (value < 100.0)
        return juce::String (value, 1) + " ms";
    return juce::String (roundHalfAwayFromZero (value)) + " ms";
}

// Sets colours only. The highlight follows the active argument, not the button's toggle state, so
// call this again for each affected button when the active tab changes.
void styleDockTabButton (juce::Button& button, bool active)
{
    const auto background = juce::Colour (active ? 0xff416a86 : 0xff1c2834);
    button.setColour (juce::TextButton::buttonColourId, background);
    // The on and off backgrounds are the same, so toggling the button does not change its fill.
    button.setColour (juce::TextButton::buttonOnColourId, background);
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (active ? 0xfff3f8fc : 0xffd4e3ee));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xfffbfdff));
}
} // namespace tavo::ui
