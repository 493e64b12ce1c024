#include "ui/editor/pages/GainStagePage.h"

#include "ui/editor/EditorTestHooks.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"

namespace tavo::ui
{
GainStagePage::GainStagePage()
{
    runEditorConstructionTestHook();
}
} // namespace tavo::ui

// Filled by the GAIN STAGE page's own issue.
void TAVOAudioProcessorEditor::buildGainStageTab() {}
