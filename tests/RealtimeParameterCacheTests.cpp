/*
 * Tests the hashed lookup from a parameter identifier to its value cell and parameter object, and
 * the fixed tables of value cells that stand beside it. An identifier becomes a 64-bit key, the
 * key picks a home slot, and probing from there finds the entry; before the fill, or with a full
 * table, the parameter state answers by name instead. Tests on the whole processor mostly compare
 * pointers with those the state returns. Tests on a small state of their own call build() first,
 * which makes the table ready. The last test covers the reader that puts fallbacks and limits on
 * top of the cache.
 */
#include "support/NullAudioProcessor.h"
#include "support/OfflineHost.h"

#include "parameters/BlockParameterReader.h"
#include "parameters/RealtimeParameterCache.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>

namespace
{
// A bare processor that hosts a parameter state of the test's own making.
class StateHost final : public tavo::test::NullAudioProcessor
{
public:
};

// Each parameter is a float from 0 to 1 that starts at 0.5, with its identifier doubling as its
// display name. The layout owns the parameters until the state's constructor takes them over.
juce::AudioProcessorValueTreeState::ParameterLayout floatLayout (const juce::StringArray& identifiers)
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    for (const auto& id : identifiers)
        layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, 1 }, id, 0.0f, 1.0f, 0.5f));
    return layout;
}

// The first two identifiers of the form "pN" whose keys share a home slot.
std::pair<juce::String, juce::String> twoIdentifiersSharingAHomeSlot()
{
    // Remembers the first name seen in each slot. The endless loop does end: there are finitely
    // many slots, and each pass either claims a new one or returns. The earlier name comes first
    // in the pair.
    std::map<int, juce::String> firstBySlot;
    for (int i = 0;; ++i)
    {
        const auto id = "p" + juce::String (i);
        const auto slot = RealtimeParameterCache::homeSlot (realtimeParameterKey (id.toRawUTF8()));
        if (auto it = firstBySlot.find (slot); it != firstBySlot.end())
            return { it->second, id };
        firstBySlot[slot] = id;
    }
}

// Lists identifiers in the processor's own parameter order. Parameters without an identifier are
// skipped, so the size can be smaller than the processor's parameter count.
juce::StringArray layoutIdentifiers (TAVOAudioProcessor& processor)
{
    juce::StringArray ids;
    for (auto* p : processor.getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (p))
            ids.add (withId->getParameterID());
    return ids;
}
} // namespace

//==============================================================================
TEST (RealtimeParameterKey, IsFnv1aWithTheProductBasisOverUtf8Bytes)
{
    // Checked while compiling, so a change to the hash or to the slot rule stops the build before
    // a test can run. The table below repeats this identifier at run time, because both ways must
    // agree.
    static_assert (realtimeParameterKey ("syncSpecialBars") == 3508162754703432977ull);
    static_assert (RealtimeParameterCache::homeSlot (realtimeParameterKey ("syncSpecialBars")) == 1297);

    // In each row the home slot is the key modulo 2048; 3508162754703432977, for example, leaves
    // 1297. The two-byte row guards against reading through a signed char: 0xc3 would then be
    // sign-extended and disturb the upper bits of the hash.
    const struct { const char* identifier; std::uint64_t key; int homeSlot; } cases[] {
        { "", 1469598103934665603ull, 899 },     // the basis itself
        { "a", 4953267810257967366ull, 262 },
        { "\xc3\xa9", 11062259058118930795ull, 363 },   // "é": two bytes, each taken unsigned
        { "syncSpecialBars", 3508162754703432977ull, 1297 },
        { "modOrder48", 5921240984720751975ull, 1383 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (realtimeParameterKey (c.identifier), c.key) << c.identifier;
        EXPECT_EQ (RealtimeParameterCache::homeSlot (c.key), c.homeSlot) << c.identifier;
    }
}

// Key 0 marks an empty slot, so no identifier may own it. A hash of 0 is moved to 1, which means
// that hashes 0 and 1 share a key; from 2 up to the largest value tried, the hash is the key.
TEST (RealtimeParameterKey, HashesZeroAndOneBecomeKeyOne)
{
    EXPECT_EQ (realtimeParameterKeyFromHash (0), 1u);
    EXPECT_EQ (realtimeParameterKeyFromHash (1), 1u);
    EXPECT_EQ (realtimeParameterKeyFromHash (2), 2u);
    EXPECT_EQ (realtimeParameterKeyFromHash (~std::uint64_t {}), ~std::uint64_t {});
}

//==============================================================================
TEST (RealtimeParameterCache, HoldsEveryLayoutParameterUnderADistinctKey)
{
    // The constructor alone must leave the cache filled: nothing here prepares the processor or
    // builds the table before isReady() is asserted.
    TAVOAudioProcessor processor;
    const auto& cache = processor.getRealtimeParameterCache();
    auto& state = processor.getParameterState();
    const auto ids = layoutIdentifiers (processor);

    // The exact count pins the layout. Adding or removing a parameter means changing it here, at
    // the two checks below, and in the probe length test.
    ASSERT_EQ (ids.size(), 1578);
    ASSERT_TRUE (cache.isReady());

    // A set drops duplicates, so its final size shows whether two identifiers hashed to the same
    // key. That must not happen, because inserting an equal key takes over the slot of the earlier
    // one.
    std::set<std::uint64_t> keys;
    for (const auto& id : ids)
    {
        const auto key = realtimeParameterKey (id.toRawUTF8());
        keys.insert (key);

        const auto slot = cache.findSlot (key);
        // Has to stop the test rather than just record a failure: a slot of -1 cast to size_t
        // would index far outside the arrays below.
        ASSERT_GE (slot, 0) << id;
        // Keys, value cells and parameter objects lie in parallel arrays, so one slot number must
        // lead to matching entries in all three.
        EXPECT_EQ (cache.realtimeParameterKeys[(size_t) slot], key) << id;
        EXPECT_EQ (cache.realtimeRawValues[(size_t) slot], state.getRawParameterValue (id)) << id;
        EXPECT_EQ (cache.realtimeParameters[(size_t) slot], state.getParameter (id)) << id;
        EXPECT_EQ (processor.findRealtimeRawValue (id.toRawUTF8()), state.getRawParameterValue (id)) << id;
        EXPECT_EQ (processor.findRealtimeParameter (id.toRawUTF8()), state.getParameter (id)) << id;
    }
    EXPECT_EQ (keys.size(), 1578u);

    // Counts slots with a non-zero key. With 1578 distinct keys found above, the same number here
    // means that the table holds nothing besides the layout's parameters.
    const auto occupied = std::count_if (cache.realtimeParameterKeys.begin(), cache.realtimeParameterKeys.end(),
                                         [] (auto key) { return key != 0; });
    EXPECT_EQ (occupied, 1578);
}

// Guards the cost of a lookup. The figures follow from the layout's identifiers and the key
// function, so a renamed or added parameter can shift them although every lookup still gives the
// right answer.
TEST (RealtimeParameterCache, LayoutProbeLengthsStayShort)
{
    TAVOAudioProcessor processor;
    const auto& cache = processor.getRealtimeParameterCache();
    const auto ids = layoutIdentifiers (processor);
    ASSERT_EQ (ids.size(), 1578);

    int totalProbes = 0, longestProbe = 0;
    for (const auto& id : ids)
    {
        // findSlot reports through the optional pointer how many slots it looked at. The total
        // gives the mean, and the maximum gives the worst identifier.
        int probes = 0;
        ASSERT_GE (cache.findSlot (realtimeParameterKey (id.toRawUTF8()), &probes), 0);
        totalProbes += probes;
        longestProbe = std::max (longestProbe, probes);
    }

    // Longest run of occupied slots, the table taken as circular.
    int longestRun = 0, run = 0;
    // Two rounds catch a run that crosses the end of the table. With the last 3 and the first 4
    // slots occupied, a single round would see runs of 4 and 3; the second round carries the 3 on
    // into the 4 and finds 7.
    for (int i = 0; i < 2 * RealtimeParameterCache::numSlots; ++i)
    {
        run = cache.realtimeParameterKeys[(size_t) (i % RealtimeParameterCache::numSlots)] != 0 ? run + 1 : 0;
        longestRun = std::max (longestRun, run);
    }

    // The cast applies to the sum before the division, which keeps the fraction. The check below
    // then accepts means from 2.25 to 2.75, while the two longest lengths must match exactly.
    const auto meanProbes = (double) totalProbes / ids.size();
    RecordProperty ("meanProbes", juce::String (meanProbes, 3).toStdString());
    EXPECT_NEAR (meanProbes, 2.5, 0.25);
    EXPECT_EQ (longestProbe, 42);
    EXPECT_EQ (longestRun, 62);
}

TEST (RealtimeParameterCache, FixedIdentifierKeysAreCompileTimeConstants)
{
    // Being constexpr, the identifier is hashed by the compiler, and the static_assert proves it.
    // A lookup through such a constant has no string left to hash at run time.
    static constexpr RealtimeParameterId bars { "syncSpecialBars" };
    static_assert (bars.key == 3508162754703432977ull);

    TAVOAudioProcessor processor;
    EXPECT_EQ (processor.findRealtimeRawValue (bars), processor.getParameterState().getRawParameterValue ("syncSpecialBars"));
    // Needed next to the comparison above, which two null pointers would also satisfy.
    EXPECT_NE (processor.findRealtimeRawValue (bars), nullptr);
}

TEST (RealtimeParameterCache, LookupsBeforeTheFillGiveTheSameAddressesAndUnknownNamesGiveNull)
{
    TAVOAudioProcessor processor;
    // A second cache on the same state, deliberately left without build(). Its lookups have to be
    // answered by the state, and the results are compared with those of the processor's filled
    // cache.
    RealtimeParameterCache unfilled (processor.getParameterState());
    ASSERT_FALSE (unfilled.isReady());

    // Equality alone would also accept two nulls, but EntriesStandInTheirStatedOrder checks that
    // the value cells of these same four names exist.
    for (const char* id : { "syncSpecialBars", "modOrder48", "automationPoint256", "movementInterpolation" })
    {
        EXPECT_EQ (unfilled.findRawValue (id), processor.findRealtimeRawValue (id)) << id;
        EXPECT_EQ (unfilled.findParameter (id), processor.findRealtimeParameter (id)) << id;
    }

    // Two of these are near misses: one adds a digit to a real name, and the other goes one past
    // the 48 routes. Filled and unfilled caches must both answer null and not a neighbouring
    // parameter.
    for (const char* unknown : { "notAParameter", "", "syncSpecialBars2", "modOrder49" })
    {
        EXPECT_EQ (unfilled.findRawValue (unknown), nullptr) << unknown;
        EXPECT_EQ (processor.findRealtimeRawValue (unknown), nullptr) << unknown;
        EXPECT_EQ (processor.findRealtimeParameter (unknown), nullptr) << unknown;
    }
}

TEST (RealtimeParameterCache, ChildOrderMovesSlotsButNotResults)
{
    const auto [first, second] = twoIdentifiersSharingAHomeSlot();
    // Declared before the state, so it is destroyed after it: the state keeps a reference to its
    // processor, and the processor owns the parameters.
    StateHost host;
    juce::AudioProcessorValueTreeState state (host, nullptr, "PARAMS", floatLayout ({ first, second, "other" }));

    RealtimeParameterCache before (state);
    before.build();
    // Children A, B, C become B, C, A with this move and C, B, A with the next. Whatever order the
    // state gave them at first, the two colliding names end up swapped relative to each other.
    state.state.moveChild (0, 2, nullptr);
    state.state.moveChild (0, 1, nullptr);   // reverses the three children
    RealtimeParameterCache after (state);
    after.build();

    const auto firstKey = realtimeParameterKey (first.toRawUTF8());
    const auto secondKey = realtimeParameterKey (second.toRawUTF8());
    // Both keys want the same home slot, so whichever is inserted first gets the earlier place and
    // the other probes on. Reversing the children therefore exchanges their slots, while the
    // lookups below still have to find the right cells.
    EXPECT_EQ (before.findSlot (firstKey), after.findSlot (secondKey));
    EXPECT_EQ (before.findSlot (secondKey), after.findSlot (firstKey));

    for (const auto& id : { first, second, juce::String ("other") })
    {
        EXPECT_EQ (before.findRawValue (id.toRawUTF8()), state.getRawParameterValue (id)) << id;
        EXPECT_EQ (after.findRawValue (id.toRawUTF8()), state.getRawParameterValue (id)) << id;
        EXPECT_EQ (after.findParameter (id.toRawUTF8()), state.getParameter (id)) << id;
    }
}

TEST (RealtimeParameterCache, KeyOneIsStoredAndFoundLikeAnyOther)
{
    StateHost host;
    juce::AudioProcessorValueTreeState state (host, nullptr, "PARAMS", floatLayout ({ "x" }));
    RealtimeParameterCache cache (state);
    cache.build();

    std::atomic<float> cell { 0.0f };
    // Inserts by key directly, since no convenient identifier is known to hash to 1. Key 1 has
    // home slot 1 and must not be mistaken for the empty mark.
    ASSERT_TRUE (cache.insert (1, &cell, nullptr));
    EXPECT_EQ (cache.findSlot (1), 1);
    // The key is given ready-made, so the name is not hashed. The state has no parameter called
    // "unused", so getting &cell back proves that the table answered.
    EXPECT_EQ (cache.findRawValue (RealtimeParameterId { 1, "unused" }), &cell);

    // An equal key takes the slot over.
    std::atomic<float> later { 0.0f };
    ASSERT_TRUE (cache.insert (1, &later, nullptr));
    EXPECT_EQ (cache.findRawValue (RealtimeParameterId { 1, "unused" }), &later);
}

TEST (RealtimeParameterCache, AFullTableFallsBackToTheParameterState)
{
    StateHost host;
    juce::AudioProcessorValueTreeState state (host, nullptr, "PARAMS", floatLayout ({ "x" }));
    RealtimeParameterCache cache (state);
    cache.build();   // makes the cache ready; "x" takes one slot

    const auto xKey = realtimeParameterKey ("x");
    std::atomic<float> cell { 0.0f };
    int inserted = 0;
    // "x" already holds one slot, so numSlots - 1 further distinct keys fill the table. Skipping
    // xKey matters: inserting it again would replace the cell of "x" and use no new slot, leaving
    // the count one too high.
    for (std::uint64_t k = 2; inserted < RealtimeParameterCache::numSlots - 1; ++k)
        if (k != xKey)
            inserted += cache.insert (k, &cell, nullptr) ? 1 : 0;

    // Adding a multiple of 2048 keeps the home slot of "x" but makes a different key. With no free
    // slot left, insert has to give up and return false instead of overwriting or looping.
    EXPECT_FALSE (cache.insert (xKey + 2048 * 7919, &cell, nullptr));

    // "x" is still found in its slot; a name that is not in the table probes all slots and is
    // answered by the parameter state.
    EXPECT_EQ (cache.findRawValue ("x"), state.getRawParameterValue ("x"));
    int probes = 0;
    EXPECT_EQ (cache.findSlot (xKey + 2048 * 7919, &probes), -1);
    EXPECT_EQ (probes, RealtimeParameterCache::numSlots);
    // The key misses after a full round, so the name decides: the state knows "x" and returns its
    // cell. On the next line it does not know "y", and the result is null.
    EXPECT_EQ (cache.findRawValue (RealtimeParameterId { xKey + 2048 * 7919, "x" }), state.getRawParameterValue ("x"));
    EXPECT_EQ (cache.findRawValue (RealtimeParameterId { xKey + 2048 * 7919, "y" }), nullptr);
}

TEST (RealtimeParameterCache, AddressesSurviveAStateLoadAndReadTheLoadedValues)
{
    tavo::test::OfflineHost host;
    auto& processor = host.processor();
    const auto& cache = processor.getRealtimeParameterCache();
    const auto& tables = processor.getParameterPointerTables();

    // These are copies of the pointer arrays. A reference would compare the cache with itself
    // after the load and prove nothing.
    const auto rawBefore = cache.realtimeRawValues;
    const auto parametersBefore = cache.realtimeParameters;
    std::vector<std::atomic<float>*> tableBefore;
    tables.forEachEntry ([&] (auto, const juce::String&, auto* entry) { tableBefore.push_back (entry); });

    ASSERT_TRUE (host.setParameter ("syncSpecialBars", 1.0f));
    ASSERT_TRUE (host.setParameter ("automationPoint7", 0.25f));
    const auto saved = host.saveState();
    const auto savedBars = processor.findRealtimeRawValue ("syncSpecialBars")->load();
    const auto savedPoint = processor.findRealtimeRawValue ("automationPoint7")->load();

    // Moves both values away from the saved ones, so that the load has something to bring back.
    ASSERT_TRUE (host.setParameter ("syncSpecialBars", 0.0f));
    ASSERT_TRUE (host.setParameter ("automationPoint7", 0.75f));
    host.restoreState (saved);

    EXPECT_EQ (cache.realtimeRawValues, rawBefore);
    EXPECT_EQ (cache.realtimeParameters, parametersBefore);
    std::vector<std::atomic<float>*> tableAfter;
    tables.forEachEntry ([&] (auto, const juce::String&, auto* entry) { tableAfter.push_back (entry); });
    // Compares the order as well as the addresses, since both vectors were filled in the order
    // forEachEntry visits.
    EXPECT_EQ (tableAfter, tableBefore);

    EXPECT_EQ (tables.syncSpecialBarsValue->load(), savedBars);
    // The array counts from zero and the identifiers from one, so index 6 is automationPoint7. The
    // pointer was taken before the load, so this also shows that it reads the loaded value.
    EXPECT_EQ (tables.automationPointValues[6]->load(), savedPoint);
    // Keeps the first comparison from passing merely because a cell reads zero.
    EXPECT_NE (savedBars, 0.0f);
}

//==============================================================================
TEST (ParameterPointerTables, EveryEntryIsTheStateValueCellOfItsIdentifier)
{
    TAVOAudioProcessor processor;
    auto& state = processor.getParameterState();
    const auto& tables = processor.getParameterPointerTables();

    // A missing family starts at zero only when first counted, so one without entries has no key
    // here and makes the comparison with the expected map fail.
    std::map<ParameterPointerTables::Family, int> counts;
    std::set<std::atomic<float>*> distinct;
    tables.forEachEntry ([&] (ParameterPointerTables::Family family, const juce::String& id, std::atomic<float>* entry)
    {
        ++counts[family];
        distinct.insert (entry);
        EXPECT_NE (entry, nullptr) << id;
        EXPECT_EQ (entry, state.getRawParameterValue (id)) << id;
    });

    using F = ParameterPointerTables::Family;
    const std::map<F, int> expectedCounts {
        { F::matrixRoutes, 48 * 15 }, { F::modulators, 20 }, { F::triggers, 8 * 10 }, { F::syncSpecialBars, 1 },
        { F::syncSpecialSteps, 64 }, { F::movement, 10 }, { F::stepSequencerSteps, 128 }, { F::automationPoints, 256 },
    };
    EXPECT_EQ (counts, expectedCounts);
    // The sum of the families: 720 + 20 + 80 + 1 + 64 + 10 + 128 + 256 = 1279. Reaching it with
    // distinct pointers means that no two entries share a cell.
    EXPECT_EQ (distinct.size(), 1279u);
}

TEST (ParameterPointerTables, EntriesStandInTheirStatedOrder)
{
    TAVOAudioProcessor processor;
    const auto& t = processor.getParameterPointerTables();
    auto& state = processor.getParameterState();

    // Pins the index order that users of the tables rely on. Routes and triggers are indexed by
    // number first and field second, both from zero: [16][6] is the amount of route 17. In the
    // modulator table, the four bus lags come before the processor fields.
    const struct { std::atomic<float>* entry; const char* id; } cases[] {
        { t.routeParameterValues[0][0], "modOn1" },
        { t.routeParameterValues[0][2], "modSrcMovement1" },
        { t.routeParameterValues[16][6], "modAmount17" },
        { t.routeParameterValues[47][14], "modOrder48" },
        { t.modulatorParameterValues[0], "modBus1Lag" },
        { t.modulatorParameterValues[3], "modBus4Lag" },
        { t.modulatorParameterValues[4], "modProcType1" },
        { t.modulatorParameterValues[9], "modProcInA2" },
        { t.modulatorParameterValues[19], "modProcParam4" },
        { t.triggerParameterValues[0][0], "modTriggerSource1" },
        { t.triggerParameterValues[7][9], "modTriggerInvert8" },
        { t.triggerParameterValues[2][3], "modTriggerThresholdB3" },
        { t.syncSpecialBarsValue, "syncSpecialBars" },
        { t.syncSpecialStepValues[0], "syncSpecialStep1" },
        { t.syncSpecialStepValues[63], "syncSpecialStep64" },
        { t.movementParameterValues[0], "movementAmount" },
        { t.movementParameterValues[3], "movementResetSource" },
        { t.movementParameterValues[9], "movementInterpolation" },
        { t.stepSequencerStepValues[0], "stepSeqStep1" },
        { t.stepSequencerStepValues[127], "stepSeqStep128" },
        { t.automationPointValues[0], "automationPoint1" },
        { t.automationPointValues[255], "automationPoint256" },
    };
    for (const auto& c : cases)
    {
        EXPECT_NE (c.entry, nullptr) << c.id;
        EXPECT_EQ (c.entry, state.getRawParameterValue (c.id)) << c.id;
    }
}

TEST (BlockParameterReader, MissingAndNonFiniteValuesReadAsTheFallback)
{
    TAVOAudioProcessor processor;
    const BlockParameterReader read { processor.getRealtimeParameterCache() };
    auto* mix = processor.getParameterState().getRawParameterValue ("mix");
    ASSERT_NE (mix, nullptr);

    // Writes straight into the value cell, past the parameter object and its range. That is how
    // the NaN and infinity below can get there at all.
    mix->store (0.25f);
    EXPECT_EQ (read.value (RealtimeParameterId ("mix"), 9.0f), 0.25f);
    // 0.25 lies below the lower limit of 0.5 and is raised to it. Two lines down, the fallback of
    // 9 comes back unchanged although it is above the upper limit: limits apply to read values,
    // not to the fallback.
    EXPECT_EQ (read.clamped (RealtimeParameterId ("mix"), 0.5f, 1.0f, 9.0f), 0.5f);
    EXPECT_EQ (read.value (RealtimeParameterId ("noSuchParameter"), 9.0f), 9.0f);
    EXPECT_EQ (read.clamped (RealtimeParameterId ("noSuchParameter"), 0.5f, 1.0f, 9.0f), 9.0f);

    for (const float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        mix->store (bad);
        EXPECT_EQ (read.value (RealtimeParameterId ("mix"), 0.75f), 0.75f) << bad;
        EXPECT_EQ (read.clamped (RealtimeParameterId ("mix"), 0.0f, 1.0f, 0.75f), 0.75f) << bad;
        EXPECT_EQ (read.truncatedChoice (RealtimeParameterId ("mix"), 3), 3) << bad;
        EXPECT_EQ (read.roundedChoice (RealtimeParameterId ("mix"), 3, 0, 5), 3) << bad;
    }

    // One value separates the two conversions: 2.5 truncates to 2 but rounds to 3. The last check
    // lowers the upper limit to 2, which shows that rounding comes before limiting.
    mix->store (2.5f);
    EXPECT_EQ (read.truncatedChoice (RealtimeParameterId ("mix"), 0), 2);
    EXPECT_EQ (read.roundedChoice (RealtimeParameterId ("mix"), 0, 0, 5), 3);   // half away from zero
    EXPECT_EQ (read.roundedChoice (RealtimeParameterId ("mix"), 0, 0, 2), 2);
}
