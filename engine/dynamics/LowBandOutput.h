#pragma once

#include <algorithm>
#include <cmath>

// The low band of the final output at the host rate, for the analysis display: a one-pole
// low-pass per channel at the low-end control's corner, averaged to mono.
class LowBandOutput
{
public:
    void reset() noexcept { stateLeft = stateRight = 0.0f; }

    // right may be null for a mono output. cornerHz: the low-end corner (120 Hz when missing).
    void process (const float* left, const float* right, int numSamples, float cornerHz, double sampleRate,
                  float* out) noexcept
    {
        const float f = std::clamp (cornerHz, 20.0f, 400.0f);
        const float a = (float) std::exp (-2.0 * 3.14159265358979323846 * (double) f / std::max (sampleRate, 1.0));
        for (int i = 0; i < numSamples; ++i)
        {
            const float l = left[i];
            const float r = right != nullptr ? right[i] : l;
            stateLeft += (1.0f - a) * (l - stateLeft);
            stateRight += (1.0f - a) * (r - stateRight);
            out[i] = 0.5f * (stateLeft + stateRight);
        }
    }

    float stateLeft = 0.0f, stateRight = 0.0f;
};
