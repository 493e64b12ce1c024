/*
 * Checks the strings that present parameter values, switch states, names and matrix routes. The
 * float and matrix tests build a FakeParameterState holding just the listed ids with range and
 * value, while the choice test takes its words from the real layout through an offline host. The
 * unit follows from the parameter id, so several rows use ids whose spelling could match the wrong
 * rule.
 */
#include "support/FakeParameterState.h"
#include "support/OfflineHost.h"
#include "ui/editor/readouts/ValueTexts.h"

#include <gtest/gtest.h>

using namespace tavo::ui;
using tavo::test::FakeParameterState;
using tavo::test::OfflineHost;

namespace
{
struct ValueTextHost
{
    // Defaults go in before the test sets anything, so a parameter it does not set, such as
    // sceneLockMix, still has a known value.
    ValueTextHost() { tavo::test::resetToLayoutDefaults (host.processor()); }

    juce::AudioProcessorValueTreeState& state() { return host.processor().getParameterState(); }

    OfflineHost host;
};

// Starts from an empty list, so a caller can compare the whole appended block, its leading blank
// line included.
juce::StringArray usageOf (juce::AudioProcessorValueTreeState& state, int destination)
{
    juce::StringArray lines;
    appendMatrixUsage (state, lines, destination);
    return lines;
}
} // namespace

TEST (ValueTexts, FloatControlsReadInTheirOwnUnits)
{
    // The id and not the range picks the form: drive and mix both hold 0.5 in 0 to 1, yet read 0.5
    // dB and 50%. Widths may pass 100%, so 1.25 is 125%, while macro1 at 1.3 stops at 100%. The
    // value of timePitchStretchPct is already in percent and is not multiplied, so 5 reads 5.0%.
    const struct
    {
        const char* id;
        float start, end, value;
        const char* expected;
    } cases[] {
        { "inputPan", -100.0f, 100.0f, 0.04f, "Centre" },
        { "inputPan", -100.0f, 100.0f, -30.0f, "L 30%" },
        { "inputPan", -100.0f, 100.0f, 30.0f, "R 30%" },
        { "stereoImageRotation", -100.0f, 100.0f, -2.4f, "L 2%" },
        { "lowEndTamerWidth", 0.0f, 2.0f, 0.005f, "Mono" },
        { "stereoWidthLow", 0.0f, 2.0f, 0.005f, "0.5%" },   // only the tamer's width reads mono
        { "stereoImageWidth", 0.0f, 2.0f, 1.25f, "125%" },
        { "sidechainCompRatio", 1.0f, 20.0f, 4.0f, "4.00:1" },
        { "clipCeilingDb", -12.0f, 0.0f, -0.3f, "-0.3 dBFS" },
        { "outputTrim", -24.0f, 24.0f, 2.0f, "2.0 dB" },
        { "drive", 0.0f, 1.0f, 0.5f, "0.5 dB" },
        { "morphIntensity", 0.0f, 2.0f, 1.25f, "1.25x" },
        { "morphTimeMs", 0.0f, 800.0f, 120.0f, "120.0 ms" },
        { "lfoDelay", 0.0f, 2000.0f, 12.0f, "12.0 ms" },
        { "sidechainCompLowAmount", 0.0f, 1.0f, 0.5f, "50%" },
        { "timePitchStretchPct", 0.0f, 100.0f, 5.0f, "5.0%" },
        { "timePitchStretchPct", 0.0f, 100.0f, 45.5f, "45.5%" },
        { "mix", 0.0f, 1.0f, 0.5f, "50%" },
        { "macro1", 0.0f, 2.0f, 1.3f, "100%" },
        { "lfoRate", 0.05f, 20.0f, 2.0f, "2.000" },
        { "lowEndTamerQ", 0.1f, 4.0f, 0.7f, "0.70" },
        { "cutoff", 20.0f, 20000.0f, 1500.0f, "1.50 kHz" },
        { "sidechainHP", 20.0f, 20000.0f, 320.0f, "320.0 Hz" },
        // Spelling accidents: "morphZ" ends in "hz" and "threshold" holds "hold".
        { "morphZ", 0.0f, 1.0f, 0.25f, "25%" },
        { "safeThresholdDb", -60.0f, 0.0f, -24.0f, "-24.0 dB" },
        { "sidechainCompThresholdDb", -60.0f, 0.0f, -12.5f, "-12.5 dB" },
        // Route amounts and depths keep their sign.
        { "modAmount7", -1.0f, 1.0f, -0.4f, "-40%" },
        { "modAmount7", -1.0f, 1.0f, 0.35f, "+35%" },
        { "modDepth12", -1.0f, 1.0f, 0.0f, "0%" },
    };
    for (const auto& c : cases)
    {
        FakeParameterState state { { c.id, c.start, c.end, c.value } };
        EXPECT_EQ (formatControlValue (state, c.id), c.expected) << c.id << " " << c.value;
    }

    FakeParameterState none;
    // An absent parameter reads as 0, still in the form its id calls for.
    EXPECT_EQ (formatControlValue (none, "lfoRate"), "0.000");
    EXPECT_EQ (formatControlValue (none, "cutoff"), "0.0 Hz");
}

TEST (ValueTexts, ChoicesAndSwitchesReadTheirWords)
{
    ValueTextHost h;
    h.host.setPlainValue ("mode", 0.0f);
    h.host.setPlainValue ("sceneLockCutoff", 1.0f);

    EXPECT_EQ (formatControlValue (h.state(), "mode"), "Classic");
    EXPECT_EQ (currentChoiceText (h.state(), "mode"), "Classic");
    EXPECT_EQ (formatControlValue (h.state(), "sceneLockCutoff"), "On");
    EXPECT_EQ (formatControlValue (h.state(), "sceneLockMix"), "Off");

    // Only a choice parameter has a choice text; a switch that is on, a float and an unknown id
    // all give an empty string.
    EXPECT_EQ (currentChoiceText (h.state(), "sceneLockCutoff"), "");
    EXPECT_EQ (currentChoiceText (h.state(), "cutoff"), "");
    EXPECT_EQ (currentChoiceText (h.state(), "noSuchParameter"), "");

    // A boolean is on from the middle up; any other parameter only above it.
    h.state().getParameter ("sceneLockMix")->setValueNotifyingHost (0.5f);
    EXPECT_EQ (switchStateText (h.state(), "sceneLockMix"), "On");
    // The two values lie on either side of the rule for parameters that are not boolean: 0.5 is
    // still off, 0.51 is on.
    FakeParameterState half { { "safeArcEnabled", 0.0f, 1.0f, 0.5f }, { "clipEnable", 0.0f, 1.0f, 0.51f } };
    EXPECT_EQ (switchStateText (half, "safeArcEnabled"), "Off");
    EXPECT_EQ (switchStateText (half, "clipEnable"), "On");
    EXPECT_EQ (switchStateText (half, "noSuchParameter"), "Off");

    // The fallback 7 lies outside the range of 0 to 1, so it cannot be mistaken for a stored
    // value.
    EXPECT_FLOAT_EQ (getParameterRealValue (half, "clipEnable", 7.0f), 0.51f);
    EXPECT_FLOAT_EQ (getParameterRealValue (half, "noSuchParameter", 7.0f), 7.0f);
}

TEST (ValueTexts, NumberForms)
{
    // Signed percent takes a fraction, limits it to one either way and signs the rounded result:
    // 0.004 becomes 0.4 and reads 0% with no plus, 0.006 reads +1%. Hertz change to kHz by the
    // unrounded value, so 999.96 still reads 1000.0 Hz.
    const struct
    {
        juce::String text;
        const char* expected;
    } cases[] {
        { formatHertz (999.96), "1000.0 Hz" },
        { formatHertz (1000.0), "1.00 kHz" },
        { formatHertz (12500.0), "12.50 kHz" },
        { formatHertz (20.0), "20.0 Hz" },
        { formatSignedPercent (0.004), "0%" },
        { formatSignedPercent (0.006), "+1%" },
        { formatSignedPercent (-1.7), "-100%" },
        { formatSignedPercent (0.5), "+50%" },
        { formatSignedPercent (-0.25), "-25%" },
        { formatSignedPercent (0.0), "0%" },
        { formatMilliseconds (12.0), "12.0 ms" },
        { formatMilliseconds (0.04), "0.0 ms" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.text, c.expected);
}

TEST (ValueTexts, NamesAndLabels)
{
    // Destination indices outside the list still give a name: -5 reads None and 500 reads Route 48
    // Depth. The digits of a model id are X, Y and Z with weights 1, 2 and 4, so 110 is slot 1 + 1
    // + 2 = 4. An id without exactly three digits, an unknown scene letter or an unknown field
    // gives an empty text.
    const struct
    {
        juce::String text;
        const char* expected;
    } cases[] {
        { destinationDisplayName (4), "Cutoff" },
        { destinationDisplayName (-5), "None" },
        { destinationDisplayName (500), "Route 48 Depth" },
        { filterSlotLabel ("model000"), "Slot 1 / X0 Y0 Z0" },
        { filterSlotLabel ("model110"), "Slot 4 / X1 Y1 Z0" },
        { filterSlotLabel ("model111"), "Slot 8 / X1 Y1 Z1" },
        { filterSlotLabel ("filterB"), "legacy Filter B" },
        { filterSlotLabel ("model"), "" },
        { filterSlotLabel ("model1110"), "" },
        { sceneLetterOfParameter ("sceneBCutoff"), "B" },
        { sceneLetterOfParameter ("sceneMorph"), "" },
        { scenePrefixOfLetter ("C"), "sceneC" },
        { scenePrefixOfLetter ("D"), "" },
        { scenePrefixOfLetter (""), "" },
        { sceneFieldLabel ("sceneAMorphY"), "Morph Y" },
        { sceneFieldLabel ("sceneCCharacter"), "Character" },
        { sceneFieldLabel ("sceneAFoo"), "" },
        { triggerOutputDescription (1), "Pulse emits a timed hit each time the condition fires. Use it for rhythmic stabs, flips, or short modulation accents." },
        { triggerOutputDescription (4), "Sample & Hold grabs the watched value when the trigger fires and holds it until the next event." },
        { triggerOutputDescription (5), "Choose the shape of the signal sent from this trigger into the modulation matrix." },
        { triggerOutputDescription (-1), "Choose the shape of the signal sent from this trigger into the modulation matrix." },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.text, c.expected);
}

TEST (ValueTexts, MatrixUsageListsEnabledRoutesOnTheDestination)
{
    // Only routes 3 and 7 may show for destination 4. Route 6 is left out because its flag must
    // exceed 0.5, route 8 because a route with no slew parameter is skipped, and 4.6 is cut to 4,
    // not rounded to 5.
    FakeParameterState state {
        // Route 3: LFO1 on Cutoff.
        { "modOn3", 0, 1, 1 }, { "modSrc3", 0, 64, 1 }, { "modDst3", 0, 256, 4 }, { "modAmount3", -1, 1, 0.15f }, { "modSlew3", 0, 1024, 0 },
        // Route 5: enabled, on Resonance.
        { "modOn5", 0, 1, 1 }, { "modSrc5", 0, 64, 1 }, { "modDst5", 0, 256, 5 }, { "modAmount5", -1, 1, 0.5f }, { "modSlew5", 0, 1024, 0 },
        // Route 6: on Cutoff with its on-flag at exactly 0.5.
        { "modOn6", 0, 1, 0.5f }, { "modSrc6", 0, 64, 2 }, { "modDst6", 0, 256, 4 }, { "modAmount6", -1, 1, 0.5f }, { "modSlew6", 0, 1024, 0 },
        // Route 7: the follower through Macro1, destination stored with a fraction.
        { "modOn7", 0, 1, 1 }, { "modSrc7", 0, 64, 7 }, { "modVia7", 0, 64, 8 }, { "modDst7", 0, 256, 4.6f }, { "modAmount7", -1, 1, -0.4f },
        { "modSlew7", 0, 1024, 12.5f },
        // Route 8: on Cutoff without a slew parameter.
        { "modOn8", 0, 1, 1 }, { "modSrc8", 0, 64, 3 }, { "modDst8", 0, 256, 4 }, { "modAmount8", -1, 1, 0.5f },
    };

    // Via appears only where the route has one: route 3 holds no modVia3 parameter and its line
    // ends at the slew.
    EXPECT_EQ (usageOf (state, 4), juce::StringArray ({ "", "Matrix usage:",
                                                        "  Route 3: LFO1 -> Cutoff  |  Amount +15%  |  Slew 0.0 ms",
                                                        "  Route 7: Sidechain Follower -> Cutoff  |  Amount -40%  |  Slew 12.5 ms  |  Via Macro1" }));

    const juce::StringArray notADestination { "", "Matrix usage:", "  This control is not a direct Matrix destination." };
    // Zero and below are no destination at all, which gets a different line from 9, a destination
    // without routes.
    EXPECT_EQ (usageOf (state, 0), notADestination);
    EXPECT_EQ (usageOf (state, -1), notADestination);

    EXPECT_EQ (usageOf (state, 9), juce::StringArray ({ "", "Matrix usage:",
                                                        "  No active routes yet. Drag a source here or choose it as a Matrix destination." }));

    // The block is appended after what the lines already hold.
    juce::StringArray lines { "Cutoff" };
    appendMatrixUsage (state, lines, 5);
    EXPECT_EQ (lines, juce::StringArray ({ "Cutoff", "", "Matrix usage:", "  Route 5: LFO1 -> Resonance  |  Amount +50%  |  Slew 0.0 ms" }));
}
