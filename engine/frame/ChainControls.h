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

// The controls of one sample from its glided base values. Until the matrix moves them, each
// control's modulated value is its base value.
inline ChainControls chainControlsFrom (const BaseValues& v) noexcept
{
    ChainControls c;
    c.section.filter.cutoffHz = v[BaseControl::cutoff];
    c.section.filter.resonance = v[BaseControl::resonance];
    c.section.filter.track = v[BaseControl::track];
    c.section.filter.transform = v[BaseControl::transform];
    c.section.filter.character = v[BaseControl::character];
    c.section.morph.x = c.section.morph.baseX = v[BaseControl::morph];
    c.section.morph.y = c.section.morph.baseY = v[BaseControl::morphY];
    c.section.morph.z = c.section.morph.baseZ = v[BaseControl::morphZ];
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
