#pragma once

#include "engine/frame/RelaxedValue.h"

#include <array>
#include <cstdint>

// The meter record the editor reads on its timer without locking. The audio thread writes each
// field with a relaxed store once per block; a reader may see fields from two different blocks.
// The render writes everything up to lastRenderTimeMs; the frame rewrites the six output fields
// after its bypass crossfade (the signal the host receives) and adds the CPU load.
struct EngineMeters
{
    std::array<RelaxedValue<float>, 3> lfoOutput {};
    std::array<RelaxedValue<float>, 3> lfoPhase {};

    // Loudness match measurement.
    RelaxedValue<float> matchInputRms = 0.1f;
    RelaxedValue<float> matchOutputRms = 0.1f;
    RelaxedValue<float> preMatchOutputRms = 0.1f;
    RelaxedValue<float> matchGainRms = 1.0f;
    RelaxedValue<float> inputMeanSquare = 0.01f;
    RelaxedValue<float> outputMeanSquare = 0.01f;
    RelaxedValue<bool> matchMeasured = false;

    RelaxedValue<float> inputRmsMono = 0.0f;
    RelaxedValue<float> inputPeakMono = 0.0f;
    RelaxedValue<float> outputRmsMono = 0.0f;
    RelaxedValue<float> outputPeakMono = 0.0f;
    RelaxedValue<float> inputRmsLeft = 0.0f, inputPeakLeft = 0.0f;
    RelaxedValue<float> inputRmsRight = 0.0f, inputPeakRight = 0.0f;
    RelaxedValue<float> outputRmsLeft = 0.0f, outputPeakLeft = 0.0f;
    RelaxedValue<float> outputRmsRight = 0.0f, outputPeakRight = 0.0f;
    RelaxedValue<float> limiterInputRmsLeft = 0.0f, limiterInputPeakLeft = 0.0f;
    RelaxedValue<float> limiterInputRmsRight = 0.0f, limiterInputPeakRight = 0.0f;

    RelaxedValue<float> stereoWidth = 0.0f;        // side-to-mid ratio of the output, 0 .. 4
    RelaxedValue<float> stereoCorrelation = 1.0f;  // -1 .. 1

    RelaxedValue<float> lowEndReductionDb = 0.0f;
    RelaxedValue<float> sidechainReductionDb = 0.0f;
    RelaxedValue<float> lowBandReductionDb = 0.0f;
    RelaxedValue<float> highBandReductionDb = 0.0f;
    RelaxedValue<float> limiterReductionDb = 0.0f;

    RelaxedValue<float> hostBpm = 120.0f;
    std::array<RelaxedValue<float>, 3> morphPosition {};   // the final morph X, Y, Z of the block
    RelaxedValue<int32_t> zModeStatus = 0;                  // the block's ZModeStatus code
    // Morph X, Y, Z, cutoff, resonance, drive, mix, track, transform.
    std::array<RelaxedValue<float>, 9> meanModulationOffset {};

    // The movement phrase's phase (0 = start, 1 = end) and each matrix trigger's watched value
    // (0 to 1), both at the block's last sample.
    RelaxedValue<float> movementPlayhead = 0.0f;
    std::array<RelaxedValue<float>, 8> triggerWatchLevels {};

    // The rate the block was rendered at: the host rate times the block's oversampling factor.
    RelaxedValue<double> renderSampleRate = 0.0;

    // The last completed MIDI learn: macro 1 to 4 (0 none), its controller (negative none) and
    // juce::Time::getMillisecondCounter() at completion (0 none; compare without sign, it wraps).
    RelaxedValue<int32_t> lastLearnedMacro = 0;
    RelaxedValue<int32_t> lastLearnedController = -1;
    RelaxedValue<uint32_t> lastLearnTimeMs = 0u;

    // juce::Time::getMillisecondCounterHiRes() at the end of the last render: tells the editor
    // whether audio is running.
    RelaxedValue<double> lastRenderTimeMs = 0.0;

    // Smoothed share of the block's real-time duration spent processing, in percent.
    RelaxedValue<float> cpuLoadPercent = 0.0f;
};
