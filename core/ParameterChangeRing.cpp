#include "core/ParameterChangeRing.h"

#include "core/TAVOAudioProcessor.h"

#include <cmath>

void TAVOAudioProcessor::setParameterFromAudioThread (juce::RangedAudioParameter* parameter,
                                                      std::atomic<float>* fallbackRawValue,
                                                      float plainValue) noexcept
{
    if (parameter == nullptr)
    {
        // Nobody to notify: the engine, which reads this storage, at least sees the value at once.
        if (fallbackRawValue != nullptr)
            fallbackRawValue->store (plainValue, std::memory_order_relaxed);
        return;
    }

    // NaN would pass the clamp unchanged and reach the host as a parameter value.
    if (std::isnan (plainValue))
        return;

    const auto normalised = juce::jlimit (0.0f, 1.0f, parameter->convertTo0to1 (plainValue));
    if (std::abs (parameter->getValue() - normalised) < 1.0e-6f)
        return;

    parameterChangeRing.push (*parameter, normalised);
}

void TAVOAudioProcessor::queueLatencyChange (int blockLatencySamples) noexcept
{
    parameterChangeRing.queueLatency (blockLatencySamples);
}

void TAVOAudioProcessor::handleAsyncUpdate()
{
    parameterChangeRing.drain ([] (juce::RangedAudioParameter& parameter, float normalisedValue)
    {
        // Each change in a gesture of its own, so hosts record it as a single automation edit.
        parameter.beginChangeGesture();
        parameter.setValueNotifyingHost (normalisedValue);
        parameter.endChangeGesture();
    });

    const auto latency = parameterChangeRing.takePendingLatency();
    if (latency >= 0 && latency != getLatencySamples())
        setLatencySamples (latency);
}

void TAVOAudioProcessor::timerCallback()
{
    // Through the virtual slot, so an override of the drain is honoured.
    handleAsyncUpdate();

    // After the drain, so the analysis reads the parameters the host has just been told about.
    updateSidechainTargetAnalysis();
}
