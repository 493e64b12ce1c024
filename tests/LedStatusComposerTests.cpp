// The LED readout's three lines composed from one record of the editor's state: the fitting of
// fields, the order of the cases and what each case writes, at each help level.
#include <gtest/gtest.h>

#include "core/FilterModelCatalogue.h"
#include "support/AllocationCounter.h"
#include "support/FakeParameterState.h"
#include "ui/editor/modulation/DropPreviewState.h"
#include "ui/editor/modulation/InlineEditState.h"
#include "ui/editor/readouts/LedStatusComposer.h"
#include "ui/editor/readouts/LedText.h"
#include "ui/editor/readouts/ModSourceDescription.h"
#include "ui/kelo/ModulationNameTables.h"

using tavo::test::FakeParameterState;
using namespace tavo::ui;

namespace
{
// The tests compare composed text with these three hints, so a hint reworded in the composer has
// to be reworded here too.
constexpr const char* idleHintLevel1 = "Select a knob or control to see what it does.";
constexpr const char* dropHintLevel2 = "Drop amount is predictable; the inline editor opens for precise strength.";
constexpr const char* inlineHintLevel1 = "Drag left or right to set how much this source moves the destination.";

// The first two lines hold only for the numbers LedState sets and for an engine that reads Legacy;
// a test that moves the morph values or the engine needs its own expected text. An empty status
// still leaves the second line break in place, which is what the composer gives at help level 0.
juce::String idleSummary (const juce::String& status)
{
    return "MORPH X 0.500\nINT 1.00  LAG 0.0ms  Legacy\n" + status;
}

// A record over a parameter state, at help level 1 and the idle summary's sample numbers.
struct LedState
{
    // The record points at this object's own drop and inlineEdit members. A copied LedState would
    // go on reading the records of the one it was copied from, so the tests build a new one
    // instead.
    explicit LedState (juce::AudioProcessorValueTreeState& state) : in { state }
    {
        in.helpLevel = 1;
        in.morphX = 0.5f;
        in.morphIntensity = 1.0f;
        in.morphLagMs = 0.0f;
        // Two separate clocks: nowMs is held against the end of a timed message, nowCounterMs
        // against learnTimeMs. The counter starts high enough for the learn cases to subtract up
        // to 5000 without reaching 0, which stands for no learn at all.
        in.nowMs = 10000.0;
        in.nowCounterMs = 200000;
        in.dropPreview = &drop;
        in.inlineEdit = &inlineEdit;
    }

    juce::String compose() const { return composeLedStatus (in); }
    juce::String line (int n) const { return splitLedLines (compose())[(size_t) n]; }

    // Left at their defaults, these two records show neither a preview nor an edit, and the idle
    // comparisons rely on that.
    DropPreviewState drop;
    InlineEditState inlineEdit;
    LedStatusInputs in;
};

// A parameter state of float parameters named at run time (route numbers in identifiers).
struct Parameters
{
    // start, end and value are in plain units, not in the 0 to 1 that hosts use.
    struct Spec
    {
        juce::String id;
        float start, end, value;
    };

    explicit Parameters (const std::vector<Spec>& specs)
    {
        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        // The identifier doubles as the display name. The value goes in as the parameter's
        // default, which a newly built tree also has as its current value, so nothing needs
        // setting afterwards.
        for (const auto& f : specs)
            layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { f.id, 1 }, f.id,
                                                                     juce::NormalisableRange<float> (f.start, f.end), f.value));
        state = std::make_unique<juce::AudioProcessorValueTreeState> (processor, nullptr, "PARAMS", std::move (layout));
    }

    // Declared before the tree, which keeps a reference to it: members are destroyed in reverse
    // order, so the tree goes first.
    tavo::test::NullAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorValueTreeState> state;
};

// Route n, switched on, from source s to destination d.
void addRoute (std::vector<Parameters::Spec>& specs, int n, float source, float destination, float amount, float mode,
               bool on = true)
{
    // Puts the route number behind the prefix: for route 12, "modOn" becomes "modOn12".
    const auto id = [n] (const char* prefix) { return prefix + juce::String (n); };
    specs.push_back ({ id ("modOn"), 0.0f, 1.0f, on ? 1.0f : 0.0f });
    specs.push_back ({ id ("modSrc"), 0.0f, 57.0f, source });
    specs.push_back ({ id ("modDst"), 0.0f, 192.0f, destination });
    specs.push_back ({ id ("modAmount"), -1.0f, 1.0f, amount });
    // The expected texts below print mode 2 with a "+/-" sign, and mode 1 with a negative amount
    // as a plain minus percentage.
    specs.push_back ({ id ("modMode"), 0.0f, 2.0f, mode });
}
} // namespace

// Tabs and line breaks become spaces, the ends are trimmed and the rest is upper-cased. Text over
// the limit keeps maxChars - 3 characters and gets three dots: 11 letters at limit 8 leave 5
// letters and the dots. With a limit of 1 the dots still come out whole, so the result can be
// longer than the limit.
TEST (LedStatusComposer, FieldsAreFittedInUpperCase)
{
    // The last two cases show that the limit counts characters, not bytes. Each three-byte
    // sequence is one character, so two of them, a space and three letters fill a limit of 6
    // exactly; a fourth letter forces the cut.
    const struct
    {
        juce::String text;
        int maxChars;
        juce::String expected;
    } cases[] {
        { "abc", 3, "ABC" },
        { "abcd", 3, "..." },
        { "abcdefghijk", 8, "ABCDE..." },
        { "", 5, "" },
        { "a\tb", 5, "A B" },
        { " line one\nline\rtwo ", 40, "LINE ONE LINE TWO" },
        { "abcdef", 1, "..." },
        { juce::String::fromUTF8 ("\xe2\x86\x92\xe2\x86\x92 abc"), 6, juce::String::fromUTF8 ("\xe2\x86\x92\xe2\x86\x92 ABC") },
        { juce::String::fromUTF8 ("\xe2\x86\x92\xe2\x86\x92 abcd"), 6, juce::String::fromUTF8 ("\xe2\x86\x92\xe2\x86\x92 ...") },
    };
    for (const auto& c : cases)
        EXPECT_EQ (fitLedField (c.text, c.maxChars), c.expected) << c.text << " / " << c.maxChars;
}

// One state serves the whole test, so each stage has to end with its case switched off: the
// message's end time is moved back to now, and learn is disarmed before the finished learns are
// tried. Otherwise the earlier case would hide the later one.
TEST (LedStatusComposer, TimedMessageAndLearnComeFirst)
{
    FakeParameterState state { { "midiLearnEnable", 0.0f, 1.0f, 0.0f }, { "midiLearnTarget", 0.0f, 8.0f, 0.0f } };
    LedState s (state);
    const auto idle = idleSummary (fitLedField (idleHintLevel1, 320));
    ASSERT_EQ (s.compose(), idle);

    s.in.timedMessage = "SAVED\nPreset stored\nReady";
    // The end time itself is already too late: at now 10000 a message ending at 10001 shows and
    // one ending at 10000 does not. The message is written as given, with its lower case kept.
    s.in.timedMessageUntilMs = s.in.nowMs + 1.0;
    EXPECT_EQ (s.compose(), "SAVED\nPreset stored\nReady");
    s.in.timedMessageUntilMs = s.in.nowMs;
    EXPECT_EQ (s.compose(), idle);

    auto& learnOn = *state.get().getParameter ("midiLearnEnable");
    auto& target = *state.get().getParameter ("midiLearnTarget");
    learnOn.setValueNotifyingHost (1.0f);
    // Target 2 is named with its number, 5 gives a bare "MACRO", and 0 falls through to the idle
    // summary although learn is switched on.
    const struct
    {
        float target;
        const char* expected;
    } armed[] { { 2.0f, "MIDI LEARN ARMED\nMACRO 2\nMOVE A CC CONTROL" },
                { 5.0f, "MIDI LEARN ARMED\nMACRO\nMOVE A CC CONTROL" },
                { 0.0f, nullptr } };
    for (const auto& a : armed)
    {
        // setValueNotifyingHost takes a value from 0 to 1, so the plain target number has to be
        // converted first.
        target.setValueNotifyingHost (target.convertTo0to1 (a.target));
        EXPECT_EQ (s.compose(), a.expected != nullptr ? juce::String (a.expected) : idle) << a.target;
    }
    learnOn.setValueNotifyingHost (0.0f);

    // A learn shows while its age is below 5000 ms, so 4999 passes and 5000 does not. Controller 0
    // is a real controller and shows, whereas controller -1 and macro 0 both mean that there is
    // nothing to report.
    const struct
    {
        int macro, controller;
        juce::uint32 ageMs;
        bool shown;
    } learns[] {
        { 3, 74, 100, true }, { 3, 74, 4999, true }, { 3, 74, 5000, false }, { 3, -1, 100, false },
        { 0, 74, 100, false }, { 3, 0, 0, true },
    };
    for (const auto& l : learns)
    {
        s.in.learnedMacro = l.macro;
        s.in.learnedController = l.controller;
        s.in.learnTimeMs = s.in.nowCounterMs - l.ageMs;
        EXPECT_EQ (s.compose(), l.shown ? "LEARN COMPLETE\nMACRO " + juce::String (l.macro) + " -> CC " + juce::String (l.controller)
                                              + "\nREADY TO PERFORM"
                                        : idle)
            << l.macro << " " << l.controller << " " << l.ageMs;
    }

    // The counter wrapped since the learn; no learn at all is time 0.
    s.in.learnedMacro = 1;
    s.in.learnedController = 20;
    s.in.nowCounterMs = 50;
    // In unsigned 32-bit arithmetic, 50 - 0xffffff00 is 306, so the learn is 306 ms old and still
    // shows. Comparing the two times directly would put the learn in the future.
    s.in.learnTimeMs = 0xffffff00u;
    EXPECT_EQ (s.line (1), "LEARN COMPLETE");
    // With the counter at 50, a time of 0 would pass for a learn 50 ms old. The composer therefore
    // has to treat 0 as a case of its own, before it looks at the age.
    s.in.learnTimeMs = 0;
    EXPECT_EQ (s.compose(), idle);
}

TEST (LedStatusComposer, DropPreviewShowsTheRouteADropWouldMake)
{
    FakeParameterState state { { "cutoff", 20.0f, 20000.0f, 1000.0f } };
    LedState s (state);
    s.in.helpLevel = 2;
    s.drop.previewParameterId = "cutoff";
    s.drop.previewDestinationName = "Cutoff";
    // Source numbers start at 1 here; 0 means that no source is being dragged, as the end of this
    // test checks.
    s.drop.previewSourceIndex = 1;

    // The amount is held to the range -1 to 1, so -1.7 prints as -100%. A plus sign goes before
    // positive amounts but not before 0. Route -1 leaves the route out; any other number here
    // follows after two spaces, as in "R12".
    const struct
    {
        float amount;
        int route;
        const char* status;
    } cases[] {
        { -1.7f, -1, "MOD -100%" }, { 0.5f, -1, "MOD +50%" }, { 0.0f, -1, "MOD 0%" }, { 0.5f, 3, "MOD +50%  R3" },
        { -0.25f, 12, "MOD -25%  R12" },
    };
    for (const auto& c : cases)
    {
        s.drop.previewAmount = c.amount;
        s.drop.previewRouteNumber = c.route;
        // Status and hint are joined before fitting, so they share the 320 characters and both
        // come out in upper case.
        EXPECT_EQ (s.line (3), fitLedField (juce::String (c.status) + "  |  " + dropHintLevel2, 320)) << c.amount;
    }

    // Source and destination share one field of 26 characters, so a long source name can push the
    // destination out of it.
    EXPECT_EQ (s.line (1), fitLedField (kelo::ui::modulationSourceNames[1] + " > Cutoff", 26));
    // 1000 Hz is written in kHz with two decimals; the inline edit test covers the plain Hz form
    // with 440.
    EXPECT_EQ (s.line (2), "DST 1.00 KHZ");

    // The dragged card's own name wins; a missing destination name reads "Target".
    s.drop.previewSourceName = "Wobble";
    s.drop.previewDestinationName = {};
    EXPECT_EQ (s.line (1), "WOBBLE > TARGET");

    // No hint at level 0; no preview without a source.
    s.in.helpLevel = 0;
    // Amount and route are still those of the last case in the loop, -0.25 and 12.
    EXPECT_EQ (s.line (3), "MOD -25%  R12");
    s.drop.previewSourceIndex = 0;
    EXPECT_EQ (s.line (1), "MORPH X 0.500");
}

TEST (LedStatusComposer, InlineEditShowsTheEditedRoute)
{
    // Mode 1 for route 12 is what makes its amount print as "-25%" rather than "+/-25%".
    FakeParameterState state { { "modMode12", 0.0f, 2.0f, 1.0f }, { "modAmount12", -1.0f, 1.0f, -0.25f },
                               { "cutoff", 20.0f, 20000.0f, 440.0f } };
    LedState s (state);
    s.in.inlineOverlayVisible = true;
    s.inlineEdit.inlineRouteNumber = 12;
    s.inlineEdit.inlineRouteSource = 2;
    s.inlineEdit.inlineParameterId = "cutoff";
    s.inlineEdit.inlineDestinationName = "Cutoff";
    s.inlineEdit.inlineAmount = -0.25f;

    // The hint keeps its own lower case here, unlike the drop preview's, which is fitted together
    // with its status. Only the first line goes through fitLedField.
    EXPECT_EQ (s.compose(), fitLedField (kelo::ui::modulationSourceNames[2] + " > Cutoff", 26) + "\nDST 440 HZ\nEDIT -25%  R12  |  "
                                + inlineHintLevel1);

    s.in.helpLevel = 0;
    EXPECT_EQ (s.line (3), "EDIT -25%  R12");

    // A route without a mode parameter reads bipolar.
    s.inlineEdit.inlineRouteNumber = 7;
    // This state has no modAmount7 either, yet 25% still prints: the amount comes from the edit
    // record, not from the route's parameter.
    EXPECT_EQ (s.line (3), "EDIT +/-25%  R7");

    // Only while the overlay shows, for a route with a source.
    for (auto change : { 0, 1 })
    {
        LedState hidden (state);
        hidden.in.helpLevel = 0;
        hidden.in.inlineOverlayVisible = change == 0 ? false : true;
        hidden.inlineEdit.inlineRouteNumber = 7;
        hidden.inlineEdit.inlineRouteSource = change == 0 ? 2 : 0;
        EXPECT_EQ (hidden.compose(), idleSummary ({})) << change;
    }
}

TEST (LedStatusComposer, FocusedSourceCountsItsRoutes)
{
    // Source 3 feeds routes 1 and 2, which gives "AS SRC 2". Route 4 has the same source but is
    // off.
    std::vector<Parameters::Spec> specs;
    addRoute (specs, 1, 3, 4, 0.5f, 0);
    addRoute (specs, 2, 3, 5, 0.5f, 0);
    addRoute (specs, 3, 8, 6, 0.5f, 0);
    addRoute (specs, 4, 3, 7, 0.5f, 0, false);   // off: counts nowhere
    // Route 3 has another source, 8, and takes source 3 as its via. It adds 1 to the via count and
    // nothing to the source count.
    specs.push_back ({ "modVia3", 0.0f, 57.0f, 3.0f });
    // At 1 the second line ends in "Z MODE"; in states without this parameter it reads "LEGACY".
    specs.push_back ({ "morphEngine", 0.0f, 1.0f, 1.0f });
    Parameters parameters (specs);

    LedState s (*parameters.state);
    // The source number is read from between the colon and the bar, here 3; the text behind the
    // bar does not disturb it.
    s.in.focusedControlId = "modsrc:3|ENV1";
    EXPECT_EQ (s.compose(), fitLedField (kelo::ui::modulationSourceNames[3], 26) + "\nAS SRC 2  AS VIA 1  Z MODE\n"
                                + fitLedField (describeModSource (1, 3), 320));

    s.in.helpLevel = 0;
    EXPECT_EQ (s.line (3), "");
    // The line break before the empty third line stays, so the text still splits into three lines.
    EXPECT_TRUE (s.compose().endsWith ("\n"));

    // A number beyond the sources falls back to "MOVEMENT", while text that is no number at all
    // reads "NONE".
    s.in.focusedControlId = "modsrc:99";
    EXPECT_EQ (s.line (1), "MOVEMENT");
    s.in.focusedControlId = "modsrc:x";
    EXPECT_EQ (s.line (1), "NONE");
}

TEST (LedStatusComposer, MacroFocusListsItsTargets)
{
    // Macro 2 is source 9; its routes in order, the first mode +/- at 0.25, route 9 mode - at -0.5.
    const int routes[] { 4, 9, 11, 20, 30 };
    const auto name = [] (int d) { return kelo::ui::modulationDestinationNames[d]; };
    const auto first = fitLedField ("R4 " + name (4) + " +/-25%", 44);
    // One target leaves the third line free for a count, and two targets fill both lines. From
    // three on, the second target also carries the number left over: with five routes, 5 - 2 gives
    // "+3 MORE". That suffix is inside the 44 characters, so a long destination name can cut it
    // off.
    const struct
    {
        int routeCount;
        juce::String expected;
    } cases[] {
        { 0, "MACRO 2\nNO TARGETS ASSIGNED\nASSIGN DESTINATIONS IN MACROS TAB." },
        { 1, "MACRO 2 TARGETS\n" + first + "\n1 TARGET MAPPED" },
        { 2, "MACRO 2 TARGETS\n" + first + "\n" + fitLedField ("R9 " + name (9) + " -50%", 44) },
        { 5, "MACRO 2 TARGETS\n" + first + "\n" + fitLedField ("R9 " + name (9) + " -50%  +3 MORE", 44) },
    };
    for (const auto& c : cases)
    {
        // Values go in as defaults when the tree is built, so each case needs a parameter state of
        // its own.
        std::vector<Parameters::Spec> specs;
        // The destination number equals the route number, so "R9" must appear beside destination
        // name 9. Route 9 alone gets mode 1 and a negative amount, which shows that sign and
        // amount are read per route.
        for (int i = 0; i < c.routeCount; ++i)
            addRoute (specs, routes[i], 9, (float) routes[i], routes[i] == 9 ? -0.5f : 0.25f, routes[i] == 9 ? 1.0f : 2.0f);
        // Present in every case, even with no routes for macro 2, where the text must still say
        // that no targets are assigned. Its source is 10, one above macro 2's, and it shares
        // destination 4 with the first route, so matching on the destination would count it
        // wrongly.
        addRoute (specs, 40, 10, 4, 0.5f, 0);      // macro 3's route
        specs.push_back ({ "macro2", 0.0f, 1.0f, 0.5f });
        Parameters parameters (specs);

        LedState s (*parameters.state);
        s.in.focusedControlId = "macro2";
        EXPECT_EQ (s.compose(), c.expected) << c.routeCount;
    }
}

TEST (LedStatusComposer, OtherFocusesByKind)
{
    // Route 3 is complete: source 1, via 8, destination 4, amount 0.5, mode 2 and switched on. The
    // focus cases below all read this one route.
    FakeParameterState state { { "cutoff", 20.0f, 20000.0f, 440.0f }, { "modSrc3", 0.0f, 57.0f, 1.0f },
                               { "modVia3", 0.0f, 57.0f, 8.0f }, { "modDst3", 0.0f, 192.0f, 4.0f },
                               { "modAmount3", -1.0f, 1.0f, 0.5f }, { "modMode3", 0.0f, 2.0f, 2.0f },
                               { "modOn3", 0.0f, 1.0f, 1.0f }, { "model100", 0.0f, 97.0f, 0.0f } };
    LedState s (state);

    // An identifier that is neither a parameter nor an editor control: the idle summary.
    s.in.focusedControlId = "somethingElse";
    EXPECT_EQ (s.compose(), idleSummary (fitLedField (idleHintLevel1, 320)));

    // An editor control.
    s.in.focusedControlId = "clearMorphTrail";
    s.in.focusedControlName = "Reset Trail";
    // The selector is left empty because "Triggered" is fixed text that needs no selector.
    s.in.editorControlValue = [] (const juce::String& id) { return editorControlValueText (id, {}, false); };
    EXPECT_EQ (s.line (1), "RESET TRAIL");
    // An editor control has no modulation routes to count, so dashes stand in for the number.
    EXPECT_EQ (s.line (2), "VAL TRIGGERED  MOD --  LEGACY");

    // A route source field and its via.
    const auto source = fitLedField (kelo::ui::modulationSourceNames[1], 16);
    const auto destination = fitLedField (kelo::ui::modulationDestinationNames[4], 11);
    s.in.focusedControlName = {};
    s.in.focusedControlId = "modSrc3";
    EXPECT_EQ (s.line (1), "R3 SRC");
    EXPECT_EQ (s.line (2), fitLedField (source + " > " + destination + "  +/-50%", 44) + "  LEGACY");
    EXPECT_EQ (s.line (3), fitLedField (describeModSource (1, 1), 320));
    s.in.focusedControlId = "modVia3";
    EXPECT_EQ (s.line (1), "R3 VIA");
    EXPECT_EQ (s.line (3), fitLedField ("VIA scales this route: low VIA means less movement. " + describeModSource (1, 8), 320));

    // Any other parameter: value, routes on its destination and engine.
    s.in.focusedControlId = "cutoff";
    // The one route counted is route 3, whose destination 4 is the cutoff.
    EXPECT_EQ (s.line (2), "VAL 440 HZ  MOD 1  LEGACY");

    // A slot model keeps its sentences at level 0; without a catalogue it is an ordinary parameter.
    const std::vector<FilterModelDescriptor> catalogue { { "Legacy / Low Pass", 0, 0, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f } };
    s.in.catalogue = &catalogue;
    s.in.helpLevel = 0;
    s.in.focusedControlId = "model100";
    EXPECT_EQ (s.line (1), "SLOT 2 LEGACY / LOW PASS");
    // The state has no morphCount parameter, and the active count then reads 2.
    EXPECT_EQ (s.line (2), "TYPE LP  ACTIVE 2  LEGACY");
    EXPECT_TRUE (s.line (3).startsWith ("LOW-PASS KEEPS LOWS")) << s.line (3);
    s.in.catalogue = nullptr;
    EXPECT_TRUE (s.line (2).startsWith ("VAL ")) << s.line (2);
}

TEST (LedStatusComposer, EditorControlTexts)
{
    // Returning the identifier with spaces around it shows two things at once: that the selector
    // was asked about the right control, and that its answer is trimmed.
    const auto selector = [] (const juce::String& id) { return "  " + id + " text "; };
    // Identifiers are matched by case, so "EngineMode" gives an empty text just as an ordinary
    // parameter does. The tooltip flag matters to "tooltipsEnabled" alone.
    const struct
    {
        const char* id;
        bool tooltips;
        const char* expected;
    } cases[] {
        { "engineMode", false, "engineMode text" }, { "filterType", false, "filterType text" },
        { "visualMode", false, "visualMode text" }, { "scopeSource", false, "scopeSource text" },
        { "ledHelpLevel", false, "ledHelpLevel text" }, { "tooltipsEnabled", true, "On" }, { "tooltipsEnabled", false, "Off" },
        { "clearMorphTrail", false, "Triggered" }, { "customCurve", false, "Open Editor" },
        { "modEditorTabSource", false, "Source" }, { "modEditorTabDestination", false, "Destination" },
        { "modEditorTabCurve", false, "Curve" }, { "modEditorTabRange", false, "Range" },
        { "modEditorClearRoute", false, "Clear" }, { "cutoff", true, "" }, { "EngineMode", false, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (editorControlValueText (c.id, selector, c.tooltips), c.expected) << c.id;
}

// The kept text is composed again whenever anything the composer reads has moved: each step below
// moves one input (the parameters, the clocks, the drag and edit records, the focus, the editor
// control's own value) and must change the text, and the kept text must then equal a fresh
// composition. Standing still reuses the kept text without building a string.
TEST (LedStatusComposer, TheKeptTextFollowsEveryInputItReads)
{
    FakeParameterState state { { "cutoff", 20.0f, 20000.0f, 440.0f },    { "morphEngine", 0.0f, 1.0f, 0.0f },
                               { "midiLearnEnable", 0.0f, 1.0f, 0.0f },   { "midiLearnTarget", 0.0f, 8.0f, 0.0f },
                               { "modMode12", 0.0f, 2.0f, 1.0f },         { "model100", 0.0f, 97.0f, 0.0f },
                               { "morphCount", 0.0f, 2.0f, 0.0f } };
    LedState s (state);
    juce::String selectorText = "Wide";
    // Captures selectorText by reference, so a later step can change the control's value without
    // touching the record. The cache can notice that only by asking this callback again.
    s.in.editorControlValue = [&selectorText] (const juce::String& id) { return id == "visualMode" ? selectorText : juce::String(); };
    const auto set = [&state] (const char* id, float plain)
    {
        auto& p = *state.get().getParameter (id);
        p.setValueNotifyingHost (p.convertTo0to1 (plain));
    };

    // The steps build on one another and cannot be reordered freely: a preview covers the focused
    // control, and a timed message covers what was there before it. The two expiry steps move only
    // a clock. The learn is 10 ms old before 5000 more are added, and the message ends exactly 100
    // ms on, which already counts as over.
    const struct
    {
        const char* what;
        std::function<void()> move;
    } steps[] {
        { "the morph position", [&] { s.in.morphX = 0.25f; } },
        { "minus zero prints its sign", [&] { s.in.morphX = -0.0f; } },
        { "the intensity", [&] { s.in.morphIntensity = 1.5f; } },
        { "the lag", [&] { s.in.morphLagMs = 120.0f; } },
        { "the engine parameter", [&] { set ("morphEngine", 1.0f); } },
        { "the help level", [&] { s.in.helpLevel = 2; } },
        { "a focused parameter", [&] { s.in.focusedControlId = "cutoff"; } },
        { "the focused parameter's value", [&] { set ("cutoff", 880.0f); } },
        { "the focused control's name", [&] { s.in.focusedControlName = "Tone"; } },
        { "a focused filter slot", [&] { s.in.focusedControlId = "model100"; s.in.catalogue = &getModelCatalogue(); } },
        { "the slot's model", [&] { s.in.slotModels[1] = 5; } },
        { "the active filter count", [&] { set ("morphCount", 2.0f); } },
        { "a focused editor control", [&] { s.in.focusedControlId = "visualMode"; } },
        { "the editor control's value", [&] { selectorText = "Narrow"; } },
        { "a drop preview", [&] { s.drop.previewParameterId = "cutoff"; s.drop.previewSourceIndex = 1; } },
        { "its amount", [&] { s.drop.previewAmount = 0.5f; } },
        { "its route", [&] { s.drop.previewRouteNumber = 3; } },
        { "its source name", [&] { s.drop.previewSourceName = "Wobble"; } },
        { "its destination name", [&] { s.drop.previewDestinationName = "Tone"; } },
        { "its source", [&] { s.drop.previewSourceName = {}; s.drop.previewSourceIndex = 2; } },
        { "the drop ends", [&] { s.drop.previewParameterId = {}; } },
        { "an inline edit", [&] { s.in.inlineOverlayVisible = true; s.inlineEdit.inlineRouteNumber = 12;
                                  // An edit shows only with the overlay visible and a source set,
                                  // so these fields have to move in one step. Later steps change
                                  // them one at a time.
                                  s.inlineEdit.inlineRouteSource = 2; s.inlineEdit.inlineParameterId = "cutoff"; } },
        { "its amount", [&] { s.inlineEdit.inlineAmount = -0.25f; } },
        { "the route's mode", [&] { set ("modMode12", 2.0f); } },
        { "its destination name", [&] { s.inlineEdit.inlineDestinationName = "Tone"; } },
        { "its source", [&] { s.inlineEdit.inlineRouteSource = 3; } },
        { "its route", [&] { s.inlineEdit.inlineRouteNumber = 7; } },
        { "the overlay hides", [&] { s.in.inlineOverlayVisible = false; } },
        { "learn armed", [&] { set ("midiLearnEnable", 1.0f); set ("midiLearnTarget", 2.0f); } },
        { "another macro armed", [&] { set ("midiLearnTarget", 3.0f); } },
        { "learn disarmed", [&] { set ("midiLearnEnable", 0.0f); } },
        { "a finished learn", [&] { s.in.learnedMacro = 2; s.in.learnedController = 74; s.in.learnTimeMs = s.in.nowCounterMs - 10; } },
        { "another controller", [&] { s.in.learnedController = 75; } },
        { "the learn result ages out", [&] { s.in.nowCounterMs += 5000; } },
        { "a timed message", [&] { s.in.timedMessage = "SAVED\nPreset\nReady"; s.in.timedMessageUntilMs = s.in.nowMs + 100.0; } },
        { "another message", [&] { s.in.timedMessage = "LOADED\nPreset\nReady"; } },
        { "the message times out", [&] { s.in.nowMs += 100.0; } },
    };

    LedStatusCache cache;
    auto previous = cache.textFor (s.in);
    ASSERT_EQ (previous, s.compose());
    for (const auto& step : steps)
    {
        step.move();
        const auto kept = cache.textFor (s.in);
        // Catches a cache that missed the input just moved, because compose builds the text afresh
        // from the same record.
        EXPECT_EQ (kept, s.compose()) << step.what;
        // Without this check, a step hidden behind a case of higher rank would pass while testing
        // nothing.
        EXPECT_NE (kept, previous) << step.what << ": the step moves nothing the text shows";
        previous = kept;
    }

    // The clocks running on with nothing else moving: the same text, no string built.
    s.in.focusedControlId = "cutoff";
    // This call composes and keeps the new focus's text, so that work is done before the counter
    // starts.
    const auto text = cache.textFor (s.in);
    ScopedAllocationCounter counter;
    for (int tick = 0; tick < 3; ++tick)
    {
        // Three ticks add 99 ms. The message and the learn have both run out already, so no time
        // limit is crossed and the text has no reason to change.
        s.in.nowMs += 33.0;
        s.in.nowCounterMs += 33;
        EXPECT_EQ (cache.textFor (s.in), text);
    }
    EXPECT_EQ (counter.allocations(), 0u);
}

// Another parameter state behind the same kept text (the editor's state replaced): its values.
TEST (LedStatusComposer, TheKeptTextFollowsAnotherParameterState)
{
    // The two states differ in the engine value alone, so a cache that compared only the record's
    // own fields would go on showing the first state's engine.
    FakeParameterState legacy { { "morphEngine", 0.0f, 1.0f, 0.0f } }, zMode { { "morphEngine", 0.0f, 1.0f, 1.0f } };
    LedStatusCache cache;
    // Going back to the first state checks that a text kept for the second is dropped as well.
    for (auto* state : { &legacy, &zMode, &legacy })
    {
        LedState s (*state);
        EXPECT_EQ (cache.textFor (s.in), s.compose());
    }
}
