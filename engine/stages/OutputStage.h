#pragma once

#include <juce_core/juce_core.h>

#include "engine/stages/StereoSample.h"
#include "engine/stages/TrimAndPan.h"

#if JUCE_USE_SSE_INTRINSICS
 #include <xmmintrin.h>
#endif

struct OutputStageSettings
{
    float pan = 0.0f;            // -1 .. 1
    bool mono = false;
    bool singleChannel = false;  // the output bus has one channel
};

// Output trim, output mono fold and output pan on the mixed pair.
class OutputStage
{
public:
    void reset() noexcept { cachedTrimDb = 0.0f; cachedTrimGain = 1.0f; }

    void beginBlock (const OutputStageSettings& newSettings) noexcept { settings = newSettings; }

    // trimDb: the output trim of this sample, which glides and may be modulated.
    StereoSample process (StereoSample mixed, float trimDb) noexcept { return processWithGain (mixed, trimGain (trimDb)); }

    // The linear gain of a sample's trim, as process() forms it; pow only when the trim moved
    // since the previous sample.
    float trimGain (float trimDb) noexcept
    {
        if (! juce::exactlyEqual (trimDb, cachedTrimDb))
        {
            cachedTrimDb = trimDb;
            cachedTrimGain = trimGainFromDb (trimDb);
        }
        return cachedTrimGain;
    }

    // trimGain() for a run of samples; four at a time while they stand at the cached trim.
    void trimGains (const float* trimDb, float* into, int numSamples) noexcept
    {
        int k = 0;
       #if JUCE_USE_SSE_INTRINSICS
        for (; k + 4 <= numSamples; k += 4)
        {
            if (_mm_movemask_ps (_mm_cmpeq_ps (_mm_loadu_ps (trimDb + k), _mm_set1_ps (cachedTrimDb))) == 0xf)
                _mm_storeu_ps (into + k, _mm_set1_ps (cachedTrimGain));
            else
                for (int i = k; i < k + 4; ++i)
                    into[i] = trimGain (trimDb[i]);
        }
       #endif
        for (; k < numSamples; ++k)
            into[k] = trimGain (trimDb[k]);
    }

    // process() with the trim's gain already formed.
    StereoSample processWithGain (StereoSample mixed, float gain) const noexcept
    {
        float left = gain * mixed.left;
        float right = gain * mixed.right;

        if (settings.mono)
            left = right = (left + right) * 0.5f;

        if (settings.singleChannel)
            right = left;
        else
            applyPanLaw (settings.pan, left, right);

        return { left, right };
    }

    const OutputStageSettings& blockSettings() const noexcept { return settings; }

private:
    OutputStageSettings settings;
    float cachedTrimDb = 0.0f;
    float cachedTrimGain = 1.0f;
};
