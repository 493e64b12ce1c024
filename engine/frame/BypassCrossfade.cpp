/*
 * Keeps a ring of recent dry input and blends a delayed copy of it over the processed output,
 * steered by a linear ramp on which 0 is processed and 1 is dry. In each block setTarget picks the
 * end to glide to, writeDry stores the input and notes where the block began, and apply reads from
 * that point minus the delay. Because the ring is a copy, the output may be rendered over the
 * input's memory between writeDry and apply. Only prepare allocates.
 */
#include "engine/frame/BypassCrossfade.h"

#include <algorithm>

void BypassCrossfade::prepare (double sampleRate, int maximumBlockSize, int maximumLatency, bool bypassed)
{
    maxDelay = std::max (0, maximumLatency);
    // With blocks of 512 and a latency of 100 the ring has 613 slots: the 512 new samples and the
    // 100 before them are all still held, with one slot spare.
    ringSize = std::max (1, maximumBlockSize) + maxDelay + 1;
    ringLeft.assign ((size_t) ringSize, 0.0f);
    ringRight.assign ((size_t) ringSize, 0.0f);
    writePosition = blockStart = 0;

    ramp.reset (rampLengthInSamples (rampSeconds, sampleRate));
    ramp.setCurrentAndTargetValue (bypassed ? 1.0f : 0.0f);
}

void BypassCrossfade::setTarget (bool bypassed) noexcept
{
    ramp.setTargetValue (bypassed ? 1.0f : 0.0f);
}

// numSamples must stay within the maximumBlockSize given to prepare, otherwise the end of the
// block overwrites older samples that apply still reads at a long delay.
void BypassCrossfade::writeDry (const float* inputLeft, const float* inputRight, int numSamples, bool monoOutput) noexcept
{
    blockStart = writePosition;
    if (inputLeft == nullptr)
        return;

    // The block in the stretches between the ring's wraps, each a plain loop over its samples.
    for (int i = 0; i < numSamples;)
    {
        // With 613 slots, a write position of 600 and 64 samples, the first pass copies 13 up to
        // the ring's end and the second copies 51 from slot 0.
        const int count = std::min (numSamples - i, ringSize - writePosition);
        const float* const l = inputLeft + i;
        float* const toLeft = ringLeft.data() + writePosition;
        float* const toRight = ringRight.data() + writePosition;
        if (inputRight == nullptr)
        {
            std::copy (l, l + count, toLeft);
            std::copy (l, l + count, toRight);
        }
        else if (monoOutput)
        {
            const float* const r = inputRight + i;
            for (int k = 0; k < count; ++k)
                toLeft[k] = toRight[k] = 0.5f * (l[k] + r[k]);
        }
        else
        {
            std::copy (l, l + count, toLeft);
            std::copy (inputRight + i, inputRight + i + count, toRight);
        }
        i += count;
        writePosition += count;
        if (writePosition == ringSize)
            writePosition = 0;
    }
}

void BypassCrossfade::apply (float* outputLeft, float* outputRight, int numSamples, int delaySamples) noexcept
{
    if (outputLeft == nullptr || numSamples < 1)
        return;

    const int delay = std::clamp (delaySamples, 0, maxDelay);
    // The remainder keeps the sign of a negative difference: block start 10, delay 100 and 613
    // slots give -90, which the next step lifts to slot 523.
    int readPosition = (blockStart - delay) % ringSize;
    if (readPosition < 0)
        readPosition += ringSize;

    // Sample by sample while the ramp glides.
    int i = 0;
    // One ramp step serves both channels of a sample, so left and right keep the same mix.
    for (; i < numSamples && ramp.isSmoothing(); ++i)
    {
        const float r = std::clamp (ramp.getNextValue(), 0.0f, 1.0f);
        const float dryLeft = ringLeft[(size_t) readPosition];
        const float dryRight = ringRight[(size_t) readPosition];
        if (++readPosition == ringSize)
            readPosition = 0;

        // Within a millionth of either end the blend is skipped: the dry sample is copied exactly,
        // or the output stays untouched.
        if (r >= 0.999999f)
        {
            outputLeft[i] = dryLeft;
            if (outputRight != nullptr)
                outputRight[i] = dryRight;
        }
        else if (r > 1.0e-6f)
        {
            outputLeft[i] += r * (dryLeft - outputLeft[i]);
            if (outputRight != nullptr)
                outputRight[i] += r * (dryRight - outputRight[i]);
        }
    }

    // A ramp that stands gives its target for every sample left: fully processed leaves the
    // output as it is, the rest takes one share in the stretches between the ring's wraps.
    const float r = std::clamp (ramp.getTargetValue(), 0.0f, 1.0f);
    const bool dryOnly = r >= 0.999999f;
    if (! dryOnly && ! (r > 1.0e-6f))
        return;

    while (i < numSamples)
    {
        // i and readPosition carry on from the glide loop, so a ramp that stops in mid-block joins
        // this part without a gap.
        const int count = std::min (numSamples - i, ringSize - readPosition);
        const float* const dryLeft = ringLeft.data() + readPosition;
        const float* const dryRight = ringRight.data() + readPosition;
        float* const left = outputLeft + i;
        float* const right = outputRight != nullptr ? outputRight + i : nullptr;
        if (dryOnly)
        {
            std::copy (dryLeft, dryLeft + count, left);
            if (right != nullptr)
                std::copy (dryRight, dryRight + count, right);
        }
        else
        {
            for (int k = 0; k < count; ++k)
                left[k] += r * (dryLeft[k] - left[k]);
            if (right != nullptr)
                for (int k = 0; k < count; ++k)
                    right[k] += r * (dryRight[k] - right[k]);
        }
        i += count;
        readPosition += count;
        if (readPosition == ringSize)
            readPosition = 0;
    }
}
