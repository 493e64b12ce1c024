/*
 * Gathers one block's filter, drive and clip values from the realtime parameter cache into plain
 * settings structs. fetch first resolves the value cells against the identifier table, then reads
 * each cell by its enum position, passing a fallback for a parameter the layout lacks. The enum
 * and the table therefore have to list the same names in the same order. Slot model values go
 * through modelIndexOf, so slotModels holds limited catalogue indices, not raw values.
 */
#include "engine/filters/FilterSectionParameters.h"

#include <algorithm>
#include <cmath>

namespace
{
// Keys computed by the compiler; the audio thread never hashes these names.
namespace id
{
enum Named
{
    morphCount, routingMode, ultra2Frame, morphCurve, routingSplitHz, morphEngine, zPlaneMorphEnable, morphIntensity,
    morphTimeMs, driveType, postDriveType, driveBandLowAmountDb, driveBandLowFreqHz, driveBandHighAmountDb,
    driveBandHighFreqHz, clipEnable, clipCeilingDb, clipType,
    clipBandFirst,                                                   // per band: enable, solo, low edge, high edge, amount
    slotModelFirst = clipBandFirst + BandSplitFilter::numBands * 5,
    count = slotModelFirst + FilterSlot::numSlots
};

// Band and column count from 0: clipBand (1, 2) is 18 + 1 * 5 + 2 = 25, the place of
// clipBand2LowHz.
constexpr size_t clipBand (size_t band, size_t column) noexcept { return (size_t) clipBandFirst + band * 5 + column; }

constexpr std::array<RealtimeParameterId, count> identifiers {
    "morphCount", "routingMode", "ultra2Frame", "morphCurve", "routingSplitHz", "morphEngine", "zPlaneMorphEnable",
    "morphIntensity", "morphTimeMs", "driveType", "postDriveType", "driveBandLowAmountDb", "driveBandLowFreqHz",
    "driveBandHighAmountDb", "driveBandHighFreqHz", "clipEnable", "clipCeilingDb", "clipType",
    "clipBand1Enable", "clipBand1Solo", "clipBand1LowHz", "clipBand1HighHz", "clipBand1AmountDb",
    "clipBand2Enable", "clipBand2Solo", "clipBand2LowHz", "clipBand2HighHz", "clipBand2AmountDb",
    "clipBand3Enable", "clipBand3Solo", "clipBand3LowHz", "clipBand3HighHz", "clipBand3AmountDb",
    filterSlotModelIdentifiers[0], filterSlotModelIdentifiers[1], filterSlotModelIdentifiers[2], filterSlotModelIdentifiers[3],
    filterSlotModelIdentifiers[4], filterSlotModelIdentifiers[5], filterSlotModelIdentifiers[6], filterSlotModelIdentifiers[7],
};
// Ties the enum to the header's cell count, whose fixed 18 has to grow with each name added before
// clipBandFirst.
static_assert ((size_t) count == FilterSectionParameters::numNamedParameters);
} // namespace id

} // namespace

int FilterSectionParameters::modelIndexOf (float value) noexcept
{
    // An empty catalogue gives last = 0, which keeps the clamp's bounds in order. With five
    // entries, 2.9 gives 2 and 7 gives 4.
    const int last = std::max ((int) getModelCatalogue().size(), 1) - 1;
    // Tested before the clamp, which would let a NaN through to the int conversion, where it is
    // undefined; an infinity gives 0 too, not the last entry.
    if (! std::isfinite (value))
        return 0;
    return (int) std::clamp (std::trunc (value), 0.0f, (float) last);
}

void FilterSectionParameters::fetch (const RealtimeParameterCache& cache) noexcept
{
    cells.resolve (cache, id::identifiers);
    const auto& read = cells;

    section.morphCount = read.truncatedChoice (id::morphCount, 0);
    section.routingMode = read.truncatedChoice (id::routingMode, 0);
    // Takes effect only with two filters: MorphRouter::beginBlock then forces parallel routing,
    // intensity 1 and morph time 0.
    section.retroMode = read.flag (id::ultra2Frame, false);
    section.morphCurve = read.truncatedChoice (id::morphCurve, 0);
    // Stored as read; the router limits the split to 60..8000 Hz, the intensity to 0..2 and the
    // time to 0..800 ms.
    section.routingSplitHz = read.value (id::routingSplitHz, 900.0f);
    section.zModeEngine = read.truncatedChoice (id::morphEngine, 1) == 1;
    section.zPlaneMorphEnable = read.flag (id::zPlaneMorphEnable, true);
    section.morphIntensity = read.value (id::morphIntensity, 1.0f);
    section.morphTimeMs = read.value (id::morphTimeMs, 180.0f);

    driveType = read.value (id::driveType, 0.0f);

    overdrive.postDriveType = read.value (id::postDriveType, 0.0f);
    overdrive.lowBandAmountDb = read.value (id::driveBandLowAmountDb, 0.0f);
    overdrive.lowBandFreqHz = read.value (id::driveBandLowFreqHz, 120.0f);
    overdrive.highBandAmountDb = read.value (id::driveBandHighAmountDb, 0.0f);
    overdrive.highBandFreqHz = read.value (id::driveBandHighFreqHz, 1800.0f);

    clip.enable = read.flag (id::clipEnable, false);
    clip.ceilingDb = read.value (id::clipCeilingDb, 0.0f);
    clip.clipType = read.value (id::clipType, 0.0f);
    for (size_t b = 0; b < (size_t) BandSplitFilter::numBands; ++b)
    {
        auto& band = clip.bands[b];
        band.enable = read.flag (id::clipBand (b, 0), false);
        band.solo = read.flag (id::clipBand (b, 1), false);
        // The fallback is the edge the band already holds, so each band keeps its own default.
        band.lowHz = read.value (id::clipBand (b, 2), band.lowHz);
        band.highHz = read.value (id::clipBand (b, 3), band.highHz);
        band.amountDb = read.value (id::clipBand (b, 4), 0.0f);
    }

    for (size_t k = 0; k < slotModels.size(); ++k)
        slotModels[k] = modelIndexOf (read.value ((size_t) id::slotModelFirst + k, 0.0f));
}
