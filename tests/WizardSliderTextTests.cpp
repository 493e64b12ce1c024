// The Sound Wizard's slider readouts and parsers, alone and installed on a slider: what a knob
// shows for a value and what typed text sets.
#include <gtest/gtest.h>

#include "support/OfflineHost.h"
#include "ui/wizard/WizardSliders.h"

namespace ui = tavo::ui;

TEST (WizardSliderTexts, FrequencyReadsHertzThenKilohertz)
{
    const std::pair<double, const char*> cases[] { { 5.0, "20 Hz" },        { 440.4, "440 Hz" },     { 999.6, "1000 Hz" },
                                                   { 1000.0, "1.00 kHz" },  { 2500.0, "2.50 kHz" },  { 12500.0, "12.5 kHz" },
                                                   { 30000.0, "20.0 kHz" } };
    for (const auto& [hz, text] : cases)
        EXPECT_EQ (ui::wizardFrequencyText (hz), text) << hz;
}

TEST (WizardSliderTexts, FrequencyParserReadsKilohertzAndClamps)
{
    // A k in either case multiplies by 1000, with or without spaces, and the result is then
    // clamped: "30k" is 30000 and becomes 20000. Text without a number counts as 0 and so ends at
    // the lower limit of 20.
    const std::pair<const char*, double> cases[] { { "2.5k", 2500.0 }, { "2.5 kHz", 2500.0 }, { " 2.5 KHZ ", 2500.0 },
                                                   { "5", 20.0 },      { "30k", 20000.0 },    { "440 Hz", 440.0 },
                                                   { "abc", 20.0 },    { "-300", 20.0 } };
    for (const auto& [text, hz] : cases)
        EXPECT_DOUBLE_EQ (ui::wizardFrequencyFromText (text), hz) << text;
}

TEST (WizardSliderTexts, PercentRoundsHalfAwayAndParsesPlainOrPercentNumbers)
{
    // 12.5 percent must give 13; rounding halves to the even number would give 12.
    EXPECT_EQ (ui::wizardPercentText (0.125), "13%");
    EXPECT_EQ (ui::wizardPercentText (0.5), "50%");
    EXPECT_EQ (ui::wizardPercentText (1.7), "100%");
    EXPECT_EQ (ui::wizardPercentText (-0.2), "0%");

    // A plain number above 1 is a percentage and one up to 1 is a fraction, so "50" gives 0.5 and
    // "0.25" stays 0.25. With the sign it is always divided by 100. Clamping comes last: "250" is
    // 2.5 and becomes 1.
    const std::pair<const char*, double> cases[] { { "50", 0.5 }, { "50%", 0.5 }, { "1", 1.0 }, { "1%", 0.01 },
                                                   { "0.25", 0.25 }, { "-5", 0.0 }, { "250", 1.0 }, { "", 0.0 } };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ (ui::wizardPercentFromText (text), value) << text;
}

TEST (WizardSliderTexts, DecibelFactorAndRateKeepFixedDecimals)
{
    EXPECT_EQ (ui::wizardDecibelText (12.0), "12.00 dB");
    EXPECT_EQ (ui::wizardDecibelText (-1.5), "-1.50 dB");
    // Only the leading number counts; the unit, its case and any words after it are ignored.
    for (const char* text : { "6dB", "6 DB", "6", " 6 db extra" })
        EXPECT_DOUBLE_EQ (ui::wizardDecibelFromText (text), 6.0) << text;
    EXPECT_DOUBLE_EQ (ui::wizardDecibelFromText ("40 dB"), 40.0);   // the slider's range limits it, not the parser

    EXPECT_EQ (ui::wizardFactorText (0.92), "0.920x");
    EXPECT_EQ (ui::wizardRateText (0.38), "0.380 Hz");
}

TEST (WizardSliderTexts, MorphPositionNamesTheBlendOfTwoFiltersOrThePercentOfMore)
{
    EXPECT_EQ (ui::wizardMorphPositionText (2, 0.0), "Filter 1");
    EXPECT_EQ (ui::wizardMorphPositionText (2, 1.0), "Filter 2");
    // The position is the share of the second filter: 0.25 leaves 75 percent for the first. At
    // either end a single name replaces the blend.
    EXPECT_EQ (ui::wizardMorphPositionText (2, 0.25), "F1 75% / F2 25%");
    // With more than two filters the position no longer names a pair, so the text is a percentage,
    // limited to 100.
    EXPECT_EQ (ui::wizardMorphPositionText (4, 0.38), "X 38%");
    EXPECT_EQ (ui::wizardMorphPositionText (8, 1.4), "X 100%");
}

TEST (WizardSliderTexts, IdentifierAndSuffixChooseTheReadout)
{
    using R = ui::WizardReadout;
    // Identifier and suffix must both fit. The suffix is trimmed, so "Hz " still makes lfo2Rate a
    // rate, but lfoRate without a suffix falls back to standard. Identifiers are case-sensitive,
    // as "Cutoff" shows.
    const std::tuple<const char*, const char*, R> cases[] {
        { "cutoff", " Hz", R::frequency },        { "resonance", "", R::percent },       { "mix", "", R::percent },
        { "drive", " dB", R::decibel },           { "postDriveDb", " dB", R::decibel },  { "inputTrim", " dB", R::decibel },
        { "outputTrim", " dB", R::decibel },      { "morphIntensity", "x", R::factor },  { "morphIntensity", "", R::standard },
        { "lfoRate", " Hz", R::rate },            { "lfo2Rate", "Hz ", R::rate },        { "lfoRate", "", R::standard },
        { "morphTimeMs", " ms", R::standard },    { "lfoDepth", "", R::standard },       { "Cutoff", " Hz", R::standard },
    };
    for (const auto& [id, suffix, readout] : cases)
        EXPECT_EQ (ui::wizardReadoutFor (id, suffix), readout) << id << " '" << suffix << "'";
}

TEST (WizardSliderTexts, AccentFollowsTheFirstMatchingRule)
{
    // Similar names keep the rules apart: outputTrim and inputTrim differ, and so do lfoRate and
    // lfoDepth, so a rule cannot go by the shared part alone. inputTrim and movementAmount show
    // the same colour as cutoff.
    const std::pair<const char*, juce::uint32> cases[] {
        { "cutoff", 0xff63dfff },        { "lfoRate", 0xff63dfff },     { "resonance", 0xff7fa8ff },
        { "drive", 0xffe1a758 },         { "postDriveDb", 0xffe1a758 }, { "character", 0xffe1a758 },
        { "morph", 0xff75f0d4 },         { "morphIntensity", 0xff75f0d4 }, { "mix", 0xffba8dff },
        { "outputTrim", 0xff86f0d1 },    { "stereoImageWidth", 0xff86f0d1 }, { "lfoDepth", 0xffba8dff },
        { "wizardMovementRoute1Depth", 0xffba8dff }, { "inputTrim", 0xff63dfff }, { "movementAmount", 0xff63dfff },
    };
    for (const auto& [id, argb] : cases)
        EXPECT_EQ (ui::wizardKnobAccent (id), juce::Colour (argb)) << id;
}

TEST (WizardSliderTexts, InstalledReadoutShowsTheConverterTextAloneAndParsesTypedText)
{
    struct Case
    {
        const char* id;
        const char* suffix;
        double value;
        const char* shown;
        const char* typed;
        double parsed;
    };
    // Each row goes both ways on one slider: value to text, then typed text to value. The
    // morphTimeMs row has no special readout and shows what the standard one does.
    const Case cases[] {
        { "cutoff",         " Hz", 999.6,  "1000 Hz",          "2.5k",       2500.0 },
        { "cutoff",         " Hz", 1000.0, "1.00 kHz",         "5",          20.0 },
        { "cutoff",         " Hz", 1000.0, "1.00 kHz",         "2.5 kHz",    2500.0 },
        { "resonance",      "",    0.125,  "13%",              "1",          1.0 },
        { "resonance",      "",    0.125,  "13%",              "1%",         0.01 },
        { "drive",          " dB", 12.0,   "12.00 dB",         "6 DB",       6.0 },
        { "morphIntensity", "x",   0.92,   "0.920x",           "1.5x",       1.5 },
        { "lfoRate",        " Hz", 0.38,   "0.380 Hz",         "2 Hz",       2.0 },
        { "morph",          "",    0.25,   "F1 75% / F2 25%",  "40%",        0.4 },
        { "morphY",         "",    0.5,    "50%",              "30",         0.3 },
        { "morphTimeMs",    " ms", 90.0,   "90.0 ms",          "120 ms",     120.0 },
    };
    for (const auto& c : cases)
    {
        // A new slider for every row, so no converter of the row before can answer for this one.
        juce::Slider slider;
        // The wide range takes every value in the table, and the step of 0.1 gives the standard
        // readout its single decimal, as in "90.0 ms".
        slider.setRange (0.0, 20000.0, 0.1);
        ui::installWizardReadout (slider, c.id, c.suffix, 2);
        EXPECT_EQ (slider.getTextFromValue (c.value), c.shown) << c.id;
        EXPECT_DOUBLE_EQ (slider.getValueFromText (c.typed), c.parsed) << c.id << " " << c.typed;
    }
}

TEST (WizardSliderTexts, MorphReadoutFollowsTheFilterCount)
{
    juce::Slider slider;
    slider.setRange (0.0, 1.0, 0.0001);
    ui::installWizardReadout (slider, "morph", "", 4);
    EXPECT_EQ (slider.getTextFromValue (0.38), "X 38%");
    // Installing again on the same slider must replace the earlier converter; otherwise 0 would
    // still read as an X percentage.
    ui::installWizardReadout (slider, "morph", "", 2);
    EXPECT_EQ (slider.getTextFromValue (0.0), "Filter 1");
    EXPECT_EQ (slider.getTextFromValue (1.0), "Filter 2");
}

TEST (WizardSliderTexts, MidPointsOfTheSkewedSliders)
{
    EXPECT_DOUBLE_EQ (ui::wizardSliderMidPoint ("cutoff"), 1000.0);
    EXPECT_DOUBLE_EQ (ui::wizardSliderMidPoint ("lfoRate"), 1.0);
    EXPECT_DOUBLE_EQ (ui::wizardSliderMidPoint ("lfo2Rate"), 1.0);
    // 0 stands for no mid point, so the slider stays linear. The match is by whole identifier: the
    // ending "Rate" is not enough.
    EXPECT_DOUBLE_EQ (ui::wizardSliderMidPoint ("lfo3Rate"), 0.0);
    EXPECT_DOUBLE_EQ (ui::wizardSliderMidPoint ("mix"), 0.0);
}

TEST (WizardSliderTexts, ParameterValuesReadInTheirOwnUnitsWithAFallback)
{
    tavo::test::OfflineHost host;
    host.setPlainValue ("cutoff", 2028.0f);
    host.setPlainValue ("routingMode", 3.0f);
    // The fallback differs from the value that was set, so returning it by mistake would fail.
    // Only an unknown identifier may yield it, as in the last line.
    EXPECT_NEAR (ui::readParameterValue (host.processor(), "cutoff", 1000.0f), 2028.0f, 0.5f);
    EXPECT_FLOAT_EQ (ui::readParameterValue (host.processor(), "routingMode", 0.0f), 3.0f);
    EXPECT_FLOAT_EQ (ui::readParameterValue (host.processor(), "noSuchParameter", 0.28f), 0.28f);
}
