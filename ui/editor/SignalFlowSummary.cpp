#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/EditorTestHooks.h"

// Filled by the signal-flow summary's issue.
void TAVOAudioProcessorEditor::refreshSignalFlowSummary() {}

// The menu itself comes with the signal-flow summary's issue; tests see the request.
void TAVOAudioProcessorEditor::showSignalFlowModuleMenu (int stage, juce::Component& anchor)
{
    if (auto& hook = tavo::ui::signalFlowModuleMenuTestHook())
        hook (stage, anchor);
}
