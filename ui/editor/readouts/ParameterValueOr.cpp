/*
 * Looks up a parameter by identifier and reads its value atomically, without creating anything for
 * unknown identifiers.
 */
#include "ui/editor/readouts/ParameterValueOr.h"

namespace tavo::ui
{
float parameterValueOr (const juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, float fallback)
{
    if (const auto* raw = state.getRawParameterValue (parameterId))
        return raw->load();
    return fallback;
}
} // namespace tavo::ui
