// The Sound Wizard's recipe data: the cutoff every source and goal gives, the filter families'
// catalogue models and the route limits, checked against the real catalogue and parameters.
#include <gtest/gtest.h>

#include "core/FilterModelCatalogue.h"
#include "support/OfflineHost.h"
#include "ui/wizard/WizardRecipes.h"
#include "ui/wizard/WizardRoutes.h"

#include <cmath>

namespace ui = tavo::ui;

// The table is one base cutoff per source times one factor per goal. The fourth goal's factor is
// 1, so its column holds the bases, and the others scale it by 1.08, 0.78, 1.16 and 0.88: Bass has
// base 2600, and its first two goals give 2600 x 1.08 = 2808 and 2600 x 0.78 = 2028. Changing one
// base or factor therefore moves a whole row or column. lround is needed because a plain cast
// would turn a product such as 7343.9995 into 7343.
TEST (WizardRecipeTables, CutoffOfEverySourceAndGoal)
{
    // Rows: Drums, Bass, Vocal, Synth / Keys, Full Mix; columns: the five goals, in whole Hz.
    constexpr int expected[5][5] { { 7344, 5304, 7888, 6800, 5984 },
                                   { 2808, 2028, 3016, 2600, 2288 },
                                   { 5616, 4056, 6032, 5200, 4576 },
                                   { 4212, 3042, 4524, 3900, 3432 },
                                   { 8856, 6396, 9512, 8200, 7216 } };
    for (int source = 0; source < 5; ++source)
        for (int goal = 0; goal < 5; ++goal)
            EXPECT_EQ ((int) std::lround (ui::wizardGoalCutoffHz (source, goal)), expected[source][goal])
                << "source " << source << " goal " << goal;
}

TEST (WizardRecipeTables, TrimsOfTheFullMixAndOfEveryOtherSource)
{
    for (int source = 0; source < 5; ++source)
    {
        // Index 4 is the Full Mix, which gets 1 dB less input and half a dB less output than the
        // other four sources.
        EXPECT_FLOAT_EQ (ui::wizardGoalInputTrimDb (source), source == 4 ? -4.0f : -3.0f);
        EXPECT_FLOAT_EQ (ui::wizardGoalOutputTrimDb (source), source == 4 ? -1.5f : -1.0f);
    }
}

TEST (WizardRecipeTables, FamilyNamesSelectTheirCatalogueEntries)
{
    const auto& catalogue = getModelCatalogue();
    // Each pair holds the short name a family uses and the full path it must resolve to, so a
    // catalogue entry that moves to another group fails here.
    const std::pair<const char*, const char*> entries[] {
        { "LP Gentle", "Core / EQ Filters / Low-pass / LP Gentle" },
        { "LP Smooth", "Core / EQ Filters / Low-pass / LP Smooth" },
        { "LP Tight", "Core / EQ Filters / Low-pass / LP Tight" },
        { "HP Smooth", "Core / EQ Filters / High-pass / HP Smooth" },
        { "Band-pass", "Core / EQ Filters / Band-pass / Band-pass" },
        { "Notch Narrow", "Core / EQ Filters / Legacy / Notch Narrow" },
        { "Peaking Bell", "Core / EQ Filters / Peak / Peaking Bell" },
        { "Low Shelf", "Core / EQ Filters / Shelf / Low Shelf" },
        { "Tilt EQ", "Core / EQ Filters / Tone / Tilt EQ" },
        { "Transistor Ladder", "Analog / Character Models / Ladder / Transistor Ladder" },
        { "SEM-style", "Analog / Character Models / OTA / SEM-style" },
        { "Sallen-Key Style", "Analog / Character Models / Sallen-Key / Sallen-Key Style" },
        { "MS-20 Bite", "Analog / Character Models / Korg-style / MS-20 Bite" },
        { "Comb Feedback", "Creative / Modulation Filters / Comb / Comb Feedback" },
        { "Formant Vowel", "Creative / Modulation Filters / Formant / Formant Vowel" },
        { "All-pass Chain", "Creative / Modulation Filters / Phaser / All-pass Chain" },
        { "Resonant Wah BP", "Creative / Modulation Filters / Wah / Resonant Wah BP" },
        { "Vocal Air", "Content-Focused Macros / Vocal Air" },
    };
    for (const auto& [name, path] : entries)
    {
        // The fallback family is 0 for every row, so a name from another family that was missed
        // would come back as a family 0 entry and fail the path comparison.
        const auto index = ui::findModelByName (catalogue, name, 0);
        EXPECT_STREQ (catalogue[(size_t) index].path, path) << name;
    }

    // Every family's names are found by name, never by the fallback.
    for (const auto& family : ui::wizardFilterFamilies)
        for (const auto& slot : family)
            EXPECT_TRUE (ui::wizardModelName (catalogue[(size_t) ui::findModelByName (catalogue, slot.modelName, slot.fallbackFamily)].path)
                             .equalsIgnoreCase (slot.modelName)) << slot.modelName;
}

TEST (WizardRecipeTables, LookupIgnoresCaseThenFallsBackToTheFamilyThenToZero)
{
    const auto& catalogue = getModelCatalogue();
    // Both calls share fallback family 5, so the equality alone would also hold if both names were
    // missed. That the exact spelling is really found is shown by the test above.
    EXPECT_EQ (ui::findModelByName (catalogue, "lp smooth", 5), ui::findModelByName (catalogue, "LP Smooth", 5));

    // The fallback must be the family's first entry, not just some member of it: the loop below
    // walks all lower indices and expects none of them to belong to family 4.
    const auto firstComb = ui::findModelByName (catalogue, "No Such Model", 4);
    EXPECT_EQ (catalogue[(size_t) firstComb].family, 4);
    for (int i = 0; i < firstComb; ++i)
        EXPECT_NE (catalogue[(size_t) i].family, 4);

    // With neither the name nor the family in the catalogue the result is index 0, not a negative
    // marker, so a caller cannot tell a miss from a hit on the first entry.
    EXPECT_EQ (ui::findModelByName (catalogue, "No Such Model", 99), 0);
    // An empty catalogue gives 0 as well, which is no valid index there.
    EXPECT_EQ (ui::findModelByName ({}, "LP Smooth", 0), 0);

    // The display name is the last segment of the path. Text without a separator is kept whole but
    // trimmed, and a null pointer gives an empty string.
    EXPECT_EQ (ui::wizardModelName ("Core / EQ Filters / Low-pass / LP Smooth"), "LP Smooth");
    EXPECT_EQ (ui::wizardModelName ("  Plain Name "), "Plain Name");
    EXPECT_EQ (ui::wizardModelName (nullptr), "");
}

TEST (WizardRecipeTables, ZModeTestAcceptsOnlyItsFamiliesWithinTheCatalogue)
{
    const auto& catalogue = getModelCatalogue();
    for (int i = 0; i < (int) catalogue.size(); ++i)
    {
        const auto family = catalogue[(size_t) i].family;
        // Compatibility depends on the family number alone, so the rule is written out here and
        // compared with the function for the whole catalogue.
        const bool compatible = family == 0 || family == 1 || family == 2 || family == 3 || family == 7;
        EXPECT_EQ (ui::passesZModeTest (catalogue, i), compatible) << catalogue[(size_t) i].path;
    }
    // Both neighbours of the valid range, -1 and size(), must be refused rather than used as an
    // index.
    EXPECT_FALSE (ui::passesZModeTest (catalogue, -1));
    EXPECT_FALSE (ui::passesZModeTest (catalogue, (int) catalogue.size()));
}

TEST (WizardRecipeTables, RecipeValuesLieWithinTheParametersRanges)
{
    tavo::test::OfflineHost host;
    auto& state = host.processor().getParameterState();
    // The recipe tables hold plain values, so they are compared with the range's own start and end
    // and not with 0 to 1.
    const auto inRange = [&state] (const char* id, float value)
    {
        const auto range = state.getParameter (id)->getNormalisableRange();
        EXPECT_GE (value, range.start) << id;
        EXPECT_LE (value, range.end) << id;
    };
    for (int goal = 0; goal < 5; ++goal)
    {
        const auto& r = ui::wizardGoalRecipes[(size_t) goal];
        // The cutoff is the one value here that depends on the source as well as the goal, hence
        // the inner loop.
        for (int source = 0; source < 5; ++source)
            inRange ("cutoff", ui::wizardGoalCutoffHz (source, goal));
        inRange ("resonance", r.resonance);
        inRange ("drive", r.driveDb);
        inRange ("character", r.character);
        inRange ("morphIntensity", r.morphIntensity);
        inRange ("morphTimeMs", r.morphTimeMs);
        inRange ("mix", r.mix);
        // The post drive is optional in a recipe, and a goal without one has nothing to check.
        if (r.postDriveDb)
            inRange ("postDriveDb", *r.postDriveDb);
    }
}

TEST (WizardRecipeTables, MatrixPresetsKeepTheWizardsLimits)
{
    for (int preset : { 0, 1, 2, 7 })
        for (int filters : { 2, 4, 8 })
            for (const auto& route : ui::wizardMatrixPresetRoutes (preset, filters))
            {
                // Amounts can be negative, so the limit applies to the magnitude.
                EXPECT_LE (std::abs (route.amount), ui::wizardRouteAmountLimit);
                EXPECT_GE (route.maximum, 0.25f);
                EXPECT_LE (route.maximum, 1.0f);
            }
    // The second preset depends on the filter count: two filters give two routes, and four give a
    // third.
    EXPECT_EQ (ui::wizardMatrixPresetRoutes (1, 2).size(), 2u);
    EXPECT_EQ (ui::wizardMatrixPresetRoutes (1, 4).size(), 3u);
    EXPECT_EQ (ui::wizardMatrixPresetRoutes (0, 2)[1].source, 5);   // ENV2, not ENV1
}

TEST (WizardRecipeTables, ExtensionShapesWriteOnlyTheExtension)
{
    for (int shape = 0; shape < 54; ++shape)
    {
        const auto writes = ui::wizardShapeWrites (shape);
        if (shape >= 50)
        {
            // An extension shape leaves the main shape parameter out of the writes, so its earlier
            // value survives. The extension counts from 1: shape 50 gives 1 and shape 53 gives 4.
            EXPECT_FALSE (writes.lfoShape.has_value()) << shape;
            EXPECT_EQ (writes.lfoShapeExtension, shape - 49);
        }
        else
        {
            // Comparing the optional with a number also proves it is set, as an empty optional
            // equals no value. The extension is written as 0 so that one chosen earlier does not
            // stay active.
            EXPECT_EQ (writes.lfoShape, shape);
            EXPECT_EQ (writes.lfoShapeExtension, 0);
        }
    }
}
