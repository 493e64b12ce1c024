#include "engine/filters/FilterSlot.h"

#include "engine/filters/LimitedStereoPair.h"
#include "engine/frame/FiniteClampLanes.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float slotOutputLimit = 32.0f;

int legalModel (int modelIndex) noexcept
{
    const int size = (int) getModelCatalogue().size();
    return modelIndex < 0 || modelIndex >= size ? 0 : modelIndex;
}

float limitedSlotOutput (float y) noexcept
{
    return std::isfinite (y) ? std::clamp (y, -slotOutputLimit, slotOutputLimit) : 0.0f;
}

// limitedSlotOutput of both slots' pairs, in one step where SSE lanes are at hand.
void limitSlotPairs (StereoSample& first, StereoSample& second) noexcept
{
   #if defined (__SSE2__)
    alignas (16) float out[4];
    static_assert (slotOutputLimit >= 32.0f && slotOutputLimit <= 32.0f, "the lanes clamp to 32");
    _mm_store_ps (out, tavo::engine::finiteClampedLanes32 (_mm_setr_ps (first.left, first.right, second.left, second.right)));
    first = { out[0], out[1] };
    second = { out[2], out[3] };
   #else
    first = { limitedSlotOutput (first.left), limitedSlotOutput (first.right) };
    second = { limitedSlotOutput (second.left), limitedSlotOutput (second.right) };
   #endif
}
} // namespace

void FilterSlot::prepare (double sampleRate, int maximumBlockSize, int numChannels)
{
    const bool fadeRunning = crossfading && targetModel >= 0;
    for (auto& m : models)
        m.prepare (sampleRate, maximumBlockSize, numChannels);
    crossfadeStep = (float) (1.0 / (sampleRate * crossfadeSeconds));
    for (auto& m : models)
        m.reset();
    crossfading = false;
    crossfadePosition = 0.0f;

    if (fadeRunning)
    {
        activeIndex = 1 - activeIndex;
        currentModel = targetModel;
    }
    if (queuedModel >= 0 && queuedModel != currentModel)
    {
        // No fade across a preparation: the queued model plays at once.
        playing().setModel (&getModelCatalogue()[(size_t) queuedModel]);
        currentModel = targetModel = queuedModel;
    }
    queuedModel = -1;
}

void FilterSlot::requestModel (int modelIndex) noexcept
{
    modelIndex = legalModel (modelIndex);
    requestedModel = modelIndex;

    if (crossfading)
    {
        queuedModel = modelIndex == targetModel ? -1 : modelIndex;
        return;
    }
    if (modelIndex == currentModel)
        return;
    startCrossfade (modelIndex);
}

void FilterSlot::startCrossfade (int modelIndex) noexcept
{
    targetModel = modelIndex;
    auto& next = standby();
    next.setModel (&getModelCatalogue()[(size_t) modelIndex]);
    next.reset();
    crossfadePosition = 0.0f;
    crossfading = true;
}

void FilterSlot::finishCrossfade() noexcept
{
    activeIndex = 1 - activeIndex;
    currentModel = targetModel;
    crossfading = false;
    crossfadePosition = 0.0f;

    const int waiting = queuedModel;
    queuedModel = -1;
    if (waiting >= 0 && waiting != currentModel)
        startCrossfade (waiting);
}

float FilterSlot::runChannel (int channel, float in, const FilterControls& controls, float position) noexcept
{
    float y = processFilterModel (playing(), channel, in, controls);
    if (crossfading)
    {
        const float ys = processFilterModel (standby(), channel, in, controls);
        y = y * (1.0f - position) + ys * position;
    }
    return limitedSlotOutput (y);
}

StereoSample FilterSlot::process (StereoSample in, const FilterControls& controls, bool stereo) noexcept
{
    // The position mixed in a sample is the one before the advance, so the last mixed sample is
    // still below 1 and the next one plays the new instance alone.
    const float position = crossfadePosition;
    StereoSample out;
    if (stereo)
    {
        // The instances keep their own states: the playing one's pair, then the standby one's,
        // give what the two channels one after the other give.
        out = processFilterModelPair (playing(), in.left, in.right, controls);
        if (crossfading)
        {
            const auto incoming = processFilterModelPair (standby(), in.left, in.right, controls);
            out.left = out.left * (1.0f - position) + incoming.left * position;
            out.right = out.right * (1.0f - position) + incoming.right * position;
        }
        out = finiteClampedPair32 (out);
    }
    else
        out.left = out.right = runChannel (0, in.left, controls, position);

    if (crossfading)
    {
        crossfadePosition += crossfadeStep;
        if (crossfadePosition >= 1.0f)
            finishCrossfade();
    }
    return out;
}

bool FilterSlot::processStereoPair (FilterSlot& first, FilterSlot& second, StereoSample in, const FilterControls& controls,
                                    StereoSample& firstOut, StereoSample& secondOut) noexcept
{
    // Without a fade a slot's sample is its playing instance's pair, limited; the position stands.
    if (first.crossfading || second.crossfading
        || ! processStateVariablePairs (first.playing(), second.playing(), in.left, in.right, controls, firstOut, secondOut))
        return false;
    limitSlotPairs (firstOut, secondOut);
    return true;
}
