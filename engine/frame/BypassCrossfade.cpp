#include "engine/frame/BypassCrossfade.h"

#include <algorithm>

void BypassCrossfade::prepare (double sampleRate, int maximumBlockSize, int maximumLatency, bool bypassed)
{
    maxDelay = std::max (0, maximumLatency);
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

void BypassCrossfade::writeDry (const float* inputLeft, const float* inputRight, int numSamples, bool monoOutput) noexcept
{
    blockStart = writePosition;
    if (inputLeft == nullptr)
        return;

    for (int i = 0; i < numSamples; ++i)
    {
        const float l = inputLeft[i];
        const float r = inputRight != nullptr ? inputRight[i] : l;
        const float first = (inputRight != nullptr && monoOutput) ? 0.5f * (l + r) : l;
        ringLeft[(size_t) writePosition] = first;
        ringRight[(size_t) writePosition] = monoOutput ? first : r;
        if (++writePosition == ringSize)
            writePosition = 0;
    }
}

void BypassCrossfade::apply (float* outputLeft, float* outputRight, int numSamples, int delaySamples) noexcept
{
    if (outputLeft == nullptr || numSamples < 1)
        return;

    const int delay = std::clamp (delaySamples, 0, maxDelay);
    int readPosition = (blockStart - delay) % ringSize;
    if (readPosition < 0)
        readPosition += ringSize;

    for (int i = 0; i < numSamples; ++i)
    {
        const float r = std::clamp (ramp.getNextValue(), 0.0f, 1.0f);
        const float dryLeft = ringLeft[(size_t) readPosition];
        const float dryRight = ringRight[(size_t) readPosition];
        if (++readPosition == ringSize)
            readPosition = 0;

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
}
