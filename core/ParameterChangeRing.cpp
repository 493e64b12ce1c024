/*
 * Turns plain values set on the audio thread into queued normalised changes, and replays that
 * queue on the message thread as host notifications.
 */
#include "core/ParameterChangeRing.h"

#include <cmath>

void ParameterChangeRing::pushPlain (juce::RangedAudioParameter* parameter, std::atomic<float>* fallbackRawValue,
                                     float plainValue) noexcept
{
    if (parameter == nullptr)
    {
        if (fallbackRawValue != nullptr)
            fallbackRawValue->store (plainValue, std::memory_order_relaxed);
        return;
    }

    // NaN would pass the clamp unchanged and reach the host as a parameter value.
    if (std::isnan (plainValue))
        return;

    const auto normalised = juce::jlimit (0.0f, 1.0f, parameter->convertTo0to1 (plainValue));
    // Compared with the value the parameter holds now, not with those still queued, so a value
    // repeated before the next delivery is queued again.
    if (std::abs (parameter->getValue() - normalised) < 1.0e-6f)
        return;

    push (*parameter, normalised);
}

int ParameterChangeRing::deliverToHost()
{
    return drain ([] (juce::RangedAudioParameter& parameter, float normalisedValue)
    {
        parameter.beginChangeGesture();
        parameter.setValueNotifyingHost (normalisedValue);
        parameter.endChangeGesture();
    });
}
