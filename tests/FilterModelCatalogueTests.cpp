/*
 * Pins the contents and order of the filter model table that getModelCatalogue returns by
 * reference. Several tests address entries by fixed index, so inserting or moving a model breaks
 * them even when its own values are right. Other tests check all the entries for unique,
 * well-formed paths and for families in range, and the last one checks that two threads get the
 * same table.
 */
#include "core/FilterModelCatalogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <set>
#include <string>

TEST (FilterModelCatalogue, HoldsTheNinetyEightModelsInStoredOrder)
{
    const auto& catalogue = getModelCatalogue();
    ASSERT_EQ (catalogue.size(), 98u);
    EXPECT_STREQ (catalogue.front().path, "Core / EQ Filters / Legacy / LP Smooth 2P");
    EXPECT_STREQ (catalogue.back().path, "Analog / Character Models / Motion Plane / Spectral Region");
}

TEST (FilterModelCatalogue, LegacyEntriesAreTheFirst37)
{
    const auto& catalogue = getModelCatalogue();
    for (size_t i = 0; i < catalogue.size(); ++i)
    {
        const bool isLegacy = std::string (catalogue[i].path).find ("Legacy") != std::string::npos;
        // Tested in both directions: an entry below the bound must have "Legacy" in its path, and
        // one from the bound on must not.
        EXPECT_EQ (isLegacy, i < (size_t) numLegacyFilterModels) << i << " " << catalogue[i].path;
    }
}

TEST (FilterModelCatalogue, MotionPlaneVariantsRunInOrderAtTheEnd)
{
    const auto& catalogue = getModelCatalogue();
    // Eleven entries, both ends included, with variants 0 to 10: index 96 has variant 96 - 87 = 9.
    for (int i = 87; i <= 97; ++i)
    {
        EXPECT_EQ (catalogue[(size_t) i].family, FilterFamily::motionPlane) << i;
        EXPECT_EQ (catalogue[(size_t) i].variant, i - 87) << i;
    }
    for (int i = 0; i < 87; ++i)
        EXPECT_NE (catalogue[(size_t) i].family, FilterFamily::motionPlane) << i;
}

TEST (FilterModelCatalogue, PathsAreUniqueAndHaveTwoToFourComponents)
{
    std::set<std::string> seen;
    for (const auto& entry : getModelCatalogue())
    {
        const std::string path (entry.path);
        // insert reports false in second when the path is already in the set, which exposes a
        // duplicate.
        EXPECT_TRUE (seen.insert (path).second) << path;

        // Starts at 1 because n separators divide a path into n + 1 parts: "Core / EQ Filters /
        // Legacy / LP Smooth 2P" has three, so four parts.
        int components = 1;
        // Steps 3 characters on, the length of " / ", to search after the separator just found. A
        // slash without spaces around it does not split a name.
        for (size_t at = path.find (" / "); at != std::string::npos; at = path.find (" / ", at + 3))
            ++components;
        EXPECT_GE (components, 2) << path;
        EXPECT_LE (components, 4) << path;
        EXPECT_GE (entry.family, 0);
        EXPECT_LE (entry.family, 10);
    }
}

TEST (FilterModelCatalogue, SpotCheckedRows)
{
    const struct Row
    {
        size_t index;
        const char* path;
        int family, variant;
        float gainDb, resonanceScale, cutoffShiftRange, resonanceOffsetWeight, saturationScale;
    } rows[] {
        { 3, "Core / EQ Filters / Legacy / LP Tight 4P", 0, 3, -1.5f, 0.85f, 1.5f, 0.9f, 0.35f },
        { 36, "Content-Focused Macros / Legacy / Custom Drawn", 9, 0, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f },
        { 55, "Analog / Character Models / Ladder / Diode Ladder", 0, 3, -1.2f, 1.1f, 1.28f, 0.95f, 0.38f },
        { 96, "Analog / Character Models / Motion Plane / Output Stage", 10, 9, -0.4f, 0.8f, 0.9f, 0.12f, 1.0f },
    };

    const auto& catalogue = getModelCatalogue();
    for (const auto& r : rows)
    {
        const auto& e = catalogue[r.index];
        EXPECT_STREQ (e.path, r.path);
        EXPECT_EQ (e.family, r.family) << r.index;
        EXPECT_EQ (e.variant, r.variant) << r.index;
        // The floats are compared exactly: the table must hold the same float as the literal, not
        // one near it.
        EXPECT_EQ (e.gainDb, r.gainDb) << r.index;
        EXPECT_EQ (e.resonanceScale, r.resonanceScale) << r.index;
        EXPECT_EQ (e.cutoffShiftRange, r.cutoffShiftRange) << r.index;
        EXPECT_EQ (e.resonanceOffsetWeight, r.resonanceOffsetWeight) << r.index;
        EXPECT_EQ (e.saturationScale, r.saturationScale) << r.index;
    }
}

TEST (FilterModelCatalogue, IsBuiltOnceAcrossThreads)
{
    // launch::async forces a second thread; the default policy could defer the call and run it on
    // this thread inside get().
    auto other = std::async (std::launch::async, [] { return &getModelCatalogue(); });
    EXPECT_EQ (&getModelCatalogue(), other.get());
}
