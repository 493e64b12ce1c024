#pragma once

#include "engine/drive/ClipStage.h"
#include "engine/drive/OverdriveStage.h"
#include "engine/filters/FilterSlotBank.h"
#include "engine/filters/MorphRouter.h"
#include "parameters/ResolvedParameterCells.h"

#include <array>

class RealtimeParameterCache;

// The block values of the filter section, the overdrive and the clip stage, fetched once per
// block. A parameter missing from the layout keeps the value written here.
struct FilterSectionParameters
{
    FilterSectionSettings section;
    float driveType = 0.0f;                          // `driveType`, the filter drive's curve
    OverdriveSettings overdrive;
    ClipSettings clip;
    std::array<int, FilterSlot::numSlots> slotModels {};   // model000 .. model111, as catalogue indices

    // Reads every value of the block; the value cells are looked up on the first fetch from a cache.
    void fetch (const RealtimeParameterCache&) noexcept;

    // A slot model parameter's value as a catalogue index: truncated and limited to the catalogue.
    static int modelIndexOf (float value) noexcept;

    static constexpr size_t numNamedParameters = 18 + BandSplitFilter::numBands * 5 + FilterSlot::numSlots;

private:
    ResolvedParameterCells<numNamedParameters> cells;
};
