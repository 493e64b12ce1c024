#pragma once

#include "engine/filters/MorphRouter.h"
#include "engine/frame/BaseValueRamps.h"

// The per-sample controls of the filter section, the overdrive and the clip stage: the one place
// where the render decides which value of each control the stages hear.
struct ChainControls
{
    FilterSectionControls section;   // cutoff, resonance, track, transform, character, morph axes, filter drive
    float postDriveDb = 0.0f;
    float clipDriveDb = 0.0f;
};

// The controls of one sample: the values the stages hear (v) and the base values the morph axes
// start from (base). Without a matrix both are the glided base values.
inline ChainControls chainControlsFrom (const BaseValues& v, const BaseValues& base) noexcept
{
    ChainControls c;
    c.section.filter.cutoffHz = v[BaseControl::cutoff];
    c.section.filter.resonance = v[BaseControl::resonance];
    c.section.filter.track = v[BaseControl::track];
    c.section.filter.transform = v[BaseControl::transform];
    c.section.filter.character = v[BaseControl::character];
    c.section.morph.x = v[BaseControl::morph];
    c.section.morph.y = v[BaseControl::morphY];
    c.section.morph.z = v[BaseControl::morphZ];
    c.section.morph.baseX = base[BaseControl::morph];
    c.section.morph.baseY = base[BaseControl::morphY];
    c.section.morph.baseZ = base[BaseControl::morphZ];
    c.section.driveDb = v[BaseControl::drive];
    c.postDriveDb = v[BaseControl::postDriveDb];
    c.clipDriveDb = v[BaseControl::clipDriveDb];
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
