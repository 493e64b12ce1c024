/*
 * Pins the wording the trigger editor shows: labels and help for a watched signal, the sentence
 * and tip for a rule, values in the signal's own unit, and the colours of a dock tab button.
 * Signals are looked up by display name, so the names here double as keys, while rules go by index
 * from 0 to 5. Functions that need parameters receive a state object: with an empty fake they use
 * built-in fallbacks, with a filled fake or the offline host's processor they use the parameter's
 * own values and mapping. A changed text has to be changed here as well.
 */
#include "support/FakeParameterState.h"
#include "support/OfflineHost.h"
#include "ui/editor/EditorNameTables.h"
#include "ui/editor/modulation/RouteTexts.h"
#include "ui/editor/modulation/TriggerTexts.h"

#include <gtest/gtest.h>

using namespace tavo::ui;
using tavo::test::FakeParameterState;

namespace
{
// The member order is the order of the braces in the table below. All six are pointers of one
// type, so a swapped pair still compiles and shows up only as a failed comparison.
struct WatchCase
{
    const char* name;
    const char *title, *start, *mid, *end, *signal;
};

// A failure in here is reported at the helper's line, not at the table row, so the name is added
// to each message to tell which record is wrong.
void expectRecord (const WatchCase& c)
{
    const auto info = describeTriggerWatchSignal (c.name);
    EXPECT_EQ (info.rangeTitle, c.title) << c.name;
    EXPECT_EQ (info.startLabel, c.start) << c.name;
    EXPECT_EQ (info.midLabel, c.mid) << c.name;
    EXPECT_EQ (info.endLabel, c.end) << c.name;
    EXPECT_EQ (info.signalLabel, c.signal) << c.name;
}
} // namespace

TEST (TriggerTexts, WatchRecordsWhereRowsOverlap)
{
    // Several names share a beginning, and the more specific record has to win. "Time/Pitch Pitch"
    // gets semitones and "Time/Pitch Freeze" gets Off and On, while "Time/Pitch Jitter" has only
    // the family's Low, Middle and High. In the same way "Morph Time" must not end up with the
    // filter labels of "Morph X". The signal label can differ from the name, as "Track" becomes
    // "Tracking".
    const WatchCase cases[] {
        { "Cutoff", "Cutoff range", "20 Hz", "1 kHz", "20 kHz", "Cutoff" },
        { "Morph Intensity", "Morph intensity range", "0.00x", "1.00x", "2.00x", "Morph Intensity" },
        { "Morph Time", "Morph time range", "0 ms", "400 ms", "800 ms", "Morph Time" },
        { "Morph X", "Morph X range", "Filter 1", "Filter 2", "Filter 3", "Morph X" },
        { "Time/Pitch Pitch", "Time/Pitch pitch range", "-24 st", "0 st", "+24 st", "Time/Pitch Pitch" },
        { "Time/Pitch Freeze", "Time/Pitch Freeze switch range", "Off", "Switch", "On", "Time/Pitch Freeze" },
        { "Time/Pitch Sync", "Time/Pitch sync range", "Free", "1/16", "1/16T", "Time/Pitch Sync" },
        { "Time/Pitch Jitter", "Time/Pitch Jitter range", "Low", "Middle", "High", "Time/Pitch Jitter" },
        { "Time/Pitch", "Time/Pitch range", "Low", "Middle", "High", "Time/Pitch" },
        { "Track", "Key tracking range", "0%", "50%", "100%", "Tracking" },
        { "Character", "Character range", "Low", "Medium", "High", "Character" },
        { "LFO2", "LFO2 wave range", "Negative", "Zero", "Positive", "LFO2" },
        { "ENV3", "ENV3 envelope range", "Idle", "Body", "Peak", "ENV3" },
        { "Sidechain Target Band 2", "Sidechain Target Band 2 signal range", "Silent", "Present", "Strong", "Sidechain Target Band 2" },
        { "Sidechain Full", "Sidechain Full energy range", "Quiet", "Groove", "Peak", "Sidechain Full" },
        { "Stereo Balance", "Stereo balance range", "Left", "Centre", "Right", "Balance" },
        { "Stereo Side Energy", "Side energy range", "Low side", "Balanced", "Strong side", "Side energy" },
        { "MIDI Key", "MIDI Key range", "C-1", "E4", "G9", "MIDI Key" },
        { "MIDI Sustain", "MIDI Sustain range", "Off", "Switch", "On", "MIDI Sustain" },
        { "MIDI Velocity", "MIDI Velocity range", "0%", "50%", "100%", "MIDI Velocity" },
        { "Macro3", "Macro3 range", "Minimum", "Middle", "Maximum", "Macro3" },
        { "Nothing Known", "Nothing Known range", "0%", "50%", "100%", "Nothing Known" },
    };
    for (const auto& c : cases)
        expectRecord (c);

    // An unknown name is not an error: it gets a generic record with its own name in the title and
    // this help text, which the next test uses to recognise signals that have no row.
    EXPECT_EQ (describeTriggerWatchSignal ("Nothing Known").helpText,
               "Set the watched signal point or range that should drive this trigger.");
    EXPECT_EQ (describeTriggerWatchSignal ("LFO1").helpText,
               "The LFO is bipolar: 0% is the negative trough, 50% is the zero crossing, and 100% is the positive peak.");
    EXPECT_NE (describeTriggerWatchSignal ("Sidechain Target Band 1").helpText, describeTriggerWatchSignal ("Sidechain Low").helpText);
}

TEST (TriggerTexts, EveryWatchSignalHasItsOwnHeadingAndAdvice)
{
    // Adding or removing a signal means updating this count. The slider test below relies on it
    // too, since it takes index 59 as the last name.
    ASSERT_EQ (triggerSourceNames.size(), 60);
    // Unlike the hand-picked table above, this loop covers the whole name list, so a newly listed
    // signal without its own record fails here.
    for (const auto& name : triggerSourceNames)
    {
        const auto info = describeTriggerWatchSignal (name);
        EXPECT_TRUE (info.rangeTitle.endsWith ("range")) << name;
        EXPECT_TRUE (info.helpText.endsWith (".")) << name;
        EXPECT_FALSE (info.startLabel.isEmpty() || info.midLabel.isEmpty() || info.endLabel.isEmpty()) << name;
        EXPECT_FALSE (info.signalLabel.isEmpty()) << name;
        // Only the generic last row says nothing about the signal; every listed signal has a row.
        EXPECT_NE (info.helpText, "Set the watched signal point or range that should drive this trigger.") << name;
    }
}

TEST (TriggerTexts, TargetBandSpans)
{
    // With no parameters in the state, the three bands fall back on fixed limits. The texts also
    // show the format: whole hertz below 1 kHz, two decimals in kHz from there up to 8.00 kHz.
    FakeParameterState none;
    EXPECT_EQ (formatSidechainTargetBandRange (none, "Sidechain Target Band 1"), "20 Hz-300 Hz");
    EXPECT_EQ (formatSidechainTargetBandRange (none, "Sidechain Target Band 2"), "250 Hz-1.20 kHz");
    EXPECT_EQ (formatSidechainTargetBandRange (none, "Sidechain Target Band 3"), "2.00 kHz-8.00 kHz");
    // Only bands 1 to 3 exist. A missing number, 0, 4 or another signal gives an empty string
    // rather than some default band.
    for (auto* name : { "Sidechain Target Band 4", "Sidechain Target Band", "Sidechain Target Band 0", "Sidechain Low", "Cutoff" })
        EXPECT_TRUE (formatSidechainTargetBandRange (none, name).isEmpty()) << name;

    // The low limit of 500 Hz lies above the high limit of 400 Hz. The high end is then lifted to
    // 10 Hz above the low one, so the text never shows a range that runs backwards.
    FakeParameterState inverted { { "sidechainPumpTargetBand1LowHz", 20.0f, 20000.0f, 500.0f },
                                  { "sidechainPumpTargetBand1HighHz", 20.0f, 20000.0f, 400.0f } };
    EXPECT_EQ (formatSidechainTargetBandRange (inverted, "Sidechain Target Band 1"), "500 Hz-510 Hz");

    tavo::test::OfflineHost host;
    auto& state = host.processor().getParameterState();
    // 3 and 12 kHz differ from the fallback of 2 to 8 kHz, so a function that ignored the state
    // would be caught.
    host.setPlainValue ("sidechainPumpTargetBand3LowHz", 3000.0f);
    host.setPlainValue ("sidechainPumpTargetBand3HighHz", 12000.0f);
    // The expected text is built from the stored values, because a real parameter may hold a
    // slightly different number than the one it was set to. Both pointers are dereferenced
    // directly, so the ids must exist in the state. The prefix check that follows makes sure that
    // the two settings arrived at all.
    EXPECT_EQ (formatSidechainTargetBandRange (state, "Sidechain Target Band 3"),
               formatFrequency (state.getRawParameterValue ("sidechainPumpTargetBand3LowHz")->load()) + "-"
                   + formatFrequency (state.getRawParameterValue ("sidechainPumpTargetBand3HighHz")->load()));
    EXPECT_TRUE (formatSidechainTargetBandRange (state, "Sidechain Target Band 3").startsWith ("3.00 kHz-12."));
}

TEST (TriggerTexts, RuleSentencesAndTips)
{
    // The position in this array and in the one below is the rule index, so the order must match
    // the numbering the functions use. Inserting a rule shifts the ones after it.
    const char* sentences[] {
        "Output is active while Cutoff is above the threshold.",
        "Output is active while Cutoff is below the threshold.",
        "Fires when Cutoff moves upward across the threshold.",
        "Fires when Cutoff moves downward across the threshold.",
        "Output is active only while Cutoff sits inside the selected range.",
        "Output is active when Cutoff is outside the selected range.",
    };
    const char* tips[] {
        "Use Above for opens, boosts, or gates that should stay active once Cutoff gets strong.",
        "Use Below for inverse gates, quiet-zone effects, or failsafe movement when Cutoff drops away.",
        "Use Crosses Up for one-shot hits when Cutoff rises past the point, like firing a pulse into Drive or Mix.",
        "Use Crosses Down for release hits, drop-outs, or transitions when Cutoff falls below the point.",
        "Use Inside Range when only the middle zone should count, for example morph-space sweet spots or a sidechain band window.",
        "Use Outside Range when the centre should be ignored and only low/high extremes should trigger.",
    };
    for (int rule = 0; rule < 6; ++rule)
    {
        EXPECT_EQ (describeTriggerRule ("Cutoff", rule), sentences[rule]) << rule;
        EXPECT_EQ (triggerRuleTip ("Cutoff", rule), tips[rule]) << rule;
    }
    // The nearest index on each side of the valid range. Both functions must answer with a neutral
    // text instead of reading past their tables.
    for (int rule : { -1, 6 })
    {
        EXPECT_EQ (describeTriggerRule ("Cutoff", rule), "Set the threshold rule for this trigger.");
        EXPECT_EQ (triggerRuleTip ("Cutoff", rule), "Choose how the watched signal becomes an on/off or event signal.");
    }
}

TEST (TriggerTexts, WatchValuesInTheSignalsUnits)
{
    // Linear stand-ins for the mapped parameters, so exact real values are reachable; the other
    // rows use their fallbacks.
    FakeParameterState state { { "outputTrim", -1.0f, 1.0f, 0.0f }, { "timePitchPitchSemis", -1.0f, 1.0f, 0.0f } };
    // The cutoff is not in the state, so its fallback runs straight from 20 Hz to 20 kHz: 0.2
    // gives 20 + 3996 = 4016 Hz, shown as "4.02 kHz". 999.6 Hz stays in hertz although it rounds
    // to 1000, so the unit is chosen before rounding. A morph position of 0.25 lies halfway
    // between the first two of three filters and goes up to Filter 2. MIDI key 0.5 is 63.5,
    // rounded up to 64. LFO 0.504 is +0.8 %, which plain rounding would show as 1 %, yet it has to
    // read as 0.
    const struct
    {
        const char* name;
        double v;
        const char* expected;
    } cases[] {
        { "Cutoff", (999.6 - 20.0) / 19980.0, "1000 Hz" }, { "Cutoff", 0.0, "20 Hz" }, { "Cutoff", 1.0, "20.0 kHz" },
        { "Cutoff", 0.5, "10.0 kHz" }, { "Cutoff", 0.2, "4.02 kHz" },
        { "Drive", 0.5, "12.0 dB" },
        { "Output Trim", 0.5, "0.0 dB" }, { "Output Trim", 0.75, "+0.5 dB" }, { "Output Trim", 0.0, "-1.0 dB" },
        { "Morph Intensity", 0.5, "1.00x" }, { "Morph Time", 0.5, "400 ms" },
        { "Time/Pitch Pitch", 0.5, "+0.0 st" }, { "Time/Pitch Pitch", 0.25, "-0.5 st" },
        { "Time/Pitch Stretch", 0.5, "+0%" }, { "Time/Pitch Stretch", 0.25, "-50%" }, { "Time/Pitch Formant", 1.0, "+100%" },
        { "Time/Pitch Feedback", 0.5, "47.5%" }, { "Time/Pitch Grain", 0.5, "135 ms" },
        { "Time/Pitch Style", 0.6, "Harmonizer" }, { "Time/Pitch Style", 1.0, "Freeze" },
        { "Time/Pitch Sync", 1.0, "1/16T" }, { "Time/Pitch Sync", 0.0, "Free" },
        { "Time/Pitch Freeze", 0.5, "On" }, { "Time/Pitch Freeze", 0.49, "Off" }, { "Time/Pitch Jitter", 0.42, "42%" },
        { "Morph X", 0.25, "Filter 2 (25%)" }, { "Morph Z", 1.0, "Filter 3 (100%)" }, { "Morph Y", 0.0, "Filter 1 (0%)" },
        { "Morph X", 1.5, "Filter 3 (100%)" }, { "Morph X", -0.2, "Filter 1 (0%)" },
        { "MIDI Key", 0.0, "C-1 (0)" }, { "MIDI Key", 1.0, "G9 (127)" }, { "MIDI Key", 0.5, "E4 (64)" },
        { "MIDI Gate", 0.7, "On" }, { "MIDI Sustain", 0.2, "Off" },
        { "Stereo Width", 0.5, "100%" }, { "Stereo Balance", 0.25, "L 50%" }, { "Stereo Balance", 0.5, "Centre" },
        { "Stereo Balance", 1.0, "R 100%" },
        { "LFO1", 0.5, "0" }, { "LFO1", 0.504, "0" }, { "LFO1", 0.75, "+50%" }, { "LFO1", 0.0, "-100%" },
        { "MIDI Pitch Bend", 1.0, "+100%" }, { "Resonance", 0.333, "33%" }, { "Sidechain Full", 2.0, "100%" },
    };
    // Values outside 0 to 1 are clamped before formatting: morph 1.5 reads as Filter 3 at 100 %,
    // and sidechain 2.0 as 100 %. Switches turn on at exactly 0.5, while 0.49 is still off. A trim
    // of zero has no sign, but a pitch of zero keeps its plus.
    for (const auto& c : cases)
        EXPECT_EQ (formatTriggerWatchValue (state, c.name, c.v), c.expected) << c.name << " at " << c.v;
}

// Uses a real processor because a linear fake cannot show whether the parameter's skew is
// respected.
TEST (TriggerTexts, WatchValuesReadTheParametersOwnMapping)
{
    tavo::test::OfflineHost host;
    auto& state = host.processor().getParameterState();
    auto* cutoff = state.getParameter ("cutoff");

    // Goes from hertz to 0..1 and back through the same parameter, so the small loss in the
    // conversion must not tip 999.6 Hz over into the kHz format.
    EXPECT_EQ (formatTriggerWatchValue (state, "Cutoff", cutoff->convertTo0to1 (999.6f)), "1000 Hz");
    EXPECT_EQ (formatTriggerWatchValue (state, "Cutoff", 0.5), formatFrequency (cutoff->convertFrom0to1 (0.5f)));
    EXPECT_NE (formatTriggerWatchValue (state, "Cutoff", 0.5), "10.0 kHz");   // the skewed range, not the fallback
}

TEST (TriggerTexts, SliderTexts)
{
    FakeParameterState none;
    // The second argument counts from 1, with 0 for no selection. That is why 0 and 1 give the
    // same text, and why 12 means entry 11 of the name list.
    EXPECT_EQ (triggerThresholdText (none, 0, 0.0), "20 Hz");   // nothing selected: the first signal
    EXPECT_EQ (triggerThresholdText (none, 1, 0.0), "20 Hz");
    EXPECT_EQ (triggerThresholdText (none, 12, 0.0), "-100%");   // "LFO1"
    // A selection past the end is held at the last signal instead of indexing outside the list.
    EXPECT_EQ (triggerThresholdText (none, 99, 1.0), formatTriggerWatchValue (none, triggerSourceNames[59], 1.0));

    // 0.125 is 12.5 % and must round up to 13 %.
    const std::pair<double, const char*> stability[] { { 0.125, "13%" }, { 0.25, "25%" }, { 0.0, "0%" } };
    for (const auto& [v, expected] : stability)
        EXPECT_EQ (triggerStabilityText (v), expected) << v;

    // Below 100 ms one decimal is shown, from 100 ms on none, so 99.9 keeps its decimal and 250.4
    // becomes "250 ms".
    const std::pair<double, const char*> times[] { { 12.0, "12.0 ms" }, { 99.9, "99.9 ms" }, { 100.0, "100 ms" },
                                                   { 250.4, "250 ms" }, { 0.0, "0.0 ms" } };
    for (const auto& [v, expected] : times)
        EXPECT_EQ (triggerTimeText (v), expected) << v;
}

TEST (TriggerTexts, DockTabButtonColours)
{
    juce::TextButton button;
    // The background is the same for the button's on and off colour, so the flag passed in decides
    // the look and not the toggle state. Only the text has a separate, slightly brighter colour
    // for the on state.
    styleDockTabButton (button, true);
    EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff416a86));
    EXPECT_EQ (button.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xff416a86));
    EXPECT_EQ (button.findColour (juce::TextButton::textColourOffId), juce::Colour (0xfff3f8fc));
    EXPECT_EQ (button.findColour (juce::TextButton::textColourOnId), juce::Colour (0xfffbfdff));

    // Restyles the same button, so the second call has to overwrite what the first one set. A
    // colour left out for the inactive look would keep its active value and fail here. The text
    // colour for the on state is the one value that both looks share.
    styleDockTabButton (button, false);
    EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff1c2834));
    EXPECT_EQ (button.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xff1c2834));
    EXPECT_EQ (button.findColour (juce::TextButton::textColourOffId), juce::Colour (0xffd4e3ee));
    EXPECT_EQ (button.findColour (juce::TextButton::textColourOnId), juce::Colour (0xfffbfdff));
}
