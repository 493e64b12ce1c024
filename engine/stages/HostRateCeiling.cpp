/*
 * Scans a block for peaks first and walks its samples only if one passes the ceiling, so a block
 * within it is read but not written.
 */
#include "engine/stages/HostRateCeiling.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>

int HostRateCeiling::process (float* const* channels, int numChannels, int numSamples, float ceiling) noexcept
{
    // The negated comparison turns a NaN ceiling away too.
    if (numChannels < 1 || numSamples < 1 || ! (ceiling > 0.0f))
        return 0;

    // Most blocks are within the ceiling: one vectorised scan per channel settles that.
    bool anyOver = false;
    // Channels past the second are neither scanned nor scaled.
    for (int ch = 0; ch < std::min (numChannels, 2) && ! anyOver; ++ch)
    {
        const auto range = juce::FloatVectorOperations::findMinAndMax (channels[ch], numSamples);
        anyOver = range.getStart() < -ceiling || range.getEnd() > ceiling;
    }
    if (! anyOver)
        return 0;

    float* left = channels[0];
    float* right = numChannels > 1 ? channels[1] : nullptr;
    int scaled = 0;

    for (int i = 0; i < numSamples; ++i)
    {
        // The louder channel sets the factor for both: with ceiling 1, samples 2 and 0.5 become 1
        // and 0.25.
        const float p = right != nullptr ? std::max (std::abs (left[i]), std::abs (right[i])) : std::abs (left[i]);
        if (p > ceiling)
        {
            // The clamp catches the last rounding step of the product.
            const float k = ceiling / p;
            left[i] = std::clamp (left[i] * k, -ceiling, ceiling);
            if (right != nullptr)
                right[i] = std::clamp (right[i] * k, -ceiling, ceiling);
            ++scaled;
        }
    }
    return scaled;
}
