#pragma once

#include "engine/modulation/ModulationSourceTable.h"

#include <array>

constexpr int numTriggerWatchSignalValues = 60;
using TriggerWatchValues = std::array<float, numTriggerWatchSignalValues>;

// One sidechain target band as the watch signals see it.
struct WatchTargetBand
{
    bool enabled = false;
    float lowHz = 20.0f, highHz = 300.0f;
};

// What the eight matrix triggers can watch, for one render sample.
struct TriggerWatchInputs
{
    // Normalised control values: cutoff, resonance and morph X/Y/Z as applied in the previous
    // sample; drive, mix, track, transform, character, output trim of this sample before modulation.
    float cutoff = 0.0f, resonance = 0.0f, drive = 0.0f, mix = 0.0f, morphX = 0.0f, morphY = 0.0f, morphZ = 0.0f;
    float track = 0.0f, transform = 0.0f, character = 0.0f, outputTrim = 0.0f;
    std::array<float, 3> lfo {};          // bipolar outputs
    std::array<float, 3> envelope {};
    float follower = 0.0f;
    const float* detectorFull = nullptr;  // null: absent
    const float* detectorLow = nullptr;
    const float* detectorHigh = nullptr;
    float sidechainLevel = 0.0f;
    std::array<WatchTargetBand, 3> targetBands {};
    float lowBandMaxHz = 120.0f, highBandMinHz = 4000.0f;
    StereoAnalysis stereo;
    float mainLevel = 0.0f;
    MidiRenderValues midi;
    std::array<float, 4> macro {};
    float morphIntensity = 0.0f, morphTime = 0.0f;   // normalised
};

// The 60 watch values, each 0 to 1 (LFOs and pitch bend as 0.5 + 0.5 x value; time/pitch 0).
void buildTriggerWatchSignals (const TriggerWatchInputs&, TriggerWatchValues&) noexcept;

// One of them, for a trigger that watches only that one.
float triggerWatchSignal (const TriggerWatchInputs&, int index) noexcept;
