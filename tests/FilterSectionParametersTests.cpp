#include "core/TAVOAudioProcessor.h"
#include "support/OfflineHost.h"
#include "engine/filters/FilterSectionParameters.h"
#include "support/ParameterAccess.h"

#include <gtest/gtest.h>

namespace
{
using tavo::test::setPlain;
} // namespace

TEST (FilterSectionParameters, DefaultsOfTheLayoutReachTheBlockValues)
{
    TAVOAudioProcessor p;
    tavo::test::resetToLayoutDefaults (p);
    FilterSectionParameters f;
    f.fetch (p.getRealtimeParameterCache());

    EXPECT_TRUE (f.section.zModeEngine);
    EXPECT_EQ (f.section.morphCurve, 1);
    EXPECT_FLOAT_EQ (f.section.morphTimeMs, 180.0f);
    EXPECT_FLOAT_EQ (f.section.routingSplitHz, 900.0f);
    EXPECT_FLOAT_EQ (f.section.morphIntensity, 1.0f);
    EXPECT_FALSE (f.clip.enable);
    EXPECT_FLOAT_EQ (f.clip.bands[1].lowHz, 250.0f);
    EXPECT_FLOAT_EQ (f.clip.bands[2].highHz, 20000.0f);
}

TEST (FilterSectionParameters, SlotModelsAndChoicesFollowTheirParameters)
{
    TAVOAudioProcessor p;
    tavo::test::resetToLayoutDefaults (p);
    const struct Case { const char* id; float plain; } cases[] {
        { "model000", 49.0f }, { "model111", 97.0f }, { "model010", 12.0f }, { "routingMode", 3.0f },
        { "morphCount", 2.0f }, { "morphEngine", 0.0f }, { "clipBand2Solo", 1.0f }, { "clipBand2Enable", 1.0f },
    };
    for (const auto& c : cases)
        setPlain (p, c.id, c.plain);

    FilterSectionParameters f;
    f.fetch (p.getRealtimeParameterCache());
    EXPECT_EQ (f.slotModels[0], 49);
    EXPECT_EQ (f.slotModels[7], 97);
    EXPECT_EQ (f.slotModels[2], 12);
    EXPECT_EQ (f.section.routingMode, 3);
    EXPECT_EQ (f.section.filterCount(), 8);
    EXPECT_FALSE (f.section.zModeEngine);
    EXPECT_TRUE (f.clip.bands[1].solo);
    EXPECT_TRUE (f.clip.bands[1].enable);
}

TEST (FilterSectionParameters, ModelValuesBeyondTheCatalogueAreLimited)
{
    const struct Case { float value; int index; } cases[] { { -3.0f, 0 }, { 12.9f, 12 }, { 500.0f, 97 }, { NAN, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ (FilterSectionParameters::modelIndexOf (c.value), c.index) << c.value;
}
