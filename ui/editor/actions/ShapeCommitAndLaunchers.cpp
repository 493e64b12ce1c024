// The custom LFO shape between the shape editor and the processor, and the launchers of the
// phrase window and the custom filter curve editor.
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "core/TAVOAudioProcessor.h"
#include "ui/editor/modulation/RouteWriters.h"
#include "ui/editors/FilterShapeEditorPopup.h"
#include "ui/editors/PhraseTimelineEditorPopup.h"

#include <cmath>

namespace
{
// A choice parameter's raw value as an index: halves round away from zero, then the clamp.
int roundedIndex (juce::AudioProcessorValueTreeState& state, const juce::String& id, int fallback, int highest)
{
    auto* raw = state.getRawParameterValue (id);
    if (raw == nullptr)
        return fallback;
    return juce::jlimit (0, highest, (int) std::round (raw->load()));
}
} // namespace

void TAVOAudioProcessorEditor::commitCustomLfoShape (const std::array<float, 1025>& values)
{
    // The processor limits each point (a non-finite one to 0), hands the table over lock-free and
    // stores the text of what it kept, so the session and the sound agree.
    processorRef.setCustomLfoShape (values);
}

std::array<float, 1025> TAVOAudioProcessorEditor::currentCustomLfoShape() const
{
    return processorRef.customLfoShape.values();
}

// Opening never toggles: an open window is committed and replaced by one built from the
// parameters and the phrase the engine plays now.
void TAVOAudioProcessorEditor::openPhraseTimelineEditor()
{
    closeMovementPhraseEditor (true);

    const auto lengthIndex = roundedIndex (parameterState, "movementBars", 0, 4);
    auto stepRates = tavo::ui::PhraseTimelineEditorPopup::defaultStepRates();
    for (int beat = 0; beat < (int) stepRates.size(); ++beat)
        stepRates[(size_t) beat] = roundedIndex (parameterState, "syncSpecialStep" + juce::String (beat + 1), 2, 9);
    const auto phrase = processorRef.movementShape.values();

    // The window lives inside the editor, so its hooks may hold the editor itself. Live edits reach
    // only the engine; the session hears of the phrase when the window closes.
    movementPhrasePopup = std::make_unique<tavo::ui::PhraseTimelineEditorPopup> (
        lengthIndex, stepRates, phrase,
        [this] (int index) { tavo::ui::setChoiceParameterIndex (parameterState, "movementBars", index); },
        [this] (int beat, int rateIndex)
        { tavo::ui::setChoiceParameterIndex (parameterState, "syncSpecialStep" + juce::String (beat + 1), rateIndex); },
        [this] (const tavo::ui::MovementPhrase& rendered) { processorRef.movementShape.set (rendered); },
        [this] (const juce::String& name, const juce::String& id) { setFocusedControl (name, id); },
        [this] { closeMovementPhraseEditor (true); });
    auto* popup = movementPhrasePopup.get();
    popup->onCommit = [this, popup] { processorRef.setMovementShape (popup->getPhrase()); };

    feedPhraseGridLiveDisplay();

    addAndMakeVisible (*popup);
    popup->toFront (true);
    dismissInlineAssignment();
    resized();
    setFocusedControl ("Movement Length", "movementBars");
}

// A second request brings the open editor forward; the curve editor is never replaced.
void TAVOAudioProcessorEditor::openCustomFilterShapeEditor (juce::Component& anchor)
{
    if (auto* open = filterCurveCallOut.getComponent())
    {
        open->toFront (true);
        return;
    }

    customFilterCurve = processorRef.getCustomFilterCurve (0);

    // The box may outlive the editor by one message (its dismissal is asynchronous): the apply
    // function holds the editor weakly.
    auto popup = std::make_unique<tavo::ui::FilterShapeEditorPopup> (
        customFilterCurve,
        [safe = juce::Component::SafePointer<TAVOAudioProcessorEditor> (this)] (const tavo::ui::FilterShapeEditorPopup::Curve& curve)
        {
            if (safe != nullptr)
                safe->applyCustomFilterCurve (curve);
        });
    popup->setSize (tavo::ui::FilterShapeEditorPopup::defaultWidth, tavo::ui::FilterShapeEditorPopup::defaultHeight);

    const auto area = getLocalArea (&anchor, anchor.getLocalBounds());
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (popup), area, this);
    box.setDismissalMouseClicksAreAlwaysConsumed (true);
    filterCurveCallOut = &box;
}

// One drawn curve sets both curves, the slot cards' previews and the readout.
void TAVOAudioProcessorEditor::applyCustomFilterCurve (const std::array<float, 64>& curve)
{
    customFilterCurve = curve;
    processorRef.setCustomFilterCurve (curve, 0);
    processorRef.setCustomFilterCurve (curve, 1);
    filterMorphPage.slotStrip.setCustomFilterCurve (curve);
    setFocusedControl ("Custom Filter Curve", "customCurve");
}
