/*
 * Writes modulation routes into the parameter state of the editor's processor, so that a view can
 * be shown with known modulation. Both route functions go through setPlain, which looks the state
 * up again on each call.
 */
#include "tools/render-editor/RenderRoutes.h"

#include "core/TAVOAudioProcessor.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"

namespace tavo::tools
{
juce::AudioProcessorValueTreeState& parameters (TAVOAudioProcessorEditor& editor)
{
    return static_cast<TAVOAudioProcessor&> (*editor.getAudioProcessor()).getParameterState();
}

void setPlain (TAVOAudioProcessorEditor& editor, const juce::String& id, float value)
{
    if (auto* parameter = parameters (editor).getParameter (id))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

void clearRoutes (TAVOAudioProcessorEditor& editor)
{
    // Only the on switches change, so a cleared route keeps its source, destination and amount.
    for (int n = 1; n <= 48; ++n)
        setPlain (editor, "modOn" + juce::String (n), 0.0f);
}

void setRoute (TAVOAudioProcessorEditor& editor, int n, int source, int destination, float amount, int mode)
{
    const auto number = juce::String (n);
    setPlain (editor, "modSrc" + number, (float) source);
    setPlain (editor, "modDst" + number, (float) destination);
    setPlain (editor, "modAmount" + number, amount);
    setPlain (editor, "modMode" + number, (float) mode);
    setPlain (editor, "modMin" + number, 0.0f);
    setPlain (editor, "modMax" + number, 1.0f);
    // Comes last, so a route that was off has its settings in place before it switches on.
    setPlain (editor, "modOn" + number, 1.0f);
}
} // namespace tavo::tools
