#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/modulation/RouteFields.h"

#include "core/TAVOAudioProcessor.h"

namespace
{
using tavo::ui::movementSourceIndex;
constexpr float liveDisplayStep = 0.0001f;
} // namespace

// The one way the phrase window closes: "Close", the route strip's close button, a state change
// and the editor's own end. With commit the session stores the phrase the window shows.
// Called from inside the window's own close hook: after the reset it touches only the editor.
void TAVOAudioProcessorEditor::closeMovementPhraseEditor (bool commit)
{
    if (movementPhrasePopup == nullptr)
        return;

    if (commit)
        movementPhrasePopup->commit();
    removeChildComponent (movementPhrasePopup.get());
    movementPhrasePopup.reset();
    resized();
}

// Polarity, playhead and output as the engine last published them; the grid repaints only when
// one of them moved.
void TAVOAudioProcessorEditor::feedPhraseGridLiveDisplay()
{
    if (movementPhrasePopup == nullptr)
        return;

    auto& grid = movementPhrasePopup->grid;
    const auto* polarity = timerValues().movementPolarity;
    const auto bipolar = polarity != nullptr && polarity->load() >= 0.5f;
    if (grid.bipolar != bipolar)
    {
        grid.bipolar = bipolar;
        grid.repaint();
    }

    const auto phase = juce::jlimit (0.0f, 1.0f, processorRef.getEngineMeters().movementPlayhead.get());
    const auto output = processorRef.getModulationSnapshot().sourceValue (movementSourceIndex);
    const auto value = bipolar ? juce::jlimit (-1.0f, 1.0f, output) : juce::jlimit (0.0f, 1.0f, output);
    if (std::abs (phase - grid.playheadPhase) >= liveDisplayStep || std::abs (value - grid.playheadValue) >= liveDisplayStep)
        grid.setPlayhead (phase, value);
}

// The call-out box owns itself and goes once dismissed; it must not wait for a click that the
// closed editor can no longer receive.
void TAVOAudioProcessorEditor::dismissFilterCurveCallOut()
{
    if (auto* box = filterCurveCallOut.getComponent())
        box->dismiss();
}
