#include "support/FloatBitsHash.h"
#include "support/NullAudioProcessor.h"
#include "support/MatrixTestParameters.h"

#include "core/TAVOAudioProcessor.h"
#include "engine/matrix/ModulationDestinations.h"
#include "engine/matrix/PlainRangeConversion.h"
#include "parameters/ModulationChoiceLists.h"
#include "parameters/ParameterRules.h"
#include "parameters/RealtimeParameterCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace
{
// The smallest processor that owns a parameter state of the product's layout.
class DestinationHost final : public tavo::test::NullAudioProcessor
{
public:
    DestinationHost() : state (*this, nullptr, juce::Identifier ("PARAMS"), TAVOAudioProcessor::createParameterLayout())
    {
        cache.build();
    }


    juce::RangedAudioParameter& parameter (const char* id) { return *state.getParameter (id); }
    void setPlain (const char* id, float plain)
    {
        auto& p = parameter (id);
        p.setValueNotifyingHost (p.convertTo0to1 (plain));
    }

    TAVORealtimeParameterState state;
    RealtimeParameterCache cache { state };
};

// A float parameter whose range counts its conversions, to show the memos at work.
struct ConversionCounts { int to = 0, from = 0; };

std::unique_ptr<juce::AudioParameterFloat> countingParameter (ConversionCounts& counts)
{
    juce::NormalisableRange<float> range (
        20.0f, 20000.0f,
        [&counts] (float start, float end, float n) { ++counts.from; return start + (end - start) * n * n; },
        [&counts] (float start, float end, float v) { ++counts.to; return std::sqrt ((v - start) / (end - start)); });
    return std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "counting", 1 }, "counting", range, 1000.0f);
}

std::bitset<numModulationSlots> slotSet (std::initializer_list<int> list)
{
    std::bitset<numModulationSlots> b;
    for (int s : list)
        b.set ((size_t) s);
    return b;
}
} // namespace

TEST (MatrixDestinations, TableRowsMatchTheDestinationListAndTheSlotNumbering)
{
    const auto lists = buildModulationChoiceLists();
    ASSERT_EQ (lists.destinations.size(), numModulationDestinationRows);

    std::set<int> seenSlots;
    std::set<std::string> seenIds;
    int parameters = 0, buses = 0, depths = 0, macros = 0;
    for (int d = 0; d < numModulationDestinationRows; ++d)
    {
        const auto& row = modulationDestinationTable[(size_t) d];
        EXPECT_EQ (row.number, d);
        EXPECT_EQ (juce::String (row.name), lists.destinations[d]) << d;
        switch (row.kind)
        {
            case ModulationDestinationKind::parameter:
                ++parameters;
                EXPECT_EQ (row.index, modulationSlotOfDestination (d)) << d;
                EXPECT_EQ (modulationDestinationOfSlot (row.index), d);
                EXPECT_TRUE (seenSlots.insert (row.index).second) << d;
                ASSERT_NE (row.parameterId, nullptr);
                EXPECT_TRUE (seenIds.insert (row.parameterId).second) << d;
                EXPECT_NE (row.base, ModulationSlotBase::none) << d;
                EXPECT_NE (row.reach, ModulationSlotReach::none) << d;
                break;
            case ModulationDestinationKind::bus:
                ++buses;
                EXPECT_EQ (row.index, d - 10);
                break;
            case ModulationDestinationKind::routeDepth:
                ++depths;
                EXPECT_EQ (routeDepthDestination (row.index + 1), d);
                break;
            case ModulationDestinationKind::macro:
                ++macros;
                EXPECT_EQ (row.index, d - 38);
                break;
            case ModulationDestinationKind::none:
                EXPECT_EQ (d, 0);
                break;
        }
        if (row.kind != ModulationDestinationKind::parameter)
            EXPECT_EQ (modulationSlotOfDestination (d), -1) << d;
    }
    EXPECT_EQ (parameters, 136);
    EXPECT_EQ (buses, 4);
    EXPECT_EQ (depths, 48);
    EXPECT_EQ (macros, 4);
    EXPECT_EQ (*seenSlots.rbegin(), 135);
}

TEST (MatrixDestinations, EveryParameterDestinationExistsInTheLayoutAndIsFoundByTheCache)
{
    DestinationHost host;
    for (int k = 0; k < numModulationSlots; ++k)
    {
        const auto* row = modulationSlotRows.row[(size_t) k];
        EXPECT_NE (host.state.getParameter (row->parameterId), nullptr) << row->parameterId;
        EXPECT_GE (host.cache.findSlot (modulationSlotRows.key[(size_t) k]), 0) << row->parameterId;
    }
}

TEST (MatrixDestinations, BaseRulesFormTheNormalisedBaseOfEachSlotKind)
{
    DestinationHost host;
    host.setPlain ("cutoff", 1000.0f);
    host.setPlain ("lfoDepth", 0.6f);
    host.setPlain ("driveType", 3.0f);
    host.setPlain ("clipBand1AmountDb", 6.0f);
    host.setPlain ("morph", 0.3f);

    ModulationDestinations d;
    d.beginBlock (host.cache, {});
    EXPECT_NEAR (d.baseValue (3), host.parameter ("cutoff").convertTo0to1 (1000.0f), 1.0e-6f);
    EXPECT_NEAR (d.baseValue (12), 0.6f, 1.0e-6f);
    EXPECT_NEAR (d.baseValue (60), 3.0f / 8.0f, 1.0e-6f);
    EXPECT_FLOAT_EQ (d.baseValue (124), 0.0f);                          // clip bands get no base
    EXPECT_NEAR (d.baseValue (0), 0.3f, 1.0e-6f);

    d.setSamplePlain (3, 5000.0f);   // a per-sample (glided) cutoff
    EXPECT_NEAR (d.baseValue (3), host.parameter ("cutoff").convertTo0to1 (5000.0f), 1.0e-6f);
}

// One set of destinations read from one parameter state, then another, then the first again with
// its values moved: each block reads the values the state it is handed holds now.
TEST (MatrixDestinations, EachBlockReadsTheCurrentValuesOfTheStateItIsHanded)
{
    DestinationHost first, second;
    first.setPlain ("cutoff", 1000.0f);
    first.setPlain ("lfoDepth", 0.6f);
    second.setPlain ("cutoff", 4000.0f);
    second.setPlain ("lfoDepth", 0.25f);

    struct Step { DestinationHost* host; float cutoff, depth; };
    ModulationDestinations d;
    for (const auto& [host, cutoff, depth] : { Step { &first, 1000.0f, 0.6f }, Step { &second, 4000.0f, 0.25f },
                                               Step { &first, 2500.0f, 0.9f } })
    {
        host->setPlain ("cutoff", cutoff);
        host->setPlain ("lfoDepth", depth);
        d.beginBlock (host->cache, {});
        EXPECT_EQ (d.parameter (3), &host->parameter ("cutoff")) << cutoff;
        EXPECT_NEAR (d.plainValue (3), cutoff, 1.0e-2f);
        EXPECT_EQ (d.baseValue (3), host->parameter ("cutoff").convertTo0to1 (d.plainValue (3))) << cutoff;
        EXPECT_NEAR (d.baseValue (12), depth, 1.0e-6f);
    }
}

TEST (MatrixDestinations, AddRouteOfAQuarterOnCutoffGivesTheCutoffOfThreeQuarters)
{
    DestinationHost host;
    auto& cutoff = host.parameter ("cutoff");
    host.setPlain ("cutoff", cutoff.convertFrom0to1 (0.5f));

    MatrixRig rig;
    rig.parameters.route (1, 4, 4, 0.25f, 0);
    rig.refresh();

    ModulationDestinations d;
    d.beginBlock (host.cache, rig.matrix->targetedSlots());
    ASSERT_NEAR (d.baseValue (3), 0.5f, 1.0e-4f);
    rig.sources[4] = 1.0f;
    rig.working = rig.sources;
    rig.matrix->evaluate (rig.working, d.bases(), d.finals());
    EXPECT_NEAR (d.finalNormalised (3), d.baseValue (3) + 0.25f, 1.0e-6f);
    EXPECT_NEAR (d.plainValue (3), cutoff.convertFrom0to1 (d.baseValue (3) + 0.25f), 1.0e-3f);
    EXPECT_GT (d.plainValue (3), cutoff.convertFrom0to1 (0.5f) * 2.0f);
}

TEST (MatrixDestinations, RouteOnDriveTypeYieldsOnlyWholeTypes)
{
    DestinationHost host;
    ModulationDestinations d;
    d.beginBlock (host.cache, slotSet ({ 60 }));
    std::set<float> seen;
    for (int i = 0; i <= 200; ++i)
    {
        d.finals()[60] = (float) i / 200.0f;
        const float type = d.plainValue (60);
        EXPECT_FLOAT_EQ (type, std::round (type)) << i;
        seen.insert (type);
    }
    EXPECT_EQ (seen.size(), 9u);
    EXPECT_EQ (*seen.begin(), 0.0f);
    EXPECT_EQ (*seen.rbegin(), 8.0f);
}

TEST (MatrixDestinations, UntargetedSlotsKeepTheirPlainValueAndMissingParametersStayUnmodulated)
{
    DestinationHost host;
    host.setPlain ("postDriveDb", 7.5f);
    ModulationDestinations d;
    d.beginBlock (host.cache, {});
    d.finals()[118] = 1.0f;
    EXPECT_NEAR (d.plainValue (118), 7.5f, 1.0e-5f);

    d.setSlot (118, nullptr, 7.5f);
    EXPECT_FLOAT_EQ (d.baseValue (118), 1.0f);   // the plain value clamped to 0..1
    ModulationDestinations targeted;
    targeted.beginBlock (host.cache, slotSet ({ 118 }));
    targeted.setSlot (118, nullptr, 7.5f);
    targeted.finals()[118] = 0.2f;
    EXPECT_FLOAT_EQ (targeted.plainValue (118), 7.5f);
}

TEST (MatrixDestinations, MemosConvertOnlyWhenTheInputBitsChange)
{
    ConversionCounts counts;
    auto parameter = countingParameter (counts);
    counts = {};
    ModulationDestinations d;
    d.setSlot (3, parameter.get(), 1000.0f);
    EXPECT_EQ (counts.to, 1);
    for (int i = 0; i < 10; ++i)
        d.setSamplePlain (3, 1000.0f);
    EXPECT_EQ (counts.to, 1);
    d.setSamplePlain (3, std::nextafter (1000.0f, 2000.0f));
    EXPECT_EQ (counts.to, 2);

    for (int i = 0; i < 10; ++i)
        d.toPlain (3, 0.75f);
    EXPECT_EQ (counts.from, 1);
    d.toPlain (3, std::nextafter (0.75f, 1.0f));
    EXPECT_EQ (counts.from, 2);
}

// A slot that takes another parameter object converts through that object's range from then on,
// even for an input its memos met under the one before.
TEST (MatrixDestinations, ConversionMemosAnswerOnlyForTheParameterTheyConvertedFor)
{
    juce::AudioParameterFloat narrow (juce::ParameterID { "narrow", 1 }, "narrow", { 0.0f, 10.0f }, 5.0f);
    juce::AudioParameterFloat wide (juce::ParameterID { "wide", 1 }, "wide", { 100.0f, 1000.0f }, 500.0f);
    ModulationDestinations d;
    for (auto* parameter : { &narrow, &wide, &narrow })
    {
        d.setSlot (3, parameter, 7.0f);
        EXPECT_EQ (d.baseValue (3), std::clamp (parameter->convertTo0to1 (7.0f), 0.0f, 1.0f)) << parameter->name;
        EXPECT_EQ (d.toPlain (3, 0.75f), parameter->convertFrom0to1 (0.75f)) << parameter->name;
    }
}

// A stage reads a moved slot's plain value every sample; the slots whose range is plain
// arithmetic are converted eight lanes at a time after each evaluation. Whatever the final value
// (the ends, -0, a denormal, out of range, a NaN, values on either side of a snap's midpoint),
// each slot must read the bits its parameter's own conversion gives: right after the lanes ran,
// after a final written since without them (the lanes' results are then stale), and after the
// slot takes another parameter object, or stops and starts being targeted between blocks.
TEST (MatrixDestinations, EveryTargetedSlotReadsItsParametersOwnConversionWhateverTheLanesLastMade)
{
    using tavo::test::bitsOf;
    DestinationHost host;
    std::bitset<numModulationSlots> all;
    all.set();
    std::vector<juce::RangedAudioParameter*> parameters;
    for (int k = 0; k < numModulationSlots; ++k)
        parameters.push_back (&host.parameter (modulationSlotRows.row[(size_t) k]->parameterId));

    // The parameter's conversion as the range takes it, from 0..1 (NaN as it comes).
    const auto fresh = [&] (int k, float n) { return parameters[(size_t) k]->convertFrom0to1 (n); };
    const auto expectFresh = [&] (ModulationDestinations& d, int k, const char* step)
    {
        const float n = d.finalNormalised (k);
        const float got = d.plainValue (k), want = fresh (k, n);
        EXPECT_TRUE (bitsOf (got) == bitsOf (want) || (std::isnan (got) && std::isnan (want)))
            << step << ": slot " << k << " (" << modulationSlotRows.row[(size_t) k]->parameterId << "), final " << n
            << " gives " << got << ", wants " << want;
    };

    // A snapped range's midpoints between two steps and the floats either side of them.
    const auto nearMidpoint = [&] (int k, int side)
    {
        const auto& range = parameters[(size_t) k]->getNormalisableRange();
        const float step = range.interval > 0.0f ? range.interval : (range.end - range.start) / 7.0f;
        const float plain = range.start + step * 2.5f;
        const float n = std::clamp ((plain - range.start) / (range.end - range.start), 0.0f, 1.0f);
        return side < 0 ? std::nextafter (n, 0.0f) : (side > 0 ? std::nextafter (n, 1.0f) : n);
    };
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const std::vector<std::function<float (int)>> finals {
        [] (int) { return 0.0f; },
        [] (int) { return 1.0f; },
        [] (int) { return -0.0f; },
        [] (int) { return std::numeric_limits<float>::denorm_min() * 3.0f; },
        [] (int) { return std::nextafter (1.0f, 0.0f); },
        [] (int) { return -0.25f; },
        [] (int) { return 1.25f; },
        [=] (int) { return nan; },
        [=] (int) { return inf; },
        [=] (int) { return -inf; },
        [&] (int k) { return nearMidpoint (k, -1); },
        [&] (int k) { return nearMidpoint (k, 0); },
        [&] (int k) { return nearMidpoint (k, 1); },
        [] (int k) { return (float) ((k * 37) % 101) / 100.0f; },
        [] (int k) { return (float) ((k * 53 + 11) % 997) / 996.0f; },
    };

    ModulationDestinations d;
    d.beginBlock (host.cache, all);
    for (int k = 0; k < numModulationSlots; ++k)
        expectFresh (d, k, "block start");
    for (size_t f = 0; f < finals.size(); ++f)
    {
        // Each slot takes a different case, so the eight lanes of a chunk differ.
        for (int k = 0; k < numModulationSlots; ++k)
            d.finals()[(size_t) k] = finals[(f + (size_t) k) % finals.size()](k);
        d.convertTargetedLanes();
        for (int k = 0; k < numModulationSlots; ++k)
            expectFresh (d, k, "converted");

        // The next case written without the lanes running: every lane result is stale.
        for (int k = 0; k < numModulationSlots; ++k)
            d.finals()[(size_t) k] = finals[(f + 1 + (size_t) k) % finals.size()](k);
        for (int k = 0; k < numModulationSlots; ++k)
            expectFresh (d, k, "written since");
    }

    // Every slot takes another slot's parameter object and reads the final value its lanes last
    // converted under the one before.
    for (int k = 0; k < numModulationSlots; ++k)
        d.finals()[(size_t) k] = finals[13](k);
    d.convertTargetedLanes();
    std::vector<float> converted (d.finals().begin(), d.finals().end());
    for (int k = 0; k < numModulationSlots; ++k)
    {
        const int other = (k + 1) % numModulationSlots;
        d.setSlot (k, parameters[(size_t) other], parameters[(size_t) other]->convertFrom0to1 (0.5f));
        d.finals()[(size_t) k] = converted[(size_t) k];
        const float n = d.finalNormalised (k);
        const float want = parameters[(size_t) other]->convertFrom0to1 (n);
        EXPECT_EQ (bitsOf (d.plainValue (k)), bitsOf (want)) << "another parameter: slot " << k;
    }

    // Blocks that target every other slot, then the rest, then all: each block starts from the
    // bases, which its slots then read.
    for (const int kept : { 0, 1, -1 })
    {
        std::bitset<numModulationSlots> targeted;
        for (int k = 0; k < numModulationSlots; ++k)
            targeted.set ((size_t) k, kept < 0 || k % 2 == kept);
        d.beginBlock (host.cache, targeted);
        for (int k = 0; k < numModulationSlots; ++k)
            if (targeted[(size_t) k])
                expectFresh (d, k, "next block");
        for (int k = 0; k < numModulationSlots; ++k)
            d.finals()[(size_t) k] = finals[(size_t) (k + kept + 1) % finals.size()](k);
        d.convertTargetedLanes();
        for (int k = 0; k < numModulationSlots; ++k)
            if (targeted[(size_t) k])
                expectFresh (d, k, "next block, converted");
    }
}

// Blocks keep a slot's base while its parameter object and plain value stand, and the listing of
// how slots read while the targeted set and the objects stand. Kept across blocks, one set of
// destinations must read like a set formed afresh in each block: every value moves, the targeted
// set switches and empties, and a slot handed another parameter object between blocks, with the
// plain bits the state holds, is bound back by the next block.
TEST (MatrixDestinations, DestinationsKeptAcrossBlocksReadLikeDestinationsFormedAfresh)
{
    using tavo::test::bitsOf;
    DestinationHost host;
    const auto parameterOf = [&] (int k) { return host.state.getParameter (modulationSlotRows.row[(size_t) k]->parameterId); };
    const auto slots = [] (std::initializer_list<int> list)
    {
        std::bitset<numModulationSlots> b;
        for (const int s : list)
            b.set ((size_t) s);
        return b;
    };
    std::bitset<numModulationSlots> all;
    all.set();
    const struct Step
    {
        const char* name;
        float moveTo;      // every parameter to this normalised value first; negative: left as it is
        std::bitset<numModulationSlots> targeted;
        int otherObjectAt;   // slot handed the next slot's parameter object before the block; -1: none
    } steps[] {
        { "first block", -1.0f, slots ({ 3, 12, 20, 26, 118 }), -1 },
        { "nothing moves", -1.0f, slots ({ 3, 12, 20, 26, 118 }), -1 },
        { "every value moves", 0.37f, slots ({ 3, 12, 20, 26, 118 }), -1 },
        { "the targeted set switches", -1.0f, slots ({ 4, 21, 27, 33, 60 }), -1 },
        { "no slot targeted", -1.0f, {}, -1 },
        { "the cutoff held the resonance's object", -1.0f, slots ({ 12, 21 }), 3 },
        { "a lane slot held the next slot's object", -1.0f, slots ({ 20, 21 }), 20 },
        { "every slot targeted, values moved again", 0.81f, all, -1 },
        { "the same again", -1.0f, all, -1 },
    };

    ModulationDestinations kept;
    for (const auto& step : steps)
    {
        if (step.moveTo >= 0.0f)
            for (int k = 0; k < numModulationSlots; ++k)
                if (auto* parameter = parameterOf (k))
                    parameter->setValueNotifyingHost (step.moveTo);
        if (step.otherObjectAt >= 0)
        {
            // The slot is untargeted in the block before: its plain value is the state's.
            const int k = step.otherObjectAt;
            ASSERT_FALSE (kept.isTargeted (k)) << step.name;
            ASSERT_NE (parameterOf (k + 1), nullptr) << step.name;
            kept.setSlot (k, parameterOf (k + 1), kept.plainValue (k));
        }
        kept.beginBlock (host.cache, step.targeted);
        ModulationDestinations afresh;
        afresh.beginBlock (host.cache, step.targeted);

        const auto expectSame = [&] (const char* when)
        {
            for (int k = 0; k < numModulationSlots; ++k)
            {
                ASSERT_EQ (kept.parameter (k), afresh.parameter (k)) << step.name << ", " << when << ", slot " << k;
                ASSERT_EQ (kept.isTargeted (k), afresh.isTargeted (k)) << step.name << ", " << when << ", slot " << k;
                ASSERT_EQ (bitsOf (kept.baseValue (k)), bitsOf (afresh.baseValue (k))) << step.name << ", " << when << ", slot " << k;
                ASSERT_EQ (bitsOf (kept.finalNormalised (k)), bitsOf (afresh.finalNormalised (k))) << step.name << ", " << when << ", slot " << k;
                ASSERT_EQ (bitsOf (kept.plainValue (k)), bitsOf (afresh.plainValue (k))) << step.name << ", " << when << ", slot " << k;
            }
        };
        expectSame ("block start");
        // Finals away from the bases: the targeted slots read their conversions, lanes included.
        for (auto* d : { &kept, &afresh })
        {
            for (int k = 0; k < numModulationSlots; ++k)
                d->finals()[(size_t) k] = (float) ((k * 53 + 11) % 997) / 996.0f;
            d->convertTargetedLanes();
        }
        expectSame ("moved finals");
    }
}

TEST (MatrixDestinations, ClipBandSlotsShowOnlyTheClampedSum)
{
    MatrixRig rig;
    rig.parameters.route (1, 1, 157, 0.5f, 2);   // LFO1 bipolar on "Clip Band A Amount"
    rig.refresh();
    rig.sources[1] = 1.0f;
    EXPECT_FLOAT_EQ (rig.step()[124], 0.5f);
    rig.sources[1] = -1.0f;
    EXPECT_FLOAT_EQ (rig.step()[124], 0.0f);
}

TEST (MatrixDestinations, NextBlockDestinationIsReadFromTheSnapshotOfTheLastBlock)
{
    DestinationHost host;
    auto& attack = host.parameter ("sidechainCompAttackMs");
    const float plain = attack.convertFrom0to1 (0.2f);
    host.setPlain ("sidechainCompAttackMs", plain);
    constexpr int attackDestination = 104, attackSlot = 71;

    MatrixRig rig;
    rig.parameters.route (1, 4, attackDestination, 0.5f, 0);
    rig.refresh();
    ModulationDestinations d;
    d.beginBlock (host.cache, rig.matrix->targetedSlots());
    rig.sources[4] = 1.0f;

    // Before any block has been published the block entry reads the plain value.
    EXPECT_FLOAT_EQ (readModulatedParameter (&attack, rig.parameters.tables, *rig.snapshot, attackDestination, plain), plain);

    rig.working = rig.sources;
    rig.matrix->evaluate (rig.working, d.bases(), d.finals());
    // Within the block nothing outside the render sees the value.
    EXPECT_FALSE (rig.snapshot->isValid());
    rig.matrix->endBlock (1, *rig.snapshot, rig.working);

    const float next = readModulatedParameter (&attack, rig.parameters.tables, *rig.snapshot, attackDestination, plain);
    EXPECT_NEAR (next, attack.convertFrom0to1 (d.baseValue (attackSlot) + 0.5f), 1.0e-4f);
    EXPECT_GT (next, plain);

    // A route that is switched off leaves the plain value.
    rig.parameters.set (1, MatrixTestParameters::on, 0.0f);
    EXPECT_FLOAT_EQ (readModulatedParameter (&attack, rig.parameters.tables, *rig.snapshot, attackDestination, plain), plain);
}

// The destinations convert a modulated value to its plain value with the range's own arithmetic
// instead of through the parameter; the result must have the parameter's bits for every input.
namespace
{
using tavo::test::floatOfBits;

std::uint32_t conversionBits (float v)
{
    std::uint32_t b;
    std::memcpy (&b, &v, sizeof b);
    return b;
}

// Inputs on and around 0..1: an even grid, every float next to 0 (the subnormals first), to 1 and
// just past both ends, random values and random bit patterns, and the values outside the domain.
std::vector<float> denseConversionInputs()
{
    std::vector<float> v;
    constexpr int grid = 200000;
    for (int i = 0; i <= grid; ++i)
        v.push_back ((float) i / (float) grid);
    for (std::uint32_t b = 0; b < 4096; ++b)
        v.push_back (floatOfBits (b));
    for (std::uint32_t b = 0; b < 4096; ++b)
        v.push_back (floatOfBits (conversionBits (1.0f) - b));
    for (std::uint32_t b = 1; b <= 64; ++b)
    {
        v.push_back (floatOfBits (conversionBits (1.0f) + b));
        v.push_back (floatOfBits (0x80000000u + b));   // negative subnormals
    }
    for (int e = -149; e <= 0; ++e)
        v.push_back (std::ldexp (1.0f, e));

    std::mt19937 random (20261216);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    std::uniform_int_distribution<std::uint32_t> unitBits (0u, conversionBits (1.0f));
    for (int i = 0; i < 50000; ++i)
    {
        v.push_back (unit (random));
        v.push_back (floatOfBits (unitBits (random)));
    }

    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float x : { 0.0f, -0.0f, 1.0f, 0.5f, -1.0f, 2.0f, 1.0e-30f, -1.0e-30f, inf, -inf, nan, -nan,
                     std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
                     std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest() })
        v.push_back (x);
    return v;
}

const std::vector<float>& conversionInputs()
{
    static const auto v = denseConversionInputs();
    return v;
}

// Every input's result against the parameter's own conversion, bit for bit.
void expectParameterBits (const juce::RangedAudioParameter& parameter, const juce::String& name)
{
    const auto conversion = PlainRangeConversion::of (parameter);
    int mismatches = 0;
    float firstInput = 0.0f, firstOwn = 0.0f, firstExpected = 0.0f;
    for (const float x : conversionInputs())
    {
        const float own = conversion (parameter, x);
        const float expected = parameter.convertFrom0to1 (x);
        // The destinations clamp first and convert without the clamp.
        const float fromUnit = conversion.fromUnit (parameter, tavo::engine::unitClamped (x));
        if ((conversionBits (own) != conversionBits (expected) || conversionBits (fromUnit) != conversionBits (expected))
            && mismatches++ == 0)
        {
            firstInput = x;
            firstOwn = conversionBits (own) != conversionBits (expected) ? own : fromUnit;
            firstExpected = expected;
        }
    }
    EXPECT_EQ (mismatches, 0) << name << ": input " << firstInput << " (bits " << std::hex << conversionBits (firstInput)
                              << ") gave " << firstOwn << " (" << conversionBits (firstOwn) << "), the parameter " << firstExpected
                              << " (" << conversionBits (firstExpected) << ")";
}

using ConversionKind = PlainRangeConversion::Kind;

std::unique_ptr<juce::RangedAudioParameter> rangedFloatParameter (juce::NormalisableRange<float> range, const juce::String& name = "p")
{
    return std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "p", 1 }, name, range, range.start);
}
} // namespace

// The layout's own parameters: every destination slot's, alone and through the destinations.
TEST (PlainRangeConversion, EveryDestinationParameterConvertsWithItsOwnBits)
{
    DestinationHost host;
    std::set<std::pair<ConversionKind, bool>> kindsSeen;
    for (int k = 0; k < numModulationSlots; ++k)
    {
        auto* parameter = host.state.getParameter (modulationSlotRows.row[(size_t) k]->parameterId);
        ASSERT_NE (parameter, nullptr) << modulationSlotRows.row[(size_t) k]->parameterId;
        const auto conversion = PlainRangeConversion::of (*parameter);
        kindsSeen.insert ({ conversion.kind, conversion.snaps });
        expectParameterBits (*parameter, parameter->paramID);
    }

    // The layout's destinations reach each of the range's own conversions.
    for (const auto kind : { std::pair { ConversionKind::straight, true }, { ConversionKind::skewed, false }, { ConversionKind::skewed, true },
                             { ConversionKind::outputTrim, false } })
        EXPECT_TRUE (kindsSeen.count (kind) == 1) << (int) kind.first << " " << kind.second;

    // Through the destinations, with each slot's modulated value clamped first.
    std::bitset<numModulationSlots> all;
    all.set();
    ModulationDestinations d;
    d.beginBlock (host.cache, all);
    for (int i = -20; i <= 1020; ++i)
    {
        const float x = (float) i / 1000.0f;
        d.finals().fill (x);
        for (int k = 0; k < numModulationSlots; ++k)
        {
            const auto* parameter = d.parameter (k);
            ASSERT_NE (parameter, nullptr);
            ASSERT_EQ (conversionBits (d.plainValue (k)), conversionBits (parameter->convertFrom0to1 (std::clamp (x, 0.0f, 1.0f))))
                << parameter->paramID << " at " << x;
        }
    }
}

// Ranges of every shape, those the layout has and those it may take on, with the conversion each
// must get.
TEST (PlainRangeConversion, RangesOfEveryShapeConvertWithTheParametersBits)
{
    using Range = juce::NormalisableRange<float>;
    using Remap = Range::ValueRemapFunction;
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<juce::RangedAudioParameter>()> make;
        ConversionKind kind;
        bool snaps;
    };
    const Case cases[] {
        { "unit", [] { return rangedFloatParameter ({ 0.0f, 1.0f }); }, ConversionKind::straight, false },
        { "negative start", [] { return rangedFloatParameter ({ -24.0f, 12.0f }); }, ConversionKind::straight, false },
        { "whole steps", [] { return rangedFloatParameter ({ 0.0f, 8.0f, 1.0f }); }, ConversionKind::straight, true },
        { "steps from an offset start", [] { return rangedFloatParameter ({ 0.5f, 10.0f, 0.25f }); }, ConversionKind::straight, true },
        { "steps that miss the end", [] { return rangedFloatParameter ({ -1.0f, 1.0f, 0.3f }); }, ConversionKind::straight, true },
        { "tiny steps", [] { return rangedFloatParameter ({ 20.0f, 20000.0f, 0.01f }); }, ConversionKind::straight, true },
        { "skew below 1", [] { return rangedFloatParameter ({ 20.0f, 20000.0f, 0.0f, 0.25f }); }, ConversionKind::skewed, false },
        { "skew above 1", [] { return rangedFloatParameter ({ 0.0f, 100.0f, 0.0f, 3.0f }); }, ConversionKind::skewed, false },
        { "skew with steps", [] { return rangedFloatParameter ({ 1.0f, 1000.0f, 0.5f, 0.3f }); }, ConversionKind::skewed, true },
        { "skew for a centre", [] {
              Range r (10.0f, 5000.0f);
              r.setSkewForCentre (300.0f);
              return rangedFloatParameter (r);
          }, ConversionKind::skewed, false },
        { "symmetric skew", [] { return rangedFloatParameter ({ -50.0f, 50.0f, 0.0f, 0.4f, true }); }, ConversionKind::parameter, false },
        { "functions of its own", [] {
              return rangedFloatParameter (Range (1.0f, 9.0f, Remap ([] (float s, float e, float n) { return s + (e - s) * n * n; }),
                                                  Remap ([] (float s, float e, float v) { return std::sqrt ((v - s) / (e - s)); })));
          }, ConversionKind::parameter, false },
        { "a snap function only", [] {
              return rangedFloatParameter (Range (0.0f, 4.0f, Remap {}, Remap {}, Remap ([] (float, float, float v) { return std::round (v); })));
          }, ConversionKind::parameter, false },
        { "integer", [] { return std::make_unique<juce::AudioParameterInt> (juce::ParameterID { "i", 1 }, "i", -3, 12, 0); },
          ConversionKind::parameter, false },
        { "choice", [] {
              return std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "c", 1 }, "c",
                                                                   juce::StringArray { "a", "b", "c" }, 0);
          }, ConversionKind::parameter, false },
        { "switch", [] { return std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "b", 1 }, "b", false); },
          ConversionKind::straight, true },
        { "the output trim's", [] { return rangedFloatParameter (makeOutputTrimRange()); }, ConversionKind::outputTrim, false },
        { "the output trim's curve in functions of its own, with a coarser snap", [] {
              auto r = makeOutputTrimRange();
              return rangedFloatParameter (Range (r.start, r.end, Remap ([] (float, float, float n) { return outputTrimFromNormalised (n); }),
                                                  Remap ([] (float, float, float v) { return outputTrimToNormalised (v); }),
                                                  Remap ([] (float, float, float v) { return std::round (v * 10.0f) / 10.0f; })));
          }, ConversionKind::parameter, false },
    };
    for (const auto& c : cases)
    {
        const auto parameter = c.make();
        const auto conversion = PlainRangeConversion::of (*parameter);
        EXPECT_EQ (conversion.kind, c.kind) << c.name;
        if (conversion.kind != ConversionKind::parameter)
            EXPECT_EQ (conversion.snaps, c.snaps) << c.name;
        expectParameterBits (*parameter, c.name);
    }
}

// A range whose end does not lie above its start (JUCE's range asserts against it in a debug build,
// so the end is set after construction) lands every input on the start, NaN included, as the
// parameter's own conversion does.
TEST (PlainRangeConversion, ACollapsedRangeLandsEveryInputOnItsStart)
{
    using Range = juce::NormalisableRange<float>;
    const struct Case
    {
        const char* name;
        Range range;
        float end;
        ConversionKind kind;
    } cases[] {
        { "a single point", { 5.0f, 6.0f }, 5.0f, ConversionKind::straight },
        { "a point with steps", { 2.0f, 4.0f, 0.5f }, 2.0f, ConversionKind::straight },
        { "reversed", { 10.0f, 11.0f }, -10.0f, ConversionKind::straight },
        { "reversed with steps", { 1.0f, 3.0f, 0.25f }, -3.0f, ConversionKind::straight },
        { "a skewed point", { 3.0f, 9.0f, 0.0f, 0.3f }, 3.0f, ConversionKind::skewed },
        { "reversed and skewed", { 0.0f, 100.0f, 0.0f, 2.5f }, -100.0f, ConversionKind::skewed },
    };
    for (const auto& c : cases)
    {
        auto range = c.range;
        range.end = c.end;
        const auto parameter = rangedFloatParameter (range);
        const auto conversion = PlainRangeConversion::of (*parameter);
        EXPECT_EQ (conversion.kind, c.kind) << c.name;
        EXPECT_TRUE (conversion.collapsed) << c.name;
        expectParameterBits (*parameter, c.name);
        for (const float x : { 0.0f, 0.5f, 1.0f, std::numeric_limits<float>::quiet_NaN() })
            EXPECT_EQ (conversionBits (conversion (*parameter, x)), conversionBits (range.start)) << c.name << " at " << x;
    }
}

// A slot handed another parameter converts through the new one's range.
TEST (PlainRangeConversion, ASlotFollowsTheParameterItIsGiven)
{
    DestinationHost host;
    const auto wide = rangedFloatParameter ({ 20.0f, 20000.0f, 0.0f, 0.25f });
    const auto stepped = rangedFloatParameter ({ 0.0f, 8.0f, 1.0f });
    ModulationDestinations d;
    std::bitset<numModulationSlots> slot;
    slot.set (3);
    d.beginBlock (host.cache, slot);
    for (auto* parameter : { wide.get(), stepped.get(), wide.get() })
    {
        d.setSlot (3, parameter, 0.0f);
        for (const float x : { 0.0f, 0.3f, 0.77f, 1.0f })
        {
            d.finals()[3] = x;
            EXPECT_EQ (conversionBits (d.plainValue (3)), conversionBits (parameter->convertFrom0to1 (x))) << x;
        }
    }
}

// Ranges whose result keeps the order of the input answer a repeated step from the interval of
// inputs seen to give it. Visited in every order (shuffled, a slow wander up and down, to and fro
// across each step's edge), each input must still give the parameter's own bits.
TEST (PlainRangeConversion, SteppedRangesAnswerFromTheirIntervalsWithTheParametersBits)
{
    std::vector<std::unique_ptr<juce::RangedAudioParameter>> parameters;
    parameters.push_back (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "b", 1 }, "b", false));
    parameters.push_back (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "c", 1 }, "c",
                                                                        juce::StringArray { "a", "b", "c" }, 0));
    parameters.push_back (std::make_unique<juce::AudioParameterInt> (juce::ParameterID { "i", 1 }, "i", -3, 12, 0));
    parameters.push_back (rangedFloatParameter ({ 0.0f, 2.0f, 0.0001f }, "fine steps"));
    parameters.push_back (rangedFloatParameter ({ 0.5f, 10.0f, 0.25f }, "steps from an offset start"));
    parameters.push_back (rangedFloatParameter ({ -1.0f, 1.0f, 0.3f }, "steps that miss the end"));
    for (const auto& p : parameters)
        EXPECT_TRUE (PlainRangeConversion::of (*p).stepsInOrder) << p->name;
    // Neither a skew nor a range of its own gets there.
    EXPECT_FALSE (PlainRangeConversion::of (*rangedFloatParameter ({ 1.0f, 1000.0f, 0.5f, 0.3f })).stepsInOrder);
    EXPECT_FALSE (PlainRangeConversion::of (*rangedFloatParameter ({ 0.0f, 1.0f })).stepsInOrder);

    // Inputs: the dense set shuffled, a slow wander up and back, and to and fro across each edge
    // where the result changes.
    std::vector<float> shuffled = conversionInputs();
    std::shuffle (shuffled.begin(), shuffled.end(), std::mt19937 (7));
    std::vector<float> wander;
    for (int i = 0; i <= 100000; ++i)
        wander.push_back ((float) i * 1.0e-5f);
    for (int i = 100000; i >= 0; --i)
        wander.push_back ((float) i * 1.1e-5f);

    for (const auto& p : parameters)
    {
        std::vector<float> edges;
        float previous = p->convertFrom0to1 (0.0f);
        for (int i = 1; i <= 200000; ++i)
        {
            const float x = (float) i / 200000.0f;
            if (conversionBits (p->convertFrom0to1 (x)) == conversionBits (previous))
                continue;
            previous = p->convertFrom0to1 (x);
            // Find the edge between the grid's neighbours, then cross it back and forth.
            float below = (float) (i - 1) / 200000.0f, above = x;
            while (std::nextafter (below, 1.0f) < above)
            {
                const float middle = below + 0.5f * (above - below);
                const float mid = middle > below && middle < above ? middle : std::nextafter (below, 1.0f);
                (conversionBits (p->convertFrom0to1 (mid)) == conversionBits (p->convertFrom0to1 (below)) ? below : above) = mid;
            }
            for (const float y : { below, above, std::nextafter (below, 0.0f), above, below, std::nextafter (above, 1.0f), below })
                edges.push_back (y);
        }
        EXPECT_FALSE (edges.empty()) << p->name;

        ModulationDestinations d;
        d.setSlot (3, p.get(), 0.0f);
        int mismatches = 0;
        float firstInput = 0.0f;
        for (const auto* inputs : { &shuffled, &wander, &edges })
            for (const float x : *inputs)
                if (conversionBits (d.toPlain (3, x)) != conversionBits (p->convertFrom0to1 (std::clamp (x, 0.0f, 1.0f)))
                    && mismatches++ == 0)
                    firstInput = x;
        EXPECT_EQ (mismatches, 0) << p->name << ", first at " << firstInput << " (bits " << std::hex << conversionBits (firstInput) << ")";
    }
}
