#pragma once

#include <array>
#include <cstdint>

// The meter record the editor reads on its timer without locking. The audio thread writes each
// field with a plain store once per block; a reader may see fields from two different blocks.
// The render writes everything up to lastRenderTimeMs; the frame rewrites the six output fields
// after its bypass crossfade (the signal the host receives) and adds the CPU load.
struct EngineMeters
{
    std::array<float, 3> lfoOutput {};
    std::array<float, 3> lfoPhase {};

    // Loudness match measurement.
    float matchInputRms = 0.1f;
    float matchOutputRms = 0.1f;
    float preMatchOutputRms = 0.1f;
    float matchGainRms = 1.0f;
    float inputMeanSquare = 0.01f;
    float outputMeanSquare = 0.01f;
    bool matchMeasured = false;

    float inputRmsMono = 0.0f;
    float inputPeakMono = 0.0f;
    float outputRmsMono = 0.0f;
    float outputPeakMono = 0.0f;
    float inputRmsLeft = 0.0f, inputPeakLeft = 0.0f;
    float inputRmsRight = 0.0f, inputPeakRight = 0.0f;
    float outputRmsLeft = 0.0f, outputPeakLeft = 0.0f;
    float outputRmsRight = 0.0f, outputPeakRight = 0.0f;
    float limiterInputRmsLeft = 0.0f, limiterInputPeakLeft = 0.0f;
    float limiterInputRmsRight = 0.0f, limiterInputPeakRight = 0.0f;

    float stereoWidth = 0.0f;        // side-to-mid ratio of the output, 0 .. 4
    float stereoCorrelation = 1.0f;  // -1 .. 1

    float lowEndReductionDb = 0.0f;
    float sidechainReductionDb = 0.0f;
    float lowBandReductionDb = 0.0f;
    float highBandReductionDb = 0.0f;
    float limiterReductionDb = 0.0f;

    float hostBpm = 120.0f;
    std::array<float, 3> morphPosition {};   // the final morph X, Y, Z of the block
    int32_t zModeStatus = 0;                  // the block's ZModeStatus code
    // Morph X, Y, Z, cutoff, resonance, drive, mix, track, transform.
    std::array<float, 9> meanModulationOffset {};

    // juce::Time::getMillisecondCounterHiRes() at the end of the last render: tells the editor
    // whether audio is running.
    double lastRenderTimeMs = 0.0;

    // Smoothed share of the block's real-time duration spent processing, in percent.
    float cpuLoadPercent = 0.0f;
};
