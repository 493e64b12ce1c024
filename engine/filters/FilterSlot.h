#pragma once

#include "engine/filters/FilterModelKernel.h"
#include "engine/frame/FiniteClampLanes.h"
#include "engine/stages/StereoSample.h"

#include <array>
#include <cstring>

// One of the eight filter slots: the playing filter-model instance and the standby one that a
// model change loads, clears and crossfades into over 10 ms.
struct FilterSlot
{
    static constexpr int numSlots = 8;
    static constexpr double crossfadeSeconds = 0.01;

    // Outside processing. A running crossfade (and a request queued behind it) completes at
    // once, on cleared filter states.
    void prepare (double sampleRate, int maximumBlockSize, int numChannels);

    // Asks for a catalogue entry (out of range: entry 0). A request that arrives while a crossfade
    // runs waits for the end of that fade, so the slot always ends on the newest request.
    void requestModel (int modelIndex) noexcept;

    // One sample; with stereo false the left result is written to both channels.
    StereoSample process (StereoSample in, const FilterControls&, bool stereo) noexcept;

    // Two stereo slots fed the same pair: what process gives for each, the first then the second.
    // Returns false, having run neither, while either fades between models or plays a model that
    // is not of a state-variable family.
    static bool processStereoPair (FilterSlot& first, FilterSlot& second, StereoSample in, const FilterControls&,
                                   StereoSample& firstOut, StereoSample& secondOut) noexcept;

   #if defined (__SSE2__)
    // processStereoPair with its results as the lanes first left, first right, second left, second
    // right, for a caller that goes on in lanes; it also takes slots that play formant, peak,
    // shelf or phaser models.
    static bool processStereoPairLanes (FilterSlot& first, FilterSlot& second, StereoSample in, const FilterControls&,
                                        __m128& lanes) noexcept;
   #endif

    FilterModelState& playing() noexcept { return models[(size_t) activeIndex]; }
    const FilterModelState& playing() const noexcept { return models[(size_t) activeIndex]; }
    FilterModelState& standby() noexcept { return models[(size_t) (1 - activeIndex)]; }

    std::array<FilterModelState, 2> models;
    int activeIndex = 0;
    int currentModel = -1;     // the playing model; -1: none, the input passes
    int targetModel = -1;      // the model being faded to
    int queuedModel = -1;      // requested during a fade; -1: none
    int requestedModel = -1;   // the newest request
    bool crossfading = false;
    float crossfadePosition = 0.0f;
    float crossfadeStep = 0.0f;

private:
    void startCrossfade (int modelIndex) noexcept;
    void finishCrossfade() noexcept;
    float runChannel (int channel, float in, const FilterControls&, float position) noexcept;
};

#if defined (__SSE2__)
inline bool FilterSlot::processStereoPairLanes (FilterSlot& first, FilterSlot& second, StereoSample in,
                                                const FilterControls& controls, __m128& lanes) noexcept
{
    __m128 both;
    if (first.crossfading || second.crossfading
        || ! processFilterModelPairsLanes (first.playing(), second.playing(), in.left, in.right, controls, both))
        return false;
    lanes = tavo::engine::finiteClampedLanes32 (both);
    return true;
}
#endif
