#pragma once

#include "core/FilterModelCatalogue.h"
#include "engine/filters/FilterModelKernel.h"
#include "engine/stages/StereoSample.h"

#include <array>
#include <cstdint>

class FilterSlotBank;

// What the editor shows about Z Mode; written once per block.
enum class ZModeStatus : int32_t
{
    legacyEngine = 0,
    switchedOff = 1,
    active = 2,
    tooManyFilters = 3,
    modelsNotCompatible = 4,
    routingNotParallel = 5
};

// A filter model as up to two trapezoidal state-variable sections with output mixes.
struct ZPlaneDesign
{
    struct Section
    {
        double g = 1.0, k = 1.0, highPassMix = 1.0, bandPassMix = 1.0, lowPassMix = 1.0;
    };

    std::array<Section, 2> sections;
    float outputTrimDb = 0.0f;
    float characterScale = 0.0f;
    int32_t sectionCount = 1;
};

using ZPlaneSectionStates = std::array<double, 4>;   // s1, s2 of section 1, then of section 2

// False when the family has no section form, the rate is not positive or a coefficient is invalid.
bool designZPlaneFilter (const FilterModelDescriptor&, ZPlaneDesign&, double sampleRate, float cutoffHz,
                         float resonance, float track, float transform) noexcept;

// One sample through both sections in series, in double precision.
float processMorphCascadeSample (const ZPlaneDesign&, ZPlaneSectionStates&, float x) noexcept;

// Families with a section form: low-pass, high-pass, band-pass, notch, peak and shelves.
bool isZPlaneFamily (int32_t family) noexcept;

// The per-block Z Mode facts.
struct ZModeBlock
{
    bool zModeEngine = true;       // `morphEngine` is "Z Mode" (or missing)
    bool enabled = true;           // `zPlaneMorphEnable` on (or missing)
    int filterCount = 2;
    bool parallel = true;
    int slot0Model = -1;           // the models last requested for slots 0 and 1
    int slot1Model = -1;
};

// Z Mode: with two filters in parallel, the filter structure of slot 0's model is morphed into
// slot 1's by X, and the result is crossfaded over the weighted blend in 10 ms.
class ZModeMorph
{
public:
    void prepare (double sampleRate) noexcept;

    // Decides the block's use flag; returns the status code for the editor.
    ZModeStatus beginBlock (const ZModeBlock&) noexcept;

    // Inside the parallel routing, after the blend: the pair with the Z output crossfaded in.
    StereoSample process (const FilterSlotBank&, int filterCount, float x, StereoSample driven,
                          const FilterControls&, float character, StereoSample parallel) noexcept;

    bool inUse() const noexcept { return use; }
    float crossfade() const noexcept { return crossfadePosition; }

private:
    bool computeOutput (const FilterSlotBank&, int filterCount, float x, StereoSample driven, const FilterControls&,
                        float character) noexcept;
    const ZPlaneDesign* designFor (const FilterModelDescriptor& modelA, const FilterModelDescriptor& modelB,
                                   const FilterControls&, float u) noexcept;

public:
    // What the sample loop reads of a design's section, formed once with the design: g, g + k,
    // the denominator 1 + g (g + k), the three output mixes, each twice (a lane per channel), and
    // whether the section is usable.
    struct alignas (16) CascadeSection
    {
        using Lanes = std::array<double, 2>;
        Lanes g { 1.0, 1.0 }, gk { 2.0, 2.0 }, den { 3.0, 3.0 }, highPassMix { 1.0, 1.0 }, bandPassMix { 1.0, 1.0 },
            lowPassMix { 1.0, 1.0 };
        bool usable = true;
    };

    // The section states of both channels side by side: s1 and s2 of section 1, then of section
    // 2, each as a left and right pair.
    struct alignas (16) PairStates
    {
        std::array<double, 8> values {};
    };

private:
    // The designs repeat while the controls and the position stand still: each is kept with the
    // exact inputs it was made from and made again only when one of them changed.
    struct DesignMemo
    {
        const FilterModelDescriptor* modelA = nullptr;
        const FilterModelDescriptor* modelB = nullptr;
        std::array<uint32_t, 4> controlBits {};   // cutoff, resonance, track, transform
        bool known = false;                       // the fields above hold; prepare forgets them with the rate
        bool valid = false;                       // both designs could be made
        ZPlaneDesign a, b;
        bool blendKnown = false;
        uint32_t positionBits = 0;
        bool blendValid = false;
        ZPlaneDesign blend;
        float trimGain = 1.0f;                    // of the blend
        std::array<CascadeSection, 2> cascade;    // of the blend
    };

    bool use = false;
    float smoothedPosition = 0.0f;
    float positionFactor = 0.0f;
    bool hasPosition = false;
    int32_t designKey = -1;
    int keySlotAModel = -2, keySlotBModel = -2;   // the models designKey was formed from; -2: none
    const FilterModelDescriptor* eligibleA = nullptr;   // the playing pair last found to have a section form
    const FilterModelDescriptor* eligibleB = nullptr;
    float crossfadePosition = 0.0f;
    float crossfadeStep = 0.0f;
    StereoSample output;
    bool hasOutput = false;
    PairStates states;
    DesignMemo memo;
    double sampleRate = 44100.0;
    bool stereo = true;
};
