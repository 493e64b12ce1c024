#pragma once

#include "engine/frame/LinearRamp.h"

#include <vector>

// Bypass runs the render all the time and crossfades its output against a copy of the input
// delayed by the current latency, so switching is click-free and the bypassed signal lines up
// with the processed one.
class BypassCrossfade
{
public:
    static constexpr double rampSeconds = 0.005;

    // Outside processing. The dry ring holds the largest block plus the largest latency the engine
    // can report, so a block never reads back samples that the same block has already overwritten.
    void prepare (double sampleRate, int maximumBlockSize, int maximumLatency, bool bypassed);

    // Once per block, before the dry ring is written.
    void setTarget (bool bypassed) noexcept;

    // Writes the block's input. A stereo input feeding a mono output is stored as its mid; a mono
    // output stores the same signal on both ring channels; a mono input repeats its one channel.
    void writeDry (const float* inputLeft, const float* inputRight, int numSamples, bool monoOutput) noexcept;

    // Crossfades the output (right may be null) against the dry signal delayed by delaySamples.
    void apply (float* outputLeft, float* outputRight, int numSamples, int delaySamples) noexcept;

    int capacity() const noexcept { return ringSize; }
    int maximumDelay() const noexcept { return maxDelay; }
    float currentPosition() const noexcept { return ramp.getCurrentValue(); }

private:
    std::vector<float> ringLeft, ringRight;
    int ringSize = 1;
    int maxDelay = 0;
    int writePosition = 0;
    int blockStart = 0;   // write position before the block: the crossfade reads from here
    LinearRamp ramp;
};
