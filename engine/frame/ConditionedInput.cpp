/*
 * Writes the host-rate input, after a gliding trim gain, an optional mono fold and the pan, into a
 * buffer of its own. prepare sizes that buffer, and process fills it once per block and records in
 * present whether its contents belong to that block.
 */
#include "engine/frame/ConditionedInput.h"

#include "engine/frame/VexClones.h"

void ConditionedInput::prepare (double sampleRate, int capacity, float trimGain)
{
    // Whole groups of four samples per channel keep every channel's start aligned for vector code.
    const int samples = (juce::jmax (capacity, 1) + 3) / 4 * 4;
    // A capacity of 510 becomes 512.
    buffer.setSize (2, samples, false, false, true);
    buffer.clear();
    present = false;

    trim.reset (rampLengthInSamples (rampSeconds, sampleRate));
    trim.setCurrentAndTargetValue (trimGain);
}

TAVO_VEX_CLONES bool ConditionedInput::process (const float* inputLeft, const float* inputRight, int numSamples,
                                const InputStageSettings& settings) noexcept
{
    trim.setTargetValue (settings.gainTarget);

    present = inputLeft != nullptr && buffer.getNumChannels() >= 2 && buffer.getNumSamples() >= numSamples;
    if (! present)
    {
        // Keeps the glide in step with time, so the next usable block starts from the gain it
        // would have had.
        trim.skip (numSamples);
        return false;
    }

    float* outLeft = buffer.getWritePointer (0);
    float* outRight = buffer.getWritePointer (1);
    for (int i = 0; i < numSamples; ++i)
    {
        const float g = trim.getNextValue();
        float l = inputLeft[i] * g;
        float r = (inputRight != nullptr ? inputRight[i] : inputLeft[i]) * g;
        if (settings.mono)
            l = r = 0.5f * (l + r);
        // Panning follows the fold, so a mono signal can still be placed off centre.
        applyPanLaw (settings.pan, l, r);
        outLeft[i] = l;
        outRight[i] = r;
    }
    return true;
}
