#include "ui/editor/modulation/TriggerEditorRefresh.h"

#include "ui/editor/TAVOAudioProcessorEditor.h"

namespace tavo::ui
{
bool applyTriggerPreviewFields (ModTriggerRangeDisplay&, const TriggerPreviewFields&) { return false; }
bool applyTriggerPreviewFields (kelo::ui::TriggerInfoPreview&, const TriggerPreviewFields&) { return false; }

int triggerListIndex (int selectedId, int listSize)
{
    return selectedId < 1 ? 0 : juce::jlimit (0, juce::jmax (0, listSize - 1), selectedId - 1);
}
} // namespace tavo::ui

bool TAVOAudioProcessorEditor::refreshModTriggerEditorAttachments (int triggerIndex)
{
    const auto target = triggerIndex >= 0 && triggerIndex <= 7 ? triggerIndex : -1;
    if (target == dock.editedTriggerIndex)
        return false;
    releaseTriggerEditorBindings();
    dock.editedTriggerIndex = target;
    dock.editedTriggerWatchIndex = -1;
    return true;
}

void TAVOAudioProcessorEditor::releaseTriggerEditorBindings() {}
void TAVOAudioProcessorEditor::refreshTriggerEditorPanel() {}
void TAVOAudioProcessorEditor::refreshTriggerInfoPreviews() {}
void TAVOAudioProcessorEditor::showTriggerEditorControls (bool) {}
