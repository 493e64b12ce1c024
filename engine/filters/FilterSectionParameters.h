#pragma once

#include "engine/drive/ClipStage.h"
#include "engine/drive/OverdriveStage.h"
#include "engine/filters/FilterSlotBank.h"
#include "engine/filters/MorphRouter.h"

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

    void fetch (const RealtimeParameterCache&) noexcept;

    // A slot model parameter's value as a catalogue index: truncated and limited to the catalogue.
    static int modelIndexOf (float value) noexcept;
};
