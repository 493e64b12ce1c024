#include "engine/matrix/ModulationDestinations.h"

#include "engine/dynamics/ModulatedParameterRead.h"
#include "engine/filters/MemoKeys.h"
#include "engine/frame/ValueGuards.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#if defined (__GNUC__) && (defined (__x86_64__) || defined (__i386__))
 #include <immintrin.h>
 #define TAVO_DESTINATION_LANES 1
#endif

namespace
{
using tavo::engine::unitClamped;

ModulationSlotBase baseRule (int slot) noexcept { return modulationSlotRows.row[(size_t) slot]->base; }

static_assert (numModulationSlots % 8 == 0);

// The controls with a plain range that the frame itself converts through toPlain on every sample
// (output trim, overdrive amount, final clip amount): no stage reads them through plainValue.
constexpr std::array<int, 3> frameConvertedDestinations { 52, 151, 153 };
static_assert (std::string_view (modulationDestinationTable[52].parameterId) == "outputTrim"
               && std::string_view (modulationDestinationTable[151].parameterId) == "postDriveDb"
               && std::string_view (modulationDestinationTable[153].parameterId) == "clipDriveDb");

bool frameConverts (int slot) noexcept
{
    for (const int d : frameConvertedDestinations)
        if (modulationSlotOfDestination (d) == slot)
            return true;
    return false;
}

#if TAVO_DESTINATION_LANES
bool destinationsHaveAvx() noexcept
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx");
}

const bool destinationLanesPresent = destinationsHaveAvx();

// Every slot's straight range as the lanes read it: start, span, snap interval and end, and
// whether it snaps or has collapsed (all ones or none), as fromUnit takes them.
struct LaneRanges
{
    const float *start, *span, *interval, *end;
    const std::uint32_t *snaps, *collapsed;
};

// Lane by lane, where a lane's mask is all ones b, else a: the bits of the one chosen. (Masks
// here are compares or all-or-nothing flags; blendv would need only their sign bits, but the
// compiler turns it into a lane-by-lane branch on the sign.)
__attribute__ ((target ("avx"))) inline __m256 choose (__m256 mask, __m256 b, __m256 a) noexcept
{
    return _mm256_or_ps (_mm256_and_ps (mask, b), _mm256_andnot_ps (mask, a));
}

__attribute__ ((target ("avx"))) void convertChunks (const int* chunks, int numChunks, const float* finals, const LaneRanges& r,
                                                     std::uint32_t* keys, float* plains) noexcept
{
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps (1.0f), half = _mm256_set1_ps (0.5f);
    // Taken once: the stores below could alias them as far as the compiler can tell.
    const float *const starts = r.start, *const spans = r.span, *const intervals = r.interval, *const ends = r.end;
    const auto* const snapMasks = reinterpret_cast<const float*> (r.snaps);
    const auto* const collapsedMasks = reinterpret_cast<const float*> (r.collapsed);
    for (int j = 0; j < numChunks; ++j)
    {
        const int k = chunks[j];
        const __m256 v = _mm256_loadu_ps (finals + k);
        // unitClamped: v < 0 gives 0, else 1 < v gives 1, else v (a NaN and -0 pass).
        const __m256 p = choose (_mm256_cmp_ps (v, zero, _CMP_LT_OQ), zero, choose (_mm256_cmp_ps (one, v, _CMP_LT_OQ), one, v));
        const __m256 start = _mm256_loadu_ps (starts + k), interval = _mm256_loadu_ps (intervals + k);
        __m256 x = _mm256_add_ps (start, _mm256_mul_ps (_mm256_loadu_ps (spans + k), p));
        // The snap: start + interval * floor ((x - start) / interval + 0.5).
        const __m256 steps = _mm256_round_ps (_mm256_add_ps (_mm256_div_ps (_mm256_sub_ps (x, start), interval), half),
                                              _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
        const __m256 snaps = _mm256_loadu_ps (snapMasks + k);
        x = choose (snaps, _mm256_add_ps (start, _mm256_mul_ps (interval, steps)), x);
        // (x <= start || collapsed) ? start : (x >= end ? end : x)
        const __m256 end = _mm256_loadu_ps (ends + k);
        const __m256 collapsed = _mm256_loadu_ps (collapsedMasks + k);
        const __m256 atStart = _mm256_or_ps (_mm256_cmp_ps (x, start, _CMP_LE_OQ), collapsed);
        _mm256_storeu_ps (reinterpret_cast<float*> (keys + k), v);
        _mm256_storeu_ps (plains + k, choose (atStart, start, choose (_mm256_cmp_ps (x, end, _CMP_GE_OQ), end, x)));
    }
}
#endif

bool lanesOn() noexcept
{
#if TAVO_DESTINATION_LANES
    return destinationLanesPresent;
#else
    return false;
#endif
}
} // namespace

[[gnu::noinline]] void ModulationDestinations::convertLaneChunks() noexcept
{
#if TAVO_DESTINATION_LANES
    convertChunks (laneChunks.data(), numLaneChunks, finalValue.data(),
                   { laneStart.data(), laneSpan.data(), laneInterval.data(), laneEnd.data(), laneSnaps.data(), laneCollapsed.data() },
                   laneKeys.data(), lanePlains.data());
#endif
}

[[gnu::noinline]] void ModulationDestinations::bindLanes (int slot) noexcept
{
    const auto k = (size_t) slot;
    const auto& c = conversions[k];
    auto* parameter = parameters[k];
    // Only a stage's plain reads gain from the lanes; a base control goes through toPlain.
    const auto reach = modulationSlotRows.row[k]->reach;
    laned[k] = parameter != nullptr && c.kind == PlainRangeConversion::Kind::straight && reach == ModulationSlotReach::plain
               && baseRule (slot) == ModulationSlotBase::blockNormalised && ! frameConverts (slot);
    laneStart[k] = c.start;
    laneSpan[k] = c.span;
    laneInterval[k] = c.interval;
    laneEnd[k] = c.end;
    laneSnaps[k] = c.snaps ? ~0u : 0u;
    laneCollapsed[k] = c.collapsed ? ~0u : 0u;
    laneKeys[k] = tavo::engine::memo::bitsOf (0.0f);
    lanePlains[k] = laned[k] ? c.fromUnit (*parameter, 0.0f) : 0.0f;
    if (reads[k] != SlotRead::block)
        reads[k] = laned[k] && lanesOn() ? SlotRead::lanes : SlotRead::converted;
    readsListed = false;
}

// Which slots read their plain value how, and the chunks holding a lane slot.
[[gnu::noinline]] void ModulationDestinations::listLaneChunks (const std::bitset<numModulationSlots>& targeted) noexcept
{
    numLaneChunks = 0;
    for (int k = 0; k < numModulationSlots; ++k)
    {
        const auto s = (size_t) k;
        const bool lanes = targeted[s] && laned[s] && lanesOn();
        reads[s] = lanes ? SlotRead::lanes : (targeted[s] ? SlotRead::converted : SlotRead::block);
        if (lanes && (numLaneChunks == 0 || laneChunks[(size_t) numLaneChunks - 1] != (k & ~7)))
            laneChunks[(size_t) numLaneChunks++] = k & ~7;
    }
}

void ModulationDestinations::beginBlock (const RealtimeParameterCache& cache, const std::bitset<numModulationSlots>& targeted) noexcept
{
    if (lookedUpIn != &cache || lookedUpReady != cache.isReady())
    {
        for (int k = 0; k < numModulationSlots; ++k)
        {
            const RealtimeParameterId id { modulationSlotRows.key[(size_t) k], modulationSlotRows.row[(size_t) k]->parameterId };
            rawValues[(size_t) k] = cache.findRawValue (id);
            lookedUpParameters[(size_t) k] = cache.findParameter (id);
        }
        lookedUpIn = &cache;
        lookedUpReady = cache.isReady();
    }
    for (int k = 0; k < numModulationSlots; ++k)
    {
        // The conversion memos are kept across blocks: rebind empties them when the slot takes
        // another parameter object, so they hand back what the current one's range would.
        const auto s = (size_t) k;
        auto* value = rawValues[s];
        const bool sameObject = lookedUpParameters[s] == parameters[s];
        if (! sameObject)
            rebind (k, lookedUpParameters[s]);
        const float p = value != nullptr ? value->load (std::memory_order_relaxed) : 0.0f;
        // A base is a function of its slot's parameter object and plain value alone: the same
        // object and the same bits keep the base formed before.
        if (! sameObject || ! basesFormed || tavo::engine::memo::bitsOf (p) != tavo::engine::memo::bitsOf (plain[s]))
        {
            plain[s] = p;
            base[s] = formBase (k, p);
        }
        finalValue[s] = base[s];
    }
    basesFormed = true;

    // How each slot reads depends on the targeted set and the slots' objects alone.
    if (! readsListed || targeted != listedTargets)
    {
        listLaneChunks (targeted);
        listedTargets = targeted;
        readsListed = true;
    }
    convertTargetedLanes();
}

[[gnu::noinline]] void ModulationDestinations::rebind (int slot, juce::RangedAudioParameter* parameter) noexcept
{
    parameters[(size_t) slot] = parameter;
    forward[(size_t) slot] = backward[(size_t) slot] = {};
    stepped[(size_t) slot] = {};
    conversions[(size_t) slot] = parameter != nullptr ? PlainRangeConversion::of (*parameter) : PlainRangeConversion {};
    bindLanes (slot);
}

void ModulationDestinations::setSlot (int slot, juce::RangedAudioParameter* parameter, float p) noexcept
{
    bind (slot, parameter);
    forward[(size_t) slot] = backward[(size_t) slot] = {};
    stepped[(size_t) slot] = {};
    plain[(size_t) slot] = p;
    base[(size_t) slot] = formBase (slot, p);
    finalValue[(size_t) slot] = base[(size_t) slot];
}

float ModulationDestinations::formBase (int slot, float p) noexcept
{
    switch (baseRule (slot))
    {
        case ModulationSlotBase::sceneNormalised:
        case ModulationSlotBase::blockClamped:    return unitClamped (p);
        case ModulationSlotBase::scenePlain:
        case ModulationSlotBase::blockNormalised: return unitClamped (toNormalised (slot, p));
        case ModulationSlotBase::zero:
        case ModulationSlotBase::none:            break;
    }
    return 0.0f;
}

float ModulationDestinations::toNormalised (int slot, float p) noexcept
{
    auto* parameter = parameters[(size_t) slot];
    if (parameter == nullptr)
        return unitClamped (p);

    auto& memo = forward[(size_t) slot];
    const auto key = Memo::keyOf (p);
    if (memo.key != key)
        memo = { key, parameter->convertTo0to1 (p) };
    return memo.result;
}

float readModulatedParameter (const juce::RangedAudioParameter* parameter, const ParameterPointerTables& tables,
                              const ModulationSnapshot& snapshot, int destination, float plainValue) noexcept
{
    if (modulationSlotOfDestination (destination) < 0)
        return plainValue;
    return readModulatedParameter (parameter, tables, snapshot.isValid(), destination, plainValue,
                                   [&snapshot] (int d) { return snapshot.destinationValue (d); });
}
