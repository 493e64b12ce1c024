#pragma once

#include "core/AudioHistoryRing.h"
#include "core/SharedShape.h"
#include "core/ShapeText.h"
#include "engine/filters/FilterSlotBank.h"
#include "engine/modulation/MovementModulatorState.h"
#include "parameters/ParameterPointerTables.h"
#include "parameters/RealtimeParameterCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// The calls the engine makes back into the instance that owns it, all from the audio thread and
// none of them allocating, locking or waiting.
class EngineHostCalls
{
public:
    virtual ~EngineHostCalls() = default;

    // At the start of every block: carries out what the last state apply asked for.
    virtual void takeNonParameterStateAtBlockStart() noexcept = 0;
    // The host's play head for this block, or null.
    virtual juce::AudioPlayHead* hostPlayHead() const noexcept = 0;
    // Queues a change of one of the instance's parameters (plain value) for the host to hear about;
    // without a parameter object the plain value goes straight into fallbackRawValue.
    virtual void setParameterFromAudioThread (juce::RangedAudioParameter* parameter, std::atomic<float>* fallbackRawValue,
                                              float plainValue) noexcept = 0;
    // The latency the block was computed with.
    virtual void queueLatencyChange (int blockLatencySamples) noexcept = 0;
};

// Everything the engine reads or plays that the owning instance keeps: plain references, all
// constructed before the engine and outliving it.
struct EngineConnections
{
    EngineHostCalls& host;
    const RealtimeParameterCache& parameterCache;
    const ParameterPointerTables& pointerTables;
    FilterSlotBank& filterSlots;
    SharedShape<ShapeText::shapePoints>& customLfoShape;
    MovementModulatorState& movement;
    AudioHistoryRing& history;
};
