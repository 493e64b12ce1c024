// The custom LFO shape between the shape editor and the processor, and the launchers of the
// phrase window and the custom filter curve editor.
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "core/TAVOAudioProcessor.h"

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

void TAVOAudioProcessorEditor::openPhraseTimelineEditor()
{
    ++launcherRequests.phraseEditor;
}

void TAVOAudioProcessorEditor::openCustomFilterShapeEditor (juce::Component& anchor)
{
    ++launcherRequests.filterCurveEditor;
    launcherRequests.filterCurveAnchor = &anchor;
}
