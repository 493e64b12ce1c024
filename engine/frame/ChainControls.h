#pragma once

#include "engine/filters/MorphRouter.h"
#include "engine/frame/BaseValueRamps.h"

#include <cstddef>
#include <cstring>

// The per-sample controls of the filter section, the overdrive and the clip stage: the one place
// where the render decides which value of each control the stages hear.
struct ChainControls
{
    FilterSectionControls section;   // cutoff, resonance, track, transform, character, morph axes, filter drive
    float postDriveDb = 0.0f;
    float clipDriveDb = 0.0f;
};

// The controls of one sample: the values the stages hear (v) and the base values the morph axes
// start from (base). Without a matrix both are the glided base values. Runs of controls that lie
// side by side in both layouts are copied as blocks (this runs every render sample).
inline ChainControls chainControlsFrom (const BaseValues& v, const BaseValues& base) noexcept
{
    const auto runOf = [] (const BaseValues& values, BaseControl from) { return values.values.data() + (size_t) from; };
    static_assert ((int) BaseControl::transform - (int) BaseControl::cutoff == 3
                   && offsetof (FilterControls, transform) - offsetof (FilterControls, cutoffHz) == 3 * sizeof (float));
    static_assert ((int) BaseControl::morphZ - (int) BaseControl::morph == 2
                   && offsetof (MorphAxes, z) - offsetof (MorphAxes, x) == 2 * sizeof (float)
                   && offsetof (MorphAxes, baseZ) - offsetof (MorphAxes, baseX) == 2 * sizeof (float));
    static_assert ((int) BaseControl::clipDriveDb - (int) BaseControl::postDriveDb == 1
                   && offsetof (ChainControls, clipDriveDb) - offsetof (ChainControls, postDriveDb) == sizeof (float));

    ChainControls c;
    std::memcpy (&c.section.filter.cutoffHz, runOf (v, BaseControl::cutoff), 4 * sizeof (float));   // cutoff .. transform
    c.section.filter.character = v[BaseControl::character];
    std::memcpy (&c.section.morph.x, runOf (v, BaseControl::morph), 3 * sizeof (float));   // x, y, z
    std::memcpy (&c.section.morph.baseX, runOf (base, BaseControl::morph), 3 * sizeof (float));
    c.section.driveDb = v[BaseControl::drive];
    std::memcpy (&c.postDriveDb, runOf (v, BaseControl::postDriveDb), 2 * sizeof (float));   // post drive, clip drive
    return c;
}

// What the cutoff and resonance sources read: the base value of this sample (pre) and the value
// the slots played in the previous sample, modulation included (post). Plain values.
struct FilterControlTaps
{
    float cutoffPreHz = 1000.0f;
    float resonancePre = 0.0f;
    float cutoffPostHz = 1000.0f;
    float resonancePost = 0.0f;
};
