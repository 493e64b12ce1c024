// The texts, scales and colour rules of the perform page and the knob strips, as plain functions.
#include <gtest/gtest.h>

#include "ui/kelo/performance/KnobValueFormats.h"
#include "ui/kelo/performance/PerformPageTexts.h"

namespace pt = kelo::ui::performtext;
namespace kf = kelo::ui::knobformat;

// The category is the text before the first '>', with spaces trimmed, so " Pad >Strings > Wide"
// gives "Pad". An empty or blank path gives "Factory" instead of an empty name.
TEST (PerformTexts, TopLevelCategoryIsTheFirstLevelTrimmed)
{
    const std::pair<const char*, const char*> cases[] { { "Bass > 808 Range", "Bass" }, { "  Drums  ", "Drums" },
                                                         { "", "Factory" },                  { "   ", "Factory" },
                                                         { " Pad >Strings > Wide", "Pad" },  { "Lead>", "Lead" } };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ (pt::topLevelCategory (path), expected) << path;
}

TEST (PerformTexts, FallbackDescriptionFollowsTheFirstMatchingWordAndComplexity)
{
    struct Case
    {
        const char* path;
        bool complex;
        const char* expected;
    };
    // The order of the rules decides, not the order of the words: "Lead > Pad" gets the pad text
    // although "Lead" stands first. Matching ignores case, as "DRUM loops" shows. The complex flag
    // changes only the opening word, so "Strings" and "Lead > Pad" share the rest of their text.
    const Case cases[] {
        { "Vocal > Bass Voice", true, "Complex. Designed to add vocal focus, movement and presence without losing clarity." },
        { "Bass > 808 Range", false, "Focused. Keeps the foundation controlled while adding tone and movement above it." },
        { "DRUM loops", false, "Focused. Shaped for drum hits and loops with controlled low-end energy." },
        { "Strings", true, "Complex. Creates evolving width and harmonic motion for sustained sounds." },
        { "Lead > Pad", false, "Focused. Creates evolving width and harmonic motion for sustained sounds." },
        { "Lead", false, "Focused. Adds playable movement and character while preserving the lead position." },
        { "Evolving", false, "Focused. A movement-led preset built for hands-on macro performance." },
        { "Creative FX", true, "Complex. A stronger creative treatment intended for transitions and sound design." },
        { "", false, "Focused. A production-ready starting point for filtering, motion and tone shaping." },
    };
    for (const auto& c : cases)
        EXPECT_EQ (pt::fallbackDescription (c.path, c.complex), c.expected) << c.path;
}

TEST (PerformTexts, MacroLabelsNameTheirDestinations)
{
    // Positive numbers without a name of their own, such as 10 and 54, read "Assigned"; zero and
    // negatives give an empty text.
    const std::pair<int, const char*> names[] { { 1, "Morph X" }, { 4, "Cutoff" }, { 9, "Transform" }, { 52, "Output" },
                                                { 75, "SC Mix" }, { 10, "Assigned" }, { 54, "Assigned" }, { 0, "" }, { -3, "" } };
    for (const auto& [destination, expected] : names)
        EXPECT_EQ (pt::destinationShortName (destination), expected) << destination;

    // With no names the separator goes too, so the third label is just "MACRO 2".
    EXPECT_EQ (pt::macroLabel (1, { "Cutoff", "Drive" }), "MACRO 1  |  Cutoff + Drive");
    EXPECT_EQ (pt::macroLabel (3, { "Assigned" }), "MACRO 3  |  Assigned");
    EXPECT_EQ (pt::macroLabel (2, {}), "MACRO 2");
}

TEST (PerformTexts, MeterScaleRunsFromMinusSixtyToPlusThreeDecibels)
{
    // The level is (dB + 60) / 63 held to 0..1, with dB = 20 * log10 (amplitude). Amplitude 1 is 0
    // dB and gives about 0.952; amplitude 4 is about +12 dB and stops at 1. Silence has no finite
    // logarithm and must still land on 0.
    const std::pair<float, float> cases[] { { 0.0f, 0.0f },
                                            { 0.001f, 0.0f },
                                            { 1.0f, 60.0f / 63.0f },
                                            { std::pow (10.0f, 3.0f / 20.0f), 1.0f },
                                            { 4.0f, 1.0f },
                                            { std::pow (10.0f, -1.0f / 20.0f), 59.0f / 63.0f },
                                            { std::pow (10.0f, -30.0f / 20.0f), 30.0f / 63.0f } };
    for (const auto& [amplitude, level] : cases)
        EXPECT_NEAR (pt::meterLevel (amplitude), level, 1.0e-5f) << amplitude;
}

TEST (PerformTexts, StatusTexts)
{
    EXPECT_EQ (pt::limiterStatus (true, 1.54f), "LIMITER   GR -1.5 dB");
    EXPECT_EQ (pt::limiterStatus (false, 1.54f), "LIMITER OFF");
    EXPECT_EQ (pt::levelMatchStatus (true), "OUTPUT FOLLOWS INPUT");
    EXPECT_EQ (pt::levelMatchStatus (false), "LEVEL MATCH OFF");
    EXPECT_EQ (pt::morphStatus (0.25f, 0.75f), "X 0.250   Y 0.750");
}

TEST (KnobFormats, FrequencyTextAndParse)
{
    // Values are held to 20..20000 Hz. Unit and decimals follow the value before rounding, so
    // 999.6 stays in Hz as "1000 Hz" and 9999 keeps two decimals as "10.00 kHz".
    const std::pair<double, const char*> texts[] { { 999.6, "1000 Hz" }, { 1000.0, "1.00 kHz" }, { 9999.0, "10.00 kHz" },
                                                   { 10000.0, "10.0 kHz" }, { 440.0, "440 Hz" },    { 1250.0, "1.25 kHz" },
                                                   { 5.0, "20 Hz" },        { 30000.0, "20.0 kHz" } };
    for (const auto& [hz, text] : texts)
        EXPECT_EQ (kf::frequencyText (hz), text) << hz;

    // A 'k' inside a word counts as well: "kick 50" becomes 50000 and is cut to 20000. Text
    // without a number counts as 0 and is raised to 20.
    const std::pair<const char*, double> parses[] { { "2.5k", 2500.0 },   { "2.5 kHz", 2500.0 }, { "2500", 2500.0 },
                                                    { "30", 30.0 },       { "10", 20.0 },        { "25 kHz", 20000.0 },
                                                    { "kick 50", 20000.0 }, { "abc", 20.0 },     { " 440 Hz ", 440.0 } };
    for (const auto& [text, hz] : parses)
        EXPECT_DOUBLE_EQ (kf::frequencyFromText (text), hz) << text;
}

TEST (KnobFormats, PercentAndDecibelTextAndParse)
{
    EXPECT_EQ (kf::percentText (0.45), "45%");
    EXPECT_EQ (kf::percentText (1.7), "100%");
    EXPECT_EQ (kf::percentText (0.005), "1%");

    // A plain number up to 1 is a fraction; a larger one, or one with '%', is a percentage. So "1"
    // is 1.0, "1%" is 0.01 and "1.5" is 0.015.
    const std::pair<const char*, double> percents[] { { "50", 0.5 }, { "50%", 0.5 }, { "0.5", 0.5 }, { "1", 1.0 },
                                                      { "1%", 0.01 }, { "0.3", 0.3 }, { "1.5", 0.015 }, { "-20", 0.0 } };
    for (const auto& [text, value] : percents)
        EXPECT_NEAR (kf::percentFromText (text), value, 1.0e-12) << text;

    EXPECT_EQ (kf::decibelText (-6.0), "-6.00 dB");
    EXPECT_EQ (kf::decibelText (0.0), "0.00 dB");
    // Unlike the frequency and percent parsers, this one lets a large value such as 40 dB through
    // unclamped.
    const std::pair<const char*, double> decibels[] { { "-3.5 dB", -3.5 }, { "-3.5db", -3.5 }, { "-3.5", -3.5 },
                                                      { "abc", 0.0 },      { "40 dB", 40.0 } };
    for (const auto& [text, value] : decibels)
        EXPECT_DOUBLE_EQ (kf::decibelsFromText (text), value) << text;
}

TEST (KnobFormats, TintAndMix)
{
    // Each colour channel moves towards white by 1 - amount, and the fraction is dropped: 0x63 is
    // 99, and 99 + 156 * 0.3548 = 154.35 gives 0x9a.
    EXPECT_EQ (kf::tint (juce::Colour (0xff63dfff), 0.6451613f).getARGB(), 0xff9aeaffu);
    EXPECT_EQ (kf::tint (juce::Colour (0xff63dfff), 0.8196721f).getARGB(), 0xff7fe4ffu);
    // Alpha stays at 0x80, and 127.5 is cut to 0x7f, not rounded up.
    EXPECT_EQ (kf::tint (juce::Colour (0x80000000), 0.5f).getARGB(), 0x807f7f7fu);
    EXPECT_EQ (kf::mix (juce::Colour (0xff000000), juce::Colour (0xffffffff), 0.5f).getARGB(),
               juce::Colour (0xff000000).interpolatedWith (juce::Colour (0xffffffff), 0.5f).getARGB());

    // Axis numbers out of range still give a style.
    EXPECT_STREQ (kf::morphAxisStyle (-4).letter, "X");
    EXPECT_STREQ (kf::morphAxisStyle (1).letter, "Y");
    EXPECT_EQ (kf::morphAxisStyle (7).argb, 0xff86f0d1u);
}
