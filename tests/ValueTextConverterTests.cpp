/*
 * Checks the exact texts the slider converters show and the numbers they read back from typed
 * text. Two table tests call their converters through std::function, so one loop serves each
 * table; the delay tests also pass a tempo, and the last installs the texts on a real slider and
 * changes the tempo between calls.
 */
#include "ui/editor/attachments/ValueTextConverters.h"

#include <gtest/gtest.h>

using namespace tavo::ui;

namespace
{
struct TextCase
{
    const char* converter;
    std::function<juce::String (double)> format;
    double value;
    const char* text;
};

struct ParseCase
{
    const char* converter;
    std::function<double (const juce::String&)> parse;
    const char* text;
    double value;
};

const auto milliseconds = [] (double v) { return formatSliderMilliseconds (v); };
const auto frequency = [] (double v) { return formatFrequencyText (v); };

TEST (ValueTextConverters, ShowTheTextsOfEachConverter)
{
    // Width takes a factor, signed percent a number already in percent, so 0.5 reads 50% but 12.5
    // reads 13%. Halves round away from zero. The form is chosen before rounding: 999.6 stays in
    // hertz as 1000 Hz, and 99.95 keeps its decimal while 100.0 drops it.
    const TextCase cases[] = {
        { "width", formatWidthPercent, 0.5, "50%" },
        { "width", formatWidthPercent, 1.2345678, "123.457%" },
        { "signed percent", formatWholeSignedPercent, -0.04, "0%" },
        { "signed percent", formatWholeSignedPercent, 12.5, "13%" },
        { "signed percent", formatWholeSignedPercent, -12.5, "-13%" },
        { "signed percent", formatWholeSignedPercent, 100.0, "100%" },
        { "pan", formatPan, 0.49, "C" },
        { "pan", formatPan, -0.5, "L 1" },
        { "pan", formatPan, -42.4, "L 42" },
        { "pan", formatPan, 100.0, "R 100" },
        { "milliseconds", milliseconds, 12.34, "12.3 ms" },
        { "milliseconds", milliseconds, 99.95, "100.0 ms" },
        { "milliseconds", milliseconds, 100.0, "100 ms" },
        { "milliseconds", milliseconds, 150.5, "150.5 ms" },
        { "percent", formatPercent, -0.2, "0%" },
        { "percent", formatPercent, 0.256, "26%" },
        { "percent", formatPercent, 1.7, "100%" },
        { "frequency", frequency, 10.0, "20 Hz" },
        { "frequency", frequency, 999.4, "999 Hz" },
        { "frequency", frequency, 999.6, "1000 Hz" },
        { "frequency", frequency, 1500.0, "1.50 kHz" },
        { "frequency", frequency, 12345.0, "12.3 kHz" },
        { "frequency", frequency, 30000.0, "20.0 kHz" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.format (c.value), juce::String (c.text)) << c.converter << " of " << c.value;
}

TEST (ValueTextConverters, ReadTypedTextOfEachConverter)
{
    // A bare 2 is a factor but a bare 150 a percentage; the percent sign settles it, so 2% is
    // 0.02. L negates the number after it, turning -30 into 30, and a letter followed by no number
    // reads 0. Width ends within 0 to 2, and pan stops at 100.
    const ParseCase cases[] = {
        { "width", parseWidthPercent, "150", 1.5 },
        { "width", parseWidthPercent, "1.5", 1.5 },
        { "width", parseWidthPercent, "2", 2.0 },
        { "width", parseWidthPercent, "2%", 0.02 },
        { "width", parseWidthPercent, "80 %", 0.8 },
        { "width", parseWidthPercent, "-5", 0.0 },
        { "width", parseWidthPercent, "300", 2.0 },
        { "pan", parsePan, "mid", 0.0 },
        { "pan", parsePan, "l 30", -30.0 },
        { "pan", parsePan, "R30", 30.0 },
        { "pan", parsePan, "30", 30.0 },
        { "pan", parsePan, "-30", -30.0 },
        { "pan", parsePan, "L -30", 30.0 },
        { "pan", parsePan, "R 150", 100.0 },
        { "pan", parsePan, "LEFT 20", 0.0 },
        { "frequency", parseFrequency, "1.2k", 1200.0 },
        { "frequency", parseFrequency, "1.2 kHz", 1200.0 },
        { "frequency", parseFrequency, "440 Hz", 440.0 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (c.parse (c.text), c.value, 1.0e-9) << c.converter << " of \"" << c.text << "\"";

    // EXPECT_NEAR cannot tell -0 from 0, and negating the zero read after L would give -0.
    EXPECT_FALSE (std::signbit (parsePan ("LEFT 20"))) << "a centred pan reads 0, not -0";
}

TEST (ValueTextConverters, DelayTextsNameTheNearestDivisionAtTheTempo)
{
    // A beat at 120 lasts 500 ms, so 700 is nearer 1/4 than 1/2. Off is not weighed by distance:
    // 0.6 ms is closer to 0 than to the 62.5 ms of 1/32, yet reads 1/32.
    const struct
    {
        double tempo, milliseconds;
        const char* text;
    } shown[] = {
        { 120.0, 0.5, "Off" },   { 120.0, 0.6, "1/32" },  { 120.0, 150.0, "1/8T" }, { 120.0, 300.0, "1/8" },
        { 120.0, 700.0, "1/4" }, { 120.0, 800.0, "1/2" }, { 120.0, 1600.0, "1/1" },
        { 120.0, 437.5, "1/4" },   // halfway between 1/4 and 1/8D: the earlier division
        { 0.0, 700.0, "1/32" },    // no tempo: the beat is a minute long
    };
    for (const auto& c : shown)
        EXPECT_EQ (formatTempoSyncedDelay (c.milliseconds, c.tempo), juce::String (c.text)) << c.milliseconds << " ms at " << c.tempo;

    // Divisions ignore case and outer spaces: 1/16T is 125 ms times two thirds. Plain milliseconds
    // stop at 2000, but a division may exceed that.
    const struct
    {
        double tempo;
        const char* text;
        double milliseconds;
    } typed[] = {
        { 120.0, "1/8d", 375.0 }, { 120.0, "OFF", 0.0 }, { 120.0, "3000", 2000.0 }, { 120.0, "", 0.0 },
        { 120.0, " 1/16T ", 500.0 / 6.0 },
        { 0.0, "1/4", 60000.0 },   // left to the knob's range to limit
    };
    for (const auto& c : typed)
        EXPECT_NEAR (parseTempoSyncedDelay (c.text, c.tempo), c.milliseconds, 1.0e-6) << "\"" << c.text << "\" at " << c.tempo;
}

TEST (ValueTextConverters, InstalledDelayTextsReadTheTempoEachTime)
{
    juce::Slider knob;
    knob.setRange (0.0, 2000.0);
    knob.setValue (500.0, juce::dontSendNotification);
    double tempo = 120.0;
    // Captured by reference, so the later assignment of 60 reaches the installed functions without
    // a second install.
    installTempoSyncedDelayTexts (knob, [&tempo] { return tempo; });

    EXPECT_EQ (knob.getTextFromValue (500.0), "1/4");
    tempo = 60.0;
    EXPECT_EQ (knob.getTextFromValue (500.0), "1/8");
    EXPECT_EQ (knob.getValueFromText ("1/4"), 1000.0);
    EXPECT_EQ (knob.getTooltip(), "LFO start delay shown as the nearest tempo-synced division.");
}
} // namespace
