/*
 * Pins the wording of the multi-line info texts shown for editor controls, line by line. A test
 * picks a parameter source, either an offline processor at its layout defaults or a fake state
 * with few or no parameters, and turns it into a context through the registry. The context, a
 * display name and an identifier go through controlLines, which returns the built text as an
 * array, so an index in an expectation is a line position in the text. The fake states bring out
 * the fallback values, and the offline host brings out real values and routes. The last test goes
 * through a real open editor instead, to check that its own selectors and edited trigger reach the
 * same texts.
 */
#include "support/EditorTestSupport.h"
#include "support/FakeParameterState.h"
#include "support/InfoTextRegistry.h"
#include "support/OfflineHost.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/modulation/RouteTexts.h"
#include "ui/editor/modulation/TriggerTexts.h"
#include "ui/editor/pages/PageSlots.h"
#include "ui/editor/readouts/ControlInfoText.h"
#include "ui/editor/readouts/ValueTexts.h"

#include <gtest/gtest.h>

using namespace tavo::ui;
using tavo::test::FakeParameterState;
using tavo::test::InfoTextRegistry;
using tavo::test::linesOf;
using tavo::test::OfflineHost;

namespace
{
// Bundles an offline processor with a registry, for tests that need real parameters or routes.
// Tests change the host first and then call context() again for the next text, rather than keeping
// one context across changes.
struct InfoTextHost
{
    // Starting from the layout defaults gives untouched parameters a known reading. Later
    // expectations rest on this, such as Unlocked for sceneLockCutoff, Off for sidechainCompEnable
    // and an unused Route 30.
    InfoTextHost() { tavo::test::resetToLayoutDefaults (host.processor()); }

    juce::AudioProcessorValueTreeState& state() { return host.processor().getParameterState(); }
    InfoTextContext context() { return registry.contextFor (state()); }

    OfflineHost host;
    InfoTextRegistry registry;
};

// The two possible closing lines under "Matrix usage:" when no route is listed. The two leading
// spaces are part of the text, since the comparisons are on whole lines.
const char* const notADestination = "  This control is not a direct Matrix destination.";
const char* const noRoutesOnDestination = "  No active routes yet. Drag a source here or choose it as a Matrix destination.";

juce::StringArray controlLines (const InfoTextContext& context, const juce::String& name, const juce::String& id)
{
    return linesOf (buildControlInfoText (context, name, id));
}
} // namespace

// Checks the whole text of an ordinary destination twice, before and after a route points at it,
// so that a change in the usage part can't hide a change in the lines above it.
TEST (ControlInfoText, CutoffReadsItsValueSentenceAndRoutes)
{
    InfoTextHost h;
    h.host.setPlainValue ("cutoff", 1500.0f);

    // The part shared by both expectations. The plain value 1500 is shown in kilohertz with two
    // decimals, hence "1.50 kHz".
    const juce::StringArray head { "Cutoff", "Core filter/gain parameter used by the main sound path.", "", "Current value: 1.50 kHz",
                                   "Cutoff sets the main tone position. Lower values are darker; higher values open the filter.", "",
                                   "Matrix usage:" };

    auto withoutRoutes = head;
    withoutRoutes.add (noRoutesOnDestination);
    EXPECT_EQ (controlLines (h.context(), "Cutoff", "cutoff"), withoutRoutes);

    // Route 3 from source 1 to destination 4 shows up as "LFO1 -> Cutoff", and the amount 0.15 as
    // "+15%". ASSERT stops the test here if the route can't be set, because the next expectation
    // would mean nothing without it. The route's line then replaces the "No active routes yet"
    // line instead of following it.
    ASSERT_TRUE (h.host.setRoute (3, 1, 4, 0.15f, 2));
    auto withRoute = head;
    withRoute.add ("  Route 3: LFO1 -> Cutoff  |  Amount +15%  |  Slew 0.0 ms");
    EXPECT_EQ (controlLines (h.context(), "Cutoff", "cutoff"), withRoute);

    // An empty display name puts the identifier first.
    EXPECT_EQ (controlLines (h.context(), {}, "cutoff")[0], "cutoff");
}

// A route amount keeps its sign and is shown in percent: -0.4 gives "-40%". The contains call
// matches a complete line, not a fragment, wherever that line stands in the text.
TEST (ControlInfoText, RouteAmountReadsSigned)
{
    InfoTextHost h;
    h.host.setPlainValue ("modAmount3", -0.4f);
    EXPECT_TRUE (controlLines (h.context(), "Route 3 Amount", "modAmount3").contains ("Current value: -40%"));
}

TEST (ControlInfoText, EveryGroupHasItsHeading)
{
    // The state holds no parameters, so the headings checked here must come from the identifier
    // alone.
    FakeParameterState state;
    const auto context = InfoTextRegistry().contextFor (state);

    // Many identifiers fit more than one group, and the table pins which group wins. For example,
    // sidechainCompMode is a mode selector while sidechainCompKneeDb is a compressor parameter,
    // and sidechainPumpTargetBand3Enable counts as a target band, not as a switch. The double
    // space in the sceneAFoo case is intended: an unknown scene target leaves its label empty. The
    // empty identifier gets the general modulator heading.
    const struct
    {
        const char *id, *heading;
        // Whether the text has a "Matrix usage:" section at all. This differs from a section that
        // says the control is no destination, which is tested separately.
        bool usage;
    } cases[] {
        { "outputPan", "Core filter/gain parameter used by the main sound path.", true },
        { "routingSplitHz", "Morph movement parameter.", true },
        { "model011", "Filter-slot model selector.", true },
        { "stereoWidthAuto", "Stereo image control.", true },
        { "customCurve", "Switch or action control.", true },
        { "bassBoostAmountDb", "Sonic tone-shaping parameter.", true },
        { "sidechainPumpTargetBand3Enable", "Sidechain target band parameter.", true },
        { "sidechainCompSourceLow", "Mode selector.", true },
        { "sidechainCompMode", "Mode selector.", true },
        { "signalFlowStage2", "Navigation control.", true },
        { "modDstChoice:11", "Matrix destination target. Pick a source, set amount, and this destination becomes part of the patch's motion.", false },
        { "sceneMorphCurve", "Scene morphing stores three target snapshots, then blends between Scene A, B, and C.", false },
        { "sceneBDrive", "Scene B stores the Drive target used by the Scene Morph engine.", false },
        { "sceneAFoo", "Scene A stores the  target used by the Scene Morph engine.", false },
        { "sceneLockMix", "Scene Lock protects Mix from Scene Morph override.", false },
        { "sceneLockMorphY", "Scene Lock protects Morph Y from Scene Morph override.", false },
        { "midiLearnMacro2CC", "MIDI Learn maps incoming MIDI CCs to Macro controls for hardware performance.", false },
        { "sidechainHP", "Sidechain detector filter: focuses what the follower listens to before creating modulation.", false },
        { "lfo2Shape", "LFO control for cyclic modulation, tempo-synced movement, wobble, phase offsets, and evolving motion.", false },
        { "env3Release", "Envelope control for triggered movement: plucks, swells, transient pushes, and release tails.", false },
        { "macro2Max", "Macro control for performance mapping and one-knob changes across many destinations.", false },
        { "stepSeqStep12", "Step Sequencer source for grid-based, repeating modulation values.", false },
        { "automationSnap", "Automation source for custom drawn modulation curves that loop with the host.", false },
        { "modBus2Lag", "BUS control for shared modulation lanes. A bus lets several routes reuse one processed motion signal.", false },
        { "modProcInA3", "PROC control for combining two modulators before routing the result.", false },
        { "modTriggerInvert6", "Trigger 6 turns watched movement into a clean Matrix source.", false },
        { "sidechainCompEnable", "Side/chain compressor parameter.", true },
        { "sidechainCompKneeDb", "Side/chain compressor parameter.", true },
        { "sidechainAttack", "Audio follower and trigger control for making modulation react to input or sidechain energy.", false },
        { "trigThreshold", "Audio follower and trigger control for making modulation react to input or sidechain energy.", false },
        { "modAmount3", "Modulator control available for shaping sources, processors, scenes, or performance behaviour.", false },
        { "", "Modulator control available for shaping sources, processors, scenes, or performance behaviour.", false },
    };
    for (const auto& c : cases)
    {
        // The display name is the same for each case, so it can't influence the heading. The
        // identifier is streamed into the failure message to tell the cases apart.
        const auto lines = controlLines (context, "Name", c.id);
        EXPECT_EQ (lines[1], c.heading) << c.id;
        EXPECT_EQ (lines.contains ("Matrix usage:"), c.usage) << c.id;
    }
}

// Controls from several groups, among them navigation, model slots and switches, still get the
// usage section, but it ends with the refusal line.
TEST (ControlInfoText, ControlsThatAreNoDestinationSaySo)
{
    InfoTextHost h;
    for (auto* id : { "inputTrim", "inputPan", "morphCount", "mainTabMatrix", "sonicPageDuck", "model000", "filterA", "mode", "tooltipsEnabled" })
    {
        const auto lines = controlLines (h.context(), "Name", id);
        // Counted from the end, because the length of the middle part depends on the group.
        EXPECT_EQ (lines[lines.size() - 2], "Matrix usage:") << id;
        EXPECT_EQ (lines[lines.size() - 1], notADestination) << id;
    }
}

TEST (ControlInfoText, PageAndSlotTexts)
{
    InfoTextHost h;
    // The main Matrix tab has a sentence of its own, whereas a signal flow stage gets the general
    // sentence about switching pages.
    EXPECT_EQ (controlLines (h.context(), "MATRIX", "mainTabMatrix"),
               juce::StringArray ({ "MATRIX", "Navigation control.", "", "Opens the full source-to-destination Matrix route table and blueprint view.",
                                    "", "Matrix usage:", notADestination }));
    EXPECT_EQ (controlLines (h.context(), "Flow", "signalFlowStage3")[3],
               "Switches the focused page while keeping the current patch state unchanged.");

    // The digits of the identifier give both parts of the slot line: model111 is slot 8 at X1 Y1
    // Z1.
    const auto slot = controlLines (h.context(), "Slot 8", "model111");
    EXPECT_EQ (slot[3], "Slot: Slot 8 / X1 Y1 Z1");
    EXPECT_EQ (slot[4], "Selected model: " + currentChoiceText (h.state(), "model111"));

    // Without the parameter there is no choice to name, so the line falls back to "Current model".
    FakeParameterState missing;
    EXPECT_EQ (controlLines (InfoTextRegistry().contextFor (missing), "Slot A", "filterA")[4], "Selected model: Current model");
}

// Covers how the band number is taken from the identifier and what is shown for parameters that
// don't exist. The fallbacks are 20 Hz and 300 Hz for the edges, 77 Hz for the location and Off
// for the switch.
TEST (ControlInfoText, TargetBandReadsItsBandWithFallbacks)
{
    FakeParameterState missing;
    EXPECT_EQ (controlLines (InfoTextRegistry().contextFor (missing), "Sidechain Target 2 High", "sidechainPumpTargetBand2HighHz"),
               juce::StringArray ({ "Sidechain Target 2 High", "Sidechain target band parameter.", "",
                                    "Current band range: 20.0 Hz to 300.0 Hz", "Location: 77.0 Hz  |  Enabled: Off",
                                    "High sets the top frequency edge of this duck/pump target band.", "", "Matrix usage:",
                                    noRoutesOnDestination }));

    // Band 3 gets a low edge of 1000 and an enabled switch, but no high edge or location.
    // Fallbacks apply per parameter, so the range reads "1.00 kHz to 300.0 Hz": the edges are
    // printed as they are, without being put in ascending order.
    FakeParameterState band3 { { "sidechainPumpTargetBand3LowHz", 0, 4096, 1000 }, { "sidechainPumpTargetBand3Enable", 0, 1, 1 } };
    const auto context = InfoTextRegistry().contextFor (band3);
    // The ending of the identifier selects the sentence, and its number selects the band. "Band03"
    // reads as band 3, so a leading zero does no harm. With no number, no band's values are read
    // and the low edge goes back to 20.0 Hz, yet the Enable sentence is still found.
    const struct
    {
        const char *id, *rangeLine, *sentence;
    } cases[] {
        { "sidechainPumpTargetBand3LowHz", "Current band range: 1.00 kHz to 300.0 Hz", "Low sets the bottom frequency edge of this duck/pump target band." },
        { "sidechainPumpTargetBand3LocationHz", "Current band range: 1.00 kHz to 300.0 Hz", "Location sets the centre/focus frequency that the ducking visual and target use." },
        { "sidechainPumpTargetBand3Enable", "Current band range: 1.00 kHz to 300.0 Hz", "Enable includes or excludes this frequency band from sidechain-targeted movement." },
        { "sidechainPumpTargetBand03Enable", "Current band range: 1.00 kHz to 300.0 Hz", "Enable includes or excludes this frequency band from sidechain-targeted movement." },
        { "sidechainPumpTargetBandEnable", "Current band range: 20.0 Hz to 300.0 Hz", "Enable includes or excludes this frequency band from sidechain-targeted movement." },
    };
    for (const auto& c : cases)
    {
        const auto lines = controlLines (context, "Band", c.id);
        EXPECT_EQ (lines[3], c.rangeLine) << c.id;
        EXPECT_EQ (lines[5], c.sentence) << c.id;
    }
    EXPECT_EQ (controlLines (context, "Band", "sidechainPumpTargetBand3Enable")[4], "Location: 77.0 Hz  |  Enabled: On");
}

// Checks which trigger the text is about, then the full setup block for a trigger whose parameters
// are missing.
TEST (ControlInfoText, TriggerTextDescribesTheNumberedOrEditedTrigger)
{
    FakeParameterState missing;
    auto context = InfoTextRegistry().contextFor (missing);

    // A number in the identifier wins over the edited trigger: modTriggerHoldMs3 stays Trigger 3
    // even with index 6. Without a number the index decides, and it counts from zero, so 4 gives
    // Trigger 5. An index of -1 falls back to Trigger 1.
    const struct
    {
        const char* id;
        int editedTrigger;
        const char* first;
    } cases[] {
        { "modTriggerHoldMs3", -1, "Trigger 3 turns watched movement into a clean Matrix source." },
        { "modTriggerHoldMs3", 6, "Trigger 3 turns watched movement into a clean Matrix source." },
        { "modTriggerSource", 4, "Trigger 5 turns watched movement into a clean Matrix source." },
        { "modTriggerSource", -1, "Trigger 1 turns watched movement into a clean Matrix source." },
    };
    for (const auto& c : cases)
    {
        context.editedTriggerIndex = c.editedTrigger;
        EXPECT_EQ (controlLines (context, "Trigger", c.id)[1], c.first) << c.id << " " << c.editedTrigger;
    }

    // Every missing trigger parameter reads its fallback.
    context.editedTriggerIndex = -1;
    const auto lines = controlLines (context, "Hold", "modTriggerHoldMs2");
    // The watch values and the rule sentence are built with the formatters from the trigger texts.
    // For those parts the test pins the fallbacks passed in, such as the range 0.5 to 0.75, and
    // their place in the line, not the formatters' own wording.
    const juce::StringArray expected {
        "Hold", "Trigger 2 turns watched movement into a clean Matrix source.", "", "Current setup:",
        "  Watch: Cutoff  |  When: Crosses Up  |  Output: Gate",
        "  Range Start: " + formatTriggerWatchValue (missing, "Cutoff", 0.5) + "  |  Range End: "
            + formatTriggerWatchValue (missing, "Cutoff", 0.75) + "  |  Stability: 3%",
        "  Hold: 80.0 ms  |  Attack: 0.0 ms  |  Release: 120.0 ms", "", "Function:",
        "  " + describeTriggerRule (describeTriggerWatchSignal ("Cutoff").signalLabel, 2),
        "  Gate stays high while the condition is true. Use it to hold a modulation route open.", "", "Use cases:",
        "  Watch an LFO and use Crosses Up to fire one-shot accents from a smooth wave.",
        "  Use Inside Range / Outside Range to make zones in morph space open or block modulation." };
    // Comparing by index names the line that differs. A text that is too short fails here without
    // a bad access, since StringArray returns an empty string for an index out of range.
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ (lines[i], expected[i]) << i;
    EXPECT_EQ (lines.size(), expected.size() + 2);   // two more use cases
}

// An identifier of the form "modDstChoice:" plus a number stands for a Matrix destination rather
// than a parameter. Numbers that mean the depth of a route get a text about that route, and other
// numbers get the ordinary destination text.
TEST (ControlInfoText, DestinationPseudoIdentifiers)
{
    InfoTextHost h;
    // Gives Route 7 a source, destination and amount, so the depth text has something to report.
    // Destination choice 20 is the depth of this route.
    ASSERT_TRUE (h.host.setRoute (7, 1, 4, 0.15f, 2));

    const auto depth = controlLines (h.context(), "Route 7 Depth", "modDstChoice:20");
    EXPECT_EQ (depth[1], "Meta-modulation target: this does not move the filter directly. It changes how strong Route 7 is.");
    EXPECT_EQ (depth[3], "Current target route:");
    EXPECT_EQ (depth[4], "  Route #7: On  |  SRC LFO1  |  DEST Cutoff");
    EXPECT_EQ (depth[5], "  Base Amount: +15%");
    EXPECT_EQ (depth[8], "  Put ENV on this target so Route 7 hits hardest at note attack.");
    EXPECT_EQ (depth[depth.size() - 2], "  Route order matters because Route 7 reads this depth change during matrix evaluation.");
    EXPECT_FALSE (depth.contains ("Matrix usage:"));

    // Choice 174 leads to Route 30, which was never set, so the summary shows Off and None for
    // both ends.
    EXPECT_EQ (controlLines (h.context(), "Route 30 Depth", "modDstChoice:174")[4], "  Route #30: Off  |  SRC None  |  DEST None");

    const juce::StringArray ordinary {
        "BUS1", "Matrix destination target. Pick a source, set amount, and this destination becomes part of the patch's motion.", "",
        "Use cases:", "  Route LFOs for repeated movement, ENVs for note-shaped motion, and Macros for performance control.",
        "  Use BUS, LFO, Macro, and Route Depth destinations when you want the matrix controlling other modulation layers." };
    EXPECT_EQ (controlLines (h.context(), "BUS1", "modDstChoice:10"), ordinary);
    EXPECT_EQ (controlLines (h.context(), "BUS1", "modDstChoice:500"), ordinary);
    // This number is 2 to the power of 32, plus 14. Cut down to 32 bits it would become 14 and
    // pass for a small choice number, so the case also guards against wrapping when the digits are
    // parsed.
    EXPECT_EQ (controlLines (h.context(), "BUS1", "modDstChoice:4294967310"), ordinary);   // however large
}

// Covers the scene locks, the morph overview and the snapshots. The lock label is split into
// words, so MorphY reads as "Morph Y".
TEST (ControlInfoText, SceneTexts)
{
    InfoTextHost h;
    h.host.setPlainValue ("sceneLockMorphY", 1.0f);
    // The curve name comes from the registry's combo texts, which stand for what a selector
    // displays.
    h.registry.comboTexts = { { "sceneMorphCurve", "S-Curve" } };

    EXPECT_EQ (controlLines (h.context(), "Lock Y", "sceneLockMorphY")[3], "Current state: Locked");
    EXPECT_EQ (controlLines (h.context(), "Lock Cutoff", "sceneLockCutoff")[1], "Scene Lock protects Cutoff from Scene Morph override.");
    EXPECT_EQ (controlLines (h.context(), "Lock Cutoff", "sceneLockCutoff")[3], "Current state: Unlocked");

    const auto morph = controlLines (h.context(), "Scene Morph", "sceneMorph");
    // Built with the same formatters as the text, so this checks which parameters are read and how
    // the line is laid out, independently of the default values.
    EXPECT_EQ (morph[4], "  Enable: " + switchStateText (h.state(), "sceneEnable") + "  |  Morph: "
                             + formatUnitPercent (getParameterRealValue (h.state(), "sceneMorph", 0.0f)) + "  |  Smoothing: "
                             + formatMilliseconds (getParameterRealValue (h.state(), "sceneMorphSmoothingMs", 0.0f)));
    EXPECT_EQ (morph[5], "  Curve: S-Curve");

    // The focus is the start of the line up to the value; the loop adds the formatted value and
    // the closing full stop. Cutoff and the morph position have tips of their own, while Track
    // shows the general tone-shaping tip.
    const struct
    {
        const char *id, *focus, *tip;
    } snapshots[] {
        { "sceneACutoff", "  Cutoff currently = ", "  Use lower values for darker states, higher values for open/bright states." },
        { "sceneBMorphZ", "  Morph Z currently = ", "  Stores scene position in morph space. Use this to jump between filter-model characters." },
        { "sceneCTrack", "  Track currently = ", "  Stores a tone-shaping scene target for the morph engine." },
    };
    for (const auto& s : snapshots)
    {
        const auto lines = controlLines (h.context(), "Scene", s.id);
        EXPECT_EQ (lines[lines.size() - 2], s.focus + formatControlValue (h.state(), s.id) + ".") << s.id;
        EXPECT_EQ (lines[lines.size() - 1], s.tip) << s.id;
    }
    // The morph position of the scene is listed even though the identifier asks about its cutoff.
    // The three values must come from scene A.
    const auto snapshotA = controlLines (h.context(), "Scene", "sceneACutoff");
    EXPECT_EQ (snapshotA[4], "  Morph X " + formatControlValue (h.state(), "sceneAMorphX") + "  |  Morph Y "
                                 + formatControlValue (h.state(), "sceneAMorphY") + "  |  Morph Z " + formatControlValue (h.state(), "sceneAMorphZ"));
}

TEST (ControlInfoText, ValueLinesOfSwitchesSelectorsAndTheCompressor)
{
    InfoTextHost h;
    h.host.setPlainValue ("clipEnable", 1.0f);

    EXPECT_EQ (controlLines (h.context(), "Tooltips", "tooltipsEnabled"),
               juce::StringArray ({ "Tooltips", "Switch or action control.", "",
                                    "Shows or hides the hover tooltips that explain each control.", "", "Matrix usage:", notADestination }));
    EXPECT_EQ (controlLines (h.context(), "Clip", "clipEnable")[3], "Current state: On");
    EXPECT_EQ (controlLines (h.context(), "SAFE Ceiling", "safeCeilingDb")[3],
               "Current value: " + formatControlValue (h.state(), "safeCeilingDb"));

    // No combo text is registered for this selector, so the expected name is the parameter's
    // current choice.
    EXPECT_EQ (controlLines (h.context(), "Mode", "sidechainCompMode")[3], "Selected: " + currentChoiceText (h.state(), "sidechainCompMode"));
    auto context = h.context();
    // Replaces the registry's lookup to steer both outcomes. An empty string means that no
    // selector text is known, and the line for engineMode then ends in "Current option".
    context.selectorText = [] (const juce::String& id) { return id == "ledHelpLevel" ? juce::String ("Pro") : juce::String(); };
    EXPECT_EQ (controlLines (context, "Help", "ledHelpLevel")[3], "Selected: Pro");
    EXPECT_EQ (controlLines (context, "Engine", "engineMode")[3], "Selected: Current option");

    // Although this is an on/off control, it follows the compressor's wording and reads "Current
    // value: Off", unlike clipEnable above with "Current state: On".
    EXPECT_EQ (controlLines (h.context(), "Sidechain", "sidechainCompEnable"),
               juce::StringArray ({ "Sidechain", "Side/chain compressor parameter.", "", "Current value: Off", "",
                                    "Controls the compressor's detector, band split, response, or auto-duck behavior.", "",
                                    "Matrix usage:", noRoutesOnDestination }));
    EXPECT_EQ (controlLines (h.context(), "Low Amount", "sidechainCompLowAmount")[5], "Band amount scales compression strength for this band.");
}

// Samples the modulator texts: an LFO with its value and use cases, a macro's closing tip, the
// MIDI Learn summary and the sidechain detector's filter range.
TEST (ControlInfoText, ModulatorAndLearnTexts)
{
    InfoTextHost h;
    h.registry.comboTexts = { { "midiLearnTarget", "Macro 2" } };

    const auto lfo = controlLines (h.context(), "LFO1 Rate", "lfoRate");
    EXPECT_EQ (lfo[3], "Current value: " + formatControlValue (h.state(), "lfoRate"));
    EXPECT_EQ (lfo[5], "Use cases:");
    EXPECT_EQ (lfo[6], "  Rate/Sync Note set movement speed. Depth controls intensity. Start changes phase/groove offset. Delay lets motion arrive after the note.");
    // The heading "Use cases:" is at index 5, so a size of 9 means exactly three use cases, at
    // indices 6 to 8.
    EXPECT_EQ (lfo.size(), 9);

    const auto macro = controlLines (h.context(), "Macro 1", "macro1");
    EXPECT_EQ (macro[macro.size() - 1], "  Use MIDI Learn to bind macros to hardware controllers.");

    const auto learn = controlLines (h.context(), "Learn", "midiLearnEnable");
    EXPECT_EQ (learn[4], "  Learn: " + switchStateText (h.state(), "midiLearnEnable") + "  |  Target: Macro 2");
    // Formats the CC parameter of macro k with three decimals, the way the summary line prints it;
    // a value of 0 would read "0.000".
    const auto cc = [&h] (int k) { return juce::String (getParameterRealValue (h.state(), "midiLearnMacro" + juce::String (k) + "CC", 0.0f), 3); };
    EXPECT_EQ (learn[5], "  Macro CCs: M1 " + cc (1) + "  M2 " + cc (2) + "  M3 " + cc (3) + "  M4 " + cc (4));

    FakeParameterState missing;
    // With no parameters present, the detector range falls back to 20 Hz and 20 kHz.
    EXPECT_EQ (controlLines (InfoTextRegistry().contextFor (missing), "HP", "sidechainHP")[4], "  HP: 20.0 Hz  |  LP: 20.00 kHz");
}

// Uses the open editor's own wiring in place of the registry, so it fails if a selector or the
// edited trigger isn't connected to the info texts.
TEST (ControlInfoText, TheEditorReadsItsOwnSelectorsAndState)
{
    using I = EditorTestAccess;
    tavo::test::OpenEditor open;
    auto& editor = open.editor();

    const auto helpLevel = I::settingsPage (editor).ledHelpLevelBox.getText();
    // Makes sure there is a real text to compare; with an empty box the next expectation would
    // prove little.
    EXPECT_TRUE (helpLevel.isNotEmpty());
    EXPECT_EQ (linesOf (I::controlInfoText (editor, "Help", "ledHelpLevel"))[3], "Selected: " + helpLevel);
    EXPECT_EQ (I::selectorDisplayText (editor, "mode"), currentChoiceText (open.processor().getParameterState(), "mode"));

    // The sidechain source shows on two boxes; the detector's counts first.
    auto& detectorBox = I::sonicControlPage (editor).driveBoxes[tavo::ui::slots::sonic::detectorSourceBox];
    auto& secondBox = I::filterMorphPage (editor).settingsBoxes[4];
    // The boxes may still be empty at this point. Item identifiers start at 1, so 1 is Main and 2
    // is Sidechain, matching the selections below.
    for (auto* box : { &detectorBox, &secondBox })
        if (box->getNumItems() == 0)
            box->addItemList ({ "Main", "Sidechain" }, 1);
    // Identifier 0 clears the detector's selection, so the text has to come from the second box.
    // The changes are made without notification, which keeps the boxes' change handlers out of the
    // test.
    detectorBox.setSelectedId (0, juce::dontSendNotification);
    secondBox.setSelectedId (2, juce::dontSendNotification);
    EXPECT_EQ (I::selectorDisplayText (editor, "sidechainSource"), "Sidechain");
    // The second box still shows Sidechain, so reading Main proves that the detector takes
    // precedence once it has a selection.
    detectorBox.setSelectedId (1, juce::dontSendNotification);
    EXPECT_EQ (I::selectorDisplayText (editor, "sidechainSource"), "Main");

    // The dock's index counts from zero, so 2 must appear as Trigger 3 for an identifier without a
    // number.
    I::dock (editor).editedTriggerIndex = 2;
    EXPECT_EQ (linesOf (I::controlInfoText (editor, "Watch", "modTriggerSource"))[1],
               "Trigger 3 turns watched movement into a clean Matrix source.");

    const auto movement = linesOf (I::sourceInfoText (editor, 58, {}));
    EXPECT_EQ (movement[0], "Source: Movement");
    EXPECT_TRUE (movement[7].endsWith ("  |  Playhead: 0%  |  Final output: 0.000"));
}
