#pragma once

#include "support/OfflineHost.h"

#include <gtest/gtest.h>

// Writing a parameter's plain value, through the host's automation call or straight to the
// parameter as a host does, and a parameter's index in the processor.
namespace tavo::test
{
inline void setPlain (OfflineHost& host, const juce::String& id, float plainValue)
{
    auto* parameter = host.processor().getParameterState().getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    host.setParameter (id, parameter->convertTo0to1 (plainValue));
}

inline void setPlain (TAVOAudioProcessor& processor, const juce::String& id, float plainValue)
{
    auto* parameter = processor.getParameterState().getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

inline int parameterIndex (TAVOAudioProcessor& processor, const juce::String& id)
{
    return processor.getParameterState().getParameter (id)->getParameterIndex();
}
} // namespace tavo::test
