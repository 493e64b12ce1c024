/*
 * Tables of inputs and expected strings pin down how numbers, destinations and sources turn into
 * the route editor's text. Each table is walked with EXPECT checks, so one wrong entry doesn't
 * hide the others, and the input is streamed to name the one that failed. Only the destination
 * values need a live processor, whose parameters supply ranges and texts; FakeParameterState plays
 * a state without parameters. The boundary entries carry most of the meaning, since they fix
 * whether clamping, choice of decimals or rounding comes first.
 */
#include "support/FakeParameterState.h"
#include "support/OfflineHost.h"
#include "ui/editor/NumberTexts.h"
#include "ui/editor/modulation/RouteTexts.h"

#include <gtest/gtest.h>

#include <set>

using namespace tavo::ui;
using tavo::test::FakeParameterState;

TEST (NumberTexts, RoundingTakesHalvesAwayFromZero)
{
    // Halves move away from zero on both sides, so -2.5 gives -3 where rounding half up would give
    // -2. -0.4 must come out as plain 0.
    const std::pair<double, int> cases[] { { 2.5, 3 }, { -2.5, -3 }, { 0.5, 1 }, { -0.5, -1 }, { 0.49, 0 },
                                           { 0.345 * 100.0, 35 }, { 1.5, 2 }, { -0.004 * 100.0, 0 } };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ (roundHalfAwayFromZero (value), expected) << value;
}

TEST (NumberTexts, GeneralFormKeepsSixSignificantDigits)
{
    // Trailing zeros are dropped and negative zero loses its sign. 1234567 has seven digits, one
    // too many, so it switches to exponent form and rounds to 1.23457e+06.
    const std::pair<double, const char*> cases[] { { 2.0, "2" }, { 0.125, "0.125" }, { 1.0 / 3.0, "0.333333" },
                                                   { 100.0 / 3.0, "33.3333" }, { -47.5, "-47.5" }, { -0.0, "0" },
                                                   { 123456.0, "123456" }, { 1234567.0, "1.23457e+06" } };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ (formatGeneralNumber (value), expected) << value;
}

TEST (RouteTexts, FrequenciesChooseDecimalsBeforeRounding)
{
    // The unrounded value picks the unit and decimals: 999.5 is below 1000, so it stays in Hz and
    // then rounds up to "1000 Hz", and 9999 keeps two decimals as "10.00 kHz". Inputs are held to
    // 20 Hz to 20 kHz first, as 5 and 30000 show.
    const std::pair<double, const char*> cases[] { { 5.0, "20 Hz" }, { 440.0, "440 Hz" }, { 999.5, "1000 Hz" },
                                                   { 1000.0, "1.00 kHz" }, { 9999.0, "10.00 kHz" }, { 10000.0, "10.0 kHz" },
                                                   { 12345.0, "12.3 kHz" }, { 30000.0, "20.0 kHz" } };
    for (const auto& [hz, expected] : cases)
        EXPECT_EQ (formatFrequency (hz), expected) << hz;
}

TEST (RouteTexts, RatesChooseDecimalsBeforeRounding)
{
    // Below 1 Hz there are three decimals, below 10 two, and above that one, chosen before
    // rounding: 9.999 still gets two and reads "10.00 Hz". Zero and negative rates rise to 0.001.
    const std::pair<float, const char*> cases[] { { 0.0f, "0.001 Hz" }, { -3.0f, "0.001 Hz" }, { 9.999f, "10.00 Hz" },
                                                  { 0.9999f, "1.000 Hz" }, { 12.34f, "12.3 Hz" }, { 2.0f, "2.00 Hz" },
                                                  { 0.5f, "0.500 Hz" } };
    for (const auto& [hz, expected] : cases)
        EXPECT_EQ (formatRateHz (hz), expected) << hz;
}

TEST (RouteTexts, PercentsAndMacroRanges)
{
    // Unit percents are clamped to 0..1 before scaling, so 1.5 reads 100%.
    const std::pair<double, const char*> percents[] { { 0.333, "33%" }, { 0.345, "35%" }, { 1.5, "100%" }, { -0.2, "0%" } };
    for (const auto& [x, expected] : percents)
        EXPECT_EQ (formatUnitPercent (x), expected) << x;

    // Macro amounts are not clamped, so 1.7 reads +170%. The sign follows the rounded number:
    // -0.004 becomes 0 and shows none.
    const std::pair<float, const char*> ranges[] { { 0.25f, "0% -> +25%" }, { -0.5f, "0% -> -50%" }, { -0.004f, "0% -> 0%" },
                                                   { 0.0f, "0% -> 0%" }, { 1.7f, "0% -> +170%" } };
    for (const auto& [amount, expected] : ranges)
        EXPECT_EQ (formatMacroAmountRange (amount), expected) << amount;
}

TEST (RouteTexts, DestinationValuesInTheirOwnTerms)
{
    tavo::test::OfflineHost host;
    auto& state = host.processor().getParameterState();

    // Destination 10 is bipolar: x in 0..1 maps to 2x - 1, so 0.8 gives 0.6, shown as +60%, and
    // 1.5 is clamped to the top.
    const std::pair<float, const char*> bus[] { { 0.0f, "-100%" }, { 0.5f, "0%" }, { 1.0f, "+100%" }, { 0.8f, "+60%" },
                                                { 0.2f, "-60%" }, { 1.5f, "+100%" } };
    for (const auto& [x, expected] : bus)
        EXPECT_EQ (formatDestinationValue (state, 120.0f, 10, x), expected) << x;

    // formatDestinationValue takes a normalised position, so rates in Hz go through the
    // parameter's own range first.
    const auto atHz = [&] (const char* id, float hz) { return state.getParameter (id)->convertTo0to1 (hz); };
    // At 120 beats a minute a beat lasts 0.5 s, so a 2 Hz cycle fills one beat, a quarter note. At
    // 60 the same 2 Hz fills half a beat and reads 1/8.
    EXPECT_EQ (formatDestinationValue (state, 120.0f, 42, atHz ("lfoRate", 2.0f)), "1/4 (2.00 Hz)");
    EXPECT_EQ (formatDestinationValue (state, 120.0f, 43, atHz ("lfo2Rate", 0.5f)), "1/1 (0.500 Hz)");
    EXPECT_EQ (formatDestinationValue (state, 60.0f, 44, atHz ("lfo3Rate", 2.0f)), "1/8 (2.00 Hz)");
    EXPECT_EQ (formatDestinationValue (state, 120.0f, 42, atHz ("lfoRate", 20.0f)), "1/32 (20.0 Hz)");

    auto* cutoff = state.getParameter ("cutoff");
    EXPECT_EQ (formatDestinationValue (state, 120.0f, 4, 0.3f), cutoff->getText (0.3f, 64));
    // Destination 500 lies past the last route and falls back to the amount of route 48.
    EXPECT_EQ (formatDestinationValue (state, 120.0f, 500, 0.3f), state.getParameter ("modAmount48")->getText (0.3f, 64));

    // Without parameters: the plain percent, LFO rates included.
    FakeParameterState none;
    EXPECT_EQ (formatDestinationValue (none, 120.0f, 4, 0.42f), "42%");
    EXPECT_EQ (formatDestinationValue (none, 120.0f, 42, 0.42f), "42%");
    EXPECT_EQ (formatDestinationValue (none, 120.0f, 0, 0.42f), "42%");
}

TEST (RouteTexts, RouteAmountsInTheDestinationsWords)
{
    // Destination 0 shows 0% whatever the amount. Other amounts are clamped to one either way, so
    // 1.7 reads +100%, and the sign is dropped when rounding reaches zero.
    const struct
    {
        int destination;
        double amount;
        const char* expected;
    } cases[] {
        { 42, 0.123, "+12% rate" }, { 59, -0.5, "-50% width" }, { 4, 1.7, "+100%" }, { 4, -1.3, "-100%" },
        { 0, 0.4, "0%" }, { 4, 0.006, "+1%" }, { 4, -0.004, "0%" }, { 1, 0.5, "+50%" }, { 53, -0.25, "-25%" },
        { 6, 0.2, "+20%" }, { 45, 0.2, "+20%" }, { 64, 0.2, "+20% width" }, { 10, 0.2, "+20%" }, { 500, 0.2, "+20%" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (formatRouteAmount (c.destination, c.amount), c.expected) << c.destination << ", " << c.amount;
}

TEST (RouteTexts, DestinationCategories)
{
    const std::pair<int, const char*> cases[] {
        { 0, "" }, { -3, "" }, { 42, "LFO" }, { 52, "Filter" }, { 117, "" }, { 38, "Macros" }, { 10, "Buses" },
        { 14, "Matrix Routes" }, { 151, "Other" }, { 53, "Drive" }, { 134, "Filter" }, { 144, "Other" },
        { 59, "Stereo" }, { 66, "Low End" }, { 71, "Sidechain" }, { 6, "Drive" }, { 1, "Filter" }, { 51, "Filter" },
        { 500, "Matrix Routes" },
    };
    for (const auto& [destination, expected] : cases)
        EXPECT_EQ (modDestinationCategoryName (destination), expected) << destination;
}

TEST (RouteTexts, TriggerNumbersOfSources)
{
    // Trigger numbers count from source 31, so 34 gives 3; sources outside the trigger block give
    // -1.
    const std::pair<int, int> cases[] { { 31, 0 }, { 38, 7 }, { 34, 3 }, { 30, -1 }, { 0, -1 }, { -2, -1 }, { 99, -1 }, { 1, -1 } };
    for (const auto& [source, expected] : cases)
        EXPECT_EQ (triggerIndexOfSource (source), expected) << source;
}

TEST (RouteTexts, RouteEditorHelpByExactKey)
{
    const char* keys[] { "sourceTab", "destinationTab", "curveTab", "rangeTab", "infoTab", "source", "via", "destination",
                         "mode", "depth", "lfoSync", "lfoSyncNote", "curve", "amount", "slew", "curveAmount", "range",
                         "min", "max", "clearRoute" };
    std::set<juce::String> texts;
    for (auto* key : keys)
    {
        const auto text = routeEditorHelpText (key);
        EXPECT_TRUE (text.endsWith (".")) << key;
        texts.insert (text);
    }
    // A set drops duplicates, so equal sizes prove that no two keys share a text.
    EXPECT_EQ (texts.size(), std::size (keys));

    EXPECT_EQ (routeEditorHelpText ("clearRoute"), "Clear Route removes the focused matrix lane so it no longer contributes modulation.");
    // Lookup is exact: a capital letter or a trailing space finds nothing and returns an empty
    // string.
    EXPECT_TRUE (routeEditorHelpText ("Min").isEmpty());
    EXPECT_TRUE (routeEditorHelpText ("").isEmpty());
    EXPECT_TRUE (routeEditorHelpText ("min ").isEmpty());
}
