#include "engine/matrix/ModulationMatrix.h"

#include "engine/filters/MemoKeys.h"
#include "engine/frame/ValueGuards.h"
#include "engine/matrix/RangeLimit.h"
#include "engine/modulation/ModulationSourceTable.h"

#include <algorithm>
#include <cmath>

#if defined (__SSE2__)
 #include <emmintrin.h>
 #if defined (__GNUC__) && (defined (__x86_64__) || defined (__i386__))
  // Where the processor has AVX, the targeted slots can be formed eight at a time.
  #include <immintrin.h>
  #define TAVO_MATRIX_VEX 1
 #endif
#endif

namespace
{
constexpr size_t routeOrderColumn = 14;   // "modOrder"
static_assert (ParameterPointerTables::routeStems[routeOrderColumn][3] == 'O' && ParameterPointerTables::routeStems[routeOrderColumn][4] == 'r');

constexpr size_t polarityEntry = 1;  // "movementPolarity"
static_assert (ParameterPointerTables::movementIdentifiers[polarityEntry][8] == 'P');

// NaN lands on 0: a broken source cannot hand a NaN to a stage.
using tavo::engine::clamp01;

// A bipolar sum mapped onto 0..1, limited to the range and mapped back.
float limitBipolar (float total, float low, float high) noexcept
{
    float x = total < -1.0f ? 0.0f : (std::min (total, 1.0f) + 1.0f) * 0.5f;
    x = std::clamp (clamp01 (x), low, high);
    return 2.0f * x - 1.0f;
}

// Sources that read 0 on every sample: "None" and the time/pitch entries.
bool alwaysZeroSource (int source) noexcept
{
    return source == ModulationSource::none
           || (source >= ModulationSource::timePitchFirst && source <= ModulationSource::timePitchLast);
}

// Sources that move on nearly every sample while they play (the movement glides between its
// points, smoothed).
bool movesEachSample (int source) noexcept
{
    return (source >= ModulationSource::lfo1 && source <= ModulationSource::sidechainFollower)
           || (source >= ModulationSource::bus1 && source <= ModulationSource::proc4) || source == ModulationSource::movement;
}

// A group's loop costs about fifteen instructions to enter and saves about twenty per route
// against the ordered pass: a route alone in its group is cheaper formed in the ordered pass.
constexpr int smallestBatchedGroup = 2;

// Four smoothers stepped together cost about as much as two stepped one by one in the ordered
// pass: the lanes pay from two batched routes with a smoother on.
constexpr int smallestSlewLanes = 2;

// A contribution added to a parameter slot's sum; a ranged route keeps the slot's value within
// its range. Inline in the sample loop, where most routes move a parameter.
inline float addToParameterSum (float sum, float base, float c, bool ranged, float low, float high) noexcept
{
    sum += c;
    if (ranged)
    {
        const float b = clamp01 (base);
        sum = limitToRange (b, sum, low, high) - b;
    }
    return sum;
}

// The sum the first route on a slot adds to.
constexpr float startingSum = 0.0f;

float baseAmount (const ModulationRouteState& r) noexcept
{
    return r.mode == (int) ModRouteMode::bipolar ? std::clamp (r.amount, -1.0f, 1.0f) : std::min (std::abs (r.amount), 1.0f);
}

#if TAVO_MATRIX_VEX
bool matrixProcessorHasAvx() noexcept
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx");
}

// Read once at start-up, so listing the routes only loads a flag.
const bool matrixAvxPresent = matrixProcessorHasAvx();

// The targeted slots' final values eight lanes at a time, each lane with the steps of the
// four-lane form in updateTargetedSlots, an eight-slot chunk at a time.
static_assert (numModulationSlots % 8 == 0);
__attribute__ ((target ("avx"))) void updateTargetedEights (const int* chunks, int numChunks, const float* base, const float* sums,
                                                            float* final, float* current, float* lowest, float* highest) noexcept
{
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps (1.0f);
    for (int j = 0; j < numChunks; ++j)
    {
        const int k = chunks[j];
        const __m256 sum = _mm256_add_ps (_mm256_loadu_ps (base + k), _mm256_loadu_ps (sums + k));
        const __m256 f = _mm256_min_ps (_mm256_max_ps (sum, zero), one);
        _mm256_storeu_ps (final + k, f);
        _mm256_storeu_ps (current + k, f);
        _mm256_storeu_ps (lowest + k, _mm256_min_ps (f, _mm256_loadu_ps (lowest + k)));
        _mm256_storeu_ps (highest + k, _mm256_max_ps (f, _mm256_loadu_ps (highest + k)));
    }
}
#endif
} // namespace

void ModulationMatrix::resetForNewRate (double rate, ModulationSnapshot& snapshot) noexcept
{
    processingRate = rate;
    order = identityOrder();
    giveBackLanes();
    unsettleRoutes();
    for (auto& s : slews)
        s.clearAll();
    for (auto& s : busLags)
        s.clearAll();
    busValues.fill (0.0f);
    current.fill (0.0f);
    publishedLowest.fill (0.0f);
    publishedHighest.fill (1.0f);
    macroCurrent.fill (0.0f);
    macroPublishedLowest.fill (0.0f);
    macroPublishedHighest.fill (1.0f);
    lastSources.fill (0.0f);
    busesRest = false;
    for (auto& p : processors)
        clearModProcessor (p);
    heldProcessorsCurrent = false;
    takeLanes();
    tableValid.store (0, std::memory_order_relaxed);
    snapshot.clearForNewRate();
}

void ModulationMatrix::resetForTransportStart (ModulationSnapshot& snapshot) noexcept
{
    giveBackLanes();
    unsettleRoutes();
    for (auto& s : slews)
        s.clear();
    takeLanes();
    for (auto& s : busLags)
        s.clear();
    busInputSum.fill (0.0f);
    busValues.fill (0.0f);
    busesRest = false;
    beginBlock();
    for (auto& p : processors)
        restartModProcessor (p);
    lastSources.fill (0.0f);
    snapshot.clearForTransportStart();
}

void ModulationMatrix::refresh (const ParameterPointerTables& tables) noexcept
{
    // Taken and set in one step: an invalidation arriving while this refresh runs is kept for the next.
    const bool valid = tableValid.exchange (1, std::memory_order_acq_rel) != 0;
    // The routes are listed again below, taking the smoothers back into lanes.
    giveBackLanes();

    refreshRoutes (tables, valid);
    refreshBusLags (tables, valid);
    for (int p = 0; p < numModulationProcessors; ++p)
        applyModProcessorSettings (processors[(size_t) p], resolveModProcessor (processorParameterRow (tables, p)), valid);
    refreshOrder (tables);

    const auto* polarity = tables.movementParameterValues[polarityEntry];
    const float polarityValue = polarity != nullptr ? polarity->load (std::memory_order_relaxed) : 0.0f;
    movementIsUnipolar = (! std::isfinite (polarityValue) || roundHalfAway (polarityValue) == 0) ? 1 : 0;

    listActiveRoutes();
}

void ModulationMatrix::refreshRoutes (const ParameterPointerTables& tables, bool valid) noexcept
{
    using tavo::engine::memo::bitsOf;
    for (int n = 0; n < numRoutes; ++n)
    {
        // A route is a function of its row's cells and their values alone: a row read again with
        // the same cells holding the same bits resolves to what it did last time.
        const auto& row = tables.routeParameterValues[(size_t) n];
        auto& seen = seenRouteRows[(size_t) n];
        decltype (seen.bits) bits;
        for (size_t c = 0; c < row.size(); ++c)
            bits[c] = row[c] != nullptr ? bitsOf (row[c]->load (std::memory_order_relaxed)) : 0u;
        const bool same = valid && seen.known && seen.cells == row && seen.bits == bits;
        seen = { true, row, bits };
        if (same)
            continue;

        const auto next = resolveModulationRoute (row);
        // A host write between the bits read above and the resolve's own reads: the bits kept
        // may not be what the route was resolved from, so the next block resolves it again.
        for (size_t c = 0; c < row.size(); ++c)
            if (row[c] != nullptr && bitsOf (row[c]->load (std::memory_order_relaxed)) != bits[c])
                seen.known = false;
        if (valid && modulationRouteUnchanged (previousRoutes[(size_t) n], next))
            continue;
        routes[(size_t) n] = previousRoutes[(size_t) n] = next;
        // Any change snaps the route's smoother, not only a change of its slew.
        slews[(size_t) n].rearm (next.slewMs, processingRate);
    }
}

void ModulationMatrix::refreshBusLags (const ParameterPointerTables& tables, bool valid) noexcept
{
    for (int k = 0; k < numBuses; ++k)
    {
        const auto* lag = tables.modulatorParameterValues[(size_t) k];
        const float raw = lag != nullptr ? lag->load (std::memory_order_relaxed) : 0.0f;
        const float ms = std::isfinite (raw) ? std::max (raw, 0.0f) : 0.0f;
        if (valid && std::abs (ms - busLagTimes[(size_t) k]) <= 0.000001f)
            continue;
        busLagTimes[(size_t) k] = ms;
        busLags[(size_t) k].rearm (ms, processingRate);
    }
}

void ModulationMatrix::refreshOrder (const ParameterPointerTables& tables) noexcept
{
    std::array<bool, numRoutes> taken {};
    int count = 0;
    for (int n = 0; n < numRoutes; ++n)
    {
        const auto* entry = tables.routeParameterValues[(size_t) n][routeOrderColumn];
        int v = n;
        if (entry != nullptr)
        {
            const float raw = entry->load (std::memory_order_relaxed);
            v = std::isfinite (raw) ? (int) std::clamp (std::round (raw), -1.0f, 1000.0f) - 1 : -1;
        }
        // Out-of-range and repeated entries are skipped.
        if (v >= 0 && v < numRoutes && ! taken[(size_t) v])
        {
            order[(size_t) count++] = v;
            taken[(size_t) v] = true;
        }
    }
    for (int v = 0; v < numRoutes; ++v)
        if (! taken[(size_t) v])
            order[(size_t) count++] = v;
}

void ModulationMatrix::giveBackLanes() noexcept
{
    for (int m = 0; m < (lanesHold ? numLanedRoutes : 0); ++m)
        slewLanes.give (m, *laneSlews[(size_t) m]);
    lanesHold = false;
}

void ModulationMatrix::takeLanes() noexcept
{
    for (int m = 0; m < numLanedRoutes; ++m)
        slewLanes.take (m, *laneSlews[(size_t) m]);
    for (int m = numLanedRoutes; m < numLanes; ++m)
        slewLanes.clear (m);
    lanesHold = numLanedRoutes > 0;
}

void ModulationMatrix::listActiveRoutes() noexcept
{
    giveBackLanes();
    numActive = numDepthTargets = 0;
    macroRouted = false;
    targeted.reset();
    sourcesRead.reset();
    const auto markRead = [this] (int source)
    {
        if (source >= 0 && source < numModulationSources)
            sourcesRead.set ((size_t) source);
    };
    for (size_t p = 0; p < processors.size(); ++p)
    {
        const auto& proc = processors[p];
        markRead (proc.inputA);
        markRead (proc.inputB);
        processorHolds[p] = proc.type != (int) ModProcessorType::lag && alwaysZeroSource (proc.inputA)
                            && alwaysZeroSource (proc.inputB);
    }
    heldProcessorsCurrent = false;
    allProcessorsHold = true;
    for (const bool holds : processorHolds)
        allProcessorsHold = allProcessorsHold && holds;
    numLaggedBuses = numUnlaggedBuses = 0;
    for (int k = 0; k < numBuses; ++k)
    {
        if (busLagTimes[(size_t) k] > 0.0f)
            laggedBuses[(size_t) numLaggedBuses++] = k;
        else
            unlaggedBuses[(size_t) numUnlaggedBuses++] = k;
    }
    busesRest = false;
    for (const int r : order)
    {
        const auto& route = routes[(size_t) r];
        if (! route.takesPart())
            continue;
        markRead (route.source);
        markRead (route.via);
        const auto& row = modulationDestinationTable[(size_t) route.destination];
        auto& a = active[(size_t) numActive++];
        a.route = r;
        a.kind = row.kind;
        a.index = row.index;
        a.ranged = route.hasRange();
        a.slewed = route.slewMs > 0.0f;
        a.slew = a.slewed ? &slews[(size_t) r] : nullptr;
        a.decoded = decodeModRoute (route, movementIsUnipolar != 0);
        a.rangeLow = route.rangeLow;
        a.rangeHigh = route.rangeHigh;
        a.depthBase = row.kind == ModulationDestinationKind::routeDepth ? baseAmount (routes[(size_t) row.index]) : 0.0f;
        a.memoised = ! movesEachSample (route.source) && ! movesEachSample (route.via);
        a.memoValid = 0;
        a.settled = 0;
        a.restable = a.memoised && row.kind == ModulationDestinationKind::parameter;
        a.sumAfter = 0.0f;
        a.previousOnSlot = -1;
        a.sumBefore = &startingSum;
        a.restStamp = 0;
        if (row.kind == ModulationDestinationKind::parameter)
            targeted.set ((size_t) row.index);
        if (row.kind == ModulationDestinationKind::routeDepth)
            depthTargetList[(size_t) numDepthTargets++] = row.index;
        macroRouted = macroRouted || row.kind == ModulationDestinationKind::macro;
    }
    busesFed = false;
    for (int j = 0; j < numActive; ++j)
        busesFed = busesFed || active[(size_t) j].kind == ModulationDestinationKind::bus;
    listBatchedRoutes();

    // Each parameter route's predecessor on its slot (the routes are listed once a block, most
    // often none).
    if (numActive > 0)
    {
        std::array<int, numModulationSlots> lastOnSlot;
        lastOnSlot.fill (-1);
        for (int j = 0; j < numActive; ++j)
        {
            auto& a = active[(size_t) j];
            if (a.kind != ModulationDestinationKind::parameter)
                continue;
            a.previousOnSlot = lastOnSlot[(size_t) a.index];
            a.sumBefore = a.previousOnSlot < 0 ? &startingSum : &modulationSum[(size_t) a.index];
            lastOnSlot[(size_t) a.index] = j;
        }
    }

    idle = numActive == 0 && allProcessorsHold && numLaggedBuses == 0;

    numTargetedRuns = numUntargetedChanging = 0;
    for (int k = 0; k < numModulationSlots; ++k)
    {
        if (targeted[(size_t) k])
        {
            if (numTargetedRuns > 0 && targetedRuns[(size_t) numTargetedRuns - 1].end == k)
                targetedRuns[(size_t) numTargetedRuns - 1].end = k + 1;
            else
                targetedRuns[(size_t) numTargetedRuns++] = { k, k + 1 };
        }
        else if (perSampleBases[(size_t) k])
            untargetedChangingList[(size_t) numUntargetedChanging++] = k;
    }
    // The runs ascend and do not overlap, so a chunk two runs share comes up twice in a row.
    numTargetedChunks = 0;
    for (int j = 0; j < numTargetedRuns; ++j)
        for (int k = targetedRuns[(size_t) j].first & ~3; k < targetedRuns[(size_t) j].end; k += 4)
            if (numTargetedChunks == 0 || targetedChunks[(size_t) numTargetedChunks - 1] != k)
                targetedChunks[(size_t) numTargetedChunks++] = k;
    // The eight-slot chunks that hold those, each once. A chunk of four is formed with the rest of
    // its eight: the other slots there are targeted ones, formed as they would be, or untargeted
    // ones, written again as they stand (see updateTargetedSlots). Eight at a time pays for its
    // call once it spares two chunks of four.
    numTargetedEights = 0;
    for (int j = 0; j < numTargetedChunks; ++j)
        if (numTargetedEights == 0 || targetedEights[(size_t) numTargetedEights - 1] != (targetedChunks[(size_t) j] & ~7))
            targetedEights[(size_t) numTargetedEights++] = targetedChunks[(size_t) j] & ~7;
#if TAVO_MATRIX_VEX
    targetedInEights = matrixAvxPresent && numTargetedChunks - numTargetedEights >= 2;
#else
    targetedInEights = false;
#endif

    // Per sample only the sums a route writes are cleared; one no longer written must not keep its value.
    modulationSum.fill (0.0f);
    routeDepthOffset.fill (0.0f);
    holdingSlotsCurrent = false;
}

void ModulationMatrix::listBatchedRoutes() noexcept
{
    // What the routes write within a sample: the buses and macros they feed and the depths they move.
    std::bitset<numModulationSources> written;
    std::bitset<numRoutes> depthMoved;
    for (int j = 0; j < numActive; ++j)
    {
        const auto& a = active[(size_t) j];
        if (a.kind == ModulationDestinationKind::bus)
            written.set ((size_t) (ModulationSource::bus1 + a.index));
        else if (a.kind == ModulationDestinationKind::macro)
            written.set ((size_t) (ModulationSource::macro1 + a.index));
        else if (a.kind == ModulationDestinationKind::routeDepth)
            depthMoved.set ((size_t) a.index);
    }

    // A memoised route keeps its memo: its inputs seldom move, and the memo spares it more.
    // The groups the eligible routes form, counted over the few distinct keys; -1: not eligible.
    std::array<int, numRoutes> groupOf {}, groupKeys {}, groupSizes {};
    int numGroups = 0;
    for (int j = 0; j < numActive; ++j)
    {
        const auto& a = active[(size_t) j];
        groupOf[(size_t) j] = -1;
        if (a.memoised || depthMoved[(size_t) a.route] || written[a.decoded.source] || (a.decoded.via != 0 && written[a.decoded.via]))
            continue;
        const int key = ModulationRouteBatch::groupKey (a.decoded);
        int g = 0;
        while (g < numGroups && groupKeys[(size_t) g] != key)
            ++g;
        if (g == numGroups)
        {
            groupKeys[(size_t) numGroups] = key;
            groupSizes[(size_t) numGroups++] = 0;
        }
        ++groupSizes[(size_t) g];
        groupOf[(size_t) j] = g;
    }
    // A route whose group would stay small runs on its own in the ordered pass.
    for (int j = 0; j < numActive; ++j)
    {
        auto& a = active[(size_t) j];
        a.batched = groupOf[(size_t) j] >= 0 && groupSizes[(size_t) groupOf[(size_t) j]] >= smallestBatchedGroup;
        a.memoSourceOnly = a.memoised && a.decoded.via == 0 && ! depthMoved[(size_t) a.route];
    }
    // The batched routes with a smoother hand their contributions to lanes of four smoothers,
    // which leave the smoothed values where the batch wrote them.
    int slewedInBatch = 0;
    for (int j = 0; j < numActive; ++j)
        slewedInBatch += active[(size_t) j].batched && active[(size_t) j].slewed ? 1 : 0;
    numLanedRoutes = 0;
    laneOfRoute.fill (-1);
    for (int j = 0; j < numActive; ++j)
    {
        auto& a = active[(size_t) j];
        a.batchedAt = j;
        if (slewedInBatch >= smallestSlewLanes && a.batched && a.slewed)
        {
            a.batchedAt = numRoutes + numLanedRoutes;
            laneOfRoute[(size_t) a.route] = numLanedRoutes;
            laneSlews[(size_t) numLanedRoutes++] = a.slew;
            a.slew = nullptr;
        }
    }
    numLanes = (numLanedRoutes + 3) & ~3;
    onlyPlainSums = true;
    std::bitset<numModulationSlots> slotsSummed;
    bool slotsShared = false;
    for (int j = 0; j < numActive; ++j)
    {
        const auto& a = active[(size_t) j];
        onlyPlainSums = onlyPlainSums && a.batched && ! a.slewed && ! a.ranged && a.kind == ModulationDestinationKind::parameter;
        plainSumSlots[(size_t) j] = a.index;
        if (a.kind == ModulationDestinationKind::parameter)
        {
            slotsShared = slotsShared || slotsSummed[(size_t) a.index];
            slotsSummed.set ((size_t) a.index);
        }
    }
    // Plain sums into slots of one route each: a slot's sum is +0 plus its one contribution,
    // whatever order the routes run in, so the batch adds each straight into its slot's sum.
    sumsInBatch = onlyPlainSums && ! slotsShared;
    sumsCleared = onlyPlainSums && ! sumsInBatch;
    batch.clear();
    // The batch runs right after the targeted slots' sums are cleared to +0.
    batch.setAddsToZeros (sumsInBatch);
    for (int j = 0; j < numActive; ++j)
        if (active[(size_t) j].batched)
            batch.add (active[(size_t) j].decoded, sumsInBatch ? active[(size_t) j].index : active[(size_t) j].batchedAt);
    batch.arrange();
    takeLanes();
}

void ModulationMatrix::setPerSampleBaseSlots (const std::bitset<numModulationSlots>& slots) noexcept
{
    perSampleBases = slots;
    listActiveRoutes();
}

void ModulationMatrix::beginBlock() noexcept
{
    lowest.fill (1.0f);
    highest.fill (0.0f);
    macroLowest.fill (1.0f);
    macroHighest.fill (0.0f);
    holdingSlotsCurrent = false;
    heldProcessorsCurrent = false;
}

bool ModulationMatrix::inputsRepeat (const ActiveRoute& a, const ModulationSourceArray& sources) const noexcept
{
    using tavo::engine::memo::bitsOf;
    if (a.memoSourceOnly)
        return bitsOf (sources[a.decoded.source]) == a.memoSource;
    return bitsOf (sources[a.decoded.source]) == a.memoSource && bitsOf (sources[a.decoded.via]) == a.memoVia
           && bitsOf (routeDepthOffset[(size_t) a.route]) == a.memoDepth;
}

void ModulationMatrix::unsettleRoutes() noexcept
{
    for (int j = 0; j < numActive; ++j)
        active[(size_t) j].settled = 0;
}

float ModulationMatrix::contribution (ActiveRoute& a, const ModulationSourceArray& sources) const noexcept
{
    using tavo::engine::memo::bitsOf;
    const float v = sources[a.decoded.source];
    const float w = sources[a.decoded.via];
    const float depthOffset = routeDepthOffset[(size_t) a.route];
    if (a.memoSourceOnly)
    {
        if (((bitsOf (v) ^ a.memoSource) | (a.memoValid ^ 1u)) == 0)
            return a.memoContribution;
        const float c = a.decoded.contribution (v, w, depthOffset);
        a.memoSource = bitsOf (v);
        a.memoContribution = c;
        a.memoValid = 1;
        return c;
    }
    if (a.memoised
        && ((bitsOf (v) ^ a.memoSource) | (bitsOf (w) ^ a.memoVia) | (bitsOf (depthOffset) ^ a.memoDepth) | (a.memoValid ^ 1u)) == 0)
        return a.memoContribution;

    const float c = a.decoded.contribution (v, w, depthOffset);
    if (a.memoised)
    {
        a.memoSource = bitsOf (v);
        a.memoVia = bitsOf (w);
        a.memoDepth = bitsOf (depthOffset);
        a.memoContribution = c;
        a.memoValid = 1;
    }
    return c;
}

void ModulationMatrix::evaluateFull (ModulationSourceArray& sources, const SlotArray& base, SlotArray& final,
                                     bool basesStand) noexcept
{
    // Resting buses: a settled lag's step hands back its target, +0, as an unlagged bus gives the
    // +0 it stands at, to the processors and the routes alike.
    const bool restingBuses = busesRest;
    if (restingBuses)
        std::fill (sources.begin() + 12, sources.begin() + 12 + numBuses, 0.0f);
    // The buses as they stand at the start of the sample: a lagged bus one step further along its
    // ramp, an unlagged one at what its routes gave it in the previous sample.
    for (int j = 0; j < (restingBuses ? 0 : numLaggedBuses); ++j)
    {
        const auto k = (size_t) laggedBuses[(size_t) j];
        busValues[k] = busLags[k].next();
    }
    for (int k = 0; k < (restingBuses ? 0 : numBuses); ++k)
        sources[(size_t) (12 + k)] = busValues[(size_t) k];

    for (int j = 0; j < numDepthTargets; ++j)
        routeDepthOffset[(size_t) depthTargetList[(size_t) j]] = 0.0f;
    if (! restingBuses)
        busInputSum.fill (0.0f);

    for (int p = 0; p < numModulationProcessors; ++p)
        sources[(size_t) (firstProcessorSource + p)] = processors[(size_t) p].output;
    for (int p = 0; p < ((heldProcessorsCurrent && allProcessorsHold) ? 0 : numModulationProcessors); ++p)
    {
        // A held processor's memo would return the output it already stands at.
        if (heldProcessorsCurrent && processorHolds[(size_t) p])
            continue;
        auto& proc = processors[(size_t) p];
        proc.output = evaluateModProcessor (proc, sources, processingRate);
        sources[(size_t) (firstProcessorSource + p)] = proc.output;
    }
    heldProcessorsCurrent = true;

    // An unlagged bus is 0 for the routes until one of them writes into it in this sample. With
    // no bus lagged (the usual case) the four are taken at once.
    const bool noBusLagged = numLaggedBuses == 0;
    if (noBusLagged)
        std::fill (sources.begin() + 12, sources.begin() + 12 + numBuses, 0.0f);
    else
        for (int j = 0; j < (restingBuses ? 0 : numUnlaggedBuses); ++j)
            sources[(size_t) (12 + unlaggedBuses[(size_t) j])] = 0.0f;

    // Only the plain sums add into sums cleared here: the batch writing each targeted slot's sum
    // whole (+0 plus its one contribution) and the routes in order (the first on each slot adds to
    // +0, and a route at rest writes the sum whole) read no sum before it is written.
#if defined (__SSE2__)
    // Four sums at a time, a targeted chunk at a time: the sums of untargeted slots are +0 already
    // (cleared when the routes were listed, written by no route), so clearing them again changes
    // nothing, and the array's size is a multiple of four.
    static_assert (numModulationSlots % 4 == 0);
    const int numClearedChunks = sumsCleared ? numTargetedChunks : 0;
    for (int j = 0; j < numClearedChunks; ++j)
        _mm_storeu_ps (modulationSum.data() + targetedChunks[(size_t) j], _mm_setzero_ps());
#else
    for (int j = 0; j < (sumsCleared ? numTargetedRuns : 0); ++j)
        std::fill (modulationSum.begin() + targetedRuns[(size_t) j].first, modulationSum.begin() + targetedRuns[(size_t) j].end, 0.0f);
#endif
    macroModulationSum.fill (0.0f);
    for (int m = 0; m < numMacros; ++m)
        macroBase[(size_t) m] = sources[(size_t) (8 + m)];

    if (batch.size() > 0)
        batch.run (sources, sumsInBatch ? modulationSum.data() : batchedContributions.data());
    for (int m = 0; m < numLanes; m += 4)
    {
        float* const lanes = batchedContributions.data() + numRoutes + m;
        slewLanes.process (m, lanes, lanes);
    }
    // The counts are taken once: the loops' stores and calls could otherwise change them, as far
    // as the compiler can tell, and it would load them again on every route.
    const int numPlainSums = onlyPlainSums && ! sumsInBatch ? numActive : 0;
    for (int j = 0; j < numPlainSums; ++j)
        modulationSum[(size_t) plainSumSlots[(size_t) j]] += batchedContributions[(size_t) j];
    const int numOrdered = onlyPlainSums ? 0 : numActive;
    // A parameter route is at rest when its memo holds and its slew (if any) is settled at the
    // memo's contribution: it adds what it added in the last evaluation. When every route before
    // it on its slot was at rest too, and no base moved since (the slots are held from an earlier
    // evaluation of the block, and the bases stand), the slot's sum after it is the one it left
    // then, bit for bit: the sum started at +0 and took the same steps.
    // Only a memoised route can be at rest (and a memoised route is never batched). The count
    // moves on only in an evaluation where a route may be at rest, before any is found so.
    const bool sumsMayRest = numOrdered > 0 && holdingSlotsCurrent && basesStand;
    if (sumsMayRest && ++evaluationStamp == 0)
    {
        for (int j = 0; j < numActive; ++j)
            active[(size_t) j].restStamp = 0;
        evaluationStamp = 1;
    }
    for (int j = 0; j < numOrdered; ++j)
    {
        auto& a = active[(size_t) j];
        const bool parameter = a.kind == ModulationDestinationKind::parameter;
        if (sumsMayRest && a.settled != 0
            && (a.previousOnSlot < 0 || active[(size_t) a.previousOnSlot].restStamp == evaluationStamp) && inputsRepeat (a, sources))
        {
            modulationSum[(size_t) a.index] = a.sumAfter;
            a.restStamp = evaluationStamp;
            continue;
        }
        float c = a.batched ? batchedContributions[(size_t) a.batchedAt] : contribution (a, sources);
        if (a.slew != nullptr)
            c = a.slew->process (c);
        if (parameter)
        {
            const float sum = addToParameterSum (*a.sumBefore, base[(size_t) a.index], c, a.ranged, a.rangeLow, a.rangeHigh);
            modulationSum[(size_t) a.index] = sum;
            a.sumAfter = sum;
            if (a.restable)
                a.settled = a.memoValid & (a.slew == nullptr || a.slew->restsAt (a.memoContribution) ? 1 : 0);
        }
        else
            accumulate (a, c, sources, base);
    }

    if (noBusLagged && ! restingBuses)
        busValues = busInputSum;
    const bool lagsStep = ! noBusLagged && ! restingBuses;
    for (int j = 0; j < (lagsStep ? numLaggedBuses : 0); ++j)
    {
        const auto k = (size_t) laggedBuses[(size_t) j];
        busLags[k].setTarget (busInputSum[k]);
    }
    for (int j = 0; j < (lagsStep ? numUnlaggedBuses : 0); ++j)
    {
        const auto k = (size_t) unlaggedBuses[(size_t) j];
        busValues[k] = busInputSum[k];
    }
    // Nothing a resting sample does moves the buses: once they rest they rest until the routes are
    // listed again or the buses are cleared.
    if (! restingBuses && ! busesFed)
        noteWhetherBusesRest();

    using tavo::engine::memo::bitsOf;
    if (holdingSlotsCurrent)
    {
        updateTargetedSlots (base, final);
        updateHeldSlots (base, final, basesStand);
    }
    else
    {
        for (size_t k = 0; k < (size_t) numModulationSlots; ++k)
        {
            heldBaseBits[k] = bitsOf (base[k]);
            updateSlot (k, base, final);
        }
        for (size_t m = 0; m < (size_t) numMacros; ++m)
        {
            heldMacroBits[m] = bitsOf (macroBase[m]);
            updateMacro (m);
        }
        holdingSlotsCurrent = true;
    }
}

void ModulationMatrix::noteWhetherBusesRest() noexcept
{
    using tavo::engine::memo::bitsOf;
    std::uint32_t standing = 0;
    for (const float v : busValues)
        standing |= bitsOf (v);
    bool settled = true;
    for (int j = 0; j < numLaggedBuses; ++j)
    {
        const auto& lag = busLags[(size_t) laggedBuses[(size_t) j]];
        settled = settled && ! lag.isRamping() && bitsOf (lag.target()) == 0u;
    }
    busesRest = standing == 0u && settled;
}

void ModulationMatrix::evaluateIdle (ModulationSourceArray& sources, const SlotArray& base, SlotArray& final,
                                     bool basesStand) noexcept
{
    // Every bus is unlagged and its routes gave it 0 in the previous sample; every held processor
    // would return the output it stands at. The source array may have been formed afresh since.
    for (int k = 0; k < numBuses; ++k)
        sources[(size_t) (12 + k)] = 0.0f;
    for (int p = 0; p < numModulationProcessors; ++p)
        sources[(size_t) (firstProcessorSource + p)] = processors[(size_t) p].output;
    // No route writes a sum: they all stay 0.
    for (int m = 0; m < numMacros; ++m)
        macroBase[(size_t) m] = sources[(size_t) (8 + m)];
    updateHeldSlots (base, final, basesStand);
}

// Forced inline: it runs once per sample, and the call would cost more than a short list of chunks.
forcedinline void ModulationMatrix::updateTargetedSlots (const SlotArray& base, SlotArray& final) noexcept
{
#if defined (__SSE2__)
    // updateSlot four lanes at a time. Each lane takes the same steps: maxps (s, 0) is
    // s > 0 ? s : 0 and minps (m, 1) is m < 1 ? m : 1, which is clamp01 (a NaN and -0 give +0);
    // minps (f, low) and maxps (f, high) are the extremes' std::min (low, f) and std::max (high, f).
    // Each targeted chunk is formed once: an untargeted slot there has a sum of +0 and its final
    // value is current (formed on the block's first sample, and again whenever its per-sample base
    // moved, which updateHeldSlots does after this with the same steps), so it is written again as
    // it stands, and its extremes already hold it.
#if TAVO_MATRIX_VEX
    if (targetedInEights)
    {
        updateTargetedEights (targetedEights.data(), numTargetedEights, base.data(), modulationSum.data(), final.data(), current.data(),
                              lowest.data(), highest.data());
        return;
    }
#endif
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps (1.0f);
    for (int j = 0; j < numTargetedChunks; ++j)
    {
        const auto k = (size_t) targetedChunks[(size_t) j];
        const __m128 sum = _mm_add_ps (_mm_loadu_ps (base.data() + k), _mm_loadu_ps (modulationSum.data() + k));
        const __m128 f = _mm_min_ps (_mm_max_ps (sum, zero), one);
        _mm_storeu_ps (final.data() + k, f);
        _mm_storeu_ps (current.data() + k, f);
        _mm_storeu_ps (lowest.data() + k, _mm_min_ps (f, _mm_loadu_ps (lowest.data() + k)));
        _mm_storeu_ps (highest.data() + k, _mm_max_ps (f, _mm_loadu_ps (highest.data() + k)));
    }
#else
    for (int j = 0; j < numTargetedRuns; ++j)
        for (auto k = (size_t) targetedRuns[(size_t) j].first; k < (size_t) targetedRuns[(size_t) j].end; ++k)
            updateSlot (k, base, final);
#endif
}

void ModulationMatrix::updateHeldSlots (const SlotArray& base, SlotArray& final, bool basesStand) noexcept
{
    using tavo::engine::memo::bitsOf;
    // The sum of an untargeted slot stays 0: its final value, and the block's extremes that
    // already hold it, repeat while its base repeats.
    for (int j = 0; j < (basesStand ? 0 : numUntargetedChanging); ++j)
    {
        const auto k = (size_t) untargetedChangingList[(size_t) j];
        const auto bits = bitsOf (base[k]);
        if (bits != heldBaseBits[k])
        {
            heldBaseBits[k] = bits;
            updateSlot (k, base, final);
        }
    }
    uint32_t macrosDiffer = macroRouted ? 1u : 0u;
    for (size_t m = 0; m < (size_t) numMacros; ++m)
        macrosDiffer |= bitsOf (macroBase[m]) ^ heldMacroBits[m];
    if (macrosDiffer == 0)
        return;
    for (size_t m = 0; m < (size_t) numMacros; ++m)
    {
        const auto bits = bitsOf (macroBase[m]);
        if (macroRouted || bits != heldMacroBits[m])
        {
            heldMacroBits[m] = bits;
            updateMacro (m);
        }
    }
}

void ModulationMatrix::accumulate (const ActiveRoute& a, float c, ModulationSourceArray& sources, const SlotArray& base) noexcept
{
    const auto i = (size_t) a.index;
    switch (a.kind)
    {
        case ModulationDestinationKind::parameter:
            modulationSum[i] = addToParameterSum (*a.sumBefore, base[i], c, a.ranged, a.rangeLow, a.rangeHigh);
            break;
        case ModulationDestinationKind::bus:
        {
            busInputSum[i] += c;
            if (a.ranged)
                busInputSum[i] = limitBipolar (busInputSum[i], a.rangeLow, a.rangeHigh);
            if (busLagTimes[i] <= 0.0f)
            {
                busValues[i] = busInputSum[i];
                sources[12 + i] = busInputSum[i];
            }
            break;
        }
        case ModulationDestinationKind::routeDepth:
        {
            routeDepthOffset[i] += c;
            if (a.ranged)
            {
                const float b = a.depthBase;
                routeDepthOffset[i] = limitBipolar (routeDepthOffset[i] + b, a.rangeLow, a.rangeHigh) - b;
            }
            break;
        }
        case ModulationDestinationKind::macro:
        {
            macroModulationSum[i] += c;
            const float b = clamp01 (macroBase[i]);
            if (a.ranged)
                macroModulationSum[i] = limitToRange (b, macroModulationSum[i], a.rangeLow, a.rangeHigh) - b;
            sources[8 + i] = clamp01 (macroBase[i] + macroModulationSum[i]);
            break;
        }
        case ModulationDestinationKind::none:
            break;
    }
}

void ModulationMatrix::endBlock (int numSamples, ModulationSnapshot& snapshot, const ModulationSourceArray& sources) noexcept
{
    if (numSamples > 0)
    {
        lastSources = sources;
        publishedLowest = lowest;
        publishedHighest = highest;
        macroPublishedLowest = macroLowest;
        macroPublishedHighest = macroHighest;
    }
    publication.current = current;
    publication.publishedLow = publishedLowest;
    publication.publishedHigh = publishedHighest;
    publication.macroCurrent = macroCurrent;
    publication.macroLow = macroPublishedLowest;
    publication.macroHigh = macroPublishedHighest;
    publication.sources = lastSources;
    snapshot.publish (publication);
}
