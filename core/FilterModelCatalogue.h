#pragma once

#include <cstdint>
#include <vector>

// One filter model a slot can play. The index of an entry in the catalogue is stored in sessions
// and presets, so entries are only ever appended.
struct FilterModelDescriptor
{
    const char* path;            // "Group / Category / Subcategory / Name", 2 to 4 components
    int32_t family;              // kernel that renders the model
    int32_t variant;             // variant within the kernel
    float gainDb;                // output gain; -100 or less silences the model
    float resonanceScale;        // multiplies the slot's resonance
    float cutoffShiftRange;      // octaves a 0..1 shift control moves the cutoff, each way
    float resonanceOffsetWeight; // weight of the second 0..1 control on the resonance
    float saturationScale;       // multiplies the slot's 0..1 drive control
};

namespace FilterFamily
{
    enum : int32_t
    {
        lowPass = 0,
        highPass,
        bandPass,
        notch,
        comb,
        phaser,
        formant,
        peakShelf,
        hybrid,
        customCurve,
        motionPlane
    };
}

// The 98 filter models in stored-index order; built on first use, read-only afterwards.
const std::vector<FilterModelDescriptor>& getModelCatalogue();

// Entries 0 to 36 are the legacy models.
constexpr int numLegacyFilterModels = 37;
