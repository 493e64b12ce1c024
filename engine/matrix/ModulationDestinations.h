#pragma once

#include "engine/filters/MemoKeys.h"
#include "engine/frame/ValueGuards.h"
#include "engine/matrix/ModulationDestinationTable.h"
#include "engine/matrix/ModulationSnapshot.h"
#include "engine/matrix/PlainRangeConversion.h"
#include "parameters/ParameterPointerTables.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>

// The parameter slots' values for one render call: each slot's parameter object and block value,
// its base value on 0..1, its final value after the matrix and the conversions between the
// parameter's plain and normalised domains, each memoised per slot so an unchanged input costs
// a compare.
class ModulationDestinations
{
public:
    using SlotArray = std::array<float, numModulationSlots>;

    // Once per block, before the sample loop: finds every slot's parameter object and value, forms
    // the base of each slot whose object or plain bits changed (the others keep theirs) and starts
    // every final value at its base. A slot's conversion memos are kept until it takes another
    // object. targeted marks the slots that an active route moves in this block.
    void beginBlock (const RealtimeParameterCache&, const std::bitset<numModulationSlots>& targeted) noexcept;

    // Per sample, for the slots whose base moves within the block (scenes, glides): the plain
    // value, formed into the slot's base by its rule. False when the base is certain to stand.
    bool setSamplePlain (int slot, float p) noexcept
    {
        // The base is a function of the plain value alone: an unchanged value keeps it.
        if (std::memcmp (&p, &plain[(size_t) slot], sizeof p) == 0)
            return false;
        plain[(size_t) slot] = p;
        base[(size_t) slot] = formBase (slot, p);
        return true;
    }

    // Sets a slot's parameter object and plain value directly (tests, and slots the render
    // feeds itself).
    void setSlot (int slot, juce::RangedAudioParameter*, float plain) noexcept;

    const SlotArray& bases() const noexcept { return base; }
    SlotArray& finals() noexcept { return finalValue; }
    const SlotArray& finals() const noexcept { return finalValue; }

    float baseValue (int slot) const noexcept { return base[(size_t) slot]; }
    float finalNormalised (int slot) const noexcept { return finalValue[(size_t) slot]; }

    // The value the stage of a plain slot uses this sample: the final value through the range
    // when a route moves the slot, else the unmodulated plain value. A slot without a parameter
    // object keeps its unmodulated value.
    // Forced inline: it runs for every moved slot of every stage on every sample, and whether the
    // compiler inlined it on its own swung from caller to caller.
    forcedinline float plainValue (int slot) noexcept
    {
        const auto k = (size_t) slot;
        const auto read = reads[k];
        if (read == SlotRead::block)
            return plain[k];
        // What the lanes made of the final value's very bits is what its conversion gives.
        if (read == SlotRead::lanes && laneKeys[k] == tavo::engine::memo::bitsOf (finalValue[k]))
            return lanePlains[k];
        return toPlain (slot, finalValue[k]);
    }

    // After the final values changed: the targeted slots that a stage reads in plain units and
    // whose range is plain arithmetic (no skew, no functions of its own) are converted together,
    // eight lanes at a time, each lane with the steps of PlainRangeConversion::fromUnit after the
    // unit clamp in their order. A moved slot then costs its readers a compare instead of a
    // conversion each. Does nothing where the processor lacks AVX. Inline: it is asked after every
    // evaluation, and most blocks have no such slot.
    void convertTargetedLanes() noexcept
    {
        if (numLaneChunks > 0)
            convertLaneChunks();
    }

    bool isTargeted (int slot) const noexcept { return reads[(size_t) slot] != SlotRead::block; }
    juce::RangedAudioParameter* parameter (int slot) const noexcept { return parameters[(size_t) slot]; }

    // The two conversions with their memos.
    float toNormalised (int slot, float plain) noexcept;
    forcedinline float toPlain (int slot, float normalised) noexcept
    {
        auto* parameter = parameters[(size_t) slot];
        if (parameter == nullptr)
            return plain[(size_t) slot];

        // The range never sees a value outside its domain.
        const float n = tavo::engine::unitClamped (normalised);
        const auto& conversion = conversions[(size_t) slot];
        if (conversion.stepsInOrder)
            return steppedToPlain (slot, *parameter, n);
        auto& memo = backward[(size_t) slot];
        const auto key = Memo::keyOf (n);
        if (memo.key != key)
            memo = { key, conversion.fromUnit (*parameter, n) };
        return memo.result;
    }
    // toPlain converted afresh, for a caller that keeps its own memo of the final value's bits:
    // the memos only hand back what the conversion gives, so the value is the same.
    forcedinline float toPlainAfresh (int slot, float normalised) const noexcept
    {
        auto* parameter = parameters[(size_t) slot];
        if (parameter == nullptr)
            return plain[(size_t) slot];
        return conversions[(size_t) slot].fromUnit (*parameter, tavo::engine::unitClamped (normalised));
    }

private:
    // A conversion's last input and result. The key holds the input's bits and a mark that it is
    // set (0: empty); a memo is emptied whenever its slot takes another parameter object, so the
    // key alone names the conversion.
    struct Memo
    {
        std::uint64_t key = 0;
        float result = 0.0f;

        static std::uint64_t keyOf (float input) noexcept
        {
            return (std::uint64_t { 1 } << 32) | tavo::engine::memo::bitsOf (input);
        }
    };

    // A snapped range whose result keeps the order of its input (switches, choices, fine steps):
    // the inputs seen to give the last result enclose an interval that gives it too, so a routed
    // value that moves inside one step costs two compares. A NaN lies in no interval.
    struct SteppedMemo
    {
        float low = 1.0f, high = 0.0f;   // empty
        float result = 0.0f;
    };
    forcedinline float steppedToPlain (int slot, const juce::RangedAudioParameter& parameter, float n) noexcept
    {
        auto& memo = stepped[(size_t) slot];
        if (memo.low <= n && n <= memo.high)
            return memo.result;
        const float r = conversions[(size_t) slot].fromUnit (parameter, n);
        if (tavo::engine::memo::bitsOf (r) == tavo::engine::memo::bitsOf (memo.result) && memo.low <= memo.high)
        {
            memo.low = std::min (memo.low, n);
            memo.high = std::max (memo.high, n);
        }
        else
            memo = { n, n, r };
        return r;
    }

    float formBase (int slot, float plain) noexcept;
    // The cache hands the same objects block after block: the range is read only for a new one.
    void bind (int slot, juce::RangedAudioParameter* parameter) noexcept
    {
        if (parameter != parameters[(size_t) slot])
            rebind (slot, parameter);
    }
    void rebind (int slot, juce::RangedAudioParameter*) noexcept;

    std::array<juce::RangedAudioParameter*, numModulationSlots> parameters {};
    // Each slot's conversion to plain, formed when its parameter object changes.
    std::array<PlainRangeConversion, numModulationSlots> conversions {};
    SlotArray plain {};        // unmodulated plain value
    SlotArray base {};
    SlotArray finalValue {};
    std::array<Memo, numModulationSlots> forward {}, backward {};
    std::array<SteppedMemo, numModulationSlots> stepped {};

    // Where a slot's plain value comes from this block, one byte so a read tests it once: the
    // block value (no route moves it), its final value's conversion, or the lanes first.
    enum class SlotRead : std::uint8_t
    {
        block,
        converted,
        lanes
    };
    std::array<SlotRead, numModulationSlots> reads {};

    // The lane conversions: each slot's range as lanes read it (set when its parameter object
    // changes), whether its plain value may come from them, and the final value's bits each
    // lane last converted with its result. A slot's entry always holds a matching pair: bind
    // starts it at 0 and its conversion. Kept out of beginBlock's way (out of line), as are the
    // chunks' listing and conversion, so the per-slot loop there stays as compact as without them.
    void bindLanes (int slot) noexcept;
    void listLaneChunks (const std::bitset<numModulationSlots>& targeted) noexcept;
    void convertLaneChunks() noexcept;
    alignas (32) SlotArray laneStart {}, laneSpan {}, laneInterval {}, laneEnd {}, lanePlains {};
    alignas (32) std::array<std::uint32_t, numModulationSlots> laneSnaps {}, laneCollapsed {}, laneKeys {};
    std::array<bool, numModulationSlots> laned {};
    // The eight-slot chunks holding a targeted lane slot this block.
    std::array<int, numModulationSlots / 8> laneChunks {};
    int numLaneChunks = 0;
    // Each slot's value cell and parameter as found in the cache named here; the cache is
    // written once and read-only afterwards, so they are looked up again only for another cache.
    const RealtimeParameterCache* lookedUpIn = nullptr;
    bool lookedUpReady = false;
    std::array<std::atomic<float>*, numModulationSlots> rawValues {};
    std::array<juce::RangedAudioParameter*, numModulationSlots> lookedUpParameters {};
    // Every slot's base was formed once from its plain value (bases kept from then on are
    // functions of the same inputs); the slots' reads were listed for listedTargets, and no
    // slot has taken another parameter object since.
    bool basesFormed = false, readsListed = false;
    std::bitset<numModulationSlots> listedTargets;
};

// A parameter's value after the matrix of the last rendered block, for readers outside the render
// (the next block's entry, the target-band analysis): when the snapshot is valid and a route that
// is on targets the destination, the snapshot's final value through the parameter's range; else
// the plain value unchanged.
float readModulatedParameter (const juce::RangedAudioParameter*, const ParameterPointerTables&, const ModulationSnapshot&,
                              int destination, float plainValue) noexcept;
