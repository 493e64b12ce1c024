/*
 * Pins the words and numbers the editor's readouts show, by calling the functions that build them
 * directly, without opening an editor. Most tests run a small table of inputs against the exact
 * text, including inputs out of range that must get a fallback. The pairing tips take their models
 * from the catalogue, so their expected texts are put together from the paths found there. The
 * test that counts routes needs a host, because it reads the parameter state.
 */
#include "core/FilterModelCatalogue.h"
#include "support/CatalogueTesting.h"
#include "support/OfflineHost.h"
#include "ui/editor/readouts/ModSourceDescription.h"
#include "ui/editor/readouts/ReadoutTexts.h"
#include "ui/editor/readouts/SignalFlowStageDescription.h"

#include <gtest/gtest.h>

using tavo::test::firstModelOfFamily;

using namespace tavo::ui;

TEST (ReadoutTexts, KeysGiveRoutesAndSlots)
{
    // Route numbers run from 1 to 48 and anything else gives -1. The last two keys are about
    // overflow: 4294967308 is 2^32 + 12, which would pass for route 12 if it were cut to 32 bits,
    // and the one before it does not fit in 64 bits either. The prefix is matched with its case.
    const std::pair<const char*, int> routes[] { { "modSrc12", 12 }, { "modSrc48", 48 }, { "modSrc49", -1 }, { "modSrc0", -1 },
                                                 { "modSrcMovement3", -1 }, { "ModSrc12", -1 }, { "modSrc", -1 },
                                                 { "modSrc99999999999999999999", -1 }, { "modSrc4294967308", -1 } };
    for (const auto& [key, expected] : routes)
        EXPECT_EQ (routeNumberFromKey (key, "modSrc"), expected) << key;

    // The digits are read with the first as the lowest bit: model011 is 0 + 2 + 4 = 6, where
    // reading them the usual way round would give 3.
    const std::pair<const char*, int> corners[] { { "model000", 0 }, { "model011", 6 }, { "model111", 7 }, { "Model011", -1 }, { "model", -1 } };
    for (const auto& [key, expected] : corners)
        EXPECT_EQ (morphCornerIndex (key), expected) << key;
}

TEST (ReadoutTexts, NumbersFormatAsTheReadoutShowsThem)
{
    // With two filters the text rounds to whole percent and names a single filter at either end.
    // 0.005 is half a percent and rounds up to 1, leaving 99 for the first filter so that the
    // shares add up to 100; 0.004 rounds to 0 and shows Filter 1. With four or eight filters just
    // the X position is shown, and x is held to 0 to 1 throughout.
    const struct
    {
        int filters;
        double x;
        const char* expected;
    } morphCases[] { { 2, 0.0, "Filter 1" },       { 2, 0.004, "Filter 1" }, { 2, 0.005, "F1 99% / F2 1%" },
                     { 2, 0.25, "F1 75% / F2 25%" }, { 2, 0.995, "Filter 2" }, { 2, 1.3, "Filter 2" },
                     { 4, 0.375, "X 38%" },            { 8, 1.7, "X 100%" },     { 8, -0.2, "X 0%" } };
    for (const auto& c : morphCases)
        EXPECT_EQ (formatMorphXText (c.filters, c.x), c.expected) << c.filters << " " << c.x;

    // Halves round away from zero, so 12.5 becomes 13 and -0.5 becomes -1. Unlike the morph text,
    // nothing is clamped: 1.5 shows as 150%.
    const std::pair<double, const char*> percentCases[] { { 0.125, "13%" }, { -0.5, "-50%" }, { 0.0, "0%" }, { 1.5, "150%" }, { -0.005, "-1%" } };
    for (const auto& [x, expected] : percentCases)
        EXPECT_EQ (formatPercentText (x), expected) << x;
}

TEST (ReadoutTexts, FamiliesHaveShortNamesAndThreeWordings)
{
    // Families run from 0 to 10; the numbers just outside, -1 and 11, get the general name.
    const std::pair<int, const char*> names[] { { 0, "LP" }, { 3, "NOTCH" }, { 7, "EQ" }, { 10, "MOTION" }, { -1, "FILTER" }, { 11, "FILTER" } };
    for (const auto& [family, expected] : names)
        EXPECT_EQ (modelFamilyShortName (family), expected) << family;

    // The first argument picks the wording and the second the family, so the three calls with a
    // known family each use another level of detail. A family of 42 gets a general sentence
    // instead.
    EXPECT_EQ (modelFamilyHelp (0, 0), "Low-pass keeps lows and removes highs. Use for darkening or smooth sweeps.");
    EXPECT_EQ (modelFamilyHelp (2, 1), "High-pass trims low energy and mud. Useful for clarity and stereo layering.");
    EXPECT_EQ (modelFamilyHelp (7, 9), "Custom model interpolates authored response curves for bespoke spectral transfer.");
    EXPECT_EQ (modelFamilyHelp (2, 42), "Model selected for this slot.");
}

TEST (ReadoutTexts, PairingTipsLookAtThePeers)
{
    const auto& catalogue = getModelCatalogue();
    const auto lp = firstModelOfFamily (0), hp = firstModelOfFamily (1), comb = firstModelOfFamily (4), phaser = firstModelOfFamily (5);
    // A negative index means the family has no model. The check has to come before the lookups
    // below, where a negative number cast to size_t would point far outside the catalogue.
    ASSERT_TRUE (lp >= 0 && hp >= 0 && comb >= 0 && phaser >= 0);
    const juce::String lpPath (catalogue[(size_t) lp].path), hpPath (catalogue[(size_t) hp].path),
        phaserPath (catalogue[(size_t) phaser].path);

    // Two slots are active, so the low-pass models in slots 2 to 7 must not appear: the tip for
    // slot 1 names the low-pass path once, from slot 0.
    std::array<int, 8> slots { lp, hp, lp, lp, lp, lp, lp, lp };
    EXPECT_EQ (modelPairingTip (slots, 1, 0, 2, catalogue[(size_t) lp]), "Pair with HP slots for band-style blends. Peer: " + hpPath + ".");
    EXPECT_EQ (modelPairingTip (slots, 2, 1, 2, catalogue[(size_t) hp]),
               "Works with low-pass peers for contrastive morph movement. Peer: " + lpPath + ".");

    // Of the four active slots, three are peers of slot 0, yet the tip lists two paths. Equal
    // paths are not merged, which is why the phaser's appears twice.
    slots = { comb, phaser, phaser, phaser, lp, lp, lp, lp };
    EXPECT_EQ (modelPairingTip (slots, 3, 0, 4, catalogue[(size_t) comb]),
               "Active morph lattice crossfades this descriptor against peer transfer functions. Peer: " + phaserPath + ", " + phaserPath + ".");

    // Seven peers are active now, and the list still stops at two.
    slots = { lp, phaser, phaser, phaser, phaser, phaser, phaser, phaser };
    EXPECT_EQ (modelPairingTip (slots, 1, 0, 8, catalogue[(size_t) lp]),
               "Blend with other slots for richer motion. Peer: " + phaserPath + ", " + phaserPath + ".");
    EXPECT_EQ (modelPairingTip (slots, 1, 0, 1, catalogue[(size_t) lp]), "Only this slot is active right now.");
}

TEST (ReadoutTexts, RoutesToADestinationCountOnlyEnabledOnes)
{
    tavo::test::OfflineHost host;
    auto& state = host.processor().getParameterState();
    // Takes a value in the parameter's own units and converts it to the 0 to 1 range the host call
    // expects. For an unknown id the assertion returns from the lambda before the null pointer is
    // used.
    const auto set = [&state] (const juce::String& id, float plain)
    {
        auto* p = state.getParameter (id);
        ASSERT_NE (p, nullptr) << id;
        p->setValueNotifyingHost (p->convertTo0to1 (plain));
    };

    // Routes 1, 2 and 3 all go to destination 4, but route 2 is off, so 4 counts two. Destination
    // 0 must count none, although the other routes are left as the host starts them.
    set ("modDst1", 4.0f);
    set ("modOn1", 1.0f);
    set ("modDst2", 4.0f);
    set ("modOn2", 0.0f);
    set ("modDst3", 4.0f);
    set ("modOn3", 1.0f);
    set ("modDst4", 5.0f);
    set ("modOn4", 1.0f);

    EXPECT_EQ (countRoutesToDestination (state, 4), 2);
    EXPECT_EQ (countRoutesToDestination (state, 5), 1);
    EXPECT_EQ (countRoutesToDestination (state, 0), 0);
}

TEST (ReadoutTexts, StagesAreDescribedByTheirExactNames)
{
    EXPECT_EQ (signalFlowStageDescription ("Clip"),
               "Full-band and frequency-clamped clipping follows Overdrive and precedes stereo imaging. It controls nonlinear peaks before the image is widened.");
    EXPECT_EQ (signalFlowStageDescription ("Limiter / Safety"),
               "Absolute final processed-audio stage. The lookahead ceiling catches peaks created by filters, drive, clipping, stereo, Mix, Output and Match Input.");
    // Small differences are enough to miss a stage: a lower-case first letter, missing spaces
    // around the slash, or a space at the end.
    for (const char* other : { "clip", "Limiter/Safety", "", "Input Trim / Pan " })
        EXPECT_EQ (signalFlowStageDescription (other), "Signal-flow module.") << other;
}

TEST (ReadoutTexts, SourcesAreDescribedByKind)
{
    // The level changes the wording and not the source: source 2 is LFO2 at level 1 and at level
    // 5. Zero and negative sources share one text, while 99, far above the others here, gets the
    // Movement text.
    const struct
    {
        int level, source;
        const char* expected;
    } cases[] {
        { 1, 2, "LFO2 is a repeating movement source. Example: send it to Cutoff for a rhythmic wobble." },
        { 5, 2, "LFO2 is a phase-accumulated cyclic source. Example: route to Cutoff via Macro1 with Slew for tempo-locked spectral animation." },
        { 2, 13, "BUS2 is an internal modulation bus tap. Example: combine ENV and LFO into BUS2, then distribute to multiple destinations." },
        { 1, -4, "No source selected. Pick one to drive movement." },
        { 0, 0, "No source selected. Pick one to drive movement." },
        { 1, 99, "Movement plays a composed multi-bar phrase. Draw it, then route it to Cutoff, Morph, Drive, Mix, Width, buses, or LFO controls." },
        { 1, 7, "Follows incoming sidechain loudness. Example: duck Resonance when drums hit." },
        { 3, 24, "Binary note-state modulator. Example: use as VIA to hard-enable routes conditionally on key-down." },
    };
    for (const auto& c : cases)
        EXPECT_EQ (describeModSource (c.level, c.source), c.expected) << c.level << " " << c.source;

    // Just the ending is compared, because the sentence opens with the source's own name. The
    // space at the front of the ending means that something must come before it.
    for (int tap = 16; tap <= 19; ++tap)
        EXPECT_TRUE (describeModSource (1, tap).endsWith (" uses a live knob value as a source. Example: tie it to Drive so one move affects both.")) << tap;
    // Sources 31 to 40 have no sentence of their own kind and must get the general one after their
    // name.
    for (int other = 31; other <= 40; ++other)
        EXPECT_TRUE (describeModSource (1, other).endsWith (" controls destination movement. Example: route to Cutoff for audible effect.")) << other;
}
