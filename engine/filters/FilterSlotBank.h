#pragma once

#include "engine/filters/FilterSlot.h"

#include <array>

// The eight filter slots, one per corner of the morph cube: slot i has bit 0 = X, bit 1 = Y and
// bit 2 = Z, so its model parameter is model000, model100, model010, model110, model001, ...
class FilterSlotBank
{
public:
    static constexpr int numSlots = FilterSlot::numSlots;

    // Every instance shares the bank's peak and shelf designs: all follow the same controls.
    FilterSlotBank() noexcept
    {
        for (auto& slot : slots)
            for (auto& model : slot.models)
                model.peakShelfDesigns = &sharedPeakShelfDesigns;
    }

    FilterSlotBank (const FilterSlotBank&) = delete;
    FilterSlotBank& operator= (const FilterSlotBank&) = delete;

    // Outside processing, and by the render on a new working rate.
    void prepare (int maximumBlockSize, int numChannels, double sampleRate);

    // Audio thread, at block start: every instance takes a custom curve drawn since the last block.
    void takeCustomCurves() noexcept;

    // Starts (or queues) the model change of a slot; the slot index is clamped to 0..7.
    void setFilterSlotModel (int slot, int modelIndex) noexcept;

    // One sample of one slot.
    StereoSample process (int slot, StereoSample in, const FilterControls& controls) noexcept
    {
        return slots[(size_t) clampSlot (slot)].process (in, controls, numChannels > 1);
    }

    // Slots 0 and 1 on the same pair, as two process calls give; false, having run neither, for a
    // one-channel bank or where FilterSlot::processStereoPair declines.
    bool processFirstTwo (StereoSample in, const FilterControls& controls, StereoSample& first, StereoSample& second) noexcept
    {
        return numChannels > 1 && FilterSlot::processStereoPair (slots[0], slots[1], in, controls, first, second);
    }

   #if defined (__SSE2__)
    // Slots 0 and 1 on the same pair with the results in lanes, as FilterSlot::processStereoPairLanes
    // gives them; false, having run neither, for a one-channel bank or where that declines. It takes
    // formant, peak and shelf models as well, which processFirstTwo declines: the outputs agree
    // wherever both run, only the way taken differs.
    bool processFirstTwoLanes (StereoSample in, const FilterControls& controls, __m128& lanes) noexcept
    {
        return numChannels > 1 && FilterSlot::processStereoPairLanes (slots[0], slots[1], in, controls, lanes);
    }
   #endif

    FilterSlot& operator[] (size_t i) noexcept { return slots[i]; }
    const FilterSlot& operator[] (size_t i) const noexcept { return slots[i]; }
    auto begin() noexcept { return slots.begin(); }
    auto end() noexcept { return slots.end(); }
    auto begin() const noexcept { return slots.begin(); }
    auto end() const noexcept { return slots.end(); }

    double getSampleRate() const noexcept { return sampleRate; }
    int getNumChannels() const noexcept { return numChannels; }

    static int clampSlot (int slot) noexcept { return slot < 0 ? 0 : (slot >= numSlots ? numSlots - 1 : slot); }

private:
    std::array<FilterSlot, numSlots> slots;
    FilterModelState::PeakShelfDesigns sharedPeakShelfDesigns;
    double sampleRate = 44100.0;
    int numChannels = 2;
};

// The slot model parameters in slot order.
inline constexpr std::array<const char*, FilterSlot::numSlots> filterSlotModelIdentifiers {
    "model000", "model100", "model010", "model110", "model001", "model101", "model011", "model111"
};
