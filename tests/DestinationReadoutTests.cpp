/*
 * Checks the sentences that explain a modulation destination and its route to the user, down to
 * the exact wording. Two builders fill input structs with known values, and each test changes only
 * the fields it is about before calling the function under test. Time is passed in as numbers, so
 * the age of a snapshot is exact and no test waits. The later tests cover the target of a route to
 * an LFO rate, which is expressed as the nearest note division.
 */
#include "support/ModulationIndices.h"
#include "ui/editor/modulation/DestinationReadout.h"

#include <gtest/gtest.h>

using namespace tavo::ui;

namespace
{
// Neither has a direct knob value here: 10 is a choice without a parameter, and 18 is the depth of
// route 5, as route depths start at 14.
constexpr int bus1Destination = 10, route5Depth = 18;
using tavo::test::destinations::cutoff;
// Only the difference between now and this time matters, so any base serves.
constexpr double publishedAt = 10000.0;

juce::String percent (float x) { return juce::String (juce::roundToInt (x * 100.0f)) + "%"; }

// The numbers are all different (base 50%, now 60%, range 20% to 80%), so a value in the wrong
// place shows in the text. The flags decide which lines appear, and ageMs is how long ago the
// snapshot was published. No route is set.
DestinationReadoutInputs destinationReadout (int destination, bool direct, bool entry, double ageMs)
{
    DestinationReadoutInputs in;
    in.destination = destination;
    in.hasDirectValue = direct;
    in.baseValue = 0.5f;
    in.hasSnapshotEntry = entry;
    in.snapshotValid = true;
    in.final = 0.6f;
    in.low = 0.2f;
    in.high = 0.8f;
    in.snapshotTimeMs = publishedAt;
    in.nowMs = publishedAt + ageMs;
    in.valueText = percent;
    return in;
}

// A free-running LFO with an existing route, whose source, mode and amount the caller picks. The
// shown rate and the normalised one are set independently: the text takes its 2.00 Hz from rateHz,
// while targets are computed from 0.5 on the curve.
LfoRateTargetInputs lfoTarget (int source, int mode, float amount)
{
    LfoRateTargetInputs in;
    in.rateExists = true;
    in.rateHz = 2.0f;
    in.rateNormalised = 0.5f;
    // Runs exponentially from 0.01 Hz at 0 to 20 Hz at 1.
    in.rateFromNormalised = [] (float x) { return 0.01f * std::pow (2000.0f, x); };
    in.synced = false;
    in.syncNote = 2;
    // Indexed by sync note, ten in all and not in ascending order: note 4 is 8 Hz, note 6 is 6 Hz
    // and note 7 is 12 Hz. The nearest division therefore has to be searched for over the whole
    // list.
    const float rates[] { 0.5f, 1.0f, 2.0f, 4.0f, 8.0f, 16.0f, 6.0f, 12.0f, 2.6667f, 5.3333f };
    std::copy (std::begin (rates), std::end (rates), in.divisionRatesHz.begin());
    in.hasRoute = true;
    in.values.source = source;
    in.values.mode = mode;
    in.values.amount = amount;
    in.currentReadout = "2.00 Hz";
    in.minText = "0%";
    in.maxText = "100%";
    return in;
}
} // namespace

TEST (DestinationReadout, NoDestinationAsksForOne)
{
    EXPECT_EQ (buildDestinationReadoutText (destinationReadout (0, false, false, 0.0)),
               "Choose a destination to see base value, live modulation, and route effect.");
}

TEST (DestinationReadout, LiveLinesFollowTheSnapshotAge)
{
    struct Case
    {
        const char* what;
        int destination;
        bool direct, entry;
        double ageMs;
        const char* expected;
    };
    // A snapshot is live up to and including 350 ms; one millisecond later the live lines give way
    // to the waiting message. A target without a knob value says so only when nothing live can be
    // shown. Without a snapshot entry there is nothing to wait for, so that message is left out.
    const Case cases[] {
        { "direct, live", cutoff, true, true, 100.0,
          "Cutoff / Filter\nBase: 50%   Now: 60%\nMod range: 20% -> 80%\nNo route is assigned to this destination yet." },
        { "direct, exactly 350 ms", cutoff, true, true, 350.0,
          "Cutoff / Filter\nBase: 50%   Now: 60%\nMod range: 20% -> 80%\nNo route is assigned to this destination yet." },
        { "direct, 351 ms", cutoff, true, true, 351.0,
          "Cutoff / Filter\nBase: 50%\nWaiting for audio to refresh live modulation.\nNo route is assigned to this destination yet." },
        { "choice, live", bus1Destination, false, true, 0.0,
          "BUS1 / Buses\nNow: 60%\nMod range: 20% -> 80%\nNo route is assigned to this destination yet." },
        { "choice, stale", bus1Destination, false, true, 5000.0,
          "BUS1 / Buses\nNo direct knob value for this matrix target.\nWaiting for audio to refresh live modulation.\n"
          "No route is assigned to this destination yet." },
        { "no entry, never live", route5Depth, false, false, 0.0,
          "Route 5 Depth / Matrix Routes\nNo direct knob value for this matrix target.\nNo route is assigned to this destination yet." },
    };
    for (const auto& c : cases)
        EXPECT_EQ (buildDestinationReadoutText (destinationReadout (c.destination, c.direct, c.entry, c.ageMs)), c.expected) << c.what;

    // Age 0 alone is not enough: a snapshot marked invalid is not live however recent it is.
    auto invalid = destinationReadout (cutoff, true, true, 0.0);
    invalid.snapshotValid = false;
    EXPECT_FALSE (isReadoutLive (invalid));
}

TEST (DestinationReadout, ARouteIsExplainedInTheDestinationsTerms)
{
    // The age of 5000 ms only affects the live lines above; the route text at the end does not
    // depend on it.
    auto in = destinationReadout (cutoff, true, true, 5000.0);
    in.route = 3;
    in.values.on = true;
    in.values.source = 1;
    in.values.via = 8;
    // Mode 1 subtracts, so the amount of 0.25 is shown as -25%. The slew of 12.34 is shown with
    // one decimal.
    in.values.mode = 1;
    in.values.amount = 0.25f;
    in.values.curve = 3;
    in.values.curveAmount = 0.5f;
    in.values.depthMode = 1;
    in.values.slew = 12.34f;
    in.values.minimum = 0.1f;
    in.values.maximum = 0.9f;
    EXPECT_TRUE (buildDestinationReadoutText (in).endsWith (
        "\nRoute #3 active: LFO1 subtracts -25% into Cutoff. Via Macro1.\nClamp 10% -> 90%, S-Curve 50%, Amount (Abs), slew 12.3 ms."));

    // Reuses the same route, switched off and driven by source 33, which is Trigger 3 as the
    // triggers begin at 31. A trigger source adds the closing sentence about how a trigger uses
    // the fields.
    in.values.on = false;
    in.values.source = 33;
    in.values.via = 0;
    const auto text = buildDestinationReadoutText (in);
    EXPECT_TRUE (text.contains ("\nRoute #3 bypassed: Trigger 3 subtracts")) << text;
    EXPECT_TRUE (text.endsWith ("\nTrigger action: Amount is the fired move, Mode chooses up/down, Slew smooths the return, and Min/Max clamp the result."));
}

TEST (DestinationReadout, AmountCaptionNamesWhatTheAmountMoves)
{
    // Sources 31 to 38 are triggers and speak of a move; at 39 the ordinary caption returns. For
    // other sources the destination's name decides, with plain "Amount" where it has no caption of
    // its own.
    const struct
    {
        const char* name;
        int source;
        const char* caption;
    } cases[] {
        { "Morph X", 1, "Morph X Amt" }, { "Cutoff", 1, "Cutoff Amt" }, { "LFO2 Rate", 8, "Rate Shift" }, { "Drive", 1, "Amount" },
        { "Morph Y", 31, "Morph Move" }, { "Cutoff", 38, "Trigger Move" }, { "Cutoff", 39, "Cutoff Amt" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (routeAmountCaption (c.name, c.source), c.caption) << c.name << " from " << c.source;
}

TEST (DestinationReadout, MorphPositionReadsAsFiltersOrAxisPercent)
{
    // With a count of 0, Morph X is a blend of two filters: 0.25 gives 75% of the first and 25% of
    // the second, and at either end only one filter is named. The other axes, and Morph X with a
    // count of 1 or 2, read as a percentage. 1.7 is clamped to 100%, and a name that is no morph
    // axis gives an empty text.
    const struct
    {
        const char* name;
        float value, count;
        const char* text;
    } cases[] {
        { "Morph X", 0.25f, 0.0f, "F1 75% / F2 25%" }, { "Morph X", 0.0f, 0.0f, "Filter 1" }, { "Morph X", 1.0f, 0.0f, "Filter 2" },
        { "Morph X", 0.25f, 1.0f, "X 25%" }, { "Morph X", 0.25f, 2.0f, "X 25%" }, { "Morph Z", 0.5f, 0.0f, "Z 50%" },
        { "Morph Y", 1.7f, 1.0f, "Y 100%" }, { "Cutoff", 0.5f, 0.0f, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (morphPositionText (c.name, c.value, c.count), c.text) << c.name << " " << c.value << " " << c.count;
}

TEST (DestinationReadout, LfoRateTargetExplainsWhatTheRouteDoes)
{
    constexpr int macro2 = 9, lfo2 = 2, trigger1 = 31;

    // An amount of 0 moves nothing, and the wording depends on whether a macro or another source
    // drives the route.
    const auto idleMacro = computeLfoRateTarget (lfoTarget (macro2, 2, 0.0f));
    EXPECT_FALSE (idleMacro.moving);
    EXPECT_EQ (idleMacro.text, "Base: Free 2.00 Hz. Macro target amount is 0%, so LFO rate is not changed.");
    EXPECT_EQ (computeLfoRateTarget (lfoTarget (lfo2, 2, 0.0f)).text, "Base: Free 2.00 Hz. Route amount is 0%, so the target rate is idle.");

    // A trigger steers by the magnitude unless its mode is "-".
    const auto trigger = computeLfoRateTarget (lfoTarget (trigger1, 2, -0.4f));
    EXPECT_TRUE (trigger.moving);
    EXPECT_FLOAT_EQ (trigger.change, 0.4f);
    EXPECT_TRUE (trigger.text.contains ("Direction: increases.")) << trigger.text;
    EXPECT_FLOAT_EQ (computeLfoRateTarget (lfoTarget (trigger1, 1, 0.4f)).change, -0.4f);

    // 0.5 + 0.4 normalised on 0.01 * 2000^x is about 9.3 Hz: "1/16" at 8 Hz is the nearest division.
    EXPECT_EQ (trigger.target, 4);
    EXPECT_EQ (trigger.text, "Base: Free 2.00 Hz. Current: 2.00 Hz. Target: 1/16. Direction: increases. Clamp: 0% -> 100%.");

    // Sync note 10 lies past the ten known divisions, 0 to 9, and is called Legacy. Without a
    // route the target stays equal to the base, so the direction is "stays".
    auto legacy = lfoTarget (lfo2, 2, 0.0f);
    legacy.synced = true;
    legacy.syncNote = 10;
    legacy.hasRoute = false;
    const auto base = computeLfoRateTarget (legacy);
    EXPECT_EQ (base.target, 10);
    EXPECT_TRUE (base.text.startsWith ("Base: Legacy. Current: 2.00 Hz. Target: Legacy. Direction: stays.")) << base.text;

    // With no rate parameter the base falls back to 1.00 Hz and the route counts as 0%, although
    // an amount of 0.5 was given.
    auto missing = lfoTarget (lfo2, 2, 0.5f);
    missing.rateExists = false;
    EXPECT_EQ (computeLfoRateTarget (missing).target, 2);
    EXPECT_TRUE (computeLfoRateTarget (missing).text.startsWith ("Base: Free 1.00 Hz. Route amount is 0%")) << computeLfoRateTarget (missing).text;
}

TEST (DestinationReadout, TheTargetKeepsTheUsersValueWhileTheyAdjustIt)
{
    // The route itself leads to division 4, since 0.5 + 0.4 gives about 9.3 Hz. During the
    // adjustment the user's 6.8 rounds to 7, and both the shown value and the text follow that, so
    // the control does not jump back under the user's hand. The computed target stays available
    // beside it.
    auto in = lfoTarget (1, 2, 0.4f);
    in.userAdjusting = true;
    in.adjustedValue = 6.8;
    const auto target = computeLfoRateTarget (in);
    EXPECT_EQ (target.target, 4);
    EXPECT_EQ (target.shown, 7);
    EXPECT_TRUE (target.text.contains ("Target: 1/16T.")) << target.text;
}
