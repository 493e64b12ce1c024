#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <vector>

// Up- and down-sampling by 2 or 4 through cascaded half-band stages, each a pair of allpass chains
// (polyphase IIR, minimum phase; the lighter of the two qualities, fractional latency). Every
// sample of a pair of channels runs as one four-lane vector: the two channels side by side, once
// through the direct chain and once through the delayed one; each lane does the scalar arithmetic
// of its own chain in the same order, so the result does not depend on the lanes.
class HalfBandOversampler
{
public:
    // Outside processing: one stage per doubling (1 gives 2×, 2 gives 4×).
    void prepare (int channels, int numStages, int maximumBlockSize);
    void reset() noexcept;

    int getFactor() const noexcept { return 1 << (int) stages.size(); }
    float getLatencyInSamples() const noexcept { return latency; }

    // Returns the oversampled block, which lives in this object until the next call.
    juce::dsp::AudioBlock<float> processSamplesUp (const juce::dsp::AudioBlock<float>& input) noexcept;
    // Reads the block processSamplesUp returned and writes the host-rate result.
    void processSamplesDown (juce::dsp::AudioBlock<float>& output) noexcept;

    static constexpr int maximumCoefficients = 15;

    // One chain of allpass sections: the direct path's coefficients, then the delayed path's.
    struct Chain
    {
        std::array<float, maximumCoefficients> alpha {};
        int numDirect = 0, numDelayed = 0;
        float latency = 0.0f;   // its group delay near DC, in its own rate's samples
    };
    // The chain designed for one transition width and stop-band level.
    static Chain design (float normalisedTransitionWidth, float stopbandDb);

private:
    // Per pair of channels, the chain's state: one vector per section, lanes
    // { first direct, second direct, first delayed, second delayed }.
    struct alignas (16) PairState
    {
        float v[maximumCoefficients][4] {};
        float delay[4] {};   // the down-sampler's delayed-path output of the previous sample
    };

    struct Stage
    {
        Chain up, down;
        std::vector<PairState> upState, downState;
        juce::AudioBuffer<float> buffer;   // this stage's output at its doubled rate
    };

    void upStage (Stage&, const float* const* in, int numIn) noexcept;
    void downStage (Stage&, float* const* out, int numOut) noexcept;

    std::vector<Stage> stages;
    std::vector<const float*> inputPointers;
    std::vector<float*> outputPointers;
    int numChannels = 0;
    int maximumSamples = 0;
    float latency = 0.0f;
};
