/*
 * Pins the text that buildSourceInfoText returns for a modulation source, sometimes as one whole
 * string and otherwise line by line. A test typically puts parameters into a FakeParameterState,
 * gets a context from an InfoTextRegistry holding combo texts and switched-on buttons, and calls
 * the builder with that context, a source number and a name. linesOf splits the result and the
 * tests address lines by index, so a line added to the built text shifts later expectations. One
 * test swaps the fake state for a real processor, and the last one calls the number and type
 * formatters directly.
 */
#include "support/FakeParameterState.h"
#include "support/InfoTextRegistry.h"
#include "support/OfflineHost.h"
#include "ui/editor/EditorNameTables.h"
#include "ui/editor/modulation/TriggerTexts.h"
#include "ui/editor/readouts/SourceInfoText.h"
#include "ui/editor/readouts/ValueTexts.h"

#include <gtest/gtest.h>

using namespace tavo::ui;
using tavo::test::FakeParameterState;
using tavo::test::InfoTextRegistry;
using tavo::test::linesOf;

namespace
{
// The closing four lines for a source that no active row uses. The leading empty string is the
// blank separator before the heading, so compare this with lastLines (lines, 4).
const juce::StringArray noRoutesOfSource { "", "Matrix usage:", "  As SRC: 0 route(s)  |  As VIA: 0 route(s)",
                                           "  No active routes yet. Drag this source onto a destination or matrix row to start using it." };

// Copies the final count lines in their original order. If the list is shorter than count, jmax
// stops the start index at 0 and the whole list comes back: 3 lines with count 6 start at 0, not
// at -3.
juce::StringArray lastLines (const juce::StringArray& lines, int count)
{
    juce::StringArray tail;
    for (int i = juce::jmax (0, lines.size() - count); i < lines.size(); ++i)
        tail.add (lines[i]);
    return tail;
}
} // namespace

// Compares one text in full, so spacing, blank lines and block order are fixed here; the other
// tests look at selected lines.
TEST (SourceInfoText, LfoTextReadsItsFamilyAndEndsWithItsRoutes)
{
    // An entry holds the id, the lower and upper limit and the plain value. LFO1's ids carry no
    // number while LFO3's do, so reading the wrong family would show a rate of 2.500 where 7.000
    // is expected.
    FakeParameterState state { { "lfoRate", 0, 32, 2.5f }, { "lfoDepth", 0, 1, 0.25f }, { "lfoDelay", 0, 1024, 12 },
                               { "lfoStart", 0, 1, 0.5f }, { "lfo3Rate", 0, 32, 7 } };
    InfoTextRegistry registry;
    registry.comboTexts = { { "lfoShape", "Sine" }, { "lfoSyncNote", "1/8" }, { "lfo3Shape", "Saw" }, { "lfo3SyncNote", "1/2" } };
    // An id listed here reads as On and a missing one as Off: LFO1 is synced and not inverted,
    // LFO3 the reverse.
    registry.buttonsOn = { "lfoSync", "lfo3Invert" };
    const auto context = registry.contextFor (state);

    EXPECT_EQ (buildSourceInfoText (context, 1, {}),
               "Source: LFO1\n"
               "Periodic modulation source for rhythm, wobble, tremolo-style sweeps, or slow evolving movement.\n"
               "\n"
               "Current setup:\n"
               "  Shape: Sine  |  Sync: On (1/8)  |  Invert: Off\n"
               "  Rate: 2.500 Hz  |  Depth: 25%\n"
               "  Delay: 12.0 ms  |  Start Phase: 50%\n"
               "\n"
               "Use cases:\n"
               "  Route to Cutoff or Morph axes for tempo-locked motion.\n"
               "  Route to a BUS first when you want to reuse one rhythm across several destinations.\n"
               "  Modulate this LFO's rate or depth from a Macro for build-ups and evolving presets.\n"
               "\n"
               "Parameters:\n"
               "  Rate/Sync Note set speed; Depth sets modulation strength; Start rotates phase; Delay lets motion fade in after the note.\n"
               "\n"
               "Matrix usage:\n"
               "  As SRC: 0 route(s)  |  As VIA: 0 route(s)\n"
               "  No active routes yet. Drag this source onto a destination or matrix row to start using it.");

    // Sync off puts nothing between the sync state and the invert field.
    const auto lfo3 = linesOf (buildSourceInfoText (context, 3, {}));
    // The registry does hold a sync note for LFO3, "1/2". It must stay out of the line while
    // lfo3Sync is off, so the field ends right after "Off".
    EXPECT_EQ (lfo3[0], "Source: LFO3");
    EXPECT_EQ (lfo3[4], "  Shape: Saw  |  Sync: Off  |  Invert: On");
    // lfo3Depth is not in the state, and the depth then reads 0%.
    EXPECT_EQ (lfo3[5], "  Rate: 7.000 Hz  |  Depth: 0%");
}

TEST (SourceInfoText, TheNameChoosesTheKind)
{
    // No parameters are set: the title and the description line have to come from the number and
    // the name alone.
    FakeParameterState state;
    const auto context = InfoTextRegistry().contextFor (state);

    // An empty name is resolved from the number: 5 gives ENV2, 36 gives Trigger 6, and the
    // out-of-range 99 ends at Movement. A name that is passed wins over the number, both as the
    // title and as the choice of kind, so -4 with "Movement" is a Movement text. A bare "Trigger"
    // without a following part gets the general description.
    const struct
    {
        int source;
        const char *name, *firstLine, *secondLine;
    } cases[] {
        { 0, "", "Source: None", "General modulation source available to the matrix as SRC or VIA." },
        { 99, "", "Source: Movement", "Standalone phrase/composition source for evolving motion that is longer and more structured than an ordinary LFO cycle." },
        { -4, "Movement", "Source: Movement", "Standalone phrase/composition source for evolving motion that is longer and more structured than an ordinary LFO cycle." },
        { 2, "", "Source: LFO2", "Periodic modulation source for rhythm, wobble, tremolo-style sweeps, or slow evolving movement." },
        { 5, "", "Source: ENV2", "Triggered envelope source for plucks, swells, transient punch, or note-shaped movement." },
        { 7, "", "Source: Sidechain Follower", "Audio-reactive modulation source driven by incoming or sidechain signal energy." },
        { 36, "", "Source: Trigger 6", "Trigger source. It listens to one signal, applies a threshold rule, then outputs a clean control signal for the matrix." },
        { 9, "", "Source: Macro2", "Manual performance control source for one-knob scene changes and expressive live movement." },
        { 13, "", "Source: BUS2", "Reusable internal modulation lane for combining one movement and distributing it to several targets." },
        { 21, "", "Source: Proc2", "Derived processor source built from two upstream modulators. It can be routed as SRC or used as VIA." },
        { 17, "", "Source: Cutoff (Post)", "Live parameter tap source exposing current cutoff state back into the matrix." },
        { 18, "", "Source: Resonance (Pre)", "Live parameter tap source exposing current resonance state back into the matrix." },
        { 45, "", "Source: Time/Pitch Snap", "Live Time/Pitch parameter tap source exposing buffer-motion state back into the matrix." },
        { 27, "", "Source: MIDI Pitch Bend", "Performance-driven modulation source coming from incoming MIDI control or note data." },
        { 39, "", "Source: Step Sequencer", "General modulation source available to the matrix as SRC or VIA." },
        { 40, "", "Source: Automation", "General modulation source available to the matrix as SRC or VIA." },
        // The processor test is case-sensitive; the routes listed stay those of the number.
        { 20, "PROC 1", "Source: PROC 1", "General modulation source available to the matrix as SRC or VIA." },
        { 1, "Trigger", "Source: Trigger", "General modulation source available to the matrix as SRC or VIA." },
    };
    for (const auto& c : cases)
    {
        const auto lines = linesOf (buildSourceInfoText (context, c.source, c.name));
        EXPECT_EQ (lines[0], c.firstLine) << c.source << " " << c.name;
        EXPECT_EQ (lines[1], c.secondLine) << c.source << " " << c.name;
        // Trigger texts have no matrix block. The trailing space in the prefix matters: the case
        // named just "Trigger" is a general source and must keep the block, while "Source: Trigger
        // 6" must not have it.
        EXPECT_EQ (lines.contains ("Matrix usage:"), ! juce::String (c.firstLine).startsWith ("Source: Trigger ")) << c.name;
    }
}

// Checks that number and name lead to the right numbered parameters, such as source 6 to env3, 10
// to macro3, 14 to modBus3 and 22 to modProcType3.
TEST (SourceInfoText, EachKindReadsItsInstance)
{
    // Rows 1 to 3 feed the count of incoming writers for BUS3, source 14. Row 1 targets
    // destination 12, row 2 holds 12.5 and is read as 12, and row 3 targets 12 but is off, so the
    // count is 2. BUS1, source 12, has no writer and shows 0.
    FakeParameterState state { { "env1Attack", 0, 1024, 10 }, { "env3Release", 0, 1024, 250 }, { "env3Sustain", 0, 1, 0.75f },
                               { "macro3", 0, 1, 0.5f }, { "macro4Max", 0, 1, 0.25f }, { "modBus3Lag", 0, 1024, 40 },
                               { "modOn1", 0, 1, 1 }, { "modDst1", 0, 256, 12 }, { "modOn2", 0, 1, 1 }, { "modDst2", 0, 256, 12.5f },
                               { "modOn3", 0, 1, 0 }, { "modDst3", 0, 256, 12 }, { "modProcParam3", 0, 1, 0.25f } };
    InfoTextRegistry registry;
    // A combo box without an entry here shows as empty text, which is why the expected lines end
    // in "Clock: " and "Input B: " with nothing after them.
    registry.comboTexts = { { "modProcType3", "Max" }, { "modProcInA3", "LFO1" }, { "env3TriggerMode", "MIDI" } };
    const auto context = registry.contextFor (state);

    // Several expected numbers are fallbacks, because the state has no such parameter: the
    // follower's 20.0 ms and 180.0 ms, the macro maximum of 100%, the processor parameter of 50%,
    // the cutoff of 320.0 Hz and the resonance of 62%. An instance number outside the family is
    // limited to it, so "ENV9" on source 2 reads ENV1, and "Macro" on source 40 reads macro 4 with
    // its maximum of 25%.
    const struct
    {
        int source;
        const char *name, *line;
    } cases[] {
        { 4, "", "  A 10.0 ms  |  D 0.0 ms  |  S 0%  |  R 0.0 ms" },
        { 2, "ENV9", "  A 10.0 ms  |  D 0.0 ms  |  S 0%  |  R 0.0 ms" },   // below the envelopes reads the first
        { 6, "", "  A 0.0 ms  |  D 0.0 ms  |  S 75%  |  R 250.0 ms" },
        { 6, "", "  Trigger Mode: MIDI  |  Clock: " },
        { 7, "", "  Attack: 20.0 ms  |  Release: 180.0 ms" },
        { 7, "", "  HP: 20.0 Hz  |  LP: 20.00 kHz  |  Peak Mode: Off" },
        { 10, "", "  Value: 50%  |  Min: 0%  |  Max: 100%" },
        { 40, "Macro", "  Value: 0%  |  Min: 0%  |  Max: 25%" },   // above the macros reads the last
        { 14, "", "  Lag: 40.0 ms" },
        { 14, "", "  Incoming writers: 2 route(s)" },
        { 12, "", "  Incoming writers: 0 route(s)" },
        { 22, "", "  Type: Max  |  Input A: LFO1  |  Input B: " },
        { 22, "", "  Param: 25%" },
        { 22, "", "  Type meaning: Outputs the higher of A/B, useful for guaranteeing movement when either source is active." },
        { 23, "", "  Param: 50%" },
        { 16, "", "  Cutoff: 320.0 Hz" },
        { 19, "", "  Resonance: 62%" },
        { 19, "", "  Tap point: Resonance (Post)" },
        { 41, "", "  Time/Pitch Pitch: Current value" },
        { 41, "Time/Pitch Nothing", "  Time/Pitch Nothing: Current value" },
    };
    // The lines are searched for anywhere in the text, so several rows can test the same source
    // and their position is not checked here.
    for (const auto& c : cases)
        EXPECT_TRUE (linesOf (buildSourceInfoText (context, c.source, c.name)).contains (c.line)) << c.source << " " << c.line;

    // MIDI and general sources have no setup block.
    EXPECT_FALSE (linesOf (buildSourceInfoText (context, 25, {})).contains ("Current setup:"));
    EXPECT_FALSE (linesOf (buildSourceInfoText (context, 39, {})).contains ("Parameters:"));
}

// With a real parameter behind the tap, its own display text replaces the "Current value" fallback
// that the fake state leads to in the previous test.
TEST (SourceInfoText, TimePitchTapShowsTheParameterText)
{
    tavo::test::OfflineHost host;
    tavo::test::resetToLayoutDefaults (host.processor());
    auto& state = host.processor().getParameterState();
    auto* pitch = state.getParameter ("timePitchPitchSemis");
    // An assertion and not an expectation, since the lines below dereference the pointer.
    ASSERT_NE (pitch, nullptr);

    const auto lines = linesOf (buildSourceInfoText (InfoTextRegistry().contextFor (state), 41, {}));
    // Index 4 is the first line of the setup block, after title, description, blank line and
    // heading. getText takes the normalised value, which is what getValue returns, so no
    // conversion is needed.
    EXPECT_EQ (lines[4], "  Time/Pitch Pitch: " + pitch->getText (pitch->getValue(), 64));
    // Rules out that the comparison above passed because both sides happened to hold the fallback
    // text.
    EXPECT_NE (lines[4], "  Time/Pitch Pitch: Current value");
}

// Playhead and output reach the text through fields of the context, whereas the remaining values
// come from parameters, combo texts and buttons.
TEST (SourceInfoText, MovementShowsItsPublishedValues)
{
    // movementAmount-like values that are missing here show their fallback: the amount line reads
    // 100% although only start and smoothing are set.
    FakeParameterState state { { "movementStart", 0, 1, 0.25f }, { "movementSmoothingMs", 0, 1024, 5 } };
    InfoTextRegistry registry;
    registry.comboTexts = { { "movementBars", "4 Bars" }, { "movementPlayback", "Loop" }, { "movementPolarity", "Unipolar" },
                            { "movementInterpolation", "Smooth" } };
    registry.buttonsOn = { "movementInvert" };

    // The playhead is limited to 0..1 and then rounded to whole percent: 0.125 is 12.5% and shows
    // as 13%, 1.5 shows as 100% and -0.2 as 0%. The output keeps its sign and three decimals, and
    // 1.7 is cut to 1.000.
    const struct
    {
        float playhead, output;
        const char* curveLine;
    } cases[] {
        { 0.125f, -0.25f, "  Curve: Smooth  |  Playhead: 13%  |  Final output: -0.250" },
        // A value published out of range shows inside the output's range.
        { 1.5f, 1.7f, "  Curve: Smooth  |  Playhead: 100%  |  Final output: 1.000" },
        { -0.2f, 0.0f, "  Curve: Smooth  |  Playhead: 0%  |  Final output: 0.000" },
    };
    for (const auto& c : cases)
    {
        // Built anew for each case, so the published values of one case cannot carry over into the
        // next.
        auto context = registry.contextFor (state);
        context.movementPlayhead = c.playhead;
        context.movementOutput = c.output;
        const auto lines = linesOf (buildSourceInfoText (context, 58, {}));

        // The reset and sync speed combos have no text in the registry, so their fields end empty.
        EXPECT_EQ (lines[4], "  Length: 4 Bars  |  Playback: Loop  |  Reset: ");
        EXPECT_EQ (lines[5], "  Polarity: Unipolar  |  Invert: On  |  Sync speed: ");
        EXPECT_EQ (lines[6], "  Amount: 100%  |  Start: 25%  |  Smoothing: 5.0 ms");
        EXPECT_EQ (lines[7], c.curveLine);
        EXPECT_EQ (lastLines (lines, 4), noRoutesOfSource);
    }
}

TEST (SourceInfoText, TriggerTextFollowsItsRuleAndOutput)
{
    const juce::String band2 = "Sidechain Target Band 2";
    // Looked up by name because the parameter stores an index into this list; inserting a name
    // ahead of it then does not break the test. indexOf gives -1 for an unknown name, which the
    // assertion below stops.
    const auto watchIndex = triggerSourceNames.indexOf (band2);
    ASSERT_GE (watchIndex, 0);

    // Conditions 4 and 5 describe a range and show two thresholds, while 0, 2 and 3 show one. The
    // line after the output depends on the output mode instead: 2 adds attack and release, 1 adds
    // the hold time, and 0, 3 and 4 add nothing.
    const struct
    {
        int condition, output;
        bool rangeRule;
        const char* extraLine;   // after the output line, empty for none
    } cases[] {
        { 4, 2, true, "  Attack: 0.0 ms  |  Release: 120.0 ms" },
        { 5, 3, true, "" },
        { 0, 1, false, "  Hold: 80.0 ms" },
        { 2, 0, false, "" },
        { 3, 4, false, "" },
    };
    for (const auto& c : cases)
    {
        // Source 33 is Trigger 3, hence the ids ending in 3. The thresholds and times are left
        // out, so the text falls back to 0.5 and 0.75 for the rule and to the times in the table.
        FakeParameterState state { { "modTriggerSource3", 0, 59, (float) watchIndex },
                                   { "modTriggerCondition3", 0, 5, (float) c.condition },
                                   { "modTriggerOutput3", 0, 4, (float) c.output } };
        const auto lines = linesOf (buildSourceInfoText (InfoTextRegistry().contextFor (state), 33, {}));

        // Formatted by the same function the texts use, because how a threshold reads depends on
        // the watched signal.
        const auto at = formatTriggerWatchValue (state, band2, 0.5);
        const auto to = formatTriggerWatchValue (state, band2, 0.75);
        const auto expectedRule = "  " + triggerConditionNames[c.condition] + " at " + at + (c.rangeRule ? " to " + to : juce::String());

        EXPECT_EQ (lines[0], "Source: Trigger 3");
        EXPECT_EQ (lines[4], "  Sidechain Target Band 2 - Energy inside the 250 Hz-1.20 kHz sidechain target band.");
        EXPECT_EQ (lines[8], expectedRule);
        EXPECT_EQ (lines[9], "  Stability: 3%  |  Invert: Off");
        EXPECT_EQ (lines[12], "  " + triggerModeNames[c.output] + " - " + triggerOutputDescription (c.output));
        // Without an extra line, index 13 must be the blank line that closes the block, so an
        // empty string is a real expectation here and not a skipped check.
        EXPECT_EQ (lines[13], juce::String (c.extraLine).isNotEmpty() ? c.extraLine : "") << c.condition << " " << c.output;
        EXPECT_EQ (lines[lines.size() - 1], "  Use the Source tab for what to listen to; use Range/Curve/Dest tabs for how it affects a target.");
        EXPECT_FALSE (lines.contains ("Matrix usage:"));
    }
}

// The number after "Trigger " picks the parameters and is limited to 1..8, whatever source number
// is passed.
TEST (SourceInfoText, TriggerNumberComesFromTheName)
{
    // Output 1 reads as Pulse, 3 as Toggle, and a missing parameter as Gate. The output line
    // therefore tells which trigger was read: Pulse means 8, Toggle means 1, Gate one of the
    // others.
    FakeParameterState state { { "modTriggerOutput8", 0, 4, 1 }, { "modTriggerOutput1", 0, 4, 3 }, { "modTriggerSource1", 0, 59, 11 } };
    const auto context = InfoTextRegistry().contextFor (state);

    // 12 is limited to 8, while 0 and the non-number "x" become 1; leading zeros do not matter.
    // The two long numbers exceed 32 bits of signed range: 4294967297 is 2^32 + 1 and would wrap
    // to 1, showing Toggle, so Pulse proves that the limit is applied before any wrap.
    const struct
    {
        const char* name;
        const char* outputLinePrefix;
    } cases[] {
        { "Trigger 12", "  Pulse - " },         { "Trigger 8", "  Pulse - " },          { "Trigger x", "  Toggle - " },
        { "Trigger 1", "  Toggle - " },         { "Trigger 0", "  Toggle - " },         { "Trigger 003", "  Gate - " },
        { "Trigger 008", "  Pulse - " },        { "Trigger 3000000000", "  Pulse - " }, { "Trigger 4294967297", "  Pulse - " },
    };
    for (const auto& c : cases)
        EXPECT_TRUE (linesOf (buildSourceInfoText (context, 31, c.name))[12].startsWith (c.outputLinePrefix)) << c.name;

    // Watch index 11 stands for LFO1 in the list of trigger sources, which is numbered differently
    // from the matrix sources, where LFO1 is 1.
    EXPECT_EQ (linesOf (buildSourceInfoText (context, 31, "Trigger 1"))[4],
               "  LFO1 - " + describeTriggerWatchSignal ("LFO1").helpText);
}

TEST (SourceInfoText, MatrixUsageCountsSourceAndViaUses)
{
    // For source 1, row 2 counts both as SRC and as VIA, row 4 as VIA and row 6 as SRC, which
    // makes 2 and 2. Row 5 names source 1 but is off, and row 7 uses another source, so neither
    // appears.
    FakeParameterState state {
        { "modOn2", 0, 1, 1 }, { "modSrc2", 0, 64, 1 }, { "modVia2", 0, 64, 1 }, { "modDst2", 0, 256, 4 }, { "modAmount2", -1, 1, -0.25f },
        { "modOn4", 0, 1, 1 }, { "modSrc4", 0, 64, 8 }, { "modVia4", 0, 64, 1 }, { "modAmount4", -1, 1, 0 },
        { "modOn5", 0, 1, 0 }, { "modSrc5", 0, 64, 1 }, { "modDst5", 0, 256, 5 },
        { "modOn6", 0, 1, 1 }, { "modSrc6", 0, 64, 1 }, { "modVia6", 0, 64, 20 }, { "modDst6", 0, 512, 300 }, { "modAmount6", -1, 1, 0.5f },
        { "modOn7", 0, 1, 1 }, { "modSrc7", 0, 64, 3 }, { "modDst7", 0, 256, 4 },
    };
    const auto context = InfoTextRegistry().contextFor (state);

    // Row 2 is listed once, as SRC, although it counts twice. Row 4 has no destination and shows
    // "None", and row 6 shows that a destination as high as 300 still gets its name.
    const juce::StringArray expected { "", "Matrix usage:", "  As SRC: 2 route(s)  |  As VIA: 2 route(s)",
                                       "  R2  SRC -> Cutoff  amt -0.250  via LFO1", "  R4  VIA -> None  amt 0.000",
                                       "  R6  SRC -> Route 48 Depth  amt 0.500  via Proc1" };
    EXPECT_EQ (lastLines (linesOf (buildSourceInfoText (context, 1, {})), 6), expected);

    // A card title that selects another kind still lists the routes of the number.
    EXPECT_EQ (lastLines (linesOf (buildSourceInfoText (context, 1, "Card Title")), 6), expected);

    // No row names source 2 as SRC or VIA, so the hint replaces the row list.
    EXPECT_EQ (lastLines (linesOf (buildSourceInfoText (context, 2, {})), 4), noRoutesOfSource);
}

TEST (SourceInfoText, NumberFormsAndProcessorTypes)
{
    // Percentages round halves up, so 2.5% gives 3%, and are limited to 0..100. The change to kHz
    // is decided on the unrounded frequency: 999.96 is below 1000 and prints as "1000.0 Hz", while
    // exactly 1000 prints as "1.00 kHz". An empty type and the lower-case "sum" get the general
    // description.
    const struct
    {
        juce::String text;
        const char* expected;
    } cases[] {
        { formatInfoPercent (0.125f), "13%" },
        { formatInfoPercent (0.025f), "3%" },
        { formatInfoPercent (0.004f), "0%" },
        { formatInfoPercent (1.5f), "100%" },
        { formatInfoPercent (-0.2f), "0%" },
        { formatInfoMilliseconds (12.0f), "12.0 ms" },
        { formatInfoFrequency (999.96f), "1000.0 Hz" },
        { formatInfoFrequency (320.0f), "320.0 Hz" },
        { formatInfoFrequency (1000.0f), "1.00 kHz" },
        { formatInfoFrequency (1500.0f), "1.50 kHz" },
        { formatInfoFrequency (20000.0f), "20.00 kHz" },
        { describeModProcType ("Switch"), "Chooses between Input A and B using the processor threshold/decision behavior." },
        { describeModProcType ("FlipFlop"), "Alternates state over time or triggers for rhythmic switching behavior." },
        { describeModProcType ("Lag"), "Smooths fast changes for glue-like, slower modulation." },
        { describeModProcType ("sum"), "Derived control stream built from Input A and B." },
        { describeModProcType (""), "Derived control stream built from Input A and B." },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.text, c.expected);
}
