#pragma once

#include "engine/filters/FilterSlotBank.h"
#include "engine/filters/ZModeMorph.h"
#include "engine/stages/StereoSample.h"

#include <array>

enum class FilterRouting : int
{
    parallel = 0,
    serial = 1,
    split = 2,
    midSide = 3
};

enum class MorphCurve : int
{
    linear = 0,
    equalPower = 1,
    sCurve = 2
};

// The filter section's per-block parameters, as plain values. Missing parameters keep these.
struct FilterSectionSettings
{
    int morphCount = 0;               // 0: 2 filters, 1: 4, anything else 8
    int routingMode = 0;              // "Parallel", "Serial", "Split", "Mid/Side"; others parallel
    bool retroMode = false;           // `ultra2Frame`
    int morphCurve = 0;               // "Linear", "EqualPower", "SCurve"
    float routingSplitHz = 900.0f;
    bool zModeEngine = true;          // `morphEngine` is "Z Mode"
    bool zPlaneMorphEnable = true;
    float morphIntensity = 1.0f;
    float morphTimeMs = 180.0f;

    int filterCount() const noexcept { return morphCount == 0 ? 2 : (morphCount == 1 ? 4 : 8); }
};

// One sample's modulated morph axes with their base (pre-modulation) values.
struct MorphAxes
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float baseX = 0.0f, baseY = 0.0f, baseZ = 0.0f;
};

// Everything the stage reads per sample besides the audio.
struct FilterSectionControls
{
    FilterControls filter;
    MorphAxes morph;
    float driveDb = 0.0f;   // the filter drive, for the neutral blend
};

// The "Filter / Morph" stage: runs the slots and blends them by the morph position (2, 4 or 8
// filters on a line, square or cube), or in series, split at a frequency, or as a mid/side pair;
// routing changes are declicked, Z Mode morphs the structure of two filters, and at rest the
// section hands back the dry signal exactly.
class MorphRouter
{
public:
    static constexpr int maxSlots = FilterSlotBank::numSlots;
    using Weights = std::array<float, maxSlots>;

    // On a new working rate; the curve shares, positions, routing and Z Mode start afresh.
    void prepare (double sampleRate) noexcept;

    // Once per block, after the slot model requests. Returns the Z Mode status for the editor.
    ZModeStatus beginBlock (const FilterSectionSettings&, const FilterSlotBank&) noexcept;

    // Per sample, when a route moves them: the morph intensity and time of this sample (the
    // block's values otherwise). Retro mode keeps intensity 1 and no morph time.
    void setIntensityAndTime (float morphIntensity, float morphTimeMs) noexcept;

    // One sample: driven is the filter drive's output, dry the signal before it.
    StereoSample process (FilterSlotBank&, StereoSample driven, StereoSample dry, const FilterSectionControls&) noexcept;

    // The routing alone for given slot weights (no Z Mode, declick or neutral blend); key receives
    // the routing key of the sample.
    StereoSample routeWithWeights (FilterSlotBank&, StereoSample driven, const FilterControls&, const Weights&, int& key) noexcept;

    float zModeCrossfade() const noexcept { return zMode.crossfade(); }

    // Advances the curve shares one sample and gives the slot weights of a position.
    void computeMorphWeights (int count, Weights& weights, float x, float y, float z) noexcept
    {
        weights = weightsFor (count, x, y, z);
        weightsFollowPosition = false;
        steadyArmed = false;
    }

    struct Position
    {
        float x = 0.0f, y = 0.0f, z = 0.0f;
    };
    Position finalPosition() const noexcept { return { finalAxes[0], finalAxes[1], finalAxes[2] }; }
    std::array<float, 3> curveShares() const noexcept { return shares; }

private:
    StereoSample processChanging (FilterSlotBank&, StereoSample driven, StereoSample dry, const FilterSectionControls&) noexcept;
    bool blendFirstTwo (FilterSlotBank&, StereoSample driven, const FilterControls&, const Weights&, StereoSample& out) noexcept;
    bool sameControlsAsLast (const FilterSectionControls&) const noexcept;
    Position advancePosition (const MorphAxes&, bool& repeated) noexcept;
    const Weights& weightsFor (int count, float x, float y, float z) noexcept;
    const Weights& formWeights (int count, float x, float y, float z) noexcept;
    StereoSample route (FilterSlotBank&, StereoSample driven, const FilterControls&, const Weights&, int& key,
                        bool& pairRan) noexcept;
    StereoSample blendEachSlot (FilterSlotBank&, StereoSample driven, const FilterControls&, const Weights&, int n,
                                float g) noexcept;
    StereoSample declick (StereoSample, int key) noexcept;
    float neutralAmount (const FilterSectionControls&, Position, bool positionRepeated) noexcept;

    double sampleRate = 44100.0;

    // Block values.
    int filterCount = 2;
    FilterRouting routing = FilterRouting::parallel;
    float intensity = 1.0f;
    float timeFactor = 0.0f;
    bool retroBlock = false;
    float lastTimeMs = -1.0f;   // the time the factor was computed for; -1: none yet
    float splitFactor = 0.0f;
    float declickDecay = 0.0f;
    float positionSmoothing = 1.0f;
    int keyBase = 0;

    // Morph position: smoothed base and final position per axis.
    std::array<float, 3> smoothedBase {}, finalAxes {};
    bool baseKnown = false, finalKnown = false;
    // Set when the last step left the smoothing state unchanged: the same axes, intensity and
    // factors then give settledPosition again.
    bool positionSettled = false;
    std::array<uint32_t, 6> positionFromBits {};
    Position settledPosition;

    // Curve shares: linear, equal-power, S-curve.
    int morphCurve = 0;
    int chosenCurve = 0;   // morphCurve clamped to a curve
    std::array<float, 3> shares {};
    // The weights repeat while the position and the shares stand still; kept with their exact inputs.
    std::array<uint32_t, 7> weightsFromBits {};
    bool weightsKnown = false;
    Weights lastWeights {};
    // The parallel blend's loudness scale of lastWeights, formed at its first use after them.
    bool lastGainKnown = false;
    float lastGain = 1.0f;
    // lastWeights were formed by process from the position it returned last, for this filter count
    // and curve, with the shares standing on that curve (so that they stay).
    bool weightsFollowPosition = false;
    float shareFactor = 0.0f;
    bool sharesInitialised = false;
    int sharesSettledOn = -1;   // the curve whose targets the shares stand on exactly; -1: moving
    bool sharesStand = false;   // initialised and settled on the chosen curve

    // The neutral amount repeats while its ten inputs stand still; kept with their exact bits.
    alignas (16) std::array<uint32_t, 10> neutralFromBits {};
    bool neutralKnown = false;
    float lastNeutralAmount = 1.0f;
    int saturatingInput = -1;   // the key entry whose term reached 1 in the last computation; -1: none

    // Routing.
    StereoSample splitLow;
    int lastKey = -1;
    bool keyKnown = false;
    StereoSample offsets, previousOutput;
    bool offsetsDecaying = false;   // false while both offsets are +0

    ZModeMorph zMode;

    // Set by a sample of two filters in parallel whose pair ran, with the routing key standing
    // and no declick offsets left: while the controls repeat those of that sample (lastControls)
    // and the position, weights and Z Mode stand still, the next sample repeats its every step
    // but the slots' and the Z Mode's filtering, and process takes the short way.
    bool steadyArmed = false;
    alignas (16) FilterSectionControls lastControls;
};
