#pragma once

#include "engine/frame/ValueGuards.h"
#include "engine/matrix/ModulationDestinationTable.h"
#include "engine/matrix/ModulationProcessors.h"
#include "engine/matrix/ModulationRoute.h"
#include "engine/matrix/ModulationRouteBatch.h"
#include "engine/matrix/ModulationSnapshot.h"
#include "engine/matrix/RouteSlewLanes.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bitset>
#include <cstdint>

// The 48-route modulation matrix of one plug-in instance. Once per block `refresh` resolves the
// route, processor, bus-lag and movement-polarity parameters into plain records and the
// evaluation order, and lists the routes that take part; once per sample `evaluate` runs the
// processors and then those routes in order, accumulating into the parameter slots, the buses,
// the route depths and the macros. Audio thread only, apart from `invalidateTable`.
class ModulationMatrix
{
public:
    static constexpr int numRoutes = ParameterPointerTables::numRoutes;
    static constexpr int numBuses = 4;
    static constexpr int numMacros = 4;
    using SlotArray = std::array<float, numModulationSlots>;

    // Engine-state reset for a new processing (oversampled) rate: identity order, every smoother
    // cleared with length 0, processors cleared, snapshot cleared and not valid, table invalid.
    void resetForNewRate (double rate, ModulationSnapshot&) noexcept;

    // The host transport started: smoothers back to 0 (lengths kept), buses cleared, block
    // extremes refilled, processors restarted, snapshot sources cleared and not valid. The route
    // table and the order stay.
    void resetForTransportStart (ModulationSnapshot&) noexcept;

    // Any thread (the state-apply path): the next refresh re-resolves every route and re-arms
    // every smoother.
    void invalidateTable() noexcept { tableValid.store (0, std::memory_order_relaxed); }

    // Once per block, before any reader of the block's routes.
    void refresh (const ParameterPointerTables&) noexcept;

    // Before the first sample of a block: the block's lowest and highest values start over.
    void beginBlock() noexcept;

    // The slots whose base value may change from one sample to the next within a block; every
    // other slot's base holds for the block. Until told, every slot counts as changing.
    void setPerSampleBaseSlots (const std::bitset<numModulationSlots>& slots) noexcept;

    // One sample. sources holds this sample's source values and is updated in place (buses,
    // processors, modulated macros); base holds the slots' base values; final receives the slots'
    // final values on 0..1. basesStand tells that no per-sample base changed since the previous
    // sample of the block, so their final values are not looked at again.
    void evaluate (ModulationSourceArray& sources, const SlotArray& base, SlotArray& final,
                   bool basesStand = false) noexcept
    {
        if (idle && holdingSlotsCurrent && heldProcessorsCurrent)
            evaluateIdle (sources, base, final, basesStand);
        else
            evaluateFull (sources, base, final, basesStand);
    }

    // No route takes part and the held slots and processors are current: a further sample whose
    // source array still holds what the last evaluation left in it (the buses, the processors and
    // the macros), and whose bases stand, would change nothing.
    bool restsIdle() const noexcept { return idle && holdingSlotsCurrent && heldProcessorsCurrent; }

    // After the sample loop: the block's extremes become the published ones (when the block had a
    // sample) and everything goes to the snapshot, which becomes valid. sources is the array the
    // block's last evaluate updated, unchanged since (kept once per block instead of per sample).
    void endBlock (int numSamples, ModulationSnapshot&, const ModulationSourceArray& sources) noexcept;

    //==============================================================================
    double rate() const noexcept { return processingRate; }
    const std::array<int, numRoutes>& evaluationOrder() const noexcept { return order; }
    const ModulationRouteState& route (int index) const noexcept { return routes[(size_t) index]; }
    // A route's smoother as it stands (a lane may hold it through the block).
    ModulationRouteSlew routeSlew (int index) const noexcept
    {
        auto s = slews[(size_t) index];
        if (lanesHold && laneOfRoute[(size_t) index] >= 0)
            slewLanes.give (laneOfRoute[(size_t) index], s);
        return s;
    }
    const ModulationRouteSlew& busLag (int bus) const noexcept { return busLags[(size_t) bus]; }
    float busLagMs (int bus) const noexcept { return busLagTimes[(size_t) bus]; }
    float busValue (int bus) const noexcept { return busValues[(size_t) bus]; }
    const ModProcessorState& processor (int index) const noexcept { return processors[(size_t) index]; }
    bool movementUnipolar() const noexcept { return movementIsUnipolar != 0; }
    bool isTableValid() const noexcept { return tableValid.load (std::memory_order_relaxed) != 0; }

    // The routes that take part this block, in evaluation order (route indices).
    int activeRouteCount() const noexcept { return numActive; }
    int activeRoute (int position) const noexcept { return active[(size_t) position].route; }

    // The slots an active route moves this block.
    const std::bitset<numModulationSlots>& targetedSlots() const noexcept { return targeted; }

    // The sources an active route (as source or via) or a processor reads each sample this block.
    bool readsSource (int source) const noexcept { return sourcesRead[(size_t) source]; }

    float macroValue (int macro) const noexcept { return macroCurrent[(size_t) macro]; }
    float blockLow (int slot) const noexcept { return lowest[(size_t) slot]; }
    float blockHigh (int slot) const noexcept { return highest[(size_t) slot]; }

private:
    // An active route with its settings decoded for the block, and the last contribution it gave
    // with the bits of its inputs: the source, the via and its depth offset. The contribution is a
    // function of those three and the block's settings, so it repeats while their bits repeat.
    struct ActiveRoute
    {
        int route;
        ModulationDestinationKind kind;
        int index;
        bool ranged;
        bool slewed;
        // The route's smoother when it slews and steps it in the ordered pass, else null.
        ModulationRouteSlew* slew;

        DecodedModRoute decoded;
        float rangeLow, rangeHigh;
        float depthBase;            // a route depth destination's own amount as its mode takes it

        // Only a route whose source and via usually hold still from one sample to the next looks
        // at its memo: an LFO, envelope, follower, bus, tap or processor moves on nearly every
        // sample, and its route would pay for a comparison that hardly ever matches.
        bool memoised;
        // A memoised route without a via and with no route on its depth: the via is not read and
        // the depth offset stays +0 for the block, so the source's bits alone decide.
        bool memoSourceOnly;
        // Its contribution is formed in the batch before the routes run, and found at this position
        // of the batch's contributions (its smoother, if any, already stepped).
        bool batched;
        int batchedAt;
        std::uint8_t memoValid;
        // A memoised parameter route whose memo is valid and whose smoother (if any) has settled at
        // the memo's contribution: it may be at rest. Formed when the route runs; its memo and
        // smoother change only then (or in a reset, which clears it).
        std::uint8_t settled;
        bool restable;   // memoised and moving a parameter
        std::uint32_t memoSource, memoVia, memoDepth;
        float memoContribution;

        // A parameter route's slot sum just after it added to it in the last evaluation, the active
        // position of the route before it on the same slot (-1: none), and the evaluation in which
        // it was last at rest (see evaluateFull).
        float sumAfter;
        int previousOnSlot;
        // Where its slot's sum stands before it adds: +0 for the first route on the slot (the
        // sums are not cleared each sample), else the slot's sum.
        const float* sumBefore;
        std::uint32_t restStamp;
    };

    // A valid memo would hand back the route's last contribution: its inputs' bits repeat.
    forcedinline bool inputsRepeat (const ActiveRoute&, const ModulationSourceArray& sources) const noexcept;
    void unsettleRoutes() noexcept;

    forcedinline float contribution (ActiveRoute&, const ModulationSourceArray& sources) const noexcept;

    void refreshRoutes (const ParameterPointerTables&, bool valid) noexcept;
    void refreshBusLags (const ParameterPointerTables&, bool valid) noexcept;
    void refreshOrder (const ParameterPointerTables&) noexcept;
    void listActiveRoutes() noexcept;
    void listBatchedRoutes() noexcept;
    void accumulate (const ActiveRoute&, float c, ModulationSourceArray& sources, const SlotArray& base) noexcept;
    void evaluateFull (ModulationSourceArray& sources, const SlotArray& base, SlotArray& final, bool basesStand) noexcept;
    void evaluateIdle (ModulationSourceArray& sources, const SlotArray& base, SlotArray& final, bool basesStand) noexcept;
    // A slot's or macro's final value, kept as its current value and in the block's extremes; inline,
    // as they run for every targeted slot every sample.
    void updateSlot (size_t k, const SlotArray& base, SlotArray& final) noexcept
    {
        const float f = tavo::engine::clamp01 (base[k] + modulationSum[k]);
        final[k] = f;
        current[k] = f;
        lowest[k] = std::min (lowest[k], f);
        highest[k] = std::max (highest[k], f);
    }
    void updateMacro (size_t m) noexcept
    {
        const float f = tavo::engine::clamp01 (macroBase[m] + macroModulationSum[m]);
        macroCurrent[m] = f;
        macroLowest[m] = std::min (macroLowest[m], f);
        macroHighest[m] = std::max (macroHighest[m], f);
    }
    void updateTargetedSlots (const SlotArray& base, SlotArray& final) noexcept;
    // The untargeted slots whose base moved and the macros, once the slots are held.
    void updateHeldSlots (const SlotArray& base, SlotArray& final, bool basesStand) noexcept;

    double processingRate = 44100.0;
    std::array<ModulationRouteState, numRoutes> routes {};
    std::array<ModulationRouteState, numRoutes> previousRoutes {};
    // Each route row's cells and the value bits they held when the routes were last refreshed.
    struct SeenRouteRow
    {
        bool known = false;
        RouteParameterRow cells {};
        std::array<std::uint32_t, std::tuple_size_v<RouteParameterRow>> bits {};
    };
    std::array<SeenRouteRow, numRoutes> seenRouteRows {};
    std::array<int, numRoutes> order = identityOrder();
    std::array<ModulationRouteSlew, numRoutes> slews {};
    std::array<float, numBuses> busLagTimes {};
    std::array<ModulationRouteSlew, numBuses> busLags {};
    std::array<float, numBuses> busValues {};
    std::array<ModProcessorState, numModulationProcessors> processors {};
    std::uint8_t movementIsUnipolar = 1;
    std::atomic<std::uint8_t> tableValid { 0 };

    std::array<ActiveRoute, numRoutes> active {};
    int numActive = 0;
    std::bitset<numModulationSlots> targeted;
    std::bitset<numModulationSources> sourcesRead;

    // Within a block only a targeted slot or one with a per-sample base can change its final
    // value; the others are evaluated on the block's first sample and then hold. An untargeted slot
    // with a per-sample base is a function of its base alone: it is formed again only when the
    // base's bits change (and a macro no route moves likewise).
    std::bitset<numModulationSlots> perSampleBases = std::bitset<numModulationSlots>().set();
    // The targeted slots as runs of neighbouring slots, so their sums are cleared and their final
    // values formed four at a time where they stand side by side.
    struct SlotRun
    {
        int first, end;
    };
    std::array<SlotRun, numModulationSlots> targetedRuns {};
    // The four-slot chunks those runs reach into, each once: a run's first slot rounded down to a
    // multiple of four up to its end. Neighbouring runs often share a chunk, and a chunk's sums and
    // final values come out the same however often it is formed.
    std::array<int, numModulationSlots / 4> targetedChunks {};
    int numTargetedChunks = 0;
    // The eight-slot chunks that hold those, and whether the targeted slots are formed eight at a
    // time (where the processor allows it).
    std::array<int, numModulationSlots / 8> targetedEights {};
    int numTargetedEights = 0;
    bool targetedInEights = false;
    std::array<int, numModulationSlots> untargetedChangingList {};
    int numTargetedRuns = 0, numUntargetedChanging = 0;
    std::array<std::uint32_t, numModulationSlots> heldBaseBits {};
    std::array<std::uint32_t, numMacros> heldMacroBits {};
    bool macroRouted = false;
    // The active routes whose inputs no route writes within a sample, and this sample's
    // contributions of theirs by position in the active list.
    ModulationRouteBatch batch;
    // By active position; after them, the batched routes with a smoother, which steps four at a
    // time right after the batch (the smoother depends on nothing but the route's own contributions),
    // padded to a multiple of four with spare lanes whose outputs nobody reads.
    std::array<float, 2 * numRoutes + 4> batchedContributions {};
    // While the routes stay listed, those smoothers live in the lanes: they are given back to
    // slews before anything else touches a smoother (a refresh, a reset) and taken again after.
    RouteSlewLanes slewLanes;
    std::array<ModulationRouteSlew*, numRoutes> laneSlews {};
    std::array<int, numRoutes> laneOfRoute {};
    int numLanedRoutes = 0, numLanes = 0;
    bool lanesHold = false;
    void giveBackLanes() noexcept;
    void takeLanes() noexcept;
    // Every active route is batched and adds its contribution, unslewed and unranged, to a
    // parameter slot: the routes in order only add each contribution to its slot's sum.
    bool onlyPlainSums = false;
    // And no two of them share a slot: the batch adds the contributions straight into the sums.
    bool sumsInBatch = false;
    // The plain sums add into sums cleared each sample; the routes in order start each slot's sum
    // from +0 themselves.
    bool sumsCleared = false;
    std::array<int, numRoutes> plainSumSlots {};
    std::array<int, numRoutes> depthTargetList {};   // the route depths an active route moves
    int numDepthTargets = 0;
    bool holdingSlotsCurrent = false;
    // Counts the full evaluations, naming the one routes were at rest in (0: none).
    std::uint32_t evaluationStamp = 0;
    // A processor without memory whose inputs are sources that are always 0 (None, the
    // time/pitch entries) gives the same output on every sample once evaluated: it is evaluated
    // on the first sample after a refresh or a block start and then holds.
    std::array<bool, numModulationProcessors> processorHolds {};
    bool heldProcessorsCurrent = false;
    bool allProcessorsHold = false;
    // The buses with a lag and those without, as the lag times stood when the routes were listed.
    std::array<int, numBuses> laggedBuses {}, unlaggedBuses { 0, 1, 2, 3 };
    int numLaggedBuses = 0, numUnlaggedBuses = numBuses;
    // Whether an active route feeds a bus, and whether the buses rest: none is fed, every bus
    // stands at +0 and every lag has settled on a target of +0. A sample then only hands the
    // routes and processors four zeros, and leaves the buses and lags as they are.
    bool busesFed = true;
    bool busesRest = false;
    void noteWhetherBusesRest() noexcept;
    // No route takes part, no bus is lagged and every processor holds: once a sample has run,
    // the buses stand at 0 and the processors at their outputs, so a further sample of the block
    // only hands them back and follows the bases and macros.
    bool idle = false;

    // Per-sample accumulators.
    SlotArray modulationSum {};
    std::array<float, numRoutes> routeDepthOffset {};
    std::array<float, numBuses> busInputSum {};
    std::array<float, numMacros> macroModulationSum {};
    std::array<float, numMacros> macroBase {};

    // Snapshot working values.
    SlotArray current {}, lowest {}, highest {}, publishedLowest {}, publishedHighest {};
    std::array<float, numMacros> macroCurrent {}, macroLowest {}, macroHighest {}, macroPublishedLowest {}, macroPublishedHighest {};
    ModulationSourceArray lastSources {};
    ModulationSnapshot::Values publication {};

    static constexpr std::array<int, numRoutes> identityOrder() noexcept
    {
        std::array<int, numRoutes> o {};
        for (int i = 0; i < numRoutes; ++i)
            o[(size_t) i] = i;
        return o;
    }
};
