#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/EditorTestHooks.h"

// Filled by the signal-flow summary's issue.
void TAVOAudioProcessorEditor::refreshSignalFlowSummary() {}

// Least form until the stage menu is built; tests see each request.
void TAVOAudioProcessorEditor::showSignalFlowModuleMenu (int stage, juce::Component& anchor)
{
    if (auto& hook = tavo::ui::signalFlowModuleMenuTestHook())
        hook (stage, anchor);
}
