// The Sound Wizard's words: name tables, the LFO shape list, the explanation sections, the status
// line, the route list and the patch report, read from a real processor's parameters.
#include <gtest/gtest.h>

#include "support/FakeParameterState.h"
#include "support/OfflineHost.h"
#include "ui/kelo/ModulationNameTables.h"
#include "ui/wizard/WizardTexts.h"

using tavo::test::OfflineHost;
namespace ui = tavo::ui;

namespace
{
// The id must name an existing choice parameter: the lookup result is dereferenced unchecked, and
// a parameter of another type makes the reference cast throw std::bad_cast. The reference points
// into the processor, so the host has to outlive it.
juce::AudioParameterChoice& choiceOf (TAVOAudioProcessor& p, const char* id)
{
    return dynamic_cast<juce::AudioParameterChoice&> (*p.getParameterState().getParameter (id));
}

// Routes switched on with a source, destination and amount, as a user would have them.
void enableRoute (OfflineHost& host, int n, int source, int destination, float amount)
{
    // Each id is a prefix plus the route number, so n = 4 writes modOn4, modSrc4, modDst4 and
    // modAmount4. Source and destination go in as plain indexes cast to float, not as normalised
    // 0..1 values.
    host.setPlainValue ("modOn" + juce::String (n), 1.0f);
    host.setPlainValue ("modSrc" + juce::String (n), (float) source);
    host.setPlainValue ("modDst" + juce::String (n), (float) destination);
    host.setPlainValue ("modAmount" + juce::String (n), amount);
}
} // namespace

TEST (WizardTexts, NameTablesClampAndNameAllFourRoutings)
{
    // An index below the table takes the first name and one beyond it takes the last, so callers
    // can pass a raw value without checking its range.
    EXPECT_EQ (ui::wizardSourceNameAt (-2), "Drums");
    EXPECT_EQ (ui::wizardSourceNameAt (3), "Synth / Keys");
    EXPECT_EQ (ui::wizardSourceNameAt (9), "Full Mix");
    EXPECT_EQ (ui::wizardGoalNameAt (-1), "No goal selected");
    EXPECT_EQ (ui::wizardGoalNameAt (1), "Warm & Smooth");
    EXPECT_EQ (ui::wizardGoalNameAt (7), "Transform");

    // The routing value arrives as a float and is rounded, then clamped. The halves matter: 0.5
    // must reach Serial and 2.5 Mid/Side, whereas rounding halves to the even number would give
    // Parallel and Split.
    const std::pair<float, const char*> routings[] { { -1.0f, "Parallel" }, { 0.0f, "Parallel" }, { 0.5f, "Serial" },
                                                     { 2.0f, "Split" }, { 2.5f, "Mid/Side" }, { 3.0f, "Mid/Side" },
                                                     { 9.0f, "Mid/Side" } };
    for (const auto& [value, name] : routings)
        EXPECT_EQ (ui::wizardRoutingNameAt (value), name) << value;

    // Lane sources are looked up by number rather than clamped: 7 comes back as LFO 1, not as the
    // nearest name. These names have a space, unlike the "LFO1" of the route list.
    EXPECT_EQ (ui::wizardLaneSourceName (58), "Movement");
    EXPECT_EQ (ui::wizardLaneSourceName (2), "LFO 2");
    EXPECT_EQ (ui::wizardLaneSourceName (7), "LFO 1");
}

TEST (WizardTexts, RoutingNamesFollowTheLayoutsRoutingChoices)
{
    OfflineHost host;
    // The expected names come from the parameter itself, so renaming or reordering the layout's
    // choices without changing the wizard's table fails here.
    const auto& choices = choiceOf (host.processor(), "routingMode").choices;
    ASSERT_EQ (choices.size(), 4);
    for (int i = 0; i < choices.size(); ++i)
        EXPECT_EQ (ui::wizardRoutingNameAt ((float) i), choices[i]);
}

TEST (WizardTexts, DestinationNamesRewordMixAndWidthAndFallBackToMatrixOnly)
{
    // The indexes are searched for, not hard-coded, so the test survives a reordered table. A
    // missing name gives -1 and index 0 counts as outside, which is why both must be above 0
    // before they are used.
    const auto mix = kelo::ui::modulationDestinationNames.indexOf ("Mix");
    const auto width = kelo::ui::modulationDestinationNames.indexOf ("Stereo Image Width");
    ASSERT_GT (mix, 0);
    ASSERT_GT (width, 0);
    EXPECT_EQ (ui::wizardDestinationName (mix), "Dry / Wet Mix");
    EXPECT_EQ (ui::wizardDestinationName (width), "Stereo Width");
    EXPECT_EQ (ui::wizardDestinationName (4), "Cutoff");
    // 192 is the highest index that still has a name. The loop below starts its upper side at 193,
    // so the two checks together fix the boundary.
    EXPECT_EQ (ui::wizardDestinationName (192), kelo::ui::modulationDestinationNames[192]);
    for (int outside : { 0, -3, 193, 500 })
        EXPECT_EQ (ui::wizardDestinationName (outside), "Matrix only") << outside;
}

TEST (WizardTexts, LfoShapeNamesAreTheLayoutsShapesThenItsFourExtensions)
{
    OfflineHost host;
    const auto& shapes = choiceOf (host.processor(), "lfoShape").choices;
    const auto& extensions = choiceOf (host.processor(), "lfoShapeExtension").choices;
    // The sizes are asserted, not merely expected, because the loops below index both lists by
    // fixed counts.
    ASSERT_EQ (shapes.size(), 50);
    ASSERT_EQ (extensions.size(), 5);

    juce::StringArray names;
    ui::fillLfoShapeNames (names, host.processor().getParameterState());
    ASSERT_EQ (names.size(), 54);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ (names[i], shapes[i]) << i;
    // Extension entry 0 is left out of the combined list, so entry i lands at 49 + i: entry 1 at
    // index 50, entry 4 at index 53. That gives 50 + 4 = 54 names.
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ (names[49 + i], extensions[i]) << i;
    // The loops only compare with the layout and would still pass if both changed together. These
    // two literals tie the positions to fixed names.
    EXPECT_EQ (names[22], "Custom");
    EXPECT_EQ (names[53], "Triplet Pulse");
}

TEST (WizardTexts, ExplanationGrowsWithTheDetailLevel)
{
    const auto& gain = ui::wizardExplanationTexts ("Gain");
    const juce::String base (gain.base);
    EXPECT_TRUE (base.startsWith ("WHAT THIS DOES\nInput Trim decides"));

    // Level 0 returns the base text unchanged; each higher level appends to the one before. The
    // blank line and heading belong to the added section, so the composer needs no separator of
    // its own.
    EXPECT_EQ (ui::composeWizardExplanation (base, gain, 0), base);
    const auto detailed = ui::composeWizardExplanation (base, gain, 1);
    EXPECT_EQ (detailed, base + "\n\nSIGNAL FLOW\nInput Trim -> filter and nonlinear stages -> Mix -> Output Trim -> Match Input -> safety limiter. Driving the input harder can increase harmonic colour even if the final level is reduced.");
    const auto engineering = ui::composeWizardExplanation (base, gain, 2);
    EXPECT_TRUE (engineering.startsWith (detailed));
    EXPECT_TRUE (engineering.endsWith ("not a substitute for gain staging."));
    // Cutting away the whole level 1 text leaves only what level 2 added, which shows that its
    // heading follows directly with nothing in between.
    EXPECT_TRUE (engineering.fromFirstOccurrenceOf (detailed, false, false).startsWith ("\n\nENGINEERING VIEW\n"));
}

TEST (WizardTexts, StepNamesChooseTheirSectionsAndUnknownNamesTakeReview)
{
    // Modulators and Movement share one section. Names are compared by the heading that opens
    // their first addition, which is enough to tell which section was chosen.
    const std::pair<const char*, const char*> cases[] {
        { "Source", "\n\nWHY IT MATTERS\n" },     { "Intent", "\n\nWHAT CHANGES\n" },
        { "Architecture", "\n\nROUTING\n" },      { "Filters", "\n\nWORKING METHOD\n" },
        { "Morph", "\n\nMORPH SPACE\n" },         { "Modulators", "\n\nSOURCE AND DESTINATION\n" },
        { "Movement", "\n\nSOURCE AND DESTINATION\n" }, { "Matrix", "\n\nSAFE ROUTING\n" },
        { "Drive", "\n\nTWO GAIN DECISIONS\n" },  { "Stereo", "\n\nWHAT TO LISTEN FOR\n" },
        { "Output", "\n\nFINAL SAFETY\n" },       { "Review", "\n\nWHERE TO EDIT NEXT\n" },
        { "review", "\n\nWHERE TO EDIT NEXT\n" }, { "", "\n\nWHERE TO EDIT NEXT\n" },
    };
    for (const auto& [step, heading] : cases)
        EXPECT_TRUE (juce::String (ui::wizardExplanationTexts (step).firstAddition).startsWith (heading)) << step;
}

TEST (WizardTexts, StatusLineNamesModeFiltersEngineAndLimiter)
{
    // The two calls flip all three flags, so both wordings of the mode, engine and limiter fields
    // appear.
    EXPECT_EQ (ui::wizardStatusLineText (false, 2, true, true), "STANDARD  |  2 FILTERS  |  Z MODE  |  LIMITER ON  |  PREVIEW");
    EXPECT_EQ (ui::wizardStatusLineText (true, 8, false, false), "ADVANCED  |  8 FILTERS  |  LEGACY  |  LIMITER OFF  |  PREVIEW");
}

TEST (WizardTexts, RouteListShowsEightRoutesThenTheMatrixLine)
{
    OfflineHost host;
    // The defaults leave all routes off, which the first expectation and the exact route numbers
    // below depend on.
    tavo::test::resetToLayoutDefaults (host.processor());
    auto& state = host.processor().getParameterState();
    EXPECT_EQ (ui::describeRouteList (state), "\n  No active modulation routes.");

    // Nine enabled routes, with a gap at route 3 (off, whatever it holds).
    enableRoute (host, 3, 2, 5, 0.5f);
    // Only the switch is cleared; source, destination and amount stay set, so the switch alone
    // must keep route 3 out of the list.
    host.setPlainValue ("modOn3", 0.0f);
    const int routes[] { 1, 2, 4, 5, 6, 7, 8, 9, 10 };
    for (int n : routes)
        enableRoute (host, n, 1, 4, 0.25f);
    // Route 2 still has source 1, which reads LFO1 on the other routes. The Movement flag takes
    // precedence over it.
    host.setPlainValue ("modSrcMovement2", 1.0f);
    // Amounts are signed fractions shown as percentages with one decimal: -0.125 becomes -12.5%.
    host.setPlainValue ("modAmount4", -0.125f);

    const auto text = ui::describeRouteList (state);
    juce::StringArray lines;
    lines.addTokens (text, "\n", {});
    ASSERT_EQ (lines.size(), 10);   // the empty text before the first line break, eight routes, the Matrix line
    // Lines follow the enabled routes, not the route numbers: route 3 takes no line, so route 4 is
    // at index 3 and route 9, the eighth enabled one, at index 8. Route 10 falls past the limit.
    EXPECT_EQ (lines[1], "  Route 1: LFO1 -> Cutoff  25.0%");
    EXPECT_EQ (lines[2], "  Route 2: Movement -> Cutoff  25.0%");
    EXPECT_EQ (lines[3], "  Route 4: LFO1 -> Cutoff  -12.5%");
    EXPECT_EQ (lines[8], "  Route 9: LFO1 -> Cutoff  25.0%");
    EXPECT_EQ (lines[9], "  Additional routes remain available in the Matrix page.");
    EXPECT_FALSE (text.contains ("Route 10"));

    // Exactly eight routes still end with the Matrix line.
    host.setPlainValue ("modOn10", 0.0f);
    EXPECT_TRUE (ui::describeRouteList (state).endsWith ("\n  Route 9: LFO1 -> Cutoff  25.0%\n  Additional routes remain available in the Matrix page."));
}

TEST (WizardTexts, PatchReportReadsTheSoundsParameters)
{
    OfflineHost host;
    tavo::test::resetToLayoutDefaults (host.processor());
    // Values are set in plain units. The report turns fractions into percentages (0.35 to 35.0%),
    // prints morphIntensity as a factor with two decimals and shows the cutoff without decimals.
    host.setPlainValue ("cutoff", 6800.0f);
    host.setPlainValue ("resonance", 0.35f);
    host.setPlainValue ("drive", 3.2f);
    host.setPlainValue ("morph", 0.25f);
    host.setPlainValue ("morphIntensity", 0.92f);
    host.setPlainValue ("morphTimeMs", 75.0f);
    host.setPlainValue ("mix", 0.94f);
    host.setPlainValue ("outputTrim", -1.5f);
    host.setPlainValue ("emergencyLimiter", 0.0f);

    // The source, goal, routing name, filter count and engine flag come from the caller, while the
    // tone, morph, output and modulation values are read from the state. "Split" therefore appears
    // although routingMode is never set here.
    const auto report = ui::buildPatchReportText (host.processor().getParameterState(),
                                                  { "Drums", "Punch & Presence", "Split", 4, false });
    EXPECT_EQ (report,
               "PATCH REPORT\nDrums / Punch & Presence\n\n"
               "Signal path: Input -> Filter Drive -> Split Filter/Morph -> Dynamics -> Overdrive -> Clip -> Stereo -> Mix -> Output -> Match -> Limiter\n"
               "Architecture: 4 filters, Legacy morph, Split routing.\n"
               "Tone: 6800 Hz cutoff, 35.0% resonance, 3.2 dB filter drive.\n"
               "Morph: X 25.0%, intensity 0.92x, smoothing 75.0 ms.\n"
               "Output: 94.0% wet, -1.5 dB trim, limiter off.\n"
               "Modulation:\n  No active modulation routes.");
}

TEST (WizardTexts, PatchReportWithEveryParameterMissingUsesItsDefaults)
{
    tavo::test::FakeParameterState empty;   // holds no parameter at all

    // Missing parameters don't all read as zero: cutoff falls back to 1000 Hz, intensity to 1.00,
    // mix to fully wet and the limiter to on. The caller's values still appear as given.
    const auto report = ui::buildPatchReportText (empty, { "Synth / Keys", "No goal selected", "Parallel", 2, true });
    EXPECT_TRUE (report.contains ("Architecture: 2 filters, Z Mode, Parallel routing.\n"));
    EXPECT_TRUE (report.contains ("Tone: 1000 Hz cutoff, 0.0% resonance, 0.0 dB filter drive.\n"));
    EXPECT_TRUE (report.contains ("Morph: X 0.0%, intensity 1.00x, smoothing 0.0 ms.\n"));
    EXPECT_TRUE (report.contains ("Output: 100.0% wet, 0.0 dB trim, limiter on.\n"));
    EXPECT_TRUE (report.endsWith ("Modulation:\n  No active modulation routes."));
}

TEST (WizardTexts, CaptionsAreSetUpHiddenInTheWizardsLook)
{
    juce::Component parent;
    juce::Label label;
    ui::setupWizardLabel (parent, label, "1. Choose filter count", 12.0f);

    EXPECT_EQ (label.getText(), "1. Choose filter count");
    EXPECT_EQ (label.getParentComponent(), &parent);
    // isVisible reports the label's own flag whatever the state of its parent, so this shows that
    // setup itself hides the caption and that a caller must make it visible.
    EXPECT_FALSE (label.isVisible());
    EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colour (0xff94a3ae));
    EXPECT_EQ (label.getFont().getTypefaceName(), "Avenir Next");
    EXPECT_TRUE (label.getFont().isBold());
    EXPECT_FLOAT_EQ (label.getFont().getHeight(), 12.0f);
}
