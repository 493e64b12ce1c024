#pragma once

// Changing the oversampling factor resets the oversamplers and re-initialises the whole engine
// at the new rate, which would click. The switch dips the output instead: a cosine fade-out over
// at least 4 ms (whole blocks), the change, then a sine fade-in of the same length.
class FactorSwitch
{
public:
    enum class Phase { idle = 0, fadingOut = 1, fadingIn = 2 };

    struct FadeResult
    {
        bool fadeOutEnded = false;   // the factor below takes effect from the next block
        bool factorChanged = false;  // it differs from the one before: reset the oversamplers
        int factor = 1;
    };

    void reset (int factor) noexcept;

    // Start of a block: takes the requested factor (already capped) and returns the factor the
    // block runs at. A request that differs from the active factor starts a fade-out in this block.
    int beginBlock (int requestedFactor, int numSamples, double sampleRate) noexcept;

    // After the render: fades the output channels. maximumFactor caps the factor switched to.
    FadeResult applyFade (float* const* channels, int numChannels, int numSamples, int maximumFactor) noexcept;

    Phase phase() const noexcept { return fadePhase; }
    int active() const noexcept { return activeFactor; }
    int pending() const noexcept { return pendingFactor; }
    int length() const noexcept { return fadeLength; }
    int remaining() const noexcept { return fadeRemaining; }

    // 4 ms at the rate, rounded up to whole blocks of n samples, at least one block.
    static int fadeLengthFor (double sampleRate, int numSamples) noexcept;

private:
    int activeFactor = 1;
    int pendingFactor = 1;
    int fadeLength = 0;
    int fadeRemaining = 0;
    Phase fadePhase = Phase::idle;
};
